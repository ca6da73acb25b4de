// TComboBox against the real "ComboBox" class: defaults, properties before and after the window
// exists read back from the control, run-time creation, the events of real notifications, and
// handlers that end their own combo box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "core/control_watch.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

using Lines = std::vector<std::string>;

// The control's own lines (CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT).
Lines ControlLines(HWND combo) {
  // Asks the window and not the object's Items, so a test can compare the two and notice when they
  // drift apart.
  Lines lines;
  const int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    const int length = static_cast<int>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0));
    // One byte more than the length, for the terminating null that CB_GETLBTEXT writes. For "one"
    // the length is 3, the buffer 4, and the resize below cuts it back to 3. A length of CB_ERR
    // (-1) counts as 0 and gives an empty line.
    std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<size_t>(length < 0 ? 0 : length));
    lines.push_back(text);
  }
  return lines;
}

// The object's side of the comparison with ControlLines. The sorting tests need both in the same
// order, since an index has to name the same line in each.
Lines ItemLines(const TStringList& items) {
  Lines lines;
  for (int i = 0; i < items.Count(); ++i) lines.push_back(items.Strings(i));
  return lines;
}

std::string WindowText(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

// How many lines the dropped list shows: CB_GETMINVISIBLE where the control keeps the count
// (version 6), else the lines that fit the list's client area once dropped.
int DroppedLines(HWND combo) {
  // A control that does not know this message answers 0, which sends the helper on to measuring
  // the list.
  const int kept = static_cast<int>(SendMessageA(combo, CB_GETMINVISIBLE, 0, 0));
  if (kept > 0) return kept;
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!GetComboBoxInfo(combo, &info)) return -1;
  // The list is measured while it is dropped, then closed again so that the combo box is left as
  // it was found. Both messages make the control notify its parent, so with handlers armed this
  // helper would add events of its own.
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  RECT client{};
  GetClientRect(info.hwndList, &client);
  SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
  const int line = static_cast<int>(SendMessageA(info.hwndList, LB_GETITEMHEIGHT, 0, 0));
  // Whole lines, as the division drops the remainder: a client area 110 high with lines of 13
  // gives 8. The -1 for a failed measurement matches no count that the tests expect.
  return line > 0 ? client.bottom / line : -1;
}

// Lines enough to fill any dropped list of the tests.
const Lines kMany = {"l0", "l1", "l2", "l3", "l4", "l5", "l6", "l7", "l8", "l9", "l10", "l11"};

