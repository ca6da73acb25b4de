// The form's message handling: binding, commands and reflection, the close protocol, destruction,
// sizing, painting, erasing, showing and system commands, with handlers that delete their form.
#include <windows.h>

#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "forms/form.h"
#include "menus/menu_item.h"
#include "tests/forms/form_fixture.h"
#include "tests/support/gdi_delete_watch.h"
#include "tests/support/import_slot.h"
#include "tests/support/message_recorder.h"
#include "tests/support/object_counter.h"

namespace casement {
namespace {

using casement_test::MessageRecorder;
using casement_test::ShowNow;

// Removes every WM_QUIT from the queue; true when there was one, with its exit code.
bool TakeQuit(WPARAM* code = nullptr) {
  MSG msg;
  bool found = false;
  // The filter takes quit messages alone and leaves everything else queued. With several in the
  // queue, code ends up with the last one's exit code. With none, code is not written, so a caller
  // can preset it to tell the two apart.
  while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    found = true;
    if (code) *code = msg.wParam;
  }
  return found;
}

// --- closing ---------------------------------------------------------------------------------

int g_action = 1;
// The handlers capture nothing, so they and the tests exchange values through globals or function
// statics. Each has to be reset before the message that starts the handler, because earlier cases
// leave their values behind.
int g_close_calls = 0;

// Action 0 refuses the close and leaves the window shown, 1 destroys it, 2 minimises it and 3
// hides it. A minimised window still counts as visible to Windows, so row 2 expects visible and
// iconic together, with SW_SHOWNORMAL still stored in the form.
TEST(FormClose, EachActionOfOnClose) {
  struct Case {
    int action;
    LRESULT result;
    bool exists, visible, iconic;
    int stored_visible;
  } cases[] = {
      {0, 0, true, true, false, SW_SHOWNORMAL},
      {1, 0, false, false, false, SW_HIDE},
      {2, -1, true, true, true, SW_SHOWNORMAL},
      {3, -1, true, false, false, SW_HIDE},
  };
  for (const Case& c : cases) {
    TForm form;
    form.CreateWnd();
    HWND window = form.Handle();
    form.Visible(SW_SHOWNORMAL);
    g_action = c.action;
    g_close_calls = 0;
    form.OnClose = [](TForm*, int* action) {
      ++g_close_calls;
      // The action arrives as 1, so a handler that leaves it alone gets the window destroyed. The
      // handler has to write another value to keep it.
      EXPECT_EQ(*action, 1);
      *action = g_action;
    };
    const LRESULT result = SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(g_close_calls, 1);
    // A result of -1 in the table means that the answer to WM_CLOSE is not checked. Actions 2 and
    // 3 are judged by the state of the window and the form instead.
    if (c.result >= 0) {
      EXPECT_EQ(result, c.result) << c.action;
    }
    EXPECT_EQ(IsWindow(window) != 0, c.exists) << c.action;
    EXPECT_EQ(IsWindowVisible(window) != 0, c.visible) << c.action;
    EXPECT_EQ(IsIconic(window) != 0, c.iconic) << c.action;
    // The form object is still alive after action 1 destroyed its window, so its stored value can
    // be read. It must have followed the window to SW_HIDE.
    EXPECT_EQ(form.Visible(), c.stored_visible) << c.action;
    EXPECT_FALSE(TakeQuit()) << c.action;
  }
}

TEST(FormClose, OnlyAnApplicationWindowPostsQuit) {
  struct Case {
    DWORD exStyle;
    int mainForm;
    bool quits;
  } cases[] = {{WS_EX_APPWINDOW, 0, true}, {0, 0, false}, {0, 1, true}, {0, -1, false}};
  for (const Case& c : cases) {
    // A quit left in the queue by an earlier case or test would be counted as this form's, so the
    // queue is emptied first.
    TakeQuit();
    TForm form;
    form.ExStyle(c.exStyle);
    form.CreateWnd();
    if (c.mainForm == 1) {
      // MainForm 1 without WS_EX_APPWINDOW on the window: the stored value decides.
      form.MainForm(1);
      // With the style bit cleared after MainForm is set, the quit expected in this row can come
      // from the stored value alone.
      SetWindowLongA(form.Handle(), GWL_EXSTYLE,
                     GetWindowLongA(form.Handle(), GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
    } else if (c.mainForm) {
      // The value -1 shows that not every non-zero MainForm makes the form quit the application:
      // under the same cleared style bit, 1 posts WM_QUIT and -1 does not.
      form.MainForm(c.mainForm);
      SetWindowLongA(form.Handle(), GWL_EXSTYLE,
                     GetWindowLongA(form.Handle(), GWL_EXSTYLE) & ~WS_EX_APPWINDOW);
    }
    HWND window = form.Handle();
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // 99 is no exit code the test expects, so finding 0 afterwards proves that it came from a quit
    // message and is not just the starting value.
    WPARAM code = 99;
    EXPECT_EQ(TakeQuit(&code), c.quits) << c.exStyle << " " << c.mainForm;
    if (c.quits) {
      EXPECT_EQ(code, 0u);
    }
  }
}

TEST(FormClose, RunTimeFormIsFreedAndCodedFormKept) {
  TForm* run_time = casement_test::RunTimeForm();
  ASSERT_NE(run_time, nullptr);
  // The watch has to exist before the close, because run_time may not be touched once the message
  // has freed the form. The coded form below lives on the stack, so a close that deleted it too
  // would corrupt the test.
  TControlWatch watch(run_time);
  HWND window = run_time->Handle();
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(watch.Alive());

  TForm coded;
  coded.CreateWnd();
  TControlWatch kept(&coded);
  SendMessageA(coded.Handle(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(kept.Alive());
  EXPECT_FALSE(IsWindow(coded.Handle()));
}

TEST(FormClose, OnCloseMayDeleteItsForm) {
  auto* form = new TForm();
  form->CreateWnd();
  // The handle is copied while the form exists. After the handler has deleted the form, this copy
  // is the one way left to ask whether the window went with it.
  HWND window = form->Handle();
  form->OnClose = [](TForm* sender, int*) { delete sender; };
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  TakeQuit();

  TForm* run_time = casement_test::RunTimeForm();
  ASSERT_NE(run_time, nullptr);
  window = run_time->Handle();
  // Destroying the window of a run-time form frees the form as well, so this reaches the same
  // state as the delete above by another route: the close handling resumes after OnClose with no
  // form left.
  run_time->OnClose = [](TForm* sender, int*) { DestroyWindow(sender->Handle()); };
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  TakeQuit();
}

TEST(FormClose, OnHideMayDeleteItsFormDuringTheClose) {
  auto* form = new TForm();
  form->CreateWnd();
  HWND window = form->Handle();
  // The window must be visible first, so that the close has something to hide and OnHide runs.
  // OnClose is not set, so the close goes on with action 1 and the form is deleted in the middle
  // of its window's destruction.
  form->Visible(SW_SHOWNORMAL);
  form->OnHide = [](TForm* sender) { delete sender; };
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(window));
  TakeQuit();
}

// --- destruction -----------------------------------------------------------------------------

TEST(FormDestroyLifetime, MenuBarOutlivesTheWindowAndDiesWithItsForm) {
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  auto* form = new TForm();
  form->Menu.Add(&file);
  form->CreateWnd();
  HMENU bar = form->Menu.Handle();
  ASSERT_TRUE(casement_test::SameUserHandle(GetMenu(form->Handle()), bar));
  // Windows destroys a menu bar that is still attached to a window being destroyed, along with its
  // submenus. Both menus can survive this call only if the form detaches the bar first.
  DestroyWindow(form->Handle());
  EXPECT_TRUE(IsMenu(bar));
  EXPECT_TRUE(IsMenu(file.Handle()));
  delete form;
  EXPECT_FALSE(IsMenu(bar));
  // The same item goes into a second form, which works only if the first form released it when it
  // died. This time the form is deleted while its window still exists, so window and bar are torn
  // down in one step.
  form = new TForm();
  form->Menu.Add(&file);
  form->CreateWnd();
  delete form;
}

TEST(FormDestroyLifetime, RunTimeFormWithAMenuBarIsFreedOnce) {
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  TForm* form = casement_test::RunTimeForm();
  ASSERT_NE(form, nullptr);
  form->Menu.Add(&file);
  HMENU bar = form->Menu.Handle();
  ASSERT_TRUE(casement_test::SameUserHandle(GetMenu(form->Handle()), bar));
  TControlWatch watch(form);
  // No delete follows, because destroying the window must free the form, and the form takes its
  // bar along. The item lives on the test's stack and outlives both, so it must not keep a parent
  // pointer to the freed bar.
  DestroyWindow(form->Handle());
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_EQ(file.Parent(), nullptr);
}

// --- commands and reflection -----------------------------------------------------------------

int g_clicks = 0;

TEST(FormCommand, MenuCommandReachesTheItemAndUnknownIdsNothing) {
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  g_clicks = 0;
  open.OnClick = [](TMenuItem*) { ++g_clicks; };
  // Each handler adds a different amount, so the sum shows who ran: 1 for the item, 100 for its
  // parent, 1000 for the popup item. The expected run 1, 1, 2, 1002 therefore also proves that the
  // parent's handler was not called.
  file.OnClick = [](TMenuItem*) { g_clicks += 100; };
  TForm form;
  form.Menu.Add(&file);
  form.CreateWnd();
  ASSERT_GT(open.Command(), 0);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(open.Command(), 0), 0);
  EXPECT_EQ(g_clicks, 1);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(open.Command() + 500, 0), 0);
  EXPECT_EQ(g_clicks, 1);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(open.Command(), 1), 0);  // accelerator
  EXPECT_EQ(g_clicks, 2);
  // The popup menu's items are found too.
  TMenuItem popup_item;
  popup_item.Command(4000);
  popup_item.OnClick = [](TMenuItem*) { g_clicks += 1000; };
  form.PopupMenu.Add(&popup_item);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(4000, 0), 0);
  EXPECT_EQ(g_clicks, 1002);
}

