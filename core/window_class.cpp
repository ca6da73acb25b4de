#include "core/window_class.h"

#include "core/control_watch.h"
#include "core/error_box.h"

namespace casement {

int RunTimeCreation = 0;
TControl* CreatingControl = nullptr;
TControl* const kReleasedSlot = reinterpret_cast<TControl*>(~static_cast<UINT_PTR>(0));

namespace {

// The classes registered so far, for recognising library windows by their class procedure.
constexpr int kMaxClasses = 8;
TWindowClass* g_classes[kMaxClasses] = {};
int g_class_count = 0;

TWindowClass* ClassOfWindow(HWND window) {
  if (!window) return nullptr;
  const auto proc = reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC));
  for (int i = 0; i < g_class_count; ++i)
    if (g_classes[i]->ClassWndProc == proc) return g_classes[i];
  return nullptr;
}

TControl* SlotOf(HWND window, int offset) {
  return reinterpret_cast<TControl*>(GetWindowLongPtrA(window, offset));
}

void WriteSlot(HWND window, int offset, TControl* value) {
  SetWindowLongPtrA(window, offset, reinterpret_cast<LONG_PTR>(value));
}

}  // namespace

void SendLinked(TControl* control, WPARAM wParam, LPARAM lParam) {
  SendMessageA(control->Handle(), MSG_LINKED, wParam, lParam);
}

TControl* ControlFromHandle(HWND window) {
  const TWindowClass* cls = ClassOfWindow(window);
  if (!cls) return nullptr;
  TControl* control = SlotOf(window, cls->SlotOffset);
  return control == kReleasedSlot ? nullptr : control;
}

int IsDesignMessage(UINT message) {
  return message == WM_SETCURSOR || (message >= 0x100 && message <= 0x108) ||
         (message >= 0x200 && message <= 0x20D);
}

std::string SysErrorMessage(DWORD code) {
  char buffer[255];
  DWORD n = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ARGUMENT_ARRAY,
      nullptr, code, 0, buffer, sizeof(buffer), nullptr);
  if (n > sizeof(buffer)) n = 0;
  while (n > 0 && (buffer[n - 1] == '\0' || buffer[n - 1] == ' ' || buffer[n - 1] == '.')) --n;
  return std::string(buffer, n);
}

bool TWindowClass::Register(const char* name) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExA(instance, name, &wc)) return true;
  if (Ancestor) {
    wc = WNDCLASSEXA{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExA(nullptr, Ancestor, &wc)) return false;
    AncestorProc = wc.lpfnWndProc;
    wc.style |= ExtraStyle;
  } else {
    wc.style = ExtraStyle;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  }
  wc.lpfnWndProc = ClassWndProc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  SlotOffset = wc.cbWndExtra;
  wc.cbWndExtra += sizeof(void*);
  if (!RegisterClassExA(&wc)) {
    if (RegisterFailureFlags)
      ErrorBox("Can not register class.\n" + SysErrorMessage(GetLastError()), Name,
               RegisterFailureFlags);
    return false;
  }
  RegisteredName = name;
  if (g_class_count < kMaxClasses) g_classes[g_class_count++] = this;
  return true;
}

void TWindowClass::Unregister() {
  if (!RegisteredName) return;
  UnregisterClassA(RegisteredName, GetModuleHandleA(nullptr));
  for (int i = 0; i < g_class_count; ++i)
    if (g_classes[i] == this) {
      g_classes[i] = g_classes[--g_class_count];
      break;
    }
  RegisteredName = nullptr;
}

void TWindowClass::DefaultHandler(TMessage& m) const {
  m.Result = AncestorProc ? CallWindowProcA(AncestorProc, m.Wnd, m.Msg, m.WParam, m.LParam)
                          : DefWindowProcA(m.Wnd, m.Msg, m.WParam, m.LParam);
}

