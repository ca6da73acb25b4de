/*
 * Draws on real windows through a control's canvas and reads the pixels back, or compares text
 * measurements with those GDI gives for the same font. Most tests start from one fixture that
 * joins a white window, a control holding its handle and a canvas on that control. A table pairs
 * each drawing call with the pixels it must leave. The canvas takes a device context for one
 * operation and gives it up again, so DC is null between calls and a tool can be replaced at any
 * time.
 */
#include "graphics/control_canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/control.h"
#include "graphics/bitmap.h"
#include "tests/graphics/bitmap_fixtures.h"

using casement::TBitmap;
using casement::TControl;
using casement::TControlCanvas;
using namespace casement_test;

namespace {

// Any two of these differ by 255 in at least one channel, so outline, fill and background can be
// told apart by exact comparison.
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kWhite = RGB(255, 255, 255);

// A visible window painted white, a control attached to it and a canvas on that control,
// drawing with a red pen and a blue brush.
struct CanvasOnWindow {
  CanvasOnWindow(int width = 120, int height = 90, DWORD style = WS_POPUP | WS_VISIBLE)
      : window(width, height, style), control(window.Handle()), canvas(&control) {
    canvas.Pen.Color(kRed);
    canvas.Brush.Color(kBlue);
  }
  ~CanvasOnWindow() { control.Handle(nullptr); }  // the window is TestWindow's to destroy
  COLORREF At(int x, int y) const { return window.ClientPixel(x, y); }
  // Right and bottom are excluded, as in GDI's own use of a RECT: {70, 40, 71, 60} is one column
  // of 20 pixels. An empty area counts 0.
  int Count(const RECT& area, COLORREF color) const {
    int found = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) found += At(x, y) == color;
    }
    return found;
  }
  // The order matters: the control needs the window's handle and the canvas needs the control's
  // address. Destruction runs in reverse, after the destructor's body, so the handle is cleared
  // while the window still exists.
  TestWindow window;
  TControl control;
  TControlCanvas canvas;
};

TEST(ControlCanvas, StartsWithAControlAndDefaultTools) {
  TestWindow window(20, 20);
  TControl control(window.Handle());
  TControlCanvas canvas(&control);
  EXPECT_EQ(&control, canvas.Control());
  // Building a canvas takes no context; that waits for the first operation.
  EXPECT_EQ(nullptr, canvas.DC);
  EXPECT_EQ(0, canvas.WindowDC);
  EXPECT_EQ(static_cast<UINT>(PS_SOLID), canvas.Pen.Style());
  EXPECT_EQ(0u, canvas.Pen.Color());
  EXPECT_EQ(1, canvas.Pen.Width());
  EXPECT_EQ(static_cast<UINT>(BS_SOLID), canvas.Brush.Style());
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), canvas.Brush.Color());
  EXPECT_EQ("Tahoma", canvas.Font.Name());
  EXPECT_EQ(8, canvas.Font.Size());
  EXPECT_EQ("TControlCanvas", TControlCanvas::TypeName());
  canvas.Control(nullptr);
  EXPECT_EQ(nullptr, canvas.Control());
  control.Handle(nullptr);
}

// One row of the table below. The bitmap is there for the Draw and StretchDraw rows and their
// transparent forms; the others ignore it. Some rows capture the test's local point arrays by
// reference, so those arrays must outlive the table.
struct OperationCase {
  const char* name;
  std::function<void(TControlCanvas&, TBitmap&)> draw;
  std::function<void(const CanvasOnWindow&)> check;
};

