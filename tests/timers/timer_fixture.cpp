/*
 * Gives the timer tests two views of WM_TIMER: the host's handler notes each one that reaches its
 * window, sent ones included, while the recorder's hook notes those the thread takes from its
 * queue. A host is bound to its window at WM_CREATE, so the class must be registered first. The
 * hook procedure gets no context argument and finds its recorder through g_recorder.
 */
#include "tests/timers/timer_fixture.h"

#include <gtest/gtest.h>

#include "core/window_class.h"
#include "tests/support/pump.h"

namespace casement_test {

using casement::TMessage;
using casement::TWindowClass;

TWindowClass TTimerHost::WindowClass =
    TWindowClass::Of<TTimerHost>("TTimerHost", &TTimerHost::ClassWndProc);
void (*TTimerHost::OnConstruct)(TTimerHost* host) = nullptr;

TTimerHost::TTimerHost()
    : TControl("TTimerHost", "", "timer host", 0, 0, 200, 100, WS_OVERLAPPED, 0, nullptr) {
  RecordClass(WindowClass);
  if (OnConstruct) OnConstruct(this);
}

const char* TTimerHost::Register() {
  // The initializer runs once, but the expectation is repeated on each call, so a failed
  // registration shows up in every test that needs the class.
  static const bool registered = WindowClass.Register("TTimerHost");
  EXPECT_TRUE(registered);
  return "TTimerHost";
}

LRESULT CALLBACK TTimerHost::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TTimerHost::HandleMessage(TTimerHost* host, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      WindowClass.Bind(host, m.Wnd);
      m.Result = 0;
      break;
    case WM_DESTROY:
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case WM_TIMER:
      // Noted whether or not a timer is then called, so a tick for a disabled timer still counts.
      host->Ticks.push_back(m.WParam);
      // The handler may free the host: nothing touches it afterwards.
      host->DispatchTimer(m.WParam);
      m.Result = 0;
      break;
    default:
      WindowClass.DefaultHandler(m);
  }
}

namespace {
TimerTickRecorder* g_recorder = nullptr;
}  // namespace

TimerTickRecorder::TimerTickRecorder()
    : hook_(SetWindowsHookExA(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId())) {
  EXPECT_NE(hook_, nullptr);
  EXPECT_EQ(g_recorder, nullptr);
  g_recorder = this;
}

TimerTickRecorder::~TimerTickRecorder() {
  if (hook_) UnhookWindowsHookEx(hook_);
  g_recorder = nullptr;
}

LRESULT CALLBACK TimerTickRecorder::Hook(int code, WPARAM wParam, LPARAM lParam) {
  // The hook also runs for messages peeked with PM_NOREMOVE; counting those would record the same
  // tick again at its removal.
  if (code == HC_ACTION && wParam == PM_REMOVE && g_recorder) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message == WM_TIMER) g_recorder->ticks_.push_back(*msg);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int TimerTickRecorder::Count(HWND window) const {
  int n = 0;
  for (const MSG& msg : ticks_)
    if (msg.hwnd == window) ++n;
  return n;
}

int TimerTickRecorder::Count(HWND window, UINT_PTR id) const {
  int n = 0;
  for (const MSG& msg : ticks_)
    if (msg.hwnd == window && msg.wParam == id) ++n;
  return n;
}

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

}  // namespace casement_test
