/*
 * Tests the option keywords that model configurations have in common: their defaults, the option
 * word a value sets, the error box for a bad value, and the conversion between sparsity names and
 * codes. A test resets the option words, then offers a one-statement configuration; KAV_KEYWORD
 * splits it into words and positions, and KAV_GENCFG acts on these. The title and report format
 * live in the fixture, so they carry over between statements until the next reset. The error count
 * belongs to the caller and adds up over calls, and messages gather on the message unit until a
 * test clears it.
 */
#include <array>
#include <string>
#include <vector>

#include "qrorb/framework.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

constexpr qr_int kWords = 40;

// Keeps title_ and report_ as members because both helpers need them: fresh() has KAV_GENINIT fill
// them, and offer() passes the same buffers to KAV_GENCFG. They have no initial values, so a test
// calls fresh() before it offers a statement or reads them.
class GeneralOptionsTest : public HostFixture {
 protected:
  // Reads the first statement of a one-statement file as a configuration reader does and offers it
  // to the common keywords.
  bool offer(const std::string& statement, std::array<qr_int, kWords>& opt, qr_int& ierr,
             const std::string& model = "MIX1", qr_int blank_lines_before = 0) {
    open_config(model, std::string(static_cast<std::size_t>(blank_lines_before), '\n') + statement + "\n");
    // Fixed-length buffers whose sizes travel as the trailing arguments 4 and 80 of the calls
    // below, so both must change together. A word has room for 4 characters, too few to tell
    // DERIVATIVE from DERIVATIVES.
    char words[4 * 4], text[80];
    qr_int nw = 4, vf, vl, pf, pl, kf, ke, len, line = 0, kerr = 0, unit = kCfgUnit;
    qr_logical eof;
    KAV_KEYWORD(&unit, &nw, words, &eof, text, &vf, &vl, &pf, &pl, &kf, &ke, &len, &line, &kerr, 4, 80);
    // Reading errors go to kerr, apart from ierr, so the count a test sees comes from the option
    // handler alone.
    EXPECT_EQ(kerr, 0);
    const qr_int name_len = static_cast<qr_int>(model.size()), msg = kMessageUnit, extra = 0;
    // 99 is neither logical value, so a flag left unset fails the check after the call. That check
    // matters because 99 is odd, and the lowest-bit test in the return would take it for true.
    qr_logical handled = 99;
    KAV_GENCFG(model.data(), &name_len, &handled, text, &len, &line, &kf, &ke, &vf, &vl, words, title_, report_,
               opt.data(), &extra, &msg, &ierr, static_cast<qr_len>(model.size()), 80, 4, 32, 8);
    EXPECT_TRUE(handled == -1 || handled == 0) << handled;
    return (handled & 1) != 0;
  }
  // Fills the words with 99 before the reset, so that a word KAV_GENINIT skips shows up as 99 and
  // not as a plausible 0 or 1. The reset also restores title_ and report_.
  std::array<qr_int, kWords> fresh() {
    std::array<qr_int, kWords> opt;
    opt.fill(99);
    const qr_int n = kWords;
    KAV_GENINIT(title_, report_, opt.data(), &n, 32, 8);
    return opt;
  }
  char title_[32];
  char report_[8];
};

TEST_F(GeneralOptionsTest, ResetGivesTheDefaults) {
  std::array<qr_int, kWords> opt = fresh();
  // The length passed by fresh() is 40, so the words past the fixed reset range must be zeroed
  // too.
  for (qr_int w = 0; w < kWords; ++w) {
    const bool one = w == GEN_OPT_ANALYTICAL || w == GEN_OPT_SORTED || w == GEN_OPT_INIT_THERMO ||
                     w == GEN_OPT_MIX_SWITCH1 || w == GEN_OPT_MIX_SWITCH2 || w == GEN_OPT_MIX_INLETS;
    EXPECT_EQ(opt[static_cast<std::size_t>(w)], one ? 1 : 0) << "word " << w;
  }
  EXPECT_EQ(std::string(title_, 32), std::string(32, ' '));
  EXPECT_EQ(std::string(report_, 8), "FULL    ");
  // Words 0 to 32 are written whatever length the caller gives; words beyond it are left alone.
  opt.fill(99);
  // With length 0 the last word of the fixed range is still reset, while the next one keeps its
  // 99.
  const qr_int zero = 0;
  KAV_GENINIT(title_, report_, opt.data(), &zero, 32, 8);
  EXPECT_EQ(opt[GEN_OPT_RESET_WORDS - 1], 0);
  EXPECT_EQ(opt[GEN_OPT_MIX_INLETS], 1);
  EXPECT_EQ(opt[GEN_OPT_RESET_WORDS], 99);
}

