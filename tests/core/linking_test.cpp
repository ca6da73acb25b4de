// Class registration and object linking: run-time creation, binding by CreateWnd, the released
// slot, design-mode diversion and the "Unlinked object." box.
#include <gtest/gtest.h>

#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/message_recorder.h"

using namespace casement;
using namespace casement_test;

namespace {

TForm* g_seen_during_creation = nullptr;

LRESULT CALLBACK ObservingHook(int code, WPARAM wParam, LPARAM lParam) {
  // WM_CREATE is sent inside CreateWindowExA: the object must be reachable by then.
  const auto* cwp = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == WM_CREATE)
    g_seen_during_creation = static_cast<TForm*>(ControlFromHandle(cwp->hwnd));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TEST(RunTimeCreation, TopLevelFormIsBoundBeforeCreateWindowReturns) {
  RunTimeCreationScope on;
  ErrorBoxCatcher boxes;
  g_seen_during_creation = nullptr;
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROCRET, ObservingHook, nullptr, GetCurrentThreadId());
  HWND window = CreateWindowExA(0x40000, "TForm", "Form", 0x06CF0000, 0, 0, 400, 300, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  UnhookWindowsHookEx(hook);
  ASSERT_NE(window, nullptr);
  auto* form = static_cast<TForm*>(ControlFromHandle(window));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(g_seen_during_creation, form);
  EXPECT_EQ(form->Handle(), window);
  EXPECT_EQ(form->Left(), 0);
  EXPECT_EQ(form->Top(), 0);
  EXPECT_EQ(form->Width(), 400);
  EXPECT_EQ(form->Height(), 300);
  EXPECT_EQ(form->Visible(), 0);
  EXPECT_EQ(form->Parent(), nullptr);
  EXPECT_EQ(GetPropA(window, "TForm"), form);
  EXPECT_EQ(CreatingControl, nullptr);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & 0x06CF0000, 0x06CF0000u);
  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(ControlFromHandle(window), nullptr);
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(RunTimeCreation, ChildFormJoinsItsParentsControls) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  HWND child = CreateChildFormWindow(top, 10, 20, 100, 50);
  ASSERT_NE(child, nullptr);
  TControl* parent = ControlFromHandle(top);
  TControl* form = ControlFromHandle(child);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Parent(), parent);
  EXPECT_EQ(parent->ControlCount(), 1);
  EXPECT_EQ(parent->Controls(0), form);
  EXPECT_EQ(CanonicalWindow(GetParent(child)), top);
  EXPECT_EQ(form->Left(), 10);
  EXPECT_EQ(form->Top(), 20);
  EXPECT_EQ(form->Width(), 100);
  EXPECT_EQ(form->Height(), 50);
  // Created with WS_VISIBLE: the object records a visible window.
  EXPECT_EQ(form->Visible(), -1);
  EXPECT_TRUE(GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE);
  // The child's object is freed with its window and leaves the parent's list.
  DestroyWindow(child);
  EXPECT_EQ(parent->ControlCount(), 0);
  DestroyWindow(top);
}

// The system gives a window WS_VISIBLE only after its creation messages: the object takes its
// visibility from the style the window is created with.
TEST(RunTimeCreation, VisibilityComesFromTheCreationStyle) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  ASSERT_NE(top, nullptr);
  struct Case {
    const char* name;
    bool child;
    DWORD visible;
  } cases[] = {
      {"top level, visible", false, WS_VISIBLE},
      {"top level, hidden", false, 0},
      {"child, visible", true, WS_VISIBLE},
      {"child, hidden", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = c.child ? CreateChildFormWindow(top, 0, 0, 20, 20, WS_CHILD | c.visible)
                     : CreateFormWindow(0, 0, 400, 300, 0x06CF0000 | c.visible);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ControlFromHandle(w)->Visible(), c.visible ? -1 : 0);
    EXPECT_EQ((GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE) != 0, c.visible != 0);
    DestroyWindow(w);
  }
  // Realign places a visible run-time child.
  HWND child = CreateChildFormWindow(top, 3, 3, 20, 20);
  TControl* parent = ControlFromHandle(top);
  ControlFromHandle(child)->Align(5);
  const RECT r = RectInParent(child);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, parent->ClientWidth());
  EXPECT_EQ(r.bottom, parent->ClientHeight());
  DestroyWindow(top);
}

