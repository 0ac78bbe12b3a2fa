// The analyzer's flash block in the clipped form and in the standard form (which clips its
// fractions alike), and in the complementarity form, whose rows switch at its slacks: the
// structure probed at its start holds every state its phase fractions reach
// (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <iomanip>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class AnlzrClippedStructure : public HostFixture {};

const std::vector<std::string> kComponents = {"NPENTANE", "NHEXANE", "WATER", "METHANE"};

// The analyzer of a case file in a form (the clipped one unless named), on a host of kComponents,
// with the host's other words.
HarnessConfig clipped_analyzer(const std::string& label, const std::string& file, const std::string& form = "CLIPPED",
                               std::vector<std::string> words = {}) {
  HarnessConfig c;
  c.label = label;
  words.push_back("FORM=" + form);
  c.config = {"ANLZR", file, "analyzer/anlzr_cases", kit::Options::parse(words)};
  c.components = kComponents;
  return c;
}

// The stream's water at a trace, 0.002, which the vapour holds (VLWT1's start).
void trace_of_water(HarnessConfig& c) {
  c.generic_values = [](const std::vector<std::string>& labels, std::vector<double>& x) {
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i] == "IN1.X(WATER)") x[i] = 0.002;
  };
}

TEST_F(AnlzrClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  start_harness_host(kComponents);
  struct Case {
    std::string file, form;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {{"VL1", "CLIPPED", {"FLASH.VFRAC"}},
                                   {"VLW1", "CLIPPED", {"FLASH.VFRAC", "FLASH.WFRAC"}},
                                   {"VLW1", "STANDARD", {"FLASH.VFRAC", "FLASH.WFRAC"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file + " " + k.form);
    expect_clipped_structure_holds(clipped_analyzer("clipped_structure", k.file, k.form), k.file, k.fractions,
                                   {"FLASH.VTEMP", "FLASH.LTEMP", "FLASH.WTEMP"}, {-150.0, 0.0, 150.0});
  }
}

// The complementarity form does not clip, but its complementarity rows switch where a slack
// crosses its fraction: the vapour's row reads VFRAC only once VFRAC lies below SLACKV (past 0 at
// a start with SLACKV near 0), the water's reads SLACKW only once WFRAC lies above it, and the
// liquid's reads the fractions only once their sum passes 1 less SLACKL. A trace of water in the
// vapour (VLWT1) starts with the water fraction at 0 and its slack above it.
TEST_F(AnlzrClippedStructure, ComplementarityStructureHoldsBothSidesOfEverySwitch) {
  start_harness_host(kComponents);
  for (const char* file : {"VL1", "VLW1", "VLWT1"}) {
    SCOPED_TRACE(file);
    HarnessConfig c = clipped_analyzer("complementarity_structure", file, "COMPLEMENTARITY");
    // From the start a host makes of its inlet, as the option walk starts.
    c.inlet_start = true;
    if (std::string(file) == "VLWT1") trace_of_water(c);
    Configured configured = configure(c);
    ASSERT_NE(configured.instance, nullptr) << messages();
    std::string why_not;
    check_clipped_structure(configured, why_not);
    EXPECT_TRUE(why_not.empty()) << why_not;
  }
}

// The property sets take the liquid beside free water as its first liquid's share of it, L1 /
// (L1 + WF), clipping the fractions; a liquid with nothing in it is all first liquid. A vapour
// beside a trace of water starts in the complementarity form with its extended vapour fraction
// past 1 and no free water: an empty liquid, whose share a step of free water takes from 1 to 0.
// The sets' rows read both fractions once a liquid is there, so the structure holds them; at the
// start their slope is the empty liquid's own (none), not a jump over a difference step (some
// -8e12 in the liquid density's row, which left the solve singular), and so with the extended
// fraction past 1 by 1.26e-10, where the solve reaches it (the clip's smooth form had left a first
// liquid of an ulp there, a share of 1 beside none at a step of free water: 4.8e13).
TEST_F(AnlzrClippedStructure, PropertySetsOverAnEmptyLiquid) {
  start_harness_host(kComponents);
  HarnessConfig c = clipped_analyzer("empty_liquid", "VLWT1", "COMPLEMENTARITY",
                                     {"PSETS=LIQPROPS", "PSENTRY=1", "PSPROP=RHOMX"});
  c.inlet_start = true;
  trace_of_water(c);
  Configured configured = configure(c);
  ASSERT_NE(configured.instance, nullptr) << messages();
  ASSERT_FALSE(configured.states.empty());
  kit::Instance& m = *configured.instance;
  LabelledState s(m, 0.0);
  s.x = configured.states.front().x;
  ASSERT_EQ(s["FLASH.WFRAC"], 0.0);
  ASSERT_GT(s["FLASH.VFRACX"], 1.0);  // an empty liquid
  kit::Int probe_errors = 0;
  const auto probed = m.probed_structure(s.x, probe_errors);
  const std::set<std::pair<kit::Int, kit::Int>> structure(probed.begin(), probed.end());
  for (double vfracx : {s["FLASH.VFRACX"], 1.0000000001263676}) {
    SCOPED_TRACE(::testing::Message() << "FLASH.VFRACX = " << std::setprecision(17) << vfracx);
    s["FLASH.VFRACX"] = vfracx;
    kit::Int errors = 0;
    const auto J = twin_jacobian(m, s.x, errors);
    ASSERT_EQ(errors, 0) << messages();
    int rows = 0;
    for (std::size_t v = 0; v < s.labels.size(); ++v) {
      if (s.labels[v].rfind("PS1.", 0) != 0) continue;
      for (std::size_t r = 0; r < J.size(); ++r) {
        if (J[r][v] == 0.0) continue;  // the set's value enters its own row alone
        ++rows;
        for (const char* fraction : {"FLASH.WFRAC", "FLASH.VFRACX"}) {
          const kit::Int column = s.position(fraction);
          EXPECT_EQ(structure.count({static_cast<kit::Int>(r) + 1, column}), 1U)
              << "row " << r + 1 << " (" << s.labels[v] << "), " << fraction << " not in the structure";
          EXPECT_EQ(J[r][static_cast<std::size_t>(column - 1)], 0.0)
              << "row " << r + 1 << " (" << s.labels[v] << "), " << fraction;
        }
      }
    }
    EXPECT_GE(rows, 1) << "no property-set row";
  }
}

// The rows of the clipped form, transport rows among them, are a function of X: at one state
// after a call at another they are what the first call there wrote (the transport rows once read
// the flash block's records of the call before).
TEST_F(AnlzrClippedStructure, TransportRowsDoNotCarryTheCallBefore) {
  start_harness_host(kComponents);
  kit::Int errors = 0;
  auto instance = make_instance(clipped_analyzer("clipped_transport", "VL1"), "VL1", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*instance, 0.0);
  s.x = generic_state(s.labels, 0.0);
  std::vector<double> first, again, elsewhere;
  instance->residuals(s.x, first);
  std::vector<double> other = s.x;
  for (const char* slot : {"FLASH.VCOMP(1)", "FLASH.LCOMP(1)"})
    other[static_cast<std::size_t>(s.position(slot) - 1)] += 0.2;
  instance->residuals(other, elsewhere);
  instance->residuals(s.x, again);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t r = 0; r < first.size(); ++r) EXPECT_EQ(first[r], again[r]) << "row " << r + 1;
}

}  // namespace
}  // namespace qrorb::test
