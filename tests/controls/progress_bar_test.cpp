// TProgressBar against the real "msctls_progress32" class: defaults, range, position and step
// read back from the control, the same arithmetic without a window, styles and run-time creation.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "controls/progress_bar.h"
#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// "min..max @pos +step" as the control has it (PBM_GETRANGE, PBM_GETPOS, PBM_GETSTEP).
std::string StateOf(HWND bar) {
  // With TRUE, PBM_GETRANGE returns the low limit, and with FALSE the high one. The step's "+" is
  // a fixed character, so a step of -10 reads "+-10".
  return std::to_string(SendMessageA(bar, PBM_GETRANGE, TRUE, 0)) + ".." +
         std::to_string(SendMessageA(bar, PBM_GETRANGE, FALSE, 0)) + " @" +
         std::to_string(SendMessageA(bar, PBM_GETPOS, 0, 0)) + " +" +
         std::to_string(SendMessageA(bar, PBM_GETSTEP, 0, 0));
}

// The same through the object.
std::string StateOf(TProgressBar& bar) {
  // The format must match the window overload's character for character, because the tests compare
  // both results with one expected string.
  return std::to_string(bar.Min()) + ".." + std::to_string(bar.Max()) + " @" +
         std::to_string(bar.Position()) + " +" + std::to_string(bar.Step());
}

}  // namespace

TEST(ProgressBar, ConstructorDefaults) {
  TProgressBar bar;
  EXPECT_EQ(bar.ClassName(), "TProgressBar");
  EXPECT_EQ(bar.ClassAncestor(), "msctls_progress32");
  EXPECT_EQ(TProgressBar::TypeName(), "TProgressBar");
  EXPECT_EQ(bar.Style(), static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS));
  EXPECT_EQ(bar.Width(), 150);
  EXPECT_EQ(bar.Height(), 17);
  EXPECT_EQ(StateOf(bar), "0..100 @0 +10");
  EXPECT_EQ(bar.Smooth(), 0);
  EXPECT_EQ(bar.Marquee(), 0);
  EXPECT_EQ(bar.Visible(), 1);
  EXPECT_EQ(bar.TabStop(), 0);
  // The handle is still null here, so the values above come from the object and not from a window.
  EXPECT_EQ(bar.Handle(), nullptr);
  // A new window has the control's own defaults, which are the object's.
  ShownForm form;
  // Giving the bar a parent that has a window is what creates its own window.
  bar.Parent(form.get());
  ASSERT_NE(bar.Handle(), nullptr);
  EXPECT_EQ(StateOf(bar.Handle()), "0..100 @0 +10");
}

// Each sequence of operations, done before the window exists (then sent with it) and after, gives
// the same state in the control and through the object: the object's own arithmetic without a
// window is the control's.
TEST(ProgressBar, OperationsBeforeAndAfterTheWindowAgreeWithTheControl) {
  // Each case starts from a fresh bar at 0..100 @0 +10. StepIt wraps by the overshoot: 95 + 10 is
  // 5 past 100, giving 5; in 10..20, 19 + 4 is 3 past 20, giving 10 + 3 = 13; 5 - 10 is 5 below 0,
  // giving 95. Landing exactly on the maximum does not wrap (90 + 10 stays 100), and StepBy clamps
  // where StepIt wraps (80 + 50 gives 100).
  const struct {
    const char* name;
    // The comma operator runs the calls left to right, and the order matters: Position(90) then
    // Max(50) shows the position pulled down to 50.
    std::function<void(TProgressBar&)> ops;
    const char* state;
  } cases[] = {
      {"range and position", [](TProgressBar& b) { b.Max(500), b.Min(-20), b.Position(250); },
       "-20..500 @250 +10"},
      {"position clamps high", [](TProgressBar& b) { b.Position(1000); }, "0..100 @100 +10"},
      {"position clamps low", [](TProgressBar& b) { b.Position(-3); }, "0..100 @0 +10"},
      {"new range moves the position", [](TProgressBar& b) { b.Position(90), b.Max(50); },
       "0..50 @50 +10"},
      {"min above max refused", [](TProgressBar& b) { b.Position(30), b.Min(101); },
       "0..100 @30 +10"},
      {"max below min refused", [](TProgressBar& b) { b.Min(40), b.Max(39); }, "40..100 @40 +10"},
      {"empty range", [](TProgressBar& b) { b.Min(100); }, "100..100 @100 +10"},
      {"step it", [](TProgressBar& b) { b.StepIt(), b.StepIt(); }, "0..100 @20 +10"},
      {"step it to max", [](TProgressBar& b) { b.Position(90), b.StepIt(); }, "0..100 @100 +10"},
      {"step it wraps past max", [](TProgressBar& b) { b.Position(95), b.StepIt(); },
       "0..100 @5 +10"},
      {"step it wraps in an offset range",
       [](TProgressBar& b) { b.Min(10), b.Max(20), b.Step(4), b.Position(19), b.StepIt(); },
       "10..20 @13 +4"},
      {"negative step wraps past min",
       [](TProgressBar& b) { b.Step(-10), b.Position(5), b.StepIt(); }, "0..100 @95 +-10"},
      {"step it on an empty range", [](TProgressBar& b) { b.Min(100), b.StepIt(); },
       "100..100 @100 +10"},
      {"step by", [](TProgressBar& b) { b.StepBy(33), b.StepBy(-8); }, "0..100 @25 +10"},
      {"step by stops at max", [](TProgressBar& b) { b.Position(80), b.StepBy(50); },
       "0..100 @100 +10"},
      {"step by stops at min", [](TProgressBar& b) { b.StepBy(-50); }, "0..100 @0 +10"},
  };
  for (const auto& c : cases) {
    for (bool before : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (before ? ", before the window" : ", after"));
      ShownForm form;
      TProgressBar bar;
      if (before) {
        c.ops(bar);
        // This has to be read before Parent, while the object still has to work out the result by
        // itself.
        EXPECT_EQ(StateOf(bar), c.state) << "without a window";
      }
      // In the "before" run this must carry range, position and step into the new window; in the
      // "after" run the window starts from its defaults.
      bar.Parent(form.get());
      ASSERT_NE(bar.Handle(), nullptr);
      if (!before) c.ops(bar);
      // The window is asked directly as well as through the object, so a value kept in one and not
      // passed to the other shows up.
      EXPECT_EQ(StateOf(bar.Handle()), c.state);
      EXPECT_EQ(StateOf(bar), c.state);
    }
  }
}