// A top-level window's first message comes before it has a size: the object re-reads its bounds
// once the window has them. A setter then moves the window with the right size; read back from
// the system, since the getters would re-read the window.
TEST(RunTimeCreation, TopLevelBoundsAreTheWindowsOwn) {
  RunTimeCreationScope on;
  HWND window = CreateFormWindow(10, 20, 400, 300);
  ASSERT_NE(window, nullptr);
  TControl* form = ControlFromHandle(window);
  form->Left(5);
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 400);
  EXPECT_EQ(r.bottom - r.top, 300);
  DestroyWindow(window);
}

TEST(RunTimeCreation, ChildOfForeignParentStaysThere) {
  RunTimeCreationScope on;
  HWND raw = CreateRawWindow();
  HWND child = CreateChildFormWindow(raw, 5, 5, 50, 50);
  ASSERT_NE(child, nullptr);
  TControl* form = ControlFromHandle(child);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Parent(), nullptr);
  EXPECT_EQ(CanonicalWindow(GetParent(child)), raw);
  DestroyWindow(raw);
}

TEST(Linking, CreateWndBindsWithoutPropertyAndObjectOutlivesWindow) {
  TForm form;
  form.CreateWnd();
  HWND window = form.Handle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ControlFromHandle(window), &form);
  EXPECT_EQ(GetPropA(window, "TForm"), nullptr);
  EXPECT_EQ(CreatingControl, nullptr);
  DestroyWindow(window);
  EXPECT_FALSE(IsWindow(window));
  // The object is still whole: its members can be used and it can make a new window.
  EXPECT_EQ(form.ClassName(), "TForm");
  form.Handle(nullptr);
  form.CreateWnd();
  EXPECT_TRUE(IsWindow(form.Handle()));
}

TEST(Linking, ControlFromHandleOnlyReadsLibraryWindows) {
  EXPECT_EQ(ControlFromHandle(nullptr), nullptr);
  HWND raw = CreateRawWindow();
  // A foreign window whose extra bytes hold something that looks like a pointer.
  SetWindowLongPtrA(raw, 0, reinterpret_cast<LONG_PTR>(raw));
  EXPECT_EQ(ControlFromHandle(raw), nullptr);
  DestroyWindow(raw);
}

TEST(Linking, UnlinkedWindowShowsBoxAndOkEndsTheLoop) {
  RunTimeCreationScope off(0);
  ErrorBoxCatcher boxes(IDOK);
  HWND window = CreateFormWindow();
  // Returning wParam (0) from WM_NCCREATE makes the creation fail.
  EXPECT_EQ(window, nullptr);
  ASSERT_FALSE(boxes.Boxes().empty());
  for (const CaughtBox& box : boxes.Boxes()) {
    EXPECT_EQ(box.text, "Unlinked object.");
    EXPECT_EQ(box.caption, "TForm");
    EXPECT_EQ(box.flags, kTaskModalErrorFlags);
    EXPECT_EQ(box.owner, nullptr);
  }
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_EQ(CreatingControl, nullptr);
}

