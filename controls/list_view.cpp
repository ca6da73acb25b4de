#include "controls/list_view.h"

#include "controls/control_messages.h"
#include "core/control_watch.h"
#include "core/error_box.h"
#include "core/window_class.h"

namespace casement {

namespace {

constexpr DWORD kListViewStyle =
    WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP | LVS_SHAREIMAGELISTS;

bool IsTrue(int value) {
  return value == -1 || value == 1;
}

// The captions sent to the control point into the records, which outlive the call.
char* TextOf(const std::string& caption) {
  return const_cast<char*>(caption.c_str());
}

}  // namespace

CASEMENT_CONSTINIT TWindowClass TListView::WindowClass =
    TWindowClass::Of<TListView>("TListView", &ClassWndProc)
        .Superclassing("SysListView32")
        .WithStyle(CS_DBLCLKS)
        .ReportingRegisterFailure(kErrorBoxFlags)
        .ReportingUnlinked(kErrorBoxFlags, false)
        .PassingDesignReplies()
        .WithoutLinkedMessage();

TListView::TListView() : TControl("TListView", "SysListView32", "", 0, 0, 0, 0, 0, 0, nullptr) {
  RecordClass(WindowClass);
  ExStyle(WS_EX_CLIENTEDGE);
  Style(kListViewStyle);
  Width(221);
  Height(121);
  Visible(1);
  Enabled(1);
}

// --- properties ------------------------------------------------------------------------------

void TListView::SetSwitch(int* member, int value, DWORD bit, int setWhenTrue) {
  *member = value;
  const bool set = IsTrue(value) == (setWhenTrue != 0);
  const DWORD style = Style();
  Style(set ? (style | bit) : (style & ~bit));
}

void TListView::OwnerDraw(int value) {
  SetSwitch(&OwnerDraw_, value, LVS_OWNERDRAWFIXED, 1);
}

void TListView::LabelWrap(int value) {
  SetSwitch(&LabelWrap_, value, LVS_NOLABELWRAP, 0);
}

void TListView::ReadOnly(int value) {
  SetSwitch(&ReadOnly_, value, LVS_EDITLABELS, 0);
}

void TListView::AutoArrange(int value) {
  SetSwitch(&AutoArrange_, value, LVS_AUTOARRANGE, 1);
}

void TListView::ShowColumnHeaders(int value) {
  SetSwitch(&ShowColumnHeaders_, value, LVS_NOCOLUMNHEADER, 0);
}

void TListView::ViewStyle(int value) {
  ViewStyle_ = value;
  DWORD bits = LVS_ICON;
  WPARAM kind = LVSIL_SMALL;
  const TImageList* images = &SmallImages;
  switch (value) {
    case 1:
    case -1:
      bits = LVS_SMALLICON;
      break;
    case 2:
      bits = LVS_REPORT;
      break;
    case 3:
      bits = LVS_LIST;
      break;
    default:
      kind = LVSIL_NORMAL;
      images = &LargeImages;
  }
  Style((Style() & ~static_cast<DWORD>(LVS_TYPEMASK)) | bits);
  if (Handle())
    SendMessageA(Handle(), LVM_SETIMAGELIST, kind, reinterpret_cast<LPARAM>(images->Handle()));
}

int TListView::ColumnCount() {
  if (Handle()) {
    HWND header = reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_GETHEADER, 0, 0));
    ColumnCount_ = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  } else {
    ColumnCount_ = Columns_.Count();
  }
  return ColumnCount_;
}

int TListView::ItemCount() {
  ItemCount_ =
      Handle() ? static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0)) : Items_.Count();
  return ItemCount_;
}

TListViewItem* TListView::Item(int index, TListViewItem* record) {
  if (!Items_.Contains(index) || !record || record->InList_) return nullptr;
  record->JoinListView(this);
  record->InList_ = true;
  TListViewItem* previous = Items_.Replace(index, record);
  previous->InList_ = false;
  previous->JoinListView(nullptr);
  return previous;
}

void TListView::AttachWindow() {
  PopupMenu.Window(Handle());
  if (CreatingControl == this) {
    GiveAfterCreate_ = true;
    return;
  }
  Font.ParentWindow(Handle());
  LargeImages.ParentWindow(Handle());
  SmallImages.ParentWindow(Handle());
  StateImages.ParentWindow(Handle());
}

// --- messages to the control -----------------------------------------------------------------

LRESULT TListView::Send(UINT message, WPARAM wParam, const void* data) const {
  return SendMessageA(Handle(), message, wParam, reinterpret_cast<LPARAM>(data));
}

LRESULT TListView::SendColumn(int index) const {
  const TListViewColumn* column = Columns_.At(index);
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  lvc.fmt = LVCFMT_LEFT;
  lvc.cx = column->Width();
  lvc.pszText = TextOf(column->Caption_);
  lvc.cchTextMax = static_cast<int>(column->Caption_.size());
  lvc.iSubItem = index;
  return Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), &lvc);
}

