// TCheckBox against the real "Button" class: defaults, the properties in the window, run-time
// creation, the clicks that reach OnClick, and the form's rules for buttons that hold a state.
#include <gtest/gtest.h>

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "core/control_watch.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/message_recorder.h"

using namespace casement;
using namespace casement_test;

namespace {

int g_clicks = 0;
TCheckBox* g_clicked = nullptr;
int g_state_seen = -1;

void CountClick(TCheckBox* sender) {
  ++g_clicks;
  g_clicked = sender;
  g_state_seen = sender->State();
}

struct ClickCounter {
  ClickCounter() {
    g_clicks = 0;
    g_clicked = nullptr;
    g_state_seen = -1;
  }
};

LRESULT CheckOf(HWND window) {
  return SendMessageA(window, BM_GETCHECK, 0, 0);
}

bool LeftText(HWND window) {
  return (GetWindowLongA(window, GWL_STYLE) & BS_LEFTTEXT) != 0;
}

std::string WindowText(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

}  // namespace

TEST(CheckBox, ConstructorDefaults) {
  TCheckBox c;
  EXPECT_EQ(c.ClassName(), "TCheckBox");
  EXPECT_EQ(c.ClassAncestor(), "Button");
  EXPECT_EQ(TCheckBox::TypeName(), "TCheckBox");
  EXPECT_EQ(c.Text(), "");
  EXPECT_EQ(c.Style(),
            static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX));
  EXPECT_EQ(c.ExStyle(), 0u);
  EXPECT_EQ(c.Width(), 97);
  EXPECT_EQ(c.Height(), 17);
  EXPECT_EQ(c.Enabled(), 1);
  EXPECT_EQ(c.Visible(), 1);
  EXPECT_EQ(c.TabStop(), -1);
  EXPECT_EQ(c.Color(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(c.Font.Name(), "Tahoma");
  EXPECT_EQ(c.Font.Size(), 8);
  EXPECT_EQ(c.PopupMenu.Count(), 0);
  EXPECT_EQ(c.State(), BST_UNCHECKED);
  EXPECT_EQ(c.Checked(), 0);
  EXPECT_EQ(c.AllowGrayed(), 0);
  EXPECT_EQ(c.Alignment(), 1);
  EXPECT_EQ(c.OnClick, nullptr);
  EXPECT_EQ(c.Handle(), nullptr);
}

// Each combination written before the window exists and again on the live window; read back
// from the window (BM_GETCHECK, the style bits, the text) and through the getters.
TEST(CheckBox, PropertiesReachTheWindowBeforeAndAfterItExists) {
  const struct {
    int allowGrayed;
    int state;
    int alignment;
    DWORD type;
    bool leftText;
  } cases[] = {
      {0, BST_UNCHECKED, 1, BS_AUTOCHECKBOX, false},
      {0, BST_CHECKED, 0, BS_AUTOCHECKBOX, true},
      {-1, BST_INDETERMINATE, 1, BS_AUTO3STATE, false},
      {-1, BST_CHECKED, 0, BS_AUTO3STATE, true},
  };
  for (const auto& c : cases) {
    for (bool before : {true, false}) {
      SCOPED_TRACE(testing::Message() << "state " << c.state << " alignment " << c.alignment
                                      << (before ? " before" : " after"));
      ShownForm form;
      TCheckBox box;
      auto write = [&] {
        box.Text("Bold");
        box.AllowGrayed(c.allowGrayed);
        box.State(c.state);
        box.Alignment(c.alignment);
      };
      if (before) write();
      box.Parent(form.get());
      ASSERT_NE(box.Handle(), nullptr);
      if (!before) write();
      EXPECT_EQ(CheckOf(box.Handle()), c.state);
      EXPECT_EQ(ButtonType(box.Handle()), c.type);
      EXPECT_EQ(LeftText(box.Handle()), c.leftText);
      EXPECT_EQ(WindowText(box.Handle()), "Bold");
      EXPECT_EQ(box.State(), c.state);
      EXPECT_EQ(box.Checked(), c.state == BST_CHECKED ? -1 : 0);
      EXPECT_EQ(box.AllowGrayed(), c.allowGrayed);
      EXPECT_EQ(box.Alignment(), c.alignment);
    }
  }
}

TEST(CheckBox, CheckedWritesTheState) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  box.Checked(5);
  EXPECT_EQ(CheckOf(box.Handle()), BST_CHECKED);
  EXPECT_EQ(box.Checked(), -1);
  box.Checked(0);
  EXPECT_EQ(CheckOf(box.Handle()), BST_UNCHECKED);
  // Grayed is not checked.
  box.AllowGrayed(-1);
  box.State(BST_INDETERMINATE);
  EXPECT_EQ(box.Checked(), 0);
}

// Refused values change nothing, in the record and in the window.
TEST(CheckBox, RefusedValuesChangeNothing) {
  for (bool windowed : {false, true}) {
    SCOPED_TRACE(windowed ? "with window" : "without window");
    ShownForm form;
    TCheckBox box;
    box.State(BST_CHECKED);
    if (windowed) box.Parent(form.get());
    const DWORD style = box.Style();
    box.State(BST_INDETERMINATE);  // AllowGrayed is off
    box.State(3);
    box.State(-1);
    box.Alignment(2);
    box.Alignment(-1);
    EXPECT_EQ(box.State(), BST_CHECKED);
    EXPECT_EQ(box.Style(), style);
    EXPECT_EQ(box.Alignment(), 1);
    if (windowed) {
      EXPECT_EQ(CheckOf(box.Handle()), BST_CHECKED);
    }
  }
}

TEST(CheckBox, AllowGrayedOffMakesAGrayedBoxUnchecked) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  box.AllowGrayed(-1);
  box.State(BST_INDETERMINATE);
  ASSERT_EQ(CheckOf(box.Handle()), BST_INDETERMINATE);
  box.AllowGrayed(0);
  EXPECT_EQ(CheckOf(box.Handle()), BST_UNCHECKED);
  EXPECT_EQ(ButtonType(box.Handle()), static_cast<DWORD>(BS_AUTOCHECKBOX));
}

