#include "controls/check_box.h"

#include "controls/control_messages.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kCheckBoxStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_AUTOCHECKBOX;

bool IsThreeState(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_3STATE || type == BS_AUTO3STATE;
}

DWORD WithType(DWORD style, DWORD type) {
  return (style & ~static_cast<DWORD>(BS_TYPEMASK)) | type;
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TCheckBox::WindowClass =
    TWindowClass::Of<TCheckBox>("TCheckBox", &ClassWndProc)
        .Superclassing("Button")
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies();

TCheckBox::TCheckBox() : TControl("TCheckBox", "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(0);
  Style(kCheckBoxStyle);
  Width(97);
  Height(17);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_BTNFACE));
  TabStop((Style() & WS_TABSTOP) ? -1 : 0);
}

int TCheckBox::Checked() {
  return State() == BST_CHECKED ? -1 : 0;
}

void TCheckBox::Checked(int value) {
  State(value ? BST_CHECKED : BST_UNCHECKED);
}

int TCheckBox::State() {
  if (Handle()) State_ = static_cast<int>(SendMessageA(Handle(), BM_GETCHECK, 0, 0));
  return State_;
}

void TCheckBox::State(int value) {
  if (value < BST_UNCHECKED || value > BST_INDETERMINATE) return;
  if (value == BST_INDETERMINATE && !AllowGrayed()) return;
  State_ = value;
  if (Handle()) SendMessageA(Handle(), BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

int TCheckBox::AllowGrayed() {
  return IsThreeState(Style()) ? -1 : 0;
}

// The type bits go through Style, which keeps the record and the window alike; the system button
// reads its type from the window style on every message.
void TCheckBox::AllowGrayed(int value) {
  if (!value && State() == BST_INDETERMINATE) State(BST_UNCHECKED);
  Style(WithType(Style(), value ? BS_AUTO3STATE : BS_AUTOCHECKBOX));
}

int TCheckBox::Alignment() {
  return (Style() & BS_LEFTTEXT) ? 0 : 1;
}

void TCheckBox::Alignment(int value) {
  if (value != 0 && value != 1) return;
  const DWORD style = Style();
  Style(value ? style & ~static_cast<DWORD>(BS_LEFTTEXT) : style | BS_LEFTTEXT);
}

void TCheckBox::AttachWindow() {
  PopupMenu.Window(Handle());
  detail::AttachFont(Font, Handle());
}

// A window made at run time under "TCheckBox" with another button type (a plain WS_CHILD is a
// push button) becomes a check box; a three-state type stays one and counts as AllowGrayed. At run
// time this runs before the system's WM_CREATE, which reads the type: the bits go straight into
// the window (Style reads them back from there), without the frame change and redraw of the
// Style setter.
void TCheckBox::SendMirror() {
  if (!Handle()) return;
  const DWORD style = Style();
  const DWORD wanted = WithType(style, IsThreeState(style) ? BS_AUTO3STATE : BS_AUTOCHECKBOX);
  if (wanted != style) SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(wanted));
  SendMessageA(Handle(), BM_SETCHECK, static_cast<WPARAM>(State_), 0);
  Font.ParentWindow(Handle());
}

void TCheckBox::RegisterWindowClass() {
  WindowClass.Register("TCheckBox");
}

LRESULT CALLBACK TCheckBox::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TCheckBox::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TCheckBox::HandleMessage(TCheckBox* checkBox, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(checkBox, m.Wnd);
      DefaultHandler(m);
      break;
    case WM_DESTROY:
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      checkBox->SendMirror();
      m.Result = 0;
      break;
    case MSG_COMMAND:
      checkBox->HandleClicked(m);
      break;
    case MSG_CTLCOLOR:
      detail::AnswerControlColor(*checkBox, checkBox->Font.Color(), m);
      break;
    case WM_RBUTTONDOWN:
      detail::HandleControlRightButton(*checkBox, checkBox->PopupMenu, m, &DefaultHandler);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(checkBox->PopupMenu, m);
      break;
    case WM_SETFOCUS:
      if (checkBox->Parent()) checkBox->Parent()->ActiveControl(checkBox);
      DefaultHandler(m);
      break;
    case WM_CHAR:
      detail::PassTabToParent(*checkBox, m);
      DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

// The system procedure changed the state before it sent BN_CLICKED: the record takes it (a later
// RecreateWnd keeps it) before the handler, which may free the check box, runs.
void TCheckBox::HandleClicked(TMessage& m) {
  if (m.WParam == BN_CLICKED) {
    State();
    if (OnClick) OnClick(this);
  }
  if (IsWindow(m.Wnd)) DefaultHandler(m);
}

}  // namespace casement
