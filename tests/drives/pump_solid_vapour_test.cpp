// The pump's outlet at phase code 1 (the property call's vapour root) beside n-heptane counted
// solid, n-hexane and n-heptane held at 100 F and 50 psia and pumped to 100 psia: the fluid must
// take the heptane's heat of fusion. The outlet's call takes the fluid the solid leaves, n-hexane
// alone, whose liquid root meets that enthalpy well below the temperature where its vapour root
// appears, and the held pump solves there. At the whole composition (n-heptane counted in the
// fluid as well) the call's liquid root reached it only past some 178 F, where the vapour root
// took over some 11,000 Btu/lbmol above, and no outlet temperature met it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "kit/flowsheet.h"
#include "kit/stream_properties.h"
#include "qrorb/host_solver.hpp"
#include "support/held_solve.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

class PumpSolidVapour : public qrorb::test::HostFixture {};

TEST_F(PumpSolidVapour, FluidLeftMeetsItsEnthalpyOnTheLiquidRootAndSolves) {
  qrorb::test::HarnessConfig hc = qrorb::test::word_config(
      "solid_vapour", "PUMP", "P1", {"NHEXANE", "NHEPTANE"}, {"COMPONENTS=NHEXANE,NHEPTANE", "PHASE=1", "SOLID=NHEPTANE"},
      {});
  hc.inlet_start = true;
  hc.generated = 0;
  hc.held_start = {{"IN.FLOW", 100.0}, {"IN.T", 100.0}, {"IN.P", 50.0},   {"IN.X(NHEXANE)", 0.6122697237},
                   {"IN.X(NHEPTANE)", 0.3877302763}, {"OUT.P", 100.0}, {"SPEED", 1.0}, {"SCALE", 1.0},
                   {"EFF", 0.75}, {"DRIVE_EFF", 0.75}, {"SUCTION.FLASH.VFRAC", 0.0}};
  hc.fixed = {"IN.*", "!IN.VOLU", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF", "SUCTION.FLASH.VFRAC"};
  auto c = qrorb::test::configure(hc);
  ASSERT_EQ(c.errors, 0);
  const std::vector<qrorb::kit::Int>& opt = *c.instance->thermo_options();
  std::vector<qrorb::kit::Int> ids;
  for (const qrorb::kit::Stream& s : c.instance->streams())
    if (s.name == "IN" && s.substream == 1) ids = s.ids;
  ASSERT_EQ(ids.size(), 2u);
  const std::vector<double> z = {0.6122697237, 0.3877302763};
  const double solid = z[1];
  qrorb::kit::Int err = 0;
  const double h_in = qrorb::kit::phase_properties(opt, -1, ids, z, 100.0, 50.0, err).first;
  const double h_solid = qrorb::kit::phase_properties(opt, -4, {ids[1]}, {1.0}, 100.0, 50.0, err).first;
  ASSERT_EQ(err, 0);
  // The fluid's enthalpy with no shaft power.
  const double wanted = (h_in - solid * h_solid) / (1.0 - solid);
  EXPECT_NEAR(wanted, -84170.0, 50.0);
  // The vapour-root call of the fluid left, n-hexane alone, at 100 psia, degree by degree: where
  // its liquid root meets the fluid's enthalpy, and where its vapour root appears.
  double meets = NAN, jump = NAN, v_last = 0.0;
  for (double t = 0.0; t <= 400.0 && std::isnan(jump); t += 1.0) {
    const auto [h, v] = qrorb::kit::phase_properties(opt, 1, {ids[0]}, {1.0}, t, 100.0, err);
    ASSERT_EQ(err, 0) << t;
    if (v_last > 0.0 && v > 5.0 * v_last) jump = t;
    if (std::isnan(meets) && std::isnan(jump) && h >= wanted) meets = t;
    v_last = v;
  }
  EXPECT_NEAR(meets, 100.0, 10.0);
  EXPECT_GT(jump, meets + 50.0) << "the vapour root appears well above";

  const std::vector<std::string> labels = c.instance->labels();
  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& member = sheet.add(std::move(c.instance));
  member.x = c.states.front().x;
  const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet, member, hc.fixed);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  const auto at = [&](const std::string& label) {
    return member.x[static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin())];
  };
  EXPECT_NEAR(at("OUT.T"), 105.0, 2.0);
  EXPECT_LT(at("OUT.V"), 3.0) << "on the liquid root";
  EXPECT_LT(at("OUT.T"), jump);
}

}  // namespace
