// A valve instance from option words in a host with benzene, toluene, propane and water loaded,
// its variables set by label, and its rows at a state in a NaN-filled vector (so that the rows a
// call leaves unwritten show).
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {

class ValveFixture : public HostFixture {
 public:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"BENZENE", "TOLUENE", "PROPANE", "WATER"});
  }

  // A valve of three components (or as LIST says) with the words over the defaults.
  void make(std::vector<std::string> words) {
    words.insert(words.begin(), "LIST=1,2,3");
    kit::Options o;
    for (const auto& w : words) o.merge(kit::Options::parse({w}));
    kit::Int errors = 0;
    valve = kit::make({"VALVE", "V1", "", o}, errors);
    state = std::make_unique<LabelledState>(*valve, 0.5);
  }

  double& operator[](const std::string& label) { return (*state)[label]; }

  // The rows at the state; the errors counted in `errors`.
  std::vector<double> rows() {
    std::vector<double> f(static_cast<std::size_t>(valve->sizes().neq), std::numeric_limits<double>::quiet_NaN());
    errors = valve->residuals(state->x.data(), f.data());
    return f;
  }

  // The index of row r (1-based) in the vector rows() gives.
  static std::size_t row(kit::Int r) { return static_cast<std::size_t>(r - 1); }

  std::unique_ptr<kit::Instance> valve;
  std::unique_ptr<LabelledState> state;
  kit::Int errors = 0;
};

}  // namespace qrorb::test
