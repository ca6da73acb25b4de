// Window-class registration and object linking, shared by every control class of the library.
// This header is the library's own: it is not installed and no public header includes it. An
// application reaches run-time creation through core/linking.h and a class's documented
// operations; the fields below are what a class window procedure reads and writes.
//
// Each control class describes its window class once, in a constant TWindowClass, and gives the
// system a class window procedure that forwards to TWindowClass::Dispatch. Dispatch finds the
// object bound to the window (or the object whose window is being created), creates and binds one
// at run time when RunTimeCreation is on, diverts input of controls in design mode to the parent,
// relays the mouse messages of a window whose tool has a text to its tooltip (TTM_RELAYEVENT), and
// hands everything else to the class's message handler as a TMessage.
//
// A class hands messages only to objects of its own class: each object records the description of
// its class (TControl::RecordClass, called by every control class's constructor; run-time creation
// records it too). An object that did not record this class, such as a plain TControl whose
// ClassName names it, is refused: the window it was creating gets default processing for that
// message and is marked released, its WM_NCCREATE fails (so the creation fails and returns null),
// and CreatingControl is cleared.
//
// The object pointer lives in the last sizeof(void*) bytes of the window's extra memory. The class
// knows that offset from its registration. The slot is the record of the binding; the per-message
// path finds the object in the binding cache (core/binding_cache_internal.h), a copy of what the
// window's slot held, and reads the slot only when the cache does not know the window (its first
// message, the first after any binding changed), making no other lookup. A window whose run-time
// created object was freed holds kReleasedSlot there: its last messages get default processing
// and no new object is ever bound to it.
#pragma once

#include <windows.h>

#include <string>
#include <type_traits>
#include <utility>

#include "core/control.h"
#include "core/linking.h"
#include "core/message.h"

// Marks a class description that must be built at compile time (TWindowClass::Of is constexpr),
// so it is complete before any start-up code registers a class.
#if defined(__clang__)
#define CASEMENT_CONSTINIT [[clang::require_constant_initialization]]
#else
#define CASEMENT_CONSTINIT __constinit
#endif

namespace casement {

// How the library sends MSG_LINKED once run-time creation linked a new object to its window,
// with the parameters of the message that triggered the creation.
void SendLinked(TControl* control, WPARAM wParam, LPARAM lParam);

// The description of one control class's window class, and the linking code every class shares.
//
// A class describes itself once, as a constant built by Of<T>() and the modifiers below, so the
// description is complete before any start-up code registers it:
//
//   TWindowClass TButton::WindowClass = TWindowClass::Of<TButton>("TButton", &ClassWndProc)
//                                           .Superclassing("Button")
//                                           .WithStyle(CS_DBLCLKS);
//
// Of<T>() fills the adapters from T: `new T()`, `delete`, T::HandleMessage(T*, TMessage&), the
// attach step T::AttachWindow() when T has one and, for run-time creation, SendLinked.
// T::ClassWndProc forwards to Dispatch.
struct TWindowClass {
 private:
  // Whether T has the attach step `void AttachWindow()` (see Attach); a class keeps it private
  // and befriends TWindowClass.
  template <class U, class = void>
  struct HasAttachWindow : std::false_type {};
  template <class U>
  struct HasAttachWindow<U, std::void_t<decltype(std::declval<U&>().AttachWindow())>>
      : std::true_type {};
  // Whether T says which notifications it acts on: `bool ActsOnNotification(UINT code) const`.
  template <class U, class = void>
  struct HasNotificationFilter : std::false_type {};
  template <class U>
  struct HasNotificationFilter<
      U, std::void_t<decltype(std::declval<const U&>().ActsOnNotification(UINT{}))>>
      : std::true_type {};

