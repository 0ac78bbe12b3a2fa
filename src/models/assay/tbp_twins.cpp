// Derivative twins of the TBP curve and its refinement (not exported): the templates on the
// forward-mode type, every active array mirrored in a twin::Frame. The point-fraction array and
// the fit's work array are one array when the caller passes one array for both.
#include <algorithm>
#include <cstdint>
#include <span>

#include "framework/twin.h"
#include "models/assay/curve_twins.h"
#include "models/assay/tbp_curve.h"
#include "models/common/twin_arrays.h"

namespace {

using qrorb::ad::Fwd;
using qrorb::assay::ActiveArray;
using qrorb::assay::kResampled;
namespace tw = qrorb::twin;

// The points' and the fit's arrays of a twin call, sized from the point capacity, the rows of U
// and NP.
struct FitArrays {
  // Each entry is filled by position in fit_arrays: values, derivatives, leading dimension of the
  // derivatives, element count. The weights are missing here because they carry no derivatives and
  // reach the fit as the caller's plain array.
  ActiveArray z, g, coef, u, v, work;
  // Besides sizing U and V, these two go into the fit as its limits, and np also bounds the terms
  // tbp_refine will evaluate: with more terms than np it keeps the linear temperature.
  std::int64_t rows, np;

  // Forward-mode views of the same six arrays. in() fills them by position and all have one type,
  // so a changed member order would swap arrays without a compile error.
  struct Frames {
    std::span<Fwd> z, g, coef, u, v, work;
  };

  Frames in(tw::Frame& frame) const {
    return {z.in(frame), g.in(frame), coef.in(frame), u.in(frame), v.in(frame), work.in(frame)};
  }
  // Called whatever the error count is, so a call that stops early still stores all six arrays.
  void out(const Frames& f) const {
    z.out(f.z);
    g.out(f.g);
    coef.out(f.coef);
    u.out(f.u);
    v.out(f.v);
    work.out(f.work);
  }
  // Positional as well, in the member order of TbpPoints, with the weights third.
  qrorb::assay::TbpPoints<Fwd> points(const Frames& f, double* weights) const {
    return {f.z.data(), f.g.data(), weights, f.coef.data(), f.u.data(), f.v.data(), f.work.data(), rows, np};
  }
};

FitArrays fit_arrays(std::int64_t points, std::int64_t rows, std::int64_t np, double* YW, double* g_YW,
                     const qr_int* ldg_YW, double* TPT, double* g_TPT, const qr_int* ldg_TPT, double* COEF,
                     double* g_COEF, const qr_int* ldg_COEF, double* U, double* g_U, const qr_int* ldg_U, double* V,
                     double* g_V, const qr_int* ldg_V, double* WORK, double* g_WORK, const qr_int* ldg_WORK) {
  // Method 3 writes fifteen resampled points into z and g however few points came in, so 4 points
  // still need 15 elements; with 40 points the length stays 40.
  const std::int64_t each = std::max(points, kResampled);
  // The work length follows the slices that fit() cuts: with np = 4 and rows = 20 they start at 0,
  // 4, 8 and 32, and the last one ends at 36 = 4 * 4 + 20. The floor of 15 is for resample(),
  // which gathers its temperatures there: np = 2 and rows = 5 would give only 13.
  return {{YW, g_YW, *ldg_YW, each},
          {TPT, g_TPT, *ldg_TPT, each},
          {COEF, g_COEF, *ldg_COEF, np},
          {U, g_U, *ldg_U, qrorb::assay::extent(rows, rows, np)},
          {V, g_V, *ldg_V, qrorb::assay::extent(np, np, np)},
          {WORK, g_WORK, *ldg_WORK, std::max(4 * np + rows, kResampled)},
          rows,
          np};
}

}  // namespace

