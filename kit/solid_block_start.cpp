/*
 * Computes starting values for the solid part of a stream and the composition of the fluid left
 * beside it. start_solid_block reads the stream out of x by position, has solid_block_state
 * normalise the solid and call its properties, and appends the results to out without changing x.
 * fluid_without_solid is the complementary split, taken through the flashent helpers.
 */
#include "kit/solid_block_start.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "flashent/solid_takes.h"
#include "kit/start_values.h"
#include "qrorb/thermo.h"

namespace qrorb::kit {

SolidBlockState solid_block_state(const std::vector<Int>& thermo_opt, const std::vector<Int>& solid_ids,
                                  const std::vector<Int>& ids, const std::vector<double>& z, double flow, double t,
                                  double p) {
  SolidBlockState s;
  s.x.assign(solid_ids.size(), 0.0);
  // x first collects the stream's own fractions and is normalised only after the sum is known: 0.2
  // and 0.3 give frac 0.5 and x of 0.4 and 0.6, and a flow of 100 gives 50 of solid. A component
  // absent from ids, or past the end of z, counts as 0.
  for (std::size_t m = 0; m < solid_ids.size(); ++m) {
    const auto at = std::find(ids.begin(), ids.end(), solid_ids[m]);
    if (at != ids.end() && static_cast<std::size_t>(at - ids.begin()) < z.size())
      s.x[m] = z[static_cast<std::size_t>(at - ids.begin())], s.frac += s.x[m];
  }
  // Written as a negation so that a NaN sum ends here too. With frac and h at 0, blend_h hands
  // back the fluid's value unchanged.
  if (!(s.frac > 0.0)) {
    s.frac = 0.0;
    return s;
  }
  for (double& x : s.x) x /= s.frac;
  s.flow = flow * s.frac, s.t = t, s.p = p;
  const Int code = -4, n = static_cast<Int>(solid_ids.size());
  std::vector<double> res1(KAV_THERMO_RES_WORDS), res2(KAV_THERMO_RES_WORDS), phi1(solid_ids.size()),
      phi2(solid_ids.size()), k(solid_ids.size());
  double dx = 0.0;
  KAV_THERMO(thermo_opt.data(), &code, &n, solid_ids.data(), s.x.data(), s.x.data(), &t, &p, res1.data(), res2.data(),
             phi1.data(), phi2.data(), k.data(), &dx, &s.errors);
  s.h = res1[2], s.v = res1[1];
  return s;
}

FluidPart fluid_without_solid(const std::vector<Int>& solid_ids, const std::vector<Int>& ids,
                              const std::vector<double>& z) {
  FluidPart f;
  f.z.assign(ids.size(), 0.0);
  // Components past the end of z keep the fraction 0 assigned above.
  const auto n = static_cast<Int>(std::min(ids.size(), z.size()));
  const auto nsol = static_cast<Int>(solid_ids.size());
  const flashent::FluidLeft<double> fluid = flashent::fluid_left<double>(
      n, ids.data(), nsol, solid_ids.data(), [&](Int i) { return z[static_cast<std::size_t>(i)]; });
  if (!fluid.left()) {
    f.share = 0.0;
    return f;
  }
  double total = 0.0;
  for (Int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    total += z[at];
    f.z[at] = fluid.fraction(flashent::solid_names(solid_ids.data(), nsol, ids[at]), z[at]);
  }
  // The share is taken over the sum of z, not over 1; a sum of 0 keeps the default of the whole
  // stream.
  f.share = total > 0.0 ? fluid.share / total : 1.0;
  return f;
}

void start_solid_block(const std::vector<double>& x, const std::vector<Int>& thermo_opt,
                       const std::vector<Int>& solid_ids, const std::vector<Int>& ids, const SolidStartStream& from,
                       const SolidBlockPositions& block, std::vector<std::pair<Int, double>>& out) {
  if (solid_ids.empty()) return;
  auto at = [&](Int pos) { return value_at(x, pos); };
  auto put = [&](Int pos, double v) { put_start_value(x, out, pos, v); };
  std::vector<double> z;
  for (std::size_t i = 0; i < ids.size(); ++i) z.push_back(at(from.comp + static_cast<Int>(i)));
  const double t = at(from.temp), p = at(from.pres);
  // An unplaced pressure position reads as 0 and so stops here, before the property call.
  if (!(p > 0.0)) return;
  const SolidBlockState b = solid_block_state(thermo_opt, solid_ids, ids, z, at(from.mole), t, p);
  // Checked before the first put, so a failed property call leaves out untouched rather than
  // holding half a block.
  if (!(b.frac > 0.0) || b.errors != 0) return;
  put(block.frac, b.frac), put(block.mole, b.flow), put(block.temp, b.t), put(block.pres, b.p);
  put(block.enth, b.h), put(block.mvol, b.v);
  for (std::size_t m = 0; m < b.x.size(); ++m) put(block.comp + static_cast<Int>(m), b.x[m]);
  put(block.sum, 1.0);
}

}  // namespace qrorb::kit
