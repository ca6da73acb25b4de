#include "graphics/brush.h"

#include "graphics/control_canvas.h"
#include "graphics/read_gdi_object.h"

namespace casement {

TBrush::TBrush() : TBrush(BS_SOLID, GetSysColor(COLOR_WINDOW), 0) {}

TBrush::TBrush(UINT style, COLORREF color, ULONG_PTR hatch)
    : Color_(color), Style_(style), Hatch_(hatch) {
  Rebuild();
}

TBrush::TBrush(const TBrush& source) : TBrush() {
  *this = source;
}

TBrush::~TBrush() {
  if (Handle_) DeleteObject(Handle_);
}

TBrush& TBrush::operator=(HBRUSH brush) {
  LOGBRUSH attributes{};
  if (!detail::ReadGdiObject(brush, OBJ_BRUSH, attributes)) return *this;
  Color_ = attributes.lbColor;
  Style_ = attributes.lbStyle;
  Hatch_ = attributes.lbHatch;
  Rebuild();
  return *this;
}

TBrush& TBrush::operator=(const TBrush& source) {
  return *this = source.Handle();
}

COLORREF TBrush::Color() const {
  return Color_;
}

void TBrush::Color(COLORREF value) {
  Color_ = value;
  Rebuild();
}

UINT TBrush::Style() const {
  return Style_;
}

void TBrush::Style(UINT value) {
  Style_ = value;
  Rebuild();
}

ULONG_PTR TBrush::Hatch() const {
  return Hatch_;
}

void TBrush::Hatch(ULONG_PTR value) {
  Hatch_ = value;
  Rebuild();
}

HBRUSH TBrush::Handle() const {
  if (!Handle_) Handle_ = Make();
  return Handle_;
}

HBRUSH TBrush::Recreate() {
  // The new brush takes the old one's place where a paint has it selected before the old one goes.
  HBRUSH old = Handle_;
  Handle_ = Make();
  TControlCanvas::ReplaceSelected(old, Handle_);
  return Handle_;
}

// A pattern brush copies its bitmap when it is made, and the bitmap stays the caller's: such a
// brush is made at once, while the bitmap is surely alive.
void TBrush::Rebuild() {
  const bool pattern = Style_ == BS_PATTERN || Style_ == BS_DIBPATTERN || Style_ == BS_DIBPATTERNPT;
  if (Handle_ || pattern) Recreate();
}

HBRUSH TBrush::Make() const {
  LOGBRUSH attributes{};
  attributes.lbStyle = Style_;
  attributes.lbColor = Color_;
  attributes.lbHatch = Hatch_;
  return CreateBrushIndirect(&attributes);
}

std::string TBrush::TypeName() {
  return "TBrush";
}

}  // namespace casement
