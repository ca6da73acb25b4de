#include "controls/list_view_item.h"

#include "controls/list_view.h"

namespace casement {

// The record follows only links it owns or that own it: its holder and its list view outlive
// it while it stands in their lists. ParentItem is never followed. The rows are found through
// the positions the lists keep in their records (constant amortised time), not by a search.
void TListViewItem::ImageIndex(int value) {
  ImageIndex_ = value;
  if (!InList_ || !ListView_ || !ListView_->Handle()) return;
  if (!Holder_) {
    const int row = ListView_->Items_.PositionOf(this);
    if (row >= 0) ListView_->SendImage(row, 0, value);
    return;
  }
  // A sub-item of a sub-item has no cell of its own.
  if (Holder_->Holder_ || !Holder_->InList_) return;
  const int row = ListView_->Items_.PositionOf(Holder_);
  const int position = Holder_->SubItems_.PositionOf(this);
  if (row >= 0 && position >= 0) ListView_->SendImage(row, position + 1, value);
}

TListViewItem* TListViewItem::SubItem(int index, TListViewItem* record) {
  if (!SubItems_.Contains(index) || !record || record->InList_ || StandsUnder(record))
    return nullptr;
  record->JoinListView(ListView_);
  record->InList_ = true;
  record->Holder_ = this;
  TListViewItem* previous = SubItems_.Replace(index, record);
  previous->InList_ = false;
  previous->Holder_ = nullptr;
  previous->JoinListView(nullptr);
  return previous;
}

void TListViewItem::JoinListView(TListView* listView) {
  ListView_ = listView;
  for (int s = 0; s < SubItems_.Count(); ++s) SubItems_.At(s)->JoinListView(listView);
}

bool TListViewItem::StandsUnder(const TListViewItem* record) const {
  for (const TListViewItem* item = this; item; item = item->Holder_)
    if (item == record) return true;
  return false;
}

}  // namespace casement
