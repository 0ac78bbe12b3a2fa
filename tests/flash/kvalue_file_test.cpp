// The K-value output file: names, layout, appending, and the check of an existing file's first
// block with its boxes.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "qrorb/flash_init.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

// Drives KAV_KVLWRITE through one helper that turns a small record of inputs into padded,
// fixed-width arguments, then compares the files in the test directory and the text on the message
// unit with what is expected. A test takes the default record, changes the fields it is about and
// calls the helper. The K-values and fractions depend on a component's position alone, so one
// expected block serves several tests. The file on disk is the state that successive calls share:
// the first call creates it, and a later one checks its first block before it appends.
constexpr qr_int kFileUnit = 21;

class KValueFile : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // With STAT at 0 a call creates no file and still counts no error, so the tests that expect a
    // block or a box need it on from the start.
    qrorb::host::set_int("STAT", 1);
  }
  // The defaults produce kBlock. The units are given as "k" and " bar" but come out as K and BAR,
  // so a default call also covers their trimming and upper-casing.
  struct Call {
    std::string file = "RUN1";
    std::vector<std::string> names = {"BENZENE", "TOLUENE"};
    std::string t_unit = "k", p_unit = " bar";
    double t = 368.0, p = 1.01325;
  };
  // One call; returns the errors it counted.
  qr_int write(const Call& c) {
    // The names travel as one buffer of equal-width elements, so each is padded to the longest,
    // with 12 as the least: BENZENE and TOLUENE take 12 characters each, while a 40-character name
    // makes the width 40.
    std::size_t len = 12;
    for (const auto& s : c.names) len = std::max(len, s.size());
    const std::size_t n = c.names.size();
    std::string names;
    for (const auto& s : c.names) names += padded(s, len);
    std::vector<double> k(n), x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
      // Component 1 gets 1.5, 0.25 and -0.001, component 2 gets 0.75, 0.5 and -0.002. The negative
      // y shows that a minus sign takes up one of the blanks between columns.
      k[i] = 1.5 / static_cast<double>(i + 1);
      x[i] = 0.25 * static_cast<double>(i + 1);
      y[i] = -0.001 * static_cast<double>(i + 1);
    }
    const std::string dir_text = dir().string() + "/", model = padded("FLASH1", 12), file = padded(c.file, 40);
    const std::string tu = padded(c.t_unit, 16), pu = padded(c.p_unit, 16);
    const qr_int nc = static_cast<qr_int>(n), unit = kFileUnit, msg = kMessageUnit;
    qr_int ierr = 0;
    // The trailing numbers are the lengths of the text arguments, in the order the texts are
    // passed: model, directory, file, one name, then the two units. They must change together with
    // the padded widths above. The directory is passed at its real length.
    KAV_KVLWRITE(model.data(), dir_text.data(), file.data(), &nc, &c.t, &c.p, k.data(), x.data(), y.data(),
                 names.data(), tu.data(), pu.data(), &unit, nullptr, &msg, &ierr, 12,
                 static_cast<qr_len>(dir_text.size()), 40, static_cast<qr_len>(len), 16, 16);
    return ierr;
  }
  // A file that does not exist reads as empty text, so a missing file shows up as a failed
  // comparison.
  std::string read(const std::string& name) const {
    std::ifstream in(dir() / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir())) out.push_back(e.path().filename().string());
    // The directory iterator gives no fixed order; sorting lets the tests compare whole listings.
    std::sort(out.begin(), out.end());
    return out;
  }
};

// A component line is a blank, 33 columns of name and another blank, so the K-value's field starts
// at column 36.
const std::string kBlock = lines({
    " Temperature  K                    0.3680000E+03",
    " Pressure     BAR                  0.1013250E+01",
    " BENZENE                           0.1500000E+01  0.2500000E+00 -0.1000000E-02",
    " TOLUENE                           0.7500000E+00  0.5000000E+00 -0.2000000E-02",
});

