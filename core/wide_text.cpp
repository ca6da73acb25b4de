/*
 * Converts in two passes, one call measuring and the next filling a string of that size.
 */
#include "core/wide_text.h"

#include <windows.h>

namespace casement {
namespace detail {

std::wstring WideText(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = static_cast<int>(text.size());
  // The explicit length keeps embedded NULs and leaves the terminator out of the count.
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  if (needed <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), length, &wide[0], needed);
  return wide;
}

}  // namespace detail
}  // namespace casement