TEST(FormCommand, MenuItemClickMayDeleteTheForm) {
  TMenuItem file, quit;
  file.Caption("File");
  quit.Caption("Quit");
  file.Add(&quit);
  static TForm* s_form;
  s_form = new TForm();
  s_form->Menu.Add(&file);
  s_form->CreateWnd();
  HWND window = s_form->Handle();
  // The item belongs to the test and not to the form, so it survives its own click handler. The
  // command handling, however, returns into a form that no longer exists and must not use it
  // again.
  quit.OnClick = [](TMenuItem*) { delete s_form; };
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(quit.Command(), 0), 0);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(file.Parent(), nullptr);
}

TEST(FormCommand, ButtonRuleOnlyWhileModal) {
  TForm form;
  form.CreateWnd();
  form.Visible(SW_SHOWNORMAL);
  form.OnClose = [](TForm*, int* action) { *action = 3; };  // hide, keep the button alive
  casement_test::TTestButton* button = casement_test::AddButton(form, 2);
  ASSERT_NE(button->Handle(), nullptr);
  const WPARAM clicked = MAKEWPARAM(button->ID(), BN_CLICKED);
  const auto lparam = reinterpret_cast<LPARAM>(button->Handle());

  SendMessageA(form.Handle(), WM_COMMAND, clicked, lparam);
  EXPECT_EQ(button->Commands, 1);
  EXPECT_EQ(form.ModalResult(), 0);
  EXPECT_TRUE(IsWindowVisible(form.Handle()));

  // This sets the modal state without running a loop, so the button rule can be tested with plain
  // sent messages. It is set back to 0 by hand at the end, since no loop will do it.
  form.Modal(1);
  SendMessageA(form.Handle(), WM_COMMAND, clicked, lparam);
  EXPECT_EQ(form.ModalResult(), 2);
  EXPECT_EQ(button->Commands, 2);
  // The form closed before the button heard of its click.
  EXPECT_EQ(button->FormVisibleAtCommand, 0);
  EXPECT_EQ(form.Visible(), 0);

  // Another notification code, and a child without a library object, leave the result.
  form.ModalResult(0);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(button->ID(), BN_SETFOCUS), lparam);
  HWND raw = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, form.Handle(), nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  // The raw button carries the property with 7 but has no library object behind it. A result of 0
  // below shows that the property alone is not enough.
  SetPropA(raw, "ModalResult", reinterpret_cast<HANDLE>(7));
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(5, BN_CLICKED), reinterpret_cast<LPARAM>(raw));
  EXPECT_EQ(form.ModalResult(), 0);
  // A button without the property yields 0.
  casement_test::TTestButton* plain = casement_test::AddButton(form, 0);
  // The starting value 5 makes the write visible: the 0 found afterwards must have been stored by
  // the click, whereas the clicks ignored above left the result as it was.
  form.ModalResult(5);
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(plain->ID(), BN_CLICKED),
               reinterpret_cast<LPARAM>(plain->Handle()));
  EXPECT_EQ(form.ModalResult(), 0);
  form.Modal(0);
  delete plain;
  delete button;
}

