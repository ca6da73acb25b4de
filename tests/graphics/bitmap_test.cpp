/*
 * Drives TBitmap and CopyBitmap with real GDI objects and compares the results pixel by pixel and
 * byte by byte. A typical test makes a source image from a colour function, hands it over by
 * assignment, loading or drawing, then reads it back through ImageOf, a target context or the
 * saved file, and computes the expected value from the same function. Handles are judged by
 * GetObjectType, which gives 0 once an object is deleted, so ownership is tested along with
 * content. Change events go to static fields of ChangeLog, so a test must construct a ChangeLog
 * before it counts. Import table entries are replaced for a scope to make GDI calls fail.
 */
#include "graphics/bitmap.h"
#include "graphics/bitmap_copy.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/assign_to_itself.h"
#include "tests/graphics/bitmap_fixtures.h"
#include "tests/support/import_slot.h"
#include "tests/support/object_counter.h"

using casement::TBitmap;
using casement::detail::CopyBitmap;
using namespace casement_test;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
// Occurs in none of the striped images, so it would stand out if a context's text colour leaked
// into a blit.
const COLORREF kBrown = RGB(0x80, 0x40, 0x20);

// The fields are static so that Record can serve as a handler without an object. Constructing a
// ChangeLog clears what an earlier case recorded, so each case declares one before it attaches
// Record.
struct ChangeLog {
  static int count;
  static TBitmap* sender;
  static void Record(TBitmap* bitmap) {
    ++count;
    sender = bitmap;
  }
  ChangeLog() {
    count = 0;
    sender = nullptr;
  }
};
int ChangeLog::count = 0;
TBitmap* ChangeLog::sender = nullptr;

// Multiplies bits by planes because a device may divide its depth between them: 32 bits in 1 plane
// gives 32. Tests compare it with the same product taken from a BITMAP.
int ScreenDepth() {
  HDC screen = GetDC(nullptr);
  const int depth = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  ReleaseDC(nullptr, screen);
  return depth;
}

// The pixels of a TBitmap's image, through its DC when it has one.
std::vector<COLORREF> ImageOf(const TBitmap& bitmap) {
  BITMAP image = DescribeBitmap(bitmap.Handle());
  // A bitmap can be selected into one context at a time, so an image already held by the TBitmap's
  // own DC has to be read through that DC. Without a DC the handle is free for PixelsOf to read.
  return bitmap.DC() ? PixelsOf(bitmap.DC(), image.bmWidth, image.bmHeight)
                     : PixelsOf(bitmap.Handle());
}

// Even columns are red and odd ones blue, whatever the row. Pixel (0, 0) is therefore red, which
// is the colour a freshly loaded stripes image treats as transparent.
COLORREF Stripes(int x, int) {
  return x % 2 ? kBlue : kRed;
}

// The expected content of the 3 x 2 resource CASEMENT_B_BITMAP. x must stay within 0 to 2 and y
// within 0 to 1, since the table is indexed unchecked.
COLORREF Named(int x, int y) {
  static const COLORREF colors[2][3] = {{kRed, kGreen, kBlue},
                                        {RGB(255, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255)}};
  return colors[y][x];
}

// Red depends on the column and green on the row, so swapped axes or flipped rows show up. In the
// 5 x 3 image the last pixel (4, 2) is RGB(210, 160, 80); at x = 5 red would reach 260 and no
// longer fit its byte.
COLORREF Numbered(int x, int y) {
  return RGB(10 + 50 * x, 20 + 70 * y, 200 - 30 * x);
}

// Lists pixels row by row from the top, so pixel (x, y) stands at index y * width + x, the order
// in which results of ImageOf are compared.
std::vector<COLORREF> PatternPixels(int width, int height, COLORREF (*pattern)(int, int)) {
  std::vector<COLORREF> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels.push_back(pattern(x, y));
  }
  return pixels;
}

// A bitmap file in the test folder with the given pattern, written by hand.
std::string PatternFile(const std::string& name, int width, int height,
                        COLORREF (*pattern)(int, int)) {
  const std::string path = BitmapTestFolder() + name;
  // The file is assembled from bytes and not saved by TBitmap, so tests of loading do not depend
  // on SaveToFile.
  WriteBytes(path, BmpFile(width, height, pattern));
  return path;
}

// --- construction and destruction ---

TEST(BitmapConstruction, NewBitmapIsAWindowColouredScreenImageSelectedIntoItsContext) {
  TBitmap bitmap;
  BITMAP image = DescribeBitmap(bitmap.Handle());
  EXPECT_EQ(16, image.bmWidth);
  EXPECT_EQ(16, image.bmHeight);
  // Compares the product of bits and planes, as ScreenDepth does, so the test holds however the
  // device divides its depth.
  EXPECT_EQ(ScreenDepth(), image.bmBitsPixel * image.bmPlanes);
  EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), GetObjectType(bitmap.DC()));
  EXPECT_EQ(bitmap.Handle(), GetCurrentObject(bitmap.DC(), OBJ_BITMAP));
  // Between operations the context holds its own default pen, brush and font, so the bitmap's
  // can be rebuilt (and their old objects deleted) at any time.
  EXPECT_EQ(GetStockObject(BLACK_PEN), GetCurrentObject(bitmap.DC(), OBJ_PEN));
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), GetCurrentObject(bitmap.DC(), OBJ_BRUSH));
  EXPECT_EQ(GetStockObject(SYSTEM_FONT), GetCurrentObject(bitmap.DC(), OBJ_FONT));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), GetBkColor(bitmap.DC()));
  // 256 is the 16 x 16 pixels of a new bitmap, each in the window colour.
  EXPECT_EQ(std::vector<COLORREF>(256, GetSysColor(COLOR_WINDOW)), ImageOf(bitmap));
  BITMAP mask = DescribeBitmap(bitmap.Mask());
  EXPECT_EQ(16, mask.bmWidth);
  EXPECT_EQ(16, mask.bmHeight);
  EXPECT_EQ(1, mask.bmBitsPixel);
  EXPECT_EQ(static_cast<DWORD>(SRCCOPY), bitmap.CopyMode());
  EXPECT_EQ(ScreenDepth(), bitmap.BitsPerPixel());
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), bitmap.TransparentColor());
  EXPECT_EQ("TBitmap", TBitmap::TypeName());
}

TEST(BitmapConstruction, DestructionFreesImageMaskContextAndTools) {
  // The handle values are kept outside the inner scope because the bitmap can no longer be asked
  // for them once it is destroyed.
  HGDIOBJ handles[6];
  {
    TBitmap bitmap;
    handles[0] = bitmap.Handle();
    handles[1] = bitmap.Mask();
    handles[2] = bitmap.DC();
    handles[3] = bitmap.Pen.Handle();
    handles[4] = bitmap.Brush.Handle();
    handles[5] = bitmap.Font.Handle();
    // A pen rebuilt after construction must be gone by the end as well.
    bitmap.Pen.Color(kRed);
    // Changing the colour may give the pen a new handle, so slot 3 is read again and the check
    // below covers the pen that was current at destruction.
    handles[3] = bitmap.Pen.Handle();
  }
  // GetObjectType returns 0 for a handle that no longer names an object. This has to run before
  // new GDI objects are made, as the system may give out a freed handle value again.
  for (HGDIOBJ handle : handles) EXPECT_EQ(0u, GetObjectType(handle)) << handle;
}

