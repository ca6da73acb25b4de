// The GDI objects and image lists of the graphics classes are made when first needed: a read of
// Handle makes a live object of the right kind from the attributes written so far, and objects
// that are never needed make nothing.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/brush.h"
#include "graphics/control_canvas.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/icon.h"
#include "graphics/image_list.h"
#include "graphics/pen.h"
#include "tests/support/object_counter.h"

namespace casement {
namespace {

constexpr int kBatch = 20;

template <class T>
T Read(HGDIOBJ object) {
  T attributes{};
  EXPECT_EQ(static_cast<int>(sizeof(attributes)), GetObjectA(object, sizeof(attributes), &attributes));
  return attributes;
}

// Objects constructed (and configured) by make grow no GDI kind until their handles are read;
// then each grows kind by one per object.
template <class T, class Make, class Read>
void ExpectMadeOnFirstRead(Make make, Read read, const char* kind) {
  {
    auto warmUp = make();
    read(*warmUp);
  }
  const casement_test::ObjectCounts before = casement_test::CountObjects();
  std::vector<std::unique_ptr<T>> objects;
  for (int i = 0; i < kBatch; ++i) objects.push_back(make());
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
  for (auto& object : objects) read(*object);
  casement_test::ObjectCounts after = casement_test::CountObjects();
  casement_test::ObjectCounts was = before;
  EXPECT_EQ(after[kind] - was[kind], kBatch);
  objects.clear();
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
}

TEST(LazyHandles, FontsPensAndBrushesAreMadeOnTheFirstRead) {
  ExpectMadeOnFirstRead<TFont>(
      [] {
        auto font = std::make_unique<TFont>();
        font->Size(14);
        font->Bold(1);
        return font;
      },
      [](const TFont& font) {
        const LOGFONTA lf = Read<LOGFONTA>(font.Handle());
        EXPECT_EQ(lf.lfWeight, FW_BOLD);
        EXPECT_STREQ(lf.lfFaceName, "Tahoma");
        EXPECT_LT(lf.lfHeight, 0);
      },
      "FONT");
  ExpectMadeOnFirstRead<TPen>(
      [] {
        auto pen = std::make_unique<TPen>();
        pen->Color(RGB(1, 2, 3));
        pen->Width(3);
        return pen;
      },
      [](const TPen& pen) {
        const LOGPEN lp = Read<LOGPEN>(pen.Handle());
        EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
        EXPECT_EQ(lp.lopnWidth.x, 3);
        EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
      },
      "PEN");
  ExpectMadeOnFirstRead<TBrush>(
      [] {
        auto brush = std::make_unique<TBrush>();
        brush->Style(BS_HATCHED);
        brush->Hatch(HS_CROSS);
        brush->Color(RGB(9, 8, 7));
        return brush;
      },
      [](const TBrush& brush) {
        const LOGBRUSH lb = Read<LOGBRUSH>(brush.Handle());
        EXPECT_EQ(lb.lbStyle, UINT(BS_HATCHED));
        EXPECT_EQ(lb.lbHatch, ULONG_PTR(HS_CROSS));
        EXPECT_EQ(lb.lbColor, RGB(9, 8, 7));
      },
      "BRUSH");
}

// Once made, a change rebuilds the object at once: the old one is deleted, the new one carries
// the change.
TEST(LazyHandles, AMadeObjectIsRebuiltAtEveryChange) {
  TFont font;
  const HFONT first_font = font.Handle();
  font.Italic(1);
  EXPECT_EQ(GetObjectType(first_font), 0u);
  EXPECT_EQ(Read<LOGFONTA>(font.Handle()).lfItalic, 1);
  TPen pen;
  const HPEN first_pen = pen.Handle();
  pen.Color(RGB(200, 0, 0));
  EXPECT_EQ(GetObjectType(first_pen), 0u);
  EXPECT_EQ(Read<LOGPEN>(pen.Handle()).lopnColor, RGB(200, 0, 0));
  TBrush brush;
  const HBRUSH first_brush = brush.Handle();
  brush.Color(RGB(0, 200, 0));
  EXPECT_EQ(GetObjectType(first_brush), 0u);
  EXPECT_EQ(Read<LOGBRUSH>(brush.Handle()).lbColor, RGB(0, 200, 0));
}

// A font that is sent to a window is made for it: WM_SETFONT carries a live font.
TEST(LazyHandles, AFontSentToAWindowIsMadeForIt) {
  HWND window = CreateWindowExA(0, "Button", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  TFont font;
  font.Name("Courier New");
  font.ParentWindow(window);
  const auto given = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  EXPECT_EQ(given, font.Handle());
  EXPECT_STREQ(Read<LOGFONTA>(given).lfFaceName, "Courier New");
  DestroyWindow(window);
}

TEST(LazyHandles, CanvasesMakeTheirToolsWhenTheyDraw) {
  { TControlCanvas warmUp(nullptr); }
  const casement_test::ObjectCounts before = casement_test::CountObjects();
  std::vector<std::unique_ptr<TControlCanvas>> canvases;
  for (int i = 0; i < kBatch; ++i) canvases.push_back(std::make_unique<TControlCanvas>(nullptr));
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
  EXPECT_EQ(Read<LOGBRUSH>(canvases[0]->Brush.Handle()).lbColor, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(Read<LOGPEN>(canvases[0]->Pen.Handle()).lopnWidth.x, 1);
}

// An image list not made yet is the new, empty one it would be; reading Handle makes that list.
TEST(LazyHandles, ImageListsAreMadeWhenFirstNeeded) {
  { TImageList warmUp; warmUp.Handle(); }
  const casement_test::ObjectCounts before = casement_test::CountObjects();
  {
    std::vector<std::unique_ptr<TImageList>> lists;
    for (int i = 0; i < kBatch; ++i) lists.push_back(std::make_unique<TImageList>());
    EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
    EXPECT_EQ(lists[0]->Count(), 0);
    EXPECT_EQ(lists[0]->BkColor(), CLR_NONE);
    const HIMAGELIST handle = lists[0]->Handle();
    ASSERT_NE(handle, nullptr);
    int cx = 0, cy = 0;
    EXPECT_TRUE(ImageList_GetIconSize(handle, &cx, &cy));
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);
    EXPECT_EQ(ImageList_GetImageCount(handle), 0);
    EXPECT_EQ(ImageList_GetBkColor(handle), CLR_NONE);
    EXPECT_NE(lists[1]->Handle(), handle);
    // A size written before the list is made is the size it is made with.
    lists[2]->Width(32);
    EXPECT_TRUE(ImageList_GetIconSize(lists[2]->Handle(), &cx, &cy));
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(cy, 16);
  }
  EXPECT_EQ("", casement_test::Growth(before, casement_test::CountObjects()));
}

// The default system icon and cursor are loaded when first read; a handle that took their place
// before (a failed load, say) is what the getter gives.
TEST(LazyHandles, DefaultIconAndCursorAreTheSystemOnes) {
  TIcon icon;
  EXPECT_EQ(icon.Handle(), LoadIconA(nullptr, IDI_WINLOGO));
  TCursor cursor;
  EXPECT_EQ(cursor.Handle(), LoadCursorA(nullptr, IDC_ARROW));
  TIcon failed;
  failed.LoadFromFile("no such icon file.ico");
  EXPECT_EQ(failed.Handle(), nullptr);
  TCursor failed_cursor;
  failed_cursor.LoadFromFile("no such cursor file.cur");
  EXPECT_EQ(failed_cursor.Handle(), nullptr);
}

}  // namespace
}  // namespace casement
