// The host's component balance of a model with reactions inside (an electrolyte's chemistry): the
// components close up to some extent of each reaction, and only so. The closures as a host prints
// them: agreement only where it holds, else the difference and what it means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/balances.h"
#include "kit/inlet_fill.h"
#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "kit/variable_units.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Balances;
using qrorb::kit::Int;
using qrorb::kit::Stream;

// One inlet and one outlet of water (1), Na+ (2), Cl- (3) and NaCl(s) (4), flows and fractions in
// x; the reactions as given.
class Salted : public qrorb::kit::Instance {
 public:
  explicit Salted(std::vector<std::map<Int, double>> reactions)
      : Instance(qrorb::kit::Config{"SALTED", "S1", "", {}}), reactions_(std::move(reactions)) {}
  qrorb::kit::Sizes sizes() const override { return {10, 0, 0}; }
  std::vector<std::string> labels() override { return std::vector<std::string>(10); }
  std::vector<Stream> streams() override {
    Stream in{"IN", true, 1, 1, 0, 0, 0, 0, 2, {1, 2, 3, 4}, 2, 0, 0, {}, {}};
    Stream out{"OUT", false, 1, 6, 0, 0, 0, 0, 7, {1, 2, 3, 4}, 2, 0, 0, {}, {}};
    return {in, out};
  }
  Balances balances() override {
    Balances b;
    b.components = true;
    b.reactions = reactions_;
    return b;
  }
  Int residuals(const double*, double*) override { return 0; }
  Int twin(Int, const double*, const double*, Int, double*, double*, Int) override { return 0; }

 private:
  std::vector<std::map<Int, double>> reactions_;
};

// x: the inlet's flow and fractions, then the outlet's, from component flows.
std::vector<double> state(const std::vector<double>& in, const std::vector<double>& out) {
  std::vector<double> x;
  for (const auto* f : {&in, &out}) {
    double total = 0.0;
    for (double v : *f) total += v;
    x.push_back(total);
    for (double v : *f) x.push_back(v / total);
  }
  return x;
}

