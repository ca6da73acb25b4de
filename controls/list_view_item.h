/// @class casement::TListViewItem
/// TListViewItem: one item record of a TListView, or one sub-item of an item (the same class
/// serves both). An item is a row: its Caption fills the first column and its sub-item k fills
/// column k + 1.
///
/// Ownership: the list view owns its items and every item owns its sub-items; the list
/// operations of TListView create and destroy them. A record stands in at most one list at a
/// time. Destroying an item destroys its sub-items.
/// @ingroup controls
#pragma once

#include <windows.h>

#include <string>

#include "controls/record_list.h"

namespace casement {
/// @addtogroup controls
/// @{

class TListView;

class TListViewItem {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// Every member zero or empty; in no list.
  TListViewItem() = default;
  /// Destroys the sub-items.
  ~TListViewItem() = default;
  TListViewItem(const TListViewItem&) = delete;
  TListViewItem& operator=(const TListViewItem&) = delete;

  /// The class name, "TListViewItem".
  static std::string TypeName() { return "TListViewItem"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The text of the row, or of the sub-item's cell. Writing changes only the record.
  std::string Caption() const { return Caption_; }
  void Caption(const std::string& value) { Caption_ = value; }
  /// Index into the list view's image lists. Writing also sets the image of the record's own cell
  /// when its list view has a window (LVM_SETITEMA with LVIF_IMAGE): an item's row at column 0,
  /// a sub-item's at its position + 1 in the row of the item that holds it (which need not be its
  /// ParentItem any more). A record that is not in a list of a list view changes only itself.
  int ImageIndex() const { return ImageIndex_; }
  void ImageIndex(int value);
  /// The list view the record belongs to (for a sub-item, its item's); kept by the operations.
  /// Null for a record outside every list view: a record handed back by an Item or SubItem setter
  /// leaves its list view with all its sub-items.
  TListView* ListView() const { return ListView_; }
  /// For a sub-item, the item it was made for; null for an item. A sub-item moved under another
  /// item keeps it, and it may be destroyed while the sub-item lives: the record never uses it.
  TListViewItem* ParentItem() const { return ParentItem_; }
  /// The number of sub-items of an item (0 for a sub-item).
  int SubItemCount() const { return SubItems_.Count(); }

  /// The sub-item at index; null outside 0 .. SubItemCount - 1.
  TListViewItem* SubItem(int index) const { return SubItems_.At(index); }
  /// Puts record at index in place of the sub-item there, which is handed back: it now belongs to
  /// the caller. The record's ListView (and its sub-items') becomes this item's; its ParentItem is
  /// left as it was; the control is not told. Refused (null returned, nothing changed) for an index
  /// outside the list, a null record, a record that stands in a list already, this one included
  /// (two entries owning one record would destroy it twice), and this item or an item holding it
  /// (a record owning its own owner).
  TListViewItem* SubItem(int index, TListViewItem* record);

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Position of record among the sub-items, or -1.
  int IndexOfSubItem(const TListViewItem* record) const { return SubItems_.IndexOf(record); }

  //@}
 private:
  friend class TListView;
  friend class detail::TRecordList<TListViewItem>;

  /// Gives the record and its whole subtree the list view it now belongs to (null: none).
  void JoinListView(TListView* listView);
  /// True when record is this one or holds it, directly or through other sub-items.
  bool StandsUnder(const TListViewItem* record) const;

  std::string Caption_;
  int ImageIndex_ = 0;
  TListView* ListView_ = nullptr;
  TListViewItem* ParentItem_ = nullptr;
  detail::TRecordList<TListViewItem> SubItems_;
  /// Set while the record stands in a list (items of a list view or sub-items of an item).
  bool InList_ = false;
  /// While InList_: the item whose sub-items hold the record, null for an item of a list view. The
  /// holder owns the record, so it lives as long as the record stands in its list.
  TListViewItem* Holder_ = nullptr;
  /// Where the list that holds the record last found it (detail::TRecordList::PositionOf).
  int ListPosition_ = 0;
  /// An item's row number, the item data of its row (TListView sorts by it).
  LPARAM Row_ = 0;
};

/// @}
}  // namespace casement
