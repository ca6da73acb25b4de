// Check box and radio button scenarios: a message to a bound control against the same message to
// a raw "Button" of that style, and creation by code (the Parent setter) against a raw
// CreateWindowExA with the same font. Every scenario requires its windows to exist.
#include <windows.h>

#include "bench/bench.h"
#include "bench/parent_form.h"
#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "forms/form.h"

namespace {

using casement_bench::DestroyParentForm;
using casement_bench::MakeParentForm;
using casement_bench::ParentForm;
using casement_bench::Require;
using casement_bench::Scenario;

HWND g_bound = nullptr;
HWND g_raw = nullptr;
casement::TControl* g_control = nullptr;
void (*g_free)(casement::TControl*) = nullptr;

HWND MakeRaw(DWORD type) {
  return CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, 0, 0, 97, 17,
                         ParentForm()->Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
}

template <class T>
void FreeAs(casement::TControl* control) {
  delete static_cast<T*>(control);
}

// A control made by code on the form and a raw button of its type beside it.
template <class T>
void MakePair(DWORD type) {
  MakeParentForm();
  auto* control = new T();
  control->Parent(ParentForm());
  g_control = control;
  g_free = &FreeAs<T>;
  g_bound = control->Handle();
  g_raw = MakeRaw(type);
  Require(g_bound && g_raw, "the bound and the raw window");
}

void DestroyPair() {
  g_free(g_control);
  g_control = nullptr;
  DestroyParentForm();
}

// BM_GETCHECK, each answer required to be the state set up (checked).
void GetChecks(HWND window, int n) {
  for (int i = 0; i < n; ++i)
    Require(SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED, "BM_GETCHECK");
}

void CheckBoth() {
  SendMessageA(g_bound, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(g_raw, BM_SETCHECK, BST_CHECKED, 0);
}

Scenario check_box_message(
    "check box: BM_GETCHECK to a bound check box", 20000, [](int n) { GetChecks(g_bound, n); },
    [](int n) { GetChecks(g_raw, n); },
    [] {
      MakePair<casement::TCheckBox>(BS_AUTOCHECKBOX);
      CheckBoth();
    },
    &DestroyPair);

Scenario radio_button_message(
    "radio button: BM_GETCHECK to a bound radio button", 20000,
    [](int n) { GetChecks(g_bound, n); }, [](int n) { GetChecks(g_raw, n); },
    [] {
      MakePair<casement::TRadioButton>(BS_RADIOBUTTON);
      CheckBoth();
    },
    &DestroyPair);

// Creation by code: the object, its window through the Parent setter (font, mirror, tooltip),
// and its destruction; the raw side creates, gives the same font and destroys.
template <class T>
void CreateByCode(int n) {
  for (int i = 0; i < n; ++i) {
    auto* control = new T();
    control->Parent(ParentForm());
    Require(control->Handle() != nullptr, "the Parent setter's window");
    delete control;
  }
}

void CreateRaw(DWORD type, int n) {
  HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  for (int i = 0; i < n; ++i) {
    HWND window = MakeRaw(type);
    Require(window != nullptr, "CreateWindowExA of a \"Button\"");
    SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    DestroyWindow(window);
  }
  DeleteObject(font);
}

Scenario check_box_creation(
    "creation: check box by code against a raw \"Button\"", 1000,
    &CreateByCode<casement::TCheckBox>, [](int n) { CreateRaw(BS_AUTOCHECKBOX, n); },
    &MakeParentForm, &DestroyParentForm);

Scenario radio_button_creation(
    "creation: radio button by code against a raw \"Button\"", 1000,
    &CreateByCode<casement::TRadioButton>, [](int n) { CreateRaw(BS_RADIOBUTTON, n); },
    &MakeParentForm, &DestroyParentForm);

}  // namespace
