// A test program whose second test hangs: the runner stops it at its limit and names that test.
#include <windows.h>

#include <gtest/gtest.h>

TEST(Hanging, First) {
  EXPECT_EQ(1 + 1, 2);
}

TEST(Hanging, Second) {
  for (;;) Sleep(1000);
}
