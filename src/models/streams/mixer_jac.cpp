// The stream mixer's Jacobian: its residual body on the twin policy, run in column passes over the
// shared loop.
#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/streams/mixer_internal.h"

using namespace qrorb;
using namespace qrorb::streams;

// Computes the mixer's Jacobian by running the residual body itself on twin numbers, so a row
// changed in mixer::residuals needs no second formula here. The passive arguments, the work slice
// lengths and the plain property work are gathered once, before any pass. run_passes then calls
// the lambda for each pass, which evaluates the rows with that pass's own io and work.
extern "C" QRORB_API void KAV_MIXERJAC(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* val,
    const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
    const qr_int* lwork, const qr_int* lthres, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
    const qr_int* maxin, const qr_int* ncomp, const qr_int* ids, const qr_int* ldc, qr_int* thermo_opt,
    const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec, const qr_int* outopt,
    const qr_logical* wsolflg, const qr_logical* extflash, const qr_int* hbalsign, const qr_int* volunit,
    const double* massfac, const double* volfac, const double* dutyfac, const qr_int* gen_opt, const qr_int* compact,
    double* thres_l, double* thres_v, double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
    double* dxprop, double* chemwork, const qr_int* lchemwork, const void*, const qr_int* msgunit, qr_int* ierr,
    qr_len model_len) {
  // The macro expands to the parameter names of this function, so renaming one of them here breaks
  // the call.
  const mixer::Call c = mixer::call_of(QRORB_MIXER_CALL_ARGS);
  const SliceLengths lengths(*lthres, *ldc, *lchemwork);
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, lengths.span());
  const Work<io::Plain> v = plain_work(QRORB_STREAM_WORK_ARGS);
  jac::run_passes(call, [&](const jac::Pass& p) {
    // The type of io selects the twin overload of residuals, which takes Work<io::Twin>; pass_work
    // therefore derives this pass's work from the plain v.
    twin_pass(p, x, f, [&](const io::Twin& io) { mixer::residuals(io, pass_work(p, v), c); });
  });
}
