// Core scenarios: message dispatch to a bound form; child forms made at run time and by code; a
// form object that gets no window.
#include <windows.h>

#include "bench/bench.h"
#include "core/window_class.h"
#include "forms/form.h"

namespace {

using casement_bench::Require;
using casement_bench::Scenario;

// An ordinary message that neither side handles itself: both give it default processing. (Not
// WM_APP + 1, which is the library's own MSG_LINKED and which a form answers without it.)
constexpr UINT kUserMessage = WM_USER + 1;

const char* RawClass() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementBenchRaw";
    wc.cbWndExtra = sizeof(void*);
    wc.style = CS_DBLCLKS;
    Require(RegisterClassExA(&wc) != 0, "RegisterClassExA of the raw class");
    return "CasementBenchRaw";
  }();
  return name;
}

HWND MakeWindow(const char* cls, HWND parent, DWORD style) {
  return CreateWindowExA(0, cls, "", style, 0, 0, 100, 100, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// A TForm window made by run-time creation, with its object.
HWND MakeBoundForm(HWND parent, DWORD style) {
  HWND window = MakeWindow("TForm", parent, style);
  Require(window != nullptr, "CreateWindowExA of a TForm");
  Require(casement::ControlFromHandle(window) != nullptr, "binding a TForm object to its window");
  return window;
}

HWND MakeRawWindow(HWND parent, DWORD style) {
  HWND window = MakeWindow(RawClass(), parent, style);
  Require(window != nullptr, "CreateWindowExA of the raw class");
  return window;
}

// After a run of messages: the window is still there, and a library window still has its object.
void RequireAlive(HWND window, bool bound) {
  Require(IsWindow(window) != 0, "SendMessageA to a live window");
  if (bound) Require(casement::ControlFromHandle(window) != nullptr, "keeping the form bound");
}

casement::TForm* g_form = nullptr;
HWND g_bound = nullptr;
HWND g_raw = nullptr;
HWND g_form_parent = nullptr;
HWND g_raw_parent = nullptr;

Scenario dispatch(
    "dispatch: SendMessageA of a user message", 200000,
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_bound, kUserMessage, i, 0);
      RequireAlive(g_bound, true);
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_raw, kUserMessage, i, 0);
      RequireAlive(g_raw, false);
    },
    [] {
      casement::RunTimeCreation = 1;
      g_bound = MakeBoundForm(nullptr, WS_OVERLAPPEDWINDOW);
      casement::RunTimeCreation = 0;
      g_raw = MakeRawWindow(nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      Require(DestroyWindow(g_bound) != 0, "DestroyWindow of the form");
      Require(DestroyWindow(g_raw) != 0, "DestroyWindow of the raw window");
    });

// A form that made its own window also carries its tooltip's subclass (TTF_SUBCLASS), which
// comctl32 looks up in a window property on every message.
Scenario dispatch_tooltip(
    "dispatch: the same to a form with its tooltip", 20000,
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_form->Handle(), kUserMessage, i, 0);
      RequireAlive(g_form->Handle(), true);
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_raw, kUserMessage, i, 0);
      RequireAlive(g_raw, false);
    },
    [] {
      g_form = new casement::TForm();
      g_form->CreateWnd();
      Require(g_form->Handle() != nullptr, "TForm::CreateWnd");
      Require(IsWindow(g_form->ToolTipHandle()) != 0, "the form's tooltip window");
      g_raw = MakeRawWindow(nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      delete g_form;
      Require(DestroyWindow(g_raw) != 0, "DestroyWindow of the raw window");
    });

Scenario creation(
    "creation: child window, created and destroyed", 2000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND child = MakeBoundForm(g_form_parent, WS_CHILD | WS_VISIBLE);
        Require(DestroyWindow(child) != 0, "DestroyWindow of a TForm child");
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND child = MakeRawWindow(g_raw_parent, WS_CHILD | WS_VISIBLE);
        Require(DestroyWindow(child) != 0, "DestroyWindow of a raw child");
      }
    },
    [] {
      casement::RunTimeCreation = 1;
      g_form_parent = MakeBoundForm(nullptr, WS_OVERLAPPEDWINDOW);
      g_raw_parent = MakeRawWindow(nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      Require(DestroyWindow(g_form_parent) != 0, "DestroyWindow of the parent form");
      Require(DestroyWindow(g_raw_parent) != 0, "DestroyWindow of the raw parent");
      casement::RunTimeCreation = 0;
    });

casement::TForm* g_parent_object = nullptr;

// A child form made by code: the object, its window under a form made by code, then deleted.
void FormsByCode(int n) {
  for (int i = 0; i < n; ++i) {
    auto* form = new casement::TForm();
    form->Style(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    form->Width(100);
    form->Height(100);
    form->Visible(-1);
    form->Parent(g_parent_object);
    const HWND window = form->Handle();
    Require(window && casement::ControlFromHandle(window) == form &&
                (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE),
            "a child TForm made by code, shown");
    delete form;
    Require(!IsWindow(window), "destroying the child TForm with its object");
  }
}

void RawChildren(int n) {
  for (int i = 0; i < n; ++i) {
    HWND child = MakeRawWindow(g_raw_parent, WS_CHILD | WS_VISIBLE);
    Require(DestroyWindow(child) != 0, "DestroyWindow of a raw child");
  }
}

Scenario creation_by_code(
    "creation: child TForm by code against a raw child window", 2000, &FormsByCode, &RawChildren,
    [] {
      g_parent_object = new casement::TForm();
      g_parent_object->CreateWnd();
      Require(g_parent_object->Handle() != nullptr, "the parent form");
      g_raw_parent = MakeRawWindow(nullptr, WS_OVERLAPPEDWINDOW);
    },
    [] {
      delete g_parent_object;
      g_parent_object = nullptr;
      Require(DestroyWindow(g_raw_parent) != 0, "DestroyWindow of the raw parent");
    });

// What a form object costs before it has a window (its fonts, brushes, menus, icon, cursor and
// canvas), against one whole raw child window.
Scenario form_object(
    "creation: TForm without a window against a raw child window", 2000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        casement::TForm form;
        Require(!form.Handle() && form.Width() == 350 && form.Color() == GetSysColor(COLOR_BTNFACE),
                "constructing a TForm");
      }
    },
    &RawChildren, [] { g_raw_parent = MakeRawWindow(nullptr, WS_OVERLAPPEDWINDOW); },
    [] { Require(DestroyWindow(g_raw_parent) != 0, "DestroyWindow of the raw parent"); });

}  // namespace
