// The stream duplicator's Jacobian: its residual body on the twin policy, run in column passes over
// the shared loop. The duplicator has no property work space, so a pass needs only the seed and the residual
// derivatives: w x (NVAR + NEQ).
#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/streams/dupl_internal.h"
#include "qrorb/dupl.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_DUPLJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int*, const qr_int* nss, const qr_int* unused4, const qr_int* nout,
                                      const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                                      const qr_int* volunit, const double* massfac, const double* volfac,
                                      const qr_int* gen_opt, const qr_int* dupl_opt, const void*,
                                      const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr);
  const streams::dupl::Call c = streams::dupl::call_of(QRORB_DUPL_CALL_ARGS);
  jac::run_passes(call, [&](const jac::Pass& p) {
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { streams::dupl::residuals(io, c); });
  });
}
