// TListView against the real "SysListView32" class: defaults, view style and switches, image
// lists and font, the message table and the lifetime of its object.
#include <gtest/gtest.h>

#include "core/control_watch.h"
#include "graphics/icon.h"
#include "menus/menu_item.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/error_box_catcher.h"
#include "tests/support/message_recorder.h"
#include "tests/support/pump.h"

using namespace casement;
using namespace casement_test;

namespace {

HIMAGELIST ControlImages(HWND window, int kind) {
  return reinterpret_cast<HIMAGELIST>(SendMessageA(window, LVM_GETIMAGELIST, kind, 0));
}

// The image list the control should hold: the object's when it holds images, none otherwise.
HIMAGELIST Given(const TImageList& images) {
  return images.Count() > 0 ? images.Handle() : nullptr;
}

// Font, image lists and popup menu as the control and the object's members have them.
void ExpectAttached(TListView& lv) {
  HWND w = lv.Handle();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(SendMessageA(w, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(lv.Font.Handle()));
  EXPECT_EQ(ControlImages(w, LVSIL_NORMAL), Given(lv.LargeImages));
  EXPECT_EQ(ControlImages(w, LVSIL_SMALL), Given(lv.SmallImages));
  EXPECT_EQ(ControlImages(w, LVSIL_STATE), Given(lv.StateImages));
  EXPECT_EQ(lv.Font.ParentWindow(), w);
  EXPECT_EQ(lv.PopupMenu.Window(), w);
  EXPECT_EQ(lv.LargeImages.ParentWindow(), w);
  EXPECT_EQ(lv.SmallImages.ParentWindow(), w);
  EXPECT_EQ(lv.StateImages.ParentWindow(), w);
}

}  // namespace

TEST(ListView, ConstructorDefaults) {
  TListView lv;
  EXPECT_EQ(lv.ClassName(), "TListView");
  EXPECT_EQ(lv.ClassAncestor(), "SysListView32");
  EXPECT_EQ(TListView::TypeName(), "TListView");
  EXPECT_EQ(lv.ExStyle(), static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(lv.Style(), 0x46010040u);
  EXPECT_EQ(lv.Width(), 221);
  EXPECT_EQ(lv.Height(), 121);
  EXPECT_EQ(lv.Visible(), 1);
  EXPECT_EQ(lv.Enabled(), 1);
  EXPECT_EQ(lv.TabStop(), 0);  // not derived from the style, unlike the button's
  for (int value : {lv.OwnerDraw(), lv.ViewStyle(), lv.LabelWrap(), lv.ReadOnly(), lv.AutoArrange(),
                    lv.ShowColumnHeaders()})
    EXPECT_EQ(value, 0);
  EXPECT_EQ(lv.ColumnCount(), 0);
  EXPECT_EQ(lv.ItemCount(), 0);
  EXPECT_EQ(lv.Font.Name(), "Tahoma");
  EXPECT_EQ(lv.Cursor.Handle(), LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_NE(lv.SmallImages.Handle(), nullptr);
  EXPECT_EQ(lv.Handle(), nullptr);
}

// Only image lists that hold images are given: an empty one would indent every row.
TEST(ListView, ParentSetterGivesFontImageListsAndPopupMenu) {
  ShownForm form;
  TListView lv;
  lv.LargeImages.AddIcon(TIcon());
  lv.StateImages.AddIcon(TIcon());
  lv.Parent(form.get());
  ASSERT_EQ(lv.SmallImages.Count(), 0);
  EXPECT_NE(ControlImages(lv.Handle(), LVSIL_NORMAL), nullptr);
  ExpectAttached(lv);
  EXPECT_EQ(GetPropA(lv.Handle(), "TListView"), nullptr);
  lv.Font.Size(12);
  EXPECT_EQ(SendMessageA(lv.Handle(), WM_GETFONT, 0, 0),
            reinterpret_cast<LRESULT>(lv.Font.Handle()));
}

// The control ignores a font or image list given before its own WM_CREATE: run-time creation
// gives them once the system procedure has created the control.
TEST(ListView, RunTimeCreationGivesFontImageListsAndPopupMenu) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TListView", form.Handle(), "", WS_CHILD | WS_VISIBLE | LVS_REPORT);
  ASSERT_NE(window, nullptr);
  auto* lv = static_cast<TListView*>(ControlFromHandle(window));
  ASSERT_NE(lv, nullptr);
  EXPECT_EQ(GetPropA(window, "TListView"), lv);
  EXPECT_EQ(lv->Parent(), form.get());
  ExpectAttached(*lv);
  EXPECT_EQ(ControlImages(window, LVSIL_SMALL), nullptr);
  // Images given later reach the control when it next paints.
  lv->SmallImages.AddIcon(TIcon());
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(ControlImages(window, LVSIL_SMALL), lv->SmallImages.Handle());
  ExpectAttached(*lv);
  DestroyWindow(window);
}

// ViewStyle on a run-time created list view: the view bits change, the others stay, and the
// control gets the image list of the view (it holds images).
TEST(ListView, ViewStyleTable) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TListView", form.Handle(), "",
                            WS_CHILD | WS_VISIBLE | LVS_SHOWSELALWAYS | LVS_LIST);
  auto* lv = static_cast<TListView*>(ControlFromHandle(window));
  ASSERT_NE(lv, nullptr);
  lv->SmallImages.AddIcon(TIcon());
  lv->LargeImages.AddIcon(TIcon());
  const struct {
    int value;
    DWORD bits;
    int kind;
    TImageList* images;
  } cases[] = {{2, LVS_REPORT, LVSIL_SMALL, &lv->SmallImages},
               {1, LVS_SMALLICON, LVSIL_SMALL, &lv->SmallImages},
               {-1, LVS_SMALLICON, LVSIL_SMALL, &lv->SmallImages},
               {3, LVS_LIST, LVSIL_SMALL, &lv->SmallImages},
               {0, LVS_ICON, LVSIL_NORMAL, &lv->LargeImages},
               {7, LVS_ICON, LVSIL_NORMAL, &lv->LargeImages},
               {-2, LVS_ICON, LVSIL_NORMAL, &lv->LargeImages}};
  for (const auto& c : cases) {
    SendMessageA(window, LVM_SETIMAGELIST, c.kind, 0);
    ASSERT_EQ(ControlImages(window, c.kind), nullptr);
    lv->ViewStyle(c.value);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
    EXPECT_EQ(style & LVS_TYPEMASK, c.bits) << "value " << c.value;
    EXPECT_EQ(style & ~static_cast<DWORD>(LVS_TYPEMASK),
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | LVS_SHOWSELALWAYS))
        << "value " << c.value;
    EXPECT_EQ(ControlImages(window, c.kind), c.images->Handle()) << "value " << c.value;
    EXPECT_EQ(lv->ViewStyle(), c.value);
  }
  DestroyWindow(window);
}

