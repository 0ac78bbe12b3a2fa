// Methane from 1 to 3 bar, near the ideal gas: the stage solved by the host's Newton method with
// its discharge pressure held and its head offset free gives the polytropic head of the textbook
// formula Hp = n/(n-1) Z R T1 ((P2/P1)^((n-1)/n) - 1) / MW, (n-1)/n = (k-1)/(k eta), with k = Cp/Cv
// of the property system, the mean of its values at the path's two ends (methane's Cp rises by
// several percent over the 200 F of the path; k at the suction alone misses the head by 1 %).
// The sectioned path approaches the formula as the sections grow.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "kit/thermo_defaults.h"
#include "qrorb/ccomp.h"
#include "qrorb/components.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kBar = 14.503774;  // psia
constexpr double kMethaneT1 = 80.0, kMethaneEta = 75.0;

class MethaneHead : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE"});
  }

  // The solved stage head (FT LBF/LBM) with n sections; the discharge temperature into t2.
  double solved_head(int sections, double& t2) {
    kit::Int errors = 0;
    const std::vector<std::string> words = {"COMPONENTS=METHANE",
                                            "SECTIONS=" + std::to_string(sections),
                                            "HEADFORM=3",
                                            "HEADC=40",
                                            "EFFFORM=3",
                                            "EFFC=75",
                                            "SURGEFORM=3",
                                            "SURGEC=100",
                                            "LOSSFORM=2",
                                            "LOSSC=0",
                                            "FEED=100,80," + std::to_string(kBar)};
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(kit::make({"CCOMP", "CC1", "", kit::Options::parse(words)}, errors));
    EXPECT_EQ(errors, 0);
    auto stacked = sheet.stack({&m});
    std::vector<double> x = stacked.x;
    for (std::size_t v = 0; v < m.labels.size(); ++v) {
      const std::string& l = m.labels[v];
      const bool held = l == "SPEED" || l.rfind("S1.IN.", 0) == 0 || l == "S1.OUT.P" || l == "S1.MH" ||
                        l == "S1.OE" || l == "S1.ME" || l == "S1.OL" || l == "S1.ML";
      stacked.system.fixed[v] = held;
      if (l == "S1.OUT.P") x[v] = 3.0 * kBar;
    }
    const host::NewtonResult r = host::solve_newton(stacked.system, x);
    EXPECT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    double head = 0.0;
    for (std::size_t v = 0; v < m.labels.size(); ++v) {
      if (m.labels[v] == "S1.HP") head = x[v] * 1000.0;
      if (m.labels[v] == "S1.OUT.T") t2 = x[v];
    }
    return head;
  }

  // Cp/Cv (word 9) and Z (word 1) of methane at (t, p).
  std::pair<double, double> k_and_z(double t, double p) {
    std::vector<qr_int> topt = kit::internal_thermo_options(1, 1);
    topt[THERMO_OPT_HEAT_CAP - 1] = 1;
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), work(64);
    const qr_int phase = 1, nc = 1, id = 1;
    const double one = 1.0;
    qr_int err = 0;
    KAV_THERMO(topt.data(), &phase, &nc, &id, &one, &one, &t, &p, r1.data(), r2.data(), work.data(), work.data() + 8,
               work.data() + 16, work.data() + 24, &err);
    EXPECT_EQ(err, 0);
    return {r2[8], r2[0]};
  }

  // The formula's head with Z at the suction and k the mean of the path's ends.
  double formula_head(double t2) {
    const auto [k1, z] = k_and_z(kMethaneT1, kBar);
    const double k2 = k_and_z(t2, 3.0 * kBar).first;
    EXPECT_GT(k1, 1.2);
    EXPECT_LT(k1, 1.4);
    const double k = 0.5 * (k1 + k2);
    double mw = 0.0;
    const qr_int nc = 1, id = 1;
    const double one = 1.0;
    KAV_STREAMMW(&nc, &id, &one, &mw);
    const double m = (k - 1.0) / (k * kMethaneEta / 100.0);  // (n - 1)/n
    return z * 1545.3 * (kMethaneT1 + 459.67) / mw / m * (std::pow(3.0, m) - 1.0);
  }
};

TEST_F(MethaneHead, SectionedPathApproachesThePolytropicFormula) {
  std::vector<double> heads;
  double t2 = 0.0;
  for (int n : {2, 4, 8}) heads.push_back(solved_head(n, t2));
  const double want = formula_head(t2);
  std::vector<double> gaps;
  for (double h : heads) gaps.push_back(std::fabs(h - want) / want);
  EXPECT_LT(gaps.back(), 0.005) << "8 sections";
  EXPECT_LT(gaps[1], gaps[0]);
  EXPECT_LT(gaps[2], gaps[1]);
}

}  // namespace
}  // namespace qrorb::test