TEST(ProgressBar, SmoothAndMarqueeSetTheirStylesBeforeAndAfterTheWindow) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before the window" : "after");
    ShownForm form;
    TProgressBar bar;
    // Set before the window exists in both runs, so the last check can tell whether the position
    // survives the style changes.
    bar.Position(40);
    if (before) bar.Smooth(-1), bar.Marquee(1);
    bar.Parent(form.get());
    if (!before) bar.Smooth(-1), bar.Marquee(1);
    const LONG style = GetWindowLongA(bar.Handle(), GWL_STYLE);
    EXPECT_NE(style & PBS_SMOOTH, 0);
    EXPECT_NE(style & PBS_MARQUEE, 0);
    EXPECT_EQ(bar.Smooth(), -1);
    // Marquee was set with 1 but reads back as -1: a nonzero value is reported as -1.
    EXPECT_EQ(bar.Marquee(), -1);
    bar.Marquee(0);
    bar.Smooth(0);
    EXPECT_EQ(GetWindowLongA(bar.Handle(), GWL_STYLE) & (PBS_SMOOTH | PBS_MARQUEE), 0);
    EXPECT_EQ(bar.Marquee(), 0);
    EXPECT_EQ(bar.Smooth(), 0);
    EXPECT_EQ(SendMessageA(bar.Handle(), PBM_GETPOS, 0, 0), 40);
  }
}

TEST(ProgressBar, RunTimeCreationGivesALiveBar) {
  // The scope is opened before CreateChild, so that creating a window of this class also yields an
  // object for it.
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TProgressBar", form.Handle(), "", WS_CHILD | WS_VISIBLE | PBS_SMOOTH);
  ASSERT_NE(window, nullptr);
  auto* bar = static_cast<TProgressBar*>(ControlFromHandle(window));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Handle(), window);
  EXPECT_EQ(bar->Parent(), form.get());
  EXPECT_EQ(bar->PopupMenu.Window(), window);
  // Smooth was not called here; the -1 comes from the PBS_SMOOTH style passed to CreateChild.
  EXPECT_EQ(bar->Smooth(), -1);
  EXPECT_EQ(StateOf(*bar), "0..100 @0 +10");
  bar->Max(10);
  bar->Step(3);
  bar->StepIt();
  // Read from the window to show that the object's calls reach it: one step of 3 from 0 in 0..10
  // gives 3.
  EXPECT_EQ(StateOf(window), "0..10 @3 +3");
  // The test does not delete the bar itself; destroying the window takes the control off the form,
  // and the pointer is not used afterwards.
  DestroyWindow(window);
  EXPECT_EQ(form->ControlCount(), 0);
}
