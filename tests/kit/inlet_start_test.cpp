// Start values from an instance's inlets for the variables a case leaves without one: outlets and
// flash blocks from a flash of the mixed inlets (kit/inlet_start.h), instances connected started
// in turn, the instance's own start and the case's values kept, and the variables left at 0
// named (kit/flowsheet_start.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "kit/flowsheet_start.h"
#include "kit/inlet_fill.h"
#include "kit/inlet_start.h"
#include "kit/stream_properties.h"
#include "kit/tp_flash.h"
#include "models/common/liquid_beside_free_water.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Flowsheet;
using qrorb::kit::Int;
using qrorb::kit::Member;

struct Feed {
  double flow, t, p;
  std::vector<double> z;
};

class InletStart : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Identifiers 1 to 6 in this order.
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "METHANE", "ETHANE", "NHEXANE"});
  }

  Member& add(const std::string& type, const std::string& name, const std::vector<std::string>& words) {
    Int errors = 0;
    auto m = qrorb::kit::make({type, name, "", qrorb::kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, 0) << type;
    return sheet.add(std::move(m));
  }

  // A stream as a case's stream statement gives it: flow, T, P, fractions, and its enthalpy and
  // molar volume as a host fills it (kit/inlet_fill.h; a further substream a solid's, at the
  // solid's call its rows make).
  static void give(Member& m, const std::string& stream, const Feed& f, Int substream = 1) {
    for (const qrorb::kit::Stream& s : m.instance->streams()) {
      if (s.name != stream || s.substream != substream) continue;
      auto set = [&m](Int pos, double v) {
        m.x[static_cast<std::size_t>(pos - 1)] = v;
        m.given[static_cast<std::size_t>(pos - 1)] = true;
      };
      set(s.flow, f.flow), set(s.temp, f.t), set(s.pres, f.p);
      for (std::size_t i = 0; i < f.z.size(); ++i) set(s.comp + static_cast<Int>(i), f.z[i]);
      Int err = 0;
      const std::vector<Int>& opt = *qrorb::kit::fill_options(*m.instance, s);
      const auto [h, v] =
          qrorb::kit::fill_properties(opt, qrorb::kit::fill_code(s), s.ids, f.z, f.t, f.p, s.solid, err, s.solid_apart);
      EXPECT_EQ(err, 0);
      if (s.enth > 0) set(s.enth, h);
      if (s.mvol > 0) set(s.mvol, v);
      return;
    }
    ADD_FAILURE() << "no stream " << stream;
  }

  // The rule's values for a member at its own values, by label.
  static std::map<std::string, double> started(Member& m) {
    std::map<std::string, double> out;
    for (const auto& [pos, v] : qrorb::kit::inlet_start(*m.instance, m.labels, m.units, m.x, m.given))
      out[m.labels[static_cast<std::size_t>(pos - 1)]] = v;
    return out;
  }

  // Variables held by label, in a stacked system.
  static void hold(Flowsheet::Stacked& s, const std::vector<std::string>& labels) {
    for (const std::string& l : labels) {
      const auto at = std::find(s.system.var_labels.begin(), s.system.var_labels.end(), l);
      ASSERT_NE(at, s.system.var_labels.end()) << l;
      s.system.fixed[static_cast<std::size_t>(at - s.system.var_labels.begin())] = true;
    }
  }

  Flowsheet sheet;
};

// A flash drum given its feed alone, its phases its outlets or (with entrainment) a block of their
// own: its flash block and its phase outlets from the feed's flash at the feed's state, at
// equilibrium there; from these values the drum solves, from zeros it is singular.
TEST_F(InletStart, FlashBlockAndPhaseOutletsFromTheFeedsFlash) {
  for (const bool entrained : {false, true}) {
    SCOPED_TRACE(entrained ? "entrainment" : "phases as outlets");
    Flowsheet one;
    Int errors = 0;
    std::vector<std::string> words = {"COMPONENTS=BENZENE,TOLUENE,PROPANE"};
    if (entrained) words.push_back("ENT_L_IN_V=1");
    Member& fe = one.add(qrorb::kit::make({"FLASHENT", "FE1", "", qrorb::kit::Options::parse(words)}, errors));
    ASSERT_EQ(errors, 0);
    const Feed feed{10.0, 150.0, 60.0, {0.4, 0.3, 0.3}};
    give(fe, "IN1", feed);
    const std::map<std::string, double> v = started(fe);
    Int err = 0;
    const std::vector<Int> ids{1, 2, 3};
    const qrorb::kit::TpSplit split = qrorb::kit::tp_flash(*fe.instance->thermo_options(), ids, feed.z, 150.0, 60.0,
                                                           err);
    ASSERT_EQ(err, 0);
    ASSERT_EQ(split.phase, 0);
    EXPECT_NEAR(v.at("FLASH.VFRAC"), split.vfrac, 1e-5);
    EXPECT_NEAR(v.at("VAP.FLOW"), 10.0 * split.vfrac, 1e-4);
    EXPECT_NEAR(v.at("LIQ.FLOW"), 10.0 * (1.0 - split.vfrac), 1e-4);
    // A block of its own has phase flows and compositions besides the outlets'.
    ASSERT_EQ(v.count("FLASH.VMOLE"), entrained ? 1u : 0u);
    if (entrained) {
      EXPECT_NEAR(v.at("FLASH.VMOLE"), 10.0 * split.vfrac, 1e-4);
      EXPECT_NEAR(v.at("FLASH.LMOLE"), 10.0 * (1.0 - split.vfrac), 1e-4);
      for (const char* w : {"FLASH.VTEMP", "FLASH.LTEMP"}) EXPECT_EQ(v.at(w), 150.0) << w;
      for (const char* w : {"FLASH.VPRES", "FLASH.LPRES"}) EXPECT_EQ(v.at(w), 60.0) << w;
      // Each phase's enthalpy and molar volume as its own property call gives them.
      const std::vector<Int>& opt = *fe.instance->thermo_options();
      std::vector<double> y(3), x(3);
      for (std::size_t i = 0; i < 3; ++i) {
        y[i] = v.at("FLASH.VCOMP(" + std::to_string(i + 1) + ")");
        x[i] = v.at("FLASH.LCOMP(" + std::to_string(i + 1) + ")");
      }
      const auto [hv, vv] = qrorb::kit::phase_properties(opt, 1, ids, y, 150.0, 60.0, err);
      const auto [hl, vl] = qrorb::kit::phase_properties(opt, -1, ids, x, 150.0, 60.0, err);
      EXPECT_NEAR(v.at("FLASH.VENTH"), hv, 1e-9 * std::abs(hv));
      EXPECT_NEAR(v.at("FLASH.VMVOL"), vv, 1e-9 * vv);
      EXPECT_NEAR(v.at("FLASH.LENTH"), hl, 1e-9 * std::abs(hl));
      EXPECT_NEAR(v.at("FLASH.LMVOL"), vl, 1e-9 * vl);
    }
    const char* const names[] = {"BENZENE", "TOLUENE", "PROPANE"};
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      // The block's slots from the library's initialisation flash, which meets the host's to its
      // tolerance; the phases at equilibrium there.
      const double y = entrained ? v.at("FLASH.VCOMP(" + n + ")") : v.at(std::string("VAP.X(") + names[i] + ")");
      const double x = entrained ? v.at("FLASH.LCOMP(" + n + ")") : v.at(std::string("LIQ.X(") + names[i] + ")");
      EXPECT_NEAR(y, split.y[i], 1e-5);
      EXPECT_NEAR(x, split.x[i], 1e-5);
      EXPECT_NEAR(x * v.at("FLASH.LFUGC(" + n + ")"), y * v.at("FLASH.VFUGC(" + n + ")"), 1e-5 * y);
      // The phase outlets from the host's flash.
      EXPECT_NEAR(v.at(std::string("VAP.X(") + names[i] + ")"), split.y[i], entrained ? 1e-15 : 1e-5);
      EXPECT_NEAR(v.at(std::string("LIQ.X(") + names[i] + ")"), split.x[i], entrained ? 1e-15 : 1e-5);
    }
    for (const char* w : {"VAP.T", "LIQ.T"}) EXPECT_EQ(v.at(w), 150.0) << w;
    for (const char* w : {"VAP.P", "LIQ.P"}) EXPECT_EQ(v.at(w), 60.0) << w;
    EXPECT_EQ(v.at("FLASH.VSUM"), 1.0);
    // The case's values untouched.
    for (const auto& [label, value] : v) EXPECT_NE(label.rfind("IN1.", 0), 0u) << label;

    for (const bool start : {false, true}) {
      Flowsheet::Stacked s = one.stack({&fe});
      hold(s, {"FE1.IN1.FLOW", "FE1.IN1.T", "FE1.IN1.P", "FE1.IN1.X(BENZENE)", "FE1.IN1.X(TOLUENE)",
               "FE1.IN1.X(PROPANE)"});
      if (entrained) hold(s, {"FE1.FLASH.ENT_L_IN_V"});
      std::vector<double> x = s.x;
      if (start) qrorb::kit::start_solve(s, x);
      const qrorb::host::NewtonResult r = qrorb::host::solve_newton(s.system, x);
      if (start) {
        EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
        EXPECT_LE(r.iterations, 4);
      } else {
        EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::singular);
      }
    }
  }
}

