/*
 * Sets a stream and its solid block to one consistent state, computed with the kit's own property
 * calls, then tests the model's rows there. The stream's enthalpy and volume rows are found by
 * their slopes in the twin's Jacobian, so no row numbers are assumed.
 */
#include "support/solid_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <tuple>

#include "kit/solid_block_start.h"
#include "kit/stream_properties.h"

namespace qrorb::test {

void expect_blend_of_the_fluid_left(kit::Instance& m, const SolidBlendCase& k, LabelledState& x) {
  const std::vector<kit::Int>* topt = m.side_thermo_options(k.side);
  ASSERT_NE(topt, nullptr);
  for (std::size_t i = 0; i < k.names.size(); ++i) x[k.stream + "X(" + k.names[i] + ")"] = k.z[i];
  x[k.stream + "T"] = k.t, x[k.stream + "P"] = k.p;
  const kit::SolidBlockState solid = kit::solid_block_state(*topt, k.solid_ids, k.ids, k.z, 1.0, k.t, k.p);
  ASSERT_GT(solid.frac, 0.0);
  x[k.solid + "FRAC"] = solid.frac, x[k.solid + "T"] = k.t, x[k.solid + "P"] = k.p;
  x[k.solid + "H"] = solid.h, x[k.solid + "V"] = solid.v;
  // The stream's flow is read, not set: the caller must have given it in x.
  x[k.solid + "FLOW"] = x[k.stream + "FLOW"] * solid.frac, x[k.solid + "SUM"] = 1.0;
  // Matched by identifier, as the solid's list has its own order. Within this loop m is a counter
  // and hides the instance.
  for (std::size_t m = 0; m < k.solid_ids.size(); ++m)
    for (std::size_t i = 0; i < k.ids.size(); ++i)
      if (k.ids[i] == k.solid_ids[m]) x[k.solid + "X(" + k.names[i] + ")"] = solid.x[m];
  const kit::FluidPart fluid = kit::fluid_without_solid(k.solid_ids, k.ids, k.z);
  ASSERT_GT(fluid.share, 0.0);
  kit::Int err = 0;
  const auto [h, v] = kit::phase_properties(*topt, k.phase, k.ids, fluid.z, k.t, k.p, err);
  ASSERT_EQ(err + solid.errors, 0);
  x[k.stream + "H"] = solid.blend_h(h), x[k.stream + "V"] = solid.blend_v(v);

  kit::Int errors = 0;
  const auto J = twin_jacobian(m, x.x, errors);
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  errors += m.residuals(x.x.data(), f.data());
  ASSERT_EQ(errors, 0);
  const auto t = static_cast<std::size_t>(x.position(k.stream + "T") - 1);
  const auto share = static_cast<std::size_t>(x.position(k.solid + "FRAC") - 1);
  // A row H - (1 - s) h_fluid - s h_solid has slope h_fluid - h_solid in the share s: -100 and
  // -300 give 200.
  for (const auto& [word, fluid_value, solid_value] : {std::tuple{"H", h, solid.h}, std::tuple{"V", v, solid.v}}) {
    const std::string label = k.stream + word;
    const auto own = static_cast<std::size_t>(x.position(label) - 1);
    std::size_t rows = 0;
    for (std::size_t r = 0; r < J.size(); ++r)
      if (J[r][own] == 1.0 && J[r][t] != 0.0) {
        ++rows;
        EXPECT_NEAR(f[r], 0.0, 1e-9 * std::abs(x[label])) << label << " row " << r + 1;
        EXPECT_NEAR(J[r][share], fluid_value - solid_value, 1e-9 * std::abs(fluid_value - solid_value)) << label;
      }
    // Without this count, a model with no such row would pass untested.
    EXPECT_EQ(rows, 1u) << label;
  }
}

}  // namespace qrorb::test
