// TForm: focus and keyboard navigation, keyboard and mouse events, the cursor, capture and cancel
// mode, scrolling, timers, and the measuring and drawing of owner-drawn menu entries.
#include "core/control_watch.h"
#include "core/wide_text.h"
#include "forms/form.h"
#include "forms/form_internal.h"
#include "menus/menu_item.h"

namespace casement {

namespace {

bool KeyHeld(int key) {
  return GetKeyState(key) < 0;
}

// Width of the check-mark column of menu entries.
int CheckMarkWidth() {
  return LOWORD(GetMenuCheckMarkDimensions());
}

// Space between an owner-drawn entry's caption and its shortcut.
constexpr int kShortCutGap = 16;

// Fills the entry in the background colour, then writes the caption at (x, y) with its mnemonic
// underlined (hidden while the system hides keyboard cues) and the shortcut right-aligned before
// the check-mark column's width from the right edge.
void DrawEntryText(HDC dc, const TMenuItem& item, const RECT& entry, int x, int y, bool noCues) {
  ExtTextOutW(dc, x, y, ETO_OPAQUE, &entry, L"", 0, nullptr);
  const int previous_mode = SetBkMode(dc, TRANSPARENT);
  RECT area{x, y, entry.right - CheckMarkWidth(), entry.bottom};
  const std::wstring caption = detail::WideText(item.Caption());
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
            DT_LEFT | DT_TOP | DT_SINGLELINE | (noCues ? DT_HIDEPREFIX : 0));
  const std::wstring keys = detail::WideText(ShortCutText(item.ShortCut()));
  if (!keys.empty())
    DrawTextW(dc, keys.c_str(), static_cast<int>(keys.size()), &area,
              DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SetBkMode(dc, previous_mode);
}

}  // namespace

void TForm::CancelMode(TControl* control) {
  TControlWatch watch(control);
  for (int i = 0; watch.Alive() && i < control->ControlCount(); ++i) {
    TControlWatch child(control->Controls(i));
    if (!child.Alive()) continue;
    SendMessageA(child.Control()->Handle(), WM_CANCELMODE, 0, 0);
    if (child.Alive()) CancelMode(child.Control());
  }
}

// --- focus -----------------------------------------------------------------------------------

void TForm::HandleActivate(TMessage& m) {
  TControlWatch watch(this);
  switch (LOWORD(m.WParam)) {
    case WA_ACTIVE:
    case WA_CLICKACTIVE:
      FocusStart();
      if (watch.Alive() && OnActivate) OnActivate(this);
      break;
    case WA_INACTIVE:
      if (OnDeactivate) OnDeactivate(this);
      break;
  }
  DefaultHandler(m);
}

// The focus passes on to the starting control: the active control when it can take it, else the
// first tab stop. A push button is drawn as the default button once it holds the focus: marked
// before, it would stay marked beside the form's Default button whenever the focus goes
// elsewhere, or nowhere (a hidden form re-activated when its modal loop ends).
void TForm::HandleSetFocus(TMessage& m) {
  TControlWatch watch(this);
  FocusStart();
  if (watch.Alive() && IsPushButton(ActiveControl()) &&
      SameUserHandle(GetFocus(), ActiveControl()->Handle()))
    SendMessageA(ActiveControl()->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  DefaultHandler(m);
}

// As in a system dialog: lParam non-zero names the window to focus in wParam; otherwise wParam 0
// moves to the next tab stop and any other value to the previous one.
void TForm::HandleNextDialogControl(TMessage& m) {
  TControlWatch watch(this);
  if (m.LParam) {
    const HWND target = CanonicalWindow(reinterpret_cast<HWND>(m.WParam));
    if (target && IsChild(m.Wnd, target)) FocusWindow(target);
  } else if (HWND next = NextTabStop(TabOrigin(), m.WParam != 0)) {
    FocusWindow(next);
  }
  if (watch.Alive()) DefaultHandler(m);
}

// The library's own tracking: written through TControl, so it is no choice of the application.
void TForm::FollowFocus(TControl* focused) {
  if (focused && focused->Handle() && SameUserHandle(GetFocus(), focused->Handle()))
    TControl::ActiveControl(focused);
}

// Tab moves the focus to the next tab stop that can take it (Shift+Tab to the previous one), and
// ActiveControl follows the focus; space clicks an active button that is enabled and visible;
// then OnKeyPress.
void TForm::HandleChar(TMessage& m) {
  const WORD key = LOWORD(m.WParam);
  TControlWatch watch(this);
  if (key == VK_TAB && !KeyHeld(VK_MENU) && !KeyHeld(VK_CONTROL) && ActiveControl()) {
    if (HWND next = NextTabStop(TabOrigin(), KeyHeld(VK_SHIFT))) FocusWindow(next);
  }
  if (watch.Alive() && key == VK_SPACE && !KeyHeld(VK_CONTROL) && IsButton(ActiveControl())) {
    const HWND button = ActiveControl()->Handle();
    if (IsWindowEnabled(button) && IsWindowVisible(button)) SendMessageA(button, BM_CLICK, 0, 0);
  }
  if (watch.Alive() && OnKeyPress) OnKeyPress(this, static_cast<char>(m.WParam & 0xFF));
  DefaultHandler(m);
}

// --- keyboard and mouse ----------------------------------------------------------------------

void TForm::HandleKey(TMessage& m) {
  const WORD key = LOWORD(m.WParam);
  auto handler = m.Msg == WM_KEYDOWN ? OnKeyDown : OnKeyUp;
  if (handler) handler(this, key, key);
  DefaultHandler(m);
}

void TForm::HandleMouseButton(TMessage& m) {
  const int x = LOWORD(m.LParam);
  const int y = HIWORD(m.LParam);
  const int keys = LOWORD(m.WParam);
  switch (m.Msg) {
    case WM_LBUTTONDOWN:
      if (OnMouseDown) OnMouseDown(this, 0, x, y, keys);
      break;
    case WM_LBUTTONUP:
      if (CaptureControl())
        SendMessageA(CaptureControl()->Handle(), WM_LBUTTONUP, m.WParam, m.LParam);
      else if (OnMouseUp)
        OnMouseUp(this, 0, x, y, keys);
      break;
    case WM_RBUTTONDOWN: {
      TControlWatch watch(this);
      if (PopupMenu.Handle()) {
        POINT point{x, y};
        ::ClientToScreen(m.Wnd, &point);
        PopupMenu.Popup(point.x, point.y);
      }
      if (watch.Alive() && OnMouseDown) OnMouseDown(this, 1, x, y, keys);
      break;
    }
    case WM_RBUTTONUP:
      if (OnMouseUp) OnMouseUp(this, 1, x, y, keys);
      break;
    case WM_MBUTTONDOWN:
      if (OnMouseDown) OnMouseDown(this, 2, x, y, keys);
      break;
    case WM_MBUTTONUP:
      if (OnMouseUp) OnMouseUp(this, 2, x, y, keys);
      break;
  }
  DefaultHandler(m);
}

void TForm::HandleMouseMove(TMessage& m) {
  if (CaptureControl())
    SendMessageA(CaptureControl()->Handle(), WM_MOUSEMOVE, m.WParam, m.LParam);
  else if (OnMouseMove)
    OnMouseMove(this, LOWORD(m.LParam), HIWORD(m.LParam), LOWORD(m.WParam));
  DefaultHandler(m);
}

void TForm::HandleMouseWheel(TMessage& m) {
  const short delta = static_cast<short>(HIWORD(m.WParam));
  const int direction = delta > 0 ? 1 : (delta < 0 ? -1 : 0);
  if (OnMouseWheel)
    OnMouseWheel(this, direction, LOWORD(m.LParam), HIWORD(m.LParam), LOWORD(m.WParam));
  DefaultHandler(m);
}

// Over its own client area the form shows Cursor (or, without one, leaves the cursor as it is);
// everywhere else the system decides.
void TForm::HandleSetCursor(TMessage& m) {
  if (CanonicalWindow(reinterpret_cast<HWND>(m.WParam)) != CanonicalWindow(m.Wnd) ||
      LOWORD(m.LParam) != HTCLIENT) {
    DefaultHandler(m);
    return;
  }
  if (Cursor.Handle()) m.Result = reinterpret_cast<LRESULT>(SetCursor(Cursor.Handle()));
}

// A form that holds the capture lets it go and ends the drag as a left release at (65535, 65535).
void TForm::HandleCancelMode(TMessage& m) {
  if (CanonicalWindow(GetCapture()) != CanonicalWindow(m.Wnd)) return;
  ReleaseCapture();
  SendMessageA(m.Wnd, WM_LBUTTONUP, 0, static_cast<LPARAM>(0xFFFFFFFF));
  DefaultHandler(m);
}

void TForm::HandleScroll(TMessage& m) {
  TControlWatch watch(this);
  if (m.LParam)
    SendMessageA(reinterpret_cast<HWND>(m.LParam), m.Msg == WM_HSCROLL ? MSG_HSCROLL : MSG_VSCROLL,
                 LOWORD(m.WParam), HIWORD(m.WParam));
  int position = HIWORD(m.WParam);
  if (watch.Alive() && OnScroll) OnScroll(this, LOWORD(m.WParam), &position);
  DefaultHandler(m);
}

// The registered timer of that identifier first, then the form's own OnTimer for every WM_TIMER.
void TForm::HandleTimer(TMessage& m) {
  TControlWatch watch(this);
  DispatchTimer(m.WParam);
  if (watch.Alive() && OnTimer) OnTimer(this, m.WParam, m.LParam);
  DefaultHandler(m);
}

// --- owner-drawn menu entries ----------------------------------------------------------------

namespace {

// Whether data is the address of an item in container or below it. Only addresses are compared:
// item data comes with the message, from any process, and may point anywhere.
bool HoldsItem(const TMenuContainer& container, ULONG_PTR data) {
  for (int i = 0; i < container.Count(); ++i) {
    const TMenuItem* item = container.Item(i);
    if (!item) continue;
    if (reinterpret_cast<ULONG_PTR>(item) == data || HoldsItem(*item, data)) return true;
  }
  return false;
}

}  // namespace

const TMenuItem* TForm::OwnMenuItem(ULONG_PTR data) const {
  if (!data || !(HoldsItem(Menu, data) || HoldsItem(PopupMenu, data))) return nullptr;
  return reinterpret_cast<const TMenuItem*>(data);
}

// An entry is as high as the images plus 4, and as wide as the check mark, its caption in the
// menu font and one image. Item data that is not one of this form's menu items gets the default
// processing: it may come from another process, or from a menu the application tracks itself.
void TForm::MeasureMenuItem(TMessage& m) {
  auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
  if (mis->CtlType != ODT_MENU) {
    SendMessageA(GetDlgItem(m.Wnd, static_cast<int>(mis->CtlID)), MSG_OWNERDRAW, m.WParam,
                 m.LParam);
    DefaultHandler(m);
    return;
  }
  const TMenuItem* item = OwnMenuItem(mis->itemData);
  if (!item) {
    DefaultHandler(m);
    return;
  }
  HDC dc = GetDC(m.Wnd);
  HGDIOBJ previous = Menu.Font.Handle() ? SelectObject(dc, Menu.Font.Handle()) : nullptr;
  const std::wstring caption = detail::WideText(WithoutMnemonicMarks(item->Caption()));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
  const std::wstring keys = detail::WideText(ShortCutText(item->ShortCut()));
  SIZE keys_size{0, 0};
  if (!keys.empty()) {
    GetTextExtentPoint32W(dc, keys.c_str(), static_cast<int>(keys.size()), &keys_size);
    keys_size.cx += kShortCutGap;
  }
  mis->itemWidth =
      static_cast<UINT>(CheckMarkWidth() + size.cx + keys_size.cx + Menu.Images.Width());
  mis->itemHeight = static_cast<UINT>(Menu.Images.Height() + 4);
  if (previous) SelectObject(dc, previous);
  ReleaseDC(m.Wnd, dc);
  m.Result = 1;
  DefaultHandler(m);
}

// The caption starts after the check-mark column and one image, on the whole entry filled in the
// background colour; the image sits 4 pixels from the left edge. Selection shows only in the
// colours.
void TForm::DrawMenuItem(TMessage& m) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam);
  if (dis->CtlType != ODT_MENU) {
    SendMessageA(dis->hwndItem, MSG_OWNERDRAW, m.WParam, m.LParam);
    DefaultHandler(m);
    return;
  }
  const TMenuItem* item = OwnMenuItem(dis->itemData);
  if (!item) {
    DefaultHandler(m);
    return;
  }
  HDC dc = dis->hDC;
  const bool selected = dis->itemState & ODS_SELECTED;
  const COLORREF text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
  const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : Menu.Color();
  const COLORREF previous_text = SetTextColor(dc, text);
  const COLORREF previous_back = SetBkColor(dc, back);
  const int x = dis->rcItem.left + CheckMarkWidth() + Menu.Images.Width() + 8;
  HGDIOBJ previous_font = Menu.Font.Handle() ? SelectObject(dc, Menu.Font.Handle()) : nullptr;
  const int y = (dis->rcItem.top + dis->rcItem.bottom - Menu.Images.Height()) / 2;
  if (dis->itemState & (ODS_GRAYED | ODS_DISABLED)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawEntryText(dc, *item, dis->rcItem, x, y, (dis->itemState & ODS_NOACCEL) != 0);
  SetTextColor(dc, text);
  if (item->ImageIndex() >= 0) Menu.Images.Draw(item->ImageIndex(), dc, 4, dis->rcItem.top + 2);
  if (previous_font) SelectObject(dc, previous_font);
  SetTextColor(dc, previous_text);
  SetBkColor(dc, previous_back);
  m.Result = 1;
  DefaultHandler(m);
}

}  // namespace casement
