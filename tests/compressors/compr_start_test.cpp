// The compressor's start values: every row at the start is a number. With performance curves the
// shaft turns, so a curve in flow per speed (the polynomial's Q/N terms, a flow code per
// revolution) has a value there; every flash block is split at its state, so the phase property
// rows of a flashed mixed inlet have phases to evaluate; MODE 2's reference state starts at the
// inlet and the ideal outlet, so the head curve's slope (the ratio of the ideal enthalpy changes)
// has a denominator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compressors/compr_host.h"
#include "kit/adiabatic_end.h"
#include "kit/families.h"
#include "kit/tp_flash.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/mixing_pressures.h"

namespace qrorb::test {
namespace {

class ComprStart : public ComprHost {
 protected:
  void expect_numbers_at_start(const std::vector<std::vector<std::string>>& cases) {
    for (const auto& words : cases) {
      std::string text;
      auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "MIX=1"}, words, text);
      SCOPED_TRACE(text);
      ASSERT_NE(m, nullptr);
      std::vector<double> x(static_cast<std::size_t>(m->sizes().nvar), 0.0),
          f(static_cast<std::size_t>(m->sizes().neq));
      m->start(x);
      EXPECT_EQ(m->residuals(x.data(), f.data()), 0) << messages();
      for (std::size_t i = 0; i < f.size(); ++i) EXPECT_TRUE(std::isfinite(f[i])) << "row " << i + 1 << ": " << f[i];
    }
  }
  // The rows each labelled variable enters (those that move with it) hold at the instance's start.
  void expect_rows_hold_at_start(kit::Instance& m, LabelledState& s, const std::vector<std::string>& labels,
                                 double scale) {
    const std::size_t neq = static_cast<std::size_t>(m.sizes().neq);
    std::vector<double> f(neq), moved(neq);
    ASSERT_EQ(m.residuals(s.x.data(), f.data()), 0) << messages();
    for (const std::string& label : labels) {
      std::vector<double> y = s.x;
      const double v = s[label];
      y[static_cast<std::size_t>(s.position(label) - 1)] = v + 1e-3 * (1.0 + std::fabs(v));
      ASSERT_EQ(m.residuals(y.data(), moved.data()), 0) << messages();
      int rows = 0;
      for (std::size_t i = 0; i < neq; ++i) {
        if (moved[i] == f[i]) continue;
        ++rows;
        EXPECT_NEAR(f[i], 0.0, 1e-9 * scale) << label << ", row " << i + 1;
      }
      EXPECT_GT(rows, 0) << label;
    }
  }
};

TEST_F(ComprStart, CurvesHaveValuesAtTheStart) {
  expect_numbers_at_start({
      {"METHOD=4", "HEAD=1,1,1,0,8,0,1"},
      {"METHOD=2", "HEAD=1,1,1,0,8,0,1", "EFF=1,1,0,0,8,0,1", "LOSS=1,3"},
      {"METHOD=5", "HEAD=2,2,2,0,4,0,2", "EFF=2,3,0,0,4,0,2", "SURGE=1,1,0,0,3,0,1"},
      {"METHOD=9", "MODE=4", "REFCOND=100,50,1,0,0", "HEAD=2,2,2,0,4,0,2", "EFF=2,3,0,0,4,0,2",
       "SURGE=1,1,0,0,3,0,1"},
  });
}

TEST_F(ComprStart, FlashBlocksAndReferenceStateStarted) {
  expect_numbers_at_start({
      // The polytropic method's heat-capacity ratios over the mixed inlet's phases (Cv as Cp over
      // the property system's ratio, which a phase of no composition leaves at 0).
      {"METHOD=2", "MIXPHASE=0"},
      {"METHOD=6", "KOPT=-2", "MIXPHASE=-2", "PHASE=0"},
      // The reference state: unflashed, and flashed at both ends.
      {"METHOD=4", "MODE=2", "HEAD=1,1,1,0,8,0,1"},
      {"METHOD=8", "MODE=2", "HEAD=1,1,1,0,8,0,1", "MIXPHASE=0", "PHASE=0"},
  });
}

