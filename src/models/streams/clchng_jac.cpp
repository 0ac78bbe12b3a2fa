// The stream-class change's Jacobian: its residual body on the twin policy, run in column passes
// over the shared loop. The derivative of the property record takes the first slice of the work space, so a pass
// of w directions needs w x (NVAR + NEQ + LPROPREC).
#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/streams/clchng_internal.h"
#include "qrorb/clchng.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_CLCHNGJAC(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* val,
    const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
    const qr_int* lwork, const qr_int* lproprec, const qr_int* clchng_opt, const qr_int* nssin, const qr_int* ssrecin,
    const qr_int* ncompin, const qr_int* idsin, const qr_int* ldcin, const qr_int* nssout, const qr_int* ssrecout,
    const qr_int* ncompout, const qr_int* idsout, const qr_int* ldcout, qr_int* thermo_opt, const qr_int* phase,
    const qr_int* gen_opt, double* proprec, const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const jac::Int lengths[1] = {*lproprec};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, lengths);
  streams::clchng::Call c = streams::clchng::call_of(QRORB_CLCHNG_CALL_ARGS);
  c.ierr = ierr;  // the property calls' errors count here, and stop the passes
  jac::run_passes(call, [&](const jac::Pass& p) {
    streams::twin_pass(p, x, f, [&](const io::Twin& io) {
      streams::clchng::residuals(io, {proprec, p.other(0), p.ld}, c);
    });
  });
}
