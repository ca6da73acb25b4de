// Native menus live exactly as long as the objects that own them, whatever order the application
// destroys menus and items in.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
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

// --- a window destroyed while it shows the bar ------------------------------------------------

// A bare top-level window of a raw class. When it is told to, its WM_DESTROY takes the bar off
// the window first (TMenu::Window(nullptr)), as a form does; otherwise the system destroys the
// bar with the window.
class BarWindow {
 public:
  explicit BarWindow(TMenu* detachOnDestroy) {
    static const char* const kClass = [] {
      WNDCLASSEXA wc = {};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "CasementBarWindow";
      RegisterClassExA(&wc);
      return "CasementBarWindow";
    }();
    detaching_ = detachOnDestroy;
    hwnd_ = CreateWindowExA(0, kClass, "bar window", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~BarWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
    detaching_ = nullptr;
  }
  BarWindow(const BarWindow&) = delete;
  BarWindow& operator=(const BarWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  // Whether the window still showed a menu when its WM_DESTROY had run.
  static bool MenuLeftAtDestroy() { return menuLeft_; }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
      if (detaching_) detaching_->Window(nullptr);
      menuLeft_ = GetMenu(hwnd) != nullptr;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
  }

  HWND hwnd_;
  static TMenu* detaching_;
  static bool menuLeft_;
};

TMenu* BarWindow::detaching_ = nullptr;
bool BarWindow::menuLeft_ = false;

HBRUSH BackgroundOf(HMENU menu) {
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  return GetMenuInfo(menu, &info) ? info.hbrBack : nullptr;
}

struct WindowCase {
  const char* name;
  bool detachOnDestroy;
  bool changeAfterwards;           // the objects of the dead bar are changed before they die
  std::vector<std::string> steps;  // destruction order of the objects after the window died
};

void PrintTo(const WindowCase& param, std::ostream* out) {
  *out << param.name;
}

class WindowDestroyedLifetime : public testing::TestWithParam<WindowCase> {};

// The bar holds top (with child and leaf below) and sibling; child and sibling are hidden, so the
// window's destruction takes the bar and top's sub-menu with it and leaves child's and sibling's.
TEST_P(WindowDestroyedLifetime, EveryNativeMenuAndTheBrushDieExactlyOnce) {
  const WindowCase& param = GetParam();
  for (bool detach : {false, true}) {  // Wine keeps some objects it makes for the first bars
    Tree tree(true);
    BarWindow window(detach ? tree.menuBar.get() : nullptr);
    tree.menuBar->Window(window.Handle());
    DestroyWindow(window.Handle());
  }
  casement_test::ObjectCounts before = casement_test::CountObjects();
  std::vector<HMENU> handles;
  std::vector<bool> aliveAfterWindow;
  HBRUSH brush;
  {
    DestroyMenuRecorder recorder;
    {
      Tree tree(true);
      tree.menuBar->Color(RGB(12, 34, 56));
      tree.child->Visible(0);
      tree.sibling->Visible(0);
      brush = BackgroundOf(tree.menuBar->Handle());
      ASSERT_EQ(OBJ_BRUSH, GetObjectType(brush));
      handles = {tree.menuBar->Handle(), tree.top->Handle(), tree.child->Handle(),
                 tree.sibling->Handle()};
      {
        BarWindow window(param.detachOnDestroy ? tree.menuBar.get() : nullptr);
        tree.menuBar->Window(window.Handle());
        ASSERT_EQ(CanonicalHandle(tree.menuBar->Handle()),
                  CanonicalHandle(GetMenu(window.Handle())));
        DestroyWindow(window.Handle());
        EXPECT_EQ(!param.detachOnDestroy, BarWindow::MenuLeftAtDestroy());
      }
      for (HMENU menu : handles) aliveAfterWindow.push_back(IsMenu(menu) != FALSE);
      const std::vector<bool> expected = {param.detachOnDestroy, param.detachOnDestroy, true, true};
      EXPECT_EQ(expected, aliveAfterWindow) << "bar, top, hidden child, hidden sibling";
      TMenuItem late;
      if (param.changeAfterwards) {
        // The objects of the dead bar take further changes without harm.
        tree.top->Caption("after");
        tree.sibling->Visible(-1);
        tree.menuBar->Color(RGB(65, 43, 21));
        tree.menuBar->Add(&late);
      }
      if (param.detachOnDestroy) {
        // The bar came through whole and serves another window.
        EXPECT_EQ(nullptr, tree.menuBar->Window());
        BarWindow next(tree.menuBar.get());
        tree.menuBar->Window(next.Handle());
        EXPECT_EQ(CanonicalHandle(tree.menuBar->Handle()), CanonicalHandle(GetMenu(next.Handle())));
        EXPECT_EQ("", casement_test::Mismatches(*tree.menuBar));
        EXPECT_EQ(brush, BackgroundOf(tree.top->Handle()));
      }
      for (const std::string& step : param.steps) {
        tree.Destroy(step);
        // No surviving sub-menu keeps a brush that has been deleted.
        for (TMenuItem* item : {tree.top.get(), tree.child.get(), tree.sibling.get()}) {
          if (!item || !IsMenu(item->Handle())) continue;
          HBRUSH kept = BackgroundOf(item->Handle());
          EXPECT_TRUE(!kept || GetObjectType(kept) == OBJ_BRUSH) << "after " << step;
        }
      }
    }
    for (const DestroyMenuRecorder::Call& call : recorder.Calls())
      EXPECT_TRUE(call.alive) << "DestroyMenu of a dead handle " << call.menu;
    for (size_t i = 0; i < handles.size(); ++i) {
      EXPECT_FALSE(IsMenu(handles[i]));
      EXPECT_EQ(aliveAfterWindow[i] ? 1 : 0, recorder.Count(handles[i])) << "menu " << i;
    }
  }
  EXPECT_EQ(0u, GetObjectType(brush)) << "the bar's brush dies with the bar";
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
}

const WindowCase kWindowCases[] = {
    {"BarFirst", false, false, {"menu", "top", "child", "leaf", "sibling"}},
    {"ItemsFirst", false, false, {"leaf", "child", "top", "sibling", "menu"}},
    {"TopThenBar", false, false, {"top", "menu", "sibling", "child", "leaf"}},
    {"ChangedTopThenBar", false, true, {"top", "menu", "sibling", "child", "leaf"}},
    {"ChangedBarFirst", false, true, {"menu", "top", "child", "leaf", "sibling"}},
    {"DetachedBarFirst", true, false, {"menu", "top", "child", "leaf", "sibling"}},
    {"DetachedItemsFirst", true, false, {"leaf", "child", "top", "sibling", "menu"}},
};

INSTANTIATE_TEST_SUITE_P(Orders, WindowDestroyedLifetime, testing::ValuesIn(kWindowCases),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                           return std::string(info.param.name);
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
