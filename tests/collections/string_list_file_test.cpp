#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "collections/string_list.h"
#include "tests/collections/lines.h"
#include "tests/collections/file_helpers.h"

#ifdef _WIN32
#include <share.h>
#include <windows.h>

#include "tests/support/import_slot.h"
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

// Names that are no file name at all: the save fails and leaves no file behind, neither in the
// current folder nor in the named one.
TEST(TStringListFile, SaveToNoFileNameFailsAndLeavesNothing) {
  TempFolder folder;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  std::string separator(1, static_cast<char>(std::filesystem::path::preferred_separator));
  TStringList list;
  list.Add("a");
  for (const std::string& name : {std::string(), folder.Path().string() + separator}) {
    EXPECT_NE(list.SaveToFile(name), TStringList::SaveOk) << "'" << name << "'";
    EXPECT_EQ(FolderEntries(folder.Path()), Lines{}) << "'" << name << "'";
  }
  std::filesystem::current_path(previous);
}

TEST(TStringListFile, SaveKeepsTakenTemporaryNames) {
  // Files beside the target whose names look like temporary files survive a save.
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

// A folder path of exactly `length` characters below base, made of components short enough for
// every file system.
std::string FolderOfLength(const std::filesystem::path& base, std::size_t length) {
  std::string path = base.string();
  while (path.size() < length) {
    std::size_t part = std::min<std::size_t>(60, length - path.size() - 1);
    if (part == 0) part = 1;  // one character left: the separator of a one-letter component
    path += std::string(1, static_cast<char>(std::filesystem::path::preferred_separator)) +
            std::string(part, 'd');
  }
  path.resize(length);
  std::filesystem::create_directories(path);
  return path;
}

// Targets up to the longest path the ANSI file functions take (259 characters), new and
// existing: the temporary file must fit beside them.
TEST(TStringListFile, SaveReplacesTargetsUpToTheLongestPath) {
  TempFolder folder;
  ASSERT_LT(folder.Path().string().size(), 200u);
  std::string inside = FolderOfLength(folder.Path(), 243);
  for (std::size_t length = 253; length <= 259; ++length) {
    std::string name = "t" + std::string(length - inside.size() - 6, 'x') + ".txt";
    std::string target =
        inside + static_cast<char>(std::filesystem::path::preferred_separator) + name;
    ASSERT_EQ(target.size(), length);
    for (const char* before : {"<missing>", "old\r\n"}) {
      if (std::string(before) != "<missing>") {
        ASSERT_TRUE(WriteFileBytes(target, before));
      }
      TStringList list;
      list.Add("long " + std::to_string(length));
      EXPECT_EQ(list.SaveToFile(target), TStringList::SaveOk) << length << " over " << before;
      EXPECT_EQ(ReadFileBytes(target), "long " + std::to_string(length) + "\r\n") << length;
      std::filesystem::remove(target);
    }
  }
  EXPECT_EQ(FolderEntries(inside), Lines{}) << "no temporary file is left";
}

// Folders of 248 to 253 characters, where the system's own temporary names go wrong under Wine:
// the shortest and the longest target in each is made, replaced, and left alone in its folder.
TEST(TStringListFile, SaveIntoLongFoldersLeavesOnlyTheTarget) {
  TempFolder folder;
  ASSERT_LT(folder.Path().string().size(), 200u);
  for (std::size_t length = 248; length <= 253; ++length) {
    std::string inside = FolderOfLength(folder.Path(), length);
    for (std::size_t total : {length + 6, std::size_t{259}}) {
      std::string target = inside + static_cast<char>(std::filesystem::path::preferred_separator) +
                           std::string(total - length - 5, 't') + ".txt";
      ASSERT_EQ(target.size(), total);
      for (const char* text : {"made", "replaced"}) {
        TStringList list;
        list.Add(text);
        EXPECT_EQ(list.SaveToFile(target), TStringList::SaveOk) << length << " " << total << " " << text;
        EXPECT_EQ(ReadFileBytes(target), std::string(text) + "\r\n") << length;
      }
      EXPECT_EQ(FolderEntries(inside), Lines{target.substr(length + 1)}) << length;
      std::filesystem::remove(target);
    }
  }
}

// Two savers of one target at the same moment never write into one temporary file: the target
// always ends up holding the whole lines of one of them.
TEST(TStringListFile, ConcurrentSavesKeepTheirTemporaryFilesApart) {
  TempFolder folder;
  std::string file = folder.File("shared.txt");
  ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
  TStringList lists[2];
  std::string bytes[2];
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 20000; ++i) {
      std::string line = std::string(1, static_cast<char>('a' + side)) + std::to_string(i);
      lists[side].Add(line);
      bytes[side] += line + "\r\n";
    }
  }
  for (int round = 0; round < 40; ++round) {
    std::atomic<int> waiting{2};
    int results[2] = {-1, -1};
    auto save = [&](int side) {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) {
      }
      results[side] = lists[side].SaveToFile(file);
    };
    std::thread first(save, 0), second(save, 1);
    first.join();
    second.join();
    for (int result : results) {
      // Replacing a file that the other saver is replacing at that moment may fail; a failure
      // leaves the other's file in place.
      EXPECT_TRUE(result == TStringList::SaveOk || result == TStringList::SaveReplaceFailed)
          << "round " << round << ": " << result;
    }
    EXPECT_TRUE(results[0] == TStringList::SaveOk || results[1] == TStringList::SaveOk);
    std::string got = ReadFileBytes(file);
    ASSERT_TRUE(got == bytes[0] || got == bytes[1])
        << "round " << round << ": the target holds " << got.size() << " bytes of neither saver";
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      std::string name = entry.path().filename().string();
      if (name == "shared.txt") continue;
      // Wine's ReplaceFileA moves the old file aside under an empty file that it makes with
      // GetTempFileNameA ("rf", 1 to 4 hex digits, ".tmp"), and when two replacements of one
      // file overlap it may leave that empty file behind. It holds nothing; every other file
      // would be a saver's.
      std::string digits = name.size() > 6 ? name.substr(2, name.size() - 6) : "";
      bool wineAside = name.compare(0, 2, "rf") == 0 && name.size() > 6 &&
                       name.compare(name.size() - 4, 4, ".tmp") == 0 && digits.size() <= 4 &&
                       digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos &&
                       std::filesystem::file_size(entry) == 0;
      EXPECT_TRUE(wineAside) << "round " << round << ": " << name << " is left";
      std::filesystem::remove(entry);
    }
  }
}