// A child window that answers each private message with a value of its own.
LRESULT CALLBACK ReplyingChild(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The reply encodes which private message arrived, as its distance from MSG_LINKED. The tests
  // expect 0x1002 for MSG_NOTIFY and 0x1003 for MSG_CTLCOLOR, so a right answer proves both that
  // the child was asked and that its reply was passed back.
  if (message >= MSG_COMMAND && message <= MSG_OWNERDRAW) return 0x1000 + message - MSG_LINKED;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeReplyingChild(HWND parent) {
  // The static initialiser registers the class on the first call alone, because registering the
  // same class name a second time would fail.
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ReplyingChild;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementReplyingChild";
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
  return CreateWindowExA(0, "CasementReplyingChild", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

TEST(FormReflection, NotifyAndControlColourComeBackFromTheChild) {
  TForm form;
  form.CreateWnd();
  HWND child = MakeReplyingChild(form.Handle());
  NMHDR header{child, 7, static_cast<UINT>(LVN_ITEMCHANGED)};
  MessageRecorder recorder;
  EXPECT_EQ(SendMessageA(form.Handle(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), 0x1002);
  auto sent = recorder.To(child, MSG_NOTIFY);
  ASSERT_EQ(sent.size(), 1u);
  // The notification code goes through UINT so that it widens to a 64-bit WPARAM with zeros in the
  // upper half and not with copies of a sign bit.
  EXPECT_EQ(sent[0].wParam, WPARAM(static_cast<UINT>(LVN_ITEMCHANGED)));
  EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(&header));
  HDC dc = GetDC(form.Handle());
  // The control colour messages have consecutive numbers, so the loop covers the whole group. Each
  // must reach the child as the same MSG_CTLCOLOR, with the device context in wParam. The recorder
  // is cleared each time so that one pass's message is not counted in the next.
  for (UINT message = WM_CTLCOLORMSGBOX; message <= WM_CTLCOLORSTATIC; ++message) {
    recorder.Clear();
    EXPECT_EQ(SendMessageA(form.Handle(), message, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(child)),
              0x1003)
        << message;
    sent = recorder.To(child, MSG_CTLCOLOR);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wParam, reinterpret_cast<WPARAM>(dc));
  }
  ReleaseDC(form.Handle(), dc);
  recorder.Clear();
  SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(42, 3), reinterpret_cast<LPARAM>(child));
  sent = recorder.To(child, MSG_COMMAND);
  ASSERT_EQ(sent.size(), 1u);
  // The parts of WM_COMMAND are split for the child: the notification code 3 becomes wParam and
  // the control id 42 becomes lParam.
  EXPECT_EQ(sent[0].wParam, 3u);
  EXPECT_EQ(sent[0].lParam, 42);
}

TEST(FormReflection, MessagesWithoutTheirStructureAreHarmless) {
  TForm form;
  form.CreateWnd();
  EXPECT_EQ(SendMessageA(form.Handle(), WM_NOTIFY, 1, 0), 0);
  SendMessageA(form.Handle(), WM_MEASUREITEM, 1, 0);
  SendMessageA(form.Handle(), WM_DRAWITEM, 1, 0);
  EXPECT_TRUE(IsWindow(form.Handle()));
}

// --- sizing, showing, system commands --------------------------------------------------------

TEST(FormSize, BoundsFollowTheWindowAndOnResizeMayDeleteTheForm) {
  static int resizes;
  resizes = 0;
  TForm form;
  form.CreateWnd();
  form.OnResize = [](TForm*) { ++resizes; };
  MoveWindow(form.Handle(), 20, 30, 200, 120, TRUE);
  EXPECT_GE(resizes, 1);
  EXPECT_EQ(form.Width(), 200);

  auto* doomed = new TForm();
  doomed->CreateWnd();
  HWND window = doomed->Handle();
  doomed->OnResize = [](TForm* sender) { delete sender; };
  MoveWindow(window, 0, 0, 150, 100, TRUE);
  EXPECT_FALSE(IsWindow(window));

  TForm* run_time = casement_test::RunTimeForm();
  window = run_time->Handle();
  run_time->OnResize = [](TForm* sender) { DestroyWindow(sender->Handle()); };
  MoveWindow(window, 0, 0, 150, 100, TRUE);
  EXPECT_FALSE(IsWindow(window));
}

TEST(FormShow, ShowingAndHidingSetWindowStateAndRaiseEvents) {
  static int shows, hides;
  shows = hides = 0;
  TForm form;
  form.CreateWnd();
  form.OnShow = [](TForm*) { ++shows; };
  form.OnHide = [](TForm*) { ++hides; };
  ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
  // The stored state is SW_SHOW although the window was shown with SW_SHOWNOACTIVATE: it records
  // that the window is shown, not the command that showed it.
  EXPECT_EQ(form.WindowState(), SW_SHOW);
  EXPECT_EQ(shows, 1);
  ShowWindow(form.Handle(), SW_HIDE);
  EXPECT_EQ(form.WindowState(), SW_HIDE);
  EXPECT_EQ(hides, 1);

  auto* doomed = new TForm();
  doomed->CreateWnd();
  doomed->AlphaBlend(-1);
  HWND window = doomed->Handle();
  doomed->OnShow = [](TForm* sender) { delete sender; };
  ShowWindow(window, SW_SHOWNOACTIVATE);
  EXPECT_FALSE(IsWindow(window));
}

TEST(FormSysCommand, WindowStateFollowsWholeCommands) {
  struct Case {
    WPARAM command;
    int state;
  } cases[] = {{SC_MINIMIZE, SW_MINIMIZE},    {SC_RESTORE, SW_RESTORE},
               {SC_MAXIMIZE, SW_MAXIMIZE},    {SC_RESTORE, SW_RESTORE},
               {SC_MAXIMIZE | 2, SW_RESTORE},  // low bits set: unchanged
               {SC_MINIMIZE | 1, SW_RESTORE}};
  TForm form;
  form.CreateWnd();
  ShowNow(form.Handle());
  // All cases run on one form, so each starts from the state the previous one left. The two last
  // rows expect SW_RESTORE because the row before them stored it. Windows ignores the low four
  // bits of a system command, while WindowState follows exact values, so window and stored state
  // differ there.
  for (const Case& c : cases) {
    SendMessageA(form.Handle(), WM_SYSCOMMAND, c.command, 0);
    EXPECT_EQ(form.WindowState(), c.state) << std::hex << c.command;
  }
  // Default processing carried the last maximise out all the same.
  EXPECT_TRUE(IsIconic(form.Handle()) || IsZoomed(form.Handle()));
}

// --- painting --------------------------------------------------------------------------------

struct PaintSeen {
  int calls = 0;
  DWORD dcType = 0;
  int bkMode = 0;
  COLORREF textColor = 0;
  HGDIOBJ font = nullptr;
};
PaintSeen g_paint;

// The context is valid only during the paint, so its properties are copied out here. The red
// square covers 10 to 29 in both directions, which puts the probe at (20, 20) inside it and the
// one at (50, 50) outside.
void RecordPaint(TForm* form, HDC dc) {
  ++g_paint.calls;
  g_paint.dcType = GetObjectType(dc);
  g_paint.bkMode = GetBkMode(dc);
  g_paint.textColor = GetTextColor(dc);
  g_paint.font = GetCurrentObject(dc, OBJ_FONT);
  RECT r{10, 10, 30, 30};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &r, red);
  DeleteObject(red);
  (void)form;
}

