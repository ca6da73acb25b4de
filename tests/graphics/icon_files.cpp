/*
 * Builds small icon and cursor files byte by byte for the tests, and reads real handles back so
 * that results can be checked without the classes under test. WriteIconFile puts a directory in
 * front of the image from IconImage and stores both in a temporary folder, which is made on first
 * use and removed when the process ends. ReadIconFacts and IconPixel report failure in their
 * results, through Ok and CLR_INVALID, and release the GDI objects they obtain.
 */
#include "tests/graphics/icon_files.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace casement_test {

namespace {

// Writes the low byte first, as the file format requires, and drops bits above the sixteenth:
// 0x1234 becomes 34 12.
void Put16(std::vector<BYTE>& out, unsigned value) {
  out.push_back(static_cast<BYTE>(value));
  out.push_back(static_cast<BYTE>(value >> 8));
}

void Put32(std::vector<BYTE>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// Rounds a row up to a multiple of 4 bytes, as bitmap rows require. 32 pixels at 24 bits are 768
// bits, or 96 bytes; 16 pixels at 1 bit still take 4 bytes.
int RowBytes(int width, int bits) {
  return (width * bits + 31) / 32 * 4;
}

// BITMAPINFOHEADER with the doubled height of icon images, colour table, XOR and AND rows.
std::vector<BYTE> IconImage(const IconFileLayout& layout) {
  int xorRow = RowBytes(layout.Width, layout.BitsPerPixel);
  int andRow = RowBytes(layout.Width, 1);
  std::vector<BYTE> image;
  Put32(image, 40);
  Put32(image, static_cast<uint32_t>(layout.Width));
  Put32(image, static_cast<uint32_t>(layout.Height * 2));
  Put16(image, 1);
  Put16(image, static_cast<unsigned>(layout.BitsPerPixel));
  Put32(image, BI_RGB);
  // Counts the pixel rows and the mask rows together: a 32 x 32 image at 24 bits has (96 + 4) * 32
  // = 3200 bytes.
  Put32(image, static_cast<uint32_t>((xorRow + andRow) * layout.Height));
  for (int i = 0; i < 4; ++i) Put32(image, 0);
  if (layout.BitsPerPixel == 1) {
    Put32(image, 0x000000);  // black
    Put32(image, 0xFFFFFF);  // white
  }
  for (int y = 0; y < layout.Height; ++y) {
    std::vector<BYTE> row(static_cast<size_t>(xorRow), 0);
    // Only 24-bit images are painted. At 1 bit the row stays zero, which selects the first table
    // entry, black.
    for (int x = 0; layout.BitsPerPixel == 24 && x < layout.Width; ++x) {
      // Pixels are stored as blue, green, red, the reverse of the order in a COLORREF.
      row[static_cast<size_t>(x * 3)] = GetBValue(layout.Color);
      row[static_cast<size_t>(x * 3 + 1)] = GetGValue(layout.Color);
      row[static_cast<size_t>(x * 3 + 2)] = GetRValue(layout.Color);
    }
    image.insert(image.end(), row.begin(), row.end());
  }
  // Zero bits in the AND mask make each pixel opaque.
  image.insert(image.end(), static_cast<size_t>(andRow * layout.Height), 0);
  return image;
}

// Held as a static, so its destructor runs at process exit. It deletes files only, not subfolders;
// the entries "." and ".." are found too, but DeleteFileA fails on them without effect.
struct FolderRemover {
  std::string path;
  ~FolderRemover() {
    if (path.empty()) return;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((path + "*").c_str(), &found);
    while (search != INVALID_HANDLE_VALUE) {
      DeleteFileA((path + found.cFileName).c_str());
      if (!FindNextFileA(search, &found)) {
        // The search has to be closed before the folder is removed, because an open search handle
        // keeps the folder in use.
        FindClose(search);
        break;
      }
    }
    RemoveDirectoryA(path.c_str());
  }
};

}  // namespace

std::string IconTestFolder() {
  static FolderRemover folder;
  if (folder.path.empty()) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test programs running at the same time out of each other's folder, and
    // the trailing backslash lets callers append a file name directly.
    folder.path =
        std::string(temp) + "casement-icons-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.path.c_str(), nullptr);
  }
  return folder.path;
}

std::string WriteIconFile(const std::string& name, const IconFileLayout& layout) {
  std::vector<BYTE> image = IconImage(layout);
  std::vector<BYTE> file;
  Put16(file, 0);
  Put16(file, layout.Cursor ? 2 : 1);
  Put16(file, 1);
  // Width and height have one byte each, so 256 would be stored as 0, which the format reads as
  // 256.
  file.push_back(static_cast<BYTE>(layout.Width));
  file.push_back(static_cast<BYTE>(layout.Height));
  file.push_back(layout.BitsPerPixel == 1 ? 2 : 0);  // colour count
  file.push_back(0);
  // Planes and bit count of an icon entry hold the hot spot in a cursor file.
  Put16(file, static_cast<unsigned>(layout.Cursor ? layout.HotSpotX : 1));
  Put16(file, static_cast<unsigned>(layout.Cursor ? layout.HotSpotY : layout.BitsPerPixel));
  Put32(file, static_cast<uint32_t>(image.size()));
  Put32(file, 22);  // the one image follows the 6-byte header and the 16-byte entry
  file.insert(file.end(), image.begin(), image.end());

  std::string path = IconTestFolder() + name;
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out) {
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
  }
  return path;
}

COLORREF IconPixel(HICON icon, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen DC, since a new memory DC holds a monochrome bitmap and one compatible
  // with it would lose the colours.
  HBITMAP canvas = CreateCompatibleBitmap(screen, 64, 64);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, canvas);
  RECT all{0, 0, 64, 64};
  // Transparent parts of the icon will read as white.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Zero width and height without DI_DEFAULTSIZE draw the image at its own size, so x and y are
  // pixels of the icon itself.
  COLORREF color =
      DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL) ? GetPixel(dc, x, y) : CLR_INVALID;
  SelectObject(dc, previous);
  DeleteObject(canvas);
  DeleteDC(dc);
  return color;
}

IconFacts ReadIconFacts(HICON icon) {
  IconFacts facts{};
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return facts;
  BITMAP color{};
  // A monochrome icon has no colour bitmap, so its width and height stay 0.
  if (info.hbmColor) GetObjectA(info.hbmColor, sizeof(color), &color);
  facts = {true,
           info.fIcon != FALSE,
           color.bmWidth,
           color.bmHeight,
           static_cast<int>(info.xHotspot),
           static_cast<int>(info.yHotspot)};
  // GetIconInfo creates both bitmaps for the caller; left undeleted, they would add up with each
  // call and spoil the object counts of the stress tests.
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  return facts;
}

}  // namespace casement_test
