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
    if (!on_column(t, v.ntray)) return {off_column("A feed's", t, v.ntray), "COL_FEED " + num(k), Concern::feed, k};
    if (v.feeds.get(k, feed::kStart) < 1) return {unplaced("feed", t), "COL_FEED " + num(k), Concern::feed, k};
  }
  const struct {
    const Records& recs;
    Int count;
    const char* what;
    const char* record;
    Concern concern;
  } draws[] = {{v.vdraws, v.nvdraw, "vapour draw", "vapour COL_DRAW ", Concern::vdraw},
               {v.ldraws, v.nldraw, "liquid draw", "liquid COL_DRAW ", Concern::ldraw}};
  for (const auto& d : draws)
    for (Int k = 1; k <= d.count; ++k) {
      const Int t = d.recs.get(k, draw::kTray);
      if (!on_column(t, v.ntray))
        return {off_column(std::string("A ") + d.what + "'s", t, v.ntray), d.record + num(k), d.concern, k};
      if (d.recs.get(k, draw::kStart) < 1) return {unplaced(d.what, t), d.record + num(k), d.concern, k};
    }
  for (Int k = 1; k <= v.npa; ++k) {
    if (const Int t = v.pas.get(k, pa::kDrawTray); !on_column(t, v.ntray))
      return {off_column("A pumparound's draw", t, v.ntray), "COL_PA " + num(k), Concern::pumparound, k};
    if (const Int t = v.pas.get(k, pa::kReturnTray); !on_column(t, v.ntray))
      return {off_column("A pumparound's return", t, v.ntray), "COL_PA " + num(k), Concern::pumparound, k};
  }
  return {};
}

// Pressure points on the column's trays from the top down, each tray once: the pressure
// intervals divide by the trays between them.
Refusal pressure_points(const LayoutView& v) {
  for (Int j = 1; j <= v.npres; ++j) {
    const Int t = v.pres[j - 1];
    const std::string entry = "pressure-point list, entry " + num(j);
    if (!on_column(t, v.ntray)) return {off_column("A pressure point's", t, v.ntray), entry, Concern::pressure, j};
    if (j > 1 && t <= v.pres[j - 2])
      return {{"  The pressure-point trays do not ascend", "  strictly."}, entry, Concern::pressure, j};
  }
  return {};
}

// The duty trays and the first tray list on the column's trays from the top down, each tray once:
// the walks step to a list's next entry only on the tray of the one before, so an entry out of
// order is never reached and its variable enters no row.
Refusal plain_list_refusal(const LayoutView& v, const PlainList& l, const std::string& what, const char* list,
                           Concern concern) {
  for (Int j = 1; l.p != nullptr && j <= l.count; ++j) {
    const Int t = l.p[j - 1];
    const std::string entry = std::string(list) + ", entry " + num(j);
    if (!on_column(t, v.ntray)) return {off_column("A " + what, t, v.ntray), entry, concern, j};
    if (j > 1 && t <= l.p[j - 2])
      return {{"  The " + what + " trays do not ascend", "  strictly."}, entry, concern, j};
  }
  return {};
}

// A signed tray list (the efficiency lists): a 0 only first, switched on at a tray of the column
// and off at most one tray past it, magnitudes ascending strictly up to the first 0 after the
// first entry, which ends it. A start the walk has passed (two ranges that start on one tray) or
// an entry behind it is never consumed, and the list stays in its state to the last tray.
Refusal signed_list_refusal(const LayoutView& v, const TrayList& l, const char* name, Concern concern) {
  Int before = 0;
  for (Int i = 1; i <= l.limit; ++i) {
    const Int e = l.at(i), m = e < 0 ? -e : e;
    if (e == 0 && i > 1) break;
    // A first entry of 0 or below leaves tray 1 off.
    const bool fits = e == 0 || (e > 0 ? m <= v.ntray : m >= (i == 1 ? 1 : 2) && m <= v.ntray + 1);
    if (!fits || (i > 1 && m <= before))
      return {{std::string("  Efficiency list ") + name + " is no signed tray", "  list of the column's trays."},
              std::string("efficiency list ") + name + ", entry " + num(i),
              concern,
              i};
    before = m;
  }
  return {};
}

Refusal water_draw(const LayoutView& v) {
  if (v.nwdraw > 1) return {{"  A column takes one free-water draw."}, "COL_WDRAW 2", Concern::wdraw, 2};
  if (v.nwdraw < 1) return {};
  if (v.wdraws.get(1, wdraw::kTray) != 1)
    return {{"  The free-water draw must be on tray 1."}, "COL_WDRAW 1", Concern::wdraw, 1};
  const ListStates s = tray1_states(v.lists);
  if (s.a != 0 || s.e != 0) {
    const Concern c = s.a != 0 ? Concern::eff_a : s.e > 0 ? Concern::eff_b : Concern::eff_c;
    return {{"  No efficiency range may cover the", "  free-water draw tray."},
            std::string("efficiency list ") +
                (s.a != 0  ? "A"
                 : s.e > 0 ? "B"
                           : "C") +
                ", entry 1",
            c,
            1};
  }
  return {};
}

