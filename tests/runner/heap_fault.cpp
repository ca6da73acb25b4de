// A program that exits 0 after corrupting its heap: the Wine runner must report it as failed.
#include <windows.h>

#include <cstdio>

int main() {
  HANDLE heap = GetProcessHeap();
  volatile char* block = static_cast<char*>(HeapAlloc(heap, 0, 16));
  HeapFree(heap, 0, const_cast<char*>(block));
  HeapFree(heap, 0, const_cast<char*>(block));  // double free
  std::puts("exiting with 0");
  return 0;
}
