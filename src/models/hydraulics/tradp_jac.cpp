// The tray model's Jacobian: its residual body on the twin policy in column passes over the
// shared loop. The twin's active property arrays take the first slices of the work space: the
// two records (NRES each), the two fugacity vectors and the K-values (NC each); the need of w
// directions is w x (NVAR + NEQ + 2 NRES + 3 NC). A tray type in the variables whose layout
// differs from NVAR and NEQ is refused before any pass: its twin would read past X or write past
// the residual block. That check needs no sized type, so argument 57 is not read and the twin is
// handed none: whatever a host passes there, the Jacobian is not refused for it.
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "framework/nearest_code.h"
#include "models/common/section_work.h"
#include "models/common/stream_jac.h"
#include "models/hydraulics/tradp_internal.h"
#include "qrorb/hydraulics.h"

using namespace qrorb;
using namespace qrorb::hydraulics;

extern "C" QRORB_API void KAV_TRADPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                       double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                       const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                       const qr_int* nres, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
                                       const qr_int* downcomer, const qr_int* gradient, QRORB_TRADP_FACTOR_PARAMS,
                                       const qr_int* gen_opt, double* tres1, double* tres2, double* fug1,
                                       double* fug2, double* kval, double* dslot, const void*, const qr_int* msgunit,
                                       qr_int* ierr, qr_len model_len) {
  const tradp::Call c{
      {model, static_cast<std::size_t>(model_len)}, *nc,      comps, thermo_opt, *downcomer, *gradient,
      tradp::factors_of(QRORB_TRADP_FACTOR_ARGS),   *msgunit, ierr};
  const qr_int code = framework::nearest_code(x[tradp::Layout{*nc}.slot(tradp::kTrayType) - 1]);
  if (!tradp::laid_out_as_sized(c, code, *nvar, *neq)) return;
  const std::array<qr_int, 5> lengths = {*nres, *nres, *nc, *nc, *nc};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  jac::run_passes(call, [&](const jac::Pass& p) {
    const io::Work<io::Twin> w = pass_work(p, tres1, tres2, fug1, fug2, kval, dslot);
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { tradp::residuals(io, w, c); });
  });
}