TEST_F(KValueFile, NewFileThenAppendAfterTheCheck) {
  EXPECT_EQ(write({}), 0);
  EXPECT_TEXT(kBlock, read("RUN1.KVL"));
  Call again;
  again.names = {" benzene", "Toluene"};  // compared left-trimmed and upper-cased
  EXPECT_EQ(write(again), 0);
  // Names are written as the model gives them.
  EXPECT_TEXT(kBlock + lines({
                           " Temperature  K                    0.3680000E+03",
                           " Pressure     BAR                  0.1013250E+01",
                           "  benzene                          0.1500000E+01  0.2500000E+00 -0.1000000E-02",
                           " Toluene                           0.7500000E+00  0.5000000E+00 -0.2000000E-02",
                       }),
              read("RUN1.KVL"));
  EXPECT_EQ(messages(), "");
}

TEST_F(KValueFile, NothingWithoutTheSettingOrAName) {
  qrorb::host::set_int("STAT", 0);
  EXPECT_EQ(write({}), 0);
  // Back on, so that only the blank name can hold the second call back. The listing below then
  // covers both calls.
  qrorb::host::set_int("STAT", 1);
  Call blank;
  blank.file = "";
  EXPECT_EQ(write(blank), 0);
  EXPECT_TRUE(files().empty());
  EXPECT_EQ(messages(), "");
}

