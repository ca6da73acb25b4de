// Seeded random sequences of changes on a menu bar, a popup menu and a few items. After every
// step the objects are compared with a model of the tree kept by the test, and the native menus
// with both: entries in order, texts, states, radio and owner-draw types, sub-menus, background
// brushes. Every native menu that appears is destroyed exactly once, by its owner, while alive.
// A failure names the seed and the step, so it can be replayed alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "menus/menu.h"
#include "menus/menu_item.h"
#include "menus/popup_menu.h"
#include "tests/menus/menu_fixture.h"

namespace {

using casement::MenuCommandCounter;
using casement::TMenu;
using casement::TMenuContainer;
using casement::TMenuItem;
using casement::TPopupMenu;
using casement_test::DestroyMenuRecorder;
using casement_test::NativeEntry;
using casement_test::ReadEntry;

// With six items the container numbers run from 0 to 7, and children_ holds one list for each of
// them.
constexpr int kItems = 6;
constexpr int kSequences = 40;
constexpr int kSteps = 600;
// Containers are numbered: the bar, the popup menu, then the items.
constexpr int kBar = 0;
constexpr int kPopup = 1;
// Lies below 2, as the bar and the popup do, so the walks up the tree that test for 2 or more end
// here too.
constexpr int kNone = -1;
constexpr int ContainerOf(int item) {
  return item + 2;
}
// Valid for item containers, from 2 up: ItemOf(kPopup) would be -1, so callers rule out the bar
// and the popup first.
constexpr int ItemOf(int container) {
  return container - 2;
}

// "-" is the caption that EntryProblem expects to show as a separator. Step draws an index from 0
// to 4, so the list and that Draw(5) must change together.
const char* const kCaptions[] = {"", "-", "File", "Open", "Save &As"};

// Null stands both for a menu without a background brush and for a failed query.
HBRUSH BackgroundOf(HMENU menu) {
  MENUINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = MIM_BACKGROUND;
  return GetMenuInfo(menu, &info) ? info.hbrBack : nullptr;
}

// What the test expects of one item.
struct ItemModel {
  int container = kNone;
  // False while the item is in no container; Place sets it again, even for an item that was hidden
  // before it moved.
  bool visible = false;
  std::string caption;
  bool enabled = true;
  bool checked = false;
  bool radio = false;
  // Set by bar.OwnerDraw with a non-zero value and not cleared by a later zero; destroying the
  // item resets it.
  bool ownerDrawn = false;
  // Stays 0 until the item first enters the popup or another item, then survives removal and
  // moves.
  int command = 0;
  // Stays set when the last child leaves, because the sub-menu is expected to live as long as its
  // item.
  bool hasSubMenu = false;
};

// Runs one seeded sequence: Step changes the objects and the model alike, Check compares them
// without changing either, and Finish tears everything down. Finish must come last, since it
// leaves the owning pointers null and both other methods dereference them.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : random_(seed) {
    bar_ = std::make_unique<TMenu>();
    popup_ = std::make_unique<TPopupMenu>();
    for (auto& item : items_) item = std::make_unique<TMenuItem>();
    counter_ = MenuCommandCounter;
    // The colour Check expects of the bar's brush before any step has set one.
    color_ = GetSysColor(COLOR_MENU);
    Collect();
  }

  // Runs one random step; returns its description.
  std::string Step() {
    std::ostringstream what;
    // Both numbers are drawn whatever the operation, even where c goes unused. Adding, dropping or
    // reordering draws changes the rest of the sequence for every seed.
    int x = Draw(kItems);
    int c = Draw(kItems + 2);
    switch (Draw(12)) {
      case 0:
        what << "Add(" << Name(c) << ", item " << x << ")";
        Container(c).Add(items_[x].get());
        ModelAdd(c, x);
        break;
      case 1: {
        // Reaches past both ends: with two children, Draw(5) - 1 gives -1 to 3, of which
        // ModelInsert accepts 0 and 1.
        int index = Draw(static_cast<int>(children_[c].size()) + 3) - 1;
        what << "Insert(" << Name(c) << ", " << index << ", item " << x << ")";
        Container(c).Insert(index, items_[x].get());
        ModelInsert(c, index, x);
        break;
      }
      case 2:
        what << "Remove(" << Name(c) << ", item " << x << ")";
        Container(c).Remove(items_[x].get());
        // Removing an item from a container that does not hold it must leave it where it is.
        if (model_[x].container == c) ModelRemove(x);
        break;
      case 3: {
        // Gives -1, 0 or 1; the model takes both non-zero values as true.
        int value = Draw(3) - 1;
        what << "item " << x << ".Visible(" << value << ")";
        items_[x]->Visible(value);
        ItemModel& m = model_[x];
        // A free item is expected to stay invisible whatever value it is given.
        if (m.container != kNone) m.visible = value != 0;
        break;
      }
      case 4: {
        // The highest index drawn equals the child count, one past the last child, where the
        // replacement must do nothing.
        int index = Draw(static_cast<int>(children_[c].size()) + 1);
        what << Name(c) << ".Item(" << index << ", item " << x << ")";
        Container(c).Item(index, items_[x].get());
        ModelReplace(c, index, x);
        break;
      }
      case 5: {
        const char* caption = kCaptions[Draw(5)];
        what << "item " << x << ".Caption(\"" << caption << "\")";
        items_[x]->Caption(caption);
        model_[x].caption = caption;
        break;
      }
      case 6: {
        int value = Draw(3) - 1;
        what << "item " << x << ".Enabled(" << value << ")";
        items_[x]->Enabled(value);
        model_[x].enabled = value != 0;
        break;
      }
      case 7: {
        int value = Draw(3) - 1;
        what << "item " << x << ".Checked(" << value << ")";
        items_[x]->Checked(value);
        model_[x].checked = value != 0;
        break;
      }
      case 8: {
        int value = Draw(3) - 1;
        what << "item " << x << ".RadioItem(" << value << ")";
        items_[x]->RadioItem(value);
        // The value is left out on purpose of the model call: -1, 0 and 1 are all expected to
        // select the item.
        ModelRadio(x);
        break;
      }
      case 9: {
        int apply = Draw(2);
        color_ = RGB(Draw(256), Draw(256), Draw(256));
        what << "bar.ApplyToSubMenus(" << apply << "), bar.Color(" << color_ << ")";
        bar_->ApplyToSubMenus(apply);
        bar_->Color(color_);
        break;
      }
      case 10: {
        int value = -Draw(2);
        what << "bar.OwnerDraw(" << value << ")";
        bar_->OwnerDraw(value);
        // Only items below the top-level ones become owner-drawn; the top-level items themselves
        // keep their type.
        if (value)
          for (int top : children_[kBar]) OwnerDrawBelow(ContainerOf(top));
        break;
      }
      case 11:
        what << "destroy item " << x;
        DestroyItem(x);
        break;
    }
    // Any step may have created a sub-menu, so its handle is noted now, before a later step can
    // destroy it.
    Collect();
    return what.str();
  }

  // Every difference between the objects, the model and the native menus; empty when none.
  std::string Check() const {
    std::ostringstream out;
    HBRUSH barBrush = BackgroundOf(bar_->Handle());
    // GetObjectType gives 0 for a null handle as well as for a deleted object, so one test covers
    // a missing and a dead brush.
    if (GetObjectType(barBrush) != OBJ_BRUSH) {
      out << "the bar has no live brush; ";
    } else {
      LOGBRUSH brush = {};
      GetObjectA(barBrush, sizeof brush, &brush);
      if (brush.lbColor != color_) out << "the bar's brush has another colour; ";
    }
    for (int c = 0; c < kItems + 2; ++c) CheckContainer(c, barBrush, out);
    for (int x = 0; x < kItems; ++x) CheckItem(x, out);
    return out.str();
  }

  // Destroys what is left in a random order, then checks that every native menu that ever
  // appeared was destroyed once, alive.
  std::string Finish() {
    // -2 stands for the bar and -1 for the popup; numbers from 0 up are items.
    std::vector<int> order = {-2, -1};
    for (int x = 0; x < kItems; ++x) order.push_back(x);
    // A Fisher-Yates shuffle: i runs from 7 down to 1 and each place swaps with one from 0 to i.
    // Parents therefore go before their children in some sequences and after them in others.
    for (size_t i = order.size() - 1; i > 0; --i)
      std::swap(order[i], order[Draw(static_cast<int>(i) + 1)]);
    for (int which : order) {
      if (which == -2) bar_.reset();
      if (which == -1) popup_.reset();
      if (which >= 0) items_[which].reset();
    }
    std::ostringstream out;
    for (const DestroyMenuRecorder::Call& call : recorder_.Calls())
      if (!call.alive) out << "DestroyMenu of the dead handle " << call.menu << "; ";
    // A count of 0 means nobody destroyed the menu through the recorded call, and 2 or more means
    // it had several owners.
    for (HMENU menu : seen_) {
      if (IsMenu(menu)) out << "menu " << menu << " outlived its owner; ";
      int count = recorder_.Count(menu);
      if (count != 1) out << "menu " << menu << " destroyed " << count << " times; ";
    }
    return out.str();
  }

 private:
  // Gives 0 to n - 1, so n must be positive. The standard fixes the output of mt19937 but not that
  // of its distributions; a plain remainder keeps the draws independent of the library used.
  int Draw(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  std::string Name(int c) const {
    if (c == kBar) return "bar";
    if (c == kPopup) return "popup";
    return "item " + std::to_string(ItemOf(c));
  }

  TMenuContainer& Container(int c) const {
    if (c == kBar) return *bar_;
    if (c == kPopup) return *popup_;
    return *items_[ItemOf(c)];
  }

  // The set keeps a handle once however often it is met; items without a sub-menu add nothing.
  void Collect() {
    seen_.insert(bar_->Handle());
    seen_.insert(popup_->Handle());
    for (const auto& item : items_)
      if (item->Handle()) seen_.insert(item->Handle());
  }

  // --- the model ----------------------------------------------------------------------------

  int IndexIn(int c, int x) const {
    for (size_t i = 0; i < children_[c].size(); ++i)
      if (children_[c][i] == x) return static_cast<int>(i);
    return -1;
  }

  // A container may not hold the item it belongs to, nor any item above that one.
  bool CanHold(int c, int x) const {
    // The walk starts at c itself, so an item cannot enter its own sub-menu. With item 1 inside
    // item 0, CanHold(3, 0) looks at item 1, then at item 0, and refuses. It ends because the
    // model never lets a cycle form.
    for (int above = c; above >= 2; above = model_[ItemOf(above)].container)
      if (ItemOf(above) == x) return false;
    return true;
  }

  // The root of the tree that container c belongs to: the bar, the popup or a free item.
  int RootOf(int c) const {
    while (c >= 2 && model_[ItemOf(c)].container != kNone) c = model_[ItemOf(c)].container;
    return c;
  }

  // The item must be in a container, or the list lookup has no valid index. Its command, check and
  // radio marks and sub-menu stay as they were.
  void ModelRemove(int x) {
    ItemModel& m = model_[x];
    std::vector<int>& list = children_[m.container];
    list.erase(list.begin() + IndexIn(m.container, x));
    m.container = kNone;
    m.visible = false;
  }

  void Place(int c, int index, int x) {
    // Callers have ruled out that x is already in c, so this removal is from another list and
    // cannot shift the index given for c.
    if (model_[x].container != kNone) ModelRemove(x);
    ItemModel& m = model_[x];
    // Sub-menus and the popup menu number their items; the bar does not.
    if (c != kBar && m.command <= 0) m.command = ++counter_;
    // An item gains a sub-menu with its first child, whereas an item put on the bar gains one even
    // without children.
    if (c >= 2) model_[ItemOf(c)].hasSubMenu = true;
    if (c == kBar) m.hasSubMenu = true;
    children_[c].insert(children_[c].begin() + index, x);
    m.container = c;
    m.visible = true;
  }

  // Adding an item again to the container that holds it does not move it to the end.
  void ModelAdd(int c, int x) {
    if (IndexIn(c, x) != -1 || !CanHold(c, x)) return;
    Place(c, static_cast<int>(children_[c].size()), x);
  }

  // An index equal to the child count is refused, so an empty container accepts no insertion and
  // appending is left to Add.
  void ModelInsert(int c, int index, int x) {
    if (IndexIn(c, x) != -1 || index < 0 || index >= static_cast<int>(children_[c].size())) return;
    if (CanHold(c, x)) Place(c, index, x);
  }

  void ModelReplace(int c, int index, int x) {
    if (index < 0 || index >= static_cast<int>(children_[c].size())) return;
    if (children_[c][index] == x || IndexIn(c, x) != -1 || !CanHold(c, x)) return;
    // The old child leaves first and x takes its place: replacing index 1 of {4, 5} with 2 gives
    // {4}, then {4, 2}, and item 5 becomes free. The tests above run before this, so a refused
    // replacement keeps the old child.
    ModelRemove(children_[c][index]);
    Place(c, index, x);
  }

  void ModelRadio(int x) {
    ItemModel& m = model_[x];
    if (m.container != kNone) {
      // The siblings include x itself, so they must be cleared before x is marked below.
      for (int sibling : children_[m.container]) {
        model_[sibling].checked = false;
        model_[sibling].radio = false;
      }
    }
    m.checked = true;
    m.radio = true;
  }

  // Marks everything under c but not the item c belongs to. The recursion ends because CanHold
  // keeps the tree free of cycles.
  void OwnerDrawBelow(int c) {
    for (int child : children_[c]) {
      model_[child].ownerDrawn = true;
      OwnerDrawBelow(ContainerOf(child));
    }
  }

  void DestroyItem(int x) {
    if (model_[x].container != kNone) ModelRemove(x);
    // The children are set free, not destroyed, and keep their captions, marks and commands.
    for (int child : children_[ContainerOf(x)]) {
      model_[child].container = kNone;
      model_[child].visible = false;
    }
    children_[ContainerOf(x)].clear();
    // The reset must follow ModelRemove, which needs the old container number. It matches the
    // fresh item made below, which has no command number or sub-menu yet.
    model_[x] = ItemModel();
    items_[x] = std::make_unique<TMenuItem>();
  }

  // --- the checks ---------------------------------------------------------------------------

  void CheckItem(int x, std::ostringstream& out) const {
    const TMenuItem& item = *items_[x];
    const ItemModel& m = model_[x];
    std::string name = "item " + std::to_string(x) + ": ";
    int index = m.container == kNone ? -1 : IndexIn(m.container, x);
    // Parent names an item and ParentMenu the bar or popup, so at most one of them is set, and
    // both are null for a free item.
    const TMenuItem* parent = m.container >= 2 ? items_[ItemOf(m.container)].get() : nullptr;
    HMENU parentMenu = m.container == kBar     ? bar_->Handle()
                       : m.container == kPopup ? popup_->Handle()
                                               : nullptr;
    if (item.Parent() != parent) out << name << "Parent; ";
    if (item.ParentMenu() != parentMenu) out << name << "ParentMenu; ";
    if (index != -1 && item.MenuIndex() != index) out << name << "MenuIndex; ";
    if ((item.Visible() != 0) != m.visible) out << name << "Visible; ";
    if ((item.Enabled() != 0) != m.enabled) out << name << "Enabled; ";
    if ((item.Checked() != 0) != m.checked) out << name << "Checked; ";
    if (item.Command() != m.command) out << name << "Command " << item.Command() << "; ";
    if ((item.Handle() != nullptr) != m.hasSubMenu) out << name << "sub-menu; ";
    if (item.Handle() && !IsMenu(item.Handle())) out << name << "its sub-menu is dead; ";
  }

  void CheckContainer(int c, HBRUSH barBrush, std::ostringstream& out) const {
    const TMenuContainer& container = Container(c);
    HMENU menu = container.Handle();
    // An item without a sub-menu has nothing to compare here; CheckItem reports it if the model
    // expects one.
    if (!menu) return;
    std::string name = Name(c) + ": ";
    const std::vector<int>& children = children_[c];
    if (container.Count() != static_cast<int>(children.size())) out << name << "Count; ";
    for (size_t i = 0; i < children.size(); ++i)
      if (container.Item(static_cast<int>(i)) != items_[children[i]].get())
        out << name << "Item(" << i << "); ";

    HBRUSH brush = BackgroundOf(menu);
    if (brush && GetObjectType(brush) != OBJ_BRUSH) out << name << "keeps a deleted brush; ";
    // A sub-menu under the bar may have no brush or the bar's own. In the popup's tree or under a
    // free item any brush is an error, such as one kept after an item left the bar.
    if (c != kBar && brush && (RootOf(c) != kBar || brush != barBrush))
      out << name << "keeps a brush that is not the bar's; ";

    // Hidden items have no native entry, so native positions count the shown ones: of children {3,
    // 1, 5} with item 1 hidden, entry 1 is item 5.
    std::vector<int> shown;
    for (int child : children)
      if (model_[child].visible) shown.push_back(child);
    int count = GetMenuItemCount(menu);
    // With differing counts the positions no longer line up, so comparing entries would report
    // misleading differences.
    if (count != static_cast<int>(shown.size())) {
      out << name << count << " native entries for " << shown.size() << " shown items; ";
      return;
    }
    for (size_t i = 0; i < shown.size(); ++i) {
      std::string problem = EntryProblem(ReadEntry(menu, static_cast<UINT>(i)), shown[i]);
      if (!problem.empty()) out << name << "entry " << i << ":" << problem << "; ";
    }
  }

  std::string EntryProblem(const NativeEntry& entry, int x) const {
    const ItemModel& m = model_[x];
    const TMenuItem* item = items_[x].get();
    std::ostringstream out;
    if (entry.data != reinterpret_cast<ULONG_PTR>(item)) out << " item data";
    bool separator = m.caption == "-";
    // A separator takes precedence over owner-draw and radio. MFT_STRING is 0, so a plain text
    // entry is one with none of the three masked bits.
    UINT type = separator      ? MFT_SEPARATOR
                : m.ownerDrawn ? MFT_OWNERDRAW | (m.radio ? MFT_RADIOCHECK : 0)
                               : MFT_STRING | (m.radio ? MFT_RADIOCHECK : 0);
    if ((entry.type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_RADIOCHECK)) != type)
      out << " type " << entry.type << " for " << type;
    if (!separator && !m.ownerDrawn && entry.text != m.caption)
      out << " text '" << entry.text << "' for '" << m.caption << "'";
    // MFS_GRAYED covers two bits, hence the comparison with the whole mask. Grayed must be the
    // opposite of enabled, so equality is the mismatch.
    if (((entry.state & MFS_GRAYED) == MFS_GRAYED) == m.enabled) out << " enabled";
    if (((entry.state & MFS_CHECKED) != 0) != m.checked) out << " checked";
    if (entry.subMenu != item->Handle()) out << " sub-menu";
    // The command number is compared only for entries that open no sub-menu.
    if (!item->Handle() && entry.id != static_cast<UINT>(m.command)) out << " id";
    return out.str();
  }

  std::mt19937 random_;
  // Declared before the menus so that it outlives them when members are destroyed in reverse
  // order.
  DestroyMenuRecorder recorder_;
  std::unique_ptr<TMenu> bar_;
  std::unique_ptr<TPopupMenu> popup_;
  std::unique_ptr<TMenuItem> items_[kItems];
  ItemModel model_[kItems];
  // Item numbers in menu order, by container. An item is in list c exactly when its model names c
  // as container, and then once.
  std::vector<int> children_[kItems + 2];
  // The model's own copy of the command counter, advanced in Place, so a number handed out too
  // often or too rarely shows as a Command difference.
  int counter_;
  COLORREF color_;
  std::set<HMENU> seen_;
};

TEST(MenuRandomSequences, ObjectsModelAndNativeMenusAgreeAfterEveryStep) {
  int counter = MenuCommandCounter;  // given back, so other tests see the numbers they expect
  int failed = 0;
  for (std::uint32_t seed = 1; seed <= kSequences; ++seed) {
    Sequence sequence(seed);
    for (int step = 1; step <= kSteps; ++step) {
      std::string what = sequence.Step();
      std::string problem = sequence.Check();
      if (problem.empty()) continue;
      ADD_FAILURE() << "seed " << seed << ", step " << step << " (" << what << "): " << problem;
      ++failed;
      // After a first difference the model and the objects may stay apart, so the seed ends here;
      // Finish still checks its teardown.
      break;
    }
    std::string problem = sequence.Finish();
    if (!problem.empty()) ADD_FAILURE() << "seed " << seed << ", at the end: " << problem;
  }
  MenuCommandCounter = counter;
  EXPECT_EQ(0, failed) << "of " << kSequences << " sequences";
}

}  // namespace
