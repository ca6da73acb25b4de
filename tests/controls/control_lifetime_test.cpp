// Handlers that free a control while a library operation of that control is still running, and
// list-view records that outlive the list view or the item they came from. Run a second time on
// the guarded heap, where any read of a freed control or record faults at once.
#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// The control a sibling's OnResize frees, once armed, and how to free it (the classes have no
// virtual destructor).
TControl* g_victim = nullptr;
void (*g_free_victim)(TControl*) = nullptr;
int g_freed = 0;

void FreeVictim(TForm*) {
  if (!g_victim) return;
  TControl* victim = g_victim;
  g_victim = nullptr;
  ++g_freed;
  g_free_victim(victim);
}

template <class Control>
void DeleteAs(TControl* control) {
  delete static_cast<Control*>(control);
}

template <class Control>
TControl* Make() {
  return new Control();
}

int CellImage(HWND listView, int item, int subItem) {
  LVITEMA lvi{};
  lvi.mask = LVIF_IMAGE;
  lvi.iItem = item;
  lvi.iSubItem = subItem;
  lvi.iImage = -99;
  SendMessageA(listView, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
  return lvi.iImage;
}

// A report-view list view with sub-item images, three columns, on a shown form.
void MakeImageTable(TForm* form, TListView* lv) {
  lv->ViewStyle(2);
  lv->Parent(form);
  ASSERT_NE(lv->Handle(), nullptr);
  SendMessageA(lv->Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_SUBITEMIMAGES,
               LVS_EX_SUBITEMIMAGES);
  for (const char* c : {"0", "1", "2"}) lv->AddColumn(c, 40, 0);
}

}  // namespace

// The control's own Parent setter goes on after the inherited one, which creates the window and
// realigns the new parent: the realignment resizes a client-aligned sibling whose OnResize frees
// the control being parented.
TEST(ControlParentLifetime, SiblingResizeHandlerMayFreeTheControl) {
  const struct {
    const char* name;
    TControl* (*make)();
    void (*free)(TControl*);
    void (*parent)(TControl*, TControl*);
  } cases[] = {
      {"TButton", &Make<TButton>, &DeleteAs<TButton>,
       [](TControl* c, TControl* p) { static_cast<TButton*>(c)->Parent(p); }},
      {"TListView", &Make<TListView>, &DeleteAs<TListView>,
       [](TControl* c, TControl* p) { static_cast<TListView*>(c)->Parent(p); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm form;
    auto* sibling = new TForm();
    sibling->Style(WS_CHILD | WS_VISIBLE);
    sibling->ExStyle(0);
    sibling->Visible(-1);
    sibling->Align(5);
    sibling->Parent(form.get());
    ASSERT_NE(sibling->Handle(), nullptr);
    // Small, so that the next realignment of the form resizes it.
    MoveWindow(sibling->Handle(), 0, 0, 10, 10, FALSE);
    sibling->OnResize = FreeVictim;
    TControl* control = c.make();
    g_victim = control;
    g_free_victim = c.free;
    g_freed = 0;
    TControlWatch watch(control);
    c.parent(control, form.get());
    g_victim = nullptr;
    EXPECT_EQ(g_freed, 1);
    EXPECT_FALSE(watch.Alive());
    EXPECT_EQ(form->ControlCount(), 1);
    EXPECT_TRUE(HeapsValid());
    delete sibling;
  }
}

// An item handed back by the Item setter belongs to the caller with its whole subtree: none of
// its sub-items still names the list view, which may be gone; given to another list view, the
// subtree follows it.
TEST(ListRecordLifetime, HandedBackItemTakesItsSubItemsAlong) {
  ShownForm form;
  auto* first = new TListView();
  MakeImageTable(form.get(), first);
  first->AddItem("a");
  first->AddSubItem(0, "a1");
  first->AddSubItem(0, "a2");
  TListViewItem* mine = first->Item(0, new TListViewItem());
  ASSERT_NE(mine, nullptr);
  delete first;

  EXPECT_EQ(mine->ListView(), nullptr);
  for (int s = 0; s < 2; ++s) EXPECT_EQ(mine->SubItem(s)->ListView(), nullptr) << s;
  mine->SubItem(1)->ImageIndex(2);  // changes only the record now
  EXPECT_EQ(mine->SubItem(1)->ImageIndex(), 2);
  // Still standing in mine's list: no other list may take it.
  TListView second;
  MakeImageTable(form.get(), &second);
  second.AddItem("b");
  second.AddSubItem(0, "b1");
  EXPECT_EQ(second.Item(0)->SubItem(0, mine->SubItem(0)), nullptr);

  TListViewItem* replaced = second.Item(0, mine);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->SubItem(0)->ListView(), nullptr);
  for (int s = 0; s < 2; ++s) EXPECT_EQ(mine->SubItem(s)->ListView(), &second) << s;
  mine->SubItem(1)->ImageIndex(3);
  EXPECT_EQ(CellImage(second.Handle(), 0, 2), 3);
  mine->ImageIndex(4);
  EXPECT_EQ(CellImage(second.Handle(), 0, 0), 4);
  delete replaced;
}

// A sub-item moved under another item keeps the ParentItem it had, which may be freed later: its
// ImageIndex setter reaches the cell of the item that holds it now.
TEST(ListRecordLifetime, MovedSubItemOutlivesItsFormerItem) {
  ShownForm form;
  TListView lv;
  MakeImageTable(form.get(), &lv);
  lv.AddItem("a");
  lv.AddItem("b");
  lv.AddSubItem(0, "a1");
  lv.AddSubItem(1, "b1");
  lv.AddSubItem(1, "b2");
  TListViewItem* moved = lv.Item(0)->SubItem(0, new TListViewItem());
  ASSERT_NE(moved, nullptr);
  TListViewItem* b2 = lv.Item(1)->SubItem(1, moved);
  ASSERT_NE(b2, nullptr);
  delete b2;
  EXPECT_EQ(lv.DeleteItem(0), 1);  // frees the item moved's ParentItem still names
  moved->ImageIndex(1);
  EXPECT_EQ(moved->ImageIndex(), 1);
  EXPECT_EQ(CellImage(lv.Handle(), 0, 2), 1);
  EXPECT_EQ(CellImage(lv.Handle(), 0, 1), 0);
  lv.Item(0)->SubItem(0)->ImageIndex(2);
  EXPECT_EQ(CellImage(lv.Handle(), 0, 1), 2);
}

// A record may not go into its own subtree: it would own its owner, and destroying either would
// destroy the other again.
TEST(ListRecordLifetime, RecordCannotTakeItsOwnAncestor) {
  TListView lv;
  lv.AddItem("a");
  lv.AddItem("b");
  lv.AddSubItem(0, "a1");
  lv.AddSubItem(1, "b1");
  TListViewItem* a = lv.Item(0, new TListViewItem());
  TListViewItem* b = lv.Item(1, new TListViewItem());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  delete a->SubItem(0, b);  // a holds b, b holds b1
  ASSERT_EQ(a->SubItem(0), b);
  EXPECT_EQ(a->SubItem(0, a), nullptr);
  EXPECT_EQ(b->SubItem(0, a), nullptr);
  EXPECT_EQ(b->SubItem(0)->Caption(), "b1");
  EXPECT_EQ(a->SubItem(0), b);
  delete a;
}