 public:
  template <class T>
  static constexpr TWindowClass Of(const char* name, WNDPROC classWndProc) {
    TWindowClass c{};
    if constexpr (HasAttachWindow<T>::value)
      c.Attach = [](TControl* control) { static_cast<T*>(control)->AttachWindow(); };
    if constexpr (HasNotificationFilter<T>::value)
      c.ActsOnNotification = [](const TControl* control, UINT code) {
        return static_cast<const T*>(control)->ActsOnNotification(code);
      };
    c.Name = name;
    c.ClassWndProc = classWndProc;
    c.Create = []() -> TControl* { return new T(); };
    c.Free = [](TControl* control) { delete static_cast<T*>(control); };
    c.HandleMessage = [](TControl* control, TMessage& message) {
      T::HandleMessage(static_cast<T*>(control), message);
    };
    c.AfterRunTimeLink = &SendLinked;
    return c;
  }
  // The system class whose procedure does the default processing (a superclass).
  constexpr TWindowClass Superclassing(const char* ancestor) const {
    TWindowClass c = *this;
    c.Ancestor = ancestor;
    return c;
  }
  // Class styles added to the ancestor's (for a plain class: the class style).
  constexpr TWindowClass WithStyle(UINT style) const {
    TWindowClass c = *this;
    c.ExtraStyle = style;
    return c;
  }
  // A failing RegisterClassExA shows "Can not register class." with these flags.
  constexpr TWindowClass ReportingRegisterFailure(UINT flags) const {
    TWindowClass c = *this;
    c.RegisterFailureFlags = flags;
    return c;
  }
  // A message for a window without object shows "Unlinked object." with these flags; with
  // `quits`, answering OK ends the message loop.
  constexpr TWindowClass ReportingUnlinked(UINT flags, bool quits) const {
    TWindowClass c = *this;
    c.UnlinkedFlags = flags;
    c.UnlinkedQuits = quits;
    return c;
  }
  // Run-time creation sends no MSG_LINKED once the new object is linked (a class whose window
  // cannot take what MSG_LINKED gives before the system's WM_CREATE).
  constexpr TWindowClass WithoutLinkedMessage() const {
    TWindowClass c = *this;
    c.AfterRunTimeLink = nullptr;
    return c;
  }
  // Design-mode input of a control of this class returns the parent's reply to MSG_DESIGN_MOUSE or
  // MSG_DESIGN_KEY (WM_SETCURSOR still returns 1), and is dropped with result 0 when the window has
  // no parent. Without it (the form's way) diverted input returns 1, and a window without parent
  // gives it default processing.
  constexpr TWindowClass PassingDesignReplies() const {
    TWindowClass c = *this;
    c.DesignRepliesFromParent = true;
    return c;
  }

  // Registered class name; also the name of the window property that marks a window owning its
  // run-time created object.
  const char* Name = nullptr;
  // The superclassed system class ("Button", "SysListView32"), or null for a plain class whose
  // default processing is DefWindowProcA.
  const char* Ancestor = nullptr;
  UINT ExtraStyle = 0;
  // Flags of the "Can not register class." box; 0 fails silently.
  UINT RegisterFailureFlags = 0;
  // The "Unlinked object." box: its flags, and whether OK ends the message loop.
  UINT UnlinkedFlags = 0;
  bool UnlinkedQuits = false;
  // Design-mode diversion: the parent's reply and no default processing (PassingDesignReplies).
  bool DesignRepliesFromParent = false;
  // The class window procedure given to the system.
  WNDPROC ClassWndProc = nullptr;
  // Allocates and constructs an object of the class / destroys and frees one.
  TControl* (*Create)() = nullptr;
  void (*Free)(TControl* control) = nullptr;
  // The class's message handler.
  void (*HandleMessage)(TControl* control, TMessage& message) = nullptr;
  void (*AfterRunTimeLink)(TControl* control, WPARAM wParam, LPARAM lParam) = nullptr;
  // The class's attach step: what an object does once its window exists (its font, popup menu,
  // image lists, records reach the window). Run by every path that gives an object its window:
  // CreateWnd (and so the Parent setter and RecreateWnd) once the window is made and shown, and
  // run-time linking once the object is linked, which happens before the system's WM_CREATE
  // (CreatingControl is then the object). Null for a class without one. It may run handlers
  // that free the object; nothing touches the object after it.
  void (*Attach)(TControl* control) = nullptr;
  // Whether an object of the class acts on the notification code reflected to it as MSG_NOTIFY
  // (its own handling or an event slot the application filled); null for a class that does not
  // say, whose objects get every notification.
  bool (*ActsOnNotification)(const TControl* control, UINT code) = nullptr;

