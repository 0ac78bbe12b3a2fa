// The valve's residuals (KAV_VALVERES) and their derivative twin (G_KAV_VALVERES): one template
// for both. The positions are worked out on every call; then the stream rows, the outlet flash
// block, the molecular weight, the characteristic, the flow and geometry rows and the vapour or
// choked-liquid block with its inlet vapour-pressure flash block.
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "framework/box.h"
#include "framework/curve_fit_spline.h"
#include "framework/guarded.h"
#include "models/common/embedded_flash.h"
#include "models/valves/valve_checks.h"
#include "models/valves/valve_cv.h"
#include "models/valves/valve_internal.h"
#include "models/valves/valve_layout.h"
#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "qrorb/valve.h"
#include "startup/mixture_averages.h"
#include "startup/mixture_io.h"
#include "thermo/property_io.h"
#include "thermo/solubility_cap.h"
#include "units/conversion.h"

namespace qrorb::valves {
namespace {

using io::kLiquid;
using io::kVapour;
using io::value_of;

// Sizing constants of the rows.
constexpr double kPercent = 0.01, kFullTravel = 100.0, kLossScale = 890.0, kXtLoss = 0.001;
// kChokedY is the expansion factor at the choking point: the row for y gives y = 1 - x / (3 Fk
// xTP), which is 2/3 at x = Fk xTP. The last two constants give ff = 0.96 - 0.28 sqrt(pv / pc).
constexpr double kChokedY = 0.6667, kRatioK = 1.4, kExpansion = 3.0, kFfOffset = 0.96, kFfScale = 0.28;

// The unit numbers of one call: the internal pressure unit and "PSIA"; failures counted.
struct Units {
  qr_int p_int = 0, psia = 0;
};
Units look_up(qr_int& ierr) {
  Units u;
  char shown[16];
  // The trailing 4 and sizeof shown are the lengths of the two texts, passed by value after the
  // other arguments; the 4 leaves out the terminating null.
  KAV_EUCDEF("PSIA", shown, &u.p_int, &ierr, 4, sizeof shown);
  KAV_EUCINDEX("PSIA", &u.psia, &ierr, 4);
  return u;
}

// The residuals' boxes; each adds 1 to the count.
void property_failure(const Call& c) {
  box::framed(c.msgunit, box::kError,
              {" In model " + box::quoted(c.model) + " thermodynamic property calculations", "",
               " Model calculations cannot continue."});
  *c.ierr += 1;
}
void invalid(const Call& c, const std::string& what) { invalid_value_box(c.msgunit, c.model, what, *c.ierr); }

// Zero and NaN both count as positive, since the comparison is false for them; a row multiplied by
// this sign therefore never loses its term at zero.
double sign_of(double v) { return v < 0.0 ? -1.0 : 1.0; }

// One object serves one evaluation. The rows are written in sequence through a running row number,
// and valve_rows leaves the lift, inlet losses, scaled coefficient and sign in members that the
// vapour or choked rows read afterwards. Branches test value_of, so the plain and the twin run
// take the same path at the same values.
template <class Io>
class Body {
 public:
  using T = typename Io::T;
  // The four arguments are kept as references, so they must outlive the object; residuals runs it
  // as a temporary within one statement. row_ is declared ahead of rows_ and is thus initialised
  // before rows_ receives it.
  Body(const Io& io, const io::Work<Io>& w, const Curves<Io>& cu, const Call& c)
      : io_(io), w_(w), cu_(cu), c_(c), rows_{io, row_} {}