// The feed records the equations cannot evaluate.
Refusal unevaluated_feeds(const LayoutView& v) {
  const Int water_tray = v.nwdraw == 1 ? 1 : 0;
  for (Int k = 1; k <= v.nfeed; ++k) {
    const Int type = v.feeds.get(k, feed::kType), code = v.feeds.get(k, feed::kFlash);
    const Int tray = v.feeds.get(k, feed::kTray);
    const bool flashed = code == v.col_phase;
    const char* why = nullptr;
    if (v.feeds.get(k, feed::kSteam) != 0)
      why = "a steam-only feed";
    else if (flashed && v.feeds.get(k, feed::kWater) >= 1 && tray != water_tray)
      why = "a flashed feed with free water off the free-water draw tray";
    else if (flashed && tray == water_tray && v.enth_ref)
      why = "a flashed feed on the free-water draw tray with base-relative enthalpies";
    else if (flashed && magnitude(type) == kStripper)
      why = "a flashed side-stripper return";
    else if (magnitude(type) == kPumparound && !flashed && code != 1 && code != -1)
      why = "a pumparound return whose flash code is neither the trays', 1 nor -1";
    if (why != nullptr) {
      // A pumparound's return names its pumparound, which a door states.
      if (magnitude(type) == kPumparound)
        return {{std::string("  ") + why}, "COL_FEED " + num(k), Concern::pumparound, v.feeds.get(k, feed::kPaSs)};
      return {{std::string("  ") + why}, "COL_FEED " + num(k), Concern::feed, k};
    }
  }
  return {};
}

}  // namespace

Refusal layout_refusal(const LayoutView& v) {
  if (v.nc < 1 || v.ntray < 1) return {{"  The column needs a component and a tray."}, ""};
  if (v.range.first < 1 || v.range.last > v.nc || v.range.first > v.range.last)
    return {{"  The composition-dependent range lies", "  outside the component list."}, ""};
  if (Refusal r = streams_off_column(v); r.refused()) return r;
  if (Refusal r = pressure_points(v); r.refused()) return r;
  if (Refusal r = plain_list_refusal(v, v.duty, "duty", "duty-tray list", Concern::duty); r.refused()) return r;
  if (Refusal r = plain_list_refusal(v, v.list1, "first-list", "first tray list", Concern::list1); r.refused())
    return r;
  const struct {
    const TrayList& l;
    const char* name;
    Concern concern;
  } lists[] = {{v.lists.a, "A", Concern::eff_a}, {v.lists.b, "B", Concern::eff_b}, {v.lists.c, "C", Concern::eff_c}};
  for (const auto& l : lists)
    if (Refusal r = signed_list_refusal(v, l.l, l.name, l.concern); r.refused()) return r;
  if (Refusal r = water_draw(v); r.refused()) return r;
  ListStates s = tray1_states(v.lists);
  for (Int n = 1; n < v.ntray; ++n) step_states(s, v.lists, n);
  if (s.a != 0) {
    const Int r = top_feed_on(v, v.ntray);
    if (r == 0 || !raises_list_a(v.feeds.get(r, feed::kFlash), v.col_phase))
      return {{"  An EFF_A range reaches the last tray", "  without a flashed or vapour feed there."},
              "efficiency list A",
              Concern::eff_a,
              0};
  }
  return {};
}

Refusal column_refusal(const LayoutView& v) {
  // The walk takes the pressure drop of tray 2 from the first two points at entry, and the first
  // point's pressure as tray 1's.
  if (v.npres < 2)
    return {{"  fewer than two pressure points"},
            "pressure-point list, " + num(v.npres) + " entries",
            Concern::pressure,
            0};
  if (Refusal r = layout_refusal(v); r.refused()) return r;
  if (v.pres[0] != 1)
    return {{"  The first pressure point is not tray 1,", "  whose pressure is the top pressure."},
            "pressure-point list, entry 1",
            Concern::pressure,
            1};
  if (Refusal r = unevaluated_feeds(v); r.refused()) return r;
  for (Int k = 1; k <= v.npa; ++k) {
    const Int phase = v.pas.get(k, pa::kDrawPhase);
    if (phase != 1 && phase != -1)
      return {{"  a pumparound whose draw phase is neither 1 nor -1"}, "COL_PA " + num(k), Concern::pumparound, k};
  }
  // The free-water draw tray takes its water phase's properties from the water component: a
  // column without one has nothing to draw.
  if (v.nwdraw == 1 && v.water < 1)
    return {{"  A free-water draw needs water among", "  the components."}, "COL_WDRAW 1", Concern::wdraw, 1};
  return {};
}

}  // namespace qrorb::column
