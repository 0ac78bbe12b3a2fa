// One component at its boiling point (kit::boiling_split): an enthalpy between its liquid's and its
// vapour's there is held by a split of the two roots at that temperature; none away from it, and
// none for a feed of several components, whose flashed enthalpy rises without a jump.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "kit/boiling_split.h"
#include "kit/stream_properties.h"
#include "kit/thermo_defaults.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class BoilingSplit : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"METHANE", "PROPANE", "NBUTANE"});
    opt[THERMO_OPT_LEVEL - 1] = 4;
    opt[THERMO_OPT_FUGACITY - 1] = 1;
  }
  std::vector<Int> opt = qrorb::kit::default_thermo_options(1, 3);  // F and psia

  double enthalpy(Int code, const std::vector<Int>& ids, const std::vector<double>& z, double t, double p) const {
    Int err = 0;
    const double h = qrorb::kit::phase_properties(opt, code, ids, z, t, p, err).first;
    EXPECT_EQ(err, 0);
    return h;
  }
};

// Propane at 66 psia boils near 30 F: its liquid at 100 F (a liquid given above its boiling point)
// lies between the two roots' enthalpies there.
TEST_F(BoilingSplit, LiquidAboveItsBoilingPointSplitsThere) {
  const std::vector<Int> ids{2};
  const double h = enthalpy(-1, ids, {1.0}, 100.0, 66.0);
  const std::optional<qrorb::kit::BoilingSplit> s = qrorb::kit::boiling_split(opt, ids, {1.0}, h, 100.0, 66.0);
  ASSERT_TRUE(s.has_value());
  EXPECT_GT(s->t, 20.0);
  EXPECT_LT(s->t, 40.0);
  EXPECT_NEAR(s->vapour.fugc[0], s->liquid.fugc[0], 1e-7);
  EXPECT_GT(s->vapour.mvol, 10.0 * s->liquid.mvol);
  EXPECT_DOUBLE_EQ(s->vapour.enth, enthalpy(1, ids, {1.0}, s->t, 66.0));
  EXPECT_DOUBLE_EQ(s->liquid.enth, enthalpy(-1, ids, {1.0}, s->t, 66.0));
  EXPECT_NEAR(s->vfrac * s->vapour.enth + (1.0 - s->vfrac) * s->liquid.enth, h, 1e-9 * std::fabs(h));
  EXPECT_GT(s->vfrac, 0.2);
  EXPECT_LT(s->vfrac, 0.4);
}

// The same enthalpy held beside a solid whose share rises 20 Btu/lbmol per F from 100 F (the rows
// take it at the boiling point): the boiling point stays, and the split holds h with the solid's
// change there, its vapour's share that much larger than the component's own enthalpy alone puts it.
TEST_F(BoilingSplit, SplitHoldsTheEnthalpyWithTheSolidAtTheBoilingPoint) {
  const std::vector<Int> ids{2};
  const double h = enthalpy(-1, ids, {1.0}, 100.0, 66.0);
  auto shift = [](double t) { return 20.0 * (t - 100.0); };
  const auto own = qrorb::kit::boiling_split(opt, ids, {1.0}, h, 100.0, 66.0);
  const auto held = qrorb::kit::boiling_split(opt, ids, {1.0}, h, 100.0, 66.0,
                                              [&](double t, double e, Int&) { return e + shift(t); });
  ASSERT_TRUE(own && held);
  EXPECT_NEAR(held->t, own->t, 1e-6);
  EXPECT_NEAR(held->vfrac * held->vapour.enth + (1.0 - held->vfrac) * held->liquid.enth + shift(held->t), h,
              1e-9 * std::fabs(h));
  EXPECT_GT(held->vfrac, own->vfrac + 0.01);
  // A solid whose call fails leaves none.
  EXPECT_FALSE(qrorb::kit::boiling_split(opt, ids, {1.0}, h, 100.0, 66.0, [](double, double e, Int& err) {
                 ++err;
                 return e;
               }).has_value());
}

TEST_F(BoilingSplit, NoneAwayFromABoilingPoint) {
  struct Case {
    std::string name;
    std::vector<Int> ids;
    std::vector<double> z;
    Int code;  // the phase whose enthalpy at 100 F and 66 psia is sought
  };
  const std::vector<Case> cases = {
      {"propane's vapour, above its boiling point", {2}, {1.0}, 1},
      {"methane, far above its critical temperature", {1}, {1.0}, 1},
      {"propane and butane given as a liquid: no jump in their flashed enthalpy", {2, 3}, {0.5, 0.5}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double h = enthalpy(c.code, c.ids, c.z, 100.0, 66.0);
    EXPECT_FALSE(qrorb::kit::boiling_split(opt, c.ids, c.z, h, 100.0, 66.0).has_value());
  }
}

}  // namespace
