// Icon and cursor files written by the tests themselves, and a way to look at an icon's pixels.
#pragma once

#include <windows.h>

#include <string>

namespace casement_test {

// One image of an .ico or .cur file: 24-bit colour filled with Color, or 1-bit monochrome (then
// a file whose image has no colour bitmap once loaded). The AND mask is all opaque.
struct IconFileLayout {
  int Width;
  int Height;
  int BitsPerPixel;  // 24 or 1
  COLORREF Color;    // fill of a 24-bit image
  bool Cursor;       // .cur with the hot spot below, otherwise .ico
  int HotSpotX;
  int HotSpotY;
};

// A folder of its own under the temporary folder, made on first use and emptied and removed at
// exit.
std::string IconTestFolder();

// Writes a one-image file named name into IconTestFolder() and returns its full path.
std::string WriteIconFile(const std::string& name, const IconFileLayout& layout);

// The colour at (x, y) of the icon or cursor drawn with DrawIconEx(DI_NORMAL) at its own size
// onto white; CLR_INVALID when the icon could not be drawn.
COLORREF IconPixel(HICON icon, int x, int y);

// The size of the icon's colour bitmap as GetIconInfo reports it (0 x 0 without one), its kind
// and hot spot; the bitmaps are deleted again. Ok is false when GetIconInfo rejects the handle.
struct IconFacts {
  bool Ok;
  bool IsIcon;
  int Width;
  int Height;
  int HotSpotX;
  int HotSpotY;
};
IconFacts ReadIconFacts(HICON icon);

}  // namespace casement_test
