#include "column/layout_check.h"

namespace qrorb::column {
namespace {

std::string num(Int v) { return std::to_string(v); }

// The lines of a stream or point that lies off the column's trays.
std::vector<std::string> off_column(const std::string& what, Int tray, Int ntray) {
  return {"  " + what + " tray " + num(tray) + " lies outside", "  the column's trays 1 to " + num(ntray) + "."};
}

bool on_column(Int tray, Int ntray) { return tray >= 1 && tray <= ntray; }

// The top-level feed record on a tray (a single stream or a group's head), or 0.
Int top_feed_on(const LayoutView& v, Int tray) {
  for (Int k = 1; k <= v.nfeed; ++k)
    if (v.feeds.get(k, feed::kTray) == tray && v.feeds.get(k, feed::kType) >= 0) return k;
  return 0;
}

// A feed or draw the set-up placed nowhere: a second host stream on a tray.
std::vector<std::string> unplaced(const std::string& what, Int tray) {
  return {"  A " + what + " on tray " + num(tray) + " has no place in the",
          "  column: a tray takes one host " + what + "."};
}

// Feeds, draws and pumparounds on the column's trays, each feed and draw with its place: the
// set-up places a stream off the trays nowhere, and the walk finds no tray for it.
Refusal streams_off_column(const LayoutView& v) {
  for (Int k = 1; k <= v.nfeed; ++k) {
    const Int t = v.feeds.get(k, feed::kTray);
    if (!on_column(t, v.ntray)) return {off_column("A feed's", t, v.ntray), "COL_FEED " + num(k)};
    if (v.feeds.get(k, feed::kStart) < 1) return {unplaced("feed", t), "COL_FEED " + num(k)};
  }
  const struct {
    const Records& recs;
    Int count;
    const char* what;
    const char* record;
  } draws[] = {{v.vdraws, v.nvdraw, "vapour draw", "vapour COL_DRAW "},
               {v.ldraws, v.nldraw, "liquid draw", "liquid COL_DRAW "}};
  for (const auto& d : draws)
    for (Int k = 1; k <= d.count; ++k) {
      const Int t = d.recs.get(k, draw::kTray);
      if (!on_column(t, v.ntray))
        return {off_column(std::string("A ") + d.what + "'s", t, v.ntray), d.record + num(k)};
      if (d.recs.get(k, draw::kStart) < 1) return {unplaced(d.what, t), d.record + num(k)};
    }
  for (Int k = 1; k <= v.npa; ++k) {
    if (const Int t = v.pas.get(k, pa::kDrawTray); !on_column(t, v.ntray))
      return {off_column("A pumparound's draw", t, v.ntray), "COL_PA " + num(k)};
    if (const Int t = v.pas.get(k, pa::kReturnTray); !on_column(t, v.ntray))
      return {off_column("A pumparound's return", t, v.ntray), "COL_PA " + num(k)};
  }
  return {};
}

// Pressure points on the column's trays from the top down, each tray once: the pressure
// intervals divide by the trays between them.
Refusal pressure_points(const LayoutView& v) {
  for (Int j = 1; j <= v.npres; ++j) {
    const Int t = v.pres[j - 1];
    const std::string entry = "pressure-point list, entry " + num(j);
    if (!on_column(t, v.ntray)) return {off_column("A pressure point's", t, v.ntray), entry};
    if (j > 1 && t <= v.pres[j - 2]) return {{"  The pressure-point trays do not ascend", "  strictly."}, entry};
  }
  return {};
}

Refusal water_draw(const LayoutView& v) {
  if (v.nwdraw > 1) return {{"  A column takes one free-water draw."}, "COL_WDRAW 2"};
  if (v.nwdraw < 1) return {};
  if (v.wdraws.get(1, wdraw::kTray) != 1) return {{"  The free-water draw must be on tray 1."}, "COL_WDRAW 1"};
  const ListStates s = tray1_states(v.lists);
  if (s.a != 0 || s.e != 0)
    return {{"  No efficiency range may cover the", "  free-water draw tray."},
            std::string("efficiency list ") +
                (s.a != 0  ? "A"
                 : s.e > 0 ? "B"
                           : "C") +
                ", entry 1"};
  return {};
}

}  // namespace

Refusal layout_refusal(const LayoutView& v) {
  if (v.nc < 1 || v.ntray < 1) return {{"  The column needs a component and a tray."}, ""};
  if (v.range.first < 1 || v.range.last > v.nc || v.range.first > v.range.last)
    return {{"  The composition-dependent range lies", "  outside the component list."}, ""};
  if (Refusal r = streams_off_column(v); r.refused()) return r;
  if (Refusal r = pressure_points(v); r.refused()) return r;
  if (Refusal r = water_draw(v); r.refused()) return r;
  ListStates s = tray1_states(v.lists);
  for (Int n = 1; n < v.ntray; ++n) step_states(s, v.lists, n);
  if (s.a != 0) {
    const Int r = top_feed_on(v, v.ntray);
    if (r == 0 || !raises_list_a(v.feeds.get(r, feed::kFlash), v.col_phase))
      return {{"  An EFF_A range reaches the last tray", "  without a flashed or vapour feed there."},
              "efficiency list A"};
  }
  return {};
}

}  // namespace qrorb::column
