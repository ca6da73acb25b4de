#include "core/window_class.h"

#include "core/binding_cache_internal.h"
#include "core/control_watch.h"
#include "core/error_box.h"

namespace casement {

int RunTimeCreation = 0;
TControl* CreatingControl = nullptr;
TControl* const kReleasedSlot = reinterpret_cast<TControl*>(~static_cast<UINT_PTR>(0));

namespace {

// The classes registered so far, for recognising library windows by their class procedure.
constexpr int kMaxClasses = 32;
TWindowClass* g_classes[kMaxClasses] = {};
int g_class_count = 0;

// The functions that drop a dying control from the pointers of other controls.
constexpr int kMaxDyingWatchers = 8;
void (*g_dying_watchers[kMaxDyingWatchers])(TControl*) = {};
int g_dying_watcher_count = 0;

TWindowClass* ClassWithProc(WNDPROC proc) {
  for (int i = 0; i < g_class_count; ++i)
    if (g_classes[i]->ClassWndProc == proc) return g_classes[i];
  return nullptr;
}

TWindowClass* ClassOfWindow(HWND window) {
  if (!window) return nullptr;
  return ClassWithProc(reinterpret_cast<WNDPROC>(GetClassLongPtrA(window, GCLP_WNDPROC)));
}

TControl* SlotOf(HWND window, int offset) {
  return reinterpret_cast<TControl*>(GetWindowLongPtrA(window, offset));
}

// Every slot write changes a binding: what the cache knows ends with it.
void WriteSlot(HWND window, int offset, TControl* value) {
  SetWindowLongPtrA(window, offset, reinterpret_cast<LONG_PTR>(value));
  detail::EndCachedBindings();
}

// Whether a procedure from GetClassInfoExA is the address of code, which can be called as it
// is, rather than a handle that only CallWindowProcA understands. The system's handles have all
// bits above the low 16 set in their lower 32 bits (0xFFFFnnnn, sign-extended on x64), an
// address range no module's code is ever loaded at; an address must also lie in the executable
// image of a loaded module.
bool IsCodeAddress(WNDPROC proc) {
  const auto value = reinterpret_cast<UINT_PTR>(proc);
  const UINT_PTR high = value >> 16;
  if (!proc || high == 0xFFFF || high == (~static_cast<UINT_PTR>(0) >> 16)) return false;
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(proc), &module))
    return false;
  MEMORY_BASIC_INFORMATION info{};
  if (!VirtualQuery(reinterpret_cast<LPCVOID>(proc), &info, sizeof info)) return false;
  const DWORD executable =
      PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
  return info.State == MEM_COMMIT && info.Type == MEM_IMAGE && (info.Protect & executable);
}

// The wide-character procedure of a system class, when it is the address of code.
WNDPROC WideProcedureOf(const char* className) {
  wchar_t name[64] = {};
  if (!MultiByteToWideChar(CP_ACP, 0, className, -1, name, 64)) return nullptr;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (!GetClassInfoExW(nullptr, name, &wc)) return nullptr;
  return IsCodeAddress(wc.lpfnWndProc) ? wc.lpfnWndProc : nullptr;
}

// The window rectangle in the client coordinates of its parent (the screen for top level).
RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The CREATESTRUCT that WM_NCCREATE and WM_CREATE carry, or null for any other message.
const CREATESTRUCTA* CreationOf(UINT message, LPARAM lParam) {
  return message == WM_NCCREATE || message == WM_CREATE
             ? reinterpret_cast<const CREATESTRUCTA*>(lParam)
             : nullptr;
}

}  // namespace

void WatchDyingControls(void (*dropLinksTo)(TControl* dying)) {
  for (int i = 0; i < g_dying_watcher_count; ++i)
    if (g_dying_watchers[i] == dropLinksTo) return;
  if (g_dying_watcher_count < kMaxDyingWatchers)
    g_dying_watchers[g_dying_watcher_count++] = dropLinksTo;
}

void DropOutsideLinksTo(TControl* dying) {
  for (int i = 0; i < g_dying_watcher_count; ++i) g_dying_watchers[i](dying);
}

void SendLinked(TControl* control, WPARAM wParam, LPARAM lParam) {
  SendMessageA(control->Handle(), MSG_LINKED, wParam, lParam);
}

