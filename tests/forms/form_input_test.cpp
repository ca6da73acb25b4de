// The form's input: focus and Tab navigation, keyboard and mouse events, the cursor, capture and
// cancel mode, scrolling, timers, and the owner-drawn entries of its menu bar.
#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "forms/form.h"
#include "graphics/icon.h"
#include "menus/menu_item.h"
#include "timers/timer.h"
#include "tests/forms/form_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"

namespace casement {
namespace {

using casement_test::AddButton;
using casement_test::MessageRecorder;
using casement_test::ShowNow;
using casement_test::TTestButton;

// One mouse hook call. The button field is 0 for left, 1 for right and 2 for middle; a move stores
// -1 there, and a wheel event stores its direction.
struct MouseEvent {
  char kind;  // 'd' down, 'u' up, 'm' move, 'w' wheel
  int button, x, y, keys;
  bool operator==(const MouseEvent& o) const {
    return kind == o.kind && button == o.button && x == o.x && y == o.y && keys == o.keys;
  }
};
std::vector<MouseEvent> g_mouse;

// Installs all four mouse hooks on the form and empties the shared list, so events from an earlier
// test cannot show up. Tests that send several messages clear the list again between them.
void RecordMouse(TForm& form) {
  g_mouse.clear();
  form.OnMouseDown = [](TForm*, int b, int x, int y, int k) {
    g_mouse.push_back({'d', b, x, y, k});
  };
  form.OnMouseUp = [](TForm*, int b, int x, int y, int k) { g_mouse.push_back({'u', b, x, y, k}); };
  form.OnMouseMove = [](TForm*, int x, int y, int k) { g_mouse.push_back({'m', -1, x, y, k}); };
  form.OnMouseWheel = [](TForm*, int d, int x, int y, int k) {
    g_mouse.push_back({'w', d, x, y, k});
  };
}

// Holds the given keys in the thread's keyboard state for the life of the object.
class KeysHeld {
 public:
  // Two copies are read: one to restore later and one to modify. Keys that are not named keep
  // their state, and 0x80 sets the high bit, which marks a key as down.
  explicit KeysHeld(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
  }
  ~KeysHeld() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// A visible form with three tab-stop buttons.
struct ButtonRow {
  // The focus tests need an active form, and activation leaves messages in the queue. These are
  // pumped before the buttons exist, so that they do not arrive in the middle of a test. The
  // buttons get the IDs 100 to 102 in Tab order.
  ButtonRow() {
    form.CreateWnd();
    ShowWindow(form.Handle(), SW_SHOW);
    SetForegroundWindow(form.Handle());
    SetActiveWindow(form.Handle());
    casement_test::PumpPending();
    for (int i = 0; i < 3; ++i) buttons.push_back(AddButton(form, 0, 100 + i));
  }
  // The body runs before the members are destroyed, so the buttons go while their form still
  // exists.
  ~ButtonRow() {
    for (TTestButton* b : buttons) delete b;
  }
  TForm form;
  std::vector<TTestButton*> buttons;
};

// --- focus and keyboard ----------------------------------------------------------------------

TEST(FormKeyboard, TabMovesActiveControlAndWrapsAround) {
  ButtonRow row;
  // Starting in the middle covers a plain step and a wrap with two Tabs: 1 to 2, then 2 to 0.
  // Shift then takes the same way back, 0 to 2 and 2 to 1.
  row.form.ActiveControl(row.buttons[1]);
  SendMessageA(row.form.Handle(), WM_CHAR, VK_TAB, 0);
  EXPECT_EQ(row.form.ActiveControl(), row.buttons[2]);
  EXPECT_TRUE(casement_test::SameUserHandle(GetFocus(), row.buttons[2]->Handle()));
  SendMessageA(row.form.Handle(), WM_CHAR, VK_TAB, 0);
  EXPECT_EQ(row.form.ActiveControl(), row.buttons[0]);
  EXPECT_TRUE(casement_test::SameUserHandle(GetFocus(), row.buttons[0]->Handle()));
  {
    KeysHeld shift({VK_SHIFT});  // Shift+Tab moves backwards, wrapping around too
    SendMessageA(row.form.Handle(), WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(row.form.ActiveControl(), row.buttons[2]);
    SendMessageA(row.form.Handle(), WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(row.form.ActiveControl(), row.buttons[1]);
  }
  // Continues from button 1, where the Shift block ended. With Ctrl or Alt held, Tab must leave
  // the active control alone.
  for (int key : {VK_CONTROL, VK_MENU}) {
    KeysHeld held({key});
    SendMessageA(row.form.Handle(), WM_CHAR, VK_TAB, 0);
    EXPECT_EQ(row.form.ActiveControl(), row.buttons[1]) << key;
  }
}

// Tab passes over tab stops that cannot take the focus, ActiveControl names the control with the
// focus after every Tab, and space never clicks a disabled or hidden button.
TEST(FormKeyboard, TabAndSpaceSkipDisabledAndHiddenButtons) {
  enum State { kUsable, kDisabled, kHidden };
  struct TabCase {
    const char* name;
    State second, third;
    int focused_after_tab;  // the button with the focus after one Tab from the first
  };
  // In the first two rows Tab passes over the second button and lands on the third. In the last
  // two neither of the others can take the focus, so the search comes back round to button 0.
  const TabCase cases[] = {
      {"second disabled", kDisabled, kUsable, 2},
      {"second hidden", kHidden, kUsable, 2},
      {"second disabled, third hidden", kDisabled, kHidden, 0},
      {"second hidden, third disabled", kHidden, kDisabled, 0},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new row for each case, so that click counts start at 0 and no button stays disabled or
    // hidden from the case before.
    ButtonRow row;
    auto apply = [](TTestButton* b, State state) {
      if (state == kDisabled) b->Enabled(0);
      if (state == kHidden) b->Visible(0);
    };
    apply(row.buttons[1], c.second);
    apply(row.buttons[2], c.third);
    // The focus change reaches the button as WM_SETFOCUS, and its handler names it the form's
    // ActiveControl. The assertion below relies on that path.
    row.buttons[0]->SetFocus();
    ASSERT_EQ(row.form.ActiveControl(), row.buttons[0]);
    SendMessageA(row.form.Handle(), WM_CHAR, VK_TAB, 0);
    TTestButton* focused = row.buttons[static_cast<size_t>(c.focused_after_tab)];
    EXPECT_TRUE(SameUserHandle(GetFocus(), focused->Handle()));
    EXPECT_EQ(row.form.ActiveControl(), focused);
    SendMessageA(row.form.Handle(), WM_CHAR, VK_SPACE, 0);
    // Exactly one click in the whole row: the focused button has 1, the others 0.
    for (size_t i = 0; i < row.buttons.size(); ++i)
      EXPECT_EQ(row.buttons[i]->Commands, row.buttons[i] == focused ? 1 : 0) << i;

    // Named by the application while it cannot take the focus: space does not click it.
    for (TTestButton* b : {row.buttons[1], row.buttons[2]}) {
      // A usable button is left out because it may hold the focus and already have its one click,
      // as the third button does in the first row.
      if (IsWindowEnabled(b->Handle()) && IsWindowVisible(b->Handle())) continue;
      row.form.ActiveControl(b);
      SendMessageA(row.form.Handle(), WM_CHAR, VK_SPACE, 0);
      EXPECT_EQ(b->Commands, 0);
    }
  }
}

TEST(FormKeyboard, SpaceClicksTheActiveButtonThenRaisesKeyPress) {
  // Static so that the hook can reach it without a capture. It outlives one run of the test, hence
  // the clear.
  static std::vector<int> keys;
  keys.clear();
  ButtonRow row;
  // Going through unsigned char keeps codes above 127 positive: where char is signed, 0xE9 would
  // otherwise be stored as -23.
  row.form.OnKeyPress = [](TForm*, char key) { keys.push_back(static_cast<unsigned char>(key)); };
  row.form.ActiveControl(row.buttons[0]);
  SendMessageA(row.form.Handle(), WM_CHAR, VK_SPACE, 0);
  EXPECT_EQ(row.buttons[0]->Commands, 1);
  {
    // With Ctrl held, space still raises the key press but no longer clicks. That is why 32
    // appears twice in the list while the button's count stays at 1.
    KeysHeld ctrl({VK_CONTROL});
    SendMessageA(row.form.Handle(), WM_CHAR, VK_SPACE, 0);
  }
  EXPECT_EQ(row.buttons[0]->Commands, 1);
  SendMessageA(row.form.Handle(), WM_CHAR, 0x1E9, 0);  // only the low 8 bits are passed
  EXPECT_EQ(keys, (std::vector<int>{32, 32, 0xE9}));
}

TEST(FormKeyboard, SpaceOnAModalButtonWhoseCloseDeletesTheForm) {
  static int key_presses;
  key_presses = 0;
  auto* form = new TForm();
  form->CreateWnd();
  form->Visible(SW_SHOWNORMAL);
  TTestButton* button = AddButton(*form, 4);
  // Read now, because the form is gone by the time the handle is checked.
  HWND window = form->Handle();
  form->ActiveControl(button);
  form->Modal(1);
  // Space clicks the button, its ModalResult of 4 closes the modal form, and this hook deletes the
  // form while WM_CHAR is still being handled. Raising OnKeyPress after that would use a deleted
  // object, so its count must stay 0.
  form->OnClose = [](TForm* sender, int*) { delete sender; };
  form->OnKeyPress = [](TForm*, char) { ++key_presses; };
  SendMessageA(window, WM_CHAR, VK_SPACE, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(key_presses, 0);
  delete button;
}

TEST(FormKeyboard, KeyDownAndUpCarryTheVirtualKey) {
  static std::vector<std::pair<int, int>> seen;
  seen.clear();
  TForm form;
  form.CreateWnd();
  form.OnKeyDown = [](TForm*, WORD key, int code) { seen.push_back({key, code}); };
  // Negated, so that key-up entries can be told from key-down entries in the same list.
  form.OnKeyUp = [](TForm*, WORD key, int code) { seen.push_back({-key, -code}); };
  // The virtual key is cut to 16 bits, so 0x10041 arrives as 0x41 in both arguments. The repeat
  // count and scan code in lParam do not reach the hook.
  SendMessageA(form.Handle(), WM_KEYDOWN, 0x10041, 0x001E0001);
  SendMessageA(form.Handle(), WM_KEYUP, VK_F5, 0xC03F0001);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0x41, 0x41}, {-VK_F5, -VK_F5}}));
  // The form asks for Tab itself, which matches its own handling of VK_TAB in WM_CHAR.
  EXPECT_EQ(SendMessageA(form.Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTTAB);
}

TEST(FormFocus, ActivationAndFocusGoToTheActiveControl) {
  static int activations, deactivations;
  activations = deactivations = 0;
  ButtonRow row;
  row.form.OnActivate = [](TForm*) { ++activations; };
  row.form.OnDeactivate = [](TForm*) { ++deactivations; };
  row.form.ActiveControl(row.buttons[2]);
  // The form is active already: the focus change below activates nothing, so the only
  // activation messages are the two sent here.
  ASSERT_TRUE(casement_test::SameUserHandle(GetActiveWindow(), row.form.Handle()));
  // Wine on x64 answers a WM_ACTIVATE of a window whose handle has bit 31 set by activating it
  // again, about 130 times over (its default processing refocuses the window through the
  // zero-extended form of the handle, which it takes for another window); a raw DefWindowProcA
  // window does the same. Such handles come once the wineserver's handle generations have grown.
  if (reinterpret_cast<UINT_PTR>(row.form.Handle()) > 0xFFFFFFFFu)
    GTEST_SKIP() << "Wine re-activates windows with such handles on a WM_ACTIVATE";
  // Drops whatever the setup counted, so that each message below must account for exactly one
  // call.
  activations = deactivations = 0;
  SendMessageA(row.form.Handle(), WM_ACTIVATE, WA_CLICKACTIVE, 0);
  EXPECT_EQ(activations, 1);
  SendMessageA(row.form.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_EQ(deactivations, 1);
  SetFocus(row.form.Handle());  // WM_SETFOCUS of the form passes the focus on
  EXPECT_TRUE(casement_test::SameUserHandle(GetFocus(), row.buttons[2]->Handle()));
  // The low four bits of the style hold the button type. Taking the focus has turned the plain
  // push button into the default one.
  EXPECT_EQ(GetWindowLongA(row.buttons[2]->Handle(), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  row.form.ActiveControl(row.buttons[0]);
  // Zero in both parameters asks for the next tab stop, so the focus moves from button 0 to button
  // 1.
  SendMessageA(row.form.Handle(), WM_NEXTDLGCTL, 0, 0);
  EXPECT_TRUE(casement_test::SameUserHandle(GetFocus(), row.buttons[1]->Handle()));
}

// --- mouse -----------------------------------------------------------------------------------

TEST(FormMouse, ButtonsMovesAndWheel) {
  // Each row pairs a message with the one event it must raise. The wheel takes its keys from the
  // low word of wParam, and distances of -120, 120 and 0 become -1, 1 and 0. For the move, -5 is
  // kept as 16 bits and read back as 65536 - 5 = 65531.
  struct Case {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    MouseEvent event;
  } cases[] = {
      {WM_LBUTTONDOWN,
       MK_SHIFT | MK_LBUTTON,
       MAKELPARAM(10, 20),
       {'d', 0, 10, 20, MK_SHIFT | MK_LBUTTON}},
      {WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(11, 21), {'u', 0, 11, 21, MK_CONTROL}},
      {WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(1, 2), {'d', 1, 1, 2, MK_RBUTTON}},
      {WM_RBUTTONUP, 0, MAKELPARAM(3, 4), {'u', 1, 3, 4, 0}},
      {WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 6), {'d', 2, 5, 6, MK_MBUTTON}},
      {WM_MBUTTONUP, 0, MAKELPARAM(7, 8), {'u', 2, 7, 8, 0}},
      // Left of and above the client area: unsigned 16-bit values.
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-5, -1), {'m', -1, 65531, 65535, MK_LBUTTON}},
      {WM_MOUSEWHEEL,
       MAKEWPARAM(MK_SHIFT, -120),
       MAKELPARAM(300, 400),
       {'w', -1, 300, 400, MK_SHIFT}},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(1, 1), {'w', 1, 1, 1, 0}},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 0), MAKELPARAM(1, 1), {'w', 0, 1, 1, 0}},
  };
  TForm form;
  form.CreateWnd();
  RecordMouse(form);
  for (const Case& c : cases) {
    g_mouse.clear();
    SendMessageA(form.Handle(), c.msg, c.wParam, c.lParam);
    // Must stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(g_mouse.size(), 1u) << std::hex << c.msg;
    EXPECT_TRUE(g_mouse[0] == c.event) << std::hex << c.msg;
  }
  // Double-clicks raise nothing.
  g_mouse.clear();
  SendMessageA(form.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, 0);
  EXPECT_TRUE(g_mouse.empty());
}

