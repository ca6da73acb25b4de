// TListBox against the real "ListBox" class: defaults, properties before and after the window
// exists read back from the control, run-time creation, the events of real notifications, and
// handlers that end their own list box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/list_box.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

using Lines = std::vector<std::string>;

// Asks the window itself rather than Items, so a comparison shows what the control holds and not
// what the object remembers. LB_GETTEXT takes no buffer size, so the lines used in these tests
// must stay shorter than 256 characters.
Lines ControlLines(HWND list) {
  Lines lines;
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[256] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    lines.push_back(text);
  }
  return lines;
}

// The selected lines as the control says (LB_GETSEL of each).
std::vector<int> ControlSelection(HWND list) {
  std::vector<int> selected;
  const int n = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  // LB_GETSEL answers for single and extended selection alike, while LB_GETSELCOUNT fails on a
  // single-selection list. Comparing with > 0 also keeps LB_ERR, which is -1, from counting as
  // selected.
  for (int i = 0; i < n; ++i)
    if (SendMessageA(list, LB_GETSEL, i, 0) > 0) selected.push_back(i);
  return selected;
}

DWORD StyleOf(HWND window) {
  return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

// Imitates what a system control sends its parent: the control's id in the low word, the
// notification code in the high word and the window in lParam. SendMessage is synchronous, so an
// event it raises has already been recorded on return.
void Notify(HWND form, HWND control, UINT code) {
  SendMessageA(form, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
               reinterpret_cast<LPARAM>(control));
}

// The client point of a line's middle (LB_GETITEMRECT), as mouse lParam.
LPARAM PointOf(HWND list, int index) {
  // The rectangle is in client coordinates and follows the current scroll position, so the line
  // must be in view for a mouse message at this point to hit it. A rectangle from (0, 13) to (100,
  // 26) gives the point (50, 19).
  RECT rect{};
  SendMessageA(list, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
  return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

std::vector<std::string> g_events;

// Clears the log first, so call it after the set-up and before the input under test. Each entry
// holds the ItemIndex read inside the handler, so "click:3" also shows that the selection had
// already changed when the event ran.
void RecordAll(TListBox& list) {
  g_events.clear();
  list.OnClick = [](TListBox* s) { g_events.push_back("click:" + std::to_string(s->ItemIndex())); };
  list.OnDblClick = [](TListBox* s) {
    g_events.push_back("dblclick:" + std::to_string(s->ItemIndex()));
  };
}

const Lines kFive = {"one", "two", "three", "four", "five"};

// The form belongs to the fixture, so a list box local to a test body is destroyed before the form
// that holds it.
class ListBoxOnForm : public testing::Test {
 protected:
  // The lines are added before the parent is given, so they have to travel through window
  // creation. A failed ASSERT here leaves only this helper, not the test that called it.
  void Show(TListBox& list, const Lines& lines) {
    for (const std::string& line : lines) list.Items.Add(line);
    list.Parent(form.get());
    ASSERT_NE(list.Handle(), nullptr);
  }
  ShownForm form;
};

}  // namespace

TEST(ListBox, Defaults) {
  TListBox l;
  EXPECT_EQ(TListBox::TypeName(), "TListBox");
  EXPECT_EQ(l.ClassName(), "TListBox");
  EXPECT_EQ(l.ClassAncestor(), "ListBox");
  EXPECT_EQ(l.Style(), static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL |
                                          LBS_NOTIFY | LBS_NOINTEGRALHEIGHT));
  EXPECT_EQ(l.ExStyle(), static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(l.Width(), 121);
  EXPECT_EQ(l.Height(), 97);
  EXPECT_EQ(l.TabStop(), -1);
  EXPECT_EQ(l.Color(), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(l.Items.Count(), 0);
  // -1 stands for no selection, the same value as LB_ERR from LB_GETCURSEL. Asking for a line that
  // does not exist, as Selected(0) does on this empty list, answers 0.
  EXPECT_EQ(l.ItemIndex(), -1);
  EXPECT_EQ(l.MultiSelect(), 0);
  EXPECT_EQ(l.Sorted(), 0);
  EXPECT_EQ(l.SelCount(), 0);
  EXPECT_EQ(l.TopIndex(), 0);
  EXPECT_EQ(l.Selected(0), 0);
}

TEST_F(ListBoxOnForm, WindowTakesTheDefaults) {
  TListBox l;
  Show(l, {});
  // The mask leaves out the bits this test does not care about; of the three kept, LBS_NOTIFY
  // alone may be set.
  EXPECT_EQ(StyleOf(l.Handle()) & (LBS_NOTIFY | LBS_EXTENDEDSEL | LBS_SORT),
            static_cast<DWORD>(LBS_NOTIFY));
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessageA(l.Handle(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(l.Font.Handle()));
}

// Properties given before the window exists reach the control when it is created.
TEST_F(ListBoxOnForm, PropertiesGivenBeforeTheWindowReachIt) {
  {
    TListBox l;
    // Kept low so that the five lines do not fit. A list box whose lines all fit does not scroll,
    // and the top index of 2 could not be reached.
    l.Height(30);
    for (const std::string& line : kFive) l.Items.Add(line);
    l.ItemIndex(3);
    EXPECT_EQ(l.Selected(3), -1);
    EXPECT_EQ(l.SelCount(), 1);
    l.TopIndex(2);
    Show(l, {});
    EXPECT_EQ(ControlLines(l.Handle()), kFive);
    EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageA(l.Handle(), LB_GETTOPINDEX, 0, 0), 2);
  }
  {
    TListBox l;
    l.MultiSelect(-1);
    for (const std::string& line : kFive) l.Items.Add(line);
    l.Selected(1, -1);
    l.Selected(4, -1);
    l.Selected(2, -1);
    l.Selected(2, 0);
    EXPECT_EQ(l.SelCount(), 2);
    Show(l, {});
    EXPECT_NE(StyleOf(l.Handle()) & LBS_EXTENDEDSEL, 0u);
    EXPECT_EQ(ControlSelection(l.Handle()), (std::vector<int>{1, 4}));
    EXPECT_EQ(SendMessageA(l.Handle(), LB_GETSELCOUNT, 0, 0), 2);
  }
}

TEST_F(ListBoxOnForm, PropertiesWrittenToTheWindow) {
  TListBox l;
  l.Height(40);
  Show(l, kFive);
  l.ItemIndex(2);
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0), 2);
  l.Selected(4, -1);
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0), 4);
  EXPECT_EQ(l.SelCount(), 1);
  l.Selected(4, 0);
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(l.SelCount(), 0);
  l.TopIndex(3);
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETTOPINDEX, 0, 0), 3);
  // Read from the control, whoever changed it.
  SendMessageA(l.Handle(), LB_SETCURSEL, 1, 0);
  EXPECT_EQ(l.ItemIndex(), 1);
  EXPECT_EQ(l.Selected(1), -1);
  SendMessageA(l.Handle(), LB_SETTOPINDEX, 1, 0);
  EXPECT_EQ(l.TopIndex(), 1);
}

