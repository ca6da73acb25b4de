/*
 * Swaps the program's MessageBoxA import for a recorder and keeps the live catchers as a chain.
 * The newest one receives the boxes, and its destructor hands over to the one before, so catchers
 * must end in reverse order of creation.
 */
#include "tests/support/error_box_catcher.h"

#include <gtest/gtest.h>

#include "tests/support/import_slot.h"

namespace casement_test {
namespace {

using MessageBoxFn = int(WINAPI*)(HWND, LPCSTR, LPCSTR, UINT);

ErrorBoxCatcher* g_active = nullptr;

MessageBoxFn g_original = nullptr;

void WriteSlot(MessageBoxFn fn) {
  void* previous = ReplaceImport("user32.dll", "MessageBoxA", reinterpret_cast<void*>(fn));
  // Kept from the first write alone: a nested catcher's write would return Record, which would
  // then call itself.
  if (!g_original) g_original = reinterpret_cast<MessageBoxFn>(previous);
}

}  // namespace

ErrorBoxCatcher::ErrorBoxCatcher(int reply) : reply_(reply), previous_(g_active) {
  if (!FindImportSlot("user32.dll", "MessageBoxA"))
    ADD_FAILURE() << "the program does not import MessageBoxA";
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
