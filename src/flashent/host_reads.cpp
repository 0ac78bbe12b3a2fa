#include "flashent/host_reads.h"

#include "flashent/cases.h"
#include "flashent/elc_args.h"
#include "flashent/solid_takes.h"

namespace qrorb::flashent {
namespace {

// The outlet of the salt destination takes the solid substream in its first substream.
bool outlet_takes_solids(const OutletShape& s) {
  if (s.nsol <= 0 || count_of(s.c, 1) <= 0) return false;
  return (s.m.d == -1 && out_l(s.c)) || (s.m.d == -2 && out_w(s.c));
}

// Whether the solid takes component i of the first substream in the cases that read its fraction.
bool taken(const OutletShape& s, qr_int i) {
  if (s.nsol <= 0 || s.ids == nullptr || s.ld <= 0 || !has_slots(s.c) || !clipped_vapour(s.c)) return false;
  return solid_names(s.ids + s.c.nss * s.ld, s.nsol, s.ids[i - 1]);
}

}  // namespace

// The clipped cases with a vapour: the ones that scale the feed to its fluid by the solid fraction.
bool clipped_vapour(const Config& c) {
  return c.form == Form::clipped && select_case(Formulation::clipped, c.phase, c.nfw, c.nc) != PhaseCase::lfw;
}

bool fraction_read(const OutletShape& s, int word, qr_int l) {
  const Config& c = s.c;
  const Modes& m = s.m;
  if (!has_slots(c) || count_of(c, l) <= 0) return false;
  const bool v = out_v(c), liq = out_l(c), w = out_w(c);
  switch (word) {
    case kEntLV: return (v || liq) && slot_present(c, FLASHENT_IDX_LSLOT) && acts(m.l, l);
    case kEntVL: return (v || liq) && slot_present(c, FLASHENT_IDX_VSLOT) && acts(m.vl, l);
    // The liquid outlet reads it too when it takes the free water the vapour leaves.
    case kEntWV: return acts(m.w, l) && (v || w || (liq && m.wl < 0));
    case kEntWL: return acts(m.wl, l) && (liq || w);
    case kEntSV:
      return l == 1 && salts_entrained(s) && (v || (liq && (m.d == 1 || m.d == -1)) || (w && m.d == -2));
    default: return false;
  }
}

SolidReads solid_reads(const OutletShape& s) {
  const Config& c = s.c;
  SolidReads r;
  if (s.nsol <= 0 || !has_slots(c)) return r;
  const bool electrolyte_liquid = c.form == Form::electrolyte && c.phase != kCaseV;
  r.fraction = clipped_vapour(c) || electrolyte_liquid;
  r.flows = electrolyte_liquid || outlet_takes_solids(s);
  return r;
}

bool solid_component_read(const OutletShape& s, qr_int j) {
  if (j < 1 || j > s.nsol || s.ids == nullptr || s.ld <= 0 || !has_slots(s.c) || !outlet_takes_solids(s))
    return false;
  // The free-water outlet's first substream is the water alone: its one mole-fraction row is the
  // slot's, and the solids join only its flow, enthalpy and volume balances.
  if (s.m.d == -2 && single_water(s.c)) return false;
  const qr_int id = s.ids[s.c.nss * s.ld + j - 1];
  for (qr_int k = 1; k <= s.c.nc; ++k)
    if (s.ids[k - 1] == id && solid_matches(s, k) > 0) return true;
  return false;
}

bool feed_fraction_read(const OutletShape& s, qr_int i) { return !taken(s, i); }

bool solid_takes_every_component(const OutletShape& s) {
  if (s.c.nc <= 0) return false;
  for (qr_int i = 1; i <= s.c.nc; ++i)
    if (!taken(s, i)) return false;
  return true;
}

}  // namespace qrorb::flashent