TEST_F(GeneralOptionsTest, KeywordValuesSetTheirWords) {
  // One statement with the word it should change and the number of errors it should count. Setting
  // the word to 77 first tells a rejected value, which leaves 77, from one that stores 0.
  struct Case {
    std::string statement;
    std::size_t word;
    qr_int value;  // expected; the word is 77 before the statement
    qr_int errors;
    qr_int pbs = 0;
  };
  // Several rules show in the table. Names match in either case, but as whole names: MSR gives 3
  // and MSRSPAR is an error. Yes/no answers may be abbreviated or have text after them, as in "Yes
  // please". A stream count outside 0 to 1 is counted as an error and still stored, so OUTLET HEAT
  // STREAMS = 2 leaves 2. SPARSITY PATTERN depends on PBS: at 0 the word becomes 0 whatever the
  // value, even BOGUS, without an error.
  const std::vector<Case> cases{
      {"MODEL BUILD LEVEL = statistics", GEN_OPT_BUILD_LEVEL, 1, 0},
      {"MODEL BUILD LEVEL = All", GEN_OPT_BUILD_LEVEL, 0, 0},
      {"MODEL BUILD LEVEL = REBUILD", GEN_OPT_BUILD_LEVEL, 5, 0},
      {"MODEL BUILD LEVEL OPTION = MVDVALUES", GEN_OPT_BUILD_LEVEL, 3, 0},
      {"MODEL BUILD LEVEL = NONE", GEN_OPT_BUILD_LEVEL, 77, 1},
      {"MODEL BUILD TRACE = STATNZ", GEN_OPT_BUILD_TRACE, 6, 0},
      {"MODEL BUILD TRACE = STATISTICS", GEN_OPT_BUILD_TRACE, 5, 0},
      {"MODEL BUILD TRACE = alln", GEN_OPT_BUILD_TRACE, 2, 0},
      {"MODEL BUILD TRACE = MSR", GEN_OPT_BUILD_TRACE, 3, 0},
      {"MODEL BUILD TRACE = MSRSPAR", GEN_OPT_BUILD_TRACE, 77, 1},
      {"KAV TRACE LEVEL = full", GEN_OPT_TRACE_LEVEL, 10, 0},
      {"KAV TRACE LEVEL = some", GEN_OPT_TRACE_LEVEL, 77, 1},
      {"SPARSITY PATTERN = FULL", GEN_OPT_SPARSITY, 3, 0, 2},
      {"SPARSITY PATTERN = composition-independent", GEN_OPT_SPARSITY, 2, 0, 2},
      {"SPARSITY PATTERN = FULL", GEN_OPT_SPARSITY, 0, 0, 0},
      {"SPARSITY PATTERN = BOGUS", GEN_OPT_SPARSITY, 0, 0, 0},
      {"SPARSITY PATTERN = BOGUS", GEN_OPT_SPARSITY, 77, 1, 2},
      {"ANALYTICAL DERIVATIVE = no", GEN_OPT_ANALYTICAL, 0, 0},
      {"ANALYTICAL DERIVATIVES = Yes please", GEN_OPT_ANALYTICAL, 1, 0},
      {"ANALYTICAL DERIVATIVE = maybe", GEN_OPT_ANALYTICAL, 77, 1},
      {"SORTED NONZEROS = N", GEN_OPT_SORTED, 0, 0},
      {"FLASH EFFICIENCY = Murphree", GEN_OPT_FLASH_EFF, 1, 0},
      {"FLASH EFFICIENCY = VAPOR", GEN_OPT_FLASH_EFF, 2, 0},
      {"FLASH EFFICIENCY = NONE", GEN_OPT_FLASH_EFF, 0, 0},
      {"FLASH EFFICIENCY = liquid", GEN_OPT_FLASH_EFF, 77, 1},
      {"INITIALIZE THERMO PROPERTIES = N", GEN_OPT_INIT_THERMO, 0, 0},
      {"INCLUDE STANDARD VOLUME = YES", GEN_OPT_STD_VOLUME, 1, 0},
      {"INLET HEAT STREAMS = 3", GEN_OPT_INLET_HEAT, 3, 0},
      {"OUTLET HEAT STREAMS = 2", GEN_OPT_OUTLET_HEAT, 2, 1},
      {"INLET WORK STREAMS = -1", GEN_OPT_INLET_WORK, -1, 1},
      {"OUTLET WORK STREAMS = 1", GEN_OPT_OUTLET_WORK, 1, 0},
      {"LIQUID ENTRAINMENT IN VAPOR = Y", GEN_OPT_LIQ_IN_VAP, 1, 0},
      {"WATER ENTRAINMENT IN VAPOR = Y", GEN_OPT_WAT_IN_VAP, 1, 0},
      {"VAPOR ENTRAINMENT IN LIQUID = Y", GEN_OPT_VAP_IN_LIQ, 1, 0},
      {"WATER ENTRAINMENT IN LIQUID = Y", GEN_OPT_WAT_IN_LIQ, 1, 0},
      {"WATER ENTRAINMENT OF LIQUID = Y", GEN_OPT_WAT_IN_LIQ, 1, 0},  // the third word is not looked at
      {"FREE WATER VLE = corrected", GEN_OPT_FREE_WATER_VLE, 1, 0},
      {"FREE WATER VLE = IDEAL", GEN_OPT_FREE_WATER_VLE, 0, 0},
      {"FREE WATER VLE = EXACT", GEN_OPT_FREE_WATER_VLE, 77, 1},
  };
  for (const auto& c : cases) {
    // Set for each case, since the host value would otherwise carry over from the case before and
    // change what SPARSITY PATTERN does.
    host::set_int("PBS", c.pbs);
    std::array<qr_int, kWords> opt = fresh();
    opt[c.word] = 77;
    qr_int ierr = 0;
    EXPECT_TRUE(offer(c.statement, opt, ierr)) << c.statement;
    EXPECT_EQ(opt[c.word], c.value) << c.statement << " (PBS " << c.pbs << ")";
    EXPECT_EQ(ierr, c.errors) << c.statement << " (PBS " << c.pbs << ")";
    // Exactly one box per counted error.
    std::size_t boxes = 0;
    // The word ERROR stands once in the top rule of a box and in none of the statements quoted
    // inside, so counting it counts boxes.
    for (auto at = messages().find("ERROR"); at != std::string::npos; at = messages().find("ERROR", at + 1)) ++boxes;
    EXPECT_EQ(boxes, static_cast<std::size_t>(c.errors)) << c.statement;
    // Without this the boxes of earlier cases would be counted again.
    clear(kMessageUnit);
  }
}

