// Columns solved by the host's Newton method through the column's instance, compared with the
// same column under other option words that must not move its trays: enthalpies relative to the
// components' base enthalpies (the feed flashed on entry keeps its flash and its three relative
// enthalpies in its own block) give the trays the absolute enthalpies give. The report says the
// trays' phases agree only where they do: at a solution (the free-water tray's water against its
// free water, components outside the distributing range not compared), not at a start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/balances.h"
#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/instance_harness.h"
#include "column/small_column.h"

namespace {

// Four trays of benzene and toluene, a condenser with a liquid distillate, a reboiler, a feed
// flashed on tray 2, every tray started from the feed's flash.
const std::vector<std::string> kFlashedFeed = {"TRAYS=4",
                                               "FEEDS=2,0,100,205,15.9,0.5,0.5",
                                               "LDRAWS=1,20",
                                               "COOLERS=1",
                                               "HEATERS=4",
                                               "PRESSURES=1,4",
                                               "PROFILE=1,25,60,190,15,0.85,0.15;4,80,55,235,16.8,0.2,0.8",
                                               "FEEDSTART=YES"};

// Four trays of benzene, toluene and water with free water drawn from the condenser tray 1
// (the instance harness's free-water column).
const std::vector<std::string> kFreeWater = {
    "TRAYS=4",       "FEEDS=2,0,100,205,15.9,0.45,0.45,0.1",
    "LDRAWS=1,20",   "WDRAWS=1",
    "COOLERS=1",     "HEATERS=4",
    "PRESSURES=1,4", "PROFILE=1,10,60,190,15,0.8,0.15,0.05;4,100,45,235,16.8,0.2,0.78,0.02"};

// The line of a column report that starts with the text given.
std::string report_line(const std::string& report, const std::string& start) {
  for (std::size_t at = 0; at < report.size();) {
    const std::size_t end = std::min(report.find('\n', at), report.size());
    if (report.compare(at, start.size(), start) == 0) return report.substr(at, end - at);
    at = end + 1;
  }
  return "";
}

class ColumnSolved : public qrorb::test::HostFixture {
 protected:
  // The column of the words (over base) made in a host of the components, at its start and, held
  // by its default specification with the variables named besides ("!LABEL" freed), solved.
  struct Solved {
    std::string start_report, solved_report;
    std::map<std::string, double> started;  // the trays' variables at the start by label
    std::map<std::string, double> trays;    // the solved trays' variables by label
    double components = 0.0;              // the solved state's component balance, as a host checks it
  };
  Solved solve(const std::vector<std::string>& components, const std::vector<std::string>& base,
               const std::vector<std::string>& words, const std::vector<std::string>& held) {
    qrorb::test::start_harness_host(components);
    qrorb::kit::Options o = qrorb::kit::Options::parse(base);
    o.merge(qrorb::kit::Options::parse(words));
    qrorb::kit::Int errors = 0;
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& m = sheet.add(qrorb::kit::make({"COLUMN", "COL1", "", o}, errors));
    EXPECT_EQ(errors, 0);
    Solved s;
    s.start_report = report(*m.instance, m.x);
    for (std::size_t v = 0; v < m.labels.size(); ++v)
      if (m.labels[v].rfind("TRAY", 0) == 0) s.started[m.labels[v]] = m.x[v];
    auto stacked = sheet.stack({&m});
    for (const std::string& label : held) {
      const bool freed = label[0] == '!';
      stacked.system.fixed[static_cast<std::size_t>(m.position(label.substr(freed ? 1 : 0)) - 1)] = !freed;
    }
    std::vector<double> x = stacked.x;
    const qrorb::host::NewtonResult r = qrorb::host::solve_newton(stacked.system, x);
    EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    sheet.scatter(stacked, x);
    s.solved_report = report(*m.instance, m.x);
    s.components = qrorb::kit::check_balances(*m.instance, m.x).components.worst;
    for (std::size_t v = 0; v < m.labels.size(); ++v)
      if (m.labels[v].rfind("TRAY", 0) == 0) s.trays[m.labels[v]] = m.x[v];
    return s;
  }
  std::map<std::string, double> solved_trays(const std::vector<std::string>& words) {
    return solve({"BENZENE", "TOLUENE"}, kFlashedFeed, words, {"REFLUX.FLOW"}).trays;
  }