#ifdef _WIN32
// Another program that creates a file under the very name the save is about to create, a moment
// before it, and keeps writing to it: the program's import of kernel32!CreateFileA is replaced so
// that the first file the save creates in the folder is made by the competitor first, opened with
// every sharing allowed.
class Competitor {
 public:
  explicit Competitor(const std::string& folder) : folder_(folder) {
    instance_ = this;
    real_ = reinterpret_cast<CreateFileFn>(casement_test::ReplaceImport(
        "kernel32.dll", "CreateFileA", reinterpret_cast<void*>(&Competitor::Create)));
  }
  ~Competitor() {
    casement_test::ReplaceImport("kernel32.dll", "CreateFileA", reinterpret_cast<void*>(real_));
    if (held_ != INVALID_HANDLE_VALUE) CloseHandle(held_);
    instance_ = nullptr;
  }
  Competitor(const Competitor&) = delete;
  Competitor& operator=(const Competitor&) = delete;

  bool Installed() const { return real_ != nullptr; }
  // The name the competitor took, empty while it has not acted.
  const std::string& Name() const { return name_; }
  void Release() {
    CloseHandle(held_);
    held_ = INVALID_HANDLE_VALUE;
  }

 private:
  using CreateFileFn = HANDLE(WINAPI*)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD,
                                       HANDLE);

  static HANDLE WINAPI Create(LPCSTR name, DWORD access, DWORD share,
                              LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                              HANDLE templateFile) {
    Competitor* self = instance_;
    bool creates = disposition != OPEN_EXISTING;
    if (self && self->name_.empty() && creates &&
        std::string(name).compare(0, self->folder_.size(), self->folder_) == 0) {
      self->name_ = name;
      self->held_ =
          self->real_(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      DWORD written = 0;
      WriteFile(self->held_, "theirs", 6, &written, nullptr);
    }
    return self->real_(name, access, share, security, disposition, flags, templateFile);
  }

  static Competitor* instance_;
  std::string folder_;
  CreateFileFn real_ = nullptr;
  std::string name_;
  HANDLE held_ = INVALID_HANDLE_VALUE;
};