// The surge block starts where its rows hold: its raw value the curve's at the start's state, its
// flow from that, its margin what the flow leaves. Started at half the inlet's volume flow beside
// a table read in the corrected speed (some 500 m3/s there), the margin's row, a product of the
// margin and the surge flow, damped every step of the held solve to nothing.
TEST_F(ComprStart, SurgeBlockStartsOnItsCurve) {
  const std::string head = "HEAD=3,1,1,0,4,0,2", table = "HEADTABLE=0,1,2,1,1,0,0,2,2,0,0;0,1,2,2,1,0,0,3,1,0,0";
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"METHOD=4", "SURGE=1,1,0,0,3,0,1"},
                                             {"METHOD=4", "MODE=5", "REFCOND=288.15,101325,1,0,0", head, table,
                                              "SURGE=3,2,0,0,0,0,1", "SURGETABLE=0.1,0.2"},
                                             {"METHOD=5", "MODE=6", "REFCOND=288.15,101325,1.2,0,0", head, table,
                                              "SURGE=3,1,0,0,2,0,1", "SURGECOEF=1,1"},
                                             {"METHOD=2", "MODE=3", "REFCOND=288.15,101325,1,0,0",
                                              "SURGE=2,4,0,0,1,0,1"}}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "MIX=1"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    expect_rows_hold_at_start(*m, s, {"SURGE.RAW", "SURGE.MARGIN"},
                              1.0 + std::fabs(s["VOLFLOW"]) + std::fabs(s["SURGE.FLOW"]));
    EXPECT_NE(s["SURGE.FLOW"], 0.0);
  }
}

// The head curve's raw value starts where its target row puts it (the offset as started). Left at
// 0 beside a head of some 6e5 J/kg (a wet inlet's, with water), the raw row's curvature in the
// polynomial's flow terms weighed so heavily that the entropy-based method's damped steps stalled.
TEST_F(ComprStart, HeadCurveTargetHoldsAtTheStart) {
  start_harness_host({"METHANE", "ETHANE", "PROPANE", "WATER"});
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "METHOD=7", "MIXPHASE=0", "HEAD=1,1,1,0,8,0,1"},
           {"COMPONENTS=METHANE,ETHANE,PROPANE", "METHOD=4", "MODE=1", "HEAD=2,1,3,0,4,0,1"},
           {"COMPONENTS=METHANE,ETHANE,PROPANE", "METHOD=2", "HEAD=2,1,5,0,4,0,1"}}) {
    std::string text;
    auto m = compr_of({"MIX=1"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    expect_rows_hold_at_start(*m, s, {"HEADCRV.OFFSET"}, 1.0 + std::fabs(s["HEADCRV.RAW"]));
  }
}

// An expander (any MODE but 0) without a START word starts as an expansion: its outlet below its
// inlet in pressure and temperature, the fall it holds one its inlet gives, and the isentropic
// method's ideal change beyond the actual one. Started as a compression, a host holding the start's
// pressure change as a fall would put the outlet below zero pressure.
TEST_F(ComprStart, ExpanderStartsAsAnExpansion) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"METHOD=4", "MODE=1"}, {"METHOD=3", "MODE=7", "REFCOND=100,50,1,0,0"}, {"METHOD=2", "MODE=1"}}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "MIX=1"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    EXPECT_LT(s["OUT.P"], s["IN.P"]);
    EXPECT_LT(s["OUT.T"], s["IN.T"]);
    EXPECT_DOUBLE_EQ(s["DP"], s["IN.P"] - s["OUT.P"]);
    EXPECT_LT(s["DH"], 0.0);
    if (s.position("DH_IDEAL") != 0 && words.front() != "METHOD=2") {
      EXPECT_NEAR(s["DH"], s["EFF"] * s["DH_IDEAL"], 1e-9 * std::fabs(s["DH"]));
    }
  }
}