TEST_F(ListBoxOnForm, MultiSelectOnTheWindow) {
  TListBox l;
  l.MultiSelect(-1);
  Show(l, kFive);
  l.Selected(0, -1);
  l.Selected(3, -1);
  EXPECT_EQ(ControlSelection(l.Handle()), (std::vector<int>{0, 3}));
  EXPECT_EQ(l.SelCount(), 2);
  l.ItemIndex(2);
  EXPECT_EQ(ControlSelection(l.Handle()), (std::vector<int>{2}));
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCARETINDEX, 0, 0), 2);
  EXPECT_EQ(l.ItemIndex(), 2);
  // -1 is a valid value that clears the selection, unlike the other negative index tried in
  // OutOfRangeChangesNothing.
  l.ItemIndex(-1);
  EXPECT_EQ(l.SelCount(), 0);
  EXPECT_EQ(l.ItemIndex(), -1);
}

TEST_F(ListBoxOnForm, OutOfRangeChangesNothing) {
  TListBox l;
  Show(l, {"one", "two"});
  l.ItemIndex(1);
  // With two lines, 2 is the first index past the end. The negative case is -2 because -1 means no
  // selection to ItemIndex.
  for (int bad : {2, -2, 50}) {
    l.ItemIndex(bad);
    l.Selected(bad, -1);
    l.TopIndex(bad);
    EXPECT_EQ(SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0), 1) << bad;
    EXPECT_EQ(l.Selected(bad), 0) << bad;
  }
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETTOPINDEX, 0, 0), 0);
}

