/*
 * Checks TImageList from the outside: changes go in through the class and are read back with
 * ImageList_ calls on its handle, from pixels drawn onto a Canvas, or from the invalid state of a
 * test window. Framed paints 16 x 16 bitmaps whose two-pixel border serves as the transparent
 * part, and InBorder tells the pixel loops which colour to expect where. IconFile supplies icons
 * and cursors of one solid colour. The tests build their own lists and share only constants and
 * these helpers, so they can run in any order.
 */
#include "graphics/image_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/cursor.h"
#include "graphics/icon.h"
#include "tests/graphics/bitmap_fixtures.h"
#include "tests/graphics/icon_files.h"

using casement::TBitmap;
using casement::TCursor;
using casement::TIcon;
using casement::TImageList;
using namespace casement_test;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A screen-compatible memory context of 40 x 40 filled with one colour.
struct Canvas {
  explicit Canvas(COLORREF fill) {
    HDC screen = GetDC(nullptr);
    // The bitmap is made compatible with the screen, because one made for a fresh memory context
    // would be monochrome and lose the colours the tests compare.
    bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 40};
    HBRUSH brush = CreateSolidBrush(fill);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~Canvas() {
    // The bitmap has to leave the context before it is deleted, since GDI does not delete a bitmap
    // that is still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Gives CLR_INVALID outside the 40 x 40 area, so a wrong coordinate fails the comparison with
  // any of the colours above.
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }
  HBITMAP bitmap;
  HDC dc;
  HGDIOBJ previous;
};

// A 16 x 16 bitmap: a border of two pixels in `border`, the inside in `inside`.
void Framed(TBitmap& bitmap, COLORREF border, COLORREF inside) {
  bitmap.Brush.Color(border);
  // The empty rectangle stands for the whole bitmap here; the outer two pixels keep this colour.
  bitmap.FillRect(RECT{});
  // Right and bottom are exclusive, so pixels 2 to 13 are painted and two remain on each side of
  // the 16.
  RECT centre{2, 2, 14, 14};
  HBRUSH brush = CreateSolidBrush(inside);
  // Paints through the context with a brush of its own, which leaves the bitmap's Brush at the
  // border colour.
  FillRect(bitmap.DC(), &centre, brush);
  DeleteObject(brush);
}

// Must agree with the centre rectangle in Framed: (1, 8) and (14, 8) are border, (2, 2) and (13,
// 13) are inside.
bool InBorder(int x, int y) {
  return x < 2 || y < 2 || x >= 14 || y >= 14;
}

std::string IconFile(const std::string& name, COLORREF color, bool cursor) {
  return WriteIconFile(name, IconFileLayout{16, 16, 24, color, cursor, 1, 2});
}

TEST(ImageListConstruction, NewListIsEmptyAndSixteenBySixteen) {
  TImageList images;
  ASSERT_NE(nullptr, images.Handle());
  int width = 0, height = 0;
  ImageList_GetIconSize(images.Handle(), &width, &height);
  EXPECT_EQ(16, width);
  EXPECT_EQ(16, height);
  EXPECT_EQ(16, images.Width());
  EXPECT_EQ(16, images.Height());
  EXPECT_EQ(0, images.Count());
  EXPECT_EQ(4, images.AllocBy());
  // The two flag words are joined with OR, so the result is zero only if both are.
  EXPECT_EQ(0u, images.DrawFlags() | images.ExtraDrawFlags());
  EXPECT_EQ(ImageList_GetBkColor(images.Handle()), images.BkColor());
  EXPECT_EQ(nullptr, images.ParentWindow());
  EXPECT_EQ("TImageList", TImageList::TypeName());
}