DWORD StyleOf(HWND window) {
  return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

// The notification the system sends the parent on a real selection, sent as the control would.
void Notify(HWND form, HWND control, UINT code) {
  // WM_COMMAND carries the control's identifier in the low word and the notification code in the
  // high word, with the control's window in lParam. It is sent, not posted, so the handlers have
  // run by the time this returns.
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

// What the handlers saw: "select:1:b" is OnSelect with ItemIndex 1 and Text "b".
std::vector<std::string> g_events;

// Reads the index and the text from the sender while the event is being raised, so each entry
// shows the state a handler meets at that moment, not the state after the operation is over.
void Record(const char* name, TComboBox* sender) {
  g_events.push_back(std::string(name) + ":" + std::to_string(sender->ItemIndex()) + ":" +
                     sender->Text());
}

// Tests call this after Show and after setting the starting selection, so that nothing from the
// setup can be in the list. It replaces all four handlers and empties the record shared by all
// tests.
void RecordAll(TComboBox& combo) {
  g_events.clear();
  combo.OnChange = [](TComboBox* s) { Record("change", s); };
  combo.OnSelect = [](TComboBox* s) { Record("select", s); };
  combo.OnDropDown = [](TComboBox* s) { Record("dropdown", s); };
  combo.OnCloseUp = [](TComboBox* s) { Record("closeup", s); };
}

// The form is a member of the fixture, so it outlives the combo boxes declared in the test bodies,
// which are destroyed while their parent still exists.
class ComboBoxOnForm : public testing::Test {
 protected:
  void Show(TComboBox& combo, const Lines& lines) {
    // Lines go in before the parent is given, while there is no window yet, so every test that
    // passes lines here also depends on them being carried over at creation.
    for (const std::string& line : lines) combo.Items.Add(line);
    combo.Parent(form.get());
    ASSERT_NE(combo.Handle(), nullptr);
  }
  ShownForm form;
};

}  // namespace

TEST(ComboBox, Defaults) {
  TComboBox c;
  EXPECT_EQ(TComboBox::TypeName(), "TComboBox");
  EXPECT_EQ(c.ClassName(), "TComboBox");
  EXPECT_EQ(c.ClassAncestor(), "ComboBox");
  // The qualified call gets the window style bits. TComboBox has a Style of its own, which hides
  // the inherited one and gives the kind, such as csDropDown.
  EXPECT_EQ(c.TControl::Style(), static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP |
                                                    WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL));
  EXPECT_EQ(c.Style(), csDropDown);
  EXPECT_EQ(c.Width(), 145);
  EXPECT_EQ(c.Height(), 21);
  // Flags read as -1 for true and 0 for false, here and in Sorted and DroppedDown, so comparing
  // them with 1 or true would fail.
  EXPECT_EQ(c.TabStop(), -1);
  EXPECT_EQ(c.Color(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(c.Items.Count(), 0);
  EXPECT_EQ(c.ItemIndex(), -1);
  EXPECT_EQ(c.Text(), "");
  EXPECT_EQ(c.Sorted(), 0);
  EXPECT_EQ(c.DropDownCount(), 8);
  EXPECT_EQ(c.DroppedDown(), 0);
  EXPECT_EQ(c.Font.Name(), "Tahoma");
}

TEST_F(ComboBoxOnForm, WindowTakesTheDefaults) {
  TComboBox c;
  Show(c, {});
  // The kind sits in the two lowest bits as a number, not as separate flags: simple is 1,
  // drop-down 2, drop-down list 3. The mask and the comparison belong together, since testing the
  // bit of 2 alone would also accept a drop-down list.
  EXPECT_EQ(StyleOf(c.Handle()) & 3u, static_cast<DWORD>(CBS_DROPDOWN));
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(c.Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(c.Font.Handle()));
  EXPECT_EQ(c.ItemIndex(), -1);
  EXPECT_EQ(c.Text(), "");
}

// Every property given before the window exists reaches the control when it is created.
TEST_F(ComboBoxOnForm, PropertiesGivenBeforeTheWindowReachIt) {
  struct Case {
    int style;
    DWORD bits;
  };
  for (const Case& test : {Case{csDropDown, CBS_DROPDOWN}, Case{csSimple, CBS_SIMPLE},
                           Case{csDropDownList, CBS_DROPDOWNLIST}}) {
    SCOPED_TRACE(test.style);
    TComboBox c;
    c.Style(test.style);
    c.Items.Add("one");
    c.Items.Add("two");
    c.Items.Add("three");
    c.ItemIndex(1);
    // There is no control to ask yet, so the object itself has to work out the text from the
    // selected line.
    EXPECT_EQ(c.Text(), "two");
    c.Parent(form.get());
    ASSERT_NE(c.Handle(), nullptr);
    EXPECT_EQ(StyleOf(c.Handle()) & 3u, test.bits);
    EXPECT_EQ(c.Style(), test.style);
    EXPECT_EQ(ControlLines(c.Handle()), (Lines{"one", "two", "three"}));
    EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(WindowText(c.Handle()), "two");
  }
}

TEST_F(ComboBoxOnForm, TextWithEditGivenBeforeTheWindowReachesTheEdit) {
  TComboBox c;
  c.Items.Add("one");
  // The text differs from the one line there is, so the window must come up with text in its edit
  // and no selection.
  c.Text("typed");
  EXPECT_EQ(c.Text(), "typed");
  Show(c, {});
  EXPECT_EQ(WindowText(c.Handle()), "typed");
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxOnForm, SortedGivenBeforeTheWindowSortsAndItemsFollow) {
  TComboBox c;
  // The lines are stored in the order given and sorted once the window is there. Case does not
  // count, so "Apple" comes before "banana". Items must then take over the control's order, or
  // index 0 would be "pear" in one and "Apple" in the other.
  c.Sorted(-1);
  Show(c, {"pear", "Apple", "fig", "banana"});
  EXPECT_NE(StyleOf(c.Handle()) & CBS_SORT, 0u);
  EXPECT_EQ(ControlLines(c.Handle()), (Lines{"Apple", "banana", "fig", "pear"}));
  EXPECT_EQ(ItemLines(c.Items), ControlLines(c.Handle()));
}

TEST_F(ComboBoxOnForm, PropertiesWrittenToTheWindow) {
  TComboBox c;
  Show(c, {"one", "two", "three"});
  c.ItemIndex(2);
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(WindowText(c.Handle()), "three");
  EXPECT_EQ(c.Text(), "three");
  // -1 is a valid value and clears the selection, unlike the other negative numbers, which are
  // refused.
  c.ItemIndex(-1);
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), CB_ERR);
  c.Text("free text");
  EXPECT_EQ(WindowText(c.Handle()), "free text");
  // Read from the control, whoever changed it.
  SendMessageA(c.Handle(), CB_SETCURSEL, 1, 0);
  // The message above went round the setters, so a value remembered by the object would still say
  // -1 and "free text".
  EXPECT_EQ(c.ItemIndex(), 1);
  EXPECT_EQ(c.Text(), "two");
}

