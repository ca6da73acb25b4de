// The change notification of TStringList: each operation reports exactly what it changed, and an
// observer that replays the reports on a copy of the lines ends with the list's own lines.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "collections/string_list.h"
#include "tests/collections/file_helpers.h"
#include "tests/collections/lines.h"

namespace {

using casement::TStringList;
using casement_test::Fill;
using casement_test::Lines;
using casement_test::LinesOf;

// Records every report as "kind index count", and replays it on its own copy of the lines, which
// must then equal the list's.
struct Observer {
  std::vector<std::string> reports;
  // Watch sets it once and after that only reports change it, so a change the list makes without
  // reporting shows up as a difference.
  Lines mirror;

  // A static member has no this, so the observer comes back through the sender's Owner, which must
  // point to an Observer. The replay reads new text from sender, so the list must already hold its
  // new state when it reports.
  static void Changed(TStringList* sender, const TStringList::Change& change) {
    auto* self = static_cast<Observer*>(sender->Owner);
    // Indexed by the value of What, so the names must stand in the order of the enumerators'
    // values.
    static const char* const kNames[] = {"inserted", "deleted", "replaced", "cleared", "sorted"};
    self->reports.push_back(std::string(kNames[change.What]) + " " + std::to_string(change.Index) +
                            " " + std::to_string(change.Count));
    auto& m = self->mirror;
    switch (change.What) {
      case TStringList::Change::Inserted:
        // One report can cover several lines. For "inserted 1 3" the lines at 1, 2 and 3 go in
        // lowest first, so each position exists in the mirror when it is reached.
        for (int i = 0; i < change.Count; ++i)
          m.insert(m.begin() + change.Index + i, sender->Strings(change.Index + i));
        break;
      case TStringList::Change::Deleted:
        m.erase(m.begin() + change.Index);
        break;
      case TStringList::Change::Replaced:
        // Exchange(0, 2) on a, b, c sends two of these: the mirror takes c at 0 and then a at 2,
        // both from the list, so nothing is swapped here.
        m[change.Index] = sender->Strings(change.Index);
        break;
      case TStringList::Change::Cleared:
        m.clear();
        break;
      case TStringList::Change::Sorted:
        // The report does not say where each line went, so the mirror is copied afresh; it matches
        // at the end only if the list was already in order when it reported.
        m = LinesOf(*sender);
        break;
    }
  }

  // Call it after filling the list, or the filling may be reported too. The list is given a plain
  // pointer to this observer, which must stay in place for as long as the list can report.
  void Watch(TStringList& list) {
    mirror = LinesOf(list);
    list.Owner = this;
    list.OnChange = &Changed;
  }
};

struct NotifyCase {
  const char* name;
  Lines before;
  std::function<void(TStringList&)> change;
  std::vector<std::string> reports;
};

class TStringListNotify : public testing::TestWithParam<NotifyCase> {};

TEST_P(TStringListNotify, ReportsWhatChanged) {
  const NotifyCase& test = GetParam();
  TStringList list;
  Fill(list, test.before);
  Observer observer;
  observer.Watch(list);
  test.change(list);
  EXPECT_EQ(observer.reports, test.reports);
  EXPECT_EQ(observer.mirror, LinesOf(list));
}

// An empty list of reports means the call must stay silent, as with an index outside the lines.
// The last argument makes name part of the test's name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Operations, TStringListNotify,
    testing::Values(
        NotifyCase{"Add", {"a"}, [](TStringList& l) { l.Add("b"); }, {"inserted 1 1"}},
        NotifyCase{
            "Insert", {"a", "b"}, [](TStringList& l) { l.Insert(1, "x"); }, {"inserted 1 1"}},
        NotifyCase{
            "InsertAtCount", {"a"}, [](TStringList& l) { l.Insert(1, "x"); }, {"inserted 1 1"}},
        NotifyCase{"InsertOutside", {"a"}, [](TStringList& l) { l.Insert(2, "x"); }, {}},
        NotifyCase{"Delete", {"a", "b", "c"}, [](TStringList& l) { l.Delete(1); }, {"deleted 1 1"}},
        NotifyCase{"DeleteOutside", {"a"}, [](TStringList& l) { l.Delete(-1); }, {}},
        NotifyCase{
            "Assign", {"a", "b"}, [](TStringList& l) { l.Strings(1, "y"); }, {"replaced 1 1"}},
        NotifyCase{"AssignOutside", {"a"}, [](TStringList& l) { l.Strings(1, "y"); }, {}},
        NotifyCase{"Exchange",
                   {"a", "b", "c"},
                   [](TStringList& l) { l.Exchange(0, 2); },
                   {"replaced 0 1", "replaced 2 1"}},
        NotifyCase{"ExchangeWithItself",
                   {"a", "b"},
                   [](TStringList& l) { l.Exchange(1, 1); },
                   {"replaced 1 1"}},
        NotifyCase{"ExchangeOutside", {"a"}, [](TStringList& l) { l.Exchange(0, 1); }, {}},
        NotifyCase{"Clear", {"a", "b"}, [](TStringList& l) { l.Clear(); }, {"cleared 0 0"}},
        NotifyCase{"Sort", {"c", "a", "b"}, [](TStringList& l) { l.Sort(); }, {"sorted 0 0"}},
        NotifyCase{"TextAppendsPieces",
                   {"a"},
                   [](TStringList& l) { l.Text("x\ny\nz"); },
                   {"inserted 1 3"}},
        NotifyCase{"CountSetterChangesNothing", {"a"}, [](TStringList& l) { l.Count(5); }, {}}),
    [](const testing::TestParamInfo<NotifyCase>& info) { return std::string(info.param.name); });

TEST(TStringListNotifyFile, LoadingReportsClearingThenTheFilesLines) {
  casement_test::TempFolder folder;
  const std::string file = folder.File("lines.txt");
  {
    TStringList written;
    Fill(written, {"one", "two", "three"});
    ASSERT_EQ(written.SaveToFile(file), TStringList::SaveOk);
  }
  TStringList list;
  Fill(list, {"old"});
  Observer observer;
  observer.Watch(list);
  list.LoadFromFile(file);
  // The three lines arrive as one report with count 3, and the clearing comes first, so index 0 is
  // right for the emptied mirror.
  EXPECT_EQ(observer.reports, (std::vector<std::string>{"cleared 0 0", "inserted 0 3"}));
  EXPECT_EQ(observer.mirror, (Lines{"one", "two", "three"}));
}

TEST(TStringListNotifyFile, LoadingAMissingFileReportsTheClearing) {
  casement_test::TempFolder folder;
  TStringList list;
  Fill(list, {"old"});
  Observer observer;
  observer.Watch(list);
  list.LoadFromFile(folder.File("missing.txt"));
  // With no file to read the old line still goes, and no "inserted 0 0" follows.
  EXPECT_EQ(observer.reports, (std::vector<std::string>{"cleared 0 0"}));
  EXPECT_TRUE(observer.mirror.empty());
}

TEST(TStringListNotifyFile, SavingReportsNothing) {
  casement_test::TempFolder folder;
  TStringList list;
  Fill(list, {"a"});
  Observer observer;
  observer.Watch(list);
  EXPECT_EQ(list.SaveToFile(folder.File("saved.txt")), TStringList::SaveOk);
  EXPECT_TRUE(observer.reports.empty());
}

}  // namespace
