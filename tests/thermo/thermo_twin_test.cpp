// G_KAV_THERMO against central differences of KAV_THERMO, over phase codes and property levels
// with heat capacities and transport properties on.
#include "thermo/twin_check.h"

namespace qrorb::test {
namespace {

class ThermoTwin : public ThermoFixture {};

TEST_F(ThermoTwin, MatchesDifferencesForEveryPhaseCodeAndLevel) {
  const auto ids = load({"METHANE", "PROPANE", "NPENTANE"});
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0};
  for (qr_int phase : {1, -1, 0, -2, -4}) {
    for (qr_int level = 1; level <= 5; ++level) {
      Options opt;
      opt[2] = level;
      for (int w : {31, 56, 57, 58}) opt[w] = 1;
      expect_twin_matches_differences(KAV_THERMO, G_KAV_THERMO, opt, phase, ids, s);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
