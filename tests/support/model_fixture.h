// A model instance from option words in a host with given components loaded, its variables set
// by label, and its rows at a state in a NaN-filled vector (so that the rows a call leaves
// unwritten show). For models configured by option words alone.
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

class ModelFixture : public HostFixture {
 public:
  // The family, the instance's name, the components the host loads and the words every instance
  // of the fixture starts from.
  ModelFixture(std::string type, std::string name, std::vector<std::string> components,
               std::vector<std::string> defaults)
      : type_(std::move(type)),
        name_(std::move(name)),
        components_(std::move(components)),
        defaults_(std::move(defaults)) {}

  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host(components_);
  }

  // An instance of the words over the defaults; every variable at `fill`.
  void make(const std::vector<std::string>& words, double fill = 0.5) {
    kit::Options o = kit::Options::parse(defaults_);
    for (const auto& w : words) o.merge(kit::Options::parse({w}));
    kit::Int errors = 0;
    model = kit::make({type_, name_, "", o}, errors);
    state = std::make_unique<LabelledState>(*model, fill);
  }

  double& operator[](const std::string& label) { return (*state)[label]; }

  // The rows at the state; the errors counted in `errors`.
  std::vector<double> rows() {
    std::vector<double> f(static_cast<std::size_t>(model->sizes().neq), std::numeric_limits<double>::quiet_NaN());
    errors = model->residuals(state->x.data(), f.data());
    return f;
  }

  // The index of row r (1-based) in the vector rows() gives.
  static std::size_t row(kit::Int r) { return static_cast<std::size_t>(r - 1); }

  std::unique_ptr<kit::Instance> model;
  std::unique_ptr<LabelledState> state;
  kit::Int errors = 0;

 private:
  std::string type_, name_;
  std::vector<std::string> components_, defaults_;
};

}  // namespace qrorb::test
