// TForm: the message handler, binding, commands and reflection, closing, destruction, sizing,
// painting, showing and system commands. Focus, keyboard, mouse, timers and owner-drawn menu
// entries are in form_input.cpp.
#include <cstring>

#include "core/control_watch.h"
#include "core/window_class.h"
#include "forms/form.h"
#include "forms/form_internal.h"
#include "menus/menu_item.h"

namespace casement {

namespace {

enum CloseAction { kKeepOpen = 0, kCloseForm = 1, kMinimise = 2, kHideForm = 3 };

// Alt and a character that no menu item took: the controls below `parent`, depth first, are
// asked in turn; the first that takes it (a label focusing its FocusControl) ends the search. Only
// that one runs handlers, so nothing is touched after it.
bool OfferMnemonic(TControl* parent, WPARAM key) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* child = parent->Controls(i);
    if (!child) continue;
    if (child->Handle() && SendMessageA(child->Handle(), MSG_MNEMONIC, key, 0)) return true;
    if (OfferMnemonic(child, key)) return true;
  }
  return false;
}

}  // namespace

void TForm::HandleMessage(TForm* form, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(form, m.Wnd);
      form->GiveBigIcon(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED: {
      TControlWatch watch(form);
      form->UpdateSystemMenu();
      // A top-level window shows its bar from the start. A child window can show none: its bar
      // is made, and attached, only when it is needed (TMenu).
      if (!(GetWindowLongA(m.Wnd, GWL_STYLE) & WS_CHILD)) form->Menu.Handle();
      form->Menu.Window(form->Handle());
      if (watch.Alive() && form->OnCreate) form->OnCreate(form);
      m.Result = 0;
      break;
    }
    case WM_DESTROY:
      form->HandleDestroy(m);
      break;
    case WM_SIZE:
      form->HandleSize(m);
      break;
    case WM_ACTIVATE:
      form->HandleActivate(m);
      break;
    case WM_SETFOCUS:
      form->HandleSetFocus(m);
      break;
    case WM_PAINT:
      form->Paint(m);
      break;
    case WM_CLOSE:
      form->HandleClose(m);
      break;
    case WM_ERASEBKGND:
      form->EraseBackground(m);
      break;
    case WM_SHOWWINDOW:
      form->HandleShowWindow(m);
      break;
    case WM_CANCELMODE:
      form->HandleCancelMode(m);
      break;
    case WM_SETCURSOR:
      form->HandleSetCursor(m);
      break;
    case WM_NEXTDLGCTL:
      form->HandleNextDialogControl(m);
      break;
    case WM_MEASUREITEM:
      if (m.LParam)
        form->MeasureMenuItem(m);
      else
        DefaultHandler(m);
      break;
    case WM_DRAWITEM:
      if (m.LParam)
        form->DrawMenuItem(m);
      else
        DefaultHandler(m);
      break;
    case WM_NOTIFY:
      form->HandleNotify(m);
      break;
    case DM_GETDEFID:
      form->DefaultButtonId(m);
      break;
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTTAB;
      break;
    case WM_MENUCHAR:
      // Characters typed in an open popup menu are the menu's (its owner-drawn entries'
      // mnemonics); outside one, the controls' mnemonics (labels) come first.
      if (!(HIWORD(m.WParam) & MF_POPUP) && OfferMnemonic(form, LOWORD(m.WParam)))
        m.Result = MAKELRESULT(0, MNC_CLOSE);
      else
        form->HandleMenuChar(m);
      break;
    case WM_NCLBUTTONDOWN:
    case WM_ENTERMENULOOP:
      CancelMode(form);
      DefaultHandler(m);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      form->HandleKey(m);
      break;
    case WM_CHAR:
      form->HandleChar(m);
      break;
    case WM_COMMAND:
      form->HandleCommand(m);
      break;
    case WM_SYSCOMMAND:
      form->HandleSysCommand(m);
      break;
    case WM_TIMER:
      form->HandleTimer(m);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      form->HandleScroll(m);
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      m.Result = SendMessageA(reinterpret_cast<HWND>(m.LParam), MSG_CTLCOLOR, m.WParam, m.LParam);
      break;
    case WM_MOUSEMOVE:
      form->HandleMouseMove(m);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      form->HandleMouseButton(m);
      break;
    case WM_MOUSEWHEEL:
      form->HandleMouseWheel(m);
      break;
    default:
      DefaultHandler(m);
  }
}