TControl* ControlFromHandle(HWND window) {
  if (TControl* cached = window ? detail::CachedBinding(window) : nullptr) return cached;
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
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof(existing);
  const bool exists = GetClassInfoExA(instance, name, &existing);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  if (Ancestor) {
    if (!GetClassInfoExA(nullptr, Ancestor, &wc)) return false;
    AncestorProc = wc.lpfnWndProc;
    AncestorCode = IsCodeAddress(wc.lpfnWndProc) ? wc.lpfnWndProc : nullptr;
    AncestorWideCode = AncestorCode ? nullptr : WideProcedureOf(Ancestor);
    wc.style |= ExtraStyle;
  }
  if (exists) {
    // The slot is where the existing class put it, behind whatever extra bytes it inherited.
    SlotOffset = existing.cbWndExtra - static_cast<int>(sizeof(void*));
    if (existing.lpfnWndProc == ClassWndProc && !ClassWithProc(ClassWndProc) &&
        g_class_count < kMaxClasses) {
      g_classes[g_class_count++] = this;
      if (!RegisteredName) RegisteredName = name;
    }
    return true;
  }
  if (!Ancestor) {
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
  if (AncestorCode)
    m.Result = AncestorCode(m.Wnd, m.Msg, m.WParam, m.LParam);
  else if (AncestorWideCode && m.Msg >= WM_USER)
    m.Result = AncestorWideCode(m.Wnd, m.Msg, m.WParam, m.LParam);
  else if (AncestorProc)
    m.Result = CallWindowProcA(AncestorProc, m.Wnd, m.Msg, m.WParam, m.LParam);
  else
    m.Result = DefWindowProcA(m.Wnd, m.Msg, m.WParam, m.LParam);
}

LRESULT TWindowClass::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  // Handlers compare Wnd with the handles the library keeps.
  window = CanonicalWindow(window);
  const LRESULT result = Route(window, message, wParam, lParam);
  // The handle may name another window from now on.
  if (message == WM_NCDESTROY) detail::EndCachedBindings();
  return result;
}

// The object bound to the window, from the cache or else from the slot (which then fills the
// cache for the window's next messages); kReleasedSlot or null when there is none.
TControl* TWindowClass::BoundObject(HWND window) const {
  if (TControl* cached = detail::CachedBinding(window)) return cached;
  const unsigned epoch = detail::BindingEpoch();
  TControl* control = SlotOf(window, SlotOffset);
  if (control && control != kReleasedSlot && control->Class_ == this)
    detail::CacheBinding(window, control, epoch);
  return control;
}

LRESULT TWindowClass::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  TMessage m{window, message, wParam, lParam, 0, nullptr};
  TControl* control = BoundObject(window);
  if (control == kReleasedSlot) {
    // A released window gets WM_NCCREATE only when its creation was refused: it fails.
    if (message == WM_NCCREATE) return FALSE;
    DefaultHandler(m);
    return m.Result;
  }
  const bool creating = !control && CreatingControl;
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
    control = LinkNewObject(window, message, wParam, lParam);
    if (!control) {
      DefaultHandler(m);
      return m.Result;
    }
  } else if (control->Class_ != this) {
    return Refuse(window, creating, m);
  } else if ((control->DesignMode_ & 1) && IsDesignMessage(message)) {
    return DivertDesignInput(m);
  }

  // The hold keeps an object that its window releases during the handler (WM_DESTROY) allocated
  // until this dispatch returns; a handler that deletes the object ends the watch.
  TControlWatch watch(control, TControlWatch::kHold);
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && control->ToolTipHandle_ &&
      !control->Hint_.empty()) {
    // What TTF_SUBCLASS would do, without a subclass looked up on every message: the tooltip
    // learns where the mouse is over its tool. A tool without text never shows, so its window's
    // mouse messages are not relayed (each relayed move costs the tooltip a SetTimer).
    MSG relayed{window, message, wParam, lParam, 0, POINT{}};
    SendMessageA(control->ToolTipHandle_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    if (!watch.Alive()) return 0;
  }
  if (message == WM_CREATE && creating && control->OwnedByWindow_) {
    // Run-time creation linked the object at the window's first message; a top-level window had
    // no size then, and no window shows WS_VISIBLE before the creation messages are over.
    control->UpdateBounds(RectInParent(window));
    control->Visible_ = (CreationOf(message, lParam)->style & WS_VISIBLE) ? -1 : 0;
  }
  HandleMessage(control, m);
  if (!watch.Alive()) return m.Result;
  if (message == WM_NCDESTROY) {
    // A creation that failed after linking never saw WM_CREATE or WM_DESTROY.
    if (CreatingControl == control) CreatingControl = nullptr;
    ReleaseOwned(control, window);
  }
  return m.Result;
}

