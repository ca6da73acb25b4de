// TRadioButton against the real "Button" class: defaults, Checked in the window, the group of a
// parent (by code, clicks, space and arrow keys), two groups on two parents, run-time creation,
// and handlers that end their own radio button.
#include <gtest/gtest.h>

#include <vector>

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

int g_clicks = 0;
TRadioButton* g_clicked = nullptr;

void CountClick(TRadioButton* sender) {
  ++g_clicks;
  g_clicked = sender;
}

struct ClickCounter {
  ClickCounter() {
    g_clicks = 0;
    g_clicked = nullptr;
  }
};

// The check marks of the windows as a string, '1' checked, '0' not: "010".
std::string Marks(const std::vector<HWND>& windows) {
  std::string marks;
  for (HWND w : windows) marks += SendMessageA(w, BM_GETCHECK, 0, 0) == BST_CHECKED ? '1' : '0';
  return marks;
}

// Three radio buttons on a shown form with a check box and a push button between the first and
// the second (they are not in the group, and take no part in the arrow keys).
class RadioButtonGroup : public testing::Test {
 protected:
  void SetUp() override {
    radios[0].Parent(form.get());
    box.Parent(form.get());
    push.Parent(form.get());
    radios[1].Parent(form.get());
    radios[2].Parent(form.get());
    for (int i = 0; i < 3; ++i) {
      radios[i].Top(20 * i);
      radios[i].OnClick = &CountClick;
      ASSERT_NE(radios[i].Handle(), nullptr);
    }
    box.Top(80);
    push.Top(100);
  }
  std::vector<HWND> Windows() {
    return {radios[0].Handle(), radios[1].Handle(), radios[2].Handle()};
  }
  std::string RadioMarks() { return Marks(Windows()); }

  ShownForm form;
  TRadioButton radios[3];
  TCheckBox box;
  TButton push;
};

}  // namespace

