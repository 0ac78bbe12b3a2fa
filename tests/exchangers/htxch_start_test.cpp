// The two-side exchanger's start from stated temperatures: the values implied_start gives meet
// every row that holds only the four terminal temperatures, the exchanger's own variables, U, the
// area and the shell passes (countercurrent and cocurrent, one and two shell passes, W = 0 and 1,
// with and without the FT rows, at equal capacities where R is exactly 1); where the FT rows are
// not defined at the stated state they are left as given. And its physical limits: FT within
// 0..1, the mean difference and the duty not negative, on the variables of those labels.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "exchangers/htxch_example.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "support/harness_checks.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;
using qrorb::test::Configured;
using qrorb::test::LabelledState;

const std::vector<std::string> kStartComponents = {"METHANE", "ETHANE", "PROPANE", "NHEXANE"};

class HtxchStart : public qrorb::test::HostFixture {
 protected:
  Configured make(const std::vector<std::string>& words) {
    auto c = qrorb::test::word_config("t", "HTXCH", "E1", kStartComponents,
                                      {"HOT=METHANE,ETHANE,PROPANE", "COLD=NHEXANE", "HOTPHASE=1", "COLDPHASE=-1",
                                       "DF=1e-6", "SCALE=1e-6"},
                                      words);
    return qrorb::test::configure(c);
  }
  // A state at the four temperatures with U 40, area 250, n shell passes and every other value
  // 0.5 (the exchanger's own variables far from what the temperatures make them).
  static LabelledState stated(qrorb::kit::Instance& m, double thi, double tho, double tci, double tco, double n) {
    LabelledState s(m, 0.5);
    s["HOT.IN.T"] = thi, s["HOT.OUT.T"] = tho, s["COLD.IN.T"] = tci, s["COLD.OUT.T"] = tco;
    s["U"] = 40.0, s["AREA"] = 250.0;
    if (s.position("FT.N") > 0) s["FT.N"] = n;
    return s;
  }
};

// The rows of a state whose variables are all among the labels given (by the twin's Jacobian).
std::vector<std::size_t> rows_within(qrorb::kit::Instance& m, const LabelledState& s,
                                     const std::set<std::string>& labels) {
  Int errors = 0;
  const auto J = qrorb::test::twin_jacobian(m, s.x, errors);
  EXPECT_EQ(errors, 0);
  std::vector<std::size_t> out;
  for (std::size_t r = 0; r < J.size(); ++r) {
    bool within = true, any = false;
    for (std::size_t v = 0; v < J[r].size(); ++v)
      if (J[r][v] != 0.0) any = true, within = within && labels.count(s.labels[v]) != 0;
    if (any && within) out.push_back(r);
  }
  return out;
}

const std::set<std::string> kOwn = {"HOT.IN.T", "HOT.OUT.T", "COLD.IN.T", "COLD.OUT.T", "HOT.DT", "COLD.DT",
                                    "APPROACH", "DT1",       "DT2",       "FT.R",       "FT.P",   "FT.N",
                                    "FT.X",     "FT.P1",     "FT.S",      "FT.LN1",     "FT.LN2", "FT",
                                    "LMTD",     "U",         "AREA",      "UA",         "DUTY"};

TEST_F(HtxchStart, MeetsTheRowsOfTheStatedTemperatures) {
  struct Case {
    std::vector<std::string> words;
    double thi, tho, tci, tco, n;
    std::size_t rows;  // the side changes' two, the exchanger's own
  };
  const std::vector<Case> cases = {
      {{"W=1", "FT=1", "FLOW=1"}, 300, 200, 78, 150, 1, 2 + 14},
      {{"W=1", "FT=1", "FLOW=1"}, 300, 200, 78, 150, 2, 2 + 14},
      {{"W=1", "FT=1", "FLOW=2"}, 300, 200, 78, 150, 1, 2 + 14},
      {{"W=1", "FT=1", "FLOW=1"}, 300, 240, 78, 138, 2, 2 + 14},  // R exactly 1: the equal forms
      {{"W=0", "FT=1", "FLOW=1"}, 300, 200, 78, 150, 1, 2 + 12},
      {{"W=1", "FT=0", "FLOW=1"}, 300, 200, 78, 150, 1, 2 + 6},
      {{"W=0", "FT=0", "FLOW=2"}, 300, 200, 78, 150, 1, 2 + 4},
  };
  for (const Case& k : cases) {
    std::string name;
    for (const auto& w : k.words) name += w + " ";
    SCOPED_TRACE(name + "N " + std::to_string(k.n));
    Configured c = make(k.words);
    ASSERT_EQ(c.errors, 0);
    LabelledState s = stated(*c.instance, k.thi, k.tho, k.tci, k.tco, k.n);
    if (s.position("FT") > 0 && k.words[1] == "FT=0") s["FT"] = 0.9;  // held as the case gives it
    const auto rows = rows_within(*c.instance, s, kOwn);
    EXPECT_EQ(rows.size(), k.rows);
    for (const auto& [pos, value] : c.instance->implied_start(s.x)) s.x[static_cast<std::size_t>(pos - 1)] = value;
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
    for (std::size_t r : rows) EXPECT_NEAR(f[r], 0.0, 1e-9) << "row " << r + 1;
    if (s.position("FT.R") > 0 && k.words[1] == "FT=1") {
      EXPECT_GT(s["FT"], 0.0);
      EXPECT_LE(s["FT"], 1.0);
    }
    // The temperatures themselves are what the case states.
    EXPECT_EQ(s["HOT.IN.T"], k.thi);
    EXPECT_EQ(s["COLD.OUT.T"], k.tco);
  }
}

