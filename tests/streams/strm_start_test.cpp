// The stream specification's start: a stream its file gives at a flashed phase code starts its
// flash block from the flash of that stream, and a stream given by a host's values follows them
// (the fractions its composition rows give, the flow of the flow codes).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "kit/stream_properties.h"
#include "kit/tp_flash.h"
#include "qrorb/host.hpp"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class StrmStart : public HostFixture {};

// The variable of a label in x.
double strm_value_of(kit::Instance& m, const std::vector<double>& x, const std::string& label) {
  LabelledState s(m);
  s.x = x;
  return s[label];
}

TEST_F(StrmStart, FlashedStreamOfItsFileStartsItsFlashBlockFromItsFlash) {
  HarnessConfig c;
  c.config = {"STRM", "FEED2", "streams/strm_flashed", {}};
  c.components = {"PROPANE", "BENZENE", "TOLUENE"};
  start_harness_host(c.components);
  kit::Int errors = 0;
  auto m = make_instance(c, "FEED2", errors);
  ASSERT_EQ(errors, 0) << messages();
  std::vector<double> x(static_cast<std::size_t>(m->sizes().nvar), 0.0);
  m->start(x);
  auto at = [&](const std::string& label) { return strm_value_of(*m, x, label); };
  // The host's own flash of the stream at its state splits it as the block starts.
  const std::vector<double> z = {0.3, 0.4, 0.3};
  const kit::TpSplit split = kit::tp_flash(*m->thermo_options(), {1, 2, 3}, z, 150.0, 60.0, errors);
  ASSERT_EQ(errors, 0);
  ASSERT_TRUE(split.converged && split.phase == 0) << "the state is no two-phase state";
  EXPECT_NEAR(at("FLASH.VFRAC"), split.vfrac, 1e-4);
  EXPECT_NEAR(at("FLASH.VMOLE") + at("FLASH.LMOLE"), 100.0, 1e-9);
  EXPECT_NEAR(at("FLASH.VMOLE"), 100.0 * at("FLASH.VFRAC"), 1e-9);
  double vapour = 0.0, liquid = 0.0;
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_NEAR(at("FLASH.VCOMP(" + n + ")"), split.y[static_cast<std::size_t>(i - 1)], 1e-4) << n;
    EXPECT_NEAR(at("FLASH.LCOMP(" + n + ")"), split.x[static_cast<std::size_t>(i - 1)], 1e-4) << n;
    EXPECT_GT(at("FLASH.VFUGC(" + n + ")"), 0.0) << n;
    EXPECT_GT(at("FLASH.LFUGC(" + n + ")"), 0.0) << n;
    vapour += at("FLASH.VCOMP(" + n + ")"), liquid += at("FLASH.LCOMP(" + n + ")");
  }
  EXPECT_NEAR(vapour, 1.0, 1e-5);  // as closely as the flash converges
  EXPECT_NEAR(liquid, 1.0, 1e-5);
  for (const char* t : {"FLASH.VTEMP", "FLASH.LTEMP"}) EXPECT_DOUBLE_EQ(at(t), 150.0) << t;
  for (const char* p : {"FLASH.VPRES", "FLASH.LPRES"}) EXPECT_DOUBLE_EQ(at(p), 60.0) << p;
  // The stream's enthalpy is its phases', weighed by their flows.
  EXPECT_NEAR(at("OUT.H") * 100.0, at("FLASH.VENTH") * at("FLASH.VMOLE") + at("FLASH.LENTH") * at("FLASH.LMOLE"),
              1e-6 * std::fabs(at("OUT.H") * 100.0));
}

