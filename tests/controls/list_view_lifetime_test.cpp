// A handler of each TListView event deletes the list view while the system list view is still
// handling the input that raised it; nothing may touch the freed object afterwards (run on the
// page-protecting allocator, where such a read faults at once).
#include <gtest/gtest.h>

#include <string>

#include "core/control_watch.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

// The handlers below capture nothing, so they reach the list view under test through this global.
TListView* g_victim = nullptr;

// Clearing the pointer makes a second event harmless: deleting null does nothing.
void Kill() {
  delete g_victim;
  g_victim = nullptr;
}

// Centre of the row's label in client coordinates: a label from x 0 to 80 gives 40.
POINT RowPoint(HWND listView, int row) {
  RECT rect{};
  // LVM_GETITEMRECT reads left as the choice of rectangle before overwriting it with the result,
  // so it is set first.
  rect.left = LVIR_LABEL;
  SendMessageA(listView, LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&rect));
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Posted, not sent: the handler then runs from the message loop, inside the control's own input
// handling.
void Post(HWND w, UINT message, WPARAM wParam, POINT p) {
  PostMessageA(w, message, wParam, MAKELPARAM(p.x, p.y));
}

void PostKey(HWND w, WPARAM key) {
  PostMessageA(w, WM_KEYDOWN, key, 1);
  PostMessageA(w, WM_KEYUP, key, 0xC0000001);
}

// The release is queued before the press is handled, because the system list view waits for it in
// a loop of its own during the press.
void ClickRow(HWND w) {
  Post(w, WM_LBUTTONDOWN, MK_LBUTTON, RowPoint(w, 1));
  Post(w, WM_LBUTTONUP, 0, RowPoint(w, 1));
}

// The input step gets the window, not the object, since the object may be gone before the step has
// finished.
struct Path {
  const char* name;
  void (*arm)(TListView*);
  void (*input)(HWND);
};

const Path kPaths[] = {
    {"OnChange by a click",
     [](TListView* lv) { lv->OnChange = [](TListView*, TListViewItem*, int, UINT) { Kill(); }; },
     &ClickRow},
    {"OnSelectItem by a click",
     [](TListView* lv) { lv->OnSelectItem = [](TListView*, TListViewItem*, int) { Kill(); }; },
     &ClickRow},
    {"OnItemChecked by Space",
     [](TListView* lv) {
       // Space toggles the focused row, so check boxes and focus come first. The handler is set
       // last, so that this preparation cannot set it off.
       lv->Checkboxes(-1);
       lv->ItemFocused(lv->Item(0));
       lv->OnItemChecked = [](TListView*, TListViewItem*, int) { Kill(); };
     },
     [](HWND w) { PostKey(w, VK_SPACE); }},
    {"OnDblClick", [](TListView* lv) { lv->OnDblClick = [](TListView*) { Kill(); }; },
     [](HWND w) {
       // Posted messages are not turned into double clicks by the system, so the second press is
       // posted as WM_LBUTTONDBLCLK after a whole click.
       ClickRow(w);
       Post(w, WM_LBUTTONDBLCLK, MK_LBUTTON, RowPoint(w, 1));
       Post(w, WM_LBUTTONUP, 0, RowPoint(w, 1));
     }},
    {"OnItemActivate by Enter",
     [](TListView* lv) {
       lv->ItemIndex(0);
       lv->OnItemActivate = [](TListView*, TListViewItem*, int) { Kill(); };
     },
     [](HWND w) { PostKey(w, VK_RETURN); }},
    {"OnColumnClick with AutoSort",
     [](TListView* lv) {
       // With AutoSort on, the click that runs the deleting handler also calls for a sort.
       lv->AutoSort(-1);
       lv->OnColumnClick = [](TListView*, int) { Kill(); };
     },
     [](HWND w) {
       HWND header = reinterpret_cast<HWND>(SendMessageA(w, LVM_GETHEADER, 0, 0));
       // Header coordinates: x 10 lies inside the first column, 80 wide, and clear of its divider.
       Post(header, WM_LBUTTONDOWN, MK_LBUTTON, POINT{10, 5});
       Post(header, WM_LBUTTONUP, 0, POINT{10, 5});
     }},
    {"OnContextPopup by a right click",
     [](TListView* lv) { lv->OnContextPopup = [](TListView*, int, int, int*) { Kill(); }; },
     [](HWND w) {
       Post(w, WM_RBUTTONDOWN, MK_RBUTTON, RowPoint(w, 1));
       Post(w, WM_RBUTTONUP, 0, RowPoint(w, 1));
     }},
    {"OnContextPopup by the key",
     [](TListView* lv) { lv->OnContextPopup = [](TListView*, int, int, int*) { Kill(); }; },
     [](HWND w) { PostKey(w, VK_APPS); }},
    {"OnKeyDown", [](TListView* lv) { lv->OnKeyDown = [](TListView*, WORD*, int) { Kill(); }; },
     [](HWND w) { PostKey(w, VK_DOWN); }},
    {"OnEdited by Enter in the editor",
     [](TListView* lv) {
       lv->OnEdited = [](TListView*, TListViewItem*, std::string*, int*) { Kill(); };
     },
     [](HWND w) {
       // Sent, because the result is the editor's handle; Enter then goes to the editor, not to
       // the list view.
       HWND editor = reinterpret_cast<HWND>(SendMessageA(w, LVM_EDITLABELA, 0, 0));
       SetWindowTextA(editor, "new");
       PostKey(editor, VK_RETURN);
     }},
    {"popup menu entry",
     [](TListView* lv) {
       // Static, because the menu is given its address and the keys are handled after this
       // function has returned.
       static TMenuItem entry;
       entry.Caption("Kill");
       entry.Command(6101);
       entry.OnClick = [](TMenuItem*) { Kill(); };
       lv->PopupMenu.Add(&entry);
     },
     [](HWND w) {
       // Down and Enter must be queued already: the open menu runs its own message loop, which
       // takes them to select and choose the entry.
       PostKey(w, VK_APPS);
       PostMessageA(w, WM_KEYDOWN, VK_DOWN, 0);
       PostMessageA(w, WM_KEYDOWN, VK_RETURN, 0);
     }},
};

}  // namespace

