// The form record: construction defaults and order, the form's own properties read back from
// the window, the icon and font change handlers and the form's own Parent setter.
#include <windows.h>

#include <gtest/gtest.h>

#include "forms/form.h"
#include "menus/menu_item.h"
#include "tests/forms/form_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/object_counter.h"

namespace casement {
namespace {

using casement_test::MessageRecorder;

// Reads the live window, not the form's record, so a setter that changes only its own field is
// caught. An absent window gives 0, which would let a check for a cleared bit pass, so the tests
// create the window first.
LONG StyleOf(HWND window) {
  return GetWindowLongA(window, GWL_STYLE);
}

DWORD ExStyleOf(HWND window) {
  return static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
}

// The values are read before any window exists. The menu handles asked for here are made on
// demand: a form alone holds no window-system objects, as the last test counts.
TEST(FormRecord, NewFormDefaults) {
  TForm form;
  EXPECT_EQ(form.Width(), 350);
  EXPECT_EQ(form.Height(), 250);
  EXPECT_EQ(form.Color(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(form.Style(), 0x06CF0000u);
  EXPECT_EQ(form.ExStyle(), 0x00010000u);
  EXPECT_EQ(form.BorderStyle(), 3);
  EXPECT_EQ(form.FormStyle(), 0);
  // The default equals the cap of the setter, so a new form already has the highest value that can
  // be stored.
  EXPECT_EQ(form.AlphaBlendValue(), 254);
  EXPECT_EQ(form.AlphaBlend(), 0);
  EXPECT_EQ(form.ModalResult(), 0);
  EXPECT_EQ(form.Modal(), 0);
  EXPECT_EQ(form.MainForm(), 0);
  EXPECT_EQ(form.Enabled(), 1);
  EXPECT_NE(form.Designer, nullptr);
  EXPECT_EQ(form.Canvas.Control(), &form);
  EXPECT_TRUE(IsMenu(form.Menu.Handle()));
  EXPECT_TRUE(IsMenu(form.PopupMenu.Handle()));
  EXPECT_TRUE(casement_test::SameUserHandle(form.Icon.Handle(), LoadIconA(nullptr, IDI_WINLOGO)));
  EXPECT_TRUE(casement_test::SameUserHandle(form.Cursor.Handle(), LoadCursorA(nullptr, IDC_ARROW)));
  EXPECT_EQ(form.Font.Name(), "Tahoma");
  EXPECT_EQ(form.Font.Size(), 8);
  EXPECT_EQ(form.Icon.Owner, &form);
  EXPECT_EQ(form.Font.Owner, &form);
  // Checked after the menu, icon, cursor and font were read: none of those reads may create the
  // window.
  EXPECT_EQ(form.Handle(), nullptr);
  EXPECT_EQ(TForm::TypeName(), "TForm");
}

TEST(FormRecord, CreatedWindowCarriesTheBigIconAndTheMenuBar) {
  TForm form;
  form.CreateWnd();
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_TRUE(casement_test::SameUserHandle(
      reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0)),
      form.Icon.Handle()));
  EXPECT_TRUE(casement_test::SameUserHandle(GetMenu(form.Handle()), form.Menu.Handle()));
  EXPECT_EQ(form.Menu.Window(), form.Handle());
}

// The handles are saved first because the form is gone when they are checked. Destroying a window
// takes only its attached bar along, so the popup menu has to be destroyed by the form itself.
TEST(FormRecord, DestructionDestroysWindowAndEveryMenuOnce) {
  auto* form = new TForm();
  form->CreateWnd();
  HWND window = form->Handle();
  HMENU bar = form->Menu.Handle();
  HMENU popup = form->PopupMenu.Handle();
  delete form;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(IsMenu(popup));
}

// The limit works upwards only: 255 and 300 both read back as 254, while 0 and -5 are stored as
// written.
TEST(FormRecord, AlphaBlendValueIsCappedAt254) {
  struct Case {
    int written, read;
  } cases[] = {{255, 254}, {300, 254}, {254, 254}, {100, 100}, {0, 0}, {-5, -5}};
  TForm form;
  for (const Case& c : cases) {
    form.AlphaBlendValue(c.written);
    EXPECT_EQ(form.AlphaBlendValue(), c.read) << c.written;
  }
}

// Each row gives the value written, the value read back and both styles expected on the window.
// Values outside the table fall back to 3: the rows for 9 and -1 expect the same styles as the row
// for 3.
TEST(FormRecord, BorderStyleTableOnARealWindow) {
  struct Case {
    int written, read;
    DWORD style, exStyle;
  } cases[] = {
      {0, 0, 0x86000000, 0x00010000}, {1, 1, 0x86C00000, 0x00010000},
      {2, 2, 0x86C80080, 0x00010101}, {3, 3, 0x86CF0000, 0x00010000},
      {4, 4, 0x86CC0000, 0x00010080}, {5, 5, 0x86C80000, 0x00010080},
      {9, 3, 0x86CF0000, 0x00010000}, {-1, 3, 0x86CF0000, 0x00010000},
  };
  for (const Case& c : cases) {
    // A new form for each row keeps the bits of one border from leaking into the next, so each row
    // is measured from the defaults.
    TForm form;
    form.CreateWnd();
    // The class style is shared by all windows of the class, and border 2 adds bits to it. It is
    // saved before the setter runs and put back while the window still exists, so later rows and
    // tests start from the same class.
    const ULONG_PTR class_style = GetClassLongPtrA(form.Handle(), GCL_STYLE);
    form.BorderStyle(c.written);
    EXPECT_EQ(form.BorderStyle(), c.read) << c.written;
    // The window's own bits beyond the table's (WS_VISIBLE, ...) are not part of the style.
    EXPECT_EQ(static_cast<DWORD>(StyleOf(form.Handle())) & ~DWORD(WS_VISIBLE), c.style)
        << c.written;
    // Wine adds WS_EX_WINDOWEDGE to captioned windows by itself; compare the rest.
    EXPECT_EQ(ExStyleOf(form.Handle()) & ~DWORD(WS_EX_WINDOWEDGE),
              c.exStyle & ~DWORD(WS_EX_WINDOWEDGE))
        << c.written;
    SetClassLongPtrA(form.Handle(), GCL_STYLE, static_cast<LONG_PTR>(class_style));
  }
}

// While no other window of the desktop is topmost, Wine moves a window that owns a topmost popup
// (the form's tooltip) in behind that popup and leaves it without WS_EX_TOPMOST: another topmost
// window makes SetWindowPos(HWND_TOPMOST) behave as on Windows.
HWND WindowAbove(HWND form) {
  casement_test::ShowNow(form);
  // The window has no owner, so it does not go away with the form: the caller must destroy it.
  HWND above = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  SetWindowPos(above, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  return above;
}

TEST(FormRecord, BorderStyleKeepsAppWindowAndTopmost) {
  TForm form;
  form.CreateWnd();
  HWND above = WindowAbove(form.Handle());
  // Both bits are set before the border changes, so the setter has something to lose. The table's
  // row for 0 contains neither, so they survive only if the setter carries them over.
  form.MainForm(-1);
  form.FormStyle(1);
  form.BorderStyle(0);
  // Compared with the full mask, since a plain truth test would pass with just one of the two bits
  // left.
  EXPECT_EQ(ExStyleOf(form.Handle()) & (WS_EX_APPWINDOW | WS_EX_TOPMOST),
            DWORD(WS_EX_APPWINDOW | WS_EX_TOPMOST));
  DestroyWindow(above);
}

// Lists the entries from top to bottom; a separator has the identifier 0. Passing FALSE to
// GetSystemMenu gets the window's current menu, where TRUE would reset it and hide the changes
// under test.
std::vector<UINT> SystemMenuIds(HWND window) {
  std::vector<UINT> ids;
  HMENU menu = GetSystemMenu(window, FALSE);
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
  return ids;
}

TEST(FormRecord, DialogBorderStripsTheSystemMenuAndTheBigIcon) {
  TForm form;
  form.CreateWnd();
  const ULONG_PTR class_style = GetClassLongPtrA(form.Handle(), GCL_STYLE);
  const std::vector<UINT> standard = {SC_RESTORE,  SC_MOVE, SC_SIZE, SC_MINIMIZE,
                                      SC_MAXIMIZE, 0,       SC_CLOSE};
  // Wine appends a separator and "About Wine": trim the menu to the standard one.
  HMENU system = GetSystemMenu(form.Handle(), FALSE);
  while (GetMenuItemCount(system) > 7) DeleteMenu(system, 7, MF_BYPOSITION);
  // These two preconditions give the later checks their meaning: all seven entries and the big
  // icon are there before the border changes, so whatever is missing afterwards was taken away by
  // it.
  ASSERT_EQ(SystemMenuIds(form.Handle()), standard);
  ASSERT_NE(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0), 0);
  form.BorderStyle(2);
  // Five of the seven entries go, the separator included, and the order of the remaining two is
  // kept.
  EXPECT_EQ(SystemMenuIds(form.Handle()), (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
  EXPECT_EQ(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_EQ(GetClassLongPtrA(form.Handle(), GCL_STYLE) & (CS_BYTEALIGNWINDOW | CS_SAVEBITS),
            ULONG_PTR(CS_BYTEALIGNWINDOW | CS_SAVEBITS));
  // Any other border gives the big icon back.
  form.BorderStyle(3);
  EXPECT_TRUE(casement_test::SameUserHandle(
      reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0)),
      form.Icon.Handle()));
  SetClassLongPtrA(form.Handle(), GCL_STYLE, static_cast<LONG_PTR>(class_style));
}

TEST(FormRecord, PositionCentresTheWindowAndZeroLeavesItThere) {
  TForm form;
  form.CreateWnd();
  form.Position(1);
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  // 350 by 250 is the default size of a form. On a screen of 1920 by 1080 this gives x = (1920 -
  // 350) / 2 = 785 and y = (1080 - 250) / 2 = 415. The whole primary screen counts, not the work
  // area beside the taskbar.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - 350) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - 250) / 2;
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_EQ(r.right - r.left, 350);
  EXPECT_TRUE(StyleOf(form.Handle()) & DS_CENTER);
  // Zero clears the style bit but does not move the window back, so the same corner is expected
  // again.
  form.Position(0);
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, x);
  EXPECT_EQ(r.top, y);
  EXPECT_FALSE(StyleOf(form.Handle()) & DS_CENTER);
}

TEST(FormRecord, PositionWithoutWindowChangesOnlyTheStyle) {
  TForm form;
  // Any nonzero value tried here centres: -1 sets the same bit as 1 does above and is read back
  // unchanged.
  form.Position(-1);
  EXPECT_EQ(form.Position(), -1);
  EXPECT_TRUE(form.Style() & DS_CENTER);
  EXPECT_EQ(form.Left(), 0);
  form.CreateWnd();
  RECT r{};
  GetWindowRect(form.Handle(), &r);
  EXPECT_EQ(r.left, 0);  // not centred later
}

TEST(FormRecord, MainFormMovesAppWindowBetweenForms) {
  TForm one, two;
  // Both forms start with the bit, so the first call has to take it away from the other form and
  // not merely set it on its own.
  one.ExStyle(WS_EX_APPWINDOW);
  two.ExStyle(WS_EX_APPWINDOW);
  one.CreateWnd();
  two.CreateWnd();
  two.MainForm(-1);
  EXPECT_TRUE(ExStyleOf(two.Handle()) & WS_EX_APPWINDOW);
  EXPECT_FALSE(ExStyleOf(one.Handle()) & WS_EX_APPWINDOW);
  EXPECT_EQ(two.MainForm(), -1);
  EXPECT_EQ(one.MainForm(), 0);
  // Zero changes neither window.
  two.MainForm(0);
  EXPECT_TRUE(ExStyleOf(two.Handle()) & WS_EX_APPWINDOW);
  EXPECT_FALSE(ExStyleOf(one.Handle()) & WS_EX_APPWINDOW);
  // 1 works like -1, and the bit moves back although the other form was never switched off
  // successfully by zero.
  one.MainForm(1);
  EXPECT_TRUE(ExStyleOf(one.Handle()) & WS_EX_APPWINDOW);
  EXPECT_FALSE(ExStyleOf(two.Handle()) & WS_EX_APPWINDOW);
}

TEST(FormRecord, ThreadWindowObjectsSkipsForeignWindows) {
  TForm form;
  form.CreateWnd();
  // A window of the same thread with no control object behind it. The collection has to pass over
  // it, as there is no object to put in the list.
  HWND raw = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
  TList& objects = form.ThreadWindowObjects();
  EXPECT_GE(objects.IndexOf(&form), 0);
  for (int i = 0; i < objects.Count(); ++i)
    EXPECT_NE(static_cast<TControl*>(objects.Item(i))->Handle(), raw);
  // The number is copied before the second call, because objects is a reference to a list which
  // that call may fill again.
  const int count = objects.Count();
  EXPECT_EQ(form.ThreadWindowObjects().Count(), count);  // collected afresh, not appended
  DestroyWindow(raw);
}

TEST(FormRecord, AlphaBlendSwitchesLayeredAndShowingAppliesTheOpacity) {
  TForm form;
  form.CreateWnd();
  // Switched on twice on purpose: code that toggled the bit would clear it again on the second
  // call.
  form.AlphaBlend(-1);
  form.AlphaBlend(-1);
  EXPECT_TRUE(ExStyleOf(form.Handle()) & WS_EX_LAYERED);
  form.AlphaBlendValue(128);
  casement_test::ShowNow(form.Handle());
  BYTE alpha = 0;
  DWORD flags = 0;
  // This call fails for a layered window that never had its attributes set, so success shows that
  // showing the form applied the opacity.
  ASSERT_TRUE(GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 128);
  EXPECT_EQ(flags, DWORD(LWA_ALPHA));
  // A later value waits for the next showing.
  form.AlphaBlendValue(200);
  GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags);
  EXPECT_EQ(alpha, 128);
  // Hiding first makes the next call a real showing, which is when the stored 200 replaces the 128
  // still in force.
  ShowWindow(form.Handle(), SW_HIDE);
  casement_test::ShowNow(form.Handle());
  GetLayeredWindowAttributes(form.Handle(), nullptr, &alpha, &flags);
  EXPECT_EQ(alpha, 200);
  form.AlphaBlend(0);
  EXPECT_FALSE(ExStyleOf(form.Handle()) & WS_EX_LAYERED);
}

TEST(FormRecord, FormStyleTopmostAndBack) {
  TForm form;
  form.CreateWnd();
  HWND above = WindowAbove(form.Handle());
  form.FormStyle(1);
  EXPECT_TRUE(ExStyleOf(form.Handle()) & WS_EX_TOPMOST);
  // 7 is not a known value and is stored as 0, so this also takes the path of switching back to
  // normal.
  form.FormStyle(7);
  EXPECT_EQ(form.FormStyle(), 0);
  // 0 writes the style only, and the system changes WS_EX_TOPMOST through SetWindowPos alone:
  // the window stays on top.
  EXPECT_TRUE(form.ExStyle() & WS_EX_TOPMOST);
  DestroyWindow(above);
}

TEST(FormRecord, WindowStateShowsOnlyAVisibleWindow) {
  TForm form;
  form.CreateWnd();
  // This command would show a hidden window if it were passed on to ShowWindow, so the window
  // staying hidden proves that the setter held it back.
  form.WindowState(SW_SHOWNOACTIVATE);
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  casement_test::ShowNow(form.Handle());
  form.WindowState(SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(form.Handle()));
  EXPECT_EQ(form.WindowState(), SW_MINIMIZE);
}

TEST(FormRecord, NewIconIsSentAsTheBigIcon) {
  TForm form;
  form.CreateWnd();
  HICON source = LoadIconA(nullptr, IDI_QUESTION);
  // Recording starts after the window is created, so the icon sent during creation is not counted
  // and exactly one message is expected.
  MessageRecorder recorder;
  form.Icon = source;
  ASSERT_NE(form.Icon.Handle(), nullptr);
  const auto sent = recorder.To(form.Handle(), WM_SETICON);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].wParam, WPARAM(ICON_BIG));
  // Compared with the handle the form's icon holds after the assignment, not with source, so the
  // check does not depend on whether the assignment copies the icon.
  EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(form.Icon.Handle()));
  EXPECT_TRUE(casement_test::SameUserHandle(
      reinterpret_cast<HICON>(SendMessageA(form.Handle(), WM_GETICON, ICON_BIG, 0)),
      form.Icon.Handle()));
}

