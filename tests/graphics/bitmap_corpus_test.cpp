// TBitmap::LoadFromFile against a corpus of malformed BMP files generated here: truncations,
// header fields set to edge values and random byte changes of well-formed files of every kind.
// Every file loads as an image of positive size that draws, or is refused and changes nothing;
// the program never crashes.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "tests/graphics/bitmap_fixtures.h"

using casement::TBitmap;
using namespace casement_test;

namespace {

// The recipe for one well-formed file, which MakeBmp turns into bytes. A header of 12 selects the
// core layout with 16-bit sizes, and a negative height means the rows are stored top first.
struct BmpSpec {
  const char* name;
  uint32_t header;  // info header size
  int32_t width;
  int32_t height;
  uint16_t bits;
  uint32_t compression;
  uint32_t colors;  // colour table entries written (and stored as biClrUsed)
};

// The Known table of FilesTheSystemMishandlesAreRefused picks entries by position (0, 1, 3 and 6),
// so new kinds belong at the end; inserting one earlier would apply those changes to the wrong
// file.
const BmpSpec kBases[] = {
    {"rgb24", 40, 5, 3, 24, BI_RGB, 0},
    {"mono", 40, 40, 17, 1, BI_RGB, 2},
    {"pal4", 40, 7, 5, 4, BI_RGB, 16},
    {"pal8", 40, 9, 4, 8, BI_RGB, 20},
    {"rgb16 bitfields", 40, 6, 3, 16, BI_BITFIELDS, 0},
    {"rgb32", 40, 4, 4, 32, BI_RGB, 0},
    {"rle8", 40, 10, 4, 8, BI_RLE8, 16},
    {"core24", 12, 5, 3, 24, BI_RGB, 0},
    {"v4 rgb24", 108, 3, 3, 24, BI_RGB, 0},
    {"v5 bitfields32", 124, 4, 3, 32, BI_BITFIELDS, 0},
    {"top-down rgb24", 40, 5, -3, 24, BI_RGB, 0},
};

// Overwrites size bytes, lowest first, and never grows the buffer, so at + size must lie within
// it. Higher bytes of value are dropped: 0x4D42 with size 2 stores 0x42, 0x4D, the letters BM.
void Put(std::vector<BYTE>& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

void Append(std::vector<BYTE>& bytes, uint32_t value, int size) {
  bytes.resize(bytes.size() + size);
  Put(bytes, bytes.size() - size, value, size);
}

// Rows of runs of at most 255 pixels, each row ended (0, 0), the image ended (0, 1).
std::vector<BYTE> Rle8Pixels(int width, int height) {
  std::vector<BYTE> pixels;
  for (int y = 0; y < height; ++y) {
    // Each run is a count and a colour index. A width of 10 gives runs of 3, 3, 3 and 1, so the
    // last one never passes the row's end.
    for (int x = 0; x < width; x += 3) {
      pixels.push_back(static_cast<BYTE>(width - x < 3 ? width - x : 3));
      // The remainder keeps the index inside the 16 colours of the rle8 entry.
      pixels.push_back(static_cast<BYTE>((x + y) % 16));
    }
    pixels.insert(pixels.end(), {0, 0});
  }
  pixels.insert(pixels.end(), {0, 1});
  return pixels;
}

std::vector<BYTE> MakeBmp(const BmpSpec& s) {
  const uint32_t rows = static_cast<uint32_t>(s.height < 0 ? -s.height : s.height);
  std::vector<BYTE> pixels;
  if (s.compression == BI_RLE8) {
    pixels = Rle8Pixels(s.width, static_cast<int>(rows));
  } else {
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) /
    // 32 * 4 gives 16 bytes.
    const uint32_t stride = (static_cast<uint32_t>(s.width) * s.bits + 31) / 32 * 4;
    // For pal8 the bytes also go beyond its 20 colours (the second one is 48), and that file is
    // still expected to load.
    for (uint32_t i = 0; i < stride * rows; ++i) pixels.push_back(static_cast<BYTE>(i * 37 + 11));
  }
  std::vector<BYTE> info;
  Append(info, s.header, 4);
  // The core header ends after the bit count, 12 bytes in all, with no place for compression,
  // image size or colour count.
  if (s.header == 12) {
    Append(info, static_cast<uint32_t>(s.width), 2);
    Append(info, static_cast<uint32_t>(s.height), 2);
    Append(info, 1, 2);
    Append(info, s.bits, 2);
  } else {
    // A negative height is stored as its two's complement, which is how a top-down file is marked.
    const uint32_t fields[] = {static_cast<uint32_t>(s.width), static_cast<uint32_t>(s.height)};
    for (uint32_t field : fields) Append(info, field, 4);
    Append(info, 1, 2);
    Append(info, s.bits, 2);
    Append(info, s.compression, 4);
    Append(info, static_cast<uint32_t>(pixels.size()), 4);
    Append(info, 2835, 4);
    Append(info, 2835, 4);
    Append(info, s.colors, 4);
    Append(info, 0, 4);
    // The fields above fill exactly 40 bytes, so this changes nothing for a 40-byte header and
    // adds zeroed fields for 108 and 124.
    info.resize(s.header);
  }
  if (s.compression == BI_BITFIELDS) {
    const uint32_t masks16[] = {0xF800, 0x07E0, 0x001F};
    const uint32_t masks32[] = {0xFF0000, 0xFF00, 0xFF};
    const uint32_t* masks = s.bits == 16 ? masks16 : masks32;
    // With a 40-byte header the three masks follow it as 12 extra bytes. The longer headers have
    // their mask fields at the same offset 40, so one loop serves both.
    if (s.header == 40) info.resize(52);
    for (int i = 0; i < 3; ++i) Put(info, 40 + 4 * i, masks[i], 4);
  }
  for (uint32_t i = 0; i < s.colors; ++i) {
    const COLORREF color = Gradient(static_cast<int>(i), 1);
    info.insert(info.end(), {GetBValue(color), GetGValue(color), GetRValue(color)});
    // Colour entries take four bytes after an info header but only three after a core header.
    if (s.header != 12) info.push_back(0);
  }
  std::vector<BYTE> bytes;
  Append(bytes, 0x4D42, 2);
  Append(bytes, static_cast<uint32_t>(14 + info.size() + pixels.size()), 4);
  Append(bytes, 0, 4);
  // Where the pixels start, counted from the start of the file: 14 + 40 = 54 for rgb24, and 62 for
  // mono with its two colours of 4 bytes.
  Append(bytes, static_cast<uint32_t>(14 + info.size()), 4);
  bytes.insert(bytes.end(), info.begin(), info.end());
  bytes.insert(bytes.end(), pixels.begin(), pixels.end());
  return bytes;
}

enum class Outcome { Refused, Loaded };

// Loads bytes through a file into a fresh bitmap. A refused load must leave the bitmap as it
// was; a loaded image must have a positive size and draw, plainly and stretched.
Outcome Load(const std::vector<BYTE>& bytes, int* width = nullptr, int* height = nullptr) {
  const std::string path = BitmapTestFolder() + "corpus.bmp";
  // Written with WriteFile, which takes the empty file too.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
  // The file was opened without sharing, so it must be closed before LoadFromFile can open it.
  CloseHandle(file);
  TBitmap bitmap;
  const HBITMAP before = bitmap.Handle();
  bitmap.LoadFromFile(path);
  DeleteFileA(path.c_str());
  // An unchanged handle is the sign of a refusal. A fresh bitmap is expected to measure 16 by 16,
  // so the size shows that nothing else changed. The width and height outputs are left alone in
  // this case.
  if (bitmap.Handle() == before) {
    EXPECT_EQ(16, bitmap.Width());
    EXPECT_EQ(16, bitmap.Height());
    return Outcome::Refused;
  }
  EXPECT_GT(bitmap.Width(), 0);
  EXPECT_GT(bitmap.Height(), 0);
  if (width) *width = bitmap.Width();
  if (height) *height = bitmap.Height();
  HDC screen = GetDC(nullptr);
  HDC target = CreateCompatibleDC(screen);
  // Made from the screen context, because a new memory context holds a monochrome bitmap and would
  // give a monochrome canvas.
  HBITMAP canvas = CreateCompatibleBitmap(screen, 8, 8);
  HGDIOBJ original = SelectObject(target, canvas);
  // The EXPECT checks above do not stop the test, so a bad size has to be kept away from the
  // drawing calls here.
  if (bitmap.Width() > 0 && bitmap.Height() > 0) {
    EXPECT_NE(0, bitmap.StretchDraw(target, 0, 0, 8, 8));
    EXPECT_NE(0, bitmap.Draw(target, 0, 0));
  }
  // The canvas must leave the context before it is deleted, as GDI does not delete a selected
  // bitmap.
  SelectObject(target, original);
  DeleteObject(canvas);
  DeleteDC(target);
  ReleaseDC(nullptr, screen);
  return Outcome::Loaded;
}

uint32_t PixelOffset(const std::vector<BYTE>& bytes) {
  return Field32(bytes, 10);
}

TEST(BitmapCorpus, WellFormedFilesOfEveryKindLoad) {
  for (const BmpSpec& base : kBases) {
    SCOPED_TRACE(base.name);
    int width = 0;
    int height = 0;
    EXPECT_EQ(Outcome::Loaded, Load(MakeBmp(base), &width, &height));
    EXPECT_EQ(base.width, width);
    EXPECT_EQ(base.height < 0 ? -base.height : base.height, height);
  }
}

// Every cut through the headers and colour table, and cuts through the pixels: too little data
// is refused.
TEST(BitmapCorpus, TruncatedFilesAreRefused) {
  for (const BmpSpec& base : kBases) {
    const std::vector<BYTE> whole = MakeBmp(base);
    std::vector<size_t> lengths;
    // Lengths below 70 are all tried. Longer files add only cuts around the pixel offset, halfway
    // through the pixels and one byte short: v5 bitfields32, with its offset at 138 and 186 bytes
    // in all, is also cut to 137, 138, 139, 162 and 185.
    for (size_t length = 0; length < 70 && length < whole.size(); ++length)
      lengths.push_back(length);
    const size_t offset = PixelOffset(whole);
    for (size_t length :
         {offset - 1, offset, offset + 1, (offset + whole.size()) / 2, whole.size() - 1}) {
      // Skips lengths the first loop has already covered.
      if (length >= 70 && length < whole.size()) lengths.push_back(length);
    }
    for (size_t length : lengths) {
      SCOPED_TRACE(std::string(base.name) + " cut to " + std::to_string(length));
      const std::vector<BYTE> cut(whole.begin(), whole.begin() + length);
      EXPECT_EQ(Outcome::Refused, Load(cut));
    }
  }
}

// The files that reached the system and broke it, and their near relatives.
TEST(BitmapCorpus, FilesTheSystemMishandlesAreRefused) {
  // The position counts from the start of the file, so it is the header field's offset plus 14:
  // width at 18, height at 22, bit count at 28, colours used at 46.
  struct Change {
    size_t at;
    uint32_t value;
    int size;
  };
  struct Known {
    const char* what;
    size_t base;  // index in kBases
    std::vector<Change> changes;
  };
  // Each entry contradicts the rest of its file. Width 39969 in the mono file needs rows of 5000
  // bytes, 85000 for 17 rows, where 136 are present; height 4 in rgb24 needs 64 bytes where there
  // are 48; 200 colours in pal8 would end at byte 854, far past the pixel offset 134.
  const Known known[] = {
      {"width -2147483648", 0, {{18, 0x80000000u, 4}}},
      {"width 0", 0, {{18, 0, 4}}},
      {"height 0", 0, {{22, 0, 4}}},
      {"height -2147483648", 0, {{22, 0x80000000u, 4}}},
      {"pixel offset 0xC8000000", 1, {{10, 0xC8000000u, 4}}},
      {"pixel offset at the end", 1, {{10, 0xFFFFFFFFu, 4}}},
      {"width 39969 with 17 rows of 40 pixels", 1, {{18, 39969, 4}}},
      {"height beyond the rows there are", 0, {{22, 4, 4}}},
      {"2 GB as 32-bit pixels", 0, {{18, 0x4000, 4}, {22, 0x8000, 4}}},
      {"width and height 2147483647", 0, {{18, 0x7FFFFFFF, 4}, {22, 0x7FFFFFFF, 4}}},
      {"unknown header size", 0, {{14, 64, 4}}},
      {"no planes", 0, {{26, 0, 2}}},
      {"3 bits per pixel", 0, {{28, 3, 2}}},
      {"run-length coding of 24-bit pixels", 0, {{30, BI_RLE8, 4}}},
      {"compressed top-down", 6, {{22, static_cast<uint32_t>(-4), 4}}},
      {"compressed data past the end", 6, {{34, 4096, 4}}},
      {"colour table larger than the depth allows", 1, {{46, 3, 4}}},
      {"colour table over the pixels", 3, {{46, 200, 4}}},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(k.what);
    std::vector<BYTE> bytes = MakeBmp(kBases[k.base]);
    // Patching the finished bytes leaves the other fields as MakeBmp computed them, so sizes and
    // offsets do not adapt to the change.
    for (const Change& change : k.changes) Put(bytes, change.at, change.value, change.size);
    EXPECT_EQ(Outcome::Refused, Load(bytes));
  }
}

// Every header field of every kind of file set to edge values, and random changes of the first
// bytes: whatever loads has a positive size and draws.
TEST(BitmapCorpus, MutatedFilesLoadSanelyOrAreRefused) {
  struct Field {
    size_t at;
    int size;
  };
  const Field info_fields[] = {{2, 4},  {10, 4}, {14, 4}, {18, 4}, {22, 4},
                               {26, 2}, {28, 2}, {30, 4}, {34, 4}, {46, 4}};
  const Field core_fields[] = {{10, 4}, {14, 4}, {18, 2}, {20, 2}, {22, 2}, {24, 2}};
  // Put keeps only the low bytes, so in a two-byte field 0x80000000, 0xC8000000 and 0x10000 all
  // become 0, and 0x7FFFFFFF becomes 0xFFFF.
  const uint32_t values[] = {0,           1,           2,     0xFFFFFFFFu, 0x80000000u,
                             0x7FFFFFFFu, 0xC8000000u, 39969, 0x10000,     0xFFFF};
  int loaded = 0;
  int refused = 0;
  for (const BmpSpec& base : kBases) {
    const std::vector<BYTE> whole = MakeBmp(base);
    const bool core = base.header == 12;
    const Field* fields = core ? core_fields : info_fields;
    const size_t count = core ? std::size(core_fields) : std::size(info_fields);
    for (size_t f = 0; f < count; ++f) {
      for (uint32_t value : values) {
        SCOPED_TRACE(std::string(base.name) + " field at " + std::to_string(fields[f].at) + " = " +
                     std::to_string(value));
        std::vector<BYTE> bytes = whole;
        Put(bytes, fields[f].at, value, fields[f].size);
        (Load(bytes) == Outcome::Loaded ? loaded : refused)++;
      }
    }
  }
  // The fixed seed gives the same changes on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  for (int i = 0; i < 300; ++i) {
    const BmpSpec& base = kBases[i % std::size(kBases)];
    std::vector<BYTE> bytes = MakeBmp(base);
    // Reaches 16 bytes past the header, into masks, colours or pixels: 70 bytes for rgb24 and 42
    // for core24.
    const size_t span = std::min<size_t>(bytes.size(), 14 + base.header + 16);
    const int changes = 1 + static_cast<int>(random() % 4);
    std::string trace = std::string(base.name) + ":";
    for (int c = 0; c < changes; ++c) {
      const size_t at = random() % span;
      bytes[at] = static_cast<BYTE>(random());
      // Together with the base name, the positions and new values are enough to rebuild a failing
      // file. A position may be drawn twice, and then the later value counts.
      trace += " [" + std::to_string(at) + "]=" + std::to_string(bytes[at]);
    }
    SCOPED_TRACE(trace);
    (Load(bytes) == Outcome::Loaded ? loaded : refused)++;
  }
  // Both outcomes occur: the corpus holds loadable and refused files.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