// A feed of one phase with a stated fraction entrained into the other phase's outlet: that outlet,
// which the feed's flash leaves empty, starts with the entrained part (its rows are its flow
// times each mole fraction: from a flow of 0 no row fixes its composition, singular at the start),
// the other outlet with what is left; from there the drum solves (one case of each mode solved:
// each solve costs the sanitised build about half a second). A mode below 0 carries the whole
// phase over, so the outlet it fills is the only one and starts with the whole feed; a fraction
// stated out of that outlet towards the phase with no outlet carries nothing.
TEST_F(InletStart, PhaseOutletFilledByAnEntrainedFractionStartsWithIt) {
  struct Case {
    const char* word;
    int mode;
    double fraction;  // the stated fraction (mode 1); the whole phase below 0
    Feed feed;
    const char* filled;  // the outlet the fraction fills
    const char* left;    // the phase's own outlet (none where the whole phase goes over)
    bool solve;
    const char* out_of_filled = nullptr;  // a word entraining from the filled outlet, at 0.5
  };
  const Case cases[] = {
      {"ENT_L_IN_V", 1, 0.05, {10.0, 100.0, 60.0, {0.5, 0.5, 0.0}}, "VAP", "LIQ", true},
      {"ENT_L_IN_V", 1, 1.0, {10.0, 100.0, 60.0, {0.5, 0.5, 0.0}}, "VAP", "LIQ", false},
      {"ENT_V_IN_L", 1, 0.1, {10.0, 250.0, 60.0, {0.05, 0.05, 0.9}}, "LIQ", "VAP", false},
      {"ENT_L_IN_V", -1, 1.0, {10.0, 100.0, 60.0, {0.5, 0.5, 0.0}}, "VAP", nullptr, true},
      {"ENT_V_IN_L", -1, 1.0, {10.0, 250.0, 60.0, {0.05, 0.05, 0.9}}, "LIQ", nullptr, false},
      {"ENT_L_IN_V", -1, 1.0, {10.0, 100.0, 60.0, {0.3, 0.3, 0.4}}, "VAP", nullptr, false, "ENT_V_IN_L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.word) + "=" + std::to_string(c.mode) + " " + std::to_string(c.fraction));
    Flowsheet one;
    Int errors = 0;
    std::vector<std::string> words = {"COMPONENTS=BENZENE,TOLUENE,PROPANE", std::string(c.word) + "=" + std::to_string(c.mode)};
    if (c.out_of_filled != nullptr) words.push_back(std::string(c.out_of_filled) + "=1");
    Member& fe = one.add(qrorb::kit::make({"FLASHENT", "FE1", "", qrorb::kit::Options::parse(words)}, errors));
    ASSERT_EQ(errors, 0);
    give(fe, "IN1", c.feed);
    std::vector<std::string> held = {"FE1.IN1.FLOW",       "FE1.IN1.T",          "FE1.IN1.P",
                                     "FE1.IN1.X(BENZENE)", "FE1.IN1.X(TOLUENE)", "FE1.IN1.X(PROPANE)"};
    const std::string fraction = std::string("FLASH.") + c.word;
    const auto at = std::find(fe.labels.begin(), fe.labels.end(), fraction);
    if (c.mode > 0) {
      ASSERT_NE(at, fe.labels.end());
      const auto pos = static_cast<std::size_t>(at - fe.labels.begin());
      fe.x[pos] = c.fraction, fe.given[pos] = true;
      held.push_back("FE1." + fraction);
    } else {
      EXPECT_EQ(at, fe.labels.end());
    }
    if (c.out_of_filled != nullptr) {
      const auto out = std::find(fe.labels.begin(), fe.labels.end(), std::string("FLASH.") + c.out_of_filled);
      ASSERT_NE(out, fe.labels.end());
      const auto pos = static_cast<std::size_t>(out - fe.labels.begin());
      fe.x[pos] = 0.5, fe.given[pos] = true;
    }
    const std::map<std::string, double> v = started(fe);
    const std::string filled = c.filled;
    EXPECT_NEAR(v.at(filled + ".FLOW"), c.fraction * 10.0, 1e-9);
    if (c.left != nullptr)
      EXPECT_NEAR(v.at(std::string(c.left) + ".FLOW"), (1.0 - c.fraction) * 10.0, 1e-9);
    else
      EXPECT_EQ(v.count(std::string(c.filled[0] == 'V' ? "LIQ" : "VAP") + ".FLOW"), 0u);
    const char* const names[] = {"BENZENE", "TOLUENE", "PROPANE"};
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(v.at(filled + ".X(" + names[i] + ")"), c.feed.z[i], 1e-12) << names[i];
    if (!c.solve) continue;

    Flowsheet::Stacked s = one.stack({&fe});
    hold(s, held);
    std::vector<double> x = s.x;
    qrorb::kit::start_solve(s, x);
    const qrorb::host::NewtonResult r = qrorb::host::solve_newton(s.system, x);
    EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  }
}

// Three phases in the clipped and complementarity forms: the water-rich liquid's slot starts as
// the feed's water with the aromatics dissolved in it, the liquid as the aromatics, and the drum
// solves from there to three phases apart (from a slot left near the liquid the two liquids' rows
// fall on their trivial solution, one liquid twice).
TEST_F(InletStart, WaterRichLiquidOfThreePhasesStartsApartFromTheLiquid) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  for (const char* form : {"FORM=CLIPPED", "FORM=COMPLEMENTARITY"}) {
    SCOPED_TRACE(form);
    Flowsheet one;
    Int errors = 0;
    Member& fe = one.add(qrorb::kit::make(
        {"FLASHENT", "FE1", "", qrorb::kit::Options::parse({"COMPONENTS=BENZENE,TOLUENE,WATER", "PHASE=3", form})},
        errors));
    ASSERT_EQ(errors, 0);
    give(fe, "IN1", {10.0, 170.0, 15.0, {0.3, 0.2, 0.5}});
    const std::map<std::string, double> v = started(fe);
    // Nothing entrained: the phase slots are the outlets VAP, LIQ and WAT.
    ASSERT_EQ(v.count("WAT.X(WATER)"), 1u);
    EXPECT_GT(v.at("WAT.X(WATER)"), 0.99);
    EXPECT_LT(v.at("LIQ.X(WATER)"), 0.5);
    EXPECT_GT(v.at("WAT.FLOW"), 1.0);
    EXPECT_NEAR(v.at("VAP.FLOW") + v.at("LIQ.FLOW") + v.at("WAT.FLOW"), 10.0, 1e-9);
    // The fractions' closing row: the vapour's share is its clipped fraction (a vapour absent,
    // its fraction below 0 in the clipped form, leaves the feed to the liquids).
    EXPECT_NEAR(std::max(v.at("FLASH.VFRAC"), 0.0) + v.at("FLASH.LFRAC") + v.at("FLASH.WFRAC"), 1.0, 1e-12);
    // The phases at their flows hold the feed (0.3, 0.2, 0.5 of 10).
    const std::map<std::string, double> feed{{"BENZENE", 3.0}, {"TOLUENE", 2.0}, {"WATER", 5.0}};
    for (const auto& [n, held] : feed) {
      double sum = 0.0;
      for (const std::string phase : {"VAP", "LIQ", "WAT"}) sum += v.at(phase + ".FLOW") * v.at(phase + ".X(" + n + ")");
      EXPECT_NEAR(sum, held, 1e-6) << n;
    }
    // The two liquids near equilibrium: each component's fugacity in them within some per cent.
    for (const std::string n : {"BENZENE", "TOLUENE", "WATER"}) {
      const std::string i = n == "BENZENE" ? "(1)" : (n == "TOLUENE" ? "(2)" : "(3)");
      const double liquid = v.at("LIQ.X(" + n + ")") * v.at("FLASH.LFUGC" + i);
      EXPECT_NEAR(v.at("WAT.X(" + n + ")") * v.at("FLASH.WFUGC" + i), liquid, 0.05 * liquid) << n;
    }

    Flowsheet::Stacked s = one.stack({&fe});
    hold(s, {"FE1.IN1.FLOW", "FE1.IN1.T", "FE1.IN1.P", "FE1.IN1.X(BENZENE)", "FE1.IN1.X(TOLUENE)",
             "FE1.IN1.X(WATER)"});
    std::vector<double> x = s.x;
    qrorb::kit::start_solve(s, x);
    const qrorb::host::NewtonResult r = qrorb::host::solve_newton(s.system, x);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    auto value = [&](const std::string& label) {
      const auto at = std::find(s.system.var_labels.begin(), s.system.var_labels.end(), "FE1." + label);
      EXPECT_NE(at, s.system.var_labels.end()) << label;
      return at == s.system.var_labels.end() ? 0.0 : x[static_cast<std::size_t>(at - s.system.var_labels.begin())];
    };
    EXPECT_GT(value("WAT.X(WATER)"), 0.99);
    EXPECT_LT(value("LIQ.X(WATER)"), 0.5);
    EXPECT_GT(value("FLASH.WFRAC"), 0.1);
  }
}