// The dropped list shows DropDownCount lines, given before or after the window exists.
TEST_F(ComboBoxOnForm, DropDownCountSizesTheDroppedList) {
  struct Case {
    int style;
    int count;
    bool before;
  };
  for (const Case& test :
       {Case{csDropDown, 8, true}, Case{csDropDown, 3, true}, Case{csDropDownList, 5, true},
        Case{csDropDown, 10, false}, Case{csDropDownList, 4, false}}) {
    SCOPED_TRACE(std::to_string(test.style) + " " + std::to_string(test.count) +
                 (test.before ? " before" : " after"));
    TComboBox c;
    c.Style(test.style);
    if (test.before) c.DropDownCount(test.count);
    // kMany has 12 lines and the largest count tested is 10, so it is DropDownCount that limits
    // the list and not a shortage of lines.
    Show(c, kMany);
    if (!test.before) c.DropDownCount(test.count);
    EXPECT_EQ(c.DropDownCount(), test.count);
    EXPECT_EQ(DroppedLines(c.Handle()), test.count);
  }
}

TEST_F(ComboBoxOnForm, TextOfADropDownListSelectsTheLine) {
  TComboBox c;
  c.Style(csDropDownList);
  Show(c, {"one", "two"});
  // This kind has no edit to hold free text, so setting the text looks for a line instead. The
  // search ignores case: "TWO" finds index 1, and the text then reads back as the line is spelled,
  // "two". Text that matches no line clears the selection.
  c.Text("TWO");
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(c.Text(), "two");
  c.Text("none such");
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(c.Text(), "");
}

TEST_F(ComboBoxOnForm, OutOfRangeAndRefusedValuesChangeNothing) {
  TComboBox c;
  Show(c, {"one", "two"});
  c.ItemIndex(1);
  // With two lines, 2 is the first index past the end and -2 the first below the permitted -1.
  for (int bad : {2, -2, 100}) {
    c.ItemIndex(bad);
    EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), 1) << bad;
  }
  // The handle is kept because a change of kind makes a new window. The same handle afterwards
  // shows that the refused value did not get that far.
  const HWND window = c.Handle();
  c.Style(7);
  EXPECT_EQ(c.Handle(), window);
  EXPECT_EQ(c.Style(), csDropDown);
  c.DropDownCount(0);
  c.DropDownCount(-3);
  EXPECT_EQ(c.DropDownCount(), 8);
  // Index 5 is past the end and -1 before the start. Both calls must leave the lines alone, in the
  // control as well as in the object.
  c.Items.Delete(5);
  c.Items.Strings(-1, "x");
  EXPECT_EQ(ControlLines(c.Handle()), (Lines{"one", "two"}));
}

