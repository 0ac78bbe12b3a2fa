// The flange's configuration reader: the type statements in either order, the values taken by
// their first letters, the flow units and every box word for word with its count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streams/flange_fixture.h"
#include "streams/reader_boxes.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

// Each test writes a small configuration text, has the flange's reader parse it through read(),
// and checks the values, error count and message text that come back. The outputs start at marker
// values such as -9, so a test can tell a field the reader set from one it left alone. Messages
// are captured on kMessageUnit, and the loops over cases clear that unit before each read so that
// one case's text cannot show up in the next. The sizes NVAR, NEQ and NNZ are expected only after
// a reading without errors.
constexpr qr_int kMaxnc = 6, kNopt = 64, kNtopt = 80;

struct Config {
  // Blank-filled text fields of fixed width: cnames holds kMaxnc names of 12 characters each, the
  // same 12 that read() passes as the name length.
  std::string descr = std::string(40, ' '), cnames = std::string(12 * kMaxnc, ' '), rptfmt = std::string(8, ' ');
  qr_int nc = -9, phase = -9, nfw = -9, massunit = -9, volunit = -9, fltype = -9;
  // ierr also starts at -9, so a test that expects 0 proves the reader sets the count itself
  // instead of adding to what the caller left there.
  qr_int nvar = -9, neq = -9, nnz = -9, ierr = -9;
  qr_logical wsol = -9, extflash = -9;
  double massfac = 0, volfac = -1;
  // comps has one element more than the kMaxnc passed as the array's size. That last element is a
  // guard and must still be -9 after the call.
  std::vector<qr_int> comps = std::vector<qr_int>(kMaxnc + 1, -9), gen = std::vector<qr_int>(kNopt, -9),
                      topt = std::vector<qr_int>(kNtopt, -9);
};

class FlangeConfigTest : public FlangeFixture {
 protected:
  // With write false no file is made and the bare test directory is passed as the folder, so the
  // reader fails at opening the file.
  Config read(const std::string& text, const std::string& model = "FL1", bool write = true) {
    const std::string folder = write ? write_config(model, text) : dir().string();
    Config c;
    const qr_int maxnc = kMaxnc, ntopt = kNtopt, nopt = kNopt, extra = 0;
    // Scalars go by address and the text lengths follow by value at the end, in the order of the
    // text arguments: folder, model, description, component names, report format. A length out of
    // order would make the reader take the wrong extent for a field.
    KAV_FLNGCFG(folder.data(), model.data(), c.descr.data(), c.cnames.data(), &c.nc, c.comps.data(), &maxnc, &ntopt,
                c.topt.data(), &c.phase, &c.nfw, &c.wsol, &c.extflash, &c.massunit, &c.volunit, &c.massfac, &c.volfac,
                &c.fltype, c.rptfmt.data(), c.gen.data(), &nopt, &c.nvar, &c.neq, &c.nnz, &extra, &kMessageUnit,
                &c.ierr, static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()),
                static_cast<qr_len>(c.descr.size()), 12, static_cast<qr_len>(c.rptfmt.size()));
    return c;
  }
};

// The box carries the name FL1, which is also read()'s default model, so the expected boxes hold
// only for reads that keep that default.
std::string reading(const std::vector<std::string>& body) { return reading_box("FL1", body); }

const char* const kList = "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n";

TEST_F(FlangeConfigTest, DefaultsAndSizes) {
  const Config c = read(kList);
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.fltype, 1);
  EXPECT_EQ(c.nc, 3);
  // Components come back as positions in the loaded property list; the slot after the third is set
  // to 0, not left at -9.
  EXPECT_EQ((std::vector<qr_int>{c.comps[0], c.comps[1], c.comps[2], c.comps[3]}), (std::vector<qr_int>{1, 2, 3, 0}));
  EXPECT_EQ(c.comps[kMaxnc], -9);  // past MAXNC: untouched
  EXPECT_EQ(c.phase, 0);
  EXPECT_EQ(c.nfw, 0);
  EXPECT_EQ(c.extflash, -1);
  EXPECT_EQ(c.volunit, 0);
  EXPECT_EQ(c.massunit, unit_number("M LB/H"));  // the internal mass-flow unit
  // M lb/h per lbmol/h of molecular weight 1: 1e-3.
  EXPECT_DOUBLE_EQ(c.massfac, 1e-3);
  EXPECT_EQ(c.rptfmt, "FULL    ");
  // Without a volume unit NVAR is 17, or 2 * 3 + 11 for three components; FlowUnitsAndTheirFactors
  // expects one more with a volume unit.
  EXPECT_EQ((std::vector<qr_int>{c.nvar, c.neq, c.nnz}), (std::vector<qr_int>{17, 7, 19}));
}

