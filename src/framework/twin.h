// The adapter between a derivative twin's entry point and its template body.
//
// A twin entry point G_X takes g_p_ first and every active real argument as a triple
// (value, derivative array with one row per direction, leading dimension). It opens a
// twin::Call (the g_p_ guard and the active width), reads its triples into ad::Fwd, runs the
// base routine's template on ad::Fwd, and writes values and derivatives back. Writes touch
// elements 1..g_p_ of each written column only; the rest of the caller's array is left alone.
#pragma once

#include <cstdint>

#include "framework/fwd.h"

namespace qrorb::twin {

// g_pmax_: the most directions one twin call may carry (the answer of KAV_MAXGROUP).
inline constexpr std::int64_t kMaxGroup = ad::kMaxDirections;

// Above g_pmax_ directions: writes " Parameter g_p_ is greater than g_pmax_" on the standard
// output and stops the run with an empty stop code.
void check_directions(std::int64_t g_p);

// One twin call: the guard, then the active width g_p_ for the life of the object.
class Call {
 public:
  explicit Call(std::int64_t g_p) : scope_(guarded_width(g_p)) {}
  int width() const { return ad::width(); }

 private:
  static int guarded_width(std::int64_t g_p) {
    check_directions(g_p);
    return g_p <= 0 ? 0 : static_cast<int>(g_p > kMaxGroup ? kMaxGroup : g_p);
  }
  ad::WidthScope scope_;
};

// Element j (1-based) of an active array: its value and column j of its derivative array.
inline ad::Fwd in(const double* value, const double* deriv, std::int64_t ld, std::int64_t j = 1) {
  ad::Fwd x(value[j - 1], ad::Fwd::Unset{});
  const double* col = deriv + (j - 1) * ld;
  const int w = ad::width();
  for (int i = 0; i < w; ++i) x.d[i] = col[i];
  return x;
}

// A passive value promoted into the forward-mode type (no derivatives).
inline ad::Fwd constant(double v) { return ad::Fwd(v); }

// Writes element j of an active output: the value and elements 1..g_p_ of column j.
inline void out(const ad::Fwd& x, double* value, double* deriv, std::int64_t ld, std::int64_t j = 1) {
  value[j - 1] = x.v;
  double* col = deriv + (j - 1) * ld;
  const int w = ad::width();
  for (int i = 0; i < w; ++i) col[i] = x.d[i];
}

// Writes only the derivatives of a result whose value the twin returns.
inline void out_derivatives(const ad::Fwd& x, double* deriv, std::int64_t ld, std::int64_t j = 1) {
  double* col = deriv + (j - 1) * ld;
  const int w = ad::width();
  for (int i = 0; i < w; ++i) col[i] = x.d[i];
}

}  // namespace qrorb::twin