TEST(BitmapConstruction, CopyHasNoContextAndIgnoresDrawingIntoIt) {
  TBitmap source;
  // A 6 x 4 gradient differs from the default image in size and content, so the checks below
  // cannot pass on a copy that merely holds the 16 x 16 default.
  AssignAndDelete(source, MakeDdb(6, 4));
  TBitmap copy(source);
  EXPECT_EQ(nullptr, copy.DC());
  EXPECT_EQ(0u, copy.CopyMode());
  EXPECT_NE(source.Handle(), copy.Handle());
  EXPECT_EQ(6, copy.Width());
  // Without a DC there is nothing to draw into: each operation reports 0, and the pixel comparison
  // further down shows that the image stayed as it was.
  EXPECT_EQ(0, copy.Rectangle(0, 0, 6, 4));
  EXPECT_EQ(0, copy.Line(0, 0, 5, 3));
  EXPECT_EQ(0, copy.FillRect(RECT{}));
  EXPECT_EQ(0, copy.TextOut(0, 0, "x"));
  EXPECT_EQ(0, copy.CopyFrom(0, 0, source));
  EXPECT_EQ(GradientPixels(6, 4), PixelsOf(copy.Handle()));
  // The gradient's pixel (0, 0) gives the copy its transparent colour, although the copy has no
  // context of its own.
  EXPECT_EQ(Gradient(0, 0), copy.TransparentColor());
}

// --- properties ---

TEST(BitmapProperties, SizeReadsComeFromTheImageWhateverWasWritten) {
  TBitmap bitmap;
  // Writes to the size and depth are accepted but do not resize the image, so the reads still give
  // 16, 16 and the screen's depth.
  bitmap.Width(40);
  bitmap.Height(3);
  bitmap.BitsPerPixel(2);
  EXPECT_EQ(16, bitmap.Width());
  EXPECT_EQ(16, bitmap.Height());
  EXPECT_EQ(ScreenDepth(), bitmap.BitsPerPixel());
  bitmap.Width(99);
  // The load brings in a 3 x 2 image, and the 99 written just before must not survive it.
  bitmap.LoadFromResourceName("CASEMENT_B_BITMAP", GetModuleHandleA(nullptr));
  EXPECT_EQ(3, bitmap.Width());
  EXPECT_EQ(2, bitmap.Height());
}

TEST(BitmapProperties, TransparentColorIsReadFromPixelZeroZero) {
  TBitmap bitmap;
  bitmap.TransparentColor(kGreen);
  // Pixel (0, 0) now disagrees with the green written above, and the read has to follow the pixel.
  SetPixel(bitmap.DC(), 0, 0, kRed);
  EXPECT_EQ(kRed, bitmap.TransparentColor());
}

TEST(BitmapProperties, WritingMaskReplacesAndOwnsIt) {
  // Not deleted by the test: the bitmap owns this handle once it is written as the mask and frees
  // it on destruction, which the last line checks.
  HBITMAP given = CreateBitmap(4, 4, 1, 1, nullptr);
  {
    TBitmap bitmap;
    HBITMAP previous = bitmap.Mask();
    bitmap.Mask(given);
    EXPECT_EQ(given, bitmap.Mask());
    EXPECT_EQ(0u, GetObjectType(previous));
    // Writing the mask that is already set must not free it, as the property would then hold a
    // dead handle.
    bitmap.Mask(given);
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(given));
  }
  EXPECT_EQ(0u, GetObjectType(given));
}

// --- drawing into the bitmap ---

struct DrawCase {
  const char* name;
  // Returns the operation's own result, where nonzero means success.
  std::function<int(TBitmap&)> draw;
  // Points expected in the pen's colour, then in the brush's, then still in the window colour of a
  // new bitmap.
  std::vector<POINT> pen;
  std::vector<POINT> brush;
  std::vector<POINT> untouched;
};

TEST(BitmapDrawing, OperationsUseTheCurrentPenAndBrush) {
  // The points sit on GDI's edges. A line leaves out its end pixel, so LineTo(12, 3) paints x = 11
  // but not 12. Right and bottom are exclusive, so Rectangle(2, 2, 14, 14) has its far border at
  // 13 and leaves (14, 14) alone.
  const DrawCase cases[] = {
      {"Line", [](TBitmap& b) { return b.Line(1, 1, 14, 1); }, {{1, 1}, {8, 1}}, {}, {{8, 2}}},
      {"MoveTo LineTo",
       [](TBitmap& b) { return b.MoveTo(2, 3) && b.LineTo(12, 3); },
       {{2, 3}, {11, 3}},
       {},
       {{12, 3}, {1, 3}}},
      {"Rectangle",
       [](TBitmap& b) { return b.Rectangle(2, 2, 14, 14); },
       {{2, 8}, {13, 8}},
       {{8, 8}},
       {{1, 1}, {14, 14}}},
      {"Ellipse",
       [](TBitmap& b) { return b.Ellipse(0, 0, 16, 16); },
       {{0, 8}},
       {{8, 8}},
       {{0, 0}, {15, 15}}},
      {"RoundRect",
       [](TBitmap& b) { return b.RoundRect(1, 1, 15, 15, 6, 6); },
       {{1, 8}, {8, 1}},
       {{8, 8}},
       {{1, 1}, {0, 8}}},
      {"FillRect",
       [](TBitmap& b) {
         // The rectangle passed does not limit the fill: (0, 0) and (15, 15) lie outside 5 to 6
         // and are still expected in the brush's colour.
         return b.FillRect(RECT{5, 5, 6, 6});
       },
       {},
       {{0, 0}, {15, 15}, {8, 3}},
       {}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new bitmap, so the untouched points are known to hold the window
    // colour.
    TBitmap bitmap;
    // Changed after construction: the new objects must be the ones drawn with.
    bitmap.Pen.Color(kRed);
    bitmap.Brush.Color(kBlue);
    EXPECT_NE(0, c.draw(bitmap));
    for (POINT p : c.pen) EXPECT_EQ(kRed, GetPixel(bitmap.DC(), p.x, p.y)) << p.x << "," << p.y;
    for (POINT p : c.brush) EXPECT_EQ(kBlue, GetPixel(bitmap.DC(), p.x, p.y)) << p.x << "," << p.y;
    for (POINT p : c.untouched) {
      EXPECT_EQ(GetSysColor(COLOR_WINDOW), GetPixel(bitmap.DC(), p.x, p.y)) << p.x << "," << p.y;
    }
  }
}

TEST(BitmapDrawing, TextOutDrawsGlyphsWithoutFillingTheBackground) {
  TBitmap bitmap;
  bitmap.Font.Size(12);
  bitmap.Font.Bold(1);
  bitmap.Brush.Color(kGreen);
  // An empty rectangle fills the whole bitmap as well, which gives a plain green ground under the
  // text.
  bitmap.FillRect(RECT{});
  EXPECT_NE(0, bitmap.TextOut(1, 0, "W"));
  int glyph = 0, background = 0;
  for (COLORREF c : ImageOf(bitmap)) {
    // Counts exact black and exact green only. Blended pixels at the edge of a smoothed glyph fall
    // into neither count.
    glyph += c == kBlack;
    background += c == kGreen;
  }
  // Loose bounds for the 256 pixels, because the exact shape of the letter depends on the font
  // installed. A text cell filled with the background colour would push the green count down.
  EXPECT_GT(glyph, 10);
  EXPECT_GT(background, 100);
  // The context must come back in its default background mode, whatever mode the text was drawn
  // in.
  EXPECT_EQ(OPAQUE, GetBkMode(bitmap.DC()));
}

TEST(BitmapDrawing, CopyFromUsesCopyModeAndStretchCopyFromTakesRightBottomAsSize) {
  TBitmap source;
  AssignAndDelete(source, MakeDdb(4, 4));
  TBitmap target;
  EXPECT_NE(0, target.CopyFrom(3, 2, source));
  EXPECT_EQ(Gradient(0, 0), GetPixel(target.DC(), 3, 2));
  // The 4 x 4 source placed at (3, 2) covers x 3 to 6 and y 2 to 5, so its last pixel lands on (6,
  // 5) and (7, 6) is the first one beyond it.
  EXPECT_EQ(Gradient(3, 3), GetPixel(target.DC(), 6, 5));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), GetPixel(target.DC(), 7, 6));

  target.CopyMode(NOTSRCCOPY);
  target.CopyFrom(0, 0, source);
  // NOTSRCCOPY inverts each colour channel, which equals an exclusive or with 0xFFFFFF on the
  // COLORREF.
  EXPECT_EQ(Gradient(1, 1) ^ 0xFFFFFF, GetPixel(target.DC(), 1, 1));

  target.CopyMode(SRCCOPY);
  // Source origin (1, 2), source size 2 x 2, stretched over all 16 x 16 pixels.
  EXPECT_NE(0, target.StretchCopyFrom(RECT{1, 2, 2, 2}, source));
  // Each source pixel covers a block of 8 x 8. Column 15 comes from 1 + 15 / 8 = 2 and row 15 from
  // 2 + 15 / 8 = 3, so the far corner shows source pixel (2, 3).
  EXPECT_EQ(Gradient(1, 2), GetPixel(target.DC(), 0, 0));
  EXPECT_EQ(Gradient(2, 2), GetPixel(target.DC(), 15, 0));
  EXPECT_EQ(Gradient(2, 3), GetPixel(target.DC(), 15, 15));
}

