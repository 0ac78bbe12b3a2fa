// The pump with mixed inlets: "IN" is the stream its mixing block forms inside, not a feed, so a
// host starting the pump from its feeds ("IN1", "IN2") starts it as their mix (the flows added,
// the fractions weighed by flow), as it starts the outlet. The full form's flows, rises and powers
// follow from that state (its implied start), and the pump held by its feeds, the mixing block's
// drop, the outlet pressure and the efficiencies solves from there; from generic values of those
// the bilinear power rows cut Newton's steps to nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"
#include "support/mixing_pressures.h"

namespace {

std::size_t mixed_position(const std::vector<std::string>& labels, const std::string& label) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return i;
  ADD_FAILURE() << "no variable " << label;
  return 0;
}

class PumpMixedInlets : public qrorb::test::HostFixture {};

// A pump of n-hexane and n-heptane mixing `mix` feeds started from them: each 30 lbmol/h at 100 F,
// half of each component, feed k at pressures[k - 1].
qrorb::test::HarnessConfig hexane_heptane_feeds(const std::string& label, int mix, const double* pressures) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      label, "PUMP", "P1", {"NHEXANE", "NHEPTANE"}, {"COMPONENTS=NHEXANE,NHEPTANE", "MIX=" + std::to_string(mix)}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  for (int k = 1; k <= mix; ++k) {
    const std::string in = "IN" + std::to_string(k);
    hc.held_start.insert(hc.held_start.end(), {{in + ".FLOW", 30.0},
                                               {in + ".T", 100.0},
                                               {in + ".P", pressures[k - 1]},
                                               {in + ".X(NHEXANE)", 0.5},
                                               {in + ".X(NHEPTANE)", 0.5}});
  }
  return hc;
}

TEST_F(PumpMixedInlets, MixedStreamIsNoFeedAndStartsAsTheFeedsMix) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config("mixed_inlets", "PUMP", "P1", {"NHEXANE", "NHEPTANE"},
                                                           {"COMPONENTS=NHEXANE,NHEPTANE", "MIX=2"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 30.0}, {"IN1.T", 100.0}, {"IN1.P", 50.0}, {"IN1.X(NHEXANE)", 0.9},
                   {"IN1.X(NHEPTANE)", 0.1}, {"IN2.FLOW", 70.0}, {"IN2.T", 100.0}, {"IN2.P", 60.0},
                   {"IN2.X(NHEXANE)", 0.2}, {"IN2.X(NHEPTANE)", 0.8}};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  for (const qrorb::kit::Stream& s : c.instance->streams())
    EXPECT_EQ(s.inlet, s.name == "IN1" || s.name == "IN2") << s.name;
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double>& x = c.states.front().x;
  EXPECT_DOUBLE_EQ(x[mixed_position(labels, "IN.FLOW")], 100.0);
  EXPECT_NEAR(x[mixed_position(labels, "IN.X(NHEXANE)")], 0.3 * 0.9 + 0.7 * 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(x[mixed_position(labels, "IN.P")], 50.0) << "the lower pressure";
  EXPECT_DOUBLE_EQ(x[mixed_position(labels, "OUT.FLOW")], 100.0);
}

// The start from the feeds puts the mixing block's pressure minimum and its drop to the mixed
// stream where their rows hold, the least feed pressure not the first's: left at generic values
// (PMIN 0.50 against feeds at 50 to 60 psia) both rows started some 50 psia off.
TEST_F(PumpMixedInlets, PressureMinimumStartsAsItsRowsGiveIt) {
  const double pressures[] = {60.0, 50.0, 55.0};
  for (int mix : {2, 3}) {
    SCOPED_TRACE(mix);
    const qrorb::test::HarnessConfig hc = hexane_heptane_feeds("mixed_pressures", mix, pressures);
    auto c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    qrorb::test::expect_mixing_pressures_meet_their_rows(*c.instance, c.states.front().x);
  }
}

