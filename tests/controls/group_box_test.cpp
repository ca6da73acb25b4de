// TGroupBox against the real "Button" class with BS_GROUPBOX: defaults, the caption before and
// after the window exists, run-time creation, and the notifications of the controls inside it
// passed back to them, so that they raise their own events; handlers that end the group box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit.h"
#include "controls/group_box.h"
#include "controls/label.h"
#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

std::string WindowText(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

int g_clicks = 0;
TButton* g_clicked = nullptr;

void CountClick(TButton* sender) {
  ++g_clicks;
  g_clicked = sender;
}

// A child window that records the reflected messages it gets and answers 77.
struct Reflected {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
std::vector<Reflected> g_reflected;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= MSG_LINKED && message <= MSG_DESIGN_KEY) {
    g_reflected.push_back({message, wParam, lParam});
    return 77;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateRecordingChild(HWND parent) {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &RecordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementGroupBoxChild";
    RegisterClassExA(&wc);
    return "CasementGroupBoxChild";
  }();
  return CreateWindowExA(0, name, "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

TEST(GroupBox, ConstructorDefaults) {
  TGroupBox g;
  EXPECT_EQ(g.ClassName(), "TGroupBox");
  EXPECT_EQ(g.ClassAncestor(), "Button");
  EXPECT_EQ(TGroupBox::TypeName(), "TGroupBox");
  EXPECT_EQ(g.Text(), "");
  EXPECT_EQ(g.Style(),
            static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_GROUPBOX));
  EXPECT_EQ(g.ExStyle(), 0u);
  EXPECT_EQ(g.Width(), 185);
  EXPECT_EQ(g.Height(), 105);
  EXPECT_EQ(g.Enabled(), 1);
  EXPECT_EQ(g.Visible(), 1);
  EXPECT_EQ(g.TabStop(), 0);
  EXPECT_EQ(g.Color(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(g.Font.Name(), "Tahoma");
  EXPECT_EQ(g.Handle(), nullptr);
}

TEST(GroupBox, CaptionAndFontReachTheWindowWrittenBeforeAndAfterIt) {
  ShownForm form;
  for (bool before : {true, false}) {
    TGroupBox g;
    if (before) g.Text("Options");
    g.Parent(form.get());
    ASSERT_NE(g.Handle(), nullptr);
    if (!before) g.Text("Options");
    EXPECT_EQ(WindowText(g.Handle()), "Options") << before;
    EXPECT_EQ(GetWindowLongA(g.Handle(), GWL_STYLE) & BS_TYPEMASK, BS_GROUPBOX) << before;
    EXPECT_EQ(SendMessageA(g.Handle(), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(g.Font.Handle()));
    g.Font.Size(11);
    EXPECT_EQ(SendMessageA(g.Handle(), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(g.Font.Handle()));
    EXPECT_EQ(g.Text(), "Options");
  }
}

TEST(GroupBox, RunTimeCreation) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window =
      CreateChild("TGroupBox", form.Handle(), "Run", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 160, 90);
  ASSERT_NE(window, nullptr);
  auto* g = static_cast<TGroupBox*>(ControlFromHandle(window));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(GetPropA(window, "TGroupBox"), g);
  EXPECT_EQ(g->Parent(), form.get());
  EXPECT_EQ(g->Width(), 160);
  EXPECT_EQ(g->Text(), "Run");
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(g->Font.Handle()));
  // A button made at run time inside it is its child control.
  HWND button = CreateChild("TButton", window, "in", WS_CHILD | WS_VISIBLE, 60, 24);
  auto* b = static_cast<TButton*>(ControlFromHandle(button));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Parent(), g);
  EXPECT_EQ(g->IndexOf(b), 0);
  DestroyWindow(window);
  EXPECT_EQ(form->ControlCount(), 0);
}

// A real click on a button inside a group box on a form: the system button notifies the group
// box, which passes BN_CLICKED back to the button: its OnClick runs once. Both made by code and
// both made at run time.
TEST(GroupBox, ButtonInsideRaisesItsOwnOnClick) {
  ShownForm form;
  TGroupBox coded_box;
  coded_box.Text("Coded");
  coded_box.Parent(form.get());
  TButton coded;
  coded.Parent(&coded_box);
  coded.OnClick = &CountClick;
  RunTimeCreationScope on;
  HWND box = CreateChild("TGroupBox", form.Handle(), "Run", WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
  HWND button = CreateChild("TButton", box, "run", WS_CHILD | WS_VISIBLE, 60, 24);
  auto* owned = static_cast<TButton*>(ControlFromHandle(button));
  ASSERT_NE(owned, nullptr);
  owned->OnClick = &CountClick;
  for (TButton* b : {&coded, owned}) {
    g_clicks = 0;
    g_clicked = nullptr;
    SendMessageA(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(g_clicks, 1);
    EXPECT_EQ(g_clicked, b);
  }
  DestroyWindow(box);
}

// An edit inside a group box raises OnChange for typed keys, and a label inside paints with its
// own colours: both through the group box.
TEST(GroupBox, EditAndLabelInsideGetTheirNotifications) {
  ShownForm form;
  TGroupBox g;
  g.Parent(form.get());
  TEdit e;
  e.Parent(&g);
  static std::vector<std::string> changes;
  changes.clear();
  e.OnChange = [](TEdit* sender) { changes.push_back(sender->Text()); };
  SetForegroundWindow(form.Handle());
  ::SetFocus(e.Handle());
  ASSERT_EQ(GetFocus(), e.Handle());
  PostMessageA(e.Handle(), WM_CHAR, 'o', 1);
  PostMessageA(e.Handle(), WM_CHAR, 'k', 1);
  PumpPending();
  EXPECT_EQ(changes, (std::vector<std::string>{"o", "ok"}));

  TLabel l;
  l.Top(40);
  l.Parent(&g);
  l.Color(RGB(9, 8, 7));
  HDC dc = GetDC(l.Handle());
  EXPECT_EQ(SendMessageA(g.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(l.Handle())),
            reinterpret_cast<LRESULT>(l.BrushHandle()));
  EXPECT_EQ(GetBkColor(dc), RGB(9, 8, 7));
  ReleaseDC(l.Handle(), dc);
}

// What the group box passes back, message by message, and the child's answer it returns.
TEST(GroupBox, ReflectionTable) {
  ShownForm form;
  TGroupBox g;
  g.Parent(form.get());
  HWND child = CreateRecordingChild(g.Handle());
  ASSERT_NE(child, nullptr);
  NMHDR header{child, 42, static_cast<UINT>(NM_CLICK)};
  const auto child_l = reinterpret_cast<LPARAM>(child);
  const auto header_l = reinterpret_cast<LPARAM>(&header);
  const struct {
    const char* name;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    UINT reflected;
    WPARAM reflectedW;
    LPARAM reflectedL;
  } cases[] = {
      {"WM_COMMAND", WM_COMMAND, MAKEWPARAM(42, EN_CHANGE), child_l, MSG_COMMAND, EN_CHANGE, 42},
      {"WM_NOTIFY", WM_NOTIFY, 42, header_l, MSG_NOTIFY, static_cast<WPARAM>(NM_CLICK), header_l},
      {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC, 1234, child_l, MSG_CTLCOLOR, 1234, child_l},
      {"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT, 1234, child_l, MSG_CTLCOLOR, 1234, child_l},
      {"WM_CTLCOLORBTN", WM_CTLCOLORBTN, 1234, child_l, MSG_CTLCOLOR, 1234, child_l},
      {"WM_CTLCOLORLISTBOX", WM_CTLCOLORLISTBOX, 1234, child_l, MSG_CTLCOLOR, 1234, child_l},
  };
  for (const auto& c : cases) {
    g_reflected.clear();
    EXPECT_EQ(SendMessageA(g.Handle(), c.msg, c.wParam, c.lParam), 77) << c.name;
    ASSERT_EQ(g_reflected.size(), 1u) << c.name;
    EXPECT_EQ(g_reflected[0].msg, c.reflected) << c.name;
    EXPECT_EQ(g_reflected[0].wParam, c.reflectedW) << c.name;
    EXPECT_EQ(g_reflected[0].lParam, c.reflectedL) << c.name;
  }
  // A notification without its header goes nowhere.
  g_reflected.clear();
  EXPECT_EQ(SendMessageA(g.Handle(), WM_NOTIFY, 42, 0), 0);
  EXPECT_TRUE(g_reflected.empty());
  DestroyWindow(child);
}

TEST(GroupBox, ResizingRealignsTheControlsInside) {
  ShownForm form;
  TGroupBox g;
  g.Parent(form.get());
  TEdit e;
  e.Parent(&g);
  e.Align(5);
  g.Width(240);
  g.Height(130);
  RECT client{};
  GetClientRect(g.Handle(), &client);
  EXPECT_EQ(e.Width(), client.right);
  EXPECT_EQ(e.Height(), client.bottom);
}

// Handlers of a control inside may end the group box (and so the control's window) or the
// control; nothing freed is touched afterwards.
TEST(GroupBoxLifetime, ButtonHandlerMayEndTheGroupBoxOrItself) {
  ShownForm form;
  static TGroupBox* box = nullptr;
  box = new TGroupBox();
  box->Parent(form.get());
  TButton inside;
  inside.Parent(box);
  inside.OnClick = [](TButton*) { delete box; };
  TControlWatch box_watch(box);
  const HWND box_window = box->Handle();
  SendMessageA(inside.Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(box_watch.Alive());
  EXPECT_FALSE(IsWindow(box_window));
  EXPECT_EQ(inside.Parent(), nullptr);

  TGroupBox kept;
  kept.Parent(form.get());
  auto* self = new TButton();
  self->Parent(&kept);
  self->OnClick = [](TButton* sender) { delete sender; };
  TControlWatch self_watch(self);
  SendMessageA(self->Handle(), BM_CLICK, 0, 0);
  EXPECT_FALSE(self_watch.Alive());
  EXPECT_EQ(kept.ControlCount(), 0);

  // Both made at run time: destroying the group box's window frees both objects.
  RunTimeCreationScope on;
  HWND run_box = CreateChild("TGroupBox", form.Handle(), "", WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
  HWND run_button = CreateChild("TButton", run_box, "", WS_CHILD | WS_VISIBLE, 60, 24);
  auto* owned = static_cast<TButton*>(ControlFromHandle(run_button));
  ASSERT_NE(owned, nullptr);
  owned->OnClick = [](TButton* sender) { DestroyWindow(GetParent(sender->Handle())); };
  TControlWatch owned_box(ControlFromHandle(run_box));
  TControlWatch owned_button(owned);
  SendMessageA(run_button, BM_CLICK, 0, 0);
  EXPECT_FALSE(owned_box.Alive());
  EXPECT_FALSE(owned_button.Alive());
  EXPECT_FALSE(IsWindow(run_box));
}