// A side's mixed inlets (two or more, either side) start their pressure minimum and its drop as the
// two rows that read only the inlets' and the mixed stream's pressures give them: PMIN the smoothed
// minimum of the inlets' pressures, at the least of them within the smoothing, and DPMIX from it to
// the mixed stream's pressure. Left as a host's generic state has them, both rows are tens of psia
// off.
TEST_F(HtxchStart, MixedInletsPressureMinimumStartsAsItsRowsGiveIt) {
  const struct {
    std::string side;
    std::vector<double> inlets;  // their pressures, psia
  } cases[] = {{"HOT", {60.0, 57.0, 58.5}}, {"COLD", {63.0, 66.0}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.side);
    Configured c = make({k.side + "MIX=" + std::to_string(k.inlets.size())});
    ASSERT_EQ(c.errors, 0);
    LabelledState s = stated(*c.instance, 300, 200, 78, 150, 1);
    const std::string p = k.side + ".";
    std::set<std::string> pressures = {p + "IN.P", p + "PMIN", p + "DPMIX"};
    for (std::size_t i = 0; i < k.inlets.size(); ++i) {
      const std::string in = p + "IN" + std::to_string(i + 1) + ".P";
      s[in] = k.inlets[i];
      pressures.insert(in);
    }
    s[p + "IN.P"] = 55.0;
    const auto rows = rows_within(*c.instance, s, pressures);
    ASSERT_EQ(rows.size(), 2u);
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
    for (std::size_t r : rows) EXPECT_GT(std::abs(f[r]), 10.0) << "row " << r + 1;
    for (const auto& [pos, value] : c.instance->implied_start(s.x)) s.x[static_cast<std::size_t>(pos - 1)] = value;
    EXPECT_EQ(c.instance->residuals(s.x.data(), f.data()), 0);
    for (std::size_t r : rows) EXPECT_NEAR(f[r], 0.0, 1e-12) << "row " << r + 1;
    const double least = *std::min_element(k.inlets.begin(), k.inlets.end());
    EXPECT_LT(s[p + "PMIN"], least);
    EXPECT_GT(s[p + "PMIN"], least - 0.01);
    EXPECT_EQ(s[p + "IN.P"], 55.0);
  }
}

// Where the FT rows have no value at the stated temperatures (the cold side warming past what one
// shell pass can give: the first logarithm's argument negative), the FT group stays as given and
// the mean difference takes FT as it stands.
TEST_F(HtxchStart, LeavesTheCorrectionFactorWhereItsRowsAreNotDefined) {
  Configured c = make({"W=1", "FT=1"});
  ASSERT_EQ(c.errors, 0);
  LabelledState s = stated(*c.instance, 300, 100, 78, 290, 1);
  s["FT"] = 0.8;
  std::set<std::string> set;
  for (const auto& [pos, value] : c.instance->implied_start(s.x)) {
    set.insert(s.labels[static_cast<std::size_t>(pos - 1)]);
    if (s.labels[static_cast<std::size_t>(pos - 1)] == "LMTD") {
      const double d1 = 10.0, d2 = 22.0;
      EXPECT_NEAR(value, 0.8 * (d2 - d1) / std::log(d2 / d1), 1e-9);
    }
  }
  for (const char* l : {"FT", "FT.X", "FT.LN1", "FT.LN2"}) EXPECT_EQ(set.count(l), 0u) << l;
  for (const char* l : {"DT1", "DT2", "LMTD", "DUTY"}) EXPECT_EQ(set.count(l), 1u) << l;
}

TEST_F(HtxchStart, LimitsOnFtTheTerminalAndMeanDifferencesAndTheDuty) {
  Configured c = make({"W=1", "FT=1"});
  ASSERT_EQ(c.errors, 0);
  LabelledState s(*c.instance);
  std::set<std::string> own;
  for (const auto& l : c.instance->limits()) {
    const std::string& label = s.labels[static_cast<std::size_t>(l.position - 1)];
    if (label == "FT") {
      EXPECT_EQ(std::make_pair(l.low, l.high), std::make_pair(0.0, 1.0));
    }
    // A terminal difference below 0 is a cross at that end, which the log mean's mapping hides.
    if (label == "LMTD" || label == "DUTY" || label == "DT1" || label == "DT2") {
      EXPECT_EQ(std::make_pair(l.low, l.high), std::make_pair(0.0, HUGE_VAL));
    }
    if (label.size() > 5 && label.substr(label.size() - 5) == ".FLOW") {
      EXPECT_EQ(l.low, 0.0) << label;
    }
    own.insert(label);
  }
  for (const char* l :
       {"FT", "DT1", "DT2", "LMTD", "DUTY", "HOT.IN.FLOW", "HOT.OUT.FLOW", "COLD.IN.FLOW", "COLD.OUT.FLOW"})
    EXPECT_EQ(own.count(l), 1u) << l;
}

