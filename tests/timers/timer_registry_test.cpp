// TTimer's record and setters, and the registry operations of TControl, read back from the window
// system: a window timer exists exactly when KillTimer on it succeeds.
#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/heap_blocks.h"
#include "tests/support/error_box_catcher.h"
#include "tests/timers/timer_fixture.h"

using namespace casement;
using casement_test::ErrorBoxCatcher;
using casement_test::KillExisting;
using casement_test::NewHostWithWindow;
using casement_test::TTimerHost;

namespace {

std::vector<int> RegistryIds(const TControl& control) {
  std::vector<int> ids;
  for (int i = 0; i < control.TimerCount(); ++i) ids.push_back(control.Timers(i)->ID);
  return ids;
}

}  // namespace

TEST(Timer, ConstructorStoresItsValuesAndNeitherRegistersNorStarts) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  TTimer timer(host.get(), 5, 40, -1);
  EXPECT_EQ(TTimer::TypeName(), "TTimer");
  EXPECT_EQ(timer.Owner(), host.get());
  EXPECT_EQ(timer.ID, 5);
  EXPECT_EQ(timer.Interval(), 40);
  EXPECT_EQ(timer.Enabled(), -1);
  EXPECT_EQ(timer.OnTimer, nullptr);
  EXPECT_EQ(host->TimerCount(), 0);
  EXPECT_FALSE(KillExisting(host->Handle(), 5));

  // Until it is registered the timer does not run: its setters only store.
  timer.Enabled(0);
  timer.Enabled(1);
  timer.Interval(30);
  EXPECT_FALSE(KillExisting(host->Handle(), 5));
  EXPECT_EQ(timer.Interval(), 30);

  host->RegisterTimer(&timer);
  ASSERT_EQ(host->TimerCount(), 1);
  EXPECT_EQ(host->Timers(0), &timer);
  EXPECT_TRUE(KillExisting(host->Handle(), 5));
}

TEST(TimerRegistry, AddTimerRegistersAndArmsOnlyAnEnabledTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  HWND window = host->Handle();
  host->AddTimer(5, 500, -1);
  host->AddTimer(7, 200, 0);
  ASSERT_EQ(host->TimerCount(), 2);
  TTimer* five = host->Timers(0);
  TTimer* seven = host->Timers(1);
  EXPECT_EQ(five->ID, 5);
  EXPECT_EQ(five->Interval(), 500);
  EXPECT_EQ(five->Enabled(), -1);
  EXPECT_EQ(five->Owner(), host.get());
  EXPECT_EQ(seven->ID, 7);
  EXPECT_EQ(seven->Interval(), 200);
  EXPECT_EQ(seven->Enabled(), 0);
  EXPECT_EQ(host->Timers(-1), nullptr);
  EXPECT_EQ(host->Timers(2), nullptr);
  host->TimerCount(9);
  EXPECT_EQ(host->TimerCount(), 2);

  EXPECT_TRUE(KillExisting(window, 5));
  EXPECT_FALSE(KillExisting(window, 7));
  seven->Enabled(-1);
  EXPECT_TRUE(KillExisting(window, 7));
}

// Each setter either arms the timer again (SetTimer on the window) or leaves the window alone; the
// test kills the system timer first, so only a new SetTimer makes it exist afterwards.
TEST(TimerRegistry, SettersArmOnlyOnARealChange) {
  struct Case {
    const char* what;
    int enabled_before;
    void (*change)(TTimer*);
    bool armed_after;
  };
  const Case cases[] = {
      {"Enabled 0 stops", -1, [](TTimer* t) { t->Enabled(0); }, false},
      {"Enabled non-zero restarts", 0, [](TTimer* t) { t->Enabled(-1); }, true},
      {"the same Enabled again does nothing", -1, [](TTimer* t) { t->Enabled(-1); }, false},
      {"another non-zero Enabled re-arms", -1, [](TTimer* t) { t->Enabled(1); }, true},
      {"Interval re-arms a running timer", -1, [](TTimer* t) { t->Interval(100); }, true},
      {"the same Interval does nothing", -1, [](TTimer* t) { t->Interval(250); }, false},
      {"Interval only stores on a stopped timer", 0, [](TTimer* t) { t->Interval(100); }, false},
  };
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  HWND window = host->Handle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->AddTimer(3, 250, c.enabled_before);
    TTimer* timer = host->Timers(0);
    KillTimer(window, 3);
    c.change(timer);
    EXPECT_EQ(KillExisting(window, 3), c.armed_after);
    host->RemoveTimer(3);
    ASSERT_EQ(host->TimerCount(), 0);
  }
}