TEST(Linking, UnlinkedWindowWithCancelDoesNotQuit) {
  RunTimeCreationScope off(0);
  ErrorBoxCatcher boxes(IDCANCEL);
  EXPECT_EQ(CreateFormWindow(), nullptr);
  EXPECT_FALSE(boxes.Boxes().empty());
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(Linking, RegisteringTwiceChangesNothing) {
  ErrorBoxCatcher boxes;
  WNDCLASSEXA before{};
  before.cbSize = sizeof(before);
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "TForm", &before));
  const char* registered_name = TForm::WindowClass.RegisteredName;
  // The registration itself, not the form's guard in front of it: the class exists, so nothing
  // is registered and the description keeps its slot, its name and its place among the classes.
  EXPECT_TRUE(TForm::WindowClass.Register("TForm"));
  EXPECT_EQ(TForm::WindowClass.SlotOffset, 0);
  EXPECT_EQ(TForm::WindowClass.AncestorProc, nullptr);
  EXPECT_EQ(TForm::WindowClass.RegisteredName, registered_name);
  // A copy of the description registering the same class learns the existing slot and does not
  // take the class over (it would be a dangling entry once the copy is gone).
  TWindowClass copy = TForm::WindowClass;
  copy.SlotOffset = 99;
  copy.RegisteredName = nullptr;
  EXPECT_TRUE(copy.Register("TForm"));
  EXPECT_EQ(copy.SlotOffset, 0);
  EXPECT_EQ(copy.RegisteredName, nullptr);
  TForm::RegisterWindowClass("TForm");
  WNDCLASSEXA after{};
  after.cbSize = sizeof(after);
  ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "TForm", &after));
  EXPECT_EQ(before.lpfnWndProc, after.lpfnWndProc);
  EXPECT_EQ(after.cbWndExtra, static_cast<int>(sizeof(void*)));
  EXPECT_EQ(after.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(after.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  EXPECT_TRUE(boxes.Boxes().empty());
  // Forms still bind and are still recognised.
  TForm form;
  form.CreateWnd();
  EXPECT_EQ(ControlFromHandle(form.Handle()), &form);
}

TEST(Linking, IsDesignMessageTable) {
  struct Case {
    UINT msg;
    int expected;
  } cases[] = {{WM_SETCURSOR, 1}, {0xFF, 0},  {WM_KEYDOWN, 1}, {0x108, 1},    {0x109, 0},
               {WM_MOUSEMOVE, 1}, {0x20D, 1}, {0x20E, 0},      {WM_PAINT, 0}, {0x1FF, 0}};
  for (const Case& c : cases) EXPECT_EQ(IsDesignMessage(c.msg), c.expected) << std::hex << c.msg;
}

TEST(Linking, SysErrorMessageKeepsLineBreakAndDropsDot) {
  char raw[256] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 0, 0, raw,
                 sizeof(raw), nullptr);
  const std::string text = SysErrorMessage(0);
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::string(raw).rfind(text, 0), 0u);  // a prefix of the system's own text
  const std::string missing = SysErrorMessage(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(missing.empty());
  EXPECT_NE(missing.back(), '.');
  EXPECT_NE(missing.back(), ' ');
}

class DesignModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunTimeCreationScope on;
    top_ = CreateFormWindow();
    child_ = CreateChildFormWindow(top_, 0, 0, 50, 50);
    form_ = ControlFromHandle(child_);
    ASSERT_NE(form_, nullptr);
    form_->DesignMode(-1);
  }
  void TearDown() override { DestroyWindow(top_); }

  HWND top_ = nullptr, child_ = nullptr;
  TControl* form_ = nullptr;
};

TEST_F(DesignModeTest, MouseGoesToParentAndCursorIsSwallowed) {
  MessageRecorder sent;
  EXPECT_EQ(SendMessageA(child_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4)), 1);
  auto to_parent = sent.To(top_, MSG_DESIGN_MOUSE);
  ASSERT_EQ(to_parent.size(), 1u);
  EXPECT_EQ(to_parent[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(to_parent[0].lParam, MAKELPARAM(3, 4));

  sent.Clear();
  EXPECT_EQ(SendMessageA(child_, WM_KEYDOWN, VK_TAB, 7), 1);
  EXPECT_EQ(sent.Count(top_, MSG_DESIGN_KEY), 1);

  sent.Clear();
  EXPECT_EQ(SendMessageA(child_, WM_SETCURSOR, reinterpret_cast<WPARAM>(child_), HTCLIENT), 1);
  EXPECT_EQ(sent.To(top_).size(), 0u);
}

TEST_F(DesignModeTest, OtherMessagesReachTheHandler) {
  int resized = 0;
  static int* counter;
  counter = &resized;
  static_cast<TForm*>(form_)->OnResize = [](TForm*) { ++*counter; };
  MessageRecorder sent;
  SendMessageA(child_, WM_SIZE, 0, MAKELPARAM(50, 50));
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(sent.Count(top_, MSG_DESIGN_MOUSE), 0);
}

TEST(DesignMode, TopLevelFormGetsDefaultProcessing) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  ControlFromHandle(top)->DesignMode(-1);
  MessageRecorder sent;
  // DefWindowProcA answers WM_SETCURSOR over the client area with FALSE.
  EXPECT_EQ(SendMessageA(top, WM_SETCURSOR, reinterpret_cast<WPARAM>(top), HTCLIENT), 0);
  EXPECT_EQ(SendMessageA(top, WM_LBUTTONDOWN, 0, 0), 0);
  for (const SentMessage& m : sent.All()) {
    EXPECT_NE(m.msg, static_cast<UINT>(MSG_DESIGN_MOUSE));
    EXPECT_NE(m.msg, static_cast<UINT>(MSG_DESIGN_KEY));
  }
  DestroyWindow(top);
}

