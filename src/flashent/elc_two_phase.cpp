// Positions shared by the vapour-liquid and liquid-liquid electrolyte cases.
#include "flashent/elc_two_phase.h"

namespace qrorb::flashent {

void place_two_phase(const ElcPlaceArgs& a, bool two_liquids) {
  const qr_int nc = first_count(a.ncomp);
  const qr_int gap = substream_gap(a.nss, a.ncomp, a.flow.count());
  qr_int p = *a.pos;
  idx_word(FLASHENT_IDX_VFRACX) = ++p;
  idx_word(FLASHENT_IDX_VFRAC) = ++p;
  idx_word(FLASHENT_IDX_SLACKV) = a.o.slk != 0 ? ++p : p;
  idx_word(FLASHENT_IDX_SLACKL) = ++p;
  for (int w : {FLASHENT_IDX_VFRACX, FLASHENT_IDX_VFRAC, FLASHENT_IDX_SLACKL}) own(w);
  if (a.o.slk != 0) own(FLASHENT_IDX_SLACKV);
  place_block(p, kVS, a.flow, nc, gap, true, nc);
  if (two_liquids) {
    idx_word(kVACTC) = p + 1;
    own(kVACTC, nc);
    p += nc;
  }
  place_block(p, kLS, a.flow, nc, gap, true, nc);
  idx_word(kLRCOMP) = p + 1;
  own(kLRCOMP, nc);
  p += nc;
  if (a.o.eqform == 2) {
    idx_word(kLLCOMP) = p + 1;
    own(kLLCOMP, nc);
    p += nc;
  } else {
    idx_word(kLLCOMP) = p;
  }
  idx_word(kLACTC) = p + 1;
  own(kLACTC, nc);
  p += nc;
  idx_word(FLASHENT_IDX_WFRAC) = p;
  alias_slot(kWS, p);
  KAV_FLASHENT_ELC_CHEM_IDX(p, nc, a.ch, a.o.slk);
  *a.pos = p;
}

}  // namespace qrorb::flashent
