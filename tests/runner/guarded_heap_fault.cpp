// A program that reads a freed object, or writes just past the end of a block, and then exits 0.
// Wine's heap checks see neither; on the guarded heap each faults at once, so the runner reports a
// crash.
#include <cstdio>
#include <cstring>

#include "tests/support/guarded_heap.h"

struct Object {
  int value = 7;
};

int main(int argc, char** argv) {
  if (!casement_test::GuardedHeapActive()) {
    std::puts("guarded heap off");
    return 3;
  }
  volatile int sink = 0;
  if (argc > 1 && std::strcmp(argv[1], "overrun") == 0) {
    volatile char* block = new char[32];
    block[32] = 1;  // the first byte past the block
    sink = block[0];
    delete[] const_cast<char*>(block);
  } else {
    Object* object = new Object;
    delete object;
    sink = object->value;  // read after free
  }
  std::printf("exiting with 0 (%d)\n", sink);
  return 0;
}
