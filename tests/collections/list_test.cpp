/*
 * Checks TList, a list of untyped pointers, through its public calls alone. Most checks are table
 * rows: a fresh list is filled with the starting entries, one change is applied, and the whole
 * content is compared with the expected entries, so an entry moved or lost elsewhere also shows.
 * Separate tests cover what a row cannot express: reads outside the list, searches, a long run of
 * deletions and the type name. The pointers are only compared, so what they point to matters
 * nowhere.
 */
#include "collections/list.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using casement::TList;

// Four distinct addresses to store. The ints all stay zero, so a list that compared the values
// pointed to would confuse them and fail the tests.
int cells[4];
void* const a = &cells[0];
void* const b = &cells[1];
void* const c = &cells[2];
void* const p = &cells[3];

std::vector<void*> Entries(const TList& list) {
  std::vector<void*> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Item(i));
  return entries;
}

// The list must be empty on entry, because positions in entries are used as positions in list. For
// {a, nullptr, b} the first loop builds a, p, b and the second overwrites index 1 with null.
void Fill(TList& list, const std::vector<void*>& entries) {
  // Insert cannot append and Add skips null, so a null entry is put in place afterwards.
  for (void* entry : entries) list.Add(entry != nullptr ? entry : p);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == nullptr) list.Item(static_cast<int>(i), nullptr);
  }
}

// One row of the table. The name becomes part of the test's name, so it must be unique within the
// suite and hold only letters, digits and underscores.
struct ChangeCase {
  const char* name;
  std::vector<void*> before;
  std::function<void(TList&)> change;
  std::vector<void*> after;
};

class TListChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(TListChange, GivesEntries) {
  const ChangeCase& test = GetParam();
  TList list;
  Fill(list, test.before);
  test.change(list);
  EXPECT_EQ(Entries(list), test.after);
  EXPECT_EQ(list.Count(), static_cast<int>(test.after.size()));
}