// FT is bounded by 1 where it corrects the countercurrent mean or the shell-pass rows give it; a
// factor given on the cocurrent mean reaches above 1 in any other arrangement and has no limit.
TEST_F(HtxchStart, BoundsFtOnTheCountercurrentMeanOrFromTheShellPassRows) {
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"W=1"}, true}, {{"W=1", "FLOW=2"}, false}, {{"W=1", "FT=1", "FLOW=2"}, true}};
  for (const auto& [words, bounded] : cases) {
    SCOPED_TRACE(words.back());
    Configured c = make(words);
    ASSERT_EQ(c.errors, 0);
    LabelledState s(*c.instance);
    bool ft = false;
    for (const auto& l : c.instance->limits())
      if (s.labels[static_cast<std::size_t>(l.position - 1)] == "FT") ft = true;
    EXPECT_EQ(ft, bounded);
  }
}

}  // namespace

// The warnings a host prints after a solve, at the states the stated temperatures imply: FT below
// about 0.75, and a temperature cross within the shell passes. With one pass that is a cold outlet
// warmer than the hot outlet; with two the outlets may cross while neither pass does (FT 0.93),
// and a pass crosses where the cold stream leaves it warmer than the hot stream leaves it.
TEST_F(HtxchStart, WarnsOfALowFtAndOfATemperatureCrossWithinTheShellPasses) {
  struct Case {
    double thi, tho, tci, tco, n;
    bool low_ft, cross;
  };
  const std::vector<Case> cases = {
      {300, 200, 78, 150, 1, false, false}, {300, 165, 78, 190, 1, true, true},
      {300, 165, 78, 190, 2, false, false}, {300, 130, 78, 215, 2, true, true},
  };
  Configured c = make({"W=1", "FT=1"});
  ASSERT_EQ(c.errors, 0);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.tho) + " " + std::to_string(k.tco) + " N " + std::to_string(k.n));
    LabelledState s = stated(*c.instance, k.thi, k.tho, k.tci, k.tco, k.n);
    for (const auto& [pos, value] : c.instance->implied_start(s.x)) s.x[static_cast<std::size_t>(pos - 1)] = value;
    const std::vector<std::string> w = c.instance->design_warnings(s.x);
    bool low_ft = false, cross = false;
    for (const std::string& line : w) {
      low_ft = low_ft || line.rfind("FT 0.", 0) == 0;
      cross = cross || line.rfind("temperatures cross", 0) == 0;
    }
    EXPECT_EQ(low_ft, k.low_ft);
    EXPECT_EQ(cross, k.cross);
    if (cross && k.n == 1) {
      EXPECT_EQ(w.back().rfind("temperatures cross: the cold outlet at 190 F ", 0), 0u);
    }
    if (cross && k.n == 2) {
      EXPECT_EQ(w.back().rfind("temperatures cross in each of 2 shell passes: ", 0), 0u);
    }
  }
}

// With zones each side's profile points start on the line from its inlet to its outlet (duty,
// temperature, pressure, enthalpy and volume in equal steps), where the state leaves a point's
// temperature outside the side's two ends; a point the state gives between them stays.
TEST_F(HtxchStart, ZoneProfilesStartBetweenEachSidesInletAndOutlet) {
  namespace ex = qrorb::test::htxch_example;
  Configured c = qrorb::test::configure(qrorb::test::word_config("t", "HTXCH", "E1", ex::kComponents, {},
                                                                 ex::zone_words()));
  ASSERT_EQ(c.errors, 0);
  LabelledState s(*c.instance, 0.5);
  s["HOT.IN.T"] = 100, s["HOT.OUT.T"] = 40, s["HOT.IN.P"] = 600, s["HOT.OUT.P"] = 594;
  s["HOT.IN.H"] = -33000, s["HOT.OUT.H"] = -33900, s["DUTY"] = 6;
  s["COLD.IN.T"] = 10, s["COLD.OUT.T"] = 40, s["COLD.IN.P"] = 200, s["COLD.OUT.P"] = 197;
  s["COLD.IN.H"] = -55600, s["COLD.OUT.H"] = -54100;
  s["COLD.PROFILE.T(2)"] = 25.0;  // between the cold side's ends: the case's guess
  s["U"] = 0.0;                   // no U: the duty stays the case's
  std::map<std::string, double> v;
  for (const auto& [pos, value] : c.instance->implied_start(s.x)) v[s.labels[static_cast<std::size_t>(pos - 1)]] = value;
  const struct {
    const char* label;
    double value;
  } expected[] = {
      {"HOT.PROFILE.T(1)", 100},        {"HOT.PROFILE.T(2)", 80},         {"HOT.PROFILE.T(3)", 60},
      {"HOT.PROFILE.T(4)", 40},         {"HOT.PROFILE.Q(1)", 0},          {"HOT.PROFILE.Q(3)", 4},
      {"HOT.PROFILE.Q(4)", 6},          {"HOT.PROFILE.P(2)", 598},        {"HOT.PROFILE.H(2,1)", -33300},
      {"COLD.PROFILE.T(3)", 30},        {"COLD.PROFILE.P(4)", 197},       {"COLD.PROFILE.H(4,1)", -54100},
  };
  for (const auto& e : expected) {
    ASSERT_EQ(v.count(e.label), 1u) << e.label;
    EXPECT_NEAR(v.at(e.label), e.value, 1e-9) << e.label;
  }
  EXPECT_EQ(v.count("COLD.PROFILE.T(2)"), 0u) << "a stated point between the ends stays";
}

