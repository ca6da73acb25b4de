/// @file
/// Message handling shared by the controls that superclass a system class (TButton, TListView,
/// TStatusBar, TProgressBar, TEdit, TLabel, TGroupBox, TCheckBox, TRadioButton, TComboBox,
/// TListBox).
/// @ingroup controls
#pragma once

#include <windows.h>

#include "core/control.h"
#include "core/message.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "menus/popup_menu.h"

namespace casement {
/// @addtogroup controls
/// @{

class TControl;

namespace detail {

/// WM_COMMAND reaching a control. With lParam 0 (a menu or accelerator command) the popup menu's
/// item with that command (TPopupMenu::Find, sub-menus included) raises its OnClick, and the
/// result is 0; 0xFFFF is no command. Otherwise the notification came from a child window of the
/// control and is reflected to it as MSG_COMMAND (notification code, identifier); the result is
/// that call's.
LRESULT HandleControlCommand(const TPopupMenu& popupMenu, const TMessage& message);

/// WM_NOTIFY from a child window, reflected to the window that sent it (NMHDR hwndFrom) as
/// MSG_NOTIFY (NMHDR code, the NMHDR) unless it is a library control that does not act on that
/// code (TWindowClass::ReflectsNotification); the result is that call's, or 0. Without its NMHDR
/// (lParam 0) the message answers 0 and goes nowhere.
LRESULT ReflectNotify(const TMessage& message);

/// WM_CTLCOLOR* from a child window, reflected to it (lParam) as MSG_CTLCOLOR (the DC, the child):
/// the result, a brush or 0, is that call's.
LRESULT ReflectControlColor(const TMessage& message);

/// The answer of a control to MSG_CTLCOLOR for its own window: text in `textColor` on the
/// control's Color (SetTextColor, SetBkColor on the DC in wParam), the control's BrushHandle as
/// the result.
void AnswerControlColor(TControl& control, COLORREF textColor, TMessage& message);

/// WM_SETCURSOR over the control's own client area: SetCursor(cursor) when it has a handle, and
/// the previous cursor (0 when nothing was set) as the result. Returns false, changing nothing,
/// for any other window or hit-test code: the message is then passed on.
bool HandleControlCursor(const TCursor& cursor, TMessage& message);

/// WM_RBUTTONDOWN reaching a control: the popup menu, when it has a handle, shows at the click
/// point (lParam, client coordinates of the control). The menu's own modal loop runs handlers that
/// may free the control or destroy its window: nothing of the control is touched after it, and the
/// message goes to `defaultHandler` only while the window exists.
void HandleControlRightButton(const TControl& control, TPopupMenu& popupMenu, TMessage& message,
                              void (*defaultHandler)(TMessage&));

/// WM_CONTEXTMENU of the control's own window while popupMenu has items: the menu is shown at the
/// point in lParam (screen coordinates) or, from the keyboard (lParam -1), under the control's
/// left end, and true is returned with result 0. Otherwise returns false, changing nothing: the
/// message is then passed on (a system edit shows its own menu). The menu's loop dispatches
/// messages; its handlers may end the control.
bool HandleControlContextMenu(TControl& control, TPopupMenu& popupMenu, TMessage& message);

/// WM_CHAR of Tab without Ctrl and Alt, in a control with a parent object: posted to the parent's
/// window (which moves the focus) and true is returned. Otherwise false.
bool PassTabToParent(const TControl& control, const TMessage& message);

/// WM_CTLCOLOR* for a control that honours it (reflected by the parent as MSG_CTLCOLOR, or sent by
/// a child window the system control made for itself): SetBkColor with the control's Color and
/// SetTextColor with textColor on the DC; the result is the control's BrushHandle.
LRESULT HandleControlColor(TControl& control, COLORREF textColor, HDC dc);

/// The attach step's font: `window` becomes the font's ParentWindow, which sends it the font,
/// unless it is already (MSG_LINKED gave a window made by code its font and made it the font's
/// ParentWindow), so the window gets the font once.
void AttachFont(TFont& font, HWND window);

/// WM_SETFOCUS: the control becomes its parent's ActiveControl, from where the parent moves the
/// focus on Tab.
void TakeActiveControl(TControl& control);

}  // namespace detail
/// @}
}  // namespace casement
