// The distillation-assay slot's residuals (KAV_ASSAYRES) and their derivative twin
// (G_KAV_ASSAYRES): adapters over the one template of assay_slot_rows.cpp.
#include <algorithm>

#include "framework/twin.h"
#include "models/assay/assay_slot_rows.h"
#include "models/assay/tbp_curve.h"
#include "models/common/twin_arrays.h"
#include "qrorb/assay_slot.h"

using namespace qrorb;
using Int = std::int64_t;

namespace {

// Gathers the long argument list of either entry point into one SlotCall, so that the plain and
// derivative calls can't differ in how they read it. Scalars are read through their pointers here
// without a null test, so those pointers must be valid even for a kind that is off. Arrays are
// passed on as the caller's own pointers and must outlive the returned object.
assay::SlotCall slot_call(const char* model, qr_len model_len, const qr_int* p0, qr_int* row, const qr_int* ncomp,
                          const double* mw, const double* rho, const double* tb, const qr_int* vol_on,
                          const qr_int* order, const qr_int* vol_basis, const qr_int* tbp_on, const qr_int* d2887_on,
                          const qr_int* d86_on, const qr_int* d1160_on, const qr_int* cracking,
                          const qr_int* tbp_unit, const qr_int* d2887_unit, const qr_int* d86_unit,
                          const qr_int* d1160_unit, const qr_int* left_out, const double* tbp_pct,
                          const qr_int* tbp_n, const double* d2887_pct, const qr_int* d2887_n, const double* d86_pct,
                          const qr_int* d86_n, const qr_int* d86_method, const double* d1160_pct,
                          const qr_int* d1160_n, const double* ends, const double* tol, const qr_int* method,
                          const double* window, const qr_int* nord, double* weights, const qr_int* np,
                          const qr_int* lun, qr_int* ierr) {
  assay::SlotCall c;
  // The text is bounded by its length and needs no terminating null.
  c.model = {model, static_cast<std::size_t>(model_len)};
  // The first position is copied, but row stays a pointer, so a change made through it reaches the
  // caller's row counter.
  c.p0 = *p0, c.row = row, c.n = *ncomp;
  c.mw = mw, c.rho = rho, c.tb = tb, c.order = order, c.left_out = *left_out;
  // The arguments go in the order TBP, D2887, D86, D1160, not that of the Kind enum. They are
  // plain integers, so a swapped pair would still compile and shift the blocks.
  c.layout = assay::slot_layout(*tbp_on, *tbp_n, *d2887_on, *d2887_n, *d86_on, *d86_n, *d1160_on, *d1160_n, *vol_on);
  // Indexed by Kind. The counts go in as given, even for a kind that is off or has a negative
  // count; layout.cuts(k) is what turns those into 0.
  c.cuts[assay::kTbp] = {tbp_pct, *tbp_n, *tbp_unit};
  c.cuts[assay::kD86] = {d86_pct, *d86_n, *d86_unit};
  c.cuts[assay::kD1160] = {d1160_pct, *d1160_n, *d1160_unit};
  c.cuts[assay::kD2887] = {d2887_pct, *d2887_n, *d2887_unit};
  c.vol_basis = *vol_basis, c.cracking = *cracking, c.d86_method = *d86_method;
  c.ends = ends, c.window = window, c.tol = *tol;
  c.method = *method, c.nord = *nord, c.np = *np;
  // weights and ierr stay pointers into the caller's storage, in the derivative call too.
  c.weights = weights, c.lun = *lun, c.ierr = ierr;
  return c;
}

// Elements of each active work array a call reads or writes.
struct Extents {
  // Some sizes serve two arrays: comp is for COMP and AMT, points for Z and G. The others serve
  // one each, with temps for WORK35. The order matters, as extents fills the struct by position.
  Int comp, temps, coef, cum, points, u, v, fitwork;
};
// Works out the sizes from the call's counts. With 8 components, np of 3, 5 TBP cuts and 3 D86
// cuts, it gives temps 5, coef 3, u 24, v 9 and fitwork the larger of points and 4*3 + 8 = 20.
// Negative counts are taken as 0, so no size or product falls below zero.
Extents extents(const assay::SlotCall& c) {
  const Int n = std::max<Int>(c.n, 0), np = std::max<Int>(c.np, 0);
  Int temps = 0;
  // The largest single kind, not the sum: WORK35 is sized for one kind's temperatures at a time.
  for (int k = 0; k < assay::kKinds; ++k) temps = std::max(temps, c.layout.cuts(k));
  // A short component list still needs room for kResampled points.
  const Int points = std::max(n, assay::kResampled);
  return {n, temps, np, n, points, n * np, np * np, std::max(points, 4 * np + n)};
}

}  // namespace

