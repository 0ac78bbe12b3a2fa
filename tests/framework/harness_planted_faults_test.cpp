// The instance harness's Jacobian check finds a fault planted in the example model, whichever way
// its differences are taken: an entry the pattern lacks (in the colour of one the row reads, too
// small to show in that entry's slope; or in a colour the row reads nothing of), a wrong slope,
// and a row that turns NaN or infinite when a variable outside its pattern moves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/host_fixture.h"
#include "support/toy_check_failures.h"

namespace {

using qrorb::kit::Int;

enum class Planted { none, small_entry_of_a_read_colour, entry_of_an_unread_colour, wrong_slope, nan_when_moved,
                     infinite_when_moved };

Planted& planted_fault() {
  static Planted p = Planted::none;
  return p;
}

// The example model (rows 1 {1,2,6}, 2 {1,3}, 3 {4,5,6}, 4 {2,4}) with the fault planted.
class PlantedToy : public qrorb::test::ToyVariant {
 public:
  using ToyVariant::ToyVariant;
  Int residuals(const double* x, double* f) override {
    const Int errors = ToyVariant::residuals(x, f);
    plant(x, f);
    return errors;
  }
  Int jacobian(const double* x, double* f, double* values, const qrorb::kit::Pattern& p, double* work,
               Int lwork) override {
    const Int errors = ToyVariant::jacobian(x, f, values, p, work, lwork);
    plant(x, f);
    if (planted_fault() == Planted::wrong_slope) values[0] += 1e-3;  // row 1, variable 1
    return errors;
  }

 private:
  static void plant(const double* x, double* f) {
    switch (planted_fault()) {
      case Planted::small_entry_of_a_read_colour:
        // Variable 4 shares a colour with variable 1, which row 1 reads with slope x_2: this
        // slope hides within that entry's tolerance.
        f[0] += 2e-7 * x[3];
        break;
      case Planted::entry_of_an_unread_colour:
        f[1] += 1e-3 * x[5];
        break;
      case Planted::nan_when_moved:
        // Row 4 has no value once variable 6 leaves the states' values.
        if (x[5] != 1.9 && x[5] != 0.4) f[3] = std::numeric_limits<double>::quiet_NaN();
        break;
      case Planted::infinite_when_moved:  // the same value on both sides of the step
        if (x[5] != 1.9 && x[5] != 0.4) f[3] = std::numeric_limits<double>::infinity();
        break;
      default:
        break;
    }
  }
};

std::unique_ptr<qrorb::kit::Instance> make_planted_toy(const qrorb::kit::Config& config, Int& errors) {
  return std::make_unique<PlantedToy>(config, errors);
}

// The failures the Jacobian check reports on the example model with the fault planted.
std::string planted_check_failures(Planted fault) {
  planted_fault() = fault;
  const std::string all = qrorb::test::toy_jacobian_check_failures(&make_planted_toy, "planted");
  planted_fault() = Planted::none;
  return all;
}

class HarnessPlantedFaults : public qrorb::test::HostFixture {};

TEST_F(HarnessPlantedFaults, EachIsFoundAndTheSoundModelPasses) {
  EXPECT_EQ(planted_check_failures(Planted::none), "");
  const struct {
    const char* what;
    Planted fault;
    const char* found;
  } cases[] = {
      {"a small entry in the colour of one the row reads", Planted::small_entry_of_a_read_colour,
       "row 1 depends on variable 4"},
      {"an entry in a colour the row reads nothing of", Planted::entry_of_an_unread_colour,
       "row 2 depends on variable 6"},
      {"a wrong slope", Planted::wrong_slope, "(row 1, variable 1): JAC"},
      {"NaN when a variable outside the pattern moves", Planted::nan_when_moved, "row 4 depends on variable 6"},
      {"infinite when a variable outside the pattern moves", Planted::infinite_when_moved,
       "row 4 depends on variable 6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string failures = planted_check_failures(c.fault);
    EXPECT_NE(failures.find(c.found), std::string::npos) << failures;
  }
}

}  // namespace
