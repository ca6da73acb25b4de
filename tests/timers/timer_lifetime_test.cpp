// Timers and their owners dying in either order, from code and from inside OnTimer. A pointer
// left to a freed timer or owner is followed by the next step of each test; the runner's heap
// checks report any use of freed memory.
#include <memory>

#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/pump.h"
#include "tests/timers/timer_fixture.h"

using namespace casement;
using casement_test::KillExisting;
using casement_test::NewHostWithWindow;
using casement_test::PumpUntil;
using casement_test::TTimerHost;

using casement_test::CreateHostWindow;
using casement_test::RunTimeCreationScope;

namespace {

int g_calls = 0;

}  // namespace

TEST(TimerLifetime, ADestroyedTimerLeavesItsOwnersRegistry) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(1, 1000, -1);
  auto* timer = new TTimer(nullptr, 2, 20, -1);
  timer->Owner(host.get());
  host->AddTimer(3, 1000, -1);
  ASSERT_EQ(host->TimerCount(), 3);

  delete timer;
  ASSERT_EQ(host->TimerCount(), 2);
  EXPECT_EQ(host->Timers(0)->ID, 1);
  EXPECT_EQ(host->Timers(1)->ID, 3);
  EXPECT_FALSE(KillExisting(host->Handle(), 2));
  // The registry holds nothing that the next WM_TIMER could call through.
  SendMessageA(host->Handle(), WM_TIMER, 2, 0);

  // A timer AddTimer made, destroyed by the application, leaves the registry too.
  delete host->Timers(0);
  ASSERT_EQ(host->TimerCount(), 1);
  EXPECT_EQ(host->Timers(0)->ID, 3);
  SendMessageA(host->Handle(), WM_TIMER, 1, 0);
}

TEST(TimerLifetime, ADestroyedOwnerStopsAndDetachesItsTimers) {
  auto* host = NewHostWithWindow();
  HWND window = host->Handle();
  host->AddTimer(1, 20, -1);
  TTimer kept(nullptr, 2, 20, -1);
  kept.Owner(host);
  // A timer refused by the owner keeps it as Owner without being in its registry.
  TTimer refused(nullptr, 2, 20, -1);
  {
    casement_test::ErrorBoxCatcher boxes;
    refused.Owner(host);
  }
  delete host;
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(kept.Owner(), nullptr);
  // Every operation on the survivors is safe once the owner is gone.
  kept.Enabled(0);
  kept.Interval(50);
  kept.Enabled(-1);
  refused.Enabled(0);
  refused.Interval(40);
  std::unique_ptr<TTimerHost> next(NewHostWithWindow());
  kept.Owner(next.get());
  EXPECT_EQ(next->TimerCount(), 1);
  EXPECT_TRUE(KillExisting(next->Handle(), 2));
  kept.Enabled(0);
  refused.Owner(nullptr);
  EXPECT_EQ(next->TimerCount(), 1);
}

TEST(TimerLifetime, AnOwnerFreedByItsWindowTakesItsTimersAlong) {
  RunTimeCreationScope on;
  HWND window = CreateHostWindow();
  ASSERT_NE(window, nullptr);
  TControl* host = ControlFromHandle(window);
  ASSERT_NE(host, nullptr);
  host->AddTimer(1, 20, -1);
  TTimer kept(nullptr, 2, 20, -1);
  kept.Owner(host);
  TControlWatch watch(host);
  DestroyWindow(window);
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(kept.Owner(), nullptr);
  kept.Enabled(0);
}

TEST(TimerLifetime, OnTimerMayDestroyItsOwnTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(1, 20, -1);
  host->AddTimer(2, 20, -1);
  g_calls = 0;
  host->Timers(0)->OnTimer = [](TTimer* sender) {
    ++g_calls;
    delete sender;
  };
  ASSERT_TRUE(PumpUntil([] { return g_calls > 0; }, 5000));
  EXPECT_EQ(g_calls, 1);
  ASSERT_EQ(host->TimerCount(), 1);
  EXPECT_EQ(host->Timers(0)->ID, 2);
  EXPECT_FALSE(KillExisting(host->Handle(), 1));
}

TEST(TimerLifetime, OnTimerMayDestroyItsOwner) {
  TTimerHost* host = NewHostWithWindow();
  HWND window = host->Handle();
  host->AddTimer(1, 20, -1);
  host->AddTimer(2, 20, -1);
  g_calls = 0;
  // The owner's destructor destroys this very timer while its handler runs.
  host->Timers(0)->OnTimer = [](TTimer* sender) {
    ++g_calls;
    delete sender->Owner();
  };
  ASSERT_TRUE(PumpUntil([] { return g_calls > 0; }, 5000));
  EXPECT_EQ(g_calls, 1);
  EXPECT_FALSE(IsWindow(window));
}

TEST(TimerLifetime, OnTimerMayDestroyTheWindowThatOwnsItsOwner) {
  RunTimeCreationScope on;
  HWND window = CreateHostWindow();
  ASSERT_NE(window, nullptr);
  TControl* host = ControlFromHandle(window);
  ASSERT_NE(host, nullptr);
  host->AddTimer(1, 20, -1);
  TTimer kept(nullptr, 2, 600000, -1);
  kept.Owner(host);
  g_calls = 0;
  host->Timers(0)->OnTimer = [](TTimer* sender) {
    ++g_calls;
    DestroyWindow(sender->Owner()->Handle());
  };
  TControlWatch watch(host);
  ASSERT_TRUE(PumpUntil([] { return g_calls > 0; }, 5000));
  EXPECT_EQ(g_calls, 1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(watch.Alive());
  EXPECT_EQ(kept.Owner(), nullptr);
}
