/*
 * Builds bitmaps and BMP bytes whose colours follow from the pixel position by formula, so a test
 * can compute what it expects instead of storing images. Makers write through GDI or straight into
 * pixel memory, while the readers go through GetPixel, which makes images of different formats
 * comparable as COLORREF lists. Returned bitmaps belong to the caller and are no longer selected
 * in a context. The window class and the temporary folder are set up on first use and kept for the
 * process; the folder is deleted at exit.
 */
#include "tests/graphics/bitmap_fixtures.h"
#include "core/window_class.h"

#include <cstdio>

namespace casement_test {

namespace {

// Passed to GDI as a BITMAPINFO, so the colours must directly follow the header. The 256 entries
// are enough for 8 bits per pixel; the 24-bit and 32-bit sections leave them unused.
struct DibHeader {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

// The pixel memory returned in bits belongs to the bitmap and is gone once the bitmap is deleted.
HBITMAP MakeSection(DibHeader& info, void** bits) {
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, bits,
                          nullptr, 0);
}

DibHeader TopDown(int width, int height, WORD bits) {
  DibHeader info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  // A negative height puts the top row first in memory; MakeDib sets it positive again for
  // bottom-up images.
  info.header.biHeight = -height;
  info.header.biPlanes = 1;
  info.header.biBitCount = bits;
  info.header.biCompression = BI_RGB;
  return info;
}

// Bytes per row, rounded up to a multiple of 4 as DIBs require: 5 pixels of 24 bits take 16 bytes,
// not 15.
size_t Stride(int width, int bits) {
  return static_cast<size_t>((width * bits + 31) / 32 * 4);
}

struct FolderRemover {
  std::string path;
  ~FolderRemover() {
    // The path stays empty if no test asked for the folder. Without this check the search would be
    // for "*" in the current folder, and its files would be deleted.
    if (path.empty()) return;
    // RemoveDirectoryA works only on an empty folder, so the files go first. Subfolders are not
    // listed by FilesIn and would keep the folder in place.
    for (const std::string& name : FilesIn(path)) DeleteFileA((path + name).c_str());
    RemoveDirectoryA(path.c_str());
  }
};

const char kWindowClass[] = "CasementBitmapTestWindow";

LRESULT CALLBACK WhiteWindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_ERASEBKGND) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(reinterpret_cast<HDC>(wparam), &client,
             static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Nonzero tells Windows that the background is erased. The class has no background brush, so
    // DefWindowProcA would leave it unpainted.
    return 1;
  }
  return DefWindowProcA(window, msg, wparam, lparam);
}

void RegisterWindowClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = WhiteWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = kWindowClass;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // Stays false after a failure, so the next window tries again.
  registered = RegisterClassA(&wc) != 0;
}

}  // namespace

COLORREF Gradient(int x, int y) {
  // The masks wrap each channel at 256: red is 255 at x = 6 and 295 - 256 = 39 at x = 7.
  return RGB((x * 40 + 15) & 0xFF, (y * 60 + 25) & 0xFF, (x * 13 + y * 29 + 70) & 0xFF);
}

HBITMAP MakeDdb(int width, int height) {
  HDC screen = GetDC(nullptr);
  // A new memory context would yield a monochrome bitmap, hence the screen context.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) SetPixel(dc, x, y, Gradient(x, y));
  }
  SelectObject(dc, previous);
  DeleteDC(dc);
  return bitmap;
}

// Suits only 24 and 32 bits, since three separate bytes are written per pixel; at 32 bits the
// fourth byte is not written.
HBITMAP MakeDib(int width, int height, WORD bits, bool bottom_up) {
  DibHeader info = TopDown(width, height, bits);
  if (bottom_up) info.header.biHeight = height;
  void* pixels = nullptr;
  HBITMAP bitmap = MakeSection(info, &pixels);
  const size_t bytes_per_pixel = bits / 8;
  for (int y = 0; y < height; ++y) {
    // Bottom-up memory starts with the last row: with height 3, image row 0 lies in memory row 2.
    const int memory_row = bottom_up ? height - 1 - y : y;
    BYTE* row = static_cast<BYTE*>(pixels) + memory_row * Stride(width, bits);
    for (int x = 0; x < width; ++x) {
      BYTE* at = row + x * bytes_per_pixel;
      // DIB pixels are stored blue, green, red, the reverse of the byte order in a COLORREF.
      at[0] = GetBValue(Gradient(x, y));
      at[1] = GetGValue(Gradient(x, y));
      at[2] = GetRValue(Gradient(x, y));
    }
  }
  GdiFlush();
  return bitmap;
}

COLORREF PaletteColor(int index) {
  // Red equals the index, so all 256 colours differ and a wrong index shows up in the pixel read
  // back.
  return RGB(index, 255 - index, (index * 7 + 1) & 0xFF);
}

HBITMAP MakePalettedDib(int width, int height) {
  DibHeader info = TopDown(width, height, 8);
  // The table has to be filled before MakeSection, which hands it to the new bitmap. Pixel (1, 2)
  // then has index 7 and reads back as RGB(7, 248, 50).
  for (int i = 0; i < 256; ++i) {
    info.colors[i] = RGBQUAD{GetBValue(PaletteColor(i)), GetGValue(PaletteColor(i)),
                             GetRValue(PaletteColor(i)), 0};
  }
  void* pixels = nullptr;
  HBITMAP bitmap = MakeSection(info, &pixels);
  for (int y = 0; y < height; ++y) {
    BYTE* row = static_cast<BYTE*>(pixels) + y * Stride(width, 8);
    for (int x = 0; x < width; ++x) row[x] = static_cast<BYTE>((x + 3 * y) % 256);
  }
  GdiFlush();
  return bitmap;
}