// Changing the kind re-creates the window (the system reads the bits only at creation) and
// keeps the lines, the selection and the text.
TEST_F(ComboBoxOnForm, StyleRecreatesKeepingLinesAndSelection) {
  struct Case {
    int from, to;
    DWORD bits;
  };
  for (const Case& test :
       {Case{csDropDown, csDropDownList, CBS_DROPDOWNLIST},
        Case{csDropDownList, csSimple, CBS_SIMPLE}, Case{csSimple, csDropDown, CBS_DROPDOWN}}) {
    SCOPED_TRACE(std::to_string(test.from) + " to " + std::to_string(test.to));
    TComboBox c;
    c.Style(test.from);
    Show(c, {"one", "two", "three"});
    c.ItemIndex(2);
    // Saved before the change, as Handle() gives the new window afterwards and the old one could
    // no longer be checked.
    const HWND old = c.Handle();
    c.Style(test.to);
    ASSERT_NE(c.Handle(), nullptr);
    EXPECT_FALSE(IsWindow(old));
    EXPECT_EQ(StyleOf(c.Handle()) & 3u, test.bits);
    EXPECT_EQ(ControlLines(c.Handle()), (Lines{"one", "two", "three"}));
    EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(WindowText(c.Handle()), "three");
    // The new window has to lead back to the same object, and the form must hold it once: a
    // re-creation that added the control again without removing it would give a count of 2.
    EXPECT_EQ(ControlFromHandle(c.Handle()), &c);
    EXPECT_EQ(form->ControlCount(), 1);
  }
}

TEST_F(ComboBoxOnForm, StyleRecreatesKeepingTypedText) {
  TComboBox c;
  Show(c, {"one"});
  c.Text("typed");
  // The typed text belongs to no line, so it cannot be restored by way of the selection and has to
  // be carried over by itself.
  c.Style(csSimple);
  EXPECT_EQ(WindowText(c.Handle()), "typed");
  EXPECT_EQ(SendMessageA(c.Handle(), CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ComboBoxOnForm, SortedOnAWindowResortsAndKeepsTheSelectedLine) {
  TComboBox c;
  c.Style(csDropDownList);
  Show(c, {"pear", "apple", "fig"});
  // Selects "pear" at index 0. Sorting moves that line to index 2, and the selection has to follow
  // the line: keeping the index would leave "apple" selected.
  c.ItemIndex(0);
  c.Sorted(-1);
  EXPECT_NE(StyleOf(c.Handle()) & CBS_SORT, 0u);
  EXPECT_EQ(ControlLines(c.Handle()), (Lines{"apple", "fig", "pear"}));
  EXPECT_EQ(ItemLines(c.Items), ControlLines(c.Handle()));
  EXPECT_EQ(c.ItemIndex(), 2);
  EXPECT_EQ(c.Text(), "pear");
  // A line added to a sorted list goes to its sorted place, here index 1, and Items must put it
  // there too instead of at the end.
  c.Items.Add("banana");
  EXPECT_EQ(ControlLines(c.Handle()), (Lines{"apple", "banana", "fig", "pear"}));
  EXPECT_EQ(ItemLines(c.Items), ControlLines(c.Handle()));
  // Turning sorting off leaves the present order alone and affects later additions: "aaa" would
  // sort first but is now appended.
  c.Sorted(0);
  EXPECT_EQ(StyleOf(c.Handle()) & CBS_SORT, 0u);
  c.Items.Add("aaa");
  EXPECT_EQ(ControlLines(c.Handle()).back(), "aaa");
}

// The bytes reach the control unchanged (the test program runs in the system code page).
TEST_F(ComboBoxOnForm, LinesKeepTheirUtf8Bytes) {
  TComboBox c;
  // Characters of two, three and four bytes, so that a conversion or a length counted in
  // characters would show.
  Show(c, {"Caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"});
  EXPECT_EQ(ControlLines(c.Handle()), (Lines{"Caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"}));
}

TEST_F(ComboBoxOnForm, ColorAnswersTheControlColourMessages) {
  TComboBox c;
  c.Color(RGB(10, 20, 30));
  c.Font.Color(RGB(200, 100, 50));
  Show(c, {"one"});
  HDC dc = GetDC(c.Handle());
  for (UINT message : {WM_CTLCOLORLISTBOX, WM_CTLCOLOREDIT}) {
    // Reset in each pass, so that the colour set in answer to the first message cannot make the
    // check of the second one pass.
    SetBkColor(dc, RGB(0, 0, 0));
    // The parent reflects the message of the control itself.
    EXPECT_EQ(SendMessageA(form.Handle(), message, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(c.Handle())),
              reinterpret_cast<LRESULT>(c.BrushHandle()));
    EXPECT_EQ(GetBkColor(dc), RGB(10, 20, 30));
    EXPECT_EQ(GetTextColor(dc), RGB(200, 100, 50));
  }
  // The control's own edit asks the control.
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(c.Handle(), &info));
  SetBkColor(dc, RGB(0, 0, 0));
  // This one goes to the combo box and not to the form, because the edit is the combo box's child
  // and a control sends its colour message to its own parent.
  EXPECT_EQ(SendMessageA(c.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(info.hwndItem)),
            reinterpret_cast<LRESULT>(c.BrushHandle()));
  EXPECT_EQ(GetBkColor(dc), RGB(10, 20, 30));
  ReleaseDC(c.Handle(), dc);
}

TEST(ComboBoxRunTime, CreatedUnderItsClassNameGetsALiveObject) {
  ShownForm form;
  // Must be in place before CreateChild, and stays until the end of the test. No TComboBox is
  // constructed here by hand: the object is found through the window's handle.
  RunTimeCreationScope on;
  HWND window =
      CreateChild("TComboBox", form.Handle(), "",
                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 120, 200);
  ASSERT_NE(window, nullptr);
  auto* c = static_cast<TComboBox*>(ControlFromHandle(window));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Handle(), window);
  EXPECT_EQ(c->Style(), csDropDownList);
  EXPECT_EQ(c->Sorted(), -1);
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(c->Font.Handle()));
  // Nobody set DropDownCount on this object, so this checks that the default of 8 also reaches a
  // window that was created from outside.
  EXPECT_EQ(DroppedLines(window), 8);
  c->Items.Add("b");
  c->Items.Add("a");
  EXPECT_EQ(ControlLines(window), (Lines{"a", "b"}));
  EXPECT_EQ(ItemLines(c->Items), (Lines{"a", "b"}));
  c->ItemIndex(1);
  EXPECT_EQ(WindowText(window), "b");
  for (const std::string& line : kMany) c->Items.Add(line);
  // The object ends with its window, so c is not touched from here on and the rest is checked
  // through the form.
  DestroyWindow(window);
  EXPECT_EQ(form->ControlCount(), 0);
}

