// Dispatch scenarios: messages to a form that made its own window, with its tooltip, against the
// same messages to a raw DefWindowProcA window. The tool is registered without TTF_SUBCLASS, so an
// ordinary message costs the class window procedure's own work only; mouse messages also pay the
// relay to the tooltip (TTM_RELAYEVENT).
#include <windows.h>
#include <commctrl.h>


#include "bench/bench.h"
#include "core/window_class.h"
#include "forms/form.h"

namespace {

using casement_bench::Scenario;

casement::TForm* g_form = nullptr;
HWND g_raw = nullptr;

HWND RawWindow() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementBenchDispatchRaw";
    wc.cbWndExtra = sizeof(void*);
    wc.style = CS_DBLCLKS;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    if (!RegisterClassExA(&wc))
      casement_bench::Fail("the raw window class could not be registered");
    return "CasementBenchDispatchRaw";
  }();
  return CreateWindowExA(WS_EX_CONTROLPARENT, name, "", WS_OVERLAPPEDWINDOW, 0, 0, 350, 250,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Both windows exist, the form is bound to its own and its tooltip holds the form's tool,
// registered without TTF_SUBCLASS.
void MakeWindows() {
  g_form = new casement::TForm();
  g_form->Hint("a hint, so that mouse messages are relayed");
  g_form->CreateWnd();
  HWND w = g_form->Handle();
  if (!w || casement::ControlFromHandle(w) != g_form)
    casement_bench::Fail("the form did not make its window");
  HWND tip = g_form->ToolTipHandle();
  if (!tip || SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0) != 1)
    casement_bench::Fail("the form has no tooltip tool");
  TOOLINFOA ti{};
  ti.cbSize = casement::kToolInfoSize;
  ti.uId = reinterpret_cast<UINT_PTR>(w);
  if (!SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)))
    casement_bench::Fail("the form's tool cannot be read back");
  if (ti.uFlags & TTF_SUBCLASS) casement_bench::Fail("the form's tool subclasses its window");
  g_raw = RawWindow();
  if (!g_raw) casement_bench::Fail("the raw window could not be created");
}

// The loops sent every message to live windows: a window destroyed on the way would have made
// the sends cheap failures.
void CheckAndDestroyWindows() {
  if (!IsWindow(g_form->Handle()) || casement::ControlFromHandle(g_form->Handle()) != g_form)
    casement_bench::Fail("the form lost its window during the run");
  if (!IsWindow(g_raw)) casement_bench::Fail("the raw window was lost during the run");
  delete g_form;
  g_form = nullptr;
  DestroyWindow(g_raw);
  g_raw = nullptr;
}

// WM_USER + 1 is an ordinary message that neither side handles: both give it DefWindowProcA.
Scenario user_message(
    "dispatch: WM_USER + 1 to a form with its own window and tooltip", 200000,
    [](int n) {
      HWND w = g_form->Handle();
      for (int i = 0; i < n; ++i) SendMessageA(w, WM_USER + 1, i, 0);
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_raw, WM_USER + 1, i, 0);
    },
    MakeWindows, CheckAndDestroyWindows);

// A mouse message of a window whose tool has a text also goes to the tooltip, which finds its tool
// and restarts its show timer (SetTimer) on every move: the cost of showing hints at all, the same
// with TTF_SUBCLASS.
Scenario mouse_message(
    "dispatch: WM_MOUSEMOVE to the same, relayed to the tooltip", 50000,
    [](int n) {
      HWND w = g_form->Handle();
      for (int i = 0; i < n; ++i) SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(i & 63, 5));
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SendMessageA(g_raw, WM_MOUSEMOVE, 0, MAKELPARAM(i & 63, 5));
    },
    MakeWindows, CheckAndDestroyWindows);

}  // namespace