// The instance's own start (no START word) takes its inlet to the outlet's pressure at the start's
// efficiency of 0.75 in the form the rows give it: the ideal outlet at the inlet's entropy there,
// the outlet's enthalpy change three quarters of the ideal one where the isentropic method's rows
// take the expansion form (an expander, or METHOD 3), four thirds of it where they take the
// compression form, which the other methods' rows keep for an expander too (an expander's inlet
// at 420 K and 6 MPa let down to 2 MPa, a compressor's at 300 K and 2 MPa taken to 6 MPa). A feed
// with water (a quarter) condenses in the expansion, and the heat it gives holds a flashed outlet
// near 400 K; a liquid inlet leaves the compression barely warmer. Started at the default's 300 K
// (some 16 MJ/kmol below the expansion's enthalpy) and 420 K, the held solves of the path sections
// and of the entropy-based methods stalled.
TEST_F(ComprStart, OwnStartIsItsChangeOfPressure) {
  start_harness_host({"METHANE", "ETHANE", "PROPANE", "WATER"});
  constexpr double kExpansion = 0.75, kCompression = 1.0 / 0.75;
  struct Case {
    std::vector<std::string> words;
    kit::Int from, to;       // the inlet's and the outlet's codes (0: split by the flash)
    double share;            // the actual enthalpy change over the ideal one
    double t_low, t_high;    // where the outlet starts
  };
  for (const Case& c :
       std::vector<Case>{{{"MODE=1", "METHOD=4", "PHASE=0"}, 1, 0, kExpansion, 390.0, 420.0},
                         {{"MODE=1", "METHOD=9", "PHASE=0"}, 1, 0, kCompression, 380.0, 420.0},
                         {{"MODE=1", "METHOD=10", "PHASE=3"}, 1, 0, kCompression, 380.0, 420.0},
                         {{"MODE=1", "METHOD=4", "PHASE=1"}, 1, 1, kExpansion, 300.0, 390.0},
                         {{"MODE=1", "METHOD=7", "PHASE=1"}, 1, 1, kCompression, 300.0, 390.0},
                         {{"MODE=1", "METHOD=2", "PHASE=1"}, 1, 1, kCompression, 300.0, 390.0},
                         {{"METHOD=5", "MIXPHASE=-1"}, -1, 1, kCompression, 300.0, 310.0},
                         {{"METHOD=7", "MIXPHASE=-1", "PHASE=-1"}, -1, -1, kCompression, 300.0, 310.0},
                         {{"METHOD=4"}, 1, 1, kCompression, 370.0, 450.0},
                         {{"METHOD=3"}, 1, 1, kExpansion, 300.0, 450.0}}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIX=1"}, c.words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    const bool expander = c.words.front() == "MODE=1";
    const double tin = s["IN.T"], pin = s["IN.P"], pout = s["OUT.P"];
    EXPECT_EQ(tin, expander ? 420.0 : 300.0);
    EXPECT_EQ(pin, expander ? 6e6 : 2e6);
    EXPECT_EQ(pout, expander ? 2e6 : 6e6);
    const std::vector<double> z(4, 0.25);
    kit::Int err = 0;
    // The stream's enthalpy and entropy at t, p, as `code` gives it.
    auto props = [&](kit::Int code, double t, double p) {
      return kit::stream_enthalpy_entropy(*m->thermo_options(), {1, 2, 3, 4}, z, code, t, p, err);
    };
    const auto [h_in, s_in] = props(c.from, tin, pin);
    // The ideal outlet's temperature: the one at which the outlet has the inlet's entropy, found
    // here by halving between 250 K and 500 K.
    double lo = 250.0, hi = 500.0;
    for (int i = 0; i < 60; ++i) {
      const double mid = 0.5 * (lo + hi);
      (props(c.to, mid, pout).second < s_in ? lo : hi) = mid;
    }
    const double h_ideal = props(c.to, lo, pout).first, h_out = props(c.to, s["OUT.T"], pout).first;
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(h_out - h_in, c.share * (h_ideal - h_in), 1e-3 * std::fabs(h_ideal - h_in));
    if (s.position("ISEN.T") != 0) {
      EXPECT_NEAR(s["ISEN.T"], lo, 1e-3);
    }
    EXPECT_GT(s["OUT.T"], c.t_low);
    EXPECT_LT(s["OUT.T"], c.t_high);
    if (c.to == 0) {
      EXPECT_GT(s["OUT.FLASH.VFRAC"], 0.0);
      EXPECT_LT(s["OUT.FLASH.VFRAC"], 1.0);
    }
  }
}

// The isentropic outlet starts at its own state at the outlet's pressure, above the inlet in
// temperature: beyond the outlet where the rows take the compression form (the actual rise the
// ideal one over the efficiency), short of it in METHOD 3's expansion form (the actual rise the
// ideal one times the efficiency); its enthalpy (and the entropy-based methods' molar volume) the
// vapour's there. Left at 0, the first steps of the entropy-based methods went to a root of its
// enthalpy row below zero kelvin.
TEST_F(ComprStart, IsentropicOutletStartedAtItsState) {
  for (const char* method : {"METHOD=3", "METHOD=4", "METHOD=5", "METHOD=7"}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "MIX=1"}, {method}, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    const bool expansion_form = std::string(method) == "METHOD=3";
    EXPECT_GT(s["ISEN.T"], s["IN.T"]);
    EXPECT_GT(s["ISEN.H"], s["IN.H"]);
    EXPECT_EQ(s["ISEN.T"] < s["OUT.T"], !expansion_form);
    EXPECT_EQ(s["ISEN.H"] < s["OUT.H"], !expansion_form);
    // Colder than the outlet at its pressure: denser.
    if (s.position("ISEN.V") != 0) {
      EXPECT_GT(s["ISEN.V"], 0.0);
      EXPECT_LT(s["ISEN.V"], s["OUT.V"]);
    }
  }
}

