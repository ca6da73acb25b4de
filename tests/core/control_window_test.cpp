// Window creation and parenting: CreateWnd for plain windows, MDI clients and MDI children, the
// tooltip, the Parent setter, FocusNext and the window helpers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/control.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

std::unique_ptr<TForm> ChildForm(DWORD style = WS_CHILD | WS_VISIBLE) {
  auto form = std::make_unique<TForm>();
  form->Style(style);
  return form;
}

class ParentFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_.CreateWnd();
    ASSERT_NE(parent_.Handle(), nullptr);
  }
  TForm parent_;
};

}  // namespace

TEST_F(ParentFormTest, ChildrenGetConsecutiveIdentifiers) {
  std::vector<std::unique_ptr<TForm>> kids;
  for (int i = 0; i < 3; ++i) {
    kids.push_back(ChildForm());
    kids.back()->Parent(&parent_);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kids[i]->ID(), 1001 + i);
    EXPECT_EQ(GetWindowLongA(kids[i]->Handle(), GWL_ID), 1001 + i);
    EXPECT_EQ(CanonicalWindow(GetParent(kids[i]->Handle())), parent_.Handle());
    EXPECT_EQ(parent_.Controls(i), kids[i].get());
  }
  auto preset = ChildForm();
  preset->ID(77);
  preset->Parent(&parent_);
  EXPECT_EQ(GetWindowLongA(preset->Handle(), GWL_ID), 77);
}

TEST_F(ParentFormTest, CreateWndSendsLinkedThenShowsByVisible) {
  MessageRecorder sent;
  auto shown = ChildForm(WS_CHILD);
  shown->Visible(-1);
  shown->Parent(&parent_);
  HWND w = shown->Handle();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(sent.Count(w, MSG_LINKED), 1);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE);
  EXPECT_NE(shown->ToolTipHandle(), nullptr);
  EXPECT_EQ(shown->ToolInfo().uId, reinterpret_cast<UINT_PTR>(w));
  EXPECT_EQ(shown->ToolInfo().hwnd, parent_.Handle());
  // TTTOOLINFOA_V2_SIZE: the structure up to lParam.
  EXPECT_EQ(shown->ToolInfo().cbSize, sizeof(void*) == 4 ? 44u : 64u);
  EXPECT_EQ(SendMessageA(shown->ToolTipHandle(), TTM_GETTOOLCOUNT, 0, 0), 1);

  auto hidden = ChildForm(WS_CHILD);
  hidden->Parent(&parent_);
  EXPECT_FALSE(GetWindowLongA(hidden->Handle(), GWL_STYLE) & WS_VISIBLE);
  auto disabled = ChildForm();
  disabled->Enabled(0);
  disabled->Parent(&parent_);
  EXPECT_FALSE(IsWindowEnabled(disabled->Handle()));
}

TEST_F(ParentFormTest, HintUpdatesTheToolText) {
  auto child = ChildForm();
  child->Parent(&parent_);
  child->Hint("tip text");
  child->Hint("a longer tip text than the first");
  child->Hint("tip text");
  TOOLINFOA ti{};
  char text[80] = {};
  ti.cbSize = kToolInfoSize;
  ti.hwnd = parent_.Handle();
  ti.uId = reinterpret_cast<UINT_PTR>(child->Handle());
  ti.lpszText = text;
  SendMessageA(child->ToolTipHandle(), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&ti));
  EXPECT_STREQ(text, "tip text");
}

TEST_F(ParentFormTest, ReparentingKeepsListsInStep) {
  auto child = ChildForm();
  child->Parent(&parent_);
  child->Parent(&parent_);  // the same parent: one entry
  EXPECT_EQ(parent_.ControlCount(), 1);
  TForm other;
  other.CreateWnd();
  child->Parent(&other);
  EXPECT_EQ(parent_.ControlCount(), 0);
  EXPECT_EQ(other.ControlCount(), 1);
  EXPECT_EQ(CanonicalWindow(GetParent(child->Handle())), other.Handle());
  child->Parent(nullptr);  // leaves the list, keeps its window where it is
  EXPECT_EQ(other.ControlCount(), 0);
  EXPECT_EQ(CanonicalWindow(GetParent(child->Handle())), other.Handle());
  EXPECT_EQ(child->ParentHandle(), other.Handle());
}

