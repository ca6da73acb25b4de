// Message pumping for tests that wait on the window system.
#pragma once

#include <windows.h>

#include <functional>

namespace casement_test {

// Dispatches the thread's messages until condition() holds or timeout_ms passes; returns whether
// the condition held. A WM_QUIT taken from the queue is put back and ends the wait.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeout_ms = 2000);

// Dispatches every message that is already queued, then returns.
void PumpPending();

}  // namespace casement_test
