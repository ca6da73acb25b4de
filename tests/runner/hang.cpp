// A program that never ends after printing a line: the runner must stop it within its time
// limit and show the line.
#include <windows.h>

#include <cstdio>

int main() {
  std::puts("hang: started, now waiting forever");
  std::fflush(stdout);
  Sleep(INFINITE);
  return 0;
}
