// Progress-bar scenarios: a message to a bound progress bar, and a progress bar made by code,
// each against the same work on the system class. Every scenario requires that its windows exist
// and that its messages give the control's answer.
#include <windows.h>
#include <commctrl.h>

#include "bench/bench.h"
#include "bench/parent_form.h"
#include "controls/progress_bar.h"
#include "forms/form.h"

namespace {

using casement_bench::DestroyParentForm;
using casement_bench::MakeParentForm;
using casement_bench::ParentForm;
using casement_bench::Require;
using casement_bench::Scenario;

casement::TProgressBar* g_bar = nullptr;
HWND g_raw_bar = nullptr;

HWND MakeRaw() {
  return CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 17,
                         ParentForm()->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
}

// PBM_GETPOS: 37 on both sides.
void SendGetPos(HWND window, int n) {
  LRESULT sum = 0;
  for (int i = 0; i < n; ++i) sum += SendMessageA(window, PBM_GETPOS, 0, 0);
  Require(sum == 37 * static_cast<LRESULT>(n), "PBM_GETPOS");
}

Scenario progress_bar_message(
    "progress bar: PBM_GETPOS to a bound progress bar", 200000,
    [](int n) { SendGetPos(g_bar->Handle(), n); }, [](int n) { SendGetPos(g_raw_bar, n); },
    [] {
      MakeParentForm();
      g_bar = new casement::TProgressBar();
      g_bar->Position(37);
      g_bar->Parent(ParentForm());
      g_raw_bar = MakeRaw();
      SendMessageA(g_raw_bar, PBM_SETPOS, 37, 0);
      Require(g_bar->Handle() && g_raw_bar, "progress bar windows");
    },
    [] {
      delete g_bar;
      g_bar = nullptr;
      DestroyParentForm();
    });

// Made by code: the object, its window with range, step and position, its tooltip; the raw side
// makes the control and gives it the same.
Scenario progress_bar_creation(
    "creation: progress bar by code against a raw progress bar", 1000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        auto* bar = new casement::TProgressBar();
        bar->Max(200);
        bar->Position(50);
        bar->Parent(ParentForm());
        Require(bar->Handle() && SendMessageA(bar->Handle(), PBM_GETPOS, 0, 0) == 50,
                "TProgressBar window");
        delete bar;
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw();
        Require(window != nullptr, "progress bar window");
        SendMessageA(window, PBM_SETRANGE32, 0, 200);
        SendMessageA(window, PBM_SETSTEP, 10, 0);
        SendMessageA(window, PBM_SETPOS, 50, 0);
        Require(SendMessageA(window, PBM_GETPOS, 0, 0) == 50, "progress bar position");
        DestroyWindow(window);
      }
    },
    &MakeParentForm, &DestroyParentForm);

}  // namespace
