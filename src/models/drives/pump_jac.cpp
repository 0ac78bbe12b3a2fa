// The pump's Jacobian: its residual body on the twin policy in column passes over the shared pass
// loop. The work space holds, per direction, the derivative blocks of the twin's active arrays in
// this order: the three property records (NTHR each), the three fugacity arrays and the K-values
// (LD each), the chemistry work vector (LCHEM), the values and slopes of the efficiency, head and
// required-suction-head tables (|form| each), the three coefficient arrays (4 each); then the seed
// and the residual derivatives.
#include <array>
#include <cstdlib>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/drives/pump_internal.h"

using namespace qrorb;
namespace dp = qrorb::drives::pump;

extern "C" QRORB_API void KAV_PUMPJAC(const char* model, const qr_int* nvar, const qr_int* neq, const double* x,
                                      double* f, double* val, const qr_int* ia, const qr_int* ja, const qr_int* ndir,
                                      const qr_int* dircol, const qr_int* joff, double* work, const qr_int* adws,
                                      const qr_int* nthr, QRORB_PUMP_PARAMS, const qr_int* lchem, const qr_int* lun1,
                                      const qr_int* lun2, qr_int* ierr, qr_len model_len) {
  (void)unused30, (void)unused31;
  const qr_int e = std::llabs(*eff_form), h = std::llabs(*head_form), t = std::llabs(*npsh_form);
  const std::array<qr_int, 17> lengths = {*nthr, *nthr, *nthr, *ld, *ld, *ld, *ld, *lchem, e, e, h, h, t, t, 4, 4, 4};
  const dp::Call c = QRORB_PUMP_CALL(model, model_len);
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work, adws,
                                       gen_opt, lun2, ierr, lengths);
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      auto slot = [&](double* v, std::size_t block) { return io::ActiveOut{v, p.other(block), p.ld}; };
      auto table = [&](const double* v, std::size_t block) { return slot(const_cast<double*>(v), block); };
      const io::Work<io::Twin> w{{slot(rec1, 0), slot(rec2, 1), slot(rec3, 2)},
                                 {slot(phi1, 3), slot(phi2, 4), slot(phi3, 5)},
                                 slot(kval, 6),
                                 slot(chemwork, 7),
                                 dslot};
      const dp::CurveWork<io::Twin> cw{{slot(eff_c, 14), slot(head_c, 15), slot(npsh_c, 16)},
                                       {table(eff_f, 8), table(head_f, 10), table(npsh_f, 12)},
                                       {table(eff_d, 9), table(head_d, 11), table(npsh_d, 13)}};
      dp::residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, w, cw, c);
    });
  });
}
