// The chemical-equilibrium reactor's Jacobian: its residual body on the twin policy in column
// passes, with the same work layout as the extent-of-reaction reactor's.
#include <array>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/reactors/requil_internal.h"

using namespace qrorb;
namespace rq = qrorb::reactors::requil;

extern "C" QRORB_API void KAV_REQUILJAC(const char* model, const qr_int* nvar, const qr_int* neqn, const double* x,
                                        double* f, double* val, const qr_int* ia, const qr_int* ja,
                                        const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
                                        const qr_int* lwork, const qr_int* nprop, QRORB_REQUIL_PARAMS, double* res1,
                                        double* res2, double* res3, double* phi1, double* phi2, double* phi3,
                                        double* kvec, double* dx, double* scratch, const qr_int* nscr, const qr_int*,
                                        const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  (void)unused18;
  const std::array<qr_int, 8> lengths = {*nprop, *nprop, *nprop, *ldc, *ldc, *ldc, *ldc, *nscr};
  const rq::Call c = QRORB_REQUIL_CALL(model, model_len, msgunit, ierr);
  const auto call = jac::standard_call(model, model_len, nvar, neqn, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, lengths);
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      auto slot = [&](double* v, std::size_t block) { return io::ActiveOut{v, p.other(block), p.ld}; };
      const io::Work<io::Twin> w{{slot(res1, 0), slot(res2, 1), slot(res3, 2)},
                                 {slot(phi1, 3), slot(phi2, 4), slot(phi3, 5)},
                                 slot(kvec, 6),
                                 slot(scratch, 7),
                                 dx};
      rq::residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, w, c);
    });
  });
}
