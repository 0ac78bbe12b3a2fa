// A test model that embeds one flash block over the real property call, as the water-draw tray
// does: the feed (flow, T, P, enthalpy, second property, composition) are model variables, the
// block follows in the standard layout, and the properties are evaluated at the feed's T and P
// with the block's compositions (light components left out of the liquid, heavy ones out of the
// vapour, as the block's pattern assumes). Its residuals go through KAV_THERMO and KAV_FLASH, its
// derivative twin through G_KAV_THERMO and G_KAV_FLASH, and it can also assemble its Jacobian
// from the hand-coded KAV_FLASHJAC.
#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "flash/flash_fixture.h"
#include "framework/jacobian_passes.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/jacobian_checker.h"

namespace qrorb::test {

struct ModelConfig {
  qr_int water = 0;  // WATER_INDEX
  bool prop2 = true;
  bool water_in_liq = true;
  bool lookahead = false;
  qr_int murphree = 0;
  qr_int fw_vle = 0;
  qr_int first = 1, last = 0;  // distributing range (last 0: NC)
};

// Slot positions of the standard layout (1-based variable numbers).
struct Layout {
  qr_int fm = 1, ft = 2, fp = 3, fh = 4, fv = 5, fz = 6;
  qr_int vfrac, feff, vmole, vtemp, vpres, venth, vmvol, vcomp, vsum, vfugc;
  qr_int lmole, ltemp, lpres, lenth, lmvol, lcomp, lsum, lfugc;
  qr_int wmole, wtemp, wpres, wenth, wmvol, wcomp, wfrac, wvp, mvapf;
  qr_int nvar;
  Layout(qr_int nc, qr_int murphree, bool water) {
    vfrac = 6 + nc;
    feff = murphree == 1 ? vfrac + 1 : vfrac;
    const qr_int e = feff, l = e + 2 * nc + 7, q = l + 2 * nc + 6;
    vmole = e + 1, vtemp = e + 2, vpres = e + 3, venth = e + 4, vmvol = e + 5, vcomp = e + 6;
    vsum = e + nc + 6, vfugc = e + nc + 7;
    lmole = l, ltemp = l + 1, lpres = l + 2, lenth = l + 3, lmvol = l + 4, lcomp = l + 5;
    lsum = l + nc + 5, lfugc = l + nc + 6;
    wmole = q, wtemp = q + 1, wpres = q + 2, wenth = q + 3, wmvol = q + 4, wcomp = q + 5, wfrac = q + 6;
    wvp = q + 7, mvapf = q + 8;
    nvar = water ? q + 8 : q - 1;
  }
};

class FlashModel {
 public:
  FlashModel(const ModelConfig& c, const std::vector<qr_int>& ids, const Options& opt)
      : c_(c), ids_(ids), opt_(opt), nc_(static_cast<qr_int>(ids.size())), at_(nc_, c.murphree, c.water > 0) {
    if (c_.last == 0) c_.last = nc_;
    opt_[THERMO_OPT_DIST_FIRST] = c_.first;
    opt_[THERMO_OPT_DIST_LAST] = c_.last;
    opt_[THERMO_OPT_LEVEL] = 4;
    qr_int nvar = 0, neq = 0, nnz = 0;
    const qr_int spcode = 0, phase = 0, enth = 1, p2 = c_.prop2 ? 1 : 0;
    KAV_FLASHNMZ(&spcode, opt_.data(), &phase, &c_.water, &c_.murphree, &c_.fw_vle, &nc_, ids_.data(), &enth, &p2,
                 &nvar, &neq, &nnz);
    neq_ = neq;
    nrows_ = (c_.prop2 ? 2 : 1) + neq;
  }

  qr_int nvar() const { return at_.nvar; }
  qr_int nrows() const { return nrows_; }
  const Layout& layout() const { return at_; }
  qr_int first_block_row() const { return c_.prop2 ? 3 : 2; }
  qr_int row_prop2() const { return c_.prop2 ? 2 : 0; }

  // The pattern's entries in KAV_FLASHAS order as (row, variable).
  std::vector<std::pair<qr_int, qr_int>> pattern_entries() const {
    const qr_int spcode = 0, phase = 0, row_enth = 1, row_prop2 = c_.prop2 ? 2 : -1;
    qr_int row = first_block_row() - 1, nnz = 0;
    std::vector<qr_int> rows(4000), cols(4000);
    Options o = opt_;
    KAV_FLASHSPR(&nc_, ids_.data(), o.data(), &phase, &c_.water, &c_.murphree, &c_.fw_vle, &spcode, &row_enth,
                 &row_prop2, &row, &nnz, cols.data(), rows.data(), &at_.fm, &at_.ft, &at_.fp, &at_.fh, &at_.fv,
                 &at_.fz, &at_.vfrac);
    std::vector<std::pair<qr_int, qr_int>> e;
    for (qr_int k = 0; k < nnz; ++k)
      e.push_back({rows[static_cast<std::size_t>(k)], cols[static_cast<std::size_t>(k)]});
    return e;
  }

  // Residuals: property calls, then the block.
  void residual(const double* x, double* f, qr_int& errors) const {
    Props pr(nc_);
    properties(x, pr, errors);
    call_flash(x, f, pr, errors);
  }

