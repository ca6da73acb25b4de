/*
 * Holds one icon or cursor handle in one of three states: a system id still to be loaded, a shared
 * handle, or an owned one. Get turns the pending id into the shared handle. Loads and copies go
 * through Adopt, which releases the old handle and marks a non-null new one as owned.
 */
#include "graphics/icon_handle.h"

namespace casement {
namespace detail {

namespace {

// GetIconInfo hands out copies of the icon's bitmaps; they are the caller's.
void DeleteBitmaps(const ICONINFO& info) {
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
}

}  // namespace

IconHandle::IconHandle(UINT imageType, LPCSTR sharedId)
    : ImageType_(imageType), SharedId_(sharedId) {}

IconHandle::~IconHandle() {
  Release();
}

// Loading even a shared system icon asks the window system for the icon sizes of the display: a
// holder that never shows its icon need not load it.
HICON IconHandle::Get() const {
  if (SharedId_) {
    Handle_ = ImageType_ == IMAGE_CURSOR ? LoadCursorA(nullptr, SharedId_)
                                         : LoadIconA(nullptr, SharedId_);
    // Cleared even if the load failed, so it is tried once. Owned_ stays false, which keeps
    // Release from destroying the shared handle.
    SharedId_ = nullptr;
  }
  return Handle_;
}

void IconHandle::Adopt(HICON handle) {
  // Adopting the handle already held must not destroy it. A failed load arrives here as null and
  // still drops the old handle and any pending system id.
  if (handle != Handle_) Release();
  SharedId_ = nullptr;
  Handle_ = handle;
  Owned_ = handle != nullptr;
}

void IconHandle::LoadFromFile(const std::string& file) {
  Adopt(static_cast<HICON>(LoadImageA(nullptr, file.c_str(), ImageType_, 0, 0, LR_LOADFROMFILE)));
}

void IconHandle::LoadFromResource(LPCSTR name, HINSTANCE module) {
  Adopt(static_cast<HICON>(LoadImageA(module, name, ImageType_, 0, 0, LR_COPYFROMRESOURCE)));
}

void IconHandle::LoadNamed(const std::string& name) {
  HINSTANCE executable = GetModuleHandleA(nullptr);
  if (HasResource(name.c_str(), executable)) {
    LoadFromResource(name.c_str(), executable);
  } else {
    LoadFromFile(name);
  }
}

HICON IconHandle::LoadFromResourceID(int id, HINSTANCE module) {
  // MAKEINTRESOURCEA keeps only the low 16 bits, so without this check 65537 would find resource
  // 1.
  if (id <= 0 || id > 0xFFFF) return nullptr;
  LPCSTR number = MAKEINTRESOURCEA(id);
  if (!HasResource(number, module)) return nullptr;
  LoadFromResource(number, module);
  return Handle_;
}

bool IconHandle::CopyFrom(HICON source) {
  ICONINFO info{};
  if (!source || !GetIconInfo(source, &info)) return false;
  // The source's bitmaps are already copied into info, so source may be this holder's own handle,
  // as in self-assignment.
  Release();
  Adopt(CreateIconIndirect(&info));
  DeleteBitmaps(info);
  return true;
}

IconHandle::Description IconHandle::Describe() const {
  Description description{};
  ICONINFO info{};
  // Get must run before Handle_ is read, because it may be what loads the shared handle.
  if (!Get() || !GetIconInfo(Handle_, &info)) return description;
  BITMAP color{};
  // A monochrome icon has no colour bitmap; color then stays zeroed and the size is 0 x 0, while
  // the hot spot is still reported.
  if (info.hbmColor) GetObjectA(info.hbmColor, sizeof(color), &color);
  description.Width = color.bmWidth;
  description.Height = color.bmHeight;
  description.HotSpotX = static_cast<int>(info.xHotspot);
  description.HotSpotY = static_cast<int>(info.yHotspot);
  DeleteBitmaps(info);
  return description;
}

bool IconHandle::HasResource(LPCSTR name, HINSTANCE module) const {
  LPCSTR group = ImageType_ == IMAGE_CURSOR ? RT_GROUP_CURSOR : RT_GROUP_ICON;
  return FindResourceA(module, name, group) != nullptr;
}

void IconHandle::Release() {
  if (Owned_ && Handle_) {
    if (ImageType_ == IMAGE_CURSOR) {
      DestroyCursor(Handle_);
    } else {
      DestroyIcon(Handle_);
    }
  }
  Handle_ = nullptr;
  SharedId_ = nullptr;
  Owned_ = false;
}

}  // namespace detail
}  // namespace casement
