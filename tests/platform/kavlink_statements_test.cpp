/*
 * Reads configuration text through the kavlink statement calls and checks what they give back.
 * KAV_KEYWORD takes one statement from a unit, passing over comment and blank lines, and returns
 * its leading words with column ranges for the value and the parenthesised part; KAV_RDPAREN and
 * KAV_READNAME then work on that text and those columns. KAV_READNAME may read further lines of
 * the same unit, so the read position, line_ and ierr_ carry on from call to call. The splitting
 * calls at the end run on plain strings. Columns count from 1 and ranges include both ends.
 */
#include <array>
#include <string>
#include <vector>

#include "qrorb/kavlink.h"
#include "qrorb/runtime.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// One statement as KAV_KEYWORD returns it.
struct Statement {
  std::array<std::string, 5> words;
  bool eof = false;
  std::string text;
  // An empty value has vlast = vfirst - 1, and pfirst is 0 when the statement has no parentheses.
  qr_int vfirst = 0, vlast = 0, pfirst = 0, plast = 0, kfirst = 0, kend = 0, textlen = 0;
  // Turns the 1-based range into a 0-based start and a length: columns 9 to 11 become substr(8,
  // 3). The test on vlast keeps an empty value away from substr.
  std::string value() const {
    return vlast >= vfirst
               ? text.substr(static_cast<std::size_t>(vfirst - 1), static_cast<std::size_t>(vlast - vfirst + 1))
               : "";
  }
};

class StatementTest : public HostFixture {
 protected:
  // nwords must not exceed 5, because w has room for five words of 4 characters. The '#' fill
  // makes a word that was not written show up as "####" instead of passing for a blank one.
  Statement next(qr_int nwords = 5) {
    char w[5 * 4];
    std::fill(std::begin(w), std::end(w), '#');
    char text[80];
    Statement s;
    qr_logical eof = 0;
    // The last two arguments are the lengths of one word in w and of text. line_ and ierr_ are
    // members, so their counts run on over successive statements.
    KAV_KEYWORD(&unit_, &nwords, w, &eof, text, &s.vfirst, &s.vlast, &s.pfirst, &s.plast, &s.kfirst, &s.kend,
                &s.textlen, &line_, &ierr_, 4, 80);
    for (int k = 0; k < 5; ++k) s.words[static_cast<std::size_t>(k)] = std::string(w + 4 * k, 4);
    // Only the lowest bit of the logical is tested, so no particular value for true is assumed.
    s.eof = (eof & 1) != 0;
    s.text = std::string(text, 80);
    return s;
  }
  qr_int unit_ = kCfgUnit, line_ = 0, ierr_ = 0;
};

TEST_F(StatementTest, WordsValuesAndLineNumbersOfAConfigurationFile) {
  open_config("MIX1",
              "! a comment line\n"
              "\n"
              "TITLE = Mixer, east Unit\n"
              "   liquid entrainment in vapor = yes   ! trailing note\n"
              "NUMBER OF OPERATION 2 VARIABLES = 3\n"
              "VARIABLE DESCRIPTION(2) = Feed rate\n"
              "MODEL BUILD LEVEL\n"
              "REPORT FORMAT =\n");
  Statement s = next();
  EXPECT_FALSE(s.eof);
  EXPECT_EQ(line_, 3);
  EXPECT_EQ(s.words, (std::array<std::string, 5>{"TITL", "    ", "    ", "    ", "    "}));
  EXPECT_EQ(s.value(), "Mixer, east Unit");  // case and commas kept
  EXPECT_EQ(s.kfirst, 1);
  EXPECT_EQ(s.kend, 5);
  EXPECT_EQ(s.pfirst, 0);

  s = next();
  EXPECT_EQ(line_, 4);
  // Words come back in upper case, cut or padded to 4 characters, while the value below keeps its
  // lower case.
  EXPECT_EQ(s.words, (std::array<std::string, 5>{"LIQU", "ENTR", "IN  ", "VAPO", "    "}));
  EXPECT_EQ(s.value(), "yes");
  EXPECT_EQ(s.textlen, 36);  // the comment does not count
  // Columns refer to the line as written, so the three leading blanks put the keyword at column 4.
  EXPECT_EQ(s.kfirst, 4);

  s = next();
  // A number standing between words takes a word of its own. VARIABLES is the fifth word and still
  // fits.
  EXPECT_EQ(s.words, (std::array<std::string, 5>{"NUMB", "OF  ", "OPER", "2   ", "VARI"}));
  EXPECT_EQ(s.value(), "3");

  s = next();
  // The parenthesised 2 is not among the words; it is reached through pfirst and plast.
  EXPECT_EQ(s.words, (std::array<std::string, 5>{"VARI", "DESC", "    ", "    ", "    "}));
  EXPECT_EQ(s.text.substr(static_cast<std::size_t>(s.pfirst - 1), static_cast<std::size_t>(s.plast - s.pfirst + 1)),
            "2");
  char item[4];
  const qr_int one = 1;
  KAV_RDPAREN(s.text.data(), &line_, &s.pfirst, &s.plast, item, &one, &ierr_, 80, 4);
  EXPECT_EQ(std::string(item, 4), "2   ");

  s = next();  // no "=": the words, and an empty value
  EXPECT_EQ(s.words[2], "LEVE");
  EXPECT_EQ(s.value(), "");
  s = next();
  EXPECT_EQ(s.value(), "");
  EXPECT_EQ(s.vlast, s.vfirst - 1);

  s = next();
  EXPECT_TRUE(s.eof);
  EXPECT_EQ(s.words[0], "    ");
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(messages(), "");
}

