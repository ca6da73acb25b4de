// Message handling shared by the controls that superclass a system class (TButton, TListView,
// TStatusBar, TProgressBar).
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

// WM_RBUTTONDOWN reaching a control: the popup menu, when it has a handle, shows at the click
// point (lParam, client coordinates of the control). The menu's own modal loop runs handlers that
// may free the control or destroy its window: nothing of the control is touched after it, and the
// message goes to `defaultHandler` only while the window exists.
void HandleControlRightButton(const TControl& control, TPopupMenu& popupMenu, TMessage& message,
                              void (*defaultHandler)(TMessage&));

}  // namespace detail
}  // namespace casement
