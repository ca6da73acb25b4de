// Realign: docking children by Align in a plain parent and in a real tab control.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/control.h"
#include "forms/form.h"
#include "tests/support/guarded_heap.h"
#include "tests/core/core_fixture.h"
#include "tests/support/message_recorder.h"

using namespace casement;
using namespace casement_test;

namespace {

// One child to lay out. In the table below, align 1 docks left, 2 right, 3 top, 4 bottom and 5
// takes what remains, while 0 and 6 leave the child where it is.
struct ChildShape {
  int align;
  int width, height;
  // Zero keeps the child out of the layout; -1 lets it take part.
  int visible;
};
// Position in the parent's client coordinates, with size instead of right and bottom edges.
struct Expected {
  int left, top, width, height;
};
struct LayoutCase {
  const char* name;
  std::vector<ChildShape> children;
  std::vector<Expected> expected;  // {-1,...}: client-relative values computed below
};

// A parent form whose client area is exactly 300 x 200.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A popup without a frame has a client area as large as its window, so 300 x 200 holds for
    // both. The expected rectangles depend on that, hence the assertions after creation.
    parent_.Style(WS_POPUP);
    parent_.ExStyle(0);
    parent_.Width(300);
    parent_.Height(200);
    parent_.CreateWnd();
    ASSERT_EQ(parent_.ClientWidth(), 300);
    ASSERT_EQ(parent_.ClientHeight(), 200);
  }

  TForm* AddChild(const ChildShape& shape) {
    // The vector owns the form; the raw pointer stays valid when the vector grows because only the
    // unique_ptr moves.
    kids_.push_back(std::make_unique<TForm>());
    TForm* kid = kids_.back().get();
    kid->Style(WS_CHILD);
    kid->ExStyle(0);
    kid->Width(shape.width);
    kid->Height(shape.height);
    // Starting at 1,1 tells a child that was never moved from one docked at 0,0.
    kid->Left(1);
    kid->Top(1);
    kid->Visible(shape.visible);
    // Comes last because joining a parent that has a window creates the child's window, with the
    // styles and bounds set above.
    kid->Parent(&parent_);
    return kid;
  }

  TForm parent_;
  // Declared after parent_, so the children are destroyed while their parent still exists.
  std::vector<std::unique_ptr<TForm>> kids_;
};

// A RECT is passed as two points, so both corners are converted from screen to client coordinates
// in one call.
RECT InParent(HWND w) {
  RECT r;
  GetWindowRect(w, &r);
  MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

}  // namespace

TEST_F(LayoutTest, DockingTable) {
  // Children claim space in order, except that right-docked ones end with the last at the edge:
  // widths 50 and 60 give lefts 300 - 60 = 240 and 240 - 50 = 190. A client child does not use up
  // the remainder, so two of them get the same rectangle.
  const LayoutCase cases[] = {
      {"one client child fills the client area", {{5, 10, 10, -1}}, {{0, 0, 300, 200}}},
      {"top children stack, client below",
       {{3, 10, 20, -1}, {3, 10, 30, -1}, {5, 10, 10, -1}},
       {{0, 0, 300, 20}, {0, 20, 300, 30}, {0, 50, 300, 150}}},
      {"bottom children: the first is lowest",
       {{4, 10, 20, -1}, {4, 10, 30, -1}},
       {{0, 180, 300, 20}, {0, 150, 300, 30}}},
      {"right children: the last is rightmost",
       {{2, 50, 10, -1}, {2, 60, 10, -1}},
       {{190, 0, 50, 200}, {240, 0, 60, 200}}},
      {"left child between top and bottom",
       {{3, 10, 20, -1}, {4, 10, 30, -1}, {1, 40, 10, -1}},
       {{0, 0, 300, 20}, {0, 170, 300, 30}, {0, 20, 40, 150}}},
      {"left, right and client share the middle",
       {{1, 40, 10, -1}, {2, 60, 10, -1}, {5, 1, 1, -1}, {5, 1, 1, -1}},
       {{0, 0, 40, 200}, {240, 0, 60, 200}, {40, 0, 200, 200}, {40, 0, 200, 200}}},
      {"hidden and unaligned children stay put",
       {{3, 10, 20, 0}, {0, 15, 15, -1}, {6, 16, 16, -1}, {5, 1, 1, -1}},
       {{1, 1, 10, 20}, {1, 1, 15, 15}, {1, 1, 16, 16}, {0, 0, 300, 200}}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    kids_.clear();
    for (const ChildShape& shape : c.children) AddChild(shape);
    // Alignment starts only once all children are attached. Each setter realigns the parent, so
    // the last call lays out the complete set.
    for (size_t i = 0; i < kids_.size(); ++i) kids_[i]->Align(c.children[i].align);
    for (size_t i = 0; i < kids_.size(); ++i) {
      const Expected& e = c.expected[i];
      const RECT r = InParent(kids_[i]->Handle());
      EXPECT_EQ(r.left, e.left) << "child " << i;
      EXPECT_EQ(r.top, e.top) << "child " << i;
      EXPECT_EQ(r.right - r.left, e.width) << "child " << i;
      EXPECT_EQ(r.bottom - r.top, e.height) << "child " << i;
      if (c.children[i].visible && c.children[i].align >= 1 && c.children[i].align <= 5) {
        EXPECT_EQ(kids_[i]->Top(), e.top);  // the members record the move
        EXPECT_EQ(kids_[i]->Left(), e.left);
      }
    }
  }
}

// Every WM_SIZE of a form with aligned children realigns them: the pass allocates nothing.
TEST_F(LayoutTest, RealignAllocatesNothing) {
  for (int align = 0; align <= 5; ++align) {
    AddChild({align, 10, 10, -1});
    kids_.back()->Align(align);
  }
  // A first pass puts the children in place, so the count covers only a repeated pass.
  parent_.Realign();
  const long before = Allocations();
  parent_.Realign();
  EXPECT_EQ(Allocations() - before, 0);
  // It still laid the children out: the client child holds the middle.
  const RECT r = InParent(kids_[5]->Handle());
  // The four docked children are 10 thick, leaving 10 to 290 across and 10 to 190 down.
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 290);
  EXPECT_EQ(r.bottom, 190);
}

