// Timers running on real window timers: WM_TIMER from the system reaches the timer whose
// identifier it carries. No test measures time: they count firings within generous limits.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/error_box_catcher.h"
#include "tests/support/pump.h"
#include "tests/timers/timer_fixture.h"

using namespace casement;
using casement_test::KillExisting;
using casement_test::NewHostWithWindow;
using casement_test::PumpUntil;
using casement_test::TTimerHost;

namespace {

// The senders of every OnTimer call of the current test.
std::vector<TTimer*> g_fired;

void Record(TTimer* sender) {
  g_fired.push_back(sender);
}

int FiredBy(const TTimer* timer) {
  int n = 0;
  for (TTimer* t : g_fired)
    if (t == timer) ++n;
  return n;
}

class TimerFiring : public ::testing::Test {
 protected:
  void SetUp() override { g_fired.clear(); }
  void TearDown() override { g_fired.clear(); }
};

}  // namespace

TEST_F(TimerFiring, A50MillisecondTimerFiresItsOwnOnTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(5, 50, -1);
  TTimer* timer = host->Timers(0);
  timer->OnTimer = &Record;
  ASSERT_TRUE(PumpUntil([] { return g_fired.size() >= 3; }, 5000));
  EXPECT_EQ(FiredBy(timer), static_cast<int>(g_fired.size()));
  for (UINT_PTR id : host->Ticks) EXPECT_EQ(id, 5u);
}

TEST_F(TimerFiring, ANegativeIdentifierComesBackWithItsMessage) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(-7, 30, -1);
  TTimer* timer = host->Timers(0);
  timer->OnTimer = &Record;
  ASSERT_TRUE(PumpUntil([] { return !g_fired.empty(); }, 5000));
  EXPECT_EQ(g_fired[0], timer);
}

// Each WM_TIMER calls only its own timer: the fast one must not drag the slow one along.
TEST_F(TimerFiring, TwoTimersEachFireAtTheirOwnRate) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(1, 30, -1);
  host->AddTimer(2, 300, -1);
  TTimer* fast = host->Timers(0);
  TTimer* slow = host->Timers(1);
  fast->OnTimer = &Record;
  slow->OnTimer = &Record;
  // About 1.2 s, measured by the slow timer itself.
  ASSERT_TRUE(PumpUntil([slow] { return FiredBy(slow) >= 4; }, 10000));
  const int fast_count = FiredBy(fast);
  const int slow_count = FiredBy(slow);
  EXPECT_GT(fast_count, 2 * slow_count) << "fast " << fast_count << ", slow " << slow_count;
  EXPECT_EQ(fast_count + slow_count, static_cast<int>(g_fired.size()));
}

TEST_F(TimerFiring, ADisabledTimerIsNotCalledAgain) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(3, 20, -1);
  TTimer* timer = host->Timers(0);
  timer->OnTimer = &Record;
  ASSERT_TRUE(PumpUntil([] { return !g_fired.empty(); }, 5000));
  timer->Enabled(0);
  g_fired.clear();
  casement_test::PumpFor(200);
  EXPECT_TRUE(g_fired.empty());
  const size_t ticks = host->Ticks.size();
  // A WM_TIMER that was queued before the stop still finds the timer disabled.
  SendMessageA(host->Handle(), WM_TIMER, 3, 0);
  EXPECT_TRUE(g_fired.empty());
  EXPECT_EQ(host->Ticks.size(), ticks + 1);
}

TEST_F(TimerFiring, ANewIntervalRestartsARunningTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(3, 600000, -1);
  TTimer* timer = host->Timers(0);
  timer->OnTimer = &Record;
  timer->Interval(30);
  EXPECT_TRUE(PumpUntil([] { return g_fired.size() >= 2; }, 5000));
}

TEST_F(TimerFiring, AMovedTimerRunsOnItsNewOwnersWindowOnly) {
  std::unique_ptr<TTimerHost> a(NewHostWithWindow());
  std::unique_ptr<TTimerHost> b(NewHostWithWindow());
  a->AddTimer(6, 30, -1);
  TTimer* timer = a->Timers(0);
  timer->OnTimer = &Record;
  ASSERT_TRUE(PumpUntil([] { return !g_fired.empty(); }, 5000));

  timer->Owner(b.get());
  EXPECT_EQ(a->TimerCount(), 0);
  ASSERT_EQ(b->TimerCount(), 1);
  EXPECT_EQ(b->Timers(0), timer);
  EXPECT_EQ(timer->Owner(), b.get());
  EXPECT_FALSE(KillExisting(a->Handle(), 6));
  const size_t ticks_on_a = a->Ticks.size();
  g_fired.clear();
  ASSERT_TRUE(PumpUntil([] { return g_fired.size() >= 2; }, 5000));
  EXPECT_FALSE(b->Ticks.empty());
  // A tick already queued for A may still arrive; none beyond it.
  EXPECT_LE(a->Ticks.size(), ticks_on_a + 1);

  // RegisterTimer moves it as well; Owner null stops and detaches it.
  a->RegisterTimer(timer);
  EXPECT_EQ(b->TimerCount(), 0);
  EXPECT_EQ(a->Timers(0), timer);
  EXPECT_EQ(timer->Owner(), a.get());
  EXPECT_FALSE(KillExisting(b->Handle(), 6));
  timer->Owner(nullptr);
  EXPECT_EQ(a->TimerCount(), 0);
  EXPECT_FALSE(KillExisting(a->Handle(), 6));
  // Detached, the timer AddTimer made is the application's to destroy.
  delete timer;
}

TEST_F(TimerFiring, AMoveToAnOwnerWithTheSameIdentifierIsRefusedAndStopsTheTimer) {
  std::unique_ptr<TTimerHost> a(NewHostWithWindow());
  std::unique_ptr<TTimerHost> b(NewHostWithWindow());
  a->AddTimer(6, 30, -1);
  b->AddTimer(6, 600000, -1);
  TTimer* moving = a->Timers(0);
  TTimer* resident = b->Timers(0);
  resident->OnTimer = &Record;
  {
    casement_test::ErrorBoxCatcher boxes;
    moving->Owner(b.get());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
  EXPECT_EQ(a->TimerCount(), 0);
  EXPECT_FALSE(KillExisting(a->Handle(), 6));
  ASSERT_EQ(b->TimerCount(), 1);
  EXPECT_EQ(b->Timers(0), resident);
  // The refused timer did not replace the resident's 10-minute period with its own 30 ms.
  casement_test::PumpFor(300);
  EXPECT_TRUE(g_fired.empty());
  delete moving;
  EXPECT_EQ(b->Timers(0), resident);
}

// SetTimer's own limits: 0 runs at the shortest period the system allows, a negative interval at
// the longest (it is never a period of a few milliseconds).
TEST_F(TimerFiring, IntervalsOutsideTheSystemsLimitsAreClamped) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(1, 0, -1);
  host->AddTimer(2, -1, -1);
  host->Timers(0)->OnTimer = &Record;
  host->Timers(1)->OnTimer = &Record;
  ASSERT_TRUE(PumpUntil([] { return g_fired.size() >= 5; }, 5000));
  EXPECT_EQ(FiredBy(host->Timers(1)), 0);
  EXPECT_TRUE(KillExisting(host->Handle(), 2));
}
