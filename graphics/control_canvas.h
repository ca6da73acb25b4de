#pragma once

#include <windows.h>

#include <string>

#include "graphics/brush.h"
#include "graphics/font.h"
#include "graphics/pen.h"

namespace casement {
/// @addtogroup graphics
/// @{

class TBitmap;
class TControl;

/// Draws on the window of one control with a pen, a brush and a font of its own.
///
/// The canvas keeps no device context between operations. Each operation acquires one for the
/// control's window (GetDC, or GetDCEx(DCX_WINDOW | DCX_CACHE | DCX_PARENTCLIP) when WindowDC is
/// set), selects Font, Brush and Pen into it, makes its GDI calls, selects the previous objects
/// back and releases the context. So no context state (current position, colours, background
/// mode) carries from one operation to the next, and Font, Pen and Brush may be changed at any
/// time between operations. A canvas without a control, or whose control has no window yet, draws
/// nothing, and its GetPixel returns CLR_INVALID.
class TControlCanvas {
 public:
  // --- construction ---
  /// @name Construction
  //@{

  /// A canvas drawing on control's window (null: a canvas that draws nothing), with a default Font,
  /// a black solid pen one unit wide and a solid brush in GetSysColor(COLOR_WINDOW).
  explicit TControlCanvas(TControl* control);
  /// Forgets the control, which stays its owner's.
  ~TControlCanvas();
  TControlCanvas(const TControlCanvas&) = delete;
  TControlCanvas& operator=(const TControlCanvas&) = delete;

  /// The class name, "TControlCanvas".
  static std::string TypeName();

  //@}
  // --- properties ---
  /// @name Properties
  //@{

  /// The control whose window is drawn on; not owned.
  TControl* Control() const { return Control_; }
  void Control(TControl* value) { Control_ = value; }
  /// The context of the operation in progress; null outside an operation.
  HDC DC = nullptr;
  /// Non-zero: draw on the whole window, non-client area included.
  int WindowDC = 0;
  /// Font of the text operations; its Color is the text colour of TextOut.
  TFont Font;
  /// Pen of lines and outlines: PS_SOLID, black, one unit wide at first.
  TPen Pen;
  /// Brush of fills and FillRect: solid, GetSysColor(COLOR_WINDOW) at first.
  TBrush Brush;

  //@}
  // --- operations ---
  /// @name Operations
  /// Each makes the GDI call of its name on a freshly acquired context.
  //@{