// Free water beside a liquid (a block without a vapour split: its liquid's share is its split) or
// beside a vapour and a liquid: the block starts from the feed's flash at its own code with the
// feed's water apart in the free-water slot, not left unstarted (a liquid's block was found by no
// vapour split, and neither block's free water by its water's place).
TEST_F(InletStart, FreeWaterStartsApartFromTheLiquid) {
  qrorb::test::start_harness_host({"METHANE", "WATER", "PROPANE", "NBUTANE"});
  for (const char* phase : {"COLDPHASE=-1", "COLDPHASE=0"}) {
    SCOPED_TRACE(phase);
    Flowsheet one;
    Int errors = 0;
    Member& hx = one.add(qrorb::kit::make({"HTXCH", "E1", "",
                                           qrorb::kit::Options::parse({"HOT=METHANE", "HOTPHASE=1",
                                                                       "COLD=PROPANE,NBUTANE,WATER", phase,
                                                                       "COLDNFW=3"})},
                                          errors));
    ASSERT_EQ(errors, 0);
    give(hx, "HOT.IN", {1.0, 250.0, 60.0, {1.0}});
    give(hx, "COLD.IN", {1.0, 100.0, 66.0, {0.2, 0.5, 0.3}});
    const std::map<std::string, double> v = started(hx);
    const bool liquid = std::string(phase) == "COLDPHASE=-1";
    EXPECT_EQ(v.count("COLD.FLASH.VFRAC"), liquid ? 0u : 1u);
    for (const char* w : {"COLD.FLASH.LMOLE", "COLD.FLASH.WMOLE", "COLD.FLASH.WCOMP(1)", "COLD.FLASH.LCOMP(3)",
                          "COLD.FLASH.WENTH", "COLD.FLASH.LENTH"})
      ASSERT_EQ(v.count(w), 1u) << w;
    // Most of the water free, the hydrocarbon liquid holding the little its free water dissolves.
    EXPECT_EQ(v.at("COLD.FLASH.WCOMP(1)"), 1.0);
    EXPECT_NEAR(v.at("COLD.FLASH.WMOLE"), 0.3, 0.03);
    EXPECT_LT(v.at("COLD.FLASH.LCOMP(3)"), 0.05);
    if (liquid) {
      EXPECT_NEAR(v.at("COLD.FLASH.LMOLE") * v.at("COLD.FLASH.LCOMP(3)") + v.at("COLD.FLASH.WMOLE"), 0.3, 1e-9);
    }
    EXPECT_LT(v.at("COLD.FLASH.WENTH"), v.at("COLD.FLASH.LENTH"));
    const double vapour = liquid ? 0.0 : v.at("COLD.FLASH.VMOLE");
    EXPECT_NEAR(vapour + v.at("COLD.FLASH.LMOLE") + v.at("COLD.FLASH.WMOLE"), 1.0, 1e-9);
    if (liquid) {
      EXPECT_NEAR(v.at("COLD.FLASH.LFRAC"), v.at("COLD.FLASH.LMOLE"), 1e-12);
    }
  }
}