TEST_F(StatementTest, WritesTheWordsAskedForButAtLeastFour) {
  open_config("M", "A BB CCCCCC DD EE = 1\nA BB CCCCCC DD EE = 1\n");
  char w[6 * 4];
  char text[80];
  qr_int v1, v2, p1, p2, k1, k2, len;
  qr_logical eof;
  // Asking for 3 words still writes four, asking for 5 writes five, and the rest of the 24
  // characters keeps its '#' fill. A caller therefore needs room for at least four words.
  for (qr_int nwords : {3, 5}) {
    std::fill(std::begin(w), std::end(w), '#');
    KAV_KEYWORD(&unit_, &nwords, w, &eof, text, &v1, &v2, &p1, &p2, &k1, &k2, &len, &line_, &ierr_, 4, 80);
    EXPECT_EQ(std::string(w, 24), nwords == 3 ? "A   BB  CCCCDD  ########" : "A   BB  CCCCDD  EE  ####");
  }
}

TEST_F(StatementTest, SharesTheReadPositionWithRecordReads) {
  open_config("M", "VALUES = 1,\n2, 3\nTITLE = x\n");
  Statement s = next();
  EXPECT_EQ(s.words[0], "VALU");
  char rec[80];
  // Takes the line "2, 3" straight from the unit, so the next statement read must start at TITLE.
  // line_ ends at 2, not 3, since this read does not touch it.
  ASSERT_EQ(qrorb_rt_read_record(kCfgUnit, rec, 80), 0);
  EXPECT_EQ(std::string(rec, 4), "2, 3");
  s = next();
  EXPECT_EQ(s.words[0], "TITL");
  EXPECT_EQ(line_, 2);  // the record read in between is the caller's to count
}

TEST_F(StatementTest, OverLongStatementIsAnErrorAndUnopenedUnitEndsReading) {
  // The value alone is 80 characters, so with "TITLE = " before it the line has 88. In the second
  // line the statement ends at column 68 and only its comment passes column 80, which is no error.
  const std::string longline = "TITLE = " + std::string(80, 'x') + "\n";
  open_config("M", longline + "TITLE = " + std::string(60, 'y') + "   ! comments may run past column 80\n");
  Statement s = next();
  EXPECT_EQ(ierr_, 1);
  EXPECT_EQ(s.textlen, 80);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Statement on line     1 is longer than", "       80 characters; the rest of the line",
                     "       is not read.", "", "     +--------------------------------------------------+"}),
              messages());
  s = next();
  // Still 1: the count from the first statement stays and the second adds nothing.
  EXPECT_EQ(ierr_, 1);
  EXPECT_EQ(s.value(), std::string(60, 'y'));

  // No file has been opened on unit 33. Reading it reports the end of the file as well as an
  // error, so a loop that waits for eof comes to an end.
  unit_ = 33;
  clear(kMessageUnit);
  s = next();
  EXPECT_TRUE(s.eof);
  EXPECT_EQ(ierr_, 2);
  EXPECT_NE(messages().find("Configuration unit 33 is not open for reading."), std::string::npos);
}

