// The compressor's performance curves: head and efficiency (a value of the compressor map) and
// the surge flow, each for one COMPR_CURVE record. Templates on the scalar type: the twin is the
// instantiation on ad::Fwd (table data and the floors carry no derivative). KAV_COMPR_HEADCRV,
// KAV_COMPR_EFFCRV and KAV_COMPR_SURGECRV (compr_blocks.h) are their C routines.
#pragma once

#include "framework/guarded.h"
#include "framework/host_view.h"
#include "models/compressors/compr_curve_counts.h"
#include "models/compressors/compr_curve_tables.h"
#include "models/compressors/ratio_guards.h"

namespace qrorb::compr {

// Floors of the speed-ratio power (N / S_1)^e.
inline constexpr double kSpeedFloor = 0.000278;
inline constexpr double kSpeedRatioFloor = 1e-6;

// The operands of one curve evaluation. Coefficients: L blocks of K (head, efficiency) or one
// row (surge); speeds: the speed-line speeds S_1 ... S_L.
template <class T>
struct CurveInputs {
  const T* coef = nullptr;
  T q, m, n, d, mw, v;  // inlet volumetric flow, outlet mass flow, speed, diameter, MW, molar volume
  const T* speeds = nullptr;
  Int mode = 0;
  double c = 1.0;  // temperature factor of MODE 6
  T delta, theta;
};

inline bool corrected(Int mode) { return mode >= 3 && mode <= 6; }

// sqrt(theta) for MODE 3 to 5, sqrt(c theta) for MODE 6.
template <class T>
T root_theta(const CurveInputs<T>& in) {
  return in.mode == 6 ? guarded::dsqrt(in.c * in.theta) : guarded::dsqrt(in.theta);
}

template <class T>
T speed_ratio_power(const CurveInputs<T>& in, const T& e) {
  return guarded_ratio_power(in.n, in.speeds[0], e, kSpeedFloor, kSpeedRatioFloor);
}

// Linear interpolation at u over ascending speeds s_1..s_n with values y_1..y_n; beyond the ends
// along the line through the two end entries.
template <class T, class Y>
T bracketed(Int n, const T* s, Y&& y, const T& u) {
  const double uv = ad::value(u);
  Int a = 1, b = 2;
  if (uv > ad::value(s[0])) {
    a = n;
    for (Int i = 2; i <= n; ++i)
      if (uv <= ad::value(s[i - 1])) {
        a = i;
        break;
      }
    b = a - 1;
  }
  const T ya = y(a), yb = y(b);
  return ya + (u - s[a - 1]) * (ya - yb) / (s[a - 1] - s[b - 1]);
}

template <class T>
T cubic(const T* c, const T& x) {
  return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x;
}

// Head (is_head) or efficiency curve: 1 polynomial, 2 cubic per speed line, 3 table per speed
// line. Other forms, and a table that does not lie inside WKS_PLEX, leave the result untouched.
template <class T>
void line_curve_value(const CurveRecord& r, const CurveInputs<T>& in, bool is_head, T& y) {
  namespace cw = curve_word;
  const T* c = in.coef;
  if (r.form() == 1) {
    const T qn = in.q / in.n, q2 = in.q * in.q;
    y = c[0] + c[1] * in.n + c[2] * in.n * in.n + c[3] * in.q + c[4] * q2 + c[5] * qn + c[6] * qn * qn +
        c[7] * q2 * q2;
    return;
  }
  if (r.form() != 2 && r.form() != 3) return;
  const bool table = r.form() == 3;
  if (table && !curve_table_valid(r, false)) return;
  const Int flow = r[cw::kFlow], lines = r[cw::kLines], k = r[cw::kCoefficients];
  const bool scaled = r[cw::kScale] == 1;
  T x = in.q;
  if (flow == 2) x = in.q / (60.0 * in.n);
  if (flow == 3) x = in.q / (in.n * in.d * in.d * in.d);
  if (flow == 4) x = in.m;
  if (corrected(in.mode)) x = x * root_theta(in) / in.delta;
  auto line_value = [&](Int i) { return table ? table_cubic(table_line(r, i), x) : cubic(c + (i - 1) * k, x); };
  T value;
  if (lines == 1) {
    if (scaled && (flow == 1 || flow == 4)) x = x * in.speeds[0] / in.n;
    value = line_value(1);
    const Int result = r[cw::kResult];
    if (scaled && (!is_head || result == 1 || result == 3)) {
      const T e = table ? T(hostview::plex_real(table_line(r, 1).exponent)) : c[4];
      value = value * speed_ratio_power(in, e);
    }
  } else {
    T u = in.n;
    if (in.mode == 5 || in.mode == 6) u = in.n / root_theta(in);
    value = bracketed(lines, in.speeds, line_value, u);
  }
  if (is_head && r[cw::kResult] == 3 && (in.mode == 5 || in.mode == 6)) value = value * in.delta * root_theta(in);
  y = value;
}

// The surge flow. Table reads go through the bounds-checked view of WKS_PLEX.
template <class T>
void surge_value(const CurveRecord& r, const CurveInputs<T>& in, Int line_speeds, T& y) {
  namespace cw = curve_word;
  const T* c = in.coef;
  const Int form = r.form(), ncoef = r[cw::kCoefficients], h = r[cw::kTable];
  T u = in.n;
  if (form == 3 && (in.mode == 5 || in.mode == 6)) u = in.n / root_theta(in);
  if (form == 1) y = c[0] + c[1] * in.n + c[2] * in.n * in.n;
  if ((form == 2 || form == 3) && !curve_table_valid(r, true)) return;
  if (form == 2) {
    y = ncoef == 1 ? c[0] : T(hostview::plex_real(hostview::plex_int(h)));
    if (r[cw::kScale] == 1) y = y * speed_ratio_power(in, T(1.0));
  }
  if (form == 3) {
    const Int first = hostview::plex_int(h);
    const Int n = ncoef >= 1 ? ncoef : hostview::plex_int(h + 1);
    const Int points = n < line_speeds ? n : line_speeds;  // never past the speeds placed
    if (points >= 2)
      y = bracketed(
          points, in.speeds, [&](Int i) { return ncoef >= 1 ? c[i - 1] : T(hostview::plex_real(first + i - 1)); }, u);
  }
  const Int flow = r[cw::kFlow];
  if (flow == 2) y = y * 60.0 * u;
  if (flow == 3) y = y * u * in.d * in.d * in.d;
  if (flow == 4) {
    y = y * in.v / in.mw;
    if (corrected(in.mode)) y = y * in.delta / root_theta(in);
  }
}

}  // namespace qrorb::compr
