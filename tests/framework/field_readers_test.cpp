/*
 * Checks how KAV_READDBLE and KAV_READINT read comma-separated lists that may run over several
 * lines of a configuration file. A test first calls start, which opens the text and lets
 * KAV_KEYWORD read the first statement into a ListState. The same state then goes through reals or
 * ints, which hand it to the reader and return the values it stored. After that next_keyword reads
 * on from the same unit, which shows where the list reader stopped. Error boxes are compared
 * through the captured output units.
 */
#include <string>
#include <vector>

#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// The state of a list read, as a configuration reader hands it over after KAV_KEYWORD.
struct ListState {
  // Fixed-length text without a closing zero; its length travels as the trailing 80 in the reader
  // calls.
  char line[80];
  qr_int used = 0, line_no = 0, start = 0, end = 0, count = -1, ierr = 0;
};

class FieldReadersTest : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    host::set_text("MDL", "MIX1");
  }
  // Opens the file and reads its first statement; the list starts at the statement's value.
  ListState start(const std::string& file) {
    open_config("LIST", file);
    ListState st;
    char words[16];
    qr_int nw = 4, pf, pl, kf, ke, unit = kCfgUnit;
    qr_logical eof;
    KAV_KEYWORD(&unit, &nw, words, &eof, st.line, &st.start, &st.end, &pf, &pl, &kf, &ke, &st.used, &st.line_no,
                &st.ierr, 4, 80);
    return st;
  }
  // Reads the list into a buffer one element longer than the capacity. The extra element holds -1
  // and must survive, which also works for capacity 0, where it is the whole buffer. The result is
  // then cut to the reported count, with a negative count giving an empty list.
  std::vector<double> reals(ListState& st, qr_int capacity) {
    std::vector<double> v(static_cast<std::size_t>(capacity) + 1, -1.0);
    const qr_int unit = kCfgUnit;
    KAV_READDBLE(&unit, st.line, &st.used, &st.line_no, &st.start, &st.end, v.data(), &st.count, &capacity, &st.ierr,
                 80);
    EXPECT_EQ(v.back(), -1.0) << "wrote past the capacity";
    v.resize(static_cast<std::size_t>(std::max<qr_int>(st.count, 0)));
    return v;
  }
  std::vector<qr_int> ints(ListState& st, qr_int capacity) {
    std::vector<qr_int> v(static_cast<std::size_t>(capacity) + 1, -1);
    const qr_int unit = kCfgUnit;
    KAV_READINT(&unit, st.line, &st.used, &st.line_no, &st.start, &st.end, v.data(), &st.count, &capacity, &st.ierr,
                80);
    EXPECT_EQ(v.back(), -1) << "wrote past the capacity";
    v.resize(static_cast<std::size_t>(std::max<qr_int>(st.count, 0)));
    return v;
  }
  // Starts with a fresh line buffer and counter, so what it finds depends on the unit's position
  // alone. Words come back as four characters padded with blanks, which is why a line holding just
  // 3 is expected as "3   ".
  std::string next_keyword() {
    char words[16], text[80];
    qr_int nw = 4, vf, vl, pf, pl, kf, ke, len, line = 0, ierr = 0, unit = kCfgUnit;
    qr_logical eof;
    KAV_KEYWORD(&unit, &nw, words, &eof, text, &vf, &vl, &pf, &pl, &kf, &ke, &len, &line, &ierr, 4, 80);
    return (eof & 1) ? "<eof>" : std::string(words, 4);
  }
};

TEST_F(FieldReadersTest, ListsRunOverLinesEndingInAComma) {
  struct Case {
    std::string file;
    std::vector<qr_int> values;  // integers; the reals read are the same numbers
    qr_int capacity, errors, last_line;
    std::string next;  // the statement read after the list
    // Not implied by errors: a doubled comma or a value beyond the capacity raises the error flag
    // without printing a box.
    bool boxed = false;
  };
  // A comma at the end of a line carries the list on; without one the following line is left for
  // the next statement. A line starting with the comment mark is passed over, whereas an empty
  // line ends the list without an error. When the file ends after a comma, or an item is not a
  // number, the values read so far are kept and a box is printed.
  const std::vector<Case> cases{
      {"VALUES = 1, 2,\n3\nNEXT = 1\n", {1, 2, 3}, 5, 0, 2, "NEXT"},
      {"VALUES = 1, 2\n3\n", {1, 2}, 5, 0, 1, "3   "},
      {"VALUES = 1,, 2\n", {1, 2}, 5, 1, 1, "<eof>"},
      {"VALUES = 1, 2, 3, 4\n", {1, 2, 3}, 3, 1, 1, "<eof>"},
      {"VALUES = 1,\n! comment\n2\nNEXT = 1\n", {1, 2}, 5, 0, 3, "NEXT"},
      {"VALUES = 1,\n\n2\n", {1}, 5, 0, 2, "2   "},
      {"VALUES = 1, ! note\n  2 ! more\n", {1, 2}, 5, 0, 2, "<eof>"},
      {"VALUES = 1,\n", {1}, 5, 1, 1, "<eof>", true},
      {"VALUES = 1,\nABC, 2\n", {1}, 5, 1, 2, "<eof>", true},
  };
  for (const auto& c : cases) {
    for (const bool real : {true, false}) {
      // Opened anew for each reader, because a read advances both the file and the state.
      ListState st = start(c.file);
      if (real) {
        std::vector<double> expected(c.values.begin(), c.values.end());
        EXPECT_EQ(reals(st, c.capacity), expected) << c.file;
      } else {
        EXPECT_EQ(ints(st, c.capacity), c.values) << c.file;
      }
      EXPECT_EQ(st.ierr, c.errors) << c.file << (real ? " reals" : " integers");
      EXPECT_EQ(st.line_no, c.last_line) << c.file;
      EXPECT_EQ(next_keyword(), c.next) << c.file;
      EXPECT_EQ(captured(kStdUnit).empty(), !c.boxed) << c.file;
      EXPECT_EQ(captured(kStdUnit), captured(kOutUnit));
      clear(kStdUnit);
      clear(kOutUnit);
    }
  }
}

