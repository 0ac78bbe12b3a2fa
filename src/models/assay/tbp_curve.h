// True-boiling-point curve of a stream (entry points KAV_TBP and KAV_TBPPNT).
//
// Each component is a cut that boils at its normal boiling point; taken in boiling order, the
// components (those within the merging tolerance of a point's temperature joined into it) give a
// stepwise curve, read by linear interpolation between the middles of its points. Assay methods
// 2 and 3 then replace each temperature by the inverse of a least-squares polynomial in the
// reduced temperature x = T / 519.67 fitted to the transformed fraction
// z(f) = ln f - ln 0.5 (f <= 0.5), ln 0.5 - ln(1 - f) (f > 0.5): method 2 once per requested
// percentage over the points in a window around it, method 3 once over fifteen points resampled
// evenly in z.
//
// Written once on the scalar type: `double` for the entry points and the forward-mode type for
// their derivative twins, which take every decision on values and so follow the base's branches
// (at a threshold the derivative is the one-sided derivative of the branch taken).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/fwd.h"
#include "framework/guarded.h"
#include "framework/saved_state.h"
#include "framework/svd_fit.h"

namespace qrorb::assay {

inline constexpr double kReducedUnit = 519.67;  // R; 60 F, the unit of the reduced temperature
inline constexpr double kPresent = 1e-8;        // a basis amount or fraction above it counts
inline constexpr double kEmptyStream = 1e-10;   // a total basis amount below it is no stream
inline constexpr std::int64_t kResampled = 15;  // points of method 3
inline constexpr double kFitTolerance = 1e-5;   // relative singular-value cut-off of the fits
inline constexpr double kNewtonResidual = 1e-12;
inline constexpr std::int64_t kQuietNewtonSteps = 30;  // steps before each further one is reported
inline constexpr std::int64_t kMaxNewtonSteps = 100;   // the iteration ends here in any case

// The ERROR box of a failed refinement ("ERR" unit, fetched for each box).
void report_refinement_failure();

// Component data of a curve call (all passive).
struct TbpComponents {
  std::int64_t count;         // N
  const double* mw;           // molecular weights
  const double* tb;           // normal boiling points, R
  const double* density;      // liquid densities, read on volume basis only
  const std::int64_t* order;  // component numbers by ascending boiling point
  std::int64_t left_out;      // a component number; outside 1..N leaves none out
  std::int64_t basis;         // 1 volume, 2 weight
  double tolerance;           // boiling-point difference up to which a component joins a point, R
};

// The requested percentages and the refinement's settings (all passive).
struct TbpRequest {
  const double* pct;    // requested distilled percentages
  std::int64_t count;   // M
  const double* ends;   // IP and FP, percent
  std::int64_t method;  // 2: windows; 3: fifteen resampled points; otherwise linear only
  std::int64_t order;   // polynomial order of the fits
  double window;        // initial window width of method 2
};

// The points' temperatures and transformed fractions, and the fit's arrays.
template <class T>
struct TbpPoints {
  T* z;             // transformed fractions (max(N, 15))
  T* g;             // point temperatures, reduced in place by the refinement (max(N, 15))
  double* weights;  // fit weights (max(N, 15))
  T* coef;          // fit coefficients (np)
  T* u;             // design matrix, rows x np
  T* v;             // np x np
  T* work;          // max(4 np + rows, 15); may be the caller's point-fraction array
  std::int64_t rows;
  std::int64_t np;
};

// What the routines keep between calls, each instantiation its own.
struct CurveSaved {
  std::int64_t points = 0;         // n
  std::int64_t first_present = 0;  // p1, a position in the boiling order
};
struct RefineSaved {
  std::int64_t terms = 0;       // m, lowered as trailing coefficients vanish
  std::int64_t fit_status = 0;  // errors the last fit counted
  double chisq = 0.0;           // preset to 1 before each fit: no chi-square is formed
};

template <class T>
CurveSaved& curve_saved() {
  static saved::Saved<CurveSaved> state;
  return state.value();
}
template <class T>
RefineSaved& refine_saved() {
  static saved::Saved<RefineSaved> state;
  return state.value();
}

namespace tbp_detail {

// A requested percentage clamped to [IP, FP] (IP wins when the two cross).
inline double clamped(double p, double ip, double fp) { return ip >= p ? ip : std::min(fp, p); }

template <class T>
T transformed(const T& f, double ln_half) {
  if (ad::value(f) <= 0.5) return guarded::dln(f) - ln_half;
  return ln_half - guarded::dln(1.0 - f);
}

// The q-th of the fifteen evenly spaced abscissae on [-r, r].
inline double resampled_z(std::int64_t q, double r) { return -r + static_cast<double>(q - 1) * (2.0 * r) / 14.0; }

// The window can still grow: a width of 0 or one that is no longer finite stays as it is.
inline bool can_widen(double w) { return std::isfinite(w) && w != 0.0; }

// Method 2: weight 1 for the points whose z lies in a window around zp, widened by 1.2 until it
// holds at least `terms` points.
template <class T>
void choose_window(double zp, double extent, double w, const T* z, std::int64_t n, double* weights,
                   std::int64_t terms) {
  for (;;) {
    const double shift = zp * (w - 1.0 + 1.0 / w) / (2.0 * extent);
    const double half_width = (1.0 + w - 1.0 / w) / 2.0;
    const double lo = zp + shift - half_width, hi = zp + shift + half_width;
    std::int64_t count = 0;
    for (std::int64_t j = 0; j < n; ++j) {
      const double zj = ad::value(z[j]);
      const bool inside = lo <= zj && zj <= hi;
      weights[j] = inside ? 1.0 : 0.0;
      if (inside) ++count;
    }
    w *= 1.2;
    if (count >= terms || !can_widen(w)) return;
  }
}

// The weighted fit of `terms` coefficients to the first ndata points; false when it was refused.
template <class T>
bool fit(const TbpPoints<T>& pt, std::int64_t ndata, std::int64_t terms, RefineSaved& st) {
  st.fit_status = 0;
  st.chisq = 1.0;
  // Slices of the work array: singular values, basis values, weighted data (the decomposition's
  // work), a slice the fit does not use, the second work vector.
  const std::int64_t np = std::max<std::int64_t>(pt.np, 0), rows = std::max<std::int64_t>(pt.rows, 0);
  T* w = pt.work;
  curvefit::svd_fit(static_cast<const T*>(pt.g), static_cast<const T*>(pt.z), static_cast<const double*>(pt.weights),
                    ndata, pt.coef, terms, pt.u, pt.v, w, w + np, w + 2 * np, w + 3 * np + rows,
                    curvefit::FitLimits{pt.rows, pt.np}, kFitTolerance, st.chisq, st.fit_status);
  return st.fit_status == 0;
}

// Method 3: the points replaced by fifteen, evenly spaced in z on [-(1 + extent), 1 + extent],
// their reduced temperatures interpolated (or extrapolated on the end intervals) linearly in z.
// The temperatures are gathered in the work array while the old points are still read.
template <class T>
void resample(const TbpPoints<T>& pt, std::int64_t n, double extent) {
  const double r = 1.0 + extent;
  std::int64_t k = 1;
  auto z = [&](std::int64_t j) -> const T& { return pt.z[j - 1]; };
  auto g = [&](std::int64_t j) -> const T& { return pt.g[j - 1]; };
  for (std::int64_t q = 1; q <= kResampled; ++q) {
    const double zq = resampled_z(q, r);
    while (k + 1 < n && zq > ad::value(z(k + 1))) ++k;
    pt.work[q - 1] = g(k) + (g(k + 1) - g(k)) * (zq - z(k)) / (z(k + 1) - z(k));
  }
  for (std::int64_t q = 1; q <= kResampled; ++q) {
    pt.g[q - 1] = pt.work[q - 1];
    pt.z[q - 1] = resampled_z(q, r);
    pt.weights[q - 1] = 1.0;
  }
}

// The fitted polynomial's root near the linear temperature t (R), with `terms` >= 4: Newton's
// method in x from t / 519.67, ending after the first step whose residual (signed, so a negative
// one of any size too) is at most 1e-12. Steps after the 30th are reported, and a zero slope ends
// it; 100 steps end it in any case.
template <class T>
T newton_root(const T& t, const T* coef, std::int64_t terms, double zp, T* basis, std::int64_t& ierr) {
  T x = t / kReducedUnit;
  for (std::int64_t step = 1;; ++step) {
    curvefit::polynomial_basis(x, basis, terms);
    T residual(0.0);
    for (std::int64_t i = 1; i <= terms; ++i) residual += coef[i - 1] * basis[i - 1];
    residual -= zp;
    T slope(0.0);
    for (std::int64_t i = 2; i <= terms; ++i) slope += static_cast<double>(i - 1) * coef[i - 1] * basis[i - 2];
    if (ad::value(slope) == 0.0) {
      report_refinement_failure();
      ++ierr;
      break;
    }
    x = x - residual / slope;
    if (step > kQuietNewtonSteps) {
      report_refinement_failure();
      ++ierr;
    }
    if (ad::value(residual) <= kNewtonResidual || step >= kMaxNewtonSteps) break;
  }
  return kReducedUnit * x;
}

}  // namespace tbp_detail

// KAV_TBPPNT: replaces the linear temperatures by the fitted ones. Each failure writes the box
// and counts one error: a refused fit (the evaluation then takes the coefficients as they stand,
// unless there are fewer of them than terms: then the linear temperatures stay), method 3 with
// fewer than two points and a polynomial of one term (the linear temperatures stay; one box for
// the call), and a slow or flat Newton iteration.
template <class T>
void tbp_refine(T* temps, const TbpRequest& r, const T* cum, std::int64_t n, const TbpPoints<T>& pt,
                std::int64_t& ierr) {
  using namespace tbp_detail;
  RefineSaved& st = refine_saved<T>();
  const double ln_half = guarded::dln(0.5);
  const double ip = r.ends[0], fp = r.ends[1];
  // |z| of every clamped percentage stays below this extent.
  const double extent = ip <= 100.0 - fp ? -guarded::dln(ip / 100.0) : -guarded::dln(1.0 - fp / 100.0);

  for (std::int64_t j = 0; j < n; ++j) {
    pt.z[j] = transformed(cum[j], ln_half);
    pt.g[j] = pt.g[j] / kReducedUnit;
  }
  st.terms = r.order < n ? r.order + 1 : n;
  std::int64_t& m = st.terms;

  if (r.method == 3) {
    if (n < 2) {  // no interval to resample on
      report_refinement_failure();
      ++ierr;
      return;
    }
    resample(pt, n, extent);
    if (!fit(pt, kResampled, m, st)) {
      report_refinement_failure();
      ++ierr;
    }
  }

  bool single_term_reported = false;
  for (std::int64_t l = 0; l < r.count; ++l) {
    const double p = clamped(r.pct[l], ip, fp);
    const double zp = p > 50.0 ? ln_half - guarded::dln((100.0 - p) / 100.0) : guarded::dln(p / 100.0) - ln_half;
    if (r.method == 2) {
      choose_window(zp, extent, r.window, pt.z, n, pt.weights, m);
      if (!fit(pt, n, m, st)) {
        report_refinement_failure();
        ++ierr;
      }
    }

    // Trailing zero coefficients are dropped, down to one term; the count stays lowered.
    while (m > 1 && m <= pt.np && ad::value(pt.coef[m - 1]) == 0.0) --m;
    if (m > pt.np) continue;  // a refused fit of more terms than there are coefficients
    if (m <= 1) {             // a constant has no inverse
      if (!single_term_reported) {
        report_refinement_failure();
        ++ierr;
        single_term_reported = true;
      }
      continue;
    }
    const T* a = pt.coef;
    if (m == 3) {
      // Of the two roots, the one nearer the linear temperature (r2 on a tie).
      const T disc = a[1] * a[1] - 4.0 * a[2] * (a[0] - zp);
      const T root = guarded::dsqrt(disc);
      const T r1 = kReducedUnit * (root - a[1]) / (2.0 * a[2]);
      const T r2 = kReducedUnit * (-a[1] - root) / (2.0 * a[2]);
      const double t = ad::value(temps[l]);
      temps[l] = std::fabs(ad::value(r2) - t) > std::fabs(ad::value(r1) - t) ? r1 : r2;
    } else if (m == 2) {
      temps[l] = kReducedUnit * (zp - a[0]) / a[1];
    } else {
      temps[l] = newton_root(temps[l], a, m, zp, pt.work, ierr);
    }
  }
}

// KAV_TBP: the basis amounts, the points (fractions e, cumulative fractions d at their middles)
// and the temperatures at the requested percentages. No component, a basis other than 1 and 2,
// a boiling order with an entry outside 1..N, or a total basis amount below 1e-10 in size count
// one error and write nothing further.
template <class T>
void tbp_curve(const TbpComponents& c, const T* amount, T* basis_amount, const TbpRequest& r, T* temps, T* cum,
               T* frac, const TbpPoints<T>& pt, std::int64_t& ierr) {
  const std::int64_t nc = c.count;
  if (nc < 1 || (c.basis != 1 && c.basis != 2) ||
      std::any_of(c.order, c.order + nc, [nc](std::int64_t i) { return i < 1 || i > nc; })) {
    ++ierr;
    return;
  }
  auto at = [&](std::int64_t k) { return c.order[k - 1]; };  // the component at position k
  auto a = [&](std::int64_t i) -> T& { return basis_amount[i - 1]; };
  auto e = [&](std::int64_t j) -> T& { return frac[j - 1]; };
  auto d = [&](std::int64_t j) -> T& { return cum[j - 1]; };
  auto g = [&](std::int64_t j) -> T& { return pt.g[j - 1]; };
  auto tb = [&](std::int64_t i) { return c.tb[i - 1]; };

  T sum(0.0);
  for (std::int64_t i = 1; i <= nc; ++i) {
    if (i == c.left_out)
      a(i) = 0.0;
    else if (c.basis == 1)
      a(i) = amount[i - 1] * c.mw[i - 1] / c.density[i - 1];
    else
      a(i) = amount[i - 1] * c.mw[i - 1];
    sum += a(i);
  }
  if (std::fabs(ad::value(sum)) < kEmptyStream) {
    ++ierr;
    return;
  }

  CurveSaved& st = curve_saved<T>();
  st.first_present = nc;
  for (std::int64_t k = 1; k <= nc; ++k)
    if (ad::value(a(at(k))) >= kPresent) {
      st.first_present = k;
      break;
    }
  const std::int64_t p1 = st.first_present;

  // Points: a component more than the tolerance above the current point's temperature starts
  // the next; one practically absent (from the first present position on) raises the curve only
  // by its own tiny share.
  std::int64_t& n = st.points;
  n = 1;
  g(1) = tb(at(1));
  e(1) = a(at(1)) / sum;
  double reference = tb(at(1));
  for (std::int64_t k = 2; k <= nc; ++k) {
    const std::int64_t i = at(k);
    if (tb(i) - reference > c.tolerance) {
      ++n;
      if (k >= p1 && ad::value(a(i)) <= kPresent)
        g(n) = g(n - 1) + tb(i) * a(i);
      else
        g(n) = tb(i);
      e(n) = a(i) / sum;
      reference = ad::value(g(n));
    } else {
      e(n) += a(i) / sum;
    }
  }

  // Cumulative fractions at the middles, the half-steps taken between present points.
  d(1) = e(1) / 2.0;
  std::int64_t last_present = 1;
  for (std::int64_t j = 2; j <= n; ++j) {
    if (ad::value(e(j)) > kPresent) {
      d(j) = d(j - 1) + (e(last_present) + e(j)) / 2.0;
      last_present = j;
    } else {
      d(j) = d(j - 1) + e(j);
    }
  }

  // The initial-point temperature: the mean boiling point of positions 1..p1.
  T num(0.0), den(0.0);
  for (std::int64_t k = 1; k <= p1; ++k) {
    num += a(at(k)) * tb(at(k));
    den += a(at(k));
  }
  const T t0 = den != 0.0 ? T(num / den) : num;

  const double ip = r.ends[0] / 100.0, fp = r.ends[1] / 100.0;
  std::int64_t k = 1;  // carried from one percentage to the next
  for (std::int64_t l = 0; l < r.count; ++l) {
    const double x = tbp_detail::clamped(r.pct[l] / 100.0, ip, fp);
    while (k < n && x > ad::value(d(k + 1))) ++k;
    if (k == n)
      temps[l] = g(n);
    else if (k <= p1)
      temps[l] = t0;
    else
      temps[l] = g(k) + (g(k + 1) - g(k)) * (x - d(k)) / (d(k + 1) - d(k));
  }

  if (r.method == 2 || r.method == 3) tbp_refine(temps, r, static_cast<const T*>(cum), n, pt, ierr);
}

}  // namespace qrorb::assay