LRESULT TWindowClass::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  TMessage m{window, message, wParam, lParam, 0, nullptr};
  TControl* control = SlotOf(window, SlotOffset);
  if (control == kReleasedSlot) {
    DefaultHandler(m);
    return m.Result;
  }
  if (!control) control = CreatingControl;
  if (!control) {
    if (!RunTimeCreation) {
      const int answer = ErrorBox("Unlinked object.", Name, UnlinkedFlags);
      if (UnlinkedQuits && answer == IDOK) {
        PostQuitMessage(0);
        return static_cast<LRESULT>(wParam);
      }
      return 0;
    }
    control = LinkNewObject(window, wParam, lParam);
  } else if ((control->DesignMode() & 1) && IsDesignMessage(message)) {
    if (HWND parent = GetParent(window)) {
      if (message >= 0x200)
        SendMessageA(parent, MSG_DESIGN_MOUSE, wParam, lParam);
      else if (message != WM_SETCURSOR)
        SendMessageA(parent, MSG_DESIGN_KEY, wParam, lParam);
      return 1;
    }
    DefaultHandler(m);
    return m.Result;
  }

  // The hold keeps an object that its window releases during the handler (WM_DESTROY) allocated
  // until this dispatch returns; a handler that deletes the object ends the watch.
  TControlWatch watch(control, TControlWatch::kHold);
  HandleMessage(control, m);
  if (!watch.Alive()) return m.Result;
  if (message == WM_NCDESTROY) {
    // A creation that failed after linking never saw WM_CREATE or WM_DESTROY.
    if (CreatingControl == control) CreatingControl = nullptr;
    if (control->OwnedByWindow_) ReleaseOwnedObject(window);
  }
  return m.Result;
}

TControl* TWindowClass::LinkNewObject(HWND window, WPARAM wParam, LPARAM lParam) const {
  RECT rect{};
  GetWindowRect(window, &rect);
  TControl* control = Create();
  HWND parent_window = GetParent(window);
  MapWindowPoints(nullptr, parent_window, reinterpret_cast<POINT*>(&rect), 2);
  CreatingControl = control;
  // The mirror starts from the window's own values. Writing them through the setters would
  // write each one back to the window it came from: no change, but a frame change, a redraw and
  // four moves per new window.
  control->Handle_ = window;
  control->ArmTimers();
  control->ExStyle_ = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  control->Style_ = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  control->UpdateBounds(rect);
  control->Visible_ = (control->Style_ & WS_VISIBLE) ? -1 : 0;
  // The window keeps the parent it was created under, library window or not: the mirror starts
  // from it, so the Parent setter below re-parents to the same window and never detaches a child
  // from a parent of another class.
  control->ParentHandle_ = parent_window;
  control->Parent(ControlFromHandle(parent_window));
  SetPropA(window, RegisteredName, control);
  control->OwnedByWindow_ = true;
  AfterRunTimeLink(control, wParam, lParam);
  return control;
}

void TWindowClass::Bind(TControl* control, HWND window) const {
  WriteSlot(window, SlotOffset, control);
  CreatingControl = nullptr;
  control->Handle(window);
}

void TWindowClass::ReleaseOwnedObject(HWND window) const {
  auto* control = static_cast<TControl*>(RemovePropA(window, RegisteredName));
  if (!control) return;
  WriteSlot(window, SlotOffset, kReleasedSlot);
  // The window is already being destroyed: the destructor must not destroy it again.
  control->Handle(nullptr);
  control->PendingFree_ = this;
  if (control->HoldCount_ == 0) Free(control);
}

void TWindowClass::DetachObject(TControl* control, HWND window) {
  TWindowClass* cls = ClassOfWindow(window);
  if (!cls || SlotOf(window, cls->SlotOffset) != control) return;
  WriteSlot(window, cls->SlotOffset, kReleasedSlot);
  if (control->OwnedByWindow_) RemovePropA(window, cls->RegisteredName);
  control->OwnedByWindow_ = false;
}

}  // namespace casement
