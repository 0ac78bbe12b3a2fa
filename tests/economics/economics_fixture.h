// The economics and gain blocks' configurations for tests (option words over the defaults) and
// small helpers that call a twin with one direction per variable.
#pragma once

#include <string>
#include <vector>

#include "support/instance_harness.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {

inline const std::vector<std::string> kEconomicsComponents = {"BENZENE", "TOLUENE", "PROPANE"};

inline HarnessConfig block_words(const std::string& label, const std::string& type,
                                 const std::vector<std::string>& words,
                                 const std::vector<std::string>& components = kEconomicsComponents) {
  return word_config(label, type, type.substr(0, 4) + "1", components, {"DESCR=Test block"}, words);
}

// The twin's dense Jacobian of an instance at x (one direction per variable).
inline std::vector<std::vector<double>> dense(kit::Instance& m, const std::vector<double>& x) {
  kit::Int errors = 0;
  auto j = twin_jacobian(m, x, errors);
  EXPECT_EQ(errors, 0);
  return j;
}

}  // namespace qrorb::test
