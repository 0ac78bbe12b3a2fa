// The splitter's configuration reader: what a file sets, the defaults and sizes, and every box
// word for word with its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/families.h"
#include "qrorb/split.h"
#include "streams/reader_boxes.h"
#include "streams/split_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

// These sizes are also handed to the reader as its limits: room for six names of 12 characters
// each, and 64 general option words.
constexpr qr_int kMaxcomp = 6, kSplitNopt = 64;
constexpr std::size_t kOut = SPLIT_MAXOUT + 2;  // one more entry than the reader may write, and a spare

// What one reader call gives back. The integers start at -9 and the volume factor at -1, values
// the tests do not expect the reader to set, so an entry it left alone can be told from one it set
// to 0.
struct SplitConfig {
  std::string title = std::string(40, ' '), cname = std::string(12 * kMaxcomp, ' '), rptfmt = std::string(8, ' ');
  qr_int nout = -9, massunit = -9, volunit = -9, nvar = -9, neq = -9, nnz = -9, ierr = -9;
  double massfac = 0, volfac = -1;
  // The order, key and group arrays copy their size and fill from the code array, so that array
  // has to stay declared before them.
  std::vector<qr_int> ncomp = std::vector<qr_int>(2, -9), ids = std::vector<qr_int>(kMaxcomp, -9),
                      gen = std::vector<qr_int>(kSplitNopt, -9), opt = std::vector<qr_int>(5, -9),
                      code = std::vector<qr_int>(kOut, -9), order = code, key = code, group = code;
};

class SplitConfigTest : public SplitHostTest {
 protected:
  // Runs the reader once on the text, written as the named instance's file, and returns all it
  // set. With write false the text is ignored and the reader is pointed at the fixture's directory
  // with no file made for it. The string lengths follow the error count by value, in the order of
  // the strings themselves; the names' length is that of one name, 12, not of the whole buffer.
  SplitConfig read(const std::string& text, const std::string& model = "SPL1", bool write = true) {
    const std::string folder = write ? write_config(model, text) : dir().string();
    SplitConfig c;
    const qr_int maxcomp = kMaxcomp, nopt = kSplitNopt;
    KAV_SPLITCFG(folder.data(), model.data(), c.title.data(), &c.nout, c.cname.data(), c.ncomp.data(), c.ids.data(),
                 &maxcomp, &c.massunit, &c.volunit, &c.massfac, &c.volfac, c.rptfmt.data(), c.gen.data(), &nopt,
                 c.opt.data(), c.code.data(), c.order.data(), c.key.data(), c.group.data(), &c.nvar, &c.neq, &c.nnz,
                 nullptr, &kMessageUnit, &c.ierr, static_cast<qr_len>(folder.size()),
                 static_cast<qr_len>(model.size()), static_cast<qr_len>(c.title.size()), 12,
                 static_cast<qr_len>(c.rptfmt.size()));
    return c;
  }
};

// The frame names SPL1, the instance that read() uses by default; a test that reads under another
// name cannot use it.
std::string split_reading(const std::vector<std::string>& body) { return reading_box("SPL1", body); }

const char* const kSplitGood = "MODEL TYPE = SPLITTER\nSTREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n";

TEST_F(SplitConfigTest, DefaultsAndSizes) {
  const SplitConfig c = read(std::string(kSplitGood) + "OUTLET STREAMS = 2\n");
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.nout, 2);
  EXPECT_EQ((std::vector<qr_int>{c.opt[SPLIT_OPT_MODE], c.opt[SPLIT_OPT_FLOWONLY], c.opt[SPLIT_OPT_RATIO],
                                 c.opt[SPLIT_OPT_PERSS]}),
            (std::vector<qr_int>{1, 0, 1, 0}));
  EXPECT_EQ(c.ncomp, (std::vector<qr_int>{3, 0}));
  // The ids are places in the host's component list, where these three come first. The fourth
  // entry must turn from -9 to 0, so the reader also writes behind the last component.
  EXPECT_EQ((std::vector<qr_int>(c.ids.begin(), c.ids.begin() + 4)), (std::vector<qr_int>{1, 2, 3, 0}));
  EXPECT_EQ(c.massunit, unit_number("M LB/H"));  // the internal mass-flow unit
  EXPECT_EQ(c.volunit, 0);
  EXPECT_EQ(c.volfac, 0.0);
  EXPECT_DOUBLE_EQ(c.massfac, 1e-3);
  // With two outlets only two entries are filled; the third keeps its -9.
  EXPECT_EQ((std::vector<qr_int>{c.code[0], c.code[1], c.code[2]}), (std::vector<qr_int>{1, 1, -9}));
  // Without statements of their own, the outlets get their negated numbers as order and key: -1,
  // -2.
  EXPECT_EQ((std::vector<qr_int>{c.order[0], c.order[1], c.key[0], c.key[1]}), (std::vector<qr_int>{-1, -2, -1, -2}));
  EXPECT_EQ((std::vector<qr_int>{c.group[0], c.group[1]}), (std::vector<qr_int>{0, 0}));
  // The field is eight characters wide and padded with blanks, with no terminator.
  EXPECT_EQ(c.rptfmt, "FULL    ");
  EXPECT_EQ(c.nvar, 28);
  EXPECT_EQ(c.neq, 19);
  EXPECT_EQ(c.nnz, 46);
}