COLORREF PixelOf(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return c;
}

TEST(FormPaint, PlainAndDoubleBufferedContexts) {
  struct Case {
    int doubleBuffered;
    DWORD dcType;
  } cases[] = {{0, OBJ_DC}, {-1, OBJ_MEMDC}};
  for (const Case& c : cases) {
    TForm form;
    form.Canvas.Font.Color(RGB(0, 0, 200));
    form.CreateWnd();
    form.DoubleBuffered(c.doubleBuffered);
    form.OnPaint = &RecordPaint;
    ShowNow(form.Handle());
    // The record is cleared after the window is shown, so paints caused by showing do not count.
    // UpdateWindow then sends WM_PAINT directly, before it returns, which makes a count of exactly
    // 1 reliable.
    g_paint = PaintSeen{};
    InvalidateRect(form.Handle(), nullptr, TRUE);
    UpdateWindow(form.Handle());
    EXPECT_EQ(g_paint.calls, 1);
    EXPECT_EQ(g_paint.dcType, c.dcType);
    EXPECT_EQ(g_paint.font, form.Canvas.Font.Handle());
    if (!c.doubleBuffered) {
      EXPECT_EQ(g_paint.bkMode, TRANSPARENT);
      EXPECT_EQ(g_paint.textColor, RGB(0, 0, 200));
    }
    // What OnPaint drew is on the window; the rest is the form's colour.
    EXPECT_EQ(PixelOf(form.Handle(), 20, 20), RGB(255, 0, 0)) << c.doubleBuffered;
    EXPECT_EQ(PixelOf(form.Handle(), 50, 50), GetSysColor(COLOR_BTNFACE)) << c.doubleBuffered;
    form.DoubleBuffered(0);
  }
}

