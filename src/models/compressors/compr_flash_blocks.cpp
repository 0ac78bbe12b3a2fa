// Placement and counts of the compressor's flash-with-entrainment blocks.
#include "models/compressors/compr_flash_blocks.h"

#include "flashent/block.h"
#include "framework/inquiries.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"

namespace qrorb::compr {

// Returned by reference so that a caller can switch the flag in place; a change stays in force on
// that thread until it is set back, and other threads do not see it.
qr_logical& outlet_lookahead() {
  thread_local qr_logical on = kLookAhead;
  return on;
}

EntrainmentModes outlet_modes(const Int* g) {
  EntrainmentModes e;
  // The order is that of the flash routines' last mode arguments. These option words index g
  // directly, with no shift by one.
  const int words[6] = {GEN_OPT_LIQ_IN_VAP, GEN_OPT_WAT_IN_VAP, GEN_OPT_SALT_IN_VAP,
                        GEN_OPT_VAP_IN_LIQ, GEN_OPT_WAT_IN_LIQ, GEN_OPT_SALT_DEST};
  for (int i = 0; i < 6; ++i) e.m[i] = g[words[i]];
  return e;
}

// The placement call moves next itself, so the size is the distance moved: from 40 to 65 the block
// holds positions 41 to 65 and 25 is returned.
Int place_flash(Int& next, Int ncomp, const PhaseState& s, const Int* gen_opt, const EntrainmentModes& e, Int mass,
                Int volume) {
  const Int one = 1, zero = 0, before = next;
  KAV_FLASHENT_IDX(&next, &one, &zero, &ncomp, &s.phase, &s.water, &s.chem, &s.chem_rec, gen_opt, &mass, &volume,
                   &e.m[0], &e.m[1], &e.m[2], &e.m[3], &e.m[4], &e.m[5]);
  return next - before;
}

PlacedSlots placed_slots(Int ncomp, const PhaseState& s) {
  if (!inquiry::is_flash(s.phase, s.water, s.chem)) return {};
  const flashent::Config c = flashent::configure(1, &ncomp, s.phase, s.water, s.chem, nullptr, 0, 0, nullptr, -1,
                                                 s.chem_rec);
  if (!flashent::has_slots(c)) return {};
  PlacedSlots p;
  p.free_water = c.nfw > 0;  // the configuration keeps an index within the components, none with chemistry
  // The count is taken only when positive and under the electrolyte form; otherwise salts stays 0.
  if (c.form == flashent::Form::electrolyte && c.elc.ch.nsalt > 0) p.salts = c.elc.ch.nsalt;
  return p;
}

// Counts one block without needing a position. Unlike place_flash it takes no mass or volume flag,
// so the counts fit a block placed with both at their default 0.
Sizes flash_sizes(Int ncomp, const Int* comps, Int* thermo_opt, const Int* gen_opt, const PhaseState& s,
                  const EntrainmentModes& e) {
  Sizes z;
  const Int one = 1, zero = 0;
  KAV_FLASHENT_NMZ(&one, &zero, &ncomp, comps, &zero, thermo_opt, gen_opt, &s.phase, &s.water, &s.chem, &s.chem_rec,
                   &zero, &zero, &zero, &e.m[0], &e.m[1], &e.m[2], &e.m[3], &e.m[4], &e.m[5], &one, &one, &z.nvar,
                   &z.neq, &z.nnz);
  return z;
}

}  // namespace qrorb::compr
