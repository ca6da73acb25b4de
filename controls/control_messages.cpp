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

bool ShowControlPopupMenu(TControl& control, TPopupMenu& popupMenu, const TMessage& m) {
  if (popupMenu.Handle()) {
    POINT point{static_cast<LONG>(static_cast<short>(LOWORD(m.LParam))),
                static_cast<LONG>(static_cast<short>(HIWORD(m.LParam)))};
    control.ClientToScreen(point);
    popupMenu.Popup(point.x, point.y);
  }
  return IsWindow(m.Wnd) != FALSE;
}

void ForwardTabToParent(const TControl& control, const TMessage& m) {
  if (LOWORD(m.WParam) == '\t' && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
      control.Parent())
    PostMessageA(control.Parent()->Handle(), WM_CHAR, m.WParam, m.LParam);
}

LRESULT ControlColorReply(TControl& control, const TFont& font, const TMessage& m) {
  const auto dc = reinterpret_cast<HDC>(m.WParam);
  SetTextColor(dc, font.Color());
  SetBkColor(dc, control.Color());
  return reinterpret_cast<LRESULT>(control.BrushHandle());
}

}  // namespace detail
}  // namespace casement
