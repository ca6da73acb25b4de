// Leak and stress: many check boxes made and destroyed by code and at run time leave no GDI
// object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/check_box.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kCheckBoxes = 10000;

using CheckBoxStress = StressForm;

}  // namespace

// Each one gets its properties before and after its window (the run-time rounds click).
TEST_F(CheckBoxStress, MadeByCode) {
  ExpectNoGrowth(kCheckBoxes, [this](int i) {
    auto* box = new TCheckBox();
    box->Text("check box " + std::to_string(i));
    box->AllowGrayed(i % 2 ? -1 : 0);
    box->Parent(&form);
    box->State(i % 2 ? BST_INDETERMINATE : BST_CHECKED);
    const bool ok = box->Handle() && form.ControlCount() == 1 &&
                    SendMessageA(box->Handle(), BM_GETCHECK, 0, 0) ==
                        (i % 2 ? BST_INDETERMINATE : BST_CHECKED) &&
                    SendMessageA(box->Handle(), WM_GETFONT, 0, 0) ==
                        reinterpret_cast<LRESULT>(box->Font.Handle());
    delete box;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(CheckBoxStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kCheckBoxes, [this](int) {
    HWND window = CreateChild("TCheckBox", form.Handle(), "check box");
    auto* box = static_cast<TCheckBox*>(ControlFromHandle(window));
    const bool ok = box && form.ControlCount() == 1 &&
                    ButtonType(window) == static_cast<DWORD>(BS_AUTOCHECKBOX) &&
                    SendMessageA(window, BM_CLICK, 0, 0) == 0 && box->Checked() == -1;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
