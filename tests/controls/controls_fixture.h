// Shared helpers of the button and list-view tests.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "controls/button.h"
#include "controls/list_view.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/pump.h"

namespace casement_test {

// A visible top-level form made by code, with its window, destroyed with the fixture.
class ShownForm {
 public:
  ShownForm() {
    form_.Left(50);
    form_.Top(50);
    form_.CreateWnd();
    ShowWindow(form_.Handle(), SW_SHOW);
  }
  casement::TForm* operator->() { return &form_; }
  casement::TForm* get() { return &form_; }
  HWND Handle() const { return form_.Handle(); }

 private:
  casement::TForm form_;
};

// A child window of a library class made with plain CreateWindowExA (run-time creation must be
// on for it to get an object).
inline HWND CreateChild(const char* className, HWND parent, const char* text = "",
                        DWORD style = WS_CHILD | WS_VISIBLE, int w = 200, int h = 100) {
  return CreateWindowExA(0, className, text, style, 10, 10, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// The text of one cell of a list-view control (LVM_GETITEMTEXTA).
inline std::string CellText(HWND listView, int item, int subItem) {
  char buffer[260] = {};
  LVITEMA lvi{};
  lvi.iSubItem = subItem;
  lvi.pszText = buffer;
  lvi.cchTextMax = sizeof(buffer);
  SendMessageA(listView, LVM_GETITEMTEXTA, static_cast<WPARAM>(item),
               reinterpret_cast<LPARAM>(&lvi));
  return buffer;
}

// The whole control as rows of cells joined by '|', rows by '/': "a|b/c|d". Columns come from
// the header.
inline std::string TableText(HWND listView) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0));
  const int columns = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  const int rows = static_cast<int>(SendMessageA(listView, LVM_GETITEMCOUNT, 0, 0));
  std::string out;
  for (int r = 0; r < rows; ++r) {
    if (r) out += '/';
    for (int c = 0; c < (columns ? columns : 1); ++c) {
      if (c) out += '|';
      out += CellText(listView, r, c);
    }
  }
  return out;
}

// Caption and width of one control column (LVM_GETCOLUMNA).
struct ColumnFacts {
  std::string caption;
  int width;
};

inline ColumnFacts ReadColumn(HWND listView, int index) {
  char buffer[260] = {};
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_TEXT | LVCF_WIDTH;
  lvc.pszText = buffer;
  lvc.cchTextMax = sizeof(buffer);
  if (!SendMessageA(listView, LVM_GETCOLUMNA, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&lvc)))
    return {"<none>", -1};
  return {buffer, lvc.cx};
}

inline int HeaderCount(HWND listView) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0));
  return static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
}

// The button type bits of a window's style (BS_PUSHBUTTON, BS_AUTOCHECKBOX, BS_RADIOBUTTON, ...).
inline DWORD ButtonType(HWND window) {
  return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & BS_TYPEMASK;
}

// Gives a control of a shown form the keyboard focus; false when the system refused it.
inline bool Focus(HWND form, HWND control) {
  SetForegroundWindow(form);
  ::SetFocus(control);
  return GetFocus() == control;
}

// A key pressed and released on the focused control, as the keyboard posts them, and the
// queue dispatched (the button procedure clicks on the key's release, sending its notification
// at once).
inline void PressKey(HWND focused, WPARAM key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
  PostMessageA(focused, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageA(focused, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
  PumpPending();
}

}  // namespace casement_test
