// The stream specification's configuration reader: defaults, composition units, the stream values
// of the value statements on a mole basis, and every box word for word with its count.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "qrorb/components.h"
#include "qrorb/strm.h"
#include "streams/reader_boxes.h"
#include "streams/strm_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

// Runs the stream configuration reader KAV_STRMCFG on small statement files and checks what it
// hands back. A test passes statement text to read(), which writes the file, calls the reader and
// returns its outputs in a Read. Since a Read is filled with marker values before the call, a test
// can tell an output the reader set from one it left alone. The boxes go to the shared message
// unit, where messages() finds them. The fixture has loaded benzene, toluene and propane as
// components 1, 2 and 3 before a test starts, and the expected numbers rely on that order.
constexpr qr_int kStrmLdc = 5, kStrmNopt = 64, kStrmNtopt = 80;

// Holds every output of one reader call. The integers start at -9, a value no test expects from
// the reader, so a -9 afterwards means the output was not written; the error tests use this to
// show that no sizes came back.
struct Read {
  // The strings are blank-filled at fixed widths with no terminator, as Fortran character
  // arguments need. The widths 40, 12, 16, 40 and 8 are repeated as the trailing lengths in
  // read(), so change both together; cnames is an array of kStrmLdc names of 12 characters each.
  std::string descr = std::string(40, ' '), cnames = std::string(12 * kStrmLdc, ' '), comptext = std::string(16, ' '),
              kvl = std::string(40, ' '), rptfmt = std::string(8, ' ');
  qr_int ncomp = -9, phase = -9, nfw = -9, compunit = -9, massunit = -9, volunit = -9, passthru = -9, normalize = -9;
  qr_int nvar = -9, neq = -9, nnz = -9, basis = -9, ierr = -9;
  qr_logical wsol = -9, extflash = -9;
  // compfac starts at -1 and not at 0, because 0 is a real result: the reader gives it for
  // fraction and percent units.
  double massfac = 0, volfac = 0, compfac = -1, flow = 0, temp = 0, pres = 0;
  std::vector<qr_int> ids = std::vector<qr_int>(kStrmLdc, -9), gen = std::vector<qr_int>(kStrmNopt, -9),
                      topt = std::vector<qr_int>(kStrmNtopt, -9);
  // csg and clmv copy cmw to get its size, so cmw must stay declared before them. comp starts at
  // -5 to differ from the -9999 that stands for a value not given.
  std::vector<double> cmw = std::vector<double>(kStrmLdc), csg = cmw, clmv = cmw,
                      comp = std::vector<double>(kStrmLdc, -5.0);
  // Cuts the trailing blanks. For an all-blank string find_last_not_of returns npos, and npos + 1
  // wraps to 0, so the result is empty.
  std::string text() const { return comptext.substr(0, comptext.find_last_not_of(' ') + 1); }
};

class StrmConfigTest : public StrmFixture {
 protected:
  // Writes the statements as the configuration of the named model and reads them back. With write
  // false the text is ignored and the reader gets the test folder without a new file, which is how
  // the missing-file case is made.
  Read read(const std::string& file, const std::string& model = "FEED1", bool write = true) {
    const std::string folder = write ? write_config(model, file) : dir().string();
    Read c;
    const qr_int ldc = kStrmLdc, ntopt = kStrmNtopt, nopt = kStrmNopt, extra = 0;
    // The hidden string lengths come last, by value, in the order of the string arguments: folder,
    // model, descr, cnames, comptext, kvl, rptfmt. For cnames the length is that of one element,
    // 12, not of the whole array.
    KAV_STRMCFG(folder.data(), model.data(), c.descr.data(), c.cnames.data(), &c.ncomp, c.ids.data(), &ldc, &ntopt,
                c.topt.data(), &c.phase, &c.nfw, &c.wsol, &c.extflash, &c.compunit, c.comptext.data(), &c.massunit,
                &c.volunit, &c.massfac, &c.volfac, &c.compfac, c.kvl.data(), c.rptfmt.data(), c.gen.data(), &nopt,
                &c.passthru, &c.normalize, c.cmw.data(), c.csg.data(), c.clmv.data(), &c.nvar, &c.neq, &c.nnz,
                &c.basis, &c.flow, &c.temp, &c.pres, c.comp.data(), &extra, &kMessageUnit, &c.ierr,
                static_cast<qr_len>(folder.size()), static_cast<qr_len>(model.size()), 40, 12, 16, 40, 8);
    return c;
  }
  // These three are static so that the lambdas in MoleBasisOfEveryUnit can call them without a
  // capture and still convert to plain function pointers.
  static double mw(qr_int id) { return constant(KAV_COMPMW, id); }
  static double sg(qr_int id) { return constant(KAV_COMPSPGR, id); }
  static double lmv(qr_int id) { return constant(KAV_COMPLMV, id); }

