#include "props/phase_slopes.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "qrorb_common/wide_loop.h"

namespace qrorb::props {

namespace {

// First derivatives of the cubic's excess u, compressibility Z, ln((Z + c1 B)/(Z + c2 B)) and
// ln u along one direction, from the directional derivatives of A and B.
template <class S>
using RootSlope = typename BasicPhaseSlopes<S>::RootSlope;

// The reciprocals are taken once: a derivative along a direction is then products only.
template <class S>
struct RootAt {
  S ga, gb, inv_gu, inv_u, inv_d1, inv_d2;
  RootAt(const S& u, const S& d1, const S& d2, const S& a, const S& b) {
    S gu;
    cubic_partials(u, a, b, gu, ga, gb);
    inv_gu = 1.0 / gu;
    inv_u = 1.0 / u;
    inv_d1 = 1.0 / d1;
    inv_d2 = 1.0 / d2;
  }
  RootSlope<S> along(const S& da, const S& db) const {
    const S du = -(ga * da + gb * db) * inv_gu;
    const S dz = db + du;
    return {du, dz, (dz + (1.0 + kSqrt2) * db) * inv_d1 - (dz + (1.0 - kSqrt2) * db) * inv_d2, du * inv_u};
  }
};

// d/dn_j of an intensive property from its partials g by the mole fractions taken as free:
// the fractions x = |n| / sum |n| move by sign_j (e_j - x) / sum |n|.
// Written over contiguous entries, so that the divisions run several at a time.
template <class S>
void by_moles(const std::vector<S>& g, const std::vector<double>& x, const std::vector<double>& sign, double ntot,
              bool fixed, S* out) {
  const std::size_t nc = x.size();
  if (fixed) {
    std::fill_n(out, nc, S(0.0));
    return;
  }
  S mean(0.0);
  for (std::size_t k = 0; k < nc; ++k) mean += x[k] * g[k];
  for (std::size_t j = 0; j < nc; ++j) out[j] = sign[j] * (g[j] - mean) / ntot;
}

// The pure-component ideal-gas terms depend on T alone: evaluated on doubles and, for a T that
// carries slopes, chained onto it.
template <class S>
void ideal_terms(const Component& c, const S& t, bool entropy, S& h, S& s0, S& cp) {
  if constexpr (std::is_same_v<S, double>) {
    h = ideal_h(c, t);
    s0 = entropy ? ideal_s0(c, t) : 0.0;
    cp = ideal_cp(c, t);
  } else {
    const double tv = value(t), cpv = ideal_cp(c, tv), dcp = ideal_cp_slope(c, tv);
    h = of_temperature(t, ideal_h(c, tv), cpv, dcp);
    s0 = entropy ? of_temperature(t, ideal_s0(c, tv), cpv / tv, (dcp - cpv / tv) / tv) : S(0.0);
    cp = of_temperature(t, cpv, dcp, 0.0);
  }
}

// Column k of d ln phi_i / d x_k when every k_ij is zero (the general sweep below with
// 1 - k_ik = 1): the arrays do not overlap, so the sweep runs over several i at once.
template <class S>
void phi_column(std::size_t nc, const S* __restrict s2a, const S* __restrict psi, const double* __restrict bi_b,
                const S* __restrict e, const S s_k, const S ak_a, const S common, const S zb_k, const S coef_k,
                const S coef, double x_k, S* __restrict col, S* __restrict mean) {
  for (std::size_t i = 0; i < nc; ++i) {
    const S e_k = s2a[i] * (s_k - psi[i] * ak_a);
    const S g = bi_b[i] * common - zb_k - coef_k * e[i] - coef * e_k;
    col[i] = g;
    mean[i] += x_k * g;
  }
}

// Inlined whole into each caller: the version on doubles is compiled for each vector unit.
template <class S>
[[gnu::always_inline]] inline void slopes(const Mixture& mix, const S& t, const S& p, const std::vector<double>& n,
                                          Root which, const SlopeWants& wants, BasicPhaseSlopes<S>& out,
                                          EvalFlags& flags) {
  using std::exp;
  using std::log;
  const std::size_t nc = mix.comps.size();
  const double r = kGasConstant;
  auto& w = out.work;
  for (auto* v : {&w.x, &w.sign, &w.b}) v->resize(nc);
  for (auto* v : {&w.s, &w.ts, &w.psi, &w.chi, &w.hig, &w.s0, &w.cpig, &w.gx}) v->resize(nc);

  // Composition, as the template takes it: magnitudes over their sum, equal fractions when all vanish.
  double ntot = 0.0;
  for (std::size_t i = 0; i < nc; ++i) {
    w.x[i] = n[i] < 0.0 ? -n[i] : n[i];
    w.sign[i] = n[i] < 0.0 ? -1.0 : 1.0;
    ntot += w.x[i];
  }
  const bool fixed = ntot <= 1e-300;
  if (fixed) {
    flags.zero_composition = true;
    for (auto& xi : w.x) xi = 1.0 / static_cast<double>(nc);
  } else {
    for (auto& xi : w.x) xi /= ntot;
  }
  const std::vector<double>& x = w.x;

  for (std::size_t i = 0; i < nc; ++i) {
    const Component& c = *mix.comps[i];
    const PureConstants k = pure_constants(c);
    attraction_root(k, c.tc, t, w.s[i], w.ts[i]);
    w.b[i] = k.b;
    ideal_terms(c, t, wants.entropy, w.hig[i], w.s0[i], w.cpig[i]);
  }
  mix_row(mix, x, w.s, w.psi);   // psi_i = sum_j x_j s_j (1 - k_ij)
  mix_row(mix, x, w.ts, w.chi);  // chi_i = T d psi_i / dT
  S a(0.0), tda(0.0), q(0.0);
  double bm = 0.0;
  for (std::size_t i = 0; i < nc; ++i) {
    a += x[i] * w.s[i] * w.psi[i];
    tda += 2.0 * x[i] * w.ts[i] * w.psi[i];
    bm += x[i] * w.b[i];
    q += x[i] * w.ts[i] * w.chi[i];
  }
  // T da/dT = tda; d(tda)/dT = (tda / 2 + 2 q) / T, since T d2s_i/dT2 = -ts_i / (2 T).
  const S a_t = tda / t, tda_t = (0.5 * tda + 2.0 * q) / t;

  const S rt = r * t;
  const S big_a = a * p / (rt * rt);
  const S big_b = bm * p / rt;
  const S u = cubic_excess(big_a, big_b, which);
  const S z = big_b + u;
  out.z = z;
  out.v = z * rt / p;
  const S d1 = z + (1.0 + kSqrt2) * big_b, d2 = z + (1.0 - kSqrt2) * big_b;
  const S lnratio = log(d1 / d2);
  const S zb = log(u);
  const RootAt<S> root(u, d1, d2, big_a, big_b);

  S h_ig(0.0), s_ig(0.0), cp_ig(0.0), cp_t(0.0);
  if (wants.entropy) {
    w.lnx.resize(nc);
    for (std::size_t i = 0; i < nc; ++i) w.lnx[i] = x[i] > 0.0 ? std::log(x[i]) : 0.0;
  }
  for (std::size_t i = 0; i < nc; ++i) {
    h_ig += x[i] * w.hig[i];
    s_ig += x[i] * w.s0[i];
    if (wants.entropy && x[i] > 0.0) s_ig -= r * x[i] * w.lnx[i];
    cp_ig += x[i] * w.cpig[i];
  }
  cp_t = cp_ig / t;
  if (wants.entropy) s_ig -= r * log(p / kPref);
  const double kb = 2.0 * kSqrt2 * bm;
  out.h = h_ig + rt * (z - 1.0) + (tda - a) / kb * lnratio;
  if (wants.entropy) out.s = s_ig + r * zb + tda / (t * 2.0 * kSqrt2 * bm) * lnratio;

  // Temperature and pressure.
  const S a_p = p / (rt * rt);  // dA/da
  const RootSlope<S> rs_t = root.along(a_p * (tda - 2.0 * a) / t, -big_b / t);
  const RootSlope<S> rs_p = root.along(big_a / p, big_b / p);
  out.v_t = r / p * (z + t * rs_t.z);
  out.v_p = rt / p * (rs_p.z - z / p);
  out.h_t = cp_ig + r * (z - 1.0) + rt * rs_t.z + ((tda_t - a_t) * lnratio + (tda - a) * rs_t.l) / kb;
  out.h_p = rt * rs_p.z + (tda - a) * rs_p.l / kb;
  if (wants.entropy) {
    out.s_t = cp_t + r * rs_t.zb + (tda_t * lnratio + tda * rs_t.l) / (t * kb) - tda * lnratio / (t * t * kb);
    out.s_p = -r / p + r * rs_p.zb + tda * rs_p.l / (t * kb);
  }

  // Partials by the mole fractions taken as free variables.
  const S b_p = p / rt;  // dB/dbm
  // The root's slopes by each fraction, taken once for every use below.
  auto& rx = w.rx;
  if (wants.by_moles || wants.phi) {
    rx.resize(nc);
    for (std::size_t k = 0; k < nc; ++k) rx[k] = root.along(a_p * 2.0 * w.s[k] * w.psi[k], b_p * w.b[k]);
  }
  auto root_x = [&](std::size_t k) -> const RootSlope<S>& { return rx[k]; };
  const double inv_kb = 1.0 / kb;
  if (wants.by_moles) {
    const bool entropy_n = wants.entropy && wants.entropy_by_moles;
    out.v_n.resize(nc);
    out.h_n.resize(nc);
    out.s_n.resize(entropy_n ? nc : 0);
    for (std::size_t k = 0; k < nc; ++k) w.gx[k] = rt / p * root_x(k).z;
    by_moles(w.gx, x, w.sign, ntot, fixed, out.v_n.data());
    for (std::size_t k = 0; k < nc; ++k) {
      const RootSlope<S>& rk = root_x(k);
      const S ak = 2.0 * w.s[k] * w.psi[k], tdak = 2.0 * (w.ts[k] * w.psi[k] + w.s[k] * w.chi[k]);
      w.gx[k] = w.hig[k] + rt * rk.z + ((tdak - ak) * lnratio + (tda - a) * rk.l) * inv_kb -
                (tda - a) * lnratio * (w.b[k] * inv_kb / bm);
    }
    by_moles(w.gx, x, w.sign, ntot, fixed, out.h_n.data());
    for (std::size_t k = 0; k < nc && entropy_n; ++k) {
      const RootSlope<S>& rk = root_x(k);
      const S tdak = 2.0 * (w.ts[k] * w.psi[k] + w.s[k] * w.chi[k]);
      const double mixing = x[k] > 0.0 ? -r * (w.lnx[k] + 1.0) : 0.0;
      w.gx[k] = w.s0[k] + mixing + r * rk.zb + (tdak * lnratio + tda * rk.l) / (t * kb) -
                tda * lnratio * w.b[k] / (t * kb * bm);
    }
    if (entropy_n) by_moles(w.gx, x, w.sign, ntot, fixed, out.s_n.data());
  }

  if (!wants.phi) return;
  // ln phi_i = (b_i / bm)(Z - 1) - ln u - coef e_i with coef = A L / (2 sqrt2 B) and
  // e_i = 2 s_i psi_i / a - b_i / bm.
  out.phi.resize(nc);
  out.phi_t.resize(nc);
  out.phi_p.resize(nc);
  w.bi_b.resize(nc);
  for (auto* v : {&w.ak_a, &w.e, &w.e_t}) v->resize(nc);
  const S coef = big_a / (2.0 * kSqrt2 * big_b) * lnratio;
  const S ab = a / (bm * rt);  // A / B
  const S coef_t = ((tda - a) / (t * bm * rt) * lnratio + ab * rs_t.l) / (2.0 * kSqrt2);
  const S coef_p = ab * rs_p.l / (2.0 * kSqrt2);
  // The component terms over contiguous arrays first (their divisions run several at a time),
  // kept for the mole-number slopes below; then the exponentials.
  for (std::size_t i = 0; i < nc; ++i) {
    w.bi_b[i] = w.b[i] / bm;
    w.ak_a[i] = 2.0 * w.s[i] * w.psi[i] / a;
    w.e[i] = w.ak_a[i] - w.bi_b[i];
    w.e_t[i] = 2.0 * (w.ts[i] * w.psi[i] + w.s[i] * w.chi[i]) / (t * a) - 2.0 * w.s[i] * w.psi[i] * tda / (t * a * a);
  }
  for (std::size_t i = 0; i < nc; ++i) {
    const double bi_b = w.bi_b[i];
    const S& e = w.e[i];
    const S phi = exp(bi_b * (z - 1.0) - zb - coef * e);
    out.phi[i] = phi;
    out.phi_t[i] = phi * (bi_b * rs_t.z - rs_t.zb - coef_t * e - coef * w.e_t[i]);
    out.phi_p[i] = phi * (bi_b * rs_p.z - rs_p.zb - coef_p * e);
  }
  if (!wants.by_moles) return;
  // d ln phi_i / d x_k (fractions free) written into phi_n column by column, with the row means
  // sum_k x_k d ln phi_i / d x_k, then projected onto the mole numbers and scaled by phi_i.
  out.phi_n.resize(nc * nc);
  for (auto* v : {&w.s2a, &w.mean, &w.coef_x, &w.common_x}) v->resize(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    w.s2a[i] = 2.0 * w.s[i] / a;
    w.mean[i] = S(0.0);
  }
  // The slopes of coef, and the factor of b_i / bm, by each fraction: one pass over the
  // fractions ahead of the columns, whose sweeps then carry no division.
  for (std::size_t k = 0; k < nc; ++k) {
    const RootSlope<S>& rk = root_x(k);
    const S ak = 2.0 * w.s[k] * w.psi[k];
    const double bk_b = w.bi_b[k];
    w.coef_x[k] = ((ak / (bm * rt) - ab * bk_b) * lnratio + ab * rk.l) / (2.0 * kSqrt2);
    w.common_x[k] = rk.z - bk_b * (z - 1.0) - coef * bk_b;
  }
  for (std::size_t k = 0; k < nc; ++k) {
    const S &coef_k = w.coef_x[k], &common = w.common_x[k], &ak_a = w.ak_a[k], &zb_k = root_x(k).zb;
    S* col = out.phi_n.data() + nc * k;
    if (mix.kij.empty()) {
      phi_column(nc, w.s2a.data(), w.psi.data(), w.bi_b.data(), w.e.data(), w.s[k], ak_a, common, zb_k, coef_k, coef,
                 x[k], col, w.mean.data());
      continue;
    }
    for (std::size_t i = 0; i < nc; ++i) {
      // e_i by x_k: 2 s_i s_k (1 - k_ik) / a - 2 s_i psi_i a_k / a^2 + b_i b_k / bm^2.
      const S e_k = w.s2a[i] * (w.s[k] * (1.0 - mix.k(i, k)) - w.psi[i] * ak_a);
      const S g = w.bi_b[i] * common - zb_k - coef_k * w.e[i] - coef * e_k;
      col[i] = g;
      w.mean[i] += x[k] * g;
    }
  }
  for (std::size_t j = 0; j < nc; ++j) {
    const double f = fixed ? 0.0 : w.sign[j] / ntot;
    S* col = out.phi_n.data() + nc * j;
    for (std::size_t i = 0; i < nc; ++i) col[i] = out.phi[i] * f * (col[i] - w.mean[i]);
  }
}

// On doubles the work is element-wise over the components (the mole-number slopes, their
// divisions above all): compiled for the machine's widest vector unit.
void slopes_on_doubles(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                       const SlopeWants& wants, PhaseSlopes& out, EvalFlags& flags) {
  wide::run([&]() __attribute__((always_inline)) { slopes(mix, t, p, n, which, wants, out, flags); });
}

}  // namespace

void evaluate_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                     const SlopeWants& wants, PhaseSlopes& out, EvalFlags& flags) {
  slopes_on_doubles(mix, t, p, n, which, wants, out, flags);
}

