// Timers on a form: each WM_TIMER of the form's window calls the registered timer it belongs to,
// then the form's own OnTimer.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "forms/form.h"
#include "tests/support/pump.h"
#include "tests/timers/timer_fixture.h"

using namespace casement;
using casement_test::PumpUntil;

namespace {

// Every call, in order: "timer <id>" for a timer's OnTimer, "form <id> <lParam>" for the form's.
std::vector<std::string> g_calls;

int Count(const std::string& call) {
  int n = 0;
  for (const std::string& c : g_calls)
    if (c == call) ++n;
  return n;
}

void RecordTimer(TTimer* sender) {
  g_calls.push_back("timer " + std::to_string(sender->ID));
}

void RecordForm(TForm*, WPARAM id, LPARAM proc) {
  g_calls.push_back("form " + std::to_string(id) + " " + std::to_string(proc));
}

class FormTimer : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  void TearDown() override { g_calls.clear(); }
};

}  // namespace

TEST_F(FormTimer, EachTickCallsItsTimerThenTheForm) {
  TForm form;
  form.CreateWnd();
  ASSERT_NE(form.Handle(), nullptr);
  form.OnTimer = &RecordForm;
  form.AddTimer(5, 50, -1);
  form.Timers(0)->OnTimer = &RecordTimer;
  ASSERT_TRUE(PumpUntil([] { return Count("form 5 0") >= 3; }, 5000));
  ASSERT_EQ(g_calls.size() % 2, 0u);
  for (size_t i = 0; i < g_calls.size(); i += 2) {
    EXPECT_EQ(g_calls[i], "timer 5");
    EXPECT_EQ(g_calls[i + 1], "form 5 0");
  }
}

// The form's OnTimer sees every WM_TIMER; a timer's OnTimer only its own.
TEST_F(FormTimer, TheFormHearsEveryTimerAndEachTimerOnlyItsOwn) {
  TForm form;
  form.CreateWnd();
  form.OnTimer = &RecordForm;
  form.AddTimer(1, 30, -1);
  form.AddTimer(2, 600000, -1);
  form.Timers(0)->OnTimer = &RecordTimer;
  form.Timers(1)->OnTimer = &RecordTimer;
  SetTimer(form.Handle(), 77, 30, nullptr);
  ASSERT_TRUE(PumpUntil([] { return Count("form 1 0") >= 3 && Count("form 77 0") >= 3; }, 5000));
  KillTimer(form.Handle(), 77);
  EXPECT_EQ(Count("timer 2"), 0);
  EXPECT_GE(Count("timer 1"), 3);
}

// A timer's OnTimer that deletes the form ends the dispatch: the form's OnTimer does not run.
TEST_F(FormTimer, ATimerMayDeleteItsForm) {
  auto* form = new TForm();
  form->CreateWnd();
  HWND window = form->Handle();
  form->OnTimer = &RecordForm;
  form->AddTimer(3, 20, -1);
  form->Timers(0)->OnTimer = [](TTimer* sender) {
    RecordTimer(sender);
    delete sender->Owner();
  };
  TControlWatch watch(form);
  ASSERT_TRUE(PumpUntil([&] { return !watch.Alive(); }, 5000));
  EXPECT_EQ(g_calls, std::vector<std::string>{"timer 3"});
  EXPECT_FALSE(IsWindow(window));
}

// A form made at run time and freed by its own window from inside a timer's OnTimer.
TEST_F(FormTimer, ATimerMayDestroyTheWindowOfItsRunTimeForm) {
  casement_test::RunTimeCreationScope on;
  HWND window = CreateWindowExA(WS_EX_APPWINDOW, "TForm", "Form", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(window, nullptr);
  TControl* form = ControlFromHandle(window);
  ASSERT_NE(form, nullptr);
  form->AddTimer(3, 20, -1);
  form->Timers(0)->OnTimer = [](TTimer* sender) {
    RecordTimer(sender);
    DestroyWindow(sender->Owner()->Handle());
  };
  TControlWatch watch(form);
  ASSERT_TRUE(PumpUntil([&] { return !watch.Alive(); }, 5000));
  EXPECT_EQ(Count("timer 3"), 1);
  EXPECT_FALSE(IsWindow(window));
}
