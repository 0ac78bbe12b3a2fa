// How a host fills a stream from its state (kit/inlet_fill.h): one phase's property call at a one
// phase code, the host's flash at a code of mixed phase, the solid blended in at its share, with
// the options of the stream's side; and the model harness's start from an instance's inlets fills
// them by that mapping (an inlet given in no single phase flashed, not taken as a vapour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/inlet_fill.h"
#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "kit/tp_flash.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class InletFill : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // Identifiers 1 to 5 in this order.
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"});
  }
  const std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia
  const std::vector<Int> ids{1, 2, 3};
  // Benzene, toluene and propane at 150 F and 60 psia: two phases.
  const std::vector<double> z{0.4, 0.3, 0.3};
  static constexpr double kT = 150.0, kP = 60.0;
};

// Codes 1, -1 and -4 take their own property call; 0, -2 and 3 the flash's split, which at a state
// of two phases lies strictly between them: the vapour-liquid split's shares of each phase's own
// values at its own composition.
TEST_F(InletFill, EachCodeTakesItsPropertyCallOrTheFlash) {
  Int err = 0;
  const qrorb::kit::TpSplit split = qrorb::kit::tp_flash(opt, ids, z, kT, kP, err);
  ASSERT_EQ(err, 0);
  ASSERT_TRUE(split.converged);
  ASSERT_EQ(split.phase, 0);
  ASSERT_GT(split.vfrac, 0.1);
  ASSERT_LT(split.vfrac, 0.9);
  const auto [hv, vv] = qrorb::kit::phase_properties(opt, 1, ids, split.y, kT, kP, err);
  const auto [hl, vl] = qrorb::kit::phase_properties(opt, -1, ids, split.x, kT, kP, err);
  ASSERT_EQ(err, 0);
  const std::pair<double, double> mixed{split.vfrac * hv + (1.0 - split.vfrac) * hl,
                                        split.vfrac * vv + (1.0 - split.vfrac) * vl};
  for (const Int code : {1, -1, -4, 0, -2, 3}) {
    SCOPED_TRACE("code " + std::to_string(code));
    const bool flashed = code == 0 || code == -2 || code == 3;
    EXPECT_EQ(qrorb::kit::fills_by_flash(code), flashed);
    Int e = 0;
    const auto got = qrorb::kit::fill_properties(opt, code, ids, z, kT, kP, {}, e);
    const auto want = flashed ? mixed : qrorb::kit::phase_properties(opt, code, ids, z, kT, kP, e);
    EXPECT_EQ(e, 0);
    EXPECT_NEAR(got.first, want.first, 1e-9 * std::abs(want.first));
    EXPECT_NEAR(got.second, want.second, 1e-9 * want.second);
  }
}

// A stream's code: a substream its class names other than "MIXED" at -4, the one phase without
// equilibrium its rows call, whatever the stream's phase (a splitter's solid substream is given
// phase 0 and flashes nothing; a class may name its solid first); else its phase's (vapour 1,
// liquid -1), 0 where it is of mixed phase (a class's "MIXED" substream named second too).
TEST_F(InletFill, StreamFillsAtItsRowsCode) {
  struct Case {
    Int phase, substream;
    bool single;
    Int code;
  };
  for (const Case& c : std::vector<Case>{{0, 1, false, 0},
                                         {1, 1, false, 1},
                                         {2, 1, false, -1},
                                         {0, 2, false, 0},
                                         {2, 2, false, -1},
                                         {0, 2, true, -4},
                                         {1, 2, true, -4},
                                         {2, 2, true, -4},
                                         {2, 1, true, -4}}) {
    qrorb::kit::Stream s;
    s.phase = c.phase, s.substream = c.substream, s.single_phase_substream = c.single;
    EXPECT_EQ(qrorb::kit::fill_code(s), c.code)
        << "phase " << c.phase << ", substream " << c.substream << (c.single ? ", not MIXED" : "");
  }
}

