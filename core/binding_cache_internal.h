/// @file
/// The binding cache: a process-wide copy of recently read object slots, so that a message to a
/// bound window finds its object without reading the slot (GetWindowLongPtrA is a system call
/// under Wine, the whole per-message cost of the class window procedure).
///
/// The object slot stays the record of a binding; the cache only remembers what a slot held. Every
/// change of a binding ends what the cache knows, of every window, on every thread: the binding
/// code calls EndCachedBindings() wherever a slot is written (WM_CREATE binding, a refused
/// creation, the release at WM_DESTROY, DetachObject and so RecreateWnd and the destructors), once
/// a window's WM_NCDESTROY has been handled (its handle may be reused afterwards) and when a
/// control dies. That is one counter step (the epoch); an entry counts only while its epoch is the
/// current one. Bindings change seldom beside the messages they serve, so a window pays one slot
/// read after each change.
///
/// Only a class window procedure fills the cache, for the window whose message it handles: it runs
/// on the thread that owns the window, which alone destroys it, so no entry is made for a window
/// whose WM_NCDESTROY is over. It takes the epoch before reading the slot, so an entry made while
/// another thread changes a binding is already stale. Each entry is guarded by a sequence number:
/// a lookup never mixes the fields of two entries written by different threads, and two threads
/// never write one entry at once (the second one skips its entry).
///
/// Limit: a subclass procedure that swallows WM_NCDESTROY keeps the class procedure from seeing the
/// end of its window; until the next binding change anywhere in the process, a lookup of that
/// dead handle still finds the object (while it lives: its destructor ends the cache too).
/// @ingroup core
#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup core
/// @{

class TControl;

namespace detail {

/// The object cached for the window, or null when the cache does not know it (then read the slot).
TControl* CachedBinding(HWND window);
/// The current epoch, to be taken before the slot is read for CacheBinding.
unsigned BindingEpoch();
/// Remembers that the window's slot held `control` when the epoch was `epoch`.
void CacheBinding(HWND window, TControl* control, unsigned epoch);
/// Forgets every entry (a binding changed somewhere).
void EndCachedBindings();

}  // namespace detail
/// @}
}  // namespace casement