// A liquid beside free water above the water's boiling point at its pressure: the liquid flash
// puts water in a vapour the block lacks, yet the block's liquid and free water hold the whole
// feed between them. The water the free water would dissolve in the liquid does not settle there
// (the substitution's last step 0.414, its fugacity 0.404 against the free water's 1.931), so the
// liquid keeps the flash's, dry: that last step had been started as the dissolved water.
TEST_F(InletStart, LiquidBesideFreeWaterHoldsTheWholeFeedAboveTheWatersBoilingPoint) {
  qrorb::test::start_harness_host({"METHANE", "WATER", "PROPANE", "NBUTANE"});
  Flowsheet one;
  Int errors = 0;
  Member& hx = one.add(qrorb::kit::make({"HTXCH", "E1", "",
                                         qrorb::kit::Options::parse({"HOT=METHANE", "HOTPHASE=1",
                                                                     "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=-1",
                                                                     "COLDNFW=3"})},
                                        errors));
  ASSERT_EQ(errors, 0);
  give(hx, "HOT.IN", {1.0, 450.0, 60.0, {1.0}});
  give(hx, "COLD.IN", {1.0, 350.0, 66.0, {0.1, 0.1, 0.8}});
  const std::map<std::string, double> v = started(hx);
  const double l = v.at("COLD.FLASH.LMOLE"), w = v.at("COLD.FLASH.WMOLE"), xw = v.at("COLD.FLASH.LCOMP(3)");
  EXPECT_NEAR(l + w, 1.0, 1e-9);
  EXPECT_NEAR(l * xw + w, 0.8, 1e-9);
  const auto d = qrorb::models::dissolve_free_water(*hx.instance->thermo_options(), {3, 4, 2}, {0.1, 0.1, 0.8}, 2,
                                                    350.0, 66.0);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->settled);
  EXPECT_EQ(xw, 0.0);
  EXPECT_NEAR(v.at("COLD.FLASH.LFRAC"), l, 1e-12);
}

// Two feeds mixed: the outlet takes their flows added, the flow-weighted fractions and
// temperature, the lower pressure, and its phase's enthalpy and molar volume there; a value the
// case gave the outlet stays.
TEST_F(InletStart, MixerOutletIsTheFlowWeightedMixAtTheLowerPressure) {
  Member& mix = add("MIXER", "MIX1", {"NIN=2", "LISTS=1,2,3;1,2,3;1,2,3", "PHASE=1"});
  give(mix, "IN1", {10.0, 420.0, 35.0, {0.5, 0.3, 0.2}});
  give(mix, "IN2", {6.0, 380.0, 32.0, {0.2, 0.5, 0.3}});
  mix.x[static_cast<std::size_t>(mix.position("OUT.P") - 1)] = 30.0;
  mix.given[static_cast<std::size_t>(mix.position("OUT.P") - 1)] = true;
  const std::map<std::string, double> v = started(mix);
  EXPECT_DOUBLE_EQ(v.at("OUT.FLOW"), 16.0);
  EXPECT_DOUBLE_EQ(v.at("OUT.T"), (10.0 * 420.0 + 6.0 * 380.0) / 16.0);
  EXPECT_EQ(v.count("OUT.P"), 0u);
  const std::vector<double> z{6.2 / 16.0, 6.0 / 16.0, 3.8 / 16.0};
  EXPECT_NEAR(v.at("OUT.X(BENZENE)"), z[0], 1e-15);
  EXPECT_NEAR(v.at("OUT.X(TOLUENE)"), z[1], 1e-15);
  EXPECT_NEAR(v.at("OUT.X(PROPANE)"), z[2], 1e-15);
  Int err = 0;
  const auto [h, vol] = qrorb::kit::phase_properties(*mix.instance->thermo_options(), 1, {1, 2, 3}, z, 405.0, 32.0,
                                                     err);
  EXPECT_NEAR(v.at("OUT.H"), h, 1e-12 * std::abs(h));
  EXPECT_NEAR(v.at("OUT.V"), vol, 1e-12 * vol);
  // The duty and the pressure drops have no rule.
  for (const char* w : {"Q_DUTY", "IN1.DP", "IN2.DP"}) EXPECT_EQ(v.count(w), 0u) << w;
}

// A valve letting a liquid down to a stated outlet pressure below its bubble point: the flashed
// outlet and its flash block (named V./L. by component) start from the inlet let down there at its
// enthalpy, split as the host's flash splits it; the outlet's stated pressure stays.
TEST_F(InletStart, LetDownOutletAndItsFlashBlockStartAtTheInletsEnthalpy) {
  Member& v = add("VALVE", "V1", {"LIST=1,2,3", "PHASE=0"});
  const Feed feed{250.0, 100.0, 200.0, {0.35, 0.22, 0.43}};
  give(v, "IN", feed);
  const auto out_p = static_cast<std::size_t>(v.position("OUT.P") - 1);
  v.x[out_p] = 30.0, v.given[out_p] = true;
  const std::map<std::string, double> s = started(v);
  EXPECT_EQ(s.count("OUT.P"), 0u);
  const std::vector<double>& x = v.x;
  const double h_in = x[static_cast<std::size_t>(v.position("IN.H") - 1)];
  const double t = s.at("OUT.T");
  EXPECT_LT(t, 100.0);  // the propane that boils off cools it
  const std::vector<Int> ids{1, 2, 3};
  const std::vector<Int>& opt = *v.instance->thermo_options();
  Int err = 0;
  EXPECT_NEAR(qrorb::kit::flashed_properties(opt, ids, feed.z, t, 30.0, err).first, h_in, 1e-5 * std::abs(h_in));
  EXPECT_NEAR(s.at("OUT.H"), h_in, 1e-5 * std::abs(h_in));
  const qrorb::kit::TpSplit split = qrorb::kit::tp_flash(opt, ids, feed.z, t, 30.0, err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(split.phase, 0);
  EXPECT_NEAR(s.at("FLASH.VFRAC"), split.vfrac, 1e-5);
  EXPECT_NEAR(s.at("FLASH.V.FLOW"), 250.0 * split.vfrac, 1e-3);
  for (const char* w : {"FLASH.V.T", "FLASH.L.T"}) EXPECT_EQ(s.at(w), t) << w;
  for (const char* w : {"FLASH.V.P", "FLASH.L.P"}) EXPECT_EQ(s.at(w), 30.0) << w;
  const char* const names[] = {"BENZENE", "TOLUENE", "PROPANE"};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(s.at(std::string("FLASH.V.X(") + names[i] + ")"), split.y[i], 1e-5) << names[i];
    EXPECT_NEAR(s.at(std::string("FLASH.L.X(") + names[i] + ")"), split.x[i], 1e-5) << names[i];
  }
}

