// Bitmaps of every kind with known pixels, pixel and file readers, and a visible window, for the
// bitmap, picture, image-list and canvas tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace casement_test {

// A colour for every pixel position, never grey (LR_LOADMAP3DCOLORS leaves it alone) and
// different for neighbours.
COLORREF Gradient(int x, int y);

// A device-dependent bitmap compatible with the screen, painted with Gradient.
HBITMAP MakeDdb(int width, int height);
// A DIB section of 24 or 32 bits per pixel painted with Gradient, top row first in memory
// unless bottom_up.
HBITMAP MakeDib(int width, int height, WORD bits, bool bottom_up = false);
// An 8-bit DIB section with a colour table of its own: pixel (x, y) has index (x + 3 y) % 256,
// whose colour is PaletteColor(index).
HBITMAP MakePalettedDib(int width, int height);
COLORREF PaletteColor(int index);
// A monochrome bitmap, white where (x + y) % 3 == 0, black elsewhere.
HBITMAP MakeMono(int width, int height);
bool MonoWhite(int x, int y);

// Assigns a new bitmap to an object that takes a copy of it (a TBitmap), then deletes it.
template <typename Target>
void AssignAndDelete(Target& target, HBITMAP source) {
  target = source;
  DeleteObject(source);
}

// GetObjectA of a bitmap.
BITMAP DescribeBitmap(HBITMAP bitmap);
// Every pixel, row by row, read with GetPixel from a context that holds the image.
std::vector<COLORREF> PixelsOf(HDC dc, int width, int height);
// The same through a temporary memory context (the bitmap must not be selected elsewhere).
std::vector<COLORREF> PixelsOf(HBITMAP bitmap);
COLORREF PixelOf(HBITMAP bitmap, int x, int y);
// What Gradient (or PaletteColor, MonoWhite) gives for a whole image.
std::vector<COLORREF> GradientPixels(int width, int height);

// The bytes of a 24-bit bottom-up BMP file with a BITMAPINFOHEADER, written out by hand.
std::vector<BYTE> BmpFile(int width, int height, COLORREF (*pattern)(int x, int y));

// A folder of its own under the temporary folder, emptied and removed at exit; ends with '\'.
std::string BitmapTestFolder();
std::vector<BYTE> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes);
// Names of the files in a folder (ending with '\').
std::vector<std::string> FilesIn(const std::string& folder);
// Little-endian fields of a byte buffer.
unsigned Field16(const std::vector<BYTE>& bytes, size_t at);
unsigned Field32(const std::vector<BYTE>& bytes, size_t at);

// A visible pop-up window of a plain class, painted white, for pixel reads on window contexts.
class TestWindow {
 public:
  TestWindow(int width, int height, DWORD style = WS_POPUP | WS_VISIBLE);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;
  HWND Handle() const { return Handle_; }
  // GetPixel through GetDC (client area) or GetWindowDC (whole window).
  COLORREF ClientPixel(int x, int y) const;
  COLORREF WindowPixel(int x, int y) const;
  // Fills the client area with a colour, through a fresh context.
  void Fill(COLORREF color) const;
  // Whether the window has an invalid region (GetUpdateRect), then validates it.
  bool TakeInvalid() const;

 private:
  HWND Handle_;
};

}  // namespace casement_test