TEST(FormMouse, CaptureControlGetsLeftReleasesAndMoves) {
  TForm form;
  form.CreateWnd();
  TForm child;
  // The child style is set before the parent is given, so the form is already a child when it is
  // attached.
  child.Style(WS_CHILD | WS_VISIBLE);
  child.Parent(&form);
  RecordMouse(form);
  // From here on, moves and left releases sent to the form belong to the child: the form's own
  // hooks stay silent and the child's window gets the messages.
  form.CaptureControl(&child);
  MessageRecorder recorder;
  SendMessageA(form.Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 4));
  SendMessageA(form.Handle(), WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(5, 6));
  EXPECT_TRUE(g_mouse.empty());
  auto moves = recorder.To(child.Handle(), WM_MOUSEMOVE);
  auto ups = recorder.To(child.Handle(), WM_LBUTTONUP);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(ups.size(), 1u);
  // Keys and coordinates are passed on as they came: (3, 4) stays (3, 4), without conversion to
  // the child's client area.
  EXPECT_EQ(moves[0].wParam, WPARAM(MK_LBUTTON));
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(3, 4));
  EXPECT_EQ(ups[0].wParam, WPARAM(MK_SHIFT));
  EXPECT_EQ(ups[0].lParam, MAKELPARAM(5, 6));
  // Other buttons still reach the form.
  SendMessageA(form.Handle(), WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(g_mouse.size(), 1u);
}