// An exchanger's sides start apart: each outlet from its own side's inlet.
TEST_F(InletStart, ExchangerSidesStartApart) {
  Member& hx = add("HTXCH", "E1",
                   {"HOT=METHANE,ETHANE,PROPANE", "HOTPHASE=1", "COLD=NHEXANE", "COLDPHASE=-1", "W=1", "FT=1",
                    "FLOW=1", "DF=1e-6", "SCALE=1e-6"});
  give(hx, "HOT.IN", {1000.0, 300.0, 600.0, {0.85, 0.1, 0.05}});
  give(hx, "COLD.IN", {400.0, 78.0, 45.0, {1.0}});
  const std::map<std::string, double> v = started(hx);
  EXPECT_EQ(v.at("HOT.OUT.FLOW"), 1000.0);
  EXPECT_EQ(v.at("HOT.OUT.T"), 300.0);
  EXPECT_EQ(v.at("HOT.OUT.P"), 600.0);
  EXPECT_NEAR(v.at("HOT.OUT.X(METHANE)"), 0.85, 1e-15);
  EXPECT_EQ(v.at("COLD.OUT.FLOW"), 400.0);
  EXPECT_EQ(v.at("COLD.OUT.T"), 78.0);
  EXPECT_EQ(v.at("COLD.OUT.P"), 45.0);
  EXPECT_EQ(v.at("COLD.OUT.X(NHEXANE)"), 1.0);
}

// A liquid of one component given above its boiling point (propane at 100 F and 66 psia, which
// boils there near 30 F) leaves a flashed outlet at its enthalpy: two phases at its boiling point,
// where its flash splits nothing. The outlet and its flash block start there, the split the share
// of the way from the liquid's enthalpy to the vapour's, each slot on its own root. Started from
// the flash at the inlet's temperature (all vapour, 6,400 Btu/lbmol above the inlet) the
// exchanger's steps ran down the vapour's root to -138 F and stalled.
TEST_F(InletStart, OneComponentLiquidAboveItsBoilingPointLeavesBoiling) {
  Member& hx = add("HTXCH", "E1",
                   {"HOT=METHANE", "HOTPHASE=1", "COLD=PROPANE", "COLDPHASE=0", "COLDINPHASE=2", "W=1", "FT=1",
                    "FLOW=1", "DF=1e-6", "SCALE=1e-6"});
  give(hx, "HOT.IN", {1.0, 250.0, 66.0, {1.0}});
  give(hx, "COLD.IN", {1.0, 100.0, 66.0, {1.0}});
  const std::map<std::string, double> v = started(hx);
  const double h_in = hx.x[static_cast<std::size_t>(hx.position("COLD.IN.H") - 1)];
  const double t = v.at("COLD.FLASH.VTEMP");
  EXPECT_GT(t, 0.0);
  EXPECT_LT(t, 50.0);
  for (const char* w : {"COLD.FLASH.LTEMP", "COLD.OUT.T"}) EXPECT_EQ(v.at(w), t) << w;
  // The boiling point: the two roots' fugacity coefficients meet.
  EXPECT_NEAR(v.at("COLD.FLASH.VFUGC(1)"), v.at("COLD.FLASH.LFUGC(1)"), 1e-7);
  const std::vector<Int>& opt = *hx.instance->side_thermo_options("COLD");
  const std::vector<Int> ids{3};
  Int err = 0;
  const auto [hv, vv] = qrorb::kit::phase_properties(opt, 1, ids, {1.0}, t, 66.0, err);
  const auto [hl, vl] = qrorb::kit::phase_properties(opt, -1, ids, {1.0}, t, 66.0, err);
  ASSERT_EQ(err, 0);
  EXPECT_GT(vv, 10.0 * vl);
  EXPECT_DOUBLE_EQ(v.at("COLD.FLASH.VENTH"), hv);
  EXPECT_DOUBLE_EQ(v.at("COLD.FLASH.LENTH"), hl);
  const double split = v.at("COLD.FLASH.VFRAC");
  EXPECT_NEAR(split, (h_in - hl) / (hv - hl), 1e-12);
  EXPECT_GT(split, 0.2);
  EXPECT_LT(split, 0.4);
  EXPECT_NEAR(v.at("COLD.FLASH.VMOLE"), split, 1e-15);
  EXPECT_NEAR(v.at("COLD.FLASH.LMOLE"), 1.0 - split, 1e-15);
  for (const char* w : {"COLD.FLASH.VCOMP(1)", "COLD.FLASH.LCOMP(1)", "COLD.FLASH.VSUM", "COLD.FLASH.LSUM"})
    EXPECT_EQ(v.at(w), 1.0) << w;
  EXPECT_EQ(v.at("COLD.OUT.H"), h_in);
}

// Streams the balances leave out carry the whole feed, not a share of it: a duplicator's copies
// each the feed (its first outlet alone shares, with no other), as a pump's true-species outlet
// is its outlet's.
TEST_F(InletStart, CopiesTheBalancesLeaveOutCarryTheWholeFeed) {
  Member& dupl = add("DUPL", "D1", {"NOUT=3"});
  give(dupl, "IN", {12.0, 300.0, 40.0, {0.5, 0.3, 0.2}});
  const std::map<std::string, double> v = started(dupl);
  for (const char* out : {"OUT1", "OUT2", "OUT3"}) {
    EXPECT_DOUBLE_EQ(v.at(std::string(out) + ".FLOW"), 12.0) << out;
    EXPECT_DOUBLE_EQ(v.at(std::string(out) + ".T"), 300.0) << out;
  }
}

// A side of one inlet starts its outlet at the inlet's temperature exactly, whatever its flow: a
// flow-weighted mean of one temperature that rounds off it (0.5708204 x 250 / 0.5708204) starts
// the side's temperature change at -3e-14, and a solve scaling its variables by their starts
// finds the Jacobian singular there.
TEST_F(InletStart, OneInletGivesItsTemperatureExactly) {
  Member& hx = add("HTXCH", "E1",
                   {"HOT=METHANE,ETHANE,PROPANE", "HOTPHASE=1", "COLD=NHEXANE", "COLDPHASE=-1", "DF=1e-6",
                    "SCALE=1e-6"});
  give(hx, "HOT.IN", {0.5708204, 250.0, 66.0, {0.35, 0.22, 0.43}});
  give(hx, "COLD.IN", {0.7872284, 100.0, 66.0, {1.0}});
  const std::map<std::string, double> v = started(hx);
  EXPECT_EQ(v.at("HOT.OUT.T"), 250.0);
  EXPECT_EQ(v.at("COLD.OUT.T"), 100.0);
}

