// Items of the combo box and the list box: every string-list operation, made before or after the
// window exists, leaves the control with the lines of Items, in Items' order; a sorting control
// puts them in its own order and Items follows it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "tests/collections/file_helpers.h"
#include "tests/controls/controls_fixture.h"

using namespace casement;
using namespace casement_test;

namespace {

using Lines = std::vector<std::string>;

// The messages that read a control's lines.
struct Reader {
  // Combo boxes and list boxes answer the same three questions under different message numbers;
  // holding the numbers as data lets one loop read both.
  UINT count, length, text;
};
const Reader kComboReader{CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT};
const Reader kListReader{LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT};

// Asks the window itself and not Items, so a difference between the two can show up in a test.
Lines ControlLines(HWND window, const Reader& reader) {
  Lines lines;
  // An error answer is negative, which skips the loop and gives no lines.
  const int n = static_cast<int>(SendMessageA(window, reader.count, 0, 0));
  for (int i = 0; i < n; ++i) {
    const int length = static_cast<int>(SendMessageA(window, reader.length, i, 0));
    // The text message also writes a terminating null, hence one character more than the length:
    // "fig" needs 4. A failed length query, which is negative, counts as 0.
    std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
    SendMessageA(window, reader.text, i, reinterpret_cast<LPARAM>(&text[0]));
    // Cuts the terminator off again, since a string with a trailing null would not equal the
    // expected line.
    text.resize(static_cast<size_t>(length < 0 ? 0 : length));
    lines.push_back(text);
  }
  return lines;
}

Lines ItemLines(const TStringList& items) {
  Lines lines;
  for (int i = 0; i < items.Count(); ++i) lines.push_back(items.Strings(i));
  return lines;
}

// One control of either class on a form.
class Control {
 public:
  // Both controls exist in every Control, but the flag picks the one that is set up, given a
  // parent and read; the other stays without a window. Sorted is set here, before any line or
  // window exists.
  Control(bool combo, bool sorted) : combo_(combo) {
    if (combo) {
      combo_box_.Sorted(sorted ? -1 : 0);
    } else {
      list_box_.Sorted(sorted ? -1 : 0);
    }
  }
  TStringList& Items() { return combo_ ? combo_box_.Items : list_box_.Items; }
  // The cast gives both branches a common type; two unrelated control classes could not meet in
  // one conditional expression.
  TControl& Object() { return combo_ ? static_cast<TControl&>(combo_box_) : list_box_; }
  // Needs the window, so a parent must have been set before.
  Lines Shown() { return ControlLines(Object().Handle(), combo_ ? kComboReader : kListReader); }

