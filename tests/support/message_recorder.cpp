/*
 * A thread hook appends sent messages to the recorder in g_recorder, which the static hook
 * procedure needs to find its object. Window handles are stored in canonical form, so To must
 * convert its argument the same way before comparing. Destroy nested recorders in reverse order,
 * since each destructor restores the previous pointer.
 */
#include "tests/support/message_recorder.h"

#include "core/control.h"

namespace casement_test {
namespace {
MessageRecorder* g_recorder = nullptr;
}

MessageRecorder::MessageRecorder()
    : hook_(
          SetWindowsHookExA(WH_CALLWNDPROC, &MessageRecorder::Hook, nullptr, GetCurrentThreadId())),
      previous_(g_recorder) {
  g_recorder = this;
}

MessageRecorder::~MessageRecorder() {
  if (hook_) UnhookWindowsHookEx(hook_);
  g_recorder = previous_;
}

std::vector<SentMessage> MessageRecorder::To(HWND hwnd, UINT msg) const {
  std::vector<SentMessage> out;
  for (const SentMessage& m : messages_)
    if (m.hwnd == casement::CanonicalWindow(hwnd) && (msg == 0 || m.msg == msg)) out.push_back(m);
  return out;
}

LRESULT CALLBACK MessageRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_recorder) {
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    g_recorder->messages_.push_back(
        {casement::CanonicalWindow(cwp->hwnd), cwp->message, cwp->wParam, cwp->lParam});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace casement_test