  // The steps depend on one another: the outlet's property records must be filled before the
  // stream rows read them, and valve_rows must come before the last block. A step that returns
  // false ends the evaluation, and the rows after that point are not written.
  void run() {
    const bool structural = KAV_INT("SPAR", 4) == 1;
    u_ = look_up(*c_.ierr);
    // The THERMO_OPT names count words from 1, hence the -1; the GEN_OPT names are used as indices
    // directly.
    first_ = c_.thermo_opt[THERMO_OPT_DIST_FIRST - 1];
    last_ = c_.thermo_opt[THERMO_OPT_DIST_LAST - 1];
    // layout requires n of 0 or more, so a negative count stops here with no row written; errors
    // of the unit lookup are already counted.
    if (c_.n < 0) return;
    p_ = layout(c_.n, c_.phase, c_.gen_opt[GEN_OPT_FLASH_EFF] == 1, c_.nfw, c_.vtype, c_.nfl);
    // Water's position must lie in the list; one outside it is left to the flash block's box.
    has_water_ = c_.nfw > 0 && c_.nfw <= c_.n;
    if (!outlet_properties()) return;
    if (!stream_rows()) return;
    if (!valve_rows(structural)) return;
    // The two blocks exclude each other, since the vapour block needs a phase above 0 and the
    // choked one a phase of 0 or below. With neither, the rows end at the piping geometry row.
    if (p_.vapour)
      vapour_rows();
    else if (p_.choked)
      choked_rows();
  }

 private:
  T at(qr_int pos) const { return io_.at(pos); }
  T to_psia(const T& v) const {
    T out(0.0);
    units::convert(u_.p_int, u_.psia, v, out, *c_.ierr);
    return out;
  }
  // A property call into the work space; its errors in perr_.
  void props(qr_int code, qr_int n, const qr_int* ids, qr_int c1, qr_int c2, qr_int t, qr_int p) {
    // The arguments c1, c2, t and p are positions in x, not values. Each call writes to the same
    // work space, so whatever is still needed from an earlier call must be used or copied first.
    thermo::property_call(io_, c_.thermo_opt, code, n, ids, c1, c2, t, p, w_.rec[kLiquid], w_.rec[kVapour],
                          w_.phi[kLiquid], w_.phi[kVapour], w_.kval, w_.dslot, perr_);
  }
  // The free-water component alone as a liquid at composition position `comp`: its enthalpy,
  // volume and K-value kept for the flash block.
  void water_props(qr_int comp, qr_int t, qr_int p) {
    // nfw counts from 1, hence the -1. A single component is passed, with the same composition
    // position for both sides.
    props(-1, 1, &c_.comps[c_.nfw - 1], comp, comp, t, p);
    water_[0] = io::word(w_.rec[kLiquid], 3);
    water_[1] = io::word(w_.rec[kLiquid], 2);
    water_[2] = io::word(w_.kval, 1);
  }

  bool outlet_properties() {
    // Water goes first because the mixture call that follows reuses the same records, and the rows
    // and the flash block need the mixture's values in them.
    if (has_water_ && p_.flash) water_props(p_.out.at.wcomp, p_.o_temp, p_.o_pres);
    if (p_.flash)
      props(c_.phase, c_.n, c_.comps, p_.out.at.l.comp, p_.out.at.v.comp, p_.o_temp, p_.o_pres);
    else
      props(c_.phase, c_.n, c_.comps, p_.o_comp, p_.o_comp, p_.o_temp, p_.o_pres);
    if (perr_ != 0) {
      property_failure(c_);
      return false;
    }
    if (has_water_ && p_.flash) {
      // The K-value is copied first because the capped result is written back to the word it was
      // read from.
      T k = water_[2];
      thermo::cap_solubility(c_.thermo_opt, at(p_.o_temp), at(p_.out.at.l.fugc + c_.nfw - 1), k, water_[2]);
    }
    return true;
  }

  // One flash block: pressures in "PSIA" with free water, as they stand otherwise.
  void flash(const models::FlashSlots& s, const models::FlashFeed& feed, qr_int feed_pres, qr_int h_row,
             qr_int v_row) {
    // Without free water the last two pressures stay zero. The test on nfw is the one layout uses
    // to give the block its water positions, so wpres and wvp are read just when they were laid
    // out.
    io::Zeros<typename Io::Policy, 5> zp;
    auto pr = zp.span();
    pr[0] = at(feed_pres), pr[1] = at(s.vpres), pr[2] = at(s.lpres);
    if (c_.nfw > 0) {
      pr[3] = at(s.wpres), pr[4] = at(s.wvp);
      for (T& q : pr) q = to_psia(q);
    }
    models::FlashFlags f;
    f.n = c_.n, f.first_dist = &first_, f.last_dist = &last_, f.water = c_.nfw;
    // These are the row numbers the caller set aside for the enthalpy and volume equations, which
    // lie ahead of the block's other rows.
    f.row_enth = h_row, f.row_prop2 = v_row;
    // Just the lowest bit of a logical word counts, so 1 and -1 are true while 0 and 2 are false.
    f.water_in_liq = (c_.fopt1 & 1) != 0, f.lookahead = (c_.fopt2 & 1) != 0;
    f.murphree = c_.gen_opt[GEN_OPT_FLASH_EFF] == 1, f.fw_vle = c_.gen_opt[GEN_OPT_FREE_WATER_VLE] == 1;
    f.msg_unit = c_.msgunit, f.ierr = c_.ierr;
    models::embedded_flash(io_, w_, s, feed, f, row_, pr.data(), water_.data());
  }