// A flashed gas side with free water started from its inlets alone. The host's initialisation
// flash gives a gas of one phase a liquid at the gas's own state (the property calls' one root:
// every K-value 1), where the block's vapour-fraction step divides 0 by 0 and its residuals jump
// with the least change of either phase's composition, so that no Jacobian holds there. Started
// with its liquid at the composition the gas would condense first, the phases lie apart and JAC
// is the derivative of the rows on the twin's structure at that start.
TEST_F(HtxchStart, FlashedGasSideStartsFromItsInletsWithItsPhasesApart) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"},
      {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=0", "HOTNFW=3", "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1"}, {});
  hc.generated = 0;
  hc.inlet_start = true;
  // The property calls' slopes lie some 1e-6 off their differences here (their round-off): the
  // fault sought is a jump of 1e4 and more.
  hc.rtol = 1e-4;
  hc.held_start = {{"HOT.IN.T", 250.0},          {"HOT.IN.P", 66.0},           {"HOT.IN.X(METHANE)", 0.35},
                   {"HOT.IN.X(ETHANE)", 0.22},   {"HOT.IN.X(WATER)", 0.43},    {"HOT.OUT.T", 240.0},
                   {"COLD.IN.T", 100.0},         {"COLD.OUT.T", 105.0}};
  Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_EQ(c.states.size(), 1u);
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  double apart = 0.0;
  for (int i = 1; i <= 3; ++i) {
    const std::string n = "(" + std::to_string(i) + ")";
    apart = std::max(apart, std::abs(s["HOT.FLASH.VCOMP" + n] - s["HOT.FLASH.LCOMP" + n]));
  }
  EXPECT_GT(apart, 0.1) << "the liquid starts at the gas's own composition";
  // A gas with water condenses water first: as free water, its one fraction 1, the hydrocarbon
  // liquid nearly dry.
  EXPECT_EQ(s["HOT.FLASH.WCOMP(1)"], 1.0);
  EXPECT_LT(s["HOT.FLASH.LCOMP(3)"], 0.1);
  // The gases' trace fractions in that liquid start clear of 0 by more than a difference step,
  // where the property calls' reading of a fraction below 0 as 0 leaves no slope.
  for (int i = 1; i <= 2; ++i) EXPECT_GE(s["HOT.FLASH.LCOMP(" + std::to_string(i) + ")"], 1e-3) << i;
  std::string why_not;
  qrorb::test::check_jacobian(hc, c, why_not);
}

// The same gas without free water, above its dew point (some 247 F at 66 psia) but below water's
// boiling point: the initialisation flash gives it as vapour with the liquid it would condense
// first, nearly pure water, whose gases' fractions (some 1e-5) start clear of 0 by more than a
// difference step.
TEST_F(HtxchStart, FlashedGasAboveItsDewPointStartsWithTheLiquidItWouldForm) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"},
      {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=0", "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1"}, {});
  hc.generated = 0;
  hc.inlet_start = true;
  hc.rtol = 1e-4;  // the property calls' round-off, as above
  hc.held_start = {{"HOT.IN.T", 280.0},          {"HOT.IN.P", 66.0},           {"HOT.IN.X(METHANE)", 0.35},
                   {"HOT.IN.X(ETHANE)", 0.22},   {"HOT.IN.X(WATER)", 0.43},    {"HOT.OUT.T", 270.0},
                   {"COLD.IN.T", 100.0},         {"COLD.OUT.T", 105.0}};
  Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_EQ(c.states.size(), 1u);
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  // Its fractions sum below 1 by as much as the extended fraction lies above it.
  const double water = s["HOT.FLASH.LCOMP(3)"], sum = s["HOT.FLASH.LCOMP(1)"] + s["HOT.FLASH.LCOMP(2)"] + water;
  EXPECT_NEAR(s["HOT.FLASH.VFRAC"], 2.0 - sum, 1e-9) << "the gas is one phase";
  EXPECT_GT(s["HOT.FLASH.VFRAC"], 1.0);
  EXPECT_GT(water / sum, 0.99) << "a gas with water condenses water first";
  for (int i = 1; i <= 2; ++i) EXPECT_GE(s["HOT.FLASH.LCOMP(" + std::to_string(i) + ")"], 1e-3) << i;
  std::string why_not;
  qrorb::test::check_jacobian(hc, c, why_not);
}

