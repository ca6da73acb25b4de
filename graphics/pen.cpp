/*
 * Keeps pen attributes in members and builds a GDI pen from them on demand. Attribute writes
 * record the value and call Rebuild, which does nothing until a pen exists. Handle and Recreate
 * both build through Make, so the members decide what the pen looks like.
 */
#include "graphics/pen.h"

#include "graphics/control_canvas.h"
#include "graphics/read_gdi_object.h"

namespace casement {

TPen::TPen() : TPen(PS_SOLID, 0, 1) {}

TPen::TPen(UINT style, COLORREF color, int width) : Color_(color), Style_(style), Width_(width) {}

TPen::TPen(const TPen& source) : TPen() {
  *this = source;
}

TPen::~TPen() {
  if (Handle_) DeleteObject(Handle_);
}

TPen& TPen::operator=(HPEN pen) {
  LOGPEN attributes{};
  // The attributes are copied out before Rebuild replaces anything, so pen may be this object's
  // own handle.
  if (!detail::ReadGdiObject(pen, OBJ_PEN, attributes)) return *this;
  Color_ = attributes.lopnColor;
  Style_ = attributes.lopnStyle;
  Width_ = attributes.lopnWidth.x;
  Rebuild();
  return *this;
}

TPen& TPen::operator=(const TPen& source) {
  // Reading source.Handle() makes the source's GDI pen if it had none; this pen still waits for
  // its own first use.
  return *this = source.Handle();
}

int TPen::Mode() const {
  return Mode_;
}

void TPen::Mode(int value) {
  Mode_ = value;
}

COLORREF TPen::Color() const {
  return Color_;
}

void TPen::Color(COLORREF value) {
  Color_ = value;
  Rebuild();
}

UINT TPen::Style() const {
  return Style_;
}

void TPen::Style(UINT value) {
  Style_ = value;
  Rebuild();
}

int TPen::Width() const {
  return Width_;
}

void TPen::Width(int value) {
  Width_ = value;
  Rebuild();
}

HPEN TPen::Handle() const {
  if (!Handle_) Handle_ = Make();
  return Handle_;
}

HPEN TPen::Recreate() {
  // The new pen takes the old one's place where a paint has it selected before the old one goes.
  HPEN old = Handle_;
  // If creation fails, Handle_ is null and the next read of Handle tries again.
  Handle_ = Make();
  TControlCanvas::ReplaceSelected(old, Handle_);
  return Handle_;
}

void TPen::Rebuild() {
  if (Handle_) Recreate();
}

HPEN TPen::Make() const {
  LOGPEN attributes{};
  attributes.lopnStyle = Style_;
  attributes.lopnWidth.x = Width_;
  attributes.lopnColor = Color_;
  return CreatePenIndirect(&attributes);
}

std::string TPen::TypeName() {
  return "TPen";
}

}  // namespace casement
