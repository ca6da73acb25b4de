#include "tests/support/error_box_catcher.h"

#include <cstring>

#include <gtest/gtest.h>

namespace casement_test {
namespace {

using MessageBoxFn = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);

ErrorBoxCatcher* g_active = nullptr;

// The import address table slot of user32!MessageBoxA in the program's own image.
MessageBoxFn* FindMessageBoxSlot() {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!dir.VirtualAddress) return nullptr;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name;
       ++imp) {
    if (_stricmp(reinterpret_cast<char*>(base + imp->Name), "user32.dll") != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* by_name = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<char*>(by_name->Name), "MessageBoxA") == 0)
        return reinterpret_cast<MessageBoxFn*>(&slots->u1.Function);
    }
  }
  return nullptr;
}

MessageBoxFn g_original = nullptr;

void WriteSlot(MessageBoxFn fn) {
  MessageBoxFn* slot = FindMessageBoxSlot();
  if (!slot) return;
  DWORD old = 0;
  VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &old);
  if (!g_original) g_original = *slot;
  *slot = fn;
  VirtualProtect(slot, sizeof(*slot), old, &old);
}

}  // namespace

ErrorBoxCatcher::ErrorBoxCatcher(int reply) : reply_(reply), previous_(g_active) {
  if (!FindMessageBoxSlot()) ADD_FAILURE() << "the program does not import MessageBoxA";
  g_active = this;
  WriteSlot(&ErrorBoxCatcher::Record);
}

ErrorBoxCatcher::~ErrorBoxCatcher() {
  g_active = previous_;
  if (!g_active) WriteSlot(g_original);
}

int WINAPI ErrorBoxCatcher::Record(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  if (!g_active) return g_original ? g_original(owner, text, caption, flags) : 0;
  g_active->boxes_.push_back({owner, text ? text : "", caption ? caption : "", flags});
  return g_active->reply_;
}

}  // namespace casement_test
