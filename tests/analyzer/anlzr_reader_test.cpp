// The analyzer's configuration reader from small files: defaults, value forms, checks and derived
// settings, factors against SI values, the air components, and its boxes word for word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyzer/anlzr_cfg_call.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb/units.h"
#include "streams/reader_boxes.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

// Checks how a short configuration text ends up in the arrays of an AnalyzerCfg and in the message
// boxes. A test passes statements to the fixture's read, which writes them under a model name and
// has a new AnalyzerCfg read them; literal values are then compared with the arrays, or whole
// boxes with the message unit. The nine names below are loaded once per test, and id() pairs them
// with ids_ by place, so both must keep the same order. The error count ierr and the size nvar
// tell the two stages apart: after errors while reading statements nvar stays -1, while errors
// found by the later checks still leave a sized instance.
const std::vector<std::string> kLoaded = {"BENZENE", "TOLUENE",  "NHEXANE", "NOCTANE", "METHANE",
                                          "WATER",   "NITROGEN", "OXYGEN",  "ARGON"};

class AnalyzerReader : public ThermoFixture {
 protected:
  // ids_ is refilled here for each test, after the base fixture is ready, in the order load is
  // given the names.
  void SetUp() override {
    ThermoFixture::SetUp();
    ids_ = load(kLoaded);
  }
  // The model name goes both to the written file and to the reader, so a test can read as a second
  // instance by passing another name. The guards are checked with an EXPECT, not an ASSERT,
  // because an ASSERT cannot be used in a function that returns a value; the test goes on with c
  // even when they fail.
  AnalyzerCfg read(const std::string& file, const std::string& model = "AN1") {
    AnalyzerCfg c;
    c.read(write_config(model, file), model, kMessageUnit);
    EXPECT_TRUE(c.guards_intact());
    return c;
  }
  // The database index of a loaded component (by its place in kLoaded).
  qr_int id(const std::string& name) const {
    // The match is on the exact spelling in kLoaded, so names must be given in capitals here
    // although the reader takes "benzene" too.
    for (std::size_t i = 0; i < kLoaded.size(); ++i)
      if (kLoaded[i] == name) return ids_[i];
    // A name missing from kLoaded gives 0 without failing the test at this point; an expectation
    // built on it would then compare with 0.
    return 0;
  }
  // Looks a unit up in the registry so that expectations need not hold its index as a number. The
  // text length is passed by value at the end of the arguments, without the terminating null. The
  // error flag is not handed back, so callers should give names the registry knows.
  static qr_int unit(const char* name) {
    qr_int u = 0, err = 0;
    KAV_EUCINDEX(name, &u, &err, static_cast<qr_len>(std::string(name).size()));
    return u;
  }
  // The internal unit of a name's class.
  static qr_int internal(const char* name) {
    // Receives the unit's text, which no test uses. Its size goes last in the call, after the
    // length of name, in the order the two texts appear.
    char shown[16];
    qr_int u = 0, err = 0;
    KAV_EUCDEF(name, shown, &u, &err, static_cast<qr_len>(std::string(name).size()), sizeof shown);
    return u;
  }
  std::vector<qr_int> ids_;
};

// Fixes the stream positions used in later expectations: benzene 1, toluene 2, hexane 3. It also
// takes up the first line of a file, so the box cases that quote a line number do without it.
const std::string kThree = "STREAM COMPONENTS = BENZENE, TOLUENE, NHEXANE\n";

