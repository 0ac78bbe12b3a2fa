// The pump's outlet at phase code 1 (the property call's vapour root) beside n-heptane counted
// solid, n-hexane and n-heptane held at 100 F and 50 psia and pumped to 100 psia: the fluid must
// take the heptane's heat of fusion, and the enthalpy the energy balance then asks of it lies in
// the jump of the vapour-root call between the liquid root it gives below some 178 F and the
// vapour root above. No outlet temperature meets it: the walk states so (no_held_solve) for every
// shaft power below the 6700 Btu/lbmol it names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/stream_properties.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

class PumpSolidVapour : public qrorb::test::HostFixture {};

TEST_F(PumpSolidVapour, EnergyBalanceAsksForAnEnthalpyInTheJumpBetweenTheRoots) {
  const qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "solid_vapour", "PUMP", "P1", {"NHEXANE", "NHEPTANE"}, {"COMPONENTS=NHEXANE,NHEPTANE", "PHASE=1", "SOLID=NHEPTANE"},
      {});
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<qrorb::kit::Int>& opt = *c.instance->thermo_options();
  std::vector<qrorb::kit::Int> ids;
  for (const qrorb::kit::Stream& s : c.instance->streams())
    if (s.name == "IN" && s.substream == 1) ids = s.ids;
  ASSERT_EQ(ids.size(), 2u);
  // The walk's inlet: a liquid of the host's start at 100 F and 50 psia.
  const std::vector<double> z = {0.6122697237, 0.3877302763};
  const double solid = z[1];
  qrorb::kit::Int err = 0;
  const double h_in = qrorb::kit::phase_properties(opt, -1, ids, z, 100.0, 50.0, err).first;
  const double h_solid = qrorb::kit::phase_properties(opt, -4, {ids[1]}, {1.0}, 100.0, 50.0, err).first;
  ASSERT_EQ(err, 0);
  // The fluid's enthalpy with no shaft power, and with the most the walk's statement covers.
  const double wanted = (h_in - solid * h_solid) / (1.0 - solid);
  const double wanted_most = wanted + 6.7e3 / (1.0 - solid);
  EXPECT_NEAR(wanted, -84170.0, 50.0);
  // The vapour-root call at 100 psia, degree by degree: its molar volume jumps where the vapour
  // root appears; below, its enthalpy (the liquid root's) stays under the fluid's; from there on it
  // lies above even the most the statement covers.
  double below = -HUGE_VAL, jump = 0.0, above = HUGE_VAL;
  double v_last = 0.0;
  for (double t = -100.0; t <= 400.0; t += 1.0) {
    const auto [h, v] = qrorb::kit::phase_properties(opt, 1, ids, z, t, 100.0, err);
    ASSERT_EQ(err, 0) << t;
    if (jump == 0.0 && v_last > 0.0 && v > 5.0 * v_last) jump = t;
    if (jump == 0.0) below = std::max(below, h);
    else above = std::min(above, h);
    v_last = v;
  }
  ASSERT_GT(jump, 170.0);
  EXPECT_LT(jump, 185.0);
  EXPECT_LT(below, wanted) << "the liquid root meets the fluid's enthalpy below " << jump << " F";
  EXPECT_GT(above, wanted_most) << "the vapour root meets the fluid's enthalpy from " << jump << " F";
}

}  // namespace
