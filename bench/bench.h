// The benchmark harness. A scenario does the same work twice: once through the library and once
// with raw Win32 calls or plain standard C++. The harness runs each side several times, takes the
// median, and prints both times and their ratio (library / raw).
//
//   static casement_bench::Scenario dispatch(
//       "dispatch: SendMessageA to a bound form", 200000,
//       [](int n) { ... library work, n times ... },
//       [](int n) { ... raw work, n times ... });
//
// A scenario may also give set-up and tear-down functions, run outside the timed region, and
// checks run after every run of each side, also outside it: for work whose every result can only
// be read back at a cost like the work's own (each row of a control, say). A check gets the same
// iteration count as the run and also undoes the work, ready for the next run.
//
// A scenario checks that its operations succeed, on both sides: a creation that fails under Wine
// (no graphics driver, say) takes a microsecond and would be reported as fast. Require stops the
// whole program with a message naming the scenario and the operation; the checks are cheap enough
// to stay inside the timed loops.
//
//   HWND window = CreateWindowExA(...);
//   casement_bench::Require(window != nullptr, "CreateWindowExA of a TForm child");
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace casement_bench {

using Work = std::function<void(int iterations)>;
using Step = std::function<void()>;

struct Checks {
  Work library;
  Work raw;
};

struct Scenario {
  Scenario(std::string name, int iterations, Work library, Work raw, Step setup = nullptr,
           Step teardown = nullptr);
  Scenario(std::string name, int iterations, Work library, Work raw, Checks checks, Step setup,
           Step teardown);

  std::string name;
  int iterations;
  Work library;
  Work raw;
  Checks checks;
  Step setup;
  Step teardown;
};

// All scenarios registered so far, in registration order.
std::vector<Scenario*>& Registry();

// A figure that is a count, not a time (USER handles a control holds, say): library and raw each
// return their count, after checking their own operations, and the table shows both and their
// ratio after the timed scenarios.
using Count = std::function<double()>;

struct Figure {
  Figure(std::string name, Count library, Count raw);

  std::string name;
  Count library;
  Count raw;
};

std::vector<Figure*>& Figures();

// Keeps the optimiser from dropping a computed value.
void KeepAlive(const void* p);

// Prints "bench: SCENARIO: WHAT failed" with GetLastError and ends the program with exit code 1.
[[noreturn]] void Fail(const char* what);

// Fail(what) unless ok.
inline void Require(bool ok, const char* what) {
  if (!ok) Fail(what);
}

}  // namespace casement_bench
