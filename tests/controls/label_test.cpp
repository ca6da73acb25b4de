// TLabel against the real "Static" class: defaults, the style-borne properties before and after
// the window exists, run-time creation, clicks, mnemonics reaching FocusControl through the form,
// and the lifetime of the label and of the control it names.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/edit.h"
#include "controls/label.h"
#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr DWORD kShape = SS_TYPEMASK | SS_ENDELLIPSIS | SS_NOPREFIX;

DWORD ShapeOf(HWND window) {
  return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & kShape;
}

std::string WindowText(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

void Focus(ShownForm& form, HWND window) {
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  ::SetFocus(window);
}

// Alt and a character as the keyboard gives it to the focused window once TranslateMessage has
// seen Alt held (the context bit 29 of lParam).
void PressAlt(HWND focused, char key) {
  PostMessageA(focused, WM_SYSCHAR, static_cast<unsigned char>(key), 0x20000001);
  PumpPending();
}

int g_clicks = 0;
TLabel* g_clicked = nullptr;

}  // namespace

TEST(Label, ConstructorDefaults) {
  TLabel l;
  EXPECT_EQ(l.ClassName(), "TLabel");
  EXPECT_EQ(l.ClassAncestor(), "Static");
  EXPECT_EQ(TLabel::TypeName(), "TLabel");
  EXPECT_EQ(l.Text(), "");
  EXPECT_EQ(l.Style(),
            static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | SS_NOTIFY | SS_LEFT | SS_ENDELLIPSIS));
  EXPECT_EQ(l.ExStyle(), 0u);
  EXPECT_EQ(l.Width(), 65);
  EXPECT_EQ(l.Height(), 17);
  EXPECT_EQ(l.Enabled(), 1);
  EXPECT_EQ(l.Visible(), 1);
  EXPECT_EQ(l.TabStop(), 0);
  EXPECT_EQ(l.Color(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(l.Font.Name(), "Tahoma");
  EXPECT_EQ(l.Alignment(), 0);
  EXPECT_EQ(l.WordWrap(), 0);
  EXPECT_EQ(l.ShowAccelChar(), -1);
  EXPECT_EQ(l.FocusControl(), nullptr);
  EXPECT_EQ(l.Mnemonic(), '\0');
  EXPECT_EQ(l.OnClick, nullptr);
  EXPECT_EQ(l.Handle(), nullptr);
}

TEST(Label, PropertiesReachTheWindowWhenWrittenBeforeAndAfterIt) {
  const struct {
    const char* name;
    std::function<void(TLabel&)> write;
    DWORD shape;
    const char* text;
  } cases[] = {
      {"Text", [](TLabel& l) { l.Text("&Name:"); }, SS_LEFT | SS_ENDELLIPSIS, "&Name:"},
      {"Alignment right", [](TLabel& l) { l.Alignment(1); }, SS_RIGHT | SS_ENDELLIPSIS, ""},
      {"Alignment centre", [](TLabel& l) { l.Alignment(2); }, SS_CENTER | SS_ENDELLIPSIS, ""},
      {"Alignment left again",
       [](TLabel& l) {
         l.Alignment(2);
         l.Alignment(0);
       },
       SS_LEFT | SS_ENDELLIPSIS, ""},
      {"WordWrap", [](TLabel& l) { l.WordWrap(-1); }, SS_LEFT, ""},
      {"ShowAccelChar off", [](TLabel& l) { l.ShowAccelChar(0); },
       SS_LEFT | SS_ENDELLIPSIS | SS_NOPREFIX, ""},
      {"all three",
       [](TLabel& l) {
         l.ShowAccelChar(0);
         l.WordWrap(1);
         l.Alignment(1);
       },
       SS_RIGHT | SS_NOPREFIX, ""},
  };
  ShownForm form;
  for (const auto& c : cases) {
    for (bool before : {true, false}) {
      TLabel l;
      if (before) c.write(l);
      l.Parent(form.get());
      ASSERT_NE(l.Handle(), nullptr);
      if (!before) c.write(l);
      EXPECT_EQ(ShapeOf(l.Handle()), c.shape) << c.name << (before ? " before" : " after");
      EXPECT_TRUE(GetWindowLongA(l.Handle(), GWL_STYLE) & SS_NOTIFY) << c.name;
      EXPECT_EQ(WindowText(l.Handle()), c.text) << c.name;
    }
  }
}

// The getters read the style the window has now; refused values change nothing.
TEST(Label, GettersReadTheWindowAndBadAlignmentIsRefused) {
  ShownForm form;
  TLabel l;
  l.Alignment(2);
  l.Parent(form.get());
  SetWindowLongA(l.Handle(), GWL_STYLE,
                 (GetWindowLongA(l.Handle(), GWL_STYLE) & ~kShape) | SS_RIGHT | SS_NOPREFIX);
  EXPECT_EQ(l.Alignment(), 1);
  EXPECT_EQ(l.WordWrap(), -1);
  EXPECT_EQ(l.ShowAccelChar(), 0);
  for (int bad : {-1, 3, 100}) {
    l.Alignment(bad);
    EXPECT_EQ(l.Alignment(), 1) << bad;
    EXPECT_EQ(ShapeOf(l.Handle()), static_cast<DWORD>(SS_RIGHT | SS_NOPREFIX)) << bad;
  }
  // A label cannot be its own FocusControl.
  l.FocusControl(&l);
  EXPECT_EQ(l.FocusControl(), nullptr);
}

TEST(Label, RunTimeCreationTakesTheStyle) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TLabel", form.Handle(), "&Run",
                            WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 80, 20);
  ASSERT_NE(window, nullptr);
  auto* l = static_cast<TLabel*>(ControlFromHandle(window));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(GetPropA(window, "TLabel"), l);
  EXPECT_EQ(l->Parent(), form.get());
  EXPECT_EQ(l->Width(), 80);
  EXPECT_EQ(l->Text(), "&Run");
  EXPECT_EQ(l->Alignment(), 2);
  EXPECT_EQ(l->WordWrap(), -1);
  EXPECT_EQ(l->ShowAccelChar(), 0);
  EXPECT_EQ(l->Mnemonic(), '\0');
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(l->Font.Handle()));
  l->Font.Size(14);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(l->Font.Handle()));
  DestroyWindow(window);
}

