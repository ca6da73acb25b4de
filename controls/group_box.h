/// @class casement::TGroupBox
/// TGroupBox: a frame with a caption around other controls. A TControl whose window class
/// "TGroupBox" superclasses the system class "Button" with BS_GROUPBOX. Messages the group box does
/// not consume go to the system button procedure, looked up once when the class is registered.
///
/// A group box parents controls as a form does: their notifications reach it, and it passes them
/// back to the child that sent them, so a button or check box inside raises its own events.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on
///   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
///   MSG_LINKED       WM_SETFONT with Font
///   WM_COMMAND       from a child window: reflected to it as MSG_COMMAND (notification code,
///                    identifier); lParam 0: the PopupMenu item with that command raises its
///                    OnClick
///   WM_NOTIFY        reflected to the sender (NMHDR hwndFrom) as MSG_NOTIFY
///   WM_CTLCOLOR*     reflected to the child (lParam) as MSG_CTLCOLOR
///   MSG_CTLCOLOR     its own WM_CTLCOLORSTATIC reflected by the parent: Font's colour on Color,
///                    BrushHandle as the answer
///   WM_SIZE          Realign of the children, then passed on
///   WM_CONTEXTMENU   shows PopupMenu when it has a menu; otherwise passed on
/// </pre>
/// Events: none of its own.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>

#include "core/control.h"
#include "core/linking.h"
#include "core/message.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup controls
/// @{

struct TWindowClass;

class TGroupBox : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A group box without window: WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_GROUPBOX;
  /// 185 x 105, enabled, shown, the button-face colour, no tab stop.
  TGroupBox();
  /// PopupMenu and Font go first, then the control part destroys the window (and with it the
  /// windows of the controls inside; their objects stay the application's).
  ~TGroupBox() = default;

  /// The class name, "TGroupBox".
  static std::string TypeName() { return "TGroupBox"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// "Tahoma", 8 points; its Color is the caption colour.
  TFont Font;
  /// Shown on WM_CONTEXTMENU once its Window is set.
  TPopupMenu PopupMenu;

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TGroupBox" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TGroupBox" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TGroupBox* groupBox, TMessage& message);
  /// CallWindowProcA of the system button procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step: PopupMenu's Window and Font's ParentWindow become the group box's window.
  void AttachWindow();
};

/// @}
}  // namespace casement
