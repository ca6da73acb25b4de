// The control record: construction, accessors with and without a window, the children list,
// design mode, ParentFont, ParentColor, TabOrder and the lifetime links.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/control.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "tests/core/core_fixture.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/message_recorder.h"

using namespace casement;
using namespace casement_test;

namespace {

TControl* NewPlain(TControl* parent = nullptr, DWORD style = 0) {
  return new TControl("TForm", "", "", 0, 0, 10, 10, style, 0, parent);
}

COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH lb{};
  EXPECT_EQ(GetObjectA(brush, sizeof(lb), &lb), static_cast<int>(sizeof(lb)));
  return lb.lbColor;
}

}  // namespace

TEST(ControlRecord, ConstructorStoresMembersAndMakesNoWindow) {
  TControl parent("TForm", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  TControl c("TButton", "Button", "text", 1, 2, 3, 4, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE,
             &parent);
  EXPECT_EQ(TControl::TypeName(), "TControl");
  EXPECT_EQ(c.ClassName(), "TButton");
  EXPECT_EQ(c.ClassAncestor(), "Button");
  EXPECT_EQ(c.Text(), "text");
  EXPECT_EQ(c.Left(), 1);
  EXPECT_EQ(c.Top(), 2);
  EXPECT_EQ(c.Width(), 3);
  EXPECT_EQ(c.Height(), 4);
  EXPECT_EQ(c.Style(), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(c.ExStyle(), static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(c.Visible(), -1);
  EXPECT_EQ(c.Enabled(), 1);
  EXPECT_EQ(c.Parent(), &parent);
  EXPECT_EQ(c.ParentHandle(), nullptr);
  EXPECT_EQ(c.Handle(), nullptr);
  EXPECT_EQ(parent.ControlCount(), 0);
  EXPECT_EQ(c.BrushHandle(), nullptr);
  TControl hidden("X", "", "", 0, 0, 0, 0, WS_CHILD, 0, nullptr);
  EXPECT_EQ(hidden.Visible(), 0);
}

TEST(ControlRecord, AttachingConstructorReadsTheWindow) {
  HWND parent = CreateRawWindow(nullptr, WS_OVERLAPPEDWINDOW, 300, 300);
  HWND window =
      CreateWindowExA(WS_EX_CLIENTEDGE, "BUTTON", "caption", WS_CHILD | WS_VISIBLE, 7, 8, 60, 30,
                      parent, reinterpret_cast<HMENU>(42), GetModuleHandleA(nullptr), nullptr);
  EnableWindow(window, FALSE);
  {
    TControl c(window);
    EXPECT_EQ(c.Handle(), window);
    EXPECT_EQ(c.Left(), 7);
    EXPECT_EQ(c.Top(), 8);
    EXPECT_EQ(c.Width(), 60);
    EXPECT_EQ(c.Height(), 30);
    EXPECT_EQ(c.Text(), "caption");
    EXPECT_STRCASEEQ(c.ClassName().c_str(), "Button");
    EXPECT_EQ(c.ClassAncestor(), "");
    EXPECT_EQ(c.ID(), 42);
    EXPECT_EQ(c.ParentHandle(), parent);
    EXPECT_EQ(c.Enabled(), 0);
    EXPECT_EQ(c.Parent(), nullptr);
    // The system button class has a system-colour brush, which GetObjectA cannot read.
    EXPECT_EQ(c.BrushHandle(), nullptr);
  }
  // The record owns the window it was attached to.
  EXPECT_FALSE(IsWindow(window));
  DestroyWindow(parent);
}

TEST(ControlRecord, AttachingConstructorCopiesAReadableClassBrush) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CasementTestRed";
  wc.hbrBackground = red;
  RegisterClassExA(&wc);
  HWND window = CreateWindowExA(0, "CasementTestRed", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  {
    TControl c(window);
    EXPECT_EQ(c.Color(), RGB(255, 0, 0));
    ASSERT_NE(c.BrushHandle(), nullptr);
    EXPECT_NE(c.BrushHandle(), red);  // a copy
    EXPECT_EQ(BrushColor(c.BrushHandle()), RGB(255, 0, 0));
  }
  EXPECT_EQ(GetObjectType(red), static_cast<DWORD>(OBJ_BRUSH));    // the class's stays alive
  UnregisterClassA("CasementTestRed", GetModuleHandleA(nullptr));  // deletes the class brush
}

TEST(ControlRecord, InvalidHandleShowsBoxAndLeavesRecordZero) {
  ErrorBoxCatcher boxes;
  TControl c(reinterpret_cast<HWND>(0x1234));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Invalid window handle.");
  EXPECT_EQ(boxes.Boxes()[0].caption, "TControl");
  EXPECT_EQ(boxes.Boxes()[0].flags, kTaskModalErrorFlags);
  EXPECT_EQ(c.Handle(), nullptr);
  EXPECT_EQ(c.Enabled(), 0);
  EXPECT_EQ(c.ClassName(), "");
  // The ParentHandle setter refuses the same way and changes nothing.
  boxes.Clear();
  c.ParentHandle(reinterpret_cast<HWND>(0x1234));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(c.ParentHandle(), nullptr);
}

TEST(ControlRecord, StyleSetterWithStoredValueMakesNoWindowCall) {
  TForm form;
  form.CreateWnd();
  HWND w = form.Handle();
  const DWORD stored = form.Style();
  // The live style differs from the mirror until the next getter.
  SetWindowLongA(w, GWL_STYLE, static_cast<LONG>(stored & ~WS_MAXIMIZEBOX));
  MessageRecorder sent;
  form.Style(stored & ~WS_MAXIMIZEBOX);
  form.Style(stored & ~WS_MAXIMIZEBOX);  // now equal: no call
  EXPECT_EQ(sent.Count(w, WM_STYLECHANGING), 1);
  EXPECT_EQ(sent.Count(w, WM_NCCALCSIZE), 1);  // the frame-change sequence
  sent.Clear();
  form.ExStyle(form.ExStyle());
  EXPECT_TRUE(sent.To(w).empty());
  form.ExStyle(WS_EX_TOOLWINDOW);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_EXSTYLE)) & WS_EX_TOOLWINDOW,
            static_cast<DWORD>(WS_EX_TOOLWINDOW));
}