// The zones' own variables start as their rows give them from the profiles: every row that reads
// only the zones, the profiles' duties and temperatures, the duty, U, the area and the mean
// difference holds at the start (the zones' areas adding up to the area too: the duty is U x
// AREA x the terminal differences' log mean, and the profiles are straight in the duty), one zone
// and three, countercurrent and cocurrent, and with the correction factor's rows, whose FT the
// interval rows read (W=1 adds UA = U x AREA): the intervals' areas from the FT the start gives;
// with the zone rows' smoothing, each zone's duty the smooth maximum its row takes.
TEST_F(HtxchStart, ZoneVariablesStartAsTheirRowsGiveThemFromTheProfiles) {
  namespace ex = qrorb::test::htxch_example;
  const std::string one_zone = "ZONE=1,1,3,0,0,0,0 ZONES=0,1,1,0 HOTREF=0,1,2 COLDREF=0,1,2 ZONEREF=1 POINTREF=1";
  const std::vector<std::vector<std::string>> factors = {
      {"W=0"}, {"W=0", "FT=1"}, {"W=1", "FT=1"}, {"W=0", "ZSMOOTH=0.01"}};
  for (const std::vector<std::string>& factor : factors)
    for (const std::string flow : {"FLOW=1", "FLOW=2"})
      for (const bool three : {true, false}) {
        SCOPED_TRACE(factor.back() + " " + factor.front() + " " + flow + (three ? " three zones" : " one zone"));
        std::vector<std::string> words = ex::zone_words();
        words.erase(std::remove(words.begin(), words.end(), "W=0"), words.end());
        words.insert(words.end(), factor.begin(), factor.end());
        for (std::string& w : words)
          if (w.rfind("FLOW=", 0) == 0) w = flow;
        if (!three) {
          words.erase(std::remove_if(words.begin(), words.end(),
                                     [](const std::string& w) {
                                       return w.rfind("ZONE", 0) == 0 || w.find("REF=") != std::string::npos;
                                     }),
                      words.end());
          std::istringstream in(one_zone);
          for (std::string w; in >> w;) words.push_back(w);
        }
        Configured c = qrorb::test::configure(
            qrorb::test::word_config("t", "HTXCH", "E1", ex::kComponents, {}, words));
        ASSERT_EQ(c.errors, 0);
        LabelledState s(*c.instance, 0.5);
        const bool co = flow == "FLOW=2";
        s["HOT.IN.T"] = 100, s["HOT.OUT.T"] = 40, s["COLD.IN.T"] = 10, s["COLD.OUT.T"] = co ? 30 : 40;
        s["U"] = 40, s["AREA"] = 250;
        if (s.position("FT.N") > 0) s["FT.N"] = 1;
        for (const auto& [pos, value] : c.instance->implied_start(s.x))
          s.x[static_cast<std::size_t>(pos - 1)] = value;
        if (s.position("FT") > 0) {
          EXPECT_NE(s["FT"], 0.5) << "FT starts from the temperatures";
        }
        // Smoothed, the zones' duties add up to a little more than the duty, so that only the
        // zone duties' own rows hold at the start.
        const bool smoothed = factor.back().rfind("ZSMOOTH", 0) == 0;
        std::set<std::string> own = smoothed ? std::set<std::string>{"DUTY"} : kOwn;
        for (const std::string& l : s.labels)
          if (smoothed ? l.rfind("ZONE.DUTY(", 0) == 0 || l.find(".PROFILE.Q(") != std::string::npos
                       : l.rfind("ZONE.", 0) == 0 || l.find(".PROFILE.Q(") != std::string::npos ||
                             l.find(".PROFILE.T(") != std::string::npos)
            own.insert(l);
        const std::vector<std::size_t> rows = rows_within(*c.instance, s, own);
        EXPECT_GE(rows.size(), smoothed ? (three ? 3u : 1u) : three ? 18u : 8u);
        std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
        c.instance->residuals(s.x.data(), f.data());
        for (std::size_t r : rows) EXPECT_NEAR(f[r], 0.0, 1e-6 * (1.0 + std::abs(s["DUTY"]))) << "row " << r + 1;
      }
}

namespace {

// A gas cooled by a liquid in three zones, countercurrent, ending at the hot side's special point
// 2 and the cold side's 3 of four profile points, started as a host starts it from its inlets.
// Even duty steps would put both special points at a third of the duty (the cold side's counted
// from the other end) and the zone between them at none.
qrorb::test::HarnessConfig three_zones_from_inlets(double hot_special, double cold_special) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"},
      {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=1", "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1", "W=0", "FLOW=1",
       "ZONE=1,3,4,2,0,3,0", "ZONES=0,1,1,1;0,2,2,-1;0,3,3,2", "HOTREF=0,1,2,3", "COLDREF=0,1.5,2,3", "ZONEREF=1,2,3",
       "POINTREF=1,2,3"},
      {});
  hc.generated = 0;
  hc.inlet_start = true;
  hc.held_start = {{"HOT.IN.T", 250.0},
                   {"HOT.IN.P", 66.0},
                   {"HOT.IN.X(METHANE)", 0.35},
                   {"HOT.IN.X(ETHANE)", 0.22},
                   {"HOT.IN.X(WATER)", 0.43},
                   {"HOT.IN.FLOW", 0.57},
                   {"HOT.OUT.T", 240.0},
                   {"COLD.IN.T", 100.0},
                   {"COLD.IN.P", 63.0},
                   {"COLD.IN.X(PROPANE)", 0.5},
                   {"COLD.IN.X(NBUTANE)", 0.45},
                   {"COLD.IN.X(WATER)", 0.05},
                   {"COLD.IN.FLOW", 0.69},
                   {"COLD.OUT.T", 105.0},
                   {"U", 0.25},
                   {"AREA", 3.0},
                   {"HOT.SPECIAL1.T", hot_special},
                   {"COLD.SPECIAL1.T", cold_special}};
  return hc;
}

}  // namespace

