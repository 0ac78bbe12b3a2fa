// The extent-of-reaction reactor in the instance harness, every configuration through its reader:
// a combustion solved with its balances over atoms, reactions in parallel and in series with
// conversions, each heat-of-reaction mode, heat streams, a flashed product and mixed inlets. Each
// is solved held by the walk's rule (reactors/xnt_hold_rule.h); all but the combustion and the
// series from the start a host makes from the feed. The flashed product is also reported solved.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "reactors/xnt_hold_rule.h"
#include "support/golden.h"
#include "support/harness_checks.h"
#include "support/held_solve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

// A configuration read from its file, held by the reactor's rule, the file giving an outlet heat
// stream or not, and started from its feed.
HarnessConfig from_file(const std::string& label, const std::string& name, const std::string& folder,
                        std::vector<std::string> components, std::vector<std::string> words,
                        bool outlet_heat_stream = false) {
  HarnessConfig c;
  c.label = label;
  c.config = {"XNT", name, folder, qrorb::kit::Options::parse(words)};
  c.components = std::move(components);
  c.rtol = 1e-5;
  c.atol = 1e-7;
  c.fixed = qrorb::test::xnt_rule::held(c.config.options, outlet_heat_stream);
  c.inlet_start = true;
  return c;
}

const std::vector<std::string> kShift = {"METHANE", "WATER", "CO", "CO2", "H2"};

std::vector<HarnessConfig> xnt_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig burner = from_file("combustion_solved", "BURNER", "../tools/examples/xnt",
                                   {"METHANE", "O2", "N2", "CO2", "WATER"}, {"CONV=1"});
  burner.inlet_start = false;  // from the generic states
  // Atoms and mass close together (the databank's weights are sums of atomic weights).
  burner.golden = "reactors/golden/xnt_burner_report.txt";
  t.push_back(burner);
  HarnessConfig parallel = from_file("parallel_percent", "SHIFT", "reactors/xnt", kShift, {"CONV=1,1"});
  parallel.nnz_exact = true;  // every row's entries as counted, none vanishing
  t.push_back(parallel);
  t.push_back(from_file("parallel_fractions", "SHIFT", "reactors/xnt", kShift, {"CONV=0,1", "EXTENDED=2"}));
  HarnessConfig series = from_file("series", "SHIFT", "reactors/xnt", kShift, {"CONV=1,1", "SERIES=1"});
  series.nnz_exact = true;
  // The report lays the reactions out in series: the extents and generation the rows use.
  series.inlet_start = false;  // from the generic states, where the report's streams differ
  series.golden = "reactors/golden/xnt_series_report.txt";
  t.push_back(series);
  // In series with one free extent: the flags read alike in the sizes, positions and rows.
  t.push_back(from_file("series_one_conversion", "SHIFT", "reactors/xnt", kShift, {"CONV=0,1", "SERIES=1"}));
  t.push_back(from_file("heats_of_reaction", "SHIFT", "reactors/xnt", kShift,
                        {"HRMODE=0", "HRREF=1,3", "HRT=900", "HRP=14.7"}));
  t.push_back(from_file("heats_of_reaction_in_energy", "SHIFT", "reactors/xnt", kShift,
                        {"HRMODE=1", "HRREF=1,3", "HRT=900", "HRP=14.7", "NTAIL=1"}));
  HarnessConfig flashed = from_file("flashed_with_heat_streams", "FLASHED", "reactors/xnt",
                                    {"BENZENE", "H2", "CYCLOHEX"}, {"CONV=1", "EXTENDED=1"},
                                    /*outlet_heat_stream=*/true);
  // The feed (the generic values made a stream: 0.571 lbmol/h, benzene 0.350, hydrogen 0.221)
  // holds hydrogen for 0.211 of its benzene at three to one; the generic conversion, 0.795, would
  // take more than that and leave the product a negative flow of it. Held at 0.1: 0.47 of the
  // hydrogen reacts.
  flashed.held_start = {{"CONV1", 0.1}};
  // At that start the product is the feed; the report at the solved state is
  // XntFlashedSolved.ReportShowsTheReactedProduct's.
  flashed.golden = "reactors/golden/xnt_flashed_report.txt";
  t.push_back(flashed);
  HarnessConfig mixed = from_file("inlet_mixing", "SHIFT", "reactors/xnt", kShift, {"CONV=1,1", "MIX=2"});
  t.push_back(mixed);
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(ExtentReactor, xnt_configs);

