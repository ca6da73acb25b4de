/// @class casement::TRadioButton
/// TRadioButton: one choice of a group. A TControl whose window class "TRadioButton" superclasses
/// the system class "Button" with the style BS_RADIOBUTTON: the system draws the mark, and the
/// library keeps the group. The radio buttons with one Parent form one group, whatever other
/// controls lie between them and whatever WS_GROUP says: checking one (by a click, space, an arrow
/// key or Checked) unchecks the others. The system's automatic radio style would instead uncheck
/// the automatic radio buttons of the dialog group around it (siblings up to the next WS_GROUP,
/// skipping hidden and disabled ones, library objects or not).
///
/// The arrow keys on a focused radio button move the focus to the previous (Left, Up) or next
/// (Right, Down) radio button of the group in the parent's Controls order, wrapping around and
/// skipping those without a window or whose window is disabled or hidden, and check it as a
/// dialog does.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on
///   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
///   MSG_LINKED       the mirror: BS_RADIOBUTTON as the button type (a window made at run time
///                    without it gets it), BM_SETCHECK with Checked (a checked one unchecks the
///                    group), WM_SETFONT with Font
///   MSG_COMMAND      BN_CLICKED reflected by the parent checks the button and, when it was not
///                    checked, raises OnClick; passed on
///   MSG_CTLCOLOR     WM_CTLCOLORSTATIC reflected: Font.Color on Color, the result Color's brush
///   WM_KEYDOWN       arrow keys move within the group (not passed on); other keys passed on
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

class TRadioButton : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// An unchecked radio button without window: WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP |
  /// BS_RADIOBUTTON, 113 x 17, enabled, shown, the button-face colour, TabStop from WS_TABSTOP.
  TRadioButton();
  /// Leaves the group, then PopupMenu and Font go, then the control part destroys the window.
  ~TRadioButton();
  TRadioButton(const TRadioButton&) = delete;
  TRadioButton& operator=(const TRadioButton&) = delete;

  /// The class name, "TRadioButton".
  static std::string TypeName() { return "TRadioButton"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// "Tahoma", 8 points; its Color is the text colour.
  TFont Font;
  /// Shown on a right click once its Window is set.
  TPopupMenu PopupMenu;

  /// -1 checked, 0 not: BM_GETCHECK / BM_SETCHECK. Writing non-zero also unchecks every other
  /// TRadioButton of the same Parent. Writing raises no OnClick. (The system button gives a
  /// checked radio button WS_TABSTOP and takes it from an unchecked one.)
  int Checked();
  void Checked(int value);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TRadioButton" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TRadioButton" class: binds each window to its object and hands
  /// the object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TRadioButton* radioButton, TMessage& message);
  /// CallWindowProcA of the system button procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// When a click, space or an arrow key checked the button (it was not checked before); a click
  /// on a checked radio button raises nothing.
  void (*OnClick)(TRadioButton* sender) = nullptr;

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step, once the radio button has its window (made by code or at run time):
  /// PopupMenu's Window and Font's ParentWindow become its window.
  void AttachWindow();
  void SendMirror();
  void HandleClicked(TMessage& message);
  void HandleKeyDown(TMessage& message);
  /// The record and the window, nothing else (BM_SETCHECK runs no handler of the application).
  void SetCheck(bool checked);
  void UncheckGroup();
  /// What the user's choice does: checks an unchecked button, its group follows, OnClick runs.
  void Choose();
  /// The next radio button of the group that can take the focus, `step` (+1 or -1) at a time;
  /// null when there is none but this one.
  TRadioButton* Neighbour(int step) const;

  int Checked_ = 0;
};

/// @}
}  // namespace casement
