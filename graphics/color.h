#pragma once

#include <windows.h>

namespace casement {
/// @addtogroup graphics
/// @{

/// @file
/// Colours are COLORREF values laid out 0x00BBGGRR. A value that is negative
/// when read as a signed 32-bit number refers to a system colour whose
/// COLOR_* index is its low byte.

/// A plain COLORREF: GetSysColor(low byte) for a system-colour reference,
/// otherwise the value unchanged.
COLORREF ResolveColor(COLORREF color);

/// The COLORREF with the given components; only the low byte of each counts.
COLORREF MakeColor(UINT blue, UINT green, UINT red);

/// Bits 0-7, 8-15 and 16-23 of a colour.
BYTE GetRed(COLORREF color);
/// Bits 8-15.
BYTE GetGreen(COLORREF color);
/// Bits 16-23.
BYTE GetBlue(COLORREF color);

/// @}
}  // namespace casement
