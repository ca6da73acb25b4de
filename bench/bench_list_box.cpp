// List-box scenarios: a message to a bound list box, filling Items, and creation by code and at
// run time, each against the same work on the system class. Every scenario requires that its
// windows and lines exist.
#include <windows.h>

#include "bench/bench.h"
#include "controls/list_box.h"
#include "core/linking.h"
#include "forms/form.h"

namespace {

using casement_bench::Require;
using casement_bench::Scenario;

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

casement::TForm* g_form = nullptr;
casement::TListBox* g_list = nullptr;
HWND g_raw = nullptr;

HWND MakeRaw(const char* cls = "ListBox") {
  return CreateWindowExA(WS_EX_CLIENTEDGE, cls, "", kStyle, 0, 0, 121, 97, g_form->Handle(),
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

void MakeForm() {
  g_form = new casement::TForm();
  g_form->CreateWnd();
  Require(g_form->Handle() != nullptr, "form window");
}

void MakeBoth() {
  MakeForm();
  g_list = new casement::TListBox();
  g_list->Parent(g_form);
  g_raw = MakeRaw();
  Require(g_list->Handle() && g_raw, "list box windows");
}

void DestroyAll() {
  delete g_list;
  g_list = nullptr;
  delete g_form;
  g_form = nullptr;
}

void SendCounts(HWND window, int n) {
  LRESULT sum = 0;
  for (int i = 0; i < n; ++i) sum += SendMessageA(window, LB_GETCOUNT, 0, 0);
  Require(sum == 0, "LB_GETCOUNT");
}

Scenario message(
    "list box: LB_GETCOUNT to a bound list box", 200000,
    [](int n) { SendCounts(g_list->Handle(), n); }, [](int n) { SendCounts(g_raw, n); }, &MakeBoth,
    &DestroyAll);

// Items.Add follows each line into the control with LB_INSERTSTRING; the raw side adds them.
Scenario fill(
    "list box: Items.Add x1000 against LB_ADDSTRING", 1000,
    [](int n) {
      for (int i = 0; i < n; ++i) g_list->Items.Add("line");
      Require(SendMessageA(g_list->Handle(), LB_GETCOUNT, 0, 0) == n, "Items.Add");
      g_list->Items.Clear();
    },
    [](int n) {
      for (int i = 0; i < n; ++i)
        SendMessageA(g_raw, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("line"));
      Require(SendMessageA(g_raw, LB_GETCOUNT, 0, 0) == n, "LB_ADDSTRING");
      SendMessageA(g_raw, LB_RESETCONTENT, 0, 0);
    },
    &MakeBoth, &DestroyAll);

Scenario by_code(
    "creation: list box by code against a raw \"ListBox\"", 1000,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        auto* list = new casement::TListBox();
        list->Parent(g_form);
        Require(list->Handle() != nullptr, "TListBox window");
        delete list;
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw();
        Require(window != nullptr, "ListBox window");
        DestroyWindow(window);
      }
    },
    &MakeForm, &DestroyAll);

Scenario run_time(
    "creation: run-time list box against a raw \"ListBox\"", 1000,
    [](int n) {
      casement::RunTimeCreation = 1;
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw("TListBox");
        Require(window && casement::ControlFromHandle(window), "TListBox window");
        DestroyWindow(window);
      }
      casement::RunTimeCreation = 0;
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        HWND window = MakeRaw();
        Require(window != nullptr, "ListBox window");
        DestroyWindow(window);
      }
    },
    &MakeForm, &DestroyAll);

}  // namespace
