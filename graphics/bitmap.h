#pragma once

#include <windows.h>

#include <string>

#include "graphics/brush.h"
#include "graphics/font.h"
#include "graphics/pen.h"

namespace casement {
/// @addtogroup graphics
/// @{

/// One GDI bitmap with a memory device context to draw into it, a monochrome mask for
/// transparent drawing, and a pen, brush and font of its own.
///
/// Where the image lives: a constructed bitmap keeps its image selected into DC for its whole
/// life, so the drawing operations, Refresh, BuildMask and the draws onto other contexts all use
/// DC itself as the image's context, and SaveToFile and copies of the image read its pixels with
/// GetDIBits, which reads a selected bitmap too. A bitmap made by copy construction has no DC; it
/// reaches its image through a temporary memory context. Code that hands Handle to a call which
/// selects the bitmap into a context of its own (ImageList_Add) holds an Unselected meanwhile.
///
/// Pen, brush and font: selected into DC for the length of each drawing operation only, and DC's
/// original objects selected back at its end. So a change of Pen, Brush or Font (which deletes its
/// old GDI object and builds a new one) never meets a selected object, and takes effect with the
/// next operation. Between operations DC holds the image and its original pen, brush and font:
/// code that draws on DC itself selects what it needs. The text colour stays the one set at
/// construction unless the caller sets another into DC.
///
/// Internal reads of the image's size take its BITMAP description once per operation; they never
/// go through the Width and Height getters, which refresh (and so read a pixel of) the image.
///
/// Every replacement of the image (a load, a Handle write, an assignment) refreshes the members,
/// rebuilds the mask and raises OnChange; drawing into the bitmap does neither. The mask built
/// there leaves the new image's pixels as they are, so a copy holds exactly the source's pixels.
/// Only an explicit BuildMask leaves the transparent pixels black; the transparent draws blacken
/// them for the length of the draw and give them their colour back afterwards, so the image can be
/// drawn transparently any number of times.
class TBitmap {
 public:
  // --- construction ---
  /// @name Construction
  //@{

  /// A 16 x 16 bitmap compatible with the screen, filled with the window colour
  /// (GetSysColor(COLOR_WINDOW)), with its mask and its DC.
  TBitmap();
  /// A bitmap without DC and with CopyMode 0, holding a copy of source's image: it can be drawn
  /// onto other contexts, saved and assigned, while the operations that draw into it do nothing.
  TBitmap(const TBitmap& source);
  /// Frees DC first (its original objects selected back), then the image and the mask.
  ~TBitmap();

  /// An RT_BITMAP resource of that name in the executable (GetModuleHandleA(NULL)) is loaded
  /// with LoadFromResourceName; any other string is loaded as a file with LoadFromFile.
  TBitmap& operator=(const std::string& name);
  /// Takes a copy of the bitmap (same size, depth and pixels; a DIB section stays one); the given
  /// bitmap stays the caller's. A null handle, one that is not a bitmap, or a copy that fails
  /// (CreateBitmap, CreateDIBSection, GetDIBits or SetDIBits refused) changes nothing and raises
  /// no OnChange.
  TBitmap& operator=(HBITMAP source);
  /// As assignment from source.Handle().
  TBitmap& operator=(const TBitmap& source);

  /// The class name, "TBitmap".
  static std::string TypeName();

  //@}
  // --- properties ---
  /// @name Properties
  //@{

