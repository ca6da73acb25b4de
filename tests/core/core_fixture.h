// Shared helpers of the core tests.
#pragma once

#include <windows.h>

#include "core/window_class.h"
#include "forms/form.h"

namespace casement_test {

// Switches run-time creation on for the life of the object and restores the previous value.
class RunTimeCreationScope {
 public:
  explicit RunTimeCreationScope(int on = 1) : saved_(casement::RunTimeCreation) {
    casement::RunTimeCreation = on;
  }
  ~RunTimeCreationScope() { casement::RunTimeCreation = saved_; }

 private:
  int saved_;
};

// A top-level "TForm" window made with plain CreateWindowExA (hidden).
inline HWND CreateFormWindow(int x = 0, int y = 0, int w = 400, int h = 300,
                             DWORD style = 0x06CF0000, DWORD ex = WS_EX_APPWINDOW) {
  return CreateWindowExA(ex, "TForm", "Form", style, x, y, w, h, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A child "TForm" window of `parent`.
inline HWND CreateChildFormWindow(HWND parent, int x, int y, int w, int h,
                                  DWORD style = WS_CHILD | WS_VISIBLE) {
  return CreateWindowExA(0, "TForm", "Child", style, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A raw window class whose procedure is DefWindowProcA, registered once.
inline const char* RawClassName() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementTestRaw";
    wc.cbWndExtra = sizeof(void*);
    RegisterClassExA(&wc);
    return "CasementTestRaw";
  }();
  return name;
}

inline HWND CreateRawWindow(HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW, int w = 300,
                            int h = 200) {
  return CreateWindowExA(0, RawClassName(), "raw", style | (parent ? WS_CHILD : 0), 0, 0, w, h,
                         parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Validates every heap of the process. Under the runner's heap checks a write into a freed block
// shows here even when no later allocation reused the block, and Wine prints the err:heap line
// that fails the run.
inline bool HeapsValid() {
  HANDLE heaps[64];
  const DWORD n = GetProcessHeaps(64, heaps);
  bool valid = true;
  for (DWORD i = 0; i < n && i < 64; ++i)
    if (!HeapValidate(heaps[i], 0, nullptr)) valid = false;
  return valid;
}

// The window rectangle in its parent's client coordinates, read from the system.
inline RECT RectInParent(HWND w) {
  RECT r{};
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace casement_test
