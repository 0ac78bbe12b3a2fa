// The one check of a column's layout that the pattern routine and the residual and property
// walks share: whatever the pattern refuses, the walks refuse too, so a column is never
// evaluated on positions nobody laid out.
#pragma once

#include <string>
#include <vector>

#include "column/layout.h"
#include "column/records.h"

namespace qrorb::column {

// The words of the column the check reads, as either caller holds them.
struct LayoutView {
  Int ntray = 0, nc = 0, col_phase = 0;
  Range range;  // the composition-dependent range the pattern uses
  Records feeds, vdraws, ldraws, wdraws, pas;
  Int nfeed = 0, nvdraw = 0, nldraw = 0, nwdraw = 0, npa = 0;
  const Int* pres = nullptr;
  Int npres = 0;
  EffLists lists;
};

// Why a layout is refused: box lines, and the record or list entry concerned (may be empty).
struct Refusal {
  std::vector<std::string> why;
  std::string record;
  bool refused() const { return !why.empty(); }
};

// The first reason the layout cannot be laid out, or none: no component or tray, a range outside
// the component list, a feed, draw, pumparound or pressure point off the column's trays, a feed or
// draw without a place (a second host stream on a tray), pressure points out of order, a
// free-water draw other than one on tray 1 or one under an efficiency range, an EFF_A range that
// reaches the last tray without a flashed or vapour feed there.
Refusal layout_refusal(const LayoutView& v);

}  // namespace qrorb::column
