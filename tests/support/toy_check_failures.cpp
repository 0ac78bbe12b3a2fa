/*
 * Runs the Jacobian check on a toy instance from the given factory and returns its failure
 * messages as text, one after another, instead of failing the calling test.
 */
#include "support/toy_check_failures.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/harness_checks.h"
#include "support/instance_harness.h"
#include "support/toy_instance.h"

namespace qrorb::test {

ToyVariant::ToyVariant(const kit::Config& config, kit::Int& errors) : Instance(config), toy_(make_toy(config, errors)) {}

std::string toy_jacobian_check_failures(kit::Factory factory, const std::string& label) {
  HarnessConfig hc;
  hc.label = label;
  hc.config = {"TOY", "TOY", "", {}};
  hc.factory = factory;
  hc.states = "framework/toy.states";
  // Configured before the interception starts, so a failure here still counts against the calling
  // test. The reporter catches only this thread's results, until its block ends.
  Configured c = configure(hc);
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    std::string why_not;
    check_jacobian(hc, c, why_not);
  }
  std::string all;
  for (int i = 0; i < results.size(); ++i) all += std::string(results.GetTestPartResult(i).message()) + "\n";
  return all;
}

}  // namespace qrorb::test