Competitor* Competitor::instance_ = nullptr;

TEST(TStringListFile, SaveCreatesItsTemporaryFileExclusively) {
  TempFolder folder;
  std::string file = folder.File("out.txt");
  ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
  TStringList list;
  list.Add("new");
  {
    Competitor competitor(folder.Path().string());
    ASSERT_TRUE(competitor.Installed());
    EXPECT_EQ(list.SaveToFile(file), TStringList::SaveOk);
    ASSERT_FALSE(competitor.Name().empty()) << "the save created no file through CreateFileA";
    competitor.Release();
    EXPECT_EQ(ReadFileBytes(competitor.Name()), "theirs") << "the other program's file is kept";
    std::remove(competitor.Name().c_str());
  }
  EXPECT_EQ(ReadFileBytes(file), "new\r\n");
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{"out.txt"});
}

// A target held open by another program without delete sharing cannot be replaced, so the save
// fails after writing its temporary file; the target keeps its bytes.
TEST(TStringListFile, SaveOntoFileInUseFailsAndKeepsIt) {
  struct Holder {
    const char* name;
    DWORD share;
  };
  const Holder holders[] = {
      {"no sharing", 0},
      {"read and write sharing", FILE_SHARE_READ | FILE_SHARE_WRITE},
  };
  for (const Holder& holder : holders) {
    TempFolder folder;
    std::string file = folder.File("in-use.txt");
    ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
    HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, holder.share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << holder.name;
    TStringList list;
    list.Add("new");
    EXPECT_EQ(list.SaveToFile(file), TStringList::SaveReplaceFailed) << holder.name;
    CloseHandle(held);
    EXPECT_EQ(ReadFileBytes(file), "old\r\n") << holder.name;
    EXPECT_EQ(FolderEntries(folder.Path()), Lines{"in-use.txt"}) << holder.name;
  }
  // The C runtime's own way of holding a file without sharing.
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

// The replaced file keeps its attributes: a hidden file stays hidden, a system file a system file.
TEST(TStringListFile, SaveKeepsTheTargetsAttributes) {
  const DWORD cases[] = {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM,
                         FILE_ATTRIBUTE_ARCHIVE};
  for (DWORD attributes : cases) {
    TempFolder folder;
    std::string file = folder.File("kept.txt");
    ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), attributes));
    TStringList list;
    list.Add("new");
    EXPECT_EQ(list.SaveToFile(file), TStringList::SaveOk) << attributes;
    EXPECT_EQ(ReadFileBytes(file), "new\r\n") << attributes;
    const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    EXPECT_EQ(attributes & kept, GetFileAttributesA(file.c_str()) & kept) << attributes;
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

// A read-only target is not replaced: the save fails and the file keeps its bytes.
TEST(TStringListFile, SaveOntoReadOnlyFileFailsAndKeepsIt) {
  TempFolder folder;
  std::string file = folder.File("read-only.txt");
  ASSERT_TRUE(WriteFileBytes(file, "old\r\n"));
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  TStringList list;
  list.Add("new");
  EXPECT_EQ(list.SaveToFile(file), TStringList::SaveReplaceFailed);
  EXPECT_EQ(ReadFileBytes(file), "old\r\n");
  EXPECT_EQ(FolderEntries(folder.Path()), Lines{"read-only.txt"});
  SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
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
