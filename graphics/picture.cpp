/*
 * Funnels the change events of an icon, a cursor and a bitmap into one event. The constructor
 * stores the picture as Owner of each, and Changed casts that Owner back to record the kind and
 * handle before raising OnChange.
 */
#include "graphics/picture.h"

namespace casement {

TPicture::TPicture() {
  Icon.Owner = this;
  Icon.OnChange = IconChanged;
  Cursor.Owner = this;
  Cursor.OnChange = CursorChanged;
  Bitmap.Owner = this;
  Bitmap.OnChange = BitmapChanged;
}

TPicture& TPicture::operator=(const TPicture& source) {
  if (this == &source) return *this;
  // Copied first, so the source's handler hears the image assignments below.
  OnChange = source.OnChange;
  Icon = source.Icon;
  Cursor = source.Cursor;
  Bitmap = source.Bitmap;
  // Those assignments overwrite Kind_ and Handle_ through Changed, so both are set last: a
  // KindIcon source would otherwise leave KindBitmap here.
  Kind_ = source.Kind_;
  Handle_ = source.Handle_ ? HandleOf(Kind_) : nullptr;
  return *this;
}

std::string TPicture::TypeName() {
  return "TPicture";
}

void TPicture::IconChanged(TIcon* sender) {
  Changed(sender->Owner, KindIcon, sender->Handle());
}

void TPicture::CursorChanged(TCursor* sender) {
  Changed(sender->Owner, KindCursor, sender->Handle());
}

void TPicture::BitmapChanged(TBitmap* sender) {
  Changed(sender->Owner, KindBitmap, sender->Handle());
}

void TPicture::Changed(void* owner, int kind, HANDLE handle) {
  if (!owner) return;
  TPicture* picture = static_cast<TPicture*>(owner);
  picture->Kind_ = kind;
  picture->Handle_ = handle;
  if (picture->OnChange) picture->OnChange(picture);
}

HANDLE TPicture::HandleOf(int kind) const {
  switch (kind) {
    case KindIcon:
      return Icon.Handle();
    case KindCursor:
      return Cursor.Handle();
    default:
      return Bitmap.Handle();
  }
}

}  // namespace casement
