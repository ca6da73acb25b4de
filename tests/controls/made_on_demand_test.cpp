// A control made by code and shown holds its window alone among the USER objects: its tooltip and
// popup menu are made when a hint or the menu needs them, and then they are live; its font
// reaches its window from the start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controls/button.h"
#include "controls/list_view.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/object_counter.h"

namespace {

using casement::TControl;
using casement::TFont;
using casement::TPopupMenu;

struct Case {
  const char* name;
  // A shared pointer deletes the object as its own class (the library has no virtual
  // destructors).
  std::function<std::shared_ptr<TControl>()> make;
  std::function<TFont&(TControl&)> font;
  std::function<TPopupMenu&(TControl&)> popup;
};

template <class T>
Case CaseOf(const char* name) {
  return Case{name, [] { return std::shared_ptr<TControl>(std::make_shared<T>()); },
              [](TControl& c) -> TFont& { return static_cast<T&>(c).Font; },
              [](TControl& c) -> TPopupMenu& { return static_cast<T&>(c).PopupMenu; }};
}

int UserObjects(casement_test::ObjectCounts counts) {
  return counts["WINDOW"] + counts["MENU"] + counts["ICON"] + counts["CURSOR"];
}

TEST(MadeOnDemand, AControlByCodeHoldsItsWindowAlone) {
  casement_test::ShownForm form;
  for (const Case& c : {CaseOf<casement::TButton>("button"),
                        CaseOf<casement::TListView>("list view")}) {
    SCOPED_TRACE(c.name);
    {
      // Wine makes some objects of its own the first time (system cursors, tooltip resources).
      auto warmUp = c.make();
      warmUp->Parent(form.get());
      warmUp->Hint("warm-up");
      c.popup(*warmUp).Handle();
    }
    const casement_test::ObjectCounts at_start = casement_test::CountObjects();
    const int before = UserObjects(at_start);
    std::shared_ptr<TControl> control = c.make();
    control->Parent(form.get());
    const HWND window = control->Handle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(UserObjects(casement_test::CountObjects()), before + 1);
    // The font reaches the window, and is the font's own live one.
    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    EXPECT_EQ(font, c.font(*control).Handle());
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(c.font(*control).ParentWindow(), window);
    // Needed, the tooltip and the popup menu are made, live, and then counted.
    control->Hint("a hint");
    ASSERT_TRUE(IsWindow(control->ToolTipHandle()));
    {
      casement::TMenuItem item;
      item.Caption("entry");
      c.popup(*control).Add(&item);
      EXPECT_TRUE(IsMenu(c.popup(*control).Handle()));
      EXPECT_EQ(UserObjects(casement_test::CountObjects()), before + 3);
      c.popup(*control).Remove(&item);
    }
    control.reset();
    EXPECT_EQ(UserObjects(casement_test::CountObjects()), before)
        << casement_test::Growth(at_start, casement_test::CountObjects());
  }
}

}  // namespace
