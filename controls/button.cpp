#include "controls/button.h"

#include "controls/control_messages.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kButtonStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
constexpr char kModalResultProperty[] = "ModalResult";

bool PushStyle(DWORD style) {
  const DWORD type = style & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// Whether the window says it is a push button (the system's buttons and the library's alike).
bool IsPushButton(HWND window) {
  return window &&
         (SendMessageA(window, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

TControl* RootOf(TControl* control) {
  while (control->Parent()) control = control->Parent();
  return control;
}

// Calls visit(control, role) for every library button below root, depth first in Controls order.
template <class Visit>
void VisitButtons(TControl* root, Visit&& visit) {
  for (int i = 0; i < root->ControlCount(); ++i) {
    TControl* child = root->Controls(i);
    if (!child) continue;
    if (child->Handle()) {
      const LRESULT role = SendMessageA(child->Handle(), MSG_BUTTON_ROLE, 0, 0);
      if ((role & kButtonRole) && visit(child, role)) return;
    }
    VisitButtons(child, visit);
  }
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TButton::WindowClass =
    TWindowClass::Of<TButton>("TButton", &ClassWndProc)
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
  detail::AttachFont(Font, Handle());
  if (ModalResult_)
    SetPropA(Handle(), kModalResultProperty,
             reinterpret_cast<HANDLE>(static_cast<INT_PTR>(ModalResult_)));
}

void TButton::Default(int value) {
  Default_ = value;
  if (!Handle()) {
    const DWORD style = Style();
    if (PushStyle(style)) Style(value ? style | BS_DEFPUSHBUTTON : style & ~BS_DEFPUSHBUTTON);
    return;
  }
  // Another push button of the form that has the focus keeps the highlight until it loses it.
  HWND focus = GetFocus();
  TControl* root = RootOf(this);
  const bool focused_push =
      focus && root->Handle() && (IsChild(root->Handle(), focus) != 0) && IsPushButton(focus);
  ShowDefaultHighlight(focused_push ? focus : nullptr);
}

int TButton::ModalResult() const {
  if (!Handle()) return ModalResult_;
  return static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(Handle(), kModalResultProperty)));
}

void TButton::ModalResult(int value) {
  ModalResult_ = value;
  if (!Handle()) return;
  if (value)
    SetPropA(Handle(), kModalResultProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
  else
    RemovePropA(Handle(), kModalResultProperty);
}

HWND TButton::FindRoleButton(TControl* root, LRESULT role) {
  HWND found = nullptr;
  if (!root) return nullptr;
  VisitButtons(root, [&](TControl* button, LRESULT answer) {
    HWND window = button->Handle();
    if (!(answer & role) || !IsWindowEnabled(window) || !IsWindowVisible(window)) return false;
    found = window;
    return true;
  });
  return found;
}

// BM_SETSTYLE runs no handler of the application: the buttons stay listed while they are visited.
void TButton::ShowDefaultHighlight(HWND focused_push) {
  VisitButtons(RootOf(this), [&](TControl* button, LRESULT role) {
    HWND window = button->Handle();
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    if (!PushStyle(style)) return false;
    const bool want = focused_push ? SameUserHandle(window, focused_push) : (role & kDefaultRole);
    const bool has = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (want != has)
      SendMessageA(window, BM_SETSTYLE, want ? style | BS_DEFPUSHBUTTON : style & ~BS_DEFPUSHBUTTON,
                   TRUE);
    return false;
  });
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
      if (button->ModalResult_) RemovePropA(m.Wnd, kModalResultProperty);
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_BUTTON_ROLE:
      m.Result =
          kButtonRole | (button->Default_ ? kDefaultRole : 0) | (button->Cancel_ ? kCancelRole : 0);
      break;
    case MSG_LINKED:
      // WM_SETFONT with Font; the window is the font's ParentWindow from here on, so the attach
      // step that follows need not send the font again.
      button->Font.ParentWindow(button->Handle());
      m.Result = 0;
      break;
    case MSG_COMMAND:
      // The handler may free the button or destroy its window; only the message is used after.
      if (m.WParam == BN_CLICKED) button->Click();
      if (IsWindow(m.Wnd)) DefaultHandler(m);
      break;
    case WM_RBUTTONDOWN:
      detail::HandleControlRightButton(*button, button->PopupMenu, m, &DefaultHandler);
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
      detail::PassTabToParent(*button, m);
      DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

// Focus entering makes the button its parent's active control and the default push button;
// leaving takes the default highlight away again (the parent keeps it as ActiveControl).
// BM_SETSTYLE with lParam 0 changes the style without a redraw of its own; the system
// procedure's focus handling follows.
void TButton::HandleSetFocus(TMessage& m) {
  if (Parent()) {
    Parent()->ActiveControl(this);
    SendMessageA(Handle(), BM_SETSTYLE, Style() | BS_DEFPUSHBUTTON, 0);
    if (PushStyle(Style())) ShowDefaultHighlight(Handle());
  }
  DefaultHandler(m);
}

// As in a system dialog, the form's default button is highlighted again once the focus goes to a
// window that is not a push button (an edit, a check box, a window of no library class).
void TButton::HandleKillFocus(TMessage& m) {
  const HWND next = reinterpret_cast<HWND>(m.WParam);
  const bool to_push = IsPushButton(next);
  if (!(Default_ && !to_push))
    SendMessageA(Handle(), BM_SETSTYLE, Style() & ~static_cast<DWORD>(BS_DEFPUSHBUTTON), 0);
  if (!to_push && Parent()) ShowDefaultHighlight(nullptr);
  DefaultHandler(m);
}

}  // namespace casement
