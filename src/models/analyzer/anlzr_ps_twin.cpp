// Derivatives of the analyzer's property-set rows. The user-property library has no derivative
// twin: the rows take the temperature, pressure and composition derivatives it returns with
// the values, and forward differences (the sets evaluated again with one analyzer variable
// moved) for every other variable the values depend on and wherever the library left one out.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "models/analyzer/anlzr_ps_entries.h"
#include "models/analyzer/anlzr_ps_pack.h"
#include "models/analyzer/anlzr_ps_points.h"
#include "qrorb/anlzr.h"
#include "qrorb/inquiries.h"
#include "qrorb/wksmgr.h"

namespace {

using qrorb::anlzr::Int;

using qrorb::anlzr::kDepComp;
using qrorb::anlzr::kDepFlow;
using qrorb::anlzr::kDepP;
using qrorb::anlzr::kDepSalts;
using qrorb::anlzr::kDepT;
using qrorb::anlzr::kDepVapourFraction;
using qrorb::anlzr::kDepWaterComp;
using qrorb::anlzr::kDepWaterFlow;
using qrorb::anlzr::PsPoint;

class PsTwin {
 public:
  PsTwin(Int gp, double* x, const double* gx, Int ldx, double* f, double* gf, Int ldf,
         const qrorb::anlzr::PsState& st, const Int* ssel, const Int* nprop, const Int* dep)
      : gp_(gp),
        x_(x),
        gx_(gx),
        ldx_(ldx),
        f_(f),
        gf_(gf),
        ldf_(ldf),
        st_(st),
        ssel_(ssel),
        nprop_(nprop),
        dep_(dep) {}

  void run(Int& row) {
    row0_ = row;
    setup();
    const bool comp_needed = first_evaluation();
    rows();
    if (comp_needed) composition_differences();
    fraction_differences();
    flow_differences();
    row = row0_ + npt_;
  }

 private:
  double rglob1() const { return WKS_RGLOB[0]; }
  Int idx(int word) const { return ANLZR_IDX[word]; }
  double& dz(Int k, Int p) { return dz_[static_cast<std::size_t>((p - 1) * st_.ncmax + k - 1)]; }
  double gx(Int d, Int m) const { return gx_[(m - 1) * ldx_ + d - 1]; }
  double& gf(Int d, Int r) { return gf_[(r - 1) * ldf_ + d - 1]; }
  void point_at(Int substream) const {
    const Int zero = 0;
    KAV_ANLZRIDX1(&substream, st_.gopt, &st_.cunit, &st_.nss, &zero, st_.nc);
  }
  bool in_range(Int set, Int s) const {
    const Int sel = ssel_[set - 1];
    return s >= 1 && s <= st_.nss && (sel == -1 || sel == s);
  }
  Int dep_value(Int w, Int j, Int s, Int i) const { return qrorb::anlzr::ps_dep(dep_, st_.nss, w, j, s, i); }
  bool dep(Int w, Int j, Int s, Int i) const { return dep_value(w, j, s, i) > 0; }

  void setup() {
    npt_ = std::max<Int>(st_.psnpt, 0);
    points_ = qrorb::anlzr::ps_points(st_.nps, st_.setlist, npt_, nprop_);
    if (st_.chem != 0) KAV_INQ_CHEMISTRY(&st_.chemrec, st_.nc);
    ns_ = st_.chem != 0 ? CHEMISTRY_IDX[4] : 0;
    const auto n = static_cast<std::size_t>(std::max<Int>(npt_, 1));
    val_.assign(n, 0.0);
    valp_.assign(n, 0.0);
    dt_.assign(n, rglob1());
    dp_.assign(n, rglob1());
    dz_.assign(n * static_cast<std::size_t>(std::max<Int>(st_.ncmax, 1)), rglob1());
    // The summary of what is moved: the words of every substream, also outside a set's range (a
    // phase-fraction set over another substream holds the first substream's words, which its
    // rows depend on and the sizes count).
    ssdep_.assign(static_cast<std::size_t>(15 * st_.nss), 0);
    for (const PsPoint& pt : points_)
      for (Int s = 1; s <= st_.nss; ++s)
        if (pt.set > 0)
          for (Int w = 1; w <= 15; ++w)
            if (const Int v = dep_value(w, pt.prop, s, pt.set); v > 0)
              ssdep_[static_cast<std::size_t>((s - 1) * 15 + w - 1)] = v;
  }
  Int ssdep(Int w, Int s) const { return ssdep_[static_cast<std::size_t>((s - 1) * 15 + w - 1)]; }