// --- drawing the bitmap onto other contexts ---

struct Target {
  Target(int width, int height, COLORREF fill) {
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen and not with the memory DC, because a new memory DC holds a
    // monochrome bitmap and would yield a monochrome one.
    bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(nullptr, screen);
    dc = CreateCompatibleDC(nullptr);
    // The DC's original bitmap is remembered so that the destructor can put it back.
    previous = SelectObject(dc, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Target() {
    // The order matters: the bitmap has to leave the DC before it can be deleted.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HBITMAP bitmap;
  HDC dc;
  HGDIOBJ previous;
};

// Draws the bitmap transparently onto green and expects the target to show every pixel of the
// image except those of `key`, which stay green.
void ExpectDrawnTransparent(TBitmap& bitmap, COLORREF key) {
  const BITMAP image = DescribeBitmap(bitmap.Handle());
  // Read before the draw, so the comparison after it also shows that drawing transparently leaves
  // the bitmap's own image as it was.
  const std::vector<COLORREF> pixels = ImageOf(bitmap);
  Target target(image.bmWidth, image.bmHeight, kGreen);
  EXPECT_NE(0, bitmap.DrawTransparent(target.dc, 0, 0));
  EXPECT_EQ(pixels, ImageOf(bitmap));
  for (int y = 0; y < image.bmHeight; ++y) {
    for (int x = 0; x < image.bmWidth; ++x) {
      // Pixels equal to the key must show the green ground. An image with green pixels of its own
      // could not tell drawn from skipped there.
      const COLORREF pixel = pixels[y * image.bmWidth + x];
      EXPECT_EQ(pixel == key ? kGreen : pixel, GetPixel(target.dc, x, y)) << x << "," << y;
    }
  }
}

TEST(BitmapDrawOnto, DrawAndStretchDrawCopyTheImageFromOriginalAndFromACopy) {
  TBitmap bitmap;
  AssignAndDelete(bitmap, MakeDdb(4, 3));
  TBitmap copy(bitmap);
  // The same steps run through const pointers on the original, which has a DC, and on the copy,
  // which has none and needs another way to reach its image.
  for (const TBitmap* b :
       {static_cast<const TBitmap*>(&bitmap), static_cast<const TBitmap*>(&copy)}) {
    Target target(20, 20, kWhite);
    EXPECT_NE(0, b->Draw(target.dc, 5, 6));
    EXPECT_EQ(Gradient(0, 0), GetPixel(target.dc, 5, 6));
    // Drawn at (5, 6), the 4 x 3 image covers x 5 to 8 and y 6 to 8, so (9, 8) is the first pixel
    // past its right edge.
    EXPECT_EQ(Gradient(3, 2), GetPixel(target.dc, 8, 8));
    EXPECT_EQ(kWhite, GetPixel(target.dc, 9, 8));
    EXPECT_NE(0, b->StretchDraw(target.dc, 0, 10, 8, 6));
    // Stretching 4 x 3 to 8 x 6 doubles both axes. Target (1, 11) still belongs to source pixel
    // (0, 0), and (7, 15) to source pixel (3, 2).
    EXPECT_EQ(Gradient(0, 0), GetPixel(target.dc, 1, 11));
    EXPECT_EQ(Gradient(3, 2), GetPixel(target.dc, 7, 15));
    EXPECT_EQ(kWhite, GetPixel(target.dc, 8, 15));
  }
}

TEST(BitmapDrawOnto, TransparentDrawsLeaveTheTargetWhereTheImageHasTransparentColor) {
  TBitmap bitmap;
  HBITMAP stripes =
      static_cast<HBITMAP>(LoadImageA(nullptr, PatternFile("stripes.bmp", 6, 2, Stripes).c_str(),
                                      IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  bitmap = stripes;
  // The assignment made a copy, so the loaded handle is still the test's to free.
  DeleteObject(stripes);
  ASSERT_EQ(kRed, bitmap.TransparentColor());

  Target plain(10, 10, kGreen);
  EXPECT_NE(0, bitmap.DrawTransparent(plain.dc, 2, 3));
  for (int x = 0; x < 6; ++x) {
    // The image starts at x = 2, so its red even columns leave the target green and its blue odd
    // columns appear. The 6 columns end at x = 7, which makes x = 8 the first pixel outside.
    EXPECT_EQ(x % 2 ? kBlue : kGreen, GetPixel(plain.dc, 2 + x, 3)) << x;
    EXPECT_EQ(x % 2 ? kBlue : kGreen, GetPixel(plain.dc, 2 + x, 4)) << x;
  }
  EXPECT_EQ(kGreen, GetPixel(plain.dc, 8, 3));

  Target stretched(20, 10, kGreen);
  bitmap.TransparentColor(kRed);
  EXPECT_NE(0, bitmap.StretchDrawTransparent(stretched.dc, 0, 0, 12, 4));
  for (int x = 0; x < 12; ++x) {
    // Each source column is two pixels wide here. Target x = 3 comes from column 1, which is blue,
    // and x = 5 from column 2, which is red and stays green.
    EXPECT_EQ((x / 2) % 2 ? kBlue : kGreen, GetPixel(stretched.dc, x, 3)) << x;
  }
  EXPECT_EQ(kGreen, GetPixel(stretched.dc, 12, 0));
}

TEST(BitmapMask, BuildMaskMarksTransparentPixelsAndBlackensThemInTheImage) {
  TBitmap bitmap;
  AssignAndDelete(bitmap, MakeDdb(5, 4));
  // Give three pixels, (0, 0) among them, the colour that is made transparent.
  const COLORREF key = RGB(1, 2, 3);
  SetPixel(bitmap.DC(), 0, 0, key);
  SetPixel(bitmap.DC(), 4, 1, key);
  SetPixel(bitmap.DC(), 2, 3, key);
  bitmap.TransparentColor(key);
  bitmap.BuildMask(nullptr);
  std::vector<COLORREF> image = ImageOf(bitmap);
  std::vector<COLORREF> mask = PixelsOf(bitmap.Mask());
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 5; ++x) {
      const bool transparent = (x == 0 && y == 0) || (x == 4 && y == 1) || (x == 2 && y == 3);
      // The image is black where the mask is white. With such a pair, an AND with the mask keeps
      // the target at transparent pixels and combining in the black image adds nothing there.
      EXPECT_EQ(transparent ? kBlack : Gradient(x, y), image[y * 5 + x]) << x << "," << y;
      EXPECT_EQ(transparent ? kWhite : kBlack, mask[y * 5 + x]) << x << "," << y;
    }
  }
  // The property is read from pixel (0, 0), which held the key colour and was blackened by
  // BuildMask.
  EXPECT_EQ(kBlack, bitmap.TransparentColor());
}

// The colours the caller leaves in the bitmap's DC (SetTextColor is how TextOut on a bitmap gets
// its colour) or in the target do not enter the blits of the mask, and are theirs again
// afterwards.
TEST(BitmapDrawOnto, TransparentDrawsIgnoreAndKeepTheColoursOfBothContexts) {
  const std::function<int(TBitmap&, HDC)> draws[] = {
      [](TBitmap& b, HDC dc) { return b.DrawTransparent(dc, 0, 0); },
      [](TBitmap& b, HDC dc) { return b.StretchDrawTransparent(dc, 0, 0, 6, 2); },
  };
  for (const auto& draw : draws) {
    TBitmap bitmap;
    bitmap.LoadFromFile(PatternFile("stripes_colours.bmp", 6, 2, Stripes));
    bitmap.TransparentColor(kRed);
    // GDI uses the text and background colours of a context when it converts between colour and
    // monochrome bitmaps. Unusual values in both contexts therefore spoil the result if a draw
    // relies on what it finds there.
    SetTextColor(bitmap.DC(), kBrown);
    SetBkColor(bitmap.DC(), kGreen);
    Target target(6, 2, kGreen);
    SetTextColor(target.dc, kBlue);
    SetBkColor(target.dc, kRed);
    // The second round shows that the first draw left the image, the mask and the colours fit for
    // another draw.
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EXPECT_NE(0, draw(bitmap, target.dc));
      for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(x % 2 ? kBlue : kGreen, GetPixel(target.dc, x, 0)) << x;
        EXPECT_EQ(x % 2 ? kBlue : kGreen, GetPixel(target.dc, x, 1)) << x;
      }
      // Unlike BuildMask, these draws must leave the red pixels red in the bitmap itself.
      EXPECT_EQ(PatternPixels(6, 2, Stripes), ImageOf(bitmap));
      EXPECT_EQ(kBrown, GetTextColor(bitmap.DC()));
      EXPECT_EQ(kGreen, GetBkColor(bitmap.DC()));
      EXPECT_EQ(kBlue, GetTextColor(target.dc));
      EXPECT_EQ(kRed, GetBkColor(target.dc));
    }
  }
}

TEST(BitmapMask, BuildMaskIgnoresAndKeepsTheColoursOfTheBitmapsContext) {
  TBitmap bitmap;
  bitmap.LoadFromFile(PatternFile("stripes_mask.bmp", 6, 2, Stripes));
  SetTextColor(bitmap.DC(), kBrown);
  SetBkColor(bitmap.DC(), kGreen);
  bitmap.TransparentColor(kRed);
  bitmap.BuildMask(nullptr);
  const std::vector<COLORREF> image = ImageOf(bitmap);
  const std::vector<COLORREF> mask = PixelsOf(bitmap.Mask());
  for (int i = 0; i < 12; ++i) {
    // The width is even, so the parity of the index is the parity of the column: i = 7 is column 1
    // of row 1, a blue pixel.
    EXPECT_EQ(i % 2 ? kBlue : kBlack, image[i]) << i;
    EXPECT_EQ(i % 2 ? kBlack : kWhite, mask[i]) << i;
  }
  EXPECT_EQ(kBrown, GetTextColor(bitmap.DC()));
  EXPECT_EQ(kGreen, GetBkColor(bitmap.DC()));
}

// A copy has no DC: copying from it puts its image into a temporary context, where nothing may
// read the copy again (a bitmap goes into one context at a time, so a second context would see
// an empty one-pixel bitmap). Neither source nor target changes its TransparentColor on the way,
// so both still draw transparently with the colour they were given.
TEST(BitmapDrawing, CopyingFromACopyLeavesBothTransparentColorsAlone) {
  const std::function<int(TBitmap&, const TBitmap&)> copies[] = {
      [](TBitmap& to, const TBitmap& from) { return to.CopyFrom(0, 0, from); },
      [](TBitmap& to, const TBitmap& from) {
        // Right and bottom are the source's width and height, so this takes the whole 6 x 2 image
        // and stretches it over the 16 x 16 target.
        return to.StretchCopyFrom(RECT{0, 0, 6, 2}, from);
      },
  };
  int way = 0;
  for (const auto& copy_from : copies) {
    SCOPED_TRACE(way++);
    TBitmap original;
    original.LoadFromFile(PatternFile("stripes_copy.bmp", 6, 2, Stripes));
    TBitmap copy(original);
    ASSERT_EQ(nullptr, copy.DC());
    // Pixel (0, 0) is red: a refresh on the way would make red the transparent colour.
    copy.TransparentColor(kBlue);
    TBitmap target;
    target.TransparentColor(kBlue);
    EXPECT_NE(0, copy_from(target, copy));
    EXPECT_EQ(kRed, GetPixel(target.DC(), 0, 0));
    // Blue in both ways of copying: CopyFrom puts source column 3 here, and stretching gives 3 * 6
    // / 16, which falls in column 1. Both columns are odd.
    EXPECT_EQ(kBlue, GetPixel(target.DC(), 3, 1));
    ExpectDrawnTransparent(copy, kBlue);
    ExpectDrawnTransparent(target, kBlue);
  }
}

// --- taking over other bitmaps ---

struct SourceCase {
  const char* name;
  // Returns a new bitmap that the test owns and deletes at the end of its case.
  std::function<HBITMAP()> make;
};

// Every kind of bitmap a program meets: copies keep size, depth and every pixel.
TEST(BitmapTakeOver, CopiesAreTrueWhateverTheSourceKind) {
  const SourceCase cases[] = {
      {"compatible DDB", [] { return MakeDdb(7, 5); }},
      {"DDB from LoadImageA",
       [] {
         return static_cast<HBITMAP>(
             LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(4201), IMAGE_BITMAP, 0, 0, 0));
       }},
      {"DDB from LoadImageA file",
       [] {
         return static_cast<HBITMAP>(LoadImageA(nullptr,
                                                PatternFile("numbered.bmp", 5, 3, Numbered).c_str(),
                                                IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
       }},
      {"24-bit DIB section", [] { return MakeDib(6, 3, 24); }},
      {"24-bit bottom-up DIB section", [] { return MakeDib(5, 4, 24, true); }},
      {"32-bit DIB section", [] { return MakeDib(3, 6, 32); }},
      {"8-bit DIB section", [] { return MakePalettedDib(9, 4); }},
      {"monochrome", [] { return MakeMono(11, 3); }},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    HBITMAP source = c.make();
    ASSERT_NE(nullptr, source);
    const BITMAP before = DescribeBitmap(source);
    const std::vector<COLORREF> pixels = PixelsOf(source);
    ChangeLog log;
    TBitmap bitmap;
    bitmap.OnChange = ChangeLog::Record;
    bitmap = source;
    // A take-over raises the event once, not once for each property that changes with the image.
    EXPECT_EQ(1, ChangeLog::count);
    EXPECT_EQ(&bitmap, ChangeLog::sender);
    EXPECT_NE(source, bitmap.Handle());
    const BITMAP copy = DescribeBitmap(bitmap.Handle());
    EXPECT_EQ(before.bmWidth, copy.bmWidth);
    EXPECT_EQ(before.bmHeight, copy.bmHeight);
    EXPECT_EQ(before.bmPlanes, copy.bmPlanes);
    EXPECT_EQ(before.bmBitsPixel, copy.bmBitsPixel);
    EXPECT_EQ(pixels, ImageOf(bitmap));
    EXPECT_EQ(before.bmWidth, bitmap.Width());
    EXPECT_EQ(before.bmBitsPixel, bitmap.BitsPerPixel());
    // The first entry of the row by row list is pixel (0, 0), which sets the transparent colour of
    // a bitmap just taken over.
    EXPECT_EQ(pixels[0], bitmap.TransparentColor());
    const BITMAP mask = DescribeBitmap(bitmap.Mask());
    EXPECT_EQ(before.bmWidth, mask.bmWidth);
    EXPECT_EQ(1, mask.bmBitsPixel);
    // The source is still the caller's, untouched.
    EXPECT_EQ(pixels, PixelsOf(source));
    // Also a check: GDI refuses to delete a bitmap that is still selected into a context, so
    // success shows that the copying let go of the source.
    EXPECT_NE(0, DeleteObject(source));
  }
}

TEST(BitmapTakeOver, EveryWayOfTakingOverCopiesAndDeletesThePreviousImage) {
  const std::function<void(TBitmap&, TBitmap&)> ways[] = {
      [](TBitmap& to, TBitmap& from) { to = from; },
      [](TBitmap& to, TBitmap& from) { to = from.Handle(); },
      [](TBitmap& to, TBitmap& from) { to.Handle(from.Handle()); },
      [](TBitmap& to, TBitmap&) { casement_test::AssignToItself(to); },
      [](TBitmap& to, TBitmap&) { to = to.Handle(); },
  };
  int way = 0;
  for (const auto& take : ways) {
    SCOPED_TRACE(way++);
    TBitmap from;
    AssignAndDelete(from, MakeDdb(5, 4));
    TBitmap to;
    // Both bitmaps hold the same gradient, so one expected image serves for taking over the other
    // bitmap and for assigning a bitmap to itself.
    AssignAndDelete(to, MakeDdb(5, 4));
    HBITMAP previous = to.Handle();
    take(to, from);
    // The old image is gone in the self-assignments too, yet its pixels must survive. The copy
    // therefore has to be complete before the old image is deleted.
    EXPECT_EQ(0u, GetObjectType(previous));
    EXPECT_NE(from.Handle(), to.Handle());
    EXPECT_EQ(to.Handle(), GetCurrentObject(to.DC(), OBJ_BITMAP));
    EXPECT_EQ(GradientPixels(5, 4), ImageOf(to));
    // Reading the source must leave it selected in its own context, ready for further drawing.
    EXPECT_EQ(from.Handle(), GetCurrentObject(from.DC(), OBJ_BITMAP));
    EXPECT_EQ(GradientPixels(5, 4), ImageOf(from));
  }
}

TEST(BitmapTakeOver, NullAndNonBitmapHandlesChangeNothing) {
  // A live GDI handle of another kind, so a test for null alone would not be enough to refuse it.
  HBRUSH brush = CreateSolidBrush(kRed);
  const std::function<void(TBitmap&)> attempts[] = {
      [](TBitmap& b) { b = static_cast<HBITMAP>(nullptr); },
      [brush](TBitmap& b) { b = reinterpret_cast<HBITMAP>(brush); },
      [](TBitmap& b) { b.Handle(nullptr); },
  };
  for (const auto& attempt : attempts) {
    ChangeLog log;
    TBitmap bitmap;
    bitmap.OnChange = ChangeLog::Record;
    HBITMAP handle = bitmap.Handle();
    HBITMAP mask = bitmap.Mask();
    attempt(bitmap);
    // The same image and mask handles and no event mean the attempt was turned down before
    // anything was replaced.
    EXPECT_EQ(handle, bitmap.Handle());
    EXPECT_EQ(mask, bitmap.Mask());
    EXPECT_EQ(0, ChangeLog::count);
  }
  DeleteObject(brush);
}

int g_refused = 0;
// Serves for both GetDIBits and SetDIBits, which take the same seven parameters apart from the
// pointer types. WINAPI has to match, since the callee clears the stack on 32-bit x86. Both report
// failure as 0.
int WINAPI RefuseDIBits(HDC, HBITMAP, UINT, UINT, void*, void*, UINT) {
  ++g_refused;
  return 0;
}
BOOL WINAPI RefuseBitBlt(HDC, int, int, int, int, HDC, int, int, DWORD) {
  ++g_refused;
  return FALSE;
}

// A gdi32 function of the program's import table replaced for a scope.
struct ImportStandIn {
  ImportStandIn(const char* name, void* stand_in)
      : function(name), original(ReplaceImport("gdi32.dll", name, stand_in)) {}
  // Restoring in the destructor puts the real function back on early exits from the scope too.
  ~ImportStandIn() { ReplaceImport("gdi32.dll", function, original); }
  // Keeps the pointer and not a copy of the text, so the name must outlive the object; the cases
  // pass string literals.
  const char* function;
  void* original;
};

// Every step of a copy that GDI refuses makes the copy fail as a whole: CopyBitmap returns null,
// a take-over changes nothing, and no half-made bitmap is left behind.
TEST(CopyBitmap, ARefusedStepFailsTheCopyAndLeavesNothingBehind) {
  struct RefusalCase {
    const char* function;
    void* stand_in;
    // True where the step is reached by copying an area; the take-over is then left out.
    bool area;
  };
  const RefusalCase cases[] = {
      {"SetDIBits", reinterpret_cast<void*>(&RefuseDIBits), false},
      {"GetDIBits", reinterpret_cast<void*>(&RefuseDIBits), false},
      {"BitBlt", reinterpret_cast<void*>(&RefuseBitBlt), true},
  };
  HBITMAP source = MakeDdb(5, 4);
  {
    // One take-over and one count run first, so that objects created on first use do not show up
    // as growth in the cases below.
    TBitmap warm_up;
    warm_up = source;
    CountObjects();
  }
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.function);
    // If the program did not import the function, replacing it would have no effect and the case
    // would prove nothing.
    ASSERT_NE(nullptr, FindImportSlot("gdi32.dll", c.function));
    ChangeLog log;
    TBitmap bitmap;
    bitmap.OnChange = ChangeLog::Record;
    const HBITMAP handle = bitmap.Handle();
    const HBITMAP mask = bitmap.Mask();
    // Counted after the bitmap is built, so only what the refused copy leaves behind can appear as
    // growth.
    const ObjectCounts before = CountObjects();
    g_refused = 0;
    {
      // The real function is back at the end of this block, before the counts and the pixels are
      // read.
      ImportStandIn refused(c.function, c.stand_in);
      const RECT area{1, 1, 4, 3};
      EXPECT_EQ(nullptr, CopyBitmap(source, c.area ? &area : nullptr));
      // A take-over copies the whole image; its mask is made with BitBlt.
      if (!c.area) bitmap = source;
    }
    // Shows that the copy did come to the refused call and did not fail earlier for another
    // reason.
    EXPECT_GT(g_refused, 0);
    EXPECT_EQ("", Growth(before, CountObjects()));
    EXPECT_EQ(handle, bitmap.Handle());
    EXPECT_EQ(mask, bitmap.Mask());
    EXPECT_EQ(0, ChangeLog::count);
    EXPECT_EQ(std::vector<COLORREF>(256, GetSysColor(COLOR_WINDOW)), ImageOf(bitmap));
  }
  DeleteObject(source);
}