bool TWindowClass::ReflectsNotification(HWND from, UINT code) {
  const TControl* control = ControlFromHandle(CanonicalWindow(from));
  if (!control || !control->Class_->ActsOnNotification) return true;
  return control->Class_->ActsOnNotification(control, code);
}

LRESULT TWindowClass::Refuse(HWND window, bool creating, TMessage& m) const {
  if (creating) {
    CreatingControl = nullptr;
    WriteSlot(window, SlotOffset, kReleasedSlot);
    if (m.Msg == WM_NCCREATE) return FALSE;
  }
  DefaultHandler(m);
  return m.Result;
}

LRESULT TWindowClass::DivertDesignInput(TMessage& m) const {
  const HWND parent = GetParent(m.Wnd);
  if (!parent) {
    if (DesignRepliesFromParent) return 0;
    DefaultHandler(m);
    return m.Result;
  }
  if (m.Msg == WM_SETCURSOR) return 1;
  const UINT diverted = m.Msg >= WM_MOUSEFIRST ? MSG_DESIGN_MOUSE : MSG_DESIGN_KEY;
  const LRESULT reply = SendMessageA(parent, diverted, m.WParam, m.LParam);
  return DesignRepliesFromParent ? reply : 1;
}

TControl* TWindowClass::LinkNewObject(HWND window, UINT message, WPARAM wParam,
                                      LPARAM lParam) const {
  TControl* control = Create();
  control->Class_ = this;
  HWND parent_window = CanonicalWindow(GetParent(window));
  CreatingControl = control;
  // The mirror starts from the window's own values. Writing them through the setters would
  // write each one back to the window it came from: no change, but a frame change, a redraw and
  // four moves per new window.
  control->Handle_ = CanonicalWindow(window);
  control->ArmTimers();
  control->ExStyle_ = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  control->Style_ = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  control->UpdateBounds(RectInParent(window));
  // The style being created carries WS_VISIBLE; the window gets it only after its creation.
  const CREATESTRUCTA* cs = CreationOf(message, lParam);
  control->Visible_ = ((cs ? cs->style : control->Style_) & WS_VISIBLE) ? -1 : 0;
  // The window keeps the parent it was created under, library window or not: the mirror starts
  // from it, so the Parent setter below re-parents to the same window and never detaches a child
  // from a parent of another class.
  control->ParentHandle_ = parent_window;
  // Owned before the parent's realignment runs handlers: if one of them destroys the window, the
  // window frees the object.
  SetPropA(window, RegisteredName, control);
  control->OwnedByWindow_ = true;
  TControlWatch watch(control);
  control->Parent(ControlFromHandle(parent_window));
  if (!watch.Alive()) return nullptr;
  if (AfterRunTimeLink) AfterRunTimeLink(control, wParam, lParam);
  if (!watch.Alive()) return nullptr;
  if (Attach) Attach(control);
  return watch.Control();
}

void TWindowClass::Bind(TControl* control, HWND window) const {
  WriteSlot(window, SlotOffset, control);
  CreatingControl = nullptr;
  control->Handle(CanonicalWindow(window));
}

void TWindowClass::ReleaseOwnedObject(HWND window) const {
  ReleaseOwned(SlotOf(window, SlotOffset), window);
}

// Any process can write a window's properties, so the class-name property is never where the
// object comes from: only the object the library bound to this window, and recorded as the
// window's own, is released.
void TWindowClass::ReleaseOwned(TControl* control, HWND window) const {
  if (!control || control == kReleasedSlot || !control->OwnedByWindow_) return;
  RemovePropA(window, RegisteredName);
  WriteSlot(window, SlotOffset, kReleasedSlot);
  // The window is already being destroyed: the destructor must not destroy it again.
  control->Handle(nullptr);
  control->PendingFree_ = this;
  if (control->HoldCount_ == 0) Free(control);
}

void TWindowClass::DetachObject(TControl* control, HWND window) {
  TWindowClass* cls = ClassOfWindow(window);
  if (!cls) return;
  TControl* bound = SlotOf(window, cls->SlotOffset);
  if (bound != control && !(bound == nullptr && CreatingControl == control)) return;
  WriteSlot(window, cls->SlotOffset, kReleasedSlot);
  if (control->OwnedByWindow_) RemovePropA(window, cls->RegisteredName);
  control->OwnedByWindow_ = false;
}

}  // namespace casement
