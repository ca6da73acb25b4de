#include "graphics/font.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "graphics/control_canvas.h"
#include "graphics/read_gdi_object.h"

namespace casement {

namespace {

// Vertical resolution of the screen: GetDeviceCaps(GetDC(NULL), LOGPIXELSY). The system fixes
// the value a process sees when the process starts (a change of the display setting reaches
// only processes started afterwards), so it is read once, on the first conversion that gets a
// valid answer. Getting and releasing the screen DC for every conversion would cost a round trip
// to the window system each time (about 24 us under Wine, a hundred times the font itself) for
// the same answer.
int ScreenDpi() {
  static int dpi = 0;
  if (dpi <= 0) {
    HDC screen = GetDC(nullptr);
    dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

// -MulDiv(size, dpi, 72): MulDiv rounds half away from zero (8 pt -> -11 at
// 96 dpi). The negation wraps instead of overflowing for absurd sizes.
LONG PointsToHeight(int size) {
  return static_cast<LONG>(0u - static_cast<UINT>(MulDiv(size, ScreenDpi(), 72)));
}

// (height * -72) / dpi: the product as a wrapping 32-bit integer, the
// quotient in floating point rounded to nearest with ties to even
// (-11 -> 8, -14 -> 10, -18 -> 14 at 96 dpi).
int HeightToPoints(LONG height) {
  int dpi = ScreenDpi();
  if (dpi <= 0) return 0;
  auto product = static_cast<int32_t>(static_cast<uint32_t>(height) * static_cast<uint32_t>(-72));
  return static_cast<int>(std::nearbyint(static_cast<double>(product) / dpi));
}

}  // namespace

TFont::TFont() {
  Build(MemberAttributes());
}

TFont::TFont(const TFont& source) : TFont() {
  *this = source;
}

TFont::~TFont() {
  if (Handle_) DeleteObject(Handle_);
}

TFont& TFont::operator=(HFONT font) {
  LOGFONTA attributes{};
  if (detail::ReadGdiObject(font, OBJ_FONT, attributes)) TakeOver(attributes);
  return *this;
}

TFont& TFont::operator=(const TFont& source) {
  if (source.Handle()) {
    LOGFONTA attributes{};
    if (detail::ReadGdiObject(source.Handle(), OBJ_FONT, attributes)) {
      Color_ = source.Color_;
      TakeOver(attributes);
    }
    return *this;
  }
  Color_ = source.Color_;
  Bold_ = source.Bold_;
  Italic_ = source.Italic_;
  Underline_ = source.Underline_;
  StrikeOut_ = source.StrikeOut_;
  Size_ = source.Size_;
  CharSet_ = source.CharSet_;
  Name_ = source.Name_;
  Build(MemberAttributes());
  return *this;
}

COLORREF TFont::Color() const {
  return Color_;
}

void TFont::Color(COLORREF value) {
  Color_ = value;
  Build(MemberAttributes());
}

int TFont::Bold() const {
  return Bold_;
}

void TFont::Bold(int value) {
  Bold_ = value;
  Build(MemberAttributes());
}

int TFont::Italic() const {
  return Italic_;
}

void TFont::Italic(int value) {
  Italic_ = value;
  Build(MemberAttributes());
}

int TFont::Underline() const {
  return Underline_;
}

void TFont::Underline(int value) {
  Underline_ = value;
  Build(MemberAttributes());
}

int TFont::StrikeOut() const {
  return StrikeOut_;
}

void TFont::StrikeOut(int value) {
  StrikeOut_ = value;
  Build(MemberAttributes());
}

int TFont::Size() const {
  return Size_;
}

void TFont::Size(int value) {
  Size_ = value;
  Build(MemberAttributes());
}

int TFont::CharSet() const {
  return CharSet_;
}

void TFont::CharSet(int value) {
  CharSet_ = value;
  Build(MemberAttributes());
}

std::string TFont::Name() const {
  return Name_;
}

void TFont::Name(const std::string& value) {
  Name_ = value;
  Build(MemberAttributes());
}

HWND TFont::ParentWindow() const {
  return ParentWindow_;
}

void TFont::ParentWindow(HWND value) {
  ParentWindow_ = value;
  SendToParent();
}

HFONT TFont::Handle() const {
  if (!Handle_) Handle_ = CreateFontIndirectA(&Attributes_);
  return Handle_;
}

HFONT TFont::Recreate() {
  const HFONT old = Handle_;
  Attributes_ = MemberAttributes();
  Handle_ = CreateFontIndirectA(&Attributes_);
  TControlCanvas::ReplaceSelected(old, Handle_);
  SendToParent();
  if (OnChange) OnChange(this);
  return Handle_;
}

LOGFONTA TFont::MemberAttributes() const {
  LOGFONTA attributes{};
  attributes.lfHeight = PointsToHeight(Size_);
  attributes.lfWeight = Bold_ ? FW_BOLD : FW_NORMAL;
  attributes.lfItalic = static_cast<BYTE>(Italic_);
  attributes.lfUnderline = static_cast<BYTE>(Underline_);
  attributes.lfStrikeOut = static_cast<BYTE>(StrikeOut_);
  attributes.lfCharSet = DEFAULT_CHARSET;
  Name_.copy(attributes.lfFaceName, LF_FACESIZE - 1);
  return attributes;
}

std::string TFont::TypeName() {
  return "TFont";
}

void TFont::TakeOver(const LOGFONTA& attributes) {
  Size_ = HeightToPoints(attributes.lfHeight);
  Bold_ = attributes.lfWeight != FW_NORMAL ? 1 : 0;
  Italic_ = attributes.lfItalic;
  Underline_ = attributes.lfUnderline;
  StrikeOut_ = attributes.lfStrikeOut;
  CharSet_ = attributes.lfCharSet;
  Name_.assign(attributes.lfFaceName, strnlen(attributes.lfFaceName, LF_FACESIZE));
  Build(attributes);
}

void TFont::Build(const LOGFONTA& attributes) {
  Attributes_ = attributes;
  if (Handle_) {
    // The new font takes the old one's place where a paint has it selected before the old one
    // goes.
    HFONT old = Handle_;
    Handle_ = CreateFontIndirectA(&attributes);
    TControlCanvas::ReplaceSelected(old, Handle_);
  }
  SendToParent();
  if (OnChange) OnChange(this);
}

void TFont::SendToParent() const {
  if (ParentWindow_) SendMessageA(ParentWindow_, WM_SETFONT, reinterpret_cast<WPARAM>(Handle()), 1);
}

}  // namespace casement