TEST(FormPaint, EraseResultRule) {
  struct Case {
    int doubleBuffered;
    LPARAM lParam;
    LRESULT result;
  } cases[] = {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {-1, 1, 1}};
  TForm form;
  form.CreateWnd();
  form.Color(RGB(0, 128, 0));
  HDC screen = GetDC(form.Handle());
  HDC memory = CreateCompatibleDC(screen);
  // A new memory context holds a one-pixel monochrome bitmap, so a larger one is selected for the
  // erase to fill. It is made compatible with the screen context, because one made from the fresh
  // memory context would be monochrome too.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 300);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  for (const Case& c : cases) {
    form.DoubleBuffered(c.doubleBuffered);
    // The pixel is set to another colour before each case, so the green found afterwards comes
    // from this erase. The background is filled in all four cases; the result is 1 only when
    // double buffering is on and lParam is 1.
    SetPixel(memory, 5, 5, RGB(1, 2, 3));
    EXPECT_EQ(
        SendMessageA(form.Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), c.lParam),
        c.result);
    EXPECT_EQ(GetPixel(memory, 5, 5), RGB(0, 128, 0));
  }
  form.DoubleBuffered(0);
  // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
  // first.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(form.Handle(), screen);
}

HBITMAP WINAPI NoBitmap(HDC, int, int) {
  return nullptr;
}
HDC WINAPI NoMemoryDc(HDC) {
  return nullptr;
}