// The fractions a host's composition values give, weighed back to moles by the code's basis, and
// the molar flow the flow codes' values add up to (COMPFAC 1, lb/h).
TEST_F(StrmStart, StreamGivenByValuesFollowsThem) {
  struct Case {
    std::string code;
    double flow;  // 0: the fraction codes give none
  };
  const double mw[2] = {78.11, 92.14};  // benzene, toluene
  for (const Case& k : {Case{"2", 0.0}, Case{"4", 0.0}, Case{"9", 3.0}, Case{"10", 0.0}}) {
    SCOPED_TRACE("COMPUNIT=" + k.code);
    start_harness_host({"BENZENE", "TOLUENE"});
    HarnessConfig c = word_config("values", "STRM", "S1", {"BENZENE", "TOLUENE"},
                                  {"LIST=1,2", "PHASE=-1", "COMPUNIT=" + k.code}, {});
    kit::Int errors = 0;
    auto m = make_instance(c, "S1", errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*m, 0.0);
    s["OUT.T"] = 100.0, s["OUT.P"] = 50.0, s["OUT.SUM"] = 1.0;
    s["OUT.SPEC(BENZENE)"] = 1.0, s["OUT.SPEC(TOLUENE)"] = 2.0;
    std::vector<double> x = s.x;
    for (const auto& [pos, value] : m->implied_start(s.x)) x[static_cast<std::size_t>(pos - 1)] = value;
    const bool mass = k.code == "4" || k.code == "10";
    const double b = mass ? 1.0 / mw[0] : 1.0, t = mass ? 2.0 / mw[1] : 2.0;
    EXPECT_NEAR(strm_value_of(*m, x, "OUT.X(BENZENE)"), b / (b + t), 1e-3);
    EXPECT_NEAR(strm_value_of(*m, x, "OUT.X(TOLUENE)"), t / (b + t), 1e-3);
    if (k.code == "10") {
      EXPECT_NEAR(strm_value_of(*m, x, "OUT.FLOW"), b + t, 1e-4);
    }
    if (k.flow > 0.0) {
      EXPECT_NEAR(strm_value_of(*m, x, "OUT.FLOW"), k.flow, 1e-12);
    }
    EXPECT_GT(strm_value_of(*m, x, "OUT.V"), 0.0) << "the liquid's molar volume";
  }
}

// A stream given by the volume flows of its components starts at the molar flow its rows hold
// them to: standard volumes over the standard molar volume where the stream keeps a standard
// volume flow; without one its rows sum the values to the volume flow, whose molar volume gives
// the molar flow, as for code 11 (one phase, flashed, beside a solid). The standard volume had
// started a liquid of ethylbenzene and benzene at 17 times its flow.
TEST_F(StrmStart, VolumeFlowValuesStartTheMolarFlowTheirRowsHold) {
  struct Case {
    std::vector<std::string> words;
    double t, p;
  };
  const std::vector<std::string> names = {"EBENZENE", "BENZENE", "PROPANE"};
  for (const Case& k : {Case{{"LIST=1,2", "COMPUNIT=12"}, 155.0, 66.0},
                        Case{{"LIST=1,2", "COMPUNIT=12", "SOLID=2"}, 155.0, 66.0},
                        Case{{"LIST=1,2", "COMPUNIT=12", "STDVOL=YES"}, 155.0, 66.0},
                        Case{{"LIST=3,2,1", "COMPUNIT=12", "PHASE=0"}, 150.0, 60.0},
                        Case{{"LIST=3,2,1", "COMPUNIT=12", "PHASE=0", "STDVOL=YES"}, 150.0, 60.0}}) {
    std::string trace;
    for (const std::string& w : k.words) trace += w + " ";
    SCOPED_TRACE(trace);
    start_harness_host(names);
    std::vector<std::string> words = k.words;
    if (std::find(words.begin(), words.end(), "PHASE=0") == words.end()) words.push_back("PHASE=-1");
    HarnessConfig c = word_config("volumes", "STRM", "S1", names, words, {});
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(make_instance(c, "S1", errors));
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*m.instance, 0.5);
    s["OUT.T"] = k.t, s["OUT.P"] = k.p, s["OUT.SUM"] = 1.0;
    const std::vector<std::string> held = {"OUT.T", "OUT.P", "OUT.SPEC(*", "OUT.SUM"};
    m.x = s.x;
    for (const auto& [pos, value] : m.instance->implied_start(s.x)) m.x[static_cast<std::size_t>(pos - 1)] = value;
    auto at = [&](const std::string& label) { return strm_value_of(*m.instance, m.x, label); };
    const double started = at("OUT.FLOW");
    const host::NewtonResult r = solve_held(sheet, m, held);
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    // A flashed stream's molar volume is the initialisation flash's, which its block's rows close
    // further (4e-6 of the flow here).
    const bool flashed = std::find(words.begin(), words.end(), "PHASE=0") != words.end();
    EXPECT_NEAR(started, at("OUT.FLOW"), (flashed ? 1e-4 : 1e-9) * at("OUT.FLOW"));
  }
}