extern "C" {

void G_KAV_TBP(const qr_int* g_p_, const qr_int* NC, const double* X, const double* g_X, const qr_int* ldg_X,
               const double* MW, const double* TB, const double* RHO, double* AMT, double* g_AMT,
               const qr_int* ldg_AMT, const qr_int* ORDER, const qr_int* IEXCL, const double* PCT, const qr_int* NPCT,
               double* TCUT, double* g_TCUT, const qr_int* ldg_TCUT, const qr_int* BASIS, const qr_int* METH,
               const double* PRANGE, double* COEF, double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD,
               const double* WIN0, const void* /*UNUSED27*/, double* XCUM, double* g_XCUM, const qr_int* ldg_XCUM,
               double* FRAC, double* g_FRAC, const qr_int* ldg_FRAC, double* YW, double* g_YW, const qr_int* ldg_YW,
               double* TPT, double* g_TPT, const qr_int* ldg_TPT, double* WGT, const double* DTMERGE, double* U,
               double* g_U, const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V, double* WORK,
               double* g_WORK, const qr_int* ldg_WORK, const qr_int* MAX_DATA, const qr_int* MAX_PARAM,
               const void* /*UNUSED53*/, qr_int* IERR) {
  tw::run(*g_p_, [&] {
    const std::int64_t nc = *NC;
    // Not const, since the work entry is replaced below when it shares storage with the fractions.
    FitArrays fa = fit_arrays(nc, *MAX_DATA, *MAX_PARAM, YW, g_YW, ldg_YW, TPT, g_TPT, ldg_TPT, COEF, g_COEF,
                              ldg_COEF, U, g_U, ldg_U, V, g_V, ldg_V, WORK, g_WORK, ldg_WORK);
    const ActiveArray amt{AMT, g_AMT, *ldg_AMT, nc}, tcut{TCUT, g_TCUT, *ldg_TCUT, *NPCT},
        xcum{XCUM, g_XCUM, *ldg_XCUM, nc}, frac{FRAC, g_FRAC, *ldg_FRAC, nc};
    // The curve is finished with the fractions before the refinement overwrites the work array, so
    // one array can serve both. It then needs a single mirror: with two, the copy stored last
    // would replace the other's results.
    const bool shared = frac.same_as(fa.work);
    // The single mirror has to be long enough for the NC fractions and for the fit's slices alike.
    if (shared) fa.work = frac.covering(fa.work);

    tw::Frame frame;
    // Input only, so it has no matching out() below.
    const auto x = ActiveArray{X, g_X, *ldg_X, nc}.in(frame);
    // These are loaded although the curve mostly overwrites them: after an early return, the
    // elements it did not reach go back as they came.
    const auto a = amt.in(frame), t = tcut.in(frame), d = xcum.in(frame);
    const FitArrays::Frames f = fa.in(frame);
    const auto e = shared ? f.work : frac.in(frame);

    const qrorb::assay::TbpComponents comp{nc, MW, TB, RHO, ORDER, *IEXCL, *BASIS, *DTMERGE};
    const qrorb::assay::TbpRequest req{PCT, *NPCT, PRANGE, *METH, *NORD, *WIN0};
    // IERR is passed by reference and only incremented, so errors counted before the call stay in
    // the total.
    qrorb::assay::tbp_curve(comp, static_cast<const Fwd*>(x.data()), a.data(), req, t.data(), d.data(), e.data(),
                            fa.points(f, WGT), *IERR);

    amt.out(a);
    tcut.out(t);
    xcum.out(d);
    // When shared, the fractions lie in f.work and fa.out stores them.
    if (!shared) frac.out(e);
    fa.out(f);
  });
}

// Refines a curve the caller has already built. TCUT enters with the linear temperatures and
// leaves with the fitted ones. TPT is reduced in place, so with method 2 a point at 1039.34 R
// comes back as 2; passing the same array again would divide it twice.
void G_KAV_TBPPNT(const qr_int* g_p_, double* TCUT, double* g_TCUT, const qr_int* ldg_TCUT, const double* PCT,
                  const qr_int* NPCT, const double* PRANGE, const double* WIN0, const double* XCUM,
                  const double* g_XCUM, const qr_int* ldg_XCUM, const qr_int* NPT, double* YW, double* g_YW,
                  const qr_int* ldg_YW, double* TPT, double* g_TPT, const qr_int* ldg_TPT, double* COEF,
                  double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD, double* WGT, const qr_int* METH,
                  double* U, double* g_U, const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V,
                  double* WORK, double* g_WORK, const qr_int* ldg_WORK, const qr_int* MAX_DATA,
                  const qr_int* MAX_PARAM, qr_int* IERR) {
  tw::run(*g_p_, [&] {
    const std::int64_t npt = *NPT;
    const FitArrays fa = fit_arrays(npt, *MAX_DATA, *MAX_PARAM, YW, g_YW, ldg_YW, TPT, g_TPT, ldg_TPT, COEF, g_COEF,
                                    ldg_COEF, U, g_U, ldg_U, V, g_V, ldg_V, WORK, g_WORK, ldg_WORK);
    const ActiveArray tcut{TCUT, g_TCUT, *ldg_TCUT, *NPCT};

    tw::Frame frame;
    const auto d = ActiveArray{XCUM, g_XCUM, *ldg_XCUM, npt}.in(frame);
    // The incoming values matter here: they start Newton's method and choose between the two roots
    // of a three-term polynomial.
    const auto t = tcut.in(frame);
    const FitArrays::Frames f = fa.in(frame);
    const qrorb::assay::TbpRequest req{PCT, *NPCT, PRANGE, *METH, *NORD, *WIN0};
    qrorb::assay::tbp_refine(t.data(), req, static_cast<const Fwd*>(d.data()), npt, fa.points(f, WGT), *IERR);

    tcut.out(t);
    fa.out(f);
  });
}

}  // extern "C"