// Switching MultiSelect re-creates the window (the system reads the bit at creation only),
// keeping lines and selection.
TEST_F(ListBoxOnForm, MultiSelectRecreatesKeepingLinesAndSelection) {
  TListBox l;
  Show(l, kFive);
  l.ItemIndex(3);
  // Saved because Handle() answers with the new window once MultiSelect has been switched.
  HWND old = l.Handle();
  l.MultiSelect(-1);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_NE(StyleOf(l.Handle()) & LBS_EXTENDEDSEL, 0u);
  EXPECT_EQ(ControlLines(l.Handle()), kFive);
  EXPECT_EQ(ControlSelection(l.Handle()), (std::vector<int>{3}));
  EXPECT_EQ(ControlFromHandle(l.Handle()), &l);
  l.Selected(1, -1);
  old = l.Handle();
  l.MultiSelect(0);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_EQ(StyleOf(l.Handle()) & LBS_EXTENDEDSEL, 0u);
  EXPECT_EQ(ControlLines(l.Handle()), kFive);
  // LB_ERR confirms that the new window is a single-selection one, where this message does not
  // apply. SelCount must still answer 1.
  EXPECT_EQ(SendMessageA(l.Handle(), LB_GETSELCOUNT, 0, 0), LB_ERR);
  EXPECT_EQ(l.SelCount(), 1);
  EXPECT_EQ(l.ItemIndex(), SendMessageA(l.Handle(), LB_GETCURSEL, 0, 0));
  // Which of the two lines survives is left open: 1 and 3 both pass, while 0 and -1 fail.
  EXPECT_GE(l.ItemIndex(), 1);
  // The old window's end and the new one's creation must leave the list box registered with the
  // form exactly once.
  EXPECT_EQ(form->ControlCount(), 1);
}

TEST_F(ListBoxOnForm, SortedRecreatesAndKeepsTheSelectedLines) {
  TListBox l;
  l.MultiSelect(-1);
  Show(l, {"pear", "apple", "fig", "apple"});
  l.Selected(0, -1);
  l.Selected(3, -1);
  // Sorting moves the lines, so the selection has to follow the text and not the index: "pear"
  // goes from 0 to 3. The two "apple" lines look alike once sorted, and the first of them, at 0,
  // is the one expected to be selected.
  l.Sorted(-1);
  EXPECT_NE(StyleOf(l.Handle()) & LBS_SORT, 0u);
  EXPECT_EQ(ControlLines(l.Handle()), (Lines{"apple", "apple", "fig", "pear"}));
  EXPECT_EQ(l.Items.Strings(3), "pear");
  // One "apple" and the "pear" stay selected.
  EXPECT_EQ(ControlSelection(l.Handle()), (std::vector<int>{0, 3}));
}

TEST(ListBoxRunTime, CreatedUnderItsClassNameGetsALiveObject) {
  ShownForm form;
  RunTimeCreationScope on;
  // No property is written here: Sorted and MultiSelect must answer -1 from the style bits given
  // at creation.
  HWND window = CreateChild("TListBox", form.Handle(), "",
                            WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_SORT | LBS_EXTENDEDSEL);
  ASSERT_NE(window, nullptr);
  auto* l = static_cast<TListBox*>(ControlFromHandle(window));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Handle(), window);
  EXPECT_EQ(l->Sorted(), -1);
  EXPECT_EQ(l->MultiSelect(), -1);
  EXPECT_EQ(form->ControlCount(), 1);
  EXPECT_EQ(SendMessageA(window, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(l->Font.Handle()));
  // Added in reverse order, so that the control's own sorting shows. Index 1, selected below, is
  // therefore "b", the line added first.
  l->Items.Add("b");
  l->Items.Add("a");
  EXPECT_EQ(ControlLines(window), (Lines{"a", "b"}));
  l->Selected(1, -1);
  EXPECT_EQ(ControlSelection(window), (std::vector<int>{1}));
  // The object goes with its window, so `l` must not be used after this; the form's count shows
  // that it has gone.
  DestroyWindow(window);
  EXPECT_EQ(form->ControlCount(), 0);
}