TEST(CopyBitmap, KeepsTheKindAndCopiesAnArea) {
  HBITMAP ddb = MakeDdb(7, 5);
  HBITMAP dib = MakeDib(7, 5, 24);
  for (HBITMAP source : {ddb, dib}) {
    // Right and bottom are exclusive: columns 2 to 4 and rows 1 to 3 give a 3 x 3 part.
    const RECT area{2, 1, 5, 4};
    HBITMAP part = CopyBitmap(source, &area);
    ASSERT_NE(nullptr, part);
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP. The returned size thus tells the two kinds apart.
    const bool source_is_dib = GetObjectA(source, sizeof section, &section) == sizeof section;
    EXPECT_EQ(source_is_dib, GetObjectA(part, sizeof section, &section) == sizeof section);
    const BITMAP description = DescribeBitmap(part);
    EXPECT_EQ(3, description.bmWidth);
    EXPECT_EQ(3, description.bmHeight);
    EXPECT_EQ(DescribeBitmap(source).bmBitsPixel, description.bmBitsPixel);
    for (int y = 0; y < 3; ++y) {
      // Pixel (0, 0) of the part is pixel (2, 1) of the source.
      for (int x = 0; x < 3; ++x) EXPECT_EQ(Gradient(x + 2, y + 1), PixelOf(part, x, y));
    }
    DeleteObject(part);
    // Left equals right, so the area has no width and the copy gives null.
    const RECT empty{3, 3, 3, 5};
    EXPECT_EQ(nullptr, CopyBitmap(source, &empty));
  }
  EXPECT_EQ(nullptr, CopyBitmap(nullptr));
  DeleteObject(ddb);
  DeleteObject(dib);
}

