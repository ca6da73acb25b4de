// List-view scenarios: sorting 100,000 rows by their text, and a virtual list view of 1,000,000
// rows showing its first page, each against the same work on a raw list view. Every run checks
// the result on both sides (the rows' order, the count and the texts the control asked for).
#include <windows.h>
#include <commctrl.h>
#ifndef PSAPI_VERSION
#define PSAPI_VERSION 2  // GetProcessMemoryInfo from kernel32
#endif
#include <psapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "controls/list_view.h"
#include "forms/form.h"

namespace {

using casement_bench::Require;
using casement_bench::Scenario;

constexpr int kSortRows = 100000;
constexpr int kVirtualRows = 1000000;

// The texts of both sides: "k" and a scrambled number, some of them equal.
std::string SortText(int i) {
  const unsigned scrambled = (static_cast<unsigned>(i) * 2654435761u) % 50000u;
  return "k" + std::to_string(scrambled);
}

// A shuffle between runs, outside the timed region: the same scrambled order on both sides.
unsigned g_salt = 1;
unsigned Shuffled(int row) {
  return (static_cast<unsigned>(row) + g_salt) * 2246822519u;
}

casement::TForm* g_form = nullptr;
casement::TListView* g_list = nullptr;
HWND g_raw = nullptr;
// The raw side's texts, found through each row's item data (its number).
std::vector<std::string> g_raw_texts;

HWND MakeRawList(HWND parent, DWORD style) {
  HWND w = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0,
                           300, 300, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
  Require(w != nullptr, "raw list view");
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_TEXT | LVCF_WIDTH;
  lvc.cx = 100;
  lvc.pszText = const_cast<char*>("column");
  Require(SendMessageA(w, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&lvc)) == 0,
          "LVM_INSERTCOLUMNA");
  return w;
}

std::string RowText(HWND list, int row) {
  char buffer[64] = {};
  LVITEMA lvi{};
  lvi.pszText = buffer;
  lvi.cchTextMax = sizeof buffer;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&lvi));
  return buffer;
}

// --- sorting ---------------------------------------------------------------------------------

void MakeSortLists() {
  g_form = new casement::TForm();
  g_form->CreateWnd();
  g_list = new casement::TListView();
  g_list->ViewStyle(2);
  g_list->Parent(g_form);
  g_list->AddColumn("column", 100, 0);
  g_raw = MakeRawList(g_form->Handle(), 0);
  Require(g_list->Handle() != nullptr, "list view window");
  g_list->BeginUpdate();
  for (int i = 0; i < kSortRows; ++i) g_list->AddItem(SortText(i));
  g_list->EndUpdate();
  g_raw_texts.clear();
  SendMessageA(g_raw, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < kSortRows; ++i) {
    g_raw_texts.push_back(SortText(i));
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT | LVIF_PARAM;
    lvi.iItem = i;
    lvi.pszText = const_cast<char*>(g_raw_texts.back().c_str());
    lvi.lParam = i;
    SendMessageA(g_raw, LVM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&lvi));
  }
  SendMessageA(g_raw, WM_SETREDRAW, TRUE, 0);
  Require(
      g_list->ItemCount() == kSortRows && SendMessageA(g_raw, LVM_GETITEMCOUNT, 0, 0) == kSortRows,
      "filling the list views");
}

void DestroySortLists() {
  delete g_list;
  g_list = nullptr;
  delete g_form;
  g_form = nullptr;
  g_raw = nullptr;
  g_raw_texts.clear();
}

// The control's order is ascending, and the library's records say the same; then both sides are
// shuffled alike for the next run.
void CheckSortedLibrary(int) {
  for (int i = 1; i < kSortRows; i += 997) {
    Require(
        lstrcmpiA(g_list->Item(i - 1)->Caption().c_str(), g_list->Item(i)->Caption().c_str()) <= 0,
        "SortBy: records in order");
    Require(RowText(g_list->Handle(), i) == g_list->Item(i)->Caption(), "SortBy: rows follow");
  }
  ++g_salt;
  g_list->CustomSort(
      [](casement::TListView*, const casement::TListViewItem* a, const casement::TListViewItem* b) {
        const unsigned ha = Shuffled(static_cast<int>(std::hash<std::string>()(a->Caption())));
        const unsigned hb = Shuffled(static_cast<int>(std::hash<std::string>()(b->Caption())));
        return ha < hb ? -1 : (ha > hb ? 1 : 0);
      });
}

int CALLBACK ShuffleRaw(LPARAM a, LPARAM b, LPARAM) {
  const unsigned ha = Shuffled(static_cast<int>(a));
  const unsigned hb = Shuffled(static_cast<int>(b));
  return ha < hb ? -1 : (ha > hb ? 1 : 0);
}

void CheckSortedRaw(int) {
  for (int i = 1; i < kSortRows; i += 997)
    Require(lstrcmpiA(RowText(g_raw, i - 1).c_str(), RowText(g_raw, i).c_str()) <= 0,
            "LVM_SORTITEMS: rows in order");
  ++g_salt;
  SendMessageA(g_raw, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&ShuffleRaw));
}