// OnCommand sees the message first. Menu and shortcut commands go to the menu item of that
// identifier; a child's notification first ends a modal loop when the child is a push button,
// then goes back to the child as MSG_COMMAND.
void TForm::HandleCommand(TMessage& m) {
  const UINT code = HIWORD(m.WParam);
  const UINT id = LOWORD(m.WParam);
  if (OnCommand) {
    int handled = 0;
    TControlWatch watch(this);
    OnCommand(this, static_cast<int>(id), static_cast<int>(code), reinterpret_cast<HWND>(m.LParam),
              &handled);
    if (!watch.Alive()) return;
    if (handled) {
      m.Result = 0;
      return;
    }
  }
  if (!m.LParam) {
    if ((code == 0 || code == 1) && id < 0xFFFF) RunMenuCommand(static_cast<int>(id));
  } else {
    const auto child = reinterpret_cast<HWND>(m.LParam);
    if (code == 0 && Modal_ && IsPushButton(ControlFromHandle(child))) {
      ModalResult_ = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropA(child, "ModalResult")));
      SendMessageA(m.Wnd, WM_CLOSE, 0, 0);
    }
    SendMessageA(child, MSG_COMMAND, code, id);
  }
  DefaultHandler(m);
}

// OnNotify sees the notification first; unless it handled it, the notification goes back to the
// control that sent it, when that control acts on it (TWindowClass::ReflectsNotification: a list
// view without handlers takes none of the notifications its rows' insertion raises). A
// notification without its header (a faulty sender) has no child to go back to and reaches no
// handler.
void TForm::HandleNotify(TMessage& m) {
  auto* header = reinterpret_cast<NMHDR*>(m.LParam);
  if (!header) return;
  // Some notification structures are packed (NMLVKEYDOWN): the library copies the header instead
  // of reading it in place.
  NMHDR copy;
  memcpy(&copy, header, sizeof copy);
  if (OnNotify) {
    int handled = 0;
    LRESULT result = 0;
    TControlWatch watch(this);
    OnNotify(this, header, &result, &handled);
    if (!watch.Alive()) return;
    if (handled) {
      m.Result = result;
      return;
    }
  }
  m.Result = TWindowClass::ReflectsNotification(copy.hwndFrom, copy.code)
                 ? SendMessageA(copy.hwndFrom, MSG_NOTIFY, copy.code, m.LParam)
                 : 0;
}

// The close protocol: OnClose picks the action; closing hides the form, ends the message loop
// for the application's window and lets DefWindowProcA destroy the window.
void TForm::HandleClose(TMessage& m) {
  int action = kCloseForm;
  TControlWatch watch(this);
  if (OnClose) OnClose(this, &action);
  if (!watch.Alive()) return;
  switch (action) {
    case kKeepOpen:
      m.Result = 0;
      return;
    case kMinimise:
      m.Result = ShowWindow(m.Wnd, SW_MINIMIZE);
      return;
    case kHideForm:
      m.Result = ShowWindow(m.Wnd, SW_HIDE);
      if (watch.Alive()) Visible(SW_HIDE);
      return;
    default:
      Visible(SW_HIDE);
      if (!watch.Alive()) return;
      if ((ExStyle() & WS_EX_APPWINDOW) || MainForm_ == 1) PostQuitMessage(0);
      DefaultHandler(m);
  }
}

// The system destroys a window's menu bar with the window; the bar belongs to Menu, so it is
// taken off first and Menu destroys it once, itself.
void TForm::HandleDestroy(TMessage& m) {
  DetachMenuBar(m.Wnd);
  WindowClass.ReleaseOwnedObject(m.Wnd);
  m.Result = 0;
}

void TForm::DetachMenuBar(HWND window) {
  if (Menu.HandleAllocated() && SameUserHandle(GetMenu(window), Menu.Handle()))
    SetMenu(window, nullptr);
}

void TForm::HandleSize(TMessage& m) {
  RECT rect{};
  GetWindowRect(m.Wnd, &rect);
  MapWindowPoints(nullptr, GetParent(m.Wnd), reinterpret_cast<POINT*>(&rect), 2);
  UpdateBounds(rect);
  TControlWatch watch(this);
  Realign();
  if (watch.Alive() && OnResize) OnResize(this);
  DefaultHandler(m);
}