// A splitter's mixed stream of a liquid and a solid substream behind two inlets: its solid
// substream is the inlets' solids summed, at the liquids' mixed temperature and lower pressure,
// with the solid's enthalpy there (left generic, its rows start some 1e5 off and the solve stalls).
TEST_F(InletStart, MixedStreamsSolidSubstreamIsTheInletsSolidsAtTheMixedTemperature) {
  Member& split = add("SPLIT", "S1",
                      {"CODES=18,1", "CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;4,5", "MIX=2", "MIXPHASE=-1",
                       "DIST=3,1", "SMOOTHING=-1"});
  give(split, "IN1", {10.0, 120.0, 60.0, {0.5, 0.3, 0.2}});
  give(split, "IN2", {6.0, 80.0, 50.0, {0.2, 0.5, 0.3}});
  give(split, "IN1", {3.0, 120.0, 60.0, {0.4, 0.6}}, 2);
  give(split, "IN2", {1.0, 80.0, 50.0, {1.0, 0.0}}, 2);
  const std::map<std::string, double> v = started(split);
  EXPECT_DOUBLE_EQ(v.at("FEED/2.FLOW"), 4.0);
  EXPECT_DOUBLE_EQ(v.at("FEED/2.X(METHANE)"), 2.2 / 4.0);
  EXPECT_DOUBLE_EQ(v.at("FEED/2.X(ETHANE)"), 1.8 / 4.0);
  EXPECT_DOUBLE_EQ(v.at("FEED/2.T"), v.at("FEED.T"));
  EXPECT_DOUBLE_EQ(v.at("FEED/2.P"), 50.0);
  Int err = 0;
  const auto [h, vol] = qrorb::kit::phase_properties(*split.instance->thermo_options(), -4, {4, 5},
                                                     {2.2 / 4.0, 1.8 / 4.0}, v.at("FEED.T"), 50.0, err);
  ASSERT_EQ(err, 0);
  EXPECT_NEAR(v.at("FEED/2.H"), h, 1e-12 * std::abs(h));
  EXPECT_NEAR(v.at("FEED/2.V"), vol, 1e-12 * vol);
}

// A splitter's mixed stream flashed at the vapour-liquid code behind one inlet of benzene, toluene
// and water given as a vapour at 155 F and 66 psia, below its dew point: flashed there it is all
// liquid, some 13 thousand Btu/lbmol below what the inlet brings. The mixed stream and its block
// (named "MIX.", under no side of that name) start where the flash holds the inlet's enthalpy,
// near 268.7 F with some 0.82 of it vapour, as the outlets do. Started at the inlet's 155 F
// instead, the held splitter stalled (scaled norm 2.18 to 1.80).
TEST_F(InletStart, SplitterMixedStreamOfAnInletOffItsFlashStartsWhereItsFlashHoldsTheInletsEnthalpy) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  Member& split = add("SPLIT", "S1", {"COMPONENTS=1,2,3", "MIX=1", "MIXPHASE=0"});
  const Feed feed{100.0, 155.0, 66.0, {0.35, 0.22, 0.43}};
  give(split, "IN1", feed);
  const double h_in = split.x[static_cast<std::size_t>(split.position("IN1.H") - 1)];
  const std::map<std::string, double> v = started(split);
  const double t = v.at("FEED.T");
  EXPECT_GT(t, 260.0);
  EXPECT_LT(t, 280.0);
  const std::vector<Int>& opt = *split.instance->thermo_options();
  Int err = 0;
  EXPECT_NEAR(qrorb::kit::flashed_properties(opt, {1, 2, 3}, feed.z, t, feed.p, err).first, h_in,
              1e-5 * std::abs(h_in));
  EXPECT_EQ(err, 0);
  EXPECT_NEAR(v.at("FEED.H"), h_in, 1e-5 * std::abs(h_in));
  for (const char* w : {"MIX.FLASH.VTEMP", "MIX.FLASH.LTEMP", "OUT1.T", "OUT2.T"}) EXPECT_EQ(v.at(w), t) << w;
  EXPECT_GT(v.at("MIX.FLASH.VFRAC"), 0.7);
  EXPECT_LT(v.at("MIX.FLASH.VFRAC"), 0.9);
}

// A class naming its "MIXED" substream second: that substream's rows take the mixed stream's
// phase code, not a solid's: the start leaves it to the instance's own values, not a solid's state.
TEST_F(InletStart, FurtherMixedSubstreamIsNotStartedAsASolid) {
  Member& split = add("SPLIT", "S1",
                      {"CODES=18,1", "CLASS=CISOLID,MIXED", "COMPONENTS=4,5;1,2,3", "MIX=2", "MIXPHASE=-1",
                       "DIST=2,1", "SMOOTHING=-1"});
  give(split, "IN1", {3.0, 120.0, 60.0, {0.4, 0.6}});
  give(split, "IN2", {1.0, 80.0, 50.0, {1.0, 0.0}});
  give(split, "IN1", {10.0, 120.0, 60.0, {0.5, 0.3, 0.2}}, 2);
  give(split, "IN2", {6.0, 80.0, 50.0, {0.2, 0.5, 0.3}}, 2);
  const std::map<std::string, double> v = started(split);
  for (const char* label : {"FEED/2.FLOW", "FEED/2.T", "FEED/2.H", "FEED/2.V", "FEED/2.X(METHANE)"})
    EXPECT_EQ(v.count(label), 0u) << label;
}

