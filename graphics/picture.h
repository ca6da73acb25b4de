#pragma once

#include <windows.h>

#include <string>

#include "graphics/bitmap.h"
#include "graphics/cursor.h"
#include "graphics/icon.h"

namespace casement {
/// @addtogroup graphics
/// @{

/// One icon, one cursor and one bitmap, with a record of which of them changed last. The
/// picture is the Owner of the three and fills their OnChange slots; a change of any of them
/// sets Kind and Handle and raises the picture's OnChange.
class TPicture {
 public:
  // --- construction ---
  /// @name Construction
  //@{

  /// Empty images, each reporting its changes to the picture; Kind is KindBitmap and Handle null.
  TPicture();
  /// Destroys Bitmap, Cursor and Icon, in this order.
  ~TPicture() = default;
  TPicture(const TPicture&) = delete;
  /// Assigns Icon, Cursor and Bitmap from the source's (each raising its change), copies OnChange
  /// (before those assignments) and then Kind. Handle becomes the handle of this picture's own
  /// image of that kind (null when the source's Handle is null): a picture never holds a handle
  /// that another picture owns.
  TPicture& operator=(const TPicture& source);

  /// The class name, "TPicture".
  static std::string TypeName();

  //@}
  // --- properties ---
  /// @name Properties
  //@{

  /// Which image changed last.
  enum { KindBitmap = 0, KindIcon = 1, KindCursor = 2 };
  /// KindBitmap, KindIcon or KindCursor.
  int Kind() const { return Kind_; }
  /// The handle of that image (HBITMAP, HICON or HCURSOR); null until an image changed.
  HANDLE Handle() const { return Handle_; }
  /// The icon image.
  TIcon Icon;
  /// The cursor image.
  TCursor Cursor;
  /// The bitmap image.
  TBitmap Bitmap;

  //@}
  // --- event slots ---
  /// @name Event slots
  //@{

  /// Called with the picture after one of its images changed.
  void (*OnChange)(TPicture* sender) = nullptr;

  //@}
 private:
  /// Handlers of the three images' OnChange slots; one whose image has no Owner does nothing.
  static void IconChanged(TIcon* sender);
  static void CursorChanged(TCursor* sender);
  static void BitmapChanged(TBitmap* sender);
  static void Changed(void* owner, int kind, HANDLE handle);
  HANDLE HandleOf(int kind) const;

  int Kind_ = KindBitmap;
  HANDLE Handle_ = nullptr;
};

/// @}
}  // namespace casement
