// Design mode of the two superclasses: input goes to the parent, which gives the reply; without a
// parent window it is dropped.
#include <gtest/gtest.h>

#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr LRESULT kMouseReply = 55;
constexpr LRESULT kKeyReply = 66;
int g_mouse = 0;
int g_keys = 0;

LRESULT CALLBACK DesignerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == MSG_DESIGN_MOUSE) return ++g_mouse, kMouseReply;
  if (message == MSG_DESIGN_KEY) return ++g_keys, kKeyReply;
  return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreateDesigner() {
  static const char* name = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &DesignerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "CasementDesignerParent";
    RegisterClassExA(&wc);
    return "CasementDesignerParent";
  }();
  return CreateWindowExA(0, name, "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

template <class Control>
void ExpectParentReplies() {
  HWND designer = CreateDesigner();
  ASSERT_NE(designer, nullptr);
  Control control;
  control.ParentHandle(designer);
  control.CreateWnd();
  ASSERT_NE(control.Handle(), nullptr);
  control.DesignMode(1);
  g_mouse = g_keys = 0;
  EXPECT_EQ(SendMessageA(control.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)),
            kMouseReply);
  EXPECT_EQ(SendMessageA(control.Handle(), WM_KEYDOWN, VK_SPACE, 0), kKeyReply);
  EXPECT_EQ(SendMessageA(control.Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(control.Handle()),
                         HTCLIENT),
            1);
  EXPECT_EQ(g_mouse, 1);
  EXPECT_EQ(g_keys, 1);
  // The system procedure saw none of it: no capture taken by the press.
  EXPECT_NE(GetCapture(), control.Handle());
  control.DestroyWnd();
  DestroyWindow(designer);
}

}  // namespace

TEST(DesignMode, ButtonInputReturnsTheParentsReply) {
  ExpectParentReplies<TButton>();
}

TEST(DesignMode, ListViewInputReturnsTheParentsReply) {
  ExpectParentReplies<TListView>();
}

// A top-level button in design mode drops its input with result 0: the press neither captures
// the mouse nor pushes the button.
TEST(DesignMode, ButtonWithoutParentDropsItsInput) {
  TButton b;
  b.Style(WS_POPUP | WS_VISIBLE);
  b.CreateWnd();
  ASSERT_NE(b.Handle(), nullptr);
  b.DesignMode(1);
  EXPECT_EQ(SendMessageA(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)), 0);
  EXPECT_NE(GetCapture(), b.Handle());
  EXPECT_FALSE(SendMessageA(b.Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  ReleaseCapture();
  b.DesignMode(0);
  SendMessageA(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  EXPECT_TRUE(SendMessageA(b.Handle(), BM_GETSTATE, 0, 0) & BST_PUSHED);
  SendMessageA(b.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  ReleaseCapture();
}