// Every operation draws with the canvas's tools on a fresh context, and leaves nothing selected
// anywhere afterwards: a pen, brush or font still selected into a context could not be deleted
// when it is rebuilt.
TEST(ControlCanvas, EveryOperationDrawsAndReleasesItsContext) {
  const POINT triangle[] = {{10, 10}, {40, 10}, {10, 40}};
  const POINT flat[] = {{5, 60}, {60, 60}};
  const POINT bezier[] = {{5, 70}, {20, 70}, {40, 70}, {60, 70}};
  // These control points lie on one straight line from (0, 0), so the curve is the diagonal itself
  // and its pixels are easy to predict. PolyBezierTo takes three points a curve because the
  // current position is the fourth.
  const POINT diagonal[] = {{20, 20}, {40, 40}, {60, 60}};
  const POINT to_corner[] = {{60, 60}};
  const RECT box{10, 20, 30, 40};
  const OperationCase cases[] = {
      {"Line", [](TControlCanvas& c, TBitmap&) { c.Line(10, 10, 30, 10); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kRed, w.At(20, 10)); }},
      {"Rectangle", [](TControlCanvas& c, TBitmap&) { c.Rectangle(10, 20, 30, 40); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kRed, w.At(10, 30));
         EXPECT_EQ(kBlue, w.At(20, 30));
       }},
      {"Rectangle of a RECT", [&](TControlCanvas& c, TBitmap&) { c.Rectangle(box); },
       [](const CanvasOnWindow& w) {
         // The right edge is excluded: with a pen one pixel wide the outline falls on x = 29 and x
         // = 30 stays white.
         EXPECT_EQ(kRed, w.At(29, 30));
         EXPECT_EQ(kBlue, w.At(20, 30));
         EXPECT_EQ(kWhite, w.At(30, 30));
       }},
      {"RoundRect", [](TControlCanvas& c, TBitmap&) { c.RoundRect(10, 20, 30, 40, 8, 8); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kBlue, w.At(20, 30));
         // The rounding cuts the corner pixel off, which a plain rectangle would have painted.
         EXPECT_EQ(kWhite, w.At(10, 20));
       }},
      {"RoundRect of a RECT", [&](TControlCanvas& c, TBitmap&) { c.RoundRect(box, 8, 8); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kRed, w.At(10, 30));
         EXPECT_EQ(kWhite, w.At(29, 39));
       }},
      {"Ellipse", [](TControlCanvas& c, TBitmap&) { c.Ellipse(10, 20, 30, 40); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kBlue, w.At(20, 30));
         // The centre is (20, 30) and the radius 10. This pixel is 9 away on both axes, about 12.7
         // in all, so it is inside the bounding box but outside the ellipse.
         EXPECT_EQ(kWhite, w.At(11, 21));
       }},
      {"Ellipse of a RECT", [&](TControlCanvas& c, TBitmap&) { c.Ellipse(box); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kRed, w.At(10, 30)); }},
      {"Polygon", [&](TControlCanvas& c, TBitmap&) { c.Polygon(triangle, 3); },
       [](const CanvasOnWindow& w) {
         // The slanted side is the line x + y = 50: (15, 15) gives 30 and is inside, (35, 35)
         // gives 70 and is outside.
         EXPECT_EQ(kBlue, w.At(15, 15));
         EXPECT_EQ(kWhite, w.At(35, 35));
       }},
      {"Chord", [](TControlCanvas& c, TBitmap&) { c.Chord(10, 10, 50, 50, 50, 30, 10, 30); },
       [](const CanvasOnWindow& w) {
         // GDI runs counterclockwise by default, so going from (50, 30) to (10, 30) around the
         // centre (30, 30) takes the upper half. The lower half stays white.
         EXPECT_EQ(kBlue, w.At(30, 20));
         EXPECT_EQ(kWhite, w.At(30, 40));
       }},
      {"Pie", [](TControlCanvas& c, TBitmap&) { c.Pie(10, 10, 50, 50, 50, 30, 30, 10); },
       [](const CanvasOnWindow& w) {
         // Counterclockwise from the right to the top is the upper right quarter. (38, 22) lies in
         // it; (22, 22) is its mirror image in the upper left.
         EXPECT_EQ(kBlue, w.At(38, 22));
         EXPECT_EQ(kWhite, w.At(22, 22));
       }},
      {"Arc", [](TControlCanvas& c, TBitmap&) { c.Arc(10, 10, 50, 50, 50, 30, 10, 30); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kRed, w.At(30, 10));
         EXPECT_EQ(kWhite, w.At(30, 49));
         // An arc has no interior, so the brush must not touch the centre.
         EXPECT_EQ(kWhite, w.At(30, 30));
       }},
      // ArcTo, AngleArc and the ...To calls start at the current position of a fresh
      // context, (0, 0).
      {"ArcTo", [](TControlCanvas& c, TBitmap&) { c.ArcTo(10, 10, 50, 50, 50, 30, 10, 30); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kRed, w.At(30, 10));
         // The line from (0, 0) to the arc's start at (50, 30) passes here, since 25 * 30 / 50 =
         // 15.
         EXPECT_EQ(kRed, w.At(25, 15));
       }},
      {"AngleArc", [](TControlCanvas& c, TBitmap&) { c.AngleArc(30, 30, 20, 0.0f, 180.0f); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kRed, w.At(30, 10));
         // Angle 0 with radius 20 starts the arc at (50, 30), so the joining line is the same as
         // for ArcTo. The sweep of 180 degrees then covers the upper half only.
         EXPECT_EQ(kRed, w.At(25, 15));
         EXPECT_EQ(kWhite, w.At(30, 50));
       }},
      {"Polyline", [&](TControlCanvas& c, TBitmap&) { c.Polyline(flat, 2); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kRed, w.At(30, 60)); }},
      {"PolylineTo", [&](TControlCanvas& c, TBitmap&) { c.PolylineTo(to_corner, 1); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kRed, w.At(30, 30)); }},
      {"PolyBezier", [&](TControlCanvas& c, TBitmap&) { c.PolyBezier(bezier, 4); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kRed, w.At(30, 70)); }},
      {"PolyBezierTo", [&](TControlCanvas& c, TBitmap&) { c.PolyBezierTo(diagonal, 3); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kRed, w.At(10, 10)); }},
      {"SetPixel", [](TControlCanvas& c, TBitmap&) { c.SetPixel(70, 70, kGreen); },
       [](const CanvasOnWindow& w) { EXPECT_EQ(kGreen, w.At(70, 70)); }},
      {"FillRect",
       [](TControlCanvas& c, TBitmap&) {
         c.FillRect(RECT{70, 10, 90, 30});
       },
       [](const CanvasOnWindow& w) {
         // The brush fills right up to the corner: FillRect draws no outline, and (89, 29) is the
         // last pixel inside.
         EXPECT_EQ(kBlue, w.At(70, 10));
         EXPECT_EQ(kBlue, w.At(89, 29));
         EXPECT_EQ(kWhite, w.At(90, 30));
       }},
      {"DrawFocusRect",
       [](TControlCanvas& c, TBitmap&) {
         c.DrawFocusRect(RECT{70, 40, 90, 60});
       },
       [](const CanvasOnWindow& w) {
         // A focus rectangle is a dotted line, so only part of the 20 pixels on its left edge
         // change. The test asks for more than 5 and names no colour.
         EXPECT_GT(20 - w.Count(RECT{70, 40, 71, 60}, kWhite), 5);
         EXPECT_EQ(kWhite, w.At(80, 50));
       }},
      {"DrawText",
       [](TControlCanvas& c, TBitmap&) {
         c.DrawText(RECT{70, 60, 120, 90}, "WM", DT_LEFT);
       },
       [](const CanvasOnWindow& w) {
         const RECT cell{70, 60, 120, 90};
         // Smoothed glyphs may have shades between text and background, so everything that is not
         // white counts among the 1500 pixels.
         EXPECT_GT(50 * 30 - w.Count(cell, kWhite), 15);
       }},
      {"Draw", [](TControlCanvas& c, TBitmap& b) { c.Draw(50, 40, b); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(Gradient(0, 0), w.At(50, 40));
         // The bitmap is 6 by 4, so its last pixel (5, 3) lands on (55, 43) and (56, 44) is just
         // outside.
         EXPECT_EQ(Gradient(5, 3), w.At(55, 43));
         EXPECT_EQ(kWhite, w.At(56, 44));
       }},
      {"StretchDraw", [](TControlCanvas& c, TBitmap& b) { c.StretchDraw(50, 40, 12, 8, b); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(Gradient(0, 0), w.At(51, 41));
         // Doubling 6 by 4 to 12 by 8 turns each source pixel into a 2 by 2 block. Source (5, 3)
         // covers x 60 to 61 and y 46 to 47.
         EXPECT_EQ(Gradient(5, 3), w.At(61, 47));
         EXPECT_EQ(kWhite, w.At(62, 47));
       }},
      // Pixel (0, 0)'s colour is transparent, so the window shows through there.
      {"DrawTransparent", [](TControlCanvas& c, TBitmap& b) { c.DrawTransparent(50, 40, b); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kWhite, w.At(50, 40));
         EXPECT_EQ(Gradient(1, 0), w.At(51, 40));
       }},
      {"StretchDrawTransparent",
       [](TControlCanvas& c, TBitmap& b) { c.StretchDrawTransparent(50, 40, 12, 8, b); },
       [](const CanvasOnWindow& w) {
         EXPECT_EQ(kWhite, w.At(51, 41));
         // With the same doubling, (53 - 50) / 2 = 1 and (41 - 40) / 2 = 0, so this is source
         // pixel (1, 0), the first opaque one.
         EXPECT_EQ(Gradient(1, 0), w.At(53, 41));
       }},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each row keeps one operation's pixels out of the next one's check.
    CanvasOnWindow on;
    TBitmap bitmap;
    AssignAndDelete(bitmap, MakeDdb(6, 4));
    // The handles are fetched before drawing, so they are the ones the operation works with and
    // the ones that must be gone at the end.
    HPEN pen = on.canvas.Pen.Handle();
    HBRUSH brush = on.canvas.Brush.Handle();
    HFONT font = on.canvas.Font.Handle();
    c.draw(on.canvas, bitmap);
    EXPECT_EQ(nullptr, on.canvas.DC);
    c.check(on);
    // Changing a property makes each tool replace its GDI object and delete the old one.
    // GetObjectType returns 0 for a handle that no longer names an object.
    on.canvas.Pen.Width(2);
    on.canvas.Brush.Color(kGreen);
    on.canvas.Font.Size(9);
    EXPECT_EQ(0u, GetObjectType(pen));
    EXPECT_EQ(0u, GetObjectType(brush));
    EXPECT_EQ(0u, GetObjectType(font));
  }
}

