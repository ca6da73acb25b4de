// Form scenarios: a whole WM_PAINT cycle (invalidate, UpdateWindow, erase, paint) through the
// form's OnPaint, plain and double-buffered, against the same drawing in a raw window procedure
// with BeginPaint / EndPaint.
#include <windows.h>

#include "bench/bench.h"
#include "forms/form.h"

namespace {

using casement_bench::Require;
using casement_bench::Scenario;

// Shared by the form's Color and the raw side's brush, so both sides erase to the same colour.
constexpr COLORREF kBackground = RGB(240, 240, 240);
constexpr int kWidth = 300;
constexpr int kHeight = 200;

HFONT g_raw_font = nullptr;
HBRUSH g_raw_brush = nullptr;
// Draw raises this on both sides and PaintCycles resets it, so paints caused by showing the
// windows in SetUp don't count towards a run.
int g_paints = 0;

// The drawing both sides make: a frame of lines and a line of text.
void Draw(HDC dc) {
  MoveToEx(dc, 10, 10, nullptr);
  LineTo(dc, 200, 10);
  LineTo(dc, 200, 100);
  LineTo(dc, 10, 100);
  LineTo(dc, 10, 10);
  TextOutA(dc, 20, 40, "Casement paint cycle", 20);
  ++g_paints;
}

void RawPaintPlain(HWND window) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  HGDIOBJ font = SelectObject(dc, g_raw_font);
  SetBkMode(dc, TRANSPARENT);
  Draw(dc);
  SelectObject(dc, font);
  EndPaint(window, &ps);
}

// Paints the update area off screen and copies it over in one BitBlt. The bitmap spans from the
// client origin to the right and bottom of rcPaint, so Draw keeps its client coordinates without
// an offset.
void RawPaintBuffered(HWND window) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(window, &ps);
  HDC memory = CreateCompatibleDC(dc);
  // Made from the window's DC because a new memory DC holds a 1 x 1 monochrome bitmap, and a
  // bitmap compatible with that would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(dc, ps.rcPaint.right, ps.rcPaint.bottom);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  HGDIOBJ font = SelectObject(memory, g_raw_font);
  RECT all{0, 0, ps.rcPaint.right, ps.rcPaint.bottom};
  // Stands in for the erase that RawProc skips when buffering; a new bitmap's pixels are otherwise
  // undefined.
  FillRect(memory, &all, g_raw_brush);
  Draw(memory);
  BitBlt(dc, 0, 0, ps.rcPaint.right, ps.rcPaint.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, font);
  // The bitmap must leave the DC before DeleteObject, which can't delete a bitmap that is still
  // selected.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(window, &ps);
}

bool g_raw_buffered = false;

LRESULT CALLBACK RawProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      if (g_raw_buffered)
        RawPaintBuffered(window);
      else
        RawPaintPlain(window);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased, so DefWindowProcA doesn't fill it with the class
      // brush first.
      if (g_raw_buffered) return 1;
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

const char* RawClass() {
  // The initializer runs once, so the second scenario reuses the registered class. The class keeps
  // using the brush, which is why TearDown leaves it alone.
  static const char* name = [] {
    g_raw_brush = CreateSolidBrush(kBackground);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = RawProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementBenchRawPaint";
    wc.hbrBackground = g_raw_brush;
    wc.style = CS_DBLCLKS;
    Require(RegisterClassExA(&wc) != 0, "registering the raw paint class");
    return "CasementBenchRawPaint";
  }();
  return name;
}

casement::TForm* g_form = nullptr;
HWND g_raw = nullptr;

// n paint cycles of a window; every cycle must have reached its drawing.
void PaintCycles(HWND window, int n) {
  g_paints = 0;
  for (int i = 0; i < n; ++i) {
    InvalidateRect(window, nullptr, TRUE);
    // Sends WM_PAINT at once, past the message queue. Without it, successive invalidations would
    // merge into one paint and the count would fall short of n.
    UpdateWindow(window);
  }
  Require(g_paints == n, "a paint cycle");
}

void SetUp(int doubleBuffered) {
  LOGFONTA lf{};
  g_form = new casement::TForm();
  g_form->CreateWnd();
  Require(g_form->Handle() != nullptr, "creating the form");
  g_form->Color(kBackground);
  g_form->DoubleBuffered(doubleBuffered);
  g_form->OnPaint = [](casement::TForm*, HDC dc) { Draw(dc); };
  // Same outer size as the raw window, which starts at x = 320, 20 pixels past this one's right
  // edge, so neither covers the other.
  MoveWindow(g_form->Handle(), 0, 0, kWidth, kHeight, TRUE);
  ShowWindow(g_form->Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(g_form->Handle());
  // The raw side draws with the same font as the form's canvas.
  Require(GetObjectA(g_form->Canvas.Font.Handle(), sizeof lf, &lf) == sizeof lf,
          "reading the font");
  g_raw_font = CreateFontIndirectA(&lf);
  // Set before the window exists, since RawProc reads it for every paint and erase.
  g_raw_buffered = doubleBuffered != 0;
  g_raw = CreateWindowExA(0, RawClass(), "", WS_OVERLAPPEDWINDOW, kWidth + 20, 0, kWidth, kHeight,
                          nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  Require(g_raw != nullptr && g_raw_font != nullptr, "creating the raw window");
  ShowWindow(g_raw, SW_SHOWNOACTIVATE);
  UpdateWindow(g_raw);
}

void TearDown() {
  g_form->DoubleBuffered(0);
  delete g_form;
  g_form = nullptr;
  DestroyWindow(g_raw);
  DeleteObject(g_raw_font);
}

Scenario paint_plain(
    "paint: WM_PAINT cycle through OnPaint", 5000, [](int n) { PaintCycles(g_form->Handle(), n); },
    [](int n) { PaintCycles(g_raw, n); }, [] { SetUp(0); }, &TearDown);

Scenario paint_buffered(
    "paint: the same with DoubleBuffered (raw: its own memory bitmap)", 5000,
    [](int n) { PaintCycles(g_form->Handle(), n); }, [](int n) { PaintCycles(g_raw, n); },
    [] { SetUp(-1); }, &TearDown);

}  // namespace