TEST(FormRecord, NewFontReachesOnlyChildrenThatFollowTheirParent) {
  TForm parent;
  parent.CreateWnd();
  // Declared after the parent, so they are destroyed before it. The follower uses the parent's own
  // font handle, as checked below, and must not outlive it.
  TForm follows, own;
  for (TForm* child : {&follows, &own}) {
    // The style has to be written before the parent, because setting the parent creates the
    // window.
    child->Style(WS_CHILD | WS_VISIBLE);
    child->Parent(&parent);
  }
  follows.ParentFont(-1);
  own.ParentFont(0);
  // Starts after the children are set up, so only messages caused by the new size are counted.
  MessageRecorder recorder;
  parent.Font.Size(12);
  const auto to_follower = recorder.To(follows.Handle(), WM_SETFONT);
  ASSERT_EQ(to_follower.size(), 1u);
  EXPECT_EQ(to_follower[0].wParam, reinterpret_cast<WPARAM>(parent.Font.Handle()));
  EXPECT_EQ(recorder.Count(own.Handle(), WM_SETFONT), 0);
  EXPECT_EQ(recorder.Count(parent.Handle(), WM_SETFONT), 0);
}

TEST(FormRecord, ParentSetterReattachesTheMenusToTheNewWindow) {
  TForm form;
  // Declared after form, so the host is destroyed first and the form has to cope with outliving
  // it.
  TForm host;
  host.CreateWnd();
  form.Parent(&host);  // creates the form's window
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_EQ(form.Menu.Window(), form.Handle());
  EXPECT_EQ(form.PopupMenu.Window(), form.Handle());
  EXPECT_TRUE(casement_test::SameUserHandle(GetMenu(form.Handle()), form.Menu.Handle()));
}