TEST(TimerRegistry, IntervalSetterStoresOnAStoppedTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(3, 250, 0);
  host->Timers(0)->Interval(100);
  EXPECT_EQ(host->Timers(0)->Interval(), 100);
  host->Timers(0)->Enabled(-1);
  EXPECT_TRUE(KillExisting(host->Handle(), 3));
}

TEST(Timer, WithoutOwnerItsSettersOnlyStore) {
  TTimer timer(nullptr, 3, 10, -1);
  timer.Enabled(0);
  EXPECT_EQ(timer.Enabled(), 0);
  timer.Interval(20);
  EXPECT_EQ(timer.Interval(), 20);
  timer.Enabled(-1);
  EXPECT_EQ(timer.Enabled(), -1);
  EXPECT_EQ(timer.Owner(), nullptr);
}

// Every way of adding an identifier the registry has already shows the same box and adds nothing.
TEST(TimerRegistry, DuplicateIdentifierShowsTheBoxAndAddsNothing) {
  struct Id {
    int id;
    const char* text;
  };
  const Id ids[] = {
      {5, "The timer 5 exists. Try another Id."},
      {-12, "The timer -12 exists. Try another Id."},
      {0, "The timer 0 exists. Try another Id."},
      {INT_MAX, "The timer 2147483647 exists. Try another Id."},
      {INT_MIN, "The timer -2147483648 exists. Try another Id."},
  };
  struct Way {
    const char* what;
    void (*add)(TTimerHost* host, TTimer* spare, int id);
  };
  const Way ways[] = {
      {"AddTimer", [](TTimerHost* h, TTimer*, int id) { h->AddTimer(id, 40, -1); }},
      {"RegisterTimer of another timer",
       [](TTimerHost* h, TTimer* t, int) { h->RegisterTimer(t); }},
      {"RegisterTimer of the registered timer",
       [](TTimerHost* h, TTimer*, int) { h->RegisterTimer(h->Timers(0)); }},
      {"Owner assignment", [](TTimerHost* h, TTimer* t, int) { t->Owner(h); }},
  };
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  for (const Id& id : ids) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.what) + " " + std::to_string(id.id));
      host->AddTimer(id.id, 100, 0);
      TTimer* registered = host->Timers(0);
      TTimer spare(nullptr, id.id, 40, -1);
      {
        ErrorBoxCatcher boxes;
        way.add(host.get(), &spare, id.id);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, id.text);
        EXPECT_EQ(boxes.Boxes()[0].caption, "TControl");
        EXPECT_EQ(boxes.Boxes()[0].flags, casement_test::kTaskModalErrorFlags);
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
      }
      ASSERT_EQ(host->TimerCount(), 1);
      EXPECT_EQ(host->Timers(0), registered);
      EXPECT_EQ(registered->Interval(), 100);
      // The refused timer did not start under the registered one's identifier (which is stopped).
      EXPECT_FALSE(KillExisting(host->Handle(), id.id));
      host->RemoveTimer(id.id);
      ASSERT_EQ(host->TimerCount(), 0);
    }
  }
}

TEST(TimerRegistry, OwnerAssignmentRefusedKeepsTheOwnerOutsideTheRegistry) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(4, 100, -1);
  TTimer refused(nullptr, 4, 40, -1);
  {
    ErrorBoxCatcher boxes;
    refused.Owner(host.get());
    EXPECT_EQ(boxes.Boxes().size(), 1u);
  }
  EXPECT_EQ(refused.Owner(), host.get());
  EXPECT_EQ(host->TimerCount(), 1);
  // Stopping or destroying the refused timer leaves the registered one running.
  refused.Enabled(0);
  EXPECT_TRUE(KillExisting(host->Handle(), 4));
}

