// The model that embeds one flash block as qrorb-run runs it: the feed (flow, T, P, enthalpy,
// molar volume, composition) as variables 1 to 5 + NC and the block in the standard layout after
// it, its properties evaluated at the feed's T and P with the block's phase compositions. Rows 1
// and 2 are the feed's enthalpy and molar-volume balances, the block's rows follow.
#pragma once

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "flash_block_check.h"
#include "qrorb/flash.h"
#include "qrorb/thermo.h"

namespace qrorb::run {

constexpr qr_int kMsgUnit = 6;
constexpr qr_int kMaxDirections = 100;

// A model of the feed (flow, T, P, enthalpy, molar volume, composition) and one flash block in
// the standard layout after it, its properties evaluated at the feed's T and P with the block's
// phase compositions.
class BlockModel {
 public:
  explicit BlockModel(const FlashState& s) : s_(s), nc_(static_cast<qr_int>(s.ids.size())) {
    fz_ = 6;
    qr_int pos = 5 + nc_, none = 0, murphree = 0;
    qr_int* p = slot_.data();
    KAV_FLASHIDX1(&pos, &nc_, &s_.water, &murphree, &none, &none, &p[kVfrac], &p[kFeff], &p[kVmass], &p[kVvolu],
                  &p[kVmole], &p[kVtemp], &p[kVpres], &p[kVenth], &p[kVmvol], &p[kVcomp], &p[kVsum], &p[kVfugc],
                  &p[kLmass], &p[kLvolu], &p[kLmole], &p[kLtemp], &p[kLpres], &p[kLenth], &p[kLmvol], &p[kLcomp],
                  &p[kLsum], &p[kLfugc], &p[kWmass], &p[kWvolu], &p[kWmole], &p[kWtemp], &p[kWpres], &p[kWenth],
                  &p[kWmvol], &p[kWcomp], &p[kWfrac], &p[kWvp], &p[kMvapf]);
    nvar_ = pos;
    qr_int nv = 0, neq = 0, nnz = 0;
    const qr_int spcode = 0, phase = 0, enth = 1, prop2 = 1, fw_vle = 0;
    KAV_FLASHNMZ(&spcode, s_.opt.data(), &phase, &s_.water, &murphree, &fw_vle, &nc_, s_.ids.data(), &enth, &prop2,
                 &nv, &neq, &nnz);
    nrows_ = 2 + neq;
  }

  qr_int nvar() const { return nvar_; }
  qr_int nrows() const { return nrows_; }

  // The variables at the flashed state.
  std::vector<double> point() const {
    std::vector<double> x(static_cast<std::size_t>(nvar_), 0.0);
    auto set = [&](qr_int pos, double v) { x[static_cast<std::size_t>(pos - 1)] = v; };
    auto set_n = [&](qr_int pos, const std::vector<double>& v) {
      for (std::size_t i = 0; i < v.size(); ++i) x[static_cast<std::size_t>(pos - 1) + i] = v[i];
    };
    set(1, s_.feed_mole), set(2, s_.feed_temp), set(3, s_.feed_pres), set(4, s_.feed_enth), set(5, s_.feed_mvol);
    set_n(fz_, s_.z);
    set(slot_[kVfrac], s_.vfrac), set(slot_[kVmole], s_.vmole), set(slot_[kVtemp], s_.vtemp);
    set(slot_[kVpres], s_.vpres), set(slot_[kVenth], s_.venth), set(slot_[kVmvol], s_.vmvol);
    set_n(slot_[kVcomp], s_.vcomp), set(slot_[kVsum], s_.vsum), set_n(slot_[kVfugc], s_.vfugc);
    set(slot_[kLmole], s_.lmole), set(slot_[kLtemp], s_.ltemp), set(slot_[kLpres], s_.lpres);
    set(slot_[kLenth], s_.lenth), set(slot_[kLmvol], s_.lmvol);
    set_n(slot_[kLcomp], s_.lcomp), set(slot_[kLsum], s_.lsum), set_n(slot_[kLfugc], s_.lfugc);
    if (s_.water > 0) {
      set(slot_[kWmole], s_.wmole), set(slot_[kWtemp], s_.wtemp), set(slot_[kWpres], s_.wpres);
      set(slot_[kWenth], s_.wenth), set(slot_[kWmvol], s_.wmvol), set(slot_[kWcomp], s_.wcomp);
      set(slot_[kWfrac], s_.wfrac), set(slot_[kWvp], s_.wvp), set(slot_[kMvapf], s_.mvapf);
    }
    return x;
  }

  // The pattern's entries in the block's order, as (row, variable).
  std::vector<std::pair<qr_int, qr_int>> pattern() const {
    const qr_int spcode = 0, phase = 0, row_enth = 1, row_prop2 = 2, murphree = 0, fw_vle = 0;
    const qr_int fm = 1, ft = 2, fp = 3, fh = 4, fv = 5;
    qr_int row = 2, nnz = 0;
    std::vector<qr_int> rows(static_cast<std::size_t>(nrows_ * nvar_)), cols(rows.size());
    std::vector<qr_int> opt = s_.opt;
    KAV_FLASHSPR(&nc_, s_.ids.data(), opt.data(), &phase, &s_.water, &murphree, &fw_vle, &spcode, &row_enth,
                 &row_prop2, &row, &nnz, cols.data(), rows.data(), &fm, &ft, &fp, &fh, &fv, &fz_, &slot_[kVfrac]);
    std::vector<std::pair<qr_int, qr_int>> e;
    for (qr_int k = 0; k < nnz; ++k)
      e.emplace_back(rows[static_cast<std::size_t>(k)], cols[static_cast<std::size_t>(k)]);
    return e;
  }

