/// @file
/// The one form in which the library keeps and compares USER handles (windows, menus, icons,
/// cursors).
///
/// A USER handle is a 32-bit value; 64-bit code sees it sign-extended. Wine on x64 hands the same
/// handle out sometimes zero-extended (to window procedures, from CreateMenu) and sometimes
/// sign-extended (from CreateWindowExA, GetMenu), once its value has bit 31 set, which happens as
/// the handle table's generations grow. Every USER handle the library stores goes through
/// CanonicalHandle, and every comparison with a handle the system returns goes through it too, so
/// two handles of one object compare equal. Nothing changes on x86.
/// @ingroup core
#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup core
/// @{

/// The handle in its canonical form: the low 32 bits, sign-extended.
template <class Handle>
inline Handle CanonicalHandle(Handle handle) {
  return reinterpret_cast<Handle>(
      static_cast<LONG_PTR>(static_cast<LONG>(reinterpret_cast<LONG_PTR>(handle))));
}

/// CanonicalHandle for windows.
inline HWND CanonicalWindow(HWND window) {
  return CanonicalHandle(window);
}

/// Whether two USER handles name the same object, whatever form each came in.
inline bool SameUserHandle(const void* a, const void* b) {
  return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(a)) ==
         static_cast<DWORD>(reinterpret_cast<UINT_PTR>(b));
}

/// @}
}  // namespace casement
