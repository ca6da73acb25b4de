// Menu bars and popup menus: their items, the native menus, windows, colour and owner drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/user_handle.h"
#include "menus/menu.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/object_counter.h"

namespace {

using casement::CanonicalHandle;
using casement::TMenu;
using casement::TMenuContainer;
using casement::TMenuItem;
using casement::TPopupMenu;
using casement_test::Mismatches;
using casement_test::NativeItems;
using casement_test::OwnerWindow;
using casement_test::ReadEntry;

// The operations both menus share, run on each of them.
class BothMenusTest : public testing::TestWithParam<bool> {
 protected:
  // Exactly one of the two pointers is set, and Menu() and IsBar() rely on that to tell which kind
  // is under test.
  BothMenusTest() {
    if (GetParam())
      menu_ = std::make_unique<TMenu>();
    else
      popup_ = std::make_unique<TPopupMenu>();
  }
  // The cast gives both branches the same reference type, so the tests can use either menu through
  // the common container interface.
  TMenuContainer& Menu() { return menu_ ? static_cast<TMenuContainer&>(*menu_) : *popup_; }
  bool IsBar() const { return menu_ != nullptr; }

  std::unique_ptr<TMenu> menu_;
  std::unique_ptr<TPopupMenu> popup_;
};

TEST_P(BothMenusTest, AddHoldsItemsDirectly) {
  TMenuItem a, b;
  a.Caption("A");
  EXPECT_NE(0, Menu().Add(&a));
  EXPECT_NE(0, Menu().Add(&b));
  EXPECT_EQ(1, Menu().Add(&b));
  EXPECT_EQ(2, Menu().Count());
  EXPECT_EQ(2, GetMenuItemCount(Menu().Handle()));
  for (TMenuItem* item : {&a, &b}) {
    EXPECT_EQ(nullptr, item->Parent());
    EXPECT_EQ(Menu().Handle(), item->ParentMenu());
    // A bar's entries open drop-downs and get no identifier; a popup menu's raise commands,
    // numbered from the counter like the entries of sub-menus.
    if (IsBar())
      EXPECT_EQ(0, item->Command()) << "no identifier from the counter";
    else
      EXPECT_GT(item->Command(), 0) << "an identifier from the counter";
    // A bar gives every item a drop-down at once; a popup menu gives none.
    EXPECT_EQ(IsBar(), IsMenu(item->Handle()) != FALSE);
    // For a popup menu both sides are null here, which shows that a new item's entry opens nothing
    // until it gets a child.
    EXPECT_EQ(item->Handle(), ReadEntry(Menu().Handle(), item->MenuIndex()).subMenu);
  }
  EXPECT_EQ("", Mismatches(Menu()));
}

TEST_P(BothMenusTest, InsertAndRemoveRenumberAndKeepTheNativeMenuInStep) {
  std::vector<TMenuItem> items(4);
  for (int i = 0; i < 3; ++i) Menu().Add(&items[i]);
  // Items 0, 1, 2 become 0, 3, 1, 2.
  EXPECT_NE(0, Menu().Insert(1, &items[3]));
  // Index 4 is outside the menu, yet the call gives position 1: an item already present is
  // answered before the index matters.
  EXPECT_EQ(1, Menu().Insert(4, &items[3])) << "already present: its position";
  EXPECT_EQ(std::vector<const TMenuItem*>({&items[0], &items[3], &items[1], &items[2]}),
            NativeItems(Menu().Handle()));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(i, Menu().Item(i)->MenuIndex());

  // This 0 is the position the item had and means success, while the second call gives -1. The
  // order is now 3, 1, 2.
  EXPECT_EQ(0, Menu().Remove(&items[0]));
  EXPECT_EQ(-1, Menu().Remove(&items[0]));
  EXPECT_EQ(nullptr, items[0].ParentMenu());
  items[2].Caption("last");  // its entry moved to native position 2
  EXPECT_EQ("last", ReadEntry(Menu().Handle(), 2).text);
  EXPECT_EQ("", Mismatches(Menu()));
  // Three items are left, so only 0 to 2 can be inserted at, and this 0 means refused. The count
  // after it tells the two meanings apart.
  EXPECT_EQ(0, Menu().Insert(3, &items[0])) << "the end is not an existing position";
  EXPECT_EQ(3, Menu().Count());
  EXPECT_EQ(nullptr, Menu().Item(3));
}

TEST_P(BothMenusTest, FindSearchesNestedItems) {
  TMenuItem first, second, child, grandChild;
  Menu().Add(&first);
  Menu().Add(&second);
  second.Add(&child);
  child.Add(&grandChild);
  child.Command(4241);  // not left to the counter, which could reach 4242
  grandChild.Command(4242);
  EXPECT_EQ(&grandChild, Menu().Find(4242));
  // first now shares 4241 with child, which lies below second. As first comes earlier in menu
  // order, it must be found before the search goes down into second.
  first.Command(child.Command());
  EXPECT_EQ(&first, Menu().Find(child.Command())) << "first match in menu order";
  EXPECT_EQ(nullptr, Menu().Find(-77));
}

// Each test of the suite runs twice, with true for the bar and false for the popup menu, and the
// names end in Bar or Popup accordingly.
INSTANTIATE_TEST_SUITE_P(Menus, BothMenusTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Bar" : "Popup");
                         });

