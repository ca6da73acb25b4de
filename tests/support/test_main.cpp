// main() of every test program: the thread moves onto a desktop of its own before any window
// exists, so test programs running at the same time cannot take focus or activation from each
// other.
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace {

bool MoveToPrivateDesktop() {
  std::string name = "casement-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(GetTickCount());
  HDESK desktop = CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
  if (!desktop) {
    std::fprintf(stderr, "CreateDesktopA failed: %lu\n", GetLastError());
    return false;
  }
  if (!SetThreadDesktop(desktop)) {
    std::fprintf(stderr, "SetThreadDesktop failed: %lu\n", GetLastError());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!MoveToPrivateDesktop()) return 2;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
