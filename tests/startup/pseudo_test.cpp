// Pseudo-component estimation through the host's update, the method settings and the default
// bodies of the user-replaceable routines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qrorb/components.h"
#include "startup/component_setup.h"
#include "startup/pseudo_estimation.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

namespace st = qrorb::startup;
// Checks stored results, returned error counts and exact message text for two groups of calls. The
// first fixture prepares three components, sends rows of inputs through the update, and reads the
// outcome from the shared component and enthalpy tables. The second keeps seven method words of
// its own and passes them with a keyword, code and value to the settings routine. Component
// numbers are 1-based while the global arrays are indexed from 0, so component 2 is found at index
// 1. The constant here fills every input a test leaves out.
constexpr double kPseudoNo = -999.0;

// Host inputs of one pseudo-component, not given unless set.
struct Given {
  // The fifteen members stand in the order in which the update routine takes its property arrays;
  // the list in update() repeats that order.
  double sg = kPseudoNo, api = kPseudoNo, tb = kPseudoNo, tc = kPseudoNo, pc = kPseudoNo, zc = kPseudoNo,
         vc = kPseudoNo, mw = kPseudoNo, k = kPseudoNo, w = kPseudoNo, sol = kPseudoNo, vl = kPseudoNo, c = kPseudoNo,
         h = kPseudoNo, s = kPseudoNo;
};

// Component 1 stays an ordinary component so that tests can show it is left alone; components 2
// and 3 are the pseudo-components the updates work on.
class Pseudo : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    store_components({{"LIGHT"}, {"CUT1"}, {"CUT2"}});
    for (int i = 2; i <= 3; ++i) {
      // The negative property number is what sets these two apart from component 1, which the
      // update passes over.
      KAV_IDPROP[i - 1] = -i;
      st::liq(i, st::kSg) = st::liq(i, st::kApi) = -999.0;  // as the loader leaves them
      // Each component has its own row of seven method words, so a test can spoil one word of
      // component 2 without changing the defaults or component 3.
      for (int m = 0; m < 7; ++m) KAV_PSEUMETH.table[i - 1][m] = KAV_PSEUMETH.defaults[m];
    }
  }
  // Runs the update for the given components; temperatures in R.
  qr_int update(std::vector<qr_int> ids, std::vector<Given> data, qr_int ierr = 0) {
    // The count comes from ids alone, so data must hold one entry for each id, or the routine
    // would be given columns shorter than n.
    const auto n = static_cast<qr_int>(ids.size());
    // The routine takes one array per property, so the rows are turned into fifteen columns: f[0]
    // holds every gravity, f[2] every boiling point.
    std::vector<double> f[15];
    for (const Given& g : data) {
      const double v[15] = {g.sg, g.api, g.tb, g.tc, g.pc, g.zc, g.vc, g.mw, g.k, g.w, g.sol, g.vl, g.c, g.h, g.s};
      for (int j = 0; j < 15; ++j) f[j].push_back(v[j]);
    }
    std::string names;
    // Names are joined as blank-filled fields of 8 characters with no separator, matching the
    // length 8 passed as the last argument. Ids other than 2 and 3 get a filler name.
    for (qr_int i : ids) names += padded(i == 2 ? "CUT1" : i == 3 ? "CUT2" : "OTHER", 8);
    // The routine can write unit codes back through these pointers, so the boiling and critical
    // temperatures have a variable each, r and r2.
    qr_int r = unit_number("R"), r2 = r, psia = unit_number("PSIA"), ft3 = unit_number("FT3/LBMOL"),
           cm3 = unit_number("CM3/GMOL"), sol = unit_number("CAL/CM3**0.5");
    const qr_int unused = 0, msg = kMessageUnit;
    KAV_PSUPDATE(names.data(), &n, ids.data(), f[0].data(), f[1].data(), f[2].data(), f[3].data(), f[4].data(),
                 f[5].data(), f[6].data(), f[7].data(), f[8].data(), f[9].data(), f[10].data(), f[11].data(),
                 f[12].data(), f[13].data(), f[14].data(), &r, &r2, &psia, &ft3, &cm3, &sol, &unused, &msg, &ierr, 8);
    // The count includes whatever the caller passed in: an incoming 2 and a failure that adds 101
    // give 103.
    return ierr;
  }
  // Evaluates the stored cubic in degrees R for a 1-based component number, using the first four
  // coefficients of its row.
  static double enthalpy(std::int64_t i, double t) {
    const double* a = KAV_HDATA.a[i - 1];
    return a[0] + a[1] * t + a[2] * t * t + a[3] * t * t * t;
  }
};

