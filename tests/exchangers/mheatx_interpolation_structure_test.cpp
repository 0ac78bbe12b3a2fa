// The structure a host probes for the multistream exchanger once, at the state it starts from,
// must hold every entry the Jacobian writes wherever the solve then goes: a grid point's duty on a
// profile is interpolated in the interval its grid temperature lies in, and the solve moves that
// temperature into the profile's other intervals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "exchangers/mheatx_walk_rule.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class MheatxInterpolationStructure : public HostFixture {};

TEST_F(MheatxInterpolationStructure, StructureFromTheStartHoldsEveryIntervalOfTheProfiles) {
  // A hot own stream beside a hot entry, both interpolated on the hot grid, and a cold entry.
  HarnessConfig hc = word_config("interpolation_structure", "MHEATX", "X1", {"METHANE", "ETHANE"}, {},
                                 {"C=METHANE,ETHANE", "ENTRIES=1,-1", "GRID=3", "TOL=0.1"});
  const mheatx_rule::Rule r = mheatx_rule::rule_of(hc.config.options);
  hc.held_start = r.held_start, hc.inlet_start = true;
  Configured c = configure(hc);
  ASSERT_EQ(c.errors, 0) << messages();
  kit::Int errors = 0;
  std::vector<double> x = c.states.front().x;
  auto probed = c.instance->probed_structure(x, errors);
  ASSERT_EQ(errors, 0);
  std::sort(probed.begin(), probed.end());
  probed.erase(std::unique(probed.begin(), probed.end()), probed.end());
  // The host sizes its pattern by NNZ: the completed structure must fit in it.
  EXPECT_LE(static_cast<kit::Int>(probed.size()), c.instance->sizes().nnz);
  const std::vector<std::string> labels = c.instance->labels();
  auto at = [&](const std::string& label) -> double& {
    const auto i = std::find(labels.begin(), labels.end(), label) - labels.begin();
    EXPECT_LT(static_cast<std::size_t>(i), labels.size()) << label;
    return x[static_cast<std::size_t>(i)];
  };
  const std::vector<double> start = x;
  // Each interior grid temperature at each of the hot profiles' points and between them.
  for (int k = 2; k <= 3; ++k)
    for (double t : {250.0, 258.0, 265.0, 272.0, 280.0, 286.0, 295.0, 300.0}) {
      x = start;
      at("HOT.T(" + std::to_string(k) + ")") = t;
      for (const auto& entry : probed_outside(*c.instance, probed, x))
        ADD_FAILURE() << "HOT.T(" << k << ") at " << t << " F: row " << entry.first << ", "
                      << labels[static_cast<std::size_t>(entry.second - 1)] << " not in the structure";
    }
}

}  // namespace
}  // namespace qrorb::test