TEST(Label, MnemonicOfTheText) {
  const struct {
    const char* text;
    int show;
    char mnemonic;
  } cases[] = {{"&Name:", -1, 'N'}, {"Fi&nd", -1, 'n'},    {"a && b", -1, '\0'},
               {"a &&&b", -1, 'b'}, {"end&", -1, '\0'},    {"&&&", -1, '\0'},
               {"&Name:", 0, '\0'}, {"no mark", -1, '\0'}, {"&1st", -1, '1'}};
  for (const auto& c : cases) {
    TLabel l;
    l.Text(c.text);
    l.ShowAccelChar(c.show);
    EXPECT_EQ(l.Mnemonic(), c.mnemonic) << c.text << " " << c.show;
  }
}

// Alt and a label's mnemonic, typed while another control has the focus, reach the form as a menu
// character and focus the label's FocusControl; other keys and labels without a control that can
// take the focus leave the focus where it is.
TEST(Label, AltMnemonicFocusesTheFocusControl) {
  ShownForm form;
  TEdit start, target, hidden;
  start.Parent(form.get());
  target.Top(30);
  target.Parent(form.get());
  hidden.Visible(0);
  hidden.Parent(form.get());
  TLabel name, off, lost, nothing;
  name.Text("&Name:");
  name.FocusControl(&target);
  off.Text("&Off");
  off.ShowAccelChar(0);
  off.FocusControl(&target);
  lost.Text("&Hidden");
  lost.FocusControl(&hidden);
  nothing.Text("&Quiet");
  for (TLabel* l : {&name, &off, &lost, &nothing}) l->Parent(form.get());
  const struct {
    char key;
    bool moves;
  } cases[] = {{'n', true}, {'N', true}, {'o', false}, {'h', false}, {'q', false}, {'z', false}};
  for (const auto& c : cases) {
    Focus(form, start.Handle());
    ASSERT_EQ(GetFocus(), start.Handle());
    PressAlt(start.Handle(), c.key);
    EXPECT_EQ(GetFocus(), c.moves ? target.Handle() : start.Handle()) << c.key;
  }
}

// A label inside another control (a child of a child) is found too.
TEST(Label, MnemonicOfANestedLabel) {
  ShownForm form;
  TEdit start, target;
  start.Parent(form.get());
  target.Top(30);
  target.Parent(form.get());
  TLabel holder, name;
  holder.Parent(form.get());
  name.Text("&Deep");
  name.FocusControl(&target);
  name.Parent(&holder);
  Focus(form, start.Handle());
  PressAlt(start.Handle(), 'd');
  EXPECT_EQ(GetFocus(), target.Handle());
}

