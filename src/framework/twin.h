// The adapter between a derivative twin's entry point and its template body.
//
// A twin entry point G_X takes g_p_ first and every active real argument as a triple
// (value, derivative array with one row per direction, leading dimension). Its body runs only
// through twin::run, which checks the g_p_ guard and sets the active width for the body's
// duration:
//
//   return twin::run(*g_p_, [&] {
//     const ad::Fwd y = base_routine<ad::Fwd>(twin::in(x, g_x, *ldg_x));
//     twin::out(y, res, g_res, *ldg_res);
//   });
//
// When g_p_ is above the limit the run is stopped; should the host's stop handler return, the
// body never runs, so nothing is computed or written (a body with a result gives its
// value-initialised result, 0.0 for a real). Writes touch elements 1..g_p_ of each written
// column only; the rest of the caller's array is left alone.
#pragma once

#include <cstdint>
#include <type_traits>

#include "framework/fwd.h"

namespace qrorb::twin {

// g_pmax_: the most directions one twin call may carry (the answer of KAV_MAXGROUP).
inline constexpr std::int64_t kMaxGroup = ad::kMaxDirections;

// Above g_pmax_ directions: writes " Parameter g_p_ is greater than g_pmax_" on the standard
// output and stops the run with an empty stop code. True when g_p fits; false only when the
// host's stop handler returned.
bool check_directions(std::int64_t g_p);
// The same guard for the twins whose line is written in upper case.
bool check_directions_upper(std::int64_t g_p);

// The active width of a call with g_p directions (0 for none or fewer).
inline int width_of(std::int64_t g_p) { return g_p <= 0 ? 0 : static_cast<int>(g_p > kMaxGroup ? kMaxGroup : g_p); }

// Runs a twin's body under the guard `passes(g_p)` (check_directions unless the twin writes its
// own guard line) with the active width g_p.
template <class Guard, class Body>
auto run_guarded(std::int64_t g_p, Guard&& passes, Body&& body) -> std::invoke_result_t<Body&> {
  using R = std::invoke_result_t<Body&>;
  if (!passes(g_p)) {
    if constexpr (std::is_void_v<R>)
      return;
    else
      return R{};
  }
  const ad::WidthScope scope(width_of(g_p));
  return body();
}

template <class Body>
auto run(std::int64_t g_p, Body&& body) -> std::invoke_result_t<Body&> {
  return run_guarded(g_p, check_directions, body);
}

// Element j (1-based) of an active array: its value and column j of its derivative array.
inline ad::Fwd in(const double* value, const double* deriv, std::int64_t ld, std::int64_t j = 1) {
  ad::Fwd x(value[j - 1], ad::Fwd::Unset{});
  const double* col = deriv + (j - 1) * ld;
  const int w = ad::width();
  for (int i = 0; i < w; ++i) x.d[i] = col[i];
  return x;
}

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
