// Message handling shared by the controls that superclass a system class (TButton, TListView,
// TCheckBox, TRadioButton).
#pragma once

#include <windows.h>

#include "core/message.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace casement {

class TControl;

namespace detail {

// WM_COMMAND reaching a control. With lParam 0 (a menu or accelerator command) the popup menu's
// item with that command (TPopupMenu::Find, sub-menus included) raises its OnClick, and the
// result is 0; 0xFFFF is no command. Otherwise the notification came from a child window of the
// control and is reflected to it as MSG_COMMAND (notification code, identifier); the result is
// that call's.
LRESULT HandleControlCommand(const TPopupMenu& popupMenu, const TMessage& message);

// WM_SETCURSOR over the control's own client area: SetCursor(cursor) when it has a handle, and
// the previous cursor (0 when nothing was set) as the result. Returns false, changing nothing,
// for any other window or hit-test code: the message is then passed on.
bool HandleControlCursor(const TCursor& cursor, TMessage& message);

// WM_RBUTTONDOWN: shows the control's popup menu, when it has a menu, at the click point. The
// menu's own loop runs handlers that may free the control and destroy its window: the result
// says whether the window still exists, so the caller knows whether to pass the message on.
bool ShowControlPopupMenu(TControl& control, TPopupMenu& popupMenu, const TMessage& message);

// WM_CHAR: a Tab without Ctrl and Alt is also posted to the control's parent window, whose focus
// rule moves on to the next tab stop (Ctrl+Tab and Alt+Tab belong to others). Nothing without a
// parent object.
void ForwardTabToParent(const TControl& control, const TMessage& message);

// MSG_CTLCOLOR (WM_CTLCOLORSTATIC or WM_CTLCOLORBTN reflected by the parent) for a control that
// draws its text on its own background: the font's colour as text colour and the control's Color
// as background colour of the context in wParam; the result is the control's brush.
LRESULT ControlColorReply(TControl& control, const TFont& font, const TMessage& message);

}  // namespace detail
}  // namespace casement
