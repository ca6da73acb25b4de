// A report list view with two columns on a form, filled with rows of a caption and one sub-item
// each: 10,000 rows inside BeginUpdate/EndUpdate, and 100,000 rows added and then cleared. The
// raw side is a system list view on a DefWindowProcA window doing the same inserts with redraw
// off. Both sides take their texts from the same prepared tables, so the timed work is the list
// work alone, and every run checks its rows (count, and the texts of both cells of sampled rows).
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "bench/bench.h"
#include "controls/list_view.h"
#include "forms/form.h"

namespace {

using casement_bench::Require;
using casement_bench::Scenario;

constexpr int kRows = 10000;
constexpr int kManyRows = 100000;
// Every kSample-th row (and the last) is read back.
constexpr int kSample = 499;

std::vector<std::string> g_captions;
std::vector<std::string> g_cells;

void MakeTexts(int n) {
  g_captions.clear();
  g_cells.clear();
  for (int i = 0; i < n; ++i) {
    g_captions.push_back("row " + std::to_string(i));
    g_cells.push_back("cell " + std::to_string(i * 7));
  }
}

casement::TForm* g_form = nullptr;
casement::TListView* g_list = nullptr;
HWND g_raw_parent = nullptr;
HWND g_raw_list = nullptr;

const char* RawParentClass() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementBenchListParent";
    wc.style = CS_DBLCLKS;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    Require(RegisterClassExA(&wc) != 0, "RegisterClassExA of the raw parent");
    return "CasementBenchListParent";
  }();
  return name;
}

void InsertRawColumn(int index, const char* caption) {
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  lvc.cx = 100;
  lvc.pszText = const_cast<char*>(caption);
  lvc.iSubItem = index;
  Require(SendMessageA(g_raw_list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&lvc)) == index,
          "LVM_INSERTCOLUMNA");
}

void MakeLists(int rows) {
  MakeTexts(rows);
  g_form = new casement::TForm();
  g_form->CreateWnd();
  g_list = new casement::TListView();
  g_list->ViewStyle(2);
  g_list->Width(300);
  g_list->Height(200);
  g_list->Parent(g_form);
  Require(g_list->Handle() != nullptr, "the list view's window");
  Require(g_list->AddColumn("caption", 100, 0) == 0 && g_list->AddColumn("cell", 100, 0) == 1,
          "AddColumn");
  g_raw_parent = CreateWindowExA(WS_EX_CONTROLPARENT, RawParentClass(), "", WS_OVERLAPPEDWINDOW,
                                 0, 0, 350, 250, nullptr, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
  Require(g_raw_parent != nullptr, "the raw parent window");
  g_raw_list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT |
                                   LVS_SHAREIMAGELISTS,
                               0, 0, 300, 200, g_raw_parent, nullptr, GetModuleHandleA(nullptr),
                               nullptr);
  Require(g_raw_list != nullptr, "the raw list view");
  SendMessageA(g_raw_list, WM_SETFONT, reinterpret_cast<WPARAM>(g_list->Font.Handle()), 0);
  InsertRawColumn(0, "caption");
  InsertRawColumn(1, "cell");
}

void DestroyLists() {
  delete g_list;
  g_list = nullptr;
  delete g_form;
  g_form = nullptr;
  DestroyWindow(g_raw_parent);
  g_raw_parent = nullptr;
  g_raw_list = nullptr;
}

std::string CellText(HWND list, int row, int column) {
  char buffer[32] = {};
  LVITEMA lvi{};
  lvi.iSubItem = column;
  lvi.pszText = buffer;
  lvi.cchTextMax = sizeof buffer;
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&lvi));
  return buffer;
}

// The control holds n rows whose two cells are the prepared texts; the library's records say the
// same.
void RequireRows(HWND list, int n, bool records) {
  Require(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0) == n, "the row count");
  for (int i = 0; i < n; i = (i + kSample < n || i == n - 1) ? i + kSample : n - 1) {
    const size_t k = static_cast<size_t>(i);
    Require(CellText(list, i, 0) == g_captions[k] && CellText(list, i, 1) == g_cells[k],
            "the texts of a row");
    if (records) {
      const casement::TListViewItem* item = g_list->Item(i);
      Require(item && item->Caption() == g_captions[k] && item->SubItemCount() == 1 &&
                  item->SubItem(0)->Caption() == g_cells[k],
              "the records of a row");
    }
  }
}

void FillLibrary(int n) {
  g_list->BeginUpdate();
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    Require(g_list->AddItem(g_captions[k]) == i, "AddItem");
    Require(g_list->AddSubItem(i, g_cells[k]) != 0, "AddSubItem");
  }
  g_list->EndUpdate();
}

void FillRaw(int n) {
  SendMessageA(g_raw_list, WM_SETREDRAW, FALSE, 0);
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    lvi.iItem = i;
    lvi.lParam = i;
    lvi.pszText = const_cast<char*>(g_captions[k].c_str());
    lvi.cchTextMax = static_cast<int>(g_captions[k].size());
    Require(SendMessageA(g_raw_list, LVM_INSERTITEMA, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(&lvi)) == i,
            "LVM_INSERTITEMA");
    LVITEMA cell{};
    cell.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
    cell.iItem = i;
    cell.iSubItem = 1;
    cell.pszText = const_cast<char*>(g_cells[k].c_str());
    cell.cchTextMax = static_cast<int>(g_cells[k].size());
    Require(SendMessageA(g_raw_list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&cell)) != 0,
            "LVM_SETITEMA");
  }
  SendMessageA(g_raw_list, WM_SETREDRAW, TRUE, 0);
  RedrawWindow(g_raw_list, nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ClearLibrary() {
  Require(g_list->ClearItems() != 0 && g_list->ItemCount() == 0 && !g_list->Item(0),
          "ClearItems");
}

void ClearRaw() {
  Require(SendMessageA(g_raw_list, LVM_DELETEALLITEMS, 0, 0) != 0 &&
              SendMessageA(g_raw_list, LVM_GETITEMCOUNT, 0, 0) == 0,
          "LVM_DELETEALLITEMS");
}

Scenario fill(
    "list view on a form: 10,000 rows x 2 columns in BeginUpdate/EndUpdate", kRows, &FillLibrary,
    &FillRaw,
    casement_bench::Checks{[](int n) {
                             RequireRows(g_list->Handle(), n, true);
                             ClearLibrary();
                           },
                           [](int n) {
                             RequireRows(g_raw_list, n, false);
                             ClearRaw();
                           }},
    [] { MakeLists(kRows); }, &DestroyLists);

// The whole cycle is timed: the rows go in, are checked (a sample: a few hundred messages beside
// the 200,000 of the fill) and are cleared.
Scenario fill_and_clear(
    "list view on a form: 100,000 rows x 2 columns added, then cleared", 1,
    [](int n) {
      for (int i = 0; i < n; ++i) {
        FillLibrary(kManyRows);
        RequireRows(g_list->Handle(), kManyRows, true);
        ClearLibrary();
      }
    },
    [](int n) {
      for (int i = 0; i < n; ++i) {
        FillRaw(kManyRows);
        RequireRows(g_raw_list, kManyRows, false);
        ClearRaw();
      }
    },
    [] { MakeLists(kManyRows); }, &DestroyLists);

}  // namespace
