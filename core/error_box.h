/// @file
/// The one way the library reports a failure to the user.
/// @ingroup core
#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup core
/// @{

/// Application.OnError when the application set it, else MessageBoxA without owner window;
/// returns the answer (what MessageBoxA returned, or the slot's value).
int ErrorBox(const std::string& text, const std::string& caption, UINT flags);

/// The flags of the library's error boxes.
constexpr UINT kErrorBoxFlags = MB_TOPMOST | MB_ICONERROR;
/// The flags of the error boxes that disable the thread's windows while they show.
constexpr UINT kTaskModalErrorBoxFlags = MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR;

/// @}
}  // namespace casement