namespace {
HWND g_child_of_dying = nullptr;
int g_after_destroy_calls = 0;
int g_bound_at_ncdestroy = 0;

LRESULT CALLBACK CountBoundAtNcDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* r = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  // A new run-time creation would link an object and mark the window with the property.
  if (code == HC_ACTION && r->message == WM_NCDESTROY &&
      (ControlFromHandle(r->hwnd) || GetPropA(r->hwnd, "TForm")))
    ++g_bound_at_ncdestroy;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

TEST(Lifetime, FormDestroyedFromItsOwnHandlerIsFreedAfterIt) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  g_child_of_dying = CreateChildFormWindow(top, 0, 0, 20, 20);
  auto* form = static_cast<TForm*>(ControlFromHandle(top));
  ASSERT_NE(form, nullptr);
  g_after_destroy_calls = 0;
  form->OnResize = [](TForm* sender) {
    // The form's window, and with it the child, goes while this handler runs; the form's
    // members stay usable until the handler returns.
    DestroyWindow(sender->Handle());
    ++g_after_destroy_calls;
    EXPECT_EQ(sender->ClassName(), "TForm");
    EXPECT_EQ(sender->Handle(), nullptr);
    EXPECT_EQ(sender->ControlCount(), 0);
  };
  SendMessageA(top, WM_SIZE, 0, 0);
  EXPECT_EQ(g_after_destroy_calls, 1);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(g_child_of_dying));
  EXPECT_EQ(ControlFromHandle(top), nullptr);
}

TEST(Lifetime, DeletingARunTimeObjectDestroysItsWindowOnce) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  HWND child = CreateChildFormWindow(top, 0, 0, 20, 20);
  TControl* parent = ControlFromHandle(top);
  delete static_cast<TForm*>(ControlFromHandle(child));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(parent->ControlCount(), 0);
  DestroyWindow(top);
}

TEST(Lifetime, ReleasedWindowNeverBindsAgain) {
  RunTimeCreationScope on;
  HWND top = CreateFormWindow();
  g_bound_at_ncdestroy = 0;
  static_cast<TForm*>(ControlFromHandle(top))->OnResize = [](TForm* f) {
    DestroyWindow(f->Handle());
  };
  // WM_DESTROY inside the handler releases the window; its remaining messages (WM_NCDESTROY)
  // get default processing and do not start a new run-time creation.
  HHOOK hook =
      SetWindowsHookExA(WH_CALLWNDPROCRET, CountBoundAtNcDestroy, nullptr, GetCurrentThreadId());
  SendMessageA(top, WM_SIZE, 0, 0);
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(g_bound_at_ncdestroy, 0);
  EXPECT_FALSE(IsWindow(top));
}

TEST(Lifetime, HandlerMayDeleteTheFormTheApplicationOwns) {
  auto* form = new TForm();
  form->CreateWnd();
  HWND window = form->Handle();
  form->OnResize = [](TForm* sender) { delete sender; };
  SendMessageA(window, WM_SIZE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(ControlFromHandle(window), nullptr);
}