TEST(MenuBar, TypeNames) {
  EXPECT_EQ("TMenu", TMenu::TypeName());
  EXPECT_EQ("TPopupMenu", TPopupMenu::TypeName());
}

// --- windows ----------------------------------------------------------------------------------

TEST(MenuBar, AttachesToOneWindowAtATime) {
  OwnerWindow first("CASEMENTCLASSMENU");
  // Windows gives a new window the menu named by its class. SetMenu does not destroy the menu it
  // replaces, so the handle is kept here and destroyed at the end of the test.
  HMENU classMenu = GetMenu(first.Handle());
  ASSERT_NE(nullptr, classMenu) << "the class menu resource is loaded";
  {
    TMenu menu;
    TMenuItem file;
    file.Caption("File");
    menu.Add(&file);
    menu.Window(first.Handle());
    EXPECT_EQ(first.Handle(), menu.Window());
    EXPECT_EQ(CanonicalHandle(menu.Handle()), CanonicalHandle(GetMenu(first.Handle())));

    menu.Window(first.Handle());  // the same window again: re-attached
    EXPECT_EQ(CanonicalHandle(menu.Handle()), CanonicalHandle(GetMenu(first.Handle())));

    HWND other =
        CreateWindowExA(0, OwnerWindow::ClassName(nullptr), "second", WS_OVERLAPPEDWINDOW, 0, 0,
                        200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Moving the bar has to clear the first window before or while the second gets it, since one
    // native menu should not be shown by two windows.
    menu.Window(other);
    EXPECT_EQ(nullptr, GetMenu(first.Handle()));
    EXPECT_EQ(CanonicalHandle(menu.Handle()), CanonicalHandle(GetMenu(other)));

    // The first window's class keeps its menu name: new windows still get the class menu.
    EXPECT_NE(0u, GetClassLongPtrA(first.Handle(), GCLP_MENUNAME));
    OwnerWindow third("CASEMENTCLASSMENU");
    HMENU thirdMenu = GetMenu(third.Handle());
    EXPECT_NE(nullptr, thirdMenu);
    EXPECT_NE(CanonicalHandle(menu.Handle()), CanonicalHandle(thirdMenu));

    // Null only detaches: the native bar must survive it, as the next write attaches the same bar
    // again.
    menu.Window(nullptr);
    EXPECT_EQ(nullptr, GetMenu(other));
    menu.Window(other);
    EXPECT_EQ(CanonicalHandle(menu.Handle()), CanonicalHandle(GetMenu(other)));
    // The window goes before menu does, so the destructor runs with a window handle that is no
    // longer valid. DestroyWindow also destroys a menu that is still attached to its window.
    DestroyWindow(other);
  }
  DestroyMenu(classMenu);
}

TEST(MenuBar, DestructionTakesTheBarOffItsWindow) {
  OwnerWindow owner;
  HMENU bar;
  {
    TMenu menu;
    // The handle is copied out because menu is gone when it is checked. The destructor must both
    // clear the window's menu and destroy the native bar.
    bar = menu.Handle();
    menu.Window(owner.Handle());
    ASSERT_EQ(CanonicalHandle(bar), CanonicalHandle(GetMenu(owner.Handle())));
  }
  EXPECT_EQ(nullptr, GetMenu(owner.Handle()));
  EXPECT_FALSE(IsMenu(bar));
}

TEST(MenuBar, LeavesAWindowThatShowsAnotherMenu) {
  OwnerWindow owner;
  HMENU foreign = CreateMenu();
  TMenu menu;
  menu.Window(owner.Handle());
  // SetMenu is called directly, so the TMenu still refers to this window although its bar is no
  // longer shown there. Detaching must compare the window's current menu with its own bar, or it
  // would take the foreign one off.
  SetMenu(owner.Handle(), foreign);
  menu.Window(nullptr);
  EXPECT_EQ(CanonicalHandle(foreign), CanonicalHandle(GetMenu(owner.Handle())));
  // The foreign menu is taken off before it is destroyed, so the window is not left with a dead
  // handle.
  SetMenu(owner.Handle(), nullptr);
  DestroyMenu(foreign);
}

// --- background colour ------------------------------------------------------------------------

HBRUSH BackgroundOf(HMENU menu) {
  // GetMenuInfo needs cbSize filled in and reads only what fMask asks for. A null result means
  // that the menu has no brush of its own or that the call failed.
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  return GetMenuInfo(menu, &info) ? info.hbrBack : nullptr;
}

COLORREF BrushColor(HBRUSH brush) {
  // For a dead brush GetObjectA fails and the zeroed structure reads as black. Callers therefore
  // test the object type first or expect a colour other than black.
  LOGBRUSH logBrush = {};
  GetObjectA(brush, sizeof logBrush, &logBrush);
  return logBrush.lbColor;
}

TEST(MenuBar, StartsWithTheSystemMenuColour) {
  TMenu menu;
  HBRUSH brush = BackgroundOf(menu.Handle());
  ASSERT_EQ(OBJ_BRUSH, GetObjectType(brush));
  EXPECT_EQ(GetSysColor(COLOR_MENU), BrushColor(brush));
  EXPECT_EQ(GetSysColor(COLOR_MENU), menu.Color());
  EXPECT_EQ(1, menu.ApplyToSubMenus());
  EXPECT_EQ(0, menu.OwnerDraw());
}

TEST(MenuBar, ColourWritesKeepExactlyOneBrushAlive) {
  { TMenu warmUp; }  // the image list and font create some objects of their own on first use
  // Counted after the warm-up, so objects that live on past the first menu are already in the
  // baseline and do not look like growth.
  casement_test::ObjectCounts before = casement_test::CountObjects();
  HBRUSH initial, first, second;
  {
    TMenu menu;
    // The bar and its brush are made when the bar is first needed.
    initial = BackgroundOf(menu.Handle());
    // Taken once the bar has its initial brush. The brush count must be the same after two colour
    // writes, which means each write deleted the brush it replaced.
    casement_test::ObjectCounts constructed = casement_test::CountObjects();
    menu.Color(RGB(10, 20, 30));
    first = BackgroundOf(menu.Handle());
    menu.Color(RGB(40, 50, 60));
    second = BackgroundOf(menu.Handle());
    // GetObjectType returns 0 for a handle that no longer names a GDI object, so this shows that
    // the replaced brushes were deleted and not merely unused.
    EXPECT_EQ(0u, GetObjectType(initial));
    EXPECT_EQ(0u, GetObjectType(first));
    ASSERT_EQ(OBJ_BRUSH, GetObjectType(second));
    EXPECT_EQ(RGB(40, 50, 60), BrushColor(second));
    EXPECT_EQ(RGB(40, 50, 60), menu.Color());
    EXPECT_EQ(constructed["BRUSH"], casement_test::CountObjects()["BRUSH"]);
  }
  EXPECT_EQ(0u, GetObjectType(second)) << "the menu's last brush dies with it";
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
}

TEST(MenuBar, ColourReachesSubMenusOnlyWhenAskedTo) {
  TMenu menu;
  TMenuItem top, child, grandChild;
  menu.Add(&top);
  top.Add(&child);
  // An item gets a sub-menu only with its first child, so grandChild is here to give child a
  // native menu whose brush can be read.
  child.Add(&grandChild);
  menu.Color(RGB(1, 2, 3));
  HBRUSH shared = BackgroundOf(menu.Handle());
  // The same handle is expected, not just the same colour: the sub-menus borrow the bar's one
  // brush, so they have to be updated whenever it is replaced.
  EXPECT_EQ(shared, BackgroundOf(top.Handle()));
  EXPECT_EQ(shared, BackgroundOf(child.Handle()));

  menu.ApplyToSubMenus(0);
  // This write deletes the brush that the sub-menus still use. With the switch off they do not get
  // the new one, so they must be set back to none.
  menu.Color(RGB(4, 5, 6));
  EXPECT_EQ(RGB(4, 5, 6), BrushColor(BackgroundOf(menu.Handle())));
  EXPECT_EQ(nullptr, BackgroundOf(top.Handle())) << "no sub-menu keeps the deleted brush";
  EXPECT_EQ(nullptr, BackgroundOf(child.Handle()));
}

TEST(MenuBar, AnItemLeavingTheBarDropsItsBrush) {
  TMenu menu;
  TMenuItem top, child;
  menu.Add(&top);
  top.Add(&child);
  menu.Color(RGB(7, 8, 9));
  // The brush belongs to the bar and is deleted with it or at the next colour write, so a leaving
  // item has to give it up. Its sub-menus themselves stay alive.
  menu.Remove(&top);
  EXPECT_EQ(nullptr, BackgroundOf(top.Handle()));
  EXPECT_EQ(nullptr, BackgroundOf(child.Handle()));
  EXPECT_TRUE(IsMenu(top.Handle()));
}

// Hidden drop-downs are not attached to the native bar, so MIM_APPLYTOSUBMENUS does not reach
// them; they must still never keep a brush that the bar has deleted.
TEST(MenuBar, ColourReachesHiddenDropDowns) {
  TMenu menu;
  TMenuItem top, hidden, child, grandChild;
  menu.Add(&top);
  menu.Add(&hidden);
  hidden.Add(&child);
  child.Add(&grandChild);
  menu.Color(RGB(1, 2, 3));
  // Hidden after it got the first brush, so its menus hold a handle that the next colour write
  // deletes. Only a walk over the items, not over the native menus, can reach them.
  hidden.Visible(0);
  menu.Color(RGB(4, 5, 6));
  HBRUSH shared = BackgroundOf(menu.Handle());
  for (TMenuItem* item : {&top, &hidden, &child})
    EXPECT_EQ(shared, BackgroundOf(item->Handle())) << "the new brush, hidden or not";
  hidden.Visible(-1);
  EXPECT_EQ(shared, BackgroundOf(hidden.Handle()));

  hidden.Visible(0);
  menu.ApplyToSubMenus(0);
  // The same must hold for clearing: with the switch off, the shown and the hidden drop-downs
  // alike lose the old brush.
  menu.Color(RGB(7, 8, 9));
  for (TMenuItem* item : {&top, &hidden, &child})
    EXPECT_EQ(nullptr, BackgroundOf(item->Handle())) << "no sub-menu keeps the deleted brush";
}

// An item that leaves the bar takes its whole subtree out of the bar's colouring, hidden
// drop-downs below it included.
TEST(MenuBar, AnItemLeavingTheBarDropsTheBrushBelowItToo) {
  TMenu menu;
  TMenuItem top, child, grandChild;
  menu.Add(&top);
  top.Add(&child);
  child.Add(&grandChild);
  menu.Color(RGB(7, 8, 9));
  // Hiding child detaches its menu from top's native menu, so clearing the brush must follow the
  // items below top.
  child.Visible(0);
  menu.Remove(&top);
  EXPECT_EQ(nullptr, BackgroundOf(top.Handle()));
  EXPECT_EQ(nullptr, BackgroundOf(child.Handle()));
  // Neither a later colour of the bar nor showing child again may bring a brush back, because top
  // no longer belongs to the bar.
  menu.Color(RGB(10, 11, 12));
  child.Visible(-1);
  EXPECT_EQ(nullptr, BackgroundOf(child.Handle()));
}

TEST(MenuBar, ColourWriteRedrawsTheWindow) {
  OwnerWindow owner;
  TMenu menu;
  menu.Window(owner.Handle());
  // Clears the update region left by creating the window and attaching the bar, so a region found
  // afterwards comes from the colour write.
  ValidateRect(owner.Handle(), nullptr);
  menu.Color(RGB(200, 100, 50));
  RECT update;
  EXPECT_TRUE(GetUpdateRect(owner.Handle(), &update, FALSE));
  menu.Window(nullptr);
}

// --- owner drawing ----------------------------------------------------------------------------

TEST(MenuBar, OwnerDrawConvertsEveryEntryBelowTheBar) {
  OwnerWindow owner;
  TMenu menu;
  TMenuItem file, edit, open, separator, recent, recentOne, cut;
  file.Caption("File");
  edit.Caption("Edit");
  open.Caption("Open");
  separator.Caption("-");
  recent.Caption("Recent");
  recentOne.Caption("one.txt");
  cut.Caption("Cut");
  menu.Add(&file);
  menu.Add(&edit);
  file.Add(&open);
  file.Add(&separator);
  file.Add(&recent);
  recent.Add(&recentOne);
  edit.Add(&cut);
  menu.Window(owner.Handle());

  menu.OwnerDraw(-1);
  EXPECT_EQ(-1, menu.OwnerDraw());
  // The two entries of the bar itself stay drawn by the system; only entries in the menus below it
  // are converted.
  for (UINT i = 0; i < 2; ++i)
    EXPECT_EQ(0u, ReadEntry(menu.Handle(), i).type & MFT_OWNERDRAW) << "bar entry " << i;
  struct Expected {
    TMenuItem* container;
    UINT position;
    UINT type;
  };
  // The table covers drop-downs and a nested sub-menu. The separator keeps its type and gets no
  // owner-draw bit, so an exact match of both bits is expected.
  const Expected expected[] = {
      {&file, 0, MFT_OWNERDRAW},   {&file, 1, MFT_SEPARATOR}, {&file, 2, MFT_OWNERDRAW},
      {&recent, 0, MFT_OWNERDRAW}, {&edit, 0, MFT_OWNERDRAW},
  };
  for (const Expected& e : expected) {
    casement_test::NativeEntry entry = ReadEntry(e.container->Handle(), e.position);
    EXPECT_EQ(e.type, entry.type & (MFT_OWNERDRAW | MFT_SEPARATOR))
        << e.container->Caption() << " " << e.position;
    // WM_MEASUREITEM and WM_DRAWITEM carry this value as itemData, so the conversion must leave
    // the item pointer in the entry for the item to be found when it is drawn.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(e.container->Item(e.position)), entry.data);
  }
  EXPECT_EQ(CanonicalHandle(menu.Handle()), CanonicalHandle(GetMenu(owner.Handle())));

  // Entries stay owner-drawn through rewrites and when the switch goes off.
  open.Caption("Open...");
  menu.OwnerDraw(0);
  EXPECT_EQ(UINT(MFT_OWNERDRAW), ReadEntry(file.Handle(), 0).type & MFT_OWNERDRAW);
  EXPECT_EQ("", Mismatches(file));

  // An entry added later is drawn by the system until the switch is written again.
  TMenuItem paste;
  edit.Add(&paste);
  EXPECT_EQ(0u, ReadEntry(edit.Handle(), 1).type & MFT_OWNERDRAW);
  // A write of the switch converts the entries that exist at that moment, so paste is reached only
  // now. Any non-zero value will do: 1 works like the earlier -1.
  menu.OwnerDraw(1);
  EXPECT_EQ(UINT(MFT_OWNERDRAW), ReadEntry(edit.Handle(), 1).type & MFT_OWNERDRAW);
  menu.Window(nullptr);
}

}  // namespace
