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

int TForm::ShowModal() {
  HWND saved = GetActiveWindow();
  if (Visible()) return 0;
  // The hold keeps a window-owned form allocated while its window is destroyed inside the loop;
  // the frame keeps what the loop needs from a form that a handler deleted outright.
  TControlWatch hold(this, TControlWatch::kHold);
  ModalFrame frame;
  ModalFrame* outer = ModalLoop_;
  ModalLoop_ = &frame;
  Visible(SW_SHOWNORMAL);
  if (hold.Alive()) DisableThreadWindows();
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
    if (HandledAsDialogMessage(msg)) continue;
    if (msg.message == WM_QUIT) {
      if (!(GetWindowLongA(msg.hwnd, GWL_EXSTYLE) & WS_EX_APPWINDOW)) continue;
      SendMessageA(msg.hwnd, WM_CLOSE, msg.wParam, msg.lParam);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  if (!hold.Alive()) {
    // A handler deleted the form: the other windows still get their state and places back.
    RestoreThreadWindows(nullptr, frame.Defer);
    SetActiveWindow(saved);
    return frame.Result;
  }
  EnableThreadWindows();
  if (!hold.Alive()) {
    SetActiveWindow(saved);
    return frame.Result;
  }
  Modal_ = 0;
  // Re-activating the saved window runs its handlers, which may delete this form: the frame stays
  // registered until then and keeps the result.
  frame.Result = ModalResult_;
  SetActiveWindow(saved);
  if (hold.Alive()) ModalLoop_ = outer;
  return frame.Result;
}

void TForm::DisableThreadWindows() {
  const WindowObjects objects = Snapshot(ThreadWindowObjects());
  DeferHandle_ = BeginDeferWindowPos(static_cast<int>(objects.size()));
  for (const auto& [control, window] : objects) {
    RECT r{};
    GetWindowRect(window, &r);
    // The batch was sized for every window, yet the documented use keeps the returned handle.
    if (HDWP next = DeferWindowPos(DeferHandle_, window, nullptr, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, 0))
      DeferHandle_ = next;
  }
  TControlWatch watch(this);
  for (const auto& [control, window] : objects) {
    if (!watch.Alive()) return;
    if (control != this && ControlFromHandle(window) == control) control->Enabled(0);
  }
  // A form that an outer modal loop disabled would be shown modal without taking any input.
  if (watch.Alive() && Handle() && !IsWindowEnabled(Handle())) Enabled(1);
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