// --- loading ---

TEST(BitmapLoad, ResourcesByNameAndNumberAndAssignmentFromAString) {
  // The bitmap resources are linked into the test program itself.
  HMODULE module = GetModuleHandleA(nullptr);
  const std::string file = PatternFile("stripes_load.bmp", 6, 2, Stripes);
  struct LoadCase {
    const char* name;
    std::function<void(TBitmap&)> load;
    int width, height;
    COLORREF (*pattern)(int, int);
  };
  const LoadCase cases[] = {
      {"by name", [module](TBitmap& b) { b.LoadFromResourceName("CASEMENT_B_BITMAP", module); }, 3,
       2, Named},
      {"by number", [module](TBitmap& b) { b.LoadFromResourceID(4201, module); }, 5, 3, Numbered},
      {"string naming a resource", [](TBitmap& b) { b = std::string("CASEMENT_B_BITMAP"); }, 3, 2,
       Named},
      {"string naming a file", [file](TBitmap& b) { b = file; }, 6, 2, Stripes},
      {"file", [file](TBitmap& b) { b.LoadFromFile(file); }, 6, 2, Stripes},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChangeLog log;
    TBitmap bitmap;
    bitmap.OnChange = ChangeLog::Record;
    HBITMAP previous = bitmap.Handle();
    c.load(bitmap);
    EXPECT_EQ(1, ChangeLog::count);
    // A successful load deletes the image it replaces.
    EXPECT_EQ(0u, GetObjectType(previous));
    EXPECT_EQ(c.width, bitmap.Width());
    EXPECT_EQ(c.height, bitmap.Height());
    // The loaded pixels stay as they are, those of pixel (0, 0)'s colour included.
    EXPECT_EQ(PatternPixels(c.width, c.height, c.pattern), ImageOf(bitmap));
    EXPECT_EQ(c.width, DescribeBitmap(bitmap.Mask()).bmWidth);
  }
}

