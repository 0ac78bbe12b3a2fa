// Derivative twins of the TBP curve and its refinement (not exported): the templates on the
// forward-mode type, every active array mirrored in a twin::Frame. The point-fraction array and
// the fit's work array are one array when the caller passes one array for both.
#include <algorithm>
#include <cstdint>

#include "framework/twin.h"
#include "models/analyzer/curve_twins.h"
#include "models/analyzer/tbp_curve.h"
#include "models/analyzer/twin_arrays.h"

namespace {

using qrorb::ad::Fwd;
using qrorb::assay::ActiveArray;
using qrorb::assay::extent;
using qrorb::assay::kResampled;
namespace tw = qrorb::twin;

// The fit's arrays of a twin call: sizes from the point capacity, rows of U and NP.
struct FitArrays {
  // Each constructor argument lends only its value pointer, derivative pointer and leading
  // dimension; its own count, which the callers give as 0, is replaced here. The counts are what
  // is copied in and out, so the caller's buffers must be at least that long: with NP 8 and 10
  // rows the work array spans 4 * 8 + 10 = 42 elements, or kResampled if that is more.
  ActiveArray z, g, coef, u, v, work;
  FitArrays(std::int64_t points, std::int64_t rows, std::int64_t np, ActiveArray yw, ActiveArray tpt, ActiveArray c,
            ActiveArray uu, ActiveArray vv, ActiveArray w)
      : z(yw.value, yw.deriv, yw.ld, std::max(points, kResampled)),
        g(tpt.value, tpt.deriv, tpt.ld, std::max(points, kResampled)),
        coef(c.value, c.deriv, c.ld, np),
        u(uu.value, uu.deriv, uu.ld, extent(rows, rows, np)),
        v(vv.value, vv.deriv, vv.ld, extent(np, np, np)),
        work(w.value, w.deriv, w.ld, std::max(4 * np + rows, kResampled)) {}
};

}  // namespace

extern "C" {

// Gets the derivatives by running the same tbp_curve template as KAV_TBP on forward-mode numbers:
// the active arrays are loaded with value and derivatives, the curve is computed, and the results
// are stored back. MW, TB, RHO, PCT and PRANGE have no derivative array and count as constants;
// WGT is handed over as plain doubles.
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
    const std::int64_t nc = *NC, rows = *MAX_DATA, np = *MAX_PARAM;
    const FitArrays fa(nc, rows, np, {YW, g_YW, *ldg_YW, 0}, {TPT, g_TPT, *ldg_TPT, 0}, {COEF, g_COEF, *ldg_COEF, 0},
                       {U, g_U, *ldg_U, 0}, {V, g_V, *ldg_V, 0}, {WORK, g_WORK, *ldg_WORK, 0});
    const ActiveArray amt{AMT, g_AMT, *ldg_AMT, nc}, tcut{TCUT, g_TCUT, *ldg_TCUT, *NPCT},
        xcum{XCUM, g_XCUM, *ldg_XCUM, nc}, frac{FRAC, g_FRAC, *ldg_FRAC, nc};
    // When FRAC and WORK are one array, one mirror has to serve both. With two mirrors a write
    // through one name would not be seen through the other, and the later copy back would
    // overwrite the earlier. The mirror is then used under both names, w and e.
    const bool shared = frac.same_as(fa.work);
    const ActiveArray fw = shared ? frac.covering(fa.work) : fa.work;

    tw::Frame frame;
    const auto x = ActiveArray{X, g_X, *ldg_X, nc}.in(frame);
    // Output and work arrays are loaded as well, because the copy back covers their full counts:
    // an element the curve does not write then returns with the value and derivatives it came
    // with.
    const auto a = amt.in(frame), t = tcut.in(frame), d = xcum.in(frame), w = fw.in(frame),
               e = shared ? w : frac.in(frame), z = fa.z.in(frame), g = fa.g.in(frame), c = fa.coef.in(frame),
               u = fa.u.in(frame), v = fa.v.in(frame);

    const qrorb::assay::TbpComponents comp{nc, MW, TB, RHO, ORDER, *IEXCL, *BASIS, *DTMERGE};
    const qrorb::assay::TbpRequest req{PCT, *NPCT, PRANGE, *METH, *NORD, *WIN0};
    const qrorb::assay::TbpPoints<Fwd> pt{z.data(), g.data(), WGT, c.data(), u.data(), v.data(), w.data(), rows, np};
    qrorb::assay::tbp_curve(comp, static_cast<const Fwd*>(x.data()), a.data(), req, t.data(), d.data(), e.data(), pt,
                            *IERR);

    amt.out(a);
    tcut.out(t);
    xcum.out(d);
    // A shared array goes back once, through fw. X is not copied back at all, being input only.
    if (!shared) frac.out(e);
    fw.out(w);
    fa.z.out(z);
    fa.g.out(g);
    fa.coef.out(c);
    fa.u.out(u);
    fa.v.out(v);
  });
}

