/*
 * Answers messages that several controls treat alike, and hands messages a parent receives back to
 * the child window they concern. The reflecting functions send a MSG_ message to the child, whose
 * own handler then supplies the result. The functions that return bool leave the default procedure
 * to their caller, while the right-button one calls it itself. Nothing is kept between calls.
 */
#include "controls/control_messages.h"

#include <cstring>

#include "core/control.h"
#include "core/window_class.h"
#include "menus/menu_item.h"

namespace casement {
namespace detail {

LRESULT HandleControlCommand(const TPopupMenu& popupMenu, const TMessage& m) {
  // The packed wParam is split here, so the child finds the notification code alone in wParam, as
  // TComboBox::HandleNotification expects, and the identifier in lParam.
  if (m.LParam)
    return SendMessageA(reinterpret_cast<HWND>(m.LParam), MSG_COMMAND, HIWORD(m.WParam),
                        LOWORD(m.WParam));
  const int id = LOWORD(m.WParam);
  if (id == 0xFFFF) return 0;
  TMenuItem* item = popupMenu.Find(id);
  if (item && item->OnClick) item->OnClick(item);
  return 0;
}

LRESULT ReflectNotify(const TMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  if (!header) return 0;
  // The copy serves only to pick the target and the code; the child gets the original pointer, so
  // it can still read a larger structure that begins with this header.
  NMHDR copy;
  memcpy(&copy, header, sizeof copy);
  return TWindowClass::ReflectsNotification(copy.hwndFrom, copy.code)
             ? SendMessageA(copy.hwndFrom, MSG_NOTIFY, copy.code, m.LParam)
             : 0;
}

LRESULT ReflectControlColor(const TMessage& m) {
  return SendMessageA(reinterpret_cast<HWND>(m.LParam), MSG_CTLCOLOR, m.WParam, m.LParam);
}

void AnswerControlColor(TControl& control, COLORREF textColor, TMessage& m) {
  m.Result = HandleControlColor(control, textColor, reinterpret_cast<HDC>(m.WParam));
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
    // The casts through short keep the sign: a low word of 0xFFFF becomes -1, not 65535.
    POINT point{static_cast<LONG>(static_cast<short>(LOWORD(m.LParam))),
                static_cast<LONG>(static_cast<short>(HIWORD(m.LParam)))};
    control.ClientToScreen(point);
    popupMenu.Popup(point.x, point.y);
  }
  if (IsWindow(m.Wnd)) defaultHandler(m);
}

LRESULT HandleControlColor(TControl& control, COLORREF textColor, HDC dc) {
  // SetBkColor colours only the background behind the text; the returned brush paints the rest.
  SetBkColor(dc, control.Color());
  SetTextColor(dc, textColor);
  return reinterpret_cast<LRESULT>(control.BrushHandle());
}

bool HandleControlContextMenu(TControl& control, TPopupMenu& popupMenu, TMessage& m) {
  if (!popupMenu.Handle() || popupMenu.Count() == 0 ||
      CanonicalWindow(reinterpret_cast<HWND>(m.WParam)) != CanonicalWindow(m.Wnd))
    return false;
  // Screen coordinates can be negative on a monitor left of the primary one: 0xFF38 becomes -200.
  POINT point{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  if (m.LParam == -1) {
    point = POINT{0, control.Height()};
    control.ClientToScreen(point);
  }
  m.Result = 0;
  popupMenu.Popup(point.x, point.y);
  return true;
}

bool PassTabToParent(const TControl& control, const TMessage& m) {
  // GetKeyState is negative while the key is down.
  if (LOWORD(m.WParam) != '\t' || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_CONTROL) < 0 ||
      !control.Parent())
    return false;
  PostMessageA(control.Parent()->Handle(), WM_CHAR, m.WParam, m.LParam);
  return true;
}

void AttachFont(TFont& font, HWND window) {
  if (font.ParentWindow() != window) font.ParentWindow(window);
}

void TakeActiveControl(TControl& control) {
  if (control.Parent()) control.Parent()->ActiveControl(&control);
}

}  // namespace detail
}  // namespace casement
