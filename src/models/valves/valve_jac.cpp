// The valve's Jacobian: its residual body on the twin policy, run in column passes over the
// shared loop. The twin's other active arrays take the first slices of the work space in this
// order: the two property records (NTHR each), the two fugacity-coefficient vectors and the
// K-values (NC each), the xT curve's values and slopes (NXT each), the FL curve's (NFL each); the
// curves' slices stay zero, so the curves act as constants.
#include <array>
#include <span>

#include "framework/arena.h"
#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/valves/valve_internal.h"
#include "qrorb/valve.h"

using namespace qrorb;

extern "C" QRORB_API void KAV_VALVEJAC(
    const char* model, const qr_int* nvar, const qr_int* neq, const double* x, double* f, double* val,
    const qr_int* ia, const qr_int* ja, const qr_int* ndir, const qr_int* dircol, const qr_int* joff, double* work,
    const qr_int* lwork, const qr_int* nthr, const qr_int* nc, const qr_int* comps, qr_int* thermo_opt,
    const qr_int* phase, const qr_int* nfw, const double* massfac, const double* volfac, const double* cvap,
    const double* cliq, const double* dutyfac, const double* dpfac, const void*, const double* size,
    const double* dexp, const double* dred, const qr_logical* fopt1, const qr_logical* fopt2, const qr_int* vtype,
    const qr_int* action, const double* cv_val, const double* cv_knot, const double* cv_slope, const double* xt_val,
    const double* xt_knot, const double* xt_slope, const qr_int* nxt, const double* fl_val, const double* fl_knot,
    const double* fl_slope, const qr_int* nfl, const qr_logical* fallback, qr_logical* monotone,
    const qr_int* gen_opt, double* tres1, double* tres2, double* fug1, double* fug2, double* kval, double* tderiv,
    const void*, const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  const valves::Call c = valves::call_of(QRORB_VALVE_CALL_ARGS);
  const std::array<qr_int, 9> lengths = {*nthr, *nthr, *nc, *nc, *nc, *nxt, *nxt, *nfl, *nfl};
  const auto call = jac::standard_call(model, model_len, nvar, neq, x, f, val, ia, ja, ndir, dircol, joff, work,
                                       lwork, gen_opt, msgunit, ierr, std::span<const qr_int>(lengths));
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      const io::Work<io::Twin> w{{{tres1, p.other(0), p.ld}, {tres2, p.other(1), p.ld}, {}},
                                 {{fug1, p.other(2), p.ld}, {fug2, p.other(3), p.ld}, {}},
                                 {kval, p.other(4), p.ld},
                                 {},
                                 tderiv};
      twin::Frame frame;
      auto curve = [&](const double* v, std::size_t block, qr_int n) -> const ad::Fwd* {
        return n > 0 ? frame.in(v, p.other(block), p.ld, n).data() : nullptr;
      };
      const valves::Curves<io::Twin> cu{curve(xt_val, 5, *nxt), curve(xt_slope, 6, *nxt), curve(fl_val, 7, *nfl),
                                        curve(fl_slope, 8, *nfl)};
      valves::residuals(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}, w, cu, c);
    });
  });
}
