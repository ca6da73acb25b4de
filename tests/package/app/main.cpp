// An application of the installed package: it creates a form at run time, draws text on it with
// the canvas and into a bitmap, and reads the pixels back. It exits 0 when everything worked and
// names the first step that did not otherwise.
#include "casement.h"

#include <cstdio>

using namespace casement;

namespace {

#ifdef UNICODE
static_assert(sizeof(TCHAR) == sizeof(wchar_t), "UNICODE selects the W functions");
const char kVariant[] = "UNICODE";
#else
const char kVariant[] = "ANSI";
#endif

int Fail(const char* step) {
  std::printf("package user (%s): FAILED: %s\n", kVariant, step);
  return 1;
}

// Pixels of `color` in an area of the window's client area.
int CountPixels(HWND window, const RECT& area, COLORREF color) {
  HDC dc = GetDC(window);
  int found = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) found += GetPixel(dc, x, y) == color;
  }
  ReleaseDC(window, dc);
  return found;
}

}  // namespace

int main() {
  // A desktop of its own, as the library's test programs use: the checks read pixels back, and
  // the prefix's default desktop is shared with whatever else runs there.
  char desktop_name[64];
  wsprintfA(desktop_name, "casement-package-%lu", GetCurrentProcessId());
  HDESK desktop = CreateDesktopA(desktop_name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desktop || !SetThreadDesktop(desktop)) return Fail("no desktop of its own");
  const COLORREF kWhite = RGB(255, 255, 255);
  const COLORREF kRed = RGB(255, 0, 0);
  RunTimeCreation = 1;
  HWND window = CreateWindowExA(0, "TForm", "Package user", WS_POPUP | WS_VISIBLE, 0, 0, 120, 60,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  RunTimeCreation = 0;
  TControl* form = ControlFromHandle(window);
  if (!form) return Fail("CreateWindowExA(\"TForm\") made no bound object");
  form->Text("Package user");
  char caption[32] = {};
  GetWindowTextA(window, caption, sizeof caption);
  if (lstrcmpA(caption, "Package user") != 0) return Fail("Text did not reach the window");

  // The members that share their names with windows.h's A/W macros, called the usual way.
  TControlCanvas canvas(form);
  const RECT top{0, 0, 120, 30};
  const RECT bottom{0, 30, 120, 60};
  canvas.Brush.Color(kWhite);
  canvas.FillRect(RECT{0, 0, 120, 60});
  if (CountPixels(window, top, kWhite) != 120 * 30) return Fail("FillRect did not paint white");
  canvas.Font.Color(kRed);
  canvas.Font.Size(14);
  canvas.TextOut(2, 2, "WWW", CLR_INVALID);
  if (CountPixels(window, top, kRed) < 10) return Fail("TControlCanvas::TextOut drew nothing");
  canvas.DrawText(bottom, "WWW", DT_LEFT);  // in the context's own text colour
  if (CountPixels(window, bottom, kWhite) == 120 * 30)
    return Fail("TControlCanvas::DrawText drew nothing");

  TBitmap bitmap;
  if (bitmap.TextOut(0, 0, "W") == 0) return Fail("TBitmap::TextOut failed");

  DestroyWindow(window);  // frees the object
  if (ControlFromHandle(window) != nullptr) return Fail("the window outlived DestroyWindow");
  std::printf("package user (%s): ok\n", kVariant);
  return 0;
}
