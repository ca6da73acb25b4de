// The list operations of TListView and its records, read back from the control cell by cell.
#include <gtest/gtest.h>

#include <vector>

#include "tests/controls/controls_fixture.h"
#include "tests/support/message_recorder.h"

using namespace casement;
using namespace casement_test;

namespace {

// A report-view list view on a shown form.
class ListOperations : public testing::Test {
 protected:
  void SetUp() override {
    lv.ViewStyle(2);
    lv.Parent(form.get());
    ASSERT_NE(lv.Handle(), nullptr);
  }
  HWND W() const { return lv.Handle(); }

  // The demo's table: two columns, two items, one sub-item each.
  void FillDemoTable() {
    lv.AddColumn("1", 100, 0);
    lv.AddColumn("2", 95, 0);
    lv.AddItem("item_1");
    lv.AddItem("item_2");
    lv.AddSubItem(0, "subitem_1");
    lv.AddSubItem(1, "subitem_2");
  }

  // The records as rows of cells, in the form of TableText.
  std::string RecordsText() {
    std::string out;
    const int columns = lv.ColumnCount() ? lv.ColumnCount() : 1;
    for (int r = 0; lv.Item(r); ++r) {
      if (r) out += '/';
      for (int c = 0; c < columns; ++c) {
        if (c) out += '|';
        TListViewItem* cell = c == 0 ? lv.Item(r) : lv.Item(r)->SubItem(c - 1);
        if (cell) out += cell->Caption();
      }
    }
    return out;
  }

  ShownForm form;
  TListView lv;
};

int ItemImage(HWND w, int item, int subItem) {
  LVITEMA lvi{};
  lvi.mask = LVIF_IMAGE;
  lvi.iItem = item;
  lvi.iSubItem = subItem;
  lvi.iImage = -99;
  SendMessageA(w, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
  return lvi.iImage;
}

}  // namespace

TEST_F(ListOperations, DemoTable) {
  MessageRecorder recorder;
  FillDemoTable();
  EXPECT_EQ(TableText(W()), "item_1|subitem_1/item_2|subitem_2");
  const auto inserts = recorder.To(W(), LVM_INSERTCOLUMNA);
  ASSERT_EQ(inserts.size(), 2u);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(inserts[static_cast<size_t>(i)].wParam, WPARAM(i));
  EXPECT_EQ(ReadColumn(W(), 0).caption, "1");
  EXPECT_EQ(ReadColumn(W(), 0).width, 100);
  EXPECT_EQ(ReadColumn(W(), 1).caption, "2");
  EXPECT_EQ(ReadColumn(W(), 1).width, 95);
  EXPECT_EQ(lv.ColumnCount(), 2);
  EXPECT_EQ(lv.ItemCount(), 2);
  EXPECT_EQ(lv.Column(1)->Tag(), 0);
  EXPECT_EQ(lv.Item(0)->SubItemCount(), 1);
  EXPECT_EQ(lv.Item(0)->SubItem(0)->ParentItem(), lv.Item(0));
  EXPECT_EQ(lv.Item(0)->SubItem(0)->ListView(), &lv);
  EXPECT_EQ(lv.Item(0)->ParentItem(), nullptr);
}

TEST_F(ListOperations, ResultsOfTheOperations) {
  EXPECT_EQ(lv.AddColumn("a", 40, 7), 0);
  EXPECT_EQ(lv.AddColumn("b", 40, 8), 1);
  EXPECT_EQ(lv.InsertColumn(0, "c", 30, 9), 0);
  EXPECT_EQ(lv.AddItem("x"), 0);
  EXPECT_EQ(lv.AddItem("y"), 1);
  EXPECT_EQ(lv.InsertItem(1, "z"), 1);
  EXPECT_EQ(lv.AddSubItem(0, "s"), 1);
  EXPECT_EQ(lv.DeleteItem(2), 1);
  EXPECT_EQ(lv.DeleteColumn(2), 1);
  EXPECT_EQ(lv.ClearItems(), 1);
  EXPECT_EQ(lv.Clear(), 0);
  EXPECT_EQ(lv.Column(0), nullptr);
}

TEST_F(ListOperations, InsertColumnShiftsTheControlColumns) {
  lv.AddColumn("a", 40, 1);
  lv.AddColumn("b", 50, 2);
  lv.InsertColumn(1, "new", 60, 3);
  ASSERT_EQ(HeaderCount(W()), 3);
  const char* captions[] = {"a", "new", "b"};
  const int widths[] = {40, 60, 50};
  const int tags[] = {1, 3, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ReadColumn(W(), i).caption, captions[i]);
    EXPECT_EQ(ReadColumn(W(), i).width, widths[i]);
    EXPECT_EQ(lv.Column(i)->Caption(), captions[i]);
    EXPECT_EQ(lv.Column(i)->Tag(), tags[i]);
  }
  lv.DeleteColumn(0);
  ASSERT_EQ(HeaderCount(W()), 2);
  EXPECT_EQ(ReadColumn(W(), 0).caption, "new");
  EXPECT_EQ(lv.Column(0)->Caption(), "new");
}

