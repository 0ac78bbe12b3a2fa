// The mixer's own start of a flashed outlet beside a solid that names ordinary components: the
// flash block holds every component the solid names out of both fluid phases, so the start splits
// the fluid the solid leaves, at its share of the flow, and blends the solid back. A solve holding
// the feeds and the duty closes from there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

struct SolidStartCase {
  const char* label;
  std::vector<std::string> words;
  int inlets;
  std::vector<std::string> fixed;  // beside the feeds and the other inlets' drops
};

void PrintTo(const SolidStartCase& c, std::ostream* os) { *os << c.label; }

double mixer_solid_value(const std::vector<std::string>& labels, const std::vector<double>& x,
                         const std::string& label) {
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == label) return x[i];
  ADD_FAILURE() << "no variable " << label;
  return 0.0;
}

class MixerSolidStart : public qrorb::test::HostFixture, public ::testing::WithParamInterface<SolidStartCase> {};

TEST_P(MixerSolidStart, FlashesTheFluidTheSolidLeavesAndSolvesHeld) {
  const SolidStartCase& sc = GetParam();
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(sc.label, "MIXER", "MIX1",
                                                           {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"}, {},
                                                           sc.words);
  hc.start_state = true;
  hc.generated = 0;
  hc.fixed = {"IN*"};
  for (int j = 2; j <= sc.inlets; ++j) hc.fixed.push_back("!IN" + std::to_string(j) + ".DP");
  hc.fixed.insert(hc.fixed.end(), sc.fixed.begin(), sc.fixed.end());
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<std::string> labels = c.instance->labels();
  const std::vector<double> start = c.states.front().x;
  // The phase slots (free water's too) carry the fluid alone: their flows add up to the outlet's
  // less the solid's.
  const double fluid = mixer_solid_value(labels, start, "OUT.FLOW") - mixer_solid_value(labels, start, "OUT.SOLID.FLOW");
  EXPECT_GT(fluid, 0.0);
  double slots = 0.0;
  for (const char* slot : {"FLASH.VMOLE", "FLASH.LMOLE", "FLASH.WMOLE"})
    if (std::find(labels.begin(), labels.end(), slot) != labels.end()) slots += mixer_solid_value(labels, start, slot);
  EXPECT_NEAR(slots, fluid, 1e-9 * std::max(1.0, fluid));

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = start;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
}

// Flashed outlets on the extended path, a solid of benzene and toluene beside them: one inlet with
// two heat streams in, one out and equal pressures; five components with free water, benzene alone
// distributing. Started with the whole mix flashed, the phase slots carried the solid's flow as
// well (10 lbmol/h where the fluid is 3.33, 20 where it is 6) and the held solves stalled.
INSTANTIATE_TEST_SUITE_P(
    ExtendedPath, MixerSolidStart,
    ::testing::Values(
        SolidStartCase{"one_inlet_heat_streams",
                       {"NIN=1", "LISTS=1,2,3;1,2,3", "PHASE=0", "NFW=0", "CLASS=MIXED,CISOLID", "SOLID=1,2",
                        "EXTENDED=YES", "HEATIN=2", "HEATOUT=1", "EQUALP=YES", "SMOOTHING=0.5", "MAXIN=1"},
                       1,
                       {"DP_OUT", "Q_IN*", "Q_DUTY"}},
        SolidStartCase{"five_components_free_water",
                       {"LISTS=5,4,3,2,1;1;1,2,3,4,5", "PHASE=0", "NFW=3", "DIST=1", "SOLID=1,2", "EXTENDED=YES",
                        "HEATIN=2", "HEATOUT=0", "SMOOTHING=-1", "HBAL=1", "MASSUNIT=KG/H", "VOLUNIT=CFM"},
                       2,
                       {"Q_IN*"}}),
    [](const ::testing::TestParamInfo<SolidStartCase>& info) { return std::string(info.param.label); });

}  // namespace