TEST_F(FlangeConfigTest, TypeStatementsInEitherOrder) {
  struct Case {
    const char* text;
    qr_int fltype;
  };
  // The size of fltype is the model type, 1 for ORB and 2 for SELVA, and a minus sign marks
  // FRACTION, so SELVA with FRACTION gives -2 in either order. SELVAGGIO passes as SELVA on its
  // leading letters, but ORB is stricter: BoxesWordForWord expects orbx to be refused.
  const Case cases[] = {
      {"MODEL TYPE = SELVA\nSELVA STREAM TYPE = FRACTION\n", -2},
      {"SELVA STREAM TYPE = FRACTION\nMODEL TYPE = SELVA\n", -2},
      {"MODEL TYPE =   orb\nSELVA STREAM TYPE = fraction\n", -1},
      {"MODEL TYPE = SELVAGGIO\n", 2},
      {"SELVA STREAM TYPE = FLOWING\n", 1},
      {"MODEL TYPE = ORB\nMODEL TYPE = SELVA\n", 2},  // the last statement wins
  };
  for (const Case& k : cases) {
    clear(kMessageUnit);
    const Config c = read(std::string(kList) + "OUTLET PHASE = VAPOR\n" + k.text);
    EXPECT_EQ(c.fltype, k.fltype) << k.text;
    EXPECT_EQ(c.ierr, 0) << k.text << messages();
  }
}

TEST_F(FlangeConfigTest, OptionValuesByTheirFirstLetter) {
  struct Case {
    const char* text;
    qr_int nfw;
    qr_logical extflash;
    qr_int errors;
  };
  // NEVER counts as NO by its first letter, while TRUE is an error and leaves nfw at 0. Logical
  // true is -1 here, the default of extflash, and NO turns it to 0.
  const Case cases[] = {
      {"FREE WATER PHASE = yes\n", 4, -1, 0},
      {"FREE WATER PHASE = NEVER\n", 0, -1, 0},
      {"FREE WATER PHASE = TRUE\n", 0, -1, 1},
      {"EXTENDED FLASH ALGORITHM = no\n", 0, 0, 0},
  };
  for (const Case& k : cases) {
    clear(kMessageUnit);
    // WATER stands fourth, so a YES must give nfw = 4 and not merely a flag of 1.
    const Config c = read("STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE, WATER\n" + std::string(k.text));
    EXPECT_EQ(c.nfw, k.nfw) << k.text;  // water's position in the list
    EXPECT_EQ(c.extflash, k.extflash) << k.text;
    EXPECT_EQ(c.ierr, k.errors) << k.text;
  }
}

TEST_F(FlangeConfigTest, FlowUnitsAndTheirFactors) {
  const Config c = read(
      std::string(kList) +
      "MODEL TYPE = SELVA\nOUTLET PHASE = VAPOR\nMASS FLOW UNITS = LB/H\nVOLUME FLOW UNITS = FT3/H\n");
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_EQ(c.massunit, unit_number("LB/H"));
  EXPECT_EQ(c.volunit, unit_number("FT3/H"));
  // The factor follows the unit: 1.0 for LB/H against the default 1e-3 for M LB/H, which counts
  // thousands of pounds.
  EXPECT_DOUBLE_EQ(c.massfac, 1.0);
  EXPECT_DOUBLE_EQ(c.volfac, 1.0);
  EXPECT_EQ(c.nvar, 2 * 3 + 12);  // the volume-flow variable
}

