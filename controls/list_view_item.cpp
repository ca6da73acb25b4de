#include "controls/list_view_item.h"

#include "controls/list_view.h"

namespace casement {

void TListViewItem::ImageIndex(int value) {
  ImageIndex_ = value;
  if (!InList_ || !ListView_ || !ListView_->Handle()) return;
  if (!ParentItem_) {
    const int row = ListView_->IndexOfItem(this);
    if (row >= 0) ListView_->SendImage(row, 0, value);
    return;
  }
  const int row = ListView_->IndexOfItem(ParentItem_);
  const int position = ParentItem_->IndexOfSubItem(this);
  if (row >= 0 && position >= 0) ListView_->SendImage(row, position + 1, value);
}

TListViewItem* TListViewItem::SubItem(int index, TListViewItem* record) {
  if (!SubItems_.Contains(index) || !record || record->InList_) return nullptr;
  record->ListView_ = ListView_;
  record->InList_ = true;
  TListViewItem* previous = SubItems_.Replace(index, record);
  previous->InList_ = false;
  return previous;
}

}  // namespace casement
