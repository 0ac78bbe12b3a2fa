#include "props/user_flash.h"

#include <algorithm>
#include <cmath>

#include "props/request.h"

namespace qrorb::props::user {
namespace {

// The Rachford-Rice function sum z (K - 1) / (1 + b (K - 1)).
double rachford_rice(const std::vector<double>& z, const std::vector<double>& k, double b) {
  double s = 0;
  for (std::size_t i = 0; i < z.size(); ++i) s += z[i] * (k[i] - 1) / (1 + b * (k[i] - 1));
  return s;
}
// Its root where every phase amount stays positive, between 1 / (1 - max K) and 1 / (1 - min K):
// it may lie outside [0, 1] (the other phase then does not form), so that the substitution
// converges to the phases' own K-values on either side of the two-phase region. With every K on
// one side of 1 there is no root: 0 (all K below 1) or 1.
double fraction_of(const std::vector<double>& z, const std::vector<double>& k) {
  const double kmax = *std::max_element(k.begin(), k.end()), kmin = *std::min_element(k.begin(), k.end());
  if (kmax <= 1) return 0.0;
  if (kmin >= 1) return 1.0;
  double lo = 1 / (1 - kmax), hi = 1 / (1 - kmin);
  for (int i = 0; i < 300; ++i) {  // the function falls across the interval: bisection to the last bit
    const double mid = 0.5 * (lo + hi);
    if (mid <= lo || mid >= hi) break;
    (rachford_rice(z, k, mid) > 0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Fugacity coefficients of one root at amounts a, with their slopes by T, P and each amount
// when asked (the substitution needs the values alone).
struct Phi {
  std::vector<double> v, t, p, n;  // n: d phi_i / d a_j at i + nc j
};
void phi_of(const Mixture& mix, double t, double p, const std::vector<double>& a, Root which, bool slopes, Phi& out,
            EvalFlags& flags) {
  static const std::vector<NameSpec> values_only = {parse_name("PHIMX")};
  static const std::vector<NameSpec> with_slopes = {parse_name("PHIMX"), parse_name("PHIMX.DT"),
                                                    parse_name("PHIMX.DP"), parse_name("PHIMX.DN")};
  static std::vector<std::vector<double>> values;
  evaluate_names(mix, t, p, a, which, slopes ? with_slopes : values_only, values, flags);
  out.v = values[0];
  if (slopes) out.t = values[1], out.p = values[2], out.n = values[3];
}

// Solves a x = b for several right-hand sides (columns of b, m rows each) by elimination with
// partial pivoting; false when a is singular.
bool solve(std::vector<double>& a, std::size_t m, std::vector<double>& b, std::size_t nrhs) {
  auto at = [&](std::size_t r, std::size_t c) -> double& { return a[r * m + c]; };
  auto rhs = [&](std::size_t r, std::size_t c) -> double& { return b[c * m + r]; };
  for (std::size_t c = 0; c < m; ++c) {
    std::size_t piv = c;
    for (std::size_t r = c + 1; r < m; ++r)
      if (std::fabs(at(r, c)) > std::fabs(at(piv, c))) piv = r;
    if (!(std::fabs(at(piv, c)) > 0)) return false;
    for (std::size_t k = 0; k < m; ++k) std::swap(at(c, k), at(piv, k));
    for (std::size_t k = 0; k < nrhs; ++k) std::swap(rhs(c, k), rhs(piv, k));
    for (std::size_t r = c + 1; r < m; ++r) {
      const double f = at(r, c) / at(c, c);
      for (std::size_t k = c; k < m; ++k) at(r, k) -= f * at(c, k);
      for (std::size_t k = 0; k < nrhs; ++k) rhs(r, k) -= f * rhs(c, k);
    }
  }
  for (std::size_t k = 0; k < nrhs; ++k)
    for (std::size_t r = m; r-- > 0;) {
      double s = rhs(r, k);
      for (std::size_t c = r + 1; c < m; ++c) s -= at(r, c) * rhs(c, k);
      rhs(r, k) = s / at(r, r);
    }
  return true;
}

}  // namespace

bool vapour_fraction(const Mixture& mix, double t, double p, const std::vector<double>& n, Fraction& out,
                     EvalFlags& flags) {
  const std::size_t nc = mix.comps.size();
  out.v = out.t = out.p = 0;
  out.n.assign(nc, 0.0);
  double total = 0;
  for (double a : n) total += std::fabs(a);
  if (!(total > 0)) flags.zero_composition = true;
  std::vector<double> z(nc), k(nc), x(nc), y(nc);
  for (std::size_t i = 0; i < nc; ++i) z[i] = total > 0 ? std::fabs(n[i]) / total : 1.0 / static_cast<double>(nc);
  // Wilson's estimate, then successive substitution on K = phi_L / phi_V.
  for (std::size_t i = 0; i < nc; ++i) {
    const Component& c = *mix.comps[i];
    k[i] = c.pc / p * std::exp(5.373 * (1 + c.omega) * (1 - c.tc / t));
  }
  Phi liq, vap;
  double b = 0;
  bool converged = false;
  for (int it = 0; it < 500 && !converged; ++it) {
    b = fraction_of(z, k);
    double sx = 0, sy = 0;
    for (std::size_t i = 0; i < nc; ++i) {
      x[i] = z[i] / (1 + b * (k[i] - 1)), y[i] = k[i] * x[i];
      sx += x[i], sy += y[i];
    }
    for (std::size_t i = 0; i < nc; ++i) x[i] /= sx, y[i] /= sy;
    phi_of(mix, t, p, x, Root::kLiquid, false, liq, flags);
    phi_of(mix, t, p, y, Root::kVapour, false, vap, flags);
    double change = 0;
    for (std::size_t i = 0; i < nc; ++i) {
      const double kn = liq.v[i] / vap.v[i];
      if (!(kn > 0) || !std::isfinite(kn)) return false;
      change = std::max(change, std::fabs(std::log(kn / k[i])));
      k[i] = kn;
    }
    converged = change < 1e-12;
  }
  if (!converged) return false;
  b = fraction_of(z, k);
  out.v = b;
  double spread = 0;
  for (double ki : k) spread = std::max(spread, std::fabs(std::log(ki)));
  if (spread < 1e-6) {  // the phases became one: vapour above the mixture's pseudo-critical temperature
    double tc = 0;
    for (std::size_t i = 0; i < nc; ++i) tc += z[i] * mix.comps[i]->tc;
    out.v = t > tc ? 1.0 : 0.0;
    return true;
  }
  if (b <= 0 || b >= 1) {  // one phase: no slopes
    out.v = b <= 0 ? 0.0 : 1.0;
    return true;
  }

  // The slopes at the converged phases (whose K-values the last substitution step left).
  for (std::size_t i = 0; i < nc; ++i) {
    x[i] = z[i] / (1 + b * (k[i] - 1)), y[i] = k[i] * x[i];
  }
  phi_of(mix, t, p, x, Root::kLiquid, true, liq, flags);
  phi_of(mix, t, p, y, Root::kVapour, true, vap, flags);
  for (std::size_t i = 0; i < nc; ++i) k[i] = liq.v[i] / vap.v[i];

  // Unknowns ln K_1 .. ln K_nc and b; rows: equal fugacities, then sum (y - x) = 0. Right-hand
  // sides: T, P and each z_j.
  const std::size_t m = nc + 1, nrhs = nc + 2;
  std::vector<double> jac(m * m, 0.0), rhs(m * nrhs, 0.0), d(nc), dx_k(nc), dx_b(nc), dy_k(nc), dy_b(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    d[i] = 1 + b * (k[i] - 1);
    dx_k[i] = -x[i] * b * k[i] / d[i], dx_b[i] = -x[i] * (k[i] - 1) / d[i];
    dy_k[i] = y[i] * (1 - b) / d[i], dy_b[i] = k[i] * dx_b[i];
  }
  auto al = [&](std::size_t i, std::size_t j) { return liq.n[i + nc * j] / liq.v[i]; };
  auto av = [&](std::size_t i, std::size_t j) { return vap.n[i + nc * j] / vap.v[i]; };
  for (std::size_t i = 0; i < nc; ++i) {
    double row_b = 0;
    for (std::size_t j = 0; j < nc; ++j) {
      jac[i * m + j] = (i == j ? 1.0 : 0.0) - al(i, j) * dx_k[j] + av(i, j) * dy_k[j];
      row_b += -al(i, j) * dx_b[j] + av(i, j) * dy_b[j];
      rhs[(2 + j) * m + i] = -(-al(i, j) / d[j] + av(i, j) * k[j] / d[j]);
    }
    jac[i * m + nc] = row_b;
    rhs[0 * m + i] = -(-liq.t[i] / liq.v[i] + vap.t[i] / vap.v[i]);
    rhs[1 * m + i] = -(-liq.p[i] / liq.v[i] + vap.p[i] / vap.v[i]);
  }
  double g_b = 0;
  for (std::size_t j = 0; j < nc; ++j) {
    jac[nc * m + j] = dy_k[j] - dx_k[j];
    g_b += dy_b[j] - dx_b[j];
    rhs[(2 + j) * m + nc] = -(k[j] - 1) / d[j];
  }
  jac[nc * m + nc] = g_b;
  if (!solve(jac, m, rhs, nrhs)) return false;
  out.t = rhs[0 * m + nc], out.p = rhs[1 * m + nc];
  // From the fractions z to the amounts: z_k = |n_k| / N.
  double zsum = 0;
  for (std::size_t j = 0; j < nc; ++j) zsum += rhs[(2 + j) * m + nc] * z[j];
  for (std::size_t j = 0; j < nc; ++j)
    out.n[j] = total > 0 ? (n[j] < 0 ? -1.0 : 1.0) * (rhs[(2 + j) * m + nc] - zsum) / total : 0.0;
  return true;
}

}  // namespace qrorb::props::user