// --- events ------------------------------------------------------------------------------------

TEST_F(ListBoxOnForm, SelectionNotificationRaisesClick) {
  TListBox l;
  Show(l, kFive);
  RecordAll(l);
  SendMessageA(l.Handle(), LB_SETCURSEL, 2, 0);
  l.ItemIndex(3);
  EXPECT_TRUE(g_events.empty());
  Notify(form.Handle(), l.Handle(), LBN_SELCHANGE);
  EXPECT_EQ(g_events, (std::vector<std::string>{"click:3"}));
}

// The user's own input: the system list box notifies, the parent reflects, the events follow.
TEST_F(ListBoxOnForm, MouseAndKeysRaiseTheEvents) {
  struct Case {
    const char* name;
    void (*input)(HWND list);
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"click",
       [](HWND list) {
         // Posted, not sent, so that the messages pass through the queue in order as real input
         // does. The point is worked out when posting, before any of them is handled.
         PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(list, 2));
         PostMessageA(list, WM_LBUTTONUP, 0, PointOf(list, 2));
       },
       {"click:2"}},
      {"double click",
       [](HWND list) {
         PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(list, 1));
         PostMessageA(list, WM_LBUTTONUP, 0, PointOf(list, 1));
         // The second press of a double click arrives as WM_LBUTTONDBLCLK in place of another
         // WM_LBUTTONDOWN, and the expected events are one click followed by one double click.
         PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, PointOf(list, 1));
         PostMessageA(list, WM_LBUTTONUP, 0, PointOf(list, 1));
       },
       {"click:1", "dblclick:1"}},
      {"arrow down", [](HWND list) { PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1); }, {"click:1"}},
      {"end", [](HWND list) { PostMessageA(list, WM_KEYDOWN, VK_END, 1); }, {"click:4"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TListBox l;
    Show(l, kFive);
    l.ItemIndex(0);
    RecordAll(l);
    l.SetFocus();
    test.input(l.Handle());
    // Waits for as many events as expected; the pump that follows handles whatever is still
    // queued, so a surplus event would show up in the comparison.
    EXPECT_TRUE(PumpUntil([&] { return g_events.size() >= test.events.size(); }));
    PumpPending();
    EXPECT_EQ(g_events, test.events);
  }
}

TEST_F(ListBoxOnForm, FocusMakesItTheActiveControl) {
  TListBox l;
  Show(l, kFive);
  // Cleared first, so that the check can pass only if SetFocus made the list box active again.
  form->ActiveControl(nullptr);
  l.SetFocus();
  EXPECT_EQ(form->ActiveControl(), &l);
}

TEST_F(ListBoxOnForm, ColorAnswersTheReflectedColourMessage) {
  TListBox l;
  l.Color(RGB(1, 2, 3));
  Show(l, kFive);
  HDC dc = GetDC(l.Handle());
  // Sent to the form, as the system does when a list box is about to paint. The reflected answer
  // must be the control's own brush, and the background colour must be set in the very DC passed
  // along, which is why it is released only after the check.
  EXPECT_EQ(SendMessageA(form.Handle(), WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(l.Handle())),
            reinterpret_cast<LRESULT>(l.BrushHandle()));
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  ReleaseDC(l.Handle(), dc);
}

// --- handlers that end their own list box -------------------------------------------------------

namespace {

int g_calls = 0;

void DeleteSender(TListBox* sender) {
  ++g_calls;
  delete sender;
}

// For a list box made at run time, destroying the window also frees the object, so `sender` is not
// touched after the call.
void DestroySendersWindow(TListBox* sender) {
  ++g_calls;
  DestroyWindow(sender->Handle());
}

// `arm` ties the handler to the event under test and `trigger` provides the input that raises it.
// The trigger gets the window and not the object, because the object may be gone before the
// trigger has finished.
struct LifetimeCase {
  const char* name;
  void (*arm)(TListBox& list, void (*handler)(TListBox*));
  void (*trigger)(HWND list);
};

const LifetimeCase kLifetimeCases[] = {
    {"ClickByMouse", [](TListBox& l, void (*h)(TListBox*)) { l.OnClick = h; },
     [](HWND list) {
       // Sent, not posted, so the handler runs while the system list box is still inside its own
       // message code, the hardest moment to lose its window. The release follows only if the
       // press has not already ended the window.
       SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, PointOf(list, 1));
       if (IsWindow(list)) SendMessageA(list, WM_LBUTTONUP, 0, PointOf(list, 1));
     }},
    {"ClickByKey", [](TListBox& l, void (*h)(TListBox*)) { l.OnClick = h; },
     [](HWND list) { SendMessageA(list, WM_KEYDOWN, VK_DOWN, 1); }},
    {"DblClick", [](TListBox& l, void (*h)(TListBox*)) { l.OnDblClick = h; },
     [](HWND list) {
       SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, PointOf(list, 1));
       if (IsWindow(list)) SendMessageA(list, WM_LBUTTONUP, 0, PointOf(list, 1));
     }},
};

}  // namespace

