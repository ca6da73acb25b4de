// Window handles whose 32-bit value has its top bit set: on x64 a window procedure may receive
// such a handle zero-extended while CreateWindowExA and GetParent return it sign-extended (Wine
// does this). The library stores one form, so its handles compare equal to the system's.
#include <gtest/gtest.h>

#include "tests/core/core_fixture.h"

using namespace casement;
using casement_test::CreateChildFormWindow;
using casement_test::CreateFormWindow;
using casement_test::RunTimeCreationScope;

namespace {

// A form window whose handle has bit 31 set, or null when none came within the bound. Windows,
// menus and icons share one table of USER handles, and each new object in a freed slot gets the
// slot's next generation in the handle's upper 16 bits; the table hands out the slot freed last
// first. An empty menu made and destroyed costs two wineserver requests, far fewer than a window,
// so looping on menus brings one slot's generation to 0x8000 quickly even in a fresh prefix, and
// the form window made next takes that slot.
HWND FormWindowWithTopBitSet() {
  for (int i = 0; i < 70000; ++i) {
    HMENU menu = CreateMenu();
    if (!menu) return nullptr;
    const bool top_bit = reinterpret_cast<UINT_PTR>(menu) & 0x80000000u;
    DestroyMenu(menu);
    if (!top_bit) continue;
    for (int j = 0; j < 16; ++j) {
      HWND window = CreateFormWindow();
      if (!window) return nullptr;
      if (reinterpret_cast<UINT_PTR>(window) & 0x80000000u) return window;
      DestroyWindow(window);
    }
  }
  return nullptr;
}

}  // namespace

TEST(WideHandles, RunTimeObjectsKeepTheHandleTheSystemReturns) {
  if (sizeof(HWND) == 4) GTEST_SKIP() << "handles are 32 bits wide on this target";
  RunTimeCreationScope on;
  HWND window = FormWindowWithTopBitSet();
  ASSERT_NE(window, nullptr) << "no handle with bit 31 set was handed out";
  TControl* form = ControlFromHandle(window);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Handle(), window);
  HWND child = CreateChildFormWindow(window, 0, 0, 50, 50);
  ASSERT_NE(child, nullptr);
  TControl* child_form = ControlFromHandle(child);
  ASSERT_NE(child_form, nullptr);
  EXPECT_EQ(child_form->ParentHandle(), form->Handle());
  EXPECT_EQ(child_form->Parent(), form);
  DestroyWindow(window);
}
