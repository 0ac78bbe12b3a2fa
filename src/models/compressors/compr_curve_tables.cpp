// Range checks of the curve tables: nothing is read outside the work array.
#include "models/compressors/compr_curve_tables.h"

namespace qrorb::compr {

namespace {

using hostview::in_plex;
using hostview::plex_int;

bool line_table_valid(const CurveRecord& r) {
  const Int h = r[curve_word::kTable], lines = r[curve_word::kLines];
  if (lines < 1 || !in_plex(h, 2 + lines)) return false;
  for (Int i = 1; i <= lines; ++i) {
    const TableLine t = table_line(r, i);
    if (t.n < 2) return false;
    if (lines > 1 && plex_int(h + 1) < t.n) return false;  // M holds every line's knots
    if (!in_plex(t.knots, t.n) || !in_plex(t.coef, 4 * (t.n - 1))) return false;
    if (lines == 1 && r[curve_word::kScale] == 1 && !in_plex(t.exponent)) return false;
  }
  return true;
}

}  // namespace

bool curve_table_valid(const CurveRecord& r, bool surge) {
  const Int h = r[curve_word::kTable], ncoef = r[curve_word::kCoefficients];
  if (!surge) return r.form() != 3 || line_table_valid(r);
  if (r.form() == 2 && ncoef != 1) return in_plex(h) && in_plex(plex_int(h));
  if (r.form() == 3 && ncoef < 1) {
    const Int n = plex_int(h + 1);
    return in_plex(h, 2) && n >= 2 && in_plex(plex_int(h), n);
  }
  return true;
}

}  // namespace qrorb::compr