// Values are taken in either case, after extra blanks, and "nope" counts as a no. Since ratio and
// mode both default to 1, the rows expecting 1 show only that the spelling is accepted, while
// those expecting 0 show that the value is stored.
TEST_F(SplitConfigTest, OptionValues) {
  struct Case {
    std::string lines;
    qr_int word, value;
  };
  const std::vector<Case> cases = {
      {"SPLIT RATIO = nope\n", SPLIT_OPT_RATIO, 0},
      {"SPLIT RATIO =   yes\n", SPLIT_OPT_RATIO, 1},
      {"SPLITTER MODE = DUPLICATE\n", SPLIT_OPT_MODE, 0},
      {"SPLITTER MODE = standard\n", SPLIT_OPT_MODE, 1},
  };
  for (const Case& k : cases) {
    clear(kMessageUnit);
    const SplitConfig c = read(std::string(kSplitGood) + "OUTLET STREAMS = 2\n" + k.lines);
    EXPECT_EQ(c.ierr, 0) << k.lines;
    EXPECT_EQ(c.opt[static_cast<std::size_t>(k.word)], k.value) << k.lines;
  }
  clear(kMessageUnit);
  const SplitConfig v = read(std::string(kSplitGood) +
                             "OUTLET STREAMS = 2\nVOLUME FLOW UNITS = CFM\nMASS FLOW UNITS = KG/H\n");
  EXPECT_EQ(v.ierr, 0);
  EXPECT_EQ(v.volunit, unit_number("CFM"));
  EXPECT_EQ(v.massunit, unit_number("KG/H"));
  // Above zero rules out both the -1 it started with and the 0 that stands when no volume unit is
  // given.
  EXPECT_GT(v.volfac, 0.0);
  // This is 453.59237 times the 1e-3 expected for the default unit: the kilograms in a thousand
  // pounds.
  EXPECT_NEAR(v.massfac, 0.45359237, 1e-6);
}

