// Large files: 10 million short lines (100 MB) and one line of 50 MB load and save byte for byte,
// with memory growing with the file and not beyond a small multiple of it. Memory is measured on
// Linux (peak resident set, reset before each step); elsewhere only the contents are checked.
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "collections/string_list.h"
#include "tests/collections/file_helpers.h"

#ifdef __linux__
#include <sys/resource.h>
#endif

namespace {

using casement::TStringList;
using casement_test::TempFolder;

constexpr int kLineCount = 10000000;
constexpr std::size_t kShortLineBytes = 10;  // 8 digits, CR, LF
constexpr std::size_t kLongLineBytes = 50u << 20;
constexpr std::size_t kMiB = 1u << 20;

// Line i of the many-lines file: its number in 8 digits.
std::string ShortLine(int i) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08d", i);
  return digits;
}

void WriteManyLines(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string chunk;
  for (int i = 0; i < kLineCount; ++i) {
    chunk += ShortLine(i);
    chunk += "\r\n";
    if (chunk.size() >= kMiB || i == kLineCount - 1) {
      ASSERT_EQ(std::fwrite(chunk.data(), 1, chunk.size(), file), chunk.size());
      chunk.clear();
    }
  }
  ASSERT_EQ(std::fclose(file), 0);
}

// Compares two files chunk by chunk; returns the first differing offset, or -1.
long long FirstDifference(const std::string& first, const std::string& second) {
  std::FILE* a = std::fopen(first.c_str(), "rb");
  std::FILE* b = std::fopen(second.c_str(), "rb");
  long long result = (a == nullptr || b == nullptr) ? 0 : -1;
  static char left[1 << 16], right[1 << 16];
  for (long long offset = 0; result < 0;) {
    std::size_t got_a = std::fread(left, 1, sizeof left, a);
    std::size_t got_b = std::fread(right, 1, sizeof right, b);
    std::size_t same = 0;
    while (same < got_a && same < got_b && left[same] == right[same]) ++same;
    if (same < got_a || same < got_b) result = offset + static_cast<long long>(same);
    if (got_a == 0) break;
    offset += static_cast<long long>(got_a);
  }
  if (a != nullptr) std::fclose(a);
  if (b != nullptr) std::fclose(b);
  return result;
}

// How much the peak resident memory grows while step runs; -1 where it cannot be measured.
template <typename Step>
long long PeakGrowth(Step step) {
#ifdef __linux__
  std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
  bool reset = clear != nullptr && std::fputs("5", clear) >= 0;
  if (clear != nullptr) reset = std::fclose(clear) == 0 && reset;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  long long before = usage.ru_maxrss;
  step();
  getrusage(RUSAGE_SELF, &usage);
  return reset ? (usage.ru_maxrss - before) * 1024 : -1;
#else
  step();
  return -1;
#endif
}

TEST(TStringListLarge, TenMillionLines) {
  TempFolder folder;
  std::string source = folder.File("many.txt");
  std::string copy = folder.File("copy.txt");
  ASSERT_NO_FATAL_FAILURE(WriteManyLines(source));
  const long long size = static_cast<long long>(kLineCount) * kShortLineBytes;

  TStringList list;
  long long loading = PeakGrowth([&] { list.LoadFromFile(source); });
  ASSERT_EQ(list.Count(), kLineCount);
  EXPECT_EQ(list.Strings(0), ShortLine(0));
  EXPECT_EQ(list.Strings(kLineCount / 2 + 1), ShortLine(kLineCount / 2 + 1));
  EXPECT_EQ(list.Strings(kLineCount - 1), ShortLine(kLineCount - 1));

  int saved = -1;
  long long saving = PeakGrowth([&] { saved = list.SaveToFile(copy); });
  ASSERT_EQ(saved, TStringList::SaveOk);
  // Same lines written back with CR LF: the same bytes as the source, in every line.
  EXPECT_EQ(FirstDifference(source, copy), -1);

  if (loading >= 0) {
    // The text itself plus a few words per line; a copy per line or a second copy of the file on
    // top of that would exceed it.
    EXPECT_LT(loading, 3 * size) << "peak growth while loading " << loading / kMiB << " MiB";
    EXPECT_LT(saving, 16 * static_cast<long long>(kMiB))
        << "peak growth while saving " << saving / kMiB << " MiB";
  }
}

TEST(TStringListLarge, OneLineOf50MiB) {
  TempFolder folder;
  std::string source = folder.File("long.txt");
  std::string copy = folder.File("copy.txt");
  std::string line(kLongLineBytes, 'x');
  line[0] = 'a';
  line[kLongLineBytes - 1] = 'z';
  ASSERT_TRUE(casement_test::WriteFileBytes(source, line));  // no line end at all

  TStringList list;
  long long loading = PeakGrowth([&] { list.LoadFromFile(source); });
  ASSERT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.Strings(0) == line);

  int saved = -1;
  long long saving = PeakGrowth([&] { saved = list.SaveToFile(copy); });
  ASSERT_EQ(saved, TStringList::SaveOk);
  ASSERT_TRUE(casement_test::WriteFileBytes(source, line + "\r\n"));
  EXPECT_EQ(FirstDifference(source, copy), -1);

  if (loading >= 0) {
    const long long size = static_cast<long long>(kLongLineBytes);
    EXPECT_LT(loading, size + size / 4) << "peak growth while loading " << loading / kMiB << " MiB";
    EXPECT_LT(saving, 16 * static_cast<long long>(kMiB))
        << "peak growth while saving " << saving / kMiB << " MiB";
  }
}

}  // namespace