// The last dot starts the extension, which is cut to three characters: A.B.TXT stays whole and
// X.DATA becomes X.DAT. A name without a dot gets KVL. Each case has a file of its own, so each
// holds exactly one block.
TEST_F(KValueFile, FileNames) {
  struct Case {
    const char* given;
    const char* file;
  };
  // A name ending in "." is the stem alone, also after a call that gave an extension.
  const Case cases[] = {
      {"RUN1", "RUN1.KVL"}, {"RUN1.OUT", "RUN1.OUT"}, {"A.B.TXT", "A.B.TXT"}, {"X.DATA", "X.DAT"}, {"RUN2.", "RUN2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Call call;
    call.file = c.given;
    EXPECT_EQ(write(call), 0);
    EXPECT_TEXT(kBlock, read(c.file));
  }
  // The full listing also catches a stray file, such as RUN2 with the extension of the case before
  // it.
  EXPECT_EQ(files(), std::vector<std::string>({"A.B.TXT", "RUN1.KVL", "RUN1.OUT", "RUN2", "X.DAT"}));
}

TEST_F(KValueFile, NamesThatLeaveTheDirectoryAreRefused) {
  // The subdirectory has to exist, or "sub/RUN1" could fail merely because its directory is
  // missing.
  std::filesystem::create_directories(dir() / "sub");
  for (const char* name : {"../RUN1", "sub/RUN1", "RUN1.K/V", "sub\\RUN1"}) {
    SCOPED_TRACE(name);
    clear(kMessageUnit);
    Call c;
    c.file = name;
    EXPECT_EQ(write(c), 1);
    EXPECT_NE(messages().find("could not be opened."), std::string::npos);
  }
  EXPECT_EQ(files(), std::vector<std::string>({"sub"}));
  EXPECT_TRUE(std::filesystem::is_empty(dir() / "sub"));
  // This is where "../RUN1" would have landed.
  EXPECT_FALSE(std::filesystem::exists(dir().parent_path() / "RUN1.KVL"));
  // The unit is cleared on each pass, so the box left here is the last name's, with the default
  // extension added.
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "        Writing K-value output file for model \"FLASH1\".",
                     "       The K-value output file \"sub\\RUN1.KVL\"", "       could not be opened.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST_F(KValueFile, FirstBlockChecks) {
  struct Case {
    const char* what;
    std::string existing;
    std::vector<std::string> box;
  };
  const std::string corrupt = "        Possible corruption of the raw K-values file.";
  const std::string t_line = " Temperature  K                    0.3680000E+03\n";
  const std::string p_line = " Pressure     BAR                  0.1013250E+01\n";
  const std::string b_line = " BENZENE                           0.1500000E+01\n";
  const std::string tol_line = " toluene                         x 0.7500000E+00\n";  // text past column 33 ignored
  // Each case gets past the checks that come before its own, so the existing text grows line by
  // line. A missing line reads as an empty keyword. In the last case the closing temperature line
  // starts a second block, which leaves BENZENE, TOLUENE and XYLENE as the 3 components found.
  const Case cases[] = {
      {"empty file", "", {"        Keyword () on first line is not temperature", corrupt}},
      {"first keyword",
       " Pressure     BAR\n",
       {"        Keyword (PRESSURE) on first line is not temperature", corrupt}},
      {"temperature units",
       " Temperature  C\n",
       {"        K-value file temperature units (C) are not ", "        the same as the model temperature units (K).",
        corrupt}},
      {"second keyword", t_line, {"        Keyword () on second line is not pressure", corrupt}},
      {"pressure units",
       t_line + " Pressure     PSIA\n",
       {"        K-value file pressure units (PSIA) are not ", "        the same as the model pressure units (BAR).",
        corrupt}},
      {"component",
       t_line + p_line + b_line + " XYLENE\n",
       {"        K-value file component \"XYLENE\" does not match ", "        the model component \"TOLUENE\".",
        corrupt}},
      {"one component more",
       t_line + p_line + b_line + tol_line + " XYLENE\n" + t_line,
       {"        Expected number of components  2 but found  3", "        in the K-value output file",
        "        Possible corruption of the raw K-values input file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(kMessageUnit);
    write_file("RUN1.KVL", c.existing);
    EXPECT_EQ(write({}), 1);
    std::vector<std::string> expected = {"", "     +---------------------- ERROR ---------------------+", "",
                                         "        Writing K-value output file for model \"FLASH1\"."};
    expected.insert(expected.end(), c.box.begin(), c.box.end());
    expected.insert(expected.end(), {"", "     +--------------------------------------------------+"});
    EXPECT_TEXT(lines(expected), messages());
    // A refused file must stay as it was, with nothing appended.
    EXPECT_EQ(read("RUN1.KVL"), c.existing);
  }
  // The same first block as the model, names in another case and with text past column 33.
  clear(kMessageUnit);
  write_file("RUN1.KVL", t_line + p_line + b_line + tol_line);
  EXPECT_EQ(write({}), 0) << messages();
}

// Names whose block the check used to take for a corrupt one on the next call: what a call writes,
// the next call reads back and appends to.
TEST_F(KValueFile, WhatItWritesItReadsBack) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string third_line;  // the first component line as written
  };
  const std::string values = "0.1500000E+01  0.2500000E+00 -0.1000000E-02";
  const Case cases[] = {
      {"leading blanks, longer than the compared columns",
       {"   A-VERY-LONG-COMPONENT-NAME-OF-40-CHARS", "TOLUENE"},
       "    A-VERY-LONG-COMPONENT-NAME-OF- " + values},
      {"a name beginning with TEMP", {"TEMPOL", "TEMPERATURE"}, " TEMPOL                            " + values},
      {"a name holding a tab", {"BEN\tZENE", "TOLUENE"}, " BEN ZENE                          " + values},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clear(kMessageUnit);
    // Each case must start without a file, or its first call would be checked against the previous
    // case's names.
    std::filesystem::remove(dir() / "RUN1.KVL");
    Call call;
    call.names = c.names;
    // The first call creates the file; the second and third must each accept the block the first
    // one wrote.
    for (int block = 1; block <= 3; ++block) EXPECT_EQ(write(call), 0) << "block " << block << messages();
    std::istringstream file(read("RUN1.KVL"));
    std::vector<std::string> got;
    for (std::string l; std::getline(file, l);) got.push_back(l);
    // Three blocks of four lines: temperature, pressure and two components. This stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(got.size(), 12u);
    // The first component line of each block is at index 2, 6 and 10.
    for (std::size_t b = 0; b < 3; ++b) EXPECT_EQ(got[4 * b + 2], c.third_line);
    EXPECT_EQ(messages(), "");
  }
}

TEST_F(KValueFile, TemperatureUnitsKeepFourCharacters) {
  Call c;
  c.t_unit = "DEG Fahrenheit";
  c.names = {"A-VERY-LONG-COMPONENT-NAME-OF-40-CHARS!!"};
  EXPECT_EQ(write(c), 0);
  // Both spellings shorten to DEG, so the second call matches the first block and appends,
  // although the full texts differ.
  c.t_unit = "deg farenheit";
  EXPECT_EQ(write(c), 0) << messages();
  const std::string block = lines({
      " Temperature  DEG                  0.3680000E+03",
      " Pressure     BAR                  0.1013250E+01",
      " A-VERY-LONG-COMPONENT-NAME-OF-40- 0.1500000E+01  0.2500000E+00 -0.1000000E-02",
  });
  EXPECT_TEXT(block + block, read("RUN1.KVL"));
}

}  // namespace
}  // namespace qrorb::test
