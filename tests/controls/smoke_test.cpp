/*
 * Fills a list view on a form, checks its cells through the window handle, then adds a button
 * beside it.
 */
#include <gtest/gtest.h>

#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

TEST(Smoke, DemoTable) {
  ShownForm form;
  TListView lv;
  lv.Parent(form.get());
  ASSERT_NE(lv.Handle(), nullptr);
  lv.ViewStyle(2);
  EXPECT_EQ(0, lv.AddColumn("1", 100, 0));
  EXPECT_EQ(1, lv.AddColumn("2", 95, 0));
  lv.AddItem("item_1");
  lv.AddItem("item_2");
  // The first argument is the zero-based row, so subitem_1 lands beside item_1.
  lv.AddSubItem(0, "subitem_1");
  lv.AddSubItem(1, "subitem_2");
  EXPECT_EQ("item_1|subitem_1/item_2|subitem_2", TableText(lv.Handle()));
  TButton b;
  b.Parent(form.get());
  ASSERT_NE(b.Handle(), nullptr);
}