TEST(BitmapLoad, FailedLoadsChangeNothingAndRaiseNothing) {
  HMODULE module = GetModuleHandleA(nullptr);
  const std::function<void(TBitmap&)> failures[] = {
      [](TBitmap& b) { b.LoadFromFile(BitmapTestFolder() + "missing.bmp"); },
      [](TBitmap& b) { b = BitmapTestFolder() + "missing.bmp"; },
      [module](TBitmap& b) { b.LoadFromResourceName("NO_SUCH_BITMAP", module); },
      [module](TBitmap& b) { b.LoadFromResourceID(4299, module); },
      // 4201 + 65536 would wrap to resource 4201 as a 16-bit number.
      [module](TBitmap& b) { b.LoadFromResourceID(4201 + 65536, module); },
  };
  int i = 0;
  for (const auto& fail : failures) {
    SCOPED_TRACE(i++);
    ChangeLog log;
    TBitmap bitmap;
    bitmap.OnChange = ChangeLog::Record;
    bitmap.Width(40);
    bitmap.TransparentColor(kRed);
    HBITMAP handle = bitmap.Handle();
    HBITMAP mask = bitmap.Mask();
    fail(bitmap);
    // Unchanged handles show that the old image and mask were kept, not freed and built again with
    // the same look.
    EXPECT_EQ(handle, bitmap.Handle());
    EXPECT_EQ(mask, bitmap.Mask());
    EXPECT_EQ(0, ChangeLog::count);
    EXPECT_EQ(std::vector<COLORREF>(256, GetSysColor(COLOR_WINDOW)), ImageOf(bitmap));
  }
}