// The rows of an instance whose residuals move when the variable at pos moves by one, with how far
// each moves.
std::vector<std::pair<std::size_t, double>> rows_moved_by(qrorb::kit::Instance& m, const std::vector<double>& x,
                                                          Int pos) {
  std::vector<double> f, g, y = x;
  EXPECT_EQ(m.residuals(x, f), 0);
  y[static_cast<std::size_t>(pos - 1)] += 1.0;
  EXPECT_EQ(m.residuals(y, g), 0);
  std::vector<std::pair<std::size_t, double>> out;
  for (std::size_t r = 0; r < f.size(); ++r)
    if (g[r] != f[r]) out.emplace_back(r, g[r] - f[r]);
  return out;
}

const std::vector<std::string> kFillComponents = {"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"};

// A substream its class names other than "MIXED" (a solid's), filled from its state as a host
// fills a stream (a case's stream statement, the harness's inlets, the inlet start), holds the
// rows that give it its enthalpy and molar volume: each is the stream's value less the property
// call's, which the rows make at -4 whatever the stream's phase. Filled by the call of the stream's
// phase instead, the rows were left thousands of Btu/lbmol (the enthalpy) and whole ft3/lbmol (the
// volume) from 0 at a state the stream gives whole: the solid's further substream, and a class's
// solid named first, whose stream statement fills it.
// Fills the outlet's substream as a host fills a stream, and expects the rows that give it its
// enthalpy and molar volume (each the stream's value less the property call's) to hold there.
struct FilledCase {
  const char* type;
  std::vector<std::string> words;
  Int substream;  // of the outlet "OUT"
  bool single;    // whether its class names it other than "MIXED"
};

