/*
 * Pairs one icon handle, kept in Image_, with a cached size and a change event. Loads by file or
 * name end in FinishLoad, which refreshes the size and then raises OnChange. Copying another icon,
 * setting Handle and LoadFromResourceID leave the cached size as it was.
 */
#include "graphics/icon.h"

namespace casement {

TIcon::TIcon() : Image_(IMAGE_ICON, IDI_WINLOGO) {}

TIcon::TIcon(const TIcon& source) : TIcon() {
  *this = source;
}

TIcon::~TIcon() = default;

TIcon& TIcon::operator=(const std::string& name) {
  Image_.LoadNamed(name);
  FinishLoad();
  return *this;
}

TIcon& TIcon::operator=(HICON icon) {
  // CopyFrom returns false only when the source could not be read, so OnChange also fires when
  // creating the copy failed and the handle is now null.
  if (Image_.CopyFrom(icon) && OnChange) OnChange(this);
  return *this;
}

TIcon& TIcon::operator=(const TIcon& source) {
  return *this = source.Handle();
}

int TIcon::Width() const {
  return Width_;
}

void TIcon::Width(int) {}

int TIcon::Height() const {
  return Height_;
}

void TIcon::Height(int) {}

HICON TIcon::Handle() const {
  return Image_.Get();
}

void TIcon::Handle(HICON value) {
  Image_.Adopt(value);
}

void TIcon::LoadFromFile(const std::string& file) {
  Image_.LoadFromFile(file);
  FinishLoad();
}

void TIcon::SaveToFile(const std::string&) {}

void TIcon::LoadFromResourceName(const std::string& name, HINSTANCE module) {
  Image_.LoadFromResource(name.c_str(), module);
  FinishLoad();
}

HICON TIcon::LoadFromResourceID(int id, HINSTANCE module) {
  return Image_.LoadFromResourceID(id, module);
}

std::string TIcon::TypeName() {
  return "TIcon";
}

void TIcon::FinishLoad() {
  detail::IconHandle::Description description = Image_.Describe();
  Width_ = description.Width;
  Height_ = description.Height;
  if (OnChange) OnChange(this);
}

}  // namespace casement