  // The derivative twin: g_p directions, x's derivatives with leading dimension ld, f's with ldf.
  void twin(qr_int g_p, const double* x, const double* g_x, qr_int ld, double* f, double* g_f, qr_int ldf,
            qr_int& errors) const;

  // KAV_FLASHJAC values in KAV_FLASHAS order (FUG_FORM -1, property derivatives from the twin
  // of the property call), and the residuals.
  std::vector<double> hand_coded(const double* x, double* f, qr_int& errors) const;

  // The Jacobian in the host's pattern through the shared pass protocol over the twin, and from
  // the hand-coded values (any pattern holding the block's entries).
  void jacobian_by_twin(const double* x, double* f, double* values, const JacobianPattern& p, double* work,
                        qr_int work_len, qr_int& e) const;
  void jacobian_by_hand(const double* x, double* f, double* values, const JacobianPattern& p, qr_int& e) const;

  // The Jacobians the checker compares with differences.
  JacobianModel by_twin() const;
  JacobianModel by_hand() const;
  JacobianPattern pattern(bool coloured = false) const;

 private:
  struct Props {
    std::array<double, 20> r1{}, r2{}, w1{}, w2{};
    std::vector<double> phi1, phi2, k;
    double wphi1 = 0, wphi2 = 0, wk = 0;
    explicit Props(qr_int n)
        : phi1(static_cast<std::size_t>(n)), phi2(static_cast<std::size_t>(n)), k(static_cast<std::size_t>(n)) {}
  };
  // Liquid composition without the light components, vapour without the heavy ones.
  bool in_liquid(qr_int i) const { return i >= c_.first; }
  bool in_vapour(qr_int i) const { return i <= c_.last; }

  void properties(const double* x, Props& pr, qr_int& errors) const {
    std::vector<double> xl(static_cast<std::size_t>(nc_)), yv(static_cast<std::size_t>(nc_));
    for (qr_int i = 1; i <= nc_; ++i) {
      xl[static_cast<std::size_t>(i - 1)] = in_liquid(i) ? x[at_.lcomp + i - 2] : 0.0;
      yv[static_cast<std::size_t>(i - 1)] = in_vapour(i) ? x[at_.vcomp + i - 2] : 0.0;
    }
    Options o = opt_;
    const qr_int phase = 0;
    double dx = 0;
    qr_int ierr = 0;
    KAV_THERMO(o.data(), &phase, &nc_, ids_.data(), xl.data(), yv.data(), &x[at_.ft - 1], &x[at_.fp - 1],
               pr.r1.data(), pr.r2.data(), pr.phi1.data(), pr.phi2.data(), pr.k.data(), &dx, &ierr);
    errors += ierr;
    if (c_.water > 0) {
      const qr_int one = 1;
      const double pure = 1.0;
      ierr = 0;
      KAV_THERMO(o.data(), &phase, &one, &ids_[static_cast<std::size_t>(c_.water - 1)], &pure, &pure, &x[at_.ft - 1],
                 &x[at_.fp - 1], pr.w1.data(), pr.w2.data(), &pr.wphi1, &pr.wphi2, &pr.wk, &dx, &ierr);
      errors += ierr;
    }
  }

  void call_flash(const double* x, double* f, const Props& pr, qr_int& errors) const {
    qr_int first = c_.first, last = c_.last, row = first_block_row();
    const qr_int row_enth = 1, row_prop2 = this->row_prop2(), msg = kMessageUnit;
    const qr_logical wil = c_.water_in_liq ? -1 : 0, look = c_.lookahead ? -1 : 0;
    // Slots beyond the model (the water block without free water) are not read.
    static const double unused = 0.0;
    auto v = [&](qr_int pos) { return pos <= at_.nvar ? &x[pos - 1] : &unused; };
    KAV_FLASH(&nc_, &first, &last, &c_.water, &row_enth, &row_prop2, &row, &wil, &look, f, v(at_.fm), v(at_.ft),
              v(at_.fp), v(at_.fh), v(at_.fv), v(at_.fz), v(at_.vfrac), v(at_.vmole), v(at_.vtemp), v(at_.vpres),
              v(at_.venth), v(at_.vmvol), v(at_.vcomp), v(at_.vsum), v(at_.vfugc), v(at_.lmole), v(at_.ltemp),
              v(at_.lpres), v(at_.lenth), v(at_.lmvol), v(at_.lcomp), v(at_.lsum), v(at_.lfugc), v(at_.wmole),
              v(at_.wtemp), v(at_.wpres), v(at_.wenth), v(at_.wmvol), v(at_.wcomp), v(at_.wfrac), v(at_.wvp),
              v(at_.mvapf), &pr.r1[1], &pr.r2[1], &pr.r1[2], &pr.r2[2], pr.phi1.data(), pr.phi2.data(), &pr.w1[2],
              &pr.w1[1], &pr.wk, &c_.murphree, &c_.fw_vle, v(at_.feff), nullptr, &msg, &errors);
  }

  ModelConfig c_;
  std::vector<qr_int> ids_;
  mutable Options opt_;
  qr_int nc_;
  Layout at_;
  qr_int neq_ = 0, nrows_ = 0;
};

}  // namespace qrorb::test

#include "flash/flash_model_impl.h"
