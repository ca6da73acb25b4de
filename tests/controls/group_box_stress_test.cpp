// Leak and stress: many group boxes, made and destroyed by code and at run time, leave no GDI
// object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/group_box.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kGroupBoxes = 10000;

class GroupBoxStress : public StressForm {};

}  // namespace

TEST_F(GroupBoxStress, GroupBoxesMadeByCode) {
  ExpectNoGrowth(kGroupBoxes, [this](int i) {
    auto* g = new TGroupBox();
    g->Text("group " + std::to_string(i));
    g->Parent(&form);
    const bool ok =
        g->Handle() && form.ControlCount() == 1 &&
        SendMessageA(g->Handle(), WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(g->Font.Handle());
    delete g;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(GroupBoxStress, GroupBoxesMadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kGroupBoxes, [this](int) {
    HWND window =
        CreateChild("TGroupBox", form.Handle(), "group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX);
    const bool ok = window && ControlFromHandle(window) && form.ControlCount() == 1;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
