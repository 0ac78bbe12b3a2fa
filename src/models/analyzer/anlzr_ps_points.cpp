/*
 * Spreads the property sets' values over points and looks up which stream variables each point
 * reads. The add routine calls the other three: the points give each row its set and property, and
 * the dependency table and fraction words then select the variables to pair with it. Positions
 * come from the shared ANLZR_IDX, so the layout must be in place first.
 */
#include "models/analyzer/anlzr_ps_points.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "qrorb/anlzr.h"
#include "qrorb/user_props.h"

namespace qrorb::anlzr {

std::vector<PsPoint> ps_points(Int nps, const Int* setlist, Int psnpt, const Int* nprop) {
  const Int npt = psnpt > 0 ? psnpt : 0;
  std::vector<PsPoint> points(static_cast<std::size_t>(npt));
  Int p = 0;
  for (Int i = 1; i <= nps && p < npt; ++i) {
    const Int one = 1;
    Int n = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0;
    TFU_TFUNPT(&one, &setlist[i - 1], &n, &r2, &r3, &r4, &r5);
    // Values per property, rounded down: 7 values over 3 properties give 2 each, so m = 0..5 map
    // to properties 1, 1, 2, 2, 3, 3 and m = 6 gets 0.
    const Int np = nprop[i - 1], nq = np >= 1 ? n / np : 0;
    for (Int m = 0; m < n && p < npt; ++m, ++p)
      points[static_cast<std::size_t>(p)] = {i, nq > 0 && m < np * nq ? m / nq + 1 : 0};
  }
  return points;
}

Int ps_dep(const Int* dep, Int nss, Int w, Int j, Int s, Int i) {
  if (j < 1 || j > 6 || s < 1 || s > nss) return 0;
  // Words run fastest, then properties (15 words each), then substreams (6 x 15 = 90): w = 7, j =
  // 2, s = 1, i = 1 is element 21.
  const Int v = dep[(i - 1) * 90 * nss + (s - 1) * 90 + (j - 1) * 15 + (w - 1)];
  return v > 0 ? v : 0;
}

int ps_fraction_word(Int w, Int phase) {
  if (w == kDepVapourFraction) return ANLZR_IDX_VFRACX;
  if (w == kDepVapourFraction + 1) return phase == -1 ? ANLZR_IDX_VFRACX : ANLZR_IDX_LFRAC;
  if (w == kDepVapourFraction + 2) return ANLZR_IDX_WFRAC;
  return 0;
}

void add_ps_fraction_entries(Int nps, const Int* setlist, Int psnpt, const Int* nprop, const Int* dep, Int nss,
                             Int phase, Int row0, std::vector<std::pair<Int, Int>>& entries) {
  const std::vector<PsPoint> points = ps_points(nps, setlist, psnpt, nprop);
  for (std::size_t p = 0; p < points.size(); ++p) {
    const PsPoint& pt = points[p];
    // Points past the sets' combined count keep set 0 and have no dependency record to index.
    if (pt.set == 0) continue;
    // The split is the first substream's: its fractions are read whatever the set's range.
    for (Int w = kDepVapourFraction; w <= kDepVapourFraction + 2; ++w)
      if (const Int var = ANLZR_IDX[ps_fraction_word(w, phase)];
          var >= 1 && ps_dep(dep, nss, w, pt.prop, 1, pt.set) > 0)
        entries.emplace_back(row0 + static_cast<Int>(p) + 1, var);
  }
}

}  // namespace qrorb::anlzr
