// The packed column's Jacobian: its residual body on the twin policy in column passes over the
// shared loop, the twin's property arrays in the first slices of the work space (two records of
// NRES, the fugacity vectors and K-values of NC); the need of w directions is
// w x (NVAR + NEQ + 2 NRES + 3 NC).
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "models/common/section_work.h"
#include "models/common/stream_jac.h"
#include "models/hydraulics/pacdp_internal.h"
#include "qrorb/hydraulics.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

extern "C" QRORB_API void KAV_PACDPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                       double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                       const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                       const qr_int* nres, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
                                       QRORB_PACDP_SCALE_PARAMS, const qr_int* gen_opt, double* tres1, double* tres2,
                                       double* fug1, double* fug2, double* kval, double* dslot, const void*,
                                       const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const pacdp::Call c{{model, static_cast<std::size_t>(model_len)}, *nc,      comps, thermo_opt,
                      pacdp::scales_of(QRORB_PACDP_SCALE_ARGS),     *msgunit, ierr};
  const std::array<qr_int, 5> lengths = {*nres, *nres, *nc, *nc, *nc};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  jac::run_passes(call, [&](const jac::Pass& p) {
    const io::Work<io::Twin> w = pass_work(p, tres1, tres2, fug1, fug2, kval, dslot);
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { pacdp::residuals(io, w, c); });
  });
}
