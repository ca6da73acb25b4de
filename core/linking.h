/// @file
/// Run-time creation as an application uses it: the switch, the object being created, and the way
/// from a window to its object. (The linking machinery itself is the library's own:
/// core/window_class.h.)
/// @ingroup core
#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup core
/// @{

class TControl;

/// Run-time creation: windows created with plain CreateWindowExA under a library class name get an
/// object of their own. Off at start; only the application sets it.
extern int RunTimeCreation;
/// The object whose window is being created by CreateWnd; its window's messages reach it until
/// WM_CREATE binds the two.
extern TControl* CreatingControl;

/// The control bound to a library window; null for a null window, an unbound or released window,
/// and any window of a class the library did not register.
TControl* ControlFromHandle(HWND window);

/// 1 for the messages that design mode diverts to the parent: WM_SETCURSOR, keyboard messages
/// 0x100..0x108 and mouse messages 0x200..0x20D; 0 otherwise.
int IsDesignMessage(UINT message);

/// The system's text for a Win32 error code (FormatMessageA), without trailing NULs, blanks and
/// dots; the line break of the usual system texts stays.
std::string SysErrorMessage(DWORD code);

/// @}
}  // namespace casement
