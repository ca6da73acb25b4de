#include "controls/control_messages.h"

#include "core/control.h"
#include "menus/menu_item.h"

namespace casement {
namespace detail {

LRESULT HandleControlCommand(const TPopupMenu& popupMenu, const TMessage& m) {
  if (m.LParam)
    return SendMessageA(reinterpret_cast<HWND>(m.LParam), MSG_COMMAND, HIWORD(m.WParam),
                        LOWORD(m.WParam));
  const int id = LOWORD(m.WParam);
  if (id == 0xFFFF) return 0;
  TMenuItem* item = popupMenu.Find(id);
  if (item && item->OnClick) item->OnClick(item);
  return 0;
}

bool HandleControlCursor(const TCursor& cursor, TMessage& m) {
  // Wine may hand one window's handle zero-extended in one place and sign-extended in another.
  if (CanonicalWindow(reinterpret_cast<HWND>(m.WParam)) != CanonicalWindow(m.Wnd) ||
      LOWORD(m.LParam) != HTCLIENT)
    return false;
  m.Result = cursor.Handle() ? reinterpret_cast<LRESULT>(SetCursor(cursor.Handle())) : 0;
  return true;
}

void HandleControlRightButton(const TControl& control, TPopupMenu& popupMenu, TMessage& m,
                              void (*defaultHandler)(TMessage&)) {
  if (popupMenu.Handle()) {
    POINT point{static_cast<LONG>(static_cast<short>(LOWORD(m.LParam))),
                static_cast<LONG>(static_cast<short>(HIWORD(m.LParam)))};
    control.ClientToScreen(point);
    popupMenu.Popup(point.x, point.y);
  }
  if (IsWindow(m.Wnd)) defaultHandler(m);
}

}  // namespace detail
}  // namespace casement