void evaluate_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                     const SlopeWants& wants, BasicPhaseSlopes<Dual2<double>>& out, EvalFlags& flags) {
  using D = Dual2<double>;
  slopes(mix, D(t, 1.0, 0.0), D(p, 0.0, 1.0), n, which, wants, out, flags);
}

void evaluate_heat_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                          bool by_moles, HeatSlopes& out, EvalFlags& flags) {
  using D = Dual2<double>;
  SlopeWants wants;
  wants.entropy = false;
  wants.by_moles = by_moles;
  BasicPhaseSlopes<D>& sl = out.work;
  evaluate_slopes(mix, t, p, n, which, wants, sl, flags);
  // Cp is the T slope of H; its own slopes are H's second derivatives.
  out.cp = sl.h_t.v;
  out.cp_t = sl.h_t.t;
  out.cp_p = sl.h_t.p;
  // Cv along T and P: the T and P slopes of V carry their own.
  const D tt(t, 1.0, 0.0);
  D cv = sl.h_t;
  const bool finite = sl.v_p.v != 0.0;
  if (finite) cv += tt * (sl.v_t * sl.v_t) / sl.v_p;
  out.cv = cv.v;
  out.cv_t = cv.t;
  out.cv_p = cv.p;
  const std::size_t nc = by_moles ? mix.comps.size() : 0;
  out.cp_n.resize(nc);
  out.cv_n.resize(nc);
  // By mole number j: d(dV/dn_j)/dT is the T slope of V's mole-number derivative, and so on.
  const double vt = sl.v_t.v, vp = sl.v_p.v;
  for (std::size_t j = 0; j < nc; ++j) {
    out.cp_n[j] = sl.h_n[j].t;
    out.cv_n[j] = out.cp_n[j];
    if (finite) out.cv_n[j] += t * (2.0 * vt * sl.v_n[j].t / vp - vt * vt * sl.v_n[j].p / (vp * vp));
  }
}

}  // namespace qrorb::props