// The title loses its outer blanks but keeps its case and the blanks inside; the report format is
// turned to upper case. Both are padded with blanks to their buffer length.
TEST_F(GeneralOptionsTest, TitleAndReportFormat) {
  std::array<qr_int, kWords> opt = fresh();
  qr_int ierr = 0;
  EXPECT_TRUE(offer("TITLE =   Mixer, East unit  ", opt, ierr));
  EXPECT_EQ(std::string(title_, 32), padded("Mixer, East unit", 32));
  EXPECT_TRUE(offer("REPORT FORMAT = brief", opt, ierr));
  EXPECT_EQ(std::string(report_, 8), "BRIEF   ");
  EXPECT_EQ(ierr, 0);
}

// Near misses of known keywords: an extra word after TITLE, and OUTLET HEAT without its third
// word. The handler must decline them without a message, an error or a changed word, so that
// another reader can take them.
TEST_F(GeneralOptionsTest, StatementsOfOtherKeywordsAreLeftAlone) {
  for (const std::string statement : {"TITLE EXTRA = x", "NUMBER OF OPERATIONS = 2", "OUTLET HEAT = 1"}) {
    std::array<qr_int, kWords> opt = fresh();
    const auto before = opt;
    qr_int ierr = 0;
    EXPECT_FALSE(offer(statement, opt, ierr)) << statement;
    EXPECT_EQ(opt, before);
    EXPECT_EQ(std::string(title_, 32), std::string(32, ' '));
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(messages(), "");
}

// Compares whole boxes, so spacing and blank lines count. The boxes name keywords in upper case
// but quote the statement as typed, less its trailing blanks. The four bad statements share one
// ierr, which is never reset here and therefore ends at 4.
TEST_F(GeneralOptionsTest, ErrorBoxesWordForWord) {
  std::array<qr_int, kWords> opt = fresh();
  qr_int ierr = 0;
  offer("OUTLET HEAT STREAMS = 2", opt, ierr, "MIX1", 2);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Reading \"MIX1\" configuration file.", "",
                     "       Invalid OUTLET HEAT STREAMS option on line      3",
                     "       in field \"OUTLET HEAT STREAMS = 2\".", "       Valid options are 0 or 1.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  clear(kMessageUnit);
  offer("Model Build Level = SOME   ", opt, ierr, "HX-12");
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Reading \"HX-12\" configuration file.", "",
                     "       Invalid MODEL BUILD LEVEL option on line      1",
                     "       in field \"Model Build Level = SOME\".",
                     "       Valid options are NONE, ALL, STATISTICS, MVDONLY,",
                     "                      MVDVALUES, MSDONLY, REBUILD  ", "",
                     "     +--------------------------------------------------+"}),
              messages());
  clear(kMessageUnit);
  // A bad sparsity pattern is reported here only because PBS is 2; with PBS 0 it passes without an
  // error.
  host::set_int("PBS", 2);
  offer("SPARSITY PATTERN = sometimes", opt, ierr);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Reading \"MIX1\" configuration file.", "",
                     "       Invalid SPARSITY PATTERN option on line      1",
                     "       in field \"SPARSITY PATTERN = sometimes\".",
                     "       Valid options are ACTUAL, CONSTANT, FULL, ",
                     "             COMPOSITION-INDEPENDENT, REGRESSED  ", "",
                     "     +--------------------------------------------------+"}),
              messages());
  clear(kMessageUnit);
  // 1 is no substitute for YES, although the word itself stores yes as 1.
  offer("WATER ENTRAINMENT IN LIQUID = 1", opt, ierr);
  EXPECT_NE(messages().find("       Invalid WATER ENTRAINMENT IN LIQUID option on line      1\n"
                            "       in field \"WATER ENTRAINMENT IN LIQUID = 1\".\n"
                            "       Valid options are YES or NO.\n"),
            std::string::npos)
      << messages();
  EXPECT_EQ(ierr, 4);
}