TEST(ListView, ViewStyleWithoutWindowChangesTheStyleOnly) {
  TListView lv;
  lv.ViewStyle(2);
  EXPECT_EQ(lv.Style() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  ShownForm form;
  lv.Parent(form.get());
  EXPECT_EQ(GetWindowLongA(lv.Handle(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
}

// Each switch stores what it is given and sets or clears its one bit: true is -1 or 1 only.
TEST(ListView, SwitchTable) {
  ShownForm form;
  TListView lv;
  lv.Parent(form.get());
  using Setter = void (TListView::*)(int);
  using Getter = int (TListView::*)() const;
  const struct {
    const char* name;
    Setter set;
    Getter get;
    DWORD bit;
    bool setWhenTrue;
  } switches[] = {
      {"OwnerDraw", &TListView::OwnerDraw, &TListView::OwnerDraw, LVS_OWNERDRAWFIXED, true},
      {"LabelWrap", &TListView::LabelWrap, &TListView::LabelWrap, LVS_NOLABELWRAP, false},
      {"ReadOnly", &TListView::ReadOnly, &TListView::ReadOnly, LVS_EDITLABELS, false},
      {"AutoArrange", &TListView::AutoArrange, &TListView::AutoArrange, LVS_AUTOARRANGE, true},
      {"ShowColumnHeaders", &TListView::ShowColumnHeaders, &TListView::ShowColumnHeaders,
       LVS_NOCOLUMNHEADER, false},
  };
  const struct {
    int value;
    bool isTrue;
  } values[] = {{-1, true}, {0, false}, {1, true}, {2, false}, {1, true}, {-5, false}};
  for (const auto& s : switches) {
    for (const auto& v : values) {
      (lv.*s.set)(v.value);
      const bool bitSet = (GetWindowLongA(lv.Handle(), GWL_STYLE) & s.bit) != 0;
      EXPECT_EQ(bitSet, v.isTrue == s.setWhenTrue) << s.name << " := " << v.value;
      EXPECT_EQ((lv.*s.get)(), v.value) << s.name;
    }
  }
}

TEST(ListView, MenuCommandsRaiseThePopupMenuItem) {
  ShownForm form;
  TListView lv;
  lv.Parent(form.get());
  static int clicks = 0;
  clicks = 0;
  TMenuItem item;
  item.Caption("Open");
  item.Command(8001);
  item.OnClick = [](TMenuItem*) { ++clicks; };
  lv.PopupMenu.Add(&item);
  EXPECT_EQ(SendMessageA(lv.Handle(), WM_COMMAND, 8001, 0), 0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(SendMessageA(lv.Handle(), WM_COMMAND, 8002, 0), 0);
  EXPECT_EQ(SendMessageA(lv.Handle(), WM_COMMAND, 0xFFFF, 0), 0);
  EXPECT_EQ(clicks, 1);
}

TEST(ListView, SizeRealignsTheChildren) {
  ShownForm form;
  TListView lv;
  lv.Parent(form.get());
  TForm child;
  child.Style(WS_CHILD | WS_VISIBLE);
  child.Visible(1);
  child.Parent(&lv);
  ASSERT_NE(child.Handle(), nullptr);
  child.Align(5);  // client
  MoveWindow(lv.Handle(), 0, 0, 300, 200, TRUE);
  RECT client{};
  GetClientRect(lv.Handle(), &client);
  RECT rect{};
  GetWindowRect(child.Handle(), &rect);
  EXPECT_EQ(rect.right - rect.left, client.right);
  EXPECT_EQ(rect.bottom - rect.top, client.bottom);
}

// Reflected notifications go to the system procedure: an owner-drawn list view draws nothing of
// its own, and NM_ and LVN_ codes reach the control unhandled.
TEST(ListView, ReflectedNotificationsArePassedOn) {
  ShownForm form;
  TListView lv;
  lv.Parent(form.get());
  NMHDR hdr{lv.Handle(), 0, static_cast<UINT>(NM_CLICK)};
  EXPECT_EQ(SendMessageA(lv.Handle(), MSG_NOTIFY, hdr.code, reinterpret_cast<LPARAM>(&hdr)), 0);
}

TEST(ListView, DestroyingTheWindowFreesARunTimeObjectWithItsRecords) {
  RunTimeCreationScope on;
  ShownForm form;
  HWND window = CreateChild("TListView", form.Handle(), "", WS_CHILD | LVS_REPORT);
  auto* lv = static_cast<TListView*>(ControlFromHandle(window));
  ASSERT_NE(lv, nullptr);
  lv->AddColumn("a", 50, 1);
  lv->AddColumn("b", 50, 2);
  lv->AddItem("x");
  lv->AddSubItem(0, "y");
  lv->SmallImages.Width(20);
  TControlWatch watch(lv);
  DestroyWindow(window);
  EXPECT_FALSE(watch.Alive());

  auto* coded = new TListView();
  coded->Parent(form.get());
  coded->AddItem("kept");
  TControlWatch kept(coded);
  DestroyWindow(coded->Handle());
  EXPECT_TRUE(kept.Alive());
  EXPECT_EQ(coded->Item(0)->Caption(), "kept");
  delete coded;
}

TEST(ListView, UnlinkedWindowShowsTheBoxAndDoesNotQuit) {
  RunTimeCreationScope off(0);
  ErrorBoxCatcher boxes(IDOK);
  ShownForm form;
  EXPECT_EQ(CreateChild("TListView", form.Handle()), nullptr);
  ASSERT_FALSE(boxes.Boxes().empty());
  for (const CaughtBox& box : boxes.Boxes()) {
    EXPECT_EQ(box.text, "Unlinked object.");
    EXPECT_EQ(box.caption, "TListView");
    EXPECT_EQ(box.flags, kErrorFlags);
  }
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST(ListView, BeginAndEndUpdateNest) {
  ShownForm form;
  TListView lv;
  lv.Parent(form.get());
  MessageRecorder recorder;
  lv.EndUpdate();  // unbalanced: nothing
  EXPECT_EQ(lv.UpdateCount(), 0);
  lv.BeginUpdate();
  lv.BeginUpdate();
  lv.AddItem("a");
  lv.EndUpdate();
  auto redraws = recorder.To(lv.Handle(), WM_SETREDRAW);
  ASSERT_EQ(redraws.size(), 1u);
  EXPECT_EQ(redraws[0].wParam, static_cast<WPARAM>(FALSE));
  lv.EndUpdate();
  redraws = recorder.To(lv.Handle(), WM_SETREDRAW);
  ASSERT_EQ(redraws.size(), 2u);
  EXPECT_EQ(redraws[1].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(lv.UpdateCount(), 0);
  lv.EndUpdate();
  EXPECT_EQ(recorder.Count(lv.Handle(), WM_SETREDRAW), 2);
}

TEST(ListView, WindowCreatedDuringAnUpdateStartsWithRedrawOff) {
  ShownForm form;
  TListView lv;
  lv.BeginUpdate();
  lv.AddItem("a");
  MessageRecorder recorder;
  lv.Parent(form.get());
  auto redraws = recorder.To(lv.Handle(), WM_SETREDRAW);
  ASSERT_FALSE(redraws.empty());
  EXPECT_EQ(redraws.back().wParam, static_cast<WPARAM>(FALSE));
  recorder.Clear();
  lv.EndUpdate();
  redraws = recorder.To(lv.Handle(), WM_SETREDRAW);
  ASSERT_EQ(redraws.size(), 1u);
  EXPECT_EQ(redraws[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(CellText(lv.Handle(), 0, 0), "a");
}

// A popup-menu item's handler may end the list view that dispatched it, whichever way it was
// made; the runner's heap checks see any later use.
TEST(ListView, MenuItemHandlerMayEndTheListView) {
  ShownForm form;
  static TListView* victim = nullptr;
  TMenuItem item;
  item.Caption("End");
  item.Command(8101);
  item.OnClick = [](TMenuItem*) { delete victim; };
  victim = new TListView();
  victim->Parent(form.get());
  victim->AddItem("row");
  victim->PopupMenu.Add(&item);
  TControlWatch watch(victim);
  EXPECT_EQ(SendMessageA(victim->Handle(), WM_COMMAND, 8101, 0), 0);
  EXPECT_FALSE(watch.Alive());

  RunTimeCreationScope on;
  HWND window = CreateChild("TListView", form.Handle());
  auto* owned = static_cast<TListView*>(ControlFromHandle(window));
  ASSERT_NE(owned, nullptr);
  TMenuItem destroyer;
  destroyer.Caption("Destroy");
  destroyer.Command(8102);
  static HWND target = nullptr;
  target = window;
  destroyer.OnClick = [](TMenuItem*) { DestroyWindow(target); };
  owned->PopupMenu.Add(&destroyer);
  TControlWatch owned_watch(owned);
  EXPECT_EQ(SendMessageA(window, WM_COMMAND, 8102, 0), 0);
  EXPECT_FALSE(owned_watch.Alive());
  EXPECT_FALSE(IsWindow(window));
}

// In-place label editing ends when the focus leaves the editor, as in the system's own list view:
// the editor's EN_KILLFOCUS reaches the system procedure after the library reflected it. The raw
// control beside the library's shows the behaviour the library must keep.
TEST(ListView, LabelEditEndsWhenTheFocusLeaves) {
  ShownForm form;
  HWND other = CreateChild("BUTTON", form.Handle(), "other", WS_CHILD | WS_VISIBLE, 60, 20);
  ASSERT_NE(other, nullptr);
  TListView lv;
  lv.ViewStyle(2);
  lv.ReadOnly(0);
  lv.Parent(form.get());
  lv.AddColumn("c", 80, 0);
  lv.AddItem("a");
  HWND raw = CreateChild(WC_LISTVIEWA, form.Handle(), "",
                         WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS);
  ASSERT_NE(raw, nullptr);
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_TEXT | LVCF_WIDTH;
  lvc.cx = 80;
  lvc.pszText = const_cast<char*>("c");
  SendMessageA(raw, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&lvc));
  LVITEMA lvi{};
  lvi.mask = LVIF_TEXT;
  lvi.pszText = const_cast<char*>("a");
  SendMessageA(raw, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi));

  for (HWND w : {raw, lv.Handle()}) {
    SCOPED_TRACE(w == raw ? "raw SysListView32" : "TListView");
    SetFocus(w);
    HWND editor = reinterpret_cast<HWND>(SendMessageA(w, LVM_EDITLABELA, 0, 0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(GetParent(editor), w);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(w, LVM_GETEDITCONTROL, 0, 0)), editor);
    SetFocus(other);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(editor); }, 1000));
    EXPECT_EQ(SendMessageA(w, LVM_GETEDITCONTROL, 0, 0), 0);
  }
  EXPECT_EQ(CellText(lv.Handle(), 0, 0), "a");
}
