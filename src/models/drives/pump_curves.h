// The pump's performance curves, written once on the scalar type: the base routines (KAV_PUMPEFF,
// KAV_PUMPHD, KAV_PUMPEFF2, KAV_PUMPHD2) run them on double, their twins and the pump's residual
// twin on the forward-mode type.
//
// A curve form below 0 is a spline table of |form| points (knots X, values F, slopes D), 1 a cubic
// with coefficients C(1..4), 0 no curve (value 0); anything else, and a spline table of fewer than
// two points or with knots not strictly rising, writes its box, counts one error and gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "framework/curve_fit_spline.h"
#include "framework/fwd.h"
#include "models/drives/corrupted_data_box.h"
#include "qrorb/export.h"

namespace qrorb::drives::pump {

// What a curve routine is told besides its numbers: its form, what it evaluates ("efficiency",
// "head"), the model name for its boxes, the units the boxes go to (the first only when
// `both_units`) and the error counter.
struct CurveCall {
  qr_int form = 0;
  const char* what = "efficiency";
  std::string_view model;
  qr_int lun1 = 0, lun2 = 0;
  bool both_units = true;
  qr_int* ierr = nullptr;
};

// Whether a spline table of n points has strictly rising knots (NaN knots never rise).
inline bool rising_knots(qr_int n, const double* x) {
  if (n < 2) return false;
  for (qr_int i = 1; i < n; ++i)
    if (!(x[i] > x[i - 1])) return false;
  return true;
}

void refuse(const CurveCall& c, const char* thing);

// What a curve routine refuses of a form and its spline's knots (X of the |form| points the form
// reads): "form" for a code outside below 0, 0 and 1, "table" for a spline of fewer than two points
// or with knots not strictly rising; nullptr when it takes them. A host checks a configuration
// with it before the first call, with the points its table holds (more read than held: "table").
inline const char* curve_fault(qr_int form, const double* X) {
  if (form == std::numeric_limits<qr_int>::min()) return "table";  // no table holds -form points
  if (form < 0) return rising_knots(-form, X) ? nullptr : "table";
  return form == 0 || form == 1 ? nullptr : "form";
}
inline const char* curve_fault(qr_int form, const double* X, qr_int held) {
  // A form below -held reads points the table does not hold (written so that no form overflows).
  if (form < 0 && form < -held) return "table";
  return curve_fault(form, X);
}

// The curve at x: nested cubic (the single-speed routines) or term by term (the affinity
// routines, as their derivative code forms it).
template <class T>
T curve_value(const CurveCall& c, const T* C, const T* F, const double* X, const T* D, const T& x,
              bool term_by_term) {
  if (const char* fault = curve_fault(c.form, X)) {
    refuse(c, fault);
    return T(0.0);
  }
  if (c.form < 0) return curvefit::spline_value(std::int64_t{-1}, -c.form, X, F, D, x);
  if (c.form == 1) {
    if (term_by_term) return C[0] + C[1] * x + C[2] * (x * x) + C[3] * (x * x * x);
    return ((C[3] * x + C[2]) * x + C[1]) * x + C[0];
  }
  return T(0.0);
}

// The affinity factor r^e. Its derivatives: both 0 at r = 0; e r^(e-1) by r; r^e ln r by e for
// r > 0 and 0 for r < 0 (no real derivative there).
inline double affinity(double r, double e) { return std::pow(r, e); }
inline ad::Fwd affinity(const ad::Fwd& r, const ad::Fwd& e) {
  const double y = std::pow(r.v, e.v);
  ad::Fwd out(y, ad::Fwd::Unset{});
  const double by_r = r.v == 0.0 ? 0.0 : e.v * std::pow(r.v, e.v - 1.0);
  const double by_e = r.v > 0.0 ? y * std::log(r.v) : 0.0;
  for (int i = 0; i < ad::width(); ++i) {
    double d = 0.0;
    if (r.d[i] != 0.0) d += by_r * r.d[i];
    if (e.d[i] != 0.0) d += by_e * e.d[i];
    out.d[i] = d;
  }
  return out;
}

// KAV_PUMPEFF: c(Q/N).
template <class T>
T efficiency(const CurveCall& c, const T* C, const T* F, const double* X, const T* D, const T& q, const T& n) {
  return curve_value(c, C, F, X, D, T(q / n), false);
}

// KAV_PUMPHD: c(Q/N) N N S S.
template <class T>
T head(const CurveCall& c, const T* C, const T* F, const double* X, const T* D, const T& q, const T& n, const T& s) {
  const T h = curve_value(c, C, F, X, D, T(q / n), false);
  return h * n * n * s * s;
}

// KAV_PUMPEFF2 and KAV_PUMPHD2: r^EXPO c(xr), xr = Q NREF SREF / (N S), r = N S / (NREF SREF).
template <class T>
T affinity_curve(const CurveCall& c, const T* C, const T* F, const double* X, const T* D, const T& q, const T& n,
                 const T& nref, const T& s, const T& sref, const T& expo) {
  const T xr = ((q * nref) * sref) / (n * s);
  const T r = (n * s) / (nref * sref);
  const T v = curve_value(c, C, F, X, D, xr, true);
  return affinity(r, expo) * v;
}

}  // namespace qrorb::drives::pump