// --- BMP files ---

std::vector<BYTE> HeaderBytes(unsigned width, unsigned height, unsigned image_size) {
  // The 14-byte file header and the 40-byte info header of a 24-bit image, field by field, with
  // the widths in sizes adding up to 54. Writing them out keeps the expected bytes independent of
  // structure packing.
  const unsigned fields[] = {0x4D42, 54 + image_size, 0, 0, 54, 40, width, height, 1, 24,
                             0,      image_size,      0, 0, 0,  0};
  const int sizes[] = {2, 4, 2, 2, 4, 4, 4, 4, 2, 2, 4, 4, 4, 4, 4, 4};
  std::vector<BYTE> bytes;
  for (int i = 0; i < 16; ++i) {
    // Emits the low byte first, as BMP files need. For the default image the file size is 54 + 768
    // = 822, or 0x336, which becomes 36 03 00 00.
    for (int b = 0; b < sizes[i]; ++b) bytes.push_back(static_cast<BYTE>(fields[i] >> (8 * b)));
  }
  return bytes;
}

TEST(BitmapFile, NewBitmapSavesAs822BytesOfWindowColour) {
  const std::string path = BitmapTestFolder() + "default.bmp";
  TBitmap bitmap;
  EXPECT_NE(0, bitmap.SaveToFile(path));
  // A row of 16 pixels takes 48 bytes, already a multiple of four, so 16 rows make 768 bytes
  // without padding.
  std::vector<BYTE> expected = HeaderBytes(16, 16, 768);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  for (int i = 0; i < 256; ++i) {
    // BMP stores a pixel as blue, green, red. With one colour all over, the order of the rows does
    // not matter here.
    expected.insert(expected.end(), {GetBValue(window), GetGValue(window), GetRValue(window)});
  }
  EXPECT_EQ(822u, expected.size());
  EXPECT_EQ(expected, ReadBytes(path));
}

TEST(BitmapFile, RowsArePaddedToFourBytesBottomRowFirst) {
  struct PadCase {
    int width;
    // Bytes of a stored row: three per pixel, rounded up to a multiple of four, so width 5 needs
    // 15 and takes 16.
    size_t row;
  };
  const PadCase cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {8, 24}};
  for (const PadCase& c : cases) {
    SCOPED_TRACE(c.width);
    const int height = 3;
    const std::string path = BitmapTestFolder() + "pad" + std::to_string(c.width) + ".bmp";
    TBitmap bitmap;
    AssignAndDelete(bitmap, MakeDib(c.width, height, 24));
    ASSERT_NE(0, bitmap.SaveToFile(path));
    const std::vector<BYTE> bytes = ReadBytes(path);
    ASSERT_EQ(54 + c.row * height, bytes.size());
    const std::vector<BYTE> header(bytes.begin(), bytes.begin() + 54);
    EXPECT_EQ(HeaderBytes(c.width, height, static_cast<unsigned>(c.row * height)), header);
    for (int y = 0; y < height; ++y) {
      // The bottom row comes first in the file. With a height of 3 and width 2, row 0 of the image
      // starts at 54 + 2 * 8 = 70.
      const size_t row = 54 + (height - 1 - y) * c.row;
      for (int x = 0; x < c.width; ++x) {
        const COLORREF color = Gradient(x, y);
        EXPECT_EQ(GetBValue(color), bytes[row + x * 3]);
        EXPECT_EQ(GetGValue(color), bytes[row + x * 3 + 1]);
        EXPECT_EQ(GetRValue(color), bytes[row + x * 3 + 2]);
      }
      // The filler bytes at the end of a row must be zero, not leftovers of a buffer.
      for (size_t pad = c.width * 3; pad < c.row; ++pad) EXPECT_EQ(0, bytes[row + pad]);
    }
  }
}

TEST(BitmapFile, RoundTripThroughLoadImage) {
  const std::string path = BitmapTestFolder() + "round_trip.bmp";
  TBitmap drawn;
  AssignAndDelete(drawn, MakeDdb(13, 7));
  drawn.Pen.Color(kBlue);
  // The line's end pixel is left out, so ending at x = 13 colours the full bottom row, x 0 to 12.
  // One blue edge makes an image stored upside down easy to see.
  drawn.Line(0, 6, 13, 6);
  std::vector<COLORREF> expected = ImageOf(drawn);
  ASSERT_NE(0, drawn.SaveToFile(path));

  // Reads the file once as a device-dependent bitmap and once as a DIB section.
  for (UINT flags : {0u, static_cast<UINT>(LR_CREATEDIBSECTION)}) {
    HBITMAP loaded = static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | flags));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(expected, PixelsOf(loaded));
    DeleteObject(loaded);
  }
  TBitmap reloaded;
  reloaded.LoadFromFile(path);
  EXPECT_EQ(expected, ImageOf(reloaded));
}

TEST(BitmapFile, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
  const std::string folder = BitmapTestFolder() + "replace\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::string path = folder + "target.bmp";
  // Longer than the 822 bytes to come, so writing over the old content without cutting it off
  // would show in the size.
  WriteBytes(path, std::vector<BYTE>(5000, 0x5A));
  TBitmap bitmap;
  ASSERT_NE(0, bitmap.SaveToFile(path));
  EXPECT_EQ(822u, ReadBytes(path).size());
  EXPECT_EQ(std::vector<std::string>{"target.bmp"}, FilesIn(folder));
  DeleteFileA(path.c_str());
  // Succeeds only on an empty folder, so the file has to be deleted first.
  RemoveDirectoryA(folder.c_str());
}

TEST(BitmapFile, FailedWritesLeaveTheTargetAsItWasAndNoTemporaryFile) {
  const std::string folder = BitmapTestFolder() + "failures\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  const std::vector<BYTE> old_bytes(100, 0x33);
  const std::string in_use = folder + "in_use.bmp";
  WriteBytes(in_use, old_bytes);
  // Open without FILE_SHARE_DELETE: the target cannot be replaced while this handle lives.
  HANDLE reader = CreateFileA(in_use.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, reader);
  // A folder that bears the target's name, which a save must refuse and leave in place.
  const std::string directory = folder + "directory.bmp";
  CreateDirectoryA(directory.c_str(), nullptr);

  TBitmap bitmap;
  EXPECT_EQ(0, bitmap.SaveToFile(in_use));
  EXPECT_EQ(0, bitmap.SaveToFile(directory));
  EXPECT_EQ(0, bitmap.SaveToFile(folder + "no_such_folder\\x.bmp"));
  CloseHandle(reader);
  EXPECT_EQ(old_bytes, ReadBytes(in_use));
  // The list names files only, so directory.bmp is not expected in it.
  EXPECT_EQ(std::vector<std::string>{"in_use.bmp"}, FilesIn(folder));

  DeleteFileA(in_use.c_str());
  RemoveDirectoryA(directory.c_str());
  RemoveDirectoryA(folder.c_str());
}

