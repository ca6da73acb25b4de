// Leak and stress: many TProgressBar objects made and destroyed by code and at run time leave no
// GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include "controls/progress_bar.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kRounds = 10000;
class ProgressBarStress : public StressForm {};

}  // namespace

TEST_F(ProgressBarStress, MadeByCode) {
  ExpectNoGrowth(kRounds, [this](int) {
    auto* bar = new TProgressBar();
    bar->Max(50);
    bar->Position(20);
    bar->Parent(&form);
    bar->StepIt();
    const bool ok = bar->Handle() && form.ControlCount() == 1 &&
                    SendMessageA(bar->Handle(), PBM_GETPOS, 0, 0) == 30;
    delete bar;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(ProgressBarStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kRounds, [this](int) {
    HWND window = CreateChild("TProgressBar", form.Handle());
    auto* bar = static_cast<TProgressBar*>(ControlFromHandle(window));
    if (bar) bar->Position(60);
    const bool ok = bar && form.ControlCount() == 1 && SendMessageA(window, PBM_GETPOS, 0, 0) == 60;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