  // Returns whether the packed liquid was empty.
  bool evaluate(bool t, bool p, bool z, std::vector<double>& into) {
    return qrorb::anlzr::ps_values(st_, into.data(), {t, p, z, dt_.data(), dp_.data(), dz_.data()});
  }

  // The library's derivatives, then one more base evaluation when differences will be needed.
  // A set over all substreams cannot pair the library's composition derivatives with one
  // substream's variables: its composition enters by differences.
  bool first_evaluation() {
    empty_ = evaluate(true, true, !(st_.chem != 0 && ns_ > 0), val_);
    for (Int p = 1; p <= npt_; ++p)
      if (const PsPoint& pt = points_[static_cast<std::size_t>(p - 1)]; pt.set > 0 && ssel_[pt.set - 1] == -1)
        for (Int k = 1; k <= st_.ncmax; ++k) dz(k, p) = rglob1();
    bool need_t = false, need_p = false, need_z = false;
    for (Int p = 1; p <= npt_; ++p) {
      const PsPoint& pt = points_[static_cast<std::size_t>(p - 1)];
      for (Int s = 1; s <= st_.nss; ++s) {
        if (pt.set == 0 || !in_range(pt.set, s)) continue;
        need_t |= dep(kDepT, pt.prop, s, pt.set) && dt_[p - 1] == rglob1();
        need_p |= dep(kDepP, pt.prop, s, pt.set) && dp_[p - 1] == rglob1();
        for (Int w = kDepComp; w <= kDepSalts; ++w) need_z |= dep(w, pt.prop, s, pt.set) && dz(1, p) == rglob1();
      }
    }
    if (need_t || need_p || need_z) evaluate(false, false, false, val_);
    if (need_t) state_difference(ANLZR_IDX_AN_T, dt_);
    if (need_p) state_difference(ANLZR_IDX_AN_P, dp_);
    return need_z;
  }

  // Moves X(pos) by its step (backwards where `back`), evaluates into PSVALP and restores it;
  // returns the step taken.
  double moved(Int pos, bool back = false) {
    const double keep = x_[pos - 1], step = qrorb::anlzr::ps_step(keep);
    x_[pos - 1] = back ? keep - step : keep + step;
    const double h = x_[pos - 1] - keep;
    moved_empty_ = evaluate(false, false, false, valp_);
    x_[pos - 1] = keep;
    return h;
  }
  double quotient(Int p, double h) const { return (valp_[p - 1] - val_[p - 1]) / h; }

  void state_difference(int word, std::vector<double>& into) {
    const double h = moved(idx(word));
    for (Int p = 1; p <= npt_; ++p)
      if (into[p - 1] >= rglob1()) into[p - 1] = quotient(p, h);
  }