TEST_F(ParentFormTest, ParentHandleSetterMovesBetweenLists) {
  auto child = ChildForm();
  child->Parent(&parent_);
  TForm other;
  other.CreateWnd();
  child->ParentHandle(other.Handle());
  EXPECT_EQ(CanonicalWindow(GetParent(child->Handle())), other.Handle());
  EXPECT_EQ(other.ControlCount(), 1);
  EXPECT_EQ(parent_.ControlCount(), 0);
  EXPECT_EQ(child->Parent(), &parent_);  // the member is left alone
}

TEST_F(ParentFormTest, FailedCreationIsNotListedAndClearsCreatingControl) {
  TControl bad("NoSuchClass", "", "", 0, 0, 10, 10, WS_CHILD, 0, nullptr);
  bad.Parent(&parent_);
  EXPECT_EQ(bad.Handle(), nullptr);
  EXPECT_EQ(parent_.ControlCount(), 0);
  EXPECT_EQ(CreatingControl, nullptr);
  // A creation under a class that is not the library's never reaches the binding step.
  TControl foreign("BUTTON", "", "", 0, 0, 10, 10, WS_CHILD, 0, nullptr);
  foreign.Parent(&parent_);
  EXPECT_NE(foreign.Handle(), nullptr);
  EXPECT_EQ(CreatingControl, nullptr);
  EXPECT_EQ(ControlFromHandle(foreign.Handle()), nullptr);
}

TEST(WindowCreation, EmptyClassNameShowsTheCreateBox) {
  ErrorBoxCatcher boxes;
  TControl c("", "", "", 0, 0, 10, 10, 0, 0, nullptr);
  SetLastError(0);
  c.CreateWnd();
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Can not create window.\nInvalid class name.\n" + SysErrorMessage(0) + ".");
  EXPECT_EQ(boxes.Boxes()[0].caption, "TControl [create procedure]");
  EXPECT_EQ(boxes.Boxes()[0].flags, kErrorFlags);
  EXPECT_EQ(c.Handle(), nullptr);
}

TEST(WindowCreation, CreationFlagsUseAnExistingWindow) {
  HWND existing = CreateRawWindow();
  TControl c("ignored", "", "", 0, 0, 10, 10, 0, 0, nullptr);
  c.Handle(existing);
  c.CreationFlags(1);
  c.Visible(-1);
  MessageRecorder sent;
  c.CreateWnd();
  EXPECT_EQ(c.Handle(), existing);
  EXPECT_NE(c.ToolTipHandle(), nullptr);
  EXPECT_EQ(sent.Count(existing, MSG_LINKED), 1);
  EXPECT_TRUE(GetWindowLongA(existing, GWL_STYLE) & WS_VISIBLE);
}

TEST(WindowCreation, MdiClientAndFirstMdiChild) {
  TForm frame;
  frame.CreateWnd();
  TControl client("MDIClient", "mdiclient", "", 0, 0, 200, 200, WS_CHILD | WS_VISIBLE, 0, nullptr);
  client.Parent(&frame);
  ASSERT_NE(client.Handle(), nullptr);
  EXPECT_EQ(client.ID(), 3244);
  EXPECT_EQ(GetWindowLongA(client.Handle(), GWL_ID), 3244);
  char name[32] = {};
  GetClassNameA(client.Handle(), name, sizeof(name));
  EXPECT_STRCASEEQ(name, "MDIClient");

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefMDIChildProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TMDIChild";
  ASSERT_TRUE(RegisterClassExA(&wc));
  TControl child("TMDIChild", "", "doc", 0, 0, 100, 80, 0, 0, nullptr);
  child.Parent(&client);
  ASSERT_NE(child.Handle(), nullptr);
  EXPECT_EQ(child.ID(), 65279);
  EXPECT_EQ(CanonicalWindow(GetParent(child.Handle())), client.Handle());
  const DWORD style = static_cast<DWORD>(GetWindowLongA(child.Handle(), GWL_STYLE));
  EXPECT_EQ(style & 0x46CF0000u, 0x46CF0000u);
  EXPECT_EQ(CreatingControl, nullptr);
  child.DestroyWnd();
  client.DestroyWnd();
  UnregisterClassA("TMDIChild", GetModuleHandleA(nullptr));
}

