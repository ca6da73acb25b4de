/*
 * Checks that TPen and TBrush keep their attributes and their GDI objects in step. The attributes
 * are read back from the real handle with GetObject, deleted handles are recognised by their
 * missing object type, and what a tool paints is looked at pixel by pixel on a small Canvas. Two
 * rules run through the tests: writing an attribute of the GDI object replaces the handle and
 * deletes the old one, and an assignment copies attributes into an object of its own without
 * sharing the source's handle.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "graphics/brush.h"
#include "graphics/pen.h"
#include "tests/support/assign_to_itself.h"

namespace casement {
namespace {

// GetObject returns the number of bytes written, so a null handle or one of another kind fails the
// expectation and gives back zeroed attributes.
LOGPEN ReadPen(HGDIOBJ pen) {
  LOGPEN attributes{};
  EXPECT_EQ(static_cast<int>(sizeof(attributes)), GetObjectA(pen, sizeof(attributes), &attributes));
  return attributes;
}

LOGBRUSH ReadBrush(HGDIOBJ brush) {
  LOGBRUSH attributes{};
  EXPECT_EQ(static_cast<int>(sizeof(attributes)),
            GetObjectA(brush, sizeof(attributes), &attributes));
  return attributes;
}

// A deleted handle has no object type any more, and GetObjectType reports 0 for it.
bool Alive(HGDIOBJ object) {
  return GetObjectType(object) != 0;
}

// A 16 x 16 24-bit memory image on a white ground for drawing with a pen or brush.
class Canvas {
 public:
  Canvas() {
    BITMAPINFO info{};
    // 24 bits per pixel hold an RGB colour exactly, whatever the depth of the screen, so pixels
    // can be compared for equality.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, 16, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    previous_ = SelectObject(dc_, bitmap_);
    // A new DIB section is zeroed, which is black; InkedRows counts against white.
    PatBlt(dc_, 0, 0, 16, 16, WHITENESS);
  }
  ~Canvas() {
    // Deselecting comes first, because a bitmap still selected into a context cannot be deleted.
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  void Fill(HBRUSH brush) {
    RECT all{0, 0, 16, 16};
    FillRect(dc_, &all, brush);
  }
  // Draws a horizontal line at y = 8 with the pen and leaves nothing selected.
  void HorizontalLine(HPEN pen) {
    // The pen must not stay selected: its owner may delete it at the next change, and a selected
    // pen cannot be deleted.
    HGDIOBJ old = SelectObject(dc_, pen);
    MoveToEx(dc_, 0, 8, nullptr);
    // LineTo leaves out its end point, so ending at 16 inks the columns up to 15.
    LineTo(dc_, 16, 8);
    SelectObject(dc_, old);
  }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
  // Number of rows in column x that are not white.
  int InkedRows(int x) const {
    int rows = 0;
    // The comparison counts as 1 or 0, so a column crossed by a 5-wide line gives 5.
    for (int y = 0; y < 16; ++y) rows += Pixel(x, y) != RGB(255, 255, 255);
    return rows;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

TEST(PenTest, ConstructionBuildsThePenOfItsArguments) {
  // Widths above 1 appear only with the solid and inside-frame styles, since a plain GDI pen
  // cannot be dashed and wide at once.
  struct Case {
    UINT style;
    COLORREF color;
    int width;
  } cases[] = {
      {PS_SOLID, 0x000000, 1},
      {PS_DASH, 0x0000FF, 1},
      {PS_SOLID, 0x123456, 5},
      {PS_INSIDEFRAME, 0xFF0000, 3},
  };
  for (const Case& c : cases) {
    TPen pen(c.style, c.color, c.width);
    LOGPEN real = ReadPen(pen.Handle());
    EXPECT_EQ(c.style, real.lopnStyle);
    EXPECT_EQ(c.color, real.lopnColor);
    EXPECT_EQ(c.width, real.lopnWidth.x);
    // The width is a POINT of which GDI uses only x.
    EXPECT_EQ(0, real.lopnWidth.y);
    EXPECT_EQ(R2_COPYPEN, pen.Mode());
  }
  TPen standard;
  LOGPEN real = ReadPen(standard.Handle());
  EXPECT_EQ(static_cast<UINT>(PS_SOLID), real.lopnStyle);
  EXPECT_EQ(0u, real.lopnColor);
  EXPECT_EQ(1, real.lopnWidth.x);
}

TEST(PenTest, EverySetterButModeReplacesTheHandleEvenWithTheSameValue) {
  struct Case {
    const char* name;
    void (*change)(TPen& pen);
  } cases[] = {
      {"Color", [](TPen& pen) { pen.Color(pen.Color()); }},
      {"Style", [](TPen& pen) { pen.Style(pen.Style()); }},
      {"Width", [](TPen& pen) { pen.Width(pen.Width()); }},
  };
  for (const Case& c : cases) {
    TPen pen(PS_DOT, 0x00AA00, 1);
    HPEN before = pen.Handle();
    c.change(pen);
    EXPECT_NE(before, pen.Handle()) << c.name;
    EXPECT_FALSE(Alive(before)) << c.name << ": the old pen must be deleted";
    EXPECT_EQ(static_cast<UINT>(PS_DOT), ReadPen(pen.Handle()).lopnStyle) << c.name;
  }
  TPen pen;
  HPEN before = pen.Handle();
  // The mode is a drawing mode of the device context and not part of the GDI pen, so the handle
  // stays as it is.
  pen.Mode(R2_XORPEN);
  EXPECT_EQ(R2_XORPEN, pen.Mode());
  EXPECT_EQ(before, pen.Handle());
  EXPECT_TRUE(Alive(before));
}

TEST(PenTest, NewAttributesReachTheDrawing) {
  TPen pen;
  pen.Color(RGB(200, 10, 20));
  pen.Width(5);
  Canvas canvas;
  canvas.HorizontalLine(pen.Handle());
  EXPECT_EQ(RGB(200, 10, 20), canvas.Pixel(8, 8));
  EXPECT_EQ(5, canvas.InkedRows(8));
  // The pen has already been made, so this change has to replace it. A second canvas is used
  // because the first one carries ink.
  pen.Style(PS_NULL);
  Canvas blank;
  blank.HorizontalLine(pen.Handle());
  EXPECT_EQ(0, blank.InkedRows(8));
}

TEST(PenTest, AssignmentFromAHandleCopiesTheAttributesIntoAPenOfItsOwn) {
  LOGPEN wanted{PS_DASHDOT, {1, 0}, RGB(1, 2, 3)};
  HPEN theirs = CreatePenIndirect(&wanted);
  {
    // Style, width and mode all differ from the incoming pen, so it shows which are taken over and
    // which is kept.
    TPen pen(PS_SOLID, 0, 4);
    pen.Mode(R2_NOT);
    HPEN before = pen.Handle();
    pen = theirs;
    EXPECT_EQ(static_cast<UINT>(PS_DASHDOT), pen.Style());
    EXPECT_EQ(RGB(1, 2, 3), pen.Color());
    EXPECT_EQ(1, pen.Width());
    EXPECT_EQ(R2_NOT, pen.Mode());
    EXPECT_NE(theirs, pen.Handle());
    EXPECT_FALSE(Alive(before));
    LOGPEN real = ReadPen(pen.Handle());
    EXPECT_EQ(wanted.lopnStyle, real.lopnStyle);
    EXPECT_EQ(wanted.lopnColor, real.lopnColor);
  }
  // The block above has destroyed the TPen, so this also covers its destructor.
  EXPECT_TRUE(Alive(theirs)) << "the caller's pen must survive the object";
  DeleteObject(theirs);
}

TEST(PenTest, AssignmentFromAnotherPenKeepsTheModeAndNeverSharesTheHandle) {
  TPen source(PS_DOT, RGB(9, 8, 7), 1);
  source.Mode(R2_MERGEPEN);
  TPen target;
  target = source;
  // The source has another mode, but assignment carries only the attributes of the GDI pen.
  EXPECT_EQ(R2_COPYPEN, target.Mode());
  EXPECT_EQ(static_cast<UINT>(PS_DOT), target.Style());
  EXPECT_EQ(RGB(9, 8, 7), ReadPen(target.Handle()).lopnColor);
  EXPECT_NE(source.Handle(), target.Handle());

  TPen copy(source);
  EXPECT_NE(source.Handle(), copy.Handle());
  EXPECT_EQ(RGB(9, 8, 7), ReadPen(copy.Handle()).lopnColor);

  casement_test::AssignToItself(target);  // reads its own pen before replacing it
  ASSERT_TRUE(Alive(target.Handle()));
  EXPECT_EQ(RGB(9, 8, 7), ReadPen(target.Handle()).lopnColor);
}

TEST(PenTest, AssignmentFromNothingChangesNothing) {
  // Wine's CreatePenIndirect accepts every style, so a pen without a handle cannot be made here;
  // a null handle and a handle of another kind stand for it.
  TPen target(PS_DASH, RGB(5, 5, 5), 1);
  HPEN before = target.Handle();
  // The cast selects the assignment from a handle.
  target = static_cast<HPEN>(nullptr);
  target = reinterpret_cast<HPEN>(GetStockObject(BLACK_BRUSH));  // no LOGPEN behind it
  EXPECT_EQ(before, target.Handle());
  EXPECT_TRUE(Alive(before));
  EXPECT_EQ(static_cast<UINT>(PS_DASH), target.Style());
  EXPECT_EQ(RGB(5, 5, 5), target.Color());
}

TEST(BrushTest, ConstructionBuildsTheBrushOfItsArguments) {
  struct Case {
    UINT style;
    COLORREF color;
    ULONG_PTR hatch;
  } cases[] = {
      {BS_SOLID, RGB(10, 20, 30), 0},
      {BS_HATCHED, RGB(255, 0, 0), HS_CROSS},
      {BS_HATCHED, RGB(0, 0, 255), HS_DIAGCROSS},
      {BS_NULL, 0, 0},
  };
  for (const Case& c : cases) {
    TBrush brush(c.style, c.color, c.hatch);
    LOGBRUSH real = ReadBrush(brush.Handle());
    EXPECT_EQ(c.style, real.lbStyle);
    // A null brush paints nothing, so its colour means nothing; likewise the hatch counts only for
    // a hatched brush.
    if (c.style != BS_NULL) {
      EXPECT_EQ(c.color, real.lbColor);
    }
    if (c.style == BS_HATCHED) {
      EXPECT_EQ(c.hatch, real.lbHatch);
    }
  }
  TBrush standard;
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), ReadBrush(standard.Handle()).lbColor);
  EXPECT_EQ(static_cast<UINT>(BS_SOLID), standard.Style());
}

TEST(BrushTest, EverySetterReplacesTheHandleEvenWithTheSameValue) {
  struct Case {
    const char* name;
    void (*change)(TBrush& brush);
  } cases[] = {
      {"Color", [](TBrush& brush) { brush.Color(brush.Color()); }},
      {"Style", [](TBrush& brush) { brush.Style(brush.Style()); }},
      {"Hatch", [](TBrush& brush) { brush.Hatch(brush.Hatch()); }},
  };
  for (const Case& c : cases) {
    // A hatched brush, so that the pattern can be checked in the rebuilt object after each setter.
    TBrush brush(BS_HATCHED, RGB(0, 128, 0), HS_VERTICAL);
    HBRUSH before = brush.Handle();
    c.change(brush);
    EXPECT_NE(before, brush.Handle()) << c.name;
    EXPECT_FALSE(Alive(before)) << c.name;
    EXPECT_EQ(static_cast<ULONG_PTR>(HS_VERTICAL), ReadBrush(brush.Handle()).lbHatch) << c.name;
  }
}

TEST(BrushTest, AssignedHatchBrushPaintsLikeTheOriginal) {
  HBRUSH theirs = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 0, 200));
  TBrush brush;
  HBRUSH before = brush.Handle();
  brush = theirs;
  EXPECT_EQ(static_cast<UINT>(BS_HATCHED), brush.Style());
  EXPECT_EQ(static_cast<ULONG_PTR>(HS_DIAGCROSS), brush.Hatch());
  EXPECT_EQ(RGB(0, 0, 200), brush.Color());
  EXPECT_NE(theirs, brush.Handle());
  EXPECT_FALSE(Alive(before));

  // Both canvases have the same size and origin, so equal hatch brushes must line up pixel for
  // pixel.
  Canvas original, copy;
  original.Fill(theirs);
  copy.Fill(brush.Handle());
  int inked = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      ASSERT_EQ(original.Pixel(x, y), copy.Pixel(x, y)) << x << "," << y;
      inked += copy.Pixel(x, y) == RGB(0, 0, 200);
    }
  }
  // Two empty or two solid fills would also match each other. Some but not all of the 256 pixels
  // in the hatch colour show that a pattern was really drawn.
  EXPECT_GT(inked, 0);
  EXPECT_LT(inked, 256);
  DeleteObject(theirs);
}

TEST(BrushTest, AssignmentFromAnotherBrushOrNothing) {
  TBrush source(BS_SOLID, RGB(40, 50, 60), 0);
  // Differs from the source in style, colour and hatch.
  TBrush target(BS_HATCHED, RGB(1, 1, 1), HS_BDIAGONAL);
  target = source;
  EXPECT_NE(source.Handle(), target.Handle());
  EXPECT_EQ(static_cast<UINT>(BS_SOLID), target.Style());
  Canvas canvas;
  canvas.Fill(target.Handle());
  EXPECT_EQ(RGB(40, 50, 60), canvas.Pixel(3, 3));

  HBRUSH kept = target.Handle();
  TBrush failed(BS_PATTERN, 0, 0);  // a pattern brush without a bitmap cannot be made
  ASSERT_EQ(nullptr, failed.Handle());
  // A source without a handle and a plain null handle are both ignored: the target keeps its
  // handle and its colour.
  target = failed;
  target = static_cast<HBRUSH>(nullptr);
  EXPECT_EQ(kept, target.Handle());
  EXPECT_EQ(RGB(40, 50, 60), target.Color());

  TBrush copy(source);
  EXPECT_NE(source.Handle(), copy.Handle());
  EXPECT_EQ(RGB(40, 50, 60), ReadBrush(copy.Handle()).lbColor);
}

TEST(PenBrushTest, TypeNames) {
  EXPECT_EQ("TPen", TPen::TypeName());
  EXPECT_EQ("TBrush", TBrush::TypeName());
}

}  // namespace
}  // namespace casement
