/*
 * Checks what a string list holds after each kind of change, and how it searches, sorts and turns
 * into text and back. Changes are table cases: Fill loads the lines before, a lambda makes the
 * change, and the whole list is read back and compared. Searching and sorting use small lists with
 * literal answers, while longer random runs do the same work on a vector and compare the two.
 * Their seeds are fixed, so a failure can be repeated.
 */
#include "collections/string_list.h"
#include "tests/collections/lines.h"

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using casement::TStringList;
using casement_test::Lines;

using casement_test::Fill;
using casement_test::LinesOf;

struct ChangeCase {
  const char* name;
  Lines before;
  std::function<void(TStringList&)> change;
  Lines after;
};

class TStringListChange : public testing::TestWithParam<ChangeCase> {};

TEST_P(TStringListChange, GivesLines) {
  const ChangeCase& test = GetParam();
  TStringList list;
  Fill(list, test.before);
  test.change(list);
  EXPECT_EQ(LinesOf(list), test.after);
  EXPECT_EQ(list.Count(), static_cast<int>(test.after.size()));
}

// The length is given because a std::string built from the literal alone would stop at the NUL and
// hold only "ab", and the cases that use it would then prove nothing.
const std::string kWithNul("ab\0cd", 5);

// Insert takes an index from 0 to the count, so 2 appends to two lines and 3 is ignored; Strings,
// Delete and Exchange stop one short of that. The Text setter splits at line feeds only, so n of
// them make n + 1 lines: "a\nb\n" gives a, b and an empty line. The cut at a NUL is made in each
// piece, not in the whole text, so "a\0b\nc" gives a and c.
INSTANTIATE_TEST_SUITE_P(
    Operations, TStringListChange,
    testing::Values(
        ChangeCase{"AddAppends", {"a"}, [](TStringList& l) { l.Add("b"); }, {"a", "b"}},
        ChangeCase{"AddEmpty", {"a"}, [](TStringList& l) { l.Add(""); }, {"a", ""}},
        ChangeCase{"AddKeepsBytesBeforeNul", {}, [](TStringList& l) { l.Add(kWithNul); }, {"ab"}},
        ChangeCase{
            "InsertFront", {"a", "b"}, [](TStringList& l) { l.Insert(0, "x"); }, {"x", "a", "b"}},
        ChangeCase{
            "InsertMiddle", {"a", "b"}, [](TStringList& l) { l.Insert(1, "x"); }, {"a", "x", "b"}},
        ChangeCase{"InsertAtCountAppends",
                   {"a", "b"},
                   [](TStringList& l) { l.Insert(2, "x"); },
                   {"a", "b", "x"}},
        ChangeCase{"InsertPastCountIgnored",
                   {"a", "b"},
                   [](TStringList& l) { l.Insert(3, "x"); },
                   {"a", "b"}},
        ChangeCase{
            "InsertNegativeIgnored", {"a"}, [](TStringList& l) { l.Insert(-1, "x"); }, {"a"}},
        ChangeCase{"InsertIntoEmpty", {}, [](TStringList& l) { l.Insert(0, "x"); }, {"x"}},
        ChangeCase{"InsertKeepsBytesBeforeNul",
                   {"a"},
                   [](TStringList& l) { l.Insert(0, kWithNul); },
                   {"ab", "a"}},
        ChangeCase{"StringsWrites",
                   {"a", "b", "c"},
                   [](TStringList& l) { l.Strings(1, "longer line"); },
                   {"a", "longer line", "c"}},
        ChangeCase{"StringsWritesBytesBeforeNul",
                   {"a"},
                   [](TStringList& l) { l.Strings(0, kWithNul); },
                   {"ab"}},
        ChangeCase{"StringsOutsideIgnored",
                   {"a", "b", "c"},
                   [](TStringList& l) { l.Strings(5, "x"); },
                   {"a", "b", "c"}},
        ChangeCase{
            "StringsNegativeIgnored", {"a"}, [](TStringList& l) { l.Strings(-1, "x"); }, {"a"}},
        ChangeCase{
            "DeleteMiddle", {"a", "b", "c"}, [](TStringList& l) { l.Delete(1); }, {"a", "c"}},
        ChangeCase{"DeleteLast", {"a", "b", "c"}, [](TStringList& l) { l.Delete(2); }, {"a", "b"}},
        ChangeCase{
            "DeleteOutsideIgnored", {"a", "b"}, [](TStringList& l) { l.Delete(2); }, {"a", "b"}},
        ChangeCase{"DeleteNegativeIgnored", {"a"}, [](TStringList& l) { l.Delete(-1); }, {"a"}},
        ChangeCase{"DeleteOnEmptyIgnored", {}, [](TStringList& l) { l.Delete(0); }, {}},
        ChangeCase{"ExchangeSwaps",
                   {"a", "b", "c"},
                   [](TStringList& l) { l.Exchange(2, 0); },
                   {"c", "b", "a"}},
        ChangeCase{
            "ExchangeSameIndex", {"a", "b"}, [](TStringList& l) { l.Exchange(0, 0); }, {"a", "b"}},
        ChangeCase{"ExchangeOutsideIgnored",
                   {"a", "b"},
                   [](TStringList& l) { l.Exchange(0, 2); },
                   {"a", "b"}},
        ChangeCase{"CountWriteIgnored", {"a"}, [](TStringList& l) { l.Count(5); }, {"a"}},
        ChangeCase{"ClearThenAdd",
                   {"a", "b"},
                   [](TStringList& l) {
                     l.Clear();
                     l.Add("c");
                   },
                   {"c"}},
        ChangeCase{
            "TextSetterAppends", {"a"}, [](TStringList& l) { l.Text("x\ny"); }, {"a", "x", "y"}},
        ChangeCase{"TextSetterFinalLineFeed",
                   {},
                   [](TStringList& l) { l.Text("a\nb\n"); },
                   {"a", "b", ""}},
        ChangeCase{"TextSetterEmptyText", {}, [](TStringList& l) { l.Text(""); }, {""}},
        ChangeCase{
            "TextSetterOnlyLineFeeds", {}, [](TStringList& l) { l.Text("\n\n"); }, {"", "", ""}},
        ChangeCase{"TextSetterKeepsCarriageReturns",
                   {},
                   [](TStringList& l) { l.Text("a\r\nb\r"); },
                   {"a\r", "b\r"}},
        ChangeCase{"TextSetterCutsPiecesAtNul",
                   {},
                   [](TStringList& l) { l.Text(std::string("a\0b\nc", 5)); },
                   {"a", "c"}}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(TStringList, ReadsOutsideGiveEmptyString) {
  TStringList list;
  EXPECT_EQ(list.Strings(0), "");
  Fill(list, {"a", "b", "c"});
  EXPECT_EQ(list.Strings(5), "");
  EXPECT_EQ(list.Strings(3), "");
  EXPECT_EQ(list.Strings(-1), "");
  EXPECT_EQ(list.Strings(2), "c");
}

// The line feed ends a line rather than parting two, so an empty line still adds one byte and an
// empty list gives no text at all. Carriage returns pass through as part of the line.
TEST(TStringList, TextGetterEndsEveryLineWithLineFeed) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  Fill(list, {"a", "b"});
  EXPECT_EQ(list.Text(), "a\nb\n");
  list.Add("");
  list.Add("c\r");
  EXPECT_EQ(list.Text(), "a\nb\n\nc\r\n");
}

struct IndexOfCase {
  Lines lines;
  std::string wanted;
  int index;
};

// Only whole lines match, so neither a prefix of a line nor a longer text is found. "\xE9T\xE9"
// finds "\xE9t\xE9" because only the T differs, while "\xE9t\xE9" misses "\xC9T\xC9" because the
// bytes around it differ too.
TEST(TStringList, IndexOfFoldsOnlyAsciiLetters) {
  const IndexOfCase cases[] = {
      {{"hello"}, "HELLO", 0},
      {{"x", "Hello", "hello"}, "hELLo", 1},  // the first equal line wins
      {{}, "a", -1},
      {{"hello"}, "hell", -1},
      {{"hell"}, "hello", -1},
      {{""}, "", 0},
      {{"a"}, "", -1},
      {{"[", "@", "^"}, "{", -1},        // 0x5B and 0x7B differ only by the case bit
      {{"`"}, "@", -1},                  // so do 0x40 and 0x60
      {{"\xC9T\xC9"}, "\xE9t\xE9", -1},  // Latin-1 letters are not folded
      {{"\xE9t\xE9"}, "\xE9T\xE9", 0},
      {{"ab"}, std::string("AB\0zz", 5), 0},  // the wanted text ends at its NUL
  };
  for (const IndexOfCase& test : cases) {
    TStringList list;
    Fill(list, test.lines);
    EXPECT_EQ(list.IndexOf(test.wanted), test.index) << "wanted " << test.wanted;
  }
}

struct SortCase {
  Lines before;
  Lines after;
};

// Where char is signed, a plain comparison of chars would put 0x80 and 0xE9 before 0x01. Unlike
// IndexOf, the order keeps case apart, so B comes before a. Equal lines all stay, as the two a and
// two c show.
TEST(TStringList, SortOrdersUnsignedBytesPrefixFirst) {
  const SortCase cases[] = {
      {{"b", "a"}, {"a", "b"}},
      {{"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
      {{"ab", "a"}, {"a", "ab"}},
      {{"a", "", "b", ""}, {"", "", "a", "b"}},
      {{"\xE9", "z", "\x01", "\x7F", "\x80"}, {"\x01", "z", "\x7F", "\x80", "\xE9"}},
      {{"a\xFF", "a", "a\x01"}, {"a", "a\x01", "a\xFF"}},
      {{"c", "a", "c", "b", "a"}, {"a", "a", "b", "c", "c"}},
      {{}, {}},
  };
  for (const SortCase& test : cases) {
    TStringList list;
    Fill(list, test.before);
    list.Sort();
    EXPECT_EQ(LinesOf(list), test.after);
  }
}

// Gives 0 to 5 bytes. None of them is a NUL, which would cut the line when it is stored, so the
// list and the vector hold the same text.
std::string RandomLine(std::mt19937& random) {
  // Few distinct bytes, high ones among them, so lines share prefixes and repeat often.
  static const char kBytes[] = {'a', 'b', 'B', '\x7F', '\x80', '\xE9', '\r'};
  std::string line(random() % 6, ' ');
  for (char& byte : line) byte = kBytes[random() % sizeof kBytes];
  return line;
}

TEST(TStringList, SortMatchesStableSortOfBytes) {
  std::mt19937 random(12345);
  Lines lines;
  for (int i = 0; i < 5000; ++i) lines.push_back(RandomLine(random));
  TStringList list;
  Fill(list, lines);
  list.Sort();
  // The order is spelled out on unsigned bytes, with a prefix first. Lines that compare equal are
  // identical, so their order among themselves cannot change the result.
  std::stable_sort(lines.begin(), lines.end(), [](const std::string& x, const std::string& y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
      return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
    });
  });
  EXPECT_EQ(LinesOf(list), lines);
}

// Replacing and deleting lines leaves storage behind that the list reclaims from time to time;
// a long random run against a plain vector shows that no line is lost or mixed up on the way.
TEST(TStringList, RandomChangesAgreeWithVector) {
  std::mt19937 random(777);
  TStringList list;
  Lines model;
  for (int step = 0; step < 20000; ++step) {
    // Runs from 0 to the size inclusive, so one past the end comes up as well: with 3 lines, index
    // 3 appends through Insert and must be ignored by Delete, Strings and Exchange.
    int index = model.empty() ? 0 : static_cast<int>(random() % (model.size() + 1));
    // The step number ends the line and the random bytes hold no digits, so no two lines are equal
    // and a mixed-up one cannot pass for another.
    std::string line = RandomLine(random) + std::to_string(step);
    // Three of the seven values add a line and one deletes, so the list grows by about two lines
    // in seven steps, to some 5,700 at the end.
    switch (random() % 7) {
      case 0:
      case 1:
        list.Add(line);
        model.push_back(line);
        break;
      case 2:
        list.Insert(index, line);
        model.insert(model.begin() + index, line);
        break;
      case 3:
        list.Delete(index);
        if (index < static_cast<int>(model.size())) model.erase(model.begin() + index);
        break;
      case 4:
        list.Strings(index, line);
        if (index < static_cast<int>(model.size())) model[index] = line;
        break;
      case 5:
        list.Exchange(index, 0);
        if (index < static_cast<int>(model.size()) && !model.empty()) {
          std::swap(model[index], model[0]);
        }
        break;
      case 6:
        if (step % 500 == 6) {
          list.Sort();
          // std::string compares its chars as unsigned bytes too, so the default order is the one
          // Sort must give.
          std::stable_sort(model.begin(), model.end());
        }
        break;
    }
    // A lasting difference stops the run within 1000 steps of the change that caused it; the
    // comparison after the loop covers the last steps.
    if (step % 1000 == 0) {
      ASSERT_EQ(LinesOf(list), model) << "step " << step;
    }
  }
  EXPECT_EQ(LinesOf(list), model);
}

// The getter ends each line with a line feed and the setter splits at them, so the final one
// leaves an empty piece: four lines come back as five.
TEST(TStringList, TextRoundTripAddsOneEmptyLine) {
  TStringList source;
  Fill(source, {"one", "", "three\r", "\xE9"});
  TStringList copy;
  copy.Text(source.Text());
  EXPECT_EQ(LinesOf(copy), (Lines{"one", "", "three\r", "\xE9", ""}));
}

TEST(TStringList, TypeName) {
  EXPECT_EQ(TStringList::TypeName(), "TStringList");
}

}  // namespace
