// Popup menus shown with the system's modal menu tracking, driven from timers while it runs.
#include <gtest/gtest.h>

#include <vector>

#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/pump.h"

namespace {

using casement::TMenuItem;
using casement::TPopupMenu;
using casement_test::AfterDelay;
using casement_test::OwnerWindow;

// Keys posted to the owner window while the menu is open; the menu loop takes them from the
// thread's queue.
std::vector<WPARAM> g_keys;
HWND g_keyTarget = nullptr;

void PostKeys() {
  for (WPARAM key : g_keys) {
    PostMessageA(g_keyTarget, WM_KEYDOWN, key, 1);
    PostMessageA(g_keyTarget, WM_KEYUP, key, 0xC0000001);
  }
}

void CloseMenu() {
  EndMenu();
}

class PopupMenuTest : public testing::Test {
 protected:
  PopupMenuTest() {
    const char* captions[] = {"Alpha", "Beta", "-", "Gamma", "More"};
    for (int i = 0; i < 5; ++i) {
      items[i].Caption(captions[i]);
      if (i != 4) items[i].Command(11 + i);
      popup.Add(&items[i]);
    }
    items[4].Add(&nested);
    nested.Command(15);  // not the counter's, which could give one of the others' identifiers
    nested.Caption("Nested");
    popup.Window(owner.Handle());
  }
  ~PopupMenuTest() override { casement_test::CancelDelays(); }

  // Opens the popup with keys posted after it is shown, and a time limit that closes it anyway.
  void PopupWithKeys(const std::vector<WPARAM>& keys) {
    g_keys = keys;
    g_keyTarget = owner.Handle();
    AfterDelay(100, PostKeys);
    AfterDelay(5000, CloseMenu);
    popup.Popup(60, 60);
    casement_test::PumpPending();
  }

  OwnerWindow owner;
  TPopupMenu popup;
  TMenuItem items[5];
  TMenuItem nested;
};

TEST_F(PopupMenuTest, ClosedFromATimerSendsNoCommand) {
  AfterDelay(100, CloseMenu);
  popup.Popup(60, 60);
  casement_test::PumpPending();
  ASSERT_FALSE(owner.OpenedMenus().empty()) << "the menu was tracked";
  EXPECT_EQ(popup.Handle(), owner.OpenedMenus()[0]);
  EXPECT_TRUE(owner.Commands().empty());
}

TEST_F(PopupMenuTest, ChosenCommandReachesTheOwnerWindow) {
  struct Case {
    std::vector<WPARAM> keys;
    int command;
  };
  const Case cases[] = {
      {{VK_DOWN, VK_RETURN}, 11},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, 12},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 14},  // the separator is skipped
      {{VK_UP, VK_RIGHT, VK_RETURN}, 0},             // into "More", then "Nested"
  };
  for (const Case& c : cases) {
    size_t before = owner.Commands().size();
    PopupWithKeys(c.keys);
    int expected = c.command ? c.command : nested.Command();
    ASSERT_EQ(before + 1, owner.Commands().size()) << "keys ending in command " << expected;
    EXPECT_EQ(expected, owner.Commands().back());
    EXPECT_EQ(c.command ? &items[c.command - 11] : &nested, popup.Find(owner.Commands().back()));
    casement_test::CancelDelays();
  }
}

TEST_F(PopupMenuTest, DisabledEntriesCannotBeChosen) {
  items[0].Enabled(0);
  PopupWithKeys({VK_DOWN, VK_RETURN, VK_ESCAPE});
  EXPECT_TRUE(owner.Commands().empty());
}

}  // namespace
