// Native menus live exactly as long as the objects that own them, whatever order the application
// destroys menus and items in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "menus/menu.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/object_counter.h"

namespace {

using casement::TMenu;
using casement::TMenuContainer;
using casement::TMenuItem;
using casement::TPopupMenu;
using casement_test::DestroyMenuRecorder;

// A menu holding top and sibling; top holds child, which holds leaf. top and child own sub-menus,
// and so does sibling in a menu bar.
struct Tree {
  explicit Tree(bool bar) {
    if (bar)
      menuBar = std::make_unique<TMenu>();
    else
      popup = std::make_unique<TPopupMenu>();
    top = std::make_unique<TMenuItem>();
    child = std::make_unique<TMenuItem>();
    leaf = std::make_unique<TMenuItem>();
    sibling = std::make_unique<TMenuItem>();
    Menu().Add(top.get());
    Menu().Add(sibling.get());
    top->Add(child.get());
    child->Add(leaf.get());
  }
  TMenuContainer& Menu() { return menuBar ? static_cast<TMenuContainer&>(*menuBar) : *popup; }
  // Destroys one object by name: "menu", "top", "child", "leaf" or "sibling".
  void Destroy(const std::string& name) {
    if (name == "menu") {
      menuBar.reset();
      popup.reset();
    }
    if (name == "top") top.reset();
    if (name == "child") child.reset();
    if (name == "leaf") leaf.reset();
    if (name == "sibling") sibling.reset();
  }

  std::unique_ptr<TMenu> menuBar;
  std::unique_ptr<TPopupMenu> popup;
  std::unique_ptr<TMenuItem> top, child, leaf, sibling;
};

struct Order {
  const char* name;
  std::vector<std::string> steps;
};

class DestructionOrderTest : public testing::TestWithParam<std::tuple<bool, Order>> {};

TEST_P(DestructionOrderTest, DestroysEveryNativeMenuOnce) {
  bool bar = std::get<0>(GetParam());
  const Order& order = std::get<1>(GetParam());
  casement_test::ObjectCounts before = casement_test::CountObjects();
  std::vector<HMENU> handles;
  {
    DestroyMenuRecorder recorder;
    {
      Tree tree(bar);
      for (HMENU menu : {tree.Menu().Handle(), tree.top->Handle(), tree.child->Handle()})
        handles.push_back(menu);
      if (bar) handles.push_back(tree.sibling->Handle());
      for (HMENU menu : handles) ASSERT_TRUE(IsMenu(menu));
      for (const std::string& step : order.steps) {
        tree.Destroy(step);
        // Whatever is left still shows a consistent tree.
        if (tree.popup || tree.menuBar) {
          EXPECT_EQ("", casement_test::Mismatches(tree.Menu())) << "after " << step;
        }
        for (TMenuItem* item : {tree.top.get(), tree.child.get()}) {
          if (!item) continue;
          EXPECT_TRUE(IsMenu(item->Handle())) << "after " << step;
          EXPECT_EQ("", casement_test::Mismatches(*item)) << "after " << step;
        }
      }
    }
    for (const DestroyMenuRecorder::Call& call : recorder.Calls())
      EXPECT_TRUE(call.alive) << "DestroyMenu of a dead handle";
    for (HMENU menu : handles) {
      EXPECT_FALSE(IsMenu(menu));
      EXPECT_EQ(1, recorder.Count(menu)) << "each native menu is destroyed by its owner, once";
    }
  }
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
}

const Order kOrders[] = {
    {"MenuFirst", {"menu", "top", "child", "leaf", "sibling"}},
    {"LeavesFirst", {"leaf", "child", "top", "sibling", "menu"}},
    {"TopThenMenu", {"top", "menu", "leaf", "child", "sibling"}},
    {"ChildThenMenu", {"child", "menu", "top", "leaf", "sibling"}},
    {"MiddleFirst", {"child", "top", "leaf", "menu", "sibling"}},
};

INSTANTIATE_TEST_SUITE_P(Orders, DestructionOrderTest,
                         testing::Combine(testing::Bool(), testing::ValuesIn(kOrders)),
                         [](const testing::TestParamInfo<std::tuple<bool, Order>>& info) {
                           return std::string(std::get<0>(info.param) ? "Bar" : "Popup") +
                                  std::get<1>(info.param).name;
                         });

TEST(MenuLifetime, ADyingItemLeavesItsContainer) {
  TPopupMenu popup;
  TMenuItem first, last;
  auto middle = std::make_unique<TMenuItem>();
  popup.Add(&first);
  popup.Add(middle.get());
  popup.Add(&last);
  TMenuItem grandChild;
  middle->Add(&grandChild);
  middle.reset();
  EXPECT_EQ(2, popup.Count());
  EXPECT_EQ(1, last.MenuIndex());
  EXPECT_EQ(2, GetMenuItemCount(popup.Handle()));
  EXPECT_EQ(nullptr, grandChild.Parent());
  EXPECT_EQ(0, grandChild.Visible());
  EXPECT_EQ("", casement_test::Mismatches(popup));
}

TEST(MenuLifetime, ARemovedItemStillOwnsItsSubMenu) {
  DestroyMenuRecorder recorder;
  HMENU subMenu;
  {
    TMenuItem item;
    {
      TMenu menu;
      menu.Add(&item);
      subMenu = item.Handle();
      menu.Remove(&item);
    }
    EXPECT_TRUE(IsMenu(subMenu));
  }
  EXPECT_FALSE(IsMenu(subMenu));
  EXPECT_EQ(1, recorder.Count(subMenu));
}

}  // namespace
