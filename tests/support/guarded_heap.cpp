// Replaces the global operator new and delete of every test program (see guarded_heap.h).
#include "tests/support/guarded_heap.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kAlign = 16;
// Address space reserved at a time; blocks are carved from it front to back and never reused.
constexpr std::size_t kChunk = std::size_t{256} << 20;
constexpr std::size_t kMagic = static_cast<std::size_t>(0x6A4D6B21u);

// Placed just before each guarded block, on the block's first page.
struct alignas(kAlign) Header {
  char* base;         // first committed page
  std::size_t bytes;  // committed bytes
  std::size_t magic;
};

// -1 until the first allocation decides, then 0 (ordinary heap) or 1 (guarded).
int mode = -1;
SRWLOCK lock = SRWLOCK_INIT;
char* chunk_next = nullptr;
char* chunk_end = nullptr;
std::size_t blocks = 0;
// Every operator new of the process, guarded or not.
std::atomic<long> allocations{0};

[[noreturn]] void Fail(const char* what, std::size_t size) {
  std::fprintf(stderr, "guarded heap: %s (block of %lu bytes, %lu blocks so far, error %lu)\n",
               what, static_cast<unsigned long>(size), static_cast<unsigned long>(blocks),
               GetLastError());
  std::fflush(stderr);
  std::abort();
}

bool Guarded() {
  if (mode < 0) {
    char value[8] = {};
    const DWORD n = GetEnvironmentVariableA("CASEMENT_GUARDED_HEAP", value, sizeof value);
    mode = (n == 1 && value[0] == '1') ? 1 : 0;
  }
  return mode == 1;
}

void* GuardedAllocate(std::size_t size) {
  const std::size_t body = (size + kAlign - 1) / kAlign * kAlign;
  const std::size_t bytes = (body + sizeof(Header) + kPage - 1) / kPage * kPage;
  // The committed pages, then one page left reserved: touching it faults.
  const std::size_t span = bytes + kPage;
  AcquireSRWLockExclusive(&lock);
  if (!chunk_next || static_cast<std::size_t>(chunk_end - chunk_next) < span) {
    const std::size_t reserve = span > kChunk ? span : kChunk;
    chunk_next = static_cast<char*>(VirtualAlloc(nullptr, reserve, MEM_RESERVE, PAGE_NOACCESS));
    if (!chunk_next) Fail("no address space left to reserve", size);
    chunk_end = chunk_next + reserve;
  }
  char* base = chunk_next;
  chunk_next += span;
  ++blocks;
  ReleaseSRWLockExclusive(&lock);
  if (!VirtualAlloc(base, bytes, MEM_COMMIT, PAGE_READWRITE)) Fail("commit failed", size);
  char* block = base + bytes - body;
  Header* header = reinterpret_cast<Header*>(block) - 1;
  header->base = base;
  header->bytes = bytes;
  header->magic = kMagic;
  return block;
}

void GuardedFree(void* p) {
  Header* header = static_cast<Header*>(p) - 1;
  if (header->magic != kMagic) Fail("delete of a block this heap did not hand out", 0);
  header->magic = 0;
  if (!VirtualFree(header->base, header->bytes, MEM_DECOMMIT)) Fail("decommit failed", 0);
}

void* Allocate(std::size_t size) {
  ++allocations;
  if (size == 0) size = 1;
  if (Guarded()) return GuardedAllocate(size);
  return std::malloc(size);
}

void Free(void* p) {
  if (!p) return;
  if (Guarded()) {
    GuardedFree(p);
  } else {
    std::free(p);
  }
}

}  // namespace

namespace casement_test {

bool GuardedHeapActive() {
  return Guarded();
}

std::size_t GuardedHeapBlocks() {
  return blocks;
}

long HeapAllocations() {
  return allocations;
}

}  // namespace casement_test

void* operator new(std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* operator new[](std::size_t size) {
  void* p = Allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}

void operator delete(void* p) noexcept {
  Free(p);
}

void operator delete[](void* p) noexcept {
  Free(p);
}

void operator delete(void* p, std::size_t) noexcept {
  Free(p);
}

void operator delete[](void* p, std::size_t) noexcept {
  Free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept {
  Free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept {
  Free(p);
}