// Valid indexes run from 0 to Count - 1, for Insert too: with two entries, both -1 and 2 must
// leave the list as it was. An empty list therefore has no valid index, and only Add can put in
// its first entry.
INSTANTIATE_TEST_SUITE_P(
    Operations, TListChange,
    testing::Values(
        ChangeCase{"AddAppends", {a}, [](TList& l) { l.Add(b); }, {a, b}},
        ChangeCase{"AddNullIgnored", {a}, [](TList& l) { l.Add(nullptr); }, {a}},
        ChangeCase{"AddSameTwice", {a}, [](TList& l) { l.Add(a); }, {a, a}},
        ChangeCase{"InsertFront", {a, b}, [](TList& l) { l.Insert(0, p); }, {p, a, b}},
        ChangeCase{"InsertMiddle", {a, b}, [](TList& l) { l.Insert(1, p); }, {a, p, b}},
        ChangeCase{
            "InsertNullAccepted", {a, b}, [](TList& l) { l.Insert(1, nullptr); }, {a, nullptr, b}},
        ChangeCase{"InsertAtCountIgnored", {a, b}, [](TList& l) { l.Insert(2, p); }, {a, b}},
        ChangeCase{"InsertNegativeIgnored", {a, b}, [](TList& l) { l.Insert(-1, p); }, {a, b}},
        ChangeCase{"InsertIntoEmptyIgnored", {}, [](TList& l) { l.Insert(0, p); }, {}},
        ChangeCase{"ItemWrites", {a, b}, [](TList& l) { l.Item(1, c); }, {a, c}},
        ChangeCase{"ItemWritesNull", {a, b}, [](TList& l) { l.Item(0, nullptr); }, {nullptr, b}},
        ChangeCase{"ItemAtCountIgnored", {a, b}, [](TList& l) { l.Item(2, p); }, {a, b}},
        ChangeCase{"ItemNegativeIgnored", {a, b}, [](TList& l) { l.Item(-1, p); }, {a, b}},
        ChangeCase{"DeleteFirst", {a, b, c}, [](TList& l) { l.Delete(0); }, {b, c}},
        ChangeCase{"DeleteMiddle", {a, b, c}, [](TList& l) { l.Delete(1); }, {a, c}},
        ChangeCase{"DeleteLast", {a, b, c}, [](TList& l) { l.Delete(2); }, {a, b}},
        ChangeCase{"DeleteAtCountIgnored", {a, b}, [](TList& l) { l.Delete(2); }, {a, b}},
        ChangeCase{"DeleteNegativeIgnored", {a, b}, [](TList& l) { l.Delete(-1); }, {a, b}},
        ChangeCase{"RemoveFirstEqual", {a, b, a}, [](TList& l) { l.Remove(a); }, {b, a}},
        ChangeCase{"RemoveMissingIgnored", {a, b}, [](TList& l) { l.Remove(c); }, {a, b}},
        ChangeCase{"RemoveNull", {a, nullptr, b}, [](TList& l) { l.Remove(nullptr); }, {a, b}},
        ChangeCase{"ExchangeSwaps", {a, b}, [](TList& l) { l.Exchange(0, 1); }, {b, a}},
        ChangeCase{"ExchangeFarApart", {a, b, c}, [](TList& l) { l.Exchange(2, 0); }, {c, b, a}},
        ChangeCase{"ExchangeSameIndex", {a, b}, [](TList& l) { l.Exchange(1, 1); }, {a, b}},
        ChangeCase{"ExchangeOutsideIgnored", {a, b}, [](TList& l) { l.Exchange(0, 2); }, {a, b}},
        ChangeCase{"ExchangeNegativeIgnored", {a, b}, [](TList& l) { l.Exchange(-1, 0); }, {a, b}},
        ChangeCase{"CountWriteIgnored", {a, b}, [](TList& l) { l.Count(5); }, {a, b}},
        ChangeCase{"ClearEmpties", {a, b}, [](TList& l) { l.Clear(); }, {}},
        ChangeCase{"AddAfterClear",
                   {a, b},
                   [](TList& l) {
                     l.Clear();
                     l.Add(c);
                   },
                   {c}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(TList, ReadsOutsideGiveNull) {
  TList list;
  // In an empty list even index 0 is outside.
  EXPECT_EQ(list.Item(0), nullptr);
  Fill(list, {a, b});
  EXPECT_EQ(list.Item(-1), nullptr);
  EXPECT_EQ(list.Item(2), nullptr);
  EXPECT_EQ(list.Item(1), b);
}

TEST(TList, IndexOfFindsFirstEqualPointer) {
  TList list;
  EXPECT_EQ(list.IndexOf(a), -1);
  Fill(list, {b, a, nullptr, a});
  // The second a, at index 3, must not be the one reported.
  EXPECT_EQ(list.IndexOf(a), 1);
  EXPECT_EQ(list.IndexOf(b), 0);
  EXPECT_EQ(list.IndexOf(nullptr), 2);
  EXPECT_EQ(list.IndexOf(c), -1);
  // Equality is by address, not by the value pointed to.
  int twin = cells[0];
  EXPECT_EQ(list.IndexOf(&twin), -1);
}

TEST(TList, KeepsOrderOverManyChanges) {
  TList list;
  static int many[1000];
  for (int& cell : many) list.Add(&cell);
  // Going down from 999 keeps the positions still to be visited from shifting. The 500 deletions
  // end at index 1, so the entry first at 2 * i ends at i: position 3 holds &many[6].
  for (int i = 999; i >= 0; i -= 2) list.Delete(i);  // drops the odd positions
  ASSERT_EQ(list.Count(), 500);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(list.Item(i), &many[2 * i]) << i;
}

TEST(TList, TypeName) {
  EXPECT_EQ(TList::TypeName(), "TList");
}

}  // namespace
