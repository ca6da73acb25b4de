// What the common dialogs share and nothing else needs.
#pragma once

#include <windows.h>

#include "forms/form.h"

namespace casement {

// The window a common dialog is owned by: the form's, or the thread's active window when there
// is no form or it has no window.
inline HWND DialogOwner(TForm* owner) {
  return owner && owner->Handle() ? owner->Handle() : GetActiveWindow();
}

}  // namespace casement
