/// @class casement::TListViewColumn
/// TListViewColumn: one column record of a TListView. The list view creates and owns it; the
/// control got its caption, width and alignment when it was added, and writing them later also
/// changes the control's column while the record's list view has a window.
/// @ingroup controls
#pragma once

#include <string>

#include "controls/record_list.h"

namespace casement {
/// @addtogroup controls
/// @{

class TListView;

class TListViewColumn {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A record in no list view; the list view makes the records of its columns (AddColumn,
  /// InsertColumn).
  TListViewColumn() = default;
  TListViewColumn(const TListViewColumn&) = delete;
  TListViewColumn& operator=(const TListViewColumn&) = delete;

  /// The class name, "TListViewColumn".
  static std::string TypeName() { return "TListViewColumn"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// Header width in pixels, sent as the column's cx. With a window the getter reads the
  /// control's width (LVM_GETCOLUMNWIDTH) and the setter sends LVM_SETCOLUMNWIDTH, which also takes
  /// LVSCW_AUTOSIZE (-1: as wide as the widest cell) and LVSCW_AUTOSIZE_USEHEADER (-2: as wide as
  /// the widest cell or the header text); the record then keeps the width the control chose.
  int Width() const;
  void Width(int value);
  /// The application's number for the column; never sent to the control.
  int Tag() const { return Tag_; }
  void Tag(int value) { Tag_ = value; }
  /// Header text; LVM_SETCOLUMNA (LVCF_TEXT) with a window.
  std::string Caption() const { return Caption_; }
  void Caption(const std::string& value);
  /// 0 left (LVCFMT_LEFT), 1 right (LVCFMT_RIGHT), 2 centred (LVCFMT_CENTER); other values are
  /// refused. LVM_SETCOLUMNA (LVCF_FMT) with a window. The system keeps the first column
  /// left-aligned.
  int Alignment() const { return Alignment_; }
  void Alignment(int value);
  /// The list view holding the column.
  TListView* ListView() const { return ListView_; }

  //@}
 private:
  friend class TListView;
  friend class detail::TRecordList<TListViewColumn>;

  /// The control's column of this record, or -1 without a window.
  int ControlIndex() const;

  int Width_ = 0;
  int Tag_ = 0;
  int Alignment_ = 0;
  std::string Caption_;
  TListView* ListView_ = nullptr;
  /// Where the columns last found the record (detail::TRecordList::PositionOf).
  int ListPosition_ = 0;
};

/// @}
}  // namespace casement
