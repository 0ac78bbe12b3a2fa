// The rows the residual routine writes after the stages. A case's rows: each of its stages
// carries an equal share of the case's power loss, taken at the lead stage's suction volume and
// the shaft speed (in percent of the lead stage's base correlation speed when its speed code is
// 1), with the extended form's loss parameters multiplying the configured coefficients. A head
// link's two rows equate the linked stages' offsets and multipliers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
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
  // An instance of three stages over constant correlations with the words given.
  std::unique_ptr<kit::Instance> make(std::vector<std::string> words) {
    std::vector<std::string> all = {"COMPONENTS=METHANE,ETHANE",
                                    "NSTAGE=3",
                                    "HEADFORM=3",
                                    "HEADC=30",
                                    "EFFFORM=3",
                                    "EFFC=78",
                                    "SURGEFORM=3",
                                    "SURGEC=100"};
    all.insert(all.end(), words.begin(), words.end());
    kit::Int errors = 0;
    auto m = kit::make({"CCOMP", "CC1", "", kit::Options::parse(all)}, errors);
    EXPECT_EQ(errors, 0) << messages();
    return m;
  }
  std::vector<double> rows(kit::Instance& m, const std::vector<double>& x) {
    std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
    EXPECT_EQ(m.residuals(x.data(), f.data()), 0) << messages();
    return f;
  }
};

TEST_F(CaseRows, ExtendedLossParameterMultipliesTheConfiguredCoefficient) {
  auto m = make({"EXTENDED=1", "LOSSFORM=2", "LOSSC=5"});
  LabelledState st(*m, 0.5);
  st["CASE1.LOSSP1"] = 2.0;
  for (const char* s : {"S1.PLE", "S2.PLE", "S3.PLE"}) st[s] = 4.0;
  const auto f = rows(*m, st.x);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(f[f.size() - 3 + k], 3.0 * 4.0 - 2.0 * 5.0) << k;
}

// The case rows follow the cases in order and each case's stages in its own order, not the stage
// numbers: case 1 lists stages 3 and 1, case 2 stage 2.
TEST_F(CaseRows, RowsInTheOrderOfTheCaseLists) {
  auto m = make({"CASES=3,1;2", "LOSSFORM=2", "LOSSC=5;7"});
  LabelledState st(*m, 0.5);
  st["S1.PLE"] = 1.0, st["S2.PLE"] = 2.0, st["S3.PLE"] = 3.0;
  const auto f = rows(*m, st.x);
  const std::vector<double> tail(f.end() - 3, f.end());
  EXPECT_EQ(tail, (std::vector<double>{2.0 * 3.0 - 5.0, 2.0 * 1.0 - 5.0, 1.0 * 2.0 - 7.0}));
}

TEST_F(CaseRows, HeadLinkEquatesOffsetsAndMultipliers) {
  auto m = make({"LOSSFORM=2", "LOSSC=0", "LINKHEAD=0,0,1"});
  LabelledState st(*m, 0.5);
  st["S1.OH"] = 1.25, st["S3.OH"] = 0.75, st["S1.MH"] = 1.5, st["S3.MH"] = 1.0;
  const auto f = rows(*m, st.x);
  EXPECT_DOUBLE_EQ(f[f.size() - 2], 1.25 - 0.75);
  EXPECT_DOUBLE_EQ(f[f.size() - 1], 1.5 - 1.0);
}

TEST_F(CaseRows, ThreeStagesShareTheLossAtThePercentSpeed) {
  auto m = make({"LOSSFORM=1", "LOSSC=2,0", "SPEEDCODE=1", "BASESPEED=9000"});
  LabelledState st(*m, 0.5);
  st["SPEED"] = 9450.0;
  st["S1.Q"] = 3.0;
  for (const char* s : {"S1.PLE", "S2.PLE", "S3.PLE"}) st[s] = 1.5;
  const auto f = rows(*m, st.x);
  // Power loss, model form: (c1 + c2 Q) N^2 Q at N = 100 x 9450 / 9000 = 105 and the lead's Q.
  const double loss = 2.0 * 105.0 * 105.0 * 3.0;
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(f[f.size() - 3 + k], 3.0 * 1.5 - loss, 1e-9 * loss) << k;
}

}  // namespace
}  // namespace qrorb::test