TEST(RadioButton, ConstructorDefaults) {
  TRadioButton r;
  EXPECT_EQ(r.ClassName(), "TRadioButton");
  EXPECT_EQ(r.ClassAncestor(), "Button");
  EXPECT_EQ(TRadioButton::TypeName(), "TRadioButton");
  EXPECT_EQ(r.Text(), "");
  EXPECT_EQ(r.Style(),
            static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_RADIOBUTTON));
  EXPECT_EQ(r.ExStyle(), 0u);
  EXPECT_EQ(r.Width(), 113);
  EXPECT_EQ(r.Height(), 17);
  EXPECT_EQ(r.Enabled(), 1);
  EXPECT_EQ(r.Visible(), 1);
  EXPECT_EQ(r.TabStop(), -1);
  EXPECT_EQ(r.Color(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(r.Font.Name(), "Tahoma");
  EXPECT_EQ(r.Font.Size(), 8);
  EXPECT_EQ(r.Checked(), 0);
  EXPECT_EQ(r.OnClick, nullptr);
  EXPECT_EQ(r.Handle(), nullptr);
}

TEST(RadioButton, CheckedReachesTheWindowBeforeAndAfterItExists) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before" : "after");
    ShownForm form;
    TRadioButton r;
    auto write = [&] {
      r.Text("Large");
      r.Checked(7);
    };
    if (before) write();
    r.Parent(form.get());
    ASSERT_NE(r.Handle(), nullptr);
    if (!before) write();
    EXPECT_EQ(SendMessageA(r.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(ButtonType(r.Handle()), static_cast<DWORD>(BS_RADIOBUTTON));
    char text[16] = {};
    GetWindowTextA(r.Handle(), text, sizeof(text));
    EXPECT_STREQ(text, "Large");
    EXPECT_EQ(r.Checked(), -1);
    // The system keeps WS_TABSTOP on the checked button of a group only.
    EXPECT_TRUE(GetWindowLongA(r.Handle(), GWL_STYLE) & WS_TABSTOP);
    r.Checked(0);
    EXPECT_EQ(SendMessageA(r.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(r.Checked(), 0);
    EXPECT_FALSE(GetWindowLongA(r.Handle(), GWL_STYLE) & WS_TABSTOP);
  }
}

TEST(RadioButton, FontIsGivenAndFollowed) {
  ShownForm form;
  TRadioButton r;
  r.Parent(form.get());
  EXPECT_EQ(r.Font.ParentWindow(), r.Handle());
  EXPECT_EQ(r.PopupMenu.Window(), r.Handle());
  EXPECT_EQ(SendMessageA(r.Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(r.Font.Handle()));
  r.Font.Bold(1);
  EXPECT_EQ(SendMessageA(r.Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(r.Font.Handle()));
}

// Checking one by code unchecks the other radio buttons of the parent, and only them.
TEST_F(RadioButtonGroup, CheckedByCodeIsExclusive) {
  box.Checked(-1);
  for (int i : {0, 2, 1, 1}) {
    ClickCounter counter;
    radios[i].Checked(-1);
    std::string expected = "000";
    expected[i] = '1';
    EXPECT_EQ(RadioMarks(), expected) << i;
    EXPECT_EQ(radios[i].Checked(), -1);
    EXPECT_EQ(radios[(i + 1) % 3].Checked(), 0);
    EXPECT_EQ(g_clicks, 0);
  }
  EXPECT_EQ(box.State(), BST_CHECKED);
  radios[1].Checked(0);
  EXPECT_EQ(RadioMarks(), "000");
}

// A checked radio button that joins a parent wins over the one checked there.
TEST_F(RadioButtonGroup, CheckedNewcomerUnchecksTheGroup) {
  radios[1].Checked(-1);
  TRadioButton newcomer;
  newcomer.Checked(-1);
  newcomer.Parent(form.get());
  EXPECT_EQ(RadioMarks(), "000");
  EXPECT_EQ(SendMessageA(newcomer.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// BM_CLICK and space check the button, uncheck the others and raise OnClick; on a checked button
// they change nothing and raise nothing.
TEST_F(RadioButtonGroup, ClicksCheckAndRaiseOnClick) {
  const struct {
    int checked;  // before; -1 none
    int target;
    bool space;
    const char* marks;
    int clicks;
  } cases[] = {
      {-1, 1, false, "010", 1}, {0, 2, false, "001", 1}, {1, 1, false, "010", 0},
      {-1, 0, true, "100", 1},  {2, 1, true, "010", 1},  {1, 1, true, "010", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "target " << c.target << (c.space ? " space" : " click")
                                    << " checked " << c.checked);
    for (auto& r : radios) r.Checked(0);
    if (c.checked >= 0) radios[c.checked].Checked(-1);
    HWND target = radios[c.target].Handle();
    if (c.space) {
      ASSERT_TRUE(Focus(form.Handle(), target));
    }
    ClickCounter counter;
    if (c.space)
      PressKey(target, VK_SPACE);
    else
      SendMessageA(target, BM_CLICK, 0, 0);
    EXPECT_EQ(RadioMarks(), c.marks);
    EXPECT_EQ(g_clicks, c.clicks);
    if (c.clicks) {
      EXPECT_EQ(g_clicked, &radios[c.target]);
    }
  }
}

// The arrow keys move the focus to the previous or next radio button of the group, past the
// controls of other classes and past a disabled one, wrapping around, and check it.
TEST_F(RadioButtonGroup, ArrowKeysMoveWithinTheGroupAndCheck) {
  const struct {
    int from;
    WPARAM key;
    int disabled;  // -1 none
    int to;
    const char* marks;
  } cases[] = {
      {0, VK_DOWN, -1, 1, "010"}, {0, VK_RIGHT, -1, 1, "010"}, {1, VK_UP, -1, 0, "100"},
      {1, VK_LEFT, -1, 0, "100"}, {0, VK_UP, -1, 2, "001"},    {2, VK_DOWN, -1, 0, "100"},
      {0, VK_DOWN, 1, 2, "001"},  {2, VK_UP, 1, 0, "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "from " << c.from << " key " << c.key << " disabled " << c.disabled);
    for (auto& r : radios) {
      r.Enabled(-1);
      r.Checked(0);
    }
    radios[c.from].Checked(-1);
    if (c.disabled >= 0) radios[c.disabled].Enabled(0);
    ASSERT_TRUE(Focus(form.Handle(), radios[c.from].Handle()));
    ClickCounter counter;
    PressKey(radios[c.from].Handle(), c.key);
    EXPECT_EQ(GetFocus(), radios[c.to].Handle());
    EXPECT_EQ(RadioMarks(), c.marks);
    EXPECT_EQ(g_clicks, 1);
    EXPECT_EQ(g_clicked, &radios[c.to]);
    EXPECT_EQ(form->ActiveControl(), &radios[c.to]);
  }
}

// A radio button alone in its group keeps the focus and its mark on an arrow key.
TEST(RadioButton, ArrowKeyOnALonelyButtonChangesNothing) {
  ShownForm form;
  TRadioButton r;
  TCheckBox box;
  r.Parent(form.get());
  box.Parent(form.get());
  r.Checked(-1);
  r.OnClick = &CountClick;
  ASSERT_TRUE(Focus(form.Handle(), r.Handle()));
  ClickCounter counter;
  PressKey(r.Handle(), VK_DOWN);
  EXPECT_EQ(GetFocus(), r.Handle());
  EXPECT_EQ(r.Checked(), -1);
  EXPECT_EQ(g_clicks, 0);
}

// Two parents, two groups: a form and a child form on it, each with two radio buttons. A choice
// in one group leaves the other's alone, by code and by click.
TEST(RadioButton, TwoParentsMakeTwoGroups) {
  ShownForm form;
  TForm panel;
  panel.Style(WS_CHILD | WS_VISIBLE);
  panel.ExStyle(0);
  panel.Visible(-1);
  panel.Left(150);
  panel.Parent(form.get());
  ASSERT_NE(panel.Handle(), nullptr);
  TRadioButton outer[2], inner[2];
  for (int i = 0; i < 2; ++i) {
    outer[i].Parent(form.get());
    outer[i].Top(20 * i);
    inner[i].Parent(&panel);
    inner[i].Top(20 * i);
  }
  const std::vector<HWND> all = {outer[0].Handle(), outer[1].Handle(), inner[0].Handle(),
                                 inner[1].Handle()};
  outer[0].Checked(-1);
  inner[0].Checked(-1);
  EXPECT_EQ(Marks(all), "1010");
  SendMessageA(outer[1].Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Marks(all), "0110");
  SendMessageA(inner[1].Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(Marks(all), "0101");
  outer[0].Checked(-1);
  EXPECT_EQ(Marks(all), "1001");
}

// A window made under "TRadioButton" gets a live object of the group, as a radio button whatever
// button type its creator gave.
TEST(RadioButton, RunTimeCreationJoinsTheGroup) {
  RunTimeCreationScope on;
  ShownForm form;
  TRadioButton coded;
  coded.Parent(form.get());
  coded.Checked(-1);
  const DWORD styles[] = {WS_CHILD | WS_VISIBLE, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON,
                          WS_CHILD | WS_VISIBLE | BS_CHECKBOX};
  std::vector<HWND> windows = {coded.Handle()};
  for (DWORD style : styles) {
    HWND window = CreateChild("TRadioButton", form.Handle(), "run", style, 100, 20);
    ASSERT_NE(window, nullptr);
    auto* r = static_cast<TRadioButton*>(ControlFromHandle(window));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Parent(), form.get());
    EXPECT_EQ(ButtonType(window), static_cast<DWORD>(BS_RADIOBUTTON)) << std::hex << style;
    EXPECT_EQ(r->Font.ParentWindow(), window);
    r->OnClick = &CountClick;
    windows.push_back(window);
  }
  EXPECT_EQ(Marks(windows), "1000");
  ClickCounter counter;
  SendMessageA(windows[2], BM_CLICK, 0, 0);
  EXPECT_EQ(Marks(windows), "0010");
  EXPECT_EQ(g_clicks, 1);
  coded.Checked(-1);
  EXPECT_EQ(Marks(windows), "1000");
  for (size_t i = 1; i < windows.size(); ++i) DestroyWindow(windows[i]);
  EXPECT_EQ(form->ControlCount(), 1);
}

// --- handlers that end radio buttons ---------------------------------------------------------

// OnClick deletes a coded radio button or destroys the window of a run-time one, on each road:
// BM_CLICK, space, and an arrow key that checks the one it moves to.
TEST(RadioButtonLifetime, OnClickMayEndItsOwnRadioButton) {
  for (const char* how : {"BM_CLICK", "space", "arrow"}) {
    for (bool runTime : {false, true}) {
      SCOPED_TRACE(testing::Message() << how << (runTime ? " run time" : " by code"));
      ShownForm form;
      TRadioButton first;
      first.Parent(form.get());
      first.Checked(-1);
      TRadioButton* victim = nullptr;
      RunTimeCreationScope scope(runTime ? 1 : 0);
      if (runTime) {
        victim = static_cast<TRadioButton*>(ControlFromHandle(
            CreateChild("TRadioButton", form.Handle(), "run", WS_CHILD | WS_VISIBLE, 100, 20)));
        ASSERT_NE(victim, nullptr);
        victim->OnClick = [](TRadioButton* sender) { DestroyWindow(sender->Handle()); };
      } else {
        victim = new TRadioButton();
        victim->Parent(form.get());
        victim->OnClick = [](TRadioButton* sender) { delete sender; };
      }
      victim->Top(30);
      const HWND window = victim->Handle();
      TControlWatch watch(victim);
      if (how[0] == 'B') {
        SendMessageA(window, BM_CLICK, 0, 0);
      } else if (how[0] == 's') {
        ASSERT_TRUE(Focus(form.Handle(), window));
        PressKey(window, VK_SPACE);
      } else {
        ASSERT_TRUE(Focus(form.Handle(), first.Handle()));
        PressKey(first.Handle(), VK_DOWN);
      }
      EXPECT_FALSE(watch.Alive());
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(form->ControlCount(), 1);
      EXPECT_EQ(first.Checked(), 0);
      EXPECT_TRUE(HeapsValid());
    }
  }
}

// The radio button that had the focus when the arrow key came is the one the chosen button's
// OnClick deletes: the key's handling touches it no more.
TEST(RadioButtonLifetime, OnClickMayDeleteTheButtonTheKeyCameTo) {
  ShownForm form;
  static TRadioButton* source;
  source = new TRadioButton();
  source->Parent(form.get());
  source->Checked(-1);
  TRadioButton target;
  target.Parent(form.get());
  target.Top(30);
  target.OnClick = [](TRadioButton*) {
    delete source;
    source = nullptr;
  };
  const HWND window = source->Handle();
  TControlWatch watch(source);
  ASSERT_TRUE(Focus(form.Handle(), window));
  PressKey(window, VK_DOWN);
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(target.Checked(), -1);
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_TRUE(HeapsValid());
}
