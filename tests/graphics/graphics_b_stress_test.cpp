// Long runs of the bitmap, image-list and canvas operations: they keep working to the end, and
// no kind of GDI or USER object grows between a warm-up round and the end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/control.h"
#include "graphics/bitmap.h"
#include "graphics/control_canvas.h"
#include "graphics/cursor.h"
#include "graphics/icon.h"
#include "graphics/image_list.h"
#include "tests/graphics/bitmap_fixtures.h"
#include "tests/support/object_counter.h"

using casement::TBitmap;
using casement::TControl;
using casement::TControlCanvas;
using casement::TCursor;
using casement::TIcon;
using casement::TImageList;
using namespace casement_test;

namespace {

// Runs a warm-up round, counts the objects, runs the work, counts again.
std::string GrowthOver(const std::function<void(int)>& work, int warm_up, int rounds) {
  // The warm-up lets objects that are made once and then kept come into being before the baseline
  // is taken, so only growth that continues from round to round is reported.
  work(warm_up);
  const ObjectCounts before = CountObjects();
  work(rounds);
  return Growth(before, CountObjects());
}

TEST(GraphicsBStress, ReplacingABitmapsImageAHundredThousandTimes) {
  HMODULE module = GetModuleHandleA(nullptr);
  TBitmap source;
  AssignAndDelete(source, MakeDdb(8, 8));
  // The same section is assigned in one round out of five and deleted only after the run, so the
  // test relies on the assignment leaving it alive.
  HBITMAP section = MakeDib(8, 8, 24);
  TBitmap bitmap;
  int replaced = 0;
  auto work = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      switch (i % 5) {
        case 0:
          bitmap = source;
          break;
        case 1:
          bitmap = section;
          break;
        case 2:
          bitmap.LoadFromResourceID(4201, module);
          break;
        case 3: {
          // The copy is destroyed at the end of this case, straight after being assigned back, so
          // the bitmap has to live on without it.
          TBitmap copy(bitmap);
          bitmap = copy;
          break;
        }
        default:
          bitmap.Pen.Color(static_cast<COLORREF>(i));
          bitmap.Brush.Color(static_cast<COLORREF>(i * 3));
          bitmap.Rectangle(0, 0, 4, 4);
          bitmap.BuildMask(nullptr);
          break;
      }
      ++replaced;
    }
  };
  // 100 warm-up rounds and 100000 counted ones make the 100100 expected below.
  EXPECT_EQ("", GrowthOver(work, 100, 100000));
  EXPECT_EQ(100100, replaced);
  // The last round, i = 99999, gives 99999 % 5 = 4 and draws on the bitmap, so the source is
  // assigned once more before the pixels are compared.
  bitmap = source;
  EXPECT_EQ(GradientPixels(8, 8), PixelsOf(bitmap.DC(), 8, 8));
  DeleteObject(section);
}

TEST(GraphicsBStress, MakingAndDestroyingBitmapsAndSavingThem) {
  const std::string file = BitmapTestFolder() + "stress.bmp";
  auto work = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      TBitmap bitmap;
      bitmap.Font.Bold(1);
      bitmap.TextOut(0, 0, "x");
      TBitmap copy(bitmap);
      if (i % 10 == 0) {
        // A failing ASSERT returns from the lambda only: the rest of that batch is skipped, but
        // GrowthOver still counts and the test goes on.
        ASSERT_NE(0, copy.SaveToFile(file));
      }
    }
  };
  EXPECT_EQ("", GrowthOver(work, 20, 5000));
  // Each save goes to the same path, so this is the size left by the last one, made at i = 4990.
  EXPECT_EQ(822u, ReadBytes(file).size());
}

TEST(GraphicsBStress, ImageListsFilledExtractedAndDrawn) {
  TBitmap image;
  TBitmap mask;
  TIcon icon;
  icon = LoadIconA(nullptr, IDI_APPLICATION);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP target = CreateBitmap(32, 32, 1, 32, nullptr);
  HGDIOBJ previous = SelectObject(dc, target);
  auto work = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      TImageList images;
      images.Add(image, mask);
      images.AddMasked(image, RGB(1, 2, 3));
      images.AddIcon(icon);
      // The three additions fill indexes 0 to 2 of a list made anew each round, so i % 3 reaches
      // each entry in turn and index 2 is the one added from the icon.
      images.Draw(i % 3, dc, 0, 0);
      TBitmap entry = images.GetBitmap(i % 3);
      TBitmap entry_mask = images.GetMask(i % 3);
      TIcon extracted = images.GetIcon(2);
      TCursor cursor = images.GetCursor(2);
      if (i % 2) images.Recreate();
      images.Delete(0);
      images.Clear();
    }
  };
  EXPECT_EQ("", GrowthOver(work, 20, 2000));
  // GDI does not delete a bitmap that is selected into a DC, so the old one goes back in first.
  SelectObject(dc, previous);
  DeleteObject(target);
  DeleteDC(dc);
}

TEST(GraphicsBStress, CanvasOperationsOnAWindow) {
  TestWindow window(80, 60);
  TControl control(window.Handle());
  TControlCanvas canvas(&control);
  TBitmap bitmap;
  auto work = [&](int rounds) {
    for (int i = 0; i < rounds; ++i) {
      canvas.Pen.Color(static_cast<COLORREF>(i));
      canvas.Brush.Color(static_cast<COLORREF>(i * 7));
      canvas.Rectangle(0, 0, 10, 10);
      canvas.TextOut(0, 20, "x", i % 2 ? CLR_INVALID : RGB(0, 0, 255));
      canvas.DrawTransparent(20, 20, bitmap);
      // The setting carries over: GetPixel and TextWidth run under this round's value, the drawing
      // at the top of the next round still under it.
      canvas.WindowDC = i % 2;
      canvas.GetPixel(1, 1);
      canvas.TextWidth("x");
    }
  };
  EXPECT_EQ("", GrowthOver(work, 50, 10000));
  // The last round, i = 9999, leaves WindowDC at 1, so it is set back before the fill whose pixel
  // is read in client coordinates.
  canvas.WindowDC = 0;
  canvas.Brush.Color(RGB(0, 255, 0));
  canvas.FillRect(RECT{40, 40, 50, 50});
  EXPECT_EQ(RGB(0, 255, 0), window.ClientPixel(45, 45));
  // Locals are destroyed in reverse order, so the control gives up the handle while the window
  // still exists.
  control.Handle(nullptr);
}

}  // namespace