TEST_F(ParentFormTest, FocusNextSearchesForwardWithoutWrapping) {
  std::vector<std::unique_ptr<TForm>> kids;
  for (int i = 0; i < 3; ++i) {
    kids.push_back(ChildForm());
    kids.back()->Parent(&parent_);
    kids.back()->Visible(SW_SHOW);  // only a visible, enabled window can take the focus
  }
  parent_.Visible(SW_SHOW);
  kids[0]->TabStop(-1);
  EXPECT_EQ(parent_.FocusNext(kids[2].get()), kids[0].get());  // after the last: from the start
  EXPECT_EQ(CanonicalWindow(GetFocus()), kids[0]->Handle());
  EXPECT_EQ(parent_.FocusNext(kids[1].get()), nullptr);  // nothing behind the middle child
  kids[2]->TabStop(-1);
  EXPECT_EQ(parent_.FocusNext(kids[0].get()), kids[2].get());
  kids[1]->TabStop(-1);
  kids[1]->Enabled(0);  // a tab stop that cannot take the focus is passed over
  EXPECT_EQ(parent_.FocusNext(kids[0].get()), kids[2].get());
  EXPECT_EQ(parent_.FocusNext(nullptr), nullptr);
  EXPECT_EQ(parent_.FocusNext(&parent_), nullptr);  // no parent
  parent_.Visible(0);
}

TEST_F(ParentFormTest, UpdateZOrderPlacesBehindTheNamedSibling) {
  std::vector<std::unique_ptr<TForm>> kids;
  for (int i = 0; i < 3; ++i) {
    kids.push_back(ChildForm());
    kids.back()->Parent(&parent_);
  }
  MessageRecorder sent;
  kids[2]->ZOrder(0);
  kids[2]->UpdateZOrder();  // ZOrder 0: nothing
  EXPECT_EQ(sent.Count(kids[2]->Handle(), WM_WINDOWPOSCHANGING), 0);
  kids[0]->ZOrder(2);
  kids[0]->UpdateZOrder();
  EXPECT_EQ(CanonicalWindow(GetWindow(kids[2]->Handle(), GW_HWNDNEXT)), kids[0]->Handle());
}

TEST(WindowCreation, DestroyAndRecreateKeepTheObject) {
  TForm form;
  form.CreateWnd();
  HWND first = form.Handle();
  form.RecreateWnd();
  EXPECT_FALSE(IsWindow(first));
  ASSERT_TRUE(IsWindow(form.Handle()));
  EXPECT_EQ(ControlFromHandle(form.Handle()), &form);
  HWND second = form.Handle();
  form.DestroyWnd();
  EXPECT_FALSE(IsWindow(second));
  EXPECT_EQ(form.Handle(), nullptr);
}

namespace {

// Whether `upper` comes before `lower` in the z-order of their siblings.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND w = GetWindow(upper, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
    if (CanonicalWindow(w) == CanonicalWindow(lower)) return true;
  return false;
}

bool HasUpdateRegion(HWND w) {
  return GetUpdateRect(w, nullptr, FALSE) != 0;
}

}  // namespace

TEST(WindowCreation, HelpersActOnTheWindowOnly) {
  // Without a window: no call reaches any window and the point is left alone.
  TForm none;
  MessageRecorder sent;
  POINT p{1, 2};
  none.ClientToScreen(p);
  none.ScreenToClient(p);
  none.Repaint();
  none.Invalidate();
  none.Update();
  none.BringToFront();
  none.SetFocus();
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
  EXPECT_TRUE(sent.All().empty());

  TForm form, other;
  form.Left(100);
  form.Top(50);
  for (TForm* f : {&form, &other}) {
    f->Visible(SW_SHOWNOACTIVATE);
    f->CreateWnd();
    ASSERT_NE(f->Handle(), nullptr);
  }
  HWND w = form.Handle();
  POINT q{0, 0};
  form.ClientToScreen(q);
  EXPECT_GT(q.x, 100);
  EXPECT_GT(q.y, 50);
  form.ScreenToClient(q);
  EXPECT_EQ(q.x, 0);
  EXPECT_EQ(q.y, 0);

  // Invalidate marks the whole client area for painting, without painting.
  ValidateRect(w, nullptr);
  sent.Clear();
  form.Invalidate();
  EXPECT_TRUE(HasUpdateRegion(w));
  EXPECT_EQ(sent.Count(w, WM_PAINT), 0);
  // Repaint invalidates and paints at once: WM_PAINT is sent and the area is valid again.
  ValidateRect(w, nullptr);
  sent.Clear();
  form.Repaint();
  EXPECT_EQ(sent.Count(w, WM_PAINT), 1);
  EXPECT_FALSE(HasUpdateRegion(w));
  // BringToFront puts the window above its sibling.
  other.BringToFront();
  EXPECT_TRUE(IsAbove(other.Handle(), w));
  form.BringToFront();
  EXPECT_TRUE(IsAbove(w, other.Handle()));
}

