/*
 * Looks up a named import in the running program's own image and swaps the function pointer held
 * in its address-table slot. ReplaceImport gets the slot from FindImportSlot. Only the main
 * module's table is walked, so calls made from inside other DLLs keep their targets.
 */
#include "tests/support/import_slot.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

namespace casement_test {

namespace {

// Import tables are read and written through copies: a linker need not align them to their
// entries' size (LLVM's linker puts the 8-byte entries of an x64 image on 4-byte boundaries).
template <typename T>
T Read(const void* at) {
  T value;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

}  // namespace

void* FindImportSlot(const char* dll, const char* function) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto dos = Read<IMAGE_DOS_HEADER>(base);
  const auto nt = Read<IMAGE_NT_HEADERS>(base + dos.e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return nullptr;
  for (BYTE* at = base + dir.VirtualAddress;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto imp = Read<IMAGE_IMPORT_DESCRIPTOR>(at);
    if (!imp.Name) break;
    if (_stricmp(reinterpret_cast<char*>(base + imp.Name), dll) != 0) continue;
    BYTE* slot = base + imp.FirstThunk;
    // The two tables run in parallel. The loader fills FirstThunk with addresses, while
    // OriginalFirstThunk still leads to the names, so both pointers must advance together for a
    // matching name to give its slot.
    for (BYTE* name_at = base + imp.OriginalFirstThunk;;
         name_at += sizeof(IMAGE_THUNK_DATA), slot += sizeof(IMAGE_THUNK_DATA)) {
      const auto names = Read<IMAGE_THUNK_DATA>(name_at);
      if (!names.u1.AddressOfData) break;
      // An import by ordinal has no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names.u1.Ordinal)) continue;
      const char* by_name = reinterpret_cast<char*>(base + names.u1.AddressOfData) +
                            offsetof(IMAGE_IMPORT_BY_NAME, Name);
      if (std::strcmp(by_name, function) == 0) return slot;
    }
  }
  return nullptr;
}

void* ReplaceImport(const char* dll, const char* function, void* replacement) {
  void* slot = FindImportSlot(dll, function);
  if (!slot) return nullptr;
  DWORD old = 0;
  // The loader may leave the table read-only, and the write below would then fault.
  VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old);
  void* previous = Read<void*>(slot);
  std::memcpy(slot, &replacement, sizeof(replacement));
  VirtualProtect(slot, sizeof(void*), old, &old);
  return previous;
}

}  // namespace casement_test
