#include "controls/list_view.h"

#include <climits>
#include <cstring>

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

// The records' destructors find no window when the list view's own window has to outlive it.
TListView::~TListView() {
  const HWND window = Handle();
  if (!TControlWatch::Notifying(window)) return;
  TWindowClass::DetachObject(this, window);
  Handle(nullptr);
  EndWindow(window);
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

void TListView::MultiSelect(int value) {
  SetSwitch(&MultiSelect_, value, LVS_SINGLESEL, 0);
}

void TListView::OwnerData(int value) {
  if (Handle()) return;
  SetSwitch(&OwnerData_, value, LVS_OWNERDATA, 1);
}

void TListView::SetExtendedSwitch(int* member, int value, DWORD bit) {
  *member = value;
  ExtendedStyle_ = IsTrue(value) ? (ExtendedStyle_ | bit) : (ExtendedStyle_ & ~bit);
  if (Handle()) SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, bit, IsTrue(value) ? bit : 0);
}

void TListView::RowSelect(int value) {
  SetExtendedSwitch(&RowSelect_, value, LVS_EX_FULLROWSELECT);
}

void TListView::GridLines(int value) {
  SetExtendedSwitch(&GridLines_, value, LVS_EX_GRIDLINES);
}

void TListView::Checkboxes(int value) {
  SetExtendedSwitch(&Checkboxes_, value, LVS_EX_CHECKBOXES);
}

void TListView::HotTrack(int value) {
  SetExtendedSwitch(&HotTrack_, value, LVS_EX_TRACKSELECT);
}

void TListView::HeaderDragDrop(int value) {
  SetExtendedSwitch(&HeaderDragDrop_, value, LVS_EX_HEADERDRAGDROP);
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
  if (!Handle()) return;
  HIMAGELIST* given = kind == LVSIL_SMALL ? &GivenSmall_ : &GivenLarge_;
  *given = images->Count() > 0 ? images->Handle() : nullptr;
  SendMessageA(Handle(), LVM_SETIMAGELIST, kind, reinterpret_cast<LPARAM>(*given));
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
  if (Handle())
    ItemCount_ = static_cast<int>(SendMessageA(Handle(), LVM_GETITEMCOUNT, 0, 0));
  else
    ItemCount_ = IsTrue(OwnerData_) ? VirtualCount_ : Items_.Count();
  return ItemCount_;
}

void TListView::ItemCount(int value) {
  if (!IsTrue(OwnerData_) || value < 0) return;
  VirtualCount_ = value;
  if (Handle()) SendMessageA(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(value), 0);
}

// --- selection -------------------------------------------------------------------------------

LRESULT TListView::SetState(int index, UINT state, UINT mask) const {
  LVITEMA lvi{};
  lvi.state = state;
  lvi.stateMask = mask;
  return Send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), &lvi);
}

int TListView::RowOf(const TListViewItem* record) {
  if (!record || record->ListView_ != this || !record->InList_ || record->Holder_) return -1;
  return Items_.PositionOf(record);
}