TEST_F(FieldReadersTest, MarkedBlankLineEndsRealsButIsSkippedForIntegers) {
  // The blanks before the mark matter: with the mark in the first column, both readers skip the
  // line, as the table above shows.
  const std::string file = "VALUES = 1,\n   ! a note\n2\n";
  ListState st = start(file);
  EXPECT_EQ(reals(st, 5), std::vector<double>({1.0}));
  EXPECT_EQ(st.line_no, 2);
  st = start(file);
  EXPECT_EQ(ints(st, 5), std::vector<qr_int>({1, 2}));
  EXPECT_EQ(st.line_no, 3);
  EXPECT_EQ(st.ierr, 0);
}

TEST_F(FieldReadersTest, RealValuesAndCapacityZero) {
  ListState st = start("X = 1.5, -2.5D1,\n  .25E1\n");
  EXPECT_EQ(reals(st, 4), std::vector<double>({1.5, -25.0, 2.5}));
  st = start("X = 1.5\n");
  EXPECT_EQ(reals(st, 0), std::vector<double>());
  EXPECT_EQ(st.ierr, 1);
}

TEST_F(FieldReadersTest, BoxesGoToBothUnitsWordForWord) {
  ListState st = start("VALUES = 1.5,\n  next, 2.5 ! note\n");
  reals(st, 5);
  // The field is quoted from the bad item up to the comment mark, in upper case and with the blank
  // before the mark kept.
  const std::string invalid = lines(
      {"", "     +---------------------- ERROR ---------------------+", "", "       Error processing model \"MIX1\".",
       "", "       Invalid double precision data read on line      2", "       in field \"NEXT, 2.5 \".", "",
       "     +--------------------------------------------------+"});
  EXPECT_TEXT(invalid, captured(kStdUnit));
  EXPECT_TEXT(invalid, captured(kOutUnit));
  EXPECT_EQ(messages(), "");

  clear(kStdUnit);
  st = start("VALUES = 1,\n! only a comment\n");
  ints(st, 5);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Error processing model \"MIX1\".", "",
                     "       Unexpected END-OF-FILE found after line      2", "       Processing halted.", "",
                     "     +--------------------------------------------------+"}),
              captured(kStdUnit));

  clear(kStdUnit);
  st = start("VALUES = 1,\nX2\n");
  ints(st, 5);
  EXPECT_NE(captured(kStdUnit).find("       Invalid integer data read on line      2\n       in field \"X2"),
            std::string::npos)
      << captured(kStdUnit);
}

TEST_F(FieldReadersTest, ContinuationLinePastColumnEightyIsAnError) {
  std::string values;
  // The numbers 1 to 9 take three columns each and 10 to 21 four each, which fills 27 + 48 = 75.
  // The 22 with its comma and blank takes columns 76 to 79, so column 80 holds just the first
  // digit of 23.
  for (int i = 1; i <= 30; ++i) values += std::to_string(i) + ", ";  // 109 characters
  values.resize(values.size() - 2);
  ListState st = start("VALUES = 0,\n" + values + "   ! a comment may run on\n");
  const auto v = ints(st, 40);
  ASSERT_EQ(v.size(), 24u);  // 0, then up to column 80: "1, 2, ... 22, 2", the last value cut
  EXPECT_EQ(v[23], 2);
  EXPECT_EQ(st.ierr, 1);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Error processing model \"MIX1\".", "", "       Line     2 is longer than 80 characters;",
                     "       the rest of the line is not read.", "",
                     "     +--------------------------------------------------+"}),
              captured(kOutUnit));
  // A long comment alone is no error.
  st = start("VALUES = 0,\n1 !" + std::string(100, 'c') + "\n");
  EXPECT_EQ(ints(st, 5), std::vector<qr_int>({0, 1}));
  EXPECT_EQ(st.ierr, 0);
}

TEST_F(FieldReadersTest, BlankModelNameShowsOneBlank) {
  host::set_text("MDL", "");
  ListState st = start("VALUES = 1,\n");
  reals(st, 5);
  EXPECT_NE(captured(kStdUnit).find("Error processing model \" \"."), std::string::npos);
}

}  // namespace
}  // namespace qrorb::test
