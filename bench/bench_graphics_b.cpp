// Graphics scenarios, part B: saving a 2048 x 2048 bitmap as a BMP file, against reading its
// pixels with one GetDIBits call and writing the same 54 header bytes and pixel rows by hand.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "graphics/bitmap.h"

namespace {

using casement_bench::Scenario;

const int kSide = 2048;

casement::TBitmap* g_bitmap = nullptr;
HBITMAP g_raw_image = nullptr;
std::string g_library_file;
std::string g_raw_file;

// A failed operation stops the program: the time of work that did not happen means nothing.
void Require(bool done, const char* what) {
  if (done) return;
  std::fprintf(stderr, "failed: %s\n", what);
  std::exit(1);
}

std::string TempFile(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  return std::string(folder) + name;
}

// A 2048 x 2048 screen-compatible image with something in it.
HBITMAP MakeImage() {
  HDC screen = GetDC(nullptr);
  HBITMAP image = CreateCompatibleBitmap(screen, kSide, kSide);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, image);
  for (int band = 0; band < 64; ++band) {
    RECT rect{0, band * 32, kSide, band * 32 + 32};
    HBRUSH brush = CreateSolidBrush(RGB(band * 4, 255 - band * 4, band * 2));
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  return image;
}

void Put(std::vector<BYTE>& bytes, size_t at, unsigned value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// GetDIBits into a buffer behind the header fields, then one write of the whole file.
void SaveByHand(HBITMAP image, const std::string& file) {
  const unsigned row = (kSide * 3 + 3) / 4 * 4;
  const unsigned size = row * kSide;
  std::vector<BYTE> bytes(54 + size);
  Put(bytes, 0, 0x4D42, 2);
  Put(bytes, 2, 54 + size, 4);
  Put(bytes, 10, 54, 4);
  Put(bytes, 14, 40, 4);
  Put(bytes, 18, kSide, 4);
  Put(bytes, 22, kSide, 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, 24, 2);
  Put(bytes, 34, size, 4);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = kSide;
  info.bmiHeader.biHeight = kSide;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  const int rows = GetDIBits(dc, image, 0, kSide, bytes.data() + 54, &info, DIB_RGB_COLORS);
  DeleteDC(dc);
  Require(rows == kSide, "GetDIBits");
  FILE* out = std::fopen(file.c_str(), "wb");
  Require(out != nullptr, "fopen");
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), out);
  Require(std::fclose(out) == 0 && written == bytes.size(), "fwrite");
}

Scenario save_to_file(
    "bitmap: SaveToFile of 2048 x 2048", 5,
    [](int n) {
      for (int i = 0; i < n; ++i) Require(g_bitmap->SaveToFile(g_library_file), "SaveToFile");
    },
    [](int n) {
      for (int i = 0; i < n; ++i) SaveByHand(g_raw_image, g_raw_file);
    },
    [] {
      g_library_file = TempFile("casement-bench-library.bmp");
      g_raw_file = TempFile("casement-bench-raw.bmp");
      g_raw_image = MakeImage();
      g_bitmap = new casement::TBitmap();
      *g_bitmap = g_raw_image;
      Require(g_bitmap->Width() == kSide, "TBitmap assignment");
    },
    [] {
      delete g_bitmap;
      DeleteObject(g_raw_image);
      DeleteFileA(g_library_file.c_str());
      DeleteFileA(g_raw_file.c_str());
    });

}  // namespace