// A feed with a variable the case left without a value starts nothing; the variables left at 0
// are named, the instance's own start values and the held ones are kept.
TEST_F(InletStart, NothingFromAnIncompleteFeedAndTheInstancesOwnStartStands) {
  Member& fe = add("FLASHENT", "FE1", {"COMPONENTS=BENZENE,TOLUENE,PROPANE"});
  Feed feed{10.0, 150.0, 60.0, {0.4, 0.3, 0.3}};
  give(fe, "IN1", feed);
  fe.given[static_cast<std::size_t>(fe.position("IN1.T") - 1)] = false;
  EXPECT_TRUE(started(fe).empty());

  // The compressor's start gives its outlet (START=...): those values stand.
  Member& c = add("COMPR", "X1",
                  {"COMPONENTS=METHANE,ETHANE,PROPANE", "FRACTIONS=0.9,0.07,0.03", "METHOD=4", "MIX=1",
                   "START=300,2e6,420,6e6"});
  const auto out_t = static_cast<std::size_t>(c.position("OUT.T") - 1);
  ASSERT_TRUE(c.given[out_t]);
  EXPECT_EQ(c.x[out_t], 420.0);
  Flowsheet::Stacked s = sheet.stack({&fe, &c});
  std::vector<double> x = s.x;
  const qrorb::kit::SolveStart start = qrorb::kit::start_solve(s, x);
  const auto g = static_cast<std::size_t>(s.global[1][out_t] - 1);
  EXPECT_EQ(x[g], 420.0);
  EXPECT_TRUE(start.members[1].from_inlets.empty());
  std::vector<std::string> unset;
  for (Int v : start.unset) unset.push_back(s.system.var_labels[static_cast<std::size_t>(v - 1)]);
  EXPECT_NE(std::find(unset.begin(), unset.end(), "FE1.IN1.T"), unset.end());
  EXPECT_NE(std::find(unset.begin(), unset.end(), "FE1.FLASH.VFRAC"), unset.end());
  EXPECT_EQ(std::find(unset.begin(), unset.end(), "X1.OUT.T"), unset.end());
}

// A held variable keeps its value through the start, given or not: the pump's mixing drop held at
// 0 with its feeds at one pressure (its rows would put the smoothed minimum's offset there, 0.05
// psi below) and its outlet pressure held without a value (its inlets would start it at the
// mixed stream's). One instance's start taken piece by piece (start_from_inlets until it gives no
// more, then start_from_rows) is the host's start of it alone.
TEST_F(InletStart, HeldVariablesKeepTheirValuesAndOneInstancesStartIsTheSolves) {
  Member& p = add("PUMP", "P1", {"COMPONENTS=NHEXANE,BENZENE", "MIX=2"});
  give(p, "IN1", {30.0, 100.0, 50.0, {0.5, 0.5}});
  give(p, "IN2", {70.0, 100.0, 50.0, {0.2, 0.8}});
  const auto dpmix = static_cast<std::size_t>(p.position("DPMIX") - 1);
  const auto out_p = static_cast<std::size_t>(p.position("OUT.P") - 1);
  p.x[dpmix] = 0.0, p.given[dpmix] = true;
  p.x[out_p] = 7.0;
  Flowsheet::Stacked s = sheet.stack({&p});
  hold(s, {"P1.DPMIX", "P1.OUT.P"});
  std::vector<double> x = s.x;
  qrorb::kit::start_solve(s, x);
  EXPECT_EQ(x[dpmix], 0.0);
  EXPECT_EQ(x[out_p], 7.0);

  std::vector<double> one = p.x;
  std::vector<bool> known = p.given;
  const std::vector<bool> held = s.system.fixed;
  for (bool gained = true; gained;) {
    gained = false;
    for (const auto& [pos, v] : qrorb::kit::start_from_inlets(*p.instance, p.labels, p.units, one, known, held)) {
      EXPECT_FALSE(held[static_cast<std::size_t>(pos - 1)]) << p.labels[static_cast<std::size_t>(pos - 1)];
      one[static_cast<std::size_t>(pos - 1)] = v, known[static_cast<std::size_t>(pos - 1)] = true, gained = true;
    }
  }
  const auto rows = qrorb::kit::start_from_rows(*p.instance, one, held);
  EXPECT_FALSE(rows.empty());
  for (const auto& [pos, v] : rows) one[static_cast<std::size_t>(pos - 1)] = v;
  for (std::size_t v = 0; v < x.size(); ++v) EXPECT_EQ(one[v], x[v]) << p.labels[v];
  // Unheld, the drop takes its rows' value and the outlet's pressure its inlets'.
  const std::vector<bool> none(held.size(), false);
  bool drop = false;
  for (const auto& [pos, v] : qrorb::kit::start_from_rows(*p.instance, one, none))
    if (static_cast<std::size_t>(pos - 1) == dpmix) {
      drop = true;
      EXPECT_NEAR(v, -0.05, 1e-12);
    }
  EXPECT_TRUE(drop);
  bool outlet = false;
  for (const auto& [pos, v] : qrorb::kit::start_from_inlets(*p.instance, p.labels, p.units, p.x, p.given, none))
    if (static_cast<std::size_t>(pos - 1) == out_p) {
      outlet = true;
      EXPECT_EQ(v, 50.0);
    }
  EXPECT_TRUE(outlet);
}

// A splitter fed by a mixer's outlet, the splitter made first: the mixer's outlet starts from its
// feeds, then the splitter's outlets from it; each takes an equal share.
TEST_F(InletStart, ConnectedInstancesStartInTurn) {
  Member& split = add("SPLIT", "SPL1", {"NOUT=2", "CODES=9,1", "COMPONENTS=1,2,3"});
  Member& mix = add("MIXER", "MIX1", {"NIN=2", "LISTS=1,2,3;1,2,3;1,2,3", "PHASE=1"});
  give(mix, "IN1", {10.0, 420.0, 35.0, {0.5, 0.3, 0.2}});
  give(mix, "IN2", {6.0, 380.0, 32.0, {0.2, 0.5, 0.3}});
  sheet.connect(mix, "OUT", split, "IN1");
  Flowsheet::Stacked s = sheet.stack({&split, &mix});
  std::vector<double> x = s.x;
  const qrorb::kit::SolveStart start = qrorb::kit::start_solve(s, x);
  auto value = [&](const std::string& label) {
    const auto at = std::find(s.system.var_labels.begin(), s.system.var_labels.end(), label);
    EXPECT_NE(at, s.system.var_labels.end()) << label;
    return x[static_cast<std::size_t>(at - s.system.var_labels.begin())];
  };
  EXPECT_EQ(value("MIX1.OUT.FLOW"), 16.0);
  EXPECT_EQ(value("SPL1.OUT1.FLOW"), 8.0);
  EXPECT_EQ(value("SPL1.OUT2.FLOW"), 8.0);
  EXPECT_EQ(value("SPL1.OUT2.T"), 405.0);
  EXPECT_EQ(value("SPL1.OUT2.P"), 32.0);
  EXPECT_NEAR(value("SPL1.OUT1.X(BENZENE)"), 6.2 / 16.0, 1e-15);
  EXPECT_EQ(start.members[0].from_inlets, (std::vector<std::string>{"OUT1", "OUT2"}));
  EXPECT_EQ(start.members[1].from_inlets, (std::vector<std::string>{"OUT"}));
}

}  // namespace

