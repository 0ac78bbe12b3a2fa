// Three phases of benzene, toluene and water far above their bubble point, solved from the start a
// host makes from the feed with the feed held. There the equation of state has one root: the
// vapour the block carries is the liquid's twin (the same molar volume and fugacity coefficients),
// and the start decides which slot the feed lands in. Started with the feed in the vapour slot,
// the solve converged at once to a "vapour" outlet holding the whole feed at a liquid's molar
// volume (VFRAC 1); started in the liquid slot it solves to the liquids holding the feed, the
// vapour absent.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace {

struct DensePoint {
  const char* form;
  std::vector<double> z;  // benzene, toluene, water
  double t, p;            // F, psia
};

std::map<std::string, double> dense_by_label(const std::vector<std::string>& labels, const std::vector<double>& x) {
  std::map<std::string, double> m;
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) m[labels[i]] = x[i];
  return m;
}

TEST(DenseLiquidSolved, FeedStartsAndSolvesInTheLiquidsNotTheVapour) {
  const std::vector<DensePoint> points = {
      {"COMPLEMENTARITY", {0.6, 0.3, 0.1}, 300.0, 600.0},   {"COMPLEMENTARITY", {0.6, 0.3, 0.1}, 300.0, 3000.0},
      {"COMPLEMENTARITY", {0.35, 0.22, 0.43}, 300.0, 1000.0}, {"COMPLEMENTARITY", {0.8, 0.15, 0.05}, 300.0, 1500.0},
      {"CLIPPED", {0.8, 0.15, 0.05}, 300.0, 1000.0},         {"CLIPPED", {0.35, 0.22, 0.43}, 450.0, 1500.0},
      // The water-rich liquid gone onto the liquid's root too (all three phases one): the feed had
      // gone whole to the vapour or the water-rich liquid by the rounding of sums that are all 0.
      {"CLIPPED", {0.6, 0.3, 0.1}, 350.0, 600.0},           {"CLIPPED", {0.8, 0.15, 0.05}, 350.0, 1000.0},
      {"COMPLEMENTARITY", {0.8, 0.15, 0.05}, 400.0, 2000.0}, {"COMPLEMENTARITY", {0.3, 0.3, 0.4}, 550.0, 1000.0}};
  const std::vector<std::string> names = {"BENZENE", "TOLUENE", "WATER"};
  for (const DensePoint& pt : points) {
    SCOPED_TRACE(::testing::Message() << pt.form << " " << pt.z[0] << "/" << pt.z[1] << "/" << pt.z[2] << " at "
                                      << pt.t << " F, " << pt.p << " psia");
    qrorb::test::HarnessConfig c = qrorb::test::word_config(
        "dense", "FLASHENT", "FE1", names, {}, {"COMPONENTS=BENZENE,TOLUENE,WATER", std::string("FORM=") + pt.form,
                                                "PHASE=3"});
    c.inlet_start = true;
    c.generated = 0;
    c.generic_values = [&pt, &names](const std::vector<std::string>& labels, std::vector<double>& x) {
      for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
        if (labels[i] == "IN1.T") x[i] = pt.t;
        if (labels[i] == "IN1.P") x[i] = pt.p;
        if (labels[i] == "IN1.FLOW") x[i] = 1.0;
        for (std::size_t k = 0; k < names.size(); ++k)
          if (labels[i] == "IN1.X(" + names[k] + ")") x[i] = pt.z[k];
        if (labels[i].rfind("FLASH.SLACK", 0) == 0) x[i] = 0.0;
      }
    };
    c.fixed = {"IN1*", "!IN1.H", "!IN1.V"};
    qrorb::test::Configured cf = qrorb::test::configure(c);
    ASSERT_EQ(cf.errors, 0);
    const std::vector<std::string> labels = cf.instance->labels();
    std::vector<double> x = cf.states.front().x;
    auto start = dense_by_label(labels, x);
    EXPECT_EQ(start["VAP.FLOW"], 0.0);
    EXPECT_NEAR(start["LIQ.FLOW"] + start["WAT.FLOW"], 1.0, 1e-12);
    const auto r = qrorb::test::solve_held(std::move(cf.instance), x, c.fixed);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
    auto solved = dense_by_label(labels, x);
    EXPECT_NEAR(solved["VAP.FLOW"], 0.0, 1e-9);
    EXPECT_NEAR(solved["LIQ.FLOW"] + solved["WAT.FLOW"], 1.0, 1e-9);
    EXPECT_GT(solved["LIQ.FLOW"], 0.5);
  }
}

}  // namespace