// Several mixed inlets start apart in pressure, the first the lowest, the mixed stream at the
// first's and each inlet's pressure drop what the mixing rows give. At one pressure every
// difference step of the smoothed minimum of theirs straddles its kink.
TEST_F(ComprStart, MixedInletsStartApartInPressure) {
  for (const char* mode : {"MODE=0", "MODE=1"}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "METHOD=4"}, {"MIX=3", mode}, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    EXPECT_EQ(s["IN.P"], s["IN1.P"]);
    EXPECT_LT(s["IN1.P"], s["IN2.P"]);
    EXPECT_LT(s["IN2.P"], s["IN3.P"]);
    for (const char* k : {"1", "2", "3"})
      EXPECT_DOUBLE_EQ(s[std::string("IN") + k + ".DP"], s[std::string("IN") + k + ".P"] - s["IN.P"]) << k;
    EXPECT_EQ(s["PMIN"], s["IN1.P"]);
  }
}

// A host's start from the feeds puts the mixing block's pressure minimum and its drop to the mixed
// stream where their rows hold, the least feed pressure not the first's: the instance's own start
// (above) knows nothing of the feeds a case gives.
TEST_F(ComprStart, MixedInletsPressureMinimumStartsAsItsRowsGiveItFromTheFeeds) {
  const double pressures[] = {6e5, 5e5, 5.5e5};  // Pa
  for (int mix : {2, 3}) {
    SCOPED_TRACE(mix);
    HarnessConfig hc = word_config("mixed_pressures", "COMPR", "C1", {"METHANE", "ETHANE", "PROPANE"},
                                   {"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=" + std::to_string(mix)}, {});
    hc.inlet_start = true;
    hc.generated = 0;
    for (int k = 1; k <= mix; ++k) {
      const std::string in = "IN" + std::to_string(k);
      hc.held_start.insert(hc.held_start.end(), {{in + ".FLOW", 1.0},
                                                 {in + ".T", 300.0},
                                                 {in + ".P", pressures[k - 1]},
                                                 {in + ".X(METHANE)", 0.9},
                                                 {in + ".X(ETHANE)", 0.07},
                                                 {in + ".X(PROPANE)", 0.03}});
    }
    Configured c = configure(hc);
    ASSERT_EQ(c.errors, 0);
    expect_mixing_pressures_meet_their_rows(*c.instance, c.states.front().x);
  }
}

