#include "controls/list_view_column.h"

#include "controls/list_view.h"

namespace casement {

// A column record lives as long as its list view, which made it: ListView_ is always valid.
int TListViewColumn::ControlIndex() const {
  if (!ListView_ || !ListView_->Handle()) return -1;
  return ListView_->Columns_.PositionOf(this);
}

int TListViewColumn::Width() const {
  const int index = ControlIndex();
  if (index < 0) return Width_;
  return static_cast<int>(
      SendMessageA(ListView_->Handle(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), 0));
}

void TListViewColumn::Width(int value) {
  Width_ = value;
  const int index = ControlIndex();
  if (index < 0) return;
  SendMessageA(ListView_->Handle(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index),
               MAKELPARAM(value, 0));
  Width_ = Width();
}

void TListViewColumn::Caption(const std::string& value) {
  Caption_ = value;
  const int index = ControlIndex();
  if (index < 0) return;
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_TEXT;
  lvc.pszText = const_cast<char*>(Caption_.c_str());
  SendMessageA(ListView_->Handle(), LVM_SETCOLUMNA, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&lvc));
}

// The system's LVCF_FMT replaces the header's format, sort arrow included: the arrows are
// shown again afterwards.
void TListViewColumn::Alignment(int value) {
  if (value != LVCFMT_LEFT && value != LVCFMT_RIGHT && value != LVCFMT_CENTER) return;
  Alignment_ = value;
  const int index = ControlIndex();
  if (index < 0) return;
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_FMT;
  lvc.fmt = value;
  SendMessageA(ListView_->Handle(), LVM_SETCOLUMNA, static_cast<WPARAM>(index),
               reinterpret_cast<LPARAM>(&lvc));
  ListView_->ShowSortArrows();
}

}  // namespace casement
