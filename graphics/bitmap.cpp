#include "graphics/bitmap.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

// The member of this name, not the system's macro.
#undef TextOut

namespace casement {

namespace {

// The screen's device context for the length of a scope.
struct ScreenDC {
  ScreenDC() : dc(GetDC(nullptr)) {}
  ~ScreenDC() { ReleaseDC(nullptr, dc); }
  ScreenDC(const ScreenDC&) = delete;
  ScreenDC& operator=(const ScreenDC&) = delete;
  HDC dc;
};

// A memory context for the calls that want one only to interpret colours (GetDIBits, SetDIBits,
// CreateDIBSection): much cheaper to get than the screen's context.
struct InfoDC {
  InfoDC() : dc(CreateCompatibleDC(nullptr)) {}
  ~InfoDC() { DeleteDC(dc); }
  InfoDC(const InfoDC&) = delete;
  InfoDC& operator=(const InfoDC&) = delete;
  HDC dc;
};

// A memory context compatible with `reference` holding `object` for the length of a scope.
struct MemoryDC {
  MemoryDC(HDC reference, HGDIOBJ object)
      : dc(CreateCompatibleDC(reference)), previous(SelectObject(dc, object)) {}
  ~MemoryDC() {
    SelectObject(dc, previous);
    DeleteDC(dc);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;
  HDC dc;
  HGDIOBJ previous;
};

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
      GetDIBits(screen, source, 0, height, pixels.get(), info.get(), DIB_RGB_COLORS) != height) {
    DeleteObject(copy);
    return nullptr;
  }
  SetDIBits(screen, copy, 0, height, pixels.get(), info.get(), DIB_RGB_COLORS);
  return copy;
}

// The part `area` of `whole` in a new bitmap like it.
HBITMAP CopyArea(HDC screen, const BITMAP& description, const DibInfo& info, HBITMAP whole,
                 const RECT& area) {
  const LONG width = area.right - area.left;
  const LONG height = area.bottom - area.top;
  void* bits = nullptr;
  HBITMAP part = CreateLike(screen, description, info, width, height, &bits);
  if (!part) return nullptr;
  MemoryDC from(screen, whole);
  MemoryDC to(screen, part);
  BitBlt(to.dc, 0, 0, width, height, from.dc, area.left, area.top, SRCCOPY);
  return part;
}

// Little-endian fields of the file header.
void Put16(BYTE* at, uint16_t value) {
  at[0] = static_cast<BYTE>(value);
  at[1] = static_cast<BYTE>(value >> 8);
}

void Put32(BYTE* at, uint32_t value) {
  Put16(at, static_cast<uint16_t>(value));
  Put16(at + 2, static_cast<uint16_t>(value >> 16));
}

const uint32_t kFileHeaderSize = 14;
const uint32_t kInfoHeaderSize = 40;
const uint32_t kPixelOffset = kFileHeaderSize + kInfoHeaderSize;

// BITMAPFILEHEADER and BITMAPINFOHEADER of a 24-bit bottom-up image.
void PutHeaders(BYTE* at, uint32_t width, uint32_t height, uint32_t image_size) {
  std::memset(at, 0, kPixelOffset);
  Put16(at + 0, 0x4D42);  // "BM"
  Put32(at + 2, kPixelOffset + image_size);
  Put32(at + 10, kPixelOffset);
  Put32(at + 14, kInfoHeaderSize);
  Put32(at + 18, width);
  Put32(at + 22, height);
  Put16(at + 26, 1);
  Put16(at + 28, 24);
  Put32(at + 30, BI_RGB);
  Put32(at + 34, image_size);
}

// The folder part of a file name (with its separator), "." when there is none.
std::string FolderOf(const std::string& file) {
  const size_t end = file.find_last_of("\\/:");
  return end == std::string::npos ? "." : file.substr(0, end + 1);
}

// Writes the bytes to a new temporary file in the target's folder, then moves it over the
// target; the temporary file is removed again when anything fails.
bool WriteReplacing(const std::string& file, const BYTE* bytes, DWORD size) {
  char temp[MAX_PATH];
  if (!GetTempFileNameA(FolderOf(file).c_str(), "bmp", 0, temp)) return false;
  HANDLE out =
      CreateFileA(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  bool ok = out != INVALID_HANDLE_VALUE && WriteFile(out, bytes, size, &written, nullptr) &&
            written == size;
  if (out != INVALID_HANDLE_VALUE) ok = CloseHandle(out) && ok;
  ok = ok && MoveFileExA(temp, file.c_str(), MOVEFILE_REPLACE_EXISTING);
  if (!ok) DeleteFileA(temp);
  return ok;
}

// BitBlt, or StretchBlt of the whole source into width x height.
BOOL Blit(HDC target, int x, int y, int width, int height, HDC source, int source_width,
          int source_height, DWORD rop, bool stretch) {
  if (!stretch) return BitBlt(target, x, y, source_width, source_height, source, 0, 0, rop);
  return StretchBlt(target, x, y, width, height, source, 0, 0, source_width, source_height, rop);
}

BITMAP Describe(HBITMAP bitmap) {
  BITMAP description{};
  if (bitmap) GetObjectA(bitmap, sizeof description, &description);
  return description;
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

// The context the image is selected into: the bitmap's own DC, or a temporary memory context
// compatible with `reference` for a bitmap without one.
class TBitmap::ImageContext {
 public:
  ImageContext(const TBitmap& bitmap, HDC reference) : dc(bitmap.DC_) {
    if (dc) return;
    temporary_.emplace(reference, bitmap.Handle_);
    dc = temporary_->dc;
  }
  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;
  HDC dc;

 private:
  std::optional<MemoryDC> temporary_;
};

TBitmap::Unselected::Unselected(const TBitmap* bitmap) : bitmap_(bitmap) {
  if (bitmap_ && bitmap_->DC_) SelectObject(bitmap_->DC_, bitmap_->OriginalBitmap_);
}

TBitmap::Unselected::~Unselected() {
  if (bitmap_ && bitmap_->DC_) SelectObject(bitmap_->DC_, bitmap_->Handle_);
}

TBitmap::TBitmap() : Brush(BS_SOLID, GetSysColor(COLOR_WINDOW), 0), Pen(PS_SOLID, 0, 1) {
  ScreenDC screen;
  LOGBRUSH brush{};
  GetObjectA(Brush.Handle(), sizeof brush, &brush);
  DC_ = CreateCompatibleDC(screen.dc);
  Handle_ = CreateCompatibleBitmap(screen.dc, Width_, Height_);
  OriginalBitmap_ = SelectObject(DC_, Handle_);
  OriginalBrush_ = SelectObject(DC_, Brush.Handle());
  OriginalPen_ = SelectObject(DC_, Pen.Handle());
  OriginalFont_ = SelectObject(DC_, Font.Handle());
  BuildMask(screen.dc);
  SetBkColor(DC_, brush.lbColor);
  SetTextColor(DC_, Font.Color());
  RECT all{0, 0, Width_, Height_};
  ::FillRect(DC_, &all, Brush.Handle());
}

TBitmap::TBitmap(const TBitmap& source)
    : Brush(BS_SOLID, GetSysColor(COLOR_WINDOW), 0),
      Pen(PS_SOLID, 0, 1),
      Width_(0),
      Height_(0),
      CopyMode_(0) {
  *this = source;
}

TBitmap::~TBitmap() {
  if (DC_) {
    SelectObject(DC_, OriginalFont_);
    SelectObject(DC_, OriginalPen_);
    SelectObject(DC_, OriginalBrush_);
    SelectObject(DC_, OriginalBitmap_);
    DeleteDC(DC_);
  }
  if (Handle_) DeleteObject(Handle_);
  if (Mask_) DeleteObject(Mask_);
}

TBitmap& TBitmap::operator=(const std::string& name) {
  HMODULE module = GetModuleHandleA(nullptr);
  if (FindResourceA(module, name.c_str(), RT_BITMAP)) {
    LoadFromResourceName(name, module);
  } else {
    LoadFromFile(name);
  }
  return *this;
}

TBitmap& TBitmap::operator=(HBITMAP source) {
  TakeOver(source);
  return *this;
}

TBitmap& TBitmap::operator=(const TBitmap& source) {
  TakeOver(source.Handle_);
  return *this;
}

std::string TBitmap::TypeName() {
  return "TBitmap";
}

int TBitmap::BitsPerPixel() const {
  Refresh();
  return BitsPerPixel_;
}

int TBitmap::Width() const {
  Refresh();
  return Width_;
}

int TBitmap::Height() const {
  Refresh();
  return Height_;
}

COLORREF TBitmap::TransparentColor() const {
  Refresh();
  return TransparentColor_;
}

void TBitmap::Mask(HBITMAP value) {
  if (Mask_ && Mask_ != value) DeleteObject(Mask_);
  Mask_ = value;
}

void TBitmap::Refresh() const {
  BITMAP description{};
  if (!Handle_ || !GetObjectA(Handle_, sizeof description, &description)) return;
  BitsPerPixel_ = description.bmBitsPixel;
  Width_ = description.bmWidth;
  Height_ = description.bmHeight;
  ImageContext image(*this, nullptr);
  TransparentColor_ = GetPixel(image.dc, 0, 0);
}

void TBitmap::LoadFromFile(const std::string& file) {
  Load(nullptr, file.c_str(), LR_LOADFROMFILE | LR_LOADMAP3DCOLORS);
}

void TBitmap::LoadFromResourceName(const std::string& name, HINSTANCE module) {
  Load(module, name.c_str(), LR_COPYFROMRESOURCE | LR_LOADMAP3DCOLORS);
}

void TBitmap::LoadFromResourceID(int id, HINSTANCE module) {
  // An integer resource is a 16-bit number: larger ones would wrap to another resource.
  if (id < 1 || id > 0xFFFF) return;
  if (!FindResourceA(module, MAKEINTRESOURCEA(id), RT_BITMAP)) return;
  Load(module, MAKEINTRESOURCEA(id), LR_COPYFROMRESOURCE | LR_LOADMAP3DCOLORS);
}

int TBitmap::MoveTo(int x, int y) {
  return SelectTools() ? MoveToEx(DC_, x, y, nullptr) : 0;
}

int TBitmap::LineTo(int x, int y) {
  return SelectTools() ? ::LineTo(DC_, x, y) : 0;
}

int TBitmap::Line(int x1, int y1, int x2, int y2) {
  if (!SelectTools()) return 0;
  MoveToEx(DC_, x1, y1, nullptr);
  return ::LineTo(DC_, x2, y2);
}

int TBitmap::Rectangle(int left, int top, int right, int bottom) {
  return SelectTools() ? ::Rectangle(DC_, left, top, right, bottom) : 0;
}

int TBitmap::Ellipse(int left, int top, int right, int bottom) {
  return SelectTools() ? ::Ellipse(DC_, left, top, right, bottom) : 0;
}

int TBitmap::RoundRect(int left, int top, int right, int bottom, int corner_width,
                       int corner_height) {
  if (!SelectTools()) return 0;
  return ::RoundRect(DC_, left, top, right, bottom, corner_width, corner_height);
}

int TBitmap::TextOut(int x, int y, const std::string& text) {
  if (!SelectTools()) return 0;
  SetBkMode(DC_, TRANSPARENT);
  const int result = ::TextOutA(DC_, x, y, text.c_str(), static_cast<int>(text.size()));
  SetBkMode(DC_, OPAQUE);
  return result;
}

int TBitmap::FillRect(const RECT&) {
  if (!SelectTools()) return 0;
  RECT all{0, 0, Width(), Height()};
  return ::FillRect(DC_, &all, Brush.Handle());
}

int TBitmap::CopyFrom(int x, int y, const TBitmap& source) {
  if (!SelectTools()) return 0;
  ImageContext from(source, DC_);
  return BitBlt(DC_, x, y, source.Width(), source.Height(), from.dc, 0, 0, CopyMode_);
}

int TBitmap::StretchCopyFrom(const RECT& area, const TBitmap& source) {
  if (!SelectTools()) return 0;
  ImageContext from(source, DC_);
  return StretchBlt(DC_, 0, 0, Width(), Height(), from.dc, area.left, area.top, area.right,
                    area.bottom, CopyMode_);
}

int TBitmap::Draw(HDC target, int x, int y) const {
  const BITMAP image = Describe(Handle_);
  ImageContext from(*this, target);
  return BitBlt(target, x, y, image.bmWidth, image.bmHeight, from.dc, 0, 0, SRCCOPY);
}

int TBitmap::StretchDraw(HDC target, int x, int y, int width, int height) const {
  const BITMAP image = Describe(Handle_);
  ImageContext from(*this, target);
  return StretchBlt(target, x, y, width, height, from.dc, 0, 0, image.bmWidth, image.bmHeight,
                    SRCCOPY);
}

int TBitmap::DrawTransparent(HDC target, int x, int y) {
  return PaintTransparent(target, x, y, 0, 0, false);
}

int TBitmap::StretchDrawTransparent(HDC target, int x, int y, int width, int height) {
  return PaintTransparent(target, x, y, width, height, true);
}

void TBitmap::BuildMask(HDC reference) {
  MakeMask(reference, true);
}

int TBitmap::SaveToFile(const std::string& file) const {
  const BITMAP image = Describe(Handle_);
  if (!Handle_ || image.bmWidth <= 0 || image.bmHeight <= 0) return 0;
  const uint64_t row_size = (static_cast<uint64_t>(image.bmWidth) * 3 + 3) / 4 * 4;
  const uint64_t image_size = row_size * static_cast<uint64_t>(image.bmHeight);
  if (image_size + kPixelOffset > UINT32_MAX) return 0;
  const size_t file_size = static_cast<size_t>(image_size + kPixelOffset);
  std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[file_size]);
  if (!bytes) return 0;
  PutHeaders(bytes.get(), image.bmWidth, image.bmHeight, static_cast<uint32_t>(image_size));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.bmWidth;
  info.bmiHeader.biHeight = image.bmHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  BYTE* pixels = bytes.get() + kPixelOffset;
  const InfoDC dc;
  if (GetDIBits(dc.dc, Handle_, 0, image.bmHeight, pixels, &info, DIB_RGB_COLORS) !=
      image.bmHeight) {
    return 0;
  }
  const size_t used = static_cast<size_t>(image.bmWidth) * 3;
  for (int y = 0; used < row_size && y < image.bmHeight; ++y) {
    std::memset(pixels + y * row_size + used, 0, static_cast<size_t>(row_size - used));
  }
  return WriteReplacing(file, bytes.get(), static_cast<DWORD>(file_size)) ? -1 : 0;
}

void TBitmap::MakeMask(HDC reference, bool prepare_image) {
  const BITMAP image = Describe(Handle_);
  if (!Handle_ || !image.bmWidth) return;
  if (Mask_) DeleteObject(Mask_);
  Mask_ = CreateBitmap(image.bmWidth, image.bmHeight, 1, 1, nullptr);
  MemoryDC mask(reference, Mask_);
  ImageContext from(*this, reference);
  const COLORREF background = SetBkColor(from.dc, TransparentColor_);
  BitBlt(mask.dc, 0, 0, image.bmWidth, image.bmHeight, from.dc, 0, 0, SRCCOPY);
  if (prepare_image) {
    BitBlt(from.dc, 0, 0, image.bmWidth, image.bmHeight, mask.dc, 0, 0, SRCINVERT);
  }
  SetBkColor(from.dc, background);
}

void TBitmap::ReplaceImage(HBITMAP fresh) {
  if (DC_ && !SelectObject(DC_, fresh)) {
    DeleteObject(fresh);
    return;
  }
  if (Handle_) DeleteObject(Handle_);
  Handle_ = fresh;
  Refresh();
  MakeMask(nullptr, false);
  if (OnChange) OnChange(this);
}

void TBitmap::TakeOver(HBITMAP source) {
  HBITMAP copy = CopyBitmap(source);
  if (copy) ReplaceImage(copy);
}

void TBitmap::Load(HINSTANCE module, LPCSTR name, UINT flags) {
  HANDLE loaded = LoadImageA(module, name, IMAGE_BITMAP, 0, 0, flags | LoadFlags());
  if (loaded) ReplaceImage(static_cast<HBITMAP>(loaded));
}

UINT TBitmap::LoadFlags() const {
  return Transparent_ ? LR_LOADTRANSPARENT : 0;
}

bool TBitmap::SelectTools() {
  if (!DC_) return false;
  SelectObject(DC_, Brush.Handle());
  SelectObject(DC_, Pen.Handle());
  SelectObject(DC_, Font.Handle());
  return true;
}

// After the two blits the transparent pixels get their colour back: the same SRCINVERT of the
// mask that blackened them (mask 1 becomes TransparentColor, mask 0 black) undoes it exactly.
// Without that, the next transparent draw would find no pixel of TransparentColor, build an
// empty mask and paint the image opaque with a black background.
int TBitmap::PaintTransparent(HDC target, int x, int y, int width, int height, bool stretch) {
  BuildMask(target);
  const BITMAP image = Describe(Handle_);
  MemoryDC mask(target, Mask_);
  ImageContext from(*this, target);
  Blit(target, x, y, width, height, mask.dc, image.bmWidth, image.bmHeight, SRCAND, stretch);
  const BOOL result =
      Blit(target, x, y, width, height, from.dc, image.bmWidth, image.bmHeight, SRCPAINT, stretch);
  const COLORREF background = SetBkColor(from.dc, TransparentColor_);
  BitBlt(from.dc, 0, 0, image.bmWidth, image.bmHeight, mask.dc, 0, 0, SRCINVERT);
  SetBkColor(from.dc, background);
  return result;
}

}  // namespace casement
