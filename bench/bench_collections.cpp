// TStringList against the same work in plain standard C++: sorting 100,000 random lines, loading
// a 100 MB text file, and saving 1,000 lines over an existing file. Every scenario checks that
// both sides did their work and stops the program when one did not.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "collections/string_list.h"

namespace {

using casement::TStringList;
using Lines = std::vector<std::string>;

void Require(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "bench_collections: %s failed\n", what);
  std::exit(1);
}

// Random lines of 0 to 60 letters, digits and punctuation: most need a heap block of their own as
// std::string, a few are short enough for its inline buffer.
Lines RandomLines(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  Lines lines(count);
  for (std::string& line : lines) {
    line.resize(random() % 61);
    for (char& byte : line) byte = static_cast<char>(' ' + random() % 95);
  }
  return lines;
}

// --- Sort -------------------------------------------------------------------------------------

// Every timed call sorts a list of its own, filled beforehand, so only the sorting is measured.
constexpr int kSortLines = 100000;
constexpr int kSortRuns = 16;  // more than the harness's calls of each side
std::vector<std::unique_ptr<TStringList>> unsorted_lists;
std::vector<Lines> unsorted_vectors;
int next_list = 0;
int next_vector = 0;

void PrepareSorts() {
  Lines lines = RandomLines(kSortLines, 2024);
  for (int i = 0; i < kSortRuns; ++i) {
    unsorted_lists.push_back(std::make_unique<TStringList>());
    for (const std::string& line : lines) unsorted_lists.back()->Add(line);
    unsorted_vectors.push_back(lines);
  }
}

void DropSorts() {
  unsorted_lists.clear();
  unsorted_vectors.clear();
}

casement_bench::Scenario sort_scenario(
    "TStringList::Sort of 100,000 random lines vs std::stable_sort", 1,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        TStringList& list = *unsorted_lists[next_list++ % kSortRuns];
        list.Sort();
        Require(list.Count() == kSortLines && list.Strings(0) <= list.Strings(kSortLines - 1),
                "TStringList::Sort");
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        Lines& lines = unsorted_vectors[next_vector++ % kSortRuns];
        std::stable_sort(lines.begin(), lines.end());
        Require(lines.front() <= lines.back(), "std::stable_sort");
      }
    },
    PrepareSorts, DropSorts);

// --- LoadFromFile -----------------------------------------------------------------------------

constexpr std::size_t kFileBytes = 100u << 20;
std::string big_file;

std::size_t big_file_lines = 0;

void WriteBigFile() {
  big_file = (std::filesystem::temp_directory_path() / "casement-bench-lines.txt").string();
  std::FILE* file = std::fopen(big_file.c_str(), "wb");
  Require(file != nullptr, "creating the 100 MB file");
  Lines lines = RandomLines(100000, 7);
  big_file_lines = 0;
  for (std::size_t written = 0, i = 0; written < kFileBytes; ++i, ++big_file_lines) {
    const std::string& line = lines[i % lines.size()];
    std::fwrite(line.data(), 1, line.size(), file);
    std::fwrite("\r\n", 1, 2, file);
    written += line.size() + 2;
  }
  Require(std::fclose(file) == 0, "writing the 100 MB file");
}

void RemoveBigFile() {
  std::remove(big_file.c_str());
}

// The hand-written reading: the whole file into one string, then one std::string per line, a CR
// before each LF dropped.
Lines SplitByHand(const std::string& name) {
  Lines lines;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return lines;
  std::fseek(file, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::fseek(file, 0, SEEK_SET);
  bytes.resize(std::fread(&bytes[0], 1, bytes.size(), file));
  std::fclose(file);
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::size_t stop = (end > start && bytes[end - 1] == '\r') ? end - 1 : end;
    lines.emplace_back(bytes, start, stop - start);
    start = end + 1;
  }
  return lines;
}

casement_bench::Scenario load_scenario(
    "TStringList::LoadFromFile of 100 MB vs reading and splitting by hand", 1,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        TStringList list;
        list.LoadFromFile(big_file);
        Require(static_cast<std::size_t>(list.Count()) == big_file_lines,
                "TStringList::LoadFromFile");
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        Lines lines = SplitByHand(big_file);
        Require(lines.size() == big_file_lines, "reading by hand");
      }
    },
    WriteBigFile, RemoveBigFile);

// --- SaveToFile -------------------------------------------------------------------------------

// The library writes a temporary file and puts it in the target's place; the raw side truncates
// the target and writes into it, which a failure would leave half written.
constexpr int kSaveLines = 1000;
TStringList save_list;
Lines save_lines;
std::string save_target;
std::size_t save_bytes = 0;

void PrepareSave() {
  save_lines = RandomLines(kSaveLines, 11);
  save_bytes = 0;
  for (const std::string& line : save_lines) {
    save_list.Add(line);
    save_bytes += line.size() + 2;
  }
  save_target = (std::filesystem::temp_directory_path() / "casement-bench-save.txt").string();
  Require(save_list.SaveToFile(save_target) == TStringList::SaveOk, "creating the save target");
}

void DropSave() {
  std::remove(save_target.c_str());
  save_list.Clear();
  save_lines.clear();
}

casement_bench::Scenario save_scenario(
    "TStringList::SaveToFile of 1,000 lines over a file vs writing it in place", 50,
    [](int n) {
      for (int i = 0; i < n; ++i)
        Require(save_list.SaveToFile(save_target) == TStringList::SaveOk,
                "TStringList::SaveToFile");
      Require(std::filesystem::file_size(save_target) == save_bytes, "the saved file's size");
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        std::FILE* file = std::fopen(save_target.c_str(), "wb");
        Require(file != nullptr, "fopen");
        for (const std::string& line : save_lines) {
          std::fwrite(line.data(), 1, line.size(), file);
          std::fwrite("\r\n", 1, 2, file);
        }
        Require(std::fclose(file) == 0, "fclose");
      }
      Require(std::filesystem::file_size(save_target) == save_bytes, "the written file's size");
    },
    PrepareSave, DropSave);

}  // namespace
