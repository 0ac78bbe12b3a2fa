// Mapping slots into the component mapper's tables.
#include "models/components/cmap_mapping.h"

namespace qrorb::components::cmap {
namespace {

// Turns slot pairs into the tables that the mapper's counts and residuals read. slots_to_positions
// has to run first, because the other functions compare and store list positions, not database
// indices; add_default_slots then extends the same Slots, and build_tables reads the final list.
// Slots is shared working state: its count shrinks when slots are dropped and grows when defaults
// are added. The search here gives a 1-based position, with 0 meaning not found.
qr_int position_in(const qr_int* ids, qr_int n, qr_int id) {
  for (qr_int p = 1; p <= n; ++p)
    if (ids[p - 1] == id) return p;
  return 0;
}

bool has_slot(const Slots& s, qr_int i, qr_int k) {
  for (qr_int j = 0; j < s.count; ++j)
    if (s.in[j] == i && s.out[j] == k) return true;
  return false;
}

}  // namespace

bool slots_to_positions(Slots& slots, const Lists& lists, const MissingComponent& missing) {
  qr_int kept = 0;
  bool go_on = true;
  for (qr_int j = 0; j < slots.count && go_on; ++j) {
    const qr_int i = position_in(lists.in_ids, lists.ncin, slots.in[j]);
    if (i == 0) go_on = missing(true, slots.in[j]);
    const qr_int k = position_in(lists.out_ids, lists.ncout, slots.out[j]);
    if (k == 0 && go_on) go_on = missing(false, slots.out[j]);
    if (i == 0 || k == 0) continue;
    // Kept slots move down in place; kept never passes j, so no unread slot is overwritten. After
    // a stop, the slots not yet visited are cut off by the new count.
    slots.in[kept] = i;
    slots.out[kept] = k;
    ++kept;
  }
  slots.count = kept;
  return go_on;
}

bool add_default_slots(Slots& slots, const Lists& lists) {
  for (qr_int i = 1; i <= lists.ncin; ++i)
    for (qr_int k = 1; k <= lists.ncout; ++k) {
      if (lists.out_ids[k - 1] != lists.in_ids[i - 1]) continue;
      if (has_slot(slots, i, k)) break;
      if (slots.count + 1 > slots.capacity) return false;
      slots.in[slots.count] = i;
      slots.out[slots.count] = k;
      ++slots.count;
    }
  return true;
}

void for_each_unmapped_inlet(const Slots& slots, qr_int ncin, const std::function<void(qr_int)>& unmapped) {
  for (qr_int i = 1; i <= ncin; ++i) {
    bool mapped = false;
    for (qr_int j = 0; j < slots.count && !mapped; ++j) mapped = slots.in[j] == i;
    if (!mapped) unmapped(i);
  }
}

void build_tables(const Slots& slots, const Lists& lists, const ByInlet& by_inlet, const ByOutlet& by_outlet,
                  qr_int* cmap_opt) {
  qr_int next_split = 1, split_inlets = 0, extra_entries = 0;
  by_inlet.rows[0] = 1;
  for (qr_int i = 1; i <= lists.ncin; ++i) {
    qr_int n = 0;
    for (qr_int j = 0; j < slots.count; ++j)
      if (slots.in[j] == i) by_inlet.targets[by_inlet.rows[i - 1] - 1 + n++] = slots.out[j];
    by_inlet.rows[i] = by_inlet.rows[i - 1] + n;
    // Numbers are handed out in runs: inlets with 1, 3 and 2 targets start at 0, 1 and 4.
    by_inlet.split_start[i - 1] = n >= 2 ? next_split : 0;
    if (n >= 2) next_split += n, ++split_inlets, extra_entries += n - 1;
  }
  // This pass needs the finished by-inlet table, since it takes its split numbers from there.
  by_outlet.rows[0] = 1;
  for (qr_int k = 1; k <= lists.ncout; ++k) {
    qr_int n = 0;
    for (qr_int j = 0; j < slots.count; ++j) {
      if (slots.out[j] != k) continue;
      const qr_int i = slots.in[j], at = by_outlet.rows[k - 1] - 1 + n++;
      by_outlet.sources[at] = i;
      by_outlet.split_var[at] = 0;
      if (by_inlet.split_start[i - 1] == 0) continue;
      for (qr_int t = by_inlet.rows[i - 1]; t < by_inlet.rows[i]; ++t)
        if (by_inlet.targets[t - 1] == k) {
          // The target's offset in its inlet's row gives the number: the second target of an inlet
          // starting at 4 gets 5.
          by_outlet.split_var[at] = by_inlet.split_start[i - 1] + (t - by_inlet.rows[i - 1]);
          break;
        }
    }
    by_outlet.rows[k] = by_outlet.rows[k - 1] + n;
  }
  cmap_opt[10] = next_split - 1;
  cmap_opt[11] = split_inlets;
  if (cmap_opt[1] != 0) cmap_opt[1] = lists.ncin + extra_entries;
}

}  // namespace qrorb::components::cmap
