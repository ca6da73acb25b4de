/*
 * Setters store the new value first, then touch the system timer only while Registered_ is set.
 * Arm and Stop do that work on the owner's window and do nothing without one.
 */
#include "timers/timer.h"

#include <windows.h>

#include "core/control.h"

namespace casement {

TTimer::TTimer(TControl* owner, int id, int interval, int enabled)
    : ID(id), Owner_(owner), Interval_(interval), Enabled_(enabled) {}

TTimer::~TTimer() {
  if (Registered_) Owner_->UnregisterTimer(this);
}

void TTimer::Owner(TControl* value) {
  if (value == Owner_) return;
  // Must precede the assignment: Stop looks up the window through Owner_.
  if (Registered_) Owner_->UnregisterTimer(this);
  Owner_ = value;
  // RegisterTimer may show the duplicate box, whose message loop can run any handler: nothing
  // follows it here.
  if (value) value->RegisterTimer(this);
}

void TTimer::Interval(int value) {
  if (value == Interval_) return;
  Interval_ = value;
  if (Enabled_ && Registered_) Arm();
}

void TTimer::Enabled(int value) {
  if (value == Enabled_) return;
  Enabled_ = value;
  if (!Registered_) return;
  // Going from 1 to 2 also re-arms, which restarts the current period.
  if (value)
    Arm();
  else
    Stop();
}

void TTimer::Arm() {
  // Owner_ is dereferenced unchecked, so callers must ensure it is set.
  HWND window = Owner_->Handle();
  if (!window) return;
  KillTimer(window, SystemId());
  SetTimer(window, SystemId(), static_cast<UINT>(Interval_), nullptr);
}

void TTimer::Stop() {
  if (HWND window = Owner_->Handle()) KillTimer(window, SystemId());
}

UINT_PTR TTimer::SystemId() const {
  // In a 64-bit build, ID -1 becomes 0xFFFFFFFFFFFFFFFF, not 0x00000000FFFFFFFF.
  return static_cast<UINT_PTR>(static_cast<INT_PTR>(ID));
}

}  // namespace casement
