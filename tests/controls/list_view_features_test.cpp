// TListView against the real control: selection read back after sorting, inserting and
// deleting; stable sorting with the records reordered and the header's arrows; extended styles,
// check boxes and column properties read back; no indent without images (pixels); the virtual
// mode with a million rows.
#include <gtest/gtest.h>
#include <windows.h>
#ifndef PSAPI_VERSION
#define PSAPI_VERSION 2
#endif
#include <psapi.h>

#include <string>
#include <vector>

#include "core/control_watch.h"
#include "graphics/icon.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

// A report list view on a shown form with columns Name and Key.
struct Table {
  Table() {
    lv.ViewStyle(2);
    lv.MultiSelect(-1);
    lv.Parent(form.get());
    lv.AddColumn("Name", 80, 0);
    lv.AddColumn("Key", 60, 0);
  }
  void Add(const char* name, const char* key) { lv.AddSubItem(lv.AddItem(name), key); }
  HWND W() const { return lv.Handle(); }
  // The records' captions in order, "a b c".
  std::string Records() const {
    std::string out;
    for (int i = 0; lv.Item(i); ++i) out += (i ? " " : "") + lv.Item(i)->Caption();
    return out;
  }
  // The control's rows' captions.
  std::string Rows() const {
    std::string out;
    const int n = static_cast<int>(SendMessageA(W(), LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + CellText(W(), i, 0);
    return out;
  }
  // Rows whose LVIS_SELECTED is set, by caption.
  std::string SelectedRows() const {
    std::string out;
    for (int i = -1;
         (i = static_cast<int>(SendMessageA(W(), LVM_GETNEXTITEM, i, LVNI_SELECTED))) >= 0;)
      out += (out.empty() ? "" : " ") + CellText(W(), i, 0);
    return out;
  }
  ShownForm form;
  TListView lv;
};

int HeaderFormat(HWND listView, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0));
  HDITEMA hdi{};
  hdi.mask = HDI_FORMAT;
  SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&hdi));
  return hdi.fmt;
}

}  // namespace

