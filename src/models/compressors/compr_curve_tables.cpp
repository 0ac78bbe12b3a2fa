// Range checks of the curve tables: nothing is read outside the work array.
#include "models/compressors/compr_curve_tables.h"

#include "models/compressors/ccomp_layout.h"

namespace qrorb::compr {

namespace {

using hostview::in_plex;
using hostview::plex_int;

bool line_table_valid(const CurveRecord& r) {
  const Int h = r[curve_word::kTable], lines = r[curve_word::kLines];
  if (lines < 1 || !in_plex(h, 2 + lines)) return false;
  // The header's words are the host's: the first data word, the words per line and each line's
  // knots must lie within the work array before any position is formed from them.
  if (!in_plex(plex_int(h))) return false;
  if (lines > 1 && !in_plex(plex_int(h + 1))) return false;
  for (Int i = 1; i <= lines; ++i)
    if (!in_plex(plex_int(h + 1 + i))) return false;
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

bool loss_counts_valid(Int form, Int k) { return k >= compressors::loss_reads(form); }

bool curve_counts_valid(const CurveRecord& r, bool surge, bool is_head, Int line_speeds) {
  namespace cw = curve_word;
  const Int form = r.form(), k = r[cw::kCoefficients], lines = r[cw::kLines], flow = r[cw::kFlow];
  if (surge) return form != 1 || k >= 3;  // forms 2 and 3 read no more than they have
  if (form == 1) return k * lines >= 8;
  if (form != 2 && form != 3) return true;
  if (lines < 1 || (lines >= 2 && lines > line_speeds)) return false;
  if (form == 3) return true;
  // A cubic per line, and a single scaled line's exponent after it.
  const bool scaled = r[cw::kScale] == 1, exponent = !is_head || r[cw::kResult] == 1 || r[cw::kResult] == 3;
  if (lines == 1 && scaled && (flow == 1 || flow == 4 || exponent) && line_speeds < 1) return false;
  return k >= (lines == 1 && scaled && exponent ? 5 : 4);
}

}  // namespace qrorb::compr
