// Checks a derivative twin of the property call against central differences of its base routine.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "qrorb/option_words.h"
#include "support/central_difference.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {

// All outputs of one call laid end to end: RES1, RES2, PHI1, PHI2, K.
inline std::vector<double> flatten(const Results& r) {
  // With n = 3 the 49 entries are RES1 at 0, RES2 at 20, PHI1 at 40, PHI2 at 43 and K at 46.
  // output_name() and the rows of call_twin() rely on this order, so all three must change
  // together.
  std::vector<double> v(r.res1.begin(), r.res1.end());
  v.insert(v.end(), r.res2.begin(), r.res2.end());
  v.insert(v.end(), r.phi1.begin(), r.phi1.end());
  v.insert(v.end(), r.phi2.begin(), r.phi2.end());
  v.insert(v.end(), r.k.begin(), r.k.end());
  return v;
}

// Turns a position in flatten() back into a one-based name for failure messages. With n = 3, entry
// 44 gives i = 4 and so PHI2(2). There is no upper bound check: a position past the end is named
// as a K.
inline std::string output_name(std::size_t e, std::size_t n) {
  if (e < 20) return "RES1(" + std::to_string(e + 1) + ")";
  if (e < 40) return "RES2(" + std::to_string(e - 19) + ")";
  const std::size_t i = e - 40;
  if (i < n) return "PHI1(" + std::to_string(i + 1) + ")";
  if (i < 2 * n) return "PHI2(" + std::to_string(i - n + 1) + ")";
  return "K(" + std::to_string(i - 2 * n + 1) + ")";
}

// The state of a call: compositions, temperature and pressure.
struct State {
  // Both compositions need one entry per component id, since the calls take their count from the
  // ids while moved() and coordinate() take it from x.
  std::vector<double> x, y;
  double t = 0, p = 0;
};

// Base and twin of one form (KAV_THERMO/G_KAV_THERMO or KAV_ATHERMO/G_KAV_ATHERMO ...).
using BaseFn = void (*)(const qr_int*, const qr_int*, const qr_int*, const qr_int*, const double*, const double*,
                        const double*, const double*, double*, double*, double*, double*, double*, double*, qr_int*);
using TwinFn = void (*)(const qr_int*, const qr_int*, const qr_int*, const qr_int*, const qr_int*, const double*,
                        const double*, const qr_int*, const double*, const double*, const qr_int*, const double*,
                        const double*, const qr_int*, const double*, const double*, const qr_int*, double*, double*,
                        const qr_int*, double*, double*, const qr_int*, double*, double*, const qr_int*, double*,
                        double*, const qr_int*, double*, double*, const qr_int*, double*, qr_int*);

// The error count comes back in ierr of the result and is not checked here, so that is left to the
// caller.
inline Results call_base(BaseFn f, Options& opt, qr_int phase, const std::vector<qr_int>& ids, const State& s) {
  Results r(ids.size());
  const qr_int nc = static_cast<qr_int>(ids.size());
  double dx = 0.0;
  f(opt.data(), &phase, &nc, ids.data(), s.x.data(), s.y.data(), &s.t, &s.p, r.res1.data(), r.res2.data(),
    r.phi1.data(), r.phi2.data(), r.k.data(), &dx, &r.ierr);
  return r;
}

// Derivatives of every output along the directions X(1..n), Y(1..n), T, P: result[dir][output].
struct TwinResult {
  Results values;
  std::vector<std::vector<double>> d;
};

// Seeds come in as [direction][component] and the results go out as [direction][output], while the
// routine keeps the direction index running fastest. This function transposes on both sides.
inline TwinResult call_twin(TwinFn f, Options& opt, qr_int phase, const std::vector<qr_int>& ids, const State& s,
                            const std::vector<std::vector<double>>& seeds_x,
                            const std::vector<std::vector<double>>& seeds_y, const std::vector<double>& seeds_t,
                            const std::vector<double>& seeds_p) {
  const std::size_t n = ids.size();
  // The number of directions is taken from seeds_t, so the other three seed arrays must hold as
  // many, and each X or Y seed needs n entries.
  const qr_int g = static_cast<qr_int>(seeds_t.size()), ld = g, nc = static_cast<qr_int>(n);
  // Derivative arrays, one row per direction: (direction d, element j) at [j * ld + d].
  std::vector<double> gx(n * g), gy(n * g), gt(seeds_t), gp(seeds_p);
  for (std::size_t j = 0; j < n; ++j)
    for (std::size_t d = 0; d < static_cast<std::size_t>(g); ++d) {
      // With n = 3 and g = 8, the seed of Y(2) in direction 4 lands at 1 * 8 + 4 = 12. Temperature
      // and pressure are scalars, so their seeds are already in this layout.
      gx[j * g + d] = seeds_x[d][j];
      gy[j * g + d] = seeds_y[d][j];
    }
  std::vector<double> g1(20 * g, 0.0), g2(20 * g, 0.0), gf1(n * g, 0.0), gf2(n * g, 0.0), gk(n * g, 0.0);
  TwinResult out{Results(n), {}};
  double dx = 0.0;
  f(&g, opt.data(), &phase, &nc, ids.data(), s.x.data(), gx.data(), &ld, s.y.data(), gy.data(), &ld, &s.t, gt.data(),
    &ld, &s.p, gp.data(), &ld, out.values.res1.data(), g1.data(), &ld, out.values.res2.data(), g2.data(), &ld,
    out.values.phi1.data(), gf1.data(), &ld, out.values.phi2.data(), gf2.data(), &ld, out.values.k.data(), gk.data(),
    &ld, &dx, &out.values.ierr);
  out.d.assign(static_cast<std::size_t>(g), {});
  for (std::size_t d = 0; d < static_cast<std::size_t>(g); ++d) {
    auto& row = out.d[d];
    // The blocks are appended in the order of flatten(), so d[dir][e] is the derivative of values
    // entry e.
    for (std::size_t j = 0; j < 20; ++j) row.push_back(g1[j * g + d]);
    for (std::size_t j = 0; j < 20; ++j) row.push_back(g2[j * g + d]);
    for (std::size_t j = 0; j < n; ++j) row.push_back(gf1[j * g + d]);
    for (std::size_t j = 0; j < n; ++j) row.push_back(gf2[j * g + d]);
    for (std::size_t j = 0; j < n; ++j) row.push_back(gk[j * g + d]);
  }
  return out;
}