// KAV_GETSPARS works both ways: a first argument of 1 turns a code into its name, and 0 turns text
// into a code. Codes without a name of their own, such as 7 and -1, read as Full.
TEST_F(GeneralOptionsTest, SparsityNamesAndCodes) {
  struct Case {
    qr_int code;
    std::string name;
  };
  const std::vector<Case> names{{0, "Actual"}, {1, "Constant"},  {2, "Composition independent"},
                                {3, "Full"},   {4, "Regressed"}, {5, "Water Solubility"},
                                {7, "Full"},   {-1, "Full"}};
  for (const auto& c : names) {
    char text[32];
    qr_int code = c.code, ierr = 0;
    const qr_int one = 1;
    KAV_GETSPARS(&one, text, &code, &ierr, 32);
    EXPECT_EQ(std::string(text, 32), padded(c.name, 32)) << c.code;
  }
  // A buffer shorter than the name gets its first 16 characters, with no error mark.
  char short_text[16];
  qr_int code = 2, ierr = 0;
  const qr_int one = 1, zero = 0;
  KAV_GETSPARS(&one, short_text, &code, &ierr, 16);
  EXPECT_EQ(std::string(short_text, 16), "Composition inde");

  host::set_int("PBS", 2);
  struct TextCase {
    std::string text;
    qr_int code;
    qr_int errors;
  };
  for (const auto& c : std::vector<TextCase>{{"  regressed", GEN_OPT_ANALYTICAL, 0},
                                             {"INIT", GEN_OPT_BUILD_LEVEL, 0},
                                             {"water", GEN_OPT_SORTED, 0},
                                             {"XYZ", GEN_OPT_STD_VOLUME, 1}}) {
    // The text is passed blank-padded with its length; leading blanks and lower case are accepted.
    std::string t = padded(c.text, 16);
    code = 9;
    ierr = 0;
    KAV_GETSPARS(&zero, t.data(), &code, &ierr, 16);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(ierr, c.errors) << c.text;
  }
  // Unlike the keyword handler, the unknown text XYZ raises the error count without writing a box.
  EXPECT_EQ(messages(), "");
}

}  // namespace
}  // namespace qrorb::test