TEST(ComponentBalance, ClosesUpToTheReactionsOnly) {
  const std::map<Int, double> dissolve = {{2, 1.0}, {3, 1.0}, {4, -1.0}};
  const std::map<Int, double> twice = {{2, 2.0}, {3, 2.0}, {4, -2.0}};
  struct Case {
    const char* what;
    std::vector<std::map<Int, double>> reactions;
    std::vector<double> out;
    bool closes;
  };
  // 55.5 mol of water and 10 of salt in; 6.1 mol of the salt dissolved.
  const Case cases[] = {
      {"no reaction: the salt that dissolved is lost", {}, {55.5, 6.1, 6.1, 3.9}, false},
      {"the salt reaction", {dissolve}, {55.5, 6.1, 6.1, 3.9}, true},
      {"a reaction repeated as a multiple of itself", {dissolve, twice}, {55.5, 6.1, 6.1, 3.9}, true},
      {"an ion the reaction does not make", {dissolve}, {55.5, 6.1, 5.1, 3.9}, false},
      {"water lost", {dissolve}, {54.5, 6.1, 6.1, 3.9}, false},
      {"no salt dissolved", {dissolve}, {55.5, 0.0, 0.0, 10.0}, true},
      // Ions no stream brings, without the reaction: at a solve's round-off they close, at a
      // ten-thousandth of a mole they are made from nothing.
      {"round-off of an ion none brings", {}, {55.5, 1e-19, -1e-19, 10.0}, true},
      {"a trace of an ion none brings", {}, {55.5, 1e-4, 0.0, 10.0}, false},
      // Below a millionth of the largest flow a part is measured against that millionth: an ion
      // made from nothing at 1e-7 of the water still reads a tenth.
      {"an ion made from nothing at 1e-7 of the water", {}, {55.5, 5.55e-6, 0.0, 10.0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Salted model(c.reactions);
    const qrorb::kit::Closures r = qrorb::kit::check_balances(model, state({55.5, 0.0, 0.0, 10.0}, c.out));
    EXPECT_TRUE(r.components.checked);
    if (c.closes)
      EXPECT_LT(r.components.worst, 1e-14);
    else
      EXPECT_GT(r.components.worst, 1e-2);
  }
}

// A trace that every stream carries is measured against its own flow where it is at least a
// millionth of the largest: missing a ten-thousandth of it reads as that ten-thousandth.
TEST(ComponentBalance, ATraceThatMissesReadsItsOwnDifference) {
  struct Case {
    const char* what;
    double trace;  // mol of Na+ and Cl- in; the outlet's Na+ misses a ten-thousandth of it
  };
  const Case cases[] = {{"a thousandth of a mole", 1e-3}, {"a millionth of the water's flow", 5.55e-5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Salted model({});
    const qrorb::kit::Closures r = qrorb::kit::check_balances(
        model, state({55.5, c.trace, c.trace, 10.0}, {55.5, c.trace * (1.0 - 1e-4), c.trace, 10.0}));
    EXPECT_NEAR(r.components.worst, 1e-4, 1e-6);
  }
}

// One inlet and one outlet of one component, x = (in flow, in enthalpy, out flow, out enthalpy,
// duty added), and the duty in the energy balance.
class Heated : public qrorb::kit::Instance {
 public:
  Heated() : Instance(qrorb::kit::Config{"HEATED", "H1", "", {}}) {}
  qrorb::kit::Sizes sizes() const override { return {5, 0, 0}; }
  std::vector<std::string> labels() override { return std::vector<std::string>(5); }
  std::vector<Stream> streams() override {
    Stream in, out;
    in.name = "IN", in.flow = 1, in.enth = 2;
    out.name = "OUT", out.inlet = false, out.flow = 3, out.enth = 4;
    return {in, out};
  }
  Balances balances() override {
    Balances b;
    b.energy = true;
    b.energy_terms.push_back({5, 1.0});
    return b;
  }
  Int residuals(const double*, double*) override { return 0; }
  Int twin(Int, const double*, const double*, Int, double*, double*, Int) override { return 0; }
};

// With no flow in or out, the duty a solve leaves at round-off closes the balance and a real one
// does not; with flow, a difference reads against the streams' terms as it always has, down to
// flows of a ten-thousandth.
TEST(EnergyBalance, NoFlowIsMeasuredByWhatATraceFlowCarries) {
  struct Case {
    const char* what;
    std::vector<double> x;
    double worst;  // the relative difference expected; 0 where it closes (within the agreement)
  };
  const Case cases[] = {
      {"no flow, a duty at round-off", {0.0, -50.47, 0.0, -48.9, 2.7755576e-14}, 0.0},
      {"no flow, a duty of 5", {0.0, -50.47, 0.0, -48.9, 5.0}, 1.0},
      {"a flow of 10, a duty of 5 where 10 closes", {10.0, -50.0, 10.0, -49.0, 5.0}, 5.0 / 995.0},
      {"a flow of 1e-4, a duty of 2e-4 where 1e-4 closes", {1e-4, -50.0, 1e-4, -49.0, 2e-4}, 1e-4 / 1.01e-2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heated model;
    const qrorb::kit::Closures r = qrorb::kit::check_balances(model, c.x);
    ASSERT_TRUE(r.energy.checked);
    if (c.worst == 0.0)
      EXPECT_LT(r.energy.worst, qrorb::kit::kAgreement);
    else
      EXPECT_NEAR(r.energy.worst, c.worst, 0.02 * c.worst);
  }
}

// The same model in units of its own: molar flows and enthalpies in the units given.
class HeatedIn : public Heated {
 public:
  HeatedIn(std::string flow, std::string enth) : flow_(std::move(flow)), enth_(std::move(enth)) {}
  qrorb::kit::QuantityUnits quantity_units() override {
    qrorb::kit::QuantityUnits q;
    q.flow = flow_, q.enth = enth_;
    return q;
  }

 private:
  std::string flow_, enth_;
};

// One state at no flow read in English units and in SI ones (kmol/s and J/kmol, as the compressor
// works) gives one verdict: the trace flow is one flow, whatever unit it is written in. Streams at
// -50000 Btu/lbmol; a duty left of 1e-8 Btu/h closes, one of 1e-6 Btu/h does not.
TEST(EnergyBalance, TheTraceFlowIsOneFlowInAnyUnits) {
  const double btu_per_lbmol_in_j_per_kmol = 2326.0, btu_per_h_in_w = 0.29307107;
  for (double duty : {1e-8, 1e-6}) {
    SCOPED_TRACE(duty);
    HeatedIn english("lbmol/h", "Btu/lbmol"), si("kmol/s", "J/kmol");
    const double h = -50000.0, h_si = h * btu_per_lbmol_in_j_per_kmol;
    const qrorb::kit::Closures e = qrorb::kit::check_balances(english, {0.0, h, 0.0, h, duty});
    const qrorb::kit::Closures s = qrorb::kit::check_balances(si, {0.0, h_si, 0.0, h_si, duty * btu_per_h_in_w});
    EXPECT_NEAR(s.energy.worst, e.energy.worst, 1e-4 * e.energy.worst);
    EXPECT_EQ(s.energy.worst < qrorb::kit::kAgreement, duty < 1e-7);
    EXPECT_EQ(e.energy.worst < qrorb::kit::kAgreement, duty < 1e-7);
  }
}

// A difference below the tolerance prints its power of ten, strictly above it (1 is not "below
// 1e+00"); one at or above prints itself, the tolerance and its meaning.
TEST(ClosureText, AgreementOnlyWhereItHolds) {
  struct Case {
    double v;
    const char* decade;
    const char* agreement;  // against 1e-6, meaning "not closed"
  };
  const Case cases[] = {
      {0.0, "below 1e-12", "below 1e-12"},
      {3e-9, "below 1e-08", "below 1e-08"},
      {1e-7, "below 1e-06", "below 1e-06"},
      {1e-6, "below 1e-05", "1e-06 (above 1e-06: not closed)"},
      {0.5, "below 1e+00", "0.5 (above 1e-06: not closed)"},
      {1.0, "below 1e+01", "1 (above 1e-06: not closed)"},
      {std::nan(""), "not a number", "not a number (not closed)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qrorb::kit::decade(c.v), c.decade) << c.v;
    EXPECT_EQ(qrorb::kit::agreement(c.v, 1e-6, "not closed"), c.agreement) << c.v;
  }
}

TEST(ClosureText, ABalanceNotClosedSaysSo) {
  Salted model({});
  const qrorb::kit::Closures lost = qrorb::kit::check_balances(model,
                                                               state({55.5, 0.0, 0.0, 10.0}, {55.5, 6.1, 6.1, 3.9}));
  EXPECT_EQ(qrorb::kit::closure_lines("S1", lost),
            "  balances of S1:  components 1 (above 1e-06: not closed)  (largest relative differences)\n");
  const qrorb::kit::Closures kept = qrorb::kit::check_balances(model,
                                                               state({55.5, 0.0, 0.0, 10.0}, {55.5, 0.0, 0.0, 10.0}));
  EXPECT_EQ(qrorb::kit::closure_lines("S1", kept),
            "  balances of S1:  components below 1e-12  (largest relative differences)\n");
}

// The host's check of a single-phase stream's enthalpy and molar volume makes the property call
// the stream is filled at and its rows make: a substream its class names other than "MIXED" (here
// water, first and in a vapour stream) is called at -4 whatever the stream's phase. Checked by the
// vapour's call instead, a stream filled and solved at its own call was reported as not that
// phase's.
class StreamPropertyCheck : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"});
  }
};

// One outlet, substream 1 of water its class names other than "MIXED", given as a vapour: flow,
// T, P, H, V and its fraction at 1 to 6.
class WaterSolid : public qrorb::kit::Instance {
 public:
  WaterSolid() : Instance(qrorb::kit::Config{"SOLIDOUT", "W1", "", {}}) {}
  qrorb::kit::Sizes sizes() const override { return {6, 0, 0}; }
  std::vector<std::string> labels() override { return std::vector<std::string>(6); }
  std::vector<Stream> streams() override {
    Stream out;
    out.name = "OUT", out.inlet = false, out.flow = 1, out.temp = 2, out.pres = 3, out.enth = 4, out.mvol = 5;
    out.comp = 6, out.ids = {5}, out.phase = 1, out.single_phase_substream = true;
    return {out};
  }
  std::vector<Int>* thermo_options() override { return &opt_; }
  Int residuals(const double*, double*) override { return 0; }
  Int twin(Int, const double*, const double*, Int, double*, double*, Int) override { return 0; }

 private:
  std::vector<Int> opt_ = qrorb::kit::default_thermo_options(1, 3);  // F and psia
};

TEST_F(StreamPropertyCheck, SubstreamOtherThanMixedIsCheckedAtItsRowsCall) {
  WaterSolid model;
  std::vector<double> x{1.0, 300.0, 60.0, 0.0, 0.0, 1.0};
  const std::vector<Int>& opt = *model.thermo_options();
  Int err = 0;
  std::map<Int, std::pair<double, double>> filled;
  for (const Int code : {-4, 1}) filled[code] = qrorb::kit::phase_properties(opt, code, {5}, {1.0}, 300.0, 60.0, err);
  ASSERT_EQ(err, 0);
  ASSERT_GT(std::abs(filled[-4].first - filled[1].first), 1e3);
  // Filled at each call in turn: the check agrees with the rows' call alone, and names the stream
  // where it is filled at the vapour's.
  for (const Int code : {-4, 1}) {
    SCOPED_TRACE("filled at code " + std::to_string(code));
    x[3] = filled[code].first, x[4] = filled[code].second;
    const qrorb::kit::Closures c = qrorb::kit::check_balances(model, x);
    EXPECT_EQ(c.errors, 0);
    ASSERT_TRUE(c.properties.checked);
    if (code == -4) {
      EXPECT_LT(c.properties.worst, qrorb::kit::kAgreement) << c.properties.where;
    } else {
      EXPECT_GT(c.properties.worst, 1e-2);
      EXPECT_EQ(c.properties.where, "OUT (one phase without equilibrium)");
    }
  }
}

// Every single-phase substream is checked as a host fills it: a class's "MIXED" substream named
// second, behind a solid, at the stream's phase (it had gone unchecked: the check took the first
// substream alone), and a splitter's outlet beside the mixed stream's solid as the blend its copy
// rows give it (against the call without the solid, the outlets filled so stood 0.94 off). Each
// instance's streams filled so agree with the check; one stream's enthalpy moved by a tenth is
// found and named.
TEST_F(StreamPropertyCheck, EverySubstreamIsCheckedAsAHostFillsIt) {
  struct Case {
    const char* type;
    std::vector<std::string> words;
    const char* moved;  // the stream whose enthalpy is moved, and the substream
    Int substream;
    const char* where;
  };
  const std::vector<Case> cases = {
      {"MIXER", {"NIN=1", "LISTS=5;5", "CLASS=CISOLID,MIXED", "LISTS2=1,2,3;1,2,3", "PHASE=1"}, "OUT", 2,
       "OUT/2 (vapour)"},
      {"MIXER", {"NIN=1", "LISTS=5;5", "CLASS=CISOLID,MIXED", "LISTS2=1,2,3;1,2,3", "PHASE=-1"}, "OUT", 2,
       "OUT/2 (liquid)"},
      {"MIXER", {"NIN=1", "LISTS=5;5", "CLASS=CISOLID,MIXED", "LISTS2=1,2,3;1,2,3", "PHASE=1"}, "OUT", 1,
       "OUT (one phase without equilibrium)"},
      {"STRM", {"LIST=5", "CLASS=CISOLID,MIXED", "LIST2=1,2,3", "PHASE=1"}, "OUT", 2, "OUT/2 (vapour)"},
      {"SPLIT", {"MIX=2", "SOLID=1"}, "OUT1", 1, "OUT1 (vapour)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.type + ::testing::PrintToString(k.words));
    qrorb::test::HarnessConfig hc =
        qrorb::test::word_config("t", k.type, "M1", {"BENZENE", "TOLUENE", "PROPANE", "METHANE", "WATER"}, {}, k.words);
    qrorb::test::Configured m = qrorb::test::configure(hc);
    ASSERT_EQ(m.errors, 0);
    ASSERT_FALSE(m.states.empty());
    std::vector<double> x = m.states.front().x;
    auto at = [&x](Int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
    // Each stream the fill gives one phase, at its own state, its fractions summing to 1.
    Int moved = 0;
    for (const Stream& s : m.instance->streams()) {
      const Int code = qrorb::kit::fill_code(s);
      if (qrorb::kit::fills_by_flash(code) || s.enth <= 0 || s.ids.empty()) continue;
      if (s.name == k.moved && s.substream == k.substream) moved = s.enth;
      std::vector<double> z;
      double sum = 0.0;
      for (std::size_t i = 0; i < s.ids.size(); ++i) sum += at(s.comp + static_cast<Int>(i));
      ASSERT_GT(sum, 0.0) << s.name;
      for (std::size_t i = 0; i < s.ids.size(); ++i) z.push_back(at(s.comp + static_cast<Int>(i)) /= sum);
      const auto* options = qrorb::kit::fill_options(*m.instance, s);
      ASSERT_NE(options, nullptr) << s.name;
      Int err = 0;
      const auto [h, v] =
          qrorb::kit::fill_properties(*options, code, s.ids, z, at(s.temp), at(s.pres), s.solid, err, s.solid_apart);
      ASSERT_EQ(err, 0) << s.name;
      at(s.enth) = h;
      if (s.mvol > 0) at(s.mvol) = v;
    }
    ASSERT_NE(moved, 0) << k.moved << " substream " << k.substream << " is filled by no single phase";
    const qrorb::kit::Closures filled = qrorb::kit::check_balances(*m.instance, x);
    EXPECT_EQ(filled.errors, 0);
    ASSERT_TRUE(filled.properties.checked);
    EXPECT_LT(filled.properties.worst, qrorb::kit::kAgreement) << filled.properties.where;
    at(moved) += 0.1 * std::max(1.0, std::abs(at(moved)));
    const qrorb::kit::Closures off = qrorb::kit::check_balances(*m.instance, x);
    EXPECT_GT(off.properties.worst, 1e-2);
    EXPECT_EQ(off.properties.where, k.where);
  }
}

}  // namespace
