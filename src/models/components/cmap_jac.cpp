// The component mapper's Jacobian: its residual body on the twin policy, run in column passes over
// the shared loop. The twin's active arrays are the stream models' property slices (three records,
// four component arrays, WORK1), then X and F.
#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/components/cmap_internal.h"

using namespace qrorb;
using namespace qrorb::streams;

extern "C" QRORB_API void KAV_CMAPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int* lres, QRORB_CMAP_PARAMS, double* thres_l, double* thres_v,
                                      double* thres_w, double* phi_l, double* phi_v, double* phi_w, double* kval,
                                      double* dxprop, double* work1, const qr_int* lwork1, const qr_int*,
                                      const qr_int* msgunit, qr_int* ierr, qr_len model_len, qr_len atoms_len,
                                      qr_len atoms_all_len) {
  const components::cmap::Call c =
      components::cmap::call_of(model, model_len, QRORB_CMAP_ARGS, atoms_len, atoms_all_len, msgunit, ierr);
  const SliceLengths lengths(*lres, *ld, *lwork1);
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, lengths.span());
  double* chemwork = work1;
  const Work<io::Plain> v = plain_work(QRORB_STREAM_WORK_ARGS);
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin_pass(p, x, f, [&](const io::Twin& io) { components::cmap::residuals(io, pass_work(p, v), c); });
  });
}
