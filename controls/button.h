/// @class casement::TButton
/// TButton: the push button. A TControl whose window class "TButton" superclasses the system class
/// "Button": a copy of it with the library's class window procedure and one more pointer of window
/// extra memory for the object. Messages the button does not consume go to the system button
/// procedure, looked up once when the class is registered.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on
///   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
///   MSG_LINKED       WM_SETFONT with Font
///   MSG_COMMAND      BN_CLICKED reflected by the parent raises OnClick; passed on
///   WM_RBUTTONDOWN   shows PopupMenu at the click point; passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick;
///                    otherwise reflected to the child window in lParam as MSG_COMMAND
///   WM_SETCURSOR     over its own client area: SetCursor(Cursor), not passed on
///   WM_SETFOCUS      becomes the parent's ActiveControl and takes BS_DEFPUSHBUTTON (the other
///                    buttons of its form give it up); passed on
///   WM_KILLFOCUS     gives BS_DEFPUSHBUTTON up, except that the form's Default button keeps or
///                    gets it back when the focus goes to a window that is no push button;
///                    passed on
///   WM_CHAR          Tab without Ctrl and Alt is also posted to the parent window; passed on
///   MSG_BUTTON_ROLE  answers kButtonRole plus kDefaultRole and kCancelRole; not passed on
///   WM_DESTROY       also removes the "ModalResult" property the button wrote
/// </pre>
/// Events: OnClick.
///
/// Forms read the window property "ModalResult" of a clicked button while they are shown modally;
/// the ModalResult property of the button writes and reads it.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>

#include "core/control.h"
#include "core/message.h"
#include "core/linking.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup controls
/// @{

struct TWindowClass;

/// Asked of the library controls of a form (by the form's keyboard handling and by the buttons
/// themselves): a TButton answers kButtonRole, with kDefaultRole when its Default is set and
/// kCancelRole when its Cancel is set; every other window answers 0.
constexpr UINT MSG_BUTTON_ROLE = 0x80C0;
/// The answer of every TButton.
constexpr LRESULT kButtonRole = 1;
/// Added while the button's Default is set.
constexpr LRESULT kDefaultRole = 2;
/// Added while the button's Cancel is set.
constexpr LRESULT kCancelRole = 4;

class TButton : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A plain push button without window: WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
  /// WS_TABSTOP, 75 x 25, enabled, shown, the button-face colour, TabStop from WS_TABSTOP.
  TButton();
  /// PopupMenu, Font and Cursor go first, then the control part destroys the window.
  ~TButton() = default;

  /// The class name, "TButton".
  static std::string TypeName() { return "TButton"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;
  /// "Tahoma", 8 points.
  TFont Font;
  /// Shown on a right click once its Window is set.
  TPopupMenu PopupMenu;

  /// The form's default button: Enter on the form clicks it unless another push button has the
  /// focus, and it is drawn with BS_DEFPUSHBUTTON (BM_SETSTYLE) while no other push button has the
  /// focus. Without a window only the stored Style changes. When several buttons of a form are
  /// Default, the first in tab order serves.
  int Default() const { return Default_; }
  void Default(int value);
  /// The form's cancel button: Esc on the form clicks it. The first in tab order serves.
  int Cancel() const { return Cancel_; }
  void Cancel(int value) { Cancel_ = value; }
  /// The window property "ModalResult" that a modal form takes as its result when the button is
  /// clicked. With a window: GetPropA / SetPropA (0 removes it). Without one the value is kept and
  /// written when the window is made (a value of 0 then leaves the window as it is).
  int ModalResult() const;
  void ModalResult(int value);

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Raises OnClick; sends no message.
  void Click();

  /// The first button among the descendants of root (Controls order, depth first) whose
  /// MSG_BUTTON_ROLE answer has `role` and whose window is enabled and visible; null when none.
  static HWND FindRoleButton(TControl* root, LRESULT role);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TButton" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TButton" class: binds each window to its object and hands the
  /// object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TButton* button, TMessage& message);
  /// CallWindowProcA of the system button procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// A click: the parent reflected BN_CLICKED, or Click was called.
  void (*OnClick)(TButton* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step, once the button has its window (made by code or at run time): PopupMenu's
  /// Window and Font's ParentWindow become the button's window, so menu commands arrive here and
  /// the font (sent at once) follows later changes.
  void AttachWindow();
  void HandleSetFocus(TMessage& message);
  void HandleKillFocus(TMessage& message);
  /// Every button of this button's form takes BS_DEFPUSHBUTTON when it is focused_push, or, with
  /// focused_push null, when it is Default; the others give it up.
  void ShowDefaultHighlight(HWND focused_push);

  int Default_ = 0;
  int Cancel_ = 0;
  int ModalResult_ = 0;
};

/// @}
}  // namespace casement