  std::string report(qrorb::kit::Instance& column, const std::vector<double>& x) {
    clear(qrorb::test::kReportUnit);
    EXPECT_EQ(column.report(x.data(), qrorb::test::kReportUnit), 0);
    return captured(qrorb::test::kReportUnit);
  }
};

// A fraction a solve leaves at round-off below 0 prints as 0 (its sign is noise); one that reads
// below 0 at eight decimals keeps its sign.
TEST_F(ColumnSolved, ReportPrintsAFractionRoundingToZeroWithoutItsSign) {
  qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
  qrorb::kit::Int errors = 0;
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m =
      sheet.add(qrorb::kit::make({"COLUMN", "COL1", "", qrorb::kit::Options::parse(kFlashedFeed)}, errors));
  ASSERT_EQ(errors, 0);
  m.x[static_cast<std::size_t>(m.position("TRAY1.L.X(TOLUENE)") - 1)] = -1e-12;
  m.x[static_cast<std::size_t>(m.position("TRAY2.L.X(TOLUENE)") - 1)] = -1e-3;
  const std::string r = report(*m.instance, m.x);
  const std::string tray1 = report_line(r, "     1 "), tray2 = report_line(r, "     2 ");
  EXPECT_NE(tray1.find("   0.00000000"), std::string::npos) << tray1;
  EXPECT_EQ(r.find("-0.00000000"), std::string::npos) << r;
  EXPECT_NE(tray2.find("  -0.00100000"), std::string::npos) << tray2;
}

TEST_F(ColumnSolved, FlashedFeedUnderBaseRelativeEnthalpiesGivesTheSameTrays) {
  const std::map<std::string, double> plain = solved_trays({});
  for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
           {"ENTHREF=YES"}, {"ENTHREF=YES", "FEEDDP=YES"}, {"ENTHREF=YES", "FEEDDP=YES", "DRAWXVAR=YES"}}) {
    std::string what;
    for (const std::string& w : words) what += w + " ";
    SCOPED_TRACE(what);
    const std::map<std::string, double> relative = solved_trays(words);
    ASSERT_EQ(relative.size(), plain.size());
    for (const auto& [label, v] : plain) {
      ASSERT_EQ(relative.count(label), 1u) << label;
      EXPECT_NEAR(relative.at(label), v, 1e-9 * std::max(1.0, std::abs(v))) << label;
    }
  }
}

// Under the full pattern every component distributes, in the rows and in the property calls alike:
// a distributing range given changes nothing.
TEST_F(ColumnSolved, FullPatternTakesEveryComponentWhateverTheRange) {
  const std::map<std::string, double> plain = solved_trays({});
  for (const char* dist : {"DIST=1,1", "DIST=2"}) {
    const std::map<std::string, double> ranged = solved_trays({"SPARSITY=3", dist});
    ASSERT_EQ(ranged.size(), plain.size()) << dist;
    for (const auto& [label, v] : plain) EXPECT_EQ(ranged.at(label), v) << dist << " " << label;
  }
}

// The free-water tray's hydrocarbon liquid holds no water: water's vapour is at equilibrium with
// the free water, which the line names; the start is at equilibrium nowhere.
TEST_F(ColumnSolved, ReportSaysThePhasesAgreeOnlyWhereTheyDo) {
  const Solved water = solve({"BENZENE", "TOLUENE", "WATER"}, kFreeWater, {}, {"REFLUX.FLOW"});
  EXPECT_EQ(report_line(water.solved_report, "  equilibrium:"),
            "  equilibrium:  fugacities of each component in both phases agree on every tray, the vapour's water "
            "with the free water, below 1e-11");
  EXPECT_EQ(report_line(water.start_report, "  equilibrium:"),
            "  equilibrium:  not met on every tray: a component's fugacities in the two phases differ by up to "
            "9.14e-01 (relative; tray 1, WATER against its free water)");
  // Toluene kept in the liquid, where all of it leaves with the bottoms (freed; the distillate
  // held instead): its vapour fraction is 0 and its fugacities are not compared.
  const Solved heavy = solve({"BENZENE", "TOLUENE"}, qrorb::test::small_column_words(),
                             {"SPARSITY=0", "DIST=1,1", "FEEDSTART=YES"}, {"REFLUX.FLOW", "LD1.FLOW", "!TRAY4.L.FLOW"});
  const std::string agree = "  equilibrium:  fugacities of each distributing component in both phases agree on every tray";
  EXPECT_EQ(report_line(heavy.solved_report, "  equilibrium:").substr(0, agree.size()), agree);
}

