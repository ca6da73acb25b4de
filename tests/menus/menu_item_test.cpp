// Menu items: the object tree and the native sub-menus it is mirrored into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "tests/menus/menu_fixture.h"

namespace {

using casement::MenuCommandCounter;
using casement::TMenuItem;
using casement::TPopupMenu;
using casement_test::Mismatches;
using casement_test::NativeItems;
using casement_test::ReadEntry;

// A parent item shown in a popup menu, with children made on demand; its sub-menu is the native
// menu the tests read.
class MenuItemTest : public testing::Test {
 protected:
  // The parent is the popup's first item, so position 0 of menu.Handle() is its entry in the tests
  // below. It has no sub-menu until a child is added.
  MenuItemTest() { menu.Add(&parent); }

  // Children with the given captions added to parent, in order.
  void AddChildren(std::vector<TMenuItem>& children, const std::vector<std::string>& captions) {
    // The caller must size children to at least the number of captions beforehand. Parent holds
    // pointers to the elements, so the vector must not grow or reallocate once they are added.
    for (size_t i = 0; i < captions.size(); ++i) {
      children[i].Caption(captions[i]);
      parent.Add(&children[i]);
    }
  }

  // Declared before parent, so parent is destroyed first, while the menu that holds it still
  // exists. Children local to a test body go earlier still.
  TPopupMenu menu;
  TMenuItem parent;
};

TEST_F(MenuItemTest, NumbersCommandsOfChildrenFromTheCounter) {
  struct Case {
    int command;   // Command before the item is added
    int expected;  // Command afterwards; 0: the counter's next value
  };
  const Case cases[] = {{0, 0}, {500, 500}, {-5, 0}, {0, 0}};
  // The counter is shared with whatever ran earlier, so it is set here to make the numbers
  // predictable. It holds the last number handed out: from 0, the next item gets 1.
  MenuCommandCounter = 0;
  std::vector<TMenuItem> children(4);
  int next = 0;
  for (size_t i = 0; i < 4; ++i) {
    children[i].Command(cases[i].command);
    // The last case goes through Insert to show that it numbers items just as Add does. Position 0
    // is valid by now because parent already has three children.
    if (i == 3)
      parent.Insert(0, &children[i]);
    else
      parent.Add(&children[i]);
    // next advances only in the cases that draw from the counter, so it runs 1, (500 kept), 2, 3
    // and ends equal to MenuCommandCounter. The negative command counts as unset and is replaced
    // by 2.
    int expected = cases[i].expected ? cases[i].expected : ++next;
    EXPECT_EQ(expected, children[i].Command()) << "case " << i;
    // The position is read back from the item because the loop index would be wrong for the last
    // case, which sits at 0 and not at 3.
    UINT position = static_cast<UINT>(children[i].MenuIndex());
    EXPECT_EQ(static_cast<UINT>(expected), ReadEntry(parent.Handle(), position).id) << i;
  }
  EXPECT_EQ(1, children[0].Command());  // the first identifier ever handed out
  EXPECT_EQ(3, MenuCommandCounter);

  // A popup menu's own items are numbered from the same counter; a positive Command stays.
  TMenuItem direct, own;
  own.Command(700);
  menu.Add(&direct);
  menu.Add(&own);
  EXPECT_EQ(4, direct.Command());
  EXPECT_EQ(700, own.Command());
  // Keeping 700 used up no number: the counter went from 3 to 4 for direct alone.
  EXPECT_EQ(4, MenuCommandCounter);
  EXPECT_EQ(4u, ReadEntry(menu.Handle(), static_cast<UINT>(direct.MenuIndex())).id);
}

TEST_F(MenuItemTest, CaptionsBecomeStringsOrSeparators) {
  struct Case {
    std::string caption;
    UINT type;
    std::string text;    // native text (strings only)
    std::string stored;  // Caption() once the entry is written
  };
  // Only a caption that is exactly one dash makes a separator. Two dashes are ordinary text, and
  // an empty caption is still a string entry.
  const Case cases[] = {
      {"Open", MFT_STRING, "Open", "Open"},
      {"-", MFT_SEPARATOR, "", "-"},
      {"", MFT_STRING, "", ""},
      {"--", MFT_STRING, "--", "--"},
  };
  std::vector<TMenuItem> children(4);
  for (size_t i = 0; i < 4; ++i) {
    children[i].Caption(cases[i].caption);
    EXPECT_EQ(cases[i].caption, children[i].Caption()) << "not changed before it is shown";
    parent.Add(&children[i]);
    casement_test::NativeEntry entry = ReadEntry(parent.Handle(), i);
    // MFT_STRING is 0, so comparing the masked type with it proves that neither the separator nor
    // the owner-draw bit is set.
    EXPECT_EQ(cases[i].type, entry.type & (MFT_SEPARATOR | MFT_OWNERDRAW)) << i;
    EXPECT_EQ(cases[i].text, entry.text) << i;
    EXPECT_EQ(cases[i].stored, children[i].Caption()) << i;
  }
  children[0].Caption("Close");
  EXPECT_EQ("Close", ReadEntry(parent.Handle(), 0).text);
  // Emptied while shown: an empty string entry, and the caption reads back empty.
  children[0].Caption("");
  EXPECT_EQ("", children[0].Caption());
  EXPECT_EQ(static_cast<UINT>(MFT_STRING), ReadEntry(parent.Handle(), 0).type & MFT_SEPARATOR);
  EXPECT_EQ("", ReadEntry(parent.Handle(), 0).text);
  EXPECT_EQ("", Mismatches(parent));
}

// The native sub-menu is created on demand: Handle() is null before the first child, and
// afterwards the entry in the popup must point to the very menu that Handle() returns.
// ParentMenu() is set only for an item held directly by a menu, while Parent() names a holding
// item, so child and parent each have one of the two null.
TEST_F(MenuItemTest, FirstChildGivesTheParentItsSubMenu) {
  EXPECT_EQ(nullptr, parent.Handle());
  EXPECT_EQ(nullptr, ReadEntry(menu.Handle(), 0).subMenu);
  TMenuItem child;
  EXPECT_NE(0, parent.Add(&child));
  ASSERT_TRUE(IsMenu(parent.Handle()));
  EXPECT_EQ(parent.Handle(), ReadEntry(menu.Handle(), 0).subMenu);
  EXPECT_EQ(1, GetMenuItemCount(parent.Handle()));
  EXPECT_EQ(&parent, child.Parent());
  EXPECT_EQ(nullptr, child.ParentMenu());
  EXPECT_EQ(nullptr, parent.Parent());
  EXPECT_EQ(menu.Handle(), parent.ParentMenu());
}

// Adding a present child does not move it: Insert(1) of A returns its current position 0. As 0 is
// also what a refused insertion returns, the counts are checked as well.
TEST_F(MenuItemTest, AddingTwiceReturnsThePositionAndAddsNoEntry) {
  std::vector<TMenuItem> children(2);
  AddChildren(children, {"A", "B"});
  EXPECT_EQ(1, parent.Add(&children[1]));
  EXPECT_EQ(0, parent.Insert(1, &children[0]));
  EXPECT_EQ(2, parent.Count());
  EXPECT_EQ(2, GetMenuItemCount(parent.Handle()));
}

TEST_F(MenuItemTest, InsertPutsTheItemFirstAndRenumbers) {
  std::vector<TMenuItem> children(4);
  AddChildren(children, {"A", "B"});
  children[2].Caption("C");
  // From A, B the insertion at 0 gives C, A, B, so both older children move up by one in
  // MenuIndex() and in the native menu.
  EXPECT_NE(0, parent.Insert(0, &children[2]));
  ASSERT_EQ(3, parent.Count());
  const TMenuItem* expected[] = {&children[2], &children[0], &children[1]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i], parent.Item(i));
    EXPECT_EQ(i, parent.Item(i)->MenuIndex());
  }
  EXPECT_EQ(std::vector<const TMenuItem*>(expected, expected + 3), NativeItems(parent.Handle()));

  // Only existing positions: neither the end nor outside.
  for (int index : {3, -1, 100}) {
    // With three children the valid positions are 0 to 2. Index 3 would mean appending, which is
    // left to Add. A refused item must come back untouched, without a parent and not visible.
    EXPECT_EQ(0, parent.Insert(index, &children[3])) << index;
    EXPECT_EQ(nullptr, children[3].Parent());
    EXPECT_EQ(0, children[3].Visible());
  }
  EXPECT_EQ(3, parent.Count());
  EXPECT_EQ("", Mismatches(parent));
}

