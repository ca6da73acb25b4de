// Core scenarios: message dispatch to a bound form, and run-time creation of child forms.
#include <windows.h>

#include "bench/bench.h"
#include "core/window_class.h"
#include "forms/form.h"

namespace {

using casement_bench::Scenario;

const char* RawClass() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementBenchRaw";
    wc.cbWndExtra = sizeof(void*);
    wc.style = CS_DBLCLKS;
    RegisterClassExA(&wc);
    return "CasementBenchRaw";
  }();
  return name;
}

HWND MakeWindow(const char* cls, HWND parent, DWORD style) {
  return CreateWindowExA(0, cls, "", style, 0, 0, 100, 100, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

casement::TForm* g_form = nullptr;
HWND g_bound = nullptr;
HWND g_raw = nullptr;
HWND g_form_parent = nullptr;
HWND g_raw_parent = nullptr;

Scenario dispatch(
    "dispatch: SendMessageA of a user message", 200000,
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_bound, WM_APP + 1, i, 0);
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_raw, WM_APP + 1, i, 0);
    },
    [] {
      casement::RunTimeCreation = 1;
      g_bound = MakeWindow("TForm", nullptr, WS_OVERLAPPEDWINDOW);
      casement::RunTimeCreation = 0;
      g_raw = MakeWindow(RawClass(), nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      DestroyWindow(g_bound);
      DestroyWindow(g_raw);
    });

// A form that made its own window also carries its tooltip's subclass (TTF_SUBCLASS), which
// comctl32 looks up in a window property on every message.
Scenario dispatch_tooltip(
    "dispatch: the same to a form with its tooltip", 20000,
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_form->Handle(), WM_APP + 1, i, 0);
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_raw, WM_APP + 1, i, 0);
    },
    [] {
      g_form = new casement::TForm();
      g_form->CreateWnd();
      g_raw = MakeWindow(RawClass(), nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      delete g_form;
      DestroyWindow(g_raw);
    });

Scenario creation(
    "creation: child window, created and destroyed", 2000,
    [](int n) {
      for (int i = 0; i < n; ++i)
        DestroyWindow(MakeWindow("TForm", g_form_parent, WS_CHILD | WS_VISIBLE));
    },
    [](int n) {
      for (int i = 0; i < n; ++i)
        DestroyWindow(MakeWindow(RawClass(), g_raw_parent, WS_CHILD | WS_VISIBLE));
    },
    [] {
      casement::RunTimeCreation = 1;
      g_form_parent = MakeWindow("TForm", nullptr, WS_OVERLAPPEDWINDOW);
      g_raw_parent = MakeWindow(RawClass(), nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      DestroyWindow(g_form_parent);
      DestroyWindow(g_raw_parent);
      casement::RunTimeCreation = 0;
    });

}  // namespace