void expect_rows_hold_where_filled(const FilledCase& c) {
  std::string words;
  for (const std::string& w : c.words) words += " " + w;
  SCOPED_TRACE(c.type + words);
  qrorb::test::HarnessConfig hc = qrorb::test::word_config("t", c.type, "M1", kFillComponents, {}, c.words);
  qrorb::test::Configured m = qrorb::test::configure(hc);
  ASSERT_EQ(m.errors, 0);
  ASSERT_FALSE(m.states.empty());
  std::vector<double> x = m.states.front().x;
  const std::vector<qrorb::kit::Stream> streams = m.instance->streams();
  const auto s = std::find_if(streams.begin(), streams.end(), [&](const qrorb::kit::Stream& t) {
    return t.name == "OUT" && t.substream == c.substream;
  });
  ASSERT_NE(s, streams.end());
  ASSERT_EQ(s->single_phase_substream, c.single);
  auto at = [&x](Int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
  std::vector<double> z;
  double sum = 0.0;
  for (std::size_t i = 0; i < s->ids.size(); ++i) sum += at(s->comp + static_cast<Int>(i));
  for (std::size_t i = 0; i < s->ids.size(); ++i) z.push_back(at(s->comp + static_cast<Int>(i)) /= sum);
  Int err = 0;
  const auto [h, v] =
      qrorb::kit::fill_properties(*qrorb::kit::fill_options(*m.instance, *s), qrorb::kit::fill_code(*s), s->ids, z,
                                  at(s->temp), at(s->pres), s->solid, err, s->solid_apart);
  ASSERT_EQ(err, 0);
  at(s->enth) = h, at(s->mvol) = v;
  std::vector<double> f;
  ASSERT_EQ(m.instance->residuals(x, f), 0);
  for (const Int pos : {s->enth, s->mvol}) {
    SCOPED_TRACE(m.instance->labels()[static_cast<std::size_t>(pos - 1)]);
    // Its own row: the value less the property call's, which moves with it one for one.
    int own = 0;
    for (const auto& [row, moved] : rows_moved_by(*m.instance, x, pos)) {
      if (std::abs(moved - 1.0) > 1e-9) continue;
      ++own;
      EXPECT_NEAR(f[row], 0.0, 1e-9 * std::max(1.0, std::abs(at(pos)))) << "row " << row + 1;
    }
    EXPECT_EQ(own, 1);
  }
}

TEST_F(InletFill, SubstreamOtherThanMixedHoldsItsRowsWhereFilled) {
  const std::vector<FilledCase> cases = {
      {"STRM", {"LIST=1,2,3", "CLASS=MIXED,CISOLID", "LIST2=1,2", "PHASE=1"}, 2, true},
      {"STRM", {"LIST=1,2,3", "CLASS=MIXED,CISOLID", "LIST2=5", "PHASE=-1"}, 2, true},
      {"STRM", {"LIST=5", "CLASS=CISOLID,MIXED", "LIST2=1,2,3", "PHASE=1"}, 1, true},
      {"MIXER", {"NIN=1", "LISTS=1,2,3;1,2,3", "CLASS=MIXED,CISOLID", "LISTS2=1,2;1,2", "PHASE=1"}, 2, true},
      {"PUMP", {"CLASS=MIXED,CISOLID", "COMPONENTS=BENZENE,TOLUENE;WATER"}, 2, true},
      // The outlet's substream the inlet's class lacks: its rows call it at -4 from its state.
      {"CLCHNG",
       {"INCLASS=MIXED,CISOLID", "INCOMPONENTS=1,2,3;4", "OUTCLASS=MIXED,NEWSS", "OUTCOMPONENTS=3,1,2;1,2", "PHASE=1"},
       2, true},
  };
  for (const FilledCase& c : cases) expect_rows_hold_where_filled(c);
}

// A class may name its "MIXED" substream second, behind a solid: that substream's rows call it in
// the stream's phase, and a host fills it so wherever the class places it.
TEST_F(InletFill, MixedSubstreamNamedSecondHoldsItsRowsWhereFilled) {
  const std::vector<FilledCase> cases = {
      {"STRM", {"LIST=5", "CLASS=CISOLID,MIXED", "LIST2=1,2,3", "PHASE=1"}, 2, false},
      {"STRM", {"LIST=5", "CLASS=CISOLID,MIXED", "LIST2=1,2,3", "PHASE=-1"}, 2, false},
      {"MIXER", {"NIN=1", "LISTS=5;5", "CLASS=CISOLID,MIXED", "LISTS2=1,2,3;1,2,3", "PHASE=1"}, 2, false},
      {"MIXER", {"NIN=1", "LISTS=5;5", "CLASS=CISOLID,MIXED", "LISTS2=1,2,3;1,2,3", "PHASE=-1"}, 2, false},
  };
  for (const FilledCase& c : cases) expect_rows_hold_where_filled(c);
}

// A splitter mixing two inlets that carry a solid substream: the start a host makes from the inlets
// alone (their states given whole, each substream at its inlet's temperature and pressure, the
// inlets at one) fills each inlet's solid as the mixed stream's rows call it, so that the mixing's
// energy balance holds there. The inlets' solids filled at their stream's code (0, flashed: a
// further substream took the vapour's call) left the balance their flows times the difference of
// the two calls short.
TEST_F(InletFill, HarnessStartsMixedInletsSolidsAsTheMixingCallsThem) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "t", "SPLIT", "S1", kFillComponents, {},
      {"CODES=18,1", "CLASS=MIXED,CISOLID", "COMPONENTS=1,2,3;1,2", "MIX=2", "PHASE=2", "MIXPHASE=-1", "DIST=3,1",
       "SMOOTHING=-1"});
  qrorb::test::Configured c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<qrorb::kit::Stream> streams = c.instance->streams();
  auto label = [&](Int pos) { return labels[static_cast<std::size_t>(pos - 1)]; };
  hc.inlet_start = true;
  std::vector<Int> solids;
  for (const std::string name : {"IN1", "IN2"})
    for (const Int k : {1, 2}) {
      const auto s = std::find_if(streams.begin(), streams.end(),
                                  [&](const qrorb::kit::Stream& t) { return t.name == name && t.substream == k; });
      ASSERT_NE(s, streams.end()) << name << " substream " << k;
      ASSERT_EQ(s->single_phase_substream, k == 2);
      if (k == 2) solids.push_back(s->enth);
      const double flow = k == 1 ? 6.0 : 2.0;
      hc.held_start.insert(hc.held_start.end(), {{label(s->flow), flow}, {label(s->temp), 150.0}, {label(s->pres), 60.0}});
      for (std::size_t i = 0; i < s->ids.size(); ++i)
        hc.held_start.emplace_back(label(s->comp + static_cast<Int>(i)), 1.0 / static_cast<double>(s->ids.size()));
    }
  const std::vector<qrorb::test::HarnessState> states = qrorb::test::states_of(hc, *c.instance);
  ASSERT_FALSE(states.empty());
  ASSERT_EQ(states.front().label, "inlets");
  const std::vector<double>& x = states.front().x;
  std::vector<double> f;
  ASSERT_EQ(c.instance->residuals(x, f), 0);
  // Each inlet's solid enthalpy enters the mixing's energy balance alone, by its flow.
  for (const Int pos : solids) {
    SCOPED_TRACE(label(pos));
    const auto rows = rows_moved_by(*c.instance, x, pos);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows.front().second, -2.0, 1e-9);
    const double scale = 4.0 * std::abs(x[static_cast<std::size_t>(pos - 1)]);
    EXPECT_NEAR(f[rows.front().first], 0.0, 1e-9 * scale);
  }
}

