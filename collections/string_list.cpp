#include "collections/string_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#endif

#include "collections/file_replacement.h"
#include "collections/index_range.h"

namespace casement {

namespace {

constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfData = 0x1A;  // ends the data of a text file, as the C runtimes' text mode
constexpr std::size_t kWriteChunk = std::size_t{1} << 16;

// The bytes of text before its first NUL: all a line can hold.
std::string_view BeforeNul(const std::string& text) {
  return std::string_view(text.c_str());
}

// Maps only the letters A to Z, so the comparison does not depend on the C locale.
char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

// Position of the first byte equal to wanted in data[begin, end), or end.
std::size_t Find(const char* data, std::size_t begin, std::size_t end, char wanted) {
  if (begin == end) return end;
  const void* found = std::memchr(data + begin, wanted, end - begin);
  return found == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(found) - data);
}

std::size_t CountLineFeeds(const char* data, std::size_t begin, std::size_t end) {
  std::size_t count = 0;
  for (std::size_t at = Find(data, begin, end, kLineFeed); at != end;
       at = Find(data, at + 1, end, kLineFeed)) {
    ++count;
  }
  return count;
}

// Makes room for extra more entries without giving up the geometric growth of the vector, so
// that many small appends stay linear overall.
template <typename T>
void ReserveMore(std::vector<T>& entries, std::size_t extra) {
  std::size_t needed = entries.size() + extra;
  if (needed > entries.capacity()) entries.reserve(std::max(needed, 2 * entries.capacity()));
}

// The length of an open file, from its end (64-bit: a C long holds 2 GB at most on Windows);
// false when it cannot be told. The file is back at its start afterwards.
bool FileLength(std::FILE* file, std::uint64_t& length) {
#ifdef _WIN32
  if (_fseeki64(file, 0, SEEK_END) != 0) return false;
  const __int64 end = _ftelli64(file);
  _fseeki64(file, 0, SEEK_SET);
#else
  if (fseeko(file, 0, SEEK_END) != 0) return false;
  const off_t end = ftello(file);
  fseeko(file, 0, SEEK_SET);
#endif
  if (end < 0) return false;
  length = static_cast<std::uint64_t>(end);
  return true;
}

// Whether a buffer of bytes (bytes + 1 with its room for growth) can exist: within the vector's
// largest size and, on Windows, within the address space and the memory the process can still
// commit. Any larger file would end the process in the allocation.
bool CanHold(std::uint64_t bytes, std::size_t largest) {
  if (bytes >= largest) return false;
#ifdef _WIN32
  MEMORYSTATUSEX memory{};
  memory.dwLength = sizeof memory;
  if (GlobalMemoryStatusEx(&memory) &&
      (bytes >= memory.ullAvailVirtual || bytes >= memory.ullAvailPageFile)) {
    return false;
  }
#endif
  return true;
}

// Reads the rest of the file into bytes, which the caller sized from the file's length, so a large
// file costs its own size and no growth copies. A file longer than its length grows the buffer,
// up to the vector's largest size; false when it would grow beyond that.
bool ReadAll(std::FILE* file, std::vector<char>& bytes) {
  for (;;) {
    std::size_t room = bytes.capacity() - bytes.size();
    if (room == 0) room = kWriteChunk;  // longer than its reported length: grow
    std::size_t oldSize = bytes.size();
    if (room >= bytes.max_size() - oldSize) return false;
    bytes.resize(oldSize + room);
    std::size_t got = std::fread(bytes.data() + oldSize, 1, room, file);
    bytes.resize(oldSize + got);
    if (got < room) return true;
  }
}

bool WriteBytes(std::FILE* file, std::string_view bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

std::string TStringList::TypeName() {
  return "TStringList";
}

int TStringList::Count() const {
  return static_cast<int>(Lines_.size());
}

void TStringList::Count(int) {}

std::string TStringList::Strings(int index) const {
  return IndexInRange(index, Lines_.size()) ? std::string(View(Lines_[index])) : std::string();
}

void TStringList::Strings(int index, const std::string& text) {
  if (!IndexInRange(index, Lines_.size())) return;
  Line old = Lines_[index];
  Lines_[index] = Store(text);
  Release(old);
  Notify(Change::Replaced, index, 1);
}

std::string TStringList::Text() const {
  std::size_t length = Lines_.size();
  for (const Line& line : Lines_) length += line.Length;
  std::string text;
  text.reserve(length);
  for (const Line& line : Lines_) {
    text.append(View(line));
    text.push_back(kLineFeed);
  }
  return text;
}

void TStringList::Text(const std::string& value) {
  std::size_t begin = Bytes_.size();
  const int first = Count();
  Bytes_.insert(Bytes_.end(), value.begin(), value.end());
  AddPieces(begin, Bytes_.size(), Split::Text);
  CompactIfMostlyDead();
  Notify(Change::Inserted, first, Count() - first);
}

void TStringList::Add(const std::string& text) {
  Lines_.push_back(Store(text));
  Notify(Change::Inserted, Count() - 1, 1);
}

void TStringList::Insert(int index, const std::string& text) {
  if (index >= 0 && static_cast<std::size_t>(index) == Lines_.size()) {
    Add(text);
  } else if (IndexInRange(index, Lines_.size())) {
    Lines_.insert(Lines_.begin() + index, Store(text));
    Notify(Change::Inserted, index, 1);
  }
}

void TStringList::Delete(int index) {
  if (!IndexInRange(index, Lines_.size())) return;
  Line old = Lines_[index];
  Lines_.erase(Lines_.begin() + index);
  Release(old);
  Notify(Change::Deleted, index, 1);
}

void TStringList::Exchange(int first, int second) {
  if (IndexInRange(first, Lines_.size()) && IndexInRange(second, Lines_.size())) {
    std::swap(Lines_[first], Lines_[second]);
    Notify(Change::Replaced, first, 1);
    if (second != first) Notify(Change::Replaced, second, 1);
  }
}

int TStringList::IndexOf(const std::string& text) const {
  std::string_view wanted = BeforeNul(text);
  for (std::size_t i = 0; i < Lines_.size(); ++i) {
    if (EqualIgnoringAsciiCase(View(Lines_[i]), wanted)) return static_cast<int>(i);
  }
  return -1;
}

void TStringList::Sort() {
  // string_view compares through char_traits<char>, which orders bytes as unsigned char and puts
  // a prefix before the longer line; stable_sort keeps equal lines in their order.
  std::stable_sort(Lines_.begin(), Lines_.end(),
                   [this](const Line& a, const Line& b) { return View(a) < View(b); });
  Notify(Change::Sorted, 0, 0);
}

void TStringList::Clear() {
  std::vector<char>().swap(Bytes_);
  std::vector<Line>().swap(Lines_);
  DeadBytes_ = 0;
  Notify(Change::Cleared, 0, 0);
}

void TStringList::LoadFromFile(const std::string& fileName) {
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (file == nullptr) {
    Clear();
    return;
  }
  std::uint64_t length = 0;
  const bool known = FileLength(file, length);
  if (known && !CanHold(length, Bytes_.max_size())) {
    std::fclose(file);
    return;
  }
  Clear();
  if (known && length > 0) Bytes_.reserve(static_cast<std::size_t>(length) + 1);
  const bool whole = ReadAll(file, Bytes_);
  std::fclose(file);
  if (!whole) {
    Clear();
    return;
  }
  std::size_t end = Find(Bytes_.data(), 0, Bytes_.size(), kEndOfData);
  if (end > 0 && Bytes_[end - 1] == kCarriageReturn) --end;
  DeadBytes_ = Bytes_.size() - end;
  AddPieces(0, end, Split::File);
  CompactIfMostlyDead();
  if (Count() > 0) Notify(Change::Inserted, 0, Count());
}

int TStringList::SaveToFile(const std::string& fileName) const {
  switch (detail::WriteReplacing(fileName, [this](std::FILE* file) { return WriteLines(file); })) {
    case detail::SaveOutcome::Saved:
      return SaveOk;
    case detail::SaveOutcome::OpenFailed:
      return SaveOpenFailed;
    case detail::SaveOutcome::WriteFailed:
      return SaveWriteFailed;
    case detail::SaveOutcome::CloseFailed:
      return SaveCloseFailed;
    case detail::SaveOutcome::ReplaceFailed:
      break;
  }
  return SaveReplaceFailed;
}

// Every line and its CR LF, gathered into chunks so that millions of short lines cost few writes;
// a line longer than a chunk goes out directly instead of being copied.
bool TStringList::WriteLines(std::FILE* file) const {
  std::string chunk;
  chunk.reserve(kWriteChunk);
  for (const Line& line : Lines_) {
    std::string_view bytes = View(line);
    if (chunk.size() + bytes.size() + 2 > kWriteChunk) {
      if (!WriteBytes(file, chunk)) return false;
      chunk.clear();
    }
    if (bytes.size() >= kWriteChunk) {
      if (!WriteBytes(file, bytes)) return false;
    } else {
      chunk.append(bytes);
    }
    chunk.append("\r\n");
  }
  return WriteBytes(file, chunk);
}

std::string_view TStringList::View(const Line& line) const {
  return std::string_view(Bytes_.data() + line.Offset, line.Length);
}

TStringList::Line TStringList::Store(const std::string& text) {
  std::string_view bytes = BeforeNul(text);
  Line line{Bytes_.size(), bytes.size()};
  Bytes_.insert(Bytes_.end(), bytes.begin(), bytes.end());
  return line;
}

void TStringList::Release(const Line& line) {
  DeadBytes_ += line.Length;
  CompactIfMostlyDead();
}

// Adds a line for each piece of Bytes_[begin, end) that a LF ends, then one for the bytes after
// the last LF. Text rules add that last piece also when it is empty; file rules skip it then, and
// drop a CR directly before each LF. A piece keeps only the bytes before a NUL.
void TStringList::AddPieces(std::size_t begin, std::size_t end, Split rules) {
  const char* data = Bytes_.data();
  ReserveMore(Lines_, CountLineFeeds(data, begin, end) + 1);
  for (std::size_t start = begin;;) {
    std::size_t stop = Find(data, start, end, kLineFeed);
    bool ended = stop != end;
    if (!ended && start == end && rules == Split::File) return;
    std::size_t length = stop - start;
    if (ended && rules == Split::File && length > 0 && data[stop - 1] == kCarriageReturn) {
      --length;
    }
    length = Find(data, start, start + length, '\0') - start;
    Lines_.push_back(Line{start, length});
    DeadBytes_ += stop - start - length + (ended ? 1 : 0);
    if (!ended) return;
    start = stop + 1;
  }
}

void TStringList::Notify(int what, int index, int count) {
  if (OnChange) OnChange(this, Change{what, index, count});
}

void TStringList::CompactIfMostlyDead() {
  if (DeadBytes_ * 2 <= Bytes_.size()) return;
  std::vector<char> live;
  live.reserve(Bytes_.size() - DeadBytes_);
  for (Line& line : Lines_) {
    std::string_view bytes = View(line);
    line.Offset = live.size();
    live.insert(live.end(), bytes.begin(), bytes.end());
  }
  Bytes_.swap(live);
  DeadBytes_ = 0;
}

}  // namespace casement
