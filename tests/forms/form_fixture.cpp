/*
 * Gives the form tests real windows to work on: a form that exists because a plain CreateWindowExA
 * ran, and a button that counts the commands it gets. RunTimeForm needs its RunTimeScope alive
 * while the window is created, and then looks the form up by handle. Messages for a TTestButton
 * enter through ClassWndProc, which dispatches them through the shared WindowClass; HandleMessage
 * ties object and window together at WM_CREATE. AddButton attaches such a button to a parent.
 */
#include "tests/forms/form_fixture.h"
#include "core/window_class.h"

namespace casement_test {

using namespace casement;

TForm* RunTimeForm(DWORD exStyle, DWORD style) {
  RunTimeScope on;
  HWND window = CreateWindowExA(exStyle, "TForm", "run-time", style, 10, 10, 300, 200, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  return static_cast<TForm*>(ControlFromHandle(window));
}

void ShowNow(HWND window) {
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
}

CASEMENT_CONSTINIT TWindowClass TTestButton::WindowClass =
    TWindowClass::Of<TTestButton>("CasementTestButton", &TTestButton::ClassWndProc)
        .Superclassing("Button");

TTestButton::TTestButton()
    : TControl("CasementTestButton", "Button", "OK", 10, 10, 80, 24,
               WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, nullptr) {
  static const bool registered = WindowClass.Register("CasementTestButton");
  (void)registered;
  RecordClass(WindowClass);
  TabStop(-1);
}

void TTestButton::HandleMessage(TTestButton* button, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(button, m.Wnd);
      break;
    case MSG_COMMAND:
      ++button->Commands;
      // Stays -1 when no form handle was set, so "not recorded" differs from hidden, which is 0.
      button->FormVisibleAtCommand = button->Form ? IsWindowVisible(button->Form) : -1;
      break;
    case WM_SETFOCUS:
      if (button->Parent()) button->Parent()->ActiveControl(button);
      break;
  }
  // Counting consumes nothing: each case ends here, so default handling still follows.
  WindowClass.DefaultHandler(m);
}

LRESULT CALLBACK TTestButton::ClassWndProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

TTestButton* AddButton(TControl& parent, INT_PTR result, int id) {
  auto* button = new TTestButton();
  if (id) button->ID(id);
  button->Form = parent.Handle();
  button->Parent(&parent);
  if (result) SetPropA(button->Handle(), "ModalResult", reinterpret_cast<HANDLE>(result));
  return button;
}

}  // namespace casement_test
