#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace casement {
/// @addtogroup graphics
/// @{

class TBitmap;
class TIcon;
class TCursor;

/// One common-controls image list (ImageList_Create), owned by the object.
///
/// The list is made when it is first needed: by a read of Handle or by any operation or write
/// that works on it. Until then it counts as the new, empty list it would be (Count 0, BkColor
/// CLR_NONE), and an object constructed and destroyed without being needed makes no list.
///
/// The window named by ParentWindow is redrawn (RedrawWindow with RDW_ERASE | RDW_INVALIDATE)
/// after writes of ParentWindow, Width, Height, BkColor and after AddMasked; the other
/// operations leave it alone. Every draw and every icon extraction uses the flags
/// DrawFlags | ExtraDrawFlags.
class TImageList {
 public:
  // --- construction ---
  /// @name Construction
  //@{

  /// An empty 16 x 16 list: ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 4, 4), when first
  /// needed.
  TImageList();
  /// ImageList_Destroy of Handle.
  ~TImageList();
  TImageList(const TImageList&) = delete;
  TImageList& operator=(const TImageList&) = delete;

  /// The class name, "TImageList".
  static std::string TypeName();

  //@}
  // --- properties ---
  /// @name Properties
  //@{

  /// Window redrawn after a change; writing it redraws that window.
  HWND ParentWindow() const { return ParentWindow_; }
  void ParentWindow(HWND value);
  /// Writes ParentWindow and redraws it only when `redraw` is true: an embedder that gives several
  /// lists one window redraws it once, with the last.
  void ParentWindow(HWND value, bool redraw);

  /// Image size; writing calls ImageList_SetIconSize, which also removes every image.
  int Width() const { return Width_; }
  void Width(int value);
  /// The image height (see Width).
  int Height() const { return Height_; }
  void Height(int value);

  /// ImageList_GetBkColor / ImageList_SetBkColor.
  COLORREF BkColor() const;
  void BkColor(COLORREF value);

  /// ImageList_GetImageCount.
  int Count() const;

  /// The image list; owned; made on the first read.
  HIMAGELIST Handle() const;

  /// Initial size and growth step that Recreate passes to ImageList_Create.
  int AllocBy() const { return AllocBy_; }
  void AllocBy(int value) { AllocBy_ = value; }

  /// ILD_* flags of draws and icon extractions (ILD_NORMAL is 0).
  UINT DrawFlags() const { return DrawFlags_; }
  void DrawFlags(UINT value) { DrawFlags_ = value; }
  /// ILD_* flags added to DrawFlags in every draw and icon extraction.
  UINT ExtraDrawFlags() const { return ExtraDrawFlags_; }
  void ExtraDrawFlags(UINT value) { ExtraDrawFlags_ = value; }

  //@}
  // --- operations ---
  /// @name Operations
  //@{

  /// Replaces the list by an empty one of Width x Height with ILC_COLOR32 | ILC_MASK.
  void Recreate();

  /// ImageList_Add; returns the new index, or -1.
  int Add(const TBitmap& image, const TBitmap& mask);
  /// ImageList_AddMasked, then a redraw.
  void AddMasked(const TBitmap& image, COLORREF mask_color);
  /// ImageList_ReplaceIcon at index -1; returns the new index, or -1.
  int AddIcon(const TIcon& icon);
  /// ImageList_ReplaceIcon at index -1 with the cursor; returns the new index, or -1.
  int AddCursor(const TCursor& cursor);
  /// ImageList_Remove; returns its result.
  int Delete(int index);
  /// Removes every image.
  void Clear();

  /// ImageList_Draw / ImageList_DrawEx; return their result.
  int Draw(int index, HDC dc, int x, int y) const;
  /// ImageList_DrawEx with the given size and colours; returns its result.
  int DrawEx(int index, HDC dc, int x, int y, int width, int height, COLORREF background,
             COLORREF foreground) const;

  /// Copies of one entry's image or mask (taken from ImageList_GetImageInfo), of the entry's
  /// size and of the depth of the list's bitmaps. The result has no drawing context of its
  /// own. For an index outside the list the result holds a new bitmap's image.
  TBitmap GetBitmap(int index) const;
  /// The same for the entry's mask.
  TBitmap GetMask(int index) const;

  /// Copies of one entry as an icon or cursor (ImageList_GetIcon), owned by the result.
  TIcon GetIcon(int index) const;
  /// The same as a cursor.
  TCursor GetCursor(int index) const;

  //@}
 private:
  void Redraw() const;
  UINT Flags() const { return DrawFlags_ | ExtraDrawFlags_; }
  TBitmap ExtractBitmap(int index, int mask) const;

  HWND ParentWindow_ = nullptr;
  int Width_ = 16;
  int Height_ = 16;
  mutable COLORREF BkColor_ = 0;
  mutable int Count_ = 0;
  /// Made_: ImageList_Create was called (its result may be null).
  mutable bool Made_ = false;
  mutable HIMAGELIST Handle_ = nullptr;
  int AllocBy_ = 4;
  UINT DrawFlags_ = 0;
  UINT ExtraDrawFlags_ = 0;
};

/// @}
}  // namespace casement
