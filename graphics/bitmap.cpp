#include "graphics/bitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "collections/file_replacement.h"
#include "core/wide_text.h"
#include "graphics/bitmap_copy.h"
#include "graphics/bmp_header.h"
#include "graphics/dc_scope.h"

// The member of this name, not the system's macro.
#undef TextOut

namespace casement {

using detail::ContextColors;
using detail::InfoDC;
using detail::MemoryDC;
using detail::ScreenDC;

namespace {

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

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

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
  OriginalBrush_ = GetCurrentObject(DC_, OBJ_BRUSH);
  OriginalPen_ = GetCurrentObject(DC_, OBJ_PEN);
  OriginalFont_ = GetCurrentObject(DC_, OBJ_FONT);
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

// The file stays open, shared for reading only, until the system has loaded it: nobody changes
// it between the check of its headers and the load.
void TBitmap::LoadFromFile(const std::string& file) {
  HANDLE held = CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return;
  LARGE_INTEGER size{};
  BYTE head[detail::kBmpHeadBytes];
  DWORD got = 0;
  if (GetFileSizeEx(held, &size) && ReadFile(held, head, sizeof head, &got, nullptr) &&
      detail::BmpFileLoadable(head, got, static_cast<uint64_t>(size.QuadPart))) {
    Load(nullptr, file.c_str(), LR_LOADFROMFILE | LR_LOADMAP3DCOLORS);
  }
  CloseHandle(held);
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

// Pen, brush and font are selected into DC for the length of one operation only: a change of
// one of them deletes its old GDI object, which must not be selected then.
template <typename Paint>
int TBitmap::WithTools(Paint paint) {
  if (!DC_) return 0;
  SelectObject(DC_, Brush.Handle());
  SelectObject(DC_, Pen.Handle());
  SelectObject(DC_, Font.Handle());
  const int result = paint(DC_);
  SelectObject(DC_, OriginalFont_);
  SelectObject(DC_, OriginalPen_);
  SelectObject(DC_, OriginalBrush_);
  return result;
}

int TBitmap::MoveTo(int x, int y) {
  return WithTools([&](HDC dc) { return MoveToEx(dc, x, y, nullptr); });
}

int TBitmap::LineTo(int x, int y) {
  return WithTools([&](HDC dc) { return ::LineTo(dc, x, y); });
}

int TBitmap::Line(int x1, int y1, int x2, int y2) {
  return WithTools([&](HDC dc) {
    MoveToEx(dc, x1, y1, nullptr);
    return ::LineTo(dc, x2, y2);
  });
}

int TBitmap::Rectangle(int left, int top, int right, int bottom) {
  return WithTools([&](HDC dc) { return ::Rectangle(dc, left, top, right, bottom); });
}

int TBitmap::Ellipse(int left, int top, int right, int bottom) {
  return WithTools([&](HDC dc) { return ::Ellipse(dc, left, top, right, bottom); });
}

int TBitmap::RoundRect(int left, int top, int right, int bottom, int corner_width,
                       int corner_height) {
  return WithTools([&](HDC dc) {
    return ::RoundRect(dc, left, top, right, bottom, corner_width, corner_height);
  });
}

int TBitmap::TextOut(int x, int y, const std::string& text) {
  return WithTools([&](HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    const std::wstring wide = detail::WideText(text);
    const int result = ::TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
    SetBkMode(dc, OPAQUE);
    return result;
  });
}

int TBitmap::FillRect(const RECT&) {
  const BITMAP image = Describe(Handle_);
  return WithTools([&](HDC dc) {
    RECT all{0, 0, image.bmWidth, image.bmHeight};
    return ::FillRect(dc, &all, Brush.Handle());
  });
}

// The source's size comes from its description, not from its Width and Height getters: they
// refresh the source, which reads its image through a context of its own, and for a source
// without DC the image is already in `from` (a bitmap goes into one context at a time).
int TBitmap::CopyFrom(int x, int y, const TBitmap& source) {
  const BITMAP image = Describe(source.Handle_);
  return WithTools([&](HDC dc) {
    ImageContext from(source, dc);
    return BitBlt(dc, x, y, image.bmWidth, image.bmHeight, from.dc, 0, 0, CopyMode_);
  });
}

int TBitmap::StretchCopyFrom(const RECT& area, const TBitmap& source) {
  const BITMAP image = Describe(Handle_);
  return WithTools([&](HDC dc) {
    ImageContext from(source, dc);
    return StretchBlt(dc, 0, 0, image.bmWidth, image.bmHeight, from.dc, area.left, area.top,
                      area.right, area.bottom, CopyMode_);
  });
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
  const auto write = [&](std::FILE* out) {
    return std::fwrite(bytes.get(), 1, file_size, out) == file_size;
  };
  return detail::WriteReplacing(file, write) == detail::SaveOutcome::Saved ? -1 : 0;
}

// Colour to monochrome, the image's pixels of its context's background colour become 1; back
// from monochrome to colour, 1 becomes that background colour and 0 the text colour. With black
// text and TransparentColor as background, the SRCINVERT turns exactly the transparent pixels
// black, whatever colours the caller left in DC.
void TBitmap::MakeMask(HDC reference, bool prepare_image) {
  const BITMAP image = Describe(Handle_);
  if (!Handle_ || !image.bmWidth) return;
  if (Mask_) DeleteObject(Mask_);
  Mask_ = CreateBitmap(image.bmWidth, image.bmHeight, 1, 1, nullptr);
  MemoryDC mask(reference, Mask_);
  ImageContext from(*this, reference);
  const ContextColors colors(from.dc, kBlack, TransparentColor_);
  BitBlt(mask.dc, 0, 0, image.bmWidth, image.bmHeight, from.dc, 0, 0, SRCCOPY);
  if (prepare_image) {
    BitBlt(from.dc, 0, 0, image.bmWidth, image.bmHeight, mask.dc, 0, 0, SRCINVERT);
  }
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
  HBITMAP copy = detail::CopyBitmap(source);
  if (copy) ReplaceImage(copy);
}

void TBitmap::Load(HINSTANCE module, LPCSTR name, UINT flags) {
  HANDLE loaded = LoadImageA(module, name, IMAGE_BITMAP, 0, 0, flags | LoadFlags());
  if (loaded) ReplaceImage(static_cast<HBITMAP>(loaded));
}

UINT TBitmap::LoadFlags() const {
  return Transparent_ ? LR_LOADTRANSPARENT : 0;
}

// The mask reaches the target as the AND pattern only with black text and a white background in
// the target (0 becomes black, 1 white), so the target has those colours for the two blits.
// Afterwards the transparent pixels get their colour back: the same SRCINVERT of the mask that
// blackened them (mask 1 becomes TransparentColor, mask 0 black) undoes it exactly. Without that,
// the next transparent draw would find no pixel of TransparentColor, build an empty mask and
// paint the image opaque with a black background.
int TBitmap::PaintTransparent(HDC target, int x, int y, int width, int height, bool stretch) {
  BuildMask(target);
  const BITMAP image = Describe(Handle_);
  MemoryDC mask(target, Mask_);
  ImageContext from(*this, target);
  BOOL result;
  {
    const ContextColors colors(target, kBlack, kWhite);
    Blit(target, x, y, width, height, mask.dc, image.bmWidth, image.bmHeight, SRCAND, stretch);
    result = Blit(target, x, y, width, height, from.dc, image.bmWidth, image.bmHeight, SRCPAINT,
                  stretch);
  }
  const ContextColors colors(from.dc, kBlack, TransparentColor_);
  BitBlt(from.dc, 0, 0, image.bmWidth, image.bmHeight, mask.dc, 0, 0, SRCINVERT);
  return result;
}

}  // namespace casement
