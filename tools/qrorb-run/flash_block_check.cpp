/*
 * Checks the derivatives of a flash block at one point by setting two Jacobians against
 * differences of the residuals. The twin pushes seed directions through the property and flash
 * routines and yields a dense matrix; the hand-coded path computes property derivatives first and
 * passes them to a routine that fills values in pattern order. The check evaluates the residuals
 * at the point, steps each variable to get the differences, then compares both Jacobians entry by
 * entry over the pattern. One error counter runs through all these evaluations and is what the
 * check returns, while disagreements are only printed.
 */
#include "flash_block_check.h"

#include "flash_block_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "kit/balances.h"
#include "qrorb/flash.h"
#include "qrorb/thermo.h"

namespace qrorb::run {

// Returns the full nrows by nvar matrix, row by row, so entry (r, j), counted from 1, is at (r -
// 1) * nvar + j - 1. Nonzeros outside the pattern therefore stay visible to the caller.
std::vector<double> BlockModel::twin(const std::vector<double>& x, qr_int& errors) const {
  const auto N = static_cast<std::size_t>(nc_), NV = static_cast<std::size_t>(nvar_);
  std::vector<double> jac(static_cast<std::size_t>(nrows_) * NV, 0.0);
  // Each pass covers the next kMaxDirections variables, the last one whatever remains. If the
  // limit were 10, 25 variables would take passes from 1, 11 and 21 with 10, 10 and 5 directions.
  for (qr_int c0 = 1; c0 <= nvar_; c0 += kMaxDirections) {
    const qr_int g = std::min<qr_int>(kMaxDirections, nvar_ - c0 + 1), L = g;
    const auto SL = static_cast<std::size_t>(L);
    // Seeds: variable j moves along direction j - c0 + 1 of this pass.
    std::vector<double> gx(NV * SL, 0.0), zero(SL, 0.0);
    for (qr_int j = c0; j < c0 + g; ++j)
      gx[static_cast<std::size_t>(j - 1) * SL + static_cast<std::size_t>(j - c0)] = 1.0;
    // Gives the seed row of a 1-based position. A position that is no variable of the block gets
    // zeros, so it adds nothing to any derivative.
    auto d = [&](qr_int pos) { return is_slot(pos) ? &gx[static_cast<std::size_t>(pos - 1) * SL] : zero.data(); };
    Props pr(nc_);
    const std::vector<double> xl = slice(x, slot_[kLcomp]), yv = slice(x, slot_[kVcomp]);
    std::vector<double> g_xl(N * SL), g_yv(N * SL);
    // The fractions of a phase are consecutive variables, so their seed rows are consecutive too
    // and can be copied as one block of N * L values.
    std::copy_n(d(slot_[kLcomp]), N * SL, g_xl.begin());
    std::copy_n(d(slot_[kVcomp]), N * SL, g_yv.begin());
    std::vector<double> g_r1(20 * SL), g_r2(20 * SL), g_phi1(N * SL), g_phi2(N * SL), g_k(N * SL);
    std::vector<double> g_w1(20 * SL), g_w2(20 * SL), g_wphi1(SL), g_wphi2(SL), g_wk(SL);
    const qr_int phase = 0;
    double dx = 0;
    qr_int ierr = 0;
    // x[1] and x[2] are temperature and pressure; their seeds are d(2) and d(3) because d counts
    // from 1. One call gives both phases' properties with their derivatives.
    G_KAV_THERMO(&g, s_.opt.data(), &phase, &nc_, s_.ids.data(), xl.data(), g_xl.data(), &L, yv.data(), g_yv.data(),
                 &L, &x[1], d(2), &L, &x[2], d(3), &L, pr.r1.data(), g_r1.data(), &L, pr.r2.data(), g_r2.data(), &L,
                 pr.phi1.data(), g_phi1.data(), &L, pr.phi2.data(), g_phi2.data(), &L, pr.k.data(), g_k.data(), &L,
                 &dx, &ierr);
    if (s_.water > 0) {
      // Water is evaluated as a pure component: its fraction is fixed at 1 with zero seeds, so
      // these derivatives come from temperature and pressure alone.
      const qr_int one = 1;
      const double pure = 1.0;
      G_KAV_THERMO(&g, s_.opt.data(), &phase, &one, &s_.ids[static_cast<std::size_t>(s_.water - 1)], &pure,
                   zero.data(), &L, &pure, zero.data(), &L, &x[1], d(2), &L, &x[2], d(3), &L, pr.w1.data(),
                   g_w1.data(), &L, pr.w2.data(), g_w2.data(), &L, &pr.wphi1, g_wphi1.data(), &L, &pr.wphi2,
                   g_wphi2.data(), &L, &pr.wk, g_wk.data(), &L, &dx, &ierr);
    }
    errors += ierr;
    std::vector<double> f(static_cast<std::size_t>(nrows_), 0.0), g_f(f.size() * SL, 0.0);
    // Rows 1 and 2 are taken by the enthalpy and the second property, so the block's own rows
    // start at 3.
    qr_int first = 1, last = nc_, row = 3;
    const qr_int row_enth = 1, row_prop2 = 2, murphree = 0, fw_vle = 0, msg = kMsgUnit;
    const qr_logical wil = -1, look = 0;
    const double feff = 1.0;
    // Value and seed of a slot are looked up by the same index, which keeps the paired arguments
    // of the long call below in step.
    auto v = [&](int slot) { return at(x, slot_[slot]); };
    auto dv = [&](int slot) { return d(slot_[slot]); };
    // Property words sit at index w with their derivatives at w * L: r1[1] goes with g_r1[SL],
    // r1[2] with g_r1[2 * SL]. A value paired with another word's derivatives would still run but
    // give wrong entries.
    G_KAV_FLASH(&g, &nc_, &first, &last, &s_.water, &row_enth, &row_prop2, &row, &wil, &look, f.data(), g_f.data(),
                &L, &x[0], d(1), &L, &x[1], d(2), &L, &x[2], d(3), &L, &x[3], d(4), &L, &x[4], d(5), &L,
                &x[static_cast<std::size_t>(fz_ - 1)], d(fz_), &L, v(kVfrac), dv(kVfrac), &L, v(kVmole), dv(kVmole),
                &L, v(kVtemp), dv(kVtemp), &L, v(kVpres), dv(kVpres), &L, v(kVenth), dv(kVenth), &L, v(kVmvol),
                dv(kVmvol), &L, v(kVcomp), dv(kVcomp), &L, v(kVsum), dv(kVsum), &L, v(kVfugc), dv(kVfugc), &L,
                v(kLmole), dv(kLmole), &L, v(kLtemp), dv(kLtemp), &L, v(kLpres), dv(kLpres), &L, v(kLenth),
                dv(kLenth), &L, v(kLmvol), dv(kLmvol), &L, v(kLcomp), dv(kLcomp), &L, v(kLsum), dv(kLsum), &L,
                v(kLfugc), dv(kLfugc), &L, v(kWmole), dv(kWmole), &L, v(kWtemp), dv(kWtemp), &L, v(kWpres),
                dv(kWpres), &L, v(kWenth), dv(kWenth), &L, v(kWmvol), dv(kWmvol), &L, v(kWcomp), dv(kWcomp), &L,
                v(kWfrac), dv(kWfrac), &L, v(kWvp), dv(kWvp), &L, v(kMvapf), dv(kMvapf), &L, &pr.r1[1], &g_r1[SL], &L,
                &pr.r2[1], &g_r2[SL], &L, &pr.r1[2], &g_r1[2 * SL], &L, &pr.r2[2], &g_r2[2 * SL], &L, pr.phi1.data(),
                g_phi1.data(), &L, pr.phi2.data(), g_phi2.data(), &L, &pr.w1[2], &g_w1[2 * SL], &L, &pr.w1[1],
                &g_w1[SL], &L, &pr.wk, g_wk.data(), &L, &murphree, &fw_vle, &feff, zero.data(), &L, nullptr, &msg,
                &errors);
    // Direction k of this pass is variable c0 + k, so its derivatives go to column c0 - 1 + k
    // counted from 0. A pass starting at 11 writes columns 10 onwards and leaves the earlier ones
    // alone.
    for (qr_int r = 1; r <= nrows_; ++r)
      for (qr_int k = 0; k < g; ++k)
        jac[static_cast<std::size_t>(r - 1) * NV + static_cast<std::size_t>(c0 - 1 + k)] =
            g_f[static_cast<std::size_t>(r - 1) * SL + static_cast<std::size_t>(k)];
  }
  return jac;
}

// Returns one value per pattern() entry in the same order, not a matrix. All property derivatives
// come from a single set of directions, since they depend on nothing but the two compositions,
// temperature and pressure.
std::vector<double> BlockModel::hand_coded(const std::vector<double>& x, qr_int& errors) const {
  // Property derivatives by unit seeds: liquid fractions 1..n, vapour fractions n+1..2n, T, P.
  const qr_int n = nc_, g = 2 * n + 2, L = g;
  const auto N = static_cast<std::size_t>(n), SL = static_cast<std::size_t>(L);
  const std::vector<double> xl = slice(x, slot_[kLcomp]), yv = slice(x, slot_[kVcomp]);
  std::vector<double> g_xl(N * SL, 0.0), g_yv(N * SL, 0.0), g_t(SL, 0.0), g_p(SL, 0.0);
  // For two components there are six directions: 0 and 1 the liquid fractions, 2 and 3 the vapour
  // fractions, 4 the temperature and 5 the pressure.
  for (std::size_t i = 0; i < N; ++i) {
    g_xl[i * SL + i] = 1.0;
    g_yv[i * SL + N + i] = 1.0;
  }
  g_t[SL - 2] = 1.0;
  g_p[SL - 1] = 1.0;
  Props pr(n);
  std::vector<double> g_r1(20 * SL), g_r2(20 * SL), g_phi1(N * SL), g_phi2(N * SL), g_k(N * SL);
  const qr_int phase = 0;
  double dx = 0;
  qr_int ierr = 0;
  G_KAV_THERMO(&g, s_.opt.data(), &phase, &n, s_.ids.data(), xl.data(), g_xl.data(), &L, yv.data(), g_yv.data(), &L,
               &x[1], g_t.data(), &L, &x[2], g_p.data(), &L, pr.r1.data(), g_r1.data(), &L, pr.r2.data(), g_r2.data(),
               &L, pr.phi1.data(), g_phi1.data(), &L, pr.phi2.data(), g_phi2.data(), &L, pr.k.data(), g_k.data(), &L,
               &dx, &ierr);
  // A derivative vector: by the phase's own fractions, then T and P.
  auto phase_vector = [&](const std::vector<double>& gd, std::size_t word, std::size_t dir0) {
    // Picks N + 2 of the 2N + 2 directions: dir0 is 0 for the liquid and N for the vapour, and the
    // last two are T and P. Derivatives by the other phase's fractions are left out. `word` counts
    // from 1.
    std::vector<double> out(N + 2);
    const std::size_t c = (word - 1) * SL;
    for (std::size_t k = 0; k < N; ++k) out[k] = gd[c + dir0 + k];
    out[N] = gd[c + SL - 2];
    out[N + 1] = gd[c + SL - 1];
    return out;
  };
  // Word 2 is the molar volume and word 3 the enthalpy, the same words the twin passes as r1[1]
  // and r1[2].
  const auto d_lmvol = phase_vector(g_r1, 2, 0), d_lenth = phase_vector(g_r1, 3, 0);
  const auto d_vmvol = phase_vector(g_r2, 2, N), d_venth = phase_vector(g_r2, 3, N);
  std::vector<double> d_lphi, d_vphi;
  for (std::size_t i = 1; i <= N; ++i) {
    const auto a = phase_vector(g_phi1, i, 0), b = phase_vector(g_phi2, i, N);
    // The vectors are joined end to end: component i, counted from 1, starts at (i - 1) * (N + 2).
    d_lphi.insert(d_lphi.end(), a.begin(), a.end());
    d_vphi.insert(d_vphi.end(), b.begin(), b.end());
  }
  // Composition, temperature and pressure, in that order. They stay zero without water, when the
  // library still gets their addresses.
  std::array<double, 3> d_wenth{}, d_wmvol{}, d_wkval{};
  if (s_.water > 0) {
    const qr_int one = 1, two = 2;
    // Two directions are enough here: the first moves the temperature, the second the pressure.
    const double pure = 1.0, zero2[2] = {0, 0}, st[2] = {1, 0}, sp[2] = {0, 1};
    std::array<double, 40> gw1{}, gw2{};
    double gwp1[2], gwp2[2], gwk[2];
    G_KAV_THERMO(&two, s_.opt.data(), &phase, &one, &s_.ids[static_cast<std::size_t>(s_.water - 1)], &pure, zero2,
                 &two, &pure, zero2, &two, &x[1], st, &two, &x[2], sp, &two, pr.w1.data(), gw1.data(), &two,
                 pr.w2.data(), gw2.data(), &two, &pr.wphi1, gwp1, &two, &pr.wphi2, gwp2, &two, &pr.wk, gwk, &two, &dx,
                 &ierr);
    // With two directions, word w (from 1) has its derivatives at 2 * (w - 1) and the place after
    // it: the enthalpy, word 3, at 4 and 5, the volume, word 2, at 2 and 3. The leading 0 stands
    // for the fixed composition.
    d_wenth = {0.0, gw1[4], gw1[5]};
    d_wmvol = {0.0, gw1[2], gw1[3]};
    d_wkval = {0.0, gwk[0], gwk[1]};
  }
  errors += ierr;
  // Entries in each of the first two rows, which depends on water being present. It sets where the
  // pieces start in vals: the enthalpy at 0, the second property at 7 or 4, the remaining rows at
  // 14 or 8. These offsets must agree with pattern().
  const qr_int per_balance = s_.water > 0 ? 7 : 4;
  std::vector<double> vals(pattern().size(), 0.0);
  qr_int first = 1, last = nc_, row = 3, jpos = 2 * per_balance;
  const qr_int row_enth = 1, enth_at = 0, row_prop2 = 2, prop2_at = per_balance, fug_form = -1, msg = kMsgUnit;
  const qr_int murphree = 0, fw_vle = 0;
  const qr_logical wil = -1, look = 0;
  const double pres_factor = 1.0;
  auto v = [&](int slot) { return at(x, slot_[slot]); };
  KAV_FLASHJAC(&nc_, &first, &last, &s_.water, &row_enth, &enth_at, &row_prop2, &prop2_at, &row, &wil, &look,
               &fug_form, vals.data(), nullptr, &jpos, &x[0], &x[1], &x[2], &x[3], &x[4],
               &x[static_cast<std::size_t>(fz_ - 1)], v(kVfrac), v(kVmole), v(kVtemp), v(kVpres), v(kVenth),
               v(kVmvol), v(kVcomp), v(kVsum), v(kVfugc), v(kLmole), v(kLtemp), v(kLpres), v(kLenth), v(kLmvol),
               v(kLcomp), v(kLsum), v(kLfugc), v(kWmole), v(kWtemp), v(kWpres), v(kWenth), v(kWmvol), v(kWcomp),
               v(kWfrac), v(kWvp), v(kMvapf), &pr.r1[1], d_lmvol.data(), &pr.r2[1], d_vmvol.data(), &pr.r1[2],
               d_lenth.data(), &pr.r2[2], d_venth.data(), pr.phi1.data(), d_lphi.data(), pr.phi2.data(),
               d_vphi.data(), &pr.w1[2], d_wenth.data(), &pr.w1[1], d_wmvol.data(), &pr.wk, d_wkval.data(), &murphree,
               &fw_vle, &pres_factor, nullptr, &msg, &errors);
  return vals;
}

namespace {

// A check's measure as printed: below its tolerance the power of ten above it ("below 1e-08"; 0
// prints as 0), else the measure with the tolerance and what it means.
std::string check_text(double v, double tolerance, const std::string& meaning) {
  // Written as a negation so that a NaN also takes this branch instead of being printed as a small
  // number.
  if (!(v < tolerance)) return kit::agreement(v, tolerance, meaning);
  // Zero has to leave before the logarithm below.
  if (!(v > 0.0)) return "0";
  char buf[32];
  // For 3.2e-9 the logarithm is about -8.5, its floor -9, plus one -8: "below 1e-08". An exact
  // 1e-8 prints as 1e-07, so the bound stays strictly above the measure.
  std::snprintf(buf, sizeof buf, "below 1e%+03d", static_cast<int>(std::floor(std::log10(v))) + 1);
  return buf;
}

// The differences of the residuals carry their rounding over the step: a derivative within this
// of them (relative) agrees.
constexpr double kDerivativeAgreement = 1e-4;

}  // namespace

// Prints its findings and returns the library's error count. A Jacobian that disagrees does not
// change the return value; it shows in the text alone.
int check_flash_block(const FlashState& s) {
  qr_int errors = 0;
  const BlockModel m(s);
  const std::vector<double> x = m.point();
  std::vector<double> f;
  m.residual(x, f, errors);
  double norm = 0.0;
  for (double r : f) norm += r * r;
  // The host's model is the block's rows and variables after the feed's: say which are which.
  const auto nfeed = static_cast<long long>(5 + s.ids.size());
  std::printf("  residuals:    %lld rows (the block's %lld, the feed's enthalpy and volume 2), norm %s\n",
              static_cast<long long>(m.nrows()), static_cast<long long>(m.nrows()) - 2,
              check_text(std::sqrt(norm), kit::kAgreement,
                         "the estimate is not yet a solution of the block's rows; the solve below starts from it")
                  .c_str());

  // Differences of the residuals, one variable at a time, forward and backward: their mean is the
  // central difference, and at a kink (a phase fraction at its bound) the one-sided difference of
  // the branch taken is the derivative. A variable at exactly 0 (a composition of a phase without
  // that component) moves forward only.
  const auto NV = static_cast<std::size_t>(m.nvar()), NR = static_cast<std::size_t>(m.nrows());
  std::vector<double> fwd(NR * NV, 0.0), bwd(NR * NV, 0.0);
  for (std::size_t j = 0; j < NV; ++j) {
    // The step is relative for large variables and absolute for small ones: 3.5e-4 at 350, 1e-6 at
    // 0.2.
    const double h = 1e-6 * std::max(1.0, std::abs(x[j]));
    std::vector<double> xp = x, xm = x, fp, fm;
    xp[j] += h;
    m.residual(xp, fp, errors);
    if (x[j] != 0.0) {
      xm[j] -= h;
      m.residual(xm, fm, errors);
    }
    for (std::size_t r = 0; r < NR; ++r) {
      // Divides by the step as stored, not by h: adding h to x[j] rounds, and the quotient would
      // carry that error.
      fwd[r * NV + j] = (fp[r] - f[r]) / (xp[j] - x[j]);
      // Where no backward step was made the forward difference stands in, so the mean taken later
      // equals it.
      bwd[r * NV + j] = x[j] != 0.0 ? (f[r] - fm[r]) / (x[j] - xm[j]) : fwd[r * NV + j];
    }
  }
  // Relative for reference values above 1 in size, absolute below, so entries near zero do not
  // blow up the measure.
  auto rel = [](double a, double b) { return std::abs(a - b) / std::max(1.0, std::abs(b)); };
  // How far a derivative lies from the differences: the central one, or a one-sided one at a kink.
  auto off = [&](double a, std::size_t at) {
    const double central = 0.5 * (fwd[at] + bwd[at]);
    // The smallest of the three distances counts, so at a kink a derivative that matches either
    // branch agrees.
    return std::min({rel(a, central), rel(a, fwd[at]), rel(a, bwd[at])});
  };
  const auto entries = m.pattern();
  // Maps (row, column), both from 1, to the place in pattern order, which is how hand-coded values
  // are found. If a pair occurred twice, the first place would be kept.
  std::map<std::pair<qr_int, qr_int>, std::size_t> in_pattern;
  for (std::size_t k = 0; k < entries.size(); ++k) in_pattern.emplace(entries[k], k);
  const std::vector<double> twin = m.twin(x, errors), hand = m.hand_coded(x, errors);
  double worst_twin = 0.0, worst_hand = 0.0;
  std::size_t outside = 0;
  for (const auto& [rc, k] : in_pattern) {
    // Two indices are in play: `at` addresses the dense arrays (twin and differences), k the
    // hand-coded values.
    const std::size_t at = static_cast<std::size_t>(rc.first - 1) * NV + static_cast<std::size_t>(rc.second - 1);
    worst_twin = std::max(worst_twin, off(twin[at], at));
    worst_hand = std::max(worst_hand, off(hand[k], at));
  }
  // Every derivative that is not zero lies inside the pattern.
  for (std::size_t r = 0; r < NR; ++r)
    for (std::size_t j = 0; j < NV; ++j) {
      const std::size_t at = r * NV + j;
      const bool inside = in_pattern.count({static_cast<qr_int>(r + 1), static_cast<qr_int>(j + 1)}) > 0;
      // The twin's zeros are exact, so any other value counts. The differences carry rounding
      // noise and count only above 1e-6. Hand-coded values exist for pattern entries alone and
      // cannot be tested here.
      if (!inside && (twin[at] != 0.0 || std::abs(fwd[at]) > 1e-6 || std::abs(bwd[at]) > 1e-6)) ++outside;
    }
  std::printf(
      "  jacobian:     %zu pattern entries over those rows and %zu variables (the feed's %lld, the block's "
      "%lld), nonzeros outside the pattern %zu\n",
      entries.size(), NV, nfeed, static_cast<long long>(NV) - nfeed, outside);
  std::printf("    twin against differences:        largest relative difference %s\n",
              check_text(worst_twin, kDerivativeAgreement, "the twin does not follow the differences").c_str());
  std::printf("    hand-coded against differences:  largest relative difference %s\n",
              check_text(worst_hand, kDerivativeAgreement, "the hand-coded Jacobian does not follow the differences")
                  .c_str());
  return static_cast<int>(errors);
}

}  // namespace qrorb::run