  // Rows and the library's (or the state differences') derivatives.
  void rows() {
    const Int block = idx(ANLZR_IDX_PSBLOCK);
    Int current = 0;
    for (Int p = 1; p <= npt_; ++p) {
      const PsPoint& pt = points_[static_cast<std::size_t>(p - 1)];
      const Int sel = pt.set > 0 ? ssel_[pt.set - 1] : -1;
      if (pt.set != current && pt.set > 0) {
        current = pt.set;
        if (sel >= 1 && sel <= st_.nss) point_at(sel);
      }
      const Int s = sel == -1 ? 1 : sel, r = row0_ + p, v = block + p - 1;
      const double xv = x_[v - 1], value = val_[p - 1];
      f_[r - 1] = value >= rglob1() ? xv : xv - value;
      for (Int d = 1; d <= gp_; ++d) gf(d, r) = gx(d, v);
      if (pt.set == 0) continue;
      if (dt_[p - 1] != rglob1() && dep(kDepT, pt.prop, s, pt.set)) subtract(r, dt_[p - 1], idx(ANLZR_IDX_AN_T));
      if (dp_[p - 1] != rglob1() && dep(kDepP, pt.prop, s, pt.set)) subtract(r, dp_[p - 1], idx(ANLZR_IDX_AN_P));
      if (sel != -1 && sel >= 1 && sel <= st_.nss && dz(1, p) != rglob1()) composition_terms(p, r, pt, s);
    }
  }
  void subtract(Int r, double slope, Int var) {
    if (var < 1) return;
    for (Int d = 1; d <= gp_; ++d) gf(d, r) -= slope * gx(d, var);
  }

  void composition_terms(Int p, Int r, const PsPoint& pt, Int s) {
    static constexpr int kBlocks[5] = {ANLZR_IDX_CUR_COMP, ANLZR_IDX_VCOMP, ANLZR_IDX_LCOMP, ANLZR_IDX_WCOMP,
                                       ANLZR_IDX_SMOLE};
    Int w = kDepComp;
    while (w <= kDepSalts && !dep(w, pt.prop, s, pt.set)) ++w;
    if (w > kDepSalts) return;  // no block depends
    const Int b = idx(kBlocks[w - kDepComp]);
    if (w == kDepWaterComp && dep_value(w, pt.prop, s, pt.set) == 2) {
      // Free water alone: its entry of the library's composition with the block's one variable.
      if (st_.iwat >= 1 && st_.iwat <= st_.ncmax) subtract(r, dz(st_.iwat, p), b);
    } else if (w == kDepSalts) {
      double sum = 0;
      for (Int k = 1; k <= ns_; ++k) sum += x_[b + k - 2];
      const double scale = sum > WKS_RGLOB[1] ? 1.0 / sum : 1.0;
      for (Int k = 1; k <= ns_; ++k) subtract(r, scale * dz(k, p), b + k - 1);
    } else {
      for (Int k = 1; k <= st_.nc[s - 1]; ++k) subtract(r, dz(k, p), b + k - 1);
    }
  }

  // Subtracts g_X(variable) (PSVALP - PSVAL) / h from the rows of the points `takes` accepts:
  // those whose dependency words name the variable, whatever their set's substream range.
  template <class Takes>
  void difference_terms(Int var, double h, Takes&& takes) {
    for (Int p = 1; p <= npt_; ++p) {
      const PsPoint& pt = points_[static_cast<std::size_t>(p - 1)];
      if (pt.set == 0 || !takes(p, pt)) continue;
      const double q = valp_[p - 1] - val_[p - 1];
      for (Int d = 1; d <= gp_; ++d) gf(d, row0_ + p) -= (gx(d, var) * q) / h;
    }
  }

  void composition_differences() {
    static constexpr int kBlocks[5] = {ANLZR_IDX_CUR_COMP, ANLZR_IDX_VCOMP, ANLZR_IDX_LCOMP, ANLZR_IDX_WCOMP,
                                       ANLZR_IDX_SMOLE};
    for (Int k = 1; k <= st_.nss; ++k) {
      point_at(k);
      for (Int w = kDepComp; w <= kDepSalts; ++w) {
        if (ssdep(w, k) <= 0) continue;
        const Int b = idx(kBlocks[w - kDepComp]);
        const Int count = w == kDepSalts ? ns_ : (w == kDepWaterComp && ssdep(w, k) != 1) ? 1 : st_.nc[k - 1];
        if (b < 1) continue;
        for (Int e = 1; e <= count && e <= st_.ncmax; ++e) {
          const double h = moved(b + e - 1);
          point_at(k);  // the evaluation pointed ANLZR_IDX elsewhere
          difference_terms(b + e - 1, h, [&](Int p, const PsPoint& pt) {
            return dep(w, pt.prop, k, pt.set) && dz(e, p) >= rglob1();
          });
        }
      }
    }
  }