 private:
  bool combo_;
  TComboBox combo_box_;
  TListBox list_box_;
};

// One operation on a list: the lines it starts with, the change, and the lines expected afterwards
// both in the control and in Items. The same result must hold for both classes and with or without
// a window during the change.
struct ItemsCase {
  const char* name;
  bool sorted;
  Lines before;
  std::function<void(TStringList&)> change;
  Lines after;
};

void Fill(TStringList& list, const Lines& lines) {
  for (const std::string& line : lines) list.Add(line);
}

// The names become parts of test names, so they must be unique and hold only letters, digits or
// underscores. An index outside the list changes nothing, as with Insert at 3 into one line, and
// Text adds its lines to those already there. The sorted cases that delete or assign by index use
// index 0 with "a" first in the given order too, so they hit the same line whether or not the
// control has sorted yet.
const ItemsCase kCases[] = {
    {"Add", false, {"b", "a"}, [](TStringList& l) { l.Add("c"); }, {"b", "a", "c"}},
    {"InsertFront", false, {"b", "a"}, [](TStringList& l) { l.Insert(0, "x"); }, {"x", "b", "a"}},
    {"InsertMiddle", false, {"b", "a"}, [](TStringList& l) { l.Insert(1, "x"); }, {"b", "x", "a"}},
    {"InsertOutside", false, {"b"}, [](TStringList& l) { l.Insert(3, "x"); }, {"b"}},
    {"Delete", false, {"a", "b", "c"}, [](TStringList& l) { l.Delete(1); }, {"a", "c"}},
    {"DeleteOutside", false, {"a"}, [](TStringList& l) { l.Delete(1); }, {"a"}},
    {"Assign", false, {"a", "b", "c"}, [](TStringList& l) { l.Strings(1, "y"); }, {"a", "y", "c"}},
    {"Exchange", false, {"a", "b", "c"}, [](TStringList& l) { l.Exchange(0, 2); }, {"c", "b", "a"}},
    {"Clear", false, {"a", "b"}, [](TStringList& l) { l.Clear(); }, {}},
    {"ClearThenAdd",
     false,
     {"a"},
     [](TStringList& l) {
       l.Clear();
       l.Add("z");
     },
     {"z"}},
    {"Sort", false, {"c", "a", "b"}, [](TStringList& l) { l.Sort(); }, {"a", "b", "c"}},
    {"Text", false, {"a"}, [](TStringList& l) { l.Text("x\ny"); }, {"a", "x", "y"}},
    {"Utf8", false, {}, [](TStringList& l) { l.Add("Caf\xc3\xa9"); }, {"Caf\xc3\xa9"}},
    // A sorting control orders without regard to case; Items follows whatever it does. (Without
    // window, Items keeps the given order until the control sorts it.)
    {"SortedAdd", true, {"b", "d"}, [](TStringList& l) { l.Add("C"); }, {"b", "C", "d"}},
    {"SortedInsertGoesToItsPlace",
     true,
     {"b", "d"},
     [](TStringList& l) { l.Insert(0, "e"); },
     {"b", "d", "e"}},
    {"SortedAssignMoves",
     true,
     {"a", "b", "c"},
     [](TStringList& l) { l.Strings(0, "z"); },
     {"b", "c", "z"}},
    {"SortedText", true, {"m"}, [](TStringList& l) { l.Text("z\nA\nn"); }, {"A", "m", "n", "z"}},
    {"SortedDelete", true, {"a", "c", "b"}, [](TStringList& l) { l.Delete(0); }, {"b", "c"}},
    {"SortedSortKeepsTheControlsOrder",
     true,
     {"b", "A", "c"},
     [](TStringList& l) { l.Sort(); },
     {"A", "b", "c"}},
};

// The case is held by pointer into kCases, which lives as long as the program.
struct Param {
  bool combo;
  bool windowFirst;
  const ItemsCase* test;
};

class ItemsInStep : public testing::TestWithParam<Param> {};

// Items changed with the window there, and Items changed before the window exists.
TEST_P(ItemsInStep, ControlHoldsItemsLines) {
  // The form is declared before the control, so the control is destroyed first, while its parent
  // still exists.
  const Param& p = GetParam();
  ShownForm form;
  Control control(p.combo, p.test->sorted);
  // The starting lines always go in without a window. With windowFirst the new window takes them
  // over and the change then reaches a live control; otherwise the window receives the finished
  // list in one go. Exactly one of the two Parent calls runs.
  Fill(control.Items(), p.test->before);
  if (p.windowFirst) control.Object().Parent(form.get());
  p.test->change(control.Items());
  if (!p.windowFirst) control.Object().Parent(form.get());
  // Stops here on failure, because Shown would otherwise send its messages to a null window.
  ASSERT_NE(control.Object().Handle(), nullptr);
  EXPECT_EQ(control.Shown(), p.test->after);
  EXPECT_EQ(ItemLines(control.Items()), p.test->after);
}

// Two classes, two orders and 19 cases make 76 parameters. The loop over kCases must go by
// reference: the address of a copy would dangle once the loop moves on.
std::vector<Param> AllParams() {
  std::vector<Param> params;
  for (bool combo : {true, false})
    for (bool windowFirst : {true, false})
      for (const ItemsCase& test : kCases) params.push_back(Param{combo, windowFirst, &test});
  return params;
}

INSTANTIATE_TEST_SUITE_P(Operations, ItemsInStep, testing::ValuesIn(AllParams()),
                         [](const testing::TestParamInfo<Param>& info) {
                           // Builds names such as ComboBoxWindowAdd or ListBoxNoWindowSortedText,
                           // which stay unique because each of the three parameters adds its own
                           // part.
                           return std::string(info.param.combo ? "ComboBox" : "ListBox") +
                                  (info.param.windowFirst ? "Window" : "NoWindow") +
                                  info.param.test->name;
                         });

// The string list's file operations load and save the items.
TEST(ItemsFiles, LoadingAndSavingGoThroughTheControl) {
  TempFolder folder;
  const std::string file = folder.File("items.txt");
  ASSERT_TRUE(WriteFileBytes(file, "pear\r\napple\r\nfig\r\n"));
  for (bool combo : {true, false}) {
    for (bool sorted : {false, true}) {
      SCOPED_TRACE(std::string(combo ? "combo" : "list") + (sorted ? " sorted" : ""));
      ShownForm form;
      Control control(combo, sorted);
      // This line must be gone after loading: LoadFromFile replaces the items, whereas Text adds
      // to them.
      control.Items().Add("old");
      control.Object().Parent(form.get());
      control.Items().LoadFromFile(file);
      const Lines expected = sorted ? Lines{"apple", "fig", "pear"} : Lines{"pear", "apple", "fig"};
      EXPECT_EQ(control.Shown(), expected);
      EXPECT_EQ(ItemLines(control.Items()), expected);
      // Every combination writes a file of its own, such as savedcs.txt for the sorted combo box
      // and savedlu.txt for the unsorted list box, so no check can read the result of an earlier
      // round.
      const std::string saved =
          folder.File(std::string("saved") + (combo ? "c" : "l") + (sorted ? "s" : "u") + ".txt");
      ASSERT_EQ(control.Items().SaveToFile(saved), TStringList::SaveOk);
      // The file follows the order of Items, so a sorted control saves its own order and not that
      // of the loaded file. Every line, the last included, ends with a carriage return and line
      // feed.
      EXPECT_EQ(ReadFileBytes(saved),
                sorted ? "apple\r\nfig\r\npear\r\n" : "pear\r\napple\r\nfig\r\n");
    }
  }
}

// Many lines at once into a sorting control: the control's order, and Items in it.
TEST(ItemsLarge, ThousandsOfLinesIntoASortingControl) {
  ShownForm form;
  Control control(false, true);
  control.Object().Parent(form.get());
  std::string text;
  // 7919 and 3000 have no common factor, so each number from 0 to 2999 comes exactly once, well
  // out of order: 0, 1919, 838 and so on. The largest product is about 23.7 million and fits an
  // int.
  for (int i = 0; i < 3000; ++i) text += std::to_string((i * 7919) % 3000) + "\n";
  // Without the last line break the text holds exactly 3000 lines, with no question of an empty
  // one at the end.
  text.pop_back();
  control.Items().Text(text);
  const Lines shown = control.Shown();
  // An empty list would pass the order check below, so the size is settled first.
  ASSERT_EQ(shown.size(), 3000u);
  EXPECT_EQ(ItemLines(control.Items()), shown);
  // The order is that of text, with "10" before "2". As the lines hold digits only, plain string
  // comparison can judge the control's order.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

}  // namespace