TEST(FormPaint, DoubleBufferingFallsBackToThePaintContext) {
  struct Case {
    const char* function;
    void* replacement;
  } cases[] = {{"CreateCompatibleBitmap", reinterpret_cast<void*>(&NoBitmap)},
               {"CreateCompatibleDC", reinterpret_cast<void*>(&NoMemoryDc)}};
  for (const Case& c : cases) {
    TForm form;
    form.CreateWnd();
    form.DoubleBuffered(-1);
    form.OnPaint = &RecordPaint;
    ShowNow(form.Handle());
    const auto before = casement_test::CountObjects();
    // The replacement is in place just for the one forced paint and is taken out before the pixel
    // check and the object count, which should see the real functions again.
    void* original = casement_test::ReplaceImport("gdi32.dll", c.function, c.replacement);
    ASSERT_NE(original, nullptr) << c.function;
    g_paint = PaintSeen{};
    InvalidateRect(form.Handle(), nullptr, TRUE);
    UpdateWindow(form.Handle());
    casement_test::ReplaceImport("gdi32.dll", c.function, original);
    EXPECT_EQ(g_paint.calls, 1) << c.function;
    EXPECT_EQ(g_paint.dcType, DWORD(OBJ_DC)) << c.function;
    EXPECT_EQ(PixelOf(form.Handle(), 20, 20), RGB(255, 0, 0)) << c.function;
    // Whichever of the two calls fails, the other object may already have been created. Equal
    // counts before and after show that nothing from the abandoned buffer is left over.
    EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects())) << c.function;
    form.DoubleBuffered(0);
  }
}

// An OnPaint that changes the canvas's pen, brush and font (a palette drawn from a timer does)
// makes them rebuild their objects while the old ones are selected into the paint's context: the
// new objects take their places there before the old ones are deleted, in both paint paths.
struct ToolsSeen {
  int paints = 0;
  bool new_tools_selected = false;
};
ToolsSeen g_tools;