// --- events ------------------------------------------------------------------------------------

// CB_SETCURSEL changes the selection silently; the notification the system sends on a real
// selection then raises OnSelect and OnChange, which see the new line as the text.
TEST_F(ComboBoxOnForm, SelectionNotificationRaisesSelectThenChange) {
  for (int style : {csDropDown, csSimple, csDropDownList}) {
    SCOPED_TRACE(style);
    TComboBox c;
    c.Style(style);
    Show(c, {"one", "two", "three"});
    RecordAll(c);
    SendMessageA(c.Handle(), CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(g_events.empty());
    Notify(form.Handle(), c.Handle(), CBN_SELCHANGE);
    EXPECT_EQ(g_events, (std::vector<std::string>{"select:1:two", "change:1:two"}));
  }
}

TEST_F(ComboBoxOnForm, SettersRaiseNoEvent) {
  TComboBox c;
  Show(c, {"one", "two"});
  RecordAll(c);
  c.ItemIndex(1);
  c.Text("typed");
  c.Items.Add("three");
  // Style makes a new window and fills it again, which must stay as silent as the plain setters.
  c.Style(csSimple);
  c.Sorted(-1);
  // Notifications still waiting in the queue are delivered first, since an event that came late
  // would otherwise be missed.
  PumpPending();
  EXPECT_TRUE(g_events.empty());
}

// Keys in a dropped list: the control drops, moves the selection and closes as a user sees it.
TEST_F(ComboBoxOnForm, KeysInADroppedListSelect) {
  for (int style : {csDropDownList, csDropDown}) {
    SCOPED_TRACE(style);
    TComboBox c;
    c.Style(style);
    c.Height(150);
    Show(c, {"one", "two", "three"});
    c.ItemIndex(0);
    RecordAll(c);
    c.SetFocus();
    // A drop-down list takes the focus itself, while a drop-down hands it to its child edit. The
    // keys are posted to whichever window has it, as real keys would be.
    const HWND focus = GetFocus();
    ASSERT_TRUE(focus == c.Handle() || IsChild(c.Handle(), focus));
    c.DroppedDown(-1);
    EXPECT_EQ(c.DroppedDown(), -1);
    PostMessageA(focus, WM_KEYDOWN, VK_DOWN, 0);
    // The two top bits say that the key was down before and is now being released, as they do in a
    // real WM_KEYUP.
    PostMessageA(focus, WM_KEYUP, VK_DOWN, 0xC0000000);
    // Posted keys take effect when the message loop runs, so the test pumps until the selection
    // has moved before it sends Enter.
    EXPECT_TRUE(PumpUntil([&] { return c.ItemIndex() == 1; }));
    PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 0);
    PostMessageA(focus, WM_KEYUP, VK_RETURN, 0xC0000000);
    EXPECT_TRUE(PumpUntil([&] { return c.DroppedDown() == 0; }));
    PumpPending();
    EXPECT_EQ(c.ItemIndex(), 1);
    EXPECT_EQ(c.Text(), "two");
    // The first and the last event are fixed, and the selection has to be somewhere in between.
    // The exact list is left open, because the kinds need not raise the same number of events on
    // the way.
    ASSERT_GE(g_events.size(), 3u);
    EXPECT_EQ(g_events.front(), "dropdown:0:one");
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "select:1:two"), g_events.end());
    EXPECT_EQ(g_events.back(), "closeup:1:two");
  }
}

