/*
 * Turns each drawing operation into a short loan of the control's window context: Run acquires it,
 * hands it to a lambda that makes the GDI calls, and releases it. Acquire and Release communicate
 * through DC, Window_ and the saved-object members, so a canvas has one context at a time and a
 * lambda must not start another operation on the same canvas. Separately, one static list shared
 * by all canvases records the contexts that running paints hold, and ReplaceSelected walks it to
 * swap a rebuilt pen, brush or font before deleting the old object.
 */
#include "graphics/control_canvas.h"

#include <algorithm>
#include <vector>

#include "core/control.h"
#include "core/wide_text.h"
#include "graphics/bitmap.h"

// The members of these names, not the system's macros.
#undef TextOut
#undef DrawText

namespace casement {

namespace {

// The contexts held by running paints, innermost last (one thread).
std::vector<HDC>& HeldContexts() {
  static std::vector<HDC> held;
  return held;
}

HGDIOBJ StockObjectLike(DWORD type) {
  // Stock objects belong to the system and need no deletion, so they can stand in without an
  // owner.
  switch (type) {
    case OBJ_PEN:
      return GetStockObject(BLACK_PEN);
    case OBJ_BRUSH:
      return GetStockObject(WHITE_BRUSH);
    case OBJ_FONT:
      return GetStockObject(SYSTEM_FONT);
  }
  return nullptr;
}

}  // namespace

void TControlCanvas::HoldContext(HDC dc) {
  HeldContexts().push_back(dc);
}

void TControlCanvas::ReleaseContext(HDC dc) {
  std::vector<HDC>& held = HeldContexts();
  // Searching from the back ends the innermost hold when a context is held twice: releasing A from
  // {A, B, A} leaves {A, B}. The base() of the next reverse iterator is the forward iterator to
  // the element found. A context that is not held changes nothing.
  auto it = std::find(held.rbegin(), held.rend(), dc);
  if (it != held.rend()) held.erase(std::next(it).base());
}

void TControlCanvas::ReplaceSelected(HGDIOBJ old, HGDIOBJ replacement) {
  // A tool that has not built its object yet passes null, and there is nothing to swap or delete.
  if (!old) return;
  DWORD type = GetObjectType(old);
  // Both kinds of pen count as OBJ_PEN from here on; StockObjectLike knows no other pen type and
  // would return null for an extended one.
  if (type == OBJ_EXTPEN) type = OBJ_PEN;
  for (HDC dc : HeldContexts()) {
    // Contexts with some other object selected are left alone. A context listed twice is swapped
    // at its first entry and skipped at the second.
    if (GetCurrentObject(dc, type) != old) continue;
    SelectObject(dc, replacement ? replacement : StockObjectLike(type));
  }
  // The caller gives up old with this call and must not use the handle again.
  DeleteObject(old);
}

// The window colour is read once, here, so a later change of the system colours does not reach the
// brush.
TControlCanvas::TControlCanvas(TControl* control)
    : Font(),
      Pen(PS_SOLID, 0, 1),
      Brush(BS_SOLID, GetSysColor(COLOR_WINDOW), 0),
      Control_(control) {}

TControlCanvas::~TControlCanvas() {
  Control_ = nullptr;
}

std::string TControlCanvas::TypeName() {
  return "TControlCanvas";
}

bool TControlCanvas::Acquire() {
  // The handle is asked for at each operation, so a window created or replaced since the last one
  // is picked up.
  Window_ = Control_ ? Control_->Handle() : nullptr;
  if (!Window_) return false;
  // With DCX_WINDOW, coordinates count from the window's top left corner; with GetDC they count
  // from that of the client area.
  DC = WindowDC ? GetDCEx(Window_, nullptr, DCX_WINDOW | DCX_CACHE | DCX_PARENTCLIP)
                : GetDC(Window_);
  if (!DC) return false;
  // SelectObject returns the object it displaces, which Release needs to put back.
  SavedFont_ = SelectObject(DC, Font.Handle());
  SavedBrush_ = SelectObject(DC, Brush.Handle());
  SavedPen_ = SelectObject(DC, Pen.Handle());
  return true;
}

void TControlCanvas::Release() {
  // A null DC means that Acquire failed before selecting anything, so there is nothing to undo.
  if (!DC) return;
  SelectObject(DC, SavedFont_);
  SelectObject(DC, SavedBrush_);
  SelectObject(DC, SavedPen_);
  // The canvas's own tools must be out of the context by now, or they would stay selected in a
  // context it no longer controls.
  ReleaseDC(Window_, DC);
  DC = nullptr;
  SavedFont_ = SavedBrush_ = SavedPen_ = nullptr;
}

template <typename Paint>
void TControlCanvas::Run(Paint paint) {
  // paint runs only with a valid context, so the lambdas need no null check, and results they
  // would write to outer variables keep their initial values otherwise.
  if (Acquire()) paint(DC);
  Release();
}

void TControlCanvas::MoveTo(int x, int y) {
  Run([&](HDC dc) { MoveToEx(dc, x, y, nullptr); });
}

void TControlCanvas::LineTo(int x, int y) {
  // The leading :: reaches the GDI function; inside the class the bare name finds the member
  // instead.
  Run([&](HDC dc) { ::LineTo(dc, x, y); });
}

void TControlCanvas::Line(int x1, int y1, int x2, int y2) {
  Run([&](HDC dc) {
    MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
  });
}

void TControlCanvas::Rectangle(int left, int top, int right, int bottom) {
  // GDI leaves out the right and bottom edges: 0, 0, 10, 10 covers pixels 0 to 9 each way.
  Run([&](HDC dc) { ::Rectangle(dc, left, top, right, bottom); });
}

void TControlCanvas::Rectangle(const RECT& rect) {
  Rectangle(rect.left, rect.top, rect.right, rect.bottom);
}

void TControlCanvas::RoundRect(int left, int top, int right, int bottom, int corner_width,
                               int corner_height) {
  Run([&](HDC dc) { ::RoundRect(dc, left, top, right, bottom, corner_width, corner_height); });
}

void TControlCanvas::RoundRect(const RECT& rect, int corner_width, int corner_height) {
  RoundRect(rect.left, rect.top, rect.right, rect.bottom, corner_width, corner_height);
}

void TControlCanvas::Ellipse(int left, int top, int right, int bottom) {
  Run([&](HDC dc) { ::Ellipse(dc, left, top, right, bottom); });
}

void TControlCanvas::Ellipse(const RECT& rect) {
  Ellipse(rect.left, rect.top, rect.right, rect.bottom);
}

void TControlCanvas::Polygon(const POINT* points, int count) {
  Run([&](HDC dc) { ::Polygon(dc, points, count); });
}

void TControlCanvas::Chord(int left, int top, int right, int bottom, int x1, int y1, int x2,
                           int y2) {
  Run([&](HDC dc) { ::Chord(dc, left, top, right, bottom, x1, y1, x2, y2); });
}

void TControlCanvas::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  Run([&](HDC dc) { ::Pie(dc, left, top, right, bottom, x1, y1, x2, y2); });
}