TEST_F(StatementTest, ParenthesisedItems) {
  struct Case {
    std::string statement;
    qr_int item;
    std::string expected;
    qr_int errors;
  };
  const std::vector<Case> cases{
      {"DESCRIPTION(3, 2) = x", 1, "3   ", 0}, {"DESCRIPTION(3, 2) = x", 2, "2   ", 0},
      {"DESCRIPTION(3, 2) = x", 3, "    ", 0}, {"DESCRIPTION( ) = x", 1, "    ", 0},
      {"DESCRIPTION = x", 1, "    ", 0},       {"TAG(12345) = x", 1, "1234", 1},  // cut, and said so
  };
  for (const auto& c : cases) {
    const std::string text = padded(c.statement, 80);
    const auto open = text.find('('), close = text.find(')');
    // find counts from 0, so adding 2 gives the 1-based column just after "(", and the index of
    // ")" is already the 1-based column just before it. In "DESCRIPTION(3, 2)" the indexes 11 and
    // 16 give the range 13 to 16. Without parentheses both ends are 0.
    const qr_int pf = open == std::string::npos ? 0 : static_cast<qr_int>(open) + 2;
    const qr_int pl = close == std::string::npos ? 0 : static_cast<qr_int>(close);
    char out[4];
    qr_int ierr = 0, line = 7;
    KAV_RDPAREN(text.data(), &line, &pf, &pl, out, &c.item, &ierr, 80, 4);
    EXPECT_EQ(std::string(out, 4), c.expected) << c.statement << " item " << c.item;
    EXPECT_EQ(ierr, c.errors) << c.statement;
  }
}

TEST_F(StatementTest, NameListsOverSeveralLines) {
  open_config("M",
              "STREAM COMPONENTS = H2O, CO2 N2,\n"
              "! a comment inside the list\n"
              "   METHANE,ETHANE\n"
              "TITLE = after\n");
  Statement s = next();
  char names[5 * 8];
  qr_int count = -1, cap = 5;
  // The comma after N2 carries the list on past the comment line to METHANE, and the missing comma
  // after ETHANE ends it. Blanks separate names as commas do. Five names fill the capacity of 5
  // exactly, which is no error.
  KAV_READNAME(&unit_, s.text.data(), &s.textlen, &line_, &s.vfirst, &s.vlast, names, &count, &cap, &ierr_, 80, 8);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::string(names, 40), "H2O     CO2     N2      METHANE ETHANE  ");
  EXPECT_EQ(ierr_, 0);
  // The statement, the comment and the last line of names are all counted, so TITLE is the next
  // statement read.
  EXPECT_EQ(line_, 3);
  s = next();
  EXPECT_EQ(s.words[0], "TITL");
}