// The raw sort: the application's own texts found by each row's item data. (Under Wine 8 a
// LVM_SORTITEMSEX comparer that reads the two rows' texts by index leaves the rows unsorted: the
// control moves rows while it sorts.)
int CALLBACK CompareOwnTexts(LPARAM first, LPARAM second, LPARAM) {
  return lstrcmpiA(g_raw_texts[static_cast<size_t>(first)].c_str(),
                   g_raw_texts[static_cast<size_t>(second)].c_str());
}

void SortLibrary(int n) {
  for (int i = 0; i < n; ++i) Require(g_list->SortBy(0, -1) != 0, "SortBy");
}

Scenario list_sort(
    "list view: SortBy of 100,000 rows vs LVM_SORTITEMS", 1, &SortLibrary,
    [](int n) {
      for (int i = 0; i < n; ++i)
        Require(
            SendMessageA(g_raw, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(&CompareOwnTexts)) != 0,
            "LVM_SORTITEMS");
    },
    casement_bench::Checks{&CheckSortedLibrary, &CheckSortedRaw}, &MakeSortLists,
    &DestroySortLists);

// --- virtual mode ----------------------------------------------------------------------------

int g_asked_library = 0;
int g_asked_raw = 0;
char g_raw_row[32];

// The raw side's parent answers LVN_GETDISPINFOA itself, as the library's handler does.
LRESULT CALLBACK RawParentProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
    if (info->hdr.code == LVN_GETDISPINFOA && (info->item.mask & LVIF_TEXT)) {
      ++g_asked_raw;
      wsprintfA(g_raw_row, "row %d", info->item.iItem);
      lstrcpynA(info->item.pszText, g_raw_row, info->item.cchTextMax);
      return 0;
    }
  }
  return DefWindowProcA(w, message, wParam, lParam);
}

HWND g_raw_parent = nullptr;

long long PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
  return static_cast<long long>(counters.PagefileUsage);
}

void ShowFirstPage(HWND w) {
  InvalidateRect(w, nullptr, TRUE);
  UpdateWindow(w);
}

void MakeVirtualLists() {
  g_form = new casement::TForm();
  g_form->Width(400);
  g_form->Height(400);
  g_form->CreateWnd();
  ShowWindow(g_form->Handle(), SW_SHOWNOACTIVATE);
  g_list = new casement::TListView();
  g_list->ViewStyle(2);
  g_list->OwnerData(-1);
  g_list->Width(300);
  g_list->Height(300);
  g_list->AddColumn("column", 100, 0);
  g_list->OnData = [](casement::TListView*, int index, int, std::string* text, int*) {
    ++g_asked_library;
    char row[32];
    wsprintfA(row, "row %d", index);
    *text = row;
  };
  g_list->Parent(g_form);
  WNDCLASSA wc{};
  wc.lpfnWndProc = &RawParentProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CasementBenchOwnerDataParent";
  RegisterClassA(&wc);
  g_raw_parent = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  Require(g_list->Handle() && g_raw_parent, "virtual list view windows");
  g_raw = MakeRawList(g_raw_parent, LVS_OWNERDATA);
  // Memory with a million rows against ten, on the library's side (no records are made).
  g_list->ItemCount(10);
  const long long before = PrivateBytes();
  g_list->ItemCount(kVirtualRows);
  ShowFirstPage(g_list->Handle());
  const long long grown = PrivateBytes() - before;
  g_list->ItemCount(0);
  std::printf("%-58s %12lld B\n", "list view: memory of 1,000,000 virtual rows over 10", grown);
}

void DestroyVirtualLists() {
  DestroyWindow(g_raw_parent);
  g_raw_parent = nullptr;
  g_raw = nullptr;
  delete g_list;
  g_list = nullptr;
  delete g_form;
  g_form = nullptr;
}

Scenario list_virtual(
    "list view: 1,000,000 virtual rows, first page shown", 1,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        g_list->ItemCount(kVirtualRows);
        ShowFirstPage(g_list->Handle());
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        SendMessageA(g_raw, LVM_SETITEMCOUNT, kVirtualRows, 0);
        ShowFirstPage(g_raw);
      }
    },
    casement_bench::Checks{[](int) {
                             Require(g_list->ItemCount() == kVirtualRows, "ItemCount");
                             Require(g_asked_library > 0, "OnData asked for the first page");
                             g_asked_library = 0;
                             g_list->ItemCount(0);
                           },
                           [](int) {
                             Require(SendMessageA(g_raw, LVM_GETITEMCOUNT, 0, 0) == kVirtualRows,
                                     "LVM_SETITEMCOUNT");
                             Require(g_asked_raw > 0, "LVN_GETDISPINFOA for the first page");
                             g_asked_raw = 0;
                             SendMessageA(g_raw, LVM_SETITEMCOUNT, 0, 0);
                           }},
    &MakeVirtualLists, &DestroyVirtualLists);

}  // namespace