// Keys with the list closed select too (a drop-down list moves on the arrow keys).
TEST_F(ComboBoxOnForm, ArrowKeyOnAClosedDropDownListSelects) {
  TComboBox c;
  c.Style(csDropDownList);
  Show(c, {"one", "two", "three"});
  c.ItemIndex(1);
  RecordAll(c);
  c.SetFocus();
  // With no edit in this kind, the key goes straight to the combo box. Down moves from index 1 to
  // 2, which gives "three".
  PostMessageA(c.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_TRUE(PumpUntil([&] { return !g_events.empty(); }));
  EXPECT_EQ(g_events, (std::vector<std::string>{"select:2:three", "change:2:three"}));
}

// Typing into the edit raises OnChange with the new text, and no OnSelect.
TEST_F(ComboBoxOnForm, TypingRaisesChangeWithTheNewText) {
  for (int style : {csDropDown, csSimple}) {
    SCOPED_TRACE(style);
    TComboBox c;
    c.Style(style);
    Show(c, {"one"});
    RecordAll(c);
    c.SetFocus();
    const HWND edit = GetFocus();
    ASSERT_TRUE(IsChild(c.Handle(), edit));
    PostMessageA(edit, WM_CHAR, 'h', 1);
    PostMessageA(edit, WM_CHAR, 'i', 1);
    // Each character raises one event, so two are awaited. The index in them is -1, since typing
    // selects no line.
    EXPECT_TRUE(PumpUntil([&] { return g_events.size() >= 2; }));
    EXPECT_EQ(g_events, (std::vector<std::string>{"change:-1:h", "change:-1:hi"}));
  }
}

TEST_F(ComboBoxOnForm, FocusMakesItTheActiveControl) {
  TComboBox c;
  Show(c, {"one"});
  // Cleared first, so that the check below can succeed only through the focus change.
  form->ActiveControl(nullptr);
  c.SetFocus();
  PumpPending();
  EXPECT_EQ(form->ActiveControl(), &c);
}

// --- handlers that end their own combo box ------------------------------------------------------

namespace {

// The combo box a handler is expected to delete. DeleteSender sets it to null, which lets a test
// tell whether the handler ran and makes a second delete harmless.
TComboBox* g_doomed = nullptr;
int g_calls = 0;

void DeleteSender(TComboBox* sender) {
  ++g_calls;
  EXPECT_EQ(sender, g_doomed);
  delete sender;
  g_doomed = nullptr;
}

// Ends the window alone. The object goes with it where it was made at run time, which is how the
// tests use this handler.
void DestroySendersWindow(TComboBox* sender) {
  ++g_calls;
  DestroyWindow(sender->Handle());
}

// One way to raise one event: arm puts the handler on that event, then trigger brings it about.
// Both are plain function pointers, so the lambdas in the table cannot capture anything and get
// all they need as arguments.
struct LifetimeCase {
  const char* name;
  void (*arm)(TComboBox& combo, void (*handler)(TComboBox*));
  // Makes the combo box notify as the system does for a user.
  void (*trigger)(HWND form, HWND combo);
  // Whether Wine's combo box survives a raw DestroyWindow of its window inside the notification
  // (TComboBox's header: it does not for CBN_DROPDOWN and CBN_CLOSEUP).
  bool rawDestroySafe;
};

// The cases rely on a combo box with two lines and the second one selected. VK_UP then moves from
// index 1 to 0 and notifies; started from index 0 it would have nowhere to go and the handler
// would not be called.
const LifetimeCase kLifetimeCases[] = {
    {"SelectOnSelChange", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnSelect = h; },
     [](HWND form, HWND combo) { Notify(form, combo, CBN_SELCHANGE); }, true},
    {"ChangeOnSelChange", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnChange = h; },
     [](HWND form, HWND combo) { Notify(form, combo, CBN_SELCHANGE); }, true},
    // A real selection: the system combo box notifies from inside its own key handling.
    {"SelectByKey", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnSelect = h; },
     [](HWND, HWND combo) { SendMessageA(combo, WM_KEYDOWN, VK_UP, 1); }, true},
    {"ChangeByKey", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnChange = h; },
     [](HWND, HWND combo) { SendMessageA(combo, WM_KEYDOWN, VK_UP, 1); }, true},
    {"ChangeOnTyping", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnChange = h; },
     [](HWND, HWND combo) {
       COMBOBOXINFO info{};
       info.cbSize = sizeof info;
       GetComboBoxInfo(combo, &info);
       // The character is sent to the child edit, whose change the combo box passes on to its
       // parent while it is still handling the edit's notification.
       SendMessageA(info.hwndItem, WM_CHAR, 'x', 1);
     },
     true},
    {"DropDown", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnDropDown = h; },
     [](HWND, HWND combo) { SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0); }, false},
    {"CloseUp", [](TComboBox& c, void (*h)(TComboBox*)) { c.OnCloseUp = h; },
     [](HWND, HWND combo) {
       // Dropped first, because a list that is not open has nothing to close and would not notify.
       SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
       SendMessageA(combo, CB_SHOWDROPDOWN, FALSE, 0);
     },
     false},
};

}  // namespace

