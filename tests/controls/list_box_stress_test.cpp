// Leak and stress: list boxes with lines, made and destroyed by code and at run time, leave no
// GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/list_box.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// Each round makes and frees one list box, so anything left behind in a single round is multiplied
// ten thousand times.
constexpr int kListBoxes = 10000;

class ListBoxStress : public StressForm {};

}  // namespace

TEST_F(ListBoxStress, MadeByCode) {
  ExpectNoGrowth(kListBoxes, [this](int i) {
    auto* l = new TListBox();
    // Odd rounds use extended selection and even rounds single selection, so both window styles go
    // through creation and destruction.
    l->MultiSelect(i % 2 ? -1 : 0);
    l->Items.Add("one");
    l->Items.Add("line " + std::to_string(i));
    // Selected before the window exists; LB_GETSEL below then shows that the selection was carried
    // into the new window.
    l->Selected(1, -1);
    l->Parent(&form);
    const bool ok = l->Handle() && SendMessageA(l->Handle(), LB_GETCOUNT, 0, 0) == 2 &&
                    SendMessageA(l->Handle(), LB_GETSEL, 1, 0) > 0 && form.ControlCount() == 1;
    delete l;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(ListBoxStress, MadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kListBoxes, [this](int i) {
    HWND window = CreateChild("TListBox", form.Handle(), "",
                              WS_CHILD | WS_VISIBLE | LBS_NOTIFY | (i % 2 ? LBS_SORT : 0));
    auto* l = static_cast<TListBox*>(ControlFromHandle(window));
    bool ok = l && form.ControlCount() == 1;
    if (ok) {
      l->Items.Add("one");
      ok = SendMessageA(window, LB_GETCOUNT, 0, 0) == 1;
    }
    // This also frees the object behind `l`, so only `ok` and the form are used from here on.
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