// Refused indexes change neither the records nor the control, send nothing and return 0.
TEST_F(ListOperations, RefusedIndexesChangeNothing) {
  FillDemoTable();
  const std::string table = TableText(W());
  const struct {
    const char* name;
    int (*op)(TListView&);
  } refused[] = {
      {"InsertColumn(count)", [](TListView& l) { return l.InsertColumn(2, "x", 10, 0); }},
      {"InsertColumn(-1)", [](TListView& l) { return l.InsertColumn(-1, "x", 10, 0); }},
      {"DeleteColumn(count)", [](TListView& l) { return l.DeleteColumn(2); }},
      {"DeleteColumn(-1)", [](TListView& l) { return l.DeleteColumn(-1); }},
      {"InsertItem(count)", [](TListView& l) { return l.InsertItem(2, "x"); }},
      {"InsertItem(-1)", [](TListView& l) { return l.InsertItem(-1, "x"); }},
      {"DeleteItem(count)", [](TListView& l) { return l.DeleteItem(2); }},
      {"DeleteItem(-1)", [](TListView& l) { return l.DeleteItem(-1); }},
      {"AddSubItem(count)", [](TListView& l) { return l.AddSubItem(2, "x"); }},
      {"AddSubItem(-1)", [](TListView& l) { return l.AddSubItem(-1, "x"); }},
      {"InsertSubItem(item count)", [](TListView& l) { return l.InsertSubItem(2, 0, "x"); }},
      {"InsertSubItem(sub count)", [](TListView& l) { return l.InsertSubItem(0, 1, "x"); }},
      {"InsertSubItem(sub -1)", [](TListView& l) { return l.InsertSubItem(0, -1, "x"); }},
  };
  for (const auto& r : refused) {
    MessageRecorder recorder;
    EXPECT_EQ(r.op(lv), 0) << r.name;
    EXPECT_TRUE(recorder.To(W()).empty()) << r.name;
    EXPECT_EQ(TableText(W()), table) << r.name;
    EXPECT_EQ(RecordsText(), table) << r.name;
    EXPECT_EQ(HeaderCount(W()), 2) << r.name;
  }
  EXPECT_EQ(lv.Item(-1), nullptr);
  EXPECT_EQ(lv.Item(2), nullptr);
  EXPECT_EQ(lv.Item(0)->SubItem(1), nullptr);
  EXPECT_EQ(lv.Item(0)->SubItem(-1), nullptr);
}

TEST_F(ListOperations, InsertionsIntoAnEmptyListAreRefused) {
  EXPECT_EQ(lv.InsertColumn(0, "x", 10, 0), 0);
  EXPECT_EQ(lv.InsertItem(0, "x"), 0);
  EXPECT_EQ(lv.ColumnCount(), 0);
  EXPECT_EQ(lv.ItemCount(), 0);
}

TEST_F(ListOperations, InsertItemKeepsTheOlderRecordsAndTheirSubItems) {
  FillDemoTable();
  TListViewItem* first = lv.Item(0);
  lv.InsertItem(0, "x");
  EXPECT_EQ(TableText(W()), "x|/item_1|subitem_1/item_2|subitem_2");
  EXPECT_EQ(RecordsText(), TableText(W()));
  EXPECT_EQ(lv.Item(1), first);
  EXPECT_EQ(lv.IndexOfItem(first), 1);
}

