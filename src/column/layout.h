// The column's variable layout: block sizes, section anchors, the slots of a tray block and the
// walk over the trays with the efficiency-list states. The set-up, the sizes, the patterns and
// the specification string all place variables through these functions.
#pragma once

#include <cstdint>

#include "column/records.h"

namespace qrorb::column {

// Options that shape the blocks.
struct Options {
  Int nc = 0;
  Int feed_dp = 0;    // 1: one more slot and row in every feed block but pumparound returns
  Int draw_xvar = 0;  // above 0: one more slot in every draw and top-tray block
  bool enth_ref = false;
  bool top = false;   // the first duty tray is tray 1: the top-tray block exists
  Int flash_eff = 0;  // GEN_OPT word 6
};

// Block sizes (the host may pass its own to the pattern routine).
struct Sizes {
  Int feed = 0, steam = 0, flash = 0, steam_flash = 0;
  Int top = 0, draw = 0;
  Int tray = 0, wtray = 0, eff = 0;
  Int flash_off = 0;  // a flashed feed's flash from its block's first slot: NC + 5, + 1 with FEED_DP
};
Sizes block_sizes(const Options& o);

// y of the layout: 1 when draw blocks carry the extra slot.
inline Int xslot(const Options& o) { return o.draw_xvar > 0 ? 1 : 0; }

// Composition-dependent range: all components for the full sparsity code (3), otherwise
// THERMO_OPT words 13 and 14.
struct Range {
  Int first = 1, last = 0;
  Int count() const { return last - first + 1; }
};
Range comp_range(Int nc, Int spcode, const Int* thermo_opt);
// The same range kept within the component list (first in 1..NC+1, last in 0..NC), so that a
// count never runs away; the sparsity code is GEN_OPT word 3 (counted from 0).
Range bounded_range(Int nc, const Int* gen_opt, const Int* thermo_opt);

// Section anchors, 1-based positions in the column's stretch.
struct Anchors {
  Int f = 0;                      // sum of the feed blocks
  Int top0 = 0, topm = 0;         // top-tray block, its molar flow slot
  Int vd0 = 0, ld0 = 0, wd0 = 0;  // first vapour, liquid and water-draw blocks
  Int pp0 = 0, pi0 = 0;           // pressure points, pressure intervals
  Int qd0 = 0, ql0 = 0, pa0 = 0;  // duties, first-tray-list variables, pumparound blocks
  Int ea0 = 0, eb0 = 0, ec0 = 0;  // range variables of EFF_A, EFF_B, EFF_C
  Int t0 = 0;                     // tray 1's block
};
struct Counts {
  Int nvdraw = 0, nldraw = 0, nwdraw = 0, npres = 0, nduty = 0, nlist1 = 0, npa = 0;
  Int neff_a = 0, neff_b = 0, neff_c = 0;
};
Anchors anchors(Int feed_total, const Options& o, const Sizes& s, const Counts& c);
// A host that placed the draw streams itself names the first one's position in word 3 of the
// vapour draw record the vapour head names (0: not placed); the sections from the draws on, the
// trays included, move with it.
void follow_placed_draws(Anchors& a, const Records& vdraws, const Int* vheads);

// Sum of word 5 over feed records 1..nfeed.
Int feed_total(const Records& feeds, Int nfeed);

// Slots of one tray block from its first slot; water: the block starts with the ITRAY_M block.
struct TraySlots {
  Int itray_m = 0;  // ITRAY_M (water-draw tray only)
  Int vapf = 0, v_m = 0, v_t = 0, v_p = 0, v_h = 0, v_y = 0, v_sum = 0, v_fugc = 0;
  Int l_m = 0, l_t = 0, l_p = 0, l_h = 0, l_x = 0, l_sum = 0, l_fugc = 0;
  Int eq_m = 0, eq_h = 0, eq_y = 0, dtvl = 0;  // efficiency extension
  Int iwat_m = 0;                              // water block (water-draw tray only)
  Int end = 0;                                 // first slot after the block proper (after IXDTVL with the extension)
};
TraySlots tray_slots(Int first, Int nc, bool water, bool eff_ext);

// A signed tray list read no further than its count allows (2 * count + 1 entries, the last
// being the end mark); entries beyond read as 0, which matches no tray.
struct TrayList {
  const Int* p = nullptr;
  Int limit = 0;
  Int at(Int i) const { return (p != nullptr && i >= 1 && i <= limit) ? p[i - 1] : 0; }
};
inline TrayList tray_list(const Int* p, Int count) { return {p, 2 * (count > 0 ? count : 0) + 1}; }

// States of the efficiency lists along a walk: list A (0 off, 1 on, 2 on with the list-A
// extension on this tray), efficiency (1 list B, -1 list C, 0 none), entries consumed.
struct ListStates {
  Int a = 0, e = 0;
  Int ia = 1, ib = 1, ic = 1;
};
struct EffLists {
  TrayList a, b, c;
};
// The states of tray 1.
ListStates tray1_states(const EffLists& l);
// Moves the states from tray n to tray n + 1. Reports which lists consumed an entry that
// switches on, and the entry's index, for callers that step the range variables.
struct Switched {
  bool a_on = false, b_on = false, c_on = false;
  Int a_index = 0, b_index = 0, c_index = 0;
  Int a_before = 0, e_before_b = 0, e_before_c = 0;  // states before each list's transition
};
Switched step_states(ListStates& s, const EffLists& l, Int n);

// The walk of KAV_COLEFFTR: from tray `cur` up to `target`, summing block sizes.
struct Walk {
  Int cur = 1;
  ListStates st;
  Int offset = 0;
  Int feed = 0;   // current top-level feed record (tray order)
  Int water = 0;  // current water-draw record
  bool water_flag = false;
  Int blksize = 0;
};
struct WalkInput {
  Int ntray = 0;
  Int col_phase = 0;
  Range range;
  Records feeds, wdraws;
  Int feed_first = 0;   // FEED_HEADS word 2
  Int water_first = 0;  // WDRAW_HEAD word 1
  EffLists lists;
  Int tray_size = 0, wtray_size = 0, eff_size = 0;
};
void walk_to(Walk& w, const WalkInput& in, Int target);

// Size of a tray's block: the water-draw tray has its own fixed block; an ordinary tray grows by
// the efficiency extension and, with the list-A state 2, by the list-A slots.
inline Int tray_block_size(bool water, Int estate, Int astate, Int tray_size, Int wtray_size, Int eff_size, Int ncd) {
  if (water) return wtray_size;
  return tray_size + (estate != 0 ? eff_size : 0) + (astate == 2 ? ncd : 0);
}

// Slots of a flashed feed's flash from the feed block's first slot f: temperature and molar
// volume it flashes at, vapour fraction, efficiency slot (the vapour fraction itself without flash
// efficiency), the vapour and liquid phases and the free-water phase.
struct FeedFlashSlots {
  Int tvar = 0, vvar = 0, var = 0, eff = 0;
  Int vmole = 0, vtemp = 0, vpres = 0, venth = 0, vmvol = 0, vcomp = 0, vsum = 0, vfugc = 0;
  Int lmole = 0, ltemp = 0, lpres = 0, lenth = 0, lmvol = 0, lcomp = 0, lsum = 0, lfugc = 0;
  Int wmole = 0;  // then wtemp, wpres, wenth, wmvol, wcomp, wfrac, wvp, mvapf one after another
};
FeedFlashSlots feed_flash_slots(Int f, Int type, const Options& o, const Sizes& s);

// Whether a feed flash code raises the list-A state (flashed or vapour).
inline bool raises_list_a(Int flash_code, Int col_phase) { return flash_code == col_phase || flash_code == 1; }

}  // namespace qrorb::column