TEST(ListViewEventLifetime, HandlerMayDeleteTheListView) {
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    ShownForm form;
    g_victim = new TListView();
    g_victim->ViewStyle(2);
    g_victim->ReadOnly(0);
    g_victim->Parent(form.get());
    g_victim->AddColumn("Name", 80, 0);
    g_victim->AddColumn("Size", 60, 0);
    // The captions start unsorted, so AutoSort has rows to move; AddItem's result tells AddSubItem
    // which row to extend.
    for (const char* name : {"b", "a", "c"}) g_victim->AddSubItem(g_victim->AddItem(name), name);
    SetFocus(g_victim->Handle());
    PumpPending();
    // Armed after the pending messages are gone, so that events from the set-up do not end the
    // list view early.
    path.arm(g_victim);
    // Handle and watch are taken while the object lives; afterwards they tell separately whether
    // object and window are gone.
    HWND window = g_victim->Handle();
    TControlWatch watch(g_victim);
    path.input(window);
    EXPECT_TRUE(PumpUntil([&] { return !watch.Alive(); }, 2000));
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, 2000));
    PumpPending();
    // Reached with a living object when the input did not raise the event; it is freed here so the
    // next path starts afresh.
    if (watch.Alive()) delete g_victim;
    g_victim = nullptr;
  }
}

// Virtual mode: OnData and OnDataFind handlers that delete the list view.
TEST(ListViewEventLifetime, DataHandlersMayDeleteTheListView) {
  const struct {
    const char* name;
    void (*arm)(TListView*);
    void (*input)(HWND);
  } cases[] = {
      {"OnData while painting",
       [](TListView* lv) { lv->OnData = [](TListView*, int, int, std::string*, int*) { Kill(); }; },
       [](HWND w) {
         // UpdateWindow sends WM_PAINT directly, so the deletion happens inside this call, in the
         // middle of painting.
         InvalidateRect(w, nullptr, TRUE);
         UpdateWindow(w);
       }},
      {"OnDataFind by typing",
       [](TListView* lv) {
         // Painting may ask for text before the key arrives, so this handler answers normally and
         // leaves the deletion to OnDataFind.
         lv->OnData = [](TListView*, int index, int, std::string* text, int*) {
           *text = "row " + std::to_string(index);
         };
         lv->OnDataFind = [](TListView*, const std::string&, int, int*) { Kill(); };
       },
       [](HWND w) { PostMessageA(w, WM_CHAR, 'r', 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShownForm form;
    g_victim = new TListView();
    g_victim->ViewStyle(2);
    // Set before Parent, because OwnerData is refused once there is a window.
    g_victim->OwnerData(-1);
    g_victim->AddColumn("Name", 80, 0);
    g_victim->Parent(form.get());
    g_victim->ItemCount(50);
    SetFocus(g_victim->Handle());
    PumpPending();
    c.arm(g_victim);
    HWND window = g_victim->Handle();
    TControlWatch watch(g_victim);
    c.input(window);
    EXPECT_TRUE(PumpUntil([&] { return !watch.Alive(); }, 2000));
    // The window closes once the control's own handling is over.
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); }, 2000));
    if (watch.Alive()) delete g_victim;
    g_victim = nullptr;
  }
}
