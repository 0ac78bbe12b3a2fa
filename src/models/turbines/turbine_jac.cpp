// The turbine's Jacobian: its residual body on the twin policy, run in column passes over the
// shared loop. The twin's other active arrays take the first slices of the work space: the two
// property records (NTHR each), the two fugacity-coefficient vectors and the K-values (NC each).
// JOFF comes before DIRCOL in this driver's arguments.
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/turbines/turbine_internal.h"
#include "qrorb/turbine.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_TURBJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* joff, const qr_int* dircol, double* work, const qr_int* lwork,
                                      const qr_int* nthr, const qr_int* nc, const qr_int* comps, const qr_int* iopt,
                                      const double* coef, const double* energyfac, const double* massfac, const void*,
                                      qr_int* thermo_opt, const qr_int* phase, const qr_int*, const qr_logical* fopt1,
                                      const qr_logical* fopt2, const qr_int* gen_opt, double* tres1, double* tres2,
                                      double* fug1, double* fug2, double* kval, double* tderiv, const void*,
                                      const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const turbines::Call c = turbines::call_of(QRORB_TURB_CALL_ARGS);
  const std::array<qr_int, 5> lengths = {*nthr, *nthr, *nc, *nc, *nc};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      const io::Work<io::Twin> w{{{tres1, p.other(0), p.ld}, {tres2, p.other(1), p.ld}, {}},
                                 {{fug1, p.other(2), p.ld}, {fug2, p.other(3), p.ld}, {}},
                                 {kval, p.other(4), p.ld},
                                 {},
                                 tderiv};
      turbines::residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, w, c);
    });
  });
}