TEST_F(AnalyzerReader, FileWithoutStatementsKeepsTheDefaults) {
  // A single remark line, so the file exists and is read but sets nothing.
  const AnalyzerCfg c = read("! nothing\n");
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr[0], 0);
  EXPECT_EQ(c.nc[0], 0);
  // Zero means that no composition unit was chosen. It changes with a COMPOSITION UNITS statement,
  // or to 4 when a sum or ratio needs one.
  EXPECT_EQ(c.cunit[0], 0);
  EXPECT_EQ(c.extflash[0], -1);
  EXPECT_EQ(c.intorder[0], 2);
  EXPECT_EQ(c.intwindow[0], 2.0);
  EXPECT_EQ(c.assayptdef.first(2), (std::vector<double>{1.0, 99.0}));
  EXPECT_EQ(c.assayopt[0], 1);
  EXPECT_EQ(c.assaymeth[0], 1);
  EXPECT_EQ(c.d86meth[0], 1);
  EXPECT_EQ(c.rptfmt.at(1), "FULL");
  EXPECT_EQ(c.mfunit[0], internal("LB/H"));
  EXPECT_EQ(c.vfunit[0], internal("CFM"));
  // The factors for density, heating value and component flow stay zero until a statement asks for
  // them; UnitFactors shows the same fields filled.
  EXPECT_EQ(c.fdens[0], 0.0);
  EXPECT_EQ(c.fhv[0], 0.0);
  EXPECT_EQ(c.fcflow[0], 0.0);
  // Only the sign matters here: a file refused for its statements leaves -1.
  EXPECT_GE(c.nvar[0], 0);  // sized
}

// The liquid of three components: its sizes, and the components by boiling point (hexane 341.9
// K, benzene 353.2 K, toluene 383.8 K).
TEST_F(AnalyzerReader, LiquidOfThreeComponents) {
  const AnalyzerCfg c = read("MODEL TYPE = ANALYZER\n" + kThree + "PHASE = LIQUID\n");
  EXPECT_EQ(c.ierr[0], 0) << messages();
  EXPECT_EQ(c.phase[0], -1);
  EXPECT_EQ(c.ids.first(3), (std::vector<qr_int>{id("BENZENE"), id("TOLUENE"), id("NHEXANE")}));
  // The entries are stream positions listed from the lowest boiling point up, not the rank of each
  // component. Hexane, at position 3, boils first, so the list is 3, 1, 2; ranks would read 2, 3,
  // 1.
  EXPECT_EQ(c.nbpord.first(3), (std::vector<qr_int>{3, 1, 2}));
  // Exact counts for this one configuration, so a change to the variable layout or to the rows
  // written for a plain liquid has to be carried over here. With 19 variables and 9 equations, ten
  // values are left to be fixed outside these rows.
  EXPECT_EQ(c.nvar[0], 19);
  EXPECT_EQ(c.neqn[0], 9);
  EXPECT_EQ(c.nnz[0], 36);
}