TEST(ControlRecord, AccessorsFollowTheLiveWindow) {
  TForm form;
  form.CreateWnd();
  HWND w = form.Handle();
  MoveWindow(w, 11, 12, 200, 150, FALSE);
  EXPECT_EQ(form.Left(), 11);
  EXPECT_EQ(form.Top(), 12);
  EXPECT_EQ(form.Width(), 200);
  EXPECT_EQ(form.Height(), 150);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(form.ClientWidth(), client.right);
  EXPECT_EQ(form.ClientHeight(), client.bottom);
  form.ClientWidth(5);  // ignored
  EXPECT_EQ(form.ClientWidth(), client.right);
  form.Left(30);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.right - r.left, 200);
  SetWindowTextA(w, "live");
  EXPECT_EQ(form.Text(), "live");
  form.Text("");
  EXPECT_EQ(GetWindowTextLengthA(w), 0);
  EXPECT_EQ(form.Text(), "");
  form.Enabled(0);
  EXPECT_FALSE(IsWindowEnabled(w));
  EnableWindow(w, TRUE);
  EXPECT_EQ(form.Enabled(), 1);
  form.TabStop(-1);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP);
}

TEST(ControlRecord, VisibleIsAShowCommand) {
  TForm form;
  form.CreateWnd();
  HWND w = form.Handle();
  ASSERT_FALSE(IsWindowVisible(w));
  form.Visible(SW_SHOWNORMAL);
  EXPECT_TRUE(IsWindowVisible(w));
  form.Visible(-1);  // no show command: nothing changes
  EXPECT_TRUE(IsWindowVisible(w));
  EXPECT_EQ(form.Visible(), -1);
  form.Visible(0);
  EXPECT_FALSE(IsWindowVisible(w));
}

