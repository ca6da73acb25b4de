/// @class casement::TCheckBox
/// TCheckBox: a box with a text that the user ticks. A TControl whose window class "TCheckBox"
/// superclasses the system class "Button" with an automatic check box style: BS_AUTOCHECKBOX, or
/// BS_AUTO3STATE while AllowGrayed is on. The system procedure changes the state on every click
/// (mouse, space, BM_CLICK) before it sends BN_CLICKED, also on a parent that reflects nothing; the
/// object reads the state from the window and raises OnClick when the parent reflects the click.
///
/// A click moves the state on as the system's automatic styles do: unchecked -> checked ->
/// unchecked, and with AllowGrayed unchecked -> checked -> grayed -> unchecked.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on
///   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
///   MSG_LINKED       the mirror: the check box style of the button type (a window made at run time
///                    without it gets it), BM_SETCHECK with State, WM_SETFONT with Font
///   MSG_COMMAND      BN_CLICKED reflected by the parent raises OnClick; passed on
///   MSG_CTLCOLOR     WM_CTLCOLORSTATIC reflected: Font.Color on Color, the result Color's brush
///   WM_RBUTTONDOWN   shows PopupMenu at the click point; passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick;
///                    otherwise reflected to the child window in lParam as MSG_COMMAND
///   WM_SETFOCUS      becomes the parent's ActiveControl; passed on
///   WM_CHAR          Tab without Ctrl and Alt is also posted to the parent window; passed on
/// </pre>
/// Events: OnClick.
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

class TCheckBox : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// An unchecked check box without window: WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP |
  /// BS_AUTOCHECKBOX, 97 x 17, enabled, shown, the button-face colour, TabStop from WS_TABSTOP,
  /// the box left of the text.
  TCheckBox();
  /// PopupMenu and Font go first, then the control part destroys the window.
  ~TCheckBox() = default;

  /// The class name, "TCheckBox".
  static std::string TypeName() { return "TCheckBox"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// "Tahoma", 8 points; its Color is the text colour.
  TFont Font;
  /// Shown on a right click once its Window is set.
  TPopupMenu PopupMenu;

  /// -1 when State is checked, 0 otherwise; writing sets State to checked (non-zero) or
  /// unchecked (zero).
  int Checked();
  void Checked(int value);
  /// 0 unchecked, 1 checked, 2 grayed (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE):
  /// BM_GETCHECK / BM_SETCHECK. Another value, and grayed while AllowGrayed is off, is refused
  /// and changes nothing. Writing raises no OnClick.
  int State();
  void State(int value);
  /// Whether a click may make the box grayed: BS_AUTO3STATE instead of BS_AUTOCHECKBOX in Style.
  /// Turning it off makes a grayed box unchecked.
  int AllowGrayed();
  void AllowGrayed(int value);
  /// Which side of the box the text is on: 1 (the default) right of the box, 0 left of it
  /// (BS_LEFTTEXT, also named BS_RIGHTBUTTON, in Style). Another value is refused.
  int Alignment();
  void Alignment(int value);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TCheckBox" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TCheckBox" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TCheckBox* checkBox, TMessage& message);
  /// CallWindowProcA of the system button procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// After a click changed the state (read State for the new one).
  void (*OnClick)(TCheckBox* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step, once the check box has its window (made by code or at run time):
  /// PopupMenu's Window and Font's ParentWindow become its window.
  void AttachWindow();
  void SendMirror();
  void HandleClicked(TMessage& message);

  /// The state while there is no window, and the last one read from or written to the window.
  int State_ = BST_UNCHECKED;
};

/// @}
}  // namespace casement