namespace {

// What the tooltip was told: the messages relayed to it with TTM_RELAYEVENT.
HWND g_tooltip = nullptr;
std::vector<MSG> g_relayed;

LRESULT CALLBACK RecordRelays(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->hwnd == g_tooltip && cwp->message == TTM_RELAYEVENT)
    g_relayed.push_back(*reinterpret_cast<const MSG*>(cwp->lParam));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// The tool is registered without TTF_SUBCLASS; the class window procedure relays the window's
// mouse messages to the tooltip, once each, and nothing else, while the tool has a text.
TEST_F(ParentFormTest, ToolTipGetsTheMouseMessagesRelayed) {
  auto child = ChildForm();
  child->Parent(&parent_);
  HWND w = child->Handle();
  ASSERT_NE(child->ToolTipHandle(), nullptr);
  TOOLINFOA ti{};
  ti.cbSize = kToolInfoSize;
  ti.hwnd = parent_.Handle();
  ti.uId = reinterpret_cast<UINT_PTR>(w);
  ASSERT_TRUE(
      SendMessageA(child->ToolTipHandle(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(ti.uFlags & TTF_SUBCLASS, 0u);
  EXPECT_EQ(ti.uFlags & TTF_IDISHWND, static_cast<UINT>(TTF_IDISHWND));
  EXPECT_EQ(child->ToolInfo().uFlags, static_cast<UINT>(TTF_IDISHWND));

  g_tooltip = child->ToolTipHandle();
  g_relayed.clear();
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RecordRelays, nullptr, GetCurrentThreadId());
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));  // no hint yet: nothing to show
  EXPECT_TRUE(g_relayed.empty());
  child->Hint("tip");
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  SendMessageA(w, WM_USER + 1, 0, 0);
  SendMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  SendMessageA(w, WM_SIZE, 0, 0);
  UnhookWindowsHookEx(hook);
  ASSERT_EQ(g_relayed.size(), 2u);
  EXPECT_EQ(g_relayed[0].hwnd, w);
  EXPECT_EQ(g_relayed[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  EXPECT_EQ(g_relayed[0].lParam, MAKELPARAM(3, 4));
  EXPECT_EQ(g_relayed[1].message, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(g_relayed[1].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(g_relayed[1].lParam, MAKELPARAM(5, 6));
}

// The relayed mouse messages are what makes the hint show: a move over the window of a form
// with a hint opens the tooltip with that tool and its text.
TEST(WindowCreation, RelayedMouseMoveShowsTheHint) {
  TForm form;
  form.Hint("the hint");
  form.Left(50);
  form.Top(50);
  form.Visible(SW_SHOWNOACTIVATE);
  form.CreateWnd();
  HWND w = form.Handle();
  HWND tip = form.ToolTipHandle();
  ASSERT_NE(tip, nullptr);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
  RECT r{};
  GetWindowRect(w, &r);
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The tooltip checks that the cursor is over its tool before it shows.
  ASSERT_TRUE(SetCursorPos(at.x, at.y));
  ASSERT_EQ(WindowFromPoint(at), w);
  ScreenToClient(w, &at);
  SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
  TTTOOLINFOA current{};
  current.cbSize = kToolInfoSize;
  EXPECT_TRUE(PumpUntil([&] {
    return SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&current)) != 0;
  }));
  EXPECT_EQ(current.uId, reinterpret_cast<UINT_PTR>(w));
  EXPECT_TRUE(IsWindowVisible(tip));
  char text[32] = {};
  current.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&current));
  EXPECT_STREQ(text, "the hint");
}

// --- the tooltip made on demand ----------------------------------------------------------------

namespace {

struct OwnedTips {
  HWND tool;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectOwnedTip(HWND window, LPARAM data) {
  auto* tips = reinterpret_cast<OwnedTips*>(data);
  char name[32] = {};
  GetClassNameA(window, name, sizeof(name));
  TOOLINFOA ti{};
  ti.cbSize = kToolInfoSize;
  if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0 &&
      SendMessageA(window, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)) &&
      CanonicalWindow(reinterpret_cast<HWND>(ti.uId)) == tips->tool)
    tips->found.push_back(CanonicalWindow(window));
  return TRUE;
}

// The tooltip windows whose tool is the window, found without asking the control (whose getter
// would make one). (A child window cannot own windows: the system makes its top-level ancestor
// the tooltip's owner.)
std::vector<HWND> TipsOwnedBy(HWND tool) {
  OwnedTips tips{CanonicalWindow(tool), {}};
  EnumThreadWindows(GetCurrentThreadId(), CollectOwnedTip, reinterpret_cast<LPARAM>(&tips));
  return tips.found;
}

// The text the tooltip holds for the control's tool.
std::string ToolText(HWND tip, TControl& control) {
  TOOLINFOA ti{};
  char text[80] = {};
  ti.cbSize = kToolInfoSize;
  ti.hwnd = control.ToolInfo().hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(control.Handle());
  ti.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&ti));
  return text;
}

}  // namespace

