/*
 * Empties the calling thread's message queue, once or repeatedly until a condition holds or time
 * runs out.
 */
#include "tests/support/pump.h"

namespace casement_test {
namespace {

// Returns false when WM_QUIT was taken (it is re-posted for the caller's loop).
bool DispatchQueued() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, DWORD timeout_ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (!DispatchQueued()) return condition();
    if (condition()) return true;
    // Unsigned subtraction stays right when the tick count wraps to 0.
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= timeout_ms) return false;
    // Waits at most 10 ms, so a condition that changes without a message is still noticed; at 1995
    // of 2000 ms it waits 5.
    MsgWaitForMultipleObjects(0, nullptr, FALSE,
                              timeout_ms - elapsed < 10 ? timeout_ms - elapsed : 10, QS_ALLINPUT);
  }
}

void PumpPending() {
  DispatchQueued();
}

}  // namespace casement_test