  // Registers the class under `name` unless the module has it already. When it has it, the
  // superclassed procedure and the slot offset are still taken (from the system class and the
  // existing class), and a class whose procedure is this description's becomes this description's
  // registration unless another description holds it. Returns false on failure.
  bool Register(const char* name);
  void Unregister();

  // The body of the class window procedure. For a window whose object run-time creation made, it
  // also takes, at WM_CREATE, the window's bounds (a top-level window has none yet at its first
  // message) and, from the CREATESTRUCT of WM_NCCREATE and WM_CREATE, its visibility (the system
  // adds WS_VISIBLE to the window only after the creation messages).
  LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
  // Default processing: DefWindowProcA, or the superclassed system procedure.
  void DefaultHandler(TMessage& message) const;

  // WM_CREATE: the object pointer goes into the window, CreatingControl is cleared and the
  // object's Handle becomes the window.
  void Bind(TControl* control, HWND window) const;
  // WM_DESTROY: when the object bound in the window's slot is one that run-time creation made
  // for this window, it is released from the window (its class-name property removed, the slot
  // marked released) and freed, at once or, while something holds it (its running dispatches, a
  // modal loop: core/control_watch.h), when the last hold ends. The property is only the visible
  // mark of that ownership: whatever another process writes there is never freed.
  void ReleaseOwnedObject(HWND window) const;

  // A dying or re-created object leaves its window: the window (bound to it, or being created for
  // it) is marked released and loses its class-name property.
  static void DetachObject(TControl* control, HWND window);

  // Whether a parent reflects the notification `code` of the child window `from` back to it as
  // MSG_NOTIFY: false only for a library control (found as ControlFromHandle finds it, mostly in
  // the binding cache) whose class says it does not act on that code. The parent then answers 0,
  // which is what the control's system procedure answers to MSG_NOTIFY; every other window gets
  // every notification.
  static bool ReflectsNotification(HWND from, UINT code);

  // Filled by Register: the superclassed system procedure (called through CallWindowProcA unless
  // it is a plain address, below, since it may be a handle), the byte offset of the object slot,
  // and the name the class was registered under.
  WNDPROC AncestorProc = nullptr;
  // AncestorProc when it is the address of code (IsCodeAddress in the source), called directly:
  // CallWindowProcA costs a system call of its own per message under Wine (the window's DPI
  // awareness), a quarter of a whole message to a system button. Null when AncestorProc is a
  // handle (a procedure that takes wide-character messages, such as the common controls'), which
  // only CallWindowProcA may call.
  WNDPROC AncestorCode = nullptr;
  // For such a class, its wide-character procedure when that is the address of code: it takes
  // the messages from WM_USER on directly. The system's conversion between ANSI and wide messages
  // (what CallWindowProcA does with the handle) concerns the standard messages below WM_USER
  // only; a control's own messages come in both forms (LVM_INSERTITEMA and LVM_INSERTITEMW) and
  // reach its procedure unchanged. Messages below WM_USER still go through CallWindowProcA.
  WNDPROC AncestorWideCode = nullptr;
  int SlotOffset = 0;
  const char* RegisteredName = nullptr;

 private:
  // Dispatch without its last step (the end of the cached bindings after WM_NCDESTROY).
  LRESULT Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
  TControl* BoundObject(HWND window) const;
  // Run-time creation: a new object filled from a window that exists already, owned by it. Null
  // when a handler run by the linking (realigning the parent, MSG_LINKED) freed it.
  TControl* LinkNewObject(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
  LRESULT Refuse(HWND window, bool creating, TMessage& message) const;
  // ReleaseOwnedObject for the control the dispatch found (the bound one, or the one whose
  // creation failed before WM_CREATE bound it).
  void ReleaseOwned(TControl* control, HWND window) const;
  LRESULT DivertDesignInput(TMessage& message) const;
};

// Pointers that a control class keeps to other controls beside the links TControl clears itself
// (a label's FocusControl): the class adds a function that drops its pointers to a dying control,
// and every dying control calls them first (DropOutsideLinksTo). Up to eight; the same function
// is added once.
void WatchDyingControls(void (*dropLinksTo)(TControl* dying));
void DropOutsideLinksTo(TControl* dying);

// Value of the object slot of a window whose object was freed.
extern TControl* const kReleasedSlot;

}  // namespace casement
