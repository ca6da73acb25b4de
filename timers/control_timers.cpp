// TControl: the timer registry (its members are declared in core/control.h). They need TTimer's
// definition, so they live with it and the core never includes the timers.
//
// The registry and the timers keep one rule between them: a timer is in at most one registry,
// its Owner's, and Registered_ says whether it is. The library follows a timer's Owner only while
// it is registered, and a control drops every pointer to a timer that leaves its registry.
#include <windows.h>

#include <algorithm>
#include <string>

#include "core/control.h"
#include "core/error_box.h"
#include "timers/timer.h"

namespace casement {

namespace {

TTimer* FindTimer(const std::vector<TTimer*>& timers, int id) {
  for (TTimer* timer : timers)
    if (timer->ID == id) return timer;
  return nullptr;
}

// The box for an identifier the registry has already. MessageBoxA runs a message loop, so any
// handler may run meanwhile: callers show it last and touch nothing afterwards.
void ShowDuplicateTimer(int id) {
  ErrorBox("The timer " + std::to_string(id) + " exists. Try another Id.", "TControl",
           kTaskModalErrorBoxFlags);
}

}  // namespace

TTimer* TControl::Timers(int index) const {
  if (index < 0 || index >= TimerCount()) return nullptr;
  return Timers_[index];
}

void TControl::AddTimer(int id, int interval, int enabled) {
  if (FindTimer(Timers_, id)) {
    ShowDuplicateTimer(id);
    return;
  }
  auto* timer = new TTimer(this, 1, 1000, 0);
  timer->OwnedByRegistry_ = true;
  timer->Registered_ = true;
  Timers_.push_back(timer);
  timer->ID = id;
  timer->Interval(interval);
  timer->Enabled(enabled);
}

void TControl::RemoveTimer(int id) {
  TTimer* timer = FindTimer(Timers_, id);
  if (!timer) return;
  UnregisterTimer(timer);
  if (timer->OwnedByRegistry_) delete timer;
}

void TControl::RegisterTimer(TTimer* timer) {
  if (!timer) return;
  if (FindTimer(Timers_, timer->ID)) {
    ShowDuplicateTimer(timer->ID);
    return;
  }
  if (timer->Registered_) timer->Owner_->UnregisterTimer(timer);
  timer->Owner_ = this;
  timer->Registered_ = true;
  Timers_.push_back(timer);
  if (timer->Enabled_) timer->Arm();
}

void TControl::UnregisterTimer(TTimer* timer) {
  auto entry = std::find(Timers_.begin(), Timers_.end(), timer);
  if (!timer || entry == Timers_.end()) return;
  // Without a window there is nothing to kill, and KillTimer on a null window would stop a
  // thread timer of the application's that happens to carry the same number.
  if (Handle_) KillTimer(Handle_, timer->SystemId());
  Timers_.erase(entry);
  timer->Registered_ = false;
}

void TControl::DispatchTimer(UINT_PTR id) {
  for (TTimer* timer : Timers_) {
    if (timer->SystemId() != id) continue;
    if (timer->Enabled_ && timer->OnTimer) timer->OnTimer(timer);
    return;
  }
}

void TControl::ArmTimers() {
  for (TTimer* timer : Timers_)
    if (timer->Enabled_) timer->Arm();
}

void TControl::ReleaseTimers() {
  std::vector<TTimer*> timers;
  timers.swap(Timers_);
  for (TTimer* timer : timers) {
    if (Handle_) KillTimer(Handle_, timer->SystemId());
    timer->Registered_ = false;
    timer->Owner_ = nullptr;
    if (timer->OwnedByRegistry_) delete timer;
  }
}

}  // namespace casement