// Every flash block starts from the initialisation flash of the stream it describes: an expander
// let down into two phases splits its outlet's block as the flash does, every phase at the
// block's stream's state with the property system's fugacity coefficients, so each component's
// equilibrium row holds at the start. Phases left equal (or, the inner boundaries of the path
// sections, at zeros) leave the split where no row moves with it: the twin's structure there
// missed entries a host's probe finds, and the held solves turned singular.
TEST_F(ComprStart, FlashBlocksStartFromTheirStreamsFlash) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"METHOD=4", "PHASE=0", "MODE=1", "START=320,6e6,260,2e6"},
           {"METHOD=9", "PHASE=0", "MODE=1", "NPOINT=2", "START=320,6e6,260,2e6"},
           {"METHOD=8", "PHASE=0", "MODE=2", "HEAD=1,1,1,0,8,0,1", "START=320,6e6,260,2e6"}}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    // The outlet splits where the flash splits it, its enthalpy its phases'.
    EXPECT_GT(s["OUT.FLASH.VFRAC"], 0.05);
    EXPECT_LT(s["OUT.FLASH.VFRAC"], 0.95);
    const double vf = s["OUT.FLASH.VFRAC"];
    EXPECT_NEAR(s["OUT.H"], vf * s["OUT.FLASH.VENTH"] + (1.0 - vf) * s["OUT.FLASH.LENTH"], 1e-6 * std::fabs(s["OUT.H"]));
    int blocks = 0;
    for (const std::string& label : m->labels()) {
      const std::string tail = "FLASH.VTEMP";
      if (label.size() < tail.size() || label.compare(label.size() - tail.size(), tail.size(), tail) != 0) continue;
      const std::string b = label.substr(0, label.size() - 5);
      SCOPED_TRACE(b);
      ++blocks;
      EXPECT_GT(s[b + "VTEMP"], 0.0);
      EXPECT_EQ(s[b + "VTEMP"], s[b + "LTEMP"]);
      EXPECT_EQ(s[b + "VPRES"], s[b + "LPRES"]);
      EXPECT_GT(s[b + "VFRAC"], 0.0);
      EXPECT_LT(s[b + "VFRAC"], 1.0);
      // A stream of one phase at its state: the flash gives both slots one set of fugacity
      // coefficients (one root), and its phases start apart in composition.
      bool one_root = true;
      for (const char* k : {"(1)", "(2)", "(3)"}) one_root = one_root && s[b + "VFUGC" + k] == s[b + "LFUGC" + k];
      for (const char* k : {"(1)", "(2)", "(3)"}) {
        EXPECT_NE(s[b + "VFUGC" + k], 1.0) << k;
        if (one_root) {
          EXPECT_NE(s[b + "VCOMP" + k], s[b + "LCOMP" + k]) << k;
          continue;
        }
        // Equal fugacities where the flash splits the stream.
        EXPECT_NEAR(s[b + "VCOMP" + k] * s[b + "VFUGC" + k], s[b + "LCOMP" + k] * s[b + "LFUGC" + k],
                    1e-4 * s[b + "VCOMP" + k] * s[b + "VFUGC" + k])
            << k;
      }
    }
    EXPECT_GE(blocks, 2);
  }
}

// An expander let down from 60 bar and 300 K to 10 bar and 240 K, where the start's outlet and
// isentropic outlet are each one phase (vapour): each flash block's phases start apart in
// composition, so its component balances move with its split, and the isentropic outlet's phase
// entropies start at the inlet's. Left equal, the split and the phase flows moved together
// without changing any row and the held solve was singular at its first step; the phase
// entropies were left at 0. A phase the stream lacks takes the composition the host's flash forms first.
TEST_F(ComprStart, OnePhaseFlashBlocksStartApartInComposition) {
  std::string text;
  auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.7,0.15,0.15", "MIX=1"},
                    {"METHOD=4", "MODE=1", "PHASE=0", "START=300,6e6,240,1e6"}, text);
  ASSERT_NE(m, nullptr);
  LabelledState s(*m);
  m->start(s.x);
  for (const std::string b : {"OUT.FLASH.", "ISEN.FLASH."}) {
    SCOPED_TRACE(b);
    double spread = 0.0;
    for (const char* k : {"(1)", "(2)", "(3)"}) spread += std::fabs(s[b + "VCOMP" + k] - s[b + "LCOMP" + k]);
    EXPECT_GT(spread, 0.1);
    EXPECT_GT(s[b + "VCOMP(1)"], s[b + "LCOMP(1)"]);  // the vapour the richer in methane
    EXPECT_GT(s[b + "VFRAC"], 0.0);
    EXPECT_LT(s[b + "VFRAC"], 1.0);
  }
  // The ideal outlet's liquid is the one the host's flash forms first from that vapour.
  qrorb::kit::Int err = 0;
  const auto host = qrorb::kit::tp_flash(*m->thermo_options(), {1, 2, 3}, {0.7, 0.15, 0.15}, s["ISEN.FLASH.VTEMP"],
                                         s["ISEN.FLASH.VPRES"], err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(host.phase, 1);
  ASSERT_EQ(host.incipient.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(s["ISEN.FLASH.LCOMP(" + std::to_string(i + 1) + ")"], host.incipient[static_cast<std::size_t>(i)],
                1e-12);
  EXPECT_NE(s["S_IN"], 0.0);
  for (const char* k : {"(1)", "(2)"}) EXPECT_EQ(s[std::string("ISEN.S.PHASE") + k], s["S_IN"]) << k;
}

// Every phase entropy a flashed stream's entropy row reads starts at the stream's (the inlet's,
// which the ideal outlet and the reference state's outlet keep): the mixed inlet's, the
// isentropic outlet's and the reference state's outlet's. Left at 0 they were far from every
// root and a host listed them as started without a value.
TEST_F(ComprStart, PhaseEntropiesStartAtTheStreams) {
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"METHOD=4", "PHASE=0", "MIXPHASE=0"}, {"METHOD=5", "PHASE=0", "MIXPHASE=0"},
           {"METHOD=8", "MODE=2", "HEAD=1,1,1,0,8,0,1", "PHASE=0", "MIXPHASE=0"}}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1", "START=300,6e6,240,1e6"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    const double inlet = s.position("S_IN") != 0 ? s["S_IN"] : s["REF.S_IN"];
    EXPECT_NE(inlet, 0.0);
    int phases = 0;
    for (const std::string& label : m->labels()) {
      // A flashed mixed inlet's phase entropies (S_IN.PHASE) start each at its own phase's, the
      // inlet's entropy their mixture (FlashedMixedInletsInletsStartAtItsSplitState).
      const bool entropy = label.find("S.PHASE(") != std::string::npos ||
                           label.find("S_OUT.PHASE(") != std::string::npos;
      if (!entropy) continue;
      ++phases;
      EXPECT_EQ(s[label], inlet) << label;
    }
    EXPECT_GE(phases, 2);
  }
}