void TListView::SelectOnly(int index) {
  if (!Handle()) return;
  SetState(-1, 0, LVIS_SELECTED);
  if (index < 0 || index >= ItemCount()) return;
  SetState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SendMessageA(Handle(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
}

TListViewItem* TListView::Selected() {
  return IsTrue(OwnerData_) ? nullptr : Items_.At(ItemIndex());
}

void TListView::Selected(TListViewItem* record) {
  SelectOnly(RowOf(record));
}

int TListView::ItemIndex() {
  if (!Handle()) return -1;
  return static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void TListView::ItemIndex(int value) {
  SelectOnly(value);
}

int TListView::SelCount() {
  return Handle() ? static_cast<int>(SendMessageA(Handle(), LVM_GETSELECTEDCOUNT, 0, 0)) : 0;
}

int TListView::Selected(int index) {
  if (!Handle() || index < 0) return 0;
  return SendMessageA(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_SELECTED) ? -1
                                                                                             : 0;
}

void TListView::Selected(int index, int value) {
  if (!Handle() || index < 0 || index >= ItemCount()) return;
  SetState(index, value ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

TListViewItem* TListView::ItemFocused() {
  if (!Handle() || IsTrue(OwnerData_)) return nullptr;
  return Items_.At(static_cast<int>(
      SendMessageA(Handle(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
}

void TListView::ItemFocused(TListViewItem* record) {
  if (!Handle()) return;
  const int row = RowOf(record);
  if (row >= 0)
    SetState(row, LVIS_FOCUSED, LVIS_FOCUSED);
  else
    SetState(-1, 0, LVIS_FOCUSED);
}

int TListView::Checked(int index) {
  if (!Handle() || index < 0) return 0;
  const LRESULT state =
      SendMessageA(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK);
  return (static_cast<UINT>(state) & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? -1 : 0;
}

void TListView::Checked(int index, int value) {
  if (!Handle() || index < 0 || index >= ItemCount()) return;
  SetState(index, INDEXTOSTATEIMAGEMASK(value ? 2 : 1), LVIS_STATEIMAGEMASK);
}

void TListView::SelectAll() {
  if (Handle()) SetState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

void TListView::ClearSelection() {
  if (Handle()) SetState(-1, 0, LVIS_SELECTED);
}

TListViewItem* TListView::Item(int index, TListViewItem* record) {
  if (!Items_.Contains(index) || !record || record->InList_) return nullptr;
  record->JoinListView(this);
  record->InList_ = true;
  TListViewItem* previous = Items_.Replace(index, record);
  record->Row_ = previous->Row_;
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
  detail::AttachFont(Font, Handle());
  AttachImageLists();
}

// The three lists share the window, which is redrawn once, with the last.
void TListView::AttachImageLists() {
  LargeImages.ParentWindow(Handle(), false);
  SmallImages.ParentWindow(Handle(), false);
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
  lvc.fmt = column->Alignment_;
  lvc.cx = column->Width_;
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
  lvi.lParam = item->Row_;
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
  // Auto-sized columns take their width from the rows.
  for (int c = 0; c < Columns_.Count(); ++c)
    if (Columns_.At(c)->Width_ < 0) Columns_.At(c)->Width(Columns_.At(c)->Width_);
  EndUpdate();
}

// --- list operations -------------------------------------------------------------------------

int TListView::AddColumn(const std::string& caption, int width, int tag) {
  auto* column = new TListViewColumn();
  column->Tag_ = tag;
  column->Width_ = width;
  column->Caption_ = caption;
  column->ListView_ = this;
  Columns_.Append(column);
  ColumnCount_ = Columns_.Count();
  return Handle() ? static_cast<int>(SendColumn(ColumnCount_ - 1)) : 0;
}

int TListView::InsertColumn(int index, const std::string& caption, int width, int tag) {
  if (!Columns_.Contains(index)) return 0;
  auto* column = new TListViewColumn();
  column->Tag_ = tag;
  column->Width_ = width;
  column->Caption_ = caption;
  column->ListView_ = this;
  Columns_.Insert(index, column);
  ColumnCount_ = Columns_.Count();
  if (SortColumn_ >= index) ++SortColumn_;
  return Handle() ? static_cast<int>(SendColumn(index)) : 0;
}

int TListView::DeleteColumn(int index) {
  if (!Columns_.Contains(index)) return 0;
  Columns_.Delete(index);
  ColumnCount_ = Columns_.Count();
  if (SortColumn_ == index)
    SortColumn_ = -1;
  else if (SortColumn_ > index)
    --SortColumn_;
  return Handle() ? static_cast<int>(Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index), nullptr))
                  : 0;
}

int TListView::AddItem(const std::string& caption) {
  if (IsTrue(OwnerData_)) return 0;
  return InsertItemAt(Items_.Count(), caption);
}

int TListView::InsertItem(int index, const std::string& caption) {
  if (!Items_.Contains(index) || IsTrue(OwnerData_)) return 0;
  return InsertItemAt(index, caption);
}

int TListView::InsertItemAt(int index, const std::string& caption) {
  auto* item = new TListViewItem();
  item->Caption_ = caption;
  item->ListView_ = this;
  item->InList_ = true;
  NumberRow(item);
  Items_.Insert(index, item);
  ItemCount_ = Items_.Count();
  return Handle() ? static_cast<int>(SendItem(index)) : 0;
}

void TListView::NumberRow(TListViewItem* item) {
  if (FreeRows_.empty()) {
    item->Row_ = static_cast<LPARAM>(RowRank_.size());
    RowRank_.push_back(0);
  } else {
    item->Row_ = FreeRows_.back();
    FreeRows_.pop_back();
  }
}

// The row gives up its selection and focus while its record still stands there, so the events
// this raises name the right record. When a handler ends the list view or changes the items
// meanwhile, the deletion stops there.
int TListView::DeleteItem(int index) {
  if (!Items_.Contains(index)) return 0;
  TListViewItem* doomed = Items_.At(index);
  if (Handle() && SendMessageA(Handle(), LVM_GETITEMSTATE, static_cast<WPARAM>(index),
                               LVIS_SELECTED | LVIS_FOCUSED)) {
    TControlWatch watch(this);
    SetState(index, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (!watch.Alive() || Items_.At(index) != doomed) return 0;
  }
  FreeRows_.push_back(doomed->Row_);
  Items_.Delete(index);
  ItemCount_ = Items_.Count();
  return Handle() ? static_cast<int>(Send(LVM_DELETEITEM, static_cast<WPARAM>(index), nullptr)) : 0;
}

int TListView::AddSubItem(int itemIndex, const std::string& caption) {
  TListViewItem* item = Items_.At(itemIndex);  // none in virtual mode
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
  RowRank_.clear();
  FreeRows_.clear();
  ItemCount_ = 0;
  return Handle() ? static_cast<int>(Send(LVM_DELETEALLITEMS, 0, nullptr)) : 0;
}

int TListView::Clear() {
  Items_.Clear();
  RowRank_.clear();
  FreeRows_.clear();
  SortColumn_ = -1;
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

// --- sorting ---------------------------------------------------------------------------------

namespace {

// The control's comparer: the rows' item data are row numbers, lParamSort the ranks by number.
int CALLBACK CompareRanks(LPARAM first, LPARAM second, LPARAM ranks) {
  const auto* rank = reinterpret_cast<const std::vector<int>*>(ranks);
  const size_t count = rank->size();
  const size_t a = static_cast<size_t>(first);
  const size_t b = static_cast<size_t>(second);
  // Item data that is no row number (written by someone else) sorts last, in any order.
  const int ra = a < count ? (*rank)[a] : INT_MAX;
  const int rb = b < count ? (*rank)[b] : INT_MAX;
  return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

}  // namespace

const std::string& TListView::ColumnText(const TListViewItem* item, int column) {
  static const std::string empty;
  if (column == 0) return item->Caption_;
  const TListViewItem* sub = item->SubItem(column - 1);
  return sub ? sub->Caption_ : empty;
}

template <class Less>
int TListView::SortRows(Less less, int column, int ascending) {
  if (IsTrue(OwnerData_)) return 0;
  Items_.StableSort(less);
  for (int i = 0; i < Items_.Count(); ++i) RowRank_[static_cast<size_t>(Items_.At(i)->Row_)] = i;
  SortColumn_ = column;
  SortAscending_ = ascending;
  if (!Handle()) return -1;
  ShowSortArrows();
  return SendMessageA(Handle(), LVM_SORTITEMS, reinterpret_cast<WPARAM>(&RowRank_),
                      reinterpret_cast<LPARAM>(&CompareRanks))
             ? -1
             : 0;
}

int TListView::SortBy(int column, int ascending) {
  if (column < 0 || (column > 0 && column >= ColumnCount())) return 0;
  if (IsTrue(ascending))
    return SortRows(
        [column](const TListViewItem* a, const TListViewItem* b) {
          return lstrcmpiA(ColumnText(a, column).c_str(), ColumnText(b, column).c_str()) < 0;
        },
        column, -1);
  return SortRows(
      [column](const TListViewItem* a, const TListViewItem* b) {
        return lstrcmpiA(ColumnText(b, column).c_str(), ColumnText(a, column).c_str()) < 0;
      },
      column, 0);
}

// Once the comparer has freed the list view, the remaining comparisons answer "equal" without
// it, and nothing more is done.
int TListView::CustomSort(TItemCompare compare) {
  if (!compare || IsTrue(OwnerData_)) return 0;
  TControlWatch watch(this);
  std::vector<TListViewItem*> before;
  before.reserve(static_cast<size_t>(Items_.Count()));
  for (int i = 0; i < Items_.Count(); ++i) before.push_back(Items_.At(i));
  std::vector<TListViewItem*> order = before;
  std::stable_sort(order.begin(), order.end(), [&](const TListViewItem* a, const TListViewItem* b) {
    return watch.Alive() && compare(this, a, b) < 0;
  });
  if (!watch.Alive()) return 0;
  // A comparer that changed the items leaves an order of records that may be gone: nothing is
  // applied then. The records are compared as pointers only.
  if (static_cast<int>(before.size()) != Items_.Count()) return 0;
  for (int i = 0; i < Items_.Count(); ++i)
    if (Items_.At(i) != before[static_cast<size_t>(i)]) return 0;
  for (size_t i = 0; i < order.size(); ++i)
    RowRank_[static_cast<size_t>(order[i]->Row_)] = static_cast<int>(i);
  const std::vector<int>& rank = RowRank_;
  return SortRows(
      [&rank](const TListViewItem* a, const TListViewItem* b) {
        return rank[static_cast<size_t>(a->Row_)] < rank[static_cast<size_t>(b->Row_)];
      },
      -1, 0);
}

// HDM_SETITEMA of every header item's format: the sorted column gets its arrow, the others lose
// theirs.
void TListView::ShowSortArrows() {
  HWND header = reinterpret_cast<HWND>(SendMessageA(Handle(), LVM_GETHEADER, 0, 0));
  if (!header) return;
  const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  for (int c = 0; c < count; ++c) {
    HDITEMA hdi{};
    hdi.mask = HDI_FORMAT;
    if (!SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hdi)))
      continue;
    const int arrow = c != SortColumn_ ? 0 : (IsTrue(SortAscending_) ? HDF_SORTUP : HDF_SORTDOWN);
    const int format = (hdi.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | arrow;
    if (format == hdi.fmt) continue;
    hdi.fmt = format;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&hdi));
  }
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

// An image list reaches the control only while it holds images: an empty one would indent every
// row by an image's width.
void TListView::GiveImage(WPARAM kind, const TImageList& images, HIMAGELIST* given) {
  HIMAGELIST wanted = images.Count() > 0 ? images.Handle() : nullptr;
  if (wanted == *given) return;
  *given = wanted;
  SendMessageA(Handle(), LVM_SETIMAGELIST, kind, reinterpret_cast<LPARAM>(wanted));
}

void TListView::GiveImages() {
  GiveImage(LVSIL_NORMAL, LargeImages, &GivenLarge_);
  GiveImage(LVSIL_SMALL, SmallImages, &GivenSmall_);
  GiveImage(LVSIL_STATE, StateImages, &GivenState_);
}

void TListView::GiveControlState() {
  GivenLarge_ = GivenSmall_ = GivenState_ = nullptr;
  GiveImages();
  if (ExtendedStyle_)
    SendMessageA(Handle(), LVM_SETEXTENDEDLISTVIEWSTYLE, ExtendedStyle_, ExtendedStyle_);
  if (IsTrue(OwnerData_) && VirtualCount_)
    SendMessageA(Handle(), LVM_SETITEMCOUNT, static_cast<WPARAM>(VirtualCount_), 0);
}

void TListView::HandleCreate(TMessage& m) {
  WindowClass.Bind(this, m.Wnd);
  DefaultHandler(m);
  if (!GiveAfterCreate_ || m.Result == -1) return;
  GiveAfterCreate_ = false;
  // What MSG_LINKED gives a window made by the object, and what the Parent setter attaches; the
  // font's ParentWindow sends it at once.
  Font.ParentWindow(Handle());
  GiveControlState();
  AttachImageLists();
}

void TListView::HandleLinked(TMessage& m) {
  // WM_SETFONT with Font; the window is the font's ParentWindow from here on, so the attach step
  // that follows need not send the font again.
  Font.ParentWindow(Handle());
  GiveControlState();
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

// A right click reaches here from the system procedure's WM_RBUTTONUP handling, the key through
// DefWindowProcA (lParam -1). The point is the cursor's, or the focused row's corner.
void TListView::HandleContextMenu(TMessage& m) {
  if (!SameUserHandle(reinterpret_cast<HWND>(m.WParam), m.Wnd)) {
    DefaultHandler(m);
    return;
  }
  POINT point{static_cast<short>(LOWORD(m.LParam)), static_cast<short>(HIWORD(m.LParam))};
  if (m.LParam == -1) {
    point = POINT{0, 0};
    const LRESULT row = Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                             reinterpret_cast<const void*>(static_cast<LPARAM>(LVNI_FOCUSED)));
    RECT rect{};
    rect.left = LVIR_LABEL;
    if (row >= 0 && Send(LVM_GETITEMRECT, static_cast<WPARAM>(row), &rect))
      point = POINT{rect.left, rect.bottom};
  } else {
    ::ScreenToClient(m.Wnd, &point);
  }
  int handled = 0;
  TControlWatch watch(this);
  if (OnContextPopup) OnContextPopup(this, point.x, point.y, &handled);
  if (!watch.Alive()) return;
  if (handled) return;
  if (!PopupMenu.Count()) {
    DefaultHandler(m);
    return;
  }
  ::ClientToScreen(m.Wnd, &point);
  // The menu's own modal loop dispatches messages; any handler may end the list view meanwhile.
  PopupMenu.Popup(point.x, point.y);
}

void TListView::HandleKeyDown(TMessage& m) {
  WORD key = static_cast<WORD>(m.WParam);
  if (OnKeyDown) {
    const int shift =
        (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) | (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    OnKeyDown(this, &key, shift);
    // Only the message is used after the handler.
    if (!IsWindow(m.Wnd)) return;
  }
  if (!key) return;
  m.WParam = key;
  DefaultHandler(m);
}

void TListView::HandleNotify(TMessage& m) {
  // Some notification structures are packed (NMLVKEYDOWN): the header is copied.
  NMHDR header{};
  if (m.LParam) memcpy(&header, reinterpret_cast<const void*>(m.LParam), sizeof header);
  if (!m.LParam || !SameUserHandle(header.hwndFrom, m.Wnd)) {
    DefaultHandler(m);
    return;
  }
  // Each handler may end the list view: after it, only the message is used.
  TControlWatch notifying(this, TControlWatch::kNotifying);
  Notify(m, header.code);
}

bool TListView::ActsOnNotification(UINT code) const {
  switch (code) {
    case LVN_ITEMCHANGED:
      return OnChange || OnSelectItem || OnItemChecked;
    case NM_DBLCLK:
      return OnDblClick;
    case LVN_ITEMACTIVATE:
      return OnItemActivate;
    case LVN_COLUMNCLICK:
      return OnColumnClick || IsTrue(AutoSort_);
    case LVN_GETDISPINFOA:
      return OnData;
    // The edited caption reaches the record, and a search without handler answers -1 (none).
    case LVN_ENDLABELEDITA:
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
      return true;
    default:
      return false;
  }
}

void TListView::Notify(TMessage& m, UINT code) {
  switch (code) {
    case LVN_ITEMCHANGED:
      ItemChanged(m);
      break;
    case NM_DBLCLK:
      if (OnDblClick) OnDblClick(this);
      break;
    case LVN_ITEMACTIVATE:
      // The activated row is the focused one; for Enter the system sends a bare NMHDR.
      if (OnItemActivate) {
        const int row = static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                              reinterpret_cast<const void*>(LVNI_FOCUSED)));
        OnItemActivate(this, IsTrue(OwnerData_) ? nullptr : Items_.At(row), row);
      }
      break;
    case LVN_COLUMNCLICK:
      ColumnClick(m);
      break;
    case LVN_ENDLABELEDITA:
      EndLabelEdit(m);
      return;
    case LVN_GETDISPINFOA:
      GetDispInfo(m);
      return;
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
      FindItem(m, code == LVN_ODFINDITEMW);
      return;
  }
  if (IsWindow(m.Wnd)) DefaultHandler(m);
}

void TListView::ItemChanged(TMessage& m) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(m.LParam);
  const int row = change->iItem;
  const UINT changed = change->uChanged;
  const UINT flipped = (changed & LVIF_STATE) ? (change->uOldState ^ change->uNewState) : 0;
  const UINT state = change->uNewState;
  TControlWatch watch(this);
  // The record is looked up again after each handler, which may have changed the items.
  auto record = [&] { return IsTrue(OwnerData_) ? nullptr : Items_.At(row); };
  if (OnChange) OnChange(this, record(), row, changed);
  if (!watch.Alive()) return;
  if ((flipped & LVIS_SELECTED) && OnSelectItem)
    OnSelectItem(this, record(), (state & LVIS_SELECTED) ? -1 : 0);
  if (!watch.Alive()) return;
  if ((flipped & LVIS_STATEIMAGEMASK) && OnItemChecked) OnItemChecked(this, record(), row);
}

void TListView::ColumnClick(TMessage& m) {
  const int column = reinterpret_cast<const NMLISTVIEW*>(m.LParam)->iSubItem;
  TControlWatch watch(this);
  if (OnColumnClick) OnColumnClick(this, column);
  if (!watch.Alive() || !IsTrue(AutoSort_)) return;
  SortBy(column, column == SortColumn_ && IsTrue(SortAscending_) ? 0 : -1);
}

// The control keeps the edited text when the result is TRUE; a text the handler changed is
// written by the library instead, and the result is FALSE.
void TListView::EndLabelEdit(TMessage& m) {
  const auto* info = reinterpret_cast<const NMLVDISPINFOA*>(m.LParam);
  m.Result = FALSE;
  if (!info->item.pszText) return;
  const int row = info->item.iItem;
  const std::string edited = info->item.pszText;
  std::string text = edited;
  int accept = -1;
  TListViewItem* item = IsTrue(OwnerData_) ? nullptr : Items_.At(row);
  TControlWatch watch(this);
  if (OnEdited) OnEdited(this, item, &text, &accept);
  if (!watch.Alive() || !accept) return;
  // The handler may have changed the items: the record is the row's again.
  item = IsTrue(OwnerData_) ? nullptr : Items_.At(row);
  if (item) item->Caption_ = text;
  if (text == edited) {
    m.Result = TRUE;
    return;
  }
  LVITEMA lvi{};
  lvi.iSubItem = 0;
  lvi.pszText = TextOf(text);
  Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), &lvi);
}

void TListView::GetDispInfo(TMessage& m) {
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(m.LParam);
  LVITEMA& item = info->item;
  if (!OnData || !(item.mask & (LVIF_TEXT | LVIF_IMAGE))) return;
  DataText_.clear();
  int image = item.iImage;
  TControlWatch watch(this);
  OnData(this, item.iItem, item.iSubItem, &DataText_, &image);
  if (!watch.Alive()) return;
  if ((item.mask & LVIF_TEXT) && item.pszText && item.cchTextMax > 0)
    lstrcpynA(item.pszText, DataText_.c_str(), item.cchTextMax);
  if (item.mask & LVIF_IMAGE) item.iImage = image;
}

// The system list view asks with the wide structure whatever the notification format (Wine);
// the text is handed on in the ANSI code page.
void TListView::FindItem(TMessage& m, bool wide) {
  m.Result = -1;
  if (!OnDataFind) return;
  std::string text;
  int start = 0;
  if (wide) {
    const auto* find = reinterpret_cast<const NMLVFINDITEMW*>(m.LParam);
    if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return;
    const int size =
        WideCharToMultiByte(CP_ACP, 0, find->lvfi.psz, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return;
    text.resize(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, find->lvfi.psz, -1, &text[0], size, nullptr, nullptr);
    text.resize(static_cast<size_t>(size - 1));
    start = find->iStart;
  } else {
    const auto* find = reinterpret_cast<const NMLVFINDITEMA*>(m.LParam);
    if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return;
    text = find->lvfi.psz;
    start = find->iStart;
  }
  int index = -1;
  OnDataFind(this, text, start, &index);
  m.Result = index;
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
    case MSG_NOTIFY:
      listView->HandleNotify(m);
      break;
    case WM_CONTEXTMENU:
      listView->HandleContextMenu(m);
      break;
    case WM_KEYDOWN:
      listView->HandleKeyDown(m);
      break;
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
      // The context-menu key and Shift+F10 become WM_CONTEXTMENU here, whatever the system's
      // DefWindowProcA does with them.
      if ((m.Msg == WM_KEYUP && m.WParam == VK_APPS) ||
          (m.Msg == WM_SYSKEYDOWN && m.WParam == VK_F10 && GetKeyState(VK_SHIFT) < 0))
        m.Result = SendMessageA(m.Wnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m.Wnd), -1);
      else
        DefaultHandler(m);
      break;
    case WM_PAINT:
      listView->GiveImages();
      DefaultHandler(m);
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
