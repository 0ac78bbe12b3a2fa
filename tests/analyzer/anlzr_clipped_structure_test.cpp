// The analyzer's flash block in the clipped form and in the standard form (which clips its
// fractions alike), and in the complementarity form, whose rows switch at its slacks: the
// structure probed at its start holds every state its phase fractions reach
// (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class AnlzrClippedStructure : public HostFixture {};

const std::vector<std::string> kComponents = {"NPENTANE", "NHEXANE", "WATER", "METHANE"};

// The analyzer of a case file in a form (the clipped one unless named), on a host of kComponents.
HarnessConfig clipped_analyzer(const std::string& label, const std::string& file,
                               const std::string& form = "CLIPPED") {
  HarnessConfig c;
  c.label = label;
  c.config = {"ANLZR", file, "analyzer/anlzr_cases", kit::Options::parse({"FORM=" + form})};
  c.components = kComponents;
  return c;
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
    if (std::string(file) == "VLWT1")
      c.generic_values = [](const std::vector<std::string>& labels, std::vector<double>& x) {
        for (std::size_t i = 0; i < labels.size(); ++i)
          if (labels[i] == "IN1.X(WATER)") x[i] = 0.002;
      };
    Configured configured = configure(c);
    ASSERT_NE(configured.instance, nullptr) << messages();
    std::string why_not;
    check_clipped_structure(configured, why_not);
    EXPECT_TRUE(why_not.empty()) << why_not;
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
