// TButton: the push button. A TControl whose window class "TButton" superclasses the system class
// "Button": a copy of it with the library's class window procedure and one more pointer of window
// extra memory for the object. Messages the button does not consume go to the system button
// procedure, looked up once when the class is registered.
//
// Messages the handler acts on:
//   WM_CREATE        binds the object to its window, then passed on
//   WM_DESTROY       frees an object its window owns (run-time creation); never passed on
//   MSG_LINKED       WM_SETFONT with Font
//   MSG_COMMAND      BN_CLICKED reflected by the parent raises OnClick; passed on
//   WM_RBUTTONDOWN   shows PopupMenu at the click point; passed on
//   WM_COMMAND       lParam 0: the PopupMenu item with that command raises its OnClick;
//                    otherwise reflected to the child window in lParam as MSG_COMMAND
//   WM_SETCURSOR     over its own client area: SetCursor(Cursor), not passed on
//   WM_SETFOCUS      becomes the parent's ActiveControl and takes BS_DEFPUSHBUTTON; passed on
//   WM_KILLFOCUS     gives BS_DEFPUSHBUTTON up; passed on
//   WM_CHAR          Tab without Ctrl and Alt is also posted to the parent window; passed on
// Events: OnClick.
//
// Forms read the window property "ModalResult" of a clicked button while they are shown modally;
// the application sets it with SetPropA, the library never writes it.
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

struct TWindowClass;

class TButton : public TControl {
 public:
  // --- construction -------------------------------------------------------------------------

  // A plain push button without window: WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN |
  // WS_TABSTOP, 75 x 25, enabled, shown, the button-face colour, TabStop from WS_TABSTOP.
  TButton();
  // PopupMenu, Font and Cursor go first, then the control part destroys the window.
  ~TButton() = default;

  static std::string TypeName() { return "TButton"; }

  // --- properties ---------------------------------------------------------------------------

  // Set while the mouse is over the client area; the system arrow at first.
  TCursor Cursor;
  // "Tahoma", 8 points.
  TFont Font;
  // Shown on a right click once its Window is set.
  TPopupMenu PopupMenu;

  // --- operations ---------------------------------------------------------------------------

  // Raises OnClick; sends no message.
  void Click();

  // --- window class -------------------------------------------------------------------------

  // Registers "TButton" unless the module has it; a failure is silent.
  static void RegisterWindowClass();
  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void HandleMessage(TButton* button, TMessage& message);
  // CallWindowProcA of the system button procedure.
  static void DefaultHandler(TMessage& message);
  static TWindowClass WindowClass;  // core/window_class.h

  // --- event slots --------------------------------------------------------------------------

  void (*OnClick)(TButton* sender) = nullptr;

 private:
  friend struct TWindowClass;

  // The attach step, once the button has its window (made by code or at run time): PopupMenu's
  // Window and Font's ParentWindow become the button's window, so menu commands arrive here and
  // the font (sent at once) follows later changes.
  void AttachWindow();
  void HandleRightButtonDown(TMessage& message);
  void HandleSetFocus(TMessage& message);
  void HandleKillFocus(TMessage& message);
  void HandleChar(TMessage& message);
};

}  // namespace casement
