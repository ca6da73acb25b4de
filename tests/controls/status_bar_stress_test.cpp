// Leak and stress: many TStatusBar objects made and destroyed by code and at run time leave no GDI
// object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <functional>

#include "controls/status_bar.h"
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

class StatusBarStress : public testing::Test {
 protected:
  void SetUp() override {
    form.CreateWnd();
    ASSERT_NE(form.Handle(), nullptr);
  }
  TForm form;
};

}  // namespace

TEST_F(StatusBarStress, MadeByCode) {
  ExpectNoGrowth([this] {
    auto* bar = new TStatusBar();
    bar->AddPanel("one", 50);
    bar->AddPanel("two", -1);
    bar->SimpleText("simple");
    bar->Parent(&form);
    const bool ok = bar->Handle() && form.ControlCount() == 1 && bar->PanelText(1) == "two";
    delete bar;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(StatusBarStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth([this] {
    HWND window = CreateChild("TStatusBar", form.Handle());
    auto* bar = static_cast<TStatusBar*>(ControlFromHandle(window));
    const bool ok = bar && form.ControlCount() == 1 && bar->AddPanel("one", 50) == 0;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
