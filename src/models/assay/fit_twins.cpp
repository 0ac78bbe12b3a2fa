// Derivative twins of the least-squares fit and the spline slopes: the curve-fit templates on
// the forward-mode type, their arrays mirrored in a twin::Frame.
#include <algorithm>
#include <cstdint>

#include "framework/curve_fit_spline.h"
#include "framework/svd_fit.h"
#include "framework/twin.h"
#include "models/assay/fit_twins.h"
#include "models/common/twin_arrays.h"
#include "qrorb/curvefit.h"

namespace {
using qrorb::ad::Fwd;
using qrorb::assay::ActiveArray;
using qrorb::assay::extent;
namespace tw = qrorb::twin;
namespace cf = qrorb::curvefit;
}  // namespace

extern "C" {

// Runs the fit, solve, basis and slope templates on the forward-mode type, so derivatives follow
// the same steps as the values. Active inputs are loaded into a frame that lives for one call, and
// results go back to the caller's value and derivative arrays before it ends. The spline twin
// works differently: it chains two other twins, which hand the slopes over through the caller's DK
// and g_DK.
void G_KAV_SVDFIT(const qr_int* g_p_, const double* XD, const double* g_XD, const qr_int* ldg_XD, const double* YD,
                  const double* g_YD, const qr_int* ldg_YD, const double* WD, const qr_int* NDATA, double* COEF,
                  double* g_COEF, const qr_int* ldg_COEF, const qr_int* MA, double* U, double* g_U,
                  const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V, double* SVAL, double* g_SVAL,
                  const qr_int* ldg_SVAL, double* AFUNC, double* g_AFUNC, const qr_int* ldg_AFUNC, double* B,
                  double* g_B, const qr_int* ldg_B, const double* /*UNUSED29*/, const double* /*UNUSED30*/,
                  const qr_int* /*UNUSED31*/, double* E, double* g_E, const qr_int* ldg_E, const qr_int* MAX_DATA,
                  const qr_int* MAX_PARAM, const qr_int* /*UNUSED37*/, const double* TOL, double* CHISQ,
                  qr_int* IERR) {
  tw::run(*g_p_, [&] {
    // The work arrays are sized by the capacities MAX_DATA and MAX_PARAM, not by the current NDATA
    // and MA, because U is laid out with MAX_DATA rows per column and V with MAX_PARAM.
    const std::int64_t md = *MAX_DATA, np = *MAX_PARAM;
    const ActiveArray coef{COEF, g_COEF, *ldg_COEF, *MA}, u{U, g_U, *ldg_U, extent(md, md, np)},
        v{V, g_V, *ldg_V, extent(np, np, np)}, sval{SVAL, g_SVAL, *ldg_SVAL, np},
        afunc{AFUNC, g_AFUNC, *ldg_AFUNC, np}, b{B, g_B, *ldg_B, md}, e{E, g_E, *ldg_E, np};
    tw::Frame frame;
    // The data points are only read, so they are mirrored at NDATA elements and have no matching
    // copy back.
    const auto x = ActiveArray{XD, g_XD, *ldg_XD, *NDATA}.in(frame),
               y = ActiveArray{YD, g_YD, *ldg_YD, *NDATA}.in(frame);
    const auto fc = coef.in(frame), fu = u.in(frame), fv = v.in(frame), fs = sval.in(frame), fa = afunc.in(frame),
               fb = b.in(frame), fe = e.in(frame);
    // CHISQ and IERR go straight to the caller's variables as plain values, so no derivative of
    // the fit's residual measure comes out.
    cf::svd_fit(static_cast<const Fwd*>(x.data()), static_cast<const Fwd*>(y.data()), WD, *NDATA, fc.data(), *MA,
                fu.data(), fv.data(), fs.data(), fa.data(), fb.data(), fe.data(), cf::FitLimits{md, np}, *TOL, *CHISQ,
                *IERR);
    coef.out(fc);
    u.out(fu);
    v.out(fv);
    sval.out(fs);
    afunc.out(fa);
    b.out(fb);
    e.out(fe);
  });
}

// Back-substitutes through a decomposition that is already computed: the singular values, U, V and
// B are read only, and COEF with its derivatives is the sole result.
void G_KAV_SVDSOLVE(const qr_int* g_p_, const qr_int* M, const qr_int* N, const double* SVAL, const double* g_SVAL,
                    const qr_int* ldg_SVAL, const double* U, const double* g_U, const qr_int* ldg_U,
                    const qr_int* LDU, const double* V, const double* g_V, const qr_int* ldg_V, const qr_int* LDV,
                    const double* TOL, const double* B, const double* g_B, const qr_int* ldg_B, double* COEF,
                    double* g_COEF, const qr_int* ldg_COEF) {
  tw::run(*g_p_, [&] {
    // At most min(m, n) singular values exist, which also bounds the columns read from U and V: 5
    // rows and 3 unknowns give k = 3, while 2 rows and 4 unknowns give k = 2.
    const std::int64_t m = *M, n = *N, k = std::min(m, n);
    tw::Frame frame;
    const auto s = ActiveArray{SVAL, g_SVAL, *ldg_SVAL, k}.in(frame);
    const auto u = ActiveArray{U, g_U, *ldg_U, extent(*LDU, m, k)}.in(frame);
    const auto v = ActiveArray{V, g_V, *ldg_V, extent(*LDV, n, k)}.in(frame);
    const auto b = ActiveArray{B, g_B, *ldg_B, m}.in(frame);
    // Starts from zeros, not from COEF, so neither old coefficients nor old derivatives in the
    // caller's array can leak into the solution.
    const auto a = frame.zeros(n);
    cf::truncated_solve(m, n, static_cast<const Fwd*>(s.data()), static_cast<const Fwd*>(u.data()), *LDU,
                        static_cast<const Fwd*>(v.data()), *LDV, *TOL, static_cast<const Fwd*>(b.data()), a.data());
    tw::out(a, COEF, g_COEF, *ldg_COEF);
  });
}

void G_KAV_SVDPOLY(const qr_int* g_p_, const double* XV, const double* g_XV, const qr_int* ldg_XV, double* P,
                   double* g_P, const qr_int* ldg_P, const qr_int* NP) {
  tw::run(*g_p_, [&] {
    tw::Frame frame;
    const auto p = frame.zeros(std::max<std::int64_t>(*NP, 1));  // P(1) is written whatever NP
    cf::polynomial_basis(tw::in(XV, g_XV, *ldg_XV), p.data(), *NP);
    // Copies the whole mirror, so P and g_P need room for one element even when NP is 0.
    tw::out(p, P, g_P, *ldg_P);
  });
}

// The abscissae stay plain doubles, so the slopes carry derivatives from the knot values alone;
// moving a knot has no effect on g_DK.
void G_KAV_TB04AD(const qr_int* g_p_, const qr_int* N, const double* XK, const double* FK, const double* g_FK,
                  const qr_int* ldg_FK, double* DK, double* g_DK, const qr_int* ldg_DK, double* WA) {
  tw::run(*g_p_, [&] {
    const std::int64_t n = *N;
    tw::Frame frame;
    const auto f = ActiveArray{FK, g_FK, *ldg_FK, n}.in(frame);
    const auto d = frame.zeros(n);
    const auto w = frame.constants(WA, 3 * n);  // work without derivatives
    cf::spline_slopes(n, XK, static_cast<const Fwd*>(f.data()), d.data(), w.data());
    tw::out(d, DK, g_DK, *ldg_DK);
    // Hands back only the values of the tridiagonal work; whatever derivatives it gathered during
    // the solve are dropped, as WA has no derivative array.
    for (std::size_t j = 0; j < w.size(); ++j) WA[j] = w[j].v;
  });
}

void G_KAV_SPLINE(const qr_int* g_p_, const qr_int* N, const double* XK, const double* FK, const double* g_FK,
                  const qr_int* ldg_FK, double* DK, double* g_DK, const qr_int* ldg_DK, double* W, const double* XX,
                  const double* g_XX, const qr_int* ldg_XX, double* YY, double* g_YY, const qr_int* ldg_YY) {
  // The slopes by the slopes' twin, then the value by the evaluation's twin, as the base does.
  tw::run(*g_p_, [&] {
    // Must come first: the evaluation below reads both DK and g_DK, and stale slopes there would
    // spoil the value and its derivatives alike.
    G_KAV_TB04AD(g_p_, N, XK, FK, g_FK, ldg_FK, DK, g_DK, ldg_DK, W);
    // A named constant because the evaluation takes its arguments by address; the value comes back
    // as the function's result, the derivatives through g_YY.
    const qr_int search = -1;
    *YY = G_KAV_TG01BD(g_p_, &search, N, XK, FK, g_FK, ldg_FK, DK, g_DK, ldg_DK, XX, g_XX, ldg_XX, g_YY);
  });
  (void)ldg_YY;  // one element: its derivatives are one column
}

}  // extern "C"
