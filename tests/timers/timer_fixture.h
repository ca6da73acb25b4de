// Shared helpers of the timer tests: a small library control class whose handler hands WM_TIMER
// to the timer registry, a recorder of every WM_TIMER the thread takes from its queue, and a
// check of whether a window timer exists.
#pragma once

#include <windows.h>

#include <vector>

#include "core/control.h"
#include "core/message.h"
#include "core/window_class.h"
#include "timers/timer.h"

namespace casement_test {

// A control of the class "TTimerHost": a plain top-level window (hidden) whose handler binds at
// WM_CREATE, frees a run-time created object at WM_DESTROY and passes WM_TIMER to DispatchTimer,
// after noting its identifier in Ticks. Everything else gets DefWindowProcA.
class TTimerHost : public casement::TControl {
 public:
  TTimerHost();

  static LRESULT CALLBACK ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void HandleMessage(TTimerHost* host, casement::TMessage& message);
  static casement::TWindowClass WindowClass;
  // Registers the class once; the class name.
  static const char* Register();

  // Run by every constructor when set: lets a test give a run-time created object its timers
  // before the window is linked.
  static void (*OnConstruct)(TTimerHost* host);

  // wParam of every WM_TIMER the window received, in order.
  std::vector<UINT_PTR> Ticks;
};

// Switches run-time creation on for the life of the object and restores the previous value.
class RunTimeCreationScope {
 public:
  RunTimeCreationScope() : saved_(casement::RunTimeCreation) { casement::RunTimeCreation = 1; }
  ~RunTimeCreationScope() { casement::RunTimeCreation = saved_; }

 private:
  int saved_;
};

// A "TTimerHost" window made with plain CreateWindowExA (hidden); with run-time creation on, it
// gets an object of its own.
inline HWND CreateHostWindow() {
  return CreateWindowExA(0, TTimerHost::Register(), "run-time host", WS_OVERLAPPED, 0, 0, 200, 100,
                         nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// A window with a running TTimerHost of its own (made by CreateWnd).
inline TTimerHost* NewHostWithWindow() {
  TTimerHost::Register();
  auto* host = new TTimerHost();
  host->CreateWnd();
  return host;
}

// Every WM_TIMER taken from the thread's queue (a WH_GETMESSAGE hook), whatever window it is for,
// thread timers (null window) included. One lives at a time.
class TimerTickRecorder {
 public:
  TimerTickRecorder();
  ~TimerTickRecorder();
  TimerTickRecorder(const TimerTickRecorder&) = delete;
  TimerTickRecorder& operator=(const TimerTickRecorder&) = delete;

  // The ticks for one window (null: thread timers).
  int Count(HWND window) const;
  int Count(HWND window, UINT_PTR id) const;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

  HHOOK hook_;
  std::vector<MSG> ticks_;
};

// Whether the window has a timer with this identifier: KillTimer succeeds only for a timer that
// exists, and it is gone afterwards.
inline bool KillExisting(HWND window, int id) {
  return window && KillTimer(window, static_cast<UINT_PTR>(static_cast<INT_PTR>(id))) != 0;
}

// Pumps for a while that no condition ends, so that timers get the chance to fire.
void PumpFor(DWORD ms);

}  // namespace casement_test