  // Rows 1 to n + 7 and the outlet flash block.
  bool stream_rows() {
    const Layout& p = p_;
    rows_.next(at(p.o_mass) - c_.massfac * at(p.o_mole) * at(p.mw));
    rows_.next(at(p.o_volu) - c_.volfac * at(p.o_mole) * at(p.o_mvol));
    rows_.next(at(p.o_mole) - at(p.in_mole));
    // Heat added to the stream is a positive duty; with a duty of 0 and equal flows the outlet
    // enthalpy equals the inlet's.
    rows_.next((at(p.o_mole) * at(p.o_enth) - at(p.in_enth) * at(p.in_mole)) * c_.dutyfac - at(p.duty));
    // The bias takes up part of the pressure difference: an inlet at 100, an outlet at 80 and a
    // bias of 2 give dp = 18.
    rows_.next(at(p.o_pres) - at(p.in_pres) + at(p.dp) + at(p.dpbias));
    // The phase is checked after five rows are written, so an invalid code leaves those five in
    // place, adds an error and ends the evaluation.
    if (!valid_phase(c_.phase)) {
      invalid(c_, "phase");
      return false;
    }
    // Rows 6 and 7 are reserved here because their source differs: a single-phase outlet takes
    // them from its property record just below, a flashed one has them filled by the flash block.
    // The composition rows thus begin at row 8 in both cases.
    const qr_int h_row = rows_.skip(), v_row = rows_.skip();
    if (!p.flash) {
      const int slot = c_.phase == 1 ? kVapour : kLiquid;
      rows_.at(h_row, at(p.o_enth) - io::word(w_.rec[slot], 3));
      rows_.at(v_row, at(p.o_mvol) - io::word(w_.rec[slot], 2));
    }
    for (qr_int i = 0; i < c_.n; ++i) rows_.next(at(p.o_comp + i) - at(p.in_comp + i));
    if (p.flash) flash(p.out, {p.o_mole, p.o_temp, p.o_enth, p.o_mvol, p.o_comp}, p.o_pres, h_row, v_row);
    return true;
  }

  // A curve the rows read: at least two points with rising knots, else its box.
  bool curve_ok(qr_int n, const double* knots, const char* what) {
    if (usable_curve(n, knots)) return true;
    invalid(c_, what);
    return false;
  }

