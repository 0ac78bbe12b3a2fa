// The component mapper's mapping slots and the tables built from them: slot components turned into
// list positions, the default slots of components in both lists, and the by-inlet and by-outlet
// tables with their split-fraction numbers. All arrays are the host's; 1-based contents.
#pragma once

#include <functional>

#include "qrorb/export.h"

namespace qrorb::components::cmap {

struct Lists {
  qr_int ncin = 0, ncout = 0;
  const qr_int* in_ids = nullptr;   // database indices of the inlet list
  const qr_int* out_ids = nullptr;  // and of the outlet list
};

// Slot pairs (inlet side, outlet side), `count` of them in arrays of `capacity`.
struct Slots {
  qr_int* in = nullptr;
  qr_int* out = nullptr;
  qr_int count = 0;
  qr_int capacity = 0;
};

struct ByInlet {
  qr_int* rows = nullptr;         // NCIN + 1 row pointers
  qr_int* targets = nullptr;      // outlet positions, slot order
  qr_int* split_start = nullptr;  // first split-fraction number, 0 when unsplit
};

struct ByOutlet {
  qr_int* rows = nullptr;       // NCOUT + 1 row pointers
  qr_int* sources = nullptr;    // inlet positions, slot order
  qr_int* split_var = nullptr;  // split-fraction number of each source entry, 0 when unsplit
};

// Told of a slot whose component (database index `id`) is not in the inlet (or outlet) list;
// returns false to stop.
using MissingComponent = std::function<bool(bool inlet_side, qr_int id)>;

// Replaces the slots' database indices by list positions. A slot whose component is missing from
// its list is reported and dropped, so no table ever holds an index outside the lists. Returns
// false when the callback stopped the pass.
bool slots_to_positions(Slots& slots, const Lists& lists, const MissingComponent& missing);

// Appends a slot (i, k) for every inlet i and outlet k over the same component, unless an explicit
// slot (i, k) exists, which ends inlet i's default slots. Returns false when the capacity is
// exceeded (the slots added so far are kept).
bool add_default_slots(Slots& slots, const Lists& lists);

// Calls `unmapped` with every inlet position that is the inlet side of no slot.
void for_each_unmapped_inlet(const Slots& slots, qr_int ncin, const std::function<void(qr_int)>& unmapped);

// Builds both tables and sets CMAP_OPT words 10 and 11 (split fractions, split inlets) and word 1
// (when non-zero: NCIN plus the targets of split inlets beyond their first).
void build_tables(const Slots& slots, const Lists& lists, const ByInlet& by_inlet, const ByOutlet& by_outlet,
                  qr_int* cmap_opt);

}  // namespace qrorb::components::cmap