// LVM_INSERTITEMA of the row; the control starts it with the record's image (0 for a new
// record) and item data 0.
LRESULT TListView::SendItem(int index) const {
  const TListViewItem* item = Items_.At(index);
  LVITEMA lvi{};
  lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  lvi.iItem = index;
  lvi.pszText = TextOf(item->Caption_);
  lvi.cchTextMax = static_cast<int>(item->Caption_.size());
  lvi.iImage = item->ImageIndex_;
  return Send(LVM_INSERTITEMA, static_cast<WPARAM>(index), &lvi);
}

// LVM_SETITEMA of one cell: sub-item subIndex of the item at itemIndex, shown in column
// subIndex + 1.
LRESULT TListView::SendCell(int itemIndex, int subIndex) const {
  const TListViewItem* sub = Items_.At(itemIndex)->SubItems_.At(subIndex);
  LVITEMA lvi{};
  lvi.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE;
  lvi.iItem = itemIndex;
  lvi.iSubItem = subIndex + 1;
  lvi.pszText = TextOf(sub->Caption_);
  lvi.cchTextMax = static_cast<int>(sub->Caption_.size());
  lvi.iImage = sub->ImageIndex_;
  return Send(LVM_SETITEMA, 0, &lvi);
}

LRESULT TListView::SendImage(int itemIndex, int column, int image) const {
  LVITEMA lvi{};
  lvi.mask = LVIF_IMAGE;
  lvi.iItem = itemIndex;
  lvi.iSubItem = column;
  lvi.iImage = image;
  return Send(LVM_SETITEMA, 0, &lvi);
}

void TListView::SendRecords() {
  if (!Columns_.Count() && !Items_.Count()) return;
  BeginUpdate();
  for (int c = 0; c < Columns_.Count(); ++c) SendColumn(c);
  for (int i = 0; i < Items_.Count(); ++i) {
    SendItem(i);
    for (int s = 0; s < Items_.At(i)->SubItemCount(); ++s) SendCell(i, s);
  }
  EndUpdate();
}

// --- list operations -------------------------------------------------------------------------

int TListView::AddColumn(const std::string& caption, int width, int tag) {
  auto* column = new TListViewColumn();
  column->Tag(tag);
  column->Width(width);
  column->Caption(caption);
  Columns_.Append(column);
  ColumnCount_ = Columns_.Count();
  return Handle() ? static_cast<int>(SendColumn(ColumnCount_ - 1)) : 0;
}

int TListView::InsertColumn(int index, const std::string& caption, int width, int tag) {
  if (!Columns_.Contains(index)) return 0;
  auto* column = new TListViewColumn();
  column->Tag(tag);
  column->Width(width);
  column->Caption(caption);
  Columns_.Insert(index, column);
  ColumnCount_ = Columns_.Count();
  return Handle() ? static_cast<int>(SendColumn(index)) : 0;
}

int TListView::DeleteColumn(int index) {
  if (!Columns_.Contains(index)) return 0;
  Columns_.Delete(index);
  ColumnCount_ = Columns_.Count();
  return Handle() ? static_cast<int>(Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index), nullptr))
                  : 0;
}

int TListView::AddItem(const std::string& caption) {
  return InsertItemAt(Items_.Count(), caption);
}

int TListView::InsertItem(int index, const std::string& caption) {
  if (!Items_.Contains(index)) return 0;
  return InsertItemAt(index, caption);
}

int TListView::InsertItemAt(int index, const std::string& caption) {
  auto* item = new TListViewItem();
  item->Caption_ = caption;
  item->ListView_ = this;
  item->InList_ = true;
  Items_.Insert(index, item);
  ItemCount_ = Items_.Count();
  return Handle() ? static_cast<int>(SendItem(index)) : 0;
}

int TListView::DeleteItem(int index) {
  if (!Items_.Contains(index)) return 0;
  Items_.Delete(index);
  ItemCount_ = Items_.Count();
  return Handle() ? static_cast<int>(Send(LVM_DELETEITEM, static_cast<WPARAM>(index), nullptr)) : 0;
}

int TListView::AddSubItem(int itemIndex, const std::string& caption) {
  TListViewItem* item = Items_.At(itemIndex);
  if (!item) return 0;
  return InsertSubItemAt(itemIndex, item->SubItemCount(), caption);
}

int TListView::InsertSubItem(int itemIndex, int subIndex, const std::string& caption) {
  TListViewItem* item = Items_.At(itemIndex);
  if (!item || !item->SubItems_.Contains(subIndex)) return 0;
  return InsertSubItemAt(itemIndex, subIndex, caption);
}