TEST_F(StatementTest, NameListLimitsAndEndings) {
  struct Case {
    std::string file;
    qr_int unit;
    qr_int capacity;
    // The count of names stored, which stops at the capacity: A, B, C with room for 2 gives 2 and
    // one error.
    qr_int count;
    qr_int errors;
    // The expected line_ after the list. The blank line that ends a list is counted, but the C
    // after it is not read.
    qr_int lines;
    bool end_box = false;  // the end-of-file box; none where nothing is counted
  };
  const std::vector<Case> cases{
      {"X = A, B, C\n", kCfgUnit, 2, 2, 1, 1},                         // more names than room
      {"X = A, B,\n", kCfgUnit, 5, 2, 1, 1, true},                     // the file ends inside the list
      {"X = A, B,\n! only a comment\n", kCfgUnit, 5, 2, 1, 2, true},  // and after a comment
      {"X = A, B,\n\nC\n", kCfgUnit, 5, 2, 0, 2},                      // a blank line ends it
      {"X = A, B,\nC\n", 0, 5, 2, 0, 1},                               // no unit: the value only
      {"X = \n", kCfgUnit, 5, 0, 0, 1},
  };
  qrorb::host::set_text("MDL", "L");
  for (const auto& c : cases) {
    open_config("L", c.file);
    // Both counters run on between calls, so each case has to start them from zero again.
    line_ = 0;
    ierr_ = 0;
    clear(kMessageUnit);
    Statement s = next();
    char names[5 * 4];
    qr_int count = -1;
    KAV_READNAME(&c.unit, s.text.data(), &s.textlen, &line_, &s.vfirst, &s.vlast, names, &count, &c.capacity, &ierr_,
                 80, 4);
    EXPECT_EQ(count, c.count) << c.file;
    EXPECT_EQ(ierr_, c.errors) << c.file;
    EXPECT_EQ(line_, c.lines) << c.file;
    const std::string end_box =
        c.end_box ? lines({"", "     +---------------------- ERROR ---------------------+", "",
                           "       Error processing model \"L\".", "",
                           "       Unexpected END-OF-FILE found after line " + std::string(5, ' ') +
                               std::to_string(c.lines),
                           "       Processing halted.", "", "     +--------------------------------------------------+"})
                  : "";
    // For the list with too many names only the error count is checked, not the wording of its
    // message.
    if (c.end_box || c.errors == 0) {
      EXPECT_TEXT(end_box, messages()) << c.file;
    }
  }
}

TEST_F(StatementTest, NameListFromItsFirstField) {
  // A caller may locate only the first field of the value: a comma after it carries the list on.
  struct Case {
    std::string value;
    // The last column of the part located by the caller. In "Z V, H" column 3 is the V and a comma
    // follows, so H is added; in "A B, C" column 1 is followed by a blank, so A stands alone.
    qr_int last;
    std::string names;
    qr_int count;
  };
  const std::vector<Case> cases{
      {"Z, V, H, FUG", 1, "Z   V   H   FUG ", 4},  {"Z V, H", 3, "Z   V   H       ", 3},
      {"Z, V, H, FUG", 12, "Z   V   H   FUG ", 4}, {"H", 1, "H               ", 1},
      {"A B, C", 1, "A               ", 1},  // no comma right after the field: the field alone
  };
  for (const auto& c : cases) {
    const std::string text = padded(c.value, 20);
    // Unit 0 means that no further lines can be read, so used, the length of the text, bounds the
    // search.
    const qr_int unit = 0, first = 1, used = static_cast<qr_int>(c.value.size()), cap = 4;
    qr_int line = 0, count = -1, ierr = 0;
    char names[4 * 4];
    KAV_READNAME(&unit, text.data(), &used, &line, &first, &c.last, names, &count, &cap, &ierr, 20, 4);
    EXPECT_EQ(std::string(names, 16), c.names) << c.value << " to " << c.last;
    EXPECT_EQ(count, c.count) << c.value;
    EXPECT_EQ(ierr, 0) << c.value;
  }
}

TEST_F(StatementTest, NextKeywordWordMovesThePosition) {
  const std::string text = padded("  CRIT TEMPERATURE METH", 40);
  qr_int pos = 1;
  char w[4];
  const std::vector<std::string> expected{"CRIT", "TEMP", "METH", "    ", "    "};
  for (const auto& e : expected) {
    // A word is cut to 4 characters but the position moves past all of it, so the call after
    // TEMPERATURE finds METH and not the remaining letters. Once the text is used up, each call
    // returns blanks.
    KAV_GETKEYW(w, 4, text.data(), &pos, nullptr, 40);
    EXPECT_EQ(std::string(w, 4), e);
  }
  // One past the 40 characters, where the position stays for the calls that find nothing.
  EXPECT_EQ(pos, 41);
  pos = 1;
  // The limit is the last column that may be read: the second word is cut to TE and the position
  // stops at 10.
  const qr_int limit = 9;  // "  CRIT TE"
  KAV_GETKEYW(w, 4, text.data(), &pos, &limit, 40);
  KAV_GETKEYW(w, 4, text.data(), &pos, &limit, 40);
  EXPECT_EQ(std::string(w, 4), "TE  ");
  EXPECT_EQ(pos, 10);
}

