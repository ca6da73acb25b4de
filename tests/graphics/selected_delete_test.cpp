// No GDI object of the library is deleted while it is selected into a device context: every
// graphics class and the canvas go through their changes, draws and destruction under a
// DeleteObject stand-in that asks each context in use for its current objects.
#include <gtest/gtest.h>

#include <functional>

#include "core/control.h"
#include "graphics/bitmap.h"
#include "graphics/control_canvas.h"
#include "graphics/font.h"
#include "graphics/image_list.h"
#include "graphics/picture.h"
#include "tests/support/assign_to_itself.h"
#include "tests/graphics/bitmap_fixtures.h"
#include "tests/support/gdi_delete_watch.h"

using casement::TBitmap;
using casement::TControl;
using casement::TControlCanvas;
using casement::TFont;
using casement::TImageList;
using casement::TPicture;
using namespace casement_test;

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// A screen-compatible memory context of 40 x 40, for draws onto another context.
struct MemoryTarget {
  MemoryTarget() {
    HDC screen = GetDC(nullptr);
    // A fresh memory context holds only a 1 x 1 monochrome bitmap, so the colour format is taken
    // from the screen context instead.
    bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
  }
  ~MemoryTarget() {
    // The first bitmap goes back in and the context goes away before DeleteObject. In a scenario
    // this destructor runs under the watch, which would report a bitmap that was still selected.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HBITMAP bitmap;
  HDC dc;
  HGDIOBJ previous;
};

// Changes one property of each drawing tool. Called after drawing, it makes the tools change at a
// moment when the GDI objects behind their earlier values may still be selected.
void ChangeTools(TBitmap& bitmap) {
  bitmap.Pen.Color(kRed);
  bitmap.Brush.Color(kBlue);
  bitmap.Font.Size(11);
}

// run builds and destroys its objects within one call, so their destructors fall under the watch
// set up around it.
struct Scenario {
  const char* name;
  std::function<void()> run;
};

// The stand-in itself: a deletion of a selected pen is reported, in a context made before the
// watch too; after the context is gone, or the pen is taken out, nothing is.
TEST(SelectedObjects, WatchReportsOnlyDeletionsOfSelectedObjects) {
  HDC early = CreateCompatibleDC(nullptr);
  GdiDeleteWatch watch;
  // early existed before the watch did and has to be handed to it; late, made further down under
  // the watch, is not.
  watch.Watch(early);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ previous = SelectObject(early, pen);
  DeleteObject(pen);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(1u, watch.Selected().size());
  // find must return 0, so the entry has to start with the kind of object, not merely contain it.
  EXPECT_EQ(0u, watch.Selected()[0].find("PEN ")) << watch.Report();
  SelectObject(early, previous);

  HDC late = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(kRed);
  HBRUSH kept = CreateSolidBrush(kBlue);
  previous = SelectObject(late, brush);
  // At this point late holds brush. kept was never selected anywhere, so its deletion must be
  // counted but not reported.
  DeleteObject(kept);
  SelectObject(late, previous);
  DeleteObject(brush);
  HFONT font = CreateFontA(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma");
  SelectObject(late, font);
  // font is still selected when its context is deleted. Its own deletion comes afterwards, when no
  // context holds it any more, and must not be reported.
  DeleteDC(late);
  DeleteObject(font);
  DeleteDC(early);
  // The four deletions are pen, kept, brush and font; the DeleteDC calls do not count. Only pen
  // was in a context when it was deleted, and its entry stays in the list after it is taken out.
  EXPECT_EQ(4, watch.Deletions());
  EXPECT_EQ(1u, watch.Selected().size()) << watch.Report();
}

TEST(SelectedObjects, NoneIsDeletedWhileSelected) {
  const Scenario scenarios[] = {
      {"bitmap: pen, brush and font changed",
       [] {
         TBitmap bitmap;
         ChangeTools(bitmap);
       }},
      {"bitmap: tools changed between drawing operations",
       [] {
         TBitmap bitmap;
         // Drawing comes before the first change, so the tools have been used when they are
         // replaced; the second change follows three more drawing calls.
         bitmap.Rectangle(1, 1, 10, 10);
         ChangeTools(bitmap);
         bitmap.TextOut(0, 0, "Ab");
         bitmap.Line(0, 0, 15, 15);
         bitmap.FillRect(RECT{});
         ChangeTools(bitmap);
         bitmap.Ellipse(0, 0, 16, 16);
         // Each tool is assigned to itself right after a draw: an assignment that dropped the old
         // object before taking the new one would show up here.
         bitmap.Pen = bitmap.Pen;
         bitmap.Brush = bitmap.Brush;
         bitmap.Font = bitmap.Font;
       }},
      {"bitmap: image and mask replaced",
       [] {
         TBitmap bitmap;
         AssignAndDelete(bitmap, MakeDdb(5, 4));
         TBitmap other;
         AssignAndDelete(other, MakeDib(3, 3, 24));
         // The image is replaced while other still lives: first by assignment, then through
         // other's handle, then by the bitmap itself and by a resource.
         bitmap = other;
         bitmap.Handle(other.Handle());
         casement_test::AssignToItself(bitmap);
         bitmap.LoadFromResourceName("CASEMENT_B_BITMAP", GetModuleHandleA(nullptr));
         bitmap.Mask(CreateBitmap(4, 4, 1, 1, nullptr));
         bitmap.BuildMask(nullptr);
       }},
      {"bitmap: draws onto another context",
       [] {
         TBitmap bitmap;
         AssignAndDelete(bitmap, MakeDdb(6, 5));
         // Declared after bitmap, target is destroyed before it, so the bitmap's destructor runs
         // when the context it drew onto is already gone.
         MemoryTarget target;
         bitmap.Draw(target.dc, 0, 0);
         bitmap.StretchDraw(target.dc, 0, 0, 20, 20);
         bitmap.DrawTransparent(target.dc, 1, 1);
         bitmap.StretchDrawTransparent(target.dc, 0, 0, 30, 30);
         bitmap.BuildMask(target.dc);
         ChangeTools(bitmap);
       }},
      {"bitmap copies: drawn, copied from and assigned",
       [] {
         TBitmap original;
         AssignAndDelete(original, MakeDdb(6, 5));
         TBitmap copy(original);
         TBitmap target;
         target.CopyFrom(0, 0, copy);
         target.StretchCopyFrom(RECT{0, 0, 3, 3}, copy);
         MemoryTarget other;
         copy.DrawTransparent(other.dc, 0, 0);
         copy.BuildMask(nullptr);
         // copy has been drawn and given a mask by now, and original is still alive, so this
         // replaces an image that was in use.
         copy = target;
         ChangeTools(copy);
         copy.SaveToFile(BitmapTestFolder() + "selected_copy.bmp");
       }},
      {"canvas: operations, tool changes and bitmap draws",
       [] {
         TestWindow window(60, 60);
         TControl control(window.Handle());
         {
           // The inner scope ends the canvas while the control still has its window. bitmap,
           // declared later, goes before the canvas that drew it.
           TControlCanvas canvas(&control);
           TBitmap bitmap;
           AssignAndDelete(bitmap, MakeDdb(8, 8));
           canvas.Rectangle(0, 0, 20, 20);
           canvas.Pen.Color(kRed);
           canvas.TextOut(2, 2, "Ab", kGreen);
           canvas.Brush.Color(kBlue);
           canvas.Font.Size(14);
           canvas.TextWidth("Ab");
           canvas.Draw(0, 0, bitmap);
           canvas.DrawTransparent(10, 10, bitmap);
           canvas.StretchDrawTransparent(0, 0, 40, 40, bitmap);
           ChangeTools(bitmap);
           // Switches the setting in the middle of the canvas's life, after draws with the old
           // value; the fill and the pen change below then run with the new one.
           canvas.WindowDC = 1;
           canvas.FillRect(RECT{0, 0, 5, 5});
           canvas.Pen.Width(3);
         }
         control.Handle(nullptr);
       }},
      {"image list: bitmaps in and out",
       [] {
         TImageList list;
         TBitmap image;
         AssignAndDelete(image, MakeDdb(16, 16));
         TBitmap mask;
         AssignAndDelete(mask, MakeMono(16, 16));
         list.Add(image, mask);
         list.AddMasked(image, kRed);
         // Two entries were added, so index 0 reads the one with an explicit mask and index 1 the
         // one masked by colour.
         TBitmap out = list.GetBitmap(0);
         TBitmap out_mask = list.GetMask(1);
         ChangeTools(image);
         list.GetIcon(0);
         list.Clear();
       }},
      {"picture and font",
       [] {
         TPicture picture;
         AssignAndDelete(picture.Bitmap, MakeDdb(4, 4));
         ChangeTools(picture.Bitmap);
         TPicture other;
         other = picture;
         TFont font;
         // font takes its value from a font that stays alive in picture, and is then changed on
         // its own.
         font = picture.Bitmap.Font;
         font.Bold(1);
       }},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    // A new watch for each scenario starts the count afresh, so deletions in one cannot satisfy
    // the check below for another.
    GdiDeleteWatch watch;
    scenario.run();
    // The stand-in saw the library's own deletions, so an empty report means something.
    EXPECT_GT(watch.Deletions(), 2);
    EXPECT_EQ("", watch.Report());
  }
}

}  // namespace
