#pragma once

#include <string>
#include <vector>

namespace casement {
/// @addtogroup collections
/// @{

/// A growable list of untyped pointers. The list never owns what its entries point to. Every
/// operation ignores an index outside 0 to Count() - 1: reads give null or -1, changes do nothing.
class TList {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{
  /// An empty list.
  TList() = default;
  ~TList() = default;  // releases the entries' storage; the pointed-to objects are not touched
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  static std::string TypeName();  // "TList"

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{
  /// The number of entries.
  int Count() const;
  void Count(int value);  // accepted and ignored: the count follows the entries

  void* Item(int index) const;        // null outside the list
  void Item(int index, void* value);  // replaces an existing entry only

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{
  void Add(void* value);                // appends; a null value is ignored
  void Insert(int index, void* value);  // before an existing entry (null allowed); never appends
  /// Removes the entry at index.
  void Delete(int index);
  void Remove(void* value);        // deletes the first entry equal to value
  int IndexOf(void* value) const;  // first entry equal to value (pointer equality), or -1
  /// Swaps two entries; nothing happens unless both indexes are in the list.
  void Exchange(int first, int second);
  void Clear();  // removes every entry and releases the storage

  //@}
 private:
  std::vector<void*> Items_;
};

/// @}
}  // namespace casement