TEST(ControlRecord, ColorAndBrushHandleRebuildTheOwnBrush) {
  TControl c("TForm", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  c.Color(RGB(1, 2, 3));
  HBRUSH first = c.BrushHandle();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(BrushColor(first), RGB(1, 2, 3));
  HBRUSH mine = CreateSolidBrush(RGB(9, 8, 7));
  c.BrushHandle(mine);
  EXPECT_NE(c.BrushHandle(), mine);
  EXPECT_EQ(c.Color(), RGB(9, 8, 7));
  EXPECT_EQ(BrushColor(c.BrushHandle()), RGB(9, 8, 7));
  EXPECT_EQ(GetObjectType(first), 0u);                            // the old brush was deleted
  EXPECT_EQ(GetObjectType(mine), static_cast<DWORD>(OBJ_BRUSH));  // the caller's stays
  HBRUSH before = c.BrushHandle();
  c.BrushHandle(reinterpret_cast<HBRUSH>(0x4321));  // unreadable: nothing changes
  EXPECT_EQ(c.BrushHandle(), before);
  EXPECT_EQ(c.Color(), RGB(9, 8, 7));
  DeleteObject(mine);
}

TEST(ChildrenList, AddInsertRemoveAndIndexRules) {
  TControl parent("P", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  TControl a("A", "", "", 0, 0, 0, 0, 0, 0, nullptr), b("B", "", "", 0, 0, 0, 0, 0, 0, nullptr),
      c("C", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  parent.AddControl(&a);
  parent.AddControl(&a);
  EXPECT_EQ(parent.ControlCount(), 1);
  parent.InsertControl(1, &b);  // index ControlCount: not an insertion
  EXPECT_EQ(parent.ControlCount(), 1);
  parent.InsertControl(-1, &b);
  EXPECT_EQ(parent.ControlCount(), 1);
  parent.InsertControl(0, &b);
  parent.AddControl(&c);
  ASSERT_EQ(parent.ControlCount(), 3);
  EXPECT_EQ(parent.Controls(0), &b);
  EXPECT_EQ(parent.Controls(1), &a);
  EXPECT_EQ(parent.Controls(2), &c);
  EXPECT_EQ(parent.Controls(-1), nullptr);
  EXPECT_EQ(parent.Controls(3), nullptr);
  EXPECT_EQ(parent.IndexOf(&c), 2);
  parent.InsertControl(0, &c);  // present already
  EXPECT_EQ(parent.ControlCount(), 3);
  parent.RemoveControl(&a);
  EXPECT_EQ(parent.Controls(1), &c);
  parent.RemoveControl(&b);
  parent.RemoveControl(&c);
  parent.RemoveControl(&c);
  EXPECT_EQ(parent.ControlCount(), 0);
  EXPECT_EQ(parent.IndexOf(&a), -1);
}

TEST(ChildrenList, TabOrderExchangesPlaces) {
  TControl parent("P", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  TControl* kids[3];
  for (TControl*& k : kids) {
    k = NewPlain(&parent);
    parent.AddControl(k);
  }
  kids[0]->TabOrder(7);  // outside the list: nothing
  EXPECT_EQ(kids[0]->TabOrder(), 0);
  kids[2]->TabOrder(0);  // equal to the stored 0: nothing
  EXPECT_EQ(parent.Controls(0), kids[0]);
  kids[2]->TabOrder(1);
  EXPECT_EQ(parent.Controls(1), kids[2]);
  EXPECT_EQ(parent.Controls(2), kids[1]);
  kids[2]->TabOrder(0);
  EXPECT_EQ(parent.Controls(0), kids[2]);
  EXPECT_EQ(parent.Controls(1), kids[0]);
  EXPECT_EQ(kids[0]->TabOrder(), 0);  // the displaced child keeps its member
  TControl orphan("O", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  orphan.TabOrder(1);
  EXPECT_EQ(orphan.TabOrder(), 0);
  for (TControl* k : kids) delete k;
  EXPECT_EQ(parent.ControlCount(), 0);
}

TEST(ChildrenList, DesignModeReachesEveryDescendant) {
  TControl root("R", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  TControl* child = NewPlain(&root);
  TControl* grandchild = NewPlain(child);
  root.AddControl(child);
  child->AddControl(grandchild);
  root.DesignMode(-1);
  EXPECT_EQ(child->DesignMode(), -1);
  EXPECT_EQ(grandchild->DesignMode(), -1);
  root.DesignMode(0);
  EXPECT_EQ(grandchild->DesignMode(), 0);
  delete grandchild;
  delete child;
}

TEST(Lifetime, FreeingAControlClearsLinksOnBothSides) {
  TControl parent("P", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  TControl* middle = NewPlain(&parent);
  parent.AddControl(middle);
  TControl* child = NewPlain(middle);
  middle->AddControl(child);
  parent.ActiveControl(middle);
  parent.CaptureControl(middle);
  delete middle;
  EXPECT_EQ(parent.ControlCount(), 0);
  EXPECT_EQ(parent.ActiveControl(), nullptr);
  EXPECT_EQ(parent.CaptureControl(), nullptr);
  EXPECT_EQ(child->Parent(), nullptr);
  delete child;
}

TEST(Lifetime, FreeingABoundFormWhileParentAndChildrenLive) {
  TForm parent;
  parent.CreateWnd();
  auto* middle = new TForm();
  middle->Style(WS_CHILD | WS_VISIBLE);
  middle->Parent(&parent);
  TForm child;
  child.Style(WS_CHILD | WS_VISIBLE);
  child.Parent(middle);
  ASSERT_TRUE(IsWindow(child.Handle()));
  HWND middle_window = middle->Handle();
  delete middle;
  EXPECT_FALSE(IsWindow(middle_window));
  EXPECT_EQ(parent.ControlCount(), 0);
  EXPECT_EQ(child.Parent(), nullptr);
  // The child's window went with its parent window; the object stays usable.
  EXPECT_FALSE(IsWindow(child.Handle()));
  child.Handle(nullptr);
}

namespace {

// The ParentFont rules as seen by the process's very first ParentFont call. Run in a process of its
// own (below), so that it does not depend on which test ran before it.
void ParentFontFromAFreshProcess() {
  // The first control ever switched saves its own font: give it a known one.
  HFONT first_font =
      CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT parent_font =
      CreateFontA(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
  HWND parent = CreateRawWindow(nullptr, WS_OVERLAPPEDWINDOW, 300, 300);
  HWND first_window = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  SendMessageA(first_window, WM_SETFONT, reinterpret_cast<WPARAM>(first_font), FALSE);
  SendMessageA(parent, WM_SETFONT, reinterpret_cast<WPARAM>(parent_font), FALSE);
  // A raw window answers WM_GETFONT with 0; a button window under a button parent has fonts.
  HWND parent_button = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
  SendMessageA(parent_button, WM_SETFONT, reinterpret_cast<WPARAM>(parent_font), FALSE);
  HWND second_window = CreateWindowExA(0, "BUTTON", "", WS_CHILD, 0, 0, 10, 10, parent_button,
                                       nullptr, GetModuleHandleA(nullptr), nullptr);
  TControl first(first_window);
  TControl second(second_window);
  first.ParentFont(0);  // the very first call: saves first_font
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(first_window, WM_GETFONT, 0, 0)), first_font);

  second.ParentFont(-1);
  HFONT copy = reinterpret_cast<HFONT>(SendMessageA(second_window, WM_GETFONT, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, parent_font);
  LOGFONTA lf{};
  GetObjectA(copy, sizeof(lf), &lf);
  EXPECT_STREQ(lf.lfFaceName, "Courier New");
  EXPECT_EQ(lf.lfHeight, -20);
  second.ParentFont(-1);  // a new copy replaces the first one, which is released
  EXPECT_EQ(GetObjectType(copy), 0u);
  HFONT copy2 = reinterpret_cast<HFONT>(SendMessageA(second_window, WM_GETFONT, 0, 0));
  second.ParentFont(0);  // the saved font of the first control, not the second's own
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(second_window, WM_GETFONT, 0, 0)), first_font);
  EXPECT_EQ(GetObjectType(copy2), 0u);
  DestroyWindow(parent);
  DeleteObject(first_font);
  DeleteObject(parent_font);
}

}  // namespace

// The saved font is process-wide and taken by the first call ever: the scenario runs in a child
// process (GoogleTest starts the test program again for it), where no ParentFont call came first,
// and passes when it reports no failure.
TEST(ParentSwitches, ParentFontTakesACopyAndRestoresTheFirstSavedFont) {
  EXPECT_EXIT(
      {
        ParentFontFromAFreshProcess();
        std::exit(::testing::Test::HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The only test that touches ParentColor: the first control ever switched has no brush, so
// switching off afterwards has nothing to restore.
TEST(ParentSwitches, ParentColorFollowsTheParentAndSavedNothingWhenTheFirstHadNoBrush) {
  TControl first("P", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  ASSERT_EQ(first.BrushHandle(), nullptr);
  first.ParentColor(0);  // the very first call: saves "no brush"
  EXPECT_EQ(first.BrushHandle(), nullptr);

  TControl parent("P", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  parent.Color(RGB(10, 20, 30));
  TControl child("C", "", "", 0, 0, 0, 0, 0, 0, &parent);
  child.Color(RGB(200, 0, 0));
  child.ParentColor(-1);
  EXPECT_EQ(child.ParentColor(), -1);
  EXPECT_EQ(child.Color(), RGB(10, 20, 30));
  ASSERT_NE(child.BrushHandle(), parent.BrushHandle());  // its own copy
  EXPECT_EQ(BrushColor(child.BrushHandle()), RGB(10, 20, 30));
  HBRUSH copied = child.BrushHandle();
  child.ParentColor(0);  // nothing was saved: nothing changes
  EXPECT_EQ(child.BrushHandle(), copied);
  EXPECT_EQ(child.Color(), RGB(10, 20, 30));
  TControl orphan("O", "", "", 0, 0, 0, 0, 0, 0, nullptr);
  orphan.ParentColor(-1);  // no parent: nothing to take
  EXPECT_EQ(orphan.BrushHandle(), nullptr);
}

TEST(ControlRecord, DoubleBufferedSwitchesTheClassRedrawStyles) {
  TForm form;
  form.CreateWnd();
  const ULONG_PTR before = GetClassLongPtrA(form.Handle(), GCL_STYLE);
  form.DoubleBuffered(-1);
  EXPECT_EQ(GetClassLongPtrA(form.Handle(), GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW),
            static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW));
  TForm other;
  other.CreateWnd();  // the whole class changed
  EXPECT_TRUE(GetClassLongPtrA(other.Handle(), GCL_STYLE) & CS_VREDRAW);
  form.DoubleBuffered(0);
  EXPECT_EQ(GetClassLongPtrA(form.Handle(), GCL_STYLE) & (CS_HREDRAW | CS_VREDRAW), 0u);
  EXPECT_EQ(GetClassLongPtrA(form.Handle(), GCL_STYLE),
            before & ~ULONG_PTR(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(form.DoubleBuffered(), 0);
}
