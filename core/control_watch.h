/// @class casement::TControlWatch
/// TControlWatch: how library code that runs event handlers notices that a handler freed the
/// object it was called for.
///
/// Any handler may delete any control, its own included, or destroy any window (which frees the
/// objects windows own). Code that calls a handler, directly or through a message it sends, puts a
/// watch on the control first and asks Alive() afterwards; once the control is destroyed, every
/// watch on it reads false and the code touches the control no more.
///
/// A holding watch also defers the release of a window-owned object: when the object's window is
/// destroyed while the watch lives, the object stays allocated (its Handle null) and is freed when
/// the last holding watch on it ends. The class window procedure holds the object of every message
/// it dispatches; a modal loop holds its form.
///
/// A notifying watch marks a control whose system procedure is inside one of its own
/// notifications (it sent the parent WM_COMMAND or WM_NOTIFY, and the library raises the control's
/// event further down the stack). Wine's controls go on using the state they keep for their window
/// after such a notification returns, and free that state with the window: a window the library
/// ends meanwhile, that control's or an ancestor of it, is hidden and closes itself later from the
/// message loop instead (TControl::EndWindow).
///
/// Watches live on the stack and end in the reverse order of their start (one thread only).
/// @ingroup core
#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup core
/// @{

class TControl;

class TControlWatch {
 public:
  /// kWatch only notices the control's death; kHold also keeps a window-owned object allocated
  /// until the watch ends; kNotifying also marks the control's window as inside a notification
  /// of its own (see Notifying).
  enum Mode { kWatch, kHold, kNotifying };

  /// Starts watching control (null gives a watch that reads dead).
  explicit TControlWatch(TControl* control, Mode mode = kWatch);
  /// Ends the watch; the last holding watch on a control whose window was destroyed meanwhile frees
  /// the control.
  ~TControlWatch();
  TControlWatch(const TControlWatch&) = delete;
  TControlWatch& operator=(const TControlWatch&) = delete;

  /// False once the control was destroyed (or when the watch was made on null).
  bool Alive() const { return control_ != nullptr; }
  /// The watched control while it lives, null afterwards.
  TControl* Control() const { return control_; }

  /// Called by a dying control: every watch on it forgets it.
  static void Forget(TControl* control);
  /// Whether a notifying watch was started on the window `window` or on one of its descendants
  /// (that watch's control may have died since).
  static bool Notifying(HWND window);

 private:
  TControl* control_;
  Mode mode_;
  /// A notifying watch's window, kept when its control dies.
  HWND window_;
  TControlWatch* outer_;
};

/// @}
}  // namespace casement
