/*
 * Wraps one cursor handle, held by Image_, and keeps its size and hot spot in plain members beside
 * it. Loads by file or name end in FinishLoad, which refreshes those members from the handle; the
 * other ways of setting the handle leave them as they were.
 */
#include "graphics/cursor.h"

namespace casement {

TCursor::TCursor() : Image_(IMAGE_CURSOR, IDC_ARROW) {}

// Only the cursor is copied: sizes and hot spot stay 0, and Owner and OnChange stay null.
TCursor::TCursor(const TCursor& source) : TCursor() {
  *this = source;
}

TCursor::~TCursor() = default;

TCursor& TCursor::operator=(const std::string& name) {
  Image_.LoadNamed(name);
  FinishLoad();
  return *this;
}

TCursor& TCursor::operator=(HCURSOR cursor) {
  if (Image_.CopyFrom(cursor) && OnChange) OnChange(this);
  return *this;
}

TCursor& TCursor::operator=(const TCursor& source) {
  return *this = source.Handle();
}

int TCursor::Width() const {
  return Width_;
}

void TCursor::Width(int value) {
  Width_ = value;
}

int TCursor::Height() const {
  return Height_;
}

void TCursor::Height(int value) {
  Height_ = value;
}

int TCursor::HotSpotX() const {
  return HotSpotX_;
}

void TCursor::HotSpotX(int value) {
  HotSpotX_ = value;
}

int TCursor::HotSpotY() const {
  return HotSpotY_;
}

void TCursor::HotSpotY(int value) {
  HotSpotY_ = value;
}

HCURSOR TCursor::Handle() const {
  return Image_.Get();
}

void TCursor::Handle(HCURSOR value) {
  Image_.Adopt(value);
}

void TCursor::LoadFromFile(const std::string& file) {
  Image_.LoadFromFile(file);
  FinishLoad();
}

void TCursor::SaveToFile(const std::string&) {}

void TCursor::LoadFromResourceName(const std::string& name, HINSTANCE module) {
  Image_.LoadFromResource(name.c_str(), module);
  FinishLoad();
}

HCURSOR TCursor::LoadFromResourceID(int id, HINSTANCE module) {
  return Image_.LoadFromResourceID(id, module);
}

std::string TCursor::TypeName() {
  return "TCursor";
}

void TCursor::FinishLoad() {
  detail::IconHandle::Description description = Image_.Describe();
  Width_ = description.Width;
  Height_ = description.Height;
  HotSpotX_ = description.HotSpotX;
  HotSpotY_ = description.HotSpotY;
  // The event comes last, so a handler already sees the new sizes and hot spot.
  if (OnChange) OnChange(this);
}

}  // namespace casement