// The control shows what the records hold after a sub-item insertion: the later cells move on.
TEST_F(ListOperations, InsertSubItemRefreshesTheLaterCells) {
  for (const char* c : {"0", "1", "2", "3"}) lv.AddColumn(c, 40, 0);
  lv.AddItem("item");
  lv.AddSubItem(0, "a");
  lv.AddSubItem(0, "b");
  MessageRecorder recorder;
  EXPECT_NE(lv.InsertSubItem(0, 0, "s"), 0);
  EXPECT_EQ(TableText(W()), "item|s|a|b");
  EXPECT_EQ(RecordsText(), "item|s|a|b");
  const auto sets = recorder.To(W(), LVM_SETITEMA);
  EXPECT_EQ(sets.size(), 3u);
  EXPECT_EQ(lv.Item(0)->SubItem(1)->Caption(), "a");
  lv.InsertSubItem(0, 2, "t");
  EXPECT_EQ(TableText(W()), "item|s|a|t");  // column 4 does not exist: "b" is only a record
  EXPECT_EQ(lv.Item(0)->SubItem(3)->Caption(), "b");
}

TEST_F(ListOperations, SecondSubItemGoesToColumnTwo) {
  for (const char* c : {"0", "1", "2"}) lv.AddColumn(c, 40, 0);
  lv.AddItem("item");
  EXPECT_NE(lv.AddSubItem(0, "one"), 0);
  EXPECT_NE(lv.AddSubItem(0, "two"), 0);
  EXPECT_EQ(CellText(W(), 0, 1), "one");
  EXPECT_EQ(CellText(W(), 0, 2), "two");
}

TEST_F(ListOperations, DeletingTheLastItemEmptiesTheList) {
  lv.AddColumn("a", 40, 0);
  lv.AddItem("only");
  EXPECT_EQ(lv.DeleteItem(0), 1);
  EXPECT_EQ(lv.ItemCount(), 0);
  EXPECT_EQ(lv.Item(0), nullptr);
  EXPECT_EQ(lv.AddItem("again"), 0);
  EXPECT_EQ(TableText(W()), "again");
}

TEST_F(ListOperations, DeleteColumnWithoutItems) {
  lv.AddColumn("a", 40, 0);
  lv.AddColumn("b", 40, 0);
  EXPECT_EQ(lv.DeleteColumn(0), 1);
  EXPECT_EQ(HeaderCount(W()), 1);
  EXPECT_EQ(ReadColumn(W(), 0).caption, "b");
}

