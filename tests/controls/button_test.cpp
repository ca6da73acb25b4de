// TButton against the real "Button" class: defaults, the message table, run-time creation and
// the lifetime of its object.
#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

// The OnClick handlers in these tests capture nothing, so they report through file-scope
// variables: how often they ran, and for which button.
int g_clicks = 0;
TButton* g_clicked = nullptr;

void CountClick(TButton* sender) {
  ++g_clicks;
  g_clicked = sender;
}

// Constructing one resets both variables and its end does nothing, so a declaration at the top of
// a loop body starts that case at zero clicks and no sender.
struct ClickCounter {
  ClickCounter() {
    g_clicks = 0;
    g_clicked = nullptr;
  }
};

LONG StyleOf(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

// Holds the keys the button reads with GetKeyState while it handles WM_CHAR.
class KeyState {
 public:
  // SetKeyboardState changes the calling thread's own key table. This works because SendMessageA
  // to a window of the same thread runs its procedure at once, while this object is still alive.
  KeyState(bool ctrl, bool alt) {
    GetKeyboardState(saved_);
    BYTE keys[256];
    GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as down. The two keys are written in both directions, so a
    // false argument releases a key that was held, while the other keys keep their state.
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    keys[VK_MENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  ~KeyState() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// Takes the matching messages out of the queue and counts them, so it serves both to drain
// leftovers before a test and to catch a message that was posted twice.
int TakePosted(HWND window, UINT message) {
  int n = 0;
  MSG msg;
  while (PeekMessageA(&msg, window, message, message, PM_REMOVE)) ++n;
  return n;
}

}  // namespace

TEST(Button, ConstructorDefaults) {
  TButton b;
  EXPECT_EQ(b.ClassName(), "TButton");
  EXPECT_EQ(b.ClassAncestor(), "Button");
  EXPECT_EQ(TButton::TypeName(), "TButton");
  EXPECT_EQ(b.Text(), "");
  EXPECT_EQ(b.Style(), 0x46010000u);
  EXPECT_EQ(b.ExStyle(), 0u);
  EXPECT_EQ(b.Width(), 75);
  EXPECT_EQ(b.Height(), 25);
  EXPECT_EQ(b.Enabled(), 1);
  EXPECT_EQ(b.Visible(), 1);
  // TabStop reports true as -1 while Enabled and Visible report 1, so a comparison with a literal
  // has to use the right one.
  EXPECT_EQ(b.TabStop(), -1);
  EXPECT_EQ(b.Color(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(b.Font.Name(), "Tahoma");
  EXPECT_EQ(b.Font.Size(), 8);
  EXPECT_EQ(b.Cursor.Handle(), LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(b.PopupMenu.Count(), 0);
  EXPECT_EQ(b.OnClick, nullptr);
  // Construction makes no window; the handle stays null until a parent is set or CreateWnd is
  // called.
  EXPECT_EQ(b.Handle(), nullptr);
}

TEST(Button, ParentSetterCreatesTheWindowAndAttachesFontAndPopupMenu) {
  // Declared before the button, so the button is destroyed first, while its form is still there.
  ShownForm form;
  TButton b;
  // Written while there is no window, so the object has to hold the text and hand it over at
  // creation; the last check of the test reads it back from the window.
  b.Text("OK");
  b.Parent(form.get());
  ASSERT_NE(b.Handle(), nullptr);
  EXPECT_EQ(CanonicalWindow(GetParent(b.Handle())), form.Handle());
  EXPECT_EQ(form->IndexOf(&b), 0);
  EXPECT_EQ(ControlFromHandle(b.Handle()), &b);
  // The "TButton" property marks windows made at run time. A coded button has none, yet
  // ControlFromHandle finds it all the same.
  EXPECT_EQ(GetPropA(b.Handle(), "TButton"), nullptr);
  EXPECT_EQ(b.PopupMenu.Window(), b.Handle());
  EXPECT_EQ(b.Font.ParentWindow(), b.Handle());
  EXPECT_EQ(SendMessageA(b.Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(b.Font.Handle()));
  // The font follows later changes.
  b.Font.Size(14);
  // The window must hold the font object's current handle; one kept from before the size change
  // would fail here if the change made a new font.
  EXPECT_EQ(SendMessageA(b.Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(b.Font.Handle()));
  char text[16] = {};
  GetWindowTextA(b.Handle(), text, sizeof(text));
  EXPECT_STREQ(text, "OK");
}

TEST(Button, RunTimeCreationGivesWhatTheParentSetterGives) {
  // Must be in force before CreateChild: with the scope set to 0, creating a "TButton" window
  // fails with an error box, as UnlinkedWindowShowsTheBoxAndDoesNotQuit shows.
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TButton", form.Handle(), "Run");
  ASSERT_NE(window, nullptr);
  auto* b = static_cast<TButton*>(ControlFromHandle(window));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(GetPropA(window, "TButton"), b);
  EXPECT_EQ(b->Handle(), window);
  EXPECT_EQ(b->Parent(), form.get());
  EXPECT_EQ(b->Left(), 10);
  // The object takes its geometry from the window it was made for: 200 here, not the constructor's
  // 75.
  EXPECT_EQ(b->Width(), 200);
  EXPECT_EQ(b->PopupMenu.Window(), window);
  EXPECT_EQ(b->Font.ParentWindow(), window);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(b->Font.Handle()));
  b->Font.Bold(1);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(b->Font.Handle()));
  // Also frees the object behind b, which nothing here deletes; b must not be used after this.
  DestroyWindow(window);
}

// BN_CLICKED, as the parent reflects it, raises OnClick once; every other notification nothing.
TEST(Button, ReflectedNotificationsTable) {
  ShownForm form;
  TButton b;
  b.Parent(form.get());
  b.OnClick = &CountClick;
  const struct {
    WPARAM code;
    int clicks;
  } cases[] = {{BN_CLICKED, 1}, {BN_DBLCLK, 0}, {BN_SETFOCUS, 0}, {BN_KILLFOCUS, 0}, {4, 0}};
  for (const auto& c : cases) {
    ClickCounter counter;
    // MSG_COMMAND carries the notification code in wParam and the control's ID in lParam, unlike
    // WM_COMMAND, which packs both into wParam.
    SendMessageA(b.Handle(), MSG_COMMAND, c.code, b.ID());
    EXPECT_EQ(g_clicks, c.clicks) << "code " << c.code;
    if (c.clicks) {
      EXPECT_EQ(g_clicked, &b);
    }
  }
}

TEST(Button, ClickRaisesOnClickAndSendsNothing) {
  ShownForm form;
  TButton b;
  b.Parent(form.get());
  // Started after the window exists, so messages from its creation cannot fill the lists that must
  // stay empty. Click calls the slot directly, without a BM_CLICK to the button or a WM_COMMAND to
  // the form.
  MessageRecorder recorder;
  b.Click();  // no slot: nothing
  ClickCounter counter;
  b.OnClick = &CountClick;
  b.Click();
  EXPECT_EQ(g_clicks, 1);
  EXPECT_EQ(g_clicked, &b);
  EXPECT_TRUE(recorder.To(b.Handle()).empty());
  EXPECT_TRUE(recorder.To(form.Handle()).empty());
}

TEST(Button, FocusMovesTheDefaultHighlightAndTheActiveControl) {
  ShownForm form;
  TButton first, second;
  first.Parent(form.get());
  second.Parent(form.get());
  second.Left(100);
  SetForegroundWindow(form.Handle());
  ::SetFocus(first.Handle());
  // Stops the test if the focus was not granted, since the style checks below would then say
  // nothing about focus.
  ASSERT_EQ(GetFocus(), first.Handle());
  // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so testing the one bit tells these two apart.
  // Among other button types it would not, as several of them share that bit.
  EXPECT_TRUE(StyleOf(first.Handle()) & BS_DEFPUSHBUTTON);
  EXPECT_EQ(form->ActiveControl(), &first);
  ::SetFocus(second.Handle());
  EXPECT_FALSE(StyleOf(first.Handle()) & BS_DEFPUSHBUTTON);
  EXPECT_TRUE(StyleOf(second.Handle()) & BS_DEFPUSHBUTTON);
  EXPECT_EQ(form->ActiveControl(), &second);
  // Focus leaving for a window that is no library control (the form itself would hand the
  // focus back to its active control).
  HWND other = CreateRawWindow(form.Handle(), WS_CHILD | WS_VISIBLE, 20, 20);
  ::SetFocus(other);
  ASSERT_EQ(GetFocus(), other);
  EXPECT_FALSE(StyleOf(second.Handle()) & BS_DEFPUSHBUTTON);
  // Losing the focus takes the highlight away but not the form's record of its active control, so
  // the form still knows where to give the focus back.
  EXPECT_EQ(form->ActiveControl(), &second);
  DestroyWindow(other);
}

// ModalResult is the window property "ModalResult": kept until the window exists, written when it
// is made (by the Parent setter, at run time, and again when the window is made anew), read back
// from the window, removed by 0.
TEST(Button, ModalResultIsTheWindowProperty) {
  // The number itself is stored in the property's handle value. A missing property gives a null
  // handle and so reads as 0, the same as no result.
  auto prop = [](HWND w) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(w, "ModalResult")));
  };
  ShownForm form;
  TButton b;
  EXPECT_EQ(b.ModalResult(), 0);
  b.ModalResult(3);
  EXPECT_EQ(b.ModalResult(), 3);
  b.Parent(form.get());
  EXPECT_EQ(prop(b.Handle()), 3);
  b.ModalResult(5);
  EXPECT_EQ(prop(b.Handle()), 5);
  SetPropA(b.Handle(), "ModalResult", reinterpret_cast<HANDLE>(9));  // the application's own write
  EXPECT_EQ(b.ModalResult(), 9);
  // The setter wrote 5, the direct write then made it 9, and the getter read 9 from the window.
  // The property goes with the old window, and the new one gets the 5 the object remembers, so a
  // direct write does not survive re-creation.
  b.RecreateWnd();
  EXPECT_EQ(prop(b.Handle()), 5);  // the property's last value written through the button
  b.ModalResult(0);
  EXPECT_EQ(GetPropA(b.Handle(), "ModalResult"), nullptr);
  EXPECT_EQ(b.ModalResult(), 0);

  RunTimeCreationScope on;
  HWND window = CreateChild("TButton", form.Handle(), "Run");
  auto* run = static_cast<TButton*>(ControlFromHandle(window));
  ASSERT_NE(run, nullptr);
  run->ModalResult(2);
  EXPECT_EQ(prop(window), 2);
  DestroyWindow(window);
}

// Default is drawn as BS_DEFPUSHBUTTON, before and after the window exists; the role message
// tells Default and Cancel.
TEST(Button, DefaultAndCancelRoles) {
  ShownForm form;
  TButton b;
  b.Default(-1);
  b.Parent(form.get());
  EXPECT_EQ(StyleOf(b.Handle()) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  // Compared as a whole value, so the answer must hold the default role and must not hold the
  // cancel role.
  EXPECT_EQ(SendMessageA(b.Handle(), MSG_BUTTON_ROLE, 0, 0), kButtonRole | kDefaultRole);
  b.Default(0);
  EXPECT_EQ(StyleOf(b.Handle()) & BS_TYPEMASK, BS_PUSHBUTTON);
  b.Cancel(-1);
  EXPECT_EQ(SendMessageA(b.Handle(), MSG_BUTTON_ROLE, 0, 0), kButtonRole | kCancelRole);
  EXPECT_EQ(TButton::FindRoleButton(form.get(), kCancelRole), b.Handle());
  EXPECT_EQ(TButton::FindRoleButton(form.get(), kDefaultRole), nullptr);
  // A disabled button is passed over in the search even though its Cancel setting has not changed.
  b.Enabled(0);
  EXPECT_EQ(TButton::FindRoleButton(form.get(), kCancelRole), nullptr);
}

TEST(Button, TabGoesToTheParentOnceWithoutCtrlAndAlt) {
  ShownForm form;
  TButton b;
  b.Parent(form.get());
  // Drains characters left in the queue, which would otherwise be counted in the first case.
  TakePosted(form.Handle(), WM_CHAR);
  const struct {
    bool ctrl, alt;
    WPARAM key;
    int posted;
  } cases[] = {{false, false, '\t', 1},
               {true, false, '\t', 0},
               {false, true, '\t', 0},
               {true, true, '\t', 0},
               {false, false, 'a', 0}};
  for (const auto& c : cases) {
    {
      // The inner block keeps the faked keys down just for the send and restores the real state
      // before the queue is looked at.
      KeyState keys(c.ctrl, c.alt);
      SendMessageA(b.Handle(), WM_CHAR, c.key, 0x000F0001);
    }
    MSG msg{};
    // Looks without removing, so the parameters can be checked here and TakePosted below still
    // counts the message. A Tab forwarded twice would give 2 there instead of 1.
    const int posted = PeekMessageA(&msg, form.Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE) ? 1 : 0;
    if (posted) {
      EXPECT_EQ(msg.wParam, c.key);
      // The lParam has to arrive exactly as the button received it.
      EXPECT_EQ(msg.lParam, 0x000F0001);
    }
    EXPECT_EQ(TakePosted(form.Handle(), WM_CHAR), c.posted)
        << "ctrl " << c.ctrl << " alt " << c.alt << " key " << c.key;
  }
}

TEST(Button, TabWithoutParentObjectIsNotForwarded) {
  HWND raw = CreateRawWindow();
  TButton b;
  // Gives the button a parent window but no parent object. The window is then made by an explicit
  // CreateWnd, as no Parent setter runs.
  b.ParentHandle(raw);
  b.CreateWnd();
  ASSERT_NE(b.Handle(), nullptr);
  ASSERT_EQ(CanonicalWindow(GetParent(b.Handle())), CanonicalWindow(raw));
  SendMessageA(b.Handle(), WM_CHAR, '\t', 0);
  EXPECT_EQ(TakePosted(raw, WM_CHAR), 0);
  // Ends the button's window through its object before the raw parent goes, since destroying a
  // parent window destroys its children too.
  b.DestroyWnd();
  DestroyWindow(raw);
}

namespace {

int g_item_clicks = 0;
TMenuItem* g_item_clicked = nullptr;

void CountItemClick(TMenuItem* item) {
  ++g_item_clicks;
  g_item_clicked = item;
}

}  // namespace

TEST(Button, PopupMenuCommandChosenWithKeysReachesTheItem) {
  ShownForm form;
  TButton b;
  b.Parent(form.get());
  TMenuItem first, second;
  first.Caption("First");
  first.Command(5001);
  second.Caption("Second");
  second.Command(5002);
  // The first item has no handler, so a wrong choice by the keys leaves the count at 0 and the
  // wait below fails.
  second.OnClick = &CountItemClick;
  b.PopupMenu.Add(&first);
  b.PopupMenu.Add(&second);
  g_item_clicks = 0;
  g_item_clicked = nullptr;
  // The menu's own loop reads these once it is open: down twice to the second entry, Enter.
  PostMessageA(b.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(b.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(b.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  // The send stays inside the menu's loop until the menu closes, so the keys have to be in the
  // queue before it; posted afterwards they would come too late.
  SendMessageA(b.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  // Keeps pumping in case the chosen command is still waiting in the queue when the menu has
  // closed.
  EXPECT_TRUE(PumpUntil([] { return g_item_clicks > 0; }));
  EXPECT_EQ(g_item_clicks, 1);
  EXPECT_EQ(g_item_clicked, &second);
}

TEST(Button, MenuCommandsAreLookedUpInThePopupMenu) {
  ShownForm form;
  TButton b;
  b.Parent(form.get());
  TMenuItem parent, nested, reserved;
  parent.Caption("Parent");
  parent.Command(6000);
  nested.Caption("Nested");
  nested.Command(6001);
  nested.OnClick = &CountItemClick;
  reserved.Caption("Reserved");
  // Has a handler like the nested item, so the null expected for 0xFFFF shows that the number
  // itself is refused, not that there was nothing to call.
  reserved.Command(0xFFFF);
  reserved.OnClick = &CountItemClick;
  // Puts the item one level down, so the lookup has to search submenus to find 6001.
  parent.Add(&nested);
  b.PopupMenu.Add(&parent);
  b.PopupMenu.Add(&reserved);
  // The low word alone names the item: MAKEWPARAM(6001, 1) is 71537 as a whole, yet its low word
  // is 6001 and it reaches the nested item. 6000 is an item without a handler, and 1234 belongs to
  // no item.
  const struct {
    WPARAM wParam;
    TMenuItem* clicked;
  } cases[] = {{6001, &nested},
               {MAKEWPARAM(6001, 1), &nested},
               {0xFFFF, nullptr},
               {6000, nullptr},
               {1234, nullptr}};
  for (const auto& c : cases) {
    // Reset by hand, because ClickCounter covers the button variables and not these.
    g_item_clicks = 0;
    g_item_clicked = nullptr;
    // The lParam of 0 marks a command from a menu or accelerator rather than from a control. The
    // answer is 0 whether or not an item was found.
    EXPECT_EQ(SendMessageA(b.Handle(), WM_COMMAND, c.wParam, 0), 0);
    EXPECT_EQ(g_item_clicked, c.clicked) << "wParam " << c.wParam;
    EXPECT_EQ(g_item_clicks, c.clicked ? 1 : 0);
  }
}

namespace {

WPARAM g_child_wparam = 0;
LPARAM g_child_lparam = 0;

// Records the reflected parameters and answers 77, a value the test can recognise when it comes
// back through the control.
LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MSG_COMMAND) {
    g_child_wparam = wParam;
    g_child_lparam = lParam;
    return 77;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateReflectionChild(HWND parent) {
  // The static initialiser registers the class on the first call and later calls reuse the name;
  // registering the same name twice in one process fails.
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &ChildProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementReflectionChild";
    RegisterClassExA(&wc);
    return "CasementReflectionChild";
  }();
  return CreateWindowExA(0, name, "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

// Both superclasses reflect a child's notification back to it and return its answer.
TEST(Button, ChildNotificationsAreReflectedToTheChild) {
  ShownForm form;
  TButton b;
  TListView lv;
  b.Parent(form.get());
  lv.Parent(form.get());
  for (HWND control : {b.Handle(), lv.Handle()}) {
    HWND child = CreateReflectionChild(control);
    ASSERT_NE(child, nullptr);
    // Cleared for each control, so the second cannot pass on values the first one left.
    g_child_wparam = g_child_lparam = 0;
    // MAKEWPARAM(42, EN_CHANGE) is taken apart on the way: the child gets EN_CHANGE as wParam and
    // 42, the ID, as lParam.
    EXPECT_EQ(SendMessageA(control, WM_COMMAND, MAKEWPARAM(42, EN_CHANGE),
                           reinterpret_cast<LPARAM>(child)),
              77);
    EXPECT_EQ(g_child_wparam, static_cast<WPARAM>(EN_CHANGE));
    EXPECT_EQ(g_child_lparam, 42);
    DestroyWindow(child);
  }
}

// Over its own client area the control sets its cursor; anything else goes to the system
// procedure, which first asks the parent.
TEST(Button, CursorRule) {
  ShownForm form;
  TButton b;
  TListView lv;
  b.Parent(form.get());
  lv.Parent(form.get());
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
  struct Target {
    HWND window;
    TCursor* cursor;
  } targets[] = {{b.Handle(), &b.Cursor}, {lv.Handle(), &lv.Cursor}};
  for (const Target& t : targets) {
    *t.cursor = cross;
    ASSERT_NE(t.cursor->Handle(), nullptr);
    // Sets a known previous cursor. SetCursor returns the one it replaces, and the control passes
    // that on as its answer, hence the arrow expected below.
    SetCursor(arrow);
    MessageRecorder recorder;
    EXPECT_EQ(SendMessageA(t.window, WM_SETCURSOR, reinterpret_cast<WPARAM>(t.window),
                           MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              reinterpret_cast<LRESULT>(arrow));
    // Compared with the TCursor's own handle rather than with cross, so the check holds even if
    // the object keeps a copy.
    EXPECT_EQ(GetCursor(), t.cursor->Handle());
    EXPECT_EQ(recorder.Count(form.Handle(), WM_SETCURSOR), 0);
    // Each entry breaks one of the two conditions: the first has the right window but a border
    // hit, the second a client hit but another window.
    const struct {
      WPARAM wParam;
      LPARAM lParam;
    } passed[] = {{reinterpret_cast<WPARAM>(t.window), MAKELPARAM(HTBORDER, WM_MOUSEMOVE)},
                  {reinterpret_cast<WPARAM>(form.Handle()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)}};
    for (const auto& p : passed) {
      recorder.Clear();
      SendMessageA(t.window, WM_SETCURSOR, p.wParam, p.lParam);
      EXPECT_EQ(recorder.Count(form.Handle(), WM_SETCURSOR), 1);
    }
  }
}

TEST(Button, CursorWithoutHandleIsConsumedWithZero) {
  ShownForm form;
  TButton b;
  b.Parent(form.get());
  // The load fails and leaves the cursor with a null handle, the state this test needs.
  b.Cursor.LoadFromFile("no such file.cur");
  ASSERT_EQ(b.Cursor.Handle(), nullptr);
  MessageRecorder recorder;
  EXPECT_EQ(SendMessageA(b.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(b.Handle()),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
            0);
  // An empty cursor does not fall through to the system procedure, which would have asked the
  // form.
  EXPECT_EQ(recorder.Count(form.Handle(), WM_SETCURSOR), 0);
}

TEST(Button, DestroyingTheWindowFreesARunTimeObjectAndKeepsACodedOne) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TButton", form.Handle());
  ASSERT_NE(window, nullptr);
  // The watch tells whether the object still exists without reading through a pointer that may
  // already be freed.
  TControlWatch runtime(ControlFromHandle(window));
  ASSERT_TRUE(runtime.Alive());
  DestroyWindow(window);
  EXPECT_FALSE(runtime.Alive());
  EXPECT_EQ(form->ControlCount(), 0);

  auto* coded = new TButton();
  coded->Parent(form.get());
  HWND coded_window = coded->Handle();
  TControlWatch kept(coded);
  DestroyWindow(coded_window);
  // For a coded button the window's end is not the object's end: whoever made it with new still
  // has to delete it.
  EXPECT_TRUE(kept.Alive());
  EXPECT_EQ(GetPropA(coded_window, "TButton"), nullptr);
  delete coded;
  EXPECT_FALSE(kept.Alive());
}

TEST(Button, UnlinkedWindowShowsTheBoxAndDoesNotQuit) {
  RunTimeCreationScope off(0);
  // Has to be in place before the creation below, which raises the error box.
  ErrorBoxCatcher boxes(IDOK);
  ShownForm form;
  HWND window = CreateChild("TButton", form.Handle());
  EXPECT_EQ(window, nullptr);
  // The loop below would pass without checking anything if no box had been caught.
  ASSERT_FALSE(boxes.Boxes().empty());
  for (const CaughtBox& box : boxes.Boxes()) {
    EXPECT_EQ(box.text, "Unlinked object.");
    EXPECT_EQ(box.caption, "TButton");
    EXPECT_EQ(box.flags, kErrorFlags);
  }
  MSG msg;
  // WM_QUIT belongs to the thread, not to a window, hence the null filter. Removing it keeps a
  // stray one from ending the message loop of a later test.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// An OnClick handler may end its own button: by deleting a coded one, or by destroying the
// window of a run-time created one. The runner's heap checks see any later use.
TEST(Button, OnClickMayEndItsOwnButton) {
  ShownForm form;
  auto* coded = new TButton();
  coded->Parent(form.get());
  // The object is gone while its window is still handling MSG_COMMAND, so the code that raised
  // OnClick must not touch the button once the handler returns.
  coded->OnClick = [](TButton* sender) { delete sender; };
  // The handle and the watch are taken before the click, since coded points to freed memory after
  // it.
  HWND coded_window = coded->Handle();
  TControlWatch watch(coded);
  SendMessageA(coded_window, MSG_COMMAND, BN_CLICKED, 0);
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(IsWindow(coded_window));

  RunTimeCreationScope on;
  HWND window = CreateChild("TButton", form.Handle());
  auto* owned = static_cast<TButton*>(ControlFromHandle(window));
  ASSERT_NE(owned, nullptr);
  // Here the window is what gets destroyed, and its end frees the object, still inside the
  // handler's call.
  owned->OnClick = [](TButton* sender) { DestroyWindow(sender->Handle()); };
  TControlWatch owned_watch(owned);
  SendMessageA(window, MSG_COMMAND, BN_CLICKED, 0);
  EXPECT_FALSE(owned_watch.Alive());
  EXPECT_FALSE(IsWindow(window));
}

// A popup-menu item's handler may end the button that dispatched it.
TEST(Button, MenuItemHandlerMayEndTheButton) {
  ShownForm form;
  // Static, so that the handler below can reach it without a capture.
  static TButton* victim = nullptr;
  victim = new TButton();
  victim->Parent(form.get());
  TMenuItem item;
  item.Caption("End");
  item.Command(7001);
  item.OnClick = [](TMenuItem*) { delete victim; };
  victim->PopupMenu.Add(&item);
  HWND window = victim->Handle();
  TControlWatch watch(victim);
  // The command still has to be answered with 0, although the button that received it was deleted
  // on the way.
  EXPECT_EQ(SendMessageA(window, WM_COMMAND, 7001, 0), 0);
  EXPECT_FALSE(watch.Alive());
}

// The whole road of a click: BM_CLICK makes the system button send BN_CLICKED to the form, which
// reflects it to the button as MSG_COMMAND, whose OnClick runs once.
TEST(Button, RealClickReachesOnClickThroughTheForm) {
  ShownForm form;
  TButton coded;
  coded.Parent(form.get());
  coded.OnClick = &CountClick;
  RunTimeCreationScope on;
  HWND window = CreateChild("TButton", form.Handle(), "run", WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  auto* owned = static_cast<TButton*>(ControlFromHandle(window));
  ASSERT_NE(owned, nullptr);
  owned->OnClick = &CountClick;
  // Both kinds of button take the same road. A count of exactly 1 also rules out a click raised
  // once by the button itself and again by the reflection.
  for (TButton* b : {&coded, owned}) {
    ClickCounter counter;
    SendMessageA(b->Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(g_clicks, 1);
    EXPECT_EQ(g_clicked, b);
  }
  // Outside a modal loop the "ModalResult" property changes nothing but OnClick.
  SetPropA(window, "ModalResult", reinterpret_cast<HANDLE>(2));
  // The last pass of the loop left the count at 1, so it has to be reset before the next click.
  ClickCounter counter;
  SendMessageA(window, BM_CLICK, 0, 0);
  EXPECT_EQ(g_clicks, 1);
  EXPECT_TRUE(IsWindow(form.Handle()));
  EXPECT_TRUE(IsWindowVisible(form.Handle()));
  // Taken off before the window is destroyed, as Windows expects of properties a program has
  // added.
  RemovePropA(window, "ModalResult");
  DestroyWindow(window);
}

// A click whose OnClick deletes its button, on the way through the form.
TEST(Button, RealClickMayDeleteTheButton) {
  ShownForm form;
  auto* b = new TButton();
  b->Parent(form.get());
  b->OnClick = [](TButton* sender) { delete sender; };
  HWND window = b->Handle();
  TControlWatch watch(b);
  // The delete happens several calls deep: the system button's click handling, the form's
  // reflection and the button's own procedure all still have to return after the object is gone.
  SendMessageA(window, BM_CLICK, 0, 0);
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(IsWindow(window));
  // The deleted button must also have left the form's list of controls.
  EXPECT_EQ(form->ControlCount(), 0);
}