TEST(ControlCanvas, GetPixelReadsTheWindowAndReleasesItsContext) {
  CanvasOnWindow on;
  on.window.Fill(kYellow);
  EXPECT_EQ(kYellow, on.canvas.GetPixel(5, 5));
  EXPECT_EQ(nullptr, on.canvas.DC);
  // The pen is replaced after the read to show that GetPixel, too, leaves no pen selected.
  HPEN pen = on.canvas.Pen.Handle();
  on.canvas.Pen.Color(kGreen);
  EXPECT_EQ(0u, GetObjectType(pen));
}

TEST(ControlCanvas, NoPositionCarriesFromOneOperationToTheNext) {
  CanvasOnWindow separate;
  separate.canvas.MoveTo(10, 10);
  separate.canvas.LineTo(20, 20);
  // MoveTo's position went with its context, so LineTo started from (0, 0) and crossed this pixel.
  // Two joined points need Line, which moves and draws in one context.
  EXPECT_EQ(kRed, separate.At(5, 5));
  EXPECT_EQ(kRed, separate.At(15, 15));

  CanvasOnWindow together;
  together.canvas.Line(10, 10, 20, 20);
  EXPECT_EQ(kWhite, together.At(5, 5));
  EXPECT_EQ(kRed, together.At(10, 10));
  EXPECT_EQ(kRed, together.At(15, 15));
}

