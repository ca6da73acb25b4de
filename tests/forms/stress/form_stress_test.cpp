// Leak and stress: many forms made and destroyed, by code and at run time, and many paint
// cycles, with the live GDI objects, USER objects and heap blocks counted before and after.
#include <windows.h>

#include <functional>

#include <gtest/gtest.h>

#include "forms/form.h"
#include "menus/menu_item.h"
#include "tests/support/heap_blocks.h"
#include "tests/forms/form_fixture.h"
#include "tests/support/object_counter.h"

namespace casement {
namespace {

constexpr int kRounds = 10000;
// Wine grows its own structures during the first windows and then stays flat: about a thousand
// heap blocks over the first few hundred windows, and on x64 some sixty window device contexts
// (each a DC, a region and a surface) over the first thousand or so windows with a menu bar.
constexpr int kWarmUp = 2000;
// Room for Wine's own wandering by a few blocks and objects; a leak of one object or block per
// round would show as thousands.
constexpr int kHeapSlack = 32;
constexpr int kObjectSlack = 16;

int LargestGrowth(const casement_test::ObjectCounts& before,
                  const casement_test::ObjectCounts& after) {
  int largest = 0;
  for (const auto& [kind, count] : after) {
    const auto it = before.find(kind);
    const int grown = count - (it == before.end() ? 0 : it->second);
    if (grown > largest) largest = grown;
  }
  return largest;
}

void ExpectNoGrowth(const std::function<void()>& round) {
  for (int i = 0; i < kWarmUp; ++i) round();
  const auto objects = casement_test::CountObjects();
  const int blocks = casement_test::CountHeapBlocks();
  for (int i = 0; i < kRounds; ++i) round();
  const auto after = casement_test::CountObjects();
  EXPECT_LE(LargestGrowth(objects, after), kObjectSlack) << casement_test::Growth(objects, after);
  EXPECT_LE(casement_test::CountHeapBlocks(), blocks + kHeapSlack);
}

void DrawSomething(TForm*, HDC dc) {
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 50, 50);
  TextOutA(dc, 5, 5, "paint", 5);
}

TEST(FormStress, FormsMadeByCode) {
  TMenuItem file, open;
  file.Caption("File");
  open.Caption("Open");
  file.Add(&open);
  int i = 0;
  ExpectNoGrowth([&] {
    auto* form = new TForm();
    if (++i % 2) form->Menu.Add(&file);  // every other form carries a menu bar
    form->CreateWnd();
    EXPECT_NE(form->Handle(), nullptr);
    delete form;
  });
}

TEST(FormStress, FormsMadeAtRunTime) {
  int i = 0;
  ExpectNoGrowth([&] {
    TForm* form = casement_test::RunTimeForm();
    ASSERT_NE(form, nullptr);
    // Every other form goes through the close protocol instead of a plain DestroyWindow.
    if (++i % 2)
      SendMessageA(form->Handle(), WM_CLOSE, 0, 0);
    else
      DestroyWindow(form->Handle());
  });
}

TEST(FormStress, PaintCycles) {
  for (int doubleBuffered : {0, -1}) {
    TForm form;
    form.CreateWnd();
    form.DoubleBuffered(doubleBuffered);
    form.OnPaint = &DrawSomething;
    casement_test::ShowNow(form.Handle());
    ExpectNoGrowth([&] {
      InvalidateRect(form.Handle(), nullptr, TRUE);
      UpdateWindow(form.Handle());
    });
    form.DoubleBuffered(0);
  }
}

}  // namespace
}  // namespace casement
