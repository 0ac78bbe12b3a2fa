// The extent reactor's flashed product in the clipped form (its EXTENDED word): the structure
// probed at its start holds every state its vapour fraction reaches
// (support/clipped_structure_check.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/clipped_structure_check.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class XntClippedStructure : public HostFixture {};

TEST_F(XntClippedStructure, StructureFromTheStartHoldsEveryStateTheSplitReaches) {
  const std::vector<std::string> components = {"BENZENE", "H2", "CYCLOHEX"};
  start_harness_host(components);
  HarnessConfig c;
  c.label = "clipped_structure";
  c.config = {"XNT", "FLASHED", "reactors/xnt", kit::Options::parse({"EXTENDED=1"})};
  c.components = components;
  expect_clipped_structure_holds(c, "FLASHED", {"FLASH.VFRAC"});
}

}  // namespace
}  // namespace qrorb::test
