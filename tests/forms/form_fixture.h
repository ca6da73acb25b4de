// Shared helpers of the form tests: run-time creation switched on for a scope, forms made by
// code with a real window, a library button class for the modal button rule, and a heap-block
// counter for the leak tests.
#pragma once

#include <windows.h>

#include <string>

#include "core/window_class.h"
#include "forms/form.h"

namespace casement_test {

// Switches run-time creation on for the life of the object and restores the previous value.
class RunTimeScope {
 public:
  explicit RunTimeScope(int on = 1) : saved_(casement::RunTimeCreation) {
    casement::RunTimeCreation = on;
  }
  ~RunTimeScope() { casement::RunTimeCreation = saved_; }

 private:
  int saved_;
};

// A "TForm" window made with plain CreateWindowExA while run-time creation is on; its form.
casement::TForm* RunTimeForm(DWORD exStyle = 0, DWORD style = WS_OVERLAPPEDWINDOW);

// Shows a window without activating it and paints it at once.
void ShowNow(HWND window);

// A library control class superclassing "Button" (ancestor "Button"), standing in for the
// library's own button in the form's button rules. It counts the MSG_COMMAND it receives.
class TTestButton : public casement::TControl {
 public:
  TTestButton();
  static void HandleMessage(TTestButton* button, casement::TMessage& message);
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static casement::TWindowClass WindowClass;

  int Commands = 0;
  // Checked when MSG_COMMAND arrives: whether the form was still visible then.
  HWND Form = nullptr;
  int FormVisibleAtCommand = -1;
};

// A button of the test class on parent, with a "ModalResult" property unless result is 0.
TTestButton* AddButton(casement::TControl& parent, INT_PTR result, int id = 0);

// Whether two USER handles are the same (core/user_handle.h).
using casement::SameUserHandle;

}  // namespace casement_test
