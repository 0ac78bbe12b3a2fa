// The extent reactor's flashed product in the clipped form (its EXTENDED word) and the standard form:
// the structure probed at its start holds every state its vapour fraction reaches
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
  // The clipped form and the standard form, which clips the split alike.
  for (const char* form : {"EXTENDED=1", "EXTENDED=0"}) {
    SCOPED_TRACE(form);
    HarnessConfig c;
    c.label = "clipped_structure";
    c.config = {"XNT", "FLASHED", "reactors/xnt", kit::Options::parse({form})};
    c.components = components;
    expect_clipped_structure_holds(c, "FLASHED", {"FLASH.VFRAC"});
  }
}

}  // namespace
}  // namespace qrorb::test