TEST(CheckBox, FontIsGivenAndFollowed) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  EXPECT_EQ(box.Font.ParentWindow(), box.Handle());
  EXPECT_EQ(box.PopupMenu.Window(), box.Handle());
  EXPECT_EQ(SendMessageA(box.Handle(), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(box.Font.Handle()));
  box.Font.Size(14);
  EXPECT_EQ(SendMessageA(box.Handle(), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(box.Font.Handle()));
}

// A window made under "TCheckBox" gets a live object, and the button type of a check box; a
// three-state or left-text style given by the creator is read as AllowGrayed and Alignment.
TEST(CheckBox, RunTimeCreation) {
  const struct {
    DWORD style;
    DWORD type;
    int allowGrayed;
    int alignment;
  } cases[] = {
      {WS_CHILD | WS_VISIBLE, BS_AUTOCHECKBOX, 0, 1},
      {WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, BS_AUTOCHECKBOX, 0, 1},
      {WS_CHILD | WS_VISIBLE | BS_AUTO3STATE | BS_LEFTTEXT, BS_AUTO3STATE, -1, 0},
      {WS_CHILD | WS_VISIBLE | BS_3STATE, BS_AUTO3STATE, -1, 1},
      {WS_CHILD | WS_VISIBLE | BS_RADIOBUTTON, BS_AUTOCHECKBOX, 0, 1},
  };
  RunTimeCreationScope on;
  ShownForm form;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style);
    HWND window = CreateChild("TCheckBox", form.Handle(), "Run", c.style, 120, 20);
    ASSERT_NE(window, nullptr);
    auto* box = static_cast<TCheckBox*>(ControlFromHandle(window));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetPropA(window, "TCheckBox"), box);
    EXPECT_EQ(box->Parent(), form.get());
    EXPECT_EQ(ButtonType(window), c.type);
    EXPECT_EQ(box->AllowGrayed(), c.allowGrayed);
    EXPECT_EQ(box->Alignment(), c.alignment);
    EXPECT_EQ(box->Font.ParentWindow(), window);
    EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(box->Font.Handle()));
    box->State(BST_CHECKED);
    EXPECT_EQ(CheckOf(window), BST_CHECKED);
    // The system's own click works on it.
    ClickCounter counter;
    box->OnClick = &CountClick;
    SendMessageA(window, BM_CLICK, 0, 0);
    EXPECT_EQ(g_clicks, 1);
    EXPECT_EQ(g_clicked, box);
    EXPECT_EQ(g_state_seen, c.allowGrayed ? BST_INDETERMINATE : BST_UNCHECKED);
    DestroyWindow(window);
  }
}

