// The curve-fit twins through the model harness: the spline evaluation as a model of its table's
// values and slopes and the evaluation point, the piecewise cubic as a model of its point.
#include <gtest/gtest.h>

#include <vector>

#include "qrorb/curvefit.h"
#include "qrorb/jacobian.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

// Spline knots; the model's variables are F(1..4), D(1..4) and the point XX.
const std::vector<double> kKnots = {0.0, 10.0, 30.0, 60.0};
constexpr Int kKnotCount = 4;

// IV is the interval search's mode: -1 as callers pass it, 0 the other mode; outside the table
// both continue the end knots' lines.
RoutineModel spline(Int iv) {
  RoutineModel m;
  m.name = iv < 0 ? "TG01BD_SEARCH_M1" : "TG01BD_SEARCH_0";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = 2 * kKnotCount + 1;
    neq = 1;
    nnz = nvar;
  };
  m.residuals = [iv](const double* x, double* f, Int&) {
    f[0] = KAV_TG01BD(&iv, &kKnotCount, kKnots.data(), x, x + kKnotCount, x + 2 * kKnotCount);
  };
  m.twin = [iv](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int, Int&) {
    const double* g_f_in = g_x;
    const double* g_d = g_x + kKnotCount * ldx;
    const double* g_xx = g_x + 2 * kKnotCount * ldx;
    const double y = G_KAV_TG01BD(&g_p, &iv, &kKnotCount, kKnots.data(), x, g_f_in, &ldx, x + kKnotCount, g_d, &ldx,
                                  x + 2 * kKnotCount, g_xx, &ldx, g_f);
    if (g_p <= KAV_MAXGROUP()) f[0] = y;  // above the limit the run stops and nothing is stored
  };
  return m;
}

// Three intervals of cubic coefficients (in the interval's own variable from 0 to 1).
const std::vector<double> kCubicKnots = {1.0, 2.0, 4.0, 7.0};
const std::vector<double> kCubicCoefficients = {1.0, 2.0, 3.0, 4.0, -5.0, 1.0, 0.5, -2.0, 10.0, -1.0, 0.0, 3.0};

RoutineModel piecewise_cubic() {
  RoutineModel m;
  m.name = "PWCUBIC";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) { nvar = neq = nnz = 1; };
  m.residuals = [](const double* x, double* f, Int&) {
    const Int n = static_cast<Int>(kCubicKnots.size());
    KAV_PWCUBIC(&n, kCubicKnots.data(), kCubicCoefficients.data(), x, f);
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    const Int n = static_cast<Int>(kCubicKnots.size());
    G_KAV_PWCUBIC(&g_p, &n, kCubicKnots.data(), kCubicCoefficients.data(), x, g_x, &ldx, f, g_f, &ldf);
  };
  return m;
}

QRORB_ROUTINE_HARNESS(
    SplineSearchMinusOne, [] { return spline(-1); }, "framework/spline.states");
QRORB_ROUTINE_HARNESS(
    SplineSearchZero, [] { return spline(0); }, "framework/spline.states");
QRORB_ROUTINE_HARNESS(PiecewiseCubic, piecewise_cubic, "framework/pwcubic.states");

}  // namespace