// Clear removes the control's columns until none is left, those added behind the list view's
// back included.
TEST_F(ListOperations, ClearEmptiesAControlWithExtraColumns) {
  FillDemoTable();
  LVCOLUMNA extra{};
  extra.mask = LVCF_TEXT | LVCF_WIDTH;
  extra.pszText = const_cast<char*>("extra");
  extra.cx = 30;
  SendMessageA(W(), LVM_INSERTCOLUMNA, 2, reinterpret_cast<LPARAM>(&extra));
  SendMessageA(W(), LVM_INSERTCOLUMNA, 3, reinterpret_cast<LPARAM>(&extra));
  ASSERT_EQ(HeaderCount(W()), 4);
  EXPECT_EQ(lv.Clear(), 0);
  EXPECT_EQ(HeaderCount(W()), 0);
  EXPECT_EQ(SendMessageA(W(), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(lv.ColumnCount(), 0);
  EXPECT_EQ(lv.ItemCount(), 0);
  EXPECT_EQ(lv.Item(0), nullptr);
  EXPECT_EQ(lv.Column(0), nullptr);
}

TEST_F(ListOperations, ClearItemsKeepsTheColumns) {
  FillDemoTable();
  EXPECT_EQ(lv.ClearItems(), 1);
  EXPECT_EQ(SendMessageA(W(), LVM_GETITEMCOUNT, 0, 0), 0);
  EXPECT_EQ(HeaderCount(W()), 2);
  EXPECT_EQ(lv.Item(0), nullptr);
  EXPECT_EQ(lv.Column(1)->Caption(), "2");
}

// The counts come from the control; the operations never reach past the records.
TEST_F(ListOperations, CountsFollowTheControl) {
  FillDemoTable();
  LVITEMA raw{};
  raw.mask = LVIF_TEXT;
  raw.iItem = 5;
  raw.pszText = const_cast<char*>("raw");
  SendMessageA(W(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&raw));
  EXPECT_EQ(lv.ItemCount(), 3);
  EXPECT_EQ(lv.Item(2), nullptr);
  EXPECT_EQ(lv.DeleteItem(2), 0);
  EXPECT_EQ(lv.AddSubItem(2, "x"), 0);
  EXPECT_EQ(lv.IndexOfItem(lv.Item(1)), 1);
  EXPECT_EQ(lv.IndexOfItem(nullptr), -1);
}

// An item's caption setter changes only the record; a column's width and caption reach the
// header.
TEST_F(ListOperations, ItemCaptionChangesTheRecordColumnSettersTheHeader) {
  FillDemoTable();
  lv.Column(0)->Width(300);
  lv.Column(0)->Caption("renamed");
  lv.Item(0)->Caption("changed");
  EXPECT_EQ(ReadColumn(W(), 0).width, 300);
  EXPECT_EQ(ReadColumn(W(), 0).caption, "renamed");
  EXPECT_EQ(CellText(W(), 0, 0), "item_1");
  EXPECT_EQ(lv.Item(0)->Caption(), "changed");
}

TEST_F(ListOperations, ImageIndexAddressesTheRecordsOwnCell) {
  for (const char* c : {"0", "1", "2"}) lv.AddColumn(c, 40, 0);
  SendMessageA(W(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES, LVS_EX_SUBITEMIMAGES);
  lv.AddItem("a");
  lv.AddItem("b");
  lv.AddSubItem(1, "b1");
  lv.AddSubItem(1, "b2");
  MessageRecorder recorder;
  lv.Item(1)->ImageIndex(3);
  const auto sets = recorder.To(W(), LVM_SETITEMA);
  EXPECT_EQ(sets.size(), 1u);
  EXPECT_EQ(ItemImage(W(), 1, 0), 3);
  EXPECT_EQ(ItemImage(W(), 0, 0), 0);
  lv.Item(1)->SubItem(1)->ImageIndex(4);
  EXPECT_EQ(ItemImage(W(), 1, 2), 4);
  EXPECT_EQ(ItemImage(W(), 1, 0), 3);
  EXPECT_EQ(lv.Item(1)->SubItem(1)->ImageIndex(), 4);
}

// Records made before the window reach the control when the window is created.
TEST(ListRecordsBeforeWindow, AppearInTheControl) {
  TListView lv;
  lv.ViewStyle(2);
  lv.AddColumn("1", 100, 0);
  lv.AddColumn("2", 95, 5);
  lv.AddItem("item_1");
  lv.AddItem("item_2");
  lv.AddSubItem(0, "subitem_1");
  lv.AddSubItem(1, "subitem_2");
  lv.InsertItem(0, "first");
  lv.Item(0)->ImageIndex(2);
  EXPECT_EQ(lv.ItemCount(), 3);
  EXPECT_EQ(lv.ColumnCount(), 2);
  ShownForm form;
  lv.Parent(form.get());
  ASSERT_NE(lv.Handle(), nullptr);
  EXPECT_EQ(TableText(lv.Handle()), "first|/item_1|subitem_1/item_2|subitem_2");
  EXPECT_EQ(ReadColumn(lv.Handle(), 0).width, 100);
  EXPECT_EQ(ReadColumn(lv.Handle(), 1).width, 95);
  EXPECT_EQ(ReadColumn(lv.Handle(), 1).caption, "2");
  EXPECT_EQ(ItemImage(lv.Handle(), 0, 0), 2);
  EXPECT_EQ(lv.ItemCount(), 3);
  // A second window (RecreateWnd) gets them again, once.
  lv.RecreateWnd();
  ASSERT_NE(lv.Handle(), nullptr);
  EXPECT_EQ(TableText(lv.Handle()), "first|/item_1|subitem_1/item_2|subitem_2");
}

// A record stands in one list only; a replaced record goes back to the caller.
TEST(ListRecordSetters, RefuseRecordsThatStandInAList) {
  TListView lv, other;
  lv.AddItem("a");
  lv.AddItem("b");
  lv.AddSubItem(0, "a1");
  other.AddItem("o");
  TListViewItem* a = lv.Item(0);
  TListViewItem* b = lv.Item(1);
  EXPECT_EQ(lv.Item(0, b), nullptr);                    // same list
  EXPECT_EQ(lv.Item(1, other.Item(0)), nullptr);        // another list view's
  EXPECT_EQ(lv.Item(1, a->SubItem(0)), nullptr);        // a sub-item
  EXPECT_EQ(lv.Item(0, nullptr), nullptr);              // null
  EXPECT_EQ(lv.Item(2, new TListViewItem()), nullptr);  // outside: refused, the caller's
  EXPECT_EQ(lv.Item(0), a);
  EXPECT_EQ(lv.Item(1), b);

  auto* fresh = new TListViewItem();
  fresh->Caption("fresh");
  EXPECT_EQ(lv.Item(1, fresh), b);
  EXPECT_EQ(lv.Item(1), fresh);
  EXPECT_EQ(fresh->ListView(), &lv);
  EXPECT_EQ(lv.IndexOfItem(b), -1);
  // The handed-back record may go into a list again, here as a sub-item of the first item.
  TListViewItem* replaced = a->SubItem(0) == b ? nullptr : a->SubItem(0);
  EXPECT_EQ(a->SubItem(0, b), replaced);
  EXPECT_EQ(a->SubItem(0), b);
  EXPECT_EQ(a->SubItem(0, b), nullptr);  // the same list
  EXPECT_EQ(a->SubItem(1, new TListViewItem()), nullptr);
  // The list views destroy what they hold; the test owns nothing else.
}

TEST(ListRecordSetters, ReplacedItemsStayOutOfTheControl) {
  ShownForm form;
  TListView lv;
  lv.ViewStyle(2);
  lv.Parent(form.get());
  lv.AddColumn("c", 50, 0);
  lv.AddItem("a");
  auto* fresh = new TListViewItem();
  fresh->Caption("fresh");
  TListViewItem* old = lv.Item(0, fresh);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(CellText(lv.Handle(), 0, 0), "a");  // the control is not told
  old->ImageIndex(5);                           // out of the list: only the record changes
  EXPECT_EQ(ItemImage(lv.Handle(), 0, 0), 0);
  delete old;
}

// The setter finds its row through the position the records keep, however the lists changed
// since the last lookup, and sends nothing but its one LVM_SETITEMA: no count, no search.
TEST_F(ListOperations, ImageIndexFindsItsRowAfterTheListsChanged) {
  lv.AddColumn("0", 40, 0);
  lv.AddColumn("1", 40, 0);
  lv.AddColumn("2", 40, 0);
  SendMessageA(W(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES, LVS_EX_SUBITEMIMAGES);
  for (const char* c : {"a", "b", "c", "d"}) lv.AddItem(c);
  for (int r = 0; r < 4; ++r) {
    lv.AddSubItem(r, "s");
    lv.AddSubItem(r, "t");
  }
  const struct {
    const char* name;
    void (*change)(TListView&);
  } changes[] = {
      {"nothing", [](TListView&) {}},
      {"item inserted at the front",
       [](TListView& l) {
         l.InsertItem(0, "x");
         l.AddSubItem(0, "xs");
         l.AddSubItem(0, "xt");
       }},
      {"item deleted in the middle", [](TListView& l) { l.DeleteItem(2); }},
      {"item replaced",
       [](TListView& l) {
         auto* fresh = new TListViewItem();
         fresh->Caption("fresh");
         delete l.Item(1, fresh);
         l.AddSubItem(1, "fs");
         l.AddSubItem(1, "ft");
       }},
      {"items appended",
       [](TListView& l) {
         l.AddItem("y");
         l.AddSubItem(l.ItemCount() - 1, "ys");
         l.AddSubItem(l.ItemCount() - 1, "yt");
       }},
      {"sub-item inserted at the front", [](TListView& l) { l.InsertSubItem(0, 0, "new"); }},
      {"last item deleted", [](TListView& l) { l.DeleteItem(l.ItemCount() - 1); }},
  };
  int image = 1;
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change(lv);
    const int rows = lv.ItemCount();
    // Rows from the last, so that a lookup that first misses comes before the ones that hit.
    for (int r = rows - 1; r >= 0; --r) {
      MessageRecorder recorder;
      lv.Item(r)->ImageIndex(image);
      lv.Item(r)->SubItem(1)->ImageIndex(image + 1);
      // The list-view messages only: the control's own change notifications come back to it
      // reflected by the form.
      std::vector<UINT> sent;
      for (const auto& m : recorder.To(W()))
        if (m.msg >= LVM_FIRST && m.msg < LVM_FIRST + 0x100) sent.push_back(m.msg);
      EXPECT_EQ(sent, std::vector<UINT>(2, LVM_SETITEMA)) << "row " << r;
      EXPECT_EQ(ItemImage(W(), r, 0), image) << "row " << r;
      EXPECT_EQ(ItemImage(W(), r, 2), image + 1) << "row " << r;
      image += 2;
    }
    for (int r = 0; r < rows; ++r)
      EXPECT_EQ(ItemImage(W(), r, 0), lv.Item(r)->ImageIndex()) << "row " << r;
  }
}
