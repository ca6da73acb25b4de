// Watches and holds: library code that ran a handler learns whether the handler freed the object.
#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "tests/core/core_fixture.h"

using namespace casement;
using casement_test::CreateFormWindow;
using casement_test::RunTimeCreationScope;

TEST(ControlWatchLifetime, EveryWatchOnADeletedControlReadsDead) {
  auto* form = new TForm();
  auto* other = new TForm();
  TControlWatch outer(form);
  TControlWatch unrelated(other);
  {
    TControlWatch inner(form);
    EXPECT_TRUE(inner.Alive());
    EXPECT_EQ(inner.Control(), form);
    delete form;
    EXPECT_FALSE(inner.Alive());
    EXPECT_EQ(inner.Control(), nullptr);
  }
  EXPECT_FALSE(outer.Alive());
  EXPECT_TRUE(unrelated.Alive());
  delete other;
  EXPECT_FALSE(unrelated.Alive());
}

TEST(ControlWatchLifetime, WatchOnNullIsDead) {
  TControlWatch watch(nullptr);
  EXPECT_FALSE(watch.Alive());
}

TEST(ControlWatchLifetime, HoldDefersTheFreeOfAWindowOwnedObject) {
  RunTimeCreationScope on;
  HWND window = CreateFormWindow();
  ASSERT_NE(window, nullptr);
  TControl* form = ControlFromHandle(window);
  ASSERT_NE(form, nullptr);
  TControlWatch outer(form);
  {
    TControlWatch hold(form, TControlWatch::kHold);
    DestroyWindow(window);
    // Released by its window, kept by the hold: still readable, no longer bound.
    ASSERT_TRUE(hold.Alive());
    EXPECT_EQ(form->Handle(), nullptr);
    EXPECT_EQ(ControlFromHandle(window), nullptr);
  }
  // The last hold ended: the object was freed.
  EXPECT_FALSE(outer.Alive());
}

TEST(ControlWatchLifetime, WatchWithoutHoldLetsTheWindowFreeItsObject) {
  RunTimeCreationScope on;
  HWND window = CreateFormWindow();
  ASSERT_NE(window, nullptr);
  TControlWatch watch(ControlFromHandle(window));
  ASSERT_TRUE(watch.Alive());
  DestroyWindow(window);
  EXPECT_FALSE(watch.Alive());
}
