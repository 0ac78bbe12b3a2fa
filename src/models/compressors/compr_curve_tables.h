// The curve tables the host lays out in WKS_PLEX, read only through the bounds-checked view.
// Header at H (curve word 8): B the first data word, M the words per speed line (surge: the
// number of points), then n_i, the knots of speed line i.
#pragma once

#include "framework/fwd.h"
#include "framework/host_view.h"
#include "models/compressors/compr_curve_counts.h"

namespace qrorb::compr {

// One speed line of a tabulated head or efficiency curve: n knots at `knots`, 4 (n - 1) cubic
// coefficients at `coef` (constant, t, t^2, t^3 per piece), the speed-ratio exponent at `exponent`
// (single line only).
struct TableLine {
  Int n = 0, knots = 0, coef = 0, exponent = 0;
};

// Line i (from 1) of a tabulated curve of `lines` speed lines; with one line the block is laid
// out on n_1 in place of M.
inline TableLine table_line(const CurveRecord& r, Int i) {
  const Int h = r[curve_word::kTable], b = hostview::plex_int(h), lines = r[curve_word::kLines];
  TableLine t;
  t.n = hostview::plex_int(h + 1 + i);
  const Int m = lines == 1 ? t.n : hostview::plex_int(h + 1);
  const Int start = b + 6 * m * (i - 1);
  t.knots = start + m;
  t.coef = start + 2 * m;
  t.exponent = start + 6 * m;
  return t;
}

// Whether every word a curve reads from its table lies inside WKS_PLEX, with at least 2 knots
// per line (2 points for the surge table) and at least one line. Curves without a table are valid.
bool curve_table_valid(const CurveRecord& r, bool surge);

// Whether a curve's record gives what its form reads: eight polynomial coefficients, a cubic
// (and a single scaled line's exponent) per speed line, at least one line and no more lines than
// the speed-line speeds placed, three surge coefficients for the quadratic surge form.
bool curve_counts_valid(const CurveRecord& r, bool surge, bool is_head, Int line_speeds);

// Whether the power loss's form has the coefficients it reads (forms 1, 2 and 4 of KAV_PLOSS).
bool loss_counts_valid(Int form, Int coefficients);

// The piecewise cubic of a table line at x: the interval is the first knot at or above x
// (from the second), the last beyond them; t = (x - X_k) / (X_k+1 - X_k).
template <class T>
T table_cubic(const TableLine& line, const T& x) {
  const double xv = ad::value(x);
  Int k = line.n - 1;
  for (Int j = 2; j <= line.n; ++j)
    if (xv <= hostview::plex_real(line.knots + j - 1)) {
      k = j - 1;
      break;
    }
  const double x0 = hostview::plex_real(line.knots + k - 1), x1 = hostview::plex_real(line.knots + k);
  const T t = (x - x0) / (x1 - x0);
  auto c = [&](Int r) { return hostview::plex_real(line.coef + 4 * (k - 1) + r - 1); };
  return ((c(4) * t + c(3)) * t + c(2)) * t + c(1);
}

}  // namespace qrorb::compr
