// Runs every registered scenario (or those whose name contains the first argument) and prints a
// table: library time, raw time, ratio. Each side runs `kRepetitions` times (or
// CASEMENT_BENCH_ROUNDS), alternating; the median of each side is reported. A scenario whose
// operations fail stops the program (Fail).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/bench.h"

namespace casement_bench {

Scenario::Scenario(std::string name_, int iterations_, Work library_, Work raw_, Step setup_,
                   Step teardown_)
    : Scenario(std::move(name_), iterations_, std::move(library_), std::move(raw_), Checks{},
               std::move(setup_), std::move(teardown_)) {}

Scenario::Scenario(std::string name_, int iterations_, Work library_, Work raw_, Checks checks_,
                   Step setup_, Step teardown_)
    : name(std::move(name_)),
      iterations(iterations_),
      library(std::move(library_)),
      raw(std::move(raw_)),
      checks(std::move(checks_)),
      setup(std::move(setup_)),
      teardown(std::move(teardown_)) {
  Registry().push_back(this);
}

std::vector<Scenario*>& Registry() {
  static std::vector<Scenario*> scenarios;
  return scenarios;
}

Figure::Figure(std::string name_, Count library_, Count raw_)
    : name(std::move(name_)), library(std::move(library_)), raw(std::move(raw_)) {
  Figures().push_back(this);
}

std::vector<Figure*>& Figures() {
  static std::vector<Figure*> figures;
  return figures;
}

const void* volatile g_sink = nullptr;

void KeepAlive(const void* p) {
  g_sink = p;
}

// The name of the scenario or figure being run, for Fail's message.
const std::string* g_current = nullptr;

void Fail(const char* what) {
  const DWORD error = GetLastError();
  std::fflush(stdout);
  std::fprintf(stderr, "bench: %s: %s failed (GetLastError %lu); no figure is given for it\n",
               g_current ? g_current->c_str() : "(set-up)", what,
               static_cast<unsigned long>(error));
  std::fflush(stderr);
  std::exit(1);
}

}  // namespace casement_bench

namespace {

constexpr int kRepetitions = 7;

// CASEMENT_BENCH_ROUNDS (1 to 99) sets the number of runs of each side instead, for a quick look
// at the long scenarios.
int Repetitions() {
  const char* value = std::getenv("CASEMENT_BENCH_ROUNDS");
  const int rounds = value ? std::atoi(value) : 0;
  return rounds >= 1 && rounds <= 99 ? rounds : kRepetitions;
}

// The time of one run, then its check (untimed) when the scenario gives one.
double Seconds(const casement_bench::Work& work, const casement_bench::Work& check,
               int iterations) {
  LARGE_INTEGER freq, start, end;
  QueryPerformanceFrequency(&freq);
  QueryPerformanceCounter(&start);
  work(iterations);
  QueryPerformanceCounter(&end);
  if (check) check(iterations);
  return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(freq.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

const char* Unit(double seconds_per_op, double* scaled) {
  if (seconds_per_op < 1e-3) {
    *scaled = seconds_per_op * 1e6;
    return "us";
  }
  *scaled = seconds_per_op * 1e3;
  return "ms";
}

}  // namespace

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : nullptr;
  std::printf("%-58s %14s %14s %7s\n", "scenario (median per operation)", "library", "raw",
              "ratio");
  int run = 0;
  for (casement_bench::Scenario* s : casement_bench::Registry()) {
    if (filter && !std::strstr(s->name.c_str(), filter)) continue;
    ++run;
    casement_bench::g_current = &s->name;
    if (s->setup) s->setup();
    Seconds(s->library, s->checks.library, 1);  // warm-up of both sides
    Seconds(s->raw, s->checks.raw, 1);
    std::vector<double> lib, raw;
    const int repetitions = Repetitions();
    for (int r = 0; r < repetitions; ++r) {
      lib.push_back(Seconds(s->library, s->checks.library, s->iterations) / s->iterations);
      raw.push_back(Seconds(s->raw, s->checks.raw, s->iterations) / s->iterations);
    }
    if (s->teardown) s->teardown();
    double lib_t = Median(lib), raw_t = Median(raw), a, b;
    const char* ua = Unit(lib_t, &a);
    const char* ub = Unit(raw_t, &b);
    std::printf("%-58s %11.3f %s %11.3f %s %7.2f\n", s->name.c_str(), a, ua, b, ub,
                raw_t > 0 ? lib_t / raw_t : 0.0);
    std::fflush(stdout);
  }
  for (casement_bench::Figure* f : casement_bench::Figures()) {
    if (filter && !std::strstr(f->name.c_str(), filter)) continue;
    ++run;
    casement_bench::g_current = &f->name;
    const double lib = f->library();
    const double raw = f->raw();
    std::printf("%-58s %14.2f %14.2f %7.2f\n", f->name.c_str(), lib, raw, raw > 0 ? lib / raw : 0.0);
    std::fflush(stdout);
  }
  if (run == 0) {
    std::fprintf(stderr, "bench: no scenario matches '%s'\n", filter ? filter : "");
    return 1;
  }
  return 0;
}