  void MoveTo(int x, int y);  // MoveToEx
  /// LineTo from the fresh context's current position, (0, 0); Line draws from a given point.
  void LineTo(int x, int y);
  void Line(int x1, int y1, int x2, int y2);  // MoveToEx then LineTo, in one acquisition
  /// Rectangle: outlined with Pen, filled with Brush.
  void Rectangle(int left, int top, int right, int bottom);
  /// Rectangle over rect.
  void Rectangle(const RECT& rect);
  /// RoundRect: outlined with Pen, filled with Brush.
  void RoundRect(int left, int top, int right, int bottom, int corner_width, int corner_height);
  /// RoundRect over rect.
  void RoundRect(const RECT& rect, int corner_width, int corner_height);
  /// Ellipse: outlined with Pen, filled with Brush.
  void Ellipse(int left, int top, int right, int bottom);
  /// Ellipse in rect.
  void Ellipse(const RECT& rect);
  /// Polygon through count points: outlined with Pen, filled with Brush.
  void Polygon(const POINT* points, int count);
  /// Chord of the ellipse in the rectangle, from the radial through (x1, y1) to the one through
  /// (x2, y2).
  void Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  /// Pie: the same wedge closed at the centre.
  void Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  /// Arc: the same curve, outlined only.
  void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  /// ArcTo: Arc with a line to its start from the fresh context's current position, (0, 0).
  void ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
  /// AngleArc around (x, y), angles in degrees, with a line from (0, 0) to its start.
  void AngleArc(int x, int y, DWORD radius, float start_angle, float sweep_angle);
  /// Polyline through count points.
  void Polyline(const POINT* points, int count);
  /// PolylineTo: Polyline from (0, 0) through count points.
  void PolylineTo(const POINT* points, int count);
  /// PolyBezier: Bézier curves through count points (1 + 3n).
  void PolyBezier(const POINT* points, int count);
  /// PolyBezierTo: the same from (0, 0), with 3n points.
  void PolyBezierTo(const POINT* points, int count);
  /// SetPixel.
  void SetPixel(int x, int y, COLORREF color);
  /// GetPixel; CLR_INVALID without a window or outside the clipping region.
  COLORREF GetPixel(int x, int y);
#pragma push_macro("TextOut")
#pragma push_macro("DrawText")
#undef TextOut
#undef DrawText
  /// TextOutA in Font.Color (as stored, a system-colour reference is not resolved). A
  /// background of -1 (CLR_INVALID) draws with a transparent background; any other colour
  /// fills the text cell with it. TextOutA and TextOutW are the same operation, for a call that
  /// windows.h's TextOut macro renames (see casement.h).
  void TextOut(int x, int y, const std::string& text, COLORREF background);
  /// The same as TextOut.
  void TextOutA(int x, int y, const std::string& text, COLORREF background) {
    TextOut(x, y, text, background);
  }
  /// The same as TextOut.
  void TextOutW(int x, int y, const std::string& text, COLORREF background) {
    TextOut(x, y, text, background);
  }
  /// DrawTextA with the context's default colours; DrawTextA and DrawTextW likewise.
  void DrawText(const RECT& rect, const std::string& text, UINT format);
  /// The same as DrawText.
  void DrawTextA(const RECT& rect, const std::string& text, UINT format) {
    DrawText(rect, text, format);
  }
  /// The same as DrawText.
  void DrawTextW(const RECT& rect, const std::string& text, UINT format) {
    DrawText(rect, text, format);
  }
#pragma pop_macro("DrawText")
#pragma pop_macro("TextOut")
  /// DrawFocusRect: the dotted focus frame, drawn with XOR (a second call takes it away).
  void DrawFocusRect(const RECT& rect);
  void FillRect(const RECT& rect);  // with Brush
  /// The bitmap's own draws onto the context (SRCCOPY, or mask then image).
  void Draw(int x, int y, TBitmap& bitmap);
  /// TBitmap::DrawTransparent onto the context.
  void DrawTransparent(int x, int y, TBitmap& bitmap);
  /// TBitmap::StretchDraw onto the context.
  void StretchDraw(int x, int y, int width, int height, TBitmap& bitmap);
  /// TBitmap::StretchDrawTransparent onto the context.
  void StretchDrawTransparent(int x, int y, int width, int height, TBitmap& bitmap);

  //@}
  // --- contexts holding tools while a handler runs ---
  /// @name Contexts holding tools while a handler runs
  /// A form's OnPaint draws on a context with its canvas's font, pen and brush selected, and may
  /// change them meanwhile, which makes them rebuild their objects. The paint holds its context
  /// here for that time; a pen, brush or font rebuilding its object hands the old one to
  /// ReplaceSelected, which selects the new object in its place in every held context that has it
  /// selected, and only then deletes it: no object is deleted while selected.
  //@{

  /// Holds dc until the matching ReleaseContext (calls nest).
  static void HoldContext(HDC dc);
  static void ReleaseContext(HDC dc);  // one HoldContext of dc ends
  /// replacement null: the stock object of old's kind takes its place.
  static void ReplaceSelected(HGDIOBJ old, HGDIOBJ replacement);

  /// The height of the canvas font (GetTextMetricsA tmHeight), whatever the text. 0 without a
  /// control.
  int TextHeight(const std::string& text);
  /// The width of the given text in the canvas font (GetTextExtentPoint32A cx); 0 for an empty
  /// text and without a control. Changed from earlier versions, which returned the width of the
  /// font's widest character (tmMaxCharWidth) whatever the text.
  int TextWidth(const std::string& text);

  //@}
 private:
  /// Acquires DC and selects font, brush and pen; false when there is no context.
  bool Acquire();
  /// Selects the saved objects back and releases DC.
  void Release();
  /// Runs paint(DC) between Acquire and Release.
  template <typename Paint>
  void Run(Paint paint);
  TEXTMETRICA Metrics();

  TControl* Control_;
  /// The window DC belongs to, for ReleaseDC.
  HWND Window_ = nullptr;
  HGDIOBJ SavedFont_ = nullptr;
  HGDIOBJ SavedBrush_ = nullptr;
  HGDIOBJ SavedPen_ = nullptr;
};

/// @}
}  // namespace casement
