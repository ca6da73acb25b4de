/*
 * Implements a list box control that mirrors its selection and top line in members, so the
 * properties work both before and after a window exists. With a window, the getters ask the system
 * control and refresh the mirror; without one, they answer from it. GiveMirror pushes the mirror
 * into a new window, on MSG_LINKED or at the end of HandleCreate, and KeepSelection reads it back
 * before Recreate replaces the window. Recreate serves the style bits that an existing window does
 * not take up. Window messages enter through ClassWndProc and are sorted out in HandleMessage.
 */
#include "controls/list_box.h"

#include <algorithm>

#include "controls/control_messages.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kListBoxStyle =
    WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

DWORD WithBit(DWORD style, DWORD bit, int on) {
  return on ? (style | bit) : (style & ~bit);
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TListBox::WindowClass =
    TWindowClass::Of<TListBox>("TListBox", &ClassWndProc)
        .Superclassing("ListBox")
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies()
        .WithoutLinkedMessage();

TListBox::TListBox() : TControl("TListBox", "ListBox", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(WS_EX_CLIENTEDGE);
  Style(kListBoxStyle);
  Width(121);
  Height(97);
  Enabled(1);
  Visible(1);
  Color(GetSysColor(COLOR_WINDOW));
  TabStop(-1);
}

// --- properties ------------------------------------------------------------------------------

bool TListBox::Multi() {
  return MultiSelect() != 0;
}

int TListBox::ItemIndex() {
  // Without a window the stored index may have outlived its line, for example 4 after Items shrank
  // to three lines, so it is dropped to -1 on reading.
  if (!Handle()) {
    if (ItemIndex_ >= Items.Count()) ItemIndex_ = -1;
    return ItemIndex_;
  }
  if (!Multi()) {
    ItemIndex_ = static_cast<int>(SendMessageA(Handle(), LB_GETCURSEL, 0, 0));
    return ItemIndex_;
  }
  const int caret = static_cast<int>(SendMessageA(Handle(), LB_GETCARETINDEX, 0, 0));
  // LB_GETSEL answers -1 on error, so only a result above 0 counts as selected.
  if (caret >= 0 && SendMessageA(Handle(), LB_GETSEL, static_cast<WPARAM>(caret), 0) > 0) {
    ItemIndex_ = caret;
  } else {
    int first = -1;
    // The buffer has room for one index; any answer but 1 means that nothing is selected or that
    // the call failed.
    if (SendMessageA(Handle(), LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&first)) != 1)
      first = -1;
    ItemIndex_ = first;
  }
  return ItemIndex_;
}

void TListBox::ItemIndex(int value) {
  if (value < -1 || value >= Items.Count()) return;
  ItemIndex_ = value;
  if (!Handle()) {
    // Selection_ is filled even in single selection, so a later switch to MultiSelect without a
    // window still has the line: ItemIndex(3) leaves {3}.
    Selection_.clear();
    if (value >= 0) Selection_.push_back(value);
    return;
  }
  if (!Multi()) {
    // A value of -1 passes through here too and makes LB_SETCURSEL clear the selection.
    SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(value), 0);
    return;
  }
  // Index -1 addresses every line, so the old selection is gone before the one line is selected.
  // LB_SETSEL works only on multiple-selection list boxes, hence the separate branch above.
  SendMessageA(Handle(), LB_SETSEL, FALSE, -1);
  if (value < 0) return;
  SendMessageA(Handle(), LB_SETSEL, TRUE, value);
  SendMessageA(Handle(), LB_SETCARETINDEX, static_cast<WPARAM>(value), FALSE);
}

int TListBox::MultiSelect() {
  return (Style() & LBS_EXTENDEDSEL) ? -1 : 0;
}

void TListBox::MultiSelect(int value) {
  const DWORD style = Style();
  const DWORD wanted = WithBit(style, LBS_EXTENDEDSEL, value);
  if (wanted == style) return;
  if (!Handle()) {
    // The lines selected so far stay selected: with one selection only ItemIndex's.
    if (!value) Selection_.clear();
    Style(wanted);
    return;
  }
  Recreate(wanted);
}