TEST(ListViewSelection, ReadAndWrittenThroughTheControl) {
  Table t;
  for (const char* n : {"a", "b", "c", "d"}) t.Add(n, n);
  EXPECT_EQ(t.lv.Selected(), nullptr);
  EXPECT_EQ(t.lv.ItemIndex(), -1);
  t.lv.Selected(t.lv.Item(2));
  EXPECT_EQ(t.SelectedRows(), "c");
  EXPECT_EQ(t.lv.ItemFocused(), t.lv.Item(2));
  t.lv.Selected(1, -1);
  EXPECT_EQ(t.SelectedRows(), "b c");
  EXPECT_EQ(t.lv.SelCount(), 2);
  EXPECT_EQ(t.lv.Selected(), t.lv.Item(1));
  EXPECT_EQ(t.lv.Selected(2), -1);
  EXPECT_EQ(t.lv.Selected(3), 0);
  t.lv.ItemIndex(3);
  EXPECT_EQ(t.SelectedRows(), "d");
  t.lv.SelectAll();
  EXPECT_EQ(t.lv.SelCount(), 4);
  t.lv.ClearSelection();
  EXPECT_EQ(t.lv.SelCount(), 0);
  // Selected by the system, read by the library.
  LVITEMA lvi{};
  lvi.state = lvi.stateMask = LVIS_SELECTED;
  SendMessageA(t.W(), LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&lvi));
  EXPECT_EQ(t.lv.Selected(), t.lv.Item(0));
  t.lv.ItemFocused(t.lv.Item(3));
  EXPECT_EQ(SendMessageA(t.W(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  t.lv.Selected(nullptr);
  EXPECT_EQ(t.lv.SelCount(), 0);
  // Refused rows change nothing.
  t.lv.Selected(9, -1);
  t.lv.Selected(-1, -1);
  EXPECT_EQ(t.lv.SelCount(), 0);
}

// The selection stays with its rows through sort, insert and delete, and Selected names the
// right record each time.
TEST(ListViewSelection, FollowsTheRowsThroughSortInsertAndDelete) {
  Table t;
  for (const char* n : {"d", "b", "a", "c"}) t.Add(n, n);
  t.lv.Selected(t.lv.Item(1));  // b
  t.lv.Selected(3, -1);         // and c
  const struct {
    const char* name;
    void (*change)(TListView&);
    const char* records;
    const char* selected;
    const char* first;
  } steps[] = {
      {"sort", [](TListView& lv) { lv.SortBy(0, -1); }, "a b c d", "b c", "b"},
      {"insert", [](TListView& lv) { lv.InsertItem(0, "e"); }, "e a b c d", "b c", "b"},
      {"delete selected", [](TListView& lv) { lv.DeleteItem(2); }, "e a c d", "c", "c"},
      {"descending", [](TListView& lv) { lv.SortBy(0, 0); }, "e d c a", "c", "c"},
      {"delete before", [](TListView& lv) { lv.DeleteItem(0); }, "d c a", "c", "c"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(t.lv);
    EXPECT_EQ(t.Records(), s.records);
    EXPECT_EQ(t.Rows(), s.records);
    EXPECT_EQ(t.SelectedRows(), s.selected);
    ASSERT_NE(t.lv.Selected(), nullptr);
    EXPECT_EQ(t.lv.Selected()->Caption(), s.first);
    EXPECT_EQ(t.lv.Item(t.lv.ItemIndex()), t.lv.Selected());
  }
}

// Rows with equal keys keep their order, whichever direction; sub-items move with their rows;
// the header shows the arrow on the sorted column only.
TEST(ListViewSort, StableWithRecordsAndArrows) {
  Table t;
  const char* rows[][2] = {{"r1", "b"}, {"r2", "a"}, {"r3", "B"},
                           {"r4", "a"}, {"r5", ""},  {"r6", "b"}};
  for (const auto& r : rows) t.Add(r[0], r[1]);
  t.lv.AddItem("r7");  // no sub-item: sorts as empty
  const struct {
    int column, ascending;
    const char* order;
    int arrow0, arrow1;
  } cases[] = {
      {1, -1, "r5 r7 r2 r4 r1 r3 r6", 0, HDF_SORTUP},
      {1, 0, "r1 r3 r6 r2 r4 r5 r7", 0, HDF_SORTDOWN},
      {0, 0, "r7 r6 r5 r4 r3 r2 r1", HDF_SORTDOWN, 0},
      {1, -1, "r7 r5 r4 r2 r6 r3 r1", 0, HDF_SORTUP},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order);
    EXPECT_EQ(t.lv.SortBy(c.column, c.ascending), -1);
    EXPECT_EQ(t.Records(), c.order);
    EXPECT_EQ(t.Rows(), c.order);
    for (int i = 0; t.lv.Item(i); ++i) {
      const TListViewItem* sub = t.lv.Item(i)->SubItem(0);
      EXPECT_EQ(CellText(t.W(), i, 1), sub ? sub->Caption() : "");
    }
    EXPECT_EQ(HeaderFormat(t.W(), 0) & (HDF_SORTUP | HDF_SORTDOWN), c.arrow0);
    EXPECT_EQ(HeaderFormat(t.W(), 1) & (HDF_SORTUP | HDF_SORTDOWN), c.arrow1);
    EXPECT_EQ(t.lv.SortColumn(), c.column);
  }
  EXPECT_EQ(t.lv.SortBy(2, -1), 0);
  EXPECT_EQ(t.lv.SortBy(-1, -1), 0);
  EXPECT_EQ(t.Records(), "r7 r5 r4 r2 r6 r3 r1");
}

TEST(ListViewSort, CustomSortIsStableAndTakesTheArrowsAway) {
  Table t;
  for (const char* n : {"bb", "a", "cc", "d", "ee"}) t.Add(n, "");
  t.lv.SortBy(0, -1);
  // Longest first: equal lengths keep the order they had (a bb cc d ee).
  EXPECT_EQ(t.lv.CustomSort([](TListView*, const TListViewItem* a, const TListViewItem* b) {
    return static_cast<int>(b->Caption().size()) - static_cast<int>(a->Caption().size());
  }),
            -1);
  EXPECT_EQ(t.Records(), "bb cc ee a d");
  EXPECT_EQ(t.Rows(), "bb cc ee a d");
  EXPECT_EQ(HeaderFormat(t.W(), 0) & (HDF_SORTUP | HDF_SORTDOWN), 0);
  EXPECT_EQ(t.lv.CustomSort(nullptr), 0);
}

// A comparer that deletes the list view ends the sort: it is not called again.
TEST(ListViewSortLifetime, ComparerMayDeleteTheListView) {
  ShownForm form;
  static TListView* victim = nullptr;
  static int calls = 0;
  calls = 0;
  victim = new TListView();
  victim->Parent(form.get());
  for (int i = 0; i < 50; ++i) victim->AddItem(std::to_string(i));
  TControlWatch watch(victim);
  EXPECT_EQ(victim->CustomSort([](TListView*, const TListViewItem*, const TListViewItem*) {
    ++calls;
    delete victim;
    return 0;
  }),
            0);
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(calls, 1);
}

// A header click sorts ascending, a second one on the same column descending.
TEST(ListViewSort, AutoSortOnColumnClick) {
  Table t;
  for (const char* n : {"b", "c", "a"}) t.Add(n, n);
  t.lv.AutoSort(-1);
  HWND header = reinterpret_cast<HWND>(SendMessageA(t.W(), LVM_GETHEADER, 0, 0));
  for (const char* expected : {"a b c", "c b a", "a b c"}) {
    SCOPED_TRACE(expected);
    RECT rect{};
    SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(header, WM_LBUTTONUP, 0, at);
    const std::string before = t.Records();
    PumpUntil([&] { return t.Records() != before; }, 1000);
    EXPECT_EQ(t.Records(), expected);
    EXPECT_EQ(t.Rows(), expected);
  }
}

// Each switch sets and clears its bit, given at once or when the window is made; read back with
// LVM_GETEXTENDEDLISTVIEWSTYLE.
TEST(ListViewStyles, ExtendedStylesReadBack) {
  const struct {
    const char* name;
    void (TListView::*set)(int);
    int (TListView::*get)() const;
    DWORD bit;
  } switches[] = {
      {"RowSelect", &TListView::RowSelect, &TListView::RowSelect, LVS_EX_FULLROWSELECT},
      {"GridLines", &TListView::GridLines, &TListView::GridLines, LVS_EX_GRIDLINES},
      {"Checkboxes", &TListView::Checkboxes, &TListView::Checkboxes, LVS_EX_CHECKBOXES},
      {"HotTrack", &TListView::HotTrack, &TListView::HotTrack, LVS_EX_TRACKSELECT},
      {"HeaderDragDrop", &TListView::HeaderDragDrop, &TListView::HeaderDragDrop,
       LVS_EX_HEADERDRAGDROP},
  };
  ShownForm form;
  TListView early;
  for (const auto& s : switches) (early.*s.set)(-1);
  early.Parent(form.get());
  DWORD all = 0;
  for (const auto& s : switches) all |= s.bit;
  EXPECT_EQ(SendMessageA(early.Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & all, all);

  TListView lv;
  lv.Parent(form.get());
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    for (int value : {-1, 0, 1, 2}) {
      (lv.*s.set)(value);
      const DWORD ex =
          static_cast<DWORD>(SendMessageA(lv.Handle(), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
      EXPECT_EQ((ex & s.bit) != 0, value == -1 || value == 1) << value;
      EXPECT_EQ((ex & all & ~s.bit), 0u) << value;
      EXPECT_EQ((lv.*s.get)(), value);
    }
  }
}

TEST(ListViewStyles, CheckedReadsTheStateImage) {
  Table t;
  t.lv.Checkboxes(-1);
  for (const char* n : {"a", "b"}) t.Add(n, n);
  EXPECT_EQ(t.lv.Checked(0), 0);
  t.lv.Checked(1, -1);
  EXPECT_EQ(SendMessageA(t.W(), LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK),
            static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2)));
  EXPECT_EQ(t.lv.Checked(1), -1);
  // Set by the system, read by the library.
  ListView_SetCheckState(t.W(), 0, TRUE);
  EXPECT_EQ(t.lv.Checked(0), -1);
  t.lv.Checked(0, 0);
  EXPECT_EQ(ListView_GetCheckState(t.W(), 0), 0);
  EXPECT_EQ(t.lv.Checked(5), 0);
}

TEST(ListViewStyles, ColumnWidthAlignmentAndCaptionReachTheHeader) {
  Table t;
  t.Add("a", "a rather long cell text");
  TListViewColumn* key = t.lv.Column(1);
  key->Width(LVSCW_AUTOSIZE);
  const int fitted = ReadColumn(t.W(), 1).width;
  EXPECT_GT(fitted, 60);
  EXPECT_EQ(key->Width(), fitted);
  key->Caption("A header caption wider than every cell of this column");
  EXPECT_EQ(ReadColumn(t.W(), 1).caption, key->Caption());
  key->Width(LVSCW_AUTOSIZE_USEHEADER);
  EXPECT_GT(ReadColumn(t.W(), 1).width, fitted);
  key->Width(33);
  EXPECT_EQ(ReadColumn(t.W(), 1).width, 33);
  t.lv.SortBy(1, -1);
  for (int alignment : {LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_LEFT}) {
    key->Alignment(alignment);
    LVCOLUMNA lvc{};
    lvc.mask = LVCF_FMT;
    SendMessageA(t.W(), LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&lvc));
    EXPECT_EQ(lvc.fmt & LVCFMT_JUSTIFYMASK, alignment);
    EXPECT_EQ(HeaderFormat(t.W(), 1) & HDF_SORTUP, HDF_SORTUP);  // the arrow stays
  }
  key->Alignment(7);
  EXPECT_EQ(key->Alignment(), LVCFMT_LEFT);
}

namespace {

// The leftmost column of row 0 that differs from the background, drawn by the control into a
// bitmap (WM_PRINTCLIENT); -1 when the row shows nothing.
int FirstInkColumn(HWND listView) {
  RECT client{};
  GetClientRect(listView, &client);
  RECT row{};
  row.left = LVIR_BOUNDS;
  SendMessageA(listView, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  HDC screen = GetDC(listView);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageA(listView, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
  const COLORREF background = GetPixel(dc, client.right - 1, row.top + 1);
  int first = -1;
  for (int x = 0; x < client.right && first < 0; ++x)
    for (int y = row.top; y < row.bottom; ++y)
      if (GetPixel(dc, x, y) != background) {
        first = x;
        break;
      }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(listView, screen);
  return first;
}

}  // namespace

// Without images the rows start at the left edge; an image list that receives images later is
// given then, and the text moves right by the image's width.
TEST(ListViewImages, NoIndentWithoutImages) {
  for (int view : {2, 3}) {
    SCOPED_TRACE(view == 2 ? "report" : "list");
    ShownForm form;
    TListView lv;
    lv.ViewStyle(view);
    lv.Parent(form.get());
    lv.AddColumn("Name", 120, 0);
    lv.AddItem("WWWW");
    EXPECT_EQ(SendMessageA(lv.Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
    const int bare = FirstInkColumn(lv.Handle());
    EXPECT_GE(bare, 0);
    EXPECT_LT(bare, 8);
    lv.SmallImages.AddIcon(TIcon());
    InvalidateRect(lv.Handle(), nullptr, TRUE);
    UpdateWindow(lv.Handle());
    EXPECT_EQ(
        reinterpret_cast<HIMAGELIST>(SendMessageA(lv.Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)),
        lv.SmallImages.Handle());
    RECT label{};
    label.left = LVIR_LABEL;
    SendMessageA(lv.Handle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&label));
    EXPECT_GE(label.left, lv.SmallImages.Width());
    // Emptied again: taken back at the next paint.
    lv.SmallImages.Clear();
    InvalidateRect(lv.Handle(), nullptr, TRUE);
    UpdateWindow(lv.Handle());
    EXPECT_EQ(SendMessageA(lv.Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0), 0);
  }
}

namespace {

std::vector<int> g_asked;

size_t PrivateBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

}  // namespace

// A million rows: the count reaches the control, the control asks only for what it shows and
// shows what OnData gives, the records stay empty, and memory hardly moves.
TEST(ListViewVirtual, AMillionRows) {
  ShownForm form;
  TListView lv;
  lv.ViewStyle(2);
  lv.OwnerData(-1);
  lv.AddColumn("Name", 100, 0);
  lv.AddColumn("Half", 60, 0);
  lv.OnData = [](TListView*, int index, int column, std::string* text, int*) {
    if (column == 0) g_asked.push_back(index);
    *text = (column ? "half " + std::to_string(index / 2) : "row " + std::to_string(index));
  };
  lv.OnDataFind = [](TListView*, const std::string& text, int, int* index) {
    if (text == "r") *index = 7;
  };
  lv.Parent(form.get());
  EXPECT_EQ(GetWindowLongA(lv.Handle(), GWL_STYLE) & LVS_OWNERDATA, LVS_OWNERDATA);
  lv.OwnerData(0);  // refused with a window
  EXPECT_EQ(lv.OwnerData(), -1);
  lv.ItemCount(10);
  const size_t before = PrivateBytes();
  lv.ItemCount(1000000);
  EXPECT_EQ(SendMessageA(lv.Handle(), LVM_GETITEMCOUNT, 0, 0), 1000000);
  EXPECT_EQ(lv.ItemCount(), 1000000);
  g_asked.clear();
  InvalidateRect(lv.Handle(), nullptr, TRUE);
  UpdateWindow(lv.Handle());
  ASSERT_FALSE(g_asked.empty());
  EXPECT_EQ(g_asked.front(), 0);
  EXPECT_LT(g_asked.size(), 200u);
  EXPECT_EQ(CellText(lv.Handle(), 999999, 0), "row 999999");
  EXPECT_EQ(CellText(lv.Handle(), 999999, 1), "half 499999");
  EXPECT_EQ(lv.Item(0), nullptr);
  EXPECT_EQ(lv.AddItem("refused"), 0);
  EXPECT_EQ(lv.ItemCount(), 1000000);
  // Selection by index.
  lv.ItemIndex(500000);
  EXPECT_EQ(lv.ItemIndex(), 500000);
  EXPECT_EQ(lv.Selected(), nullptr);
  // Type-ahead asks OnDataFind.
  SetFocus(lv.Handle());
  PostMessageA(lv.Handle(), WM_CHAR, 'r', 1);
  PumpUntil([&] { return lv.ItemIndex() == 7; }, 1000);
  EXPECT_EQ(lv.ItemIndex(), 7);
  // A record per row would take tens of megabytes.
  EXPECT_LT(PrivateBytes(), before + 4 * 1024 * 1024);
  lv.ItemCount(-1);
  EXPECT_EQ(lv.ItemCount(), 1000000);
}
