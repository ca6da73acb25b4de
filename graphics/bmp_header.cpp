/*
 * Decides from a BMP file's first bytes and its total size whether its headers describe an image
 * that fits inside it. BmpFileLoadable reads the fields through the little-endian helpers, has
 * Describe turn either header layout into one Description, and takes the earliest allowed pixel
 * position from TablesEnd. The checks run in a fixed order, since later reads and arithmetic rely
 * on bounds set by earlier ones. Nothing here keeps state or calls the system.
 */
#include "graphics/bmp_header.h"

namespace casement {
namespace detail {

namespace {

constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kRgb = 0;        // BI_RGB
constexpr std::uint32_t kRle8 = 1;       // BI_RLE8
constexpr std::uint32_t kRle4 = 2;       // BI_RLE4
constexpr std::uint32_t kBitfields = 3;  // BI_BITFIELDS
constexpr std::uint64_t kLargestImage = 0x7FFFFFFF;

// Assembled byte by byte, so the address needs no alignment: bytes 36 04 (hex) give 0x0436, which
// is 1078.
std::uint32_t Field16(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8;
}

std::uint32_t Field32(const unsigned char* at) {
  return Field16(at) | Field16(at + 2) << 16;
}

std::int32_t Signed32(const unsigned char* at) {
  const std::uint32_t value = Field32(at);
  // Negative values go through the complement, so no step overflows: 0x80000000 becomes
  // -2147483647 - 1.
  return value <= 0x7FFFFFFFu ? static_cast<std::int32_t>(value)
                              : -static_cast<std::int32_t>(~value) - 1;
}

bool KnownHeaderSize(std::uint32_t size) {
  return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 ||
         size == 124;
}

bool KnownDepth(std::uint32_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool KnownCompression(std::uint32_t compression, std::uint32_t bits) {
  return compression == kRgb || (compression == kRle8 && bits == 8) ||
         (compression == kRle4 && bits == 4) ||
         (compression == kBitfields && (bits == 16 || bits == 32));
}

// What an image description says, read from either kind of info header.
struct Description {
  std::uint32_t header;
  // 64 bits wide, so that negating a height of -2147483648 stays in range.
  std::int64_t width;
  std::int64_t height;
  std::uint32_t planes;
  std::uint32_t bits;
  std::uint32_t compression = kRgb;
  std::uint32_t image_size = 0;
  std::uint32_t colors_used = 0;
};

// The caller must have checked that all header bytes are present. Every header longer than the
// 12-byte one starts with the same 40-byte layout, so one branch serves them all.
Description Describe(const unsigned char* info, std::uint32_t header) {
  Description d{};
  d.header = header;
  if (header == kCoreHeader) {
    d.width = Field16(info + 4);
    d.height = Field16(info + 6);
    d.planes = Field16(info + 8);
    d.bits = Field16(info + 10);
    return d;
  }
  d.width = Signed32(info + 4);
  d.height = Signed32(info + 8);
  d.planes = Field16(info + 12);
  d.bits = Field16(info + 14);
  d.compression = Field32(info + 16);
  d.image_size = Field32(info + 20);
  d.colors_used = Field32(info + 32);
  return d;
}

// Bytes between the start of the file and the first byte the pixels may take: headers, the
// colour masks a 40-byte header keeps after itself, and the colour table. Zero when the table is
// larger than the depth allows.
std::uint64_t TablesEnd(const Description& d) {
  std::uint64_t end = kFileHeader + d.header;
  // Longer headers hold the masks within their own size, so nothing is added for them.
  if (d.header == kInfoHeader && d.compression == kBitfields) end += 12;
  const std::uint64_t entry = d.header == kCoreHeader ? 3 : 4;
  std::uint64_t entries = d.colors_used;
  if (d.bits <= 8) {
    const std::uint64_t most = std::uint64_t{1} << d.bits;
    if (entries > most) return 0;
    // A count of zero means a full table: 8 bits after a 40-byte header end at 14 + 40 + 256 * 4 =
    // 1078.
    if (entries == 0) entries = most;
  } else if (entries > 256) {
    return 0;
  }
  return end + entries * entry;
}

}  // namespace

bool BmpFileLoadable(const unsigned char* head, std::size_t head_size, std::uint64_t file_size) {
  if (head_size < kFileHeader + 4 || head_size > file_size) return false;
  if (head[0] != 'B' || head[1] != 'M') return false;
  const std::uint32_t header = Field32(head + kFileHeader);
  // The size is tested first, so the sum after it cannot wrap around.
  if (!KnownHeaderSize(header) || head_size < kFileHeader + header) return false;
  const Description d = Describe(head + kFileHeader, header);
  if (d.planes != 1 || !KnownDepth(d.bits) || !KnownCompression(d.compression, d.bits))
    return false;
  if (d.header == kCoreHeader && (d.bits == 16 || d.bits == 32)) return false;
  if (d.header == kInfoHeader && d.compression == kBitfields && head_size < kFileHeader + 52)
    return false;
  const bool compressed = d.compression == kRle8 || d.compression == kRle4;
  if (d.width <= 0 || d.height == 0 || (d.height < 0 && compressed)) return false;
  const std::uint64_t rows = static_cast<std::uint64_t>(d.height < 0 ? -d.height : d.height);
  const std::uint64_t width = static_cast<std::uint64_t>(d.width);
  // Dividing avoids a product that could overflow. At width 1000, up to 2147483647 / 4000 = 536870
  // rows pass.
  if (width * 4 > kLargestImage || rows > kLargestImage / (width * 4)) return false;
  const std::uint64_t offset = Field32(head + 10);
  const std::uint64_t tables_end = TablesEnd(d);
  // An offset below file_size also keeps the subtraction in the last test from wrapping.
  if (tables_end == 0 || offset < tables_end || offset >= file_size) return false;
  // Rows round up to four bytes: 5 pixels of 24 bits are 120 bits, giving 151 / 32 * 4 = 16 bytes.
  const std::uint64_t stride = (width * d.bits + 31) / 32 * 4;
  const std::uint64_t pixels = compressed ? d.image_size : stride * rows;
  return pixels > 0 && pixels <= file_size - offset;
}

}  // namespace detail
}  // namespace casement
