/// @file
/// The library's std::string texts as UTF-16 for the system's W calls.
///
/// Texts are bytes in the process code page (GetACP): UTF-8 in a program with the library's
/// manifest. USER's A functions (window texts, menus, list views) convert with that code page, but
/// GDI's A text functions convert with the code page of the font's character set, which is 1252
/// for the usual fonts whatever the process code page is: "Café" in UTF-8 would draw as "CafÃ©".
/// The library's drawing of text therefore converts with the process code page itself and calls
/// the W functions, so drawn text reads the same as every other text.
/// @ingroup core
#pragma once

#include <string>

namespace casement {
/// @addtogroup core
/// @{
namespace detail {

/// MultiByteToWideChar(CP_ACP); bytes that are not valid in the code page become U+FFFD.
std::wstring WideText(const std::string& text);

}  // namespace detail
/// @}
}  // namespace casement
