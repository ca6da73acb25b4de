#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup graphics
/// @{
namespace detail {

/// The one USER icon or cursor handle behind a TIcon or TCursor, and whether
/// the holder must release it. Handles obtained by loading (LoadImageA) or
/// copying (CreateIconIndirect) are owned and released with DestroyIcon or
/// DestroyCursor; the shared system handle named at construction is loaded
/// (LoadIconA / LoadCursorA) on the first Get, unless another handle took its
/// place before, and is never released.
class IconHandle {
 public:
  /// imageType is IMAGE_ICON or IMAGE_CURSOR; sharedId names the initial,
  /// never-released system icon or cursor (IDI_WINLOGO, IDC_ARROW).
  IconHandle(UINT imageType, LPCSTR sharedId);
  IconHandle(const IconHandle&) = delete;
  IconHandle& operator=(const IconHandle&) = delete;
  /// Releases the owned handle (DestroyIcon or DestroyCursor).
  ~IconHandle();

  /// The sizes and hot spot that GetIconInfo reports for the handle: the
  /// colour bitmap's size (0 x 0 without one) and xHotspot / yHotspot.
  struct Description {
    /// Width of the colour bitmap.
    int Width;
    /// Height of the colour bitmap.
    int Height;
    /// ICONINFO xHotspot.
    int HotSpotX;
    /// ICONINFO yHotspot.
    int HotSpotY;
  };

  /// The current handle: the owned one, or the shared one.
  HICON Get() const;
  /// Takes ownership of handle, releasing the previous owned handle first.
  void Adopt(HICON handle);
  /// LoadImageA(NULL, file, type, 0, 0, LR_LOADFROMFILE); null on failure.
  void LoadFromFile(const std::string& file);
  /// LoadImageA(module, name, type, 0, 0, LR_COPYFROMRESOURCE); null on failure.
  void LoadFromResource(LPCSTR name, HINSTANCE module);
  /// A group resource of that name in the executable (GetModuleHandleA(NULL))
  /// is loaded as LoadFromResource does; any other string as a file name.
  void LoadNamed(const std::string& name);
  /// FindResourceA(module, id, RT_GROUP_ICON or RT_GROUP_CURSOR); when found,
  /// LoadFromResource by number and the new handle is returned, otherwise
  /// null and nothing changes. Numbers outside 1..65535 are never found.
  HICON LoadFromResourceID(int id, HINSTANCE module);
  /// GetIconInfo of source, then an owned CreateIconIndirect copy in place of
  /// the current handle. Returns false, changing nothing, for a null handle
  /// or one GetIconInfo rejects.
  bool CopyFrom(HICON source);
  /// Deletes the bitmaps GetIconInfo hands out before returning.
  Description Describe() const;

 private:
  /// FindResourceA with RT_GROUP_ICON or RT_GROUP_CURSOR.
  bool HasResource(LPCSTR name, HINSTANCE module) const;
  void Release();

  UINT ImageType_;
  /// The system icon or cursor still to be loaded as the handle; null once loaded or replaced.
  mutable LPCSTR SharedId_;
  mutable HICON Handle_ = nullptr;
  bool Owned_ = false;
};

}  // namespace detail
/// @}
}  // namespace casement