// Without children there is no existing position, so even 0 is refused. The refusal must also not
// create an empty sub-menu on the way.
TEST_F(MenuItemTest, InsertIntoAnItemWithoutChildrenDoesNothing) {
  TMenuItem child;
  EXPECT_EQ(0, parent.Insert(0, &child));
  EXPECT_EQ(nullptr, parent.Handle());
  EXPECT_EQ(0, parent.Count());
}

TEST_F(MenuItemTest, RemoveTakesTheEntryOutAndKeepsLaterPositions) {
  std::vector<TMenuItem> children(4);
  AddChildren(children, {"A", "B", "C", "D"});
  TMenuItem grandChild;
  // The grandchild gives B a native sub-menu of its own. Removing B's entry must work as
  // RemoveMenu does, since DeleteMenu would destroy that sub-menu together with the entry.
  children[1].Add(&grandChild);
  HMENU ownSubMenu = children[1].Handle();

  // Remove returns the position the item had, here 1. D then moves from 3 to 2.
  EXPECT_EQ(1, parent.Remove(&children[1]));
  EXPECT_EQ(3, parent.Count());
  EXPECT_EQ("", Mismatches(parent));
  EXPECT_EQ(2, children[3].MenuIndex());
  EXPECT_EQ(nullptr, children[1].Parent());
  EXPECT_EQ(0, children[1].Visible());
  EXPECT_TRUE(IsMenu(ownSubMenu)) << "the removed item keeps its sub-menu";
  EXPECT_EQ(ownSubMenu, children[1].Handle());

  // A later change of a sibling reaches its own entry, and the removed item touches nothing.
  children[3].Enabled(0);
  children[1].Caption("gone");
  // B's former position 1 now belongs to C. A write by a stale position would put "gone" on C's
  // entry and show up here.
  EXPECT_EQ("", Mismatches(parent));
  // An item that parent does not hold gives -1, because 0 is a valid position.
  EXPECT_EQ(-1, parent.Remove(&children[1]));
  EXPECT_EQ(-1, parent.Remove(&grandChild));
}

