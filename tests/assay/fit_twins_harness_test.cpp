// The spline-slope, spline, least-squares and TBP twins through the routine harness: the slopes as a
// model of the knot values, the fit as a model of its ordinates, the linear TBP curve as a model
// of the amounts.
#include <gtest/gtest.h>

#include <vector>

#include "models/assay/fit_twins.h"
#include "qrorb/curvefit.h"
#include "qrorb/jacobian.h"
#include "support/routine_harness.h"
#include "tbp_fixture.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

bool fit_stopped(Int g_p) { return g_p > KAV_MAXGROUP(); }

// The assay's nine knots (percent distilled).
const std::vector<double> kKnots = {0.05, 5, 10, 30, 50, 70, 90, 95, 99.95};
constexpr Int kNine = 9;

RoutineModel spline_slopes() {
  RoutineModel m;
  m.name = "TB04AD";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = neq = kNine;
    nnz = nvar * neq;
  };
  m.residuals = [](const double* x, double* f, Int&) {
    std::vector<double> w(3 * kNine);
    KAV_TB04AD(&kNine, kKnots.data(), x, f, w.data());
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    std::vector<double> w(3 * kNine);
    G_KAV_TB04AD(&g_p, &kNine, kKnots.data(), x, g_x, &ldx, f, g_f, &ldf, w.data());
  };
  return m;
}

// The spline through the nine knots read at a tenth variable: the slopes and the value there.
RoutineModel spline() {
  RoutineModel m;
  m.name = "SPLINE";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = neq = kNine + 1;
    nnz = nvar * neq;
  };
  m.residuals = [](const double* x, double* f, Int&) {
    std::vector<double> w(3 * kNine);
    KAV_SPLINE(&kNine, kKnots.data(), x, f, w.data(), &x[kNine], &f[kNine]);
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int&) {
    std::vector<double> w(3 * kNine);
    G_KAV_SPLINE(&g_p, &kNine, kKnots.data(), x, g_x, &ldx, f, g_f, &ldf, w.data(), &x[kNine], &g_x[kNine * ldx],
                 &ldx, &f[kNine], &g_f[kNine * ldf], &ldf);
  };
  return m;
}

// Three coefficients fitted to nine weighted points in the reduced temperature.
const std::vector<double> kAbscissae = {0.85, 0.97, 1.05, 1.16, 1.3, 1.42, 1.6, 1.71, 1.85};
const std::vector<double> kWeights = {1, 0.5, 1, 2, 1, 1, 0.25, 1, 1};
constexpr Int kTerms = 3, kFitRows = 12, kParams = 4;

RoutineModel least_squares() {
  RoutineModel m;
  m.name = "SVDFIT";
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = kNine;
    neq = kTerms;
    nnz = nvar * neq;
  };
  m.residuals = [](const double* y, double* f, Int& errors) {
    std::vector<double> u(kFitRows * kParams), v(kParams * kParams), s(kParams), af(kParams), b(kFitRows), e(kParams);
    const double tol = 1e-5;
    double chisq = 1.0;
    KAV_SVDFIT(kAbscissae.data(), y, kWeights.data(), &kNine, f, &kTerms, u.data(), v.data(), s.data(), af.data(),
               b.data(), nullptr, e.data(), &kFitRows, &kParams, nullptr, &tol, &chisq, &errors);
  };
  m.twin = [](Int g_p, const double* y, const double* g_y, Int ldy, double* f, double* g_f, Int ldf, Int& errors) {
    const Int ld = ldf;
    const auto n = static_cast<std::size_t>(ld);
    std::vector<double> u(kFitRows * kParams), v(kParams * kParams), s(kParams), af(kParams), b(kFitRows), e(kParams),
        gxd(kNine * n, 0.0), gu(u.size() * n), gv(v.size() * n), gs(s.size() * n), gaf(af.size() * n),
        gb(b.size() * n), ge(e.size() * n);
    const double tol = 1e-5;
    double chisq = 1.0;
    G_KAV_SVDFIT(&g_p, kAbscissae.data(), gxd.data(), &ld, y, g_y, &ldy, kWeights.data(), &kNine, f, g_f, &ldf,
                 &kTerms, u.data(), gu.data(), &ld, v.data(), gv.data(), &ld, s.data(), gs.data(), &ld, af.data(),
                 gaf.data(), &ld, b.data(), gb.data(), &ld, nullptr, nullptr, nullptr, e.data(), ge.data(), &ld,
                 &kFitRows, &kParams, nullptr, &tol, &chisq, &errors);
  };
  return m;
}

// The linear curve of six components at seven percentages, one below IP and one above FP.
const std::vector<double> kPercentages = {0.5, 12, 27, 44, 63, 81, 99.5};
const qrorb::test::TbpStream kSix{{},
                                  {480, 540, 610, 690, 780, 850},
                                  {80, 95, 110, 130, 160, 190},
                                  {0.62, 0.68, 0.72, 0.76, 0.8, 0.83}};

RoutineModel tbp_curve() {
  RoutineModel m;
  m.name = "TBP";
  // The flat stretches make exact zeros that the default step's rounding (about 5e-8 at 480 R)
  // would blur; the curve is piecewise smooth well beyond this step.
  m.difference_step = 1e-4;
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) {
    nvar = 6;
    neq = static_cast<Int>(kPercentages.size());
    nnz = nvar * neq;
  };
  m.residuals = [](const double* x, double* f, Int& errors) {
    qrorb::test::TbpStream s = kSix;
    s.x.assign(x, x + 6);
    qrorb::test::TbpArrays a(s, kPercentages, {});
    a.run({});
    std::copy(a.temps.begin(), a.temps.end(), f);
    errors += a.ierr;
  };
  m.twin = [](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf, Int& errors) {
    qrorb::test::TbpStream s = kSix;
    s.x.assign(x, x + 6);
    qrorb::test::TbpArrays a(s, kPercentages, {});
    const qrorb::test::TbpDerivatives d = qrorb::test::run_tbp_twin(a, {}, g_p, ldx,
                                                                    std::vector<double>(g_x, g_x + 6 * ldx));
    if (fit_stopped(g_p)) return;
    errors += a.ierr;
    std::copy(a.temps.begin(), a.temps.end(), f);
    for (std::size_t l = 0; l < kPercentages.size(); ++l)
      for (Int k = 0; k < g_p; ++k)
        g_f[static_cast<std::size_t>(k) + l * static_cast<std::size_t>(ldf)] = d.temp(l, static_cast<std::size_t>(k));
  };
  return m;
}

QRORB_ROUTINE_HARNESS(Tb04ad, spline_slopes, "assay/tb04ad.states");
QRORB_ROUTINE_HARNESS(Spline, spline, "assay/spline.states");
QRORB_ROUTINE_HARNESS(Svdfit, least_squares, "assay/svdfit.states");
QRORB_ROUTINE_HARNESS(Tbp, tbp_curve, "assay/tbp.states");

}  // namespace
