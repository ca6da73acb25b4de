// The compiler and the C++ runtime agree. The library and its tests may be built by another
// compiler than the GCC that built the static libstdc++ and libgcc they link: both then meet in
// every std::string and every exception, and a disagreement about frames or argument slots shows
// here first, as a failed case or a crash, rather than deep inside a library test.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A frame of the test program's own code between the throw and the handler.
[[noreturn]] void ThrowFromOwnCode() {
  throw std::runtime_error("thrown by the test program");
}

}  // namespace

// An exception thrown inside the runtime, or inside the program's own code, reaches a handler a
// few frames up: the unwinder finds the unwind tables of the runtime and of the program.
TEST(Toolchain, ExceptionsReachTheirHandler) {
  const std::string text = "abc";
  EXPECT_THROW((void)text.at(10), std::out_of_range);
  std::vector<int> none;
  EXPECT_THROW((void)none.at(0), std::out_of_range);
  EXPECT_THROW(ThrowFromOwnCode(), std::runtime_error);
}
