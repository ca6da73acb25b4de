/*
 * Turns a system button with the group-box style into a parent for other controls. ClassWndProc
 * hands messages to the dispatcher, and HandleMessage sends children's notifications and colour
 * requests back to them, lays the children out on WM_SIZE and leaves the rest to the system
 * button. AttachWindow ties the menu and font to the window, and MSG_LINKED gives the font its
 * window again.
 */
#include "controls/group_box.h"

#include "controls/control_messages.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

// WS_CLIPCHILDREN keeps the box from painting over the controls inside it.
constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_GROUPBOX;

}  // namespace

CASEMENT_CONSTINIT TWindowClass TGroupBox::WindowClass =
    TWindowClass::Of<TGroupBox>("TGroupBox", &ClassWndProc)
        .Superclassing("Button")
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies();

TGroupBox::TGroupBox() : TControl("TGroupBox", "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  Style(kGroupBoxStyle);
  Width(185);
  Height(105);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_BTNFACE));
  TabStop(0);
}

void TGroupBox::AttachWindow() {
  PopupMenu.Window(Handle());
  detail::AttachFont(Font, Handle());
}

void TGroupBox::RegisterWindowClass() {
  WindowClass.Register("TGroupBox");
}

LRESULT CALLBACK TGroupBox::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TGroupBox::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TGroupBox::HandleMessage(TGroupBox* groupBox, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(groupBox, m.Wnd);
      DefaultHandler(m);
      break;
    case WM_DESTROY:
      // The object may be freed here, so groupBox is not used afterwards.
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      groupBox->Font.ParentWindow(groupBox->Handle());
      m.Result = 0;
      break;
    // The reflections run the children's handlers, which may end the group box: only the message
    // is used after them.
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(groupBox->PopupMenu, m);
      break;
    case WM_NOTIFY:
      m.Result = detail::ReflectNotify(m);
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // The result is the brush for the child's background, so it must go back to the system and
      // the message is not passed on.
      m.Result = detail::ReflectControlColor(m);
      break;
    case MSG_CTLCOLOR:
      detail::AnswerControlColor(*groupBox, groupBox->Font.Color(), m);
      break;
    case WM_SIZE:
      groupBox->Realign();
      // Realign moves children and can run code that destroys the box, so the window is checked
      // through the message's handle, not through the object.
      if (IsWindow(m.Wnd)) DefaultHandler(m);
      break;
    case WM_CONTEXTMENU:
      if (!detail::HandleControlContextMenu(*groupBox, groupBox->PopupMenu, m)) DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

}  // namespace casement