namespace {

class XntHarnessRule : public qrorb::test::HostFixture {};

// The table's flashed configuration (a test failure and null when the table has none).
const HarnessConfig* flashed_config() {
  for (const HarnessConfig& hc : ExtentReactor_table())
    if (hc.label == "flashed_with_heat_streams") return &hc;
  ADD_FAILURE() << "no flashed configuration in the table";
  return nullptr;
}

// Each configuration of the table is solved in Balances: the reactor's rule holds it square, so
// none is left to HeldSolves, which would skip it for want of another rule.
TEST_F(XntHarnessRule, HoldsEveryConfigurationSquare) {
  for (const HarnessConfig& hc : ExtentReactor_table()) {
    SCOPED_TRACE(hc.label);
    ASSERT_FALSE(hc.fixed.empty());
    EXPECT_TRUE(hc.no_held_solve.empty()) << hc.no_held_solve;
    qrorb::test::Configured c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0) << messages();
    EXPECT_TRUE(qrorb::test::rule_holds(*c.instance, hc.fixed));
  }
}

// The flashed product's start holds its conversion within the feed's hydrogen: benzene takes three
// of it a mole, so the conversion of benzene can reach no further than hydrogen over three times
// benzene. Past that no product of non-negative flows meets the conversion row.
TEST_F(XntHarnessRule, FlashedConversionWithinTheFeedsHydrogen) {
  const HarnessConfig* hc = flashed_config();
  ASSERT_NE(hc, nullptr);
  qrorb::test::Configured c = qrorb::test::configure(*hc);
  ASSERT_EQ(c.errors, 0) << messages();
  const double benzene = qrorb::test::start_value(c, "IN.X(BENZENE)");
  const double hydrogen = qrorb::test::start_value(c, "IN.X(H2)");
  const double conversion = qrorb::test::start_value(c, "CONV1");
  ASSERT_GT(benzene, 0.0);
  EXPECT_GT(conversion, 0.0);
  EXPECT_LT(conversion, hydrogen / (3.0 * benzene));
}

class XntFlashedSolved : public qrorb::test::HostFixture {};

// The harness reports the flashed product at its start, where the product is still the feed. Here
// it is solved from that start, held by the table's rule, and reported there: the product column
// carries the feed's benzene less the tenth converted (three hydrogen taken and one cyclohexane
// made for each), split into its vapour and liquid.
TEST_F(XntFlashedSolved, ReportShowsTheReactedProduct) {
  const HarnessConfig* hc = flashed_config();
  ASSERT_NE(hc, nullptr);
  qrorb::test::Configured c = qrorb::test::configure(*hc);
  ASSERT_EQ(c.errors, 0) << messages();
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m = sheet.add(std::move(c.instance));
  m.x = c.states.front().x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, m, hc->fixed);
  ASSERT_TRUE(r.outcome == qrorb::host::NewtonOutcome::converged) << r.message;
  auto value = [&](const std::string& label) {
    const qrorb::kit::Int at = m.position(label);
    return at >= 1 ? m.x[static_cast<std::size_t>(at - 1)] : 0.0;
  };
  const double benzene_in = value("IN.FLOW") * value("IN.X(BENZENE)");
  ASSERT_GT(benzene_in, 0.0);
  EXPECT_NEAR(value("OUT.FLOW") * value("OUT.X(BENZENE)"), 0.9 * benzene_in, 1e-9 * benzene_in);
  clear(qrorb::test::kReportUnit);
  EXPECT_EQ(m.instance->report(m.x.data(), qrorb::test::kReportUnit), 0) << messages();
  qrorb::test::expect_golden_file("reactors/golden/xnt_flashed_solved_report.txt",
                                  captured(qrorb::test::kReportUnit));
}

}  // namespace