// A click on the label: Static sends STN_CLICKED to the form, which reflects it to the label.
TEST(Label, ClickRaisesOnClickThroughTheForm) {
  ShownForm form;
  TLabel l;
  l.Text("click");
  l.Parent(form.get());
  l.OnClick = [](TLabel* sender) {
    ++g_clicks;
    g_clicked = sender;
  };
  g_clicks = 0;
  g_clicked = nullptr;
  SendMessageA(l.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  SendMessageA(l.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(g_clicks, 1);
  EXPECT_EQ(g_clicked, &l);
  // Clicks reach a label at all because SS_NOTIFY makes it answer the hit test.
  EXPECT_EQ(SendMessageA(l.Handle(), WM_NCHITTEST, 0, 0), HTCLIENT);
}

TEST(Label, ColorAndFontColorAnswerTheColourMessage) {
  ShownForm form;
  TLabel l;
  l.Parent(form.get());
  l.Color(RGB(1, 2, 3));
  l.Font.Color(RGB(250, 240, 230));
  HDC dc = GetDC(l.Handle());
  EXPECT_EQ(SendMessageA(form.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(l.Handle())),
            reinterpret_cast<LRESULT>(l.BrushHandle()));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(dc), RGB(250, 240, 230));
  ReleaseDC(l.Handle(), dc);
}

// A FocusControl that dies leaves no pointer behind; a label that dies naming one leaves nothing
// that the control's death would reach.
TEST(LabelLifetime, FocusControlIsDroppedWhenEitherSideDies) {
  ShownForm form;
  TLabel keeper;
  auto* target = new TEdit();
  keeper.FocusControl(target);
  auto* other_label = new TLabel();
  other_label->FocusControl(target);
  delete other_label;
  delete target;
  EXPECT_EQ(keeper.FocusControl(), nullptr);

  // A run-time created target freed by its window.
  RunTimeCreationScope on;
  HWND window = CreateChild("TEdit", form.Handle());
  TControl* owned = ControlFromHandle(window);
  ASSERT_NE(owned, nullptr);
  keeper.FocusControl(owned);
  keeper.Text("&K");
  keeper.Parent(form.get());
  DestroyWindow(window);
  EXPECT_EQ(keeper.FocusControl(), nullptr);
  // The mnemonic now focuses nothing.
  EXPECT_EQ(SendMessageA(keeper.Handle(), MSG_MNEMONIC, 'k', 0), 0);
}

TEST(LabelLifetime, OnClickMayEndItsOwnLabel) {
  ShownForm form;
  auto* coded = new TLabel();
  coded->Parent(form.get());
  coded->OnClick = [](TLabel* sender) { delete sender; };
  HWND coded_window = coded->Handle();
  TControlWatch watch(coded);
  SendMessageA(coded_window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(IsWindow(coded_window));

  RunTimeCreationScope on;
  HWND window = CreateChild("TLabel", form.Handle(), "x", WS_CHILD | WS_VISIBLE | SS_NOTIFY);
  auto* owned = static_cast<TLabel*>(ControlFromHandle(window));
  ASSERT_NE(owned, nullptr);
  owned->OnClick = [](TLabel* sender) { DestroyWindow(sender->Handle()); };
  TControlWatch owned_watch(owned);
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_FALSE(owned_watch.Alive());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(form->ControlCount(), 0);
}

// The focus change of a mnemonic runs the target's handlers; one that deletes the label (and
// the target) ends the search without touching either.
TEST(LabelLifetime, MnemonicFocusHandlerMayEndTheLabel) {
  ShownForm form;
  TEdit start;
  start.Parent(form.get());
  static TLabel* label = nullptr;
  label = new TLabel();
  label->Text("&Go");
  auto* target = new TEdit();
  target->Top(30);
  target->Parent(form.get());
  target->OnEnter = [](TEdit* sender) {
    delete label;
    delete sender;
  };
  label->FocusControl(target);
  label->Parent(form.get());
  TControlWatch label_watch(label);
  TControlWatch target_watch(target);
  Focus(form, start.Handle());
  PressAlt(start.Handle(), 'g');
  EXPECT_FALSE(label_watch.Alive());
  EXPECT_FALSE(target_watch.Alive());
  EXPECT_EQ(form->ControlCount(), 1);
}
