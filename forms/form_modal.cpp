// TForm: modal showing and the plain Show, Hide and Close.
#include <utility>
#include <vector>

#include "core/application.h"
#include "core/control_watch.h"
#include "forms/form.h"
#include "forms/form_internal.h"

namespace casement {

namespace {

using WindowObjects = std::vector<std::pair<TControl*, HWND>>;

// The collected objects with the windows they had, so that each can be checked again after
// handlers have run: an object still counts only while its window still leads to it.
WindowObjects Snapshot(TList& objects) {
  WindowObjects snapshot;
  snapshot.reserve(static_cast<size_t>(objects.Count()));
  for (int i = 0; i < objects.Count(); ++i) {
    auto* control = static_cast<TControl*>(objects.Item(i));
    snapshot.emplace_back(control, control->Handle());
  }
  return snapshot;
}

}  // namespace

// Every step from showing the form on may run handlers that delete it: the frame keeps what the
// loop changed and its result, so the other windows get back their state and places either way.
int TForm::ShowModal() {
  HWND saved = GetActiveWindow();
  if (Visible()) return 0;
  // The hold keeps a window-owned form allocated while its window is destroyed inside the loop;
  // the frame keeps what the loop needs from a form that a handler deleted outright.
  TControlWatch hold(this, TControlWatch::kHold);
  ModalFrame frame;
  frame.Outer = ModalLoop_;
  frame.OuterDefer = DeferHandle_;
  ModalLoop_ = &frame;
  // Each showing starts from the application's choice of control, or from the first tab stop:
  // not from the control the focus went to in an earlier showing (a clicked button).
  TControl::ActiveControl(ChosenActiveControl());
  Visible(SW_SHOWNORMAL);
  if (hold.Alive() && Handle() && !IsChild(Handle(), GetFocus())) FocusStart();
  if (hold.Alive()) DisableOtherWindows(frame);
  if (hold.Alive()) Modal_ = 1;

  MSG msg{};
  // The loop also ends when the form's window is gone: a window destroyed without WM_CLOSE leaves
  // Visible as it was, and nothing else could end the loop.
  auto looping = [&] { return hold.Alive() && Visible() && IsWindow(Handle()); };
  while (looping()) {
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A message sent to the thread while PeekMessageA looked may have ended the loop.
      if (looping()) WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // A quit aimed at the application's window closes that window; any other one belongs to
      // the loop outside this one, which gets it back once this loop is over.
      if (msg.hwnd && (GetWindowLongA(msg.hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW)) {
        SendMessageA(msg.hwnd, WM_CLOSE, msg.wParam, msg.lParam);
      } else {
        frame.Quit = true;
        frame.QuitCode = static_cast<int>(msg.wParam);
      }
      break;
    }
    if (TranslateShortCut(msg)) continue;
    if (HandledAsDialogMessage(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  RestoreOtherWindows(frame);
  // The outer loop that had disabled this form gets it back disabled.
  if (hold.Alive() && frame.EnabledSelf && IsWindow(Handle())) Enabled(0);
  if (hold.Alive()) {
    DeferHandle_ = frame.OuterDefer;
    Modal_ = frame.Outer ? 1 : 0;
    frame.Result = ModalResult_;
  }
  // Re-activating the saved window runs its handlers, which may delete this form: the frame stays
  // registered until then and keeps the result.
  SetActiveWindow(saved);
  if (hold.Alive()) ModalLoop_ = frame.Outer;
  if (frame.Quit) PostQuitMessage(frame.QuitCode);
  return frame.Result;
}

namespace {

// A deferred-position batch holding the place of every window collected.
HDWP HoldPlaces(const WindowObjects& objects) {
  HDWP defer = BeginDeferWindowPos(static_cast<int>(objects.size()));
  for (const auto& [control, window] : objects) {
    RECT r{};
    GetWindowRect(window, &r);
    // The batch was sized for every window, yet the documented use keeps the returned handle.
    if (HDWP next = DeferWindowPos(defer, window, nullptr, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, 0))
      defer = next;
  }
  return defer;
}

}  // namespace

void TForm::DisableOtherWindows(ModalFrame& frame) {
  const WindowObjects objects = Snapshot(ThreadWindowObjects());
  frame.Defer = HoldPlaces(objects);
  DeferHandle_ = frame.Defer;
  TControlWatch watch(this);
  for (const auto& [control, window] : objects) {
    if (!watch.Alive()) return;
    if (control == this || ControlFromHandle(window) != control || !IsWindowEnabled(window))
      continue;
    frame.Disabled.emplace_back(control, window);
    control->Enabled(0);
  }
  // A form that an outer modal loop disabled would be shown modal without taking any input.
  if (watch.Alive() && Handle() && !IsWindowEnabled(Handle())) {
    frame.EnabledSelf = true;
    Enabled(1);
  }
}

// Static: the form may be gone. An object still counts only while its window still leads to it.
void TForm::RestoreOtherWindows(ModalFrame& frame) {
  for (const auto& [control, window] : frame.Disabled)
    if (ControlFromHandle(window) == control) control->Enabled(1);
  if (frame.Defer) EndDeferWindowPos(frame.Defer);
  frame.Defer = nullptr;
}

void TForm::DisableThreadWindows() {
  ModalFrame frame;
  DisableOtherWindows(frame);
}

void TForm::EnableThreadWindows() {
  HDWP defer = DeferHandle_;
  DeferHandle_ = nullptr;
  RestoreThreadWindows(this, defer);
}

void TForm::RestoreThreadWindows(const TControl* except, HDWP defer) {
  TList collected;
  CollectThreadWindowObjects(collected);
  for (const auto& [control, window] : Snapshot(collected))
    if (control != except && ControlFromHandle(window) == control) control->Enabled(1);
  if (defer) EndDeferWindowPos(defer);
}

void TForm::Show() {
  if (!Visible()) Visible(SW_SHOWNORMAL);
}

void TForm::Hide() {
  if (Visible() == SW_SHOWNORMAL) Visible(SW_HIDE);
}

void TForm::Close() {
  if (Visible() == SW_SHOWNORMAL) SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

}  // namespace casement
