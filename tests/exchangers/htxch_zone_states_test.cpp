// The flashed states of a side's zone profile (its interior points and special points) on a
// stream of two substreams: each state flashes its first substream into its own blocks, and its
// further substreams are one phase in the point's own rows.
#include <algorithm>
#include <string>
#include <vector>

#include "exchangers/htxch_example.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

const std::vector<std::string> kZoneStateComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE",
                                                       "WATER",   "NA+",    "CL-",     "NACL(S)"};

// The zone example's exchanger with a cold side of two substreams.
std::vector<std::string> zone_states_words(const std::vector<std::string>& cold) {
  std::vector<std::string> w = qrorb::test::htxch_example::zone_words();
  std::erase_if(w, [](const std::string& s) {
    return s.rfind("HOT=", 0) == 0 || s.rfind("COLD=", 0) == 0 || s.rfind("COLDPHASE=", 0) == 0;
  });
  w.insert(w.end(), {"HOT=METHANE,ETHANE", "COLDCLASS=MIXED,CISOLID"});
  w.insert(w.end(), cold.begin(), cold.end());
  return w;
}

class HtxchZoneStates : public qrorb::test::HostFixture {};

// A brine (its chemistry on the first substream) with water as a second substream. The point's
// true-species block holds the first substream alone: flashed with every substream, each point
// wrote rows for the second's true species that had no variables of their own (they fell on the
// next point's block, and the last point's on the flash block of the first), so the system held as
// the example holds it had more rows than free variables.
TEST_F(HtxchZoneStates, BrineWithASecondSubstreamIsStructurallyRegular) {
  const auto c = qrorb::test::word_config("brine", "HTXCH", "E1", kZoneStateComponents, {},
                                          zone_states_words({"COLD=WATER,NA+,CL-,NACL(S);WATER", "COLDPHASE=-1",
                                                             "COLDCHEM=1", "CLASSES=1,3,3,4", "REACTIONS=0,0,1",
                                                             "SALTS=4;4;0", "RLISTS=0;4;0;0", "STOICH=0,1,1,-1"}));
  qrorb::test::Configured k = qrorb::test::configure(c);
  ASSERT_EQ(k.errors, 0);
  ASSERT_TRUE(k.instance);
  const auto labels = k.instance->labels();
  ASSERT_NE(std::find(labels.begin(), labels.end(), "COLD.PROFILE(2).FLASH.LACTC(1)"), labels.end());
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m = sheet.add(std::move(k.instance));
  m.x = k.states.front().x;
  auto stacked = sheet.stack({&m});
  const std::vector<std::string> held = qrorb::test::htxch_example::zone_fixed();
  for (std::size_t v = 0; v < m.labels.size(); ++v)
    for (std::string h : held) {
      const bool prefix = h.back() == '*';
      if (prefix) h.pop_back();
      // The inlets' second substreams ("COLD.IN/2.T") are held with them.
      if (prefix && h.back() == '.') h.pop_back();
      if (prefix ? m.labels[v].rfind(h, 0) == 0 : m.labels[v] == h) stacked.system.fixed[v] = true;
    }
  qrorb::host::NewtonOptions o;
  o.max_iterations = 0;  // the structure alone: the start state need not be near a solution
  std::vector<double> x = stacked.x;
  const qrorb::host::NewtonResult r = qrorb::host::solve_newton(stacked.system, x, o);
  EXPECT_NE(r.outcome, qrorb::host::NewtonOutcome::count_mismatch) << r.message;
  EXPECT_EQ(r.message.find("structurally singular"), std::string::npos) << r.message;
}

// Without chemistry the point's flash took the second substream's temperature and pressure at
// offsets from the point's own (other points' temperatures and pressures, the first point's
// enthalpies). The end points' enthalpies and molar volumes enter their ties to the inlet and
// outlet alone.
TEST_F(HtxchZoneStates, EndPointStatesEnterTheirTiesAlone) {
  const auto c = qrorb::test::word_config("flashed", "HTXCH", "E1", kZoneStateComponents, {},
                                          zone_states_words({"COLD=PROPANE,NBUTANE;WATER", "COLDPHASE=0"}));
  qrorb::test::Configured k = qrorb::test::configure(c);
  ASSERT_EQ(k.errors, 0);
  ASSERT_TRUE(k.instance);
  const auto labels = k.instance->labels();
  Int errors = 0;
  const auto J = qrorb::test::twin_jacobian(*k.instance, k.states.front().x, errors);
  ASSERT_EQ(errors, 0) << messages();
  int checked = 0;
  for (std::size_t v = 0; v < labels.size(); ++v) {
    const std::string& l = labels[v];
    if (l.rfind("COLD.PROFILE.H(1,", 0) != 0 && l.rfind("COLD.PROFILE.V(1,", 0) != 0 &&
        l.rfind("COLD.PROFILE.H(4,", 0) != 0 && l.rfind("COLD.PROFILE.V(4,", 0) != 0)
      continue;
    ++checked;
    int rows = 0;
    for (const auto& row : J) rows += row[v] != 0.0 ? 1 : 0;
    EXPECT_EQ(rows, 1) << l;
  }
  EXPECT_EQ(checked, 8);
}

}  // namespace