TEST_F(PumpMixedInlets, FullFormStartsOnItsPowerRowsAndTheHeldPumpSolves) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config("mixed_inlets_held", "PUMP", "P1", {"NHEXANE", "NHEPTANE"},
                                                           {"COMPONENTS=NHEXANE,NHEPTANE", "MIX=2"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 30.0}, {"IN1.T", 100.0}, {"IN1.P", 50.0}, {"IN1.DP", 0.0}, {"IN2.FLOW", 70.0},
                   {"IN2.T", 100.0},   {"IN2.P", 50.0},  {"IN2.DP", 0.0}, {"DPMIX", 0.0},    {"OUT.P", 100.0},
                   {"SPEED", 1.0},     {"SCALE", 1.0},   {"EFF", 0.75},   {"DRIVE_EFF", 0.75}};
  hc.fixed = {"IN1.*", "!IN1.DP", "IN2.*", "!IN2.DP", "DPMIX", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::kit::Instance& m = *c.instance;
  const std::vector<std::string> labels = m.labels();
  const std::vector<double> x = c.states.front().x;
  // The rows that define the rises, the flows and the powers vanish at the start: each row in which
  // one of them has a slope of its own.
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  qrorb::kit::Int errors = 0;
  const auto jac = qrorb::test::twin_jacobian(m, x, errors);
  ASSERT_EQ(errors, 0);
  for (const char* v : {"DP", "DT", "RATIO", "MW", "OUT.MASS", "OUT.VOLU", "IN.VOLU", "HYD_POWER", "SHAFT_POWER",
                        "DRIVE_POWER", "HEAD", "W_TOTAL"}) {
    const std::size_t col = mixed_position(labels, v);
    for (std::size_t r = 0; r < f.size(); ++r) {
      bool defines = jac[r][col] != 0.0;
      // Rows that also read the stream's enthalpies (the energy balance) are not the definition.
      for (const char* h : {"OUT.H", "IN.H"}) defines = defines && jac[r][mixed_position(labels, h)] == 0.0;
      if (defines) {
        EXPECT_NEAR(f[r], 0.0, 1e-9 * (1.0 + std::fabs(x[col]))) << v << ": row " << r + 1;
      }
    }
  }
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
}

