// A page-protecting allocator for test programs. Wine's heap checks catch double frees, writes to
// freed blocks and overruns, but a read of a freed object goes unnoticed: freed memory is still
// mapped and usually still holds the old object. With the guarded heap on, every operator new
// block sits at the end of pages of its own, followed by an inaccessible page, and operator delete
// decommits its pages and never hands them out again: a read or write through a stale pointer,
// or past the end of a block, faults at once. (Blocks keep 16-byte alignment, so a size that is
// not a multiple of 16 leaves up to 15 unguarded bytes at its end.)
//
// The heap is chosen once, at the process's first allocation, from the environment:
// CASEMENT_GUARDED_HEAP=1 turns it on. CTest runs each subsystem's lifetime and handler-safety
// tests a second time that way (the entries named SUBSYSTEM_guarded). Everything else uses the
// ordinary heap, because the guarded one costs two pages of address space and a system call
// per block, too much for the stress and leak tests.
#pragma once

#include <cstddef>

namespace casement_test {

// Whether this process allocates from the guarded heap.
bool GuardedHeapActive();

// Blocks handed out by the guarded heap since the process started (0 when it is off).
std::size_t GuardedHeapBlocks();

// Calls of any form of operator new so far in this process, on either heap.
long HeapAllocations();

}  // namespace casement_test
