// Leak and stress: many TStatusBar objects made and destroyed by code and at run time leave no GDI
// object, USER object or heap block behind.
#include <gtest/gtest.h>

#include "controls/status_bar.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kRounds = 10000;
class StatusBarStress : public StressForm {};

}  // namespace

TEST_F(StatusBarStress, MadeByCode) {
  ExpectNoGrowth(kRounds, [this](int) {
    auto* bar = new TStatusBar();
    bar->AddPanel("one", 50);
    bar->AddPanel("two", -1);
    bar->SimpleText("simple");
    bar->Parent(&form);
    const bool ok = bar->Handle() && form.ControlCount() == 1 && bar->PanelText(1) == "two";
    delete bar;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(StatusBarStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kRounds, [this](int) {
    HWND window = CreateChild("TStatusBar", form.Handle());
    auto* bar = static_cast<TStatusBar*>(ControlFromHandle(window));
    const bool ok = bar && form.ControlCount() == 1 && bar->AddPanel("one", 50) == 0;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