int TListBox::Selected(int index) {
  if (index < 0 || index >= Items.Count()) return 0;
  if (Handle())
    return SendMessageA(Handle(), LB_GETSEL, static_cast<WPARAM>(index), 0) > 0 ? -1 : 0;
  if (!Multi()) return ItemIndex() == index ? -1 : 0;
  return std::find(Selection_.begin(), Selection_.end(), index) != Selection_.end() ? -1 : 0;
}

void TListBox::Selected(int index, int value) {
  if (index < 0 || index >= Items.Count()) return;
  // Single selection goes through ItemIndex. Clearing a line that is not the selected one leaves
  // the selection alone.
  if (!Multi()) {
    if (value)
      ItemIndex(index);
    else if (ItemIndex() == index)
      ItemIndex(-1);
    return;
  }
  if (Handle()) {
    SendMessageA(Handle(), LB_SETSEL, value ? TRUE : FALSE, index);
    return;
  }
  const auto at = std::find(Selection_.begin(), Selection_.end(), index);
  // The search keeps each index in Selection_ at most once, which SelCount relies on when it
  // counts entries.
  if (value && at == Selection_.end()) Selection_.push_back(index);
  if (!value && at != Selection_.end()) Selection_.erase(at);
}

int TListBox::SelCount() {
  if (!Multi()) return ItemIndex() >= 0 ? 1 : 0;
  if (Handle()) return static_cast<int>(SendMessageA(Handle(), LB_GETSELCOUNT, 0, 0));
  // Selection_ is not trimmed when Items shrinks, so stale indexes are left out: {1, 5} with three
  // lines counts as 1.
  const int count = Items.Count();
  return static_cast<int>(
      std::count_if(Selection_.begin(), Selection_.end(), [count](int i) { return i < count; }));
}

int TListBox::Sorted() {
  return (Style() & LBS_SORT) ? -1 : 0;
}

void TListBox::Sorted(int value) {
  const DWORD style = Style();
  const DWORD wanted = WithBit(style, LBS_SORT, value);
  if (wanted == style) return;
  if (Handle())
    Recreate(wanted);
  else
    Style(wanted);
}

int TListBox::TopIndex() {
  if (Handle()) TopIndex_ = static_cast<int>(SendMessageA(Handle(), LB_GETTOPINDEX, 0, 0));
  return TopIndex_;
}

void TListBox::TopIndex(int value) {
  // The explicit test for 0 lets the top line be reset while the list is empty, when 0 >=
  // Items.Count() would refuse it.
  if (value != 0 && (value < 0 || value >= Items.Count())) return;
  TopIndex_ = value;
  if (Handle()) SendMessageA(Handle(), LB_SETTOPINDEX, static_cast<WPARAM>(value), 0);
}

// --- window ----------------------------------------------------------------------------------

void TListBox::AttachWindow() {
  PopupMenu.Window(Handle());
  if (CreatingControl == this) GiveAfterCreate_ = true;
}

// The order matters: the lines must be in the control before any can be selected, and the top line
// comes last because selecting a line can scroll the list.
void TListBox::GiveMirror() {
  const HWND window = Handle();
  Font.ParentWindow(window);
  ItemsLink_.SendAll();
  const int count = Items.Count();
  if (ItemIndex_ >= count) ItemIndex_ = -1;
  if (Multi()) {
    for (int index : Selection_)
      if (index < count) SendMessageA(window, LB_SETSEL, TRUE, index);
    // The caret is put back on ItemIndex_ because the ItemIndex getter asks for the caret line
    // first.
    if (ItemIndex_ >= 0)
      SendMessageA(window, LB_SETCARETINDEX, static_cast<WPARAM>(ItemIndex_), FALSE);
  } else if (ItemIndex_ >= 0) {
    SendMessageA(window, LB_SETCURSEL, static_cast<WPARAM>(ItemIndex_), 0);
  }
  // From here on the control itself holds the selection; KeepSelection fills this list again when
  // the window is about to be replaced.
  Selection_.clear();
  if (TopIndex_ > 0 && TopIndex_ < count)
    SendMessageA(window, LB_SETTOPINDEX, static_cast<WPARAM>(TopIndex_), 0);
}