// Expands to the same slot_call in both entry points by naming their parameters, so these must
// keep the same spelling in both signatures.
#define QRORB_ASSAY_CALL                                                                                           \
  slot_call(MODEL, MODEL_len, P0, ROW, NCOMP, MW, RHO, TB, VOL_ON, ORDER, VOL_BASIS, TBP_ON, D2887_ON, D86_ON,     \
            D1160_ON, CRACKING, TBP_UNIT, D2887_UNIT, D86_UNIT, D1160_UNIT, LEFT_OUT, TBP_PCT, TBP_N, D2887_PCT,   \
            D2887_N, D86_PCT, D86_N, D86_METHOD, D1160_PCT, D1160_N, ENDS, TOL, METHOD, WINDOW, NORD, WEIGHTS, NP, \
            LUN, IERR)

extern "C" {

// Computes the residuals in plain doubles, working directly in the caller's arrays. The unnamed
// pointers are not read but hold their places in the argument list; dropping one would shift the
// arguments after it.
QRORB_API void KAV_ASSAYRES(
    const char* MODEL, const double* X, double* F, const qr_int* P0, qr_int* ROW, const qr_int* NCOMP, const void*,
    const double* MW, const double* RHO, const double* TB, const double* COMP, const qr_int* VOL_ON,
    const qr_int* ORDER, const qr_int* VOL_BASIS, const qr_int* TBP_ON, const qr_int* D2887_ON, const qr_int* D86_ON,
    const qr_int* D1160_ON, const qr_int* CRACKING, const qr_int* TBP_UNIT, const qr_int* D2887_UNIT,
    const qr_int* D86_UNIT, const qr_int* D1160_UNIT, const qr_int* LEFT_OUT, const double* TBP_PCT,
    const qr_int* TBP_N, const double* D2887_PCT, const qr_int* D2887_N, const double* D86_PCT, const qr_int* D86_N,
    const qr_int* D86_METHOD, const double* D1160_PCT, const qr_int* D1160_N, const void*, double* WORK35,
    const double* ENDS, const double* TOL, const qr_int* METHOD, const double* WINDOW, double* COEF,
    const qr_int* NORD, const void*, double* CUM, double* Z, double* G, double* WEIGHTS, double* U, double* V,
    double* FITWORK, const qr_int* NP, double* AMT, const void*, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len) {
  const assay::SlotCall c = QRORB_ASSAY_CALL;
  // The work arrays are matched by position, and nearly all are double pointers, so a swapped pair
  // would go unnoticed by the compiler. The derivative call below lists them in the same order.
  assay::slot_rows(io::Plain{X, F}, c, {COMP, WORK35, COEF, CUM, Z, G, U, V, FITWORK, AMT});
}

// Runs the same rows as KAV_ASSAYRES on values that carry derivatives. Each active array comes
// with a g_ array and its leading dimension; WEIGHTS has neither, so no derivatives pass through
// it here. The steps are to size the arrays, take them into a frame, run the rows and write the
// results back.
QRORB_API void G_KAV_ASSAYRES(
    const qr_int* g_p_, const char* MODEL, const double* X, const double* g_X, const qr_int* ldg_X, double* F,
    double* g_F, const qr_int* ldg_F, const qr_int* P0, qr_int* ROW, const qr_int* NCOMP, const void*,
    const double* MW, const double* RHO, const double* TB, const double* COMP, const double* g_COMP,
    const qr_int* ldg_COMP, const qr_int* VOL_ON, const qr_int* ORDER, const qr_int* VOL_BASIS, const qr_int* TBP_ON,
    const qr_int* D2887_ON, const qr_int* D86_ON, const qr_int* D1160_ON, const qr_int* CRACKING,
    const qr_int* TBP_UNIT, const qr_int* D2887_UNIT, const qr_int* D86_UNIT, const qr_int* D1160_UNIT,
    const qr_int* LEFT_OUT, const double* TBP_PCT, const qr_int* TBP_N, const double* D2887_PCT,
    const qr_int* D2887_N, const double* D86_PCT, const qr_int* D86_N, const qr_int* D86_METHOD,
    const double* D1160_PCT, const qr_int* D1160_N, const void*, double* WORK35, double* g_WORK35,
    const qr_int* ldg_WORK35, const double* ENDS, const double* TOL, const qr_int* METHOD, const double* WINDOW,
    double* COEF, double* g_COEF, const qr_int* ldg_COEF, const qr_int* NORD, const void*, double* CUM, double* g_CUM,
    const qr_int* ldg_CUM, double* Z, double* g_Z, const qr_int* ldg_Z, double* G, double* g_G, const qr_int* ldg_G,
    double* WEIGHTS, double* U, double* g_U, const qr_int* ldg_U, double* V, double* g_V, const qr_int* ldg_V,
    double* FITWORK, double* g_FITWORK, const qr_int* ldg_FITWORK, const qr_int* NP, double* AMT, double* g_AMT,
    const qr_int* ldg_AMT, const void*, const qr_int* LUN, qr_int* IERR, qr_len MODEL_len) {
  const assay::SlotCall c = QRORB_ASSAY_CALL;
  twin::run(*g_p_, [&] {
    // These sizes bound what is carried between the caller's arrays and the frame, so if slot_rows
    // comes to use more of an array, extents must grow with it.
    const Extents e = extents(c);
    const assay::ActiveArray comp(COMP, g_COMP, *ldg_COMP, e.comp), temps(WORK35, g_WORK35, *ldg_WORK35, e.temps),
        coef(COEF, g_COEF, *ldg_COEF, e.coef), cum(CUM, g_CUM, *ldg_CUM, e.cum), z(Z, g_Z, *ldg_Z, e.points),
        g(G, g_G, *ldg_G, e.points), u(U, g_U, *ldg_U, e.u), v(V, g_V, *ldg_V, e.v),
        fit(FITWORK, g_FITWORK, *ldg_FITWORK, e.fitwork), amt(AMT, g_AMT, *ldg_AMT, e.comp);
    // Declared ahead of the views taken in it and kept until after the write-back, since slot_rows
    // works through their data pointers.
    twin::Frame frame;
    const auto fc = comp.in(frame), ft = temps.in(frame), fk = coef.in(frame), fcum = cum.in(frame), fz = z.in(frame),
               fg = g.in(frame), fu = u.in(frame), fv = v.in(frame), ffit = fit.in(frame), famt = amt.in(frame);
    assay::slot_rows(io::Twin{{X, g_X, *ldg_X}, {F, g_F, *ldg_F}}, c,
                     {fc.data(), ft.data(), fk.data(), fcum.data(), fz.data(), fg.data(), fu.data(), fv.data(),
                      ffit.data(), famt.data()});
    // Comes after slot_rows, so that the caller receives the computed values and derivatives. COMP
    // is left out because it is input alone, const in the signature; F needs no step here, as
    // slot_rows reaches it through io::Twin.
    temps.out(ft), coef.out(fk), cum.out(fcum), z.out(fz), g.out(fg), u.out(fu), v.out(fv), fit.out(ffit),
        amt.out(famt);
  });
}

}  // extern "C"
