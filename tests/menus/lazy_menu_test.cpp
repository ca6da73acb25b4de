// The native menus of menu bars and popup menus are made when first needed: by a read of Handle
// or by the first item. Objects that are never needed make no USER menu and no GDI object.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/user_handle.h"
#include "menus/menu.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/object_counter.h"

namespace {

using casement::TMenu;
using casement::TMenuItem;
using casement::TPopupMenu;
using casement_test::OwnerWindow;

constexpr int kBatch = 10;

MENUINFO InfoOf(HMENU menu) {
  MENUINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIM_MENUDATA | MIM_BACKGROUND;
  EXPECT_TRUE(GetMenuInfo(menu, &info));
  return info;
}

COLORREF ColourOf(HBRUSH brush) {
  LOGBRUSH lb{};
  return GetObjectA(brush, sizeof lb, &lb) == sizeof lb ? lb.lbColor : CLR_INVALID;
}

// A batch of menus constructed and destroyed without being needed makes nothing; reading Handle
// makes a live native menu marked as the object's own.
template <class T>
void ExpectMadeWhenNeeded() {
  { T warmUp; }
  const casement_test::ObjectCounts before = casement_test::CountObjects();
  {
    std::vector<std::unique_ptr<T>> menus;
    for (int i = 0; i < kBatch; ++i) menus.push_back(std::make_unique<T>());
    EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
    for (auto& menu : menus) EXPECT_FALSE(menu->HandleAllocated());
    const HMENU handle = menus[0]->Handle();
    ASSERT_TRUE(IsMenu(handle));
    EXPECT_TRUE(menus[0]->HandleAllocated());
    EXPECT_EQ(InfoOf(handle).dwMenuData, reinterpret_cast<ULONG_PTR>(menus[0].get()));
    EXPECT_EQ(menus[0]->Handle(), handle) << "made once";
  }
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
}

TEST(LazyMenus, PopupMenusAndBarsAreMadeWhenNeeded) {
  ExpectMadeWhenNeeded<TPopupMenu>();
  ExpectMadeWhenNeeded<TMenu>();
}

// The first item makes the native menu and its entry is there.
TEST(LazyMenus, TheFirstItemMakesTheMenu) {
  TPopupMenu popup;
  TMenuItem item;
  item.Caption("entry");
  ASSERT_NE(popup.Add(&item), 0);
  ASSERT_TRUE(popup.HandleAllocated());
  EXPECT_EQ(GetMenuItemCount(popup.Handle()), 1);
  popup.Remove(&item);
}

// A bar written a colour and a window before it exists is made in that colour and attached to
// that window when its first item comes; the window is redrawn at the colour write all the same.
TEST(LazyMenus, ABarMadeLateTakesItsColourAndWindow) {
  OwnerWindow owner;
  TMenu bar;
  bar.Window(owner.Handle());
  ValidateRect(owner.Handle(), nullptr);
  bar.Color(RGB(10, 20, 30));
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(owner.Handle(), &update, FALSE));
  EXPECT_FALSE(bar.HandleAllocated());
  EXPECT_EQ(bar.Color(), RGB(10, 20, 30));
  EXPECT_EQ(GetMenu(owner.Handle()), nullptr);
  TMenuItem top;
  top.Caption("&File");
  bar.Add(&top);
  ASSERT_TRUE(bar.HandleAllocated());
  EXPECT_EQ(casement::CanonicalHandle(GetMenu(owner.Handle())), bar.Handle());
  EXPECT_EQ(ColourOf(InfoOf(bar.Handle()).hbrBack), RGB(10, 20, 30));
  EXPECT_EQ(bar.Color(), RGB(10, 20, 30));
  bar.Remove(&top);
  bar.Window(nullptr);
}

// A bar that was never needed detaches from nothing and destroys nothing; the window keeps the
// menu it has.
TEST(LazyMenus, ABarNeverMadeLeavesTheWindowsMenuAlone) {
  OwnerWindow owner;
  HMENU other = CreateMenu();
  SetMenu(owner.Handle(), other);
  {
    TMenu bar;
    bar.Window(owner.Handle());
    bar.Window(nullptr);
  }
  EXPECT_EQ(casement::CanonicalHandle(GetMenu(owner.Handle())), casement::CanonicalHandle(other));
  SetMenu(owner.Handle(), nullptr);
  EXPECT_TRUE(DestroyMenu(other));
}

}  // namespace
