/*
 * Keeps raw pointers in one vector and checks indexes with IndexInRange before touching it, so a
 * bad index never reaches the vector.
 */
#include "collections/list.h"

#include <algorithm>
#include <utility>

#include "collections/index_range.h"

namespace casement {

std::string TList::TypeName() {
  return "TList";
}

int TList::Count() const {
  return static_cast<int>(Items_.size());
}

void TList::Count(int) {}

void* TList::Item(int index) const {
  return IndexInRange(index, Items_.size()) ? Items_[index] : nullptr;
}

void TList::Item(int index, void* value) {
  if (IndexInRange(index, Items_.size())) Items_[index] = value;
}

void TList::Add(void* value) {
  if (value != nullptr) Items_.push_back(value);
}

void TList::Insert(int index, void* value) {
  // With 3 entries, index 3 already fails the check; an empty list accepts no index and can grow
  // only through Add.
  if (IndexInRange(index, Items_.size())) Items_.insert(Items_.begin() + index, value);
}

void TList::Delete(int index) {
  if (IndexInRange(index, Items_.size())) Items_.erase(Items_.begin() + index);
}

void TList::Remove(void* value) {
  // A value that isn't found gives -1, which Delete's range check turns away.
  Delete(IndexOf(value));
}

int TList::IndexOf(void* value) const {
  auto found = std::find(Items_.begin(), Items_.end(), value);
  return found == Items_.end() ? -1 : static_cast<int>(found - Items_.begin());
}

void TList::Exchange(int first, int second) {
  if (IndexInRange(first, Items_.size()) && IndexInRange(second, Items_.size())) {
    std::swap(Items_[first], Items_[second]);
  }
}

void TList::Clear() {
  // The swapped-out buffer dies with the temporary; clear() alone would keep the capacity.
  std::vector<void*>().swap(Items_);
}

}  // namespace casement
