#include <windows.h>

#include <gtest/gtest.h>

#include "graphics/color.h"

namespace casement {
namespace {

TEST(ColorTest, ResolveColorLooksUpOnlyNegativeValues) {
  struct Case {
    COLORREF color;
    COLORREF expected;
  } cases[] = {
      {0x80000000u | COLOR_WINDOW, GetSysColor(COLOR_WINDOW)},
      {0x80000000u | COLOR_BTNFACE, GetSysColor(COLOR_BTNFACE)},
      // Only the low byte picks the system colour, whatever the other bits hold.
      {0xFFFFFF00u | COLOR_HIGHLIGHT, GetSysColor(COLOR_HIGHLIGHT)},
      {0x80123400u | COLOR_WINDOWTEXT, GetSysColor(COLOR_WINDOWTEXT)},
      {0x00FF0000u, 0x00FF0000u},
      {0x7FFFFFFFu, 0x7FFFFFFFu},
      {0u, 0u},
  };
  // The system colours must differ for the table to tell them apart.
  ASSERT_NE(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ResolveColor(c.color)) << std::hex << c.color;
  }
}

TEST(ColorTest, MakeColorKeepsTheLowByteOfEachComponent) {
  struct Case {
    UINT blue, green, red;
    COLORREF expected;
  } cases[] = {
      {0x1FF, 2, 3, 0x00FF0203},
      {0, 0, 0xFF, 0x000000FF},
      {0, 0xFF, 0, 0x0000FF00},
      {0xFF, 0, 0, 0x00FF0000},
      {0xFFFFFFFF, 0x100, 0x12345678, 0x00FF0078},
  };
  for (const Case& c : cases) {
    COLORREF color = MakeColor(c.blue, c.green, c.red);
    EXPECT_EQ(c.expected, color);
    EXPECT_EQ(c.blue & 0xFF, GetBlue(color));
    EXPECT_EQ(c.green & 0xFF, GetGreen(color));
    EXPECT_EQ(c.red & 0xFF, GetRed(color));
    EXPECT_EQ(RGB(c.red & 0xFF, c.green & 0xFF, c.blue & 0xFF), color);
  }
}

TEST(ColorTest, ComponentsMatchWhatGdiStoresInA24BitImage) {
  // A pixel set through GDI lands in a 24-bit DIB as the bytes blue, green, red: the splitters
  // must read a COLORREF the way GDI writes it.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 4;
  info.bmiHeader.biHeight = -1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(nullptr, dib);
  HGDIOBJ previous = SelectObject(dc, dib);
  COLORREF color = MakeColor(0x30, 0x20, 0x10);
  SetPixel(dc, 1, 0, color);
  GdiFlush();
  const BYTE* pixel = static_cast<const BYTE*>(bits) + 3;
  EXPECT_EQ(GetBlue(color), pixel[0]);
  EXPECT_EQ(GetGreen(color), pixel[1]);
  EXPECT_EQ(GetRed(color), pixel[2]);
  EXPECT_EQ(color, GetPixel(dc, 1, 0));
  SelectObject(dc, previous);
  DeleteObject(dib);
  DeleteDC(dc);
}

}  // namespace
}  // namespace casement