void TControlCanvas::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  Run([&](HDC dc) { ::Arc(dc, left, top, right, bottom, x1, y1, x2, y2); });
}

void TControlCanvas::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2,
                           int y2) {
  Run([&](HDC dc) { ::ArcTo(dc, left, top, right, bottom, x1, y1, x2, y2); });
}

void TControlCanvas::AngleArc(int x, int y, DWORD radius, float start_angle, float sweep_angle) {
  Run([&](HDC dc) { ::AngleArc(dc, x, y, radius, start_angle, sweep_angle); });
}

void TControlCanvas::Polyline(const POINT* points, int count) {
  Run([&](HDC dc) { ::Polyline(dc, points, count); });
}

void TControlCanvas::PolylineTo(const POINT* points, int count) {
  Run([&](HDC dc) { ::PolylineTo(dc, points, count); });
}

void TControlCanvas::PolyBezier(const POINT* points, int count) {
  Run([&](HDC dc) { ::PolyBezier(dc, points, count); });
}

void TControlCanvas::PolyBezierTo(const POINT* points, int count) {
  Run([&](HDC dc) { ::PolyBezierTo(dc, points, count); });
}

void TControlCanvas::SetPixel(int x, int y, COLORREF color) {
  Run([&](HDC dc) { ::SetPixel(dc, x, y, color); });
}

COLORREF TControlCanvas::GetPixel(int x, int y) {
  COLORREF color = CLR_INVALID;
  Run([&](HDC dc) { color = ::GetPixel(dc, x, y); });
  return color;
}

void TControlCanvas::TextOut(int x, int y, const std::string& text, COLORREF background) {
  Run([&](HDC dc) {
    const bool transparent = background == CLR_INVALID;
    if (transparent) {
      SetBkMode(dc, TRANSPARENT);
    } else {
      // The background mode needs no call here, because a context starts out OPAQUE.
      SetBkColor(dc, background);
    }
    SetTextColor(dc, Font.Color());
    const std::wstring wide = detail::WideText(text);
    ::TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
    // A window class with its own device context keeps its attributes after ReleaseDC, so the
    // transparent mode would otherwise reach later operations.
    if (transparent) SetBkMode(dc, OPAQUE);
  });
}

void TControlCanvas::DrawText(const RECT& rect, const std::string& text, UINT format) {
  Run([&](HDC dc) {
    // DrawTextW may write to its rectangle, as it does with DT_CALCRECT; the copy keeps the
    // caller's unchanged, so a computed size is not passed back.
    RECT area = rect;
    const std::wstring wide = detail::WideText(text);
    ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, format);
  });
}

void TControlCanvas::DrawFocusRect(const RECT& rect) {
  Run([&](HDC dc) { ::DrawFocusRect(dc, &rect); });
}

void TControlCanvas::FillRect(const RECT& rect) {
  Run([&](HDC dc) { ::FillRect(dc, &rect, Brush.Handle()); });
}

void TControlCanvas::Draw(int x, int y, TBitmap& bitmap) {
  Run([&](HDC dc) { bitmap.Draw(dc, x, y); });
}

void TControlCanvas::DrawTransparent(int x, int y, TBitmap& bitmap) {
  Run([&](HDC dc) { bitmap.DrawTransparent(dc, x, y); });
}

void TControlCanvas::StretchDraw(int x, int y, int width, int height, TBitmap& bitmap) {
  Run([&](HDC dc) { bitmap.StretchDraw(dc, x, y, width, height); });
}

void TControlCanvas::StretchDrawTransparent(int x, int y, int width, int height, TBitmap& bitmap) {
  Run([&](HDC dc) { bitmap.StretchDrawTransparent(dc, x, y, width, height); });
}

TEXTMETRICA TControlCanvas::Metrics() {
  TEXTMETRICA metrics{};
  Run([&](HDC dc) { GetTextMetricsA(dc, &metrics); });
  return metrics;
}

int TControlCanvas::TextHeight(const std::string&) {
  return Metrics().tmHeight;
}

int TControlCanvas::TextWidth(const std::string& text) {
  SIZE extent{};
  Run([&](HDC dc) {
    const std::wstring wide = detail::WideText(text);
    // The length is that of the converted text, which can differ from the byte count of the
    // original. Line breaks are not interpreted, so several lines measure as one.
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
  });
  return extent.cx;
}

}  // namespace casement
