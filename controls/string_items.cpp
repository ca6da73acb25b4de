#include "controls/string_items.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace casement {
namespace detail {

const TItemMessages kComboBoxItems{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT,
                                   CBS_SORT};
const TItemMessages kListBoxItems{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT,
                                  LBS_SORT};

TStringItems::TStringItems(TStringList& list, TControl& control, const TItemMessages& messages)
    : List_(list), Control_(control), Messages_(messages) {
  List_.Owner = this;
  List_.OnChange = &Changed;
}

TStringItems::~TStringItems() {
  List_.OnChange = nullptr;
  List_.Owner = nullptr;
}

void TStringItems::Changed(TStringList* list, const TStringList::Change& change) {
  auto* self = static_cast<TStringItems*>(list->Owner);
  if (self && !self->Moving_ && self->Control_.Handle()) self->Follow(change);
}

void TStringItems::Follow(const TStringList::Change& change) {
  switch (change.What) {
    case TStringList::Change::Inserted:
      SendLines(change.Index, change.Count);
      break;
    case TStringList::Change::Deleted:
      Send(Messages_.Delete, change.Index);
      break;
    case TStringList::Change::Replaced:
      Send(Messages_.Delete, change.Index);
      SendLines(change.Index, 1);
      break;
    case TStringList::Change::Cleared:
      Send(Messages_.Reset, 0);
      break;
    case TStringList::Change::Sorted:
      SendAll();
      break;
  }
}

void TStringItems::SendAll() {
  if (!Control_.Handle()) return;
  Send(Messages_.Reset, 0);
  SendLines(0, List_.Count());
}

bool TStringItems::Sorting() const {
  return (GetWindowLongA(Control_.Handle(), GWL_STYLE) & Messages_.SortStyle) != 0;
}

LRESULT TStringItems::Send(UINT message, int index, const char* text) const {
  return SendMessageA(Control_.Handle(), message, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(text));
}

// A sorting control answers the add message with the index it gave the line; Items then takes
// the control's order. Lines already sent stand in Items in the control's order, so the control's
// list after each add is known without reading it back (which would also lose bytes that are not
// valid in the code page).
void TStringItems::SendLines(int first, int count) {
  if (!Sorting()) {
    for (int i = first; i < first + count; ++i) Send(Messages_.Insert, i, List_.Strings(i).c_str());
    return;
  }
  // The new lines go to the end of Items first (Add, Text and loading put them there already).
  const int total = List_.Count();
  if (first + count != total)
    for (int i = 0; i < count; ++i) MoveLine(first, total - 1);
  const int kept = total - count;
  if (count == 1) {
    const LRESULT at = Send(Messages_.Add, 0, List_.Strings(kept).c_str());
    if (at >= 0) MoveLine(kept, static_cast<int>(at));
    return;
  }
  // Many lines: the control's order as indices into Items, then Items rebuilt once in it.
  std::vector<int> order(static_cast<std::size_t>(kept));
  for (int i = 0; i < kept; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int line = kept; line < total; ++line) {
    const LRESULT at = Send(Messages_.Add, 0, List_.Strings(line).c_str());
    const auto place = at >= 0 ? static_cast<std::size_t>(at) : order.size();
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(place, order.size())), line);
  }
  std::vector<std::string> texts;
  texts.reserve(order.size());
  for (int line : order) texts.push_back(List_.Strings(line));
  Moving_ = true;
  List_.Clear();
  for (const std::string& text : texts) List_.Add(text);
  Moving_ = false;
}

void TStringItems::MoveLine(int from, int to) {
  if (from == to) return;
  Moving_ = true;
  const std::string text = List_.Strings(from);
  List_.Delete(from);
  List_.Insert(to, text);
  Moving_ = false;
}

}  // namespace detail
}  // namespace casement