// The start from the feeds passes the held variables by, as a host's start does: the mixing
// block's drop held at 0 with the feeds at one pressure stays 0, where the rows' own start gives it
// the smoothed minimum's offset below the feeds (its smoothing's half), and every other value the
// rule holds stays as given. The held solve then keeps the drop at 0.
TEST_F(PumpMixedInlets, HeldVariablesKeepTheirValuesThroughTheStart) {
  for (int mix : {2, 3}) {
    SCOPED_TRACE(mix);
    const double pressures[] = {50.0, 50.0, 50.0};
    qrorb::test::HarnessConfig hc = hexane_heptane_feeds("mixed_held_drop", mix, pressures);
    hc.held_start.insert(hc.held_start.end(), {{"DPMIX", 0.0},
                                               {"OUT.P", 100.0},
                                               {"SPEED", 1.0},
                                               {"SCALE", 1.0},
                                               {"EFF", 0.75},
                                               {"DRIVE_EFF", 0.75}});
    hc.fixed = {"DPMIX", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
    for (int k = 1; k <= mix; ++k) {
      const std::string in = "IN" + std::to_string(k);
      hc.held_start.push_back({in + ".DP", 0.0});
      hc.fixed.insert(hc.fixed.end(), {in + ".*", "!" + in + ".DP"});
    }
    auto c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    const std::vector<std::string> labels = c.instance->labels();
    const std::vector<double> x = c.states.front().x;
    // Every value given is held but the feeds' own drops, which the rule frees.
    for (const auto& [label, value] : hc.held_start)
      if (label.find(".DP") == std::string::npos) EXPECT_EQ(x[mixed_position(labels, label)], value) << label;
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& member = sheet.add(std::move(c.instance));
    member.x = x;
    const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    EXPECT_EQ(member.x[mixed_position(labels, "DPMIX")], 0.0);
  }
}

// The mixed stream at the two-liquid code: a host starts its block from a liquid-liquid split (the
// second liquid the water-rich one, not the incipient vapour of a vapour-liquid flash) at the
// temperature where that split's enthalpy meets what the inlet brings. The inlet's one liquid root
// holds some 3200 Btu/lbmol more than the two liquids at its own 100 F, so the split lies near
// 180 F; from the inlet's temperature Newton's steps stall.
TEST_F(PumpMixedInlets, TwoLiquidMixedStreamStartsFromItsSplitWhereItMeetsTheInletAndSolves) {
  qrorb::test::HarnessConfig hc =
      qrorb::test::word_config("mixed_two_liquids", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
                               {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "MIX=1", "MIXPHASE=-2"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 100.0},       {"IN1.T", 100.0},        {"IN1.P", 50.0},
                   {"IN1.X(NHEXANE)", 0.35},  {"IN1.X(NHEPTANE)", 0.22}, {"IN1.X(WATER)", 0.43},
                   {"IN1.DP", 0.0},           {"OUT.P", 100.0},        {"SPEED", 1.0},
                   {"SCALE", 1.0},            {"EFF", 0.75},           {"DRIVE_EFF", 0.75}};
  hc.fixed = {"IN1.*", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::kit::Instance& m = *c.instance;
  bool named = false;
  for (const qrorb::kit::Stream& s : m.streams())
    if (s.name == "IN" && s.substream == 1) named = s.phase == 0 && s.flash_block == "MIX." && s.flash_code == -2;
  EXPECT_TRUE(named) << "the mixed stream names its block and code";
  const std::vector<std::string> labels = m.labels();
  const std::vector<double> x = c.states.front().x;
  auto at = [&](const char* label) { return x[mixed_position(labels, label)]; };
  EXPECT_GT(at("MIX.FLASH.VCOMP(3)"), 0.99) << "the second liquid the water-rich one";
  EXPECT_NEAR(at("MIX.FLASH.VSUM"), 1.0, 1e-9);
  EXPECT_GT(at("MIX.FLASH.VFRAC"), 0.3);
  EXPECT_LT(at("MIX.FLASH.VFRAC"), 0.43);
  EXPECT_GT(at("IN.T"), 150.0);
  EXPECT_LT(at("IN.T"), 220.0);
  EXPECT_EQ(at("MIX.FLASH.VTEMP"), at("IN.T"));
  EXPECT_EQ(at("IN.H"), at("IN1.H"));
  // The block's energy row (the one that reads the mixed stream's enthalpy and the second
  // liquid's) holds at the start.
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  qrorb::kit::Int errors = 0;
  const auto jac = qrorb::test::twin_jacobian(m, x, errors);
  ASSERT_EQ(errors, 0);
  const std::size_t h = mixed_position(labels, "IN.H"), vh = mixed_position(labels, "MIX.FLASH.VENTH");
  int energy_rows = 0;
  for (std::size_t r = 0; r < f.size(); ++r)
    if (jac[r][h] != 0.0 && jac[r][vh] != 0.0) {
      ++energy_rows;
      EXPECT_NEAR(f[r], 0.0, 1e-6 * std::fabs(at("IN.H"))) << "row " << r + 1;
    }
  EXPECT_EQ(energy_rows, 1);

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  EXPECT_LE(r.iterations, 5);
}

// One inlet of n-hexane, n-heptane and water at 100 F and 50 psia mixed at three phases (MIXPHASE=3),
// with further words, the pump held square from the host's start from its inlet.
qrorb::test::HarnessConfig three_phase_mix(const std::string& label, const std::vector<std::string>& more) {
  std::vector<std::string> words = {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "MIX=1", "MIXPHASE=3"};
  words.insert(words.end(), more.begin(), more.end());
  qrorb::test::HarnessConfig hc =
      qrorb::test::word_config(label, "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"}, words, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 100.0}, {"IN1.T", 100.0}, {"IN1.P", 50.0}, {"IN1.DP", 0.0},
                   {"IN1.X(NHEXANE)", 0.35}, {"IN1.X(NHEPTANE)", 0.22}, {"IN1.X(WATER)", 0.43},
                   {"OUT.P", 100.0}, {"SPEED", 1.0}, {"SCALE", 1.0}, {"EFF", 0.75}, {"DRIVE_EFF", 0.75}};
  hc.fixed = {"IN1.*", "IN1/*", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
  return hc;
}

// A mixing block of three phases (MIXPHASE=3) of hexane, heptane and water: the inlet's enthalpy,
// that of the one liquid the vapour-liquid flash keeps at 100 F, lies above the two liquids' there,
// so the block and the mixed stream it describes start where the split holds that enthalpy: the
// solution, 179.7 F, the vapour absent and the two liquids holding the feed, from which the held
// pump solves at once. From 100 F the block's trace fugacity coefficients in the water-rich liquid
// (some 1e9 to 1e11) stalled Newton's steps; a split whose vapour's fraction met its sums below 0
// kept the extended split's liquids, 0.056 of the flow off the feed at a vapour's -0.22, and the
// start took 225 F, 45 F off the solution (11 steps).
TEST_F(PumpMixedInlets, ThreePhaseMixingBlockStartsWhereItHoldsTheInletsEnthalpyAndSolves) {
  qrorb::test::HarnessConfig hc = three_phase_mix("mixed_three_phases", {});
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double> x = c.states.front().x;
  auto at = [&](const std::string& label) { return x[mixed_position(labels, label)]; };
  const double t = at("MIX.FLASH.LTEMP");
  EXPECT_NEAR(t, 179.7, 1.0);
  EXPECT_DOUBLE_EQ(at("IN.T"), t) << "the stream the block describes";
  EXPECT_DOUBLE_EQ(at("MIX.FLASH.VMOLE"), 0.0) << "no vapour";
  const char* names[] = {"NHEXANE", "NHEPTANE", "WATER"};
  for (int i = 1; i <= 3; ++i) {
    const std::string n = "(" + std::to_string(i) + ")";
    EXPECT_NEAR(at("MIX.FLASH.LMOLE") * at("MIX.FLASH.LCOMP" + n) + at("MIX.FLASH.WMOLE") * at("MIX.FLASH.WCOMP" + n),
                at("IN1.FLOW") * at(std::string("IN1.X(") + names[i - 1] + ")"), 1e-6 * at("IN1.FLOW"))
        << names[i - 1] << ": the liquids hold the feed";
  }
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  EXPECT_LE(r.iterations, 3);
  EXPECT_NEAR(member.x[mixed_position(labels, "MIX.FLASH.LTEMP")], t, 0.01);
}

// The same three-phase mixing block beside solid n-heptane: the block splits the fluid the solid
// leaves (n-hexane and water) and the rows take the solid at the block's temperature. Two
// components and three phases coexist at one temperature only (near 215.6 F at 50 psia), and the
// inlet's enthalpy lies below it: the two liquids hold it, the vapour absent, where the solid's
// enthalpy is taken at the same temperature. The start had taken the solid at the inlet's 100 F
// (its enthalpy rising some 55 Btu/lbmol per F), sought a fluid's enthalpy no split meets below
// that edge, and left the block at 100 F, from which the held pump stalled.
TEST_F(PumpMixedInlets, ThreePhaseMixingBlockBesideASolidStartsWhereTheSolidAtItsTemperatureLeavesTheLiquids) {
  qrorb::test::HarnessConfig hc = three_phase_mix("mixed_three_phases_solid", {"SOLID=NHEPTANE"});
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double> x = c.states.front().x;
  auto at = [&](const std::string& label) { return x[mixed_position(labels, label)]; };
  const double t = at("MIX.FLASH.LTEMP");
  EXPECT_DOUBLE_EQ(at("MIX.FLASH.VMOLE"), 0.0) << "no vapour";
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const double solved = member.x[mixed_position(labels, "MIX.FLASH.LTEMP")];
  EXPECT_LT(solved, 215.0) << "two liquids, below the three phases' one temperature";
  EXPECT_NEAR(t, solved, 1.0) << "started at " << t;
  EXPECT_LE(r.iterations, 5);
}

// n-Hexane vapour mixed into liquid water at 50 psia, the mixing block at the three-phase code:
// two components hold three phases at one temperature only (215.56 F at the mixed 49.95 psia),
// and the mixed enthalpy lies in the jump there, from the two liquids' to a vapour's beside one
// liquid. The block starts at that temperature, the vapour's share holding the enthalpy, and the
// held pump solves at once. The search for the temperature where a split holds the enthalpy had
// found none and left the block at the inlets' mean temperature (175 F for the first case, whose
// held steps then did not converge in 50; the others took 6 to 13 steps).
TEST_F(PumpMixedInlets, TwoComponentsMixedIntoTheirThreePhaseJumpStartAtTheirOneTemperature) {
  struct Case {
    double share, t2;  // the n-hexane's share of the flow and its temperature
  };
  for (const Case k : {Case{0.30, 350.0}, Case{0.30, 400.0}, Case{0.45, 300.0}, Case{0.45, 350.0}}) {
    SCOPED_TRACE(testing::Message() << k.share << " at " << k.t2 << " F");
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "mixed_three_phase_jump", "PUMP", "P1", {"NHEXANE", "WATER"}, {"COMPONENTS=NHEXANE,WATER", "MIX=2", "MIXPHASE=3"},
        {});
    hc.inlet_start = true;
    hc.generated = 0;
    hc.held_start = {{"IN1.FLOW", 100.0 * (1.0 - k.share)}, {"IN1.T", 100.0}, {"IN1.P", 50.0},
                     {"IN1.X(NHEXANE)", 0.0},                {"IN1.X(WATER)", 1.0}, {"IN1.DP", 0.0},
                     {"IN2.FLOW", 100.0 * k.share},          {"IN2.T", k.t2},     {"IN2.P", 50.0},
                     {"IN2.X(NHEXANE)", 1.0},                {"IN2.X(WATER)", 0.0}, {"IN2.DP", 0.0},
                     {"DPMIX", 0.0},                         {"OUT.P", 100.0},    {"SPEED", 1.0},
                     {"SCALE", 1.0},                         {"EFF", 0.75},       {"DRIVE_EFF", 0.75}};
    hc.fixed = {"IN1.*", "!IN1.DP", "IN2.*", "!IN2.DP", "DPMIX", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
    auto c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    const std::vector<std::string> labels = c.instance->labels();
    const std::vector<double> x = c.states.front().x;
    const double t = x[mixed_position(labels, "MIX.FLASH.LTEMP")];
    EXPECT_NEAR(t, 215.56, 0.05);
    EXPECT_GT(x[mixed_position(labels, "MIX.FLASH.VMOLE")], 0.0) << "a vapour's share";
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& member = sheet.add(std::move(c.instance));
    member.x = x;
    const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    EXPECT_LE(r.iterations, 5);
    EXPECT_NEAR(member.x[mixed_position(labels, "MIX.FLASH.LTEMP")], t, 0.1);
    for (const char* phase : {"MIX.FLASH.VMOLE", "MIX.FLASH.LMOLE", "MIX.FLASH.WMOLE"})
      EXPECT_GT(member.x[mixed_position(labels, phase)], 1.0) << phase << ": three phases";
  }
}

// The heptane counted solid behind the two-liquid mixing block and a three-phase suction block:
// the pump's start fills the solid block from the mixed stream as its rows make it (its share,
// flow, the stream's temperature and pressure, the solid's enthalpy and volume there), so that
// the block's own rows hold at the start. Left at generic values its enthalpy row started some
// 9e4 Btu/lbmol off, and the held pump's steps stalled (scaled norm 11.1 to 5.7, then singular).
TEST_F(PumpMixedInlets, SolidBlockStartsFromTheMixedStreamAndTheHeldPumpSolves) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "mixed_solid", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
      {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "MIX=1", "MIXPHASE=-2", "SOLID=NHEPTANE", "SUCTION=1", "SPHASE=3"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 100.0}, {"IN1.T", 100.0}, {"IN1.P", 50.0}, {"IN1.DP", 0.0},
                   {"IN1.X(NHEXANE)", 0.35}, {"IN1.X(NHEPTANE)", 0.22}, {"IN1.X(WATER)", 0.43},
                   {"OUT.P", 100.0}, {"SPEED", 1.0}, {"SCALE", 1.0}, {"EFF", 0.75}, {"DRIVE_EFF", 0.75},
                   {"SUCTION.FLASH.VFRAC", 0.0}};
  hc.fixed = {"IN1.*", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF", "SUCTION.FLASH.VFRAC"};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  qrorb::kit::Instance& m = *c.instance;
  const std::vector<std::string> labels = m.labels();
  const std::vector<double> x = c.states.front().x;
  auto at = [&](const char* label) { return x[mixed_position(labels, label)]; };
  EXPECT_NEAR(at("SOLID.FRAC"), 0.22, 1e-12) << "the heptane's share";
  EXPECT_EQ(at("SOLID.T"), at("IN.T"));
  EXPECT_EQ(at("SOLID.P"), at("IN.P"));
  // The solid block's own rows (those with a slope in its variables, other than the balances,
  // which read a stream's flow, enthalpy or volume or a flash block's split) hold at the start.
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  ASSERT_EQ(m.residuals(x.data(), f.data()), 0);
  qrorb::kit::Int errors = 0;
  const auto jac = qrorb::test::twin_jacobian(m, x, errors);
  ASSERT_EQ(errors, 0);
  std::vector<std::size_t> solid, streams;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (labels[i].rfind("SOLID.", 0) == 0) solid.push_back(i);
    const auto dot = labels[i].rfind('.');
    const std::string word = dot == std::string::npos ? "" : labels[i].substr(dot + 1);
    const bool balance = word == "H" || word == "V" || word == "FLOW" ||
                         labels[i].find("FLASH.") != std::string::npos;
    if (labels[i].rfind("SOLID.", 0) != 0 && balance) streams.push_back(i);
  }
  int own_rows = 0;
  for (std::size_t r = 0; r < f.size(); ++r) {
    bool reads_solid = false, reads_stream = false;
    for (std::size_t col : solid) reads_solid = reads_solid || jac[r][col] != 0.0;
    for (std::size_t col : streams) reads_stream = reads_stream || jac[r][col] != 0.0;
    if (!reads_solid || reads_stream) continue;
    ++own_rows;
    EXPECT_NEAR(f[r], 0.0, 1e-8 * (1.0 + std::fabs(at("SOLID.H")))) << "row " << r + 1;
  }
  EXPECT_GE(own_rows, 4);

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
}

