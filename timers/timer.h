/// @class casement::TTimer
/// TTimer: a window timer (SetTimer / KillTimer) that runs on the window of a control, its owner.
///
/// Every control keeps a registry of its timers (TControl::AddTimer, RemoveTimer, RegisterTimer,
/// UnregisterTimer, TimerCount, Timers). A timer runs only while three things hold: it is in its
/// owner's registry, Enabled is non-zero, and the owner's window exists. To arm a timer is
/// KillTimer, then SetTimer(owner's window, ID, Interval, no timer procedure); to stop it is
/// KillTimer(owner's window, ID). An owner without window starts nothing (SetTimer on a null window
/// would make a thread timer under an identifier of its own that nothing could stop); its enabled
/// registered timers are armed once the window is created or re-created.
///
/// Lifetime: the registry owns only the timers AddTimer made. A timer leaves its owner's registry
/// when it is destroyed, and a dying control stops and detaches every timer still registered with
/// it, destroying those AddTimer made; so neither side is left with a pointer to the other after it
/// died. An Owner stored without registration (the constructor, a refused Owner assignment) is a
/// plain value the library never follows.
///
/// WM_TIMER: the owner's message handler calls TControl::DispatchTimer, which calls the OnTimer of
/// the registered timer whose ID the message carries.
/// @ingroup timers
#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup timers
/// @{

class TControl;

class TTimer {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// Stores the four values; nothing is registered and no system timer is started.
  TTimer(TControl* owner, int id, int interval, int enabled);
  /// A registered timer is stopped and leaves its owner's registry.
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  /// The class name, "TTimer".
  static std::string TypeName() { return "TTimer"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The control on whose window the timer runs (non-owning); null for none.
  TControl* Owner() const { return Owner_; }
  /// Another owner (an equal value changes nothing): the timer leaves the old owner's registry,
  /// which stops it there, and joins the new one's (RegisterTimer), which arms it when enabled.
  /// When the new owner refuses the identifier (the duplicate box), the timer keeps the new Owner
  /// but is in no registry and does not run.
  void Owner(TControl* value);
  /// Milliseconds between WM_TIMER messages. SetTimer's limits apply: below USER_TIMER_MINIMUM the
  /// timer runs at that minimum, and a negative value counts as the longest period it allows.
  int Interval() const { return Interval_; }
  void Interval(int value);  // a running timer is re-armed with the new period
  /// Whether the timer runs while it is registered.
  int Enabled() const { return Enabled_; }
  void Enabled(int value);  // non-zero arms a registered timer, zero stops it

  /// The identifier given to SetTimer and KillTimer, unique within the owner's registry. Change it
  /// only while the timer is in no registry: a running timer is stopped under its current ID.
  int ID = 0;

  //@}
  // --- event slots --------------------------------------------------------------------------
  /// @name Event slots
  //@{

  /// WM_TIMER with this timer's ID on the owner's window, while the timer is enabled.
  void (*OnTimer)(TTimer* sender) = nullptr;

  //@}
 private:
  friend class TControl;

  void Arm();   // KillTimer, then SetTimer on the owner's window; nothing without a window
  void Stop();  // KillTimer on the owner's window
  /// SetTimer, KillTimer and WM_TIMER carry the identifier as UINT_PTR; a negative ID is widened
  /// with its sign, the same way every time, so the message gives back what SetTimer was given.
  UINT_PTR SystemId() const;

  TControl* Owner_ = nullptr;
  int Interval_ = 0;
  int Enabled_ = 0;
  /// In Owner_'s registry; only then does the library follow Owner_.
  bool Registered_ = false;
  /// Made by AddTimer: the registry destroys it.
  bool OwnedByRegistry_ = false;
};

/// @}
}  // namespace casement
