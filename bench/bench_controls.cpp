// Controls scenarios: a message to a bound button, filling a list view (with images too),
// run-time creation and creation by code of both controls, each against the same work on the
// system classes, and the USER handles a control made by code holds. Every scenario requires that
// its windows and items exist.
#include <windows.h>
#include <commctrl.h>
#ifndef PSAPI_VERSION
#define PSAPI_VERSION 2  // GetProcessMemoryInfo from kernel32
#endif
#include <psapi.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "controls/button.h"
#include "controls/list_view.h"
#include "core/window_class.h"
#include "forms/form.h"

namespace {

using casement_bench::Scenario;

constexpr int kItems = 10000;

using casement_bench::Require;

HWND MakeChild(const char* cls, HWND parent, DWORD style = WS_CHILD | WS_VISIBLE) {
  return CreateWindowExA(0, cls, "", style, 0, 0, 200, 100, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// Run-time creation of one window of a library class.
HWND MakeRunTime(const char* cls, HWND parent, DWORD style = WS_CHILD | WS_VISIBLE) {
  casement::RunTimeCreation = 1;
  HWND window = MakeChild(cls, parent, style);
  casement::RunTimeCreation = 0;
  return window;
}

HWND g_parent = nullptr;

void MakeParent() {
  g_parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  Require(g_parent != nullptr, "parent window");
}

void DestroyParent() {
  DestroyWindow(g_parent);
  g_parent = nullptr;
}

// --- a message to a button -----------------------------------------------------------------

HWND g_button = nullptr;
HWND g_raw_button = nullptr;
casement::TButton* g_coded_button = nullptr;
casement::TForm* g_form = nullptr;

// A run-time created button and a raw one under the same parent.
void MakeButtons() {
  MakeParent();
  g_button = MakeRunTime("TButton", g_parent);
  g_raw_button = MakeChild("Button", g_parent);
  Require(g_button && casement::ControlFromHandle(g_button) && g_raw_button, "button windows");
}

void DestroyButtons() {
  DestroyParent();
  Require(!IsWindow(g_button) && !IsWindow(g_raw_button), "button windows destroyed");
}

void SendMessages(HWND window, UINT message, int n) {
  LRESULT sum = 0;
  for (int i = 0; i < n; ++i) sum += SendMessageA(window, message, 0, 0);
  casement_bench::KeepAlive(&sum);
}

void SendUserMessages(HWND window, int n) {
  SendMessages(window, BM_GETSTATE, n);
}

Scenario button_message(
    "button: BM_GETSTATE to a bound button", 200000, [](int n) { SendUserMessages(g_button, n); },
    [](int n) { SendUserMessages(g_raw_button, n); }, &MakeButtons, &DestroyButtons);

// A message the system procedure hands on to DefWindowProcA.
Scenario button_app_message(
    "button: WM_APP to a bound button", 200000, [](int n) { SendMessages(g_button, WM_APP, n); },
    [](int n) { SendMessages(g_raw_button, WM_APP, n); }, &MakeButtons, &DestroyButtons);

// A button made by code also carries its tooltip's subclass (TTF_SUBCLASS): comctl32 looks its
// data up in a window property on every message.
Scenario button_message_coded(
    "button: the same to a button made by code", 20000,
    [](int n) { SendUserMessages(g_coded_button->Handle(), n); },
    [](int n) { SendUserMessages(g_raw_button, n); },
    [] {
      g_form = new casement::TForm();
      g_form->CreateWnd();
      g_coded_button = new casement::TButton();
      g_coded_button->Parent(g_form);
      g_raw_button = MakeChild("Button", g_form->Handle());
      Require(g_coded_button->Handle() && g_raw_button, "button windows");
    },
    [] {
      delete g_coded_button;
      delete g_form;
    });

// --- filling a list view -------------------------------------------------------------------

casement::TListView* g_list = nullptr;
HWND g_raw_list = nullptr;

void FillLibrary(int n) {
  g_list->BeginUpdate();
  for (int i = 0; i < n; ++i) g_list->AddItem("item");
  g_list->EndUpdate();
  Require(g_list->ItemCount() == n && g_list->Item(n - 1), "AddItem");
  g_list->ClearItems();
}

void FillRaw(int n) {
  static char text[] = "item";
  SendMessageA(g_raw_list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < n; ++i) {
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    lvi.iItem = i;
    lvi.pszText = text;
    lvi.cchTextMax = 4;
    SendMessageA(g_raw_list, LVM_INSERTITEMA, static_cast<WPARAM>(i),
                 reinterpret_cast<LPARAM>(&lvi));
  }
  SendMessageA(g_raw_list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(g_raw_list, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
  Require(SendMessageA(g_raw_list, LVM_GETITEMCOUNT, 0, 0) == n, "LVM_INSERTITEMA");
  SendMessageA(g_raw_list, LVM_DELETEALLITEMS, 0, 0);
}

// The raw control gets the font and image lists the library's has (the library gives only
// those that hold images), so both measure the same control doing the same work.
void GiveRawTheSameLooks() {
  SendMessageA(g_raw_list, WM_SETFONT, reinterpret_cast<WPARAM>(g_list->Font.Handle()), 0);
  for (int kind : {LVSIL_NORMAL, LVSIL_SMALL, LVSIL_STATE})
    SendMessageA(g_raw_list, LVM_SETIMAGELIST, static_cast<WPARAM>(kind),
                 SendMessageA(g_list->Handle(), LVM_GETIMAGELIST, static_cast<WPARAM>(kind), 0));
}

// Private bytes of the process (PagefileUsage).
long long PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<long long>(counters.PagefileUsage);
}

// Memory per item: what the library keeps beside the control (the records of a list view
// without window) against what the control keeps for a row (a raw list view). Private bytes grow
// in large steps, so both use 10,000 items; the raw list stays filled until both are measured.
void PrintMemoryPerItem() {
  static char text[] = "item";
  long long before = PrivateBytes();
  SendMessageA(g_raw_list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < kItems; ++i) {
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    lvi.iItem = i;
    lvi.pszText = text;
    lvi.cchTextMax = 4;
    SendMessageA(g_raw_list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
  }
  SendMessageA(g_raw_list, WM_SETREDRAW, TRUE, 0);
  const long long row = PrivateBytes() - before;
  before = PrivateBytes();
  auto* records = new casement::TListView();
  for (int i = 0; i < kItems; ++i) records->AddItem("item");
  const long long record = PrivateBytes() - before;
  Require(records->ItemCount() == kItems && records->Item(kItems - 1), "AddItem (memory)");
  Require(SendMessageA(g_raw_list, LVM_GETITEMCOUNT, 0, 0) == kItems, "LVM_INSERTITEMA (memory)");
  delete records;
  SendMessageA(g_raw_list, LVM_DELETEALLITEMS, 0, 0);
  std::printf("%-58s %12.1f B %12.1f B %7.2f\n", "list view: bytes per item, record vs control row",
              static_cast<double>(record) / kItems, static_cast<double>(row) / kItems,
              row > 0 ? static_cast<double>(record) / static_cast<double>(row) : 0.0);
}

Scenario list_fill(
    "list view: AddItem x10000 in BeginUpdate/EndUpdate", kItems, &FillLibrary, &FillRaw,
    [] {
      MakeParent();
      HWND window = MakeRunTime("TListView", g_parent, WS_CHILD | WS_VISIBLE | LVS_REPORT);
      g_list = static_cast<casement::TListView*>(casement::ControlFromHandle(window));
      g_raw_list = MakeChild(WC_LISTVIEWA, g_parent,
                             WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS);
      Require(g_list && g_raw_list, "list view windows");
      g_list->AddColumn("column", 100, 0);
      LVCOLUMNA lvc{};
      lvc.mask = LVCF_TEXT | LVCF_WIDTH;
      lvc.cx = 100;
      lvc.pszText = const_cast<char*>("column");
      SendMessageA(g_raw_list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&lvc));
      GiveRawTheSameLooks();
      PrintMemoryPerItem();
    },
    [] {
      DestroyParent();
      g_list = nullptr;
    });

// The same on a list view made by code, whose tooltip subclasses it (see button above).
Scenario list_fill_coded(
    "list view: the same on a list view made by code", 1000, &FillLibrary, &FillRaw,
    [] {
      g_form = new casement::TForm();
      g_form->CreateWnd();
      g_list = new casement::TListView();
      g_list->ViewStyle(2);
      g_list->Parent(g_form);
      g_raw_list = MakeChild(WC_LISTVIEWA, g_form->Handle(),
                             WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS);
      Require(g_list->Handle() && g_raw_list, "list view windows");
      GiveRawTheSameLooks();
    },
    [] {
      delete g_list;
      g_list = nullptr;
      delete g_form;
    });

// --- filling rows with images ----------------------------------------------------------------

// Each row gets an image of its own after its insertion: the library finds the record's row for
// ImageIndex, the raw side knows it. Both leave the filled control to the check.
int ImageFor(int row) {
  return row % 7 + 1;
}

void FillWithImagesLibrary(int n) {
  g_list->BeginUpdate();
  for (int i = 0; i < n; ++i) {
    Require(g_list->AddItem("item") == i, "AddItem");
    g_list->Item(i)->ImageIndex(ImageFor(i));
  }
  g_list->EndUpdate();
}

void FillWithImagesRaw(int n) {
  static char text[] = "item";
  SendMessageA(g_raw_list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < n; ++i) {
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    lvi.iItem = i;
    lvi.pszText = text;
    lvi.cchTextMax = 4;
    Require(SendMessageA(g_raw_list, LVM_INSERTITEMA, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&lvi)) == i,
            "LVM_INSERTITEMA");
    LVITEMA image{};
    image.mask = LVIF_IMAGE;
    image.iItem = i;
    image.iImage = ImageFor(i);
    Require(SendMessageA(g_raw_list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&image)) != 0,
            "LVM_SETITEMA");
  }
  SendMessageA(g_raw_list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(g_raw_list, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// Every row of the control holds its image (ImageIndex itself returns nothing), then the rows go.
void RequireRowImages(HWND window, int n, const char* what) {
  Require(SendMessageA(window, LVM_GETITEMCOUNT, 0, 0) == n, what);
  for (int i = 0; i < n; ++i) {
    LVITEMA lvi{};
    lvi.mask = LVIF_IMAGE;
    lvi.iItem = i;
    lvi.iImage = -1;
    SendMessageA(window, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
    Require(lvi.iImage == ImageFor(i), what);
  }
}

Scenario list_images(
    "list view: 10,000 rows with images (AddItem, ImageIndex)", kItems, &FillWithImagesLibrary,
    &FillWithImagesRaw,
    casement_bench::Checks{[](int n) {
                             RequireRowImages(g_list->Handle(), n, "ImageIndex of every row");
                             for (int i = 0; i < n; ++i)
                               Require(g_list->Item(i)->ImageIndex() == ImageFor(i),
                                       "ImageIndex of every record");
                             g_list->ClearItems();
                           },
                           [](int n) {
                             RequireRowImages(g_raw_list, n, "LVM_SETITEMA of every row");
                             SendMessageA(g_raw_list, LVM_DELETEALLITEMS, 0, 0);
                           }},
    [] {
      MakeParent();
      HWND window = MakeRunTime("TListView", g_parent, WS_CHILD | WS_VISIBLE | LVS_REPORT);
      g_list = static_cast<casement::TListView*>(casement::ControlFromHandle(window));
      g_raw_list = MakeChild(WC_LISTVIEWA, g_parent,
                             WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS);
      Require(g_list && g_raw_list, "list view windows");
      g_list->AddColumn("column", 100, 0);
      LVCOLUMNA lvc{};
      lvc.mask = LVCF_TEXT | LVCF_WIDTH;
      lvc.cx = 100;
      lvc.pszText = const_cast<char*>("column");
      SendMessageA(g_raw_list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&lvc));
      GiveRawTheSameLooks();
    },
    [] {
      DestroyParent();
      g_list = nullptr;
    });

// --- run-time creation ---------------------------------------------------------------------

void CreateAndDestroy(const char* cls, bool library, DWORD style, int n) {
  if (library) casement::RunTimeCreation = 1;
  for (int i = 0; i < n; ++i) {
    HWND window = MakeChild(cls, g_parent, style);
    Require(window && (!library || casement::ControlFromHandle(window)), cls);
    DestroyWindow(window);
  }
  casement::RunTimeCreation = 0;
}

Scenario button_creation(
    "creation: run-time button against a raw \"Button\"", 2000,
    [](int n) { CreateAndDestroy("TButton", true, WS_CHILD | WS_VISIBLE, n); },
    [](int n) { CreateAndDestroy("Button", false, WS_CHILD | WS_VISIBLE, n); }, &MakeParent,
    &DestroyParent);

Scenario list_creation(
    "creation: run-time list view against a raw list view", 1000,
    [](int n) { CreateAndDestroy("TListView", true, WS_CHILD | WS_VISIBLE | LVS_REPORT, n); },
    [](int n) { CreateAndDestroy(WC_LISTVIEWA, false, WS_CHILD | WS_VISIBLE | LVS_REPORT, n); },
    &MakeParent, &DestroyParent);

// --- creation by code ----------------------------------------------------------------------
// The object made, given a form made by code as its parent (which creates and shows its window),
// and deleted, against the same window of the system class made and destroyed under that form.

casement::TForm* g_code_parent = nullptr;

// Shown by its own style (the parent form stays hidden).
bool Shown(HWND window) {
  return window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE);
}

void MakeCodeParent() {
  g_code_parent = new casement::TForm();
  g_code_parent->CreateWnd();
  Require(g_code_parent->Handle() != nullptr, "the parent form");
}

void DestroyCodeParent() {
  delete g_code_parent;
  g_code_parent = nullptr;
}

template <class T>
void ControlsByCode(int n) {
  for (int i = 0; i < n; ++i) {
    auto* control = new T();
    control->Parent(g_code_parent);
    const HWND window = control->Handle();
    Require(Shown(window) && casement::ControlFromHandle(window) == control,
            "a control made by code, shown");
    delete control;
    Require(!IsWindow(window), "destroying the control's window with its object");
  }
}

struct RawControl {
  const char* cls;
  DWORD exStyle;
  DWORD style;
  int width;
  int height;
};

// The windows the library's constructors describe: TButton and TListView.
constexpr RawControl kRawButton{"Button", 0,
                                WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                    WS_TABSTOP,
                                75, 25};
constexpr RawControl kRawListView{WC_LISTVIEWA, WS_EX_CLIENTEDGE,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
                                      WS_TABSTOP | LVS_SHAREIMAGELISTS,
                                  221, 121};

void RawControls(const RawControl& raw, int n) {
  for (int i = 0; i < n; ++i) {
    HWND window = CreateWindowExA(raw.exStyle, raw.cls, "", raw.style, 0, 0, raw.width,
                                  raw.height, g_code_parent->Handle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    Require(Shown(window), raw.cls);
    Require(DestroyWindow(window) != 0, "DestroyWindow of a raw control");
  }
}

Scenario button_by_code(
    "creation: button by code against a raw \"Button\"", 2000,
    &ControlsByCode<casement::TButton>, [](int n) { RawControls(kRawButton, n); }, &MakeCodeParent,
    &DestroyCodeParent);

Scenario list_by_code(
    "creation: list view by code against a raw list view", 1000,
    &ControlsByCode<casement::TListView>, [](int n) { RawControls(kRawListView, n); },
    &MakeCodeParent, &DestroyCodeParent);

// --- USER handles per control -------------------------------------------------------------
// The USER handles a control made by code and shown holds: the windows of the thread (with their
// descendants; a tooltip is a top-level window of its own) and the live menus, counted before and
// after making a batch of controls, against as many raw windows of the system class.

constexpr int kBatch = 50;
// Wine's USER handles: a table index in the low word (index * 2 + 0x20); a handle whose high word
// is 0 stands for any generation.
constexpr UINT kFirstUserHandle = 0x0020;
constexpr UINT kLastUserHandle = 0xFFEF;

BOOL CALLBACK CountOne(HWND, LPARAM count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

BOOL CALLBACK CountTree(HWND window, LPARAM count) {
  CountOne(window, count);
  EnumChildWindows(window, CountOne, count);
  return TRUE;
}

int UserHandles() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountTree, reinterpret_cast<LPARAM>(&count));
  for (UINT low = kFirstUserHandle; low <= kLastUserHandle; low += 2)
    if (IsMenu(reinterpret_cast<HMENU>(static_cast<uintptr_t>(low)))) ++count;
  return count;
}

// Each control is given its parent after prepare, when given, has set it up.
template <class T>
double HandlesPerControl(void (*prepare)(T*) = nullptr) {
  MakeCodeParent();
  const int before = UserHandles();
  std::vector<T*> controls;
  for (int i = 0; i < kBatch; ++i) {
    auto* control = new T();
    if (prepare) prepare(control);
    control->Parent(g_code_parent);
    Require(Shown(control->Handle()) && casement::ControlFromHandle(control->Handle()) == control,
            "a control made by code and shown");
    controls.push_back(control);
  }
  const int after = UserHandles();
  for (T* control : controls) delete control;
  Require(UserHandles() == before, "deleting the controls gives their USER handles back");
  DestroyCodeParent();
  return static_cast<double>(after - before) / kBatch;
}

double RawHandlesPerWindow(const RawControl& raw) {
  MakeCodeParent();
  const int before = UserHandles();
  std::vector<HWND> windows;
  for (int i = 0; i < kBatch; ++i) {
    windows.push_back(CreateWindowExA(raw.exStyle, raw.cls, "", raw.style, 0, 0, raw.width,
                                      raw.height, g_code_parent->Handle(), nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
    Require(Shown(windows.back()), raw.cls);
  }
  const int after = UserHandles();
  for (HWND window : windows) Require(DestroyWindow(window) != 0, "DestroyWindow of a raw window");
  DestroyCodeParent();
  return static_cast<double>(after - before) / kBatch;
}

void AsChildForm(casement::TForm* form) {
  form->Style(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  form->Visible(-1);
}

constexpr RawControl kRawChildWindow{"Static", 0, WS_CHILD | WS_VISIBLE, 350, 250};

casement_bench::Figure button_handles(
    "USER handles: button by code, shown (raw: \"Button\")",
    [] { return HandlesPerControl<casement::TButton>(); },
    [] { return RawHandlesPerWindow(kRawButton); });

casement_bench::Figure list_handles(
    "USER handles: list view by code, shown (raw: list view)",
    [] { return HandlesPerControl<casement::TListView>(); },
    [] { return RawHandlesPerWindow(kRawListView); });

casement_bench::Figure form_handles(
    "USER handles: child TForm by code, shown (raw: a window)",
    [] { return HandlesPerControl<casement::TForm>(&AsChildForm); },
    [] { return RawHandlesPerWindow(kRawChildWindow); });

}  // namespace