  /// Reading BitsPerPixel, Width, Height or TransparentColor runs Refresh first; writing them
  /// stores the value only.
  int BitsPerPixel() const;  // BITMAP bmBitsPixel
  void BitsPerPixel(int value) { BitsPerPixel_ = value; }
  int Width() const;  // BITMAP bmWidth
  void Width(int value) { Width_ = value; }
  int Height() const;  // BITMAP bmHeight
  void Height(int value) { Height_ = value; }
  /// Non-zero: loads ask for LR_LOADTRANSPARENT.
  int Transparent() const { return Transparent_; }
  void Transparent(int value) { Transparent_ = value; }
  /// The colour the mask treats as transparent: refreshed to pixel (0, 0) when read.
  COLORREF TransparentColor() const;
  void TransparentColor(COLORREF value) { TransparentColor_ = value; }
  /// Monochrome mask: 1 where the image had TransparentColor when the mask was built. Owned:
  /// writing deletes the previous mask and keeps the given one, which then belongs to the bitmap.
  HBITMAP Mask() const { return Mask_; }
  void Mask(HBITMAP value);
  /// The image; owned. Writing takes a copy, as assignment from a handle does.
  HBITMAP Handle() const { return Handle_; }
  void Handle(HBITMAP value) { *this = value; }
  /// Memory context holding the image; owned; null on a copy.
  HDC DC() const { return DC_; }
  /// Raster operation of CopyFrom and StretchCopyFrom; SRCCOPY at first.
  DWORD CopyMode() const { return CopyMode_; }
  void CopyMode(DWORD value) { CopyMode_ = value; }
  /// The object that embeds the bitmap; only its OnChange handler reads it.
  void* Owner = nullptr;
  /// Fills of the drawing operations (FillRect): solid, GetSysColor(COLOR_WINDOW) at first.
  TBrush Brush;
  /// Lines and outlines of the drawing operations: solid, black, one pixel wide at first.
  TPen Pen;
  /// Font of TextOut; its Color is the text colour.
  TFont Font;

  //@}
  // --- operations ---
  /// @name Operations
  //@{

  /// GetObjectA of Handle: BitsPerPixel, Width, Height; then TransparentColor := GetPixel(0, 0).
  void Refresh() const;

  /// LoadImageA(NULL, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS, plus
  /// LR_LOADTRANSPARENT when Transparent is set), for a file whose headers pass the check of
  /// graphics/bmp_header.h: known header size, depth and compression, a positive width, a
  /// non-zero height, an image the system can hold, and pixel offset and pixel data inside the
  /// file. Any other file, one that cannot be opened for reading, or one that another program
  /// holds open for writing is refused. A failed or refused load changes nothing and raises no
  /// OnChange.
  void LoadFromFile(const std::string& file);
  /// LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_COPYFROMRESOURCE | LR_LOADMAP3DCOLORS, plus
  /// LR_LOADTRANSPARENT as above).
  void LoadFromResourceName(const std::string& name, HINSTANCE module);
  /// FindResourceA(module, id, RT_BITMAP), then as LoadFromResourceName by number.
  void LoadFromResourceID(int id, HINSTANCE module);

  /// Drawing into the bitmap, on DC, in pixels of the bitmap; each returns the GDI result, and
  /// does nothing and returns 0 when there is no DC.
  int MoveTo(int x, int y);  // MoveToEx
  /// LineTo from the current position.
  int LineTo(int x, int y);
  int Line(int x1, int y1, int x2, int y2);  // MoveToEx, then LineTo
  /// Rectangle, outlined with Pen and filled with Brush.
  int Rectangle(int left, int top, int right, int bottom);
  /// Ellipse, outlined with Pen and filled with Brush.
  int Ellipse(int left, int top, int right, int bottom);
  /// RoundRect, outlined with Pen and filled with Brush.
  int RoundRect(int left, int top, int right, int bottom, int corner_width, int corner_height);
#pragma push_macro("TextOut")
#undef TextOut
  /// TextOutA with a transparent background, in DC's text colour: the font colour at construction
  /// unless the caller set another with SetTextColor(DC(), ...). TextOutA and TextOutW are the same
  /// operation, for a call that windows.h's TextOut macro renames (see casement.h).
  int TextOut(int x, int y, const std::string& text);
  /// The same as TextOut.
  int TextOutA(int x, int y, const std::string& text) {
    return TextOut(x, y, text);
  }
  /// The same as TextOut.
  int TextOutW(int x, int y, const std::string& text) {
    return TextOut(x, y, text);
  }
#pragma pop_macro("TextOut")
  /// Fills the whole image (0, 0, Width, Height) with Brush; the rectangle is not used.
  int FillRect(const RECT& rect);
  /// BitBlt of the whole source image to (x, y) with CopyMode.
  int CopyFrom(int x, int y, const TBitmap& source);
  /// StretchBlt of the source over the whole image with CopyMode. The area's left and top are
  /// the source origin, its right and bottom fields the source width and height.
  int StretchCopyFrom(const RECT& area, const TBitmap& source);

