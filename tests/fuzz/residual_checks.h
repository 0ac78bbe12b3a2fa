// What the chains check of a model's residuals, as a host relies on them:
// - every ERROR box a call writes is one the call counts (one box per counted error; an error may
//   be counted without a box, e.g. a failed property call some models count silently);
// - RES writes nothing past its rows and leaves X as it was;
// - RES is a function of X alone: the same X gives the same rows bit for bit, also after a call at
//   another X (no row keeps what an earlier call left in a record or in static storage);
// - JAC's residuals are RES's, bit for bit, and so are the twin's where the chain asks for it.
#pragma once

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "kit/families.h"

namespace qrorb::fuzz {

inline constexpr double kRowGuard = -7.125e101;

// The same value bit for bit; NaN equals NaN.
inline bool same_value(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

inline bool same_rows(const std::vector<double>& a, const std::vector<double>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_value(a[i], b[i])) return false;
  return true;
}

// ERROR boxes written since `before` are no more than the errors counted (with exact: as many).
inline void boxes_counted(std::int64_t before, kit::Int counted, bool exact = false) {
  const std::int64_t boxes = error_boxes() - before;
  FUZZ_CHECK(counted >= 0);
  FUZZ_CHECK(boxes <= counted);
  if (exact) FUZZ_CHECK(boxes == counted);
}

// A generic state: temperatures 150, pressures 60, every other variable in 0.2 .. 0.8; a guard
// after the last variable.
inline std::vector<double> generic_state(const std::vector<std::string>& labels) {
  std::vector<double> x(labels.size() + 1);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string& l = labels[i];
    const bool t = l.ends_with(".T") || l.ends_with("TEMP"), p = l.ends_with(".P") || l.ends_with("PRES");
    x[i] = t ? 150.0 : p ? 60.0 : 0.2 + 0.6 * std::fmod(0.618034 * static_cast<double>(i + 1), 1.0);
  }
  x.back() = kRowGuard;
  return x;
}

struct ResidualOptions {
  bool rows_always = false;    // RES writes every row even when it counts an error
  bool box_per_error = false;  // every error RES counts has its box
  bool twin_matches = false;   // the twin's rows equal RES's when RES counts no error
};

// RES at x into f (rows plus a guard, refilled with guards first); returns the errors counted.
inline kit::Int residuals_at(kit::Instance& m, const std::vector<double>& x, std::vector<double>& f,
                             const ResidualOptions& o) {
  std::fill(f.begin(), f.end(), kRowGuard);
  const std::vector<double> x0 = x;
  const std::int64_t before = error_boxes();
  const kit::Int counted = m.residuals(x.data(), f.data());
  boxes_counted(before, counted, o.box_per_error);
  FUZZ_CHECK(f.back() == kRowGuard);
  FUZZ_CHECK(same_rows(x, x0));
  if (counted == 0 || o.rows_always)
    for (std::size_t i = 0; i + 1 < f.size(); ++i) FUZZ_CHECK(f[i] != kRowGuard);
  return counted;
}

// JAC on the model's own pattern (or, for a small model without one, every entry), coloured as
// the host colours it: when it counts no error its residuals are RES's rows `f`.
inline void jacobian_rows_match(kit::Instance& m, const std::vector<double>& x, const std::vector<double>& f,
                                const kit::Sizes& s) {
  std::vector<std::pair<kit::Int, kit::Int>> entries;
  if (m.has_pattern()) {
    const std::int64_t before = error_boxes();
    const kit::Int counted = m.pattern(entries);
    boxes_counted(before, counted);
    if (counted != 0) return;
  } else {
    if (s.neq * s.nvar > 40000) return;
    for (kit::Int r = 1; r <= s.neq; ++r)
      for (kit::Int v = 1; v <= s.nvar; ++v) entries.emplace_back(r, v);
  }
  for (const auto& [r, v] : entries)
    if (r < 1 || r > s.neq || v < 1 || v > s.nvar) return;  // the pattern checks are the harness's, not these
  const kit::Pattern p = kit::Pattern::coloured(s.neq, s.nvar, entries);
  const kit::Int lwork = m.work_need(p.ndir);
  if (lwork < 0 || lwork > 50000000) return;
  std::vector<double> work(static_cast<std::size_t>(lwork) + 1), values(p.columns.size() + 1),
      fj(f.size(), kRowGuard);
  const std::vector<double> x0 = x;
  const std::int64_t before = error_boxes();
  const kit::Int counted = m.jacobian(x.data(), fj.data(), values.data(), p, work.data(), lwork);
  boxes_counted(before, counted);
  FUZZ_CHECK(fj.back() == kRowGuard);
  FUZZ_CHECK(same_rows(x, x0));
  if (counted == 0) FUZZ_CHECK(same_rows(fj, f));
}

// The residual checks at the generic state x (a guard after the last variable).
inline void residual_checks(kit::Instance& m, const std::vector<double>& x, const kit::Sizes& s,
                            const ResidualOptions& o) {
  std::vector<double> f(static_cast<std::size_t>(s.neq) + 1), again(f.size());
  const kit::Int counted = residuals_at(m, x, f, o);
  if (counted != 0) return;
  // A function of X alone: again at x, then at another state, then at x once more.
  FUZZ_CHECK(residuals_at(m, x, again, o) == 0);
  FUZZ_CHECK(same_rows(again, f));
  std::vector<double> y = x;
  for (std::size_t i = 0; i + 1 < y.size(); ++i) y[i] = y[i] * 1.25 + 0.01;
  residuals_at(m, y, again, ResidualOptions{false, o.box_per_error, false});
  FUZZ_CHECK(residuals_at(m, x, again, o) == 0);
  FUZZ_CHECK(same_rows(again, f));
  if (o.twin_matches) {
    std::vector<double> gx(x.size(), 0.0), g(f.size(), 0.0), f2(f.size(), kRowGuard);
    const std::int64_t before = error_boxes();
    boxes_counted(before, m.twin(1, x.data(), gx.data(), 1, f2.data(), g.data(), 1));
    for (std::size_t i = 0; i + 1 < f.size(); ++i) FUZZ_CHECK(same_value(f2[i], f[i]));
  }
  jacobian_rows_match(m, x, f, s);
}

}  // namespace qrorb::fuzz
