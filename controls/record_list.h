/// @class casement::detail::TRecordList
/// TRecordList: the growable array of owned record pointers behind a list view's columns and
/// items and an item's sub-items.
///
/// Counts are exact (Count is the number of entries); the storage grows with the usual amortised
/// steps of std::vector, so adding n records costs O(n) moves, and an emptied list holds no array.
/// Indexes outside 0 .. Count - 1 are refused: reads give null, changes do nothing.
///
/// PositionOf finds a record that stands in the list in constant amortised time, through the
/// position the list last wrote into the record (its member ListPosition_, needed only by lists
/// that use PositionOf or Replace); the entry at that position being the record proves it.
/// Positions below Numbered_ are known to be right; an insertion or deletion lowers it to the first
/// entry it moved, and a lookup that misses numbers the entries from there to the end once.
/// Appended entries are therefore numbered once each, and the renumbering after an insertion or
/// deletion costs no more than that change's own moves.
/// @ingroup controls
#pragma once

#include <algorithm>
#include <vector>

namespace casement {
/// @addtogroup controls
/// @{
namespace detail {

template <class Record>
class TRecordList {
 public:
  /// An empty list.
  TRecordList() = default;
  /// Deletes every record (Clear).
  ~TRecordList() { Clear(); }
  TRecordList(const TRecordList&) = delete;
  TRecordList& operator=(const TRecordList&) = delete;

  /// The number of entries.
  int Count() const { return static_cast<int>(Records_.size()); }
  /// Whether index addresses an entry.
  bool Contains(int index) const { return index >= 0 && index < Count(); }
  /// The record at index; null outside the entries.
  Record* At(int index) const { return Contains(index) ? Records_[Slot(index)] : nullptr; }
  /// Position of the record among the first `limit` entries, or -1.
  int IndexOf(const Record* record, int limit) const {
    const auto end = Records_.begin() + std::clamp(limit, 0, Count());
    const auto it = std::find(Records_.begin(), end, record);
    return it == end ? -1 : static_cast<int>(it - Records_.begin());
  }
  /// Position of the record among all entries, or -1.
  int IndexOf(const Record* record) const { return IndexOf(record, Count()); }
  /// Position of a live record, or -1 when it does not stand in this list. It reads the record,
  /// so it is only for records the caller knows to be alive.
  int PositionOf(const Record* record) {
    if (Holds(record->ListPosition_, record)) return record->ListPosition_;
    for (int i = Numbered_; i < Count(); ++i) Records_[Slot(i)]->ListPosition_ = i;
    Numbered_ = Count();
    return Holds(record->ListPosition_, record) ? record->ListPosition_ : -1;
  }

  /// Adds the record at the end; the list owns it from now on.
  void Append(Record* record) { Records_.push_back(record); }
  /// Before the entry at index; index = Count appends.
  void Insert(int index, Record* record) {
    index = std::clamp(index, 0, Count());
    Records_.insert(Records_.begin() + index, record);
    Moved(index);
  }
  /// Puts record in place of the entry at index and returns that entry, which is no longer owned.
  /// No other entry moves: the new one is given its position at once (records with a position).
  Record* Replace(int index, Record* record) {
    Record* previous = Records_[Slot(index)];
    Records_[Slot(index)] = record;
    record->ListPosition_ = index;
    return previous;
  }
  /// Puts the entries in the order of less (std::stable_sort: equal entries keep their order),
  /// which must not change the list. Every position may have moved.
  template <class Less>
  void StableSort(Less less) {
    std::stable_sort(Records_.begin(), Records_.end(), less);
    Numbered_ = 0;
  }
  /// Destroys the record at index and closes the gap.
  void Delete(int index) {
    delete Records_[Slot(index)];
    Records_.erase(Records_.begin() + index);
    Moved(index);
    if (Records_.empty()) Release();
  }
  /// Destroys every record.
  void Clear() {
    for (Record* record : Records_) delete record;
    Release();
  }

 private:
  static size_t Slot(int index) { return static_cast<size_t>(index); }
  bool Holds(int index, const Record* record) const {
    return Contains(index) && Records_[Slot(index)] == record;
  }
  void Moved(int index) { Numbered_ = std::min(Numbered_, index); }
  void Release() {
    std::vector<Record*>().swap(Records_);
    Numbered_ = 0;
  }

  std::vector<Record*> Records_;
  /// Entries 0 .. Numbered_ - 1 carry their own position.
  int Numbered_ = 0;
};

}  // namespace detail
/// @}
}  // namespace casement