TEST(FormPaint, CanvasToolsChangedInOnPaintAreNeverDeletedWhileSelected) {
  for (int doubleBuffered : {0, -1}) {
    SCOPED_TRACE(doubleBuffered);
    TForm form;
    form.CreateWnd();
    form.DoubleBuffered(doubleBuffered);
    form.OnPaint = [](TForm* sender, HDC dc) {
      ++g_tools.paints;
      TControlCanvas& canvas = sender->Canvas;
      // The paint count feeds the values, so successive paints in the loop below ask for different
      // tools: colours 10, 20, 30 and font sizes 9, 10, 11.
      canvas.Pen.Color(RGB(10 * g_tools.paints, 0, 0));
      canvas.Brush.Color(RGB(0, 10 * g_tools.paints, 0));
      canvas.Font.Size(8 + g_tools.paints);
      // Each paint overwrites this flag, so the check after the loop speaks for the last paint.
      // Handle() is compared with what the context holds at that moment, before Rectangle draws
      // with the new pen and brush.
      g_tools.new_tools_selected = GetCurrentObject(dc, OBJ_PEN) == canvas.Pen.Handle() &&
                                   GetCurrentObject(dc, OBJ_BRUSH) == canvas.Brush.Handle() &&
                                   GetCurrentObject(dc, OBJ_FONT) == canvas.Font.Handle();
      Rectangle(dc, 5, 5, 40, 40);
    };
    ShowNow(form.Handle());
    g_tools = ToolsSeen{};
    casement_test::GdiDeleteWatch watch;
    for (int i = 0; i < 3; ++i) {
      InvalidateRect(form.Handle(), nullptr, TRUE);
      UpdateWindow(form.Handle());
    }
    EXPECT_EQ(g_tools.paints, 3);
    EXPECT_TRUE(g_tools.new_tools_selected);
    // The floor of 9 stands for three tools in each of three paints. It guards the next check,
    // since an empty report would mean little if hardly anything had been deleted.
    EXPECT_GE(watch.Deletions(), 9);
    EXPECT_EQ("", watch.Report());
    form.DoubleBuffered(0);
  }
}

HGDIOBJ g_canvas_font = nullptr;
HGDIOBJ g_font_after_delete = nullptr;

TEST(FormPaint, OnPaintMayDeleteItsFormAndTheCanvasLeavesTheContextFirst) {
  for (int doubleBuffered : {0, -1}) {
    auto* form = new TForm();
    form->CreateWnd();
    form->DoubleBuffered(doubleBuffered);
    HWND window = form->Handle();
    // The font handle is noted while the canvas exists, as a plain value to compare with later. It
    // is not used as a font after the form is gone.
    g_canvas_font = form->Canvas.Font.Handle();
    form->OnPaint = [](TForm* sender, HDC dc) {
      delete sender;
      // The context belongs to the paint in progress and not to the form, so it can still be
      // queried after the delete. Finding another font in it shows that the form's destruction
      // took the canvas font out.
      g_font_after_delete = GetCurrentObject(dc, OBJ_FONT);
    };
    ShowNow(window);
    InvalidateRect(window, nullptr, TRUE);
    // If showing the window has already painted it, the form is gone by now, and these two calls
    // merely fail on a dead handle.
    UpdateWindow(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_NE(g_font_after_delete, g_canvas_font) << doubleBuffered;
    EXPECT_EQ(GetObjectType(g_canvas_font), 0u) << doubleBuffered;  // deleted, not kept selected
  }
}

TEST(FormDestroyLifetime, RecreatedWindowGetsTheSameMenuBarBack) {
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  TForm form;
  form.Menu.Add(&file);
  form.CreateWnd();
  HMENU bar = form.Menu.Handle();
  HWND before = form.Handle();
  // Recreating destroys the old window, which would take an attached bar with it. The bar has to
  // be detached before and attached to the new window after, so the handles noted above must still
  // be valid menus.
  form.RecreateWnd();
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_NE(form.Handle(), before);
  EXPECT_TRUE(IsMenu(bar));
  EXPECT_TRUE(IsMenu(file.Handle()));
  EXPECT_TRUE(casement_test::SameUserHandle(GetMenu(form.Handle()), bar));
}

}  // namespace
}  // namespace casement
