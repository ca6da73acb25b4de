// Saving over files named relative to the current folder, the way users name them: every form of
// name reaches the same file, which is replaced whole, and no temporary file stays behind.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/string_list.h"
#include "tests/collections/file_helpers.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using casement::TStringList;
using casement_test::CurrentFolder;
using casement_test::FilesBelow;
using casement_test::ReadFileBytes;
using casement_test::TempFolder;

struct RelativeName {
  const char* label;
  std::string name;  // as given to SaveToFile, from the current folder "work"
  const char* file;  // where the file must be, below the case's folder
};

std::vector<RelativeName> RelativeNames() {
  std::vector<RelativeName> names = {
      {"bare", "notes.txt", "work/notes.txt"},
      {"dot slash", "./notes.txt", "work/notes.txt"},
      {"dot dot slash", "../notes.txt", "notes.txt"},
      {"into a subfolder", "sub/notes.txt", "work/sub/notes.txt"},
      {"out and back in", "../work/sub/notes.txt", "work/sub/notes.txt"},
  };
#ifdef _WIN32
  names.push_back({"dot backslash", ".\\notes.txt", "work/notes.txt"});
  names.push_back({"dot dot backslash", "..\\notes.txt", "notes.txt"});
  names.push_back({"subfolder backslash", "sub\\notes.txt", "work/sub/notes.txt"});
  names.push_back({"mixed separators", "..\\work/sub\\notes.txt", "work/sub/notes.txt"});
  // "?" stands for the drive of the current folder: "C:notes.txt" names a file in the current
  // folder of drive C, here the current folder itself.
  names.push_back({"drive relative", "?:notes.txt", "work/notes.txt"});
  names.push_back({"drive relative subfolder", "?:sub\\notes.txt", "work/sub/notes.txt"});
#endif
  return names;
}

// name with its "?" replaced by the current folder's drive letter.
std::string OnCurrentDrive(std::string name) {
#ifdef _WIN32
  if (!name.empty() && name[0] == '?') {
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    name[0] = current[0];
  }
#endif
  return name;
}

// Two saves over each name: the first makes the file, the second replaces it.
TEST(TStringListRelativeNames, SaveTwiceLeavesOneFileWithTheNewLines) {
  for (const RelativeName& name : RelativeNames()) {
    SCOPED_TRACE(std::string(name.label) + ": " + name.name);
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "work" / "sub");
    CurrentFolder current(folder.Path() / "work");
    const std::string target = OnCurrentDrive(name.name);
    for (const char* text : {"first", "second"}) {
      TStringList list;
      list.Add(text);
      list.Add("of two");
      EXPECT_EQ(list.SaveToFile(target), TStringList::SaveOk) << target << ", " << text;
    }
    EXPECT_EQ(ReadFileBytes((folder.Path() / name.file).string()), "second\r\nof two\r\n");
    EXPECT_EQ(FilesBelow(folder.Path()), std::vector<std::string>{name.file});
  }
}

}  // namespace