 private:
  // Asks the databank for one component by passing a count of 1 and the address of a single id, so
  // the array-filling routine writes just v.
  static double constant(void (*f)(const qr_int*, const qr_int*, double*, qr_int*), qr_int id) {
    const qr_int one = 1;
    double v = 0.0;
    qr_int err = 0;
    f(&one, &id, &v, &err);
    return v;
  }
};

std::string upper_of(std::string t) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold.
  for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return t;
}

constexpr double kKgInLb = 2.204622476;  // the registry's kilogram (and kmol) in pounds

const std::string kThree = "STREAM COMPONENTS = BENZENE, TOLUENE, PROPANE\n";
// Stream values come back only when temperature, pressure and composition are all present, so the
// cases that check values add this to their composition.
const std::string kState = "TEMPERATURE = 100\nPRESSURE = 50\n";

TEST_F(StrmConfigTest, DefaultsOfAPlainFile) {
  const Read c = read("MODEL TYPE = STREAM\n" + kThree);
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(c.ierr, 0);
  EXPECT_EQ(c.ncomp, 3);
  // Places past the component count, up to the leading dimension of 5, are zeroed and do not keep
  // the -9 marker.
  EXPECT_EQ(c.ids, (std::vector<qr_int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(c.compunit, 4);
  EXPECT_EQ(c.text(), "Wtpct");
  EXPECT_EQ(c.passthru, 0);
  EXPECT_EQ(c.normalize, 0);
  EXPECT_EQ(c.extflash, -1);
  EXPECT_EQ(c.phase, 0);
  EXPECT_EQ(c.basis, 0);
  EXPECT_EQ(c.compfac, 0.0);
  // -9999 stands for a value that was not given. It is written by the reader, as the fields
  // started at 0 and comp at -5.
  for (double v : {c.flow, c.temp, c.pres, c.comp[0]}) EXPECT_EQ(v, -9999.0);
  EXPECT_GT(c.massunit, 0);
  EXPECT_GT(c.volunit, 0);
  EXPECT_EQ(c.cmw[1], mw(2));
  EXPECT_EQ(c.csg[2], sg(3));
  EXPECT_EQ(c.clmv[0], lmv(1));
  EXPECT_GT(c.nvar, 0);
}

// Three components in mole fractions, a liquid, no pass-through. The reader
// hands the sizes a component count followed by a solid count of 0.
TEST_F(StrmConfigTest, SizesOfALiquidOfThreeComponentsInMoleFractions) {
  const Read c = read(kThree + "COMPOSITION UNITS = MFRAC\nOUTLET PHASE = LIQUID\n");
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_EQ(c.phase, -1);
  EXPECT_EQ(c.nvar, 17);
  EXPECT_EQ(c.neq, 10);
  EXPECT_EQ(c.nnz, 42);
}

TEST_F(StrmConfigTest, SwitchesAndFactors) {
  const Read c = read(kThree +
                      "PASS THRU STREAM = yes\nNORMALIZE INLET STREAM = Yes\nEXTENDED FLASH ALGORITHM = no\n"
                      "PHASE = VAPOR\nMASS FLOW UNITS = KG/H\nVOLUME FLOW UNITS = M3/H\nTITLE = Feed one\n");
  EXPECT_EQ(c.ierr, 0) << messages();
  EXPECT_EQ(c.passthru, 1);
  EXPECT_EQ(c.normalize, 1);
  // The default is -1, so 0 shows that the "no" was read.
  EXPECT_EQ(c.extflash, 0);
  EXPECT_EQ(c.phase, 1);
  EXPECT_EQ(c.massunit, unit_number("KG/H"));
  EXPECT_EQ(c.volunit, unit_number("M3/H"));
  EXPECT_EQ(c.descr.substr(0, 8), "Feed one");
  // Mass flow in kg/h of one lbmol/h of a substance of molecular weight 1 (the registry's kilogram
  // is 2.204622476 lb); volume flow in m3/h of one lbmol/h at one ft3/lbmol.
  EXPECT_NEAR(c.massfac, 1.0 / kKgInLb, 1e-12);
  // One cubic foot is 0.3048 cubed, or 0.028316846592, cubic metres.
  EXPECT_NEAR(c.volfac, 0.028316846592, 1e-12);
}

struct UnitCase {
  std::string value;
  qr_int code;
  std::string shown;
  double compfac;  // the factor from the basis unit into the composition unit; 0 for fractions
};

TEST_F(StrmConfigTest, CompositionUnitWordsAndCodes) {
  const std::vector<UnitCase> cases = {
      {"mfrac", 1, "Mfrac", 0},
      {"MFRAC", 1, "Mfrac", 0},
      {"MolPct", 2, "Molpct", 0},
      {"wfrac", 3, "Wfrac", 0},
      {"WTPCT", 4, "Wtpct", 0},
      {"vfrac", 5, "Vfrac", 0},
      {"VOLPCT", 6, "Volpct", 0},
      {"svfrac", 7, "Svfrac", 0},
      {"STDVPCT", 8, "Stdvpct", 0},
      {"KMOL/H", 9, "kmol/h", 1.0 / kKgInLb},
      {"KG/H", 10, "kg/h", 1.0 / kKgInLb},
      {"M3/H", 11, "m3/h", 0.028316846592 * 60},
      {"STD M3/H", 12, "m3/h", 0.028316846592 * 60},
  };
  for (const UnitCase& k : cases) {
    SCOPED_TRACE(k.value);
    // The model's flow units are fixed here because compfac converts from them. With CFM as the
    // volume unit, one unit is 60 ft3/h, so M3/H gets 0.028316846592 * 60 = 1.69901 and not
    // 0.0283.
    const Read c = read(kThree + "MASS FLOW UNITS = LB/H\nVOLUME FLOW UNITS = CFM\nCOMPOSITION UNITS = " + k.value +
                        "\n");
    EXPECT_EQ(c.ierr, 0) << messages();
    EXPECT_EQ(c.compunit, k.code);
    // Both sides are put in upper case, so the letter case of the heading is not checked here.
    // DefaultsOfAPlainFile checks it for the default unit.
    EXPECT_EQ(upper_of(c.text()), upper_of(k.shown));
    EXPECT_NEAR(c.compfac, k.compfac, 1e-12);
  }
}

// The stream values: what each set of statements must give, written out independently.
struct ValueCase {
  std::string label, file;
  // 1 is a molar flow, 2 mass, 3 volume, 4 standard volume; 0 means no stream values came back.
  qr_int basis;
  double flow, temp, pres;
  std::vector<double> comp;
};

TEST_F(StrmConfigTest, StreamValues) {
  // Without a flow rate the flow is the sum of the composition values: 10 + 20 + 70 gives 100, and
  // 1 + 1 kmol/h gives 2 * 2.2046 lbmol/h. A given flow rate replaces that sum, so 1, 1, 2 then
  // sets only the fractions. Flows return in the model's unit: 10 STD CFM is 0.01 M CFM, and 1000
  // LB/H is 1 in the default mass unit. Temperatures return in F and pressures in psia: 100 C is
  // 212, and 10 psig is 10 + 14.696.
  const std::vector<ValueCase> cases = {
      {"mole percent sets the molar flow",
       kThree + "COMPOSITION (MOLPCT) = 10, 20, 70\n" + kState,
       1,
       100,
       100,
       50,
       {0.1, 0.2, 0.7}},
      {"no unit is mole fractions, over continuation lines",
       kThree + "COMPOSITION = 1,\n  1,\n  2\nTEMPERATURE (C) = 100\nPRESSURE (PSIG) = 10\n",
       1,
       4,
       212,
       24.696,
       {0.25, 0.25, 0.5}},
      {"flow rate given",
       kThree + "FLOW RATE (KMOL/H) = 1\nCOMPOSITION (MFRAC) = 1, 1, 2\n" + kState,
       1,
       kKgInLb,
       100,
       50,
       {0.25, 0.25, 0.5}},
      {"standard volume flow rate",
       kThree + "VOLUME FLOW UNITS = M CFM\nFLOW RATE (STD CFM) = 10\nCOMPOSITION = 1, 1, 2\n" + kState,
       4,
       0.01,
       100,
       50,
       {0.25, 0.25, 0.5}},
      {"mass flow rate",
       kThree + "MASS FLOW UNITS = LB/H\nFLOW RATE (KG/H) = 1\nCOMPOSITION = 1, 1, 2\n" + kState,
       2,
       kKgInLb,
       100,
       50,
       {0.25, 0.25, 0.5}},
      {"mass flow rate in the model's unit",
       kThree + "FLOW RATE (LB/H) = 1000\nCOMPOSITION = 1, 1, 2\n" + kState,
       2,
       1,
       100,
       50,
       {0.25, 0.25, 0.5}},
      {"component molar flows",
       kThree + "COMPOSITION (KMOL/H) = 1, 1, 0\n" + kState,
       1,
       2 * kKgInLb,
       100,
       50,
       {0.5, 0.5, 0.0}},
  };
  for (const ValueCase& k : cases) {
    SCOPED_TRACE(k.label);
    const Read c = read(k.file);
    ASSERT_EQ(c.ierr, 0) << messages();
    EXPECT_EQ(c.basis, k.basis);
    // The tolerance is relative because the expected flows run from 0.01 to 100.
    EXPECT_NEAR(c.flow, k.flow, 1e-9 * std::fabs(k.flow));
    EXPECT_NEAR(c.temp, k.temp, 1e-9);
    EXPECT_NEAR(c.pres, k.pres, 1e-9);
    for (std::size_t j = 0; j < k.comp.size(); ++j) EXPECT_NEAR(c.comp[j], k.comp[j], 1e-12) << j;
  }
}

// Without temperature, pressure and composition together no stream value comes back.
TEST_F(StrmConfigTest, IncompleteValuesAreDropped) {
  // The files lack, in turn, pressure and composition, composition alone, and temperature alone. A
  // flow rate that was given is dropped with the rest, and none of this counts as an error.
  for (const std::string& file : {kThree + "TEMPERATURE = 100\n", kThree + "FLOW RATE = 5\n" + kState,
                                  kThree + "FLOW RATE = 5\nCOMPOSITION = 1, 2, 3\nPRESSURE = 5\n"}) {
    SCOPED_TRACE(file);
    const Read c = read(file);
    EXPECT_EQ(c.ierr, 0);
    EXPECT_EQ(c.basis, 0);
    for (double v : {c.flow, c.temp, c.pres, c.comp[0]}) EXPECT_EQ(v, -9999.0);
  }
}

// Values in every other basis, made here from chosen mole fractions with the databank's molecular
// weights, specific gravities and liquid molar volumes, come back as those mole fractions; the
// flow is the values' sum in the basis of their unit.
TEST_F(StrmConfigTest, MoleBasisOfEveryUnit) {
  const double y[3] = {0.2, 0.3, 0.5};
  struct Basis {
    std::string unit;
    qr_int flow_basis;
    // Amount of a component per mole, up to a constant factor that cancels when the values are
    // divided by their total. That is why mw / sg serves as a volume without the density of water.
    double (*weight)(qr_int);
    double scale;
  };
  const std::vector<Basis> bases = {
      {"WFRAC", 2, [](qr_int i) { return mw(i); }, 1},
      {"WTPCT", 2, [](qr_int i) { return mw(i); }, 100},
      {"VFRAC", 3, [](qr_int i) { return mw(i) / sg(i); }, 1},
      {"VOLPCT", 3, [](qr_int i) { return mw(i) / sg(i); }, 100},
      {"SVFRAC", 4, [](qr_int i) { return lmv(i); }, 1},
      {"STDVPCT", 4, [](qr_int i) { return lmv(i); }, 100},
      {"LB/H", 2, [](qr_int i) { return mw(i); }, 7},
      {"CFM", 3, [](qr_int i) { return mw(i) / sg(i); }, 3},
  };
  for (const Basis& b : bases) {
    SCOPED_TRACE(b.unit);
    double total = 0.0, c[3];
    for (qr_int i = 1; i <= 3; ++i) total += y[i - 1] * b.weight(i);
    std::string values;
    for (qr_int i = 1; i <= 3; ++i) {
      // Turns mole fractions into values that add up to scale. With weights 1, 2, 4 and scale 100,
      // the total is 0.2 + 0.6 + 2.0 = 2.8 and the values are 7.14, 21.43 and 71.43.
      c[i - 1] = b.scale * y[i - 1] * b.weight(i) / total;
      values += (i > 1 ? ", " : "") + std::to_string(c[i - 1]);
    }
    const Read r = read(kThree + "MASS FLOW UNITS = LB/H\nVOLUME FLOW UNITS = CFM\nCOMPOSITION (" + b.unit +
                        ") = " + values + "\n" + kState);
    ASSERT_EQ(r.ierr, 0) << messages();
    EXPECT_EQ(r.basis, b.flow_basis);
    // Each written value is off by at most 5e-7, so the sum of three is off by at most 1.5e-6.
    EXPECT_NEAR(r.flow, c[0] + c[1] + c[2], 2e-6);  // three values written to six decimals
    double sum = 0.0;
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(r.comp[static_cast<std::size_t>(j)], y[j], 1e-6) << j;
      sum += r.comp[static_cast<std::size_t>(j)];
    }
    // Far tighter than the check on each fraction: the fractions are normalised after the
    // conversion, so the rounding of the written values must not show in their sum.
    EXPECT_NEAR(sum, 1.0, 1e-12);
  }
}

struct BoxCase {
  std::string label, file;
  std::vector<std::vector<std::string>> boxes;  // reading boxes, in order
  // The exact error count, or a negative number where the test only asks for at least one error.
  qr_int errors;
};

// Builds the common three-line box. The line number comes as text, right-aligned in six
// characters, because the box is compared character by character.
std::vector<std::string> field(const std::string& message, const std::string& line, const std::string& stmt,
                               const std::string& advice) {
  return {message + line, "  in field \"" + stmt + "\".", advice};
}
// The same box answers a bad COMPOSITION UNITS statement and a bad unit in the brackets of
// COMPOSITION; only the quoted statement differs.
std::vector<std::string> units_box(const std::string& line, const std::string& stmt) {
  return {"  Invalid COMPOSITION UNITS specified on line " + line,
          "  in field \"" + stmt + "\".",
          "",
          "  Valid units are WTPCT, WFRAC, VOLPCT, VFRAC,",
          "                  MOLPCT and MFRAC, or",
          "                  MOLE, MASS or VOLUME FLOW units"};
}
const std::string kUnits = "  Check the KAV manual for valid units.", kYesNo = "  Valid options are YES or NO.";

TEST_F(StrmConfigTest, BoxesWordForWordAndNoSizes) {
  // Some texts are not echoed as written: the model type "mixer" returns in upper case, and a
  // composition continued over two lines is reported at its first line with only that line's text.
  // In the last case 1E308 + 1E308 exceeds the largest double, about 1.8E308, so the sum is
  // infinite though each value is finite.
  const std::vector<BoxCase> cases = {
      {"model type",
       kThree + "MODEL TYPE = mixer\n",
       {{"  The model type is specified as \"MIXER\" ", "  but a STREAM model was called."}},
       1},
      {"composition units of another class",
       kThree + "COMPOSITION UNITS = F\n",
       {units_box("     2", "COMPOSITION UNITS = F")},
       1},
      {"composition units unknown",
       kThree + "COMPOSITION UNITS = PARTS\n",
       {units_box("     2", "COMPOSITION UNITS = PARTS")},
       1},
      {"composition values' unit",
       kThree + "COMPOSITION (PSIA) = 1, 2, 3\n" + kState,
       {units_box("     2", "COMPOSITION (PSIA) = 1, 2, 3")},
       1},
      {"mass flow units",
       kThree + "MASS FLOW UNITS = CFM\n",
       {field("  Invalid MASS FLOW UNITS specified on line ", "     2", "MASS FLOW UNITS = CFM", kUnits)},
       1},
      {"volume flow units",
       kThree + "VOLUME FLOW UNITS = LB/H\n",
       {field("  Invalid VOLUME FLOW UNITS specified on line ", "     2", "VOLUME FLOW UNITS = LB/H", kUnits)},
       1},
      {"pass thru",
       kThree + "PASS THRU STREAM = MAYBE\n",
       {field("  Invalid PASS THRU STREAM option on line ", "     2", "PASS THRU STREAM = MAYBE", kYesNo)},
       1},
      {"normalize",
       kThree + "NORMALIZE INLET STREAM = 1\n",
       {field("  Invalid NORMALIZE INLET STREAM option on line ", "     2", "NORMALIZE INLET STREAM = 1", kYesNo)},
       1},
      {"outlet phase",
       kThree + "OUTLET PHASE = PLASMA\n",
       {field("  Invalid PHASE specification on line ", "     2", "OUTLET PHASE = PLASMA",
              "  Check the KAV manual for valid options.")},
       1},
      {"phase",
       kThree + "PHASE = PLASMA\n",
       {field("  Invalid PHASE specification on line ", "     2", "PHASE = PLASMA",
              "  Check the KAV manual for valid options.")},
       1},
      {"free water",
       kThree + "FREE WATER PHASE = PERHAPS\n",
       {field("  Invalid FREE WATER PHASE option on line ", "     2", "FREE WATER PHASE = PERHAPS", kYesNo)},
       1},
      {"extended flash",
       kThree + "EXTENDED FLASH ALGORITHM = 2\n",
       {field("  Invalid EXTENDED FLASH ALGORITHM option on line ", "     2", "EXTENDED FLASH ALGORITHM = 2",
              kYesNo)},
       1},
      {"flow rate units",
       kThree + "FLOW RATE (PSIA) = 3\n",
       {field("  Invalid flow rate units on line ", "     2", "FLOW RATE (PSIA) = 3", kUnits)},
       1},
      {"temperature units",
       kThree + "TEMPERATURE (FURLONG) = 3\n",
       {field("  Invalid temperature units on line ", "     2", "TEMPERATURE (FURLONG) = 3", kUnits)},
       1},
      {"pressure units",
       kThree + "PRESSURE (XYZ) = 3\n",
       {field("  Invalid pressure units on line ", "     2", "PRESSURE (XYZ) = 3", kUnits)},
       1},
      {"keyword",
       kThree + "MIXING SPEED = FAST\n",
       {{"  Invalid keywords identified on line      2", "  in field \"MIXING SPEED = FAST\"",
         "  Check the KAV manual for valid keywords."}},
       1},
      {"unknown component",
       "STREAM COMPONENTS = BENZENE, UNOBTAINIUM\n",
       {{"  Invalid component name \"UNOBTAINIUM\" specified.", "  Check the KAV property file for valid components ",
         "  and correct spellings."}},
       -1},
      {"component twice",
       "STREAM COMPONENTS = BENZENE, TOLUENE, BENZENE\n",
       {{"  Component \"BENZENE\" specified more than once ", "  as components  1 and  3."}},
       1},
      {"no component list",
       "MODEL TYPE = STREAM\nTEMPERATURE = 100\n",
       {{"  The STREAM COMPONENTS have not been specified."}},
       1},
      {"an empty component list", "STREAM COMPONENTS =\n", {{"  The STREAM COMPONENTS have not been specified."}}, 1},
      {"composition summing to zero",
       kThree + "COMPOSITION (WFRAC) = 0,\n  0, 0\n" + kState,
       {{"  Invalid COMPOSITION values on line      2", "  in field \"COMPOSITION (WFRAC) = 0,\".",
         "  Their sum must be finite and non-zero."}},
       1},
      {"composition beyond the largest real",
       kThree + "COMPOSITION = 1E308, 1E308, 1\n" + kState,
       {{"  Invalid COMPOSITION values on line      2", "  in field \"COMPOSITION = 1E308, 1E308, 1\".",
         "  Their sum must be finite and non-zero."}},
       1},
  };
  for (const BoxCase& k : cases) {
    SCOPED_TRACE(k.label);
    // The message unit keeps its text between calls, so without this a case would also see the
    // boxes of the cases before it.
    clear(kMessageUnit);
    const Read c = read(k.file);
    std::string expected;
    for (const auto& b : k.boxes) expected += reading_box("FEED1", b);
    EXPECT_TEXT(expected, messages());
    if (k.errors >= 0) {
      EXPECT_EQ(c.ierr, k.errors);
    }
    EXPECT_GT(c.ierr, 0);
    // Still the marker from Read, so the reader did not write the sizes at all.
    EXPECT_EQ(c.nvar, -9);  // no sizes after an error
    EXPECT_EQ(c.neq, -9);
  }
}

// A temperature in a pressure unit: the reader's box, then the conversion refuses the mismatch
// with its own box; two errors.
TEST_F(StrmConfigTest, TemperatureInAPressureUnitCountsTwice) {
  const Read c = read(kThree + "TEMPERATURE (PSIA) = 3\n");
  EXPECT_EQ(c.ierr, 2);
  // Looks for the reader's own box alone, since the conversion's box is also in the text.
  EXPECT_NE(messages().find("  Invalid temperature units on line      2"), std::string::npos);
  EXPECT_EQ(c.nvar, -9);
}

TEST_F(StrmConfigTest, MissingFileBox) {
  const Read c = read("", "NOFILE", false);
  EXPECT_TEXT(error_box({"  Opening \"NOFILE\" configuration file."}), messages());
  EXPECT_EQ(c.ierr, 1);
  // The count and the default unit are set even though no file was read, while the sizes keep
  // their marker.
  EXPECT_EQ(c.ncomp, 0);
  EXPECT_EQ(c.compunit, 4);
  EXPECT_EQ(c.nvar, -9);
}

// More than 100 errors end the reading; the statements after them are not read.
TEST_F(StrmConfigTest, ReadingStopsAfterAHundredErrors) {
  std::string file = kThree;
  for (int i = 0; i < 120; ++i) file += "BAD KEYWORD = " + std::to_string(i) + "\n";
  // Placed after the bad statements so that it can show where reading ended. The 101st error is
  // the first above 100, so passthru keeps its default of 0 and never becomes 1.
  file += "PASS THRU STREAM = YES\n";
  const Read c = read(file);
  EXPECT_EQ(c.ierr, 101);
  EXPECT_EQ(c.passthru, 0);
  EXPECT_EQ(c.nvar, -9);
}

}  // namespace
}  // namespace qrorb::test