// Differentiates the refinement step alone: it starts from a cumulative curve of NPT points
// already in XCUM and from the temperatures in TCUT, which are both read in and stored back. No
// component data or amounts are needed, and the array sizes follow NPT instead of the component
// count.
void G_KAV_TBPPNT(const qr_int* g_p_, double* TCUT, double* g_TCUT, const qr_int* ldg_TCUT, const double* PCT,
                  const qr_int* NPCT, const double* PRANGE, const double* WIN0, const double* XCUM,
                  const double* g_XCUM, const qr_int* ldg_XCUM, const qr_int* NPT, double* YW, double* g_YW,
                  const qr_int* ldg_YW, double* TPT, double* g_TPT, const qr_int* ldg_TPT, double* COEF,
                  double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD, double* WGT, const qr_int* METH,
                  double* U, double* g_U, const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V,
                  double* WORK, double* g_WORK, const qr_int* ldg_WORK, const qr_int* MAX_DATA,
                  const qr_int* MAX_PARAM, qr_int* IERR) {
  tw::run(*g_p_, [&] {
    const std::int64_t npt = *NPT, rows = *MAX_DATA, np = *MAX_PARAM;
    const FitArrays fa(npt, rows, np, {YW, g_YW, *ldg_YW, 0}, {TPT, g_TPT, *ldg_TPT, 0}, {COEF, g_COEF, *ldg_COEF, 0},
                       {U, g_U, *ldg_U, 0}, {V, g_V, *ldg_V, 0}, {WORK, g_WORK, *ldg_WORK, 0});
    const ActiveArray tcut{TCUT, g_TCUT, *ldg_TCUT, *NPCT};

    tw::Frame frame;
    // XCUM is input only, so its mirror is needed just for the derivatives it brings in and has no
    // matching copy back below.
    const auto d = ActiveArray{XCUM, g_XCUM, *ldg_XCUM, npt}.in(frame);
    const auto t = tcut.in(frame), z = fa.z.in(frame), g = fa.g.in(frame), c = fa.coef.in(frame), u = fa.u.in(frame),
               v = fa.v.in(frame), w = fa.work.in(frame);
    // Filled by position, in the same order as in G_KAV_TBP; a change to the fields of TbpRequest
    // has to be carried through both twins and the plain entry points.
    const qrorb::assay::TbpRequest req{PCT, *NPCT, PRANGE, *METH, *NORD, *WIN0};
    const qrorb::assay::TbpPoints<Fwd> pt{z.data(), g.data(), WGT, c.data(), u.data(), v.data(), w.data(), rows, np};
    qrorb::assay::tbp_refine(t.data(), req, static_cast<const Fwd*>(d.data()), npt, pt, *IERR);

    tcut.out(t);
    fa.z.out(z);
    fa.g.out(g);
    fa.coef.out(c);
    fa.u.out(u);
    fa.v.out(v);
    fa.work.out(w);
  });
}

}  // extern "C"
