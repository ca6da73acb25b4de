// TListViewColumn: one column record of a TListView. The list view creates and owns it; the
// control got its caption and width when it was added, and writing them later changes only the
// record.
#pragma once

#include <string>

namespace casement {

class TListViewColumn {
 public:
  // --- construction -------------------------------------------------------------------------

  TListViewColumn() = default;
  TListViewColumn(const TListViewColumn&) = delete;
  TListViewColumn& operator=(const TListViewColumn&) = delete;

  static std::string TypeName() { return "TListViewColumn"; }

  // --- properties ---------------------------------------------------------------------------

  // Header width in pixels, sent as the column's cx.
  int Width() const { return Width_; }
  void Width(int value) { Width_ = value; }
  // The application's number for the column; never sent to the control.
  int Tag() const { return Tag_; }
  void Tag(int value) { Tag_ = value; }
  // Header text.
  std::string Caption() const { return Caption_; }
  void Caption(const std::string& value) { Caption_ = value; }

 private:
  friend class TListView;

  int Width_ = 0;
  int Tag_ = 0;
  std::string Caption_;
};

}  // namespace casement