  // The molecular weight, the characteristic, flow and geometry rows.
  bool valve_rows(bool structural) {
    const Layout& p = p_;
    rows_.next(at(p.mw) - startup::mixture_mw(io_, c_.n, c_.comps, p.o_comp));
    if (!valid_action(c_.action)) {
      invalid(c_, "VALVE ACTION");
      return false;
    }
    // The bias adds to the lift in both actions. With pos = 60 and posbias = 5 the direct lift is
    // 0.65 and the reverse lift 0.45. The result is not limited to 0 to 1, so the characteristic
    // must cope with lifts outside that range.
    if (c_.action == 0)
      lift_ = (at(p.pos) + at(p.posbias)) * kPercent;
    else
      lift_ = (kFullTravel - at(p.pos) + at(p.posbias)) * kPercent;
    const T cv = at(p.cv), cvmax = at(p.cvmax), l = lift_;
    // A table valve has rpar = 0, which is no position in x, so it must not be read.
    const T r = p.rpar > 0 ? at(p.rpar) : T(0.0);
    switch (c_.vtype) {
      case 1: {
        const T base = 100.0 * abs(r);
        // The derivative of pow by its exponent contains the logarithm of the base, which does not
        // exist at zero. A zero base therefore takes a constant built from plain numbers.
        // Otherwise R = 0.5 and a lift of 0.5 give 50^(-0.5) = 0.141.
        const T e = value_of(base) == 0.0 ? T(std::pow(0.0, value_of(l) - 1.0)) : T(pow(base, l - 1.0));
        rows_.next(cv - cvmax * e * sign_of(value_of(r)));
        break;
      }
      case 2:
        // The squared lift loses its sign, so sign_of restores it: at R = 1 a lift of -0.1 gives
        // cv = -0.01 cvmax. Keeping the root on cv's side avoids a division by zero at r = 0 and
        // zero lift.
        rows_.next(cv * guarded::dsqrt(r + (1.0 - r) * (l * l * l * l)) - sign_of(value_of(l)) * cvmax * (l * l));
        break;
      case 3: rows_.next(cv * guarded::dsqrt(r + (1.0 - r) * (l * l)) - cvmax * l); break;
      default:
        // The type must be known to be valid before its negative is used as a point count, and the
        // knots must pass their check before the table is read.
        if (!valid_type(c_.vtype)) {
          invalid(c_, "VALVE TYPE");
          return false;
        }
        if (!curve_ok(table_points(c_.vtype), c_.cv_knot, "CV TABLE")) return false;
        rows_.next(cv - cvmax * cv_table(table_points(c_.vtype), c_.cv_knot, c_.cv_val, c_.cv_slope, l,
                                         (c_.fallback & 1) != 0, *c_.monotone));
    }

    // Signs, fitting losses and the scaled coefficient.
    sc_ = sign_of(value_of(cv));
    const double d = c_.size;
    double br = 0.0, kr = 0.0, be = 0.0, ke = 0.0;
    // Both diameters must be above 0, which also guards the division; a missing fitting leaves its
    // terms at zero. For d = 4 and dred = 6, br = 1 - 0.444 = 0.556 and kr = 0.5 x 0.556^2 =
    // 0.154.
    if (d > 0.0 && c_.dred > 0.0) {
      br = 1.0 - (d / c_.dred) * (d / c_.dred);
      kr = 0.5 * br * br;
    }
    if (d > 0.0 && c_.dexp > 0.0) {
      be = 1.0 - (d / c_.dexp) * (d / c_.dexp);
      ke = 0.5 * be * be;
    }
    const T kg = at(p.kg);
    // The outlet's diameter term enters with the opposite sign, so equal fittings cancel and leave
    // their losses: 0.309 for 4 inches between 6 inch lines with kg = 0. The sum below counts just
    // the inlet side, 0.154 + 0.556 = 0.710.
    const T kfp = kg + kr + br + ke - be;
    kin_ = 0.5 * kg + kr + br;
    // The square of Cv per square inch of valve size (Cv itself without a size).
    const T c = d > 0.0 ? T(cv / (d * d)) : cv;
    // Squaring drops the sign of cv, which is why sc_ is kept beside it. A cv of 40 with a size of
    // 4 gives c = 2.5 and c2_ = 6.25.
    c2_ = c * c;

    const T mw = at(p.mw), dp = at(p.dp), w = at(p.o_mass), v1 = at(p.in_mvol), fp = at(p.fp);
    if (p.vapour) {
      // This pressure and the product below are stored for vapour_rows too, which reads them
      // without computing them again.
      p1_ = to_psia(at(p.in_pres));
      fkxtp_ = at(p.fk) * at(p.xtp);
      const T x = at(p.x), y = at(p.y);
      // The structural form is a plain sum, so each quantity that can matter appears whatever its
      // value; the choked form alone would leave out y and x. Of the real forms, the choked one
      // applies once x exceeds Fk xTP: it replaces x by that limit and y by 0.6667, so a larger
      // drop adds no flow. At the limit itself y is 2/3, so the two forms meet there almost
      // exactly.
      if (structural)
        rows_.next(p1_ + fkxtp_ + v1 + w + mw + cv + y + x + fp);
      else if (value_of(x) > value_of(fkxtp_))
        rows_.next(kChokedY * cv * guarded::dsqrt(mw) * guarded::dsqrt(fkxtp_) * guarded::dsqrt(p1_) * fp -
                   std::sqrt(c_.cvap) * w * guarded::dsqrt(v1));
      else
        rows_.next(y * cv * guarded::dsqrt(mw) * guarded::dsqrt(x) * guarded::dsqrt(p1_) * fp -
                   std::sqrt(c_.cvap) * w * guarded::dsqrt(v1));
    } else if (structural) {
      T s = fp + cv + dp + mw + w + v1;
      // m has a position just in the choked-liquid layout, so it joins the sum under that
      // condition.
      if (p.choked) s += at(p.m);
      rows_.next(s);
    } else {
      T first = guarded::dsqrt(mw) * cv * guarded::dsqrt(dp) * fp;
      if (p.choked) {
        const T m = at(p.m);
        // The factor limits the flow and never raises it: m = 0.8 cuts the term to 80 percent, m =
        // 1.2 leaves it alone.
        if (!(value_of(m) > 1.0)) first = first * m;  // a NaN factor too
      }
      rows_.next(first - std::sqrt(c_.cliq) * w * guarded::dsqrt(v1));
    }
    // Solved for fp this is 1 / sqrt(1 + sc_ kfp c2_ / 890). With kfp = 0.309 and c2_ = 6.25 the
    // added term is 0.00217 and fp is 0.9989; with no losses fp is 1.
    rows_.next(1.0 - fp * fp * (sc_ * kfp / kLossScale * c2_ + 1.0));
    return true;
  }

