// Leak and stress: combo boxes with lines, made and destroyed by code and at run time, leave no
// GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/combo_box.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// Rounds per test. Both tests pass it to ExpectNoGrowth, so even one object left behind per round
// would add up to thousands.
constexpr int kComboBoxes = 10000;

class ComboBoxStress : public StressForm {};

}  // namespace

TEST_F(ComboBoxStress, MadeByCode) {
  ExpectNoGrowth(kComboBoxes, [this](int i) {
    auto* c = new TComboBox();
    // The remainder cycles through the values 0, 1 and 2, so successive rounds take a different
    // kind of combo box.
    c->Style(i % 3);
    c->Items.Add("one");
    c->Items.Add("line " + std::to_string(i));
    c->ItemIndex(1);
    c->Parent(&form);
    const bool ok = c->Handle() && SendMessageA(c->Handle(), CB_GETCOUNT, 0, 0) == 2 &&
                    SendMessageA(c->Handle(), CB_GETCURSEL, 0, 0) == 1 && form.ControlCount() == 1;
    // Deleting the object must also take it off the form, or the next round would find two
    // controls and fail its count of one.
    delete c;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(ComboBoxStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  static const DWORD kinds[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST};
  ExpectNoGrowth(kComboBoxes, [this](int i) {
    HWND window = CreateChild("TComboBox", form.Handle(), "",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | kinds[i % 3], 120, 100);
    auto* c = static_cast<TComboBox*>(ControlFromHandle(window));
    bool ok = c && form.ControlCount() == 1;
    if (ok) {
      c->Items.Add("one");
      ok = SendMessageA(window, CB_GETCOUNT, 0, 0) == 1;
    }
    // There is no delete here: destroying the window is what ends the object, so c is not used
    // after this line.
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
