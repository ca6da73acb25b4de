// Shared helpers of the control classes' stress suites: a form made by code, and a loop that
// states that its rounds leave no GDI object, USER object or heap block behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "forms/form.h"
#include "tests/support/heap_blocks.h"
#include "tests/support/object_counter.h"

namespace casement_test {

// Wine grows some tables of its own once, lazily (a step of about a thousand heap blocks within
// the first thousand windows made by code): the counts start after a tenth of the rounds.
constexpr int kStressWarmUpShare = 10;
// Far below one block per round, which any per-object leak would cost.
constexpr long kStressHeapSlack = 8;

// Runs round(i) for a warm-up, then `rounds` times between two counts; every round must succeed.
inline void ExpectNoGrowth(int rounds, const std::function<bool(int)>& round) {
  for (int i = 0; i < rounds / kStressWarmUpShare; ++i) ASSERT_TRUE(round(i));
  const ObjectCounts objects = CountObjects();
  const int blocks = CountHeapBlocks();
  int failed = 0;
  for (int i = 0; i < rounds; ++i)
    if (!round(i)) ++failed;
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Growth(objects, CountObjects()), "");
  EXPECT_LE(CountHeapBlocks(), blocks + kStressHeapSlack);
}

// A form with its window, the parent of the controls a stress suite makes.
class StressForm : public testing::Test {
 protected:
  void SetUp() override {
    form.CreateWnd();
    ASSERT_NE(form.Handle(), nullptr);
  }
  casement::TForm form;
};

}  // namespace casement_test
