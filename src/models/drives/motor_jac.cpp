// The electric motor's Jacobian: its twin in column passes over the shared pass loop. The work
// space holds only the seed and the residual derivatives, w x (NVAR + NEQ).
#include "framework/jacobian_passes.h"
#include "models/drives/motor_internal.h"
#include "qrorb/motor.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_MOTORJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                       double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                       const qr_int* dircol, const qr_int* joff, double* work, const qr_int* adws,
                                       const double* speedf, const double* elecf, const double* shaftf,
                                       const double* torquef, const qr_int* gen_opt, const void* rec,
                                       const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work, adws,
                                       gen_opt, msgunit, ierr);
  jac::run_passes(call, [&](const jac::Pass& p) {
    G_KAV_MOTORRES(&p.width, model, x, p.seed, &p.ld, f, p.residuals, &p.ld, speedf, elecf, shaftf, torquef, gen_opt,
                   rec, msgunit, ierr, model_len);
  });
}
