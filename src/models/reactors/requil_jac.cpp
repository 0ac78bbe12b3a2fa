// The chemical-equilibrium reactor's Jacobian: its residual body in the reactors' shared passes.
#include "models/reactors/reactor_jacobian.h"
#include "models/reactors/requil_internal.h"

using namespace qrorb;

// The parameter list takes its reactor arguments from QRORB_REQUIL_PARAMS, and QRORB_REQUIL_CALL
// picks them up by name (nss, ncomp, rxflag, nu and so on), so a parameter renamed on one side no
// longer compiles on the other.
extern "C" QRORB_API void KAV_REQUILJAC(const char* model, const qr_int* nvar, const qr_int* neqn, const double* x,
                                        double* f, double* val, const qr_int* ia, const qr_int* ja,
                                        const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
                                        const qr_int* lwork, const qr_int* nprop, QRORB_REQUIL_PARAMS, double* res1,
                                        double* res2, double* res3, double* phi1, double* phi2, double* phi3,
                                        double* kvec, double* dx, double* scratch, const qr_int* nscr, const qr_int*,
                                        const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  (void)unused18;
  // Both brace lists are positional. Many neighbours share a pointer type, so two swapped entries
  // would still compile and pass the wrong arrays.
  reactors::jacobian({nvar, neqn, x, f, val, ia, ja, ndir, dircol, joff, work, lwork, nprop, nscr},
                     {res1, res2, res3, phi1, phi2, phi3, kvec, dx, scratch},
                     QRORB_REQUIL_CALL(model, model_len, msgunit, ierr));
}