TEST(FormMouse, CancelModeReleasesTheFormsCapture) {
  TForm form;
  form.CreateWnd();
  ShowNow(form.Handle());
  RecordMouse(form);
  // Without the capture there is nothing to release, so the message returns 0 and raises no event.
  EXPECT_EQ(SendMessageA(form.Handle(), WM_CANCELMODE, 0, 0), 0);
  EXPECT_TRUE(g_mouse.empty());
  SetCapture(form.Handle());
  ASSERT_TRUE(casement_test::SameUserHandle(GetCapture(), form.Handle()));
  SendMessageA(form.Handle(), WM_CANCELMODE, 0, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_EQ(g_mouse.size(), 1u);
  // Losing the capture is reported as a left release without keys. Both coordinates are 65535, the
  // unsigned 16-bit form of -1, so the point lies outside the client area.
  EXPECT_TRUE(g_mouse[0] == (MouseEvent{'u', 0, 65535, 65535, 0}));
}

TEST(FormMouse, NonClientPressAndMenuLoopCancelEveryDescendantDepthFirst) {
  // The tree is form with a and b, and grandchild below a. Locals are destroyed in reverse order,
  // so each child goes before its parent.
  TForm form, a, grandchild, b;
  form.CreateWnd();
  // Parents come before their children in this list, so a is attached to the form before
  // grandchild is attached to a.
  for (auto [child, parent] :
       {std::pair<TForm*, TForm*>{&a, &form}, {&grandchild, &a}, {&b, &form}}) {
    child->Style(WS_CHILD);
    child->Parent(parent);
  }
  for (UINT msg : {UINT(WM_NCLBUTTONDOWN), UINT(WM_ENTERMENULOOP)}) {
    MessageRecorder recorder;
    // HTNOWHERE gives the default processing no caption or border to act on; a real one could
    // start a move or size loop and block the test.
    SendMessageA(form.Handle(), msg, msg == WM_NCLBUTTONDOWN ? HTNOWHERE : 0, 0);
    std::vector<HWND> order;
    for (const auto& sent : recorder.All())
      if (sent.msg == WM_CANCELMODE) order.push_back(sent.hwnd);
    // Depth first means that grandchild comes between a and b; level by level it would come last.
    // The form itself is not in the list.
    EXPECT_EQ(order, (std::vector<HWND>{a.Handle(), grandchild.Handle(), b.Handle()})) << msg;
  }
}

TEST(FormMouse, RightPressWithoutPopupWindowStillRaisesMouseDown) {
  TForm form;
  form.CreateWnd();
  TMenuItem item;
  item.Caption("Item");
  // With an entry in it the menu is not empty, so the missing window is the reason why nothing
  // pops up.
  form.PopupMenu.Add(&item);
  form.PopupMenu.Window(nullptr);  // shows nothing: Popup needs an owner window
  RecordMouse(form);
  SendMessageA(form.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 5));
  ASSERT_EQ(g_mouse.size(), 1u);
  EXPECT_TRUE(g_mouse[0] == (MouseEvent{'d', 1, 4, 5, MK_RBUTTON}));
}