// The heptane counted solid beside a three-phase outlet flash: the outlet's block holds the solid's
// components out of its phases (it blends the solid block beside the fluid left), so a host starts
// it from that fluid, hexane and water, at the fluid's share of the flow. Split from the whole
// stream, its liquid had started with 0.36 heptane its rows hold at 0 (at 179 F, where liquids of
// hexane, heptane and water hold the inlets' enthalpy), and the held pump of the walk's
// configuration with these words stalled, then met a singular Jacobian (rank 126 of 128).
TEST_F(PumpMixedInlets, ThreePhaseOutletBesideASolidStartsFromTheFluidLeft) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "outlet_solid", "PUMP", "P1", {"NHEXANE", "NHEPTANE", "WATER"},
      {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "MIX=1", "MIXPHASE=-1", "SOLID=NHEPTANE", "PHASE=3"}, {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN1.FLOW", 100.0}, {"IN1.T", 100.0}, {"IN1.P", 50.0}, {"IN1.DP", 0.0},
                   {"IN1.X(NHEXANE)", 0.35}, {"IN1.X(NHEPTANE)", 0.22}, {"IN1.X(WATER)", 0.43},
                   {"OUT.P", 100.0}, {"SPEED", 1.0}, {"SCALE", 1.0}, {"EFF", 0.75}, {"DRIVE_EFF", 0.75}};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double> x = c.states.front().x;
  auto at = [&](const std::string& label) { return x[mixed_position(labels, label)]; };
  for (const char* phase : {"V", "L", "W"})
    EXPECT_EQ(at(std::string("FLASH.") + phase + "COMP(2)"), 0.0) << phase << ": no heptane in the fluid's phases";
  EXPECT_NEAR(at("FLASH.LMOLE") + at("FLASH.VMOLE") + at("FLASH.WMOLE"), 78.0, 1e-9) << "the fluid's flow";
  for (const int i : {1, 3}) {
    const std::string n = "(" + std::to_string(i) + ")";
    EXPECT_NEAR(at("FLASH.LMOLE") * at("FLASH.LCOMP" + n) + at("FLASH.WMOLE") * at("FLASH.WCOMP" + n) +
                    at("FLASH.VMOLE") * at("FLASH.VCOMP" + n),
                i == 1 ? 35.0 : 43.0, 1e-6)
        << "component " << i << ": the phases hold the fluid";
  }
}

}  // namespace
