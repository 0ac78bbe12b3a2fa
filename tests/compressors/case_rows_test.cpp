// The rows of a case: each of its stages carries an equal share of the case's power loss, taken
// at the lead stage's suction volume and the shaft speed (in percent of the lead stage's base
// correlation speed when its speed code is 1).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/families.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CaseRows : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE"});
  }
};

TEST_F(CaseRows, ThreeStagesShareTheLossAtThePercentSpeed) {
  kit::Int errors = 0;
  auto m = kit::make({"CCOMP", "CC1", "",
                      kit::Options::parse({"COMPONENTS=METHANE,ETHANE", "NSTAGE=3", "HEADFORM=3", "HEADC=30",
                                           "EFFFORM=3", "EFFC=78", "SURGEFORM=3", "SURGEC=100", "LOSSFORM=1",
                                           "LOSSC=2,0", "SPEEDCODE=1", "BASESPEED=9000"})},
                     errors);
  ASSERT_EQ(errors, 0) << messages();
  LabelledState st(*m, 0.5);
  st["SPEED"] = 9450.0;
  st["S1.Q"] = 3.0;
  for (const char* s : {"S1.PLE", "S2.PLE", "S3.PLE"}) st[s] = 1.5;
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq));
  m->residuals(st.x.data(), f.data());
  // Power loss, model form: (c1 + c2 Q) N^2 Q at N = 100 x 9450 / 9000 = 105 and the lead's Q.
  const double loss = 2.0 * 105.0 * 105.0 * 3.0;
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(f[f.size() - 3 + k], 3.0 * 1.5 - loss, 1e-9 * loss) << k;
}

}  // namespace
}  // namespace qrorb::test
