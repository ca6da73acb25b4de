// When a timer gets its system timer: never without the owner's window (no thread timer either),
// and for every enabled registered timer once the window is created, bound or re-created.
#include <memory>

#include <gtest/gtest.h>

#include "forms/form.h"
#include "tests/support/pump.h"
#include "tests/timers/timer_fixture.h"

using namespace casement;
using casement_test::KillExisting;
using casement_test::PumpUntil;
using casement_test::TimerTickRecorder;
using casement_test::TTimerHost;

TEST(TimerArming, AnOwnerWithoutWindowStartsNoTimerAtAll) {
  TimerTickRecorder ticks;
  // The recorder sees a thread timer when there is one.
  const UINT_PTR probe = SetTimer(nullptr, 0, 10, nullptr);
  ASSERT_NE(probe, 0u);
  EXPECT_TRUE(PumpUntil([&] { return ticks.Count(nullptr) > 0; }));
  // KillTimer leaves a WM_TIMER that is already in the queue, so the queue is emptied before the
  // baseline is read. Otherwise a late tick of the probe would be blamed on the form's timers.
  KillTimer(nullptr, probe);
  casement_test::PumpPending();
  const int before = ticks.Count(nullptr);

  TForm form;
  ASSERT_EQ(form.Handle(), nullptr);
  form.AddTimer(1, 10, -1);
  form.AddTimer(2, 10, 0);
  form.Timers(1)->Enabled(-1);
  form.Timers(0)->Interval(15);
  TTimer timer(nullptr, 3, 10, -1);
  timer.Owner(&form);
  form.RemoveTimer(1);
  // At intervals of 10 and 15 ms, a stray thread timer would tick many times in this span.
  casement_test::PumpFor(300);
  EXPECT_EQ(ticks.Count(nullptr), before);
}

TEST(TimerArming, CreateWndArmsTheEnabledTimers) {
  TForm form;
  // The last argument is the enabled state, -1 for on and 0 for off, so only timer 2 is expected
  // on the new window.
  form.AddTimer(2, 20, -1);
  form.AddTimer(3, 20, 0);
  form.CreateWnd();
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_TRUE(KillExisting(form.Handle(), 2));
  EXPECT_FALSE(KillExisting(form.Handle(), 3));
}

TEST(TimerArming, RecreateWndAndANewWindowArmThemAgain) {
  TForm form;
  form.CreateWnd();
  form.AddTimer(2, 20, -1);
  form.AddTimer(3, 20, 0);
  HWND first = form.Handle();
  form.RecreateWnd();
  HWND second = form.Handle();
  ASSERT_NE(second, nullptr);
  // With the same handle, the timer found below could be the one armed before the re-creation.
  ASSERT_NE(second, first);
  EXPECT_TRUE(KillExisting(second, 2));
  EXPECT_FALSE(KillExisting(second, 3));

  form.DestroyWnd();
  // Timers takes a position, not an id: position 1 is the timer with id 3. It is enabled while
  // there is no window, so its system timer has to come from CreateWnd.
  form.Timers(1)->Enabled(-1);
  form.CreateWnd();
  ASSERT_NE(form.Handle(), nullptr);
  EXPECT_TRUE(KillExisting(form.Handle(), 2));
  EXPECT_TRUE(KillExisting(form.Handle(), 3));
}

TEST(TimerArming, AnObjectBoundAtRunTimeArmsTheTimersItWasBornWith) {
  casement_test::RunTimeCreationScope on;
  TTimerHost::OnConstruct = [](TTimerHost* host) { host->AddTimer(8, 20, -1); };
  HWND window = casement_test::CreateHostWindow();
  // Cleared ahead of the assertions, because a failed ASSERT returns at once and would leave this
  // static callback set for later tests.
  TTimerHost::OnConstruct = nullptr;
  ASSERT_NE(window, nullptr);
  TControl* host = ControlFromHandle(window);
  ASSERT_NE(host, nullptr);
  ASSERT_EQ(host->TimerCount(), 1);
  EXPECT_TRUE(KillExisting(window, 8));
  DestroyWindow(window);
}

TEST(TimerArming, AChildCreatedByItsParentSetterArmsItsTimers) {
  TForm parent;
  parent.CreateWnd();
  TTimerHost::Register();
  TTimerHost child;
  child.Style(WS_CHILD);
  child.AddTimer(4, 20, -1);
  // The child never gets a CreateWnd call of its own; taking a parent that already has a window is
  // expected to create its window.
  child.Parent(&parent);
  ASSERT_NE(child.Handle(), nullptr);
  EXPECT_TRUE(KillExisting(child.Handle(), 4));
}