TEST(FormRecord, ADyingFormRaisesNoEventsWhileItsMenusGo) {
  // Static because the handlers are lambdas without captures, which can reach only such variables.
  // It is reset on entry so that a repeated run starts at zero.
  static int events;
  events = 0;
  // The items are declared outside the form's lifetime and are still alive when it is deleted, so
  // its menus never refer to destroyed entries while they go.
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  auto* form = new TForm();
  form->Menu.Add(&file);
  form->CreateWnd();
  casement_test::ShowNow(form->Handle());
  RECT with_bar{};
  GetClientRect(form->Handle(), &with_bar);
  form->OnResize = [](TForm*) { ++events; };
  form->OnPaint = [](TForm*, HDC) { ++events; };
  form->OnHide = [](TForm*) { ++events; };
  events = 0;
  delete form;  // taking the bar off resizes the client area of the still existing window
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace casement

namespace casement {
namespace {

// A form object alone makes no window-system object at all; a child form made by code and shown
// holds its window alone (no tooltip, no menu, no icon) until a hint or a menu needs one; a
// top-level form still carries its bar and big icon from the start.
TEST(FormRecord, AChildFormHoldsOnlyItsWindowUntilMoreIsNeeded) {
  TForm parent;
  parent.CreateWnd();
  { TForm warmUp; }
  // Counted after the parent's window exists and one form has come and gone, so objects made once
  // for the first form are not charged to the child.
  const casement_test::ObjectCounts before = casement_test::CountObjects();
  {
    TForm alone;
    EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
  }
  TForm child;
  child.Style(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // Set before there is a window: the wish is remembered, and the window that Parent creates is
  // visible at once.
  child.Visible(-1);
  child.Parent(&parent);
  ASSERT_NE(child.Handle(), nullptr);
  EXPECT_TRUE(StyleOf(child.Handle()) & WS_VISIBLE);
  casement_test::ObjectCounts now = casement_test::CountObjects();
  EXPECT_EQ(casement_test::Growth(before, now), "WINDOW +1");
  EXPECT_EQ(SendMessageA(child.Handle(), WM_GETICON, ICON_BIG, 0), 0);
  // Asks HandleAllocated and not Handle, since asking for the handle would itself make the menu
  // and spoil the check.
  EXPECT_FALSE(child.Menu.HandleAllocated());
  EXPECT_FALSE(child.PopupMenu.HandleAllocated());
  // What the child needs is made when it needs it, live.
  child.Hint("child hint");
  EXPECT_TRUE(IsWindow(child.ToolTipHandle()));
  TMenuItem item;
  item.Caption("entry");
  child.PopupMenu.Add(&item);
  EXPECT_EQ(GetMenuItemCount(child.PopupMenu.Handle()), 1);
  // The item is declared after child and so is destroyed first; it is taken out while both still
  // exist.
  child.PopupMenu.Remove(&item);
  // The form's own brush is made at its first paint, in its colour.
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectA(child.BrushHandle(), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, GetSysColor(COLOR_BTNFACE));

  TForm top;
  top.CreateWnd();
  // Checked before any call to Handle, so it must have been CreateWnd that made the bar.
  EXPECT_TRUE(top.Menu.HandleAllocated());
  EXPECT_TRUE(casement_test::SameUserHandle(GetMenu(top.Handle()), top.Menu.Handle()));
  EXPECT_NE(SendMessageA(top.Handle(), WM_GETICON, ICON_BIG, 0), 0);
}

}  // namespace
}  // namespace casement
