#include "controls/button.h"

#include "controls/control_messages.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;

}  // namespace

CASEMENT_CONSTINIT TWindowClass TButton::WindowClass = TWindowClass::Of<TButton>("TButton", &ClassWndProc)
                                                    .Superclassing("Button")
                                                    .ReportingUnlinked(kErrorBoxFlags, false)
                                                    .PassingDesignReplies();

TButton::TButton() : TControl("TButton", "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  Style(kButtonStyle);
  Width(75);
  Height(25);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_BTNFACE));
  TabStop((Style() & WS_TABSTOP) ? -1 : 0);
}

void TButton::AttachWindow() {
  PopupMenu.Window(Handle());
  Font.ParentWindow(Handle());
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TButton::RegisterWindowClass() {
  WindowClass.Register("TButton");
}

LRESULT CALLBACK TButton::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TButton::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TButton::HandleMessage(TButton* button, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(button, m.Wnd);
      DefaultHandler(m);
      break;
    case WM_DESTROY:
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      SendMessageA(button->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(button->Font.Handle()),
                   1);
      m.Result = 0;
      break;
    case MSG_COMMAND:
      // The handler may free the button or destroy its window; only the message is used after.
      if (m.WParam == BN_CLICKED) button->Click();
      if (IsWindow(m.Wnd)) DefaultHandler(m);
      break;
    case WM_RBUTTONDOWN:
      button->HandleRightButtonDown(m);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(button->PopupMenu, m);
      break;
    case WM_SETCURSOR:
      if (!detail::HandleControlCursor(button->Cursor, m)) DefaultHandler(m);
      break;
    case WM_KILLFOCUS:
      button->HandleKillFocus(m);
      break;
    case WM_SETFOCUS:
      button->HandleSetFocus(m);
      break;
    case WM_CHAR:
      button->HandleChar(m);
      break;
    default:
      DefaultHandler(m);
  }
}

void TButton::HandleRightButtonDown(TMessage& m) {
  if (PopupMenu.Handle()) {
    POINT point{static_cast<LONG>(LOWORD(m.LParam)), static_cast<LONG>(HIWORD(m.LParam))};
    ClientToScreen(point);
    // The menu's own modal loop dispatches messages; any handler may end the button meanwhile.
    PopupMenu.Popup(point.x, point.y);
  }
  if (IsWindow(m.Wnd)) DefaultHandler(m);
}

// Focus entering makes the button its parent's active control and the default push button;
// leaving takes the default highlight away again (the parent keeps it as ActiveControl).
// BM_SETSTYLE with lParam 0 changes the style without a redraw of its own; the system
// procedure's focus handling follows.
void TButton::HandleSetFocus(TMessage& m) {
  if (Parent()) {
    Parent()->ActiveControl(this);
    SendMessageA(Handle(), BM_SETSTYLE, Style() | BS_DEFPUSHBUTTON, 0);
  }
  DefaultHandler(m);
}

void TButton::HandleKillFocus(TMessage& m) {
  SendMessageA(Handle(), BM_SETSTYLE, Style() & ~static_cast<DWORD>(BS_DEFPUSHBUTTON), 0);
  DefaultHandler(m);
}

// The parent moves the focus on Tab; Ctrl+Tab and Alt+Tab belong to others.
void TButton::HandleChar(TMessage& m) {
  if (GetKeyState(VK_MENU) >= 0 && LOWORD(m.WParam) == '\t' && GetKeyState(VK_CONTROL) >= 0 &&
      Parent())
    PostMessageA(Parent()->Handle(), WM_CHAR, m.WParam, m.LParam);
  DefaultHandler(m);
}

}  // namespace casement
