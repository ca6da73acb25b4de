// Message handling shared by the controls that superclass a system class (TButton, TListView,
// TComboBox, TListBox).
#pragma once

#include <windows.h>

#include "core/control.h"
#include "core/message.h"
#include "graphics/cursor.h"
#include "menus/popup_menu.h"

namespace casement {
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

// WM_CTLCOLOR* for a control that honours it (reflected by the parent as MSG_CTLCOLOR, or sent by
// a child window the system control made for itself): SetBkColor with the control's Color and
// SetTextColor with textColor on the DC; the result is the control's BrushHandle.
LRESULT HandleControlColor(TControl& control, COLORREF textColor, HDC dc);

// WM_CONTEXTMENU: shows popupMenu, when it has items, at the message's screen point, or under
// the control's left end for the keyboard's point (-1, -1); the result is 0. Returns false,
// changing nothing, for an empty menu: the message is then passed on. The menu's loop dispatches
// messages whose handlers may free the control: nothing of it is touched after.
bool HandleControlContextMenu(TControl& control, TPopupMenu& popupMenu, TMessage& message);

// WM_SETFOCUS: the control becomes its parent's ActiveControl, from where the parent moves the
// focus on Tab.
void TakeActiveControl(TControl& control);

// WM_CHAR: a Tab without Ctrl and Alt is also posted to the parent window, which moves the focus
// to the next tab stop.
void PassTabToParent(TControl& control, const TMessage& message);

}  // namespace detail
}  // namespace casement
