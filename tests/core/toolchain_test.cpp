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

// Strings made by the runtime's own members (the substring constructor, which builds through the
// range helpers the headers instantiate in the program too) come back whole, and the caller's
// frame is intact after each call: a callee that pops a different number of argument bytes than
// its caller pushed corrupts the stack here.
TEST(Toolchain, RuntimeStringMembersKeepTheCallersFrame) {
  const std::string path = "C:\\folder\\name.ext";
  const struct {
    size_t pos;
    size_t count;
    const char* expected;
  } cases[] = {
      {10, std::string::npos, "name.ext"},
      {3, 6, "folder"},
      {0, 2, "C:"},
      {path.size(), std::string::npos, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(path.substr(c.pos, c.count), c.expected) << c.pos;
    EXPECT_EQ(std::string(path, c.pos, c.count), c.expected) << c.pos;
  }
  const std::wstring wide = L"C:\\folder\\name.ext";
  EXPECT_EQ(wide.substr(10), L"name.ext");
}