TEST_F(MenuItemTest, VisibleTakesEntriesOutAndPutsThemBack) {
  std::vector<TMenuItem> children(4);
  AddChildren(children, {"A", "B", "C", "D"});
  for (const TMenuItem& child : children) EXPECT_NE(0, child.Visible());

  struct Step {
    int child;
    int visible;
    int nativeCount;
  };
  // The steps build on one another. The native position of a returning item is the number of shown
  // siblings before it: C comes back at native position 1, after B alone, although its index among
  // the children is 2.
  const Step steps[] = {
      {2, 0, 3},   // C hidden
      {2, 0, 3},   // hiding again changes nothing
      {0, 0, 2},   // A hidden: B, D
      {2, 1, 3},   // C back, after B
      {2, -1, 3},  // showing a shown item adds no entry
      {0, -1, 4},  // A back in front
  };
  for (const Step& step : steps) {
    children[step.child].Visible(step.visible);
    EXPECT_EQ(step.nativeCount, GetMenuItemCount(parent.Handle()));
    // Visible() reads back -1 for whatever non-zero value was written, so the step that writes 1
    // expects -1 too.
    EXPECT_EQ(step.visible ? -1 : 0, children[step.child].Visible());
    EXPECT_EQ("", Mismatches(parent));
  }
  EXPECT_EQ(std::vector<const TMenuItem*>({&children[0], &children[1], &children[2], &children[3]}),
            NativeItems(parent.Handle()));
}

TEST_F(MenuItemTest, ChangesOfHiddenItemsLeaveTheSiblingsAlone) {
  std::vector<TMenuItem> children(3);
  AddChildren(children, {"A", "B", "C"});
  // With A hidden, B and C sit at native positions 0 and 1. A write for A by its child index would
  // hit B, so the next changes may only be stored in the item.
  children[0].Visible(0);
  children[0].Caption("A2");
  children[0].Enabled(0);
  children[0].Checked(-1);
  children[2].Checked(-1);  // now at native position 1
  EXPECT_EQ("", Mismatches(parent));
  EXPECT_EQ("B", ReadEntry(parent.Handle(), 0).text);

  // Showing the item again must build its entry from the stored members, so the caption, the grey
  // state and the check mark set while hidden all appear at once.
  children[0].Visible(-1);
  casement_test::NativeEntry entry = ReadEntry(parent.Handle(), 0);
  EXPECT_EQ("A2", entry.text);
  EXPECT_EQ(UINT(MFS_GRAYED | MFS_CHECKED), entry.state & (MFS_GRAYED | MFS_CHECKED));
  EXPECT_EQ("", Mismatches(parent));
}

