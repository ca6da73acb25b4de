#include "tests/core/allocation_counter.h"

#include "tests/support/guarded_heap.h"

namespace casement_test {

// The test programs' operator new is the one of the guarded heap, which counts its calls.
long Allocations() {
  return HeapAllocations();
}

}  // namespace casement_test
