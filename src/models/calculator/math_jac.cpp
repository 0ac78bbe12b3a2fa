// The calculator's Jacobian: its residual twin run in column passes over the shared loop. The twin
// reports into a cell of its own; an interpreter code ends the Jacobian with that code in IERR,
// while a count the host handed in neither stops the passes nor is wiped by a clean pass.
#include "framework/jacobian_passes.h"
#include "models/calculator/calculator_twins.h"
#include "qrorb/calculator.h"

extern "C" QRORB_API void KAV_MATHJAC(const char* model, const qr_int* nvar, const qr_int* neqn, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int* nops, const qr_int* nopvar, const qr_int* optype,
                                      const qr_int* nconn, const qr_int* conn, const qr_int* instr,
                                      const qr_int* ninstr, const qr_int* ld, const qr_int* gen_opt, const void*,
                                      const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  using namespace qrorb;
  qr_int loop_errors = 0, code = 0;
  const auto call = jac::standard_call(model, model_len, nvar, neqn, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, &loop_errors);
  jac::run_passes(call, [&](const jac::Pass& p) {
    G_KAV_MATHRES(&p.width, x, p.seed, &p.ld, f, p.residuals, &p.ld, nops, nopvar, optype, nconn, conn, instr, ninstr,
                  ld, gen_opt, &code);
    if (code != 0) ++loop_errors;  // stops the passes
  });
  if (code != 0)
    *ierr = code;
  else
    *ierr += loop_errors;  // the box of a work space too small
}
