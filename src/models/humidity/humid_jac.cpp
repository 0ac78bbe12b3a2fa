// The relative humidity model's Jacobian: its residual body on the twin policy in column passes
// over the shared loop; the twin's property arrays take the first slices of the work space (two
// records of NR, the fugacity vectors and K-values of NC), so the need of w directions is
// w x (NV + NE + 2 NR + 3 NC).
#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "models/common/section_work.h"
#include "models/common/stream_jac.h"
#include "models/humidity/humid_internal.h"
#include "qrorb/humidity.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_HUMIDJAC(const char* model, const qr_int* nv, const qr_int* ne, const double* x,
                                       double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                       const qr_int* dircol, const qr_int* joff, double* work, const qr_int* lwork,
                                       const qr_int* nr, const qr_int* nc, const qr_int* comps,
                                       const qr_int* thermo_opt, const qr_int* iw, const double* c,
                                       const qr_int* gen_opt, double* tres1, double* tres2, double* fug1,
                                       double* fug2, double* kval, double* dslot, const void*, const qr_int* msgunit,
                                       qr_int* ierr, qr_len model_len) {
  const humidity::Call call{
      {model, static_cast<std::size_t>(model_len)}, *nc, comps, thermo_opt, *iw, *c, *msgunit, ierr};
  const std::array<qr_int, 5> lengths = {*nr, *nr, *nc, *nc, *nc};
  const auto passes = jac::standard_call(model, model_len, nv, ne, x, f, val, ia, ja, ndir, dircol, joff, work, lwork,
                                         gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  jac::run_passes(passes, [&](const jac::Pass& p) {
    const io::Work<io::Twin> w = hydraulics::pass_work(p, tres1, tres2, fug1, fug2, kval, dslot);
    streams::twin_pass(p, x, f, [&](const io::Twin& io) { humidity::residuals(io, w, call); });
  });
}