TEST(ListBoxLifetime, HandlerDeletesItsListBox) {
  ShownForm form;
  for (const LifetimeCase& test : kLifetimeCases) {
    SCOPED_TRACE(test.name);
    g_calls = 0;
    auto* l = new TListBox();
    for (const std::string& line : kFive) l->Items.Add(line);
    l->Parent(form.get());
    // Saved before the trigger, since `l` dangles once the handler has deleted it.
    const HWND window = l->Handle();
    l->SetFocus();
    test.arm(*l, &DeleteSender);
    test.trigger(window);
    // Runs the message loop before the window is checked, so that a destruction put off until then
    // has been carried out.
    PumpPending();
    EXPECT_EQ(g_calls, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form->ControlCount(), 0);
    // The system list box may not go on using its state once its window is gone.
    EXPECT_TRUE(HeapsValid());
  }
}

TEST(ListBoxLifetime, HandlerDestroysTheWindowOfARunTimeListBox) {
  ShownForm form;
  RunTimeCreationScope on;
  for (const LifetimeCase& test : kLifetimeCases) {
    SCOPED_TRACE(test.name);
    g_calls = 0;
    // LBS_NOTIFY has to be given here: without it the system list box sends its parent no
    // selection or double-click notifications, and the handler would not run.
    HWND window = CreateChild("TListBox", form.Handle(), "", WS_CHILD | WS_VISIBLE | LBS_NOTIFY);
    auto* l = static_cast<TListBox*>(ControlFromHandle(window));
    ASSERT_NE(l, nullptr);
    for (const std::string& line : kFive) l->Items.Add(line);
    SetFocus(window);
    test.arm(*l, &DestroySendersWindow);
    test.trigger(window);
    PumpPending();
    EXPECT_EQ(g_calls, 1);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form->ControlCount(), 0);
    // The system list box may not go on using its state once its window is gone.
    EXPECT_TRUE(HeapsValid());
  }
}

// A handler deleting the form that holds the list box: the form's window, still the ancestor of a
// list box inside its own code, is hidden at once and destroyed from the message loop.
TEST(ListBoxLifetime, HandlerDeletesTheFormHoldingIt) {
  // Static, so that the handler below can reach the form without a capture and still be passed as
  // a plain function pointer.
  static TForm* g_form;
  for (const LifetimeCase& test : kLifetimeCases) {
    SCOPED_TRACE(test.name);
    g_calls = 0;
    g_form = new TForm();
    g_form->CreateWnd();
    ShowWindow(g_form->Handle(), SW_SHOW);
    const HWND formWindow = g_form->Handle();
    // The list box lives on the stack and outlasts the form, so the form's end must detach it and
    // not free it; the null Parent() at the end checks this.
    TListBox l;
    for (const std::string& line : kFive) l.Items.Add(line);
    l.Parent(g_form);
    const HWND window = l.Handle();
    l.SetFocus();
    test.arm(l, [](TListBox*) {
      ++g_calls;
      delete g_form;
      g_form = nullptr;
    });
    test.trigger(window);
    // Checked before the message loop runs: the window has to be out of sight as soon as the
    // trigger returns, while its destruction is checked only after the pump.
    EXPECT_FALSE(IsWindowVisible(formWindow));
    PumpPending();
    EXPECT_EQ(g_calls, 1);
    EXPECT_FALSE(IsWindow(formWindow));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(l.Parent(), nullptr);
    EXPECT_TRUE(HeapsValid());
  }
}