TEST(ImageListRedraw, OnlyParentSizeBackgroundAndAddMaskedRedrawTheWindow) {
  TestWindow window(60, 40);
  TBitmap bitmap;
  TIcon icon;
  struct RedrawCase {
    const char* name;
    std::function<void(TImageList&)> change;
    bool redraws;
  };
  const RedrawCase cases[] = {
      {"ParentWindow", [&](TImageList& l) { l.ParentWindow(window.Handle()); }, true},
      {"Width", [](TImageList& l) { l.Width(20); }, true},
      {"Height", [](TImageList& l) { l.Height(20); }, true},
      {"BkColor", [](TImageList& l) { l.BkColor(kRed); }, true},
      {"AddMasked", [&](TImageList& l) { l.AddMasked(bitmap, kRed); }, true},
      {"Add", [&](TImageList& l) { l.Add(bitmap, bitmap); }, false},
      {"AddIcon", [&](TImageList& l) { l.AddIcon(icon); }, false},
      {"Delete", [](TImageList& l) { l.Delete(0); }, false},
      {"Clear", [](TImageList& l) { l.Clear(); }, false},
      {"Recreate", [](TImageList& l) { l.Recreate(); }, false},
      {"AllocBy and flags",
       [](TImageList& l) {
         // Three writes share this case; an invalidation by any one of them would fail it.
         l.AllocBy(8);
         l.DrawFlags(ILD_TRANSPARENT);
         l.ExtraDrawFlags(ILD_BLEND50);
       },
       false},
  };
  for (const RedrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    TImageList images;
    // Gives Delete(0) and Clear an image to remove.
    images.AddIcon(icon);
    images.ParentWindow(window.Handle());
    // Setting the parent has just invalidated the window. Taking that here leaves only the effect
    // of the change below to be seen.
    window.TakeInvalid();
    c.change(images);
    EXPECT_EQ(c.redraws, window.TakeInvalid());
  }
  // Without a parent window a size change has nothing to invalidate, although the same write
  // redraws in the table above.
  TImageList detached;
  window.TakeInvalid();
  detached.Width(24);
  EXPECT_FALSE(window.TakeInvalid());
}

TEST(ImageListSize, WritingWidthOrHeightResizesTheListAndRemovesItsImages) {
  TImageList images;
  TIcon icon;
  images.AddIcon(icon);
  images.AddIcon(icon);
  ASSERT_EQ(2, images.Count());
  images.Width(24);
  int width = 0, height = 0;
  ImageList_GetIconSize(images.Handle(), &width, &height);
  EXPECT_EQ(24, width);
  EXPECT_EQ(16, height);
  EXPECT_EQ(0, images.Count());
  // The list was just emptied by the new width, so it needs an image again; otherwise a count of 0
  // after Height would prove nothing.
  images.AddIcon(icon);
  images.Height(12);
  ImageList_GetIconSize(images.Handle(), &width, &height);
  EXPECT_EQ(24, width);
  EXPECT_EQ(12, height);
  EXPECT_EQ(0, images.Count());
}

TEST(ImageListProperties, BkColorIsReadFromAndWrittenToTheList) {
  TImageList images;
  images.BkColor(kRed);
  EXPECT_EQ(kRed, ImageList_GetBkColor(images.Handle()));
  // This write goes past the class, so a colour remembered by the class would still read as red.
  ImageList_SetBkColor(images.Handle(), kBlue);
  EXPECT_EQ(kBlue, images.BkColor());
}

TEST(ImageListAdd, IconsAndCursorsGetTheNextIndex) {
  TImageList images;
  TIcon red;
  red.LoadFromFile(IconFile("list_red.ico", kRed, false));
  TCursor blue;
  blue.LoadFromFile(IconFile("list_blue.cur", kBlue, true));
  EXPECT_EQ(0, images.AddIcon(red));
  // The same icon added twice gets two entries; it is not recognised as a duplicate.
  EXPECT_EQ(1, images.AddIcon(red));
  EXPECT_EQ(2, images.AddCursor(blue));
  EXPECT_EQ(3, images.Count());
  Canvas canvas(kWhite);
  images.Draw(1, canvas.dc, 0, 0);
  images.Draw(2, canvas.dc, 20, 0);
  // Both points lie 8 pixels into their entry: the second one is drawn at x = 20, so its middle is
  // at 28.
  EXPECT_EQ(kRed, canvas.At(8, 8));
  EXPECT_EQ(kBlue, canvas.At(28, 8));
}

