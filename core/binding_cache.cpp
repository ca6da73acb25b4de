#include "core/binding_cache_internal.h"

#include <atomic>

namespace casement {
namespace detail {

namespace {

// 4096 entries, one per window whose handle hashes there; a window that shares its entry with
// another busy one costs a slot read now and then, nothing more.
constexpr int kEntryBits = 12;
constexpr unsigned kEntries = 1u << kEntryBits;

struct Entry {
  // Odd while a writer fills the entry; every write adds 2.
  std::atomic<unsigned> sequence{0};
  std::atomic<unsigned> epoch{0};
  // The handle's 32 significant bits (both forms of a handle on x64 share them); 0 is no window.
  std::atomic<DWORD> window{0};
  std::atomic<TControl*> control{nullptr};
};

Entry g_entries[kEntries];
std::atomic<unsigned> g_epoch{1};

DWORD Key(HWND window) {
  return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(window));
}

Entry& EntryOf(DWORD key) {
  return g_entries[(key * 0x9E3779B1u) >> (32 - kEntryBits)];
}

// Fills an entry unless another thread is writing it.
void Write(Entry& entry, DWORD key, TControl* control, unsigned epoch) {
  unsigned sequence = entry.sequence.load(std::memory_order_relaxed);
  if ((sequence & 1) || !entry.sequence.compare_exchange_strong(sequence, sequence + 1,
                                                                std::memory_order_acquire))
    return;
  std::atomic_thread_fence(std::memory_order_release);
  entry.window.store(key, std::memory_order_relaxed);
  entry.control.store(control, std::memory_order_relaxed);
  entry.epoch.store(epoch, std::memory_order_relaxed);
  entry.sequence.store(sequence + 2, std::memory_order_release);
}

}  // namespace

TControl* CachedBinding(HWND window) {
  const DWORD key = Key(window);
  const unsigned epoch = g_epoch.load(std::memory_order_acquire);
  const Entry& entry = EntryOf(key);
  const unsigned sequence = entry.sequence.load(std::memory_order_acquire);
  const DWORD cached = entry.window.load(std::memory_order_relaxed);
  TControl* control = entry.control.load(std::memory_order_relaxed);
  const unsigned cached_epoch = entry.epoch.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  if ((sequence & 1) || entry.sequence.load(std::memory_order_relaxed) != sequence) return nullptr;
  return key && cached == key && cached_epoch == epoch ? control : nullptr;
}

unsigned BindingEpoch() {
  return g_epoch.load(std::memory_order_acquire);
}

void CacheBinding(HWND window, TControl* control, unsigned epoch) {
  const DWORD key = Key(window);
  if (key) Write(EntryOf(key), key, control, epoch);
}

void EndCachedBindings() {
  // After 2^32 steps an old entry's epoch would count again: the entries are emptied first.
  if (g_epoch.fetch_add(1, std::memory_order_acq_rel) + 1 != 0) return;
  for (Entry& entry : g_entries) Write(entry, 0, nullptr, 0);
  g_epoch.fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace detail
}  // namespace casement
