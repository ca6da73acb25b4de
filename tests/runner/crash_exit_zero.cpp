// The rare run of a crashing program that Wine 8 still ends with exit code 0, made certain: the
// program prints what Wine prints for the crash, then returns 0. The runner must fail it.
#include <cstdio>

int main() {
  std::puts("Unhandled exception: page fault on write access to 0x00000000 in 32-bit code.");
  std::fputs(
      "wine: Unhandled page fault on write access to 00000000 at address 00401000 "
      "(thread 0024), starting debugger...\n",
      stderr);
  return 0;
}
