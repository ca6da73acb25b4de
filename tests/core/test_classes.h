// Minimal control classes for tests of the shared class machinery (registration, refusal,
// design-mode policies). TTestControl<Id> is a class of its own for each Id: its class window
// procedure forwards to the description in Class, its handler binds at WM_CREATE and passes every
// message on, and its constructor records Class as its class.
//
//   static TWindowClass desc =
//       TWindowClass::Of<TTestControl<1>>("CasementTestOne", &TTestControl<1>::ClassWndProc);
//   TTestControl<1>::Class = &desc;
//   desc.Register("CasementTestOne");
#pragma once

#include <windows.h>

#include <map>

#include "core/control.h"
#include "core/window_class.h"

namespace casement_test {

template <int Id>
class TTestControl : public casement::TControl {
 public:
  TTestControl() : TControl("", "", "", 0, 0, 0, 0, 0, 0, nullptr) { RecordClass(*Class); }

  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Class->Dispatch(window, message, wParam, lParam);
  }
  static void HandleMessage(TTestControl* control, casement::TMessage& m) {
    ++Handled[m.Msg];
    if (m.Msg == WM_CREATE) Class->Bind(control, m.Wnd);
    Class->DefaultHandler(m);
  }

  // The description the procedure, the handler and new objects use.
  static const casement::TWindowClass* Class;
  // How often the handler was given each message.
  static std::map<UINT, int> Handled;
};

template <int Id>
const casement::TWindowClass* TTestControl<Id>::Class = nullptr;
template <int Id>
std::map<UINT, int> TTestControl<Id>::Handled;

}  // namespace casement_test