// A class naming a solid first and its "MIXED" substream second: each substream given by values
// starts at the property call its rows make, the solid at -4 and the "MIXED" one in the stream's
// phase (a vapour), wherever the class places them. By place instead (the first in the stream's
// phase), the solid's water took the vapour's enthalpy and the vapour the solid call's.
TEST_F(StrmStart, SubstreamsGivenByValuesStartAtTheirRowsCall) {
  start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  HarnessConfig c = word_config("values", "STRM", "S1", {"BENZENE", "TOLUENE", "WATER"},
                                {"LIST=3", "CLASS=CISOLID,MIXED", "LIST2=1,2", "PHASE=1", "COMPUNIT=9"}, {});
  kit::Int errors = 0;
  auto m = make_instance(c, "S1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*m, 0.0);
  for (const std::string sub : {"OUT", "OUT/2"}) s[sub + ".T"] = 300.0, s[sub + ".P"] = 60.0, s[sub + ".SUM"] = 1.0;
  s["OUT.SPEC(WATER)"] = 1.0;
  s["OUT/2.SPEC(BENZENE)"] = 1.0, s["OUT/2.SPEC(TOLUENE)"] = 1.0;
  std::vector<double> x = s.x;
  for (const auto& [pos, value] : m->implied_start(s.x)) x[static_cast<std::size_t>(pos - 1)] = value;
  const std::vector<kit::Int>& opt = *m->thermo_options();
  struct Want {
    const char* sub;
    kit::Int code;
    std::vector<kit::Int> ids;
    std::vector<double> z;
  };
  for (const Want& w : {Want{"OUT", -4, {3}, {1.0}}, Want{"OUT/2", 1, {1, 2}, {0.5, 0.5}}}) {
    SCOPED_TRACE(w.sub);
    kit::Int err = 0;
    const auto [h, v] = kit::phase_properties(opt, w.code, w.ids, w.z, 300.0, 60.0, err);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(strm_value_of(*m, x, std::string(w.sub) + ".H"), h, 1e-9 * std::abs(h));
    EXPECT_NEAR(strm_value_of(*m, x, std::string(w.sub) + ".V"), v, 1e-9 * v);
  }
}

// With free water every slot the initialisation flash writes is started, the free water's
// composition (its one fraction, 1) among them.
TEST_F(StrmStart, FlashedStreamWithFreeWaterStartsEveryFreeWaterSlot) {
  start_harness_host({"BENZENE", "TOLUENE", "WATER"});
  HarnessConfig c = word_config("free_water", "STRM", "S1", {"BENZENE", "TOLUENE", "WATER"},
                                {"LIST=1,2,3", "PHASE=0", "NFW=3", "COMPUNIT=2"}, {});
  kit::Int errors = 0;
  auto m = make_instance(c, "S1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*m, 0.0);
  s["OUT.FLOW"] = 100.0, s["OUT.T"] = 150.0, s["OUT.P"] = 60.0, s["OUT.SUM"] = 1.0;
  s["OUT.SPEC(BENZENE)"] = 40.0, s["OUT.SPEC(TOLUENE)"] = 40.0, s["OUT.SPEC(WATER)"] = 20.0;
  std::vector<double> x = s.x;
  for (const auto& [pos, value] : m->implied_start(s.x)) x[static_cast<std::size_t>(pos - 1)] = value;
  auto at = [&](const std::string& label) { return strm_value_of(*m, x, label); };
  ASSERT_GT(at("FLASH.WMOLE"), 0.0) << "no free water at the state: the flash gave no slots";
  EXPECT_DOUBLE_EQ(at("FLASH.WCOMP(1)"), 1.0);
  EXPECT_DOUBLE_EQ(at("FLASH.WTEMP"), 150.0);
  EXPECT_DOUBLE_EQ(at("FLASH.WPRES"), 60.0);
}

// A stream of benzene, toluene and water given by its values at 100 F and 50 psia, a liquid
// there, at a flashed code whose flash lacks a phase: its block starts from the composition that
// phase would form first (the water-rich liquid against the hydrocarbons at the two-liquid code,
// the incipient vapour of the liquid with free water, or of the three-phase code its block lays
// out as vapour-liquid; the three phases' vapour from the feed's composition, not an empty slot)
// and solves from there, holding what a host gives such a stream.
TEST_F(StrmStart, StreamLackingAPhaseOfItsCodeSolvesFromItsStart) {
  struct Case {
    std::vector<std::string> words;
    bool two_liquids;
  };
  for (const Case& k : {Case{{"PHASE=-2"}, true}, Case{{"PHASE=-2", "COMPLEMENTARITY=YES"}, true},
                        Case{{"PHASE=-1", "NFW=3"}, false}, Case{{"NFW=3"}, false}, Case{{"PHASE=3"}, false},
                        Case{{"PHASE=3", "COMPLEMENTARITY=YES"}, false}}) {
    SCOPED_TRACE(k.words.front() + (k.words.size() > 1 ? " " + k.words.back() : ""));
    start_harness_host({"BENZENE", "TOLUENE", "WATER"});
    std::vector<std::string> words = {"LIST=1,2,3", "COMPUNIT=2"};
    words.insert(words.end(), k.words.begin(), k.words.end());
    HarnessConfig c = word_config("lacking", "STRM", "S1", {"BENZENE", "TOLUENE", "WATER"}, words, {});
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(make_instance(c, "S1", errors));
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*m.instance, 0.0);
    s["OUT.FLOW"] = 100.0, s["OUT.T"] = 100.0, s["OUT.P"] = 50.0, s["OUT.SUM"] = 1.0;
    s["OUT.SPEC(BENZENE)"] = 40.0, s["OUT.SPEC(TOLUENE)"] = 40.0, s["OUT.SPEC(WATER)"] = 20.0;
    s["OUT.SPECSUM"] = 100.0;
    m.x = s.x;
    for (const auto& [pos, value] : m.instance->implied_start(s.x)) m.x[static_cast<std::size_t>(pos - 1)] = value;
    const host::NewtonResult r = solve_held(sheet, m, {"OUT.T", "OUT.P", "OUT.SPEC(*", "OUT.SUM", "OUT.FLOW"});
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    auto at = [&](const std::string& label) { return strm_value_of(*m.instance, m.x, label); };
    if (k.two_liquids) {
      // The second liquid is water with little else, the first the hydrocarbons: the water's
      // share of the feed divides between them.
      EXPECT_GT(at("FLASH.VFRAC"), 0.1);
      EXPECT_LT(at("FLASH.VFRAC"), 0.2);
      EXPECT_GT(at("FLASH.VCOMP(3)"), 0.99);
      EXPECT_LT(at("FLASH.LCOMP(3)"), 0.1);
    } else {
      // No vapour at the state: the split lies at or below 0.
      EXPECT_LE(at("FLASH.VFRAC"), 1e-9);
    }
  }
}

// A liquid with free water under the complementarity form, given by its values or passed
// through from an inlet a host starts it from: its block starts with the liquid's share of the
// feed, the slacks of both phases present at 0 (a slack above 0 puts its row on the vanished
// phase's side, where a probed structure lacks the slack), the liquid's one fugacity coefficient
// the water's and the free water's its pure coefficient; from there it solves.
TEST_F(StrmStart, LiquidBesideFreeWaterUnderSlacksStartsBothPhasesAndSolves) {
  struct Case {
    bool passed;
    std::vector<std::string> held;
  };
  for (const Case& k : {Case{false, {"OUT.T", "OUT.P", "OUT.SPEC(*", "OUT.SUM", "OUT.FLOW"}},
                        Case{true, {"IN*", "!IN.DUTY"}}}) {
    SCOPED_TRACE(k.passed ? "passed through" : "given by its values");
    start_harness_host({"BENZENE", "TOLUENE", "WATER"});
    std::vector<std::string> words = {"LIST=1,2,3", "PHASE=-1", "NFW=3", "COMPUNIT=2", "COMPLEMENTARITY=YES"};
    if (k.passed) words.push_back("PASSTHRU=YES");
    HarnessConfig c = word_config("beside_water", "STRM", "S1", {"BENZENE", "TOLUENE", "WATER"}, words, {});
    c.inlet_start = k.passed;
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(make_instance(c, "S1", errors));
    ASSERT_EQ(errors, 0) << messages();
    const std::vector<std::string> labels = m.instance->labels();
    if (k.passed) {
      m.x = states_of(c, *m.instance).front().x;
    } else {
      LabelledState s(*m.instance);
      s.x = generic_state(labels, 0.0);
      s["OUT.FLOW"] = 100.0, s["OUT.T"] = 150.0, s["OUT.P"] = 60.0, s["OUT.SUM"] = 1.0;
      s["OUT.SPEC(BENZENE)"] = 40.0, s["OUT.SPEC(TOLUENE)"] = 30.0, s["OUT.SPEC(WATER)"] = 30.0;
      m.x = s.x;
      for (const auto& [pos, value] : m.instance->implied_start(s.x)) m.x[static_cast<std::size_t>(pos - 1)] = value;
    }
    auto at = [&](const std::string& label) { return strm_value_of(*m.instance, m.x, label); };
    const double lmole = at("FLASH.LMOLE"), wmole = at("FLASH.WMOLE");
    ASSERT_GT(wmole, 0.0) << "no free water at the start";
    EXPECT_NEAR(at("FLASH.LFRAC"), lmole / (lmole + wmole), 1e-12);
    EXPECT_DOUBLE_EQ(at("FLASH.VFRACX"), at("FLASH.LFRAC"));
    EXPECT_EQ(at("FLASH.SLACKL"), 0.0);
    EXPECT_EQ(at("FLASH.SLACKW"), 0.0);
    EXPECT_EQ(at("FLASH.WSUM"), 1.0);
    // Pure liquid water's fugacity coefficient is far below 1 at these states; benzene's in the
    // liquid differs from water's.
    EXPECT_GT(at("FLASH.WFUGC(1)"), 0.0);
    EXPECT_LT(at("FLASH.WFUGC(1)"), 0.5);
    // The liquid starts holding the water the free water's fugacity gives it, the stream's
    // enthalpy as the two phases make them.
    EXPECT_GT(at("FLASH.LCOMP(3)"), 0.0);
    EXPECT_NEAR(at("FLASH.LCOMP(3)") * at("FLASH.LFUGC(1)"), at("FLASH.WCOMP(1)") * at("FLASH.WFUGC(1)"), 1e-10);
    const double lfrac = at("FLASH.LFRAC");
    EXPECT_NEAR(at("OUT.H"), lfrac * at("FLASH.LENTH") + (1.0 - lfrac) * at("FLASH.WENTH"),
                1e-9 * std::abs(at("OUT.H")));
    const host::NewtonResult r = solve_held(sheet, m, k.held);
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    // Both phases at the solution: the water-saturated liquid and the free water.
    EXPECT_GT(at("FLASH.LFRAC"), 0.0);
    EXPECT_LT(at("FLASH.LFRAC"), 1.0);
    EXPECT_NEAR(at("FLASH.LCOMP(3)") * at("FLASH.LFUGC(1)"), at("FLASH.WCOMP(1)") * at("FLASH.WFUGC(1)"), 1e-8);
  }
}

// A passed-through stream at a flashed code a host's start from the inlets does not flash at
// (two liquids with free water, three phases beside a solid): its block starts at its own code
// from the outlet its rows make of the inlet (the temperature and pressure with their changes),
// its molecular weight and flows from their rows (the mass percent values' rows multiply the
// molecular weight), and from there it solves, a liquid normalised with its standard volume too.
// The outlet starts at the state its block starts at: the flow, temperature and pressure the
// pass-through rows give, and a mass flow per mole its molecular weight gives (the same factor
// as at the solution).
TEST_F(StrmStart, PassedThroughStreamStartsItsBlockAtItsOwnCodeAndSolves) {
  struct Case {
    std::vector<std::string> own;
    std::string slot;  // a slot the vapour-liquid flash leaves alone or at a vapour's state
  };
  for (const Case& k : {Case{{"PHASE=-2", "NFW=3", "COMPLEMENTARITY=NO"}, "FLASH.WTEMP"},
                        Case{{"PHASE=3", "NORMALIZE=YES", "SOLID=1"}, "FLASH.VTEMP"},
                        Case{{"PHASE=-1", "NORMALIZE=YES", "STDVOL=YES"}, ""}}) {
    const std::vector<std::string>& own = k.own;
    SCOPED_TRACE(own.front());
    start_harness_host({"BENZENE", "TOLUENE", "WATER"});
    std::vector<std::string> words = {"LIST=1,2,3", "PASSTHRU=YES"};
    words.insert(words.end(), own.begin(), own.end());
    HarnessConfig c = word_config("passed", "STRM", "S1", {"BENZENE", "TOLUENE", "WATER"}, words, {});
    c.inlet_start = true;
    const bool normalised = own[1] == "NORMALIZE=YES";
    if (normalised) c.held_start = {{"OUT.SUM", 1.0}};
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(make_instance(c, "S1", errors));
    ASSERT_EQ(errors, 0) << messages();
    m.x = states_of(c, *m.instance).front().x;
    auto at = [&](const std::string& label) { return strm_value_of(*m.instance, m.x, label); };
    // Benzene, toluene and water weigh 18 to 92 kg/kmol.
    EXPECT_GT(at("OUT.MW"), 18.0);
    EXPECT_LT(at("OUT.MW"), 93.0);
    EXPECT_DOUBLE_EQ(at("OUT.FLOW"), at("IN.FLOW"));
    EXPECT_DOUBLE_EQ(at("OUT.T"), at("IN.T") + at("IN.DT"));
    EXPECT_DOUBLE_EQ(at("OUT.P"), at("IN.P") + at("IN.DP"));
    auto mass_factor = [&] { return at("OUT.MASS") / (at("OUT.MW") * at("OUT.FLOW")); };
    const double started_factor = mass_factor();
    if (!k.slot.empty()) {
      EXPECT_DOUBLE_EQ(at("FLASH.LTEMP"), at("IN.T") + at("IN.DT"));
      EXPECT_DOUBLE_EQ(at("FLASH.LPRES"), at("IN.P") + at("IN.DP"));
      EXPECT_DOUBLE_EQ(at(k.slot), at("FLASH.LTEMP"));
    }
    std::vector<std::string> held = {"IN*", "!IN.DUTY"};
    if (normalised) held.insert(held.end(), {"!IN.SUM", "OUT.SUM"});
    const host::NewtonResult r = solve_held(sheet, m, held);
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    EXPECT_NEAR(started_factor, mass_factor(), 1e-9 * mass_factor());
  }
}

}  // namespace
}  // namespace qrorb::test