// Unit seeds along X(1..n), Y(1..n), T, P.
struct UnitSeeds {
  std::vector<std::vector<double>> x, y;
  std::vector<double> t, p;
  explicit UnitSeeds(std::size_t n) {
    // With n = 3 there are eight directions: 0 to 2 are X, 3 to 5 are Y, 6 is temperature and 7 is
    // pressure. moved() and coordinate() decode the same numbering.
    const std::size_t g = 2 * n + 2;
    x.assign(g, std::vector<double>(n, 0.0));
    y = x;
    t.assign(g, 0.0);
    p.assign(g, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      x[i][i] = 1.0;
      y[n + i][i] = 1.0;
    }
    t[2 * n] = 1.0;
    p[2 * n + 1] = 1.0;
  }
};

// The state moved by h along direction d of UnitSeeds.
inline State moved(const State& s, std::size_t d, double h) {
  // Only one coordinate changes and the composition is not renormalised, which matches a unit
  // seed; otherwise the differences would measure another derivative.
  State m = s;
  const std::size_t n = s.x.size();
  if (d < n)
    m.x[d] += h;
  else if (d < 2 * n)
    m.y[d - n] += h;
  else if (d == 2 * n)
    m.t += h;
  else
    m.p += h;
  return m;
}

// Gives the size of the value that moved() shifts, from which the difference step is scaled.
inline double coordinate(const State& s, std::size_t d) {
  const std::size_t n = s.x.size();
  return d < n ? s.x[d] : d < 2 * n ? s.y[d - n] : d == 2 * n ? s.t : s.p;
}

// Compares every output derivative of the twin with central differences of the base routine, of
// step rel_step * max(1, |coordinate|).
inline void expect_twin_matches_differences(BaseFn base, TwinFn twin, Options& opt, qr_int phase,
                                            const std::vector<qr_int>& ids, const State& s, double rtol = 2e-5,
                                            double rel_step = 1e-6) {
  const std::size_t n = ids.size();
  const UnitSeeds seeds(n);
  const TwinResult tw = call_twin(twin, opt, phase, ids, s, seeds.x, seeds.y, seeds.t, seeds.p);
  const std::vector<double> v0 = flatten(call_base(base, opt, phase, ids, s));
  const std::vector<double> tv = flatten(tw.values);
  // A failed twin call ends the check here, before its outputs are compared.
  ASSERT_EQ(tw.values.ierr, 0);
  for (std::size_t e = 0; e < v0.size(); ++e)
    EXPECT_DOUBLE_EQ(tv[e], v0[e]) << output_name(e, n) << " value, phase " << phase;
  for (std::size_t d = 0; d < 2 * n + 2; ++d) {
    // Each sample returns the whole flattened output, so one set of base calls per direction
    // serves every output.
    const std::vector<double> fds =
        directional_differences([&](double t) { return flatten(call_base(base, opt, phase, ids, moved(s, d, t))); },
                                difference_step(coordinate(s, d), rel_step));
    for (std::size_t e = 0; e < v0.size(); ++e) {
      const double fd = fds[e];
      const double ad = tw.d[d][e];
      // Rounding noise in a difference grows with the output's value, so that value enters the
      // scale. For an output of 1000 with a derivative near zero the scale is 1e-3, and at the
      // default rtol the tolerance is 2e-8 + 1e-8 = 3e-8.
      const double scale = std::max({std::fabs(fd), std::fabs(ad), 1e-6 * std::fabs(v0[e]), 1e-9});
      EXPECT_NEAR(ad, fd, rtol * scale + 1e-8)
          << output_name(e, n) << " by direction " << d << ", phase " << phase << ", level " << opt[THERMO_OPT_LEVEL];
    }
  }
}

}  // namespace qrorb::test