// A flashed mixed inlet of gas and water at 300 K and 2 MPa splits there, the water mostly
// liquid: its inlets start at the enthalpy and molar volume of that split state, so that their
// mixing gives the start's temperature, and its phase entropies each at its phase's, the inlet's
// entropy their mixture. Left at the vapour's enthalpy there the inlets mixed to a stream near
// 400 K, far from where its flash block started, and the held solves of the polytropic,
// entropy-based and path-section methods stalled on the way.
TEST_F(ComprStart, FlashedMixedInletsInletsStartAtItsSplitState) {
  start_harness_host({"METHANE", "ETHANE", "PROPANE", "WATER"});
  for (const std::vector<std::string>& words :
       std::vector<std::vector<std::string>>{{"METHOD=2", "MIX=1"}, {"METHOD=2", "MIX=2"}, {"METHOD=5", "MIX=1"}}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE,WATER", "MIXPHASE=0"}, words, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    EXPECT_EQ(s["IN.T"], 300.0);
    for (const std::string k : {"IN1.", "IN2."}) {
      if (s.position(k + "H") == 0) continue;
      EXPECT_EQ(s[k + "H"], s["IN.H"]) << k;
      EXPECT_EQ(s[k + "V"], s["IN.V"]) << k;
    }
    if (s.position("S_IN") == 0) continue;
    // The phases' entropies apart (the vapour's and the water-rich liquid's), the inlet's between.
    const double a = s["S_IN.PHASE(1)"], b = s["S_IN.PHASE(2)"];
    EXPECT_GT(std::fabs(a - b), 1000.0);
    EXPECT_GT(s["S_IN"], std::min(a, b));
    EXPECT_LT(s["S_IN"], std::max(a, b));
    EXPECT_EQ(s["ISEN.S"], s["S_IN"]);
  }
}

// The surge curve's flow starts away from 0, its margin to match: at a surge flow of 0 the
// margin's row (margin times surge flow) does not move with the margin, and a held solve is
// singular from its first step.
TEST_F(ComprStart, SurgeFlowAndMarginStartTogether) {
  for (const char* surge : {"SURGE=1,1,0,0,3,0,1", "SURGE=2,4,0,0,1,0,1"}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1"}, {"METHOD=4", surge}, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    EXPECT_GT(s["SURGE.FLOW"], 0.0);
    EXPECT_NEAR(s["SURGE.MARGIN"] * s["SURGE.FLOW"], 100.0 * (s["VOLFLOW"] - s["SURGE.FLOW"]),
                1e-9 * (s["VOLFLOW"] + s["SURGE.FLOW"]));
  }
}

// A START word is taken as given, in either mode.
TEST_F(ComprStart, StartWordTakenAsGiven) {
  for (const char* mode : {"MODE=0", "MODE=1"}) {
    std::string text;
    auto m = compr_of({"COMPONENTS=METHANE,ETHANE,PROPANE", "MIX=1"}, {mode, "START=310,3e6,400,5e6"}, text);
    SCOPED_TRACE(text);
    ASSERT_NE(m, nullptr);
    LabelledState s(*m);
    m->start(s.x);
    EXPECT_EQ(s["IN.T"], 310.0);
    EXPECT_EQ(s["IN.P"], 3e6);
    EXPECT_EQ(s["OUT.T"], 400.0);
    EXPECT_EQ(s["OUT.P"], 5e6);
  }
}

}  // namespace
}  // namespace qrorb::test