TEST(TimerRegistry, RemoveTimerKeepsTheOrderOfTheOthersAndStopsOnlyItsTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  HWND window = host->Handle();
  for (int id : {3, 5, 9}) host->AddTimer(id, 1000, -1);
  TTimer* three = host->Timers(0);
  TTimer* nine = host->Timers(2);

  host->RemoveTimer(5);
  EXPECT_EQ(RegistryIds(*host), (std::vector<int>{3, 9}));
  EXPECT_EQ(host->Timers(0), three);
  EXPECT_EQ(host->Timers(1), nine);
  EXPECT_FALSE(KillExisting(window, 5));

  host->RemoveTimer(6);
  EXPECT_EQ(RegistryIds(*host), (std::vector<int>{3, 9}));

  host->RemoveTimer(3);
  EXPECT_EQ(RegistryIds(*host), (std::vector<int>{9}));
  EXPECT_FALSE(KillExisting(window, 3));
  EXPECT_TRUE(KillExisting(window, 9));
}

TEST(TimerRegistry, RemoveTimerLeavesATimerTheApplicationMadeToTheApplication) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  // On the stack: destroying it from the registry would be a fault the heap checks report.
  TTimer timer(nullptr, 4, 50, -1);
  timer.Owner(host.get());
  ASSERT_EQ(host->TimerCount(), 1);
  host->RemoveTimer(4);
  EXPECT_EQ(host->TimerCount(), 0);
  EXPECT_FALSE(KillExisting(host->Handle(), 4));
  EXPECT_EQ(timer.ID, 4);
  // Registered again, it runs again.
  host->RegisterTimer(&timer);
  EXPECT_TRUE(KillExisting(host->Handle(), 4));
}

TEST(TimerRegistry, RemoveTimerDestroysTheTimersAddTimerMade) {
  TTimerHost::Register();
  TTimerHost host;
  // Warm-up: the registry's own storage reaches its size.
  host.AddTimer(1, 10, 0);
  host.RemoveTimer(1);
  // Wine's heap checks keep up to about a thousand freed blocks pending per heap, and those walk
  // as busy: 5000 timers that were never freed stand far above that.
  const int before = casement_test::CountHeapBlocks();
  for (int i = 0; i < 5000; ++i) {
    host.AddTimer(i, 10, 0);
    host.RemoveTimer(i);
  }
  EXPECT_EQ(host.TimerCount(), 0);
  EXPECT_LT(casement_test::CountHeapBlocks() - before, 2500);
}

TEST(TimerRegistry, UnregisterTimerStopsAndKeepsTheTimer) {
  std::unique_ptr<TTimerHost> host(NewHostWithWindow());
  host->AddTimer(2, 50, -1);
  TTimer timer(nullptr, 5, 50, -1);
  timer.Owner(host.get());
  ASSERT_EQ(RegistryIds(*host), (std::vector<int>{2, 5}));

  host->UnregisterTimer(&timer);
  EXPECT_EQ(RegistryIds(*host), (std::vector<int>{2}));
  EXPECT_FALSE(KillExisting(host->Handle(), 5));
  EXPECT_EQ(timer.Enabled(), -1);

  // Null, and a timer that is not in the registry although it carries a registered identifier,
  // change nothing.
  host->RegisterTimer(nullptr);
  host->UnregisterTimer(nullptr);
  TTimer stranger(nullptr, 2, 50, -1);
  host->UnregisterTimer(&stranger);
  EXPECT_EQ(RegistryIds(*host), (std::vector<int>{2}));
  EXPECT_TRUE(KillExisting(host->Handle(), 2));
}

// DispatchTimer calls exactly the enabled timer whose identifier the message carries.
TEST(TimerRegistry, DispatchTimerCallsOnlyTheMatchingEnabledTimer) {
  static std::vector<TTimer*> called;
  TTimerHost::Register();
  TTimerHost host;
  for (int id : {3, 5, 9, -7}) host.AddTimer(id, 1000, -1);
  for (int i = 0; i < host.TimerCount(); ++i)
    host.Timers(i)->OnTimer = [](TTimer* sender) { called.push_back(sender); };
  host.Timers(1)->Enabled(0);         // 5: disabled
  host.Timers(2)->OnTimer = nullptr;  // 9: no handler
  struct Case {
    UINT_PTR id;
    TTimer* expected;
  };
  const Case cases[] = {
      {3, host.Timers(0)},
      {5, nullptr},
      {9, nullptr},
      {4, nullptr},
      {static_cast<UINT_PTR>(static_cast<INT_PTR>(-7)), host.Timers(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    called.clear();
    host.DispatchTimer(c.id);
    if (c.expected)
      EXPECT_EQ(called, std::vector<TTimer*>{c.expected});
    else
      EXPECT_TRUE(called.empty());
  }
}