TEST(Layout, NoChildrenSendsNothing) {
  TForm form;
  form.CreateWnd();
  // Created after the window, so the messages of CreateWnd are not counted.
  MessageRecorder sent;
  form.Realign();
  EXPECT_TRUE(sent.All().empty());
}

TEST(Layout, TabControlInsets) {
  HWND top = CreateRawWindow(nullptr, WS_POPUP, 400, 300);
  HWND tab_window = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                    top, nullptr, GetModuleHandleA(nullptr), nullptr);
  // With one tab present, TCM_GETITEMRECT succeeds, and the expected values can follow the real
  // tab height instead of a fixed number.
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = const_cast<char*>("first");
  SendMessageA(tab_window, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  RECT first{};
  ASSERT_TRUE(SendMessageA(tab_window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)));
  TControl tabs(tab_window);
  tabs.ClassAncestor("SysTabControl32");
  const int cw = tabs.ClientWidth(), ch = tabs.ClientHeight();

  TForm top_child, client_child;
  for (TForm* f : {&top_child, &client_child}) {
    f->Style(WS_CHILD);
    f->ExStyle(0);
    f->Visible(-1);
    f->Height(10);
  }
  // Still unaligned here, so the first layout gives the client child all the space below the tabs.
  top_child.Parent(&tabs);
  client_child.Parent(&tabs);
  client_child.Align(5);
  RECT r = InParent(client_child.Handle());
  // The client child ends 6 short of the right edge and 4 short of the bottom. With a tab bottom
  // of 20 and a client height of 200, it would run from 22 to 196, a height of 174.
  EXPECT_EQ(r.left, 4);
  EXPECT_EQ(r.top, first.bottom + 2);
  EXPECT_EQ(r.right - r.left, cw - 10);
  EXPECT_EQ(r.bottom - r.top, ch - 4 - (first.bottom + 2));

  top_child.Align(3);
  r = InParent(top_child.Handle());
  // A top child gets the offset below the tabs but no side insets, so it spans the full client
  // width.
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, first.bottom + 2);
  EXPECT_EQ(r.right - r.left, cw);
  r = InParent(client_child.Handle());
  // The top child's height of 10 pushes the client child down by as much.
  EXPECT_EQ(r.top, first.bottom + 2 + 10);
  // The children's windows go first, then the wrapper gives up its handle, and only then does
  // destroying the top window take the tab control with it.
  top_child.DestroyWnd();
  client_child.DestroyWnd();
  tabs.Handle(nullptr);
  DestroyWindow(top);
}

// A tab control without tabs fails TCM_GETITEMRECT (Wine's still writes a bottom into the
// rectangle): the layout counts a first tab with bottom 0.
TEST(Layout, TabControlWithoutTabsInsetsByTwo) {
  HWND top = CreateRawWindow(nullptr, WS_POPUP, 400, 300);
  HWND tab_window = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200,
                                    top, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(tab_window, nullptr);
  RECT probe{};
  // Establishes the failing query this case depends on; whatever was written into probe is
  // ignored.
  ASSERT_FALSE(SendMessageA(tab_window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&probe)));
  TControl tabs(tab_window);
  tabs.ClassAncestor("SysTabControl32");
  TForm client_child;
  client_child.Style(WS_CHILD);
  client_child.ExStyle(0);
  client_child.Visible(-1);
  client_child.Parent(&tabs);
  client_child.Align(5);
  const RECT r = InParent(client_child.Handle());
  EXPECT_EQ(r.left, 4);
  // The tab bottom counts as 0, so the top is 0 + 2 and the height loses 2 above and 4 below, 6 in
  // all.
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right - r.left, tabs.ClientWidth() - 10);
  EXPECT_EQ(r.bottom - r.top, tabs.ClientHeight() - 6);
  client_child.DestroyWnd();
  tabs.Handle(nullptr);
  DestroyWindow(top);
}