// Each special point starts at the state its temperature gives (pressure, enthalpy and volume as
// its rows make them) and its profile point at the heat the side gives up or takes to that state,
// so that the rows that read the special state hold at the start and every zone carries heat; a
// special temperature beyond the side's outlet, whose heat the rows clip to the duty, leaves its
// profile point on the even steps, apart from the outlet's (at one duty the profile's
// interpolation has a kink).
TEST_F(HtxchStart, SpecialPointsStartAtTheHeatTheirStatesTake) {
  struct Case {
    double hot_special, cold_special;
    bool inside;
  };
  for (const Case& k : {Case{245.0, 102.0, true}, Case{150.0, 170.0, false}}) {
    SCOPED_TRACE("special points at " + std::to_string(k.hot_special) + " F and " + std::to_string(k.cold_special));
    const qrorb::test::HarnessConfig hc = three_zones_from_inlets(k.hot_special, k.cold_special);
    Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    ASSERT_EQ(c.states.size(), 1u);
    LabelledState s(*c.instance);
    s.x = c.states.front().x;
    Int errors = 0;
    const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    errors += c.instance->residuals(s.x.data(), f.data());
    ASSERT_EQ(errors, 0);
    // The special state's own row (slope 1 in its enthalpy) holds; inside, so does its point's heat.
    for (const std::string side : {"HOT", "COLD"}) {
      const auto sp = static_cast<std::size_t>(s.position(side + ".SPECIAL1.H(1)") - 1);
      std::size_t held = 0;
      for (std::size_t r = 0; r < J.size(); ++r)
        if (J[r][sp] != 0.0 && (k.inside || J[r][sp] == 1.0)) {
          ++held;
          EXPECT_NEAR(f[r], 0.0, 1e-6 * (1.0 + std::abs(s[side + ".SPECIAL1.H(1)"]))) << side << " row " << r + 1;
        }
      EXPECT_EQ(held, k.inside ? 2u : 1u) << side;
    }
    if (k.inside) {
      EXPECT_EQ(s["HOT.PROFILE.T(2)"], k.hot_special);
      EXPECT_EQ(s["COLD.PROFILE.T(3)"], k.cold_special);
      for (int j = 1; j <= 3; ++j) EXPECT_GT(s["ZONE.DUTY(" + std::to_string(j) + ")"], 0.0) << "zone " << j;
    } else {
      EXPECT_NEAR(s["HOT.PROFILE.Q(2)"], s["DUTY"] / 3.0, 1e-9 * s["DUTY"]);
      EXPECT_NEAR(s["HOT.PROFILE.T(2)"], (2.0 * s["HOT.IN.T"] + s["HOT.OUT.T"]) / 3.0, 1e-9);
    }
  }
}

// At a state where the rows clip a special point's heat (its enthalpy a generic 0.5, far below the
// inlet's), the structure a host probes still holds every argument of the point's heat row: the
// duty it clips at and the special state it reads, which a solve moves onto the unclipped branch.
TEST_F(HtxchStart, ProbedStructureHoldsTheClippedRowsArguments) {
  Configured c = qrorb::test::configure(three_zones_from_inlets(245.0, 102.0));
  ASSERT_EQ(c.errors, 0);
  LabelledState s(*c.instance, 0.5);
  s["HOT.IN.T"] = 250, s["HOT.OUT.T"] = 240, s["HOT.IN.H"] = -62000, s["HOT.IN.FLOW"] = 0.57;
  s["COLD.IN.T"] = 100, s["COLD.OUT.T"] = 105, s["COLD.IN.H"] = -67000, s["COLD.IN.FLOW"] = 0.69;
  s["DUTY"] = 100, s["HOT.PROFILE.Q(2)"] = 30;
  Int errors = 0;
  const auto entries = c.instance->probed_structure(s.x, errors);
  EXPECT_EQ(errors, 0);
  std::map<Int, std::set<std::string>> rows;
  for (const auto& [row, var] : entries) rows[row].insert(s.labels[static_cast<std::size_t>(var - 1)]);
  const bool found = std::any_of(rows.begin(), rows.end(), [](const auto& r) {
    return r.second.count("HOT.PROFILE.Q(2)") && r.second.count("HOT.SPECIAL1.H(1)") && r.second.count("DUTY");
  });
  EXPECT_TRUE(found) << "no row holds the hot special point's heat with the special state and the duty";
}

// The structure completed with the zone smoothing raised is the rows' own: it holds every
// nonzero the twin finds at the clipped state and at the start from the inlets, and no more
// entries than the rows can have (NNZ).
TEST_F(HtxchStart, CompletedStructureHoldsTheTwinsNonzerosWithinTheRowsCount) {
  Configured c = qrorb::test::configure(three_zones_from_inlets(245.0, 102.0));
  ASSERT_EQ(c.errors, 0);
  ASSERT_EQ(c.states.size(), 1u);
  LabelledState clipped(*c.instance, 0.5);
  clipped["HOT.IN.T"] = 250, clipped["HOT.OUT.T"] = 240, clipped["HOT.IN.H"] = -62000, clipped["HOT.IN.FLOW"] = 0.57;
  clipped["COLD.IN.T"] = 100, clipped["COLD.OUT.T"] = 105, clipped["COLD.IN.H"] = -67000;
  clipped["COLD.IN.FLOW"] = 0.69, clipped["DUTY"] = 100, clipped["HOT.PROFILE.Q(2)"] = 30;
  for (const std::vector<double>& x : {clipped.x, c.states.front().x}) {
    Int errors = 0;
    const auto entries = c.instance->probed_structure(x, errors);
    const std::set<std::pair<Int, Int>> probed(entries.begin(), entries.end());
    EXPECT_LE(static_cast<Int>(probed.size()), c.instance->sizes().nnz);
    const auto J = qrorb::test::twin_jacobian(*c.instance, x, errors);
    EXPECT_EQ(errors, 0);
    for (std::size_t r = 0; r < J.size(); ++r)
      for (std::size_t v = 0; v < J[r].size(); ++v)
        if (J[r][v] != 0.0) {
          EXPECT_EQ(probed.count({static_cast<Int>(r + 1), static_cast<Int>(v + 1)}), 1u)
              << "row " << r + 1 << ", " << clipped.labels[v];
        }
  }
}

