// The benchmark harness. A scenario does the same work twice: once through the library and once
// with raw Win32 calls or plain standard C++. The harness runs each side several times, takes the
// median, and prints both times and their ratio (library / raw).
//
//   static casement_bench::Scenario dispatch(
//       "dispatch: SendMessageA to a bound form", 200000,
//       [](int n) { ... library work, n times ... },
//       [](int n) { ... raw work, n times ... });
//
// A scenario may also give set-up and tear-down functions, run outside the timed region.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace casement_bench {

using Work = std::function<void(int iterations)>;
using Step = std::function<void()>;

struct Scenario {
  Scenario(std::string name, int iterations, Work library, Work raw, Step setup = nullptr,
           Step teardown = nullptr);

  std::string name;
  int iterations;
  Work library;
  Work raw;
  Step setup;
  Step teardown;
};

// All scenarios registered so far, in registration order.
std::vector<Scenario*>& Registry();

// Keeps the optimiser from dropping a computed value.
void KeepAlive(const void* p);

}  // namespace casement_bench
