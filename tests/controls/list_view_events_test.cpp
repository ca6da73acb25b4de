// TListView's events, raised by the notifications the system list view sends for posted clicks
// and keys on its rows and header, and the popup menu shown on a right click and on the
// context-menu key. The Lifetime suite has a handler delete the list view on every event path.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/control_watch.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

std::vector<std::string> g_log;

void Log(const std::string& line) {
  g_log.push_back(line);
}

std::string Name(const TListViewItem* item) {
  return item ? item->Caption() : "null";
}

// Center of a row's label (LVM_GETITEMRECT, LVIR_LABEL), client coordinates.
POINT RowPoint(HWND listView, int row) {
  RECT rect{};
  rect.left = LVIR_LABEL;
  SendMessageA(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&rect));
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PostClick(HWND window, POINT p, UINT down = WM_LBUTTONDOWN, WPARAM keys = MK_LBUTTON) {
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
  PostMessageA(window, down, keys, MAKELPARAM(p.x, p.y));
  PostMessageA(window, down + 1, 0, MAKELPARAM(p.x, p.y));
}

void ClickRow(HWND listView, int row) {
  PostClick(listView, RowPoint(listView, row));
}

void DoubleClickRow(HWND listView, int row) {
  const POINT p = RowPoint(listView, row);
  PostClick(listView, p);
  PostMessageA(listView, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  PostMessageA(listView, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
}

// The system list view shows the context menu where the cursor is: it is put on the row first.
void RightClickRow(HWND listView, int row) {
  POINT p = RowPoint(listView, row);
  POINT screen = p;
  ClientToScreen(listView, &screen);
  SetCursorPos(screen.x, screen.y);
  PostClick(listView, p, WM_RBUTTONDOWN, MK_RBUTTON);
}

void ClickHeader(HWND listView, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageA(listView, LVM_GETHEADER, 0, 0));
  RECT rect{};
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(column),
               reinterpret_cast<LPARAM>(&rect));
  PostClick(header, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

void PostKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

// A report list view on a shown form: columns Name and Size, rows a, b, c with sizes.
struct ReportView {
  explicit ReportView(TListView* view) : lv(view) {
    lv->ViewStyle(2);
    lv->Parent(form.get());
    lv->AddColumn("Name", 80, 0);
    lv->AddColumn("Size", 60, 0);
    for (const char* name : {"a", "b", "c"}) {
      const int row = lv->AddItem(name);
      lv->AddSubItem(row, std::string(3 - row, 'x'));
    }
    SetFocus(lv->Handle());
    PumpPending();
    g_log.clear();
  }
  ShownForm form;
  TListView* lv;
};

}  // namespace

// Each real input raises its events in order, naming the row's record.
TEST(ListViewEvents, InputRaisesTheEvents) {
  TListView lv;
  lv.Checkboxes(-1);
  lv.OnChange = [](TListView*, TListViewItem* item, int index, UINT changed) {
    if (changed & LVIF_STATE) Log("change " + Name(item) + " " + std::to_string(index));
  };
  lv.OnSelectItem = [](TListView*, TListViewItem* item, int selected) {
    Log("select " + Name(item) + " " + std::to_string(selected));
  };
  lv.OnItemChecked = [](TListView* sender, TListViewItem* item, int index) {
    Log("checked " + Name(item) + " " + std::to_string(sender->Checked(index)));
  };
  lv.OnDblClick = [](TListView*) { Log("dblclick"); };
  lv.OnItemActivate = [](TListView*, TListViewItem* item, int index) {
    Log("activate " + Name(item) + " " + std::to_string(index));
  };
  lv.OnColumnClick = [](TListView*, int column) { Log("column " + std::to_string(column)); };
  lv.OnKeyDown = [](TListView*, WORD* key, int) {
    if (*key == VK_F5) Log("key F5");
  };
  ReportView view(&lv);
  HWND w = lv.Handle();

  // OnChange also reports focus changes: each case names one change line it must raise, and
  // the other events in their order.
  struct Case {
    const char* name;
    void (*input)(HWND);
    const char* change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"click on row 1", [](HWND h) { ClickRow(h, 1); }, "change b 1", {"select b -1"}},
      {"click on row 2",
       [](HWND h) { ClickRow(h, 2); },
       "change c 2",
       {"select b 0", "select c -1"}},
      {"double click on row 2",
       [](HWND h) { DoubleClickRow(h, 2); },
       nullptr,
       {"dblclick", "activate c 2"}},
      {"Enter", [](HWND h) { PostKey(h, VK_RETURN); }, nullptr, {"activate c 2"}},
      {"header click", [](HWND h) { ClickHeader(h, 1); }, nullptr, {"column 1"}},
      {"F5", [](HWND h) { PostKey(h, VK_F5); }, nullptr, {"key F5"}},
      {"space on a check box",
       [](HWND h) { PostKey(h, VK_SPACE); },
       "change c 2",
       {"checked c -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    c.input(w);
    auto others = [] {
      std::vector<std::string> seen;
      for (const std::string& line : g_log)
        if (line.rfind("change", 0) != 0) seen.push_back(line);
      return seen;
    };
    PumpUntil([&] { return others().size() >= c.expected.size(); }, 1000);
    PumpPending();
    EXPECT_EQ(others(), c.expected);
    if (c.change) {
      EXPECT_NE(std::find(g_log.begin(), g_log.end(), c.change), g_log.end());
    }
  }
}

// A key the handler sets to 0 never reaches the control: Down does not move the selection.
TEST(ListViewEvents, KeyDownHandlerMayTakeTheKey) {
  TListView lv;
  ReportView view(&lv);
  lv.ItemIndex(0);
  lv.OnKeyDown = [](TListView*, WORD* key, int) { *key = 0; };
  PostKey(lv.Handle(), VK_DOWN);
  PumpPending();
  EXPECT_EQ(lv.ItemIndex(), 0);
  lv.OnKeyDown = nullptr;
  PostKey(lv.Handle(), VK_DOWN);
  PumpUntil([&] { return lv.ItemIndex() == 1; }, 1000);
  EXPECT_EQ(lv.ItemIndex(), 1);
}

// OnEdited sees the text typed into the label editor; what it leaves reaches the record and the
// control, and a refusal keeps the old text.
TEST(ListViewEvents, EditedHandlerDecidesTheNewText) {
  TListView lv;
  lv.ReadOnly(0);
  ReportView view(&lv);
  static int accept = -1;
  static std::string replacement;
  static TListViewItem* edited = nullptr;
  lv.OnEdited = [](TListView*, TListViewItem* item, std::string* text, int* ok) {
    edited = item;
    Log("edited " + *text);
    if (!replacement.empty()) *text = replacement;
    *ok = accept;
  };
  const struct {
    const char* typed;
    int accept;
    const char* replacement;
    const char* shown;
  } cases[] = {
      {"first", -1, "", "first"}, {"second", 0, "", "first"}, {"third", -1, "changed", "changed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    accept = c.accept;
    replacement = c.replacement;
    g_log.clear();
    HWND editor = reinterpret_cast<HWND>(SendMessageA(lv.Handle(), LVM_EDITLABELA, 0, 0));
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(editor, c.typed);
    PostKey(editor, VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(editor); }, 1000));
    EXPECT_EQ(g_log, std::vector<std::string>{std::string("edited ") + c.typed});
    EXPECT_EQ(edited, lv.Item(0));
    EXPECT_EQ(CellText(lv.Handle(), 0, 0), c.shown);
    EXPECT_EQ(lv.Item(0)->Caption(), c.shown);
  }
}

namespace {

int g_chosen = 0;
std::vector<POINT> g_popups;

// A list view whose popup menu has two entries; the second counts its clicks.
struct PopupView : ReportView {
  explicit PopupView(TListView* view) : ReportView(view) {
    first.Caption("Edit");
    first.Command(6001);
    second.Caption("Delete");
    second.Command(6002);
    second.OnClick = [](TMenuItem*) { ++g_chosen; };
    lv->PopupMenu.Add(&first);
    lv->PopupMenu.Add(&second);
    lv->OnContextPopup = [](TListView*, int x, int y, int*) { g_popups.push_back(POINT{x, y}); };
    g_chosen = 0;
    g_popups.clear();
  }
  TMenuItem first, second;
};

}  // namespace

// The menu appears on a right click (at the cursor) and on the context-menu key (at the focused
// row); the keys its own loop reads choose the second entry, whose OnClick runs.
TEST(ListViewEvents, PopupMenuOnRightClickAndKey) {
  TListView lv;
  PopupView view(&lv);
  HWND w = lv.Handle();
  struct Case {
    const char* name;
    void (*input)(HWND);
  };
  const Case cases[] = {{"right click on row 1", [](HWND h) { RightClickRow(h, 1); }},
                        {"context-menu key", [](HWND h) { PostKey(h, VK_APPS); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_chosen = 0;
    g_popups.clear();
    c.input(w);
    // Read once the menu is open.
    PostMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(PumpUntil([] { return g_chosen > 0; }, 2000));
    EXPECT_EQ(g_chosen, 1);
    ASSERT_EQ(g_popups.size(), 1u);
    // Both point into row 1: the click's point, then the focused row (the click focused it).
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    SendMessageA(w, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&bounds));
    EXPECT_GE(g_popups[0].y, bounds.top);
    EXPECT_LE(g_popups[0].y, bounds.bottom);
    EXPECT_EQ(lv.ItemIndex(), 1);
    PumpPending();
  }
}

// A handled OnContextPopup keeps the menu away; without entries the message goes to the form.
TEST(ListViewEvents, HandledContextPopupShowsNoMenu) {
  TListView lv;
  PopupView view(&lv);
  lv.OnContextPopup = [](TListView*, int, int, int* handled) {
    Log("popup");
    *handled = -1;
  };
  const POINT p = RowPoint(lv.Handle(), 0);
  POINT screen = p;
  ClientToScreen(lv.Handle(), &screen);
  // Were the menu shown, its loop would take these keys and choose the entry.
  PostMessageA(lv.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(lv.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(lv.Handle(), WM_KEYDOWN, VK_RETURN, 0);
  SendMessageA(lv.Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(lv.Handle()),
               MAKELPARAM(screen.x, screen.y));
  PumpPending();
  EXPECT_EQ(g_log, std::vector<std::string>{"popup"});
  EXPECT_EQ(g_chosen, 0);
}

// The form reflects to a list view only the notifications it acts on: none while no handler is
// set (filling and selecting rows send nothing back), LVN_ITEMCHANGED once OnChange is set, and
// LVN_ENDLABELEDITA always, since the edited caption reaches the record without a handler.
TEST(ListViewEvents, OnlyTheNotificationsItActsOnComeBack) {
  TListView lv;
  ReportView view(&lv);
  HWND w = lv.Handle();
  auto select = [&](int row) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED;
    state.state = LVIS_SELECTED;
    SendMessageA(w, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  };
  MessageRecorder recorder;
  lv.AddItem("d");
  lv.AddSubItem(3, "y");
  select(0);
  EXPECT_EQ(recorder.Count(w, MSG_NOTIFY), 0);
  EXPECT_GT(recorder.Count(view.form.get()->Handle(), WM_NOTIFY), 0);

  static int s_changes;
  s_changes = 0;
  lv.OnChange = [](TListView*, TListViewItem*, int, UINT) { ++s_changes; };
  recorder.Clear();
  select(1);
  const auto reflected = recorder.To(w, MSG_NOTIFY);
  ASSERT_FALSE(reflected.empty());
  for (const SentMessage& m : reflected)
    EXPECT_EQ(m.wParam, static_cast<WPARAM>(static_cast<UINT>(LVN_ITEMCHANGED)));
  EXPECT_GT(s_changes, 0);

  lv.OnChange = nullptr;
  NMLVDISPINFOA edit{};
  edit.hdr = {w, static_cast<UINT_PTR>(GetDlgCtrlID(w)), static_cast<UINT>(LVN_ENDLABELEDITA)};
  edit.item.iItem = 0;
  edit.item.pszText = const_cast<char*>("z");
  recorder.Clear();
  EXPECT_EQ(SendMessageA(view.form.get()->Handle(), WM_NOTIFY, edit.hdr.idFrom,
                         reinterpret_cast<LPARAM>(&edit)),
            TRUE);
  EXPECT_EQ(recorder.Count(w, MSG_NOTIFY), 1);
  EXPECT_EQ(lv.Item(0)->Caption(), "z");
}
