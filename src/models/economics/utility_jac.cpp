// The utility model's Jacobian: its residual body on the twin policy in passes over the shared loop.
#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/economics/utility_rows.h"
#include "qrorb/economics.h"

using namespace qrorb;

// KAV_UTILITYJAC receives the size routine's variable and row counts, the caller's pattern and a
// work array. The unnamed pointers fill places in the argument list and are not read.
extern "C" QRORB_API void KAV_UTILITYJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                         double* f, const qr_int* nc, const double* a, const double* b,
                                         const double* c, double* val, const qr_int* ia, const qr_int* ja,
                                         const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
                                         const qr_int* lwork, const void*, const qr_int* n, const qr_int* mode,
                                         const qr_int* form, const void*, const void*, const void*, const void*,
                                         const qr_int* gen_opt, const void*, const void*, const qr_int* msgunit,
                                         qr_int* ierr, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  // Built once, ahead of the passes, so that they share one set of arguments. utility_args cuts
  // the component count to the size routine's count and raises a negative flow count to 0.
  const economics::UtilityArgs u = economics::utility_args(nc, a, b, c, n, mode, form);
  jac::run_passes(call, [&](const jac::Pass& p) {
    // Evaluates the residual body through its io::Twin overload, so a change to the rows reaches
    // these derivatives without separate derivative code here.
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { economics::utility_residuals(io, u); });
  });
}