// Needs a live window. The two getters are called for their side effect of storing ItemIndex_ and
// TopIndex_.
void TListBox::KeepSelection() {
  ItemIndex();
  TopIndex();
  Selection_.clear();
  for (int i = 0; i < Items.Count(); ++i)
    if (SendMessageA(Handle(), LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) Selection_.push_back(i);
}

// A new sort order moves the lines: the selected ones are found again by their bytes in Items,
// which follows the control's order, each occurrence of a repeated line once.
void TListBox::Recreate(DWORD style) {
  KeepSelection();
  // Compared before Style(style) below, after which the old bit could no longer be told from the
  // new one.
  const bool resorts = ((style ^ Style()) & LBS_SORT) != 0;
  std::vector<std::string> selected;
  if (resorts) {
    for (int index : Selection_) selected.push_back(Items.Strings(index));
    // The old indexes would point at other lines after sorting, so GiveMirror must not find them;
    // the lines are selected again by text below.
    Selection_.clear();
    ItemIndex_ = -1;
    TopIndex_ = 0;
  }
  Style(style);
  TControlWatch watch(this);
  RecreateWnd();
  // Re-creation can run code that frees the list box, so members are touched only if it is still
  // alive and has a window.
  if (!watch.Alive() || !Handle()) return;
  std::vector<bool> taken(static_cast<std::size_t>(Items.Count()), false);
  // With "b", "a", "b" and both "b" lines selected, sorting gives "a", "b", "b": the first "b"
  // takes index 1 and marks it, so the second moves on to index 2.
  for (const std::string& line : selected) {
    for (int i = 0; i < Items.Count(); ++i) {
      if (taken[static_cast<std::size_t>(i)] || Items.Strings(i) != line) continue;
      taken[static_cast<std::size_t>(i)] = true;
      Selected(i, -1);
      break;
    }
  }
}

// --- window class ----------------------------------------------------------------------------

void TListBox::RegisterWindowClass() {
  WindowClass.Register("TListBox");
}

LRESULT CALLBACK TListBox::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TListBox::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

void TListBox::HandleMessage(TListBox* listBox, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      listBox->HandleCreate(m);
      break;
    case WM_DESTROY:
      // The system procedure runs first because ReleaseOwnedObject may free the list box; after
      // that only the message is used.
      DefaultHandler(m);
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      listBox->GiveMirror();
      m.Result = 0;
      break;
    case MSG_COMMAND:
      listBox->HandleNotification(m);
      break;
    case MSG_CTLCOLOR:
      m.Result = detail::HandleControlColor(*listBox, listBox->Font.Color(),
                                            reinterpret_cast<HDC>(m.WParam));
      break;
    case WM_CONTEXTMENU:
      if (!detail::HandleControlContextMenu(*listBox, listBox->PopupMenu, m)) DefaultHandler(m);
      break;
    case WM_COMMAND:
      m.Result = detail::HandleControlCommand(listBox->PopupMenu, m);
      break;
    case WM_SETCURSOR:
      if (!detail::HandleControlCursor(listBox->Cursor, m)) DefaultHandler(m);
      break;
    case WM_SETFOCUS:
      detail::TakeActiveControl(*listBox);
      DefaultHandler(m);
      break;
    case WM_CHAR:
      detail::PassTabToParent(*listBox, m);
      DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

// Run-time creation linked the object before the system procedure made the control: it gets
// the mirror now.
void TListBox::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  // A result of -1 means the creation was refused, so there is no control to fill. When the flag
  // is not set, MSG_LINKED brings the mirror instead.
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  GiveMirror();
}

// The handler may free the list box or destroy its window; nothing of it is touched after. The
// system list box goes on after it returns: a window the library ends meanwhile closes later.
void TListBox::HandleNotification(TMessage& m) {
  m.Result = 0;
  TControlWatch notifying(this, TControlWatch::kNotifying);
  if (m.WParam == LBN_SELCHANGE && OnClick)
    OnClick(this);
  else if (m.WParam == LBN_DBLCLK && OnDblClick)
    OnDblClick(this);
}

}  // namespace casement
