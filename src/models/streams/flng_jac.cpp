// The flange's Jacobian: its residual body on the twin policy, run in column passes over the
// shared loop. The twin's
// active property arrays take the first slices of the work space: TRES1 and TRES2 (LTRES each),
// FUG1, FUG2 and KVAL (NC each); the need of w directions is w x (NVAR + NEQ + 2 LTRES + 3 NC).
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "models/common/stream_jac.h"
#include "models/streams/flng_internal.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_FLNGJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                      const qr_int* ltres, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
                                      const qr_int* phase, const qr_int* nfw, const qr_int* gen_opt,
                                      const qr_int* volunit, const qr_int* fltype, const double* massfac,
                                      const double* volfac, const qr_logical* wsolflg, const qr_logical* extflash,
                                      double* tres1, double* tres2, double* fug1, double* fug2, double* kval,
                                      double* tderiv, const void*, const qr_int* msgunit, qr_int* ierr,
                                      qr_len model_len) {
  const streams::flange::Call c = streams::flange::call_of(QRORB_FLNG_CALL_ARGS);
  const std::array<qr_int, 5> lengths = {*ltres, *ltres, *nc, *nc, *nc};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  jac::run_passes(call, [&](const jac::Pass& p) {
    const streams::Work<io::Twin> w{{{tres1, p.other(0), p.ld}, {tres2, p.other(1), p.ld}, {}},
                                    {{fug1, p.other(2), p.ld}, {fug2, p.other(3), p.ld}, {}},
                                    {kval, p.other(4), p.ld},
                                    {},
                                    tderiv};
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { streams::flange::residuals(io, w, c); });
  });
}