TEST_F(AnalyzerReader, CompositionUnits) {
  struct Case {
    const char* value;
    qr_int cunit;
    const char* text;
  };
  // Values match in either case, and the stored text takes a standard spelling: "WTPCT" becomes
  // "Wtpct" and "LBMOL/H" becomes "lbmol/h". Flow units are coded by kind, 7 for mole, 8 for mass
  // and 9 for volume, so the code alone does not tell which unit was given; the text does.
  const Case cases[] = {{"wtpct", 4, "Wtpct"}, {"WTPCT", 4, "Wtpct"},    {"Wtpct", 4, "Wtpct"},
                        {"mfrac", 1, "Mfrac"}, {"SVFRAC", 10, "Svfrac"}, {"LBMOL/H", 7, "lbmol/h"},
                        {"kg/h", 8, "kg/h"},   {"CFM", 9, "CFM"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    // Without this the text printed on a failure could still hold messages from earlier cases.
    clear(kMessageUnit);
    const AnalyzerCfg c = read(kThree + "COMPOSITION UNITS = " + k.value + "\n");
    EXPECT_EQ(c.ierr[0], 0) << messages();
    EXPECT_EQ(c.cunit[0], k.cunit);
    EXPECT_EQ(c.cuntxt.at(1), k.text);
  }
}

// Factors against SI: 1 lb = 0.45359237 kg, 1 ft = 0.3048 m, 1 Btu/lb = 2.326 kJ/kg. The
// defaults are the internal units: M lb/h, CFM, lb/ft3 and M Btu/lb. The registry's pound
// (2.204622476 per kg) differs from the exact one in the eighth digit.
TEST_F(AnalyzerReader, UnitFactors) {
  // The registry's rounded pound is off by about 7e-8 of its value, well within this tolerance,
  // but an exact comparison would fail.
  const double ft3 = 0.3048 * 0.3048 * 0.3048, tol = 1e-6;
  // Compares the ratio with 1, which makes the tolerance relative: the same 1e-6 serves for 1e-3
  // and for 2326. The wanted value must therefore not be zero.
  auto near = [&](double got, double want) { EXPECT_NEAR(got / want, 1.0, tol) << got << " " << want; };
  AnalyzerCfg c = read(kThree + "DENSITY = YES\nHEATING VALUE = YES\n");
  EXPECT_EQ(c.ierr[0], 0) << messages();
  near(c.fmflow[0], 1e-3);        // lb/h in M lb/h
  near(c.fvflow[0], 1.0 / 60.0);  // ft3/h in CFM
  near(c.fdens[0], 1.0);
  near(c.fhv[0], 1.0);
  EXPECT_EQ(c.denunit[0], internal("LB/FT3"));
  EXPECT_EQ(c.hvunit[0], internal("BTU/LB"));
  c = read(kThree +
           "MASS FLOW UNITS = KG/H\nVOLUME FLOW UNITS = M3/H\nDENSITY (KG/M3) = YES\n"
           "HEATING VALUE (KJ/KG) = YES\nCOMPOSITION UNITS = KG/H\n");
  EXPECT_EQ(c.ierr[0], 0) << messages();
  near(c.fmflow[0], 0.45359237);
  near(c.fvflow[0], ft3);
  // From lb/ft3 to kg/m3: 0.45359237 / 0.0283168 is about 16.02.
  near(c.fdens[0], 0.45359237 / ft3);
  near(c.fhv[0], 2326.0);  // from M Btu/lb
  near(c.fcflow[0], 1.0);  // component mass flows in kg/h from kg/h
}

TEST_F(AnalyzerReader, AssaySettings) {
  AnalyzerCfg c = read(kThree +
                       "TBP ASSAY = YES\nASTM D86 ASSAY (C) = YES\nTBP CUTPOINTS = 90, 10, 50.5\n"
                       "ASTM D2887 CUTPOINTS = 70, 20\nASSAY INTERPOLATION ORDER = 4\n"
                       "ASSAY BOILING POINT TOLERANCE (K) = 2\nASSAY METHOD = weibull\n"
                       "ASSAY INITIAL POINT DEFINITION = 0.5\nD86 ASSAY METHOD = API92\n");
  EXPECT_EQ(c.ierr[0], 0) << messages();
  EXPECT_EQ(c.ntbpcut[0], 3);
  // The fraction is dropped, so 50.5 is kept as 50. The same rule makes 10.7 a repeat of 10 in the
  // box cases below.
  EXPECT_EQ(c.tbpcut.first(3), (std::vector<double>{10, 50, 90}));  // whole numbers, sorted
  EXPECT_EQ(c.nd86cut[0], 9);                                       // the default cuts
  EXPECT_EQ(c.d86cut.first(9), (std::vector<double>{0, 5, 10, 30, 50, 70, 90, 95, 100}));
  EXPECT_EQ(c.d2887cut.first(2), (std::vector<double>{70, 20}));  // assay off: kept as read
  EXPECT_EQ(c.d86tunit[0], unit("C"));
  EXPECT_EQ(c.intorder[0], 4);
  // A tolerance is a temperature difference, so 2 K becomes 2 x 1.8 = 3.6 R with no offset added.
  // The second file gives it in R and it stays 2.
  EXPECT_NEAR(c.bptol[0], 3.6, 1e-12);
  EXPECT_EQ(c.assaymeth[0], 3);
  EXPECT_EQ(c.assayptdef[0], 0.5);
  EXPECT_EQ(c.d86meth[0], 2);
  c = read(kThree + "ASSAY INTERPOLATION ORDER = CUBIC\nASSAY BOILING POINT TOLERANCE (R) = 2\nASSAY METHOD = X\n");
  // The words stand for whole orders, CUBIC being 3, and share one field with the numeric form
  // read above.
  EXPECT_EQ(c.intorder[0], 3);
  EXPECT_EQ(c.bptol[0], 2.0);
  // An unknown method name leaves 1, the value a file without statements has.
  EXPECT_EQ(c.assaymeth[0], 1);
}

TEST_F(AnalyzerReader, FlashPointMethodsAndClasses) {
  struct Case {
    const char* value;
    qr_int method;
  };
  // Each test method can be named in two ways, and a plain YES picks the same one as
  // PENNSKY-MARTENS.
  for (const Case& k :
       {Case{"TAG", 2}, Case{"D56", 2}, Case{"PENNSKY-MARTENS", 1}, Case{"D93", 1}, Case{"YES", 1}, Case{"NO", 0}}) {
    const AnalyzerCfg c = read("STREAM COMPONENTS = METHANE, WATER, NOCTANE\nFLASH POINT = " + std::string(k.value) +
                               "\n");
    EXPECT_EQ(c.ierr[0], 0) << messages();
    EXPECT_EQ(c.fpmeth[0], k.method) << k.value;
    if (k.method != 0) {
      // One class per component in stream order: methane 2, water 0, octane 1. With NO the classes
      // are not looked at.
      EXPECT_EQ(c.fpcflag.first(3), (std::vector<qr_int>{2, 0, 1}));
    }
  }
}

TEST_F(AnalyzerReader, SumsAndRatios) {
  const AnalyzerCfg c = read(kThree +
                             "SUM light ends = BENZENE, NHEXANE\nRATIO Heavy to light (2) = TOLUENE, "
                             "BENZENE, NHEXANE\nRATIO simple = NHEXANE, TOLUENE\n");
  EXPECT_EQ(c.ierr[0], 0) << messages();
  // The file names no composition unit, so the sum and ratio statements are what move this from 0
  // to 4.
  EXPECT_EQ(c.cunit[0], 4);  // the default composition unit of groups
  EXPECT_EQ(c.cuntxt.at(1), "Wtpct");
  EXPECT_EQ(c.nsum[0], 1);
  // Only the first letter of a label is raised; the rest stays as typed. For a ratio, the
  // bracketed number is taken off the label.
  EXPECT_EQ(c.sumlbl.at(1), "Light ends");
  EXPECT_EQ(c.sumpos.first(2), (std::vector<qr_int>{1, 3}));  // positions in the stream
  EXPECT_EQ(c.nratio[0], 2);
  EXPECT_EQ(c.ratlbl.at(1), "Heavy to light");
  EXPECT_EQ(c.ratlbl.at(2), "Simple");
  // The number in brackets says how many of the leading components form the numerator; without it
  // the numerator is the first component alone.
  EXPECT_EQ(c.ratnum.first(2), (std::vector<qr_int>{2, 1}));
  EXPECT_EQ(c.ratnc.first(2), (std::vector<qr_int>{3, 2}));
  // The ratios lie one after another in a single list, and ratnc says where each ends. The first
  // three entries are toluene and benzene over hexane, the last two hexane over toluene.
  EXPECT_EQ(c.ratpos.first(5), (std::vector<qr_int>{2, 1, 3, 3, 2}));
}

// Air for the Reid vapour pressure: nitrogen from the stream's own list, oxygen and argon from
// the loaded components by name; a later instance gets its own.
TEST_F(AnalyzerReader, AirComponents) {
  for (const char* model : {"AN1", "AN2"}) {
    const AnalyzerCfg c = read("STREAM COMPONENTS = NITROGEN, NHEXANE\nREID VAPOR PRESSURE = YES\n", model);
    EXPECT_EQ(c.ierr[0], 0) << messages();
    EXPECT_EQ(c.airids.first(3), (std::vector<qr_int>{id("NITROGEN"), id("OXYGEN"), id("ARGON")}));
    EXPECT_EQ(c.airfrac.first(3), (std::vector<double>{0.7803, 0.2099, 0.0098}));
    EXPECT_EQ(c.rvpunit[0], unit("PSIA"));
    // Two stream components and three of air share nitrogen: 2 + 3 - 1 = 4.
    EXPECT_EQ(c.nrvpc[0], 4);  // nitrogen once, hexane, oxygen, argon
    // Only the lowest bit is tested, so other bits of the word may be set without failing this.
    EXPECT_EQ(TFRUN_REINIT[1] & 1, 1);
  }
  AnalyzerCfg small;
  // Room for two air components where three are needed. It has to be set before the read, which is
  // why this part calls the reader directly and checks the guards itself.
  small.nair = 2;
  small.read(write_config("AN3", kThree + "REID VAPOR PRESSURE = YES\n"), "AN3", kMessageUnit);
  EXPECT_EQ(small.ierr[0], 1);
  // All three stay zero: the list is refused as a whole, not filled as far as it would go.
  EXPECT_EQ(small.airids.first(3), (std::vector<qr_int>(3, 0)));
  EXPECT_TRUE(small.guards_intact());
}

TEST_F(AnalyzerReader, PhaseConflictIsCountedAndStillSized) {
  const AnalyzerCfg c = read(kThree + "PHASE = LIQUID\nVAPOR VISCOSITY = YES\nLIQUID SURFACE TENSION = YES\n");
  // Surface tension suits a liquid, so only the vapour viscosity is counted as an error.
  EXPECT_EQ(c.ierr[0], 1);
  // The refused request is still recorded, with its option word and its unit, and the instance is
  // sized with it.
  EXPECT_EQ(c.vis[1], 1);
  EXPECT_EQ(c.topt[THERMO_OPT_VISCOSITY - 1], 1);
  EXPECT_EQ(c.topt[THERMO_OPT_TENSION - 1], 1);
  EXPECT_EQ(c.visunit[1], unit("CP"));
  EXPECT_GT(c.nvar[0], 0);
  EXPECT_EQ(messages(), reading_box("AN1", {"  It is not possible to calculate VAPOR VISCOSITY ",
                                            "  for the phase specified - LIQUID."}));
}

TEST_F(AnalyzerReader, ErrorLimitEndsTheFile) {
  std::string file;
  for (int i = 0; i < 110; ++i) file += "NONSENSE KEYWORD = 1\n";
  const AnalyzerCfg c = read(file);
  // Reading stops once the count passes 100, so the last nine of the 110 statements add nothing.
  EXPECT_EQ(c.ierr[0], 101);
  EXPECT_EQ(c.nvar[0], -1);  // no sizes after errors
}

// Boxes of the file stage, each on its own, with the errors it counts.
TEST_F(AnalyzerReader, Boxes) {
  // Builds the usual field line, which ends in a full stop. Boxes whose line lacks the stop or is
  // indented differently spell it out in full, since the texts are compared character by
  // character.
  const auto f = [](const std::string& stmt) { return "  in field \"" + stmt + "\"."; };
  // Each case holds a label, the file, the whole expected text and the error count, where -1
  // leaves the count unchecked. One statement can give two boxes: in "10, 10.7, 101" the second
  // value repeats 10 and the third is above 100, so two errors are counted. Limits on components
  // apply to all sums together: three in SUM A and three in SUM B make six against five. For a
  // continued statement, the box quotes only its first line.
  const ReaderBoxCase cases[] = {
      {"model type", "MODEL TYPE = STREAM\n",
       reading_box("AN1", {"  The model type is specified as \"MODEL TYPE = STREAM\" ",
                           "  but a ANALYZER model was called."}),
       1},
      {"composition units", "COMPOSITION UNITS = F\n",
       reading_box("AN1", {"  Invalid COMPOSITION UNITS specified on line      1", f("COMPOSITION UNITS = F"), "",
                           "  Valid units are WTPCT, WFRAC, VOLPCT, VFRAC,", "                  MOLPCT and MFRAC, or",
                           "                  MOLE, MASS or VOLUME FLOW units"}),
       1},
      {"same and out of range", "TBP CUTPOINTS = 10, 10.7, 101\n",
       reading_box("AN1", {"  The same assay cutpoints is specified more than once ", "  on line      1",
                           "  in field \"TBP CUTPOINTS = 10, 10.7, 101\""}) +
           reading_box("AN1", {" The TBP CUTPOINT is out of range on line      1",
                               " in field \"TBP CUTPOINTS = 10, 10.7, 101\".", " Valid range is between 0 and 100."}),
       2},
      {"too many cutpoints", "ASTM D86 CUTPOINTS = 1,2,3,4,5,6,7,8,9,10,11\n",
       reading_box("AN1", {"  Too many CUTPOINTS on line      1",
                           "  in field \"ASTM D86 CUTPOINTS = 1,2,3,4,5,6,7,8,9,10,11\"",
                           "  The maximum number of cutpoints is  10.", "", "  Resize and compile ANLZR."}),
       -1},
      {"interpolation order", "ASSAY INTERPOLATION ORDER = 0\n",
       reading_box("AN1", {"  Invalid ASSAY INTERPOLATION ORDER option specified ", "  on line      1",
                           "  in field \"ASSAY INTERPOLATION ORDER = 0\"", "",
                           "  Valid options are LINEAR, QUADRATIC, CUBIC or", "  an {Integer:1..5}."}),
       1},
      {"tolerance units", "ASSAY BOILING POINT TOLERANCE (PSIA) = 2\n",
       reading_box("AN1", {"  Invalid temperature units on line      1",
                           f("ASSAY BOILING POINT TOLERANCE (PSIA) = 2"), "  Check the KAV manual for valid units."}),
       1},
      {"initial point", "ASSAY INITIAL POINT DEFINITION = 6\n",
       reading_box("AN1", {"  Invalid value for ASSAY INITIAL POINT DEFINITION ", "  on line      1",
                           f("ASSAY INITIAL POINT DEFINITION = 6"), "  Valid range is 0.05 - 5.0."}),
       1},
      {"volatility units", "VOLATILITY (MOLPCT) = YES\n",
       reading_box("AN1", {"  Invalid VOLATILITY units specified on line      1", f("VOLATILITY (MOLPCT) = YES"),
                           "  Valid units are WTPCT or VOLPCT."}),
       1},
      {"flash point", "FLASH POINT = OPEN CUP\n",
       reading_box("AN1", {"  Invalid Flash Point option on line      1", f("FLASH POINT = OPEN CUP"),
                           "  Valid options are PENNSKY-MARTENS, D93, TAG, or D56"}),
       1},
      {"surface tension option", "LIQUID SURFACE TENSION = MAYBE\n",
       reading_box("AN1", {"  Invalid LIQUID SURFACE TENSION option specified ", "  on line      1",
                           f("LIQUID SURFACE TENSION = MAYBE"), "  Valid options are YES or NO."}),
       1},
      {"density units", "DENSITY (F) = YES\n",
       reading_box("AN1", {"  Invalid DENSITY units specified on line      1", f("DENSITY (F) = YES"),
                           "  Check the KAV manual for valid units."}),
       1},
      {"numerator", "STREAM COMPONENTS = BENZENE, TOLUENE\nRATIO R (2) = BENZENE, TOLUENE\n",
       reading_box("AN1",
                   {"   2 components specified in the ratio numerator", "  but the ratio has only   2 components."}),
       1},
      {"duplicate", "STREAM COMPONENTS = BENZENE, TOLUENE, benzene\n",
       reading_box("AN1", {"  Component \"BENZENE\" specified more than once ", "  as components  1 and  3."}), 1},
      {"sum duplicate", "STREAM COMPONENTS = BENZENE, TOLUENE\nSUM S = TOLUENE, BENZENE, TOLUENE\n",
       reading_box("AN1", {"  Component \"TOLUENE\" specified more than once ", "  as components  1 and  3."}), 1},
      {"too many sums", "SUM A = BENZENE\nSUM B = BENZENE\nSUM C = BENZENE\n",
       reading_box("AN1", {"  Too many component SUMs specified on line      3", f("SUM C = BENZENE"),
                           "  The maximum number of summations is      2.", "  This can be increased in ANLZR."}),
       1},
      {"too many sum components", "SUM A = BENZENE, TOLUENE, NHEXANE\nSUM B = BENZENE, TOLUENE, NHEXANE\n",
       reading_box("AN1", {"  Too many components specified in all the summation", "  statements together.",
                           "  The maximum number of components is      5.", "  This can be increased in ANLZR."}),
       1},
      // No room left for a list continued on the next line: the continuation is read with the
      // list (not as a statement of its own) and the statement gets one box.
      {"continued sum with no room",
       "SUM A = BENZENE, TOLUENE, NHEXANE, WATER, NOCTANE\nSUM B = BENZENE,\n  TOLUENE\n",
       reading_box("AN1", {"  Too many components specified in all the summation", "  statements together.",
                           "  The maximum number of components is      5.", "  This can be increased in ANLZR."}),
       1},
      {"continued ratio with no room",
       "RATIO A = BENZENE, TOLUENE, NHEXANE, WATER, NOCTANE\nRATIO B = BENZENE,\n  TOLUENE\n",
       reading_box("AN1", {"  Too many components specified in all the ratio", "  statements together.",
                           "  The maximum number of components is      5.", "  This can be increased in ANLZR."}),
       1},
      // A statement past the most SUMs (RATIOs) is dropped whole, its continued list with it.
      {"continued sum past the most sums", "SUM A = BENZENE\nSUM B = BENZENE\nSUM C = BENZENE,\n  TOLUENE\n",
       reading_box("AN1", {"  Too many component SUMs specified on line      3", f("SUM C = BENZENE,"),
                           "  The maximum number of summations is      2.", "  This can be increased in ANLZR."}),
       1},
      {"continued ratio past the most ratios",
       "RATIO A = BENZENE, TOLUENE\nRATIO B = BENZENE, TOLUENE\nRATIO C = BENZENE,\n  TOLUENE\n",
       reading_box("AN1", {"  Too many component RATIOs specified on line      3", f("RATIO C = BENZENE,"),
                           "  The maximum number of ratios is      2.", "  This can be increased in ANLZR."}),
       1},
      {"invalid component", "STREAM COMPONENTS = BENZENE, UNOBTAINIUM\n",
       reading_box("AN1", {"  Invalid component name \"UNOBTAINIUM\" specified.",
                           "  Check the KAV property file for valid components ", "  and correct spellings."}),
       -1},
  };
  for (const ReaderBoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    // The next comparison takes in everything on the unit, so boxes from the case before must be
    // gone.
    clear(kMessageUnit);
    const AnalyzerCfg c = read(k.file);
    EXPECT_EQ(messages(), k.expected);
    if (k.errors >= 0) {
      EXPECT_EQ(c.ierr[0], k.errors);
    }
    EXPECT_EQ(c.nvar[0], -1);  // a file with errors is not sized
  }
}

// A sum naming a component of the database that the stream does not hold.
TEST_F(AnalyzerReader, SumComponentNotInTheStream) {
  const AnalyzerCfg c = read(kThree + "SUM S = TOLUENE, NOCTANE\n");
  EXPECT_EQ(c.ierr[0], 1);
  // A component that is not found keeps its place in the sum with position 0, so those after it
  // would not shift.
  EXPECT_EQ(c.sumpos.first(2), (std::vector<qr_int>{2, 0}));
  EXPECT_EQ(c.cnames.at(1), "NOCTANE");
  EXPECT_EQ(messages(), reading_box("AN1", {"  In summation statement      1 component   2",
                                            "  \"NOCTANE\" is not in the stream.",
                                            "  Check the component name spelling for errors."}));
  EXPECT_GT(c.nvar[0], 0);  // the checks still size the instance
}

}  // namespace
}  // namespace qrorb::test

namespace qrorb::test {
namespace {

// Statements beyond the maximum are dropped one by one; the count stays one above the maximum.
TEST_F(AnalyzerReader, DroppedGroupsKeepTheCountOneAboveTheMaximum) {
  const AnalyzerCfg c = read(kThree +
                             "SUM A = BENZENE\nSUM B = TOLUENE\nSUM C = BENZENE\nSUM D = BENZENE\n"
                             "RATIO A = BENZENE, TOLUENE\nRATIO B = BENZENE, TOLUENE\nRATIO C = BENZENE, "
                             "TOLUENE\nRATIO D = BENZENE, TOLUENE\n");
  // The third and fourth SUM and the third and fourth RATIO count one error each: 2 + 2 = 4.
  EXPECT_EQ(c.ierr[0], 4);
  // Three here means that the maximum of two was passed, not that three sums are stored.
  EXPECT_EQ(c.nsum[0], 3);
  EXPECT_EQ(c.nratio[0], 3);
  // The two sums kept still have their own single component; the dropped ones did not write over
  // them.
  EXPECT_EQ(c.sumnc.first(2), (std::vector<qr_int>{1, 1}));
}

}  // namespace
}  // namespace qrorb::test
