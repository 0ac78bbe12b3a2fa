// The arguments of the column's residual walk and of its property pass: the passive words and
// records (shared by the base routines and their twins) and the active vectors on the scalar
// type; the layout of the sections and the check that refuses what the walk cannot evaluate.
#pragma once

#include <utility>

#include "column/layout.h"
#include "column/records.h"

namespace qrorb::column {

struct ColPassive {
  Int ntray = 0, nc = 0, phase = 0;
  const Int* ids = nullptr;
  Int* thermo_opt = nullptr;
  Int* fw_switch = nullptr;  // logical out, set on every tray
  Int word27 = 0, word27_water = 0;
  Int feed_first = 0, nfeed = 0;
  Records feeds;
  const Int* vheads = nullptr;  // list descriptors: word 1 the first record, word 4 the groups
  const Int* lheads = nullptr;
  Records vdraws, ldraws, wdraws, pas;
  Int nvdraw = 0, nldraw = 0, wdraw_first = 0, nwdraw = 0, npa = 0;
  const Int* pres = nullptr;
  Int npres = 0;
  const Int *heaters = nullptr, *coolers = nullptr;
  Int nheat = 0, ncool = 0;
  const Int *eff_a = nullptr, *eff_b = nullptr, *eff_c = nullptr;
  Int neff_a = 0, neff_b = 0, neff_c = 0;
  Int* vpos = nullptr;  // per tray IXVAP_M, IXLIQ_M
  Int* lpos = nullptr;
  double mass_factor = 1, enth_factor = 1, vvol_factor = 1, lvol_factor = 1;
  Int volswitch = 0;
  double* dslot = nullptr;
  Int feed_dp = 0;
  const Int* gen_opt = nullptr;
  bool enth_ref = false;
  Int unit = 0;
  Int* ierr = nullptr;
};

template <class T>
struct ColIn : ColPassive {
  const T* x = nullptr;
  T *res1 = nullptr, *res2 = nullptr, *phi1 = nullptr, *phi2 = nullptr, *k = nullptr;
};

// Sections of the column: block sizes, anchors, the efficiency lists, whether tray 1 carries the
// reflux block, the water component, and the rows before each residual section.
struct ColLayout {
  Options opt;
  Sizes sz;
  Anchors an;
  EffLists lists;
  bool reflux = false;
  Int iw = 0;
  Int rows_feeds = 0, rows_reflux = 0, rows_vdraw = 0, rows_ldraw = 0, rows_wdraw = 0, rows_pres = 0, rows_pa = 0;
};
ColLayout colres_layout(const ColPassive& a);

// The last variable before the trays' blocks that the walk may read: the sections before tray 1,
// and every feed and draw block wherever the host's records place it.
Int last_before_trays(const ColPassive& a, const ColLayout& lay);

// Entry i (1-based) of a tray list of `count` entries; 0 beyond it.
inline Int list_entry(const Int* list, Int count, Int i) {
  return (list != nullptr && i >= 1 && i <= count) ? list[i - 1] : 0;
}

// What the walk cannot evaluate soundly: one ERROR box naming the record on the output unit and
// one counted error. True when the column is refused.
bool refuse_column(const ColPassive& a);

// The feed-flash index dump.
void feed_dump(Int unit, Int n, Int f, const FeedFlashSlots& s, Int water_slot);

}  // namespace qrorb::column