// A monochrome DIB section: GDI accepts wider ones than device-dependent bitmaps.
HBITMAP MakeHugeMono(int width, int height) {
  // BITMAPINFO has room for one colour, but a 1-bit image needs two, so the header is followed by
  // a table of its own. Both entries stay zero because the tests look at sizes, not pixels.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = width;
  info.header.biHeight = height;
  info.header.biPlanes = 1;
  info.header.biBitCount = 1;
  void* bits = nullptr;
  // With no file mapping given the system allocates the pixel memory and frees it with the bitmap,
  // which the caller must delete.
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                          nullptr, 0);
}

// Images whose row size, image size or file size does not fit the 32-bit fields, as monochrome
// DIB sections of some 180 MB. They are wider than Wine lets a device-dependent bitmap be, so
// no mask is built for them, which keeps the cases cheap.
TEST(BitmapFile, SizesBeyondTheThirtyTwoBitFieldsWriteNothing) {
  struct HugeCase {
    const char* field;
    int width;
    int height;
  };
  // Cut to 32 bits, the sums would look harmless: a row size of 4, an image size of 134217728 and
  // a file size of 38. In the last case the image size still fits, and only adding the headers
  // goes over.
  const HugeCase cases[] = {
      {"row size", 1431655766, 1},    // R = 3 W + 2 = 2^32 + 4
      {"image size", 134217728, 11},  // R H = 2^32 + 134217728
      {"file size", 143165575, 10},   // R H = 2^32 - 16, plus the 54 header bytes
  };
  const std::string path = BitmapTestFolder() + "huge.bmp";
  const std::vector<BYTE> old_bytes(64, 0x77);
  for (const HugeCase& c : cases) {
    SCOPED_TRACE(c.field);
    WriteBytes(path, old_bytes);
    HBITMAP huge = MakeHugeMono(c.width, c.height);
    ASSERT_NE(nullptr, huge);
    TBitmap bitmap;
    bitmap = huge;
    // Deleted as soon as the copy exists, so that two images of this size are not held during the
    // save.
    DeleteObject(huge);
    // Shows that the huge image was really taken over; otherwise the 16 x 16 default would be
    // saved without trouble.
    ASSERT_EQ(c.width, bitmap.Width());
    EXPECT_EQ(0, bitmap.SaveToFile(path));
    EXPECT_EQ(old_bytes, ReadBytes(path));
  }
  DeleteFileA(path.c_str());
  for (const std::string& name : FilesIn(BitmapTestFolder())) {
    // The folder also holds files of other tests, so the check looks for temporary names instead
    // of expecting an exact list.
    EXPECT_EQ(std::string::npos, name.find(".tmp")) << name;
  }
}

// --- files for the host-side check ---

// Writes BMP files and a manifest of their sizes and chosen pixels for tests/graphics/bmp_check,
// which reads the files with ImageMagick. The folder comes from CASEMENT_BMP_CHECK_DIR; without
// it the files go to the test folder and only the sizes are checked here.
TEST(BmpCheckFiles, WritesFilesAndTheirManifest) {
  const char* given = std::getenv("CASEMENT_BMP_CHECK_DIR");
  // An empty variable counts as unset, so folder has at least one character when back() is called
  // below.
  std::string folder = given && *given ? given : BitmapTestFolder();
  if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
  struct Probe {
    int x, y;
    COLORREF color;
  };
  struct FileCase {
    const char* name;
    // Receives a new bitmap; an empty function leaves it as the default image.
    std::function<void(TBitmap&)> make;
    std::vector<Probe> probes;
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const FileCase cases[] = {
      {"default.bmp", [](TBitmap&) {}, {{0, 0, window}, {15, 15, window}, {7, 9, window}}},
      {"width4.bmp",
       [](TBitmap& b) { AssignAndDelete(b, MakeDib(4, 3, 24)); },
       {{0, 0, Gradient(0, 0)},
        {3, 0, Gradient(3, 0)},
        {1, 2, Gradient(1, 2)},
        {3, 2, Gradient(3, 2)}}},
      {"width5.bmp",
       [](TBitmap& b) { AssignAndDelete(b, MakeDib(5, 3, 24)); },
       {{0, 0, Gradient(0, 0)},
        {4, 0, Gradient(4, 0)},
        {2, 1, Gradient(2, 1)},
        {4, 2, Gradient(4, 2)}}},
      {"drawn.bmp",
       [](TBitmap& b) {
         // Order matters: the fill uses the brush while it is blue, and the rectangle is drawn
         // after the brush has turned green. Its right edge is exclusive, so the red border is at
         // x = 11, and (13, 12) stays blue.
         b.Brush.Color(kBlue);
         b.FillRect(RECT{});
         b.Pen.Color(kRed);
         b.Brush.Color(kGreen);
         b.Rectangle(2, 3, 12, 9);
       },
       {{0, 0, kBlue}, {2, 5, kRed}, {11, 5, kRed}, {6, 6, kGreen}, {13, 12, kBlue}}},
      {"resource.bmp",
       [](TBitmap& b) { b.LoadFromResourceName("CASEMENT_B_BITMAP", GetModuleHandleA(nullptr)); },
       {{0, 0, Named(0, 0)}, {2, 0, Named(2, 0)}, {0, 1, Named(0, 1)}, {1, 1, Named(1, 1)}}},
  };
  std::string manifest;
  char line[128];
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap bitmap;
    c.make(bitmap);
    const int width = bitmap.Width(), height = bitmap.Height();
    ASSERT_NE(0, bitmap.SaveToFile(folder + c.name));
    // Width 5 gives (15 + 3) / 4 * 4 = 16 bytes a row, so the 5 x 3 file has 54 + 48 = 102 bytes.
    EXPECT_EQ(54 + static_cast<size_t>((width * 3 + 3) / 4 * 4 * height),
              ReadBytes(folder + c.name).size());
    // The manifest has one line for the file with its size, then one for each probe with its
    // position and colour.
    std::snprintf(line, sizeof line, "file %s %d %d\n", c.name, width, height);
    manifest += line;
    for (const Probe& p : c.probes) {
      // The probes are checked on the bitmap itself first, so a difference found later by the
      // host-side check points to the file and not to the drawing.
      EXPECT_EQ(p.color, GetPixel(bitmap.DC(), p.x, p.y)) << p.x << "," << p.y;
      // A COLORREF keeps red in its lowest byte, so printing it as one number would reverse the
      // channels. Taken one by one, kRed prints as FF0000.
      std::snprintf(line, sizeof line, "pixel %s %d %d %02X%02X%02X\n", c.name, p.x, p.y,
                    GetRValue(p.color), GetGValue(p.color), GetBValue(p.color));
      manifest += line;
    }
  }
  WriteBytes(folder + "manifest.txt", std::vector<BYTE>(manifest.begin(), manifest.end()));
  EXPECT_EQ(manifest.size(), ReadBytes(folder + "manifest.txt").size());
}

}  // namespace
