#include "props/phase_slopes.h"

#include <cmath>

namespace qrorb::props {

namespace {

// First derivatives of the cubic's excess u, compressibility Z, ln((Z + c1 B)/(Z + c2 B)) and
// ln u along one direction, from the directional derivatives of A and B.
struct RootSlope {
  double u, z, l, zb;
};

struct RootAt {
  double u, d1, d2, gu, ga, gb;
  RootSlope along(double da, double db) const {
    const double du = -(ga * da + gb * db) / gu;
    const double dz = db + du;
    return {du, dz, (dz + (1.0 + kSqrt2) * db) / d1 - (dz + (1.0 - kSqrt2) * db) / d2, du / u};
  }
};

// d/dn_j of an intensive property from its partials g by the mole fractions taken as free:
// the fractions x = |n| / sum |n| move by sign_j (e_j - x) / sum |n|.
void by_moles(const std::vector<double>& g, const std::vector<double>& x, const std::vector<double>& sign,
              double ntot, bool fixed, double* out, std::size_t stride) {
  const std::size_t nc = x.size();
  double mean = 0.0;
  for (std::size_t k = 0; k < nc; ++k) mean += x[k] * g[k];
  for (std::size_t j = 0; j < nc; ++j) out[j * stride] = fixed ? 0.0 : sign[j] * (g[j] - mean) / ntot;
}

}  // namespace

void evaluate_slopes(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                     const SlopeWants& wants, PhaseSlopes& out, EvalFlags& flags) {
  const std::size_t nc = mix.comps.size();
  const double r = kGasConstant;
  auto& w = out.work;
  for (auto* v : {&w.x, &w.sign, &w.s, &w.ts, &w.b, &w.psi, &w.chi, &w.hig, &w.s0, &w.cpig, &w.gx}) v->resize(nc);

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
    w.hig[i] = ideal_h(c, t);
    w.s0[i] = wants.entropy ? ideal_s0(c, t) : 0.0;
    w.cpig[i] = ideal_cp(c, t);
  }
  mix_row(mix, x, w.s, w.psi);   // psi_i = sum_j x_j s_j (1 - k_ij)
  mix_row(mix, x, w.ts, w.chi);  // chi_i = T d psi_i / dT
  double a = 0.0, tda = 0.0, bm = 0.0, q = 0.0;
  for (std::size_t i = 0; i < nc; ++i) {
    a += x[i] * w.s[i] * w.psi[i];
    tda += 2.0 * x[i] * w.ts[i] * w.psi[i];
    bm += x[i] * w.b[i];
    q += x[i] * w.ts[i] * w.chi[i];
  }
  // T da/dT = tda; d(tda)/dT = (tda / 2 + 2 q) / T, since T d2s_i/dT2 = -ts_i / (2 T).
  const double a_t = tda / t, tda_t = (0.5 * tda + 2.0 * q) / t;

  const double rt = r * t;
  const double big_a = a * p / (rt * rt);
  const double big_b = bm * p / rt;
  const double u = cubic_excess(big_a, big_b, which);
  const double z = big_b + u;
  out.z = z;
  out.v = z * rt / p;
  const double d1 = z + (1.0 + kSqrt2) * big_b, d2 = z + (1.0 - kSqrt2) * big_b;
  const double lnratio = std::log(d1 / d2);
  const double zb = std::log(u);
  RootAt root{u, d1, d2, 0.0, 0.0, 0.0};
  cubic_partials(u, big_a, big_b, root.gu, root.ga, root.gb);

  double h_ig = 0.0, s_ig = 0.0, cp_ig = 0.0, cp_t = 0.0;
  for (std::size_t i = 0; i < nc; ++i) {
    h_ig += x[i] * w.hig[i];
    s_ig += x[i] * w.s0[i];
    if (wants.entropy && x[i] > 0.0) s_ig -= r * x[i] * std::log(x[i]);
    cp_ig += x[i] * w.cpig[i];
  }
  cp_t = cp_ig / t;
  if (wants.entropy) s_ig -= r * std::log(p / kPref);
  const double kb = 2.0 * kSqrt2 * bm;
  out.h = h_ig + rt * (z - 1.0) + (tda - a) / kb * lnratio;
  if (wants.entropy) out.s = s_ig + r * zb + tda / (t * 2.0 * kSqrt2 * bm) * lnratio;

  // Temperature and pressure.
  const double a_p = p / (rt * rt);  // dA/da
  const RootSlope rs_t = root.along(a_p * (tda - 2.0 * a) / t, -big_b / t);
  const RootSlope rs_p = root.along(big_a / p, big_b / p);
  out.v_t = r / p * (z + t * rs_t.z);
  out.v_p = rt / p * (rs_p.z - z / p);
  out.h_t = cp_ig + r * (z - 1.0) + rt * rs_t.z + ((tda_t - a_t) * lnratio + (tda - a) * rs_t.l) / kb;
  out.h_p = rt * rs_p.z + (tda - a) * rs_p.l / kb;
  if (wants.entropy) {
    out.s_t = cp_t + r * rs_t.zb + (tda_t * lnratio + tda * rs_t.l) / (t * kb) - tda * lnratio / (t * t * kb);
    out.s_p = -r / p + r * rs_p.zb + tda * rs_p.l / (t * kb);
  }