// Uses the smallest set of inputs that lets the estimation run to its end, then checks each result
// against a formula where one is simple and against a plausible range elsewhere.
TEST_F(Pseudo, EveryFieldFromGravityAndBoilingPoint) {
  Given g;
  g.sg = 0.8;
  g.tb = 800.0;
  ASSERT_EQ(update({2}, {g}), 0);
  EXPECT_EQ(messages(), "");
  const double sg = 0.8, tb = 800.0;
  // For gravity 0.8 this is 176.875 - 131.5 = 45.375.
  EXPECT_NEAR(st::liq(2, st::kApi), 141.5 / sg - 131.5, 1e-6);
  // The exponent is the shortened 0.3333333, not an exact third; a cube root would differ by about
  // 2 parts in 10 million and fail the comparison below. The result is about 11.6.
  const double k = std::pow(tb, 0.3333333) / sg;
  EXPECT_DOUBLE_EQ(st::liq(2, st::kWatson), k);
  // Molecular weight by the default (boiling-point) correlation.
  const double mw = 20.486 * std::pow(tb, 1.26007) * std::pow(sg, 4.98308) *
                    std::exp(0.0001165 * tb - 7.78712 * sg + 0.0011582 * tb * sg);
  // The formula gives about 139 here, inside the 100 to 160 range checked next.
  EXPECT_NEAR(st::crit(2, st::kMw), mw, 1e-9 * mw);
  EXPECT_GT(mw, 100.0);
  EXPECT_LT(mw, 160.0);
  const double tc = st::crit(2, st::kTc), pc = st::crit(2, st::kPc), zc = st::crit(2, st::kZc);
  EXPECT_GT(tc, tb);
  EXPECT_GT(pc, 200.0);
  EXPECT_LT(pc, 600.0);
  // The critical compressibility follows from the acentric factor, so the two stored values must
  // agree with each other.
  EXPECT_NEAR(zc, 0.2901 - 0.0879 * st::crit(2, st::kOmega), 1e-12);
  EXPECT_GT(st::crit(2, st::kOmega), 0.2);
  // The gas law at the critical point, with 10.731 as the gas constant in PSIA, FT3/LBMOL and R,
  // the units the update was called with.
  EXPECT_NEAR(st::crit(2, st::kVc), 10.731 * zc * tc / pc, 1e-9);
  // With a molecular weight near 139 and gravity 0.8 the liquid volume is about 176 CM3/GMOL.
  EXPECT_NEAR(st::liq(2, st::kVl), 1.012 * mw / sg, 1e-9);
  EXPECT_GT(st::liq(2, st::kSolubility), 5.0);
  EXPECT_LT(st::liq(2, st::kSolubility), 10.0);
  // Carbon and hydrogen make up the molecular weight; no sulphur.
  const double c = st::chons(2, 1), h = st::chons(2, 2);
  // The atom counts weighted by their atomic weights must add back to the molecular weight, so a
  // change to either estimate has to keep this balance.
  EXPECT_NEAR(c * KAV_ATOMIC[0] + h * KAV_ATOMIC[1], mw, 1e-9 * mw);
  EXPECT_GT(h / c, 1.6);
  EXPECT_LT(h / c, 2.3);
  EXPECT_EQ(st::chons(2, 5), 0.0);
  // Enthalpy form and units; with reference state 1, H(77 F) is the heat of formation.
  EXPECT_EQ(KAV_HDATA.v4[1], 1);
  EXPECT_EQ(KAV_HDATA.v5[1], unit_number("BTU/LBMOL"));
  EXPECT_EQ(KAV_HDATA.v6[1], unit_number("R"));
  EXPECT_EQ(KAV_HDATA.v7[1], unit_number("BTU/LBMOL"));
  // 77 F is 536.67 R, the temperature the polynomial expects. The tolerance is relative because
  // the heat of formation is a large negative number.
  EXPECT_NEAR(enthalpy(2, 536.67), KAV_HDATA.v1[1], 1e-6 * std::fabs(KAV_HDATA.v1[1]));
  EXPECT_LT(KAV_HDATA.v1[1], 0.0);
  EXPECT_GT(KAV_HDATA.v3[1], 5000.0);
  // Heat capacity dH/dT in BTU/LBMOL R is sensible for a C8-C9 cut.
  const double cp = (enthalpy(2, 600.5) - enthalpy(2, 599.5));
  EXPECT_GT(cp, 30.0);
  EXPECT_LT(cp, 80.0);
  // The non-pseudo component is untouched.
  EXPECT_EQ(st::crit(1, st::kTc), 0.0);
}