TEST_F(MenuItemTest, EnabledGreysAndEnablesTheEntry) {
  std::vector<TMenuItem> children(1);
  AddChildren(children, {"A"});
  for (int value : {0, -1, 0, 1, 0, 2}) {
    // Zero alternates with non-zero values so that each non-zero write has to undo a greyed entry.
    // Unlike Visible(), Enabled() reads back the exact value written, such as 2.
    children[0].Enabled(value);
    UINT state = GetMenuState(parent.Handle(), 0, MF_BYPOSITION);
    EXPECT_EQ(value == 0, (state & MF_GRAYED) != 0) << value;
    EXPECT_EQ(value == 0, (state & MF_DISABLED) != 0) << value;
    EXPECT_EQ(value, children[0].Enabled());
  }
}

TEST_F(MenuItemTest, CheckedMarksEntriesWithAndWithoutSubMenus) {
  std::vector<TMenuItem> children(2);
  AddChildren(children, {"plain", "with sub-menu"});
  TMenuItem grandChild;
  children[1].Add(&grandChild);
  for (TMenuItem& child : children) {
    for (int value : {-1, 0, 1}) {
      child.Checked(value);
      // For an entry with a sub-menu, GetMenuState puts the number of sub-menu entries in the high
      // byte. The flags stay in the low byte, so the MF_CHECKED mask works for both children.
      UINT state = GetMenuState(parent.Handle(), child.MenuIndex(), MF_BYPOSITION);
      EXPECT_EQ(value != 0, (state & MF_CHECKED) != 0) << child.Caption() << " " << value;
    }
  }
  // An item held by the popup menu itself is mirrored too.
  parent.Checked(-1);
  EXPECT_NE(0u, GetMenuState(menu.Handle(), 0, MF_BYPOSITION) & MF_CHECKED);
}

TEST_F(MenuItemTest, RadioItemChecksOneEntryAmongItsSiblings) {
  std::vector<TMenuItem> children(3);
  AddChildren(children, {"R1", "R2", "R3"});
  // Two check marks are set beforehand, so the first choice, R2, has to clear marks on both sides
  // of it.
  children[0].Checked(-1);
  children[2].Checked(-1);
  for (int chosen : {1, 2, 0}) {
    // The values written are 0, 1 and -1 in turn: the write itself makes the choice, so even 0
    // selects the item.
    children[chosen].RadioItem(chosen - 1);  // whatever value is written
    EXPECT_EQ(chosen - 1, children[chosen].RadioItem());
    for (int i = 0; i < 3; ++i) {
      casement_test::NativeEntry entry = ReadEntry(parent.Handle(), i);
      EXPECT_EQ(i == chosen, (entry.state & MFS_CHECKED) != 0) << chosen << " " << i;
      EXPECT_EQ(i == chosen, children[i].Checked() != 0) << chosen << " " << i;
      EXPECT_EQ(i == chosen, (entry.type & MFT_RADIOCHECK) != 0)
          << "only the chosen entry shows the bullet: " << chosen << " " << i;
    }
  }
  children[0].Caption("R1 again");
  EXPECT_NE(0u, ReadEntry(parent.Handle(), 0).type & MFT_RADIOCHECK)
      << "a rewrite keeps the bullet";
  EXPECT_EQ("", Mismatches(parent));
}

TEST_F(MenuItemTest, FindSearchesEachSubtreeBeforeTheNextChild) {
  TMenuItem a, b, a1, a2, deep;
  parent.Add(&a);
  parent.Add(&b);
  a.Add(&a1);
  a.Add(&a2);
  a2.Add(&deep);
  // Every identifier set here, so none depends on the counter's state.
  a.Command(5);
  a2.Command(6);
  b.Command(7);
  a1.Command(7);
  deep.Command(9);
  // The search visits a, a1, a2, deep, b. Both a1 and b carry 7, and a1 wins although b is nearer
  // to parent; a search level by level would return b.
  EXPECT_EQ(&a1, parent.Find(7));
  EXPECT_EQ(&deep, parent.Find(9));
  EXPECT_EQ(&a, parent.Find(a.Command()));
  EXPECT_EQ(nullptr, parent.Find(12345));
  EXPECT_EQ(nullptr, a1.Find(7)) << "an item is not part of its own subtree";
}

