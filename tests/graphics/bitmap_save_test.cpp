// TBitmap::SaveToFile replaces files the way every file of the library is replaced: through an
// exclusive temporary file beside the target, refusing folders and read-only files, keeping the
// target's attributes and leaving nothing behind, whatever the folder's length or the form of the
// name.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "graphics/bitmap.h"
#include "tests/collections/file_helpers.h"
#include "tests/graphics/bitmap_fixtures.h"

using casement::TBitmap;
using namespace casement_test;

namespace {

// A folder of its own under the temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder() {
    static int made = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("casement-bitmap-save-" + std::to_string(GetCurrentProcessId()) + "-" +
             std::to_string(++made));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
      SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A folder path of exactly length characters below base, in components of at most 60.
std::string FolderOfLength(const std::filesystem::path& base, std::size_t length) {
  std::string path = base.string();
  while (path.size() < length) {
    std::size_t part = std::min<std::size_t>(60, length - path.size() - 1);
    if (part == 0) part = 1;
    path += "\\" + std::string(part, 'd');
  }
  path.resize(length);
  std::filesystem::create_directories(path);
  return path;
}

// Two images whose files differ in size: the default 16 x 16 (822 bytes) and a 3 x 2 DIB.
const std::size_t kFirstSize = 822;
const std::size_t kSecondSize = 54 + 12 * 2;

int SaveFirst(const std::string& path) {
  TBitmap bitmap;
  return bitmap.SaveToFile(path);
}

int SaveSecond(const std::string& path) {
  TBitmap bitmap;
  AssignAndDelete(bitmap, MakeDib(3, 2, 24));
  return bitmap.SaveToFile(path);
}

// Folders of 248 to 253 characters, where the system's own temporary names go wrong under Wine,
// and targets up to the longest path the ANSI file functions take (259): a new target is made,
// an existing one replaced, and the folder holds the target alone.
TEST(BitmapSaveReplacement, LongFoldersReplaceAndLeaveOnlyTheTarget) {
  ScratchFolder scratch;
  ASSERT_LT(scratch.Path().string().size(), 200u);
  for (std::size_t length = 248; length <= 253; ++length) {
    const std::string folder = FolderOfLength(scratch.Path(), length);
    for (std::size_t total : {length + 6, std::size_t{259}}) {
      const std::string target = folder + "\\" + std::string(total - length - 5, 'b') + ".bmp";
      SCOPED_TRACE("folder " + std::to_string(length) + ", target " +
                   std::to_string(target.size()));
      ASSERT_EQ(total, target.size());
      EXPECT_NE(0, SaveFirst(target));
      EXPECT_EQ(kFirstSize, ReadBytes(target).size());
      EXPECT_NE(0, SaveSecond(target));
      EXPECT_EQ(kSecondSize, ReadBytes(target).size());
      EXPECT_EQ(std::vector<std::string>{target.substr(length + 1)}, FilesBelow(folder));
      DeleteFileA(target.c_str());
    }
  }
}

// A read-only target is refused and keeps its bytes and its attribute; a hidden or system one
// is replaced and stays hidden or system.
TEST(BitmapSaveReplacement, ReadOnlyTargetsAreRefusedOthersKeepTheirAttributes) {
  struct AttributeCase {
    DWORD attributes;
    bool replaced;
  };
  const AttributeCase cases[] = {
      {FILE_ATTRIBUTE_READONLY, false},
      {FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, false},
      {FILE_ATTRIBUTE_HIDDEN, true},
      {FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, true},
  };
  const DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  for (const AttributeCase& c : cases) {
    SCOPED_TRACE(c.attributes);
    ScratchFolder scratch;
    const std::string target = (scratch.Path() / "kept.bmp").string();
    const std::vector<BYTE> old_bytes(100, 0x33);
    WriteBytes(target, old_bytes);
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), c.attributes));
    EXPECT_EQ(c.replaced, SaveFirst(target) != 0);
    EXPECT_EQ(c.replaced ? kFirstSize : old_bytes.size(), ReadBytes(target).size());
    EXPECT_EQ(c.attributes & kept, GetFileAttributesA(target.c_str()) & kept);
    EXPECT_EQ(std::vector<std::string>{"kept.bmp"}, FilesBelow(scratch.Path()));
  }
}

// Names relative to the current folder, as users give them: two saves leave one file, in the
// named place, with the second image.
TEST(BitmapSaveReplacement, RelativeNamesAreReplacedInPlace) {
  struct RelativeName {
    const char* name;  // from the current folder "work"; "?" is the current drive
    const char* file;  // below the case's folder
  };
  const RelativeName names[] = {
      {"image.bmp", "work/image.bmp"},
      {".\\image.bmp", "work/image.bmp"},
      {"..\\image.bmp", "image.bmp"},
      {"./image.bmp", "work/image.bmp"},
      {"../image.bmp", "image.bmp"},
      {"sub/image.bmp", "work/sub/image.bmp"},
      {"?:image.bmp", "work/image.bmp"},
      {"?:sub\\image.bmp", "work/sub/image.bmp"},
      {"..\\work/sub\\image.bmp", "work/sub/image.bmp"},
  };
  for (const RelativeName& name : names) {
    SCOPED_TRACE(name.name);
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.Path() / "work" / "sub");
    CurrentFolder current(scratch.Path() / "work");
    std::string target = name.name;
    if (target[0] == '?') target[0] = std::filesystem::current_path().string()[0];
    EXPECT_NE(0, SaveFirst(target));
    EXPECT_NE(0, SaveSecond(target));
    EXPECT_EQ(kSecondSize, ReadBytes((scratch.Path() / name.file).string()).size());
    EXPECT_EQ(std::vector<std::string>{name.file}, FilesBelow(scratch.Path()));
  }
}

}  // namespace
