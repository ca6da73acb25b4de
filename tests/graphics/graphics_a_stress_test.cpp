#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "graphics/brush.h"
#include "graphics/cursor.h"
#include "graphics/font.h"
#include "graphics/icon.h"
#include "graphics/pen.h"
#include "tests/graphics/icon_files.h"
#include "tests/support/object_counter.h"

namespace casement {
namespace {

using casement_test::CountObjects;
using casement_test::Growth;
using casement_test::ObjectCounts;
using casement_test::ReadIconFacts;

constexpr int kRebuilds = 100000;
constexpr int kLoads = 10000;
constexpr int kWarmUp = 50;

// Each round loads an icon or cursor (by name, from a file, by number or through a string, in
// turn) and copies it once (by handle, by object or by copy construction, in turn).
template <class Object>
void LoadAndCopy(Object& object, Object& copy, int n, const char* name, int number,
                 const std::string& file) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  for (int i = 0; i < n; ++i) {
    switch (i % 4) {
      case 0:
        object.LoadFromResourceName(name, module);
        break;
      case 1:
        object.LoadFromFile(file);
        break;
      case 2:
        object.LoadFromResourceID(number, module);
        break;
      case 3:
        object = std::string(name);
        break;
    }
    switch (i % 3) {
      case 0:
        copy = object.Handle();
        break;
      case 1:
        copy = object;
        break;
      case 2: {
        Object constructed(object);  // made and destroyed again
        ASSERT_NE(object.Handle(), constructed.Handle());
        break;
      }
    }
  }
}

TEST(GraphicsAStressTest, RebuildsLoadsAndCopiesLeaveNoObjectBehind) {
  HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  // Static for the capture-less handler, so counted afresh in every run of the test.
  static int font_changes;
  font_changes = 0;
  TFont font, other_font;
  font.ParentWindow(window);
  font.OnChange = [](TFont*) { ++font_changes; };
  other_font.Name("Courier New");
  TPen pen, other_pen(PS_DOT, RGB(1, 2, 3), 1);
  TBrush brush, other_brush(BS_HATCHED, RGB(4, 5, 6), HS_CROSS);
  TIcon icon, icon_copy;
  TCursor cursor, cursor_copy;
  std::string icon_file =
      casement_test::WriteIconFile("stress.ico", {32, 32, 24, RGB(9, 9, 9), false, 0, 0});
  std::string cursor_file =
      casement_test::WriteIconFile("stress.cur", {32, 32, 24, RGB(9, 9, 9), true, 4, 5});

  struct Case {
    const char* name;
    int count;
    std::function<void(int n)> work;
  } cases[] = {
      {"font rebuilds", kRebuilds,
       [&](int n) {
         for (int i = 0; i < n; ++i) {
           if (i % 10 == 9) {
             font = other_font;
           } else {
             font.Size(8 + i % 3);
           }
         }
       }},
      {"pen rebuilds", kRebuilds,
       [&](int n) {
         for (int i = 0; i < n; ++i) {
           if (i % 10 == 9) {
             pen = other_pen;
           } else {
             pen.Color(static_cast<COLORREF>(i) & 0xFFFFFF);
           }
         }
       }},
      {"brush rebuilds", kRebuilds,
       [&](int n) {
         for (int i = 0; i < n; ++i) {
           if (i % 10 == 9) {
             brush = other_brush;
           } else {
             brush.Color(static_cast<COLORREF>(i) & 0xFFFFFF);
           }
         }
       }},
      {"icon loads and copies", kLoads,
       [&](int n) { LoadAndCopy(icon, icon_copy, n, "CASEMENT_A_ICON", 4102, icon_file); }},
      {"cursor loads and copies", kLoads,
       [&](int n) { LoadAndCopy(cursor, cursor_copy, n, "CASEMENT_A_CURSOR", 4104, cursor_file); }},
  };
  for (const Case& c : cases) {
    c.work(kWarmUp);
    ObjectCounts before = CountObjects();
    c.work(c.count);
    EXPECT_EQ("", Growth(before, CountObjects())) << c.name;
  }

  EXPECT_EQ(kWarmUp + kRebuilds, font_changes);
  EXPECT_EQ(font.Handle(), reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
  LOGFONTA real{};
  EXPECT_EQ(static_cast<int>(sizeof(real)), GetObjectA(font.Handle(), sizeof(real), &real));
  LOGPEN real_pen{};
  EXPECT_EQ(static_cast<int>(sizeof(real_pen)),
            GetObjectA(pen.Handle(), sizeof(real_pen), &real_pen));
  EXPECT_EQ(pen.Color(), real_pen.lopnColor);
  LOGBRUSH real_brush{};
  EXPECT_EQ(static_cast<int>(sizeof(real_brush)),
            GetObjectA(brush.Handle(), sizeof(real_brush), &real_brush));
  EXPECT_EQ(brush.Color(), real_brush.lbColor);
  // The last round of each loop assigns the named resource.
  EXPECT_EQ(24, ReadIconFacts(icon.Handle()).Width);
  EXPECT_TRUE(ReadIconFacts(icon_copy.Handle()).Ok);
  EXPECT_EQ(9, ReadIconFacts(cursor.Handle()).HotSpotY);
  EXPECT_TRUE(ReadIconFacts(cursor_copy.Handle()).Ok);
  DestroyWindow(window);
}

TEST(ObjectCounterTest, SeesEveryKindOfObjectComeAndGo) {
  // The leak test above is only as good as the counter: each kind it relies on must show one
  // more object while one is alive, and every count must drop back when it is released. (An
  // icon brings bitmaps of its own, so other kinds may grow meanwhile. A window stays open
  // throughout, for the IME window that Wine gives a thread with its first window and takes
  // away with its last.)
  HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  auto count = [](const ObjectCounts& counts, const char* kind) {
    auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
  };
  struct Case {
    const char* kind;
    std::function<void*()> make;
    std::function<void(void*)> release;
  } cases[] = {
      {"PEN", [] { return static_cast<void*>(CreatePen(PS_SOLID, 1, 0)); },
       [](void* h) { DeleteObject(h); }},
      {"BRUSH", [] { return static_cast<void*>(CreateSolidBrush(0)); },
       [](void* h) { DeleteObject(h); }},
      {"FONT",
       [] {
         return static_cast<void*>(CreateFontA(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Tahoma"));
       },
       [](void* h) { DeleteObject(h); }},
      {"BITMAP", [] { return static_cast<void*>(CreateBitmap(4, 4, 1, 1, nullptr)); },
       [](void* h) { DeleteObject(h); }},
      {"ICON", [] { return static_cast<void*>(CopyIcon(LoadIconA(nullptr, IDI_WINLOGO))); },
       [](void* h) { DestroyIcon(static_cast<HICON>(h)); }},
      {"CURSOR",
       [] {
         ICONINFO info{};
         GetIconInfo(LoadCursorA(nullptr, IDC_ARROW), &info);
         HICON cursor = CreateIconIndirect(&info);
         DeleteObject(info.hbmColor);
         DeleteObject(info.hbmMask);
         return static_cast<void*>(cursor);
       },
       [](void* h) { DestroyCursor(static_cast<HCURSOR>(h)); }},
      {"MENU", [] { return static_cast<void*>(CreateMenu()); },
       [](void* h) { DestroyMenu(static_cast<HMENU>(h)); }},
      {"WINDOW",
       [] {
         return static_cast<void*>(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr,
                                                   nullptr, GetModuleHandleA(nullptr), nullptr));
       },
       [](void* h) { DestroyWindow(static_cast<HWND>(h)); }},
  };
  for (const Case& c : cases) {
    c.release(c.make());  // warm-up
    CountObjects();
    ObjectCounts before = CountObjects();
    void* object = c.make();
    ASSERT_NE(nullptr, object) << c.kind;
    ObjectCounts during = CountObjects();
    EXPECT_EQ(1, count(during, c.kind) - count(before, c.kind)) << Growth(before, during);
    c.release(object);
    EXPECT_EQ(before, CountObjects()) << c.kind << " must return to its count";
  }
  DestroyWindow(host);
}

}  // namespace
}  // namespace casement
