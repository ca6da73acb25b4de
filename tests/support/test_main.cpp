// main() of every test program: the thread moves onto a desktop of its own before any window
// exists, so test programs running at the same time cannot take focus or activation from each
// other.
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/guarded_heap.h"

namespace {

bool MoveToPrivateDesktop(int attempt) {
  std::string name = "casement-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                     std::to_string(GetTickCount()) + "-" + std::to_string(attempt);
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

// Whether a top-level window shown on the thread's desktop becomes visible. Wine makes a new
// desktop's window on first use, through a process of its own; on a loaded machine that can fail,
// and then no top-level window of the program is ever visible (GetPixel reads CLR_INVALID, every
// ShowWindow seems ignored). Checked once before any test, so such a run fails with this reason
// instead of as unrelated test failures.
bool DesktopShowsWindows() {
  HWND probe = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "desktop probe", WS_POPUP, 0, 0, 10, 10,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!probe) return false;
  ShowWindow(probe, SW_SHOWNOACTIVATE);
  const bool visible = IsWindowVisible(probe) != 0;
  DestroyWindow(probe);
  return visible;
}

// A private desktop whose windows show, trying a few fresh desktops before giving up.
bool SetUpDesktop() {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (!MoveToPrivateDesktop(attempt)) return false;
    if (DesktopShowsWindows()) return true;
    std::fprintf(stderr, "test main: windows do not show on desktop %d, trying a new one\n",
                 attempt);
    Sleep(500);
  }
  std::fprintf(stderr, "test main: no desktop on which windows show\n");
  return false;
}

// Prints when each test starts, in seconds since the program started, so the runner can say which
// test was running, and for how long, when it stops a program at its time limit.
class StartTimes : public testing::EmptyTestEventListener {
 public:
  StartTimes() : start_(GetTickCount64()) {}
  void OnTestStart(const testing::TestInfo& test) override {
    const double seconds = static_cast<double>(GetTickCount64() - start_) / 1000.0;
    std::printf("test main: %s.%s started at %.1f s\n", test.test_suite_name(), test.name(),
                seconds);
    std::fflush(stdout);
  }

 private:
  ULONGLONG start_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!SetUpDesktop()) return 2;
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new StartTimes);
  const bool guarded = casement_test::GuardedHeapActive();
  if (guarded) std::printf("test main: guarded heap on\n");
  int rc = RUN_ALL_TESTS();
  if (guarded) {
    std::printf("test main: %lu blocks from the guarded heap\n",
                static_cast<unsigned long>(casement_test::GuardedHeapBlocks()));
    // The guarded entries select their tests by name; one that selects none checks nothing.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
      std::fprintf(stderr, "test main: the guarded heap is on but no test was selected\n");
      rc = 1;
    }
  }
  return rc;
}