TEST_F(FlangeConfigTest, BoxesWordForWord) {
  // Each case gives a label, the file text, the exact messages and the error count, where -1 means
  // the count is not pinned. Values are echoed in capitals, so moles comes back as MOLES. A
  // repeated component is paired with its previous occurrence: BENZENE at 1, 3 and 5 gives the
  // boxes 1 and 3, then 3 and 5, hence two errors and not three.
  const std::vector<ReaderBoxCase> cases = {
      {"mass unit", std::string(kList) + "MASS FLOW UNITS = LBMOL/H\n",
       reading({"  Invalid MASS FLOW UNITS specified on line      2", "  in field \"LBMOL/H\".",
                "  Check the KAV manual for valid units."}),
       1},
      {"volume unit", std::string(kList) + "VOLUME FLOW UNITS = FURLONGS\n",
       reading({"  Invalid VOLUME FLOW UNITS specified on line      2", "  in field \"FURLONGS\".",
                "  Check the KAV manual for valid units."}),
       1},
      {"component", "STREAM COMPONENTS = BENZENE, UNOBTAINIUM\n",
       reading({"  Invalid component name \"UNOBTAINIUM\" specified.",
                "  Check the KAV property file for valid components ", "  and correct spellings."}),
       -1},
      {"keyword", std::string(kList) + "FLANGE BOLTS = 8\n",
       reading({"  Invalid keywords identified on line      2", "  in field \"8\"",
                "  Check the KAV manual for valid keywords."}),
       1},
      {"stream type", std::string(kList) + "SELVA STREAM TYPE = moles\n",
       reading(
           {"  The SELVA stream type is specified as \"MOLES\".", "  Valid SELVA stream types are FLOW or FRACTION"}),
       1},
      {"phase", std::string(kList) + "OUTLET PHASE = PLASMA\n",
       reading({"  Invalid PHASE specification on line      2", "  in field \"PLASMA\".",
                "  Check the KAV manual for valid options."}),
       1},
      {"free water", std::string(kList) + "FREE WATER PHASE = TRUE\n",
       reading({"  Invalid FREE WATER PHASE option on line      2", "  in field \"TRUE\".",
                "  Valid options are YES or NO."}),
       1},
      {"extended flash", std::string(kList) + "EXTENDED FLASH ALGORITHM = PERHAPS\n",
       reading({"  Invalid EXTENDED FLASH ALGORITHM option on line      2", "  in field \"PERHAPS\".",
                "  Valid options are YES or NO."}),
       1},
      {"duplicates", "STREAM COMPONENTS = BENZENE, TOLUENE, BENZENE, PROPANE, BENZENE\n",
       reading({"  Component \"BENZENE\" specified more than once ", "  as components  1 and  3."}) +
           reading({"  Component \"BENZENE\" specified more than once ", "  as components  3 and  5."}),
       2},
      {"no components", "STREAM COMPONENTS =\n",
       reading({"  The Components for the stream  ", "  have not been specified."}), -1},
      {"no component statement", "OUTLET PHASE = VAPOR\n",
       reading({"  The Components for the stream  ", "  have not been specified."}), -1},
      // A range kept at a flashed code must not run backwards: the flash block would reset it while
      // the property calls keep its two ends.
      {"reversed distributing range",
       std::string(kList) + "OUTLET PHASE = MIXED\nFIRST DISTRIBUTING COMPONENT = PROPANE\n"
                            "LAST DISTRIBUTING COMPONENT = BENZENE\n",
       reading(
           {"  First distributing component \"PROPANE\"", "  follows the last distributing component \"BENZENE\"."}),
       1},
      {"model type", std::string(kList) + "MODEL TYPE = orbx\n",
       reading({"  The model type is specified as \"ORBX\" ", "  but a FLANGE model was called.",
                "  Valid flange type are ORB or SELVA"}),
       1},
  };
  for (const ReaderBoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    // The whole captured text is compared below, so a box left over from the previous case would
    // fail this one.
    clear(kMessageUnit);
    const Config c = read(k.file);
    EXPECT_TEXT(k.expected, messages());
    if (k.errors >= 0) {
      EXPECT_EQ(c.ierr, k.errors);
    }
    // This still holds the cases marked -1 to at least one error.
    EXPECT_GT(c.ierr, 0);
    EXPECT_EQ(c.nvar, -9);  // no sizes after an error
  }
}

TEST_F(FlangeConfigTest, MissingFileBoxAndNoSizes) {
  const Config c = read("", "NOFILE", false);
  // A failed opening gives the plain error box, not the reading box used for faults inside a file.
  EXPECT_TEXT(error_box({"  Opening \"NOFILE\" configuration file."}), messages());
  EXPECT_EQ(c.ierr, 1);
  EXPECT_EQ(c.nvar, -9);
}

// More than 100 errors end the reading; the file is closed and the checks still run.
TEST_F(FlangeConfigTest, ReadingStopsAfterAHundredErrors) {
  std::string file = kList;
  // The 120 bad lines exceed the limit of 100, so the MODEL TYPE line after them can only be seen
  // if the reader fails to stop.
  for (int i = 0; i < 120; ++i) file += "BAD KEYWORD = " + std::to_string(i) + "\n";
  file += "MODEL TYPE = SELVA\n";
  const Config c = read(file);
  EXPECT_EQ(c.ierr, 101);
  EXPECT_EQ(c.fltype, 1);  // the last statement was not reached
  EXPECT_EQ(c.nvar, -9);
}

}  // namespace
}  // namespace qrorb::test
