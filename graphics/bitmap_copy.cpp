#include "graphics/bitmap_copy.h"

#include <cstring>
#include <memory>
#include <new>

#include "graphics/dc_scope.h"

namespace casement {
namespace detail {

namespace {

// A BITMAPINFO with room for a full colour table (or the three masks of BI_BITFIELDS).
struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
  BITMAPINFO* get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

size_t DibStride(LONG width, WORD bit_count) {
  return ((static_cast<size_t>(width) * bit_count + 31) / 32) * 4;
}

// The header of a DIB of the source's size: its own header for a DIB section (with its masks
// or colour table), otherwise a bottom-up one at the source's depth up to 8 bits per pixel and
// of 32 bits per pixel above, which holds every deeper format without loss. GetDIBits without
// bits fills the colour table.
bool DescribeDib(HDC screen, HBITMAP source, const BITMAP& description, DibInfo& info) {
  std::memset(&info, 0, sizeof info);
  DIBSECTION section{};
  if (GetObjectA(source, sizeof section, &section) == sizeof section) {
    info.header = section.dsBmih;
    info.header.biSizeImage = 0;
    if (info.header.biCompression == BI_BITFIELDS) {
      std::memcpy(info.colors, section.dsBitfields, sizeof section.dsBitfields);
      return true;
    }
  } else {
    const WORD depth = description.bmBitsPixel * description.bmPlanes;
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = description.bmWidth;
    info.header.biHeight = description.bmHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = depth <= 8 ? depth : 32;
    info.header.biCompression = BI_RGB;
  }
  if (info.header.biBitCount > 8) return true;
  DibInfo table = info;
  if (!GetDIBits(screen, source, 0, 0, nullptr, table.get(), DIB_RGB_COLORS)) return false;
  std::memcpy(info.colors, table.colors, sizeof info.colors);
  return true;
}

// Whether two rows of pixels of the given width and depth are equal, padding bits aside.
bool SameRow(const BYTE* a, const BYTE* b, LONG width, WORD bit_count) {
  const size_t bits = static_cast<size_t>(width) * bit_count;
  if (std::memcmp(a, b, bits / 8) != 0) return false;
  const BYTE last = static_cast<BYTE>(0xFF00 >> (bits % 8));
  return bits % 8 == 0 || ((a[bits / 8] ^ b[bits / 8]) & last) == 0;
}

// Whether a DIB section keeps its top row first in memory. The header GetObjectA reports does
// not say so reliably, so one scan line is read with GetDIBits and compared with memory: scan
// line i of a bottom-up DIB is memory row i. A row that differs from its mirror row tells the
// orders apart; when every row equals its mirror the order does not matter.
bool TopRowFirst(HDC screen, HBITMAP source, const BITMAP& description, const DibInfo& info) {
  const LONG height = description.bmHeight;
  const WORD bit_count = info.header.biBitCount;
  const size_t stride = DibStride(description.bmWidth, bit_count);
  const BYTE* bits = static_cast<const BYTE*>(description.bmBits);
  for (LONG i = 0; i < height / 2; ++i) {
    const BYTE* row = bits + i * stride;
    if (SameRow(row, bits + (height - 1 - i) * stride, description.bmWidth, bit_count)) continue;
    std::unique_ptr<BYTE[]> line(new (std::nothrow) BYTE[stride]);
    DibInfo bottom_up = info;
    bottom_up.header.biHeight = height;
    if (!line ||
        GetDIBits(screen, source, i, 1, line.get(), bottom_up.get(), DIB_RGB_COLORS) != 1) {
      return false;
    }
    return !SameRow(line.get(), row, description.bmWidth, bit_count);
  }
  return false;
}

// An empty bitmap of width x height like `source`: a DIB section with the header and colour
// table of `info` when the source is one, otherwise a device-dependent bitmap of its depth.
HBITMAP CreateLike(HDC screen, const BITMAP& description, DibInfo info, LONG width, LONG height,
                   void** bits) {
  if (!description.bmBits) {
    return CreateBitmap(width, height, description.bmPlanes, description.bmBitsPixel, nullptr);
  }
  info.header.biWidth = width;
  info.header.biHeight = info.header.biHeight < 0 ? -height : height;
  return CreateDIBSection(screen, info.get(), DIB_RGB_COLORS, bits, nullptr, 0);
}

// The whole source in a new bitmap like it: a DIB section's bits are copied as they are, in the
// same row order; those of a device-dependent bitmap go through a DIB of `info`.
HBITMAP CopyWhole(HDC screen, HBITMAP source, const BITMAP& description, DibInfo& info) {
  const LONG height = description.bmHeight;
  const size_t size = DibStride(description.bmWidth, info.header.biBitCount) * height;
  if (description.bmBits) {
    GdiFlush();
    info.header.biHeight = TopRowFirst(screen, source, description, info) ? -height : height;
  }
  void* bits = nullptr;
  HBITMAP copy = CreateLike(screen, description, info, description.bmWidth, height, &bits);
  if (!copy) return nullptr;
  if (description.bmBits) {
    std::memcpy(bits, description.bmBits, size);
    return copy;
  }
  std::unique_ptr<BYTE[]> pixels(new (std::nothrow) BYTE[size]);
  if (!pixels ||
      GetDIBits(screen, source, 0, height, pixels.get(), info.get(), DIB_RGB_COLORS) != height ||
      SetDIBits(screen, copy, 0, height, pixels.get(), info.get(), DIB_RGB_COLORS) != height) {
    DeleteObject(copy);
    return nullptr;
  }
  return copy;
}

// The part `area` of `whole` in a new bitmap like it. The part leaves its context before it can
// be deleted.
HBITMAP CopyArea(HDC screen, const BITMAP& description, const DibInfo& info, HBITMAP whole,
                 const RECT& area) {
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  void* bits = nullptr;
  HBITMAP part = CreateLike(screen, description, info, width, height, &bits);
  if (!part) return nullptr;
  bool copied;
  {
    MemoryDC from(screen, whole);
    MemoryDC to(screen, part);
    copied = BitBlt(to.dc, 0, 0, width, height, from.dc, area.left, area.top, SRCCOPY);
  }
  if (copied) return part;
  DeleteObject(part);
  return nullptr;
}

}  // namespace

HBITMAP CopyBitmap(HBITMAP source, const RECT* area) {
  BITMAP description{};
  if (GetObjectType(source) != OBJ_BITMAP) return nullptr;
  if (!GetObjectA(source, sizeof description, &description)) return nullptr;
  if (area && (area->right <= area->left || area->bottom <= area->top)) return nullptr;
  const InfoDC dc;
  DibInfo info;
  if (!DescribeDib(dc.dc, source, description, info)) return nullptr;
  HBITMAP whole = CopyWhole(dc.dc, source, description, info);
  if (!whole || !area) return whole;
  HBITMAP part = CopyArea(dc.dc, description, info, whole, *area);
  DeleteObject(whole);
  return part;
}

}  // namespace detail
}  // namespace casement
