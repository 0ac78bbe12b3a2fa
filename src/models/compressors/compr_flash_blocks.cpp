// Placement and counts of the compressor's flash-with-entrainment blocks.
#include "models/compressors/compr_flash_blocks.h"

#include "flashent/block.h"
#include "framework/inquiries.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"

namespace qrorb::compr {

EntrainmentModes outlet_modes(const Int* g) {
  EntrainmentModes e;
  const int words[6] = {GEN_OPT_LIQ_IN_VAP, GEN_OPT_WAT_IN_VAP, GEN_OPT_SALT_IN_VAP,
                        GEN_OPT_VAP_IN_LIQ, GEN_OPT_WAT_IN_LIQ, GEN_OPT_SALT_DEST};
  for (int i = 0; i < 6; ++i) e.m[i] = g[words[i]];
  return e;
}

Int place_flash(Int& next, Int ncomp, const PhaseState& s, const Int* gen_opt, const EntrainmentModes& e, Int mass,
                Int volume) {
  const Int one = 1, zero = 0, before = next;
  KAV_FLASHENT_IDX(&next, &one, &zero, &ncomp, &s.phase, &s.water, &s.chem, &s.chem_rec, gen_opt, &mass, &volume,
                   &e.m[0], &e.m[1], &e.m[2], &e.m[3], &e.m[4], &e.m[5]);
  return next - before;
}

Int placed_salts(Int ncomp, const PhaseState& s) {
  if (s.chem == 0) return 0;
  const flashent::Config c = flashent::configure(1, &ncomp, s.phase, s.water, s.chem, nullptr, 0, 0, nullptr, -1,
                                                 s.chem_rec);
  if (c.form != flashent::Form::electrolyte || !flashent::has_slots(c)) return 0;
  return c.elc.ch.nsalt > 0 ? c.elc.ch.nsalt : 0;
}

Int phase_slots(Int ncomp, const PhaseState& s) { return inquiry::nphase(s.phase, s.water) + placed_salts(ncomp, s); }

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
