// Leak and stress: many radio buttons made and destroyed by code and at run time, each choosing
// within a group that lives on, leave no GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/radio_button.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kRadioButtons = 10000;

// The form holds one radio button for the whole suite: each new one takes the check from it and
// gives it back.
class RadioButtonStress : public StressForm {
 protected:
  void SetUp() override {
    StressForm::SetUp();
    kept.Parent(&form);
    kept.Checked(-1);
  }
  bool KeptChecked() { return SendMessageA(kept.Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  TRadioButton kept;
};

}  // namespace

TEST_F(RadioButtonStress, MadeByCode) {
  ExpectNoGrowth(kRadioButtons, [this](int i) {
    auto* r = new TRadioButton();
    r->Text("radio button " + std::to_string(i));
    r->Parent(&form);
    r->Checked(-1);
    const bool ok = r->Handle() && form.ControlCount() == 2 && r->Checked() == -1 && !KeptChecked();
    delete r;
    kept.Checked(-1);
    return ok && form.ControlCount() == 1 && KeptChecked();
  });
}

TEST_F(RadioButtonStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kRadioButtons, [this](int) {
    HWND window = CreateChild("TRadioButton", form.Handle(), "radio button");
    auto* r = static_cast<TRadioButton*>(ControlFromHandle(window));
    const bool ok =
        r && form.ControlCount() == 2 && ButtonType(window) == static_cast<DWORD>(BS_RADIOBUTTON) &&
        SendMessageA(window, BM_CLICK, 0, 0) == 0 && r->Checked() == -1 && !KeptChecked();
    DestroyWindow(window);
    kept.Checked(-1);
    return ok && form.ControlCount() == 1 && KeptChecked();
  });
}