// --- cursor ----------------------------------------------------------------------------------

TEST(FormCursor, ClientAreaShowsTheFormsCursor) {
  TForm form;
  form.CreateWnd();
  form.Cursor = LoadCursorA(nullptr, IDC_CROSS);
  HCURSOR other = LoadCursorA(nullptr, IDC_WAIT);
  // Sets a known starting cursor that differs from the form's, so a change can be seen. The
  // message returns the cursor that was replaced, just as SetCursor does.
  SetCursor(other);
  const LRESULT result =
      SendMessageA(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                   MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_TRUE(casement_test::SameUserHandle(reinterpret_cast<HCURSOR>(result), other));
  EXPECT_TRUE(casement_test::SameUserHandle(GetCursor(), form.Cursor.Handle()));
  // Another hit-test code or a child's window: the system decides (nothing for a caption here).
  SetCursor(other);
  SendMessageA(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
               MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
  EXPECT_FALSE(casement_test::SameUserHandle(GetCursor(), form.Cursor.Handle()));
  // Without a cursor: no default processing either, the cursor stays.
  form.Cursor.Handle(nullptr);
  SetCursor(other);
  EXPECT_EQ(SendMessageA(form.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(form.Handle()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            0);
  EXPECT_TRUE(casement_test::SameUserHandle(GetCursor(), other));
}

// --- scrolling and timers --------------------------------------------------------------------

LRESULT CALLBACK QuietChild(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// Creates a hidden child of a plain window class, which is registered on the first call only. For
// a child window the menu argument carries the control ID, hence the cast of id.
HWND MakeChild(HWND parent, int id) {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = QuietChild;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementQuietChild";
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExA(0, "CasementQuietChild", "", WS_CHILD, 0, 0, 10, 10, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

TEST(FormScroll, ScrollBarsGetTheirMessageAndOnScrollBoth) {
  static std::vector<std::pair<int, int>> scrolls;
  scrolls.clear();
  TForm form;
  form.CreateWnd();
  HWND bar = MakeChild(form.Handle(), 9);
  form.OnScroll = [](TForm*, int code, int* position) { scrolls.push_back({code, *position}); };
  MessageRecorder recorder;
  // 40000 does not fit a signed 16-bit value and would turn into -25536, so this checks that the
  // position is read as unsigned.
  SendMessageA(form.Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000),
               reinterpret_cast<LPARAM>(bar));
  SendMessageA(form.Handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0),
               reinterpret_cast<LPARAM>(bar));
  // With no control in lParam there is nothing to reflect to. OnScroll therefore runs three times,
  // while the bar gets one horizontal and one vertical message.
  SendMessageA(form.Handle(), WM_VSCROLL, MAKEWPARAM(SB_PAGEUP, 3), 0);  // the form's own bar
  EXPECT_EQ(scrolls, (std::vector<std::pair<int, int>>{
                         {SB_THUMBTRACK, 40000}, {SB_LINEDOWN, 0}, {SB_PAGEUP, 3}}));
  auto h = recorder.To(bar, MSG_HSCROLL);
  auto v = recorder.To(bar, MSG_VSCROLL);
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(v.size(), 1u);
  // The reflected message splits what WM_HSCROLL packs together: the code alone is in wParam and
  // the position in lParam.
  EXPECT_EQ(h[0].wParam, WPARAM(SB_THUMBTRACK));
  EXPECT_EQ(h[0].lParam, 40000);
  EXPECT_EQ(v[0].wParam, WPARAM(SB_LINEDOWN));
}

TEST(FormTimer, SystemTimerReachesOnTimer) {
  static std::vector<WPARAM> ids;
  ids.clear();
  TForm form;
  form.CreateWnd();
  // The timer below is set without a callback, so the second argument must be 0.
  form.OnTimer = [](TForm*, WPARAM id, LPARAM proc) {
    ids.push_back(id);
    EXPECT_EQ(proc, 0);
  };
  SetTimer(form.Handle(), 7, 10, nullptr);
  // Waiting for two ticks shows that the timer keeps running after the first one was handled.
  EXPECT_TRUE(casement_test::PumpUntil([] { return ids.size() >= 2; }));
  KillTimer(form.Handle(), 7);
  EXPECT_EQ(ids[0], 7u);
}

TEST(FormTimer, RegisteredTimerFiresBeforeTheFormsOnTimer) {
  static std::vector<int> order;
  order.clear();
  TForm form;
  form.CreateWnd();
  TTimer timer(nullptr, 31, 20, -1);
  timer.OnTimer = [](TTimer*) { order.push_back(1); };
  // Records 2 for the registered timer's ID and 3 for another one, so a wrong ID breaks the
  // expected order of 1, 2.
  form.OnTimer = [](TForm*, WPARAM id, LPARAM) { order.push_back(id == 31 ? 2 : 3); };
  form.RegisterTimer(&timer);
  // Four entries are two full rounds of both handlers. The checks below look at the first round.
  EXPECT_TRUE(casement_test::PumpUntil([] { return order.size() >= 4; }));
  form.UnregisterTimer(&timer);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], 1);
  EXPECT_EQ(order[1], 2);
}

TEST(FormTimer, TimerHandlerMayDeleteTheForm) {
  static int form_timers;
  form_timers = 0;
  static TForm* s_form;
  s_form = new TForm();
  s_form->CreateWnd();
  HWND window = s_form->Handle();
  auto* timer = new TTimer(nullptr, 5, 10, -1);
  // Deletes the form while it is still handling its timer message. The form's own OnTimer would
  // come next, so its count of 0 shows that handling stopped in time.
  timer->OnTimer = [](TTimer*) { delete s_form; };
  s_form->OnTimer = [](TForm*, WPARAM, LPARAM) { ++form_timers; };
  s_form->RegisterTimer(timer);
  // The handle is captured by value, since the form can no longer be asked for it. The timer
  // object survives the form and is deleted by the test.
  EXPECT_TRUE(casement_test::PumpUntil([window] { return !IsWindow(window); }));
  EXPECT_EQ(form_timers, 0);
  delete timer;
}

// --- owner-drawn menu entries ----------------------------------------------------------------

struct MenuBarForm {
  MenuBarForm() {
    file.Caption("File");
    open.Caption("Open");
    file.Add(&open);
    form.Menu.Add(&file);
    form.CreateWnd();
    // Owner drawing is switched on once the window and its menu bar exist.
    form.Menu.OwnerDraw(-1);
  }
  // The items are declared before the form, so the form and its menus are destroyed first and
  // never outlast the items they were given.
  TMenuItem file, open;
  TForm form;
};

// The result packs the width into the low word and the height into the high word.
int CheckWidth() {
  return LOWORD(GetMenuCheckMarkDimensions());
}

TEST(FormMenuDraw, MeasureUsesCheckMarkTextAndImageSizes) {
  MenuBarForm bar;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_MENU;
  // The item's address is all the message says about the entry; the form finds the caption and
  // image through it.
  mis.itemData = reinterpret_cast<ULONG_PTR>(&bar.open);
  SendMessageA(bar.form.Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
  HDC dc = GetDC(bar.form.Handle());
  // The text is measured in the menu's own font, since the default font of the context would give
  // another width. The old font goes back in before the context is released.
  HGDIOBJ previous = SelectObject(dc, bar.form.Menu.Font.Handle());
  SIZE size{};
  GetTextExtentPoint32A(dc, "Open", 4, &size);
  SelectObject(dc, previous);
  ReleaseDC(bar.form.Handle(), dc);
  EXPECT_EQ(mis.itemHeight, 20u);
  // The 16 is added although this entry has no image. With a check mark 13 wide and text 30 wide,
  // the sum is 13 + 30 + 16 = 59.
  EXPECT_EQ(static_cast<int>(mis.itemWidth), CheckWidth() + size.cx + 16);
  // An entry without item data keeps its size.
  MEASUREITEMSTRUCT empty{};
  empty.CtlType = ODT_MENU;
  empty.itemHeight = 3;
  SendMessageA(bar.form.Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&empty));
  EXPECT_EQ(empty.itemHeight, 3u);
}

// Draws the entry on a 200 x 20 bitmap and reads it back.
struct DrawnEntry {
  DrawnEntry(TForm& form, TMenuItem* item, UINT state) {
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // Made from the screen context on purpose: a new memory context holds a monochrome bitmap, and
    // one compatible with it would lose the colours.
    bitmap = CreateCompatibleBitmap(screen, 200, 20);
    ReleaseDC(nullptr, screen);
    previous = SelectObject(dc, bitmap);
    RECT all{0, 0, 200, 20};
    // White marks what the form did not paint; the tests count it to tell a drawn entry from one
    // left alone.
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    // An unusual text colour, so a test can see whether drawing puts the context's own colour
    // back.
    SetTextColor(dc, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemState = state;
    dis.hDC = dc;
    dis.rcItem = all;
    dis.itemData = reinterpret_cast<ULONG_PTR>(item);
    SendMessageA(form.Handle(), WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  }
  ~DrawnEntry() {
    // The bitmap has to be out of the context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Columns [from, to) holding a pixel of the colour.
  int Count(COLORREF colour, int from, int to) const {
    // The sum is of pixels, one for each match, so an untouched entry gives 200 * 20 = 4000 for
    // white.
    int n = 0;
    for (int x = from; x < to; ++x)
      for (int y = 0; y < 20; ++y) n += GetPixel(dc, x, y) == colour;
    return n;
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previous;
};

TEST(FormMenuDraw, DrawColoursAndPlacesTheCaption) {
  MenuBarForm bar;
  bar.form.Menu.Color(RGB(200, 220, 240));
  // Only the selected state changes the background; a grayed entry keeps the menu's colour and
  // changes just its text.
  struct Case {
    UINT state;
    COLORREF text, back;
  } cases[] = {
      {0, GetSysColor(COLOR_MENUTEXT), RGB(200, 220, 240)},
      {ODS_SELECTED, GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT)},
      {ODS_GRAYED, GetSysColor(COLOR_GRAYTEXT), RGB(200, 220, 240)},
  };
  // Where the caption begins: with a check mark 13 wide, 13 + 24 = 37.
  const int text_x = CheckWidth() + 24;
  for (const Case& c : cases) {
    DrawnEntry entry(bar.form, &bar.open, c.state);
    // The whole entry is filled; nothing but background left of the caption.
    EXPECT_EQ(entry.Count(c.back, 0, text_x), text_x * 20) << c.state;
    // The short caption ends well before column 150, so the last 50 columns must be pure
    // background, which shows that the fill reaches the right edge.
    EXPECT_EQ(entry.Count(c.back, 150, 200), 50 * 20) << c.state;
    // Font smoothing may blend many of the glyph pixels, so the test asks for at least one in the
    // exact colour, not for a number.
    EXPECT_GT(entry.Count(c.text, text_x, 150), 0) << c.state;
    // The context's colours are given back.
    EXPECT_EQ(GetTextColor(entry.dc), RGB(1, 2, 3)) << c.state;
  }
  // Without item data nothing is painted: all 4000 pixels are still white.
  DrawnEntry nothing(bar.form, nullptr, 0);
  EXPECT_EQ(nothing.Count(RGB(255, 255, 255), 0, 200), 200 * 20);
}

// The first column holding a pixel other than the background, or -1.
int FirstColumnNot(const DrawnEntry& entry, COLORREF back, int from, int to) {
  // A column counts as background only if all 20 of its pixels match, so a single differing pixel
  // is enough to end the search.
  for (int x = from; x < to; ++x)
    if (entry.Count(back, x, x + 1) != 20) return x;
  return -1;
}

TEST(FormMenuDraw, CaptionStartsAfterTheCheckMarkAndTheImageAtFour) {
  MenuBarForm bar;
  bar.form.Menu.Color(RGB(200, 220, 240));
  TIcon icon;
  icon = LoadIconA(nullptr, IDI_ERROR);
  // The first icon gets index 0, which is the index the entry is given next.
  ASSERT_EQ(bar.form.Menu.Images.AddIcon(icon), 0);
  bar.open.ImageIndex(0);
  const int text_x = CheckWidth() + 24;
  DrawnEntry entry(bar.form, &bar.open, 0);
  // The image occupies 4 to 19, then background up to the caption, which starts within its
  // first few columns (a glyph's left bearing).
  const int image = FirstColumnNot(entry, RGB(200, 220, 240), 0, 200);
  // The range allows for transparent columns at the icon's left edge, so the first painted one may
  // come slightly after 4.
  EXPECT_GE(image, 4);
  EXPECT_LE(image, 6);
  // Nothing may be painted between the end of the image and the caption; -1 means that no such
  // column was found.
  EXPECT_EQ(FirstColumnNot(entry, RGB(200, 220, 240), 20, text_x), -1);
  const int text = FirstColumnNot(entry, RGB(200, 220, 240), text_x, 200);
  EXPECT_GE(text, text_x);
  EXPECT_LE(text, text_x + 3);
}

// Item data is trusted only when it is one of this form's own menu items: another process may
// send made-up pointers, an application may track an owner-drawn menu of its own, and another
// form's items are that form's. Such entries get the default processing (nothing measured or
// painted); the form's popup-menu items are its own.
TEST(FormMenuDraw, ItemDataThatIsNotTheFormsOwnItemIsLeftAlone) {
  MenuBarForm bar, other;
  TMenuItem popup_item, other_popup_item;
  popup_item.Caption("Popup");
  other_popup_item.Caption("Other");
  bar.form.PopupMenu.Add(&popup_item);
  other.form.PopupMenu.Add(&other_popup_item);
  // A page that faults on any access: a handler following the pointer would crash.
  void* page = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
  ASSERT_NE(page, nullptr);
  struct DataCase {
    const char* name;
    ULONG_PTR data;
    bool own;
  };
  // The rows differ in what a wrong check would do: the first faults when it is read, while the
  // other form's items are valid objects that could be drawn by mistake. The last two show that
  // bar and popup items both count as own.
  const DataCase cases[] = {
      {"made-up pointer", reinterpret_cast<ULONG_PTR>(page) + 16, false},
      {"made-up number", 0x5A5A5A5A, false},
      {"another form's bar item", reinterpret_cast<ULONG_PTR>(&other.open), false},
      {"another form's popup item", reinterpret_cast<ULONG_PTR>(&other_popup_item), false},
      {"own bar item", reinterpret_cast<ULONG_PTR>(&bar.open), true},
      {"own popup item", reinterpret_cast<ULONG_PTR>(&popup_item), true},
  };
  for (const DataCase& c : cases) {
    SCOPED_TRACE(c.name);
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    // The 3 is a marker: it survives if the entry is not measured, and an own item replaces the
    // height with 20.
    mis.itemWidth = mis.itemHeight = 3;
    mis.itemData = c.data;
    SendMessageA(bar.form.Handle(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    EXPECT_EQ(mis.itemHeight, c.own ? 20u : 3u);
    // The cast only carries the number into itemData; the pointer is not followed on this side.
    DrawnEntry entry(bar.form, reinterpret_cast<TMenuItem*>(c.data), 0);
    const int white = entry.Count(RGB(255, 255, 255), 0, 200);
    if (c.own)
      EXPECT_LT(white, 200 * 20);
    else
      EXPECT_EQ(white, 200 * 20);
  }
  VirtualFree(page, 0, MEM_RELEASE);
}

TEST(FormMenuDraw, ControlItemsAreReflectedToTheControl) {
  TForm form;
  form.CreateWnd();
  HWND child = MakeChild(form.Handle(), 33);
  MessageRecorder recorder;
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTBOX;
  // A measure request names its control by ID only, so the form has to find the child through 33.
  // The draw request below carries the window handle instead.
  mis.CtlID = 33;
  SendMessageA(form.Handle(), WM_MEASUREITEM, 33, reinterpret_cast<LPARAM>(&mis));
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.hwndItem = child;
  SendMessageA(form.Handle(), WM_DRAWITEM, 33, reinterpret_cast<LPARAM>(&dis));
  // Both requests arrive as the same message, in the order sent, each with the original structure
  // in lParam, so what the control writes there reaches the sender.
  auto sent = recorder.To(child, MSG_OWNERDRAW);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(sent[1].lParam, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace
}  // namespace casement
