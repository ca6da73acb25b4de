// Status-bar scenarios: a message to a bound status bar, and a status bar made by code, each
// against the same work on the system class. Every scenario requires that its windows exist and
// that its messages give the control's answer.
#include <windows.h>
#include <commctrl.h>

#include "bench/bench.h"
#include "bench/parent_form.h"
#include "controls/status_bar.h"
#include "forms/form.h"

namespace {

using casement_bench::DestroyParentForm;
using casement_bench::MakeParentForm;
using casement_bench::ParentForm;
using casement_bench::Require;
using casement_bench::Scenario;

casement::TStatusBar* g_bar = nullptr;
HWND g_raw_bar = nullptr;

HWND MakeRaw() {
  return CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 200,
                         19, ParentForm()->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
}

// SB_GETPARTS with no room: the control answers with its number of parts, two on both sides.
void SendGetParts(HWND window, int n) {
  LRESULT sum = 0;
  for (int i = 0; i < n; ++i) sum += SendMessageA(window, SB_GETPARTS, 0, 0);
  Require(sum == 2 * static_cast<LRESULT>(n), "SB_GETPARTS");
}

Scenario status_bar_message(
    "status bar: SB_GETPARTS to a bound status bar", 200000,
    [](int n) { SendGetParts(g_bar->Handle(), n); }, [](int n) { SendGetParts(g_raw_bar, n); },
    [] {
      MakeParentForm();
      g_bar = new casement::TStatusBar();
      g_bar->AddPanel("one", 50);
      g_bar->AddPanel("two", -1);
      g_bar->Parent(ParentForm());
      g_raw_bar = MakeRaw();
      const int edges[] = {50, -1};
      SendMessageA(g_raw_bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
      Require(g_bar->Handle() && g_raw_bar, "status bar windows");
    },
    [] {
      delete g_bar;
      g_bar = nullptr;
      DestroyParentForm();
    });

// Made by code: the object, its window with the panels and the font, its tooltip; the raw side
// makes the control and gives it the same parts, texts and font.
Scenario status_bar_creation(
    "creation: status bar by code against a raw status bar", 1000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        auto* bar = new casement::TStatusBar();
        bar->AddPanel("one", 50);
        bar->AddPanel("two", -1);
        bar->Parent(ParentForm());
        Require(bar->Handle() != nullptr, "TStatusBar window");
        delete bar;
      }
    },
    [](int n) {
      casement::TFont font;
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw();
        Require(window != nullptr, "status bar window");
        const int edges[] = {50, -1};
        SendMessageA(window, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
        SendMessageA(window, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("one"));
        SendMessageA(window, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("two"));
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), 1);
        DestroyWindow(window);
      }
    },
    &MakeParentForm, &DestroyParentForm);

}  // namespace
