#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "collections/string_list.h"
#include "tests/collections/lines.h"
#include "tests/collections/file_helpers.h"

#ifdef _WIN32
#include <share.h>
#endif
#ifdef __linux__
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using casement::TStringList;
using casement_test::Lines;
using casement_test::ReadFileBytes;
using casement_test::TempFolder;
using casement_test::WriteFileBytes;

using casement_test::Fill;
using casement_test::LinesOf;

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

class LoadFromFile : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadFromFile, ReadsLines) {
  TempFolder folder;
  std::string file = folder.File("in.txt");
  ASSERT_TRUE(WriteFileBytes(file, GetParam().bytes));
  TStringList list;
  list.Add("left over");  // loading replaces what was there
  list.LoadFromFile(file);
  EXPECT_EQ(LinesOf(list), GetParam().lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Bytes, LoadFromFile,
    testing::Values(
        LoadCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LoadCase{"Lf", "a\nb\n", {"a", "b"}},
        LoadCase{"NoFinalLineEnd", "a\nb", {"a", "b"}},
        LoadCase{"EmptyLineBetween", "a\r\n\r\nb", {"a", "", "b"}},
        LoadCase{"TwoFinalLineEnds", "a\n\n", {"a", ""}}, LoadCase{"OnlyLineEnd", "\r\n", {""}},
        LoadCase{"EmptyFile", "", {}}, LoadCase{"LoneCrKept", "a\rb\r\nc", {"a\rb", "c"}},
        LoadCase{"OnlyCrBeforeLfDropped", "a\r\r\n", {"a\r"}},
        LoadCase{"FinalCrDropped", "a\r", {"a"}}, LoadCase{"OnlyFinalCrDropped", "a\r\r", {"a\r"}},
        LoadCase{"FinalCrAfterLineEnd", "a\n\r", {"a"}}, LoadCase{"OnlyCr", "\r", {}},
        LoadCase{"EndOfDataByte", "a\nb\x1A\nc\n", {"a", "b"}},
        LoadCase{"EndOfDataAfterLineEnd",
                 "a\r\n\x1A"
                 "b",
                 {"a"}},
        LoadCase{"CrBeforeEndOfDataDropped",
                 "a\r\x1A"
                 "b",
                 {"a"}},
        LoadCase{"EndOfDataFirst",
                 "\x1A"
                 "a\n",
                 {}},
        LoadCase{"NulEndsLine", "a\0b\nc"s, {"a", "c"}},
        LoadCase{"HighBytesKept", "\xE9\xFF\x80\n", {"\xE9\xFF\x80"}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(TStringListFile, LoadingMissingFileLeavesListEmpty) {
  TempFolder folder;
  TStringList list;
  Fill(list, {"a", "b"});
  list.LoadFromFile(folder.File("missing.txt"));
  EXPECT_EQ(list.Count(), 0);
  list.Add("c");  // and usable
  EXPECT_EQ(LinesOf(list), Lines{"c"});
}

struct SaveCase {
  const char* name;
  Lines lines;
  std::string bytes;
};

class SaveToFile : public testing::TestWithParam<SaveCase> {};

TEST_P(SaveToFile, WritesCrLfAfterEveryLine) {
  TempFolder folder;
  std::string file = folder.File("out.txt");
  TStringList list;
  Fill(list, GetParam().lines);
  ASSERT_EQ(list.SaveToFile(file), TStringList::SaveOk);
  EXPECT_EQ(ReadFileBytes(file), GetParam().bytes);
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{"out.txt"});  // no temporary file left
}

INSTANTIATE_TEST_SUITE_P(Lines, SaveToFile,
                         testing::Values(SaveCase{"TwoLines", {"a", "b"}, "a\r\nb\r\n"},
                                         SaveCase{"EmptyList", {}, ""},
                                         SaveCase{"EmptyLine", {""}, "\r\n"},
                                         SaveCase{"LinesKeepTheirBytes",
                                                  {"a\rb", "c\r", "\xE9\x1A"},
                                                  "a\rb\r\nc\r\r\n\xE9\x1A\r\n"}),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(TStringListFile, SaveReplacesLongerFileWhole) {
  TempFolder folder;
  std::string file = folder.File("out.txt");
  ASSERT_TRUE(WriteFileBytes(file, std::string(10000, 'z')));
  TStringList list;
  list.Add("a");
  ASSERT_EQ(list.SaveToFile(file), TStringList::SaveOk);
  EXPECT_EQ(ReadFileBytes(file), "a\r\n");
}

TEST(TStringListFile, SavedLinesLoadBack) {
  TempFolder folder;
  std::string file = folder.File("round.txt");
  const Lines lines = {"a", "", "lone\rcr", "\xE9\xFF", "", std::string(100000, 'x'), "end"};
  TStringList list;
  Fill(list, lines);
  ASSERT_EQ(list.SaveToFile(file), TStringList::SaveOk);
  TStringList loaded;
  loaded.LoadFromFile(file);
  EXPECT_EQ(LinesOf(loaded), lines);
}

TEST(TStringListFile, SaveIntoMissingFolderFailsToOpen) {
  TempFolder folder;
  std::string file = folder.File("no such folder/out.txt");
  TStringList list;
  list.Add("a");
  EXPECT_EQ(list.SaveToFile(file), TStringList::SaveOpenFailed);
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{});
}

TEST(TStringListFile, SaveOntoFolderFailsAndLeavesItAlone) {
  TempFolder folder;
  std::string target = folder.File("target");
  std::filesystem::create_directory(target);
  ASSERT_TRUE(WriteFileBytes(folder.File("target/inside.txt"), "kept"));
  TStringList list;
  list.Add("a");
  EXPECT_EQ(list.SaveToFile(target), TStringList::SaveReplaceFailed);
  EXPECT_TRUE(std::filesystem::is_directory(target));
  EXPECT_EQ(ReadFileBytes(folder.File("target/inside.txt")), "kept");
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{"target"});  // the temporary file is gone
}

TEST(TStringListFile, SaveKeepsTakenTemporaryNames) {
  // A file that happens to carry the name the save would pick for its temporary file survives.
  TempFolder folder;
  std::string file = folder.File("out.txt");
  TStringList list;
  list.Add("new");
  for (const auto& name : {"out.txt", "out.txt.~0.tmp", "out.txt.~1.tmp"}) {
    ASSERT_TRUE(WriteFileBytes(folder.File(name), name));
  }
  ASSERT_EQ(list.SaveToFile(file), TStringList::SaveOk);
  EXPECT_EQ(ReadFileBytes(file), "new\r\n");
  EXPECT_EQ(ReadFileBytes(folder.File("out.txt.~0.tmp")), "out.txt.~0.tmp");
  EXPECT_EQ(ReadFileBytes(folder.File("out.txt.~1.tmp")), "out.txt.~1.tmp");
  EXPECT_EQ(FolderEntries(folder.Path()).size(), 3u);
}

#ifdef _WIN32
// A target held open without sharing cannot be replaced, so the save fails after writing its
// temporary file; the target keeps its bytes.
TEST(TStringListFile, SaveOntoFileInUseFailsAndKeepsIt) {
  TempFolder folder;
  std::string file = folder.File("in-use.txt");
  ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
  std::FILE* holder = _fsopen(file.c_str(), "rb", _SH_DENYRW);
  ASSERT_NE(holder, nullptr);
  TStringList list;
  list.Add("new");
  EXPECT_EQ(list.SaveToFile(file), TStringList::SaveReplaceFailed);
  std::fclose(holder);
  EXPECT_EQ(ReadFileBytes(file), "old\r\n");
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{"in-use.txt"});
}
#endif

#ifdef __linux__
// A file-size limit makes the writes themselves fail, as a full disk would: the save reports it
// and the existing target keeps its bytes.
TEST(TStringListFile, FailedWriteKeepsExistingFile) {
  TempFolder folder;
  std::string file = folder.File("out.txt");
  ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
  TStringList list;
  for (int i = 0; i < 1000; ++i) list.Add(std::string(1000, 'n'));

  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = list.SaveToFile(file);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_EQ(result, TStringList::SaveWriteFailed);
  EXPECT_EQ(ReadFileBytes(file), "old\r\n");
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{"out.txt"});
}
#endif

}  // namespace
