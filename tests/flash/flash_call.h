// One call of the flash block's residual routines with synthetic values: every argument held
// here, the base routine, the structural form and the twin called through the binary interface.
// Active arguments are numbered as in the argument list of KAV_FLASH (11 FEED_MOLE ... 51
// WKVAL_CALC, 54 FEFF).
#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "qrorb/flash.h"
#include "support/host_fixture.h"

namespace qrorb::test {

inline constexpr double kSentinel = -7.5e33;

// Argument numbers of the active arguments.
enum Arg : int {
  FEED_MOLE = 11,
  FEED_TEMP,
  FEED_PRES,
  FEED_ENTH,
  FEED_MVOL,
  FEED_COMP,
  VFRAC,
  VMOLE,
  VTEMP,
  VPRES,
  VENTH,
  VMVOL,
  VCOMP,
  VSUM,
  VFUGC,
  LMOLE,
  LTEMP,
  LPRES,
  LENTH,
  LMVOL,
  LCOMP,
  LSUM,
  LFUGC,
  WMOLE,
  WTEMP,
  WPRES,
  WENTH,
  WMVOL,
  WCOMP,
  WFRAC,
  WVP,
  MVAPF,
  LMVOL_CALC,
  VMVOL_CALC,
  LENTH_CALC,
  VENTH_CALC,
  LPHI_CALC,
  VPHI_CALC,
  WENTH_CALC,
  WMVOL_CALC,
  WKVAL_CALC,
  FEFF = 54
};

inline bool is_vector(int k) {
  return k == FEED_COMP || k == VCOMP || k == VFUGC || k == LCOMP || k == LFUGC || k == LPHI_CALC || k == VPHI_CALC;
}
inline std::size_t slot(int k) { return k == FEFF ? 41 : static_cast<std::size_t>(k - 11); }

struct BlockCall {
  qr_int nc, first, last, water = 0, row_enth = 1, row_prop2 = 0, row = 3;
  bool water_in_liq = true, lookahead = false;
  qr_int murphree = 0, fw_vle = 0, msg_unit = kMessageUnit, ierr = 0;
  std::vector<double> res = std::vector<double>(200, kSentinel);
  std::array<std::vector<double>, 42> a;  // values
  std::array<std::vector<double>, 42> g;  // derivative arrays
  std::array<qr_int, 42> ld{};            // their leading dimensions
  std::vector<double> g_res;
  qr_int ld_res = 0;

  explicit BlockCall(qr_int n) : nc(n), first(1), last(n) {
    for (int k = 11; k <= 51; ++k) a[slot(k)].assign(is_vector(k) ? static_cast<std::size_t>(n) : 1, 0.0);
    a[slot(FEFF)].assign(1, 1.0);
  }
  double& operator()(int k, qr_int j = 1) { return a[slot(k)][static_cast<std::size_t>(j - 1)]; }
  std::vector<double>& vec(int k) { return a[slot(k)]; }
  void fill(double v) {
    for (auto& x : a) std::fill(x.begin(), x.end(), v);
  }

  // A plausible two-phase state of n components with free water at `water` when given.
  void typical() {
    const double n = static_cast<double>(nc);
    (*this)(FEED_MOLE) = 100, (*this)(FEED_TEMP) = 300, (*this)(FEED_PRES) = 150, (*this)(FEED_ENTH) = -500;
    (*this)(FEED_MVOL) = 2.0, (*this)(VFRAC) = 0.4, (*this)(VMOLE) = 40, (*this)(VTEMP) = 301;
    (*this)(VPRES) = 149, (*this)(VENTH) = 200, (*this)(VMVOL) = 30, (*this)(VSUM) = 1.01;
    (*this)(LMOLE) = 55, (*this)(LTEMP) = 299, (*this)(LPRES) = 151, (*this)(LENTH) = -900;
    (*this)(LMVOL) = 1.5, (*this)(LSUM) = 0.99, (*this)(WMOLE) = 5, (*this)(WTEMP) = 300;
    (*this)(WPRES) = 150, (*this)(WENTH) = -1200, (*this)(WMVOL) = 0.3, (*this)(WCOMP) = 0.98;
    (*this)(WFRAC) = 0.05, (*this)(WVP) = 40, (*this)(MVAPF) = 0.6;
    (*this)(LMVOL_CALC) = 1.6, (*this)(VMVOL_CALC) = 29, (*this)(LENTH_CALC) = -880, (*this)(VENTH_CALC) = 210;
    (*this)(WENTH_CALC) = -1190, (*this)(WMVOL_CALC) = 0.31, (*this)(WKVAL_CALC) = 0.25, (*this)(FEFF) = 0.85;
    for (qr_int i = 1; i <= nc; ++i) {
      const double t = static_cast<double>(i) / (n + 1.0);
      (*this)(FEED_COMP, i) = 1.0 / n;
      (*this)(VCOMP, i) = (1.3 - t) / n;
      (*this)(LCOMP, i) = (0.4 + t) / n;
      (*this)(VFUGC, i) = 0.9 - 0.2 * t;
      (*this)(LFUGC, i) = 3.0 - 2.5 * t;
      (*this)(VPHI_CALC, i) = 0.92 - 0.2 * t;
      (*this)(LPHI_CALC, i) = 2.9 - 2.5 * t;
    }
  }