bool MonoWhite(int x, int y) {
  return (x + y) % 3 == 0;
}

HBITMAP MakeMono(int width, int height) {
  std::vector<BYTE> bits(static_cast<size_t>((width + 15) / 16 * 2 * height), 0);
  // CreateBitmap wants rows padded to 2 bytes, not the 4 of a DIB: 10 pixels take 2 bytes and 17
  // take 4.
  const size_t stride = static_cast<size_t>((width + 15) / 16 * 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
      if (MonoWhite(x, y)) bits[y * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
    }
  }
  return CreateBitmap(width, height, 1, 1, bits.data());
}

BITMAP DescribeBitmap(HBITMAP bitmap) {
  // Zeroed so that a failed GetObjectA reports a size of 0, for which PixelsOf returns an empty
  // list.
  BITMAP description{};
  GetObjectA(bitmap, sizeof description, &description);
  return description;
}

// Pixel (x, y) ends up at index y * width + x, the same order as in GradientPixels, so the two
// lists compare directly.
std::vector<COLORREF> PixelsOf(HDC dc, int width, int height) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  return pixels;
}

std::vector<COLORREF> PixelsOf(HBITMAP bitmap) {
  BITMAP description = DescribeBitmap(bitmap);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  std::vector<COLORREF> pixels = PixelsOf(dc, description.bmWidth, description.bmHeight);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return pixels;
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  COLORREF color = GetPixel(dc, x, y);
  SelectObject(dc, previous);
  DeleteDC(dc);
  return color;
}

std::vector<COLORREF> GradientPixels(int width, int height) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(Gradient(x, y));
  }
  return pixels;
}

std::vector<BYTE> BmpFile(int width, int height, COLORREF (*pattern)(int x, int y)) {
  const size_t row = Stride(width, 24);
  const unsigned image = static_cast<unsigned>(row * height);
  // Paired by index with sizes below: the first five entries make the 14-byte file header, the
  // rest the 40-byte info header. For 5 by 3 pixels, row is 16, image is 48 and the file size is
  // 102.
  const unsigned fields[] = {0x4D42,
                             54 + image,
                             0,
                             0,
                             54,
                             40,
                             static_cast<unsigned>(width),
                             static_cast<unsigned>(height),
                             1,
                             24,
                             0,
                             image,
                             0,
                             0,
                             0,
                             0};
  const int sizes[] = {2, 4, 2, 2, 4, 4, 4, 4, 2, 2, 4, 4, 4, 4, 4, 4};
  std::vector<BYTE> bytes;
  for (int i = 0; i < 16; ++i) {
    for (int b = 0; b < sizes[i]; ++b) bytes.push_back(static_cast<BYTE>(fields[i] >> (8 * b)));
  }
  // A positive height in the header means the bottom row comes first.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF color = pattern(x, y);
      bytes.insert(bytes.end(), {GetBValue(color), GetGValue(color), GetRValue(color)});
    }
    // Zero bytes fill the row up to its stride, one byte for a width of 5.
    bytes.insert(bytes.end(), row - width * 3, 0);
  }
  return bytes;
}

std::string BitmapTestFolder() {
  static FolderRemover folder;
  if (folder.path.empty()) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs that run at the same time out of each other's folders.
    folder.path =
        std::string(temp) + "casement-bitmaps-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.path.c_str(), nullptr);
  }
  return folder.path;
}

std::vector<BYTE> ReadBytes(const std::string& path) {
  std::vector<BYTE> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  // A file that cannot be opened gives the same empty result as an empty file.
  if (!file) return bytes;
  BYTE buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  std::fclose(file);
  return bytes;
}

void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // Leaving out directories also drops "." and "..". The names come without the folder, so
    // callers put it in front.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Reads two bytes without a range check, so at + 1 must be inside the buffer.
unsigned Field16(const std::vector<BYTE>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

unsigned Field32(const std::vector<BYTE>& bytes, size_t at) {
  return Field16(bytes, at) | (Field16(bytes, at + 2) << 16);
}

TestWindow::TestWindow(int width, int height, DWORD style) {
  RegisterWindowClass();
  Handle_ = CreateWindowExA(0, kWindowClass, "", style, 0, 0, width, height, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
  // Forces the first paint now, so the window is white before a test reads its pixels.
  UpdateWindow(Handle_);
}

TestWindow::~TestWindow() {
  DestroyWindow(Handle_);
}

COLORREF TestWindow::ClientPixel(int x, int y) const {
  HDC dc = GetDC(Handle_);
  COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(Handle_, dc);
  return color;
}

// Coordinates start at the window's corner, frame included; for the default frameless pop-up they
// match those of ClientPixel.
COLORREF TestWindow::WindowPixel(int x, int y) const {
  HDC dc = GetWindowDC(Handle_);
  COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(Handle_, dc);
  return color;
}

// Draws without invalidating anything, so the colour lasts only until the window is next erased to
// white.
void TestWindow::Fill(COLORREF color) const {
  HDC dc = GetDC(Handle_);
  RECT client;
  GetClientRect(Handle_, &client);
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  ReleaseDC(Handle_, dc);
}

bool TestWindow::TakeInvalid() const {
  // Must be read before ValidateRect clears it. A second call returns false unless something was
  // invalidated in between.
  const bool invalid = GetUpdateRect(Handle_, nullptr, FALSE) != 0;
  ValidateRect(Handle_, nullptr);
  return invalid;
}

}  // namespace casement_test
