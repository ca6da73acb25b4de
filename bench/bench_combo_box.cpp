// Combo-box scenarios: a message to a bound combo box, filling Items, and creation by code and at
// run time, each against the same work on the system class. Every scenario requires that its
// windows and lines exist.
#include <windows.h>

#include "bench/bench.h"
#include "controls/combo_box.h"
#include "core/linking.h"
#include "forms/form.h"

namespace {

using casement_bench::Require;
using casement_bench::Scenario;

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

casement::TForm* g_form = nullptr;
casement::TComboBox* g_combo = nullptr;
HWND g_raw = nullptr;

HWND MakeRaw() {
  return CreateWindowExA(0, "ComboBox", "", kStyle, 0, 0, 145, 200, g_form->Handle(), nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

void MakeForm() {
  g_form = new casement::TForm();
  g_form->CreateWnd();
  Require(g_form->Handle() != nullptr, "form window");
}

void MakeBoth() {
  MakeForm();
  g_combo = new casement::TComboBox();
  g_combo->Parent(g_form);
  g_raw = MakeRaw();
  Require(g_combo->Handle() && g_raw, "combo box windows");
}

void DestroyAll() {
  delete g_combo;
  g_combo = nullptr;
  delete g_form;
  g_form = nullptr;
}

void SendCounts(HWND window, int n) {
  LRESULT sum = 0;
  for (int i = 0; i < n; ++i) sum += SendMessageA(window, CB_GETCOUNT, 0, 0);
  Require(sum == 0, "CB_GETCOUNT");
}

Scenario message(
    "combo box: CB_GETCOUNT to a bound combo box", 200000,
    [](int n) { SendCounts(g_combo->Handle(), n); }, [](int n) { SendCounts(g_raw, n); }, &MakeBoth,
    &DestroyAll);

// Items.Add follows each line into the control with CB_INSERTSTRING; the raw side adds them.
Scenario fill(
    "combo box: Items.Add x1000 against CB_ADDSTRING", 1000,
    [](int n) {
      for (int i = 0; i < n; ++i) g_combo->Items.Add("line");
      Require(SendMessageA(g_combo->Handle(), CB_GETCOUNT, 0, 0) == n, "Items.Add");
      g_combo->Items.Clear();
    },
    [](int n) {
      for (int i = 0; i < n; ++i)
        SendMessageA(g_raw, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("line"));
      Require(SendMessageA(g_raw, CB_GETCOUNT, 0, 0) == n, "CB_ADDSTRING");
      SendMessageA(g_raw, CB_RESETCONTENT, 0, 0);
    },
    &MakeBoth, &DestroyAll);

Scenario by_code(
    "creation: combo box by code against a raw \"ComboBox\"", 1000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        auto* combo = new casement::TComboBox();
        combo->Parent(g_form);
        Require(combo->Handle() != nullptr, "TComboBox window");
        delete combo;
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw();
        Require(window != nullptr, "ComboBox window");
        DestroyWindow(window);
      }
    },
    &MakeForm, &DestroyAll);

Scenario run_time(
    "creation: run-time combo box against a raw \"ComboBox\"", 1000,
    [](int n) {
      casement::RunTimeCreation = 1;
      for (int i = 0; i < n; ++i) {
        HWND window = CreateWindowExA(0, "TComboBox", "", kStyle, 0, 0, 145, 200, g_form->Handle(),
                                      nullptr, GetModuleHandleA(nullptr), nullptr);
        Require(window && casement::ControlFromHandle(window), "TComboBox window");
        DestroyWindow(window);
      }
      casement::RunTimeCreation = 0;
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw();
        Require(window != nullptr, "ComboBox window");
        DestroyWindow(window);
      }
    },
    &MakeForm, &DestroyAll);

}  // namespace