  void vapour_rows() {
    const Layout& p = p_;
    const T k = at(p.k), xt = at(p.xt), fp = at(p.fp), y = at(p.y), x = at(p.x);
    // The vapour record still holds the outlet's values, because no property call has run since
    // outlet_properties.
    rows_.next(k - io::word(w_.rec[kVapour], 9));
    rows_.next(kRatioK * at(p.fk) - k);
    // p1_ is already in PSIA and dpfac brings the drop to psi, so x is a pure ratio: a drop of 25
    // at 100 gives 0.25.
    rows_.next(p1_ * x - c_.dpfac * at(p.dp));
    // A bad curve leaves the last three rows unwritten; the check must come before the spline
    // reads the knots.
    if (!curve_ok(c_.nxt, c_.xt_knot, "XT CURVE")) return;
    rows_.next(xt - curvefit::spline_value(qr_int{-1}, c_.nxt, c_.xt_knot, cu_.xt_val, cu_.xt_slope, lift_));
    // With xt = 0.7, kin_ = 0.710, c2_ = 6.25 and fp = 0.9989 the bracket is 1.0031 and xtp comes
    // to about 0.699.
    rows_.next(at(p.xtp) * (1.0 + kXtLoss * sc_ * kin_ * xt * c2_) * fp * fp - xt);
    // The row is multiplied through by Fk xTP, so nothing is divided by it. For Fk xTP = 0.7 and x
    // = 0.21 it gives y = 1 - 0.21 / 2.1 = 0.9.
    rows_.next(kExpansion * (y * fkxtp_ - fkxtp_) + x);
  }