  // Partials by the mole fractions taken as free variables.
  const double b_p = p / rt;  // dB/dbm
  auto root_x = [&](std::size_t k) { return root.along(a_p * 2.0 * w.s[k] * w.psi[k], b_p * w.b[k]); };
  if (wants.by_moles) {
    out.v_n.resize(nc);
    out.h_n.resize(nc);
    out.s_n.resize(wants.entropy ? nc : 0);
    for (std::size_t k = 0; k < nc; ++k) w.gx[k] = rt / p * root_x(k).z;
    by_moles(w.gx, x, w.sign, ntot, fixed, out.v_n.data(), 1);
    for (std::size_t k = 0; k < nc; ++k) {
      const RootSlope rk = root_x(k);
      const double ak = 2.0 * w.s[k] * w.psi[k], tdak = 2.0 * (w.ts[k] * w.psi[k] + w.s[k] * w.chi[k]);
      w.gx[k] = w.hig[k] + rt * rk.z + ((tdak - ak) * lnratio + (tda - a) * rk.l) / kb -
                (tda - a) * lnratio * w.b[k] / (kb * bm);
    }
    by_moles(w.gx, x, w.sign, ntot, fixed, out.h_n.data(), 1);
    for (std::size_t k = 0; k < nc && wants.entropy; ++k) {
      const RootSlope rk = root_x(k);
      const double tdak = 2.0 * (w.ts[k] * w.psi[k] + w.s[k] * w.chi[k]);
      const double mixing = x[k] > 0.0 ? -r * (std::log(x[k]) + 1.0) : 0.0;
      w.gx[k] = w.s0[k] + mixing + r * rk.zb + (tdak * lnratio + tda * rk.l) / (t * kb) -
                tda * lnratio * w.b[k] / (t * kb * bm);
    }
    if (wants.entropy) by_moles(w.gx, x, w.sign, ntot, fixed, out.s_n.data(), 1);
  }

  if (!wants.phi) return;
  // ln phi_i = (b_i / bm)(Z - 1) - ln u - coef e_i with coef = A L / (2 sqrt2 B) and
  // e_i = 2 s_i psi_i / a - b_i / bm.
  out.phi.resize(nc);
  out.phi_t.resize(nc);
  out.phi_p.resize(nc);
  const double coef = big_a / (2.0 * kSqrt2 * big_b) * lnratio;
  const double ab = a / (bm * rt);  // A / B
  const double coef_t = ((tda - a) / (t * bm * rt) * lnratio + ab * rs_t.l) / (2.0 * kSqrt2);
  const double coef_p = ab * rs_p.l / (2.0 * kSqrt2);
  for (std::size_t i = 0; i < nc; ++i) {
    const double bi_b = w.b[i] / bm;
    const double e = 2.0 * w.s[i] * w.psi[i] / a - bi_b;
    const double phi = std::exp(bi_b * (z - 1.0) - zb - coef * e);
    const double e_t = 2.0 * (w.ts[i] * w.psi[i] + w.s[i] * w.chi[i]) / (t * a) - 2.0 * w.s[i] * w.psi[i] * tda / (t * a * a);
    out.phi[i] = phi;
    out.phi_t[i] = phi * (bi_b * rs_t.z - rs_t.zb - coef_t * e - coef * e_t);
    out.phi_p[i] = phi * (bi_b * rs_p.z - rs_p.zb - coef_p * e);
  }
  if (!wants.by_moles) return;
  // d ln phi_i / d x_k (fractions free) written into phi_n column by column, with the row means
  // sum_k x_k d ln phi_i / d x_k, then projected onto the mole numbers and scaled by phi_i.
  out.phi_n.resize(nc * nc);
  for (auto* v : {&w.bi_b, &w.e, &w.s2a, &w.mean}) v->resize(nc);
  for (std::size_t i = 0; i < nc; ++i) {
    w.bi_b[i] = w.b[i] / bm;
    w.e[i] = 2.0 * w.s[i] * w.psi[i] / a - w.bi_b[i];
    w.s2a[i] = 2.0 * w.s[i] / a;
    w.mean[i] = 0.0;
  }
  for (std::size_t k = 0; k < nc; ++k) {
    const RootSlope rk = root_x(k);
    const double ak = 2.0 * w.s[k] * w.psi[k], bk_b = w.b[k] / bm;
    const double coef_k = ((ak / (bm * rt) - ab * bk_b) * lnratio + ab * rk.l) / (2.0 * kSqrt2);
    const double common = rk.z - bk_b * (z - 1.0) - coef * bk_b;  // times b_i / bm
    const double ak_a = ak / a;
    double* col = out.phi_n.data() + nc * k;
    for (std::size_t i = 0; i < nc; ++i) {
      // e_i by x_k: 2 s_i s_k (1 - k_ik) / a - 2 s_i psi_i a_k / a^2 + b_i b_k / bm^2.
      const double e_k = w.s2a[i] * (w.s[k] * (1.0 - mix.k(i, k)) - w.psi[i] * ak_a);
      const double g = w.bi_b[i] * common - rk.zb - coef_k * w.e[i] - coef * e_k;
      col[i] = g;
      w.mean[i] += x[k] * g;
    }
  }
  for (std::size_t j = 0; j < nc; ++j) {
    const double f = fixed ? 0.0 : w.sign[j] / ntot;
    double* col = out.phi_n.data() + nc * j;
    for (std::size_t i = 0; i < nc; ++i) col[i] = out.phi[i] * f * (col[i] - w.mean[i]);
  }
}

}  // namespace qrorb::props
