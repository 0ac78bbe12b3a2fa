// The structure a host probes for the extent reactor's flashed product in the clipped form (its
// EXTENDED word), once, at the state it starts from, must hold every entry the Jacobian writes
// wherever the solve then goes: the vapour fraction on either side of its clips (past them the
// summation rows take its excursion).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
  kit::Int errors = 0;
  auto instance = make_instance(c, "FLASHED", errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState s(*instance, 0.0);
  s.x = generic_state(s.labels, 0.0);
  auto probed = instance->probed_structure(s.x, errors);
  std::sort(probed.begin(), probed.end());
  const std::vector<double> start = s.x;
  for (double value : {-0.3, 0.05, 0.4, 1.3}) {
    s.x = start;
    s["FLASH.VFRAC"] = value;
    for (const auto& entry : probed_outside(*instance, probed, s.x))
      ADD_FAILURE() << "at FLASH.VFRAC = " << value << ": row " << entry.first << ", "
                    << s.labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
  }
}

}  // namespace
}  // namespace qrorb::test
