// The analyzer's flash block in the clipped form: the structure probed at its start holds every
// state its phase fractions reach (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class AnlzrClippedStructure : public HostFixture {};

TEST_F(AnlzrClippedStructure, StructureFromTheStartHoldsEveryStateTheFractionsReach) {
  const std::vector<std::string> components = {"NPENTANE", "NHEXANE", "WATER", "METHANE"};
  start_harness_host(components);
  struct Case {
    std::string file;
    std::vector<std::string> fractions;
  };
  const std::vector<Case> cases = {{"VL1", {"FLASH.VFRAC"}}, {"VLW1", {"FLASH.VFRAC", "FLASH.WFRAC"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    HarnessConfig c;
    c.label = "clipped_structure";
    c.config = {"ANLZR", k.file, "analyzer/anlzr_cases", kit::Options::parse({"FORM=CLIPPED"})};
    c.components = components;
    kit::Int errors = 0;
    auto instance = make_instance(c, k.file, errors);
    ASSERT_EQ(errors, 0) << messages();
    LabelledState s(*instance, 0.0);
    s.x = generic_state(s.labels, 0.0);
    expect_clipped_structure_holds(*instance, s, k.fractions, {"FLASH.VTEMP", "FLASH.LTEMP", "FLASH.WTEMP"},
                                   {-150.0, 0.0, 150.0});
  }
}

// The rows of the clipped form, transport rows among them, are a function of X: at one state
// after a call at another they are what the first call there wrote (the transport rows once read
// the flash block's records of the call before).
TEST_F(AnlzrClippedStructure, TransportRowsDoNotCarryTheCallBefore) {
  const std::vector<std::string> components = {"NPENTANE", "NHEXANE", "WATER", "METHANE"};
  start_harness_host(components);
  HarnessConfig c;
  c.label = "clipped_transport";
  c.config = {"ANLZR", "VL1", "analyzer/anlzr_cases", kit::Options::parse({"FORM=CLIPPED"})};
  c.components = components;
  kit::Int errors = 0;
  auto instance = make_instance(c, "VL1", errors);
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