  void choked_rows() {
    const Layout& p = p_;
    if (!curve_ok(c_.nfl, c_.fl_knot, "FL CURVE")) return;
    const T fl = at(p.fl), flp = at(p.flp), m = at(p.m), ff = at(p.ff), fp = at(p.fp);
    // flp and m enter their rows squared, so these signs let a negative trial value give a
    // different residual from its positive twin.
    const double sflp = sign_of(value_of(flp)), sm = sign_of(value_of(m));
    rows_.next(fl - curvefit::spline_value(qr_int{-1}, c_.nfl, c_.fl_knot, cu_.fl_val, cu_.fl_slope, lift_));
    rows_.next(fl - (fl * kin_ / kLossScale * sc_ * c2_ + 1.0) * flp * flp * sflp);
    // The mixture critical pressure: the fraction-weighted sum of the stored constants ("PSIA").
    io::Inputs<typename Io::Policy> in(io_);
    const T pc_psia = startup::weighted_sum<T>(c_.n, c_.comps, in.at(p.in_comp, c_.n), startup::pc_of);
    T pc_mix(0.0);
    // The variable pc is held in the internal pressure unit, so the sum is converted from PSIA
    // before the comparison; the rows below convert all their pressures to PSIA again.
    units::convert(u_.psia, u_.p_int, pc_psia, pc_mix, *c_.ierr);
    rows_.next(at(p.pc) - pc_mix);
    const T pv = to_psia(at(p.pv)), pc = to_psia(at(p.pc)), p1 = to_psia(at(p.in_pres));
    const T ratio = (kFfOffset - ff) / kFfScale;
    // A vapour pressure at a quarter of the critical pressure gives a ratio of 0.5 and ff = 0.96 -
    // 0.14 = 0.82.
    rows_.next(pv - pc * (ratio * ratio));
    const T mf = m * fp;
    // m squared is the choked drop over the actual one. With flp = 0.9, p1 = 100, pv = 50, ff =
    // 0.8, fp = 1 and a drop of 75, the choked drop is 0.81 x 60 = 48.6 and m is 0.805. In the
    // flow row sqrt(dp) times m is then sqrt(48.6), independent of the drop.
    rows_.next(sm * c_.dpfac * at(p.dp) * (mf * mf) - flp * flp * sflp * (p1 - pv * ff));
    const qr_int h_row = rows_.skip(), v_row = rows_.skip();

    // The inlet at its temperature and the vapour pressure.
    if (has_water_) water_props(p.inlet.at.wcomp, p.in_temp, p.pv);
    // This call overwrites the outlet's records, so it has to come after the rows that read them.
    // The pressure position is pv, which ties that unknown to the flash below.
    props(0, c_.n, c_.comps, p.inlet.at.l.comp, p.inlet.at.v.comp, p.in_temp, p.pv);
    if (perr_ != 0) {
      property_failure(c_);
      return;
    }
    // The inlet's flow, temperature and composition are paired with the enthalpy and volume at pv,
    // and the two reserved rows serve those last two.
    flash(p.inlet, {p.in_mole, p.in_temp, p.pv_enth, p.pv_mvol, p.in_comp}, p.pv, h_row, v_row);
  }

  const Io& io_;
  const io::Work<Io>& w_;
  const Curves<Io>& cu_;
  const Call& c_;
  qr_int row_ = 0;
  io::Rows<Io> rows_;
  Units u_;
  qr_int first_ = 0, last_ = 0, perr_ = 0;
  Layout p_;
  bool has_water_ = false;
  io::Zeros<typename Io::Policy, 3> water_zeros_;
  // The span looks into water_zeros_, so that member must be declared first. Without free water in
  // the list its three words stay zero.
  std::span<T> water_ = water_zeros_.span();  // the free water's enthalpy, volume and K-value
  // Lift, inlet losses, (Cv / d^2)^2, inlet pressure in "PSIA" and Fk xTP of the valve rows.
  T lift_{0.0}, kin_{0.0}, c2_{0.0}, p1_{0.0}, fkxtp_{0.0};
  // A plain double even on the twin: the sign is a constant to the differentiation.
  double sc_ = 1.0;
};

}  // namespace

Call call_of(const char* model, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
             const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap, const double* cliq,
             const double* dutyfac, const double* dpfac, const double* size, const double* dexp, const double* dred,
             const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype, const qr_int* action,
             const double* cv_val, const double* cv_knot, const double* cv_slope, const double* xt_knot,
             const qr_int* nxt, const double* fl_knot, const qr_int* nfl, const qr_logical* fallback,
             qr_logical* monotone, const qr_int* gen_opt, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  // The members are filled by position, and many neighbours share a type, so a changed order in
  // Call would still compile and mix up values. Scalars are copied here while arrays, monotone and
  // ierr stay the caller's. A negative model length counts as 0.
  return Call{{model, static_cast<std::size_t>(model_len > 0 ? model_len : 0)},
              *nc,
              comps,
              thermo_opt,
              *phase,
              *nfw,
              *massfac,
              *volfac,
              *cvap,
              *cliq,
              *dutyfac,
              *dpfac,
              *size,
              *dexp,
              *dred,
              *fopt1,
              *fopt2,
              *vtype,
              *action,
              cv_val,
              cv_knot,
              cv_slope,
              xt_knot,
              *nxt,
              fl_knot,
              *nfl,
              *fallback,
              monotone,
              gen_opt,
              *msgunit,
              ierr};
}

void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Curves<io::Plain>& cu, const Call& c) {
  Body<io::Plain>(io, w, cu, c).run();
}
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Curves<io::Twin>& cu, const Call& c) {
  Body<io::Twin>(io, w, cu, c).run();
}

}  // namespace qrorb::valves

