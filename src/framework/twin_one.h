// A twin called along exactly one direction, on the width-1 forward-mode type ad::Fwd1.
//
// A small body (a sum over the component list, a case's rows) pays more for the general twin's
// set-up than for its own arithmetic: the active width read by every operation, copies of
// 800-byte values. Along one direction the same template runs on ad::Fwd1 instead, whose values
// hold one derivative each: every operation is a fixed pair of floating-point operations, the
// same ones in the same order, so values and derivatives are bit-identical with the general
// twin's. The direction guard always passes for one direction, and the width needs no scope.
//
//   if (twin::run_one(*g_p_, f, g_f, *ldg_f, *n, [&](const ad::Fwd1* x) {
//         twin::out(base_routine<ad::Fwd1>(*n, x), y, g_y, *ldg_y);
//       }))
//     return;
//   twin::run(*g_p_, ...);  // the general twin
#pragma once

#include <cstdint>

#include "framework/active.h"
#include "framework/arena.h"
#include "framework/fwd.h"

namespace qrorb::twin {

// Element j (1-based) of an active array along its one direction.
inline ad::Fwd1 in_one(const double* value, const double* deriv, std::int64_t ld, std::int64_t j = 1) {
  ad::Fwd1 x(value[j - 1], ad::Fwd1::Unset{});
  x.d[0] = deriv[(j - 1) * ld];
  return x;
}
inline ad::Fwd1 in_one(const Active& a, std::int64_t j = 1) { return in_one(a.v, a.d, a.ld, j); }

// Writes element j of an active output along its one direction.
inline void out(const ad::Fwd1& x, double* value, double* deriv, std::int64_t ld, std::int64_t j = 1) {
  value[j - 1] = x.v;
  deriv[(j - 1) * ld] = x.d[0];
}
inline void out(const ad::Fwd1& x, const ActiveOut& a, std::int64_t j = 1) { out(x, a.v, a.d, a.ld, j); }

// Runs body on elements 1..n of the active array (value, deriv, ld) as width-1 values when the
// call carries exactly one direction; false, with nothing run, otherwise (the caller then takes
// the general twin).
template <class Body>
bool run_one(std::int64_t g_p, const double* value, const double* deriv, std::int64_t ld, std::int64_t n,
             Body&& body) {
  if (g_p != 1) return false;
  Frame1 frame;
  body(frame.in(value, deriv, ld, n).data());
  return true;
}

}  // namespace qrorb::twin