// Water 0.4 of a stream of methane blended as ice: the fluid's values and the solid's at its share,
// at a one-phase code and at the flash's alike.
TEST_F(InletFill, SolidBlendedAtItsShare) {
  const std::vector<Int> mw{4, 5}, water{5};
  const std::vector<double> x{0.6, 0.4};
  const std::vector<Int> o = qrorb::kit::default_thermo_options(1, 2);
  const qrorb::kit::SolidBlockState ice = qrorb::kit::solid_block_state(o, water, mw, x, 1.0, 20.0, 50.0);
  ASSERT_EQ(ice.errors, 0);
  ASSERT_DOUBLE_EQ(ice.frac, 0.4);
  for (const Int code : {1, 0}) {
    SCOPED_TRACE("code " + std::to_string(code));
    Int err = 0;
    const auto fluid = qrorb::kit::fill_properties(o, code, mw, x, 20.0, 50.0, {}, err);
    const auto blended = qrorb::kit::fill_properties(o, code, mw, x, 20.0, 50.0, water, err);
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(blended.first, 0.6 * fluid.first + 0.4 * ice.h, 1e-9 * std::abs(fluid.first));
    EXPECT_NEAR(blended.second, 0.6 * fluid.second + 0.4 * ice.v, 1e-9 * fluid.second);
    EXPECT_GT(std::abs(blended.first - fluid.first), 100.0);
  }
}

// An exchanger's inlets given in no single phase (INPHASE 0) at a state of two phases: the
// harness's start from the inlets fills each with its side's flash (the cold side's options differ
// from the hot side's: its list is longer), not with the vapour's call; an inlet given as a liquid
// keeps the liquid's.
TEST_F(InletFill, HarnessFillsAnInletOfNoPhaseByItsSidesFlash) {
  for (const std::string inphase : {"0", "2"}) {
    SCOPED_TRACE("COLDINPHASE=" + inphase);
    qrorb::test::HarnessConfig hc = qrorb::test::word_config(
        "t", "HTXCH", "E1", {"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"},
        {"HOT=METHANE", "HOTPHASE=1", "COLD=BENZENE,TOLUENE,PROPANE", "COLDPHASE=0", "W=1", "FT=1", "FLOW=1",
         "DF=1e-6", "SCALE=1e-6"},
        {"COLDINPHASE=" + inphase});
    hc.inlet_start = true;
    hc.held_start = {{"COLD.IN.T", kT},           {"COLD.IN.P", kP},          {"COLD.IN.X(BENZENE)", z[0]},
                     {"COLD.IN.X(TOLUENE)", z[1]}, {"COLD.IN.X(PROPANE)", z[2]}};
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    ASSERT_FALSE(c.states.empty());
    ASSERT_EQ(c.states.front().label, "inlets");
    qrorb::test::LabelledState s(*c.instance);
    s.x = c.states.front().x;
    const std::vector<Int>& cold = *c.instance->side_thermo_options("COLD");
    ASSERT_NE(&cold, c.instance->thermo_options());
    Int err = 0;
    const auto want = inphase == "0" ? qrorb::kit::flashed_properties(cold, ids, z, kT, kP, err)
                                     : qrorb::kit::phase_properties(cold, -1, ids, z, kT, kP, err);
    const double vapour = qrorb::kit::phase_properties(cold, 1, ids, z, kT, kP, err).first;
    ASSERT_EQ(err, 0);
    EXPECT_NEAR(s["COLD.IN.H"], want.first, 1e-9 * std::abs(want.first));
    EXPECT_NEAR(s["COLD.IN.V"], want.second, 1e-9 * want.second);
    EXPECT_GT(std::abs(s["COLD.IN.H"] - vapour), 1000.0);
  }
}

}  // namespace
