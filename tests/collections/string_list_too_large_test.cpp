// A file larger than a string list can hold is refused and leaves the list as it was. The files
// are sparse: their length costs no disk and, being refused from the length alone, no reading.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "collections/string_list.h"
#include "tests/collections/file_helpers.h"
#include "tests/collections/lines.h"

#ifdef _WIN32
#include <windows.h>

namespace {

using casement::TStringList;
using casement_test::Fill;
using casement_test::Lines;
using casement_test::LinesOf;
using casement_test::TempFolder;

// A file of length bytes holding a line at its start and nothing (a hole) after it.
bool MakeSparseFile(const std::string& name, std::uint64_t length) {
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD unused = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
  DWORD written = 0;
  bool made = WriteFile(file, "first\r\n", 7, &written, nullptr) && written == 7;
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(length);
  made = made && SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  LARGE_INTEGER size{};
  made = made && GetFileSizeEx(file, &size) && static_cast<std::uint64_t>(size.QuadPart) == length;
  CloseHandle(file);
  return made;
}

TEST(TStringListTooLarge, FileBeyondWhatTheListCanHoldIsRefused) {
  struct Case {
    const char* what;
    std::uint64_t length;
    bool x86_only;  // a 64-bit process holds it, and would read it all
  };
  const Case cases[] = {
      {"2 GiB, more than a 32-bit process can address in one block", std::uint64_t{1} << 31, true},
      {"4 GiB and a byte", (std::uint64_t{1} << 32) + 1, true},
      {"8 TiB, more memory than the machine has", std::uint64_t{1} << 43, false},
  };
  for (const Case& c : cases) {
    if (c.x86_only && sizeof(void*) > 4) continue;
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string name = folder.File("huge.txt");
    ASSERT_TRUE(MakeSparseFile(name, c.length));
    TStringList list;
    Fill(list, {"kept", "", "lines"});
    list.LoadFromFile(name);
    EXPECT_EQ(LinesOf(list), (Lines{"kept", "", "lines"}));
    list.Add("usable");
    EXPECT_EQ(list.Count(), 4);
    DeleteFileA(name.c_str());
  }
}

// A small file still replaces the lines; a missing one still empties the list.
TEST(TStringListTooLarge, FilesWithinReachLoadAsBefore) {
  TempFolder folder;
  const std::string name = folder.File("small.txt");
  ASSERT_TRUE(MakeSparseFile(name, 7 + 3));
  TStringList list;
  Fill(list, {"old"});
  list.LoadFromFile(name);
  EXPECT_EQ(LinesOf(list), (Lines{"first", std::string()}));
  list.LoadFromFile(folder.File("missing.txt"));
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
#endif
