// Columns solved by the host's Newton method through the column's instance, compared with the
// same column under other option words that must not move its trays: enthalpies relative to the
// components' base enthalpies (the feed flashed on entry keeps its flash and its three relative
// enthalpies in its own block) give the trays the absolute enthalpies give.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/instance_harness.h"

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

class ColumnSolved : public qrorb::test::HostFixture {
 protected:
  // The column of the words (over kFlashedFeed) solved with its default specification and the
  // reflux flow held: its trays' variables by label.
  std::map<std::string, double> solved_trays(const std::vector<std::string>& words) {
    qrorb::test::start_harness_host({"BENZENE", "TOLUENE"});
    qrorb::kit::Options o = qrorb::kit::Options::parse(kFlashedFeed);
    o.merge(qrorb::kit::Options::parse(words));
    qrorb::kit::Int errors = 0;
    qrorb::kit::Flowsheet sheet;
    qrorb::kit::Member& m = sheet.add(qrorb::kit::make({"COLUMN", "COL1", "", o}, errors));
    EXPECT_EQ(errors, 0);
    auto stacked = sheet.stack({&m});
    stacked.system.fixed[static_cast<std::size_t>(m.position("REFLUX.FLOW") - 1)] = true;
    std::vector<double> x = stacked.x;
    const qrorb::host::NewtonResult r = qrorb::host::solve_newton(stacked.system, x);
    EXPECT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    sheet.scatter(stacked, x);
    std::map<std::string, double> trays;
    for (std::size_t v = 0; v < m.labels.size(); ++v)
      if (m.labels[v].rfind("TRAY", 0) == 0) trays[m.labels[v]] = m.x[v];
    return trays;
  }
};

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

}  // namespace
