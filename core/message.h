/// @file
/// The message record handed to message handlers, and the library's private messages.
/// @ingroup core
#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup core
/// @{

class TControl;

/// One message as a handler sees it: the window procedure's parameters, the result it will return
/// and the object the message is for.
struct TMessage {
  /// The window the message was sent to.
  HWND Wnd;
  /// The message.
  UINT Msg;
  /// Its wParam.
  WPARAM WParam;
  /// Its lParam.
  LPARAM LParam;
  LRESULT Result;    // what the window procedure returns; 0 on entry
  TControl* Sender;  // the object the message is for, when known
};

/// Messages exchanged among the library's windows.
enum : UINT {
  MSG_LINKED = 0x8001,        // the window was just bound to its object
  MSG_COMMAND = 0x8002,       // WM_COMMAND reflected: wParam notification code, lParam control id
  MSG_NOTIFY = 0x8003,        // WM_NOTIFY reflected: wParam NMHDR code, lParam the NMHDR
  MSG_CTLCOLOR = 0x8004,      // WM_CTLCOLOR* reflected: wParam the DC, lParam the control window
  MSG_HSCROLL = 0x8005,       // WM_HSCROLL reflected: wParam scroll code, lParam position
  MSG_VSCROLL = 0x8006,       // WM_VSCROLL reflected
  MSG_OWNERDRAW = 0x8007,     // WM_MEASUREITEM / WM_DRAWITEM reflected with their parameters
  MSG_DESIGN_MOUSE = 0x8009,  // mouse input of a child in design mode, sent to its parent
  MSG_DESIGN_KEY = 0x8010,    // keyboard input of a child in design mode
  MSG_MNEMONIC = 0x8011,      // Alt+wParam that no menu took, offered by the form: non-zero taken
};

/// @}
}  // namespace casement