TEST_F(MenuItemTest, ItemReadsAndReplacesChildren) {
  std::vector<TMenuItem> children(3);
  AddChildren(children, {"A", "B"});
  EXPECT_EQ(&children[1], parent.Item(1));
  EXPECT_EQ(nullptr, parent.Item(2));
  EXPECT_EQ(nullptr, parent.Item(-1));
  // Two children fill positions 0 and 1, so position 2 is refused: replacing never appends.
  EXPECT_EQ(nullptr, parent.Item(2, &children[2]));
  EXPECT_EQ(nullptr, children[2].Parent());

  children[2].Caption("C");
  // C takes over position 0 and A is released as if removed, without a parent and not visible. The
  // count stays at two.
  EXPECT_EQ(&children[2], parent.Item(0, &children[2]));
  EXPECT_EQ(&children[2], parent.Item(0));
  EXPECT_EQ(&parent, children[2].Parent());
  EXPECT_EQ(0, children[2].MenuIndex());
  EXPECT_EQ(nullptr, children[0].Parent());
  EXPECT_EQ(0, children[0].Visible());
  EXPECT_EQ("C", ReadEntry(parent.Handle(), 0).text);
  EXPECT_EQ(2, GetMenuItemCount(parent.Handle()));
  EXPECT_EQ("", Mismatches(parent));

  // B already sits at position 1, and accepting it at 0 as well would list one item twice. A null
  // item is refused too and does not clear the position.
  EXPECT_EQ(nullptr, parent.Item(0, &children[1])) << "already a child elsewhere";
  EXPECT_EQ(nullptr, parent.Item(0, nullptr));
  EXPECT_EQ(&children[2], parent.Item(0));
}

TEST_F(MenuItemTest, AnItemMovesBetweenContainers) {
  TMenuItem other, child;
  menu.Add(&other);
  parent.Add(&child);
  // Adding to a second container first takes the item out of the one that holds it, so it never
  // has two entries.
  other.Add(&child);
  EXPECT_EQ(0, parent.Count());
  // GetMenuItemCount gives -1 for an invalid menu, so 0 also shows that the emptied sub-menu still
  // exists.
  EXPECT_EQ(0, GetMenuItemCount(parent.Handle()));
  EXPECT_EQ(&other, child.Parent());
  EXPECT_EQ(std::vector<const TMenuItem*>({&child}), NativeItems(other.Handle()));

  menu.Add(&child);
  EXPECT_EQ(0, other.Count());
  EXPECT_EQ(nullptr, child.Parent());
  EXPECT_EQ(menu.Handle(), child.ParentMenu());
  EXPECT_EQ("", Mismatches(menu));
}

TEST_F(MenuItemTest, AnItemCannotHoldItselfOrAnItemAboveIt) {
  TMenuItem child, grandChild;
  parent.Add(&child);
  child.Add(&grandChild);
  // Each of these would close a loop in the chain parent, child, grandChild, and a walk down the
  // tree such as Find would not end. The refusals must leave the existing links as they were.
  EXPECT_EQ(0, parent.Add(&parent));
  EXPECT_EQ(0, grandChild.Add(&parent));
  EXPECT_EQ(0, grandChild.Add(&child));
  EXPECT_EQ(0, grandChild.Count());
  EXPECT_EQ(0, parent.Add(nullptr));
  EXPECT_EQ(&parent, child.Parent());
  EXPECT_EQ(1, parent.Count());
}

TEST(MenuItem, ANewItemHoldsTheDefaults) {
  TMenuItem item;
  EXPECT_EQ(1, item.Enabled());
  EXPECT_EQ(-1, item.ImageIndex());
  EXPECT_EQ(0, item.Visible());
  EXPECT_EQ(0, item.Command());
  EXPECT_EQ(nullptr, item.Handle());
  EXPECT_EQ("TMenuItem", TMenuItem::TypeName());
  // Changes of an item in no menu only change the members.
  item.Caption("x");
  // Visible() describes an entry in a container, so without one the write has no effect and it
  // still reads 0.
  item.Visible(-1);
  EXPECT_EQ(0, item.Visible());
  EXPECT_EQ("x", item.Caption());
}

}  // namespace
