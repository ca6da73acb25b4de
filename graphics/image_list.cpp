/*
 * Wraps one common-controls image list whose creation is put off until something needs it.
 * Operations and writes reach the list through Handle(), which makes it once, while reads of
 * BkColor and Count answer for an unmade list without creating it. Changes that alter how existing
 * images look end in Redraw. Extracted images are built in a temporary object and returned as a
 * copy.
 */
#include "graphics/image_list.h"

#include "graphics/bitmap.h"
#include "graphics/bitmap_copy.h"
#include "graphics/cursor.h"
#include "graphics/icon.h"

namespace casement {

TImageList::TImageList() = default;

HIMAGELIST TImageList::Handle() const {
  if (!Made_) {
    // Set before the call so that a failed creation is not retried; Handle then keeps returning
    // null until Recreate.
    Made_ = true;
    Handle_ = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 4, 4);
  }
  return Handle_;
}

TImageList::~TImageList() {
  if (Handle_) ImageList_Destroy(Handle_);
}

std::string TImageList::TypeName() {
  return "TImageList";
}

void TImageList::ParentWindow(HWND value) {
  ParentWindow(value, true);
}

void TImageList::ParentWindow(HWND value, bool redraw) {
  ParentWindow_ = value;
  if (redraw) Redraw();
}

void TImageList::Width(int value) {
  Width_ = value;
  // Handle() makes a new list at 16 x 16 and this call resizes it. Both sizes go in each time:
  // writing Width 32 first gives 32 x 16 until Height is written too.
  ImageList_SetIconSize(Handle(), Width_, Height_);
  Redraw();
}

void TImageList::Height(int value) {
  Height_ = value;
  ImageList_SetIconSize(Handle(), Width_, Height_);
  Redraw();
}

// A list not made yet is a new, empty one: no background colour and no images.
COLORREF TImageList::BkColor() const {
  BkColor_ = Made_ ? ImageList_GetBkColor(Handle_) : CLR_NONE;
  return BkColor_;
}

void TImageList::BkColor(COLORREF value) {
  BkColor_ = value;
  ImageList_SetBkColor(Handle(), value);
  Redraw();
}

int TImageList::Count() const {
  Count_ = Made_ ? ImageList_GetImageCount(Handle_) : 0;
  return Count_;
}

void TImageList::Recreate() {
  // Handle_ is used directly, since Handle() would make a list only to destroy it. Images and
  // background colour are not carried over, and no redraw follows.
  if (Handle_) ImageList_Destroy(Handle_);
  Made_ = true;
  Handle_ = ImageList_Create(Width_, Height_, ILC_COLOR32 | ILC_MASK, AllocBy_, AllocBy_);
}

// The image list selects the bitmaps it is given into contexts of its own, so they leave the
// bitmaps' DCs for the call.
int TImageList::Add(const TBitmap& image, const TBitmap& mask) {
  TBitmap::Unselected image_out(&image);
  TBitmap::Unselected mask_out(&mask);
  return ImageList_Add(Handle(), image.Handle(), mask.Handle());
}

void TImageList::AddMasked(const TBitmap& image, COLORREF mask_color) {
  {
    TBitmap::Unselected image_out(&image);
    ImageList_AddMasked(Handle(), image.Handle(), mask_color);
  }
  Redraw();
}

int TImageList::AddIcon(const TIcon& icon) {
  return ImageList_ReplaceIcon(Handle(), -1, icon.Handle());
}

int TImageList::AddCursor(const TCursor& cursor) {
  return ImageList_ReplaceIcon(Handle(), -1, cursor.Handle());
}

int TImageList::Delete(int index) {
  // Later images move down to close the gap: after Delete(1) on images 0 to 3, the old 2 and 3 are
  // 1 and 2. An index of -1 removes them all, as Clear does.
  return ImageList_Remove(Handle(), index);
}

void TImageList::Clear() {
  ImageList_Remove(Handle(), -1);
}

int TImageList::Draw(int index, HDC dc, int x, int y) const {
  return ImageList_Draw(Handle(), index, dc, x, y, Flags());
}

int TImageList::DrawEx(int index, HDC dc, int x, int y, int width, int height, COLORREF background,
                       COLORREF foreground) const {
  return ImageList_DrawEx(Handle(), index, dc, x, y, width, height, background, foreground, Flags());
}

TBitmap TImageList::GetBitmap(int index) const {
  return ExtractBitmap(index, 0);
}

TBitmap TImageList::GetMask(int index) const {
  return ExtractBitmap(index, -1);
}

TIcon TImageList::GetIcon(int index) const {
  TIcon temporary;
  // The temporary owns the extracted icon and destroys it on return, and the result owns a
  // separate copy. If extraction fails, the null handle is not copied and the result keeps its
  // initial system icon.
  temporary.Handle(ImageList_GetIcon(Handle(), index, Flags()));
  return TIcon(temporary);
}

TCursor TImageList::GetCursor(int index) const {
  TCursor temporary;
  temporary.Handle(ImageList_GetIcon(Handle(), index, Flags()));
  return TCursor(temporary);
}

void TImageList::Redraw() const {
  // The check matters because RedrawWindow takes a null window to mean the desktop.
  if (ParentWindow_) RedrawWindow(ParentWindow_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
}

// The list keeps every image in one bitmap (and every mask in another); the entry is the part
// that IMAGEINFO's rcImage names.
TBitmap TImageList::ExtractBitmap(int index, int mask) const {
  TBitmap temporary;
  IMAGEINFO info{};
  if (ImageList_GetImageInfo(Handle(), index, &info)) {
    // The bitmaps in info belong to the list and must not be deleted; only the copy made here is.
    HBITMAP entry = detail::CopyBitmap(mask ? info.hbmMask : info.hbmImage, &info.rcImage);
    temporary.Handle(entry);
    if (entry) DeleteObject(entry);
  }
  return TBitmap(temporary);
}

}  // namespace casement
