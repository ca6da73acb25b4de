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

LRESULT HandleControlColor(TControl& control, COLORREF textColor, HDC dc) {
  SetBkColor(dc, control.Color());
  SetTextColor(dc, textColor);
  return reinterpret_cast<LRESULT>(control.BrushHandle());
}

bool HandleControlContextMenu(TControl& control, TPopupMenu& popupMenu, TMessage& m) {
  if (!popupMenu.Handle() || popupMenu.Count() == 0) return false;
  POINT point{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  if (point.x == -1 && point.y == -1) {
    point = POINT{0, control.Height()};
    control.ClientToScreen(point);
  }
  m.Result = 0;
  popupMenu.Popup(point.x, point.y);
  return true;
}

void TakeActiveControl(TControl& control) {
  if (control.Parent()) control.Parent()->ActiveControl(&control);
}

void PassTabToParent(TControl& control, const TMessage& m) {
  if (LOWORD(m.WParam) == VK_TAB && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
      control.Parent())
    PostMessageA(control.Parent()->Handle(), WM_CHAR, m.WParam, m.LParam);
}

}  // namespace detail
}  // namespace casement
