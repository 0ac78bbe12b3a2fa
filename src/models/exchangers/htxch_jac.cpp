// The two-side exchanger's Jacobian: its residual body on the twin policy in column passes over the
// shared pass loop. Per direction the work space holds the derivative blocks of the twin's active
// arrays in this order: the three property records (NTHR each), the three fugacity arrays and the
// K-values (the larger leading dimension of the two sides each), the chemistry work vector
// (LCHEM); then the seed and the residual derivatives.
#include <algorithm>
#include <array>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/exchangers/htxch_internal.h"
#include "qrorb/option_words.h"

using namespace qrorb;
namespace hx = qrorb::exchangers::htxch;

extern "C" QRORB_API void KAV_HTXCHJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                       double* f, double* values, const qr_int* ia, const qr_int* ja,
                                       const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
                                       const qr_int* lwork, const qr_int* nthr, QRORB_HTXCH_RES_GROUP(h_),
                                       QRORB_HTXCH_RES_GROUP(c_), QRORB_HTXCH_RES_OPTIONS, double* rec1, double* rec2,
                                       double* rec3, double* phi1, double* phi2, double* phi3, double* kval,
                                       double* dslot, double* chemwork, const qr_int* lchem, const void*,
                                       const qr_int* lun, qr_int* ierr, qr_len model_len) {
  const qr_int ld = std::max(*h_ld, *c_ld);
  const std::array<qr_int, 8> lengths = {*nthr, *nthr, *nthr, ld, ld, ld, ld, *lchem};
  // The information box is allowed when either side's trace level is above 0.
  const std::array<qr_int, 3> trace = {0, 0, std::max(h_gen[GEN_OPT_TRACE_LEVEL], c_gen[GEN_OPT_TRACE_LEVEL])};
  const hx::Exchanger ex = hx::from_residual_args(QRORB_HTXCH_RES_GROUP_ARGS(h_), QRORB_HTXCH_RES_GROUP_ARGS(c_),
                                                  QRORB_HTXCH_RES_OPTION_ARGS);
  const hx::Call c{model, model_len, in_ld, *lun, ierr};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, values, ia, ja, ndir, dircol, joff, work,
                                       lwork, trace.data(), lun, ierr, lengths);
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      auto slot = [&](double* v, std::size_t block) { return io::ActiveOut{v, p.other(block), p.ld}; };
      const io::Work<io::Twin> w{{slot(rec1, 0), slot(rec2, 1), slot(rec3, 2)},
                                 {slot(phi1, 3), slot(phi2, 4), slot(phi3, 5)},
                                 slot(kval, 6),
                                 slot(chemwork, 7),
                                 dslot};
      hx::residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, w, ex, c);
    });
  });
}