namespace {

// A hot side carrying a solid (ice) behind mixed inlets: the host's start fills each inlet's
// enthalpy and volume as the rows blend them, the fluid's and the solid's at the solid's share
// (the fluid's alone would bring the side the solid's heat of melting it never had), the fluid
// the one the solid leaves (the gas without its water, as the rows call it), and the exchanger
// starts the side's solid block from its mixed inlet.
TEST_F(HtxchStart, InletsCarryingASolidHoldTheFluidsAndTheSolidsBlend) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "NHEXANE"},
      {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=1", "HOTSOLID=WATER", "HOTMIX=1", "COLD=NHEXANE", "COLDPHASE=-1"}, {});
  hc.generated = 0;
  hc.inlet_start = true;
  Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_EQ(c.states.size(), 1u);
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  const std::vector<Int>* topt = c.instance->side_thermo_options("HOT");
  ASSERT_NE(topt, nullptr);
  const std::vector<Int> ids{1, 2, 3};
  const std::vector<double> z{s["HOT.IN1.X(METHANE)"], s["HOT.IN1.X(ETHANE)"], s["HOT.IN1.X(WATER)"]};
  ASSERT_GT(z[2], 0.0);
  const double t = s["HOT.IN1.T"], p = s["HOT.IN1.P"];
  Int err = 0;
  const qrorb::kit::FluidPart gas = qrorb::kit::fluid_without_solid({3}, ids, z);
  const auto [h, v] = qrorb::kit::phase_properties(*topt, 1, ids, gas.z, t, p, err);
  const qrorb::kit::SolidBlockState ice = qrorb::kit::solid_block_state(*topt, {3}, ids, z, 1.0, t, p);
  ASSERT_EQ(err + ice.errors, 0);
  EXPECT_NEAR(s["HOT.IN1.H"], (1.0 - z[2]) * h + z[2] * ice.h, 1e-9 * std::abs(h));
  EXPECT_NEAR(s["HOT.IN1.V"], (1.0 - z[2]) * v + z[2] * ice.v, 1e-9 * std::abs(v));
  // The side's solid block as its rows make it from the side's mixed inlet.
  const std::vector<double> zm{s["HOT.IN.X(METHANE)"], s["HOT.IN.X(ETHANE)"], s["HOT.IN.X(WATER)"]};
  const qrorb::kit::SolidBlockState block =
      qrorb::kit::solid_block_state(*topt, {3}, ids, zm, s["HOT.IN.FLOW"], s["HOT.IN.T"], s["HOT.IN.P"]);
  ASSERT_EQ(block.errors, 0);
  EXPECT_DOUBLE_EQ(s["HOT.SOLID.FRAC"], zm[2]);
  EXPECT_DOUBLE_EQ(s["HOT.SOLID.FLOW"], block.flow);
  EXPECT_DOUBLE_EQ(s["HOT.SOLID.T"], s["HOT.IN.T"]);
  EXPECT_DOUBLE_EQ(s["HOT.SOLID.H"], block.h);
  EXPECT_DOUBLE_EQ(s["HOT.SOLID.SUM"], 1.0);
}

// A saturation point starts as its rows make it from the outlet a host states: its temperature the
// subcooling (code 1) or superheat (code 2) off the outlet's, the outlet's pressure, and its one
// phase's enthalpy and volume there (a flashed point's block started there, its enthalpy and
// volume the block's), so that every row holding a variable of the point holds at the start. Left
// at generic values the steps move it some 150 F at once, across the temperature where a liquid's
// root ends and its enthalpy takes the vapour's; a flashed point's block started from the inlets
// sat at their temperature, its rows off the point's.
TEST_F(HtxchStart, SaturationPointStartsAsItsRowsMakeIt) {
  for (const auto& [sat, hot_phase] : std::vector<std::pair<std::string, std::string>>{{"HOTSAT=1", "HOTPHASE=1"},
                                                                                     {"HOTSAT=2", "HOTPHASE=1"},
                                                                                     {"COLDSAT=1", "HOTPHASE=1"},
                                                                                     {"COLDSAT=2", "HOTPHASE=1"},
                                                                                     {"HOTSAT=1", "HOTPHASE=0"},
                                                                                     {"HOTSAT=2", "HOTPHASE=0"}}) {
    SCOPED_TRACE(sat + " " + hot_phase);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "t", "HTXCH", "E1", kStartComponents,
        {"HOT=METHANE,ETHANE,PROPANE", "COLD=NHEXANE", hot_phase, "COLDPHASE=-1", sat}, {});
    hc.generated = 0;
    hc.inlet_start = true;
    hc.held_start = {{"HOT.IN.T", 300.0}, {"HOT.OUT.T", 250.0}, {"COLD.IN.T", 80.0}, {"COLD.OUT.T", 120.0}};
    Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    ASSERT_EQ(c.states.size(), 1u);
    LabelledState s(*c.instance);
    s.x = c.states.front().x;
    const std::string point = sat.substr(0, sat.find("SAT")) + ".SAT.";
    Int errors = 0;
    const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
    std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
    errors += c.instance->residuals(s.x.data(), f.data());
    ASSERT_EQ(errors, 0);
    std::size_t rows = 0;
    for (const std::string word : {"T", "P", "H", "V"}) {
      const auto v = static_cast<std::size_t>(s.position(point + word) - 1);
      for (std::size_t r = 0; r < J.size(); ++r)
        if (J[r][v] != 0.0) {
          ++rows;
          EXPECT_NEAR(f[r], 0.0, 1e-9 * (1.0 + std::abs(s[point + word]))) << point + word << " row " << r + 1;
        }
    }
    EXPECT_GE(rows, 4u);
  }
}

}  // namespace