TEST(ControlCanvas, ChangedPenTakesEffectWithTheNextOperation) {
  CanvasOnWindow on;
  on.canvas.Rectangle(5, 5, 25, 25);
  on.canvas.Pen.Color(kGreen);
  on.canvas.Rectangle(35, 5, 55, 25);
  EXPECT_EQ(kRed, on.At(5, 15));
  EXPECT_EQ(kGreen, on.At(35, 15));
  // Replacing the pen leaves the brush as it was.
  EXPECT_EQ(kBlue, on.At(45, 15));
}

TEST(ControlCanvas, TextOutWithBackgroundMinusOneLeavesTheCellUnpainted) {
  CanvasOnWindow on;
  on.window.Fill(kGreen);
  on.canvas.Font.Size(14);
  on.canvas.Font.Color(kRed);
  const RECT top{10, 5, 60, 40};
  const RECT bottom{10, 45, 60, 80};
  // CLR_INVALID is -1 as a COLORREF and means no background here, while a real colour fills the
  // cell behind the glyphs.
  on.canvas.TextOut(10, 5, "iW", CLR_INVALID);
  on.canvas.TextOut(10, 45, "iW", kYellow);
  EXPECT_EQ(0, on.Count(top, kYellow));
  EXPECT_GT(on.Count(top, kRed), 10);
  EXPECT_GT(on.Count(bottom, kYellow), 50);
  EXPECT_GT(on.Count(bottom, kRed), 10);
  EXPECT_EQ(kGreen, on.At(11, 4));
  EXPECT_EQ(kYellow, on.At(10, 45));
  EXPECT_EQ(nullptr, on.canvas.DC);
}

