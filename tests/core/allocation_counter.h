// Counts the allocations of the core test program (the guarded heap of tests/support replaces the
// global operator new and counts its calls), so a test can state that an operation allocates
// nothing.
//
//   const long before = casement_test::Allocations();
//   ... work ...
//   EXPECT_EQ(casement_test::Allocations() - before, 0);
#pragma once

namespace casement_test {
  // Calls of any form of operator new so far in this process.
  long Allocations();

}  // namespace casement_test