  /// Drawing the bitmap onto another context, at the image's own size or stretched.
  int Draw(HDC target, int x, int y) const;                                // BitBlt, SRCCOPY
  int StretchDraw(HDC target, int x, int y, int width, int height) const;  // StretchBlt
  /// BuildMask for the target, then the mask with SRCAND and the image with SRCPAINT; then the
  /// image's transparent pixels get their colour back. For the two blits the target's text colour
  /// is black and its background colour white, which turn the mask into the AND pattern; the
  /// target's own colours are restored afterwards, and so are DC's.
  int DrawTransparent(HDC target, int x, int y);
  /// DrawTransparent stretched to width x height.
  int StretchDrawTransparent(HDC target, int x, int y, int width, int height);

  /// While an Unselected lives, the image is out of DC (which holds its original one-pixel bitmap
  /// meanwhile), so that calls which select Handle into a context of their own, such as
  /// ImageList_Add, or want it unselected, such as GetDIBits, can use it. A null bitmap, or one
  /// without DC, is left alone.
  class Unselected {
   public:
    /// Takes the image out of the bitmap's DC until the object ends.
    explicit Unselected(const TBitmap* bitmap);
    /// Selects the image back into the bitmap's DC.
    ~Unselected();
    Unselected(const Unselected&) = delete;
    Unselected& operator=(const Unselected&) = delete;

   private:
    const TBitmap* bitmap_;
  };

  /// Rebuilds Mask from TransparentColor (not refreshed first) with contexts compatible with
  /// `reference` (the screen when null), and turns the transparent pixels of the image black. The
  /// blits run with black text and TransparentColor as background in the image's context, whatever
  /// colours DC held, and DC keeps its colours.
  void BuildMask(HDC reference);

  /// Writes the image as a 24-bit bottom-up BMP file with a BITMAPINFOHEADER, the pixels read
  /// with one GetDIBits call. Writes nothing when there is no image or when the row size, the
  /// image size or the file size does not fit in 32 bits. The file is replaced as TStringList's
  /// SaveToFile replaces one: a relative name is made a full path, the bytes go to a temporary file
  /// created exclusively beside the target, which then takes the target's place keeping its hidden
  /// and system attributes; a folder, a read-only file or a file open without delete sharing is not
  /// replaced, and a failed save leaves an existing file as it was and no temporary file. Returns
  /// non-zero when the file was written and is in place.
  int SaveToFile(const std::string& file) const;

  //@}
  // --- event slots ---
  /// @name Event slots
  //@{

  /// Called with the bitmap after its image was replaced.
  void (*OnChange)(TBitmap* sender) = nullptr;

  //@}
 private:
  class ImageContext;

  /// The mask of the current image; with `prepare_image` the transparent pixels of the image
  /// also turn black.
  void MakeMask(HDC reference, bool prepare_image);
  /// Selects `fresh` into DC, deletes the old image, then Refresh, the mask and OnChange.
  void ReplaceImage(HBITMAP fresh);
  /// A copy of `source` replaces the image.
  void TakeOver(HBITMAP source);
  /// LoadImageA with the load flags; a loaded bitmap replaces the image.
  void Load(HINSTANCE module, LPCSTR name, UINT flags);
  UINT LoadFlags() const;
  /// paint(DC) with the current pen, brush and font selected into DC, DC's original ones selected
  /// back afterwards; 0 when there is no DC.
  template <typename Paint>
  int WithTools(Paint paint);
  /// The transparent draw through BitBlt or StretchBlt.
  int PaintTransparent(HDC target, int x, int y, int width, int height, bool stretch);

  mutable int BitsPerPixel_ = 0;
  mutable int Width_ = 16;
  mutable int Height_ = 16;
  int Transparent_ = 0;
  mutable COLORREF TransparentColor_ = 0;
  HBITMAP Mask_ = nullptr;
  HBITMAP Handle_ = nullptr;
  HDC DC_ = nullptr;
  DWORD CopyMode_ = SRCCOPY;
  /// Objects DC held when it was made: the bitmap, selected back before DC is deleted, and the pen,
  /// brush and font, selected back after every drawing operation.
  HGDIOBJ OriginalBitmap_ = nullptr;
  HGDIOBJ OriginalBrush_ = nullptr;
  HGDIOBJ OriginalPen_ = nullptr;
  HGDIOBJ OriginalFont_ = nullptr;
};

/// @}
}  // namespace casement