TEST_F(SplitConfigTest, Boxes) {
  struct Case {
    std::string lines, expected;
    qr_int errors;
  };
  const std::string two = "OUTLET STREAMS = 2\n";
  // Each box is compared with its blanks, numbers included: a count of 0 fills four columns. In
  // the repeated-component case the list is the file's second one, yet the places reported are 1
  // and 3, so numbering starts afresh with the later list. The last case expects no message at
  // all: one outlet is accepted once the ratio is YES.
  const std::vector<Case> cases = {
      {two + "SPLIT RATIO = maybe\n",
       split_reading({"  Invalid SPLIT FRACTION option on line      4", "  in field \"maybe\".", "",
                      "  Valid options are YES or NO."}),
       1},
      {two + "SPLIT FRACTION = YES\n",
       split_reading({"  Invalid keywords identified on line      4", "  in field \"YES\"",
                      "  Check the KAV manual for valid keywords."}),
       1},
      {two + "MASS FLOW UNITS = CFM\n",
       split_reading({"  Invalid MASS FLOW UNITS specified on line      4", "  in field \"CFM\".",
                      "  Check the KAV manual for valid units."}),
       1},
      {two + "VOLUME FLOW UNITS = LB/H\n",
       split_reading({"  Invalid VOLUME FLOW UNITS specified on line      4", "  in field \"LB/H\".",
                      "  Check the KAV manual for valid units."}),
       1},
      {two + "SPLITTER MODE = COPY\n",
       split_reading({"  Invalid splitter mode \"COPY\" specified.", "  Check the KAV manual for valid modes."}), 1},
      {two + "MODEL TYPE = MIXER\n",
       split_reading({"  The model type is specified as \"MIXER\" ", "  but a SPLITTER model was called."}), 1},
      {two + "STREAM COMPONENTS = UNOBTAINIUM\n",
       split_reading({"  Invalid component name \"UNOBTAINIUM\" specified.",
                      "  Check the KAV property file for valid components ", "  and correct spellings."}),
       1},
      {two + "STREAM COMPONENTS = BENZENE, TOLUENE, BENZENE\n",
       split_reading({"  Component \"BENZENE\" specified more than once ", "  as components  1 and  3."}), 1},
      {"",
       split_reading(
           {"  The number of outlet streams specified (   0) ", "  for a splitter model is must be greater than 0."}),
       1},
      {"OUTLET STREAMS = 1\nSPLIT RATIO = NO\n",
       split_reading({"  \"SPLIT FRACTION = YES\" must be used when there",
                      "  is only one outlet stream for a splitter model"}),
       1},
      {"OUTLET STREAMS = 1\nSPLIT RATIO = YES\n", "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.lines);
    // The cases share one message unit, and the comparison below takes its whole text, so a box
    // left from the case before would fail this one.
    clear(kMessageUnit);
    const SplitConfig c = read(std::string(kSplitGood) + k.lines);
    EXPECT_EQ(c.ierr, k.errors);
    EXPECT_TEXT(k.expected, messages());
    EXPECT_GE(c.nvar, 0);  // the sizes come back whatever was counted
  }
}

// A splitter without components, by an empty list or none: one box, counted.
TEST_F(SplitConfigTest, StreamWithoutComponents) {
  // The files are spelled out here because the usual opening lines already name three components.
  for (const std::string file : {"MODEL TYPE = SPLITTER\nSTREAM COMPONENTS =\nOUTLET STREAMS = 2\n",
                                 "MODEL TYPE = SPLITTER\nOUTLET STREAMS = 2\n"}) {
    SCOPED_TRACE(file);
    clear(kMessageUnit);
    const SplitConfig c = read(file);
    EXPECT_EQ(c.ierr, 1);
    EXPECT_TEXT(split_reading({"  The Components for the stream  ", "  have not been specified."}), messages());
  }
}

// More outlets than the outlet arrays hold: a box, and nothing written past them.
TEST_F(SplitConfigTest, OutletCountAboveTheMaximum) {
  const SplitConfig c = read(std::string(kSplitGood) + "OUTLET STREAMS = 250\n");
  EXPECT_EQ(c.ierr, 1);
  EXPECT_TEXT(split_reading({"  The number of outlet streams specified ( 250) ",
                             "  for a splitter model must not exceed  100."}),
              messages());
  // The count is cut to the maximum of 100 before the defaults are filled in: entry 99 holds
  // outlet 100 with order -100, and entry 100, which exists only because the arrays are longer,
  // keeps its -9.
  EXPECT_EQ(c.nout, SPLIT_MAXOUT);
  EXPECT_EQ(c.code[SPLIT_MAXOUT - 1], 1);
  EXPECT_EQ(c.order[SPLIT_MAXOUT - 1], -SPLIT_MAXOUT);
  EXPECT_EQ(c.code[SPLIT_MAXOUT], -9);
  EXPECT_EQ(c.key[SPLIT_MAXOUT], -9);
}

// The box has no reading frame, since the file was never opened, and the sizes stay unset, unlike
// after an error found inside a file.
TEST_F(SplitConfigTest, MissingFileGivesOneBoxAndNoSizes) {
  const SplitConfig c = read("", "NOFILE", false);
  EXPECT_EQ(c.ierr, 1);
  EXPECT_TEXT(error_box({"  Opening \"NOFILE\" configuration file."}), messages());
  EXPECT_EQ(c.nvar, -9);
}

// The option words run the reader's checks: a configuration given as words and as the file that
// states them writes the same boxes and counts the same errors (one outlet needs its split
// fraction; a component given twice).
TEST_F(SplitConfigTest, WordsTakeTheReadersChecks) {
  struct Case {
    std::vector<std::string> words;
    std::string file;
    std::string expected;
  };
  const std::string head = "MODEL TYPE = SPLITTER\nMASS FLOW UNITS = LB/H\n";
  // The second case gives no outlet count in its words and still expects only the repeat's box, so
  // the words bring a usable count of their own; a file without that statement would be boxed for
  // it.
  const std::vector<Case> cases = {
      {{"NOUT=1", "RATIO=NO"}, "OUTLET STREAMS = 1\nSPLIT RATIO = NO\nSTREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n",
       split_reading({"  \"SPLIT FRACTION = YES\" must be used when there",
                      "  is only one outlet stream for a splitter model"})},
      {{"COMPONENTS=BENZENE,TOLUENE,BENZENE"}, "OUTLET STREAMS = 2\nSTREAM COMPONENTS = BENZENE, TOLUENE, BENZENE\n",
       split_reading({"  Component \"BENZENE\" specified more than once ", "  as components  1 and  3."})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.words.front());
    // Builds the instance from either source and returns the messages. The unit and the count
    // start clean on each call, so the single error belongs to that source alone.
    auto through = [&](const kit::Config& config) {
      clear(kMessageUnit);
      kit::Int errors = 0;
      kit::make(config, errors);
      EXPECT_EQ(errors, 1);
      return messages();
    };
    EXPECT_TEXT(k.expected, through({"SPLIT", "SPL1", "", kit::Options::parse(k.words)}));
    // Here the folder is filled in and the options are empty, the reverse of the call above; that
    // is what sends the configuration through the file.
    EXPECT_TEXT(k.expected, through({"SPLIT", "SPL1", write_config("SPL1", head + k.file), {}}));
  }
}

}  // namespace
}  // namespace qrorb::test