TEST(ComboBoxLifetime, HandlerDeletesItsComboBox) {
  ShownForm form;
  for (const LifetimeCase& test : kLifetimeCases) {
    SCOPED_TRACE(test.name);
    g_calls = 0;
    g_doomed = new TComboBox();
    g_doomed->Items.Add("one");
    g_doomed->Items.Add("two");
    g_doomed->Parent(form.get());
    // Taken before the trigger, as the object can no longer be asked for its window once the
    // handler has deleted it.
    const HWND window = g_doomed->Handle();
    SendMessageA(window, CB_SETCURSEL, 1, 0);
    test.arm(*g_doomed, &DeleteSender);
    test.trigger(form.Handle(), window);
    // The window may still exist when trigger returns and be destroyed from the message loop, so
    // the queue is emptied before IsWindow is asked.
    PumpPending();
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_doomed, nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form->ControlCount(), 0);
    // The system combo box may not go on using its state once its window is gone.
    EXPECT_TRUE(HeapsValid());
    // Does nothing when the handler ran, as the pointer is then null. If it did not run, this
    // frees the combo box so that it does not stay on the form for the next case.
    delete g_doomed;
  }
}

// A combo box made at run time, with two lines, the second selected.
TComboBox* RunTimeComboBox(HWND form) {
  const HWND window = CreateChild("TComboBox", form, "",
                                  WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, 120, 150);
  auto* c = static_cast<TComboBox*>(ControlFromHandle(window));
  if (!c) return nullptr;
  c->Items.Add("one");
  c->Items.Add("two");
  // Selects by message with no handler armed yet, so the setup adds nothing to g_calls. The second
  // line is the starting point the key cases need.
  SendMessageA(window, CB_SETCURSEL, 1, 0);
  return c;
}

TEST(ComboBoxLifetime, HandlerEndsARunTimeComboBox) {
  ShownForm form;
  RunTimeCreationScope on;
  const struct {
    const char* how;
    void (*handler)(TComboBox*);
  } kEnds[] = {{"delete", &DeleteSender}, {"DestroyWindow", &DestroySendersWindow}};
  for (const auto& end : kEnds) {
    for (const LifetimeCase& test : kLifetimeCases) {
      // Leaves out the raw DestroyWindow for the drop-down and close-up cases: 2 ends with 7 cases
      // each make 14 pairs, of which 12 run. Deletion through the object is still tried with all
      // 7.
      if (end.handler == &DestroySendersWindow && !test.rawDestroySafe) continue;
      SCOPED_TRACE(std::string(end.how) + " " + test.name);
      g_calls = 0;
      TComboBox* c = RunTimeComboBox(form.Handle());
      ASSERT_NE(c, nullptr);
      g_doomed = c;
      const HWND window = c->Handle();
      // Set up while the object is alive. Afterwards c may not be dereferenced, and the watch is
      // what can still tell whether it is gone.
      TControlWatch watch(c);
      test.arm(*c, end.handler);
      test.trigger(form.Handle(), window);
      PumpPending();
      EXPECT_EQ(g_calls, 1);
      EXPECT_FALSE(watch.Alive());
      EXPECT_FALSE(IsWindow(window));
      EXPECT_EQ(form->ControlCount(), 0);
      EXPECT_TRUE(HeapsValid());
    }
  }
}

