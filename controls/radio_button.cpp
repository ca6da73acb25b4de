#include "controls/radio_button.h"

#include <algorithm>
#include <vector>

#include "controls/control_messages.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kRadioButtonStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_RADIOBUTTON;

// Every live TRadioButton. A parent's Controls hold controls of any class, and records carry no
// type: the group is the parent's controls found here.
std::vector<TRadioButton*>& LiveRadioButtons() {
  static std::vector<TRadioButton*> live;
  return live;
}

TRadioButton* AsRadioButton(TControl* control) {
  if (!control) return nullptr;
  auto& live = LiveRadioButtons();
  auto found = std::find(live.begin(), live.end(), control);
  return found == live.end() ? nullptr : *found;
}

bool CanTakeFocus(const TControl* control) {
  const HWND window = control->Handle();
  return window && IsWindowEnabled(window) && IsWindowVisible(window);
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TRadioButton::WindowClass =
    TWindowClass::Of<TRadioButton>("TRadioButton", &ClassWndProc)
        .Superclassing("Button")
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies();

TRadioButton::TRadioButton() : TControl("TRadioButton", "Button", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  LiveRadioButtons().push_back(this);
  ExStyle(0);
  Style(kRadioButtonStyle);
  Width(113);
  Height(17);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_BTNFACE));
  TabStop((Style() & WS_TABSTOP) ? -1 : 0);
}

TRadioButton::~TRadioButton() {
  auto& live = LiveRadioButtons();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

int TRadioButton::Checked() {
  if (Handle()) Checked_ = SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED ? -1 : 0;
  return Checked_;
}

void TRadioButton::Checked(int value) {
  SetCheck(value != 0);
  if (value) UncheckGroup();
}

void TRadioButton::SetCheck(bool checked) {
  Checked_ = checked ? -1 : 0;
  if (Handle()) SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TRadioButton::UncheckGroup() {
  const TControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TRadioButton* sibling = AsRadioButton(parent->Controls(i));
    if (sibling && sibling != this) sibling->SetCheck(false);
  }
}

void TRadioButton::Choose() {
  if (Checked()) return;
  Checked(-1);
  if (OnClick) OnClick(this);
}

TRadioButton* TRadioButton::Neighbour(int step) const {
  const TControl* parent = Parent();
  if (!parent) return nullptr;
  const int count = parent->ControlCount();
  const int start = parent->IndexOf(const_cast<TRadioButton*>(this));
  if (start < 0) return nullptr;
  for (int n = 1; n < count; ++n) {
    TRadioButton* sibling =
        AsRadioButton(parent->Controls(((start + step * n) % count + count) % count));
    if (sibling && CanTakeFocus(sibling)) return sibling;
  }
  return nullptr;
}

void TRadioButton::AttachWindow() {
  PopupMenu.Window(Handle());
  detail::AttachFont(Font, Handle());
}

// A window made at run time under "TRadioButton" with another button type (a plain WS_CHILD is
// a push button) becomes a radio button. At run time this runs before the system's WM_CREATE,
// which reads the type: the bits go straight into the window (Style reads them back from there).
void TRadioButton::SendMirror() {
  if (!Handle()) return;
  const DWORD style = Style();
  const DWORD wanted = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_RADIOBUTTON;
  if (wanted != style) SetWindowLongA(Handle(), GWL_STYLE, static_cast<LONG>(wanted));
  Checked(Checked_);
  Font.ParentWindow(Handle());
}

void TRadioButton::RegisterWindowClass() {
  WindowClass.Register("TRadioButton");
}

LRESULT CALLBACK TRadioButton::ClassWndProc(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TRadioButton::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TRadioButton::HandleMessage(TRadioButton* radioButton, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(radioButton, m.Wnd);
      DefaultHandler(m);
      break;
    case WM_DESTROY:
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      radioButton->SendMirror();
      m.Result = 0;
      break;
    case MSG_COMMAND:
      radioButton->HandleClicked(m);
      break;
    case MSG_CTLCOLOR:
      detail::AnswerControlColor(*radioButton, radioButton->Font.Color(), m);
      break;
    case WM_KEYDOWN:
      radioButton->HandleKeyDown(m);
      break;
    case WM_RBUTTONDOWN:
      detail::HandleControlRightButton(*radioButton, radioButton->PopupMenu, m, &DefaultHandler);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(radioButton->PopupMenu, m);
      break;
    case WM_SETFOCUS:
      if (radioButton->Parent()) radioButton->Parent()->ActiveControl(radioButton);
      DefaultHandler(m);
      break;
    case WM_CHAR:
      detail::PassTabToParent(*radioButton, m);
      DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

// OnClick may free the radio button or destroy its window; only the message is used after.
void TRadioButton::HandleClicked(TMessage& m) {
  if (m.WParam == BN_CLICKED) Choose();
  if (IsWindow(m.Wnd)) DefaultHandler(m);
}

// The focus moves first, as in a dialog: the handlers it runs may free this button, the one it
// moves to, or both; the one it moved to is chosen only while it lives.
void TRadioButton::HandleKeyDown(TMessage& m) {
  const WPARAM key = m.WParam;
  const int step = key == VK_RIGHT || key == VK_DOWN ? 1 : key == VK_LEFT || key == VK_UP ? -1 : 0;
  TRadioButton* next = step ? Neighbour(step) : nullptr;
  if (!next) {
    DefaultHandler(m);
    return;
  }
  m.Result = 0;
  TControlWatch watch(next);
  next->SetFocus();
  if (watch.Alive()) next->Choose();
}

}  // namespace casement