TEST_F(StatementTest, StatementSplitting) {
  struct Case {
    std::string line;
    qr_int first;
    // A comma ends a statement unless it is inside quotes, so stmtend is 20 for the METR statement
    // but 14 for 'a, b'. An empty value again has valend = valfirst - 1, as in 8 and 7 for "UNITS
    // =   ". A missing keyword and an open quote each count one error, yet the columns are still
    // set.
    qr_int keyend, valfirst, valend, stmtend, pfirst, plast, errors;
  };
  // Columns:            1234567890123456789012345678901234567890
  const std::vector<Case> cases{
      {"DEFAULT UNITS = METR, PRESSURE UNITS = BAR", 8, 13, 17, 20, 20, 0, 0, 0},
      {"DEFAULT UNITS = METR, PRESSURE UNITS = BAR", 22, 36, 40, 42, 42, 0, 0, 0},
      {"X TEMPERATURE(F) = 100", 2, 13, 20, 22, 22, 15, 15, 0},
      {"PURE COMPONENT LIBRARY = D:\\LIB\\MYPCL.DAT", 1, 22, 26, 41, 41, 0, 0, 0},
      {"TITLE = 'a, b', NEXT = 1", 1, 5, 9, 14, 14, 0, 0, 0},
      {"UNITS", 1, 5, 6, 5, 5, 0, 0, 0},
      {"UNITS =   ", 1, 5, 8, 7, 10, 0, 0, 0},
      {"= 3", 1, 0, 3, 3, 3, 0, 0, 1},
      {"TITLE = 'open", 1, 5, 9, 13, 13, 0, 0, 1},
  };
  for (const auto& c : cases) {
    const std::string line = padded(c.line, 80);
    const qr_int lineend = static_cast<qr_int>(c.line.size());
    // The outputs start at -1, which no case expects, so one left unset fails its check.
    qr_int first = c.first, keyend = -1, pf = -1, pl = -1, vf = -1, ve = -1, se = -1, ierr = 0;
    const qr_int line_no = 1, zero = 0;
    KAV_PARSEBF(line.data(), &lineend, &first, &keyend, &pf, &pl, &vf, &ve, &se, &line_no, &zero, &ierr, 80);
    EXPECT_EQ(keyend, c.keyend) << c.line << " from " << c.first;
    EXPECT_EQ(vf, c.valfirst) << c.line << " from " << c.first;
    EXPECT_EQ(ve, c.valend) << c.line << " from " << c.first;
    EXPECT_EQ(se, c.stmtend) << c.line << " from " << c.first;
    EXPECT_EQ(pf, c.pfirst) << c.line;
    EXPECT_EQ(pl, c.plast) << c.line;
    EXPECT_EQ(ierr, c.errors) << c.line;
  }
}

TEST_F(StatementTest, PathSplitting) {
  struct Case {
    // dir keeps its closing separator, of either kind, and is blank when the path has none.
    std::string path, dir, file;
    qr_int errors;
  };
  const std::vector<Case> cases{
      {"D:\\LIB\\MYPCL", "D:\\LIB\\", "MYPCL", 0},
      {"/opt/kav/data/mypcl", "/opt/kav/data/", "mypcl", 0},
      {"MYPCL", "", "MYPCL", 0},
      {"/MYPCL", "/", "MYPCL", 0},
      {"/a/very/long/directory/name/x", "/a/very/long/dir", "x", 1},
  };
  for (const auto& c : cases) {
    // The 16 characters of dir are too few for the last path, which is cut to "/a/very/long/dir"
    // and counted as an error; the file name still comes back whole.
    char dir[16], file[8];
    qr_int ierr = 0;
    KAV_EXTRACT(c.path.data(), dir, file, &ierr, static_cast<qr_len>(c.path.size()), 16, 8);
    EXPECT_EQ(std::string(dir, 16), padded(c.dir, 16)) << c.path;
    EXPECT_EQ(std::string(file, 8), padded(c.file, 8)) << c.path;
    EXPECT_EQ(ierr, c.errors) << c.path;
  }
}

}  // namespace
}  // namespace qrorb::test