// The flash block of a side's mixed inlets ("COLD.MIX.") is the side's: it starts from that side's
// inlets alone, flashed with that side's property options (the cold list's water free), as the
// side's own block does at the same state; the hot side's options and the hot inlet mixed in gave
// a vapour fraction of 1.95.
TEST_F(InletStart, MixedInletsBlockTakesItsSidesInletsAndOptions) {
  qrorb::test::start_harness_host({"METHANE", "WATER", "PROPANE", "NBUTANE"});
  Flowsheet one;
  Int errors = 0;
  Member& hx = one.add(qrorb::kit::make({"HTXCH", "E1", "",
                                         qrorb::kit::Options::parse({"HOT=METHANE", "HOTPHASE=1",
                                                                     "COLD=PROPANE,NBUTANE,WATER", "COLDPHASE=0",
                                                                     "COLDNFW=3", "COLDMIX=2", "COLDMIXPHASE=0"})},
                                        errors));
  ASSERT_EQ(errors, 0);
  give(hx, "HOT.IN", {1.0, 250.0, 60.0, {1.0}});
  give(hx, "COLD.IN1", {1.5, 95.0, 66.0, {0.2, 0.5, 0.3}});
  give(hx, "COLD.IN2", {0.5, 115.0, 70.0, {0.2, 0.5, 0.3}});
  const std::map<std::string, double> v = started(hx);
  ASSERT_EQ(v.count("COLD.MIX.FLASH.VFRAC"), 1u);
  EXPECT_EQ(v.at("COLD.MIX.FLASH.VTEMP"), 100.0);
  EXPECT_EQ(v.at("COLD.MIX.FLASH.VPRES"), 66.0);
  EXPECT_NEAR(v.at("COLD.MIX.FLASH.VMOLE") + v.at("COLD.MIX.FLASH.LMOLE") + v.at("COLD.MIX.FLASH.WMOLE"), 2.0, 1e-9);
  EXPECT_NEAR(v.at("COLD.MIX.FLASH.WMOLE"), 0.6, 0.03);
  // Every slot as the side's own block has it from the same mix.
  std::size_t compared = 0;
  for (const auto& [label, value] : v) {
    if (label.rfind("COLD.MIX.FLASH.", 0) != 0) continue;
    const std::string own = "COLD.FLASH." + label.substr(std::string("COLD.MIX.FLASH.").size());
    ASSERT_EQ(v.count(own), 1u) << own;
    EXPECT_NEAR(value, v.at(own), 1e-9 * std::max(1.0, std::fabs(value))) << label;
    ++compared;
  }
  EXPECT_GT(compared, 20u);
}

// A pump's outlet of three phases behind its mixed inlets: the outlet's energy balance passes it
// the inlets' enthalpy (with the work), so its block starts where its split holds that enthalpy,
// not at the inlets' temperature, where the two liquids lie some 3000 Btu/lbmol below the one
// liquid the inlet was given as. The outlet takes that temperature and the inlets' enthalpy.
TEST_F(InletStart, PumpOutletOfThreePhasesStartsWhereItsSplitHoldsTheInletsEnthalpy) {
  qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE", "WATER"});
  Member& pump = add("PUMP", "P1", {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "PHASE=3", "MIX=1", "MIXPHASE=-1"});
  give(pump, "IN1", {100.0, 100.0, 50.0, {0.35, 0.22, 0.43}});
  const double h_in = pump.x[static_cast<std::size_t>(pump.position("IN1.H") - 1)];
  const std::map<std::string, double> v = started(pump);
  ASSERT_EQ(v.count("FLASH.WFRAC"), 1u);
  double flow = 0.0, h = 0.0;
  for (const char* slot : {"V", "L", "W"}) {
    flow += v.at(std::string("FLASH.") + slot + "MOLE");
    h += v.at(std::string("FLASH.") + slot + "MOLE") * v.at(std::string("FLASH.") + slot + "ENTH");
  }
  ASSERT_GT(flow, 0.0);
  EXPECT_NEAR(h / flow, h_in, 1e-3 * std::fabs(h_in));
  EXPECT_GT(v.at("OUT.T"), 150.0);
  EXPECT_EQ(v.at("FLASH.LTEMP"), v.at("OUT.T"));
  EXPECT_EQ(v.at("OUT.H"), h_in);
  EXPECT_GT(v.at("FLASH.WFRAC"), 0.3);
}


// A pump's outlet flashed at the vapour-liquid code beside free water: its energy balance passes
// it the inlets' enthalpy (with the work), so its block starts where the liquid and the free water
// hold that enthalpy, its vapour absent. The inlet given as one liquid, its water in the
// hydrocarbons' root, lies some 3350 Btu/lbmol above its liquid and free water at 100 F: the block
// starts near 180 F, the outlet there with the inlets' enthalpy. Started at the inlets' 100 F, the
// held pump lifted by a head curve to 129.5 psia stalled, its first steps carrying the absent
// vapour onto the liquid's root on the way to the 182 F where it holds.
TEST_F(InletStart, PumpOutletBesideFreeWaterStartsWhereItsLiquidsHoldTheInletsEnthalpy) {
  qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE", "WATER"});
  Member& pump = add("PUMP", "P1", {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "PHASE=0", "NFW=3"});
  give(pump, "IN", {100.0, 100.0, 50.0, {0.35, 0.22, 0.43}});
  const auto out_p = static_cast<std::size_t>(pump.position("OUT.P") - 1);
  pump.x[out_p] = 100.0, pump.given[out_p] = true;
  const double h_in = pump.x[static_cast<std::size_t>(pump.position("IN.H") - 1)];
  const std::map<std::string, double> v = started(pump);
  ASSERT_EQ(v.count("FLASH.VFRAC"), 1u) << "the block is started";
  const double t = v.at("OUT.T"), p = v.at("FLASH.LPRES");
  for (const char* w : {"FLASH.VTEMP", "FLASH.LTEMP", "FLASH.WTEMP"}) EXPECT_EQ(v.at(w), t) << w;
  EXPECT_EQ(v.at("OUT.H"), h_in);
  // The liquid and the free water carry the flow; with the water the free water's fugacity
  // dissolves in the liquid they hold the inlet's enthalpy there.
  EXPECT_EQ(v.at("FLASH.VMOLE"), 0.0);
  EXPECT_NEAR(v.at("FLASH.LMOLE") + v.at("FLASH.WMOLE"), 100.0, 1e-9);
  const std::vector<Int>& opt = *pump.instance->thermo_options();
  const std::vector<double> z{0.35, 0.22, 0.43};
  const auto d = qrorb::models::dissolve_free_water(opt, {1, 2, 3}, z, 2, t, p);
  const auto water = qrorb::models::liquid_state(opt, {3}, {1.0}, t, p);
  ASSERT_TRUE(d && water);
  EXPECT_NEAR(qrorb::models::share_stream(*d, 1.0, water->enth, water->mvol).enth, h_in, 1e-6 * std::fabs(h_in));
  EXPECT_GT(t, 170.0);
  EXPECT_LT(t, 190.0);
  // The absent vapour on a root of its own.
  EXPECT_LT(v.at("FLASH.VFRAC"), 0.0);
  EXPECT_GT(v.at("FLASH.VMVOL"), 10.0 * v.at("FLASH.LMVOL"));
}