// The bitmaps live in their own contexts; the list must still receive their pixels.
TEST(ImageListAdd, BitmapsSelectedIntoTheirContextsAreAddedWithTheirPixels) {
  TBitmap image;
  Framed(image, kGreen, kBlue);
  TBitmap mask;
  Framed(mask, kWhite, kBlack);  // white: transparent border, black: opaque inside
  TImageList images;
  EXPECT_EQ(0, images.Add(image, mask));
  // GDI allows a bitmap in only one context at a time, so Add has to take both out of theirs to
  // have them read. These two checks make sure they were selected again afterwards.
  EXPECT_EQ(image.Handle(), GetCurrentObject(image.DC(), OBJ_BITMAP));
  EXPECT_EQ(mask.Handle(), GetCurrentObject(mask.DC(), OBJ_BITMAP));
  images.DrawFlags(ILD_TRANSPARENT);
  Canvas canvas(kRed);
  images.Draw(0, canvas.dc, 4, 4);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The entry starts at (4, 4): canvas (4, 4) is its border and stays red, canvas (6, 6) is
      // its pixel (2, 2) and turns blue.
      EXPECT_EQ(InBorder(x, y) ? kRed : kBlue, canvas.At(4 + x, 4 + y)) << x << "," << y;
    }
  }
}

TEST(ImageListAdd, AddMaskedMakesTheColourTransparent) {
  TBitmap image;
  Framed(image, kGreen, kBlue);
  TImageList images;
  images.AddMasked(image, kGreen);
  EXPECT_EQ(1, images.Count());
  EXPECT_EQ(image.Handle(), GetCurrentObject(image.DC(), OBJ_BITMAP));
  images.DrawFlags(ILD_TRANSPARENT);
  Canvas canvas(kRed);
  images.Draw(0, canvas.dc, 0, 0);
  EXPECT_EQ(kRed, canvas.At(0, 0));
  EXPECT_EQ(kRed, canvas.At(15, 1));
  EXPECT_EQ(kBlue, canvas.At(8, 8));
}

// Either flag word alone is enough to make the border transparent, so both must reach the drawing
// call.
TEST(ImageListDraw, EveryDrawUsesDrawFlagsOrExtraDrawFlags) {
  struct FlagCase {
    UINT draw;
    UINT extra;
    bool transparent;
  };
  const FlagCase cases[] = {
      {ILD_NORMAL, ILD_NORMAL, false},
      {ILD_TRANSPARENT, ILD_NORMAL, true},
      {ILD_NORMAL, ILD_TRANSPARENT, true},
  };
  for (const FlagCase& c : cases) {
    // Packs both flag words into one number for the failure message, with the extra flags starting
    // at bit 8.
    SCOPED_TRACE(c.draw | (c.extra << 8));
    // A bitmap of its own each time: ImageList_AddMasked blackens the masked pixels of the
    // bitmap it is given.
    TBitmap image;
    Framed(image, kGreen, kBlue);
    TImageList images;
    images.AddMasked(image, kGreen);
    // ILD_NORMAL paints the transparent part in the background colour.
    images.BkColor(kYellow);
    images.DrawFlags(c.draw);
    images.ExtraDrawFlags(c.extra);
    Canvas canvas(kRed);
    EXPECT_NE(0, images.Draw(0, canvas.dc, 3, 4));
    EXPECT_EQ(c.transparent ? kRed : kYellow, canvas.At(3, 4));
    EXPECT_EQ(kBlue, canvas.At(11, 12));
    // One pixel left of the entry, which starts at x = 3, so the canvas must be untouched.
    EXPECT_EQ(kRed, canvas.At(2, 4));
    // DrawEx brings its own background: an opaque border comes out white here, not in the yellow
    // of the list.
    EXPECT_NE(0, images.DrawEx(0, canvas.dc, 20, 20, 16, 16, kWhite, CLR_NONE));
    EXPECT_EQ(c.transparent ? kRed : kWhite, canvas.At(20, 20));
    EXPECT_EQ(kBlue, canvas.At(28, 28));
  }
}

TEST(ImageListRemove, DeleteTakesOneImageAndClearAllOfThem) {
  TImageList images;
  TIcon icon;
  for (int i = 0; i < 5; ++i) images.AddIcon(icon);
  EXPECT_NE(0, images.Delete(1));
  EXPECT_EQ(4, images.Count());
  // Index 7 is past the four remaining images, so the call reports 0 and removes nothing.
  EXPECT_EQ(0, images.Delete(7));
  EXPECT_EQ(4, images.Count());
  images.Clear();
  EXPECT_EQ(0, images.Count());
  EXPECT_EQ(0, ImageList_GetImageCount(images.Handle()));
  // Clearing a list that is already empty must do no harm.
  images.Clear();
  EXPECT_EQ(0, images.Count());
}