// The rule for a given value differs by property: a negative acentric factor is a real value and
// is kept, while a negative molecular weight counts as absent.
TEST_F(Pseudo, GravityWinsOverApiAndGivenValuesStay) {
  Given g;
  g.sg = 0.75;
  g.api = 10.0;
  g.tb = 700.0;
  g.w = -0.05;    // negative: kept
  g.mw = -3.0;    // negative: estimated
  g.tc = 1100.0;  // given in R
  ASSERT_EQ(update({2}, {g}), 0);
  EXPECT_EQ(st::liq(2, st::kSg), 0.75);
  // Gravity 0.75 gives about 57.17, which replaces the conflicting 10.0 that was passed in.
  EXPECT_NEAR(st::liq(2, st::kApi), 141.5 / 0.75 - 131.5, 1e-6);
  EXPECT_EQ(st::crit(2, st::kOmega), -0.05);
  EXPECT_GT(st::crit(2, st::kMw), 50.0);
  EXPECT_EQ(st::crit(2, st::kTc), 1100.0);

  Given only_api;
  // The inverse conversion: 141.5 / (45.375 + 131.5) = 0.8.
  only_api.api = 45.375;
  only_api.tb = 700.0;
  only_api.w = 0.0;  // exactly 0: estimated
  ASSERT_EQ(update({3}, {only_api}), 0);
  EXPECT_NEAR(st::liq(3, st::kSg), 0.8, 1e-9);
  EXPECT_NE(st::crit(3, st::kOmega), 0.0);
}

// Unit codes below 1 become the default unit of their class, and the caller gets them back.
TEST_F(Pseudo, MissingUnitCodesTakeTheClassDefaults) {
  // 340.33 F + 459.67 = 800 R, so the stored boiling point shows that the default unit was used
  // for the conversion and not just written back.
  const double no = kPseudoNo, sg = 0.8, tb = 340.33;  // F
  const qr_int n = 1, ids[1] = {2}, unused = 0, msg = kMessageUnit;
  // Both 0 and -1 are tried, since any code below 1 is to be replaced.
  qr_int utb = 0, utc = -1, upc = 0, uvc = 0, uvl = 0, usol = 0, ierr = 0;
  const std::string name = padded("CUT1", 8);
  KAV_PSUPDATE(name.data(), &n, ids, &sg, &no, &tb, &no, &no, &no, &no, &no, &no, &no, &no, &no, &no, &no, &no, &utb,
               &utc, &upc, &uvc, &uvl, &usol, &unused, &msg, &ierr, 8);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(utb, KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE]);
  EXPECT_EQ(utc, KAV_UNITSDEF[KAV_EUC_CLASS_TEMPERATURE]);
  EXPECT_EQ(upc, KAV_UNITSDEF[KAV_EUC_CLASS_PRESSURE]);
  EXPECT_EQ(uvc, KAV_UNITSDEF[KAV_EUC_CLASS_MOLAR_VOLUME]);
  EXPECT_EQ(usol, KAV_UNITSDEF[KAV_EUC_CLASS_SOLUBILITY_PARAMETER]);
  EXPECT_EQ(utb, unit_number("F"));
  EXPECT_NEAR(st::crit(2, st::kTb), 800.0, 1e-9);
}

// The constant term must be exactly 0 under this reference state; the nonzero linear term shows
// that the polynomial was still estimated.
TEST_F(Pseudo, ReferenceStateTwoPutsTheDatumAtZero) {
  KAV_PCLDEF.reference_state = 2;
  Given g;
  g.sg = 0.8;
  g.tb = 800.0;
  ASSERT_EQ(update({2}, {g}), 0);
  EXPECT_EQ(KAV_HDATA.a[1][0], 0.0);
  EXPECT_NE(KAV_HDATA.a[1][1], 0.0);
}

