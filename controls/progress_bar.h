/// @class casement::TProgressBar
/// TProgressBar: the progress bar. A TControl whose window class "TProgressBar" superclasses the
/// common-controls class "msctls_progress32" (a copy of it with the library's class window
/// procedure and one more pointer of window extra memory). Messages the progress bar does not
/// consume go to the system progress-bar procedure, looked up once when the class is registered.
///
/// The object keeps the range, position and step, and the control keeps them too once it exists:
/// the getters read the control, the setters write both. Without a window the object does the
/// control's arithmetic itself, so a bar stepped before its window shows the same position after.
///
/// Messages the handler acts on:
/// <pre>
///   WM_CREATE        binds the object to its window, then passed on; a window made at run time
///                    then gets the properties below
///   WM_DESTROY       passed on, so the control frees its state; then frees an object its window
///                    owns (run-time creation)
///   MSG_LINKED       the properties: PBM_SETRANGE32, PBM_SETSTEP, PBM_SETPOS, and PBM_SETMARQUEE
///                    while Marquee is true
///   WM_RBUTTONDOWN   shows PopupMenu at the click point; passed on
///   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick
///   WM_SETCURSOR     over its own client area: SetCursor(Cursor), not passed on
/// </pre>
/// Events: none.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>

#include "core/control.h"
#include "core/linking.h"
#include "core/message.h"
#include "graphics/cursor.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup controls
/// @{

struct TWindowClass;

class TProgressBar : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A progress bar without window: WS_CHILD | WS_CLIPSIBLINGS, 150 x 17, shown, enabled, range
  /// 0 to 100, position 0, step 10, neither smooth nor marquee.
  TProgressBar();
  /// PopupMenu and Cursor go first, then the control part destroys the window.
  ~TProgressBar() = default;

  /// The class name, "TProgressBar".
  static std::string TypeName() { return "TProgressBar"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The range (PBM_SETRANGE32 with both ends; read with PBM_GETRANGE). A Min above Max, or a Max
  /// below Min, is refused and changes nothing; Min equal to Max is an empty range. A position
  /// outside the new range moves to its nearest end.
  int Min();
  void Min(int value);
  /// The upper end of the range.
  int Max();
  void Max(int value);
  /// PBM_SETPOS / PBM_GETPOS; a value outside [Min, Max] goes to the nearest end.
  int Position();
  void Position(int value);
  /// What StepIt adds (PBM_SETSTEP / PBM_GETSTEP); negative steps go backwards.
  int Step();
  void Step(int value);
  /// PBS_SMOOTH: a continuous bar instead of blocks.
  int Smooth();
  void Smooth(int value);
  /// PBS_MARQUEE, and PBM_SETMARQUEE to start or stop the animation (the control's own interval):
  /// a moving block that shows activity, not a position. The control drops positions meanwhile;
  /// Position keeps the object's, and the control gets it back when the marquee stops.
  int Marquee();
  void Marquee(int value);
  /// Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;
  /// Shown on a right click once its Window is set.
  TPopupMenu PopupMenu;

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// PBM_STEPIT: Position advances by Step; past Max it starts over from Min by what it went past
  /// (before Min, for a negative step, from Max), as the control does. An empty range keeps Min.
  void StepIt();
  /// PBM_DELTAPOS: Position advances by delta, stopping at the ends of the range.
  void StepBy(int delta);

  //@}
  // --- window class -------------------------------------------------------------------------
  /// @name Window class
  //@{

  /// Registers "TProgressBar" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  /// The window procedure of the "TProgressBar" class: binds each window to its object and hands
  /// the object's messages to HandleMessage (core/window_class.h).
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  /// Acts on one message of the object's window (the class description lists the messages it
  /// acts on) and passes the others to DefaultHandler.
  static void HandleMessage(TProgressBar* progressBar, TMessage& message);
  /// CallWindowProcA of the system progress-bar procedure.
  static void DefaultHandler(TMessage& message);
  /// The class's description for registration and dispatch: its name, the system class it
  /// superclasses (if any), its procedures.
  static TWindowClass WindowClass;  // core/window_class.h

  //@}
 private:
  friend struct TWindowClass;

  /// The attach step: PopupMenu's Window becomes the bar's window. Run-time creation links the
  /// object before the system procedure's WM_CREATE, which would drop what it was given: the
  /// properties then wait for HandleCreate.
  void AttachWindow();
  void HandleCreate(TMessage& message);
  void SendProperties();
  void SetStyleBit(DWORD bit, int on);
  /// Position_ within [Min_, Max_].
  void Clamp();

  int Min_ = 0;
  int Max_ = 100;
  int Position_ = 0;
  int Step_ = 10;
  int Marquee_ = 0;
  /// Run-time creation: the properties go to the control once its WM_CREATE has run.
  bool GiveAfterCreate_ = false;
};

/// @}
}  // namespace casement
