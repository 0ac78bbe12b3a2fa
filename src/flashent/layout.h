// What the phase cases share about sizes and positions: the flow flags, the distributing range
// and free-water index as every case reads them, the substream gap, and the placing of a phase
// block into FLASHENT_IDX.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "flashent/case_args.h"
#include "qrorb/flashent.h"

namespace qrorb::flashent {

// FLASHENT_IDX word w (counted from 0).
inline qr_int& idx_word(int w) { return FLASHENT_IDX[w]; }
// Word of item `item` (FLASHENT_IDX_MASS ... FLASHENT_IDX_FUGC) of the slot starting at `slot`.
inline int slot_word(int slot, int item) { return slot + item; }

// Flow flags: a flag is on when above 0; volume flow only with mass flow.
struct Flow {
  bool mass = false, volume = false;
  qr_int count() const { return (mass ? 1 : 0) + (volume ? 1 : 0); }
};
inline Flow flow_flags(qr_int mass, qr_int volume) { return Flow{mass > 0, mass > 0 && volume > 0}; }

// NC from the per-substream component counts (0 when absent or not positive).
inline qr_int first_count(const qr_int* ncomp) { return ncomp != nullptr && ncomp[0] > 0 ? ncomp[0] : 0; }

// The free-water index as the cases read it: a component of 1..NC, else 0 (none).
inline qr_int free_water(qr_int nfw, qr_int nc) { return nfw >= 1 && nfw <= nc ? nfw : 0; }

// A distributing range d..e of 1..NC.
struct Range {
  qr_int d = 1, e = 0;
};
// Clamped into 1..NC; a reversed range becomes 1..NC. Where the case allows it, an empty range
// (e = d - 1) is kept as it is.
Range clamp_range(qr_int d, qr_int e, qr_int nc, bool allow_empty);
// The range of a count routine: 1..NC with the full pattern (code 3), else THERMO_OPT 13 and 14.
Range count_range(const CountArgs& a, qr_int nc, bool allow_empty);

// Substream gap: positions of substreams 2..NSS of one phase block with `g` flow variables each.
qr_int substream_gap(qr_int nss, const qr_int* ncomp, qr_int g);

// Lays out one phase block from the running position p: [mass] [volume] molar flow, temperature,
// pressure, enthalpy, molar volume, `ncomp` mole fractions, the gap, then the sum (when `sum`)
// and `nfug` fugacity coefficients. Absent flow words take the molar-flow position; the mass
// word always holds the block's first position. Words of absent closing items are not written.
void place_block(qr_int& p, int slot, Flow f, qr_int ncomp, qr_int gap, bool sum, qr_int nfug);

// Sets every word of a slot to one position.
void alias_slot(int slot, qr_int position);

// Which words the placement under way gave variables of their own. A case writes every word it
// owns, and the words of variables it lacks alias a neighbour's position; the variables' labels
// come from this record so that an alias names nothing. `own` records that word w holds the first
// of `count` positions of its own; `owned` answers that count (0: an alias or not written by the
// last placement); `forget_owned` starts a placement.
void forget_owned();
void own(int w, qr_int count = 1);
qr_int owned(int w);

// KAV_FUGNZ for one phase, with THERMO_OPT word 14 set to NC for the call when `full` and given
// back its value on entry afterwards.
void add_fugacity_nonzeros(const CountArgs& a, qr_int nc, qr_int phase, bool full, qr_int& nnz);

// At phase code -2 the V slot holds a second liquid, whose properties come from a liquid's
// property call on its mole fractions from the first distributing component to NC; the counts of
// its enthalpy, molar volume and fugacity rows take the components 1..last only (the vapour
// side's range). The nonzeros those rows hold beyond that count (none where the count already
// takes as many).
qr_int second_liquid_nonzeros(qr_int spc, const qr_int* thermo_opt, const qr_int* ids, qr_int nc, qr_int last);

}  // namespace qrorb::flashent
