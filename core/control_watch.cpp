/*
 * Links the watches into a stack through their outer_ pointers: construction pushes, destruction
 * pops, and Forget and Notifying walk from g_innermost outward. Counters on the control follow its
 * watches, and the last hold to end carries out a pending free.
 */
#include "core/control_watch.h"

#include "core/control.h"
#include "core/window_class.h"

namespace casement {

namespace {

// The watches of the thread, innermost first.
TControlWatch* g_innermost = nullptr;

}  // namespace

TControlWatch::TControlWatch(TControl* control, Mode mode)
    : control_(control),
      mode_(mode),
      window_(control && mode == kNotifying ? control->Handle() : nullptr),
      outer_(g_innermost) {
  g_innermost = this;
  if (!control_) return;
  ++control_->WatchCount_;
  if (mode_ == kHold) ++control_->HoldCount_;
}

TControlWatch::~TControlWatch() {
  g_innermost = outer_;
  if (!control_) return;
  --control_->WatchCount_;
  if (mode_ == kHold && --control_->HoldCount_ == 0 && control_->PendingFree_)
    control_->PendingFree_->Free(control_);
}

void TControlWatch::Forget(TControl* control) {
  // The walk goes on past a match, since nested watches may share a control; their destructors
  // then skip its counters.
  for (TControlWatch* w = g_innermost; w; w = w->outer_)
    if (w->control_ == control) w->control_ = nullptr;
}

bool TControlWatch::Notifying(HWND window) {
  if (!window) return false;
  for (TControlWatch* w = g_innermost; w; w = w->outer_)
    if (w->window_ && (w->window_ == window || IsChild(window, w->window_))) return true;
  return false;
}

}  // namespace casement
