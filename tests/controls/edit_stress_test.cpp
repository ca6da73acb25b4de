// Leak and stress: many edits, made and destroyed by code (a multi-line one re-created once) and
// at run time, leave no GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "controls/edit.h"
#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

constexpr int kEdits = 10000;

class EditStress : public StressForm {};

}  // namespace

TEST_F(EditStress, EditsMadeByCode) {
  ExpectNoGrowth(kEdits, [this](int i) {
    auto* e = new TEdit();
    e->Text("edit " + std::to_string(i));
    e->CueBanner("hint");
    e->Parent(&form);
    e->SelectAll();
    const bool ok =
        e->Handle() && form.ControlCount() == 1 && e->SelLength() > 0 &&
        SendMessageA(e->Handle(), WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(e->Font.Handle());
    delete e;
    return ok && form.ControlCount() == 0;
  });
}

// A tenth of the rounds also change the shape, which makes a second window.
TEST_F(EditStress, EditsMadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kEdits, [this](int i) {
    HWND window = CreateChild("TEdit", form.Handle(), "edit");
    auto* e = static_cast<TEdit*>(ControlFromHandle(window));
    bool ok = e && form.ControlCount() == 1;
    if (ok && i % 10 == 0) {
      e->Multiline(-1);
      ok = e->Handle() != window && e->Text() == "edit";
      window = e->Handle();
    }
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
