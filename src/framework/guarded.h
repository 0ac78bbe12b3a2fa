// Guarded scalar functions: the plain functions over the ordinary range, continued beyond
// fixed thresholds so that values stay finite at the far-off points a Newton solver visits.
//
// Each is a template on its scalar type: `double` for the base routine, ad::Fwd for its
// derivative twin. Branches test values; a continuation with a fixed slope carries exactly
// that slope into the derivatives (with_slope), so base and twin share one source.
#pragma once

#include <cmath>
#include <cstdint>

#include "framework/fwd.h"

namespace qrorb::guarded {

inline constexpr double kExpBound = 35.0;
inline constexpr double kExpAt35 = 1586013452313430.8;               // exp(35)
inline constexpr double kSlopeAbove35 = 1.586013575e15;              // not exp(35)
inline constexpr double kExpAtMinus35 = 6.305116760146989e-16;       // exp(-35)
inline constexpr double kSlopeBelowMinus35 = 6.305117315892082e-16;  // not exp(-35)
inline constexpr double kExpFloor = 1e-38;
inline constexpr double kLogFloor = 1e-6;
inline constexpr double kLnLogFloor = -13.815510557964274;        // ln(1e-6)
inline constexpr double kLog10LogFloor = -6.0;                    // log10(1e-6)
inline constexpr double kLogFloorOverE = 3.6787944117144235e-07;  // 1e-6 / e
inline constexpr double kSecondLogFloor = 1e-7;
inline constexpr double kLnSecondLogFloor = -16.11809565095832;  // ln(1e-7)
inline constexpr double kSqrtBand = 1e-30;
inline constexpr double kSqrtBandSlope = 4.999999801884567e-16;
inline constexpr double kSqrtBandOffset = 1e-15;  // sqrt(1e-30)
inline constexpr double kExp1Bound = 100.0;
inline constexpr double kExpAt100 = 2.6881171418161356e43;  // exp(100)
inline constexpr double kExp1Shift = 99.0;
inline constexpr double kEuler = 2.718281828459045;
inline constexpr double kLmtdTolerance = 1e-5;
inline constexpr double kLmtdStepFactor = 1e-7;

// fx as the value of a branch whose slope in x is `slope`.
inline double with_slope(double, double fx, double) { return fx; }
template <class W>
ad::Basic<W> with_slope(const ad::Basic<W>& x, double fx, double slope) {
  return ad::chain(x, fx, slope);
}

template <class T>
T dexp(const T& x) {
  const double xv = ad::value(x);
  if (xv > kExpBound) return with_slope(x, (xv - kExpBound) * kSlopeAbove35 + kExpAt35, kSlopeAbove35);
  if (xv < -kExpBound) {
    const double y = (xv + kExpBound) * kSlopeBelowMinus35 + kExpAtMinus35;
    if (y < 0.0) return T(kExpFloor);  // a constant: no derivative
    return with_slope(x, y, kSlopeBelowMinus35);
  }
  return exp(x);
}

template <class T>
T dexp1(const T& x) {
  const double xv = ad::value(x);
  if (xv > kExp1Bound) return with_slope(x, (xv - kExp1Shift) * kExpAt100, kExpAt100);
  return exp(x);
}

template <class T>
T dln(const T& x) {
  const double xv = ad::value(x);
  if (xv < kLogFloor) return with_slope(x, (xv - kLogFloor) / kLogFloor + kLnLogFloor, 1e6);
  return log(x);
}

template <class T>
T dlog(const T& x) {
  const double xv = ad::value(x);
  if (xv < kLogFloor) return with_slope(x, (xv - kLogFloor) / kLogFloor + kLog10LogFloor, 1e6);
  return log10(x);
}

template <class T>
T dlog1(const T& x, double floor) {
  const double xv = ad::value(x);
  if (xv < floor) return with_slope(x, std::log(floor) + (xv - floor) / floor, 1.0 / floor);
  return log(x);
}

template <class T>
T sln(const T& x) {
  if (ad::value(x) >= kLogFloor) return log(x);
  // exp(x / 1e-6) * (1e-6 / e) meets x in value and slope at 1e-6 and stays positive.
  const T u = exp(x / kLogFloor) * kLogFloorOverE;
  if (ad::value(u) >= kSecondLogFloor) return log(u);
  return (u - kSecondLogFloor) / kSecondLogFloor + kLnSecondLogFloor;
}

template <class T>
T dsqrt(const T& x) {
  const double xv = ad::value(x);
  if (std::fabs(xv) < kSqrtBand)
    return with_slope(x, (kSqrtBand + xv) * kSqrtBandSlope + kSqrtBandOffset, kSqrtBandSlope);
  if (xv <= -kSqrtBand) return -sqrt(-x);
  return sqrt(x);
}

// Smooth minimum and maximum with smoothing e (e = 0: the exact ones).
template <class T>
T dmin(const T& a, const T& b, double e) {
  const T s = sqrt((a - b) * (a - b) + e * e);
  return (a + b - s) / 2.0;
}
template <class T>
T dmax(const T& a, const T& b, double e) {
  const T s = sqrt((a - b) * (a - b) + e * e);
  return (a + b + s) / 2.0;
}

// Mode 1 with both differences and their gap at least the tolerance: the exact log-mean form.
inline bool lmtd_exact(std::int64_t mode, double d1, double d2) {
  return mode == 1 && d1 >= kLmtdTolerance && d2 >= kLmtdTolerance && std::fabs(d1 - d2) >= kLmtdTolerance;
}

// Log-mean temperature difference; mode 1 uses the exact form where it is well conditioned,
// everything else the cube-root mean ((cbrt(d1) + cbrt(d2)) / 2)^3.
template <class T>
T lmtd(std::int64_t mode, const T& d1, const T& d2) {
  if (lmtd_exact(mode, ad::value(d1), ad::value(d2))) return (d1 - d2) / log(d1 / d2);
  const T m = (cbrt(d1) + cbrt(d2)) / 2.0;
  return pow(m, 3.0);
}

// Signed power b^p, smoothed by an odd quadratic on [-t, t] when p < 1 (or p is not a number).
// Writes dydb and dydp (passive) when deriv is set.
template <class T>
T epow(const T& b, double p, double t, double* dydb, double* dydp, bool deriv) {
  const double bv = ad::value(b);
  T y;
  bool band = false;
  double c = 0.0, d = 0.0;
  if (p >= 1.0) {
    y = bv >= 0.0 ? T(pow(b, p)) : T(-pow(-b, p));
  } else if (bv > t) {
    y = pow(b, p);
  } else if (bv < -t) {
    y = -pow(-b, p);
  } else {
    band = true;
    c = (p - 1.0) * std::pow(t, p - 2.0);
    d = (2.0 - p) * std::pow(t, p - 1.0);
    y = b * (c * fabs(b) + d);
  }
  if (!deriv) return y;
  const double yv = ad::value(y);
  if (band) {
    *dydb = 2.0 * c * std::fabs(bv) + d;
    *dydp = yv * std::log(t);
  } else if (p >= 1.0 && bv == 0.0) {
    *dydb = 0.0;
    *dydp = 0.0;
  } else {
    *dydb = p * yv / bv;
    *dydp = yv * std::log(std::fabs(bv));
  }
  return y;
}

// Linear interpolation in a table of n points with strictly monotonic abscissas; beyond either
// end the first or last interval extrapolates. Table gives xv(j) (abscissa value), x(j), y(j).
// A one-point table gives its ordinate, an empty table 0. An interval whose two abscissas are
// equal (a table that is monotone but not strictly, as a zero tolerance leaves it) has no slope
// to interpolate on: it gives the mean of its two ordinates, with no slope in x, in place of a
// division by 0.
template <class T, class Table>
T linterp(std::int64_t n, const Table& tab, const T& x) {
  if (n < 1) return T(0.0);
  if (n == 1) return tab.y(1);
  std::int64_t i = 1;
  if (n > 2) {
    const double xv = ad::value(x);
    const double s = tab.xv(1) < tab.xv(n) ? 1.0 : -1.0;
    std::int64_t lo = 2, hi = n, j = n;
    for (;;) {
      if (lo == hi) {
        j = lo;
        break;
      }
      if (hi == lo + 1) {
        j = s * tab.xv(lo) >= s * xv ? lo : hi;
        break;
      }
      const std::int64_t mid = lo + (hi - lo) / 2;
      if (s * tab.xv(mid) >= s * xv)
        hi = mid;
      else
        lo = mid + 1;
    }
    i = j - 1;
  }
  const T x0 = tab.x(i), x1 = tab.x(i + 1), y0 = tab.y(i), y1 = tab.y(i + 1);
  if (tab.xv(i) == tab.xv(i + 1)) return (y0 + y1) / 2.0;
  return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// Plain arrays as a table (base routine).
struct ArrayTable {
  const double* xt;
  const double* yt;
  double xv(std::int64_t j) const { return xt[j - 1]; }
  double x(std::int64_t j) const { return xt[j - 1]; }
  double y(std::int64_t j) const { return yt[j - 1]; }
};

// Base-routine helpers that are not templates.
double pmax(double a, double b);
void pmaxdx(double a, double b, double* p, double* dp);
void lmtddx(std::int64_t mode, double d1, double d2, double* lm, double* dlm1, double* dlm2);

}  // namespace qrorb::guarded
