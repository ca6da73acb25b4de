/*
 * Packs, unpacks and resolves colour values with shifts and masks; the functions share no state.
 */
#include "graphics/color.h"

namespace casement {

COLORREF ResolveColor(COLORREF color) {
  if (static_cast<LONG>(color) < 0) return GetSysColor(static_cast<int>(color & 0xFF));
  return color;
}

COLORREF MakeColor(UINT blue, UINT green, UINT red) {
  // Masking stops an oversized component spilling into its neighbour: a red of 0x103 counts as
  // 0x03.
  return ((blue & 0xFF) << 16) | ((green & 0xFF) << 8) | (red & 0xFF);
}

BYTE GetRed(COLORREF color) {
  return static_cast<BYTE>(color & 0xFF);
}

BYTE GetGreen(COLORREF color) {
  return static_cast<BYTE>((color >> 8) & 0xFF);
}

BYTE GetBlue(COLORREF color) {
  return static_cast<BYTE>((color >> 16) & 0xFF);
}

}  // namespace casement