// The new cell and, for an insertion, the cells to its right, whose records moved one column on.
int TListView::InsertSubItemAt(int itemIndex, int subIndex, const std::string& caption) {
  TListViewItem* item = Items_.At(itemIndex);
  auto* sub = new TListViewItem();
  sub->Caption_ = caption;
  sub->ListView_ = this;
  sub->ParentItem_ = item;
  sub->InList_ = true;
  sub->Holder_ = item;
  item->SubItems_.Insert(subIndex, sub);
  if (!Handle()) return 0;
  const int result = static_cast<int>(SendCell(itemIndex, subIndex));
  for (int s = subIndex + 1; s < item->SubItemCount(); ++s) SendCell(itemIndex, s);
  return result;
}

int TListView::ClearItems() {
  Items_.Clear();
  ItemCount_ = 0;
  return Handle() ? static_cast<int>(Send(LVM_DELETEALLITEMS, 0, nullptr)) : 0;
}

int TListView::Clear() {
  Items_.Clear();
  Columns_.Clear();
  ItemCount_ = 0;
  ColumnCount_ = 0;
  if (Handle()) {
    Send(LVM_DELETEALLITEMS, 0, nullptr);
    while (Send(LVM_DELETECOLUMN, 0, nullptr)) {
    }
  }
  return 0;
}

int TListView::IndexOfItem(const TListViewItem* record) {
  return Items_.IndexOf(record, ItemCount());
}

void TListView::BeginUpdate() {
  if (UpdateCount_++ == 0 && Handle()) SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
}

void TListView::EndUpdate() {
  if (UpdateCount_ == 0 || --UpdateCount_ > 0 || !Handle()) return;
  SendMessageA(Handle(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// --- window class ----------------------------------------------------------------------------

void TListView::RegisterWindowClass() {
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
  if (!InitCommonControlsEx(&icc)) InitCommonControls();
  WindowClass.Register("TListView");
}

LRESULT CALLBACK TListView::ClassWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowClass.Dispatch(window, message, wParam, lParam);
}

void TListView::DefaultHandler(TMessage& message) {
  WindowClass.DefaultHandler(message);
}

// Run-time creation links the object on the window's first message, before the system
// procedure has seen WM_CREATE: the popup menu can follow the window now, the font and the
// image lists only once the control exists (HandleCreate).
void TListView::GiveImages() {
  Send(LVM_SETIMAGELIST, LVSIL_NORMAL, LargeImages.Handle());
  Send(LVM_SETIMAGELIST, LVSIL_SMALL, SmallImages.Handle());
  Send(LVM_SETIMAGELIST, LVSIL_STATE, StateImages.Handle());
}

void TListView::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  // What MSG_LINKED gives a window made by the object, and what the Parent setter attaches; the
  // font's ParentWindow sends it at once.
  Font.ParentWindow(Handle());
  GiveImages();
  LargeImages.ParentWindow(Handle());
  SmallImages.ParentWindow(Handle());
  StateImages.ParentWindow(Handle());
}

void TListView::HandleLinked(TMessage& m) {
  SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font.Handle()), 1);
  GiveImages();
  if (UpdateCount_) SendMessageA(Handle(), WM_SETREDRAW, FALSE, 0);
  SendRecords();
  DefaultHandler(m);
}

// The label editor the control made for itself reports to the control: after the reflection, its
// notifications go to the system procedure too, which ends the edit on EN_KILLFOCUS. The
// reflection may run handlers that end the list view; only the message is used after it.
void TListView::HandleCommand(TMessage& m) {
  const HWND editor =
      m.LParam ? reinterpret_cast<HWND>(Send(LVM_GETEDITCONTROL, 0, nullptr)) : nullptr;
  m.Result = detail::HandleControlCommand(PopupMenu, m);
  if (editor && SameUserHandle(reinterpret_cast<HWND>(m.LParam), editor) && IsWindow(m.Wnd))
    DefaultHandler(m);
}

void TListView::HandleMessage(TListView* listView, TMessage& m) {
  switch (m.Msg) {
    case WM_CREATE:
      listView->HandleCreate(m);
      break;
    case WM_DESTROY:
      // The system procedure deletes the control's rows here; without it Wine's list view keeps
      // their memory after the window is gone.
      DefaultHandler(m);
      WindowClass.ReleaseOwnedObject(m.Wnd);
      m.Result = 0;
      break;
    case MSG_LINKED:
      listView->HandleLinked(m);
      break;
    case WM_COMMAND:
      listView->HandleCommand(m);
      break;
    case WM_SIZE:
      // Realign may run handlers that end the list view; only the message is used after.
      listView->Realign();
      if (IsWindow(m.Wnd)) DefaultHandler(m);
      break;
    case WM_SETCURSOR:
      if (!detail::HandleControlCursor(listView->Cursor, m)) DefaultHandler(m);
      break;
    default:
      DefaultHandler(m);
  }
}

}  // namespace casement
