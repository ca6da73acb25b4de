// TListViewItem: one item record of a TListView, or one sub-item of an item (the same class
// serves both). An item is a row: its Caption fills the first column and its sub-item k fills
// column k + 1.
//
// Ownership: the list view owns its items and every item owns its sub-items; the list
// operations of TListView create and destroy them. A record stands in at most one list at a
// time. Destroying an item destroys its sub-items.
#pragma once

#include <string>

#include "controls/record_list.h"

namespace casement {

class TListView;

class TListViewItem {
 public:
  // --- construction -------------------------------------------------------------------------

  // Every member zero or empty; in no list.
  TListViewItem() = default;
  // Destroys the sub-items.
  ~TListViewItem() = default;
  TListViewItem(const TListViewItem&) = delete;
  TListViewItem& operator=(const TListViewItem&) = delete;

  static std::string TypeName() { return "TListViewItem"; }

  // --- properties ---------------------------------------------------------------------------

  // The text of the row, or of the sub-item's cell. Writing changes only the record.
  std::string Caption() const { return Caption_; }
  void Caption(const std::string& value) { Caption_ = value; }
  // Index into the list view's image lists. Writing also sets the image of the record's own cell
  // when its list view has a window (LVM_SETITEMA with LVIF_IMAGE): an item's row at column 0,
  // a sub-item's row (its ParentItem's) at its position + 1. A record that is not in its list
  // changes only itself.
  int ImageIndex() const { return ImageIndex_; }
  void ImageIndex(int value);
  // The list view the record belongs to (for a sub-item, its item's); kept by the operations.
  TListView* ListView() const { return ListView_; }
  // For a sub-item, the item it belongs to; null for an item.
  TListViewItem* ParentItem() const { return ParentItem_; }
  int SubItemCount() const { return SubItems_.Count(); }

  // The sub-item at index; null outside 0 .. SubItemCount - 1.
  TListViewItem* SubItem(int index) const { return SubItems_.At(index); }
  // Puts record at index in place of the sub-item there, which is handed back: it now belongs to
  // the caller. The record's ListView becomes this item's; its ParentItem is left as it was; the
  // control is not told. Refused (null returned, nothing changed) for an index outside the list,
  // a null record, and a record that stands in a list already, this one included: two entries
  // owning one record would destroy it twice.
  TListViewItem* SubItem(int index, TListViewItem* record);

  // --- operations ---------------------------------------------------------------------------

  // Position of record among the sub-items, or -1.
  int IndexOfSubItem(const TListViewItem* record) const { return SubItems_.IndexOf(record); }

 private:
  friend class TListView;

  std::string Caption_;
  int ImageIndex_ = 0;
  TListView* ListView_ = nullptr;
  TListViewItem* ParentItem_ = nullptr;
  detail::TRecordList<TListViewItem> SubItems_;
  // Set while the record stands in a list (items of a list view or sub-items of an item).
  bool InList_ = false;
};

}  // namespace casement