  void fraction_differences() {
    for (Int w = kDepVapourFraction; w <= kDepVapourFraction + 2; ++w) {
      const Int var = idx(qrorb::anlzr::ps_fraction_word(w, st_.phase));
      if (ssdep(w, 1) <= 0 || var < 1) continue;
      double h = moved(var);
      // An empty liquid (no first liquid, no free water) is all first liquid, and a step that
      // brings free water in beside none of it makes the liquid all free water: a jump, no slope
      // (1e12 over the step of 1e-10 from a vapour's start). The rows' slope there is that of the
      // side the state lies on, where the liquid stays empty.
      if (empty_ && !moved_empty_) h = moved(var, true);
      difference_terms(var, h, [&](Int, const PsPoint& pt) { return dep(w, pt.prop, 1, pt.set); });
    }
  }

  void flow_differences() {
    static constexpr int kVars[4] = {ANLZR_IDX_CUR_F, ANLZR_IDX_VMOLE, ANLZR_IDX_LMOLE, ANLZR_IDX_WMOLE};
    for (Int k = 1; k <= st_.nss; ++k) {
      point_at(k);
      for (Int w = kDepFlow; w <= kDepWaterFlow; ++w) {
        const Int var = idx(kVars[w - kDepFlow]);
        if (ssdep(w, k) <= 0 || var < 1) continue;
        const double h = moved(var);
        point_at(k);
        difference_terms(var, h, [&](Int p, const PsPoint& pt) {
          return dep(w, pt.prop, k, pt.set) && val_[p - 1] < rglob1();
        });
      }
    }
  }

  Int gp_;
  double* x_;
  const double* gx_;
  Int ldx_;
  double* f_;
  double* gf_;
  Int ldf_;
  const qrorb::anlzr::PsState& st_;
  const Int *ssel_, *nprop_, *dep_;
  Int row0_ = 0, npt_ = 0, ns_ = 0;
  bool empty_ = false, moved_empty_ = false;  // the liquid at the state and at the last step
  std::vector<PsPoint> points_;
  std::vector<double> val_, valp_, dt_, dp_, dz_;
  std::vector<Int> ssdep_;
};

}  // namespace

extern "C" {

void G_KAV_ANLZRPSRES(const qr_int* G_P_, const char*, double* X, const double* G_X, const qr_int* LDG_X, double* F,
                      double* G_F, const qr_int* LDG_F, qr_int* ROW, const qr_int* SDESC, const qr_int* NSS,
                      const qr_int* SSCLASS, const qr_int* NC, const qr_int* IDS, const qr_int* NCMAX,
                      const qr_int* TOPT, const qr_int* GOPT, const qr_int* CUNIT, const qr_int* PHASE,
                      const qr_int* IWAT, const qr_int* CHEM, const qr_int* CHEMREC, const qr_int* NPS,
                      const qr_int* PSNPT, const qr_int* SETLIST, const qr_int* SSEL, const qr_int* NPROP,
                      const qr_int* DEP, const qr_int*, qr_len) {
  const qrorb::anlzr::PsState st{X,      SDESC,  *NSS,  *SSCLASS, NC,       IDS,  *NCMAX, TOPT,   GOPT,
                                 *CUNIT, *PHASE, *IWAT, *CHEM,    *CHEMREC, *NPS, *PSNPT, SETLIST};
  PsTwin(*G_P_, X, G_X, *LDG_X, F, G_F, *LDG_F, st, SSEL, NPROP, DEP).run(*ROW);
}

}  // extern "C"