using namespace qrorb;
using namespace qrorb::valves;

// The macro picks the arguments up by name, so those names must match it. The curve values and
// slopes are not among them and travel in Curves, because the twin needs them on its own scalar
// type.
extern "C" QRORB_API void KAV_VALVERES(
    const char* model, const double* x, double* f, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
    const qr_int* phase, const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap,
    const double* cliq, const double* dutyfac, const double* dpfac, const void*, const double* size,
    const double* dexp, const double* dred, const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype,
    const qr_int* action, const double* cv_val, const double* cv_knot, const double* cv_slope, const double* xt_val,
    const double* xt_knot, const double* xt_slope, const qr_int* nxt, const double* fl_val, const double* fl_knot,
    const double* fl_slope, const qr_int* nfl, const qr_logical* fallback, qr_logical* monotone,
    const qr_int* gen_opt, double* tres1, double* tres2, double* fug1, double* fug2, double* kval, double* tderiv,
    const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const io::Work<io::Plain> w{{tres1, tres2, nullptr}, {fug1, fug2, nullptr}, kval, nullptr, tderiv};
  const Curves<io::Plain> cu{xt_val, xt_slope, fl_val, fl_slope};
  residuals(io::Plain{x, f}, w, cu, call_of(QRORB_VALVE_CALL_ARGS));
}

extern "C" void G_KAV_VALVERES(
    const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x, double* f,
    double* g_f, const qr_int* ldg_f, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap, const double* cliq,
    const double* dutyfac, const double* dpfac, const void*, const double* size, const double* dexp,
    const double* dred, const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype, const qr_int* action,
    const double* cv_val, const double* cv_knot, const double* cv_slope, const double* xt_val, const double* g_xt_val,
    const qr_int* ldg_xt_val, const double* xt_knot, const double* xt_slope, const double* g_xt_slope,
    const qr_int* ldg_xt_slope, const qr_int* nxt, const double* fl_val, const double* g_fl_val,
    const qr_int* ldg_fl_val, const double* fl_knot, const double* fl_slope, const double* g_fl_slope,
    const qr_int* ldg_fl_slope, const qr_int* nfl, const qr_logical* fallback, qr_logical* monotone,
    const qr_int* gen_opt, double* tres1, double* g_tres1, const qr_int* ldg_tres1, double* tres2, double* g_tres2,
    const qr_int* ldg_tres2, double* fug1, double* g_fug1, const qr_int* ldg_fug1, double* fug2, double* g_fug2,
    const qr_int* ldg_fug2, double* kval, double* g_kval, const qr_int* ldg_kval, double* tderiv, const void*,
    const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  twin::run(*g_p, [&] {
    const io::Work<io::Twin> w{{{tres1, g_tres1, *ldg_tres1}, {tres2, g_tres2, *ldg_tres2}, {}},
                               {{fug1, g_fug1, *ldg_fug1}, {fug2, g_fug2, *ldg_fug2}, {}},
                               {kval, g_kval, *ldg_kval},
                               {},
                               tderiv};
    // The arrays obtained from frame are read through cu inside residuals, so frame stays in scope
    // across that call.
    twin::Frame frame;
    // The curves' values and slopes with their (zero) derivative arrays.
    auto curve = [&](const double* v, const double* g, const qr_int* ld, qr_int n) -> const ad::Fwd* {
      // An empty curve becomes a null pointer. The rows check the point count before they read a
      // curve, so the null is not followed.
      return n > 0 ? frame.in(v, g, *ld, n).data() : nullptr;
    };
    const Curves<io::Twin> cu{curve(xt_val, g_xt_val, ldg_xt_val, *nxt),
                              curve(xt_slope, g_xt_slope, ldg_xt_slope, *nxt),
                              curve(fl_val, g_fl_val, ldg_fl_val, *nfl),
                              curve(fl_slope, g_fl_slope, ldg_fl_slope, *nfl)};
    residuals(io::Twin{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}}, w, cu, call_of(QRORB_VALVE_CALL_ARGS));
  });
}
