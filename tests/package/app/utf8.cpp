// An application built exactly as the README builds one (add_executable(... WIN32 ...) and
// target_link_libraries): linking the library embeds its manifest, so the process code page is
// UTF-8 and the library's std::string texts are UTF-8 in the system's A calls. It draws "Café",
// a three-byte and a four-byte character with the canvas's TextOut and compares the pixels with
// the same text drawn by TextOutW in the same font, reads the window text back through
// GetWindowTextW, and saves and reloads the text with a string list.
#include "casement.h"

#include <cstdio>
#include <cwchar>
#include <string>

using namespace casement;

namespace {

// U+00E9 (2 bytes), U+20AC (3 bytes) and U+1D11E (4 bytes, a surrogate pair in UTF-16).
const char kText[] = "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E";
const wchar_t kWide[] = L"Caf\u00E9 \u20AC \xD834\xDD1E";

int Fail(const char* step) {
  std::printf("package user (UTF): FAILED: %s\n", step);
  return 1;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char desktop_name[64];
  wsprintfA(desktop_name, "casement-utf8-%lu", GetCurrentProcessId());
  HDESK desktop = CreateDesktopA(desktop_name, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desktop || !SetThreadDesktop(desktop)) return Fail("no desktop of its own");
  if (GetACP() != CP_UTF8) return Fail("the process code page is not UTF-8: no manifest");

  RunTimeCreation = 1;
  HWND window = CreateWindowExA(0, "TForm", "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 80, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  RunTimeCreation = 0;
  TControl* form = ControlFromHandle(window);
  if (!form) return Fail("CreateWindowExA(\"TForm\") made no bound object");

  form->Text(kText);
  wchar_t shown[32] = {};
  GetWindowTextW(window, shown, 32);
  if (std::wcscmp(shown, kWide) != 0) return Fail("the window text read back differs");

  // Each text drawn by the library (TextOutA with UTF-8) at the top of the window and by
  // TextOutW in the same font below it; the two halves must match pixel for pixel.
  TControlCanvas canvas(form);
  canvas.Font.Color(RGB(0, 0, 0));
  canvas.Font.Size(12);
  struct Case {
    const char* utf8;
    const wchar_t* wide;
  };
  const Case cases[] = {{"Caf\xC3\xA9", L"Caf\u00E9"},
                        {"\xE2\x82\xAC", L"\u20AC"},
                        {"\xF0\x9D\x84\x9E", L"\xD834\xDD1E"},
                        {kText, kWide}};
  for (const Case& c : cases) {
    canvas.Brush.Color(RGB(255, 255, 255));
    canvas.FillRect(RECT{0, 0, 240, 80});
    canvas.TextOut(2, 2, c.utf8, CLR_INVALID);
    HDC dc = GetDC(window);
    HGDIOBJ old_font = SelectObject(dc, canvas.Font.Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 2, 42, c.wide, static_cast<int>(std::wcslen(c.wide)));
    SelectObject(dc, old_font);
    int ink = 0;
    int different = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 240; ++x) {
        const COLORREF library = GetPixel(dc, x, y);
        ink += library != RGB(255, 255, 255);
        different += library != GetPixel(dc, x, y + 40);
      }
    }
    ReleaseDC(window, dc);
    std::printf("package user (UTF): %d text pixels, %d differ from TextOutW's\n", ink, different);
    if (ink < 5) return Fail("TextOut drew nothing");
    if (different != 0) return Fail("TextOut's pixels differ from TextOutW's");
  }

  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  const std::string file =
      std::string(folder) + "casement-utf8-" + std::to_string(GetCurrentProcessId()) + ".txt";
  TStringList lines;
  lines.Add(kText);
  if (lines.SaveToFile(file) != TStringList::SaveOk) return Fail("SaveToFile failed");
  TStringList loaded;
  loaded.LoadFromFile(file);
  DeleteFileA(file.c_str());
  if (loaded.Count() != 1 || loaded.Strings(0) != kText) return Fail("the saved text changed");

  DestroyWindow(window);
  std::printf("package user (UTF): ok\n");
  return 0;
}
