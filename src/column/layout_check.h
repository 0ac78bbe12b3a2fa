// The column's configuration checked in one place: what its records and lists may hold. The
// pattern routine refuses what no layout settles (layout_refusal); the residual walk, its twin,
// the property pass and every host-side door to the column (its instance's option words, the
// command-line host's column statements) refuse that and what the equations cannot evaluate
// (column_refusal), so a column is never evaluated on positions nobody laid out, and a column its
// equations would take wrong is refused before it is made.
#pragma once

#include <string>
#include <vector>

#include "column/layout.h"
#include "column/records.h"

namespace qrorb::column {

// A plain tray list (the duty trays, the first tray list): its entries and their count.
struct PlainList {
  const Int* p = nullptr;
  Int count = 0;
};

// The words of the column the checks read, as the host's records and lists hold them after the
// set-up.
struct LayoutView {
  Int ntray = 0, nc = 0, col_phase = 0;
  Range range;  // the composition-dependent range the pattern uses
  Records feeds, vdraws, ldraws, wdraws, pas;
  Int nfeed = 0, nvdraw = 0, nldraw = 0, nwdraw = 0, npa = 0;
  const Int* pres = nullptr;
  Int npres = 0;
  PlainList duty, list1;  // DUTY_TRAYS (coolers) and TRAY_LIST1 (heaters)
  EffLists lists;
  // Read by column_refusal alone: base-relative enthalpies, and water's position among the
  // components (0: none).
  bool enth_ref = false;
  Int water = 0;
};

// What a refusal concerns, so that a door can name its own word for it.
enum class Concern { column, feed, vdraw, ldraw, wdraw, pumparound, pressure, duty, list1, eff_a, eff_b, eff_c };

// Why a column is refused: box lines, the record or list entry concerned (may be empty), and
// what it is with its record or entry number (0: the whole list).
struct Refusal {
  std::vector<std::string> why;
  std::string record;
  Concern concern = Concern::column;
  Int index = 0;
  bool refused() const { return !why.empty(); }
};

// The first reason the layout cannot be laid out, or none: no component or tray, a range outside
// the component list, a feed, draw, pumparound or pressure point off the column's trays, a feed or
// draw without a place (a second host stream on a tray), pressure points out of order, duty or
// first-list trays off the column or out of order, an efficiency list that is no signed tray
// list, a free-water draw other than one on tray 1 or one under an efficiency range, an EFF_A
// range that reaches the last tray without a flashed or vapour feed there.
Refusal layout_refusal(const LayoutView& v);

// layout_refusal's reasons, then what the equations cannot evaluate soundly: fewer than two
// pressure points or a first one on a tray other than tray 1 (the top pressure is tray 1's), a steam-only feed, a
// flashed feed carrying free water off the free-water draw tray, a flashed feed on that tray with
// base-relative enthalpies, a flashed side-stripper return, a pumparound drawing neither vapour
// (1) nor liquid (-1) or returning at a flash code neither the trays', 1 nor -1, a free-water draw
// without water among the components.
Refusal column_refusal(const LayoutView& v);

}  // namespace qrorb::column