void TForm::HandleShowWindow(TMessage& m) {
  TControlWatch watch(this);
  if (m.WParam) {
    WindowState_ = SW_SHOW;
    if (OnShow) OnShow(this);
    HWND parent = watch.Alive() ? GetParent(m.Wnd) : nullptr;
    const LONG parent_ex = parent ? GetWindowLongA(parent, GWL_EXSTYLE) : 0;
    if (watch.Alive() && !(parent_ex & WS_EX_LAYERED) && AlphaBlend_) {
      SetLayeredWindowAttributes(m.Wnd, 0, static_cast<BYTE>(AlphaBlendValue_ & 0xFF), LWA_ALPHA);
      RedrawWindow(m.Wnd, nullptr, nullptr, RDW_UPDATENOW);
    }
  } else {
    WindowState_ = SW_HIDE;
    if (OnHide) OnHide(this);
  }
  if (watch.Alive() && m.LParam == SW_PARENTOPENING) ShowWindow(m.Wnd, WindowState_);
  DefaultHandler(m);
}

// The whole wParam is compared: a command with its low four bits set leaves WindowState.
void TForm::HandleSysCommand(TMessage& m) {
  switch (m.WParam) {
    case SC_RESTORE:
      WindowState_ = SW_RESTORE;
      break;
    case SC_MINIMIZE:
      WindowState_ = SW_MINIMIZE;
      break;
    case SC_MAXIMIZE:
      WindowState_ = SW_MAXIMIZE;
      break;
  }
  DefaultHandler(m);
}

// OnPaint draws with the canvas's font, pen and brush selected, on the paint context or, with
// DoubleBuffered, on a memory bitmap that is copied to it afterwards. When the memory context or
// bitmap cannot be made, the paint context is used.
void TForm::Paint(TMessage& m) {
  PAINTSTRUCT ps{};
  BeginPaint(m.Wnd, &ps);
  LOGBRUSH lb{};
  if (Canvas.Brush.Handle()) GetObjectA(Canvas.Brush.Handle(), sizeof lb, &lb);

  HDC memory = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous_bitmap = nullptr;
  if (DoubleBuffered()) {
    memory = CreateCompatibleDC(ps.hdc);
    if (memory) bitmap = CreateCompatibleBitmap(ps.hdc, ps.rcPaint.right, ps.rcPaint.bottom);
    if (bitmap) previous_bitmap = SelectObject(memory, bitmap);
    if (!previous_bitmap || previous_bitmap == HGDI_ERROR) {
      if (bitmap) DeleteObject(bitmap);
      if (memory) DeleteDC(memory);
      memory = nullptr;
    }
  }

  PaintFrame frame;
  frame.Outer = Painting_;
  Painting_ = &frame;
  TControlWatch watch(this);
  if (memory) {
    frame.Select(memory, Canvas.Font.Handle());
    frame.Select(memory, Canvas.Pen.Handle());
    frame.Select(memory, Canvas.Brush.Handle());
    SendMessageA(m.Wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory),
                 reinterpret_cast<LPARAM>(memory));
    if (watch.Alive() && OnPaint) OnPaint(this, memory);
    if (watch.Alive())
      BitBlt(ps.hdc, 0, 0, ps.rcPaint.right, ps.rcPaint.bottom, memory, 0, 0, SRCCOPY);
    frame.Deselect();
    SelectObject(memory, previous_bitmap);
    DeleteObject(bitmap);
    DeleteDC(memory);
  } else {
    frame.Select(ps.hdc, Canvas.Font.Handle());
    frame.Select(ps.hdc, Canvas.Brush.Handle());
    frame.Select(ps.hdc, Canvas.Pen.Handle());
    SetBkMode(ps.hdc, TRANSPARENT);
    SetTextColor(ps.hdc, Canvas.Font.Color());
    SetBkColor(ps.hdc, lb.lbColor);
    if (OnPaint) OnPaint(this, ps.hdc);
    frame.Deselect();
  }
  if (watch.Alive()) Painting_ = frame.Outer;
  SetBkMode(ps.hdc, OPAQUE);
  EndPaint(m.Wnd, &ps);
  m.Result = 0;
}

// The form's own erase of a memory bitmap (lParam non-zero) with DoubleBuffered answers 1.
void TForm::EraseBackground(TMessage& m) {
  const RECT rect{0, 0, ClientWidth(), ClientHeight()};
  FillRect(reinterpret_cast<HDC>(m.WParam), &rect, BrushHandle());
  m.Result = (m.LParam && DoubleBuffered()) ? 1 : 0;
}

}  // namespace casement
