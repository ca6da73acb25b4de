// Leak and stress: many TProgressBar objects made and destroyed by code and at run time leave no
// GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <functional>

#include "controls/progress_bar.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/heap_blocks.h"
#include "tests/support/object_counter.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kRounds = 10000;
// Wine grows some tables of its own once, lazily: the counts start after a tenth of the rounds.
constexpr int kWarmUpShare = 10;
// Far below one block per round, which any per-object leak would cost.
constexpr long kHeapSlack = 8;

// Runs round() for a warm-up, then kRounds times between two counts; every round must succeed.
void ExpectNoGrowth(const std::function<bool()>& round) {
  for (int i = 0; i < kRounds / kWarmUpShare; ++i) ASSERT_TRUE(round());
  const ObjectCounts objects = CountObjects();
  const int blocks = CountHeapBlocks();
  int failed = 0;
  for (int i = 0; i < kRounds; ++i)
    if (!round()) ++failed;
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Growth(objects, CountObjects()), "");
  EXPECT_LE(CountHeapBlocks(), blocks + kHeapSlack);
}

class ProgressBarStress : public testing::Test {
 protected:
  void SetUp() override {
    form.CreateWnd();
    ASSERT_NE(form.Handle(), nullptr);
  }
  TForm form;
};

}  // namespace

TEST_F(ProgressBarStress, MadeByCode) {
  ExpectNoGrowth([this] {
    auto* bar = new TProgressBar();
    bar->Max(50);
    bar->Position(20);
    bar->Parent(&form);
    bar->StepIt();
    const bool ok = bar->Handle() && form.ControlCount() == 1 &&
                    SendMessageA(bar->Handle(), PBM_GETPOS, 0, 0) == 30;
    delete bar;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(ProgressBarStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth([this] {
    HWND window = CreateChild("TProgressBar", form.Handle());
    auto* bar = static_cast<TProgressBar*>(ControlFromHandle(window));
    if (bar) bar->Position(60);
    const bool ok = bar && form.ControlCount() == 1 && SendMessageA(window, PBM_GETPOS, 0, 0) == 60;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