// Both sides carrying their water as a solid (ice at 0.43 of the hot gas behind one inlet mixed as
// a vapour, at 0.4 of the cold liquid) beside three zones with a special point on each side,
// started as a host starts it from its inlets: each stream and state of a side holds its fluid's
// enthalpy and volume blended with the solid's at the solid's share, as its rows blend them. The
// host's start alone gave the mixed stream and the outlets their fluid's (the mixed stream's blend
// row off by 24,908 Btu/lbmol, the outlets' by 20,962 and 24,969), and the profile spread from
// those gave a cold point's enthalpy row 5,321 and the first zone an area of -200.8.
TEST_F(HtxchStart, StreamsBesideASolidStartAtTheBlendTheirRowsAsk) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "t", "HTXCH", "E1", {"METHANE", "ETHANE", "WATER", "PROPANE", "NBUTANE"},
      {"HOT=METHANE,ETHANE,WATER", "HOTPHASE=1", "HOTSOLID=WATER", "HOTMIX=1", "HOTMIXPHASE=1",
       "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1", "COLDSOLID=WATER", "W=0", "FLOW=1", "ZONE=1,3,4,2,0,3,0",
       "ZONES=0,1,1,1;0,2,2,-1;0,3,3,2", "HOTREF=0,1,2,3", "COLDREF=0,1.5,2,3", "ZONEREF=1,2,3", "POINTREF=1,2,3"},
      {});
  hc.generated = 0;
  hc.inlet_start = true;
  hc.held_start = {{"HOT.IN1.T", 250.0},        {"HOT.IN1.P", 66.0},         {"HOT.IN1.X(METHANE)", 0.35},
                   {"HOT.IN1.X(ETHANE)", 0.22}, {"HOT.IN1.X(WATER)", 0.43},  {"HOT.IN1.FLOW", 0.57},
                   {"HOT.OUT.T", 240.0},        {"COLD.IN.T", 100.0},        {"COLD.IN.P", 63.0},
                   {"COLD.IN.X(PROPANE)", 0.3}, {"COLD.IN.X(NBUTANE)", 0.3}, {"COLD.IN.X(WATER)", 0.4},
                   {"COLD.IN.FLOW", 0.69},      {"COLD.OUT.T", 105.0},       {"U", 0.25},
                   {"AREA", 3.0},               {"HOT.SPECIAL1.T", 245.0},   {"COLD.SPECIAL1.T", 102.0}};
  Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  ASSERT_EQ(c.states.size(), 1u);
  LabelledState s(*c.instance);
  s.x = c.states.front().x;
  Int errors = 0;
  const auto J = qrorb::test::twin_jacobian(*c.instance, s.x, errors);
  std::vector<double> f(static_cast<std::size_t>(c.instance->sizes().neq));
  errors += c.instance->residuals(s.x.data(), f.data());
  ASSERT_EQ(errors, 0);
  auto holds = [&](std::size_t r, const std::string& label) {
    return J[r][static_cast<std::size_t>(s.position(label) - 1)] != 0.0;
  };
  // Each state's enthalpy whose row blends a side's solid, and the tolerance its row meets: the
  // streams' and the special states' exactly, the inner profile points' (spread in equal steps
  // between the side's ends, on which their fluid's enthalpy does not lie exactly) within a few
  // Btu/lbmol.
  const std::vector<std::pair<std::string, double>> states = {
      {"HOT.IN.H", 1e-9},          {"HOT.OUT.H", 1e-9},          {"COLD.OUT.H", 1e-9},
      {"HOT.SPECIAL1.H(1)", 1e-9}, {"COLD.SPECIAL1.H(1)", 1e-9}, {"HOT.PROFILE.H(2,1)", 1e-3},
      {"HOT.PROFILE.H(3,1)", 1e-3}, {"COLD.PROFILE.H(2,1)", 1e-3}, {"COLD.PROFILE.H(3,1)", 1e-3}};
  for (const auto& [state, tolerance] : states) {
    const std::string solid = state.substr(0, state.find('.')) + ".SOLID.FRAC";
    std::size_t rows = 0;
    for (std::size_t r = 0; r < J.size(); ++r)
      if (holds(r, state) && holds(r, solid)) {
        ++rows;
        EXPECT_NEAR(f[r], 0.0, tolerance * std::abs(s[state])) << state << " row " << r + 1;
      }
    EXPECT_EQ(rows, 1u) << state;
  }
  // The mixed stream holds the enthalpy its inlet brings: the mixing block's energy row.
  for (std::size_t r = 0; r < J.size(); ++r)
    if (holds(r, "HOT.IN1.H") && holds(r, "HOT.IN.H")) {
      EXPECT_NEAR(f[r], 0.0, 1e-9 * std::abs(s["HOT.IN.H"]));
    }
  // Every zone carries heat over an area of its own.
  for (const std::string area : {"ZONE.AREA(1)", "ZONE.AREA(2)", "ZONE.AREA(3)"}) EXPECT_GT(s[area], 0.0) << area;
}