// A component that no feed brings (propane beside the reference column's benzene and toluene) is
// left by the solve at round-off on every tray (some 1e-19, either sign): its fugacities and its
// balance are parts of the tray's and the column's, so they agree and close as the others do (each
// compared with its own, they differed by tens of percent and by 1).
TEST_F(ColumnSolved, AComponentNoFeedBringsAgreesAndCloses) {
  std::vector<std::string> words = kFlashedFeed;
  words[1] = "FEEDS=2,0,100,205,15.9,0.5,0.5,0";
  words[6] = "PROFILE=1,25,60,190,15,0.85,0.15,0;4,80,55,235,16.8,0.2,0.8,0";
  const Solved s = solve({"BENZENE", "TOLUENE", "PROPANE"}, words, {}, {"REFLUX.FLOW"});
  double trace = 0.0;
  for (const auto& [label, v] : s.trays)
    if (label.find("(PROPANE)") != std::string::npos && label.find("PHI") == std::string::npos)
      trace = std::max(trace, std::abs(v));
  EXPECT_GT(trace, 0.0) << "the solve leaves propane at exactly 0: the fixture no longer shows round-off";
  EXPECT_LT(trace, 1e-15);
  EXPECT_EQ(report_line(s.solved_report, "  equilibrium:"),
            "  equilibrium:  fugacities of each component in both phases agree on every tray, below 1e-12");
  EXPECT_LT(s.components, 1e-12);
}

// Eight trays started from a line between two profile rows whose ends are products: tray 1's
// vapour (1) is what the condenser leaves as vapour, tray 8's liquid (54) the bottoms. Between
// the rows the trays start from what passes inside the column at those ends: the vapour reaching
// the condenser (its vapour, reflux and distillate, 136) and the liquid reaching the reboiler (its
// bottoms and vapour, 154). From the products' flows the line put 15 vapour under the condenser,
// and from the profile with the column's ends swapped the steps stalled on tray 1's vapour split.
TEST_F(ColumnSolved, ProfileLineRunsFromTheFlowsInsideTheColumn) {
  const std::vector<std::string> base = {"TRAYS=8",   "FEEDS=4,0,100,205,15.9,0.5,0.5", "LDRAWS=1,45",
                                         "COOLERS=1", "HEATERS=8",                      "PRESSURES=1,8"};
  for (const char* profile : {"PROFILE=1,1,90,190,15,0.85,0.15;8,100,54,235,17.1,0.2,0.8",
                              "PROFILE=1,1,90,235,15,0.2,0.8;8,100,54,190,17.1,0.85,0.15"}) {
    SCOPED_TRACE(profile);
    const Solved s = solve({"BENZENE", "TOLUENE"}, base, {profile}, {"REFLUX.FLOW"});
    EXPECT_DOUBLE_EQ(s.started.at("TRAY1.V.FLOW"), 1.0);
    EXPECT_DOUBLE_EQ(s.started.at("TRAY2.V.FLOW"), 136.0 + (100.0 - 136.0) / 7.0);
    EXPECT_DOUBLE_EQ(s.started.at("TRAY7.L.FLOW"), 90.0 + (154.0 - 90.0) * 6.0 / 7.0);
    EXPECT_DOUBLE_EQ(s.started.at("TRAY8.L.FLOW"), 54.0);
    EXPECT_NEAR(s.trays.at("TRAY2.V.FLOW"), 136.0, 1e-9);
  }
}

}  // namespace