// BM_CLICK and space on the focused box move the state on and raise OnClick once, which sees
// the new state.
TEST(CheckBox, ClicksMoveTheStateOnAndRaiseOnClick) {
  const struct {
    int allowGrayed;
    int from;
    int to;
  } cases[] = {
      {0, BST_UNCHECKED, BST_CHECKED},        {0, BST_CHECKED, BST_UNCHECKED},
      {-1, BST_UNCHECKED, BST_CHECKED},       {-1, BST_CHECKED, BST_INDETERMINATE},
      {-1, BST_INDETERMINATE, BST_UNCHECKED},
  };
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  box.OnClick = &CountClick;
  for (const auto& c : cases) {
    for (const char* how : {"BM_CLICK", "space"}) {
      SCOPED_TRACE(testing::Message() << how << " from " << c.from << " grayed " << c.allowGrayed);
      box.AllowGrayed(c.allowGrayed);
      box.State(c.from);
      ClickCounter counter;
      if (how[0] == 'B') {
        SendMessageA(box.Handle(), BM_CLICK, 0, 0);
      } else {
        ASSERT_TRUE(Focus(form.Handle(), box.Handle()));
        PressKey(box.Handle(), VK_SPACE);
      }
      EXPECT_EQ(g_clicks, 1);
      EXPECT_EQ(g_clicked, &box);
      EXPECT_EQ(g_state_seen, c.to);
      EXPECT_EQ(CheckOf(box.Handle()), c.to);
    }
  }
}

// BN_CLICKED, as the parent reflects it, raises OnClick; every other notification nothing.
TEST(CheckBox, ReflectedNotificationsTable) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  box.OnClick = &CountClick;
  const struct {
    WPARAM code;
    int clicks;
  } cases[] = {{BN_CLICKED, 1}, {BN_DBLCLK, 0}, {BN_SETFOCUS, 0}, {BN_KILLFOCUS, 0}};
  for (const auto& c : cases) {
    ClickCounter counter;
    SendMessageA(box.Handle(), MSG_COMMAND, c.code, box.ID());
    EXPECT_EQ(g_clicks, c.clicks) << "code " << c.code;
  }
}

// A state the user clicked survives a re-creation of the window.
TEST(CheckBox, RecreateWndKeepsTheClickedState) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  SendMessageA(box.Handle(), BM_CLICK, 0, 0);
  ASSERT_EQ(CheckOf(box.Handle()), BST_CHECKED);
  box.RecreateWnd();
  ASSERT_NE(box.Handle(), nullptr);
  EXPECT_EQ(CheckOf(box.Handle()), BST_CHECKED);
}

// The system button asks its parent for its colours with WM_CTLCOLORSTATIC; the form reflects it
// and the check box answers with its own brush, colour and font colour.
TEST(CheckBox, ColoursAnswerTheReflectedCtlColor) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  box.Color(RGB(10, 20, 30));
  box.Font.Color(RGB(200, 100, 50));
  HDC dc = GetDC(box.Handle());
  const LRESULT brush = SendMessageA(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                     reinterpret_cast<LPARAM>(box.Handle()));
  EXPECT_EQ(brush, reinterpret_cast<LRESULT>(box.BrushHandle()));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(GetBkColor(dc), RGB(10, 20, 30));
  EXPECT_EQ(GetTextColor(dc), RGB(200, 100, 50));
  ReleaseDC(box.Handle(), dc);
}