// TextHeight is the font's height whatever the text; TextWidth is the extent of the text given.
TEST(ControlCanvas, TextHeightIsTheFontsAndTextWidthTheTextsOwn) {
  CanvasOnWindow on;
  on.canvas.Font.Size(12);
  HDC dc = CreateCompatibleDC(nullptr);
  // The canvas measures with this same font while it is selected here; GDI lets a font be in
  // several contexts at once.
  HGDIOBJ previous = SelectObject(dc, on.canvas.Font.Handle());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  for (const std::string text : {"", "i", "Hello, world", "WWWWWWWW"}) {
    SCOPED_TRACE(text);
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    EXPECT_EQ(extent.cx, on.canvas.TextWidth(text));
    EXPECT_EQ(metrics.tmHeight, on.canvas.TextHeight(text));
  }
  // The font must leave this context before the fixture destroys it.
  SelectObject(dc, previous);
  DeleteDC(dc);
  // These checks do not rely on GDI's answers above, so a measurement that failed on both sides
  // with 0 would still be noticed.
  EXPECT_EQ(0, on.canvas.TextWidth(""));
  EXPECT_LT(0, on.canvas.TextWidth("i"));
  EXPECT_LT(on.canvas.TextWidth("i"), on.canvas.TextWidth("Hello, world"));
  EXPECT_GT(on.canvas.TextHeight(""), 0);
  EXPECT_EQ(nullptr, on.canvas.DC);
}

TEST(ControlCanvas, WindowDCDrawsOnTheWholeWindow) {
  CanvasOnWindow on(100, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE);
  POINT origin{0, 0};
  ClientToScreen(on.window.Handle(), &origin);
  RECT frame;
  GetWindowRect(on.window.Handle(), &frame);
  // The 4 by 4 square drawn at the window's corner must end above the client area, or the client
  // check below would prove nothing.
  ASSERT_GT(origin.y - frame.top, 5);  // there is a caption above the client area

  on.canvas.WindowDC = 1;
  on.canvas.FillRect(RECT{0, 0, 4, 4});
  EXPECT_EQ(kBlue, on.window.WindowPixel(1, 1));
  EXPECT_NE(kBlue, on.window.ClientPixel(1, 1));
  EXPECT_EQ(nullptr, on.canvas.DC);

  // WindowDC is read when an operation takes its context, so the same rectangle now starts at the
  // client area's corner.
  on.canvas.WindowDC = 0;
  on.canvas.FillRect(RECT{0, 0, 4, 4});
  EXPECT_EQ(kBlue, on.window.ClientPixel(1, 1));
}

TEST(ControlCanvas, WithoutControlOrWindowItDrawsNothingAndMeasuresZero) {
  TControlCanvas orphan(nullptr);
  orphan.Rectangle(0, 0, 10, 10);
  // CLR_INVALID is also what GDI's GetPixel returns on failure, so callers have one value to test
  // for.
  EXPECT_EQ(CLR_INVALID, orphan.GetPixel(1, 1));
  EXPECT_EQ(0, orphan.TextHeight("x"));
  EXPECT_EQ(0, orphan.TextWidth("x"));
  EXPECT_EQ(nullptr, orphan.DC);

  TestWindow window(20, 20);
  TControl control(window.Handle());
  control.Handle(nullptr);  // a control whose window does not exist yet
  TControlCanvas canvas(&control);
  canvas.FillRect(RECT{0, 0, 20, 20});
  // GetDC with a null window gives the context of the whole screen. A canvas that passed the null
  // handle on would read a screen pixel here and draw on the desktop above.
  EXPECT_EQ(CLR_INVALID, canvas.GetPixel(1, 1));
  EXPECT_EQ(0, canvas.TextWidth("x"));
  EXPECT_EQ(kWhite, window.ClientPixel(1, 1));
}

}  // namespace