// Library operations that end the window inside the combo box's own notification: deleting the
// form that holds it, and re-creating it (Style). The window the system combo box is still using
// is hidden at once and destroyed from the message loop.
TEST(ComboBoxLifetime, HandlerEndsTheWindowThroughTheLibrary) {
  // Static so that the handler below can reach it without a capture, which a plain function
  // pointer does not allow.
  static TForm* g_form;
  const struct {
    const char* how;
    void (*handler)(TComboBox*);
  } kEnds[] = {
      {"delete the form",
       [](TComboBox*) {
         ++g_calls;
         delete g_form;
         g_form = nullptr;
       }},
      {"Style",
       [](TComboBox* c) {
         ++g_calls;
         c->Style(csSimple);
       }},
  };
  for (const auto& end : kEnds) {
    for (const LifetimeCase& test : kLifetimeCases) {
      SCOPED_TRACE(std::string(end.how) + " " + test.name);
      g_calls = 0;
      // Made with new and not as a ShownForm, because one of the handlers deletes it.
      g_form = new TForm();
      g_form->CreateWnd();
      ShowWindow(g_form->Handle(), SW_SHOW);
      const HWND formWindow = g_form->Handle();
      // A local object that outlives its form in the first end: deleting the form takes the window
      // away, while the combo box itself lives until the end of the round.
      TComboBox combo;
      combo.Items.Add("one");
      combo.Items.Add("two");
      combo.Parent(g_form);
      const HWND window = combo.Handle();
      SendMessageA(window, CB_SETCURSEL, 1, 0);
      test.arm(combo, end.handler);
      test.trigger(formWindow, window);
      // Checked before the queue is pumped, since being hidden may not wait for the message loop.
      // That the window is gone is checked after pumping.
      EXPECT_FALSE(IsWindowVisible(window));
      PumpPending();
      EXPECT_EQ(g_calls, 1);
      EXPECT_FALSE(IsWindow(window));
      EXPECT_TRUE(HeapsValid());
      // Tells the two ends apart: the form is still there after Style, and only then must the
      // combo box have a new window with its kind and its two lines.
      if (IsWindow(formWindow)) {
        EXPECT_NE(combo.Handle(), nullptr);
        EXPECT_EQ(combo.Style(), csSimple);
        EXPECT_EQ(SendMessageA(combo.Handle(), CB_GETCOUNT, 0, 0), 2);
        // Taken off the form before the form is deleted, so that the combo box, destroyed later at
        // the end of the round, no longer has a parent that is gone.
        combo.Parent(nullptr);
        delete g_form;
      }
    }
  }
}

// OnSelect ends the combo box: OnChange, raised after it for the same notification, is not.
TEST(ComboBoxLifetime, ChangeIsNotRaisedAfterSelectDeletedTheComboBox) {
  ShownForm form;
  g_calls = 0;
  g_doomed = new TComboBox();
  g_doomed->Items.Add("one");
  g_doomed->Parent(form.get());
  const HWND window = g_doomed->Handle();
  SendMessageA(window, CB_SETCURSEL, 0, 0);
  g_doomed->OnSelect = &DeleteSender;
  // Both handlers are stored in the object that OnSelect deletes, so the code that raises them has
  // to notice the deletion before it looks for OnChange.
  g_doomed->OnChange = [](TComboBox*) { ADD_FAILURE() << "OnChange of a deleted combo box"; };
  Notify(form.Handle(), window, CBN_SELCHANGE);
  EXPECT_EQ(g_calls, 1);
  PumpPending();
  EXPECT_FALSE(IsWindow(window));
}