TEST(CheckBox, PopupMenuCommandReachesTheItem) {
  ShownForm form;
  TCheckBox box;
  box.Parent(form.get());
  static int item_clicks;
  item_clicks = 0;
  TMenuItem item;
  item.Caption("Item");
  item.Command(5101);
  item.OnClick = [](TMenuItem*) { ++item_clicks; };
  box.PopupMenu.Add(&item);
  PostMessageA(box.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(box.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(box.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(PumpUntil([] { return item_clicks > 0; }));
  EXPECT_EQ(item_clicks, 1);
}

// --- the form's rules for buttons that hold a state ------------------------------------------

namespace {

// A check box or a radio button on a form, made through one interface for the tables below.
struct StateButton {
  const char* name;
  TControl* (*make)(TForm* parent);
  void (*free)(TControl* control);
  DWORD type;
};

template <class T>
TControl* MakeOn(TForm* parent) {
  auto* control = new T();
  control->Parent(parent);
  return control;
}

template <class T>
void FreeAs(TControl* control) {
  delete static_cast<T*>(control);
}

const StateButton kStateButtons[] = {
    {"TCheckBox", &MakeOn<TCheckBox>, &FreeAs<TCheckBox>, BS_AUTOCHECKBOX},
    {"TRadioButton", &MakeOn<TRadioButton>, &FreeAs<TRadioButton>, BS_RADIOBUTTON},
};

HWND g_state_button = nullptr;
HWND g_close_button = nullptr;
LRESULT g_check_at_close = -1;

}  // namespace

// A form shown modally ends its loop when one of its push buttons is clicked; a click on a check
// box or a radio button is a choice, and the form stays open until the push button's click,
// queued behind it, ends the loop with its result.
TEST(StateButtonForm, ClickDoesNotEndAModalLoop) {
  for (const StateButton& s : kStateButtons) {
    SCOPED_TRACE(s.name);
    TForm form;
    form.CreateWnd();
    TControl* control = s.make(&form);
    TButton close;
    close.Parent(&form);
    SetPropA(close.Handle(), "ModalResult", reinterpret_cast<HANDLE>(4));
    g_state_button = control->Handle();
    g_close_button = close.Handle();
    g_check_at_close = -1;
    form.OnClose = [](TForm*, int*) {
      g_check_at_close = SendMessageA(g_state_button, BM_GETCHECK, 0, 0);
    };
    form.OnTimer = [](TForm* f, WPARAM, LPARAM) {
      KillTimer(f->Handle(), 1);
      PostMessageA(g_state_button, BM_CLICK, 0, 0);
      PostMessageA(g_close_button, BM_CLICK, 0, 0);
    };
    SetTimer(form.Handle(), 1, 1, nullptr);
    EXPECT_EQ(form.ShowModal(), 4);
    EXPECT_EQ(g_check_at_close, BST_CHECKED);
    s.free(control);
  }
}

// The form gives its active control the focus back when it gets it, and a push button the
// default-button style: a check box or radio button keeps its own button type.
TEST(StateButtonForm, FocusKeepsTheButtonType) {
  for (const StateButton& s : kStateButtons) {
    SCOPED_TRACE(s.name);
    ShownForm form;
    TControl* control = s.make(form.get());
    form->ActiveControl(control);
    SendMessageA(form.Handle(), WM_SETFOCUS, 0, 0);
    EXPECT_EQ(ButtonType(control->Handle()), s.type);
    s.free(control);
  }
}

// Tab on a focused check box or radio button goes to the parent, whose focus rule moves on.
TEST(StateButtonForm, TabMovesTheFocusOn) {
  for (const StateButton& s : kStateButtons) {
    SCOPED_TRACE(s.name);
    ShownForm form;
    TControl* control = s.make(form.get());
    TButton next;
    next.Parent(form.get());
    next.Top(40);
    ASSERT_TRUE(Focus(form.Handle(), control->Handle()));
    EXPECT_EQ(form->ActiveControl(), control);
    PostMessageA(control->Handle(), WM_CHAR, '\t', 0x000F0001);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == next.Handle(); }));
    EXPECT_EQ(form->ActiveControl(), &next);
    s.free(control);
  }
}

// --- handlers that end their own check box ---------------------------------------------------

// OnClick deletes a coded check box or destroys the window of a run-time one, on each road a
// click takes: BM_CLICK and space through the form's reflection.
TEST(CheckBoxLifetime, OnClickMayEndItsOwnCheckBox) {
  for (const char* how : {"BM_CLICK", "space"}) {
    for (bool runTime : {false, true}) {
      SCOPED_TRACE(testing::Message() << how << (runTime ? " run time" : " by code"));
      ShownForm form;
      TCheckBox* box = nullptr;
      RunTimeCreationScope scope(runTime ? 1 : 0);
      if (runTime) {
        box = static_cast<TCheckBox*>(ControlFromHandle(
            CreateChild("TCheckBox", form.Handle(), "run", WS_CHILD | WS_VISIBLE)));
        ASSERT_NE(box, nullptr);
        box->OnClick = [](TCheckBox* sender) { DestroyWindow(sender->Handle()); };
      } else {
        box = new TCheckBox();
        box->Parent(form.get());
        box->OnClick = [](TCheckBox* sender) { delete sender; };
      }
      const HWND window = box->Handle();
      TControlWatch watch(box);
      if (how[0] == 'B') {
        SendMessageA(window, BM_CLICK, 0, 0);
      } else {
        ASSERT_TRUE(Focus(form.Handle(), window));
        PressKey(window, VK_SPACE);
      }
      EXPECT_FALSE(watch.Alive());
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(form->ControlCount(), 0);
      EXPECT_TRUE(HeapsValid());
    }
  }
}

// A popup-menu item's handler may delete the check box whose menu it is.
TEST(CheckBoxLifetime, MenuItemHandlerMayDeleteTheCheckBox) {
  ShownForm form;
  static TCheckBox* victim;
  victim = new TCheckBox();
  victim->Parent(form.get());
  TMenuItem item;
  item.Caption("End");
  item.Command(7101);
  item.OnClick = [](TMenuItem*) { delete victim; };
  victim->PopupMenu.Add(&item);
  TControlWatch watch(victim);
  const HWND window = victim->Handle();
  PostMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(PumpUntil([&] { return !watch.Alive(); }));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(HeapsValid());
}