// A window made by CreateWnd holds no tooltip until a hint needs one; the hint's text then
// reaches the tooltip made for it, whenever the hint was written: before the window, after it,
// or after the window was made anew.
TEST_F(ParentFormTest, TheToolTipIsMadeWhenTheHintNeedsIt) {
  enum When { kBeforeCreation, kAfterCreation, kAfterRecreation };
  for (When when : {kBeforeCreation, kAfterCreation, kAfterRecreation}) {
    SCOPED_TRACE(when);
    auto child = ChildForm();
    if (when == kBeforeCreation) child->Hint("the hint");
    child->Parent(&parent_);
    ASSERT_NE(child->Handle(), nullptr);
    if (when != kBeforeCreation) {
      EXPECT_TRUE(TipsOwnedBy(child->Handle()).empty()) << "no hint, no tooltip";
      if (when == kAfterRecreation) {
        child->RecreateWnd();
        ASSERT_NE(child->Handle(), nullptr);
        EXPECT_TRUE(TipsOwnedBy(child->Handle()).empty());
      }
      child->Hint("the hint");
    }
    const std::vector<HWND> tips = TipsOwnedBy(child->Handle());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(child->ToolTipHandle(), tips[0]);
    EXPECT_EQ(SendMessageA(tips[0], TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(child->ToolInfo().uId, reinterpret_cast<UINT_PTR>(child->Handle()));
    EXPECT_EQ(child->ToolInfo().hwnd, parent_.Handle());
    EXPECT_EQ(ToolText(tips[0], *child), "the hint");
    child->Hint("another hint");
    EXPECT_EQ(ToolText(tips[0], *child), "another hint");
    EXPECT_EQ(TipsOwnedBy(child->Handle()).size(), 1u);
  }
}

// Reading the getter makes the tooltip of a window without a hint: the handle read is live.
TEST_F(ParentFormTest, ReadingToolTipHandleMakesTheToolTip) {
  auto child = ChildForm();
  child->Parent(&parent_);
  ASSERT_TRUE(TipsOwnedBy(child->Handle()).empty());
  const HWND tip = child->ToolTipHandle();
  ASSERT_TRUE(IsWindow(tip));
  EXPECT_EQ(TipsOwnedBy(child->Handle()), std::vector<HWND>{tip});
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  child.reset();
  EXPECT_FALSE(IsWindow(tip));
}

// ShowHint written while the tooltip was not made yet reaches it as it is made: switched off, the
// new tooltip is deactivated (TTM_ACTIVATE FALSE); switched on, it is left active as made.
TEST_F(ParentFormTest, ShowHintBeforeTheToolTipReachesIt) {
  for (int show : {0, -1}) {
    SCOPED_TRACE(show);
    auto child = ChildForm();
    child->Parent(&parent_);
    child->ShowHint(show);
    ASSERT_TRUE(TipsOwnedBy(child->Handle()).empty());
    MessageRecorder sent;
    child->Hint("tip");
    const std::vector<HWND> tips = TipsOwnedBy(child->Handle());
    ASSERT_EQ(tips.size(), 1u);
    const auto activations = sent.To(tips[0], TTM_ACTIVATE);
    if (show) {
      EXPECT_TRUE(activations.empty());
    } else {
      ASSERT_EQ(activations.size(), 1u);
      EXPECT_EQ(activations[0].wParam, WPARAM(FALSE));
    }
    EXPECT_EQ(child->ShowHint(), show);
  }
}

// A window bound by run-time creation has no tool, as before: its Hint is stored, and no
// tooltip is made for it.
TEST_F(ParentFormTest, RunTimeObjectsMakeNoToolTip) {
  RunTimeCreation = 1;
  HWND window = CreateWindowExA(0, "TForm", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                parent_.Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
  RunTimeCreation = 0;
  TControl* control = ControlFromHandle(window);
  ASSERT_NE(control, nullptr);
  control->Hint("run-time hint");
  EXPECT_EQ(control->Hint(), "run-time hint");
  EXPECT_TRUE(TipsOwnedBy(window).empty());
  EXPECT_EQ(control->ToolTipHandle(), nullptr);
  DestroyWindow(window);
}