  const double* p(int k) const { return a[slot(k)].data(); }
  const double* d(int k) const { return g[slot(k)].data(); }
  const qr_int* l(int k) const { return &ld[slot(k)]; }

  void base() {
    const qr_logical wil = water_in_liq ? -1 : 0, look = lookahead ? -1 : 0;
    KAV_FLASH(&nc, &first, &last, &water, &row_enth, &row_prop2, &row, &wil, &look, res.data(), p(11), p(12), p(13),
              p(14), p(15), p(16), p(17), p(18), p(19), p(20), p(21), p(22), p(23), p(24), p(25), p(26), p(27), p(28),
              p(29), p(30), p(31), p(32), p(33), p(34), p(35), p(36), p(37), p(38), p(39), p(40), p(41), p(42), p(43),
              p(44), p(45), p(46), p(47), p(48), p(49), p(50), p(51), &murphree, &fw_vle, p(FEFF), nullptr, &msg_unit,
              &ierr);
  }

  // Derivative arrays of g_p directions (leading dimension ld_all, at least g_p), all zero.
  void zero_seeds(qr_int ld_all) {
    for (int k = 11; k <= 54; ++k) {
      if (k > 51 && k != FEFF) continue;
      const std::size_t s = slot(k);
      g[s].assign(a[s].size() * static_cast<std::size_t>(ld_all), 0.0);
      ld[s] = ld_all;
    }
  }
  // One direction per entry of every active input: returns the number of directions; dir(k, j)
  // names the direction of entry j of argument k.
  qr_int unit_seeds() {
    qr_int n = 0;
    for (int k = 11; k <= 54; ++k)
      if (k <= 51 || k == FEFF) n += static_cast<qr_int>(a[slot(k)].size());
    zero_seeds(n);
    for (int k = 11; k <= 54; ++k) {
      if (k > 51 && k != FEFF) continue;
      for (qr_int j = 1; j <= static_cast<qr_int>(a[slot(k)].size()); ++j)
        g[slot(k)][static_cast<std::size_t>((j - 1) * n + dir(k, j) - 1)] = 1.0;
    }
    return n;
  }
  qr_int dir(int k, qr_int j = 1) const {
    qr_int d = 0;
    for (int m = 11; m <= 51; ++m) {
      if (m == k) return d + j;
      d += static_cast<qr_int>(a[slot(m)].size());
    }
    return d + j;  // FEFF comes last
  }

  void twin(qr_int g_p, qr_int ld_r) {
    ld_res = ld_r;
    g_res.assign(res.size() * static_cast<std::size_t>(ld_r), kSentinel);
    const qr_logical wil = water_in_liq ? -1 : 0, look = lookahead ? -1 : 0;
#define QRORB_T(k) p(k), d(k), l(k)
    G_KAV_FLASH(&g_p, &nc, &first, &last, &water, &row_enth, &row_prop2, &row, &wil, &look, res.data(), g_res.data(),
                &ld_res, QRORB_T(11), QRORB_T(12), QRORB_T(13), QRORB_T(14), QRORB_T(15), QRORB_T(16), QRORB_T(17),
                QRORB_T(18), QRORB_T(19), QRORB_T(20), QRORB_T(21), QRORB_T(22), QRORB_T(23), QRORB_T(24),
                QRORB_T(25), QRORB_T(26), QRORB_T(27), QRORB_T(28), QRORB_T(29), QRORB_T(30), QRORB_T(31),
                QRORB_T(32), QRORB_T(33), QRORB_T(34), QRORB_T(35), QRORB_T(36), QRORB_T(37), QRORB_T(38),
                QRORB_T(39), QRORB_T(40), QRORB_T(41), QRORB_T(42), QRORB_T(43), QRORB_T(44), QRORB_T(45),
                QRORB_T(46), QRORB_T(47), QRORB_T(48), QRORB_T(49), QRORB_T(50), QRORB_T(51), &murphree, &fw_vle,
                QRORB_T(FEFF), nullptr, &msg_unit, &ierr);
#undef QRORB_T
  }
  // Derivative of row r along direction dd after twin().
  double deriv(qr_int r, qr_int dd) const { return g_res[static_cast<std::size_t>((r - 1) * ld_res + dd - 1)]; }
  // Rows the last call wrote (not the sentinel any more).
  qr_int rows_written() const {
    qr_int n = 0;
    for (double v : res) n += v != kSentinel ? 1 : 0;
    return n;
  }
};

}  // namespace qrorb::test
