// The component splitter's Jacobian: its residual body on the twin policy, run in column passes
// over the shared loop. The twin's active arrays beyond the stream models' property slices: SPLSUM.
#include <array>

#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/components/csplt_internal.h"

using namespace qrorb;
using namespace qrorb::streams;

// Evaluates the splitter's residuals and derivatives by running the shared residual body on the
// twin policy, one pass at a time. The arguments are gathered once into a Call and a plain work
// view, and the lengths of the active arrays are handed to the pass driver. In each pass the
// lambda pairs those arrays with that pass's derivative storage and calls the residual body
// through twin_pass.
extern "C" QRORB_API void KAV_CSPLTJAC(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* val,
    const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
    const qr_int* lwork, const qr_int* lres, const qr_int* nout, const qr_int* nss, const qr_int* ssrec,
    const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts, const qr_int* mix_ids, const qr_int* ncmax,
    const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow, const qr_int* cfbasis, const qr_int* nmfrac,
    const qr_int* mfflag, const qr_int* nssvar, const qr_int* svcode, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_logical* ff1, const qr_logical* ff2,
    const qr_int* gen_opt, const qr_int* volunit, const double* massfac, const double* volfac, const double* dutyfac,
    double* splsum, double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v, double* phi_w,
    double* kval, double* dxprop, double* chemwork, const qr_int* lwork1, const void*, const qr_int* msgunit,
    qr_int* ierr, qr_len model_len) {
  const components::csplt::Call c = components::csplt::call_of(QRORB_CSPLT_CALL_ARGS);
  // SPLSUM has NCMAX entries per substream, so NCMAX 4 and NSS 3 give 12; a negative NSS counts as
  // 0.
  const qr_int nsum = *ncmax * (*nss < 0 ? 0 : *nss);
  // The order here fixes the index of each array's derivative storage. SPLSUM's length is last, at
  // index 8, and must match the p.other(8) below.
  const std::array<qr_int, 9> lengths{*lres, *lres, *lres, *ncmax, *ncmax, *ncmax, *ncmax, *lwork1, nsum};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  const Work<io::Plain> v = plain_work(QRORB_STREAM_WORK_ARGS);
  jac::run_passes(call, [&](const jac::Pass& p) {
    const twin::ActiveOut sums{splsum, p.other(8), p.ld};
    twin_pass(p, x, f, [&](const io::Twin& io) { components::csplt::residuals(io, pass_work(p, v), c, sums); });
  });
}
