// The leak check of the control stress suites: rounds of work after a warm-up leave no GDI
// object, USER object or heap block behind.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "tests/support/heap_blocks.h"
#include "tests/support/object_counter.h"

namespace casement_test {

// Runs round(i) for a tenth of the rounds as warm-up (Wine grows some tables of its own once,
// lazily), then `rounds` times between two counts; every round must succeed. The heap may differ
// by a few blocks, far below the one block per round any per-object leak costs.
inline void ExpectNoGrowth(int rounds, const std::function<bool(int)>& round) {
  constexpr long kHeapSlack = 8;
  for (int i = 0; i < rounds / 10; ++i) ASSERT_TRUE(round(i));
  const ObjectCounts objects = CountObjects();
  const int blocks = CountHeapBlocks();
  int failed = 0;
  for (int i = 0; i < rounds; ++i)
    if (!round(i)) ++failed;
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Growth(objects, CountObjects()), "");
  EXPECT_LE(CountHeapBlocks(), blocks + kHeapSlack);
}

}  // namespace casement_test
