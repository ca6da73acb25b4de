// libFuzzer target for TStringList. Every input is used four ways:
//   1. as the bytes of a text file: LoadFromFile must give the lines that a byte-at-a-time reading
//      of the text-file rules gives;
//   2. split by the Text setter into an empty list: the pieces between LFs, each up to its NUL;
//      joining them with the Text getter and splitting again gives the same lines plus one empty
//      line;
//   3. those lines, and the lines the program of 4. leaves, saved and loaded back come back the
//      same whenever none contains LF or 0x1A and none ends in CR;
//   4. as a program of list operations, run on a TStringList and on a std::vector side by side.
//      Two operations grow lines fast (doubling a line, adding a text repeated up to 255 * 512
//      times), so that short programs reach lines and files of more than one write chunk
//      (64 KiB), and the deletions and replacements after them the compaction of large buffers.
// Any difference aborts with a message; the sanitizers catch memory and undefined-behaviour faults.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "collections/string_list.h"

namespace {

using casement::TStringList;
using Lines = std::vector<std::string>;

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// The fuzzer's scratch files, removed when the process ends normally.
struct ScratchFiles {
  std::vector<std::string> names;
  ~ScratchFiles() {
    for (const std::string& name : names) std::remove(name.c_str());
  }
};

std::string TempFile(const char* name) {
  static ScratchFiles scratch;
  scratch.names.push_back((std::filesystem::temp_directory_path() /
                           ("casement-fuzz-" + std::to_string(getpid()) + "-" + name))
                              .string());
  return scratch.names.back();
}

Lines LinesOf(const TStringList& list) {
  Lines lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}

std::string BeforeNul(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

// The text-file rules, one byte at a time.
Lines ReadByRules(const std::string& bytes) {
  std::string data = bytes.substr(0, bytes.find('\x1A'));
  if (!data.empty() && data.back() == '\r') data.pop_back();
  Lines lines;
  std::string line;
  for (char byte : data) {
    if (byte != '\n') {
      line += byte;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(BeforeNul(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(BeforeNul(line));
  return lines;
}

Lines SplitByLineFeeds(const std::string& text) {
  Lines pieces(1);
  for (char byte : text) {
    if (byte == '\n') {
      pieces.emplace_back();
    } else {
      pieces.back() += byte;
    }
  }
  for (std::string& piece : pieces) piece = BeforeNul(piece);
  return pieces;
}

void WriteFile(const std::string& name, const std::string& bytes) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  Check(file != nullptr, "temporary file opens");
  Check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(), "temporary file written");
  Check(std::fclose(file) == 0, "temporary file closed");
}

void CheckLoad(const std::string& input) {
  static const std::string file = TempFile("load.txt");
  WriteFile(file, input);
  TStringList list;
  list.LoadFromFile(file);
  Check(LinesOf(list) == ReadByRules(input), "LoadFromFile follows the text-file rules");
}

bool SurvivesFile(const Lines& lines) {
  return std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find_first_of("\n\x1A") != std::string::npos ||
           (!line.empty() && line.back() == '\r');
  });
}

void CheckSaveLoad(const TStringList& list) {
  static const std::string file = TempFile("save.txt");
  Lines lines = LinesOf(list);
  if (!SurvivesFile(lines)) return;
  Check(list.SaveToFile(file) == TStringList::SaveOk, "SaveToFile succeeds");
  TStringList loaded;
  loaded.LoadFromFile(file);
  Check(LinesOf(loaded) == lines, "saved lines load back");
}

void CheckText(const std::string& input) {
  TStringList list;
  list.Text(input);
  Lines lines = LinesOf(list);
  Check(lines == SplitByLineFeeds(input), "Text setter splits at LF and cuts at NUL");
  TStringList again;
  again.Text(list.Text());
  lines.emplace_back();
  Check(LinesOf(again) == lines, "Text getter and setter round trip adds one empty line");
  CheckSaveLoad(list);
}

// memcmp compares bytes as unsigned char; a line that is a prefix of the other sorts first.
bool UnsignedLess(const std::string& a, const std::string& b) {
  int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  return order != 0 ? order < 0 : a.size() < b.size();
}

char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

int ModelIndexOf(const Lines& model, const std::string& text) {
  std::string wanted = BeforeNul(text);
  std::transform(wanted.begin(), wanted.end(), wanted.begin(), Lower);
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (model[i].size() != wanted.size()) continue;
    std::string line = model[i];
    std::transform(line.begin(), line.end(), line.begin(), Lower);
    if (line == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Reads the operation program: each step is an operation byte, an index byte and a text.
class Program {
 public:
  Program(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // -1 to count + 1, so both ends and both sides of them are reached.
  int Index(std::size_t count) { return static_cast<int>(Byte() % (count + 3)) - 1; }
  std::string Text() {
    std::size_t length = std::min<std::size_t>(Byte() % 8, size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

bool Inside(int index, const Lines& model) {
  return index >= 0 && static_cast<std::size_t>(index) < model.size();
}

// The growing operations stop once the lines hold this much, so a program stays fast.
constexpr std::size_t kGrowthLimit = std::size_t{512} << 10;

// times copies of text, built by doubling.
std::string Repeat(const std::string& text, std::size_t times) {
  std::string result;
  result.reserve(text.size() * times);
  for (std::string piece = text; times > 0; times >>= 1, piece += piece) {
    if (times & 1) result += piece;
  }
  return result;
}

std::size_t TotalBytes(const Lines& model) {
  std::size_t total = 0;
  for (const std::string& line : model) total += line.size();
  return total;
}

void Step(Program& program, TStringList& list, Lines& model) {
  std::uint8_t operation = program.Byte() % 11;
  int index = program.Index(model.size());
  int other = program.Index(model.size());
  std::string text = program.Text();
  switch (operation) {
    case 0:
      list.Add(text);
      model.push_back(BeforeNul(text));
      break;
    case 1:
      list.Insert(index, text);
      if (index >= 0 && static_cast<std::size_t>(index) <= model.size()) {
        model.insert(model.begin() + index, BeforeNul(text));
      }
      break;
    case 2:
      list.Delete(index);
      if (Inside(index, model)) model.erase(model.begin() + index);
      break;
    case 3:
      list.Strings(index, text);
      if (Inside(index, model)) model[index] = BeforeNul(text);
      break;
    case 4:
      list.Exchange(index, other);
      if (Inside(index, model) && Inside(other, model)) std::swap(model[index], model[other]);
      break;
    case 5:
      list.Sort();
      std::stable_sort(model.begin(), model.end(), UnsignedLess);
      break;
    case 6: {
      list.Text(text);
      Lines pieces = SplitByLineFeeds(text);
      model.insert(model.end(), pieces.begin(), pieces.end());
      break;
    }
    case 7:
      Check(list.IndexOf(text) == ModelIndexOf(model, text), "IndexOf agrees with the model");
      break;
    case 8:
      Check(list.Strings(index) == (Inside(index, model) ? model[index] : ""),
            "Strings agrees with the model");
      break;
    case 9:
      if (Inside(index, model) && TotalBytes(model) + model[index].size() <= kGrowthLimit) {
        list.Strings(index, list.Strings(index) + list.Strings(index));
        model[index] += model[index];
      }
      break;
    case 10: {
      std::size_t times = std::size_t{program.Byte()} * 512;
      std::string stored = BeforeNul(text);
      if (TotalBytes(model) + stored.size() * times > kGrowthLimit) break;
      std::string line = Repeat(text, times);
      list.Add(line);
      model.push_back(BeforeNul(line));
      break;
    }
  }
  Check(list.Count() == static_cast<int>(model.size()), "Count agrees with the model");
}

void CheckOperations(const std::uint8_t* data, std::size_t size) {
  Program program(data, size);
  TStringList list;
  Lines model;
  while (!program.Done()) Step(program, list, model);
  Check(LinesOf(list) == model, "lines agree with the model");
  CheckSaveLoad(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  CheckLoad(input);
  CheckText(input);
  CheckOperations(data, size);
  return 0;
}