// The counter the host passes may hold earlier errors: every pseudo-component is still updated.
TEST_F(Pseudo, IncomingCountDoesNotStopTheUpdate) {
  Given a, b;
  a.sg = 0.8;
  a.tb = 800.0;
  b.sg = 0.9;
  b.tb = 1000.0;
  // Ids 1, 0 and 651 are passed over without an error, so the count comes back as the 5 that went
  // in.
  EXPECT_EQ(update({2, 3, 1, 0, 651}, {a, b, a, a, a}, 5), 5);
  // Component 3 is the heavier, higher-boiling cut. Had the incoming count stopped the loop after
  // component 2, its weight would still be 0.
  EXPECT_GT(st::crit(3, st::kMw), st::crit(2, st::kMw));
  EXPECT_EQ(st::crit(1, st::kMw), 0.0);
}

// A failure in one component ends the whole call: component 3 has complete inputs but comes after
// component 2 and is never reached.
TEST_F(Pseudo, MissingBoilingPointStopsTheUpdate) {
  Given g, h;
  g.sg = 0.8;
  h.sg = 0.8;
  h.tb = 800.0;
  // The 2 carried in is kept and the failure adds 101.
  EXPECT_EQ(update({2, 3}, {g, h}, 2), 2 + 101);
  EXPECT_EQ(st::crit(3, st::kMw), 0.0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      Normal boiling point not specified for \"CUT1\".",
                     "      This is required to estimate the properties.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

// No liquid volume is given either, so there is nothing to derive a gravity from.
TEST_F(Pseudo, NoGravityAtAll) {
  Given g;
  g.tb = 800.0;
  EXPECT_EQ(update({2}, {g}), 101);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      API or specific gravity not specified or estimated ", "      for \"CUT1\".",
                     "      Specific gravity is required for property estimation.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

// Gravity from a liquid molar volume when neither gravity is given.
TEST_F(Pseudo, GravityFromTheLiquidVolume) {
  Given g;
  g.tb = 800.0;
  g.vl = 160.0;
  ASSERT_EQ(update({2}, {g}), 0);
  const double sg = st::liq(2, st::kSg);
  EXPECT_GT(sg, 0.4);
  EXPECT_LT(sg, 1.4);
  // The molecular weight itself depends on gravity, so the gravity has to satisfy both relations
  // at once; putting the stored pair back must return the given 160.
  EXPECT_NEAR(1.012 * st::crit(2, st::kMw) / sg, 160.0, 1e-6);
}

// The count is 101 in all three runs, so it does not tell whether the estimation reached its end;
// the messages and stored values do.
TEST_F(Pseudo, InvalidBuiltInMethods) {
  KAV_PSEUMETH.table[1][4] = 7;  // acentric factor: reported, estimation goes on
  // This word ends the estimation before the acentric factor is reached, so only the molecular
  // weight box is expected in the first run.
  KAV_PSEUMETH.table[1][3] = 9;  // molecular weight: reported, estimation ends
  Given g;
  g.sg = 0.8;
  g.tb = 800.0;
  EXPECT_EQ(update({2}, {g}), 101);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      Invalid MOLECULAR WEIGHT METHOD", "      for pseudocomponent \"CUT1\".",
                     "      See the KAV User's Manual for valid methods.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  // An invalid acentric-factor method is reported and estimation goes on to the end.
  clear(kMessageUnit);
  KAV_PSEUMETH.table[1][3] = 1;
  EXPECT_EQ(update({2}, {g}), 101);
  // Liquid volume and carbon number come late in the estimation, so positive values show that it
  // continued past the reported word.
  EXPECT_GT(st::liq(2, st::kVl), 0.0);
  EXPECT_GT(st::chons(2, 1), 0.0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      Invalid ACENTRIC FACTOR METHOD", "      for pseudocomponent \"CUT1\".",
                     "      See the KAV User's Manual for valid methods.", "",
                     "     +--------------------------------------------------+"}),
              messages());
  // A user method with the default body is refused.
  clear(kMessageUnit);
  // The acentric factor word is made valid again so that the critical temperature word alone is at
  // fault.
  KAV_PSEUMETH.table[1][4] = 2;
  // Words above 100 select a user method, here number 3.
  KAV_PSEUMETH.table[1][0] = 100 + 3;
  EXPECT_EQ(update({2}, {g}), 101);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "      Invalid custom CRITICAL TEMPERATURE METHOD", "      for pseudocomponent \"CUT1\".",
                     "      Check subroutines KAV_UESTHCP and KAV_UPSEUDOP ", "      for valid methods.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

// The function reads the stored gravity and boiling point directly, so it also serves component 1,
// which is not a pseudo-component.
TEST_F(Pseudo, WatsonFactor) {
  st::liq(1, st::kSg) = 0.7;
  st::crit(1, st::kTb) = 600.0;
  qr_int ierr = 0;
  const qr_int one = 1, two = 2, zero = 0;
  // About 8.434 / 0.7 = 12.05.
  EXPECT_DOUBLE_EQ(KAV_WATSONK(&one, &ierr), std::pow(600.0, 0.3333333) / 0.7);
  EXPECT_EQ(ierr, 0);
  st::liq(2, st::kSg) = 0.0;
  EXPECT_EQ(KAV_WATSONK(&two, &ierr), 0.0);
  // Component number 0 is answered like missing data: 0.0, one more error, and a box with a blank
  // name. The counter adds up over both failing calls.
  EXPECT_EQ(KAV_WATSONK(&zero, &ierr), 0.0);
  EXPECT_EQ(ierr, 2);
  const std::vector<std::string> box_cut1 = {"",
                                             "     +---------------------- ERROR ---------------------+",
                                             "",
                                             "          Watson K could not be calculated for ",
                                             "          component \"CUT1\".  Specific gravity and ",
                                             "          boiling point must be provided.",
                                             "",
                                             "     +--------------------------------------------------+"};
  std::vector<std::string> both = box_cut1;
  // The second box differs from the first only in the quoted name, so it is built by swapping that
  // one line.
  for (std::string l : box_cut1)
    both.push_back(l == "          component \"CUT1\".  Specific gravity and "
                       ? "          component \" \".  Specific gravity and "
                       : l);
  EXPECT_TEXT(lines(both), messages());
}

// The value is estimated only when it comes in as 0; a value already there is kept.
TEST_F(Pseudo, HeatOfVaporisationMethods) {
  std::int64_t ierr = 0;
  double hv = 0.0;
  st::estimate_heat_of_vaporisation("CUT9", 4, hv, 1100.0, 400.0, 800.0, kMessageUnit, ierr);
  EXPECT_GT(hv, 10000.0);
  double kept = 1234.0;
  st::estimate_heat_of_vaporisation("CUT9", 4, kept, 1100.0, 400.0, 800.0, kMessageUnit, ierr);
  EXPECT_EQ(kept, 1234.0);
  for (int method : {1, 2, 3}) {
    double other = 0.0;
    st::estimate_heat_of_vaporisation("CUT9", method, other, 1100.0, 400.0, 800.0, kMessageUnit, ierr);
    // The other correlations need only come within 25 percent of method 4, as they are different
    // approximations of the same quantity.
    EXPECT_NEAR(other, hv, 0.25 * hv) << method;
  }
  EXPECT_EQ(ierr, 0);
  double bad = 0.0;
  st::estimate_heat_of_vaporisation("CUT9", 5, bad, 1100.0, 400.0, 800.0, kMessageUnit, ierr);
  EXPECT_EQ(ierr, 1);
  // An invalid method leaves the value as it was and counts one error.
  EXPECT_EQ(bad, 0.0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Invalid HEAT OF VAPORIZATION METHOD specified for", "       component \"CUT9\".",
                     "       Check the KAV user manual for valid options.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

// ---- method settings

struct Setting {
  // 0 sets a method by keyword, 2 sets it by property code, and 1 prints the current one. Other
  // values are reported as invalid.
  qr_int option;
  std::string keyword;
  // For option 2 this is the 1-based position of the method word: code 4 with WINN changes
  // methods[3].
  qr_int code;
  std::string value;
};

// The words belong to the fixture and start afresh for each test, but calls within one test build
// on each other's changes.
class Methods : public HostFixture {
 protected:
  qr_int methods[7] = {2, 2, 2, 1, 2, 0, 1};
  // Takes the setting by reference because printing writes the full keyword and the method name
  // back into it. The error count starts at 0 on each call.
  qr_int run(Setting& s) {
    qr_int passed = 0, ierr = 0;
    // The routine expects fixed fields of 32 characters filled with blanks; resize also cuts
    // longer text to that length.
    s.keyword.resize(32, ' ');
    s.value.resize(32, ' ');
    KAV_PSEUDOP(&s.option, &passed, s.keyword.data(), &s.code, s.value.data(), methods, &ierr, 32, 32);
    return ierr;
  }
};

TEST_F(Methods, ReadingByKeywordOrCode) {
  struct Case {
    Setting s;
    int word;
    qr_int expected;
  };
  // Short and full keywords, lower case and leading blanks are all accepted. CAVETT, for example,
  // takes word 2 from 2 to 4. Each case is copied because run() changes its strings.
  for (Case c : std::vector<Case>{{{0, "crit temp meth", 0, "lee-kesler"}, 1, 2},
                                  {{0, "CRITICAL PRESSURE METHOD", 0, "  Cavett"}, 2, 4},
                                  {{2, "", 4, "WINN"}, 4, 3},
                                  {{0, "IDEAL GAS HEAT CAPACITY METHOD", 0, "API"}, 7, 1},
                                  {{0, "ACEN FACT METH", 0, "EDMISTER"}, 5, 1}}) {
    EXPECT_EQ(run(c.s), 0) << c.s.keyword;
    EXPECT_EQ(methods[c.word - 1], c.expected) << c.s.keyword;
  }
}

TEST_F(Methods, UnknownMethodWithTheDefaultUserRoutine) {
  const qr_int before[7] = {2, 2, 2, 1, 2, 0, 1};
  // Four kinds of refusal: an unknown method found by keyword, the same by code, a property
  // without built-in method names, and a keyword of no property.
  for (Setting s : std::vector<Setting>{{0, "CRIT TEMP METH", 0, "APIX"},
                                        {2, "", 1, "SOMEBODY"},
                                        {0, "SPEC GRAV METH", 0, "API"},
                                        {0, "COLOUR METH", 0, "API"}}) {
    EXPECT_EQ(run(s), 1) << s.keyword;
    for (int m = 0; m < 7; ++m) EXPECT_EQ(methods[m], before[m]) << s.keyword;
  }
}

TEST_F(Methods, Printing) {
  methods[KAV_METHOD_TC - 1] = 2;
  Setting s{1, "CRIT TEMP METH", 0, ""};
  EXPECT_EQ(run(s), 0);
  // Printing expands the short keyword to its full form as well as naming the method.
  EXPECT_EQ(s.keyword, padded("Critical Temperature Method", 32));
  EXPECT_EQ(s.value, padded("Lee-Kesler", 32));
  // A user method's number, with no user routine to name it: refused, word kept.
  methods[KAV_METHOD_PC - 1] = 102;
  Setting user{1, "CRIT PRES METH", 0, ""};
  EXPECT_EQ(run(user), 1);
  // The value field is filled even when the request is refused, so a caller has to look at the
  // error count as well.
  EXPECT_EQ(user.value, padded("Unknown", 32));
  EXPECT_EQ(methods[KAV_METHOD_PC - 1], 102);
  // The specific-gravity method has no built-in name.
  Setting gravity{1, "SPEC GRAV METH", 0, ""};
  EXPECT_EQ(run(gravity), 1);
  EXPECT_EQ(gravity.value, padded("Unknown", 32));
}

TEST_F(Methods, InvalidInOutOption) {
  Setting s{3, "CRIT TEMP METH", 5, "API"};
  EXPECT_EQ(run(s), 0 + 1);
  // An invalid option is counted and reported, yet word 1 still changes from 2 to 1; the words are
  // not left as they were.
  EXPECT_EQ(methods[KAV_METHOD_TC - 1], 1);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       During process model initialization.", "",
                     "       Invalid Input/Output (IO) option specified for", "       subroutine KAV_PSEUDOP.",
                     "       Valid options are 0 for input or 1 for output", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

TEST_F(Methods, PolytropicEfficiencyHasNoDefaultRelation) {
  const std::string model = padded("COMP1", 8);
  const qr_int stage = 3, form = 4, unused = 0, msg = kMessageUnit;
  const double diameter = 1.0, coefficients[4] = {}, flow = 1.0, speed = 1.0;
  double efficiency = 0.77;
  qr_int ierr = 0;
  KAV_UPOLYEF(model.data(), &stage, &form, &diameter, coefficients, &flow, &speed, &efficiency, &unused, &msg, &ierr,
              8);
  EXPECT_EQ(ierr, 1);
  // The efficiency passed in must survive the refusal, so the caller's 0.77 is still there after
  // the error.
  EXPECT_EQ(efficiency, 0.77);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+",
                     "      In \"COMP1\" expected Polytropic efficiency relationship.", "      for stage =   3", "",
                     "      No user supplied relationship has been supplied.", "",
                     "      Create KAV_UPOLYEF subroutine with required arguments,", "",
                     "      compile it, put it in library, and link to it.", "",
                     "      See the KAV User Manual for details.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

}  // namespace
}  // namespace qrorb::test
