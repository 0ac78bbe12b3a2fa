// What a model's JAC takes from here: its Jacobian entry point in a few lines over the shared pass
// loop (framework/jacobian_passes.h): the model's passive arguments gathered once, then its
// residual body on io::Twin for each pass. The twin's active property arrays take the first slices
// of the work space in the fixed order: the three property records (LTHRES each), the three
// fugacity-coefficient arrays and the K-values (LDC each), the chemistry scratch; then the seed and
// the residual derivatives. The need of w directions is w x (NVAR + NEQ + 3 LTHRES + 4 LDC +
// LCHEMWORK).
//
//   const model::Call c = model::call_of(...);
//   const streams::SliceLengths lengths(lthres, ldc, lchem);
//   const auto call = jac::standard_call(..., lengths.span());
//   jac::run_passes(call, [&](const jac::Pass& p) {
//     streams::twin_pass(p, x, f, [&](const io::Twin& io) { model::residuals(io, pass_work(p, values), c); });
//   });
#pragma once

#include <array>
#include <span>

#include "framework/jacobian_passes.h"
#include "models/common/model_io.h"

namespace qrorb::streams {

struct SliceLengths {
  std::array<qr_int, 8> len;
  SliceLengths(qr_int lthres, qr_int ldc, qr_int lchem) : len{lthres, lthres, lthres, ldc, ldc, ldc, ldc, lchem} {}
  std::span<const qr_int> span() const { return {len.data(), len.size()}; }
};

// The twin's property work space of one pass: the host's value arrays with their slices.
inline Work<io::Twin> pass_work(const jac::Pass& p, const Work<io::Plain>& v) {
  Work<io::Twin> t;
  for (int i = 0; i < 3; ++i) t.rec[i] = ActiveOut{v.rec[i], p.other(static_cast<std::size_t>(i)), p.ld};
  for (int i = 0; i < 3; ++i) t.phi[i] = ActiveOut{v.phi[i], p.other(static_cast<std::size_t>(3 + i)), p.ld};
  t.kval = ActiveOut{v.kval, p.other(6), p.ld};
  t.chem = ActiveOut{v.chem, p.other(7), p.ld};
  t.dslot = v.dslot;
  return t;
}

// Runs a model's residual body on the twin policy of one pass: X and F with the pass's seed and
// residual derivatives, under the pass's active width.
template <class Body>
void twin_pass(const jac::Pass& p, const double* x, double* f, Body&& body) {
  twin::run(p.width, [&] { body(io::Twin{{x, p.seed, p.ld}, {f, p.residuals, p.ld}}); });
}

}  // namespace qrorb::streams
