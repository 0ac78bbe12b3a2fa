/*
 * Checks the fixed-width text routines through their by-pointer entry points: character
 * replacement, centring, index sorting, bisection search and two bubble sorts of numbers. Names
 * are packed end to end into one blank-padded block, and field lengths follow the other arguments
 * by value. The sort leaves that block alone and reorders a list of 1-based entry numbers, while
 * the search needs a block already in order. One test therefore chains the two, rebuilding the
 * block from the sorted numbers before searching it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "framework/text_utils.h"
#include "qrorb/framework.h"
#include "qrorb_common/text_field.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class TextUtilsTest : public HostFixture {};

// Entry i, counted from 1, starts at byte (i - 1) * len, so the same len must be given to the
// routine that reads the block.
std::string join(const std::vector<std::string>& names, std::size_t len) {
  std::string s;
  for (const auto& n : names) s += padded(n, len);
  return s;
}

TEST_F(TextUtilsTest, CharacterReplacementAndBlankRemoval) {
  struct Case {
    std::string text, bar2dash, blnk2bar, rmblnk;
  };
  // Blanks after the last used character stay blanks in every column. The last row needs the
  // explicit length 10 to carry its NUL, which the blank routines treat as a blank inside the text
  // and the dash routine leaves alone.
  const std::vector<Case> cases{
      {"AB CD     ", "AB CD     ", "AB_CD     ", "ABCD      "},
      {"A_B_      ", "A-B-      ", "A_B_      ", "A_B_      "},
      {"A B  C D  ", "A B  C D  ", "A_B__C_D  ", "ABCD      "},
      {"  AB CD   ", "  AB CD   ", "  AB_CD   ", "  ABCD    "},  // leading blanks stay leading
      {"          ", "          ", "          ", "          "},
      {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ"},
      {std::string("A\0B       ", 10), std::string("A\0B       ", 10), "A_B       ", "AB        "},
  };
  // The routines edit the field in place, so t is reset from the source text before each call.
  for (const auto& c : cases) {
    std::string t = c.text;
    KAV_BAR2DASH(t.data(), 10);
    EXPECT_EQ(t, c.bar2dash) << c.text;
    t = c.text;
    KAV_BLNK2BAR(t.data(), 10);
    EXPECT_EQ(t, c.blnk2bar) << c.text;
    t = c.text;
    KAV_RMBLNK(t.data(), 10);
    EXPECT_EQ(t, c.rmblnk) << c.text;
  }
}

TEST_F(TextUtilsTest, Centring) {
  struct Case {
    std::string source;
    qr_int width;
    std::string expected;
  };
  // The text is centred in the first width characters and the rest is blank. For ABC in 8, five
  // blanks are spare: two go left and three right, then two more fill the field of 10. Trailing
  // blanks of the source do not count as text, and a width that is too small cuts the text on the
  // right.
  const std::vector<Case> cases{
      {"ABC", 8, "  ABC     "},    {"ABC", 2, "AB        "},
      {"ABC", 6, " ABC      "},  // the odd blank falls to the right
      {"ABC   ", 3, "ABC       "}, {"ABC", 0, "          "},
      {"ABC", 30, "   ABC    "},  // a width beyond the destination is the destination's length
      {"", 8, "          "},
  };
  for (const auto& c : cases) {
    // The filler shows up in the comparison if any position of the destination is left unwritten.
    std::string d(10, '#');
    KAV_STRCENT(d.data(), c.source.data(), &c.width, 10, static_cast<qr_len>(c.source.size()));
    EXPECT_EQ(d, c.expected) << c.source << " in " << c.width;
  }
}

TEST_F(TextUtilsTest, IndexSortOfNames) {
  struct Case {
    std::vector<std::string> names;
    std::vector<qr_int> expected;
  };
  // Expected values are entry numbers in ascending order of name: for C, A, B the smallest is
  // entry 2, then 3, then 1.
  const std::vector<Case> cases{
      {{"C", "A", "B"}, {2, 3, 1}},
      {{"B", "A"}, {2, 1}},
      {{"X"}, {1}},
      {{"WATER", "ARGON", "METHANE", "ETHANE", "BENZENE", "ZINC", "NITROGEN", "HYDROGEN", "OXYGEN", "CO2"},
       {2, 5, 10, 4, 8, 3, 7, 9, 1, 6}},
  };
  for (const auto& c : cases) {
    const std::string names = join(c.names, 8);
    std::vector<qr_int> index(c.names.size());
    // The index goes in as the list of entries to sort, so it starts as 1 to n.
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<qr_int>(i) + 1;
    const qr_int n = static_cast<qr_int>(index.size());
    KAV_STRSORT(names.data(), index.data(), &n, 8);
    EXPECT_EQ(index, c.expected);
  }
  // Equal names and a larger list: the order of the names pointed to ascends.
  std::vector<std::string> many;
  // The remainders take 101 distinct values over 300 names, so every name occurs two or three
  // times.
  for (int i = 0; i < 300; ++i) many.push_back(std::to_string((i * 7919) % 101));
  const std::string names = join(many, 4);
  std::vector<qr_int> index(many.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<qr_int>(i) + 1;
  const qr_int n = static_cast<qr_int>(index.size());
  KAV_STRSORT(names.data(), index.data(), &n, 4);
  for (std::size_t i = 1; i < index.size(); ++i)
    EXPECT_LE(names.substr(static_cast<std::size_t>(index[i - 1] - 1) * 4, 4),
              names.substr(static_cast<std::size_t>(index[i] - 1) * 4, 4));
  EXPECT_EQ(messages(), "");
}

TEST_F(TextUtilsTest, IndexSortRefusesIndexesOutsideTheList) {
  const std::string names = join({"C", "A", "B"}, 4);
  // Entry 9 lies outside a list of three, and the whole index must come back as it was.
  std::vector<qr_int> index{3, 9, 1};
  const qr_int n = 3;
  KAV_STRSORT(names.data(), index.data(), &n, 4);
  EXPECT_EQ(index, (std::vector<qr_int>{3, 9, 1}));
}

TEST_F(TextUtilsTest, IndexSortStackLimit) {
  const std::string names = join({"D", "C", "B", "A", "E", "F"}, 4);
  std::vector<qr_int> index{1, 2, 3, 4, 5, 6};
  // With a limit of 0 the sort returns false; the message box expected below is written by the
  // separate call.
  EXPECT_FALSE(framework::index_sort(names.data(), 4, index.data(), 6, 0));
  framework::sort_stack_box();
  EXPECT_TEXT(lines({"", "     +---------------- ERROR in PCDBSORT ---------------+", "",
                     "       Maximum stack size exceeded.", "       Contact Quillmark for assistance.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST_F(TextUtilsTest, BisectionSearch) {
  const std::string list = join({"A", "B", "C", "E"}, 4);
  struct Case {
    std::string key;
    qr_int start, position, errors;
  };
  // The start is only a hint: B is found from 3, and C even from 9, beyond the list. A missing key
  // gives position 0 and one error, whereas a blank key gives an error and keeps the position
  // passed in.
  const std::vector<Case> cases{
      {"C", 0, 3, 0}, {"A", 0, 1, 0}, {"E", 0, 4, 0},   {"C  ", 3, 3, 0}, {"B", 3, 2, 0},
      {"D", 0, 0, 1}, {"Z", 2, 0, 1}, {"   ", 2, 2, 1}, {"C", 9, 3, 0},
  };
  for (const auto& c : cases) {
    // pos carries the starting hint in and the result out, so it is set afresh for each case.
    qr_int pos = c.start, ierr = 0;
    const qr_int n = 4;
    KAV_STRSRCH(list.data(), &n, c.key.data(), &pos, &ierr, 4, static_cast<qr_len>(c.key.size()));
    EXPECT_EQ(pos, c.position) << c.key << " from " << c.start;
    EXPECT_EQ(ierr, c.errors) << c.key;
  }
  // In an empty list even a start of 1 comes back as 0, with an error.
  qr_int pos = 1, ierr = 0;
  const qr_int none = 0;
  KAV_STRSRCH(list.data(), &none, "A", &pos, &ierr, 4, 1);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(ierr, 1);
}

// The sort and the search share one ordering: every name of a list the sort ordered is found
// where it stands, bytes below the blank, trailing NULs and bytes above 127 included.
TEST_F(TextUtilsTest, SearchFindsEveryNameTheSortOrdered) {
  using namespace std::string_literals;
  // The s suffix keeps embedded and trailing NULs, which a plain literal would lose on conversion
  // to a string.
  const std::vector<std::string> tables[] = {
      {"\0A"s, "\0\0"s},
      {"B"s, "\0A"s, "A"s, "\x01Z"s, "\0\0"s, " C"s, "\x7f"s, "\xff\xfe"s, "A\tB"s, "AB"s, "\x1f"s, "A\0\0"s},
      {"WATER"s, "W\0TER"s, "W TER"s, "WATE\x01"s, "WATE"s},
  };
  for (const auto& names : tables) {
    const std::string list_in = join(names, 4);
    std::vector<qr_int> index(names.size());
    for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<qr_int>(i) + 1;
    const qr_int n = static_cast<qr_int>(index.size());
    KAV_STRSORT(list_in.data(), index.data(), &n, 4);
    // The sort yields only entry numbers, so the ordered block the bisection needs is assembled
    // here.
    std::string sorted;
    for (qr_int i : index) sorted += list_in.substr(static_cast<std::size_t>(i - 1) * 4, 4);
    for (qr_int i = 1; i <= n; ++i) {
      const std::string key = sorted.substr(static_cast<std::size_t>(i - 1) * 4, 4);
      if (qrorb::text::rtrim(key).empty()) continue;  // NULs only: a blank key, refused by design
      qr_int pos = 0, ierr = 0;
      KAV_STRSRCH(sorted.data(), &n, key.data(), &pos, &ierr, 4, 4);
      EXPECT_EQ(ierr, 0) << "entry " << i << " of " << names.size();
      // This stops the test at once, because position 0 would wrap to a huge offset in the substr
      // below.
      ASSERT_GE(pos, 1);
      // Found where it stands, or at an entry equal to it (a name with trailing NULs and the
      // same name with blanks are one name).
      EXPECT_EQ(qrorb::text::compare_used(sorted.substr(static_cast<std::size_t>(pos - 1) * 4, 4), key), 0);
    }
  }
  // "A" and "A" followed by NULs are one name.
  EXPECT_EQ(qrorb::text::compare_used(std::string("A\0\0", 3), "A  "), 0);
}

TEST_F(TextUtilsTest, BubbleSorts) {
  std::vector<qr_int> ints{5, -1, 3, 3, 0, 9};
  qr_int n = 6;
  KAV_COLSORT(ints.data(), &n);
  EXPECT_EQ(ints, (std::vector<qr_int>{-1, 0, 3, 3, 5, 9}));
  // The two zeros compare equal, so the vector comparison cannot tell their order; the sign bit
  // can.
  std::vector<double> reals{2.5, -0.0, 0.0, 1e-300, -7.0};
  n = 5;
  KAV_DBLESORT(reals.data(), &n);
  EXPECT_EQ(reals, (std::vector<double>{-7.0, -0.0, 0.0, 1e-300, 2.5}));
  EXPECT_TRUE(std::signbit(reals[1]));  // equal elements keep their order
  std::vector<qr_int> part{3, 2, 1};
  // Only the first two of the three elements are sorted, so the trailing 1 must stay in place.
  n = 2;
  KAV_COLSORT(part.data(), &n);
  EXPECT_EQ(part, (std::vector<qr_int>{2, 3, 1}));
  // Counts of zero and below leave nothing to sort, and the calls just have to return.
  n = 0;
  KAV_COLSORT(part.data(), &n);
  n = -4;
  KAV_DBLESORT(reals.data(), &n);
}

}  // namespace
}  // namespace qrorb::test
