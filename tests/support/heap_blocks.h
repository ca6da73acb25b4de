// Counts the busy blocks of every heap of the process (HeapWalk), for leak tests beside the GDI
// and USER object counter.
#pragma once

#include <windows.h>

#include <vector>

namespace casement_test {

inline int CountHeapBlocks() {
  std::vector<HANDLE> heaps(static_cast<size_t>(GetProcessHeaps(0, nullptr)) + 16);
  const DWORD n = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
  int blocks = 0;
  for (DWORD i = 0; i < n && i < heaps.size(); ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++blocks;
    HeapUnlock(heaps[i]);
  }
  return blocks;
}

}  // namespace casement_test