  void residual(const std::vector<double>& x, std::vector<double>& f, qr_int& errors) const {
    Props pr(nc_);
    std::vector<double> xl = slice(x, slot_[kLcomp]), yv = slice(x, slot_[kVcomp]);
    qr_int ierr = 0;
    double dx = 0;
    const qr_int phase = 0;
    KAV_THERMO(s_.opt.data(), &phase, &nc_, s_.ids.data(), xl.data(), yv.data(), &x[1], &x[2], pr.r1.data(),
               pr.r2.data(), pr.phi1.data(), pr.phi2.data(), pr.k.data(), &dx, &ierr);
    if (s_.water > 0) {
      const qr_int one = 1;
      const double pure = 1.0;
      KAV_THERMO(s_.opt.data(), &phase, &one, &s_.ids[static_cast<std::size_t>(s_.water - 1)], &pure, &pure, &x[1],
                 &x[2], pr.w1.data(), pr.w2.data(), &pr.wphi1, &pr.wphi2, &pr.wk, &dx, &ierr);
    }
    errors += ierr;
    f.assign(static_cast<std::size_t>(nrows_), 0.0);
    qr_int first = 1, last = nc_, row = 3;
    const qr_int row_enth = 1, row_prop2 = 2, murphree = 0, fw_vle = 0, msg = kMsgUnit;
    const qr_logical wil = -1, look = 0;
    const double feff = 1.0;
    auto v = [&](int slot) { return at(x, slot_[slot]); };
    KAV_FLASH(&nc_, &first, &last, &s_.water, &row_enth, &row_prop2, &row, &wil, &look, f.data(), &x[0], &x[1], &x[2],
              &x[3], &x[4], &x[static_cast<std::size_t>(fz_ - 1)], v(kVfrac), v(kVmole), v(kVtemp), v(kVpres),
              v(kVenth), v(kVmvol), v(kVcomp), v(kVsum), v(kVfugc), v(kLmole), v(kLtemp), v(kLpres), v(kLenth),
              v(kLmvol), v(kLcomp), v(kLsum), v(kLfugc), v(kWmole), v(kWtemp), v(kWpres), v(kWenth), v(kWmvol),
              v(kWcomp), v(kWfrac), v(kWvp), v(kMvapf), &pr.r1[1], &pr.r2[1], &pr.r1[2], &pr.r2[2], pr.phi1.data(),
              pr.phi2.data(), &pr.w1[2], &pr.w1[1], &pr.wk, &murphree, &fw_vle, &feff, nullptr, &msg, &errors);
  }

  // Jacobian by the derivative twin, densely (one direction per variable, in passes of at most
  // 100 directions): jac[(row - 1) * nvar + (var - 1)].
  std::vector<double> twin(const std::vector<double>& x, qr_int& errors) const;
  // The hand-coded values, one per pattern entry in the pattern's order.
  std::vector<double> hand_coded(const std::vector<double>& x, qr_int& errors) const;

  enum Slot {
    kVfrac,
    kFeff,
    kVmass,
    kVvolu,
    kVmole,
    kVtemp,
    kVpres,
    kVenth,
    kVmvol,
    kVcomp,
    kVsum,
    kVfugc,
    kLmass,
    kLvolu,
    kLmole,
    kLtemp,
    kLpres,
    kLenth,
    kLmvol,
    kLcomp,
    kLsum,
    kLfugc,
    kWmass,
    kWvolu,
    kWmole,
    kWtemp,
    kWpres,
    kWenth,
    kWmvol,
    kWcomp,
    kWfrac,
    kWvp,
    kMvapf,
    kSlots
  };
  // A slot's position in the model's variables (1-based); the feed's composition starts at 6.
  qr_int position(Slot slot) const { return slot_[slot]; }
  qr_int components() const { return nc_; }
  const FlashState& state() const { return s_; }

 private:
  struct Props {
    std::array<double, 20> r1{}, r2{}, w1{}, w2{};
    std::vector<double> phi1, phi2, k;
    double wphi1 = 0, wphi2 = 0, wk = 0;
    explicit Props(qr_int n) : phi1(static_cast<std::size_t>(n)), phi2(phi1), k(phi1) {}
  };
  std::vector<double> slice(const std::vector<double>& x, qr_int pos) const {
    return {x.begin() + pos - 1, x.begin() + pos - 1 + nc_};
  }
  // A slot's value; slots beyond the model (the water block without free water) are not read.
  const double* at(const std::vector<double>& x, qr_int pos) const {
    static const double unused = 0.0;
    return is_slot(pos) ? &x[static_cast<std::size_t>(pos - 1)] : &unused;
  }
  bool is_slot(qr_int pos) const { return pos >= 1 && pos <= nvar_; }

  const FlashState& s_;
  qr_int nc_, fz_ = 6, nvar_ = 0, nrows_ = 0;
  std::array<qr_int, kSlots> slot_{};
};

}  // namespace qrorb::run
