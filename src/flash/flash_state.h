// The phase state of a flash block: which phases are present and which variable the effective
// vapour and free-water fractions take. Decided from values only, once, for the residuals, their
// derivative twin and the hand-coded Jacobian alike; the derivatives of the rows then follow the
// form chosen.
#pragma once

#include <cmath>

#include "flash/flash_block.h"
#include "framework/fwd.h"

namespace qrorb::flash {

struct PhaseState {
  enum class Vapour { kVfrac, kMvapf, kZero, kOne };
  Vapour ve = Vapour::kVfrac;  // source of the effective vapour fraction
  bool we_is_wfrac = false;    // effective free-water fraction WFRAC (else 0)
  double wx = 0.0;             // free-water estimate (selects the form of the water equilibrium row)
  bool vapour_absent = false;
  bool liquid_absent = false;  // hydrocarbon liquid absent
};

namespace detail {

// Water ratio r_w and the cap VFMAX of the vapour fraction. has_cap is false when the cap's
// quotient cannot be formed (1 - r_w = 0 with z(w) >= r_w): no liquid-absent decision is then made
// from it.
struct Cap {
  double rw = 0.0;
  double vfmax = 1.0;
  bool has_cap = true;
};

inline Cap water_cap(bool free_water, bool fw_vle, double wkval, double vfugc_w, double z_w) {
  Cap c;
  if (!free_water) return c;
  c.rw = std::fabs(wkval);
  if (fw_vle && vfugc_w != 0.0) c.rw /= vfugc_w;
  if (z_w >= c.rw) {
    if (1.0 - c.rw == 0.0)
      c.has_cap = false;
    else
      c.vfmax = (1.0 - z_w) / (1.0 - c.rw);
  }
  return c;
}

// Free-water estimate at the trial fraction v (m = min(VFMAX, v)); s_w >= 1 gives -1.
inline double water_estimate(bool water_in_liq, double z_w, double rw, double sw, double vfmax, double v) {
  const double m = vfmax < v ? vfmax : v;
  if (water_in_liq) {
    if (sw >= 1.0) return -1.0;
    if (v < 0.0) return (z_w - sw) / (1.0 - sw);
    return (z_w + m * (sw - rw) - sw) / (1.0 - sw);
  }
  return v < 0.0 ? z_w : z_w - m * rw;
}

inline bool finite(double x) { return std::isfinite(x); }

}  // namespace detail

// Case B: the state straight from VFRAC and WFRAC against the cap.
inline PhaseState state_without_step(bool free_water, double vfrac, double wfrac, const detail::Cap& cap) {
  PhaseState s;
  if (free_water) {
    s.we_is_wfrac = !(wfrac < 0.0);
    s.wx = s.we_is_wfrac ? wfrac : 0.0;
  }
  if (vfrac < 0.0) {
    s.vapour_absent = true;
    s.ve = PhaseState::Vapour::kZero;
  } else if (cap.has_cap && vfrac > cap.vfmax) {
    s.liquid_absent = true;
    s.ve = cap.vfmax == 1.0 ? PhaseState::Vapour::kOne : PhaseState::Vapour::kMvapf;
  }
  return s;
}

// Case A: one Newton step of the phase-split equation from the clipped fraction decides the
// absent phases. A step that cannot be formed (a zero divisor or a non-finite sum) decides
// nothing: the caller then takes case B.
template <class T>
bool state_with_step(const Block<T>& b, const Range& r, const detail::Cap& cap, PhaseState& out) {
  using ad::value;
  const Int nc = b.nc, first = r.first, last = r.last, w = b.water;
  const bool fw = b.free_water();
  auto z = [&](Int i) { return value(Block<T>::at(b.feed_comp, i)); };
  const double e = b.murphree ? value(*b.feff) : 1.0;
  const double vfrac = value(*b.vfrac), vfmax = cap.vfmax, rw = cap.rw;

  const double vc = vfrac < -0.05 ? -0.05 : (vfrac > vfmax + 0.05 ? vfmax + 0.05 : vfrac + 1e-15);
  double sw = 0.0, wx = 0.0;
  if (fw) {
    if (b.water_in_liq) {
      // A liquid coefficient of 0 makes the ratio unbounded, so s_w >= 1 and the estimate is -1;
      // only 0/0 has no ratio at all.
      const double lphi_w = value(Block<T>::at(b.lphi_calc, w));
      const double top = rw * value(Block<T>::at(b.vphi_calc, w));
      if (lphi_w == 0.0 && top == 0.0) return false;
      sw = lphi_w == 0.0 ? HUGE_VAL : std::fabs(top / lphi_w);
    }
    wx = detail::water_estimate(b.water_in_liq, z(w), rw, sw, vfmax, vc);
    if (wx <= 0.0) wx = 0.0;
  }

  // k(i), or false when VPHI_CALC(i) is 0.
  auto kval = [&](Int i, double& k) {
    const double vphi = value(Block<T>::at(b.vphi_calc, i));
    if (vphi == 0.0) return false;
    k = (1.0 - value(Block<T>::at(b.lphi_calc, i)) / vphi) * e;
    return true;
  };
  double g = 0.0, gp = 0.0;
  if (vc != 0.0) {
    for (Int i = 1; i <= first - 1; ++i) {
      g -= z(i) / vc;
      gp += z(i) / (vc * vc);
    }
  }
  for (Int i = first; i <= last; ++i) {
    double k;
    if (!kval(i, k)) return false;
    const double den = 1.0 - wx - vc * k;
    if (den == 0.0) return false;
    const double d = 1.0 / den, t = z(i) * k * d;
    g += t;
    gp += k * t * d;
  }
  if (fw) {
    double kw;
    if (!kval(w, kw)) return false;
    const double dw = 1.0 / (1.0 - wx - vc * kw);  // its divisor was checked in the loop above
    if (b.water_in_liq) {
      g -= kw * wx * dw;
      gp -= kw * dw * kw * wx * dw;
    } else {
      g -= kw * z(w) * dw;
      gp -= kw * dw * kw * z(w) * dw;
      if (vc == 0.0) return false;
      if (z(w) / vc > rw) {
        g -= rw;
      } else {
        g -= z(w) / vc;
        gp += z(w) / (vc * vc);
      }
    }
  }
  if (1.0 - vc - wx != 0.0) {
    const double q = 1.0 / (1.0 - vc - wx);
    for (Int i = last + 1; i <= nc; ++i) {
      g += z(i) * q;
      gp += z(i) * q * q;
    }
  }
  const double step = gp == 0.0 ? 0.0 : g / gp;
  if (!detail::finite(g) || !detail::finite(gp) || !detail::finite(step)) return false;
  const double vn = vc - step;

  double sl = 0.0, sh = 0.0;
  for (Int i = 1; i <= first - 1; ++i) sl += z(i);
  for (Int i = last + 1; i <= nc; ++i) sh += z(i);

  PhaseState s;
  if (vn < 0.0 && vc < 0.0 && std::fabs(sl) < 1e-10) {
    s.vapour_absent = true;
    s.ve = PhaseState::Vapour::kZero;
  } else if (vn > vfmax && vc > vfmax && std::fabs(sh) < 1e-10) {
    s.liquid_absent = true;
    s.ve = vfmax == 1.0 ? PhaseState::Vapour::kOne : PhaseState::Vapour::kMvapf;
  }
  if (fw) {
    s.wx = detail::water_estimate(b.water_in_liq, z(w), rw, sw, vfmax, vn);
    const double wfrac = value(*b.wfrac);
    s.we_is_wfrac = !(s.wx <= 0.0 && wfrac <= 0.0);
    if (!s.we_is_wfrac) s.wx = 0.0;
  }
  out = s;
  return true;
}

// The phase state of one call (after the range check).
template <class T>
PhaseState decide(const Block<T>& b, const Range& r) {
  using ad::value;
  const bool fw = b.free_water();
  const detail::Cap cap = fw ? detail::water_cap(true, b.fw_vle, value(*b.wkval_calc),
                                                 value(Block<T>::at(b.vfugc, b.water)),
                                                 value(Block<T>::at(b.feed_comp, b.water)))
                             : detail::Cap{};
  PhaseState s;
  if (b.lookahead && b.nc > 1 && cap.has_cap && state_with_step(b, r, cap, s)) return s;
  return state_without_step(fw, value(*b.vfrac), fw ? value(*b.wfrac) : 0.0, cap);
}

}  // namespace qrorb::flash