TEST(ImageListRecreate, GivesAnEmptyThirtyTwoBitMaskedListOfTheCurrentSize) {
  TImageList images;
  TIcon icon;
  images.AddIcon(icon);
  images.Width(24);
  images.Height(20);
  // The size changes emptied the list; this image gives Recreate something to drop.
  images.AddIcon(icon);
  images.Recreate();
  EXPECT_EQ(0, images.Count());
  int width = 0, height = 0;
  ImageList_GetIconSize(images.Handle(), &width, &height);
  EXPECT_EQ(24, width);
  EXPECT_EQ(20, height);
  // Image information can only be asked for an existing index, so the new list needs one entry
  // first.
  ASSERT_EQ(0, images.AddIcon(icon));
  IMAGEINFO info{};
  ASSERT_TRUE(ImageList_GetImageInfo(images.Handle(), 0, &info));
  EXPECT_EQ(32, DescribeBitmap(info.hbmImage).bmBitsPixel);
  ASSERT_NE(nullptr, info.hbmMask);
  EXPECT_EQ(1, DescribeBitmap(info.hbmMask).bmBitsPixel);
}

TEST(ImageListExtract, GetBitmapAndGetMaskCopyOneEntry) {
  TBitmap mask;
  Framed(mask, kWhite, kBlack);
  TImageList images;
  const COLORREF insides[] = {kBlue, kRed, kYellow};
  for (COLORREF inside : insides) {
    TBitmap image;
    Framed(image, kGreen, inside);
    images.Add(image, mask);
  }
  for (int index = 0; index < 3; ++index) {
    SCOPED_TRACE(index);
    TBitmap image = images.GetBitmap(index);
    TBitmap entry_mask = images.GetMask(index);
    EXPECT_EQ(nullptr, image.DC());
    EXPECT_EQ(16, image.Width());
    EXPECT_EQ(16, image.Height());
    EXPECT_EQ(1, DescribeBitmap(entry_mask.Handle()).bmBitsPixel);
    IMAGEINFO info{};
    ImageList_GetImageInfo(images.Handle(), index, &info);
    // The result must hold a copy, not the bitmap in which the list itself stores its images.
    EXPECT_NE(info.hbmImage, image.Handle());
    const std::vector<COLORREF> pixels = PixelsOf(image.Handle());
    const std::vector<COLORREF> mask_pixels = PixelsOf(entry_mask.Handle());
    // The list keeps its images with the transparent part black.
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        // Pixels are stored row by row, 16 to a row, so (3, 2) is element 35.
        EXPECT_EQ(InBorder(x, y) ? kBlack : insides[index], pixels[y * 16 + x]) << x << "," << y;
        EXPECT_EQ(InBorder(x, y) ? kWhite : kBlack, mask_pixels[y * 16 + x]) << x << "," << y;
      }
    }
  }
  // An index outside the list gives a new bitmap's window-coloured image.
  TBitmap outside = images.GetBitmap(3);
  // 256 is 16 x 16, the whole image.
  EXPECT_EQ(std::vector<COLORREF>(256, GetSysColor(COLOR_WINDOW)), PixelsOf(outside.Handle()));
  EXPECT_EQ(3, images.Count());
}

TEST(ImageListExtract, GetIconAndGetCursorAreCopiesOwnedByTheResult) {
  TImageList images;
  TIcon red;
  red.LoadFromFile(IconFile("extract_red.ico", kRed, false));
  TIcon green;
  green.LoadFromFile(IconFile("extract_green.ico", kGreen, false));
  images.AddIcon(red);
  images.AddIcon(green);
  {
    // The inner block destroys both results at its end, and the list must still hold its two
    // images after that.
    TIcon icon = images.GetIcon(1);
    TCursor cursor = images.GetCursor(0);
    ASSERT_TRUE(ReadIconFacts(icon.Handle()).Ok);
    ASSERT_TRUE(ReadIconFacts(cursor.Handle()).Ok);
    EXPECT_EQ(16, ReadIconFacts(icon.Handle()).Width);
    EXPECT_EQ(kGreen, IconPixel(icon.Handle(), 8, 8));
    EXPECT_EQ(kRed, IconPixel(cursor.Handle(), 8, 8));
  }
  EXPECT_EQ(2, images.Count());
  TIcon outside = images.GetIcon(5);
  // Index 5 is outside the list, and the result falls back to the system icon. System icons are
  // shared, so loading it again gives the same handle to compare with.
  EXPECT_EQ(LoadIconA(nullptr, IDI_WINLOGO), outside.Handle());
}

}  // namespace
