// The Jacobian both reactors share: the reactor's residual body on the twin policy in column
// passes. Per direction the work space holds the derivative blocks of the three property records
// (NPROP each), the fugacity vectors and K-values (LDC each) and SCRATCH (NSCR), then the seed
// and the residual derivatives.
#pragma once

#include <array>

#include "framework/jacobian_passes.h"
#include "framework/twin.h"
#include "models/reactors/outlet_rows.h"

namespace qrorb::reactors {

// The standard arguments of a reactor's JAC entry point.
struct JacobianArgs {
  const qr_int *nvar, *neqn;
  const double* x;
  double *f, *val;
  const qr_int *ia, *ja, *ndir, *dircol, *joff;
  double* work;
  const qr_int *lwork, *nprop, *nscr;
};

// The property work arrays as the host passes them.
struct PropertyArrays {
  double *res1, *res2, *res3, *phi1, *phi2, *phi3, *kvec, *dx, *scratch;
};

// The reactor's residuals(io::Twin, work, call) in the passes of one evaluation.
template <class Call>
void jacobian(const JacobianArgs& j, const PropertyArrays& a, const Call& c) {
  const std::array<qr_int, 8> lengths = {*j.nprop, *j.nprop, *j.nprop, c.ldc, c.ldc, c.ldc, c.ldc, *j.nscr};
  const auto call = jac::standard_call(c.model, c.model_len, j.nvar, j.neqn, j.x, j.f, j.val, j.ia, j.ja, j.ndir,
                                       j.dircol, j.joff, j.work, j.lwork, c.gen_opt, &c.msgunit, c.ierr, lengths);
  jac::run_passes(call, [&](const jac::Pass& p) {
    twin::run(p.width, [&] {
      auto slot = [&](double* v, std::size_t block) { return io::ActiveOut{v, p.other(block), p.ld}; };
      const io::Work<io::Twin> w{{slot(a.res1, 0), slot(a.res2, 1), slot(a.res3, 2)},
                                 {slot(a.phi1, 3), slot(a.phi2, 4), slot(a.phi3, 5)},
                                 slot(a.kvec, 6),
                                 slot(a.scratch, 7),
                                 a.dx};
      residuals(io::Twin{{j.x, p.seed, p.ld}, {j.f, p.residuals, p.ld}}, w, c);
    });
  });
}

}  // namespace qrorb::reactors
