// Leak and stress: many buttons and filled list views, made and destroyed by code and at run
// time, leave no GDI object, USER object or heap block behind.
#include <gtest/gtest.h>

#include <string>

#include "tests/controls/controls_fixture.h"
#include "tests/controls/stress_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

// Each count is the number of measured rounds; ExpectNoGrowth first runs a tenth as many
// unmeasured, so the button tests make 1000 and then 10000 buttons, the list view tests 100 and
// then 1000 controls.
constexpr int kButtons = 10000;
constexpr int kListViews = 1000;
constexpr int kItems = 100;
constexpr int kColumns = 3;

// kColumns columns and kItems items with a sub-item per further column, in report view.
void FillRecords(TListView& lv) {
  lv.ViewStyle(2);
  for (int c = 0; c < kColumns; ++c) lv.AddColumn("column " + std::to_string(c), 60, c);
  for (int i = 0; i < kItems; ++i) {
    lv.AddItem("item " + std::to_string(i));
    // Column 0 shows the item's own text, so sub-items start at 1 and each item gets two. The
    // index i names the item just added only because the list starts empty and items are appended.
    for (int c = 1; c < kColumns; ++c) lv.AddSubItem(i, "cell");
  }
}

// Whether the control holds all of it.
bool HoldsTheRecords(TListView& lv) {
  // The handle is tested first, so CellText is not asked about a null window. The last cell, row
  // 99 and column 2, is filled last and stands for the rest.
  return lv.Handle() && lv.ItemCount() == kItems && lv.ColumnCount() == kColumns &&
         CellText(lv.Handle(), kItems - 1, kColumns - 1) == "cell";
}

bool Fill(TListView& lv) {
  lv.BeginUpdate();
  FillRecords(lv);
  lv.EndUpdate();
  return HoldsTheRecords(lv);
}

class Stress : public StressForm {};

}  // namespace

// A count of exactly 1 also shows that the round before left no button on the form. The button is
// deleted even when a check fails, so one bad round does not spoil the next.
TEST_F(Stress, ButtonsMadeByCode) {
  ExpectNoGrowth(kButtons, [this](int i) {
    auto* b = new TButton();
    b->Text("button " + std::to_string(i));
    b->Parent(&form);
    const bool ok =
        b->Handle() && form.ControlCount() == 1 &&
        SendMessageA(b->Handle(), WM_GETFONT, 0, 0) == reinterpret_cast<LRESULT>(b->Font.Handle());
    delete b;
    return ok && form.ControlCount() == 0;
  });
}

// The button object belongs to its window here, so DestroyWindow takes the place of delete and
// must also remove the control from the form.
TEST_F(Stress, ButtonsMadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kButtons, [this](int) {
    HWND window = CreateChild("TButton", form.Handle(), "button");
    const bool ok = window && ControlFromHandle(window) && form.ControlCount() == 1;
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(Stress, ListViewsMadeByCode) {
  ExpectNoGrowth(kListViews, [this](int) {
    auto* lv = new TListView();
    lv->Parent(&form);
    const bool ok = lv->Handle() && Fill(*lv);
    delete lv;
    return ok && form.ControlCount() == 0;
  });
}

// The columns and items are given while there is no window; the one that Parent makes must then
// show them all.
TEST_F(Stress, ListViewsFilledBeforeTheirWindow) {
  ExpectNoGrowth(kListViews, [this](int) {
    auto* lv = new TListView();
    FillRecords(*lv);
    lv->Parent(&form);
    const bool ok = HoldsTheRecords(*lv);
    delete lv;
    return ok && form.ControlCount() == 0;
  });
}

TEST_F(Stress, ListViewsMadeAtRunTime) {
  RunTimeCreationScope on;
  ExpectNoGrowth(kListViews, [this](int) {
    HWND window = CreateChild("TListView", form.Handle());
    auto* lv = static_cast<TListView*>(ControlFromHandle(window));
    const bool ok = lv && Fill(*lv);
    DestroyWindow(window);
    return ok && form.ControlCount() == 0;
  });
}
