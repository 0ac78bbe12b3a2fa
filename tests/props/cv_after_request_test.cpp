// A Cv request ("CVMX") right after a request that evaluated the heat capacities' derivatives
// ("HMX.DT2" and its family) reads the slopes that request kept for its phases. Whatever came
// before, the reply must be the one a Cv request gives on its own: the kept slopes serve only
// the same mixture, state, composition and root, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "props/props_call.h"

namespace qrorb::test {
namespace {

const std::vector<std::string> kCvMix = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "CO2"};
const std::vector<std::string> kHeatNames = {"VMX", "HMX.DT", "HMX.DT2", "HMX.DPDT", "HMX.DNDT"};

using Cv = CvReply;

Cv cvmx(const std::vector<qr_int>& ids, double t, double p, const std::vector<double>& x, const char* phase) {
  return user_property(ids, t, p, x, phase[0] == 'V' ? 1 : 2);
}

// The Cv request on its own: a value request before it leaves nothing kept.
Cv fresh(const std::vector<qr_int>& ids, double t, double p, const std::vector<double>& x, const char* phase) {
  calprp(ids, t, p, {x}, {phase}, {"VMX"});
  return cvmx(ids, t, p, x, phase);
}

TEST(PropsCvAfterRequest, RepliesAsOnItsOwnWhateverTheRequestBeforeIt) {
  const auto ids = load(kCvMix);
  const double t = 310.0, p = 3.0e6;
  const std::vector<double> y = {0.7, 0.15, 0.08, 0.05, 0.02}, x = {0.05, 0.15, 0.3, 0.45, 0.05};
  const std::vector<double> zero(kCvMix.size(), 0.0);
  const std::vector<qr_int> reversed = {5, 4, 3, 2, 1};
  struct Case {
    const char* what;
    std::vector<std::string> names;  // of the request before, on a vapour (y) and a liquid (x)
    std::vector<double> vapour;      // the request's vapour column
    const std::vector<qr_int>* cv_ids;
    double t, p;
    std::vector<double> composition;
    const char* phase;
  };
  const Case cases[] = {
      {"vapour of the request", kHeatNames, y, &ids, t, p, y, "V"},
      {"liquid of the request", kHeatNames, y, &ids, t, p, x, "L"},
      {"another temperature", kHeatNames, y, &ids, t + 1e-9, p, y, "V"},
      {"another pressure", kHeatNames, y, &ids, t, p * (1 + 1e-12), y, "V"},
      {"another composition", kHeatNames, y, &ids, t, p, {0.7, 0.15, 0.08, 0.05, 0.0200001}, "V"},
      {"the other root on the same composition", kHeatNames, y, &ids, t, p, y, "L"},
      {"the same numbers for components in another order", kHeatNames, y, &reversed, t, p, y, "V"},
      {"a request without mole-number derivatives", {"VMX", "HMX.DT2", "HMX.DPDT"}, y, &ids, t, p, y, "V"},
      {"a request without heat-capacity derivatives", {"VMX", "HMX.DT", "PHIMX.DN"}, y, &ids, t, p, y, "V"},
      {"a vanished phase", kHeatNames, zero, &ids, t, p, zero, "V"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Cv alone = fresh(*c.cv_ids, c.t, c.p, c.composition, c.phase);
    calprp(ids, t, p, {c.vapour, x}, {"V", "L"}, c.names);
    const Cv after = cvmx(*c.cv_ids, c.t, c.p, c.composition, c.phase);
    EXPECT_EQ(after.errors, alone.errors);
    EXPECT_EQ(after.out, alone.out);
    // Kept slopes are read once; a second request gives the same reply by itself.
    const Cv again = cvmx(*c.cv_ids, c.t, c.p, c.composition, c.phase);
    EXPECT_EQ(again.out, alone.out);
  }
}

// A request keeps its heat slopes with their mole-number slopes whether or not it names
// "HMX.DNDT": the heat capacity's T and P slopes it replies are those of the full request.
TEST(PropsCvAfterRequest, HeatSlopesAreTheSameWithOrWithoutMoleNumberSlopes) {
  const auto ids = load(kCvMix);
  const std::vector<double> y = {0.7, 0.15, 0.08, 0.05, 0.02}, x = {0.05, 0.15, 0.3, 0.45, 0.05};
  const Reply full = calprp(ids, 310.0, 3.0e6, {y, x}, {"V", "L"}, kHeatNames);
  const Reply part = calprp(ids, 310.0, 3.0e6, {y, x}, {"V", "L"}, {"VMX", "HMX.DT", "HMX.DT2", "HMX.DPDT"});
  ASSERT_EQ(full.ierr, 0);
  ASSERT_EQ(part.ierr, 0);
  for (std::size_t ph = 0; ph < 2; ++ph)
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(part.value(ph, k), full.value(ph, k)) << kHeatNames[k];
}

}  // namespace
}  // namespace qrorb::test
