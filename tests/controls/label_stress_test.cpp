// Leak and stress: many labels, made and destroyed by code (naming a FocusControl) and at run
// time, leave no GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/label.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kLabels = 10000;

class LabelStress : public StressForm {};

}  // namespace

TEST_F(LabelStress, LabelsMadeByCode) {
  ExpectNoGrowth(kLabels, [this](int i) {
    auto* l = new TLabel();
    l->Text("&label " + std::to_string(i));
    l->Alignment(i % 3);
    l->FocusControl(&form);
    l->Parent(&form);
    const bool ok =
        l->Handle() && form.ControlCount() == 1 && l->Mnemonic() == 'l' &&
        SendMessageA(l->Handle(), WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(l->Font.Handle());
    delete l;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(LabelStress, LabelsMadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kLabels, [this](int) {
    HWND window = CreateChild("TLabel", form.Handle(), "label");
    const bool ok = window && ControlFromHandle(window) && form.ControlCount() == 1;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
