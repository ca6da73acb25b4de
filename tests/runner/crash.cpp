// A program that crashes on a null write. Wine 8 exits such a program with a non-zero code, but
// with 0 about once in 20 runs: the runner must fail the run from its output too.
#include <cstdio>

int main() {
  std::puts("crashing");
  std::fflush(stdout);
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return 0;
}
