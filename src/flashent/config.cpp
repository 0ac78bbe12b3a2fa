// Reading one call's configuration: formulation, flows, free water and entrainment modes, with a
// box for every request the block refuses.
#include <string>
#include <vector>

#include "flashent/block.h"
#include "flashent/cases.h"
#include "flashent/elc_cases.h"
#include "flashent/refusal_tally.h"
#include "flashent/entry.h"
#include "framework/box.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb_common/box_text.h"

namespace qrorb::flashent {
namespace {

void refuse(qr_int unit, qr_int& refused, const std::vector<std::string>& text) {
  ++refused;
  if (unit < 0) return;
  box::framed(unit == 0 ? 6 : unit, box::kError, text);
}

const char* const kModeNames[6] = {"ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V",
                                   "ENT_V_IN_L", "ENT_W_IN_L", "SALT DESTINATION"};

// A mode the block cannot serve acts as 0, after a box.
qr_int checked_mode(int which, qr_int m, qr_int top, qr_int unit, qr_int& refused) {
  if (m <= top) return m;
  refuse(unit, refused,
         {"  Flash with entrainment: entrainment mode not available", "",
          "        " + std::string(kModeNames[which]) + " = " + boxtext::right_int(m, 4), "",
          "  Action : The mode is taken as 0 (no entrainment)."});
  return 0;
}

qr_int checked_water_mode(int which, qr_int m, bool w_slot, qr_int unit, qr_int& refused) {
  if (m == 0 || w_slot) return m;
  refuse(unit, refused,
         {"  Flash with entrainment: free-water entrainment asked", "  for a stream without a free-water phase", "",
          "        " + std::string(kModeNames[which]) + " = " + boxtext::right_int(m, 4), "",
          "  Action : The mode is taken as 0 (no entrainment)."});
  return 0;
}

}  // namespace

Config configure(qr_int nss, const qr_int* ncomp, qr_int phase, qr_int nfw, qr_int chem, const qr_int* gen_opt,
                 qr_int mass, qr_int volume, const qr_int* raw, qr_int unit, qr_int chem_pos) {
  Config c;
  c.nss = nss < 0 ? 0 : nss;
  c.ncomp = ncomp;
  c.nc = c.nss >= 1 ? first_count(ncomp) : 0;
  c.phase = phase;
  c.nfw = free_water(nfw, c.nc);
  c.chem = chem;
  c.flow = flow_flags(mass, volume);
  if (chem != 0) {
    c.form = Form::electrolyte;
    c.nfw = 0;
    c.chem_record = chem_pos >= 1 && chem_pos + 6 <= QRORB_PLEX_WORDS;
    if (c.chem_record) {
      c.elc = elc_setup(chem_pos, c.nc, phase, gen_opt, unit);
      c.refused += c.elc.refused;
      c.chem_record = c.elc.readable;  // a record out of the work array's reach counts as none
    } else {
      refuse(unit, c.refused,
             {"  Flash with entrainment: electrolyte chemistry without", "  a chemistry record", "",
              "        Record position = " + boxtext::right_int(chem_pos, 10), "",
              "  Action : No phase-equilibrium variables, equations",
              "           or outlet streams are added for this stream."});
    }
  } else if (gen_opt != nullptr && gen_opt[GEN_OPT_COMPLEMENTARITY] != 0) {
    c.form = Form::complementarity;
  } else if (gen_opt != nullptr && gen_opt[GEN_OPT_CLIPPED] != 0) {
    c.form = Form::clipped;
  }
  c.feff = gen_opt != nullptr ? gen_opt[GEN_OPT_FLASH_EFF] : 0;
  if (c.form == Form::standard) {
    // The flash block knows two phase layouts, vapour-liquid and liquid-liquid, each with free
    // water when there is a free-water index; every other code is laid out and written as
    // vapour-liquid, in the sizes, positions and rows alike.
    c.feff = c.feff == 1 ? 1 : 0;
    c.phase = phase == -2 ? -2 : 0;
  }
  const bool w_slot = has_w_slot(c);
  const qr_int zero[6] = {};
  const qr_int* m = raw != nullptr ? raw : zero;
  qr_int& r = c.refused;
  c.modes.l = checked_mode(0, m[0], 2, unit, r);
  c.modes.w = checked_water_mode(1, checked_mode(1, m[1], 2, unit, r), w_slot, unit, r);
  c.modes.s = checked_mode(2, m[2], 1, unit, r);
  c.modes.vl = checked_mode(3, m[3], 2, unit, r);
  c.modes.wl = checked_water_mode(4, checked_mode(4, m[4], 2, unit, r), w_slot, unit, r);
  c.modes.d = m[5] == 1 || m[5] == -1 || m[5] == -2 ? m[5] : 0;
  if (unit >= 0) boxed_refusals() += c.refused;
  return c;
}

bool has_case(const Config& c) {
  switch (c.form) {
    case Form::standard: return c.nc > 0;
    case Form::electrolyte: return elc_case_exists(c.phase);
    case Form::clipped: return select_case(Formulation::clipped, c.phase, c.nfw, c.nc) != PhaseCase::none;
    case Form::complementarity:
      return select_case(Formulation::complementarity, c.phase, c.nfw, c.nc) != PhaseCase::none;
  }
  return false;
}

bool has_slots(const Config& c) { return has_case(c) && (c.form != Form::electrolyte || chemistry_taken(c)); }

bool flashes(qr_int phase, qr_int nfw, qr_int chem, const qr_int* gen_opt, const qr_int* ncomp) {
  if (KAV_ISFLASH(&phase, &nfw, &chem) == 0) return false;
  return has_case(configure(1, ncomp, phase, nfw, chem, gen_opt, 0, 0, nullptr, -1));
}

bool lays_out_slots(qr_int nss, const qr_int* ncomp, qr_int phase, qr_int nfw, qr_int chem, const qr_int* gen_opt,
                    qr_int chem_rec) {
  return has_slots(configure(nss, ncomp, phase, nfw, chem, gen_opt, 0, 0, nullptr, -1, chem_rec));
}

bool out_v(const Config& c) {
  const Modes& m = c.modes;
  return has_slots(c) && (m.l != 0 || m.w != 0 || m.s != 0 || m.vl != 0) && m.vl >= 0;
}
bool out_l(const Config& c) {
  const Modes& m = c.modes;
  return has_slots(c) && (m.l != 0 || m.vl != 0 || m.wl != 0 || m.d == 1 || m.d == -1) && m.l >= 0;
}
bool out_w(const Config& c) {
  const Modes& m = c.modes;
  return has_slots(c) && (m.w != 0 || m.wl != 0 || m.d == -2) && m.wl >= 0 && has_w_slot(c);
}

qr_int block_length(const Config& c, qr_int l) {
  const qr_int n = count_of(c, l);
  return n > 0 ? n + 5 + c.flow.count() : 0;
}

qr_int offset_of(const Config& c, qr_int l) {
  qr_int o = 0;
  for (qr_int j = 1; j < l; ++j) o += block_length(c, j);
  return o;
}

qr_int water_offset(const Config& c, qr_int l) {
  if (l <= 1) return 0;
  return single_water(c) ? offset_of(c, l) - c.nc + 1 : offset_of(c, l);
}

bool slot_present(const Config& c, int slot) {
  if (slot == FLASHENT_IDX_VSLOT) return KAV_ISVAPOR(&c.phase) != 0;
  if (slot == FLASHENT_IDX_LSLOT) return KAV_ISLIQUID(&c.phase) != 0;
  return has_w_slot(c);
}

int receiving_slot(const Config& c, const qr_int* thermo_opt, qr_int water_flag) {
  const auto word = [&](int w) { return thermo_opt != nullptr ? thermo_opt[w - 1] : 0; };
  if (c.phase == 0 && word(26) == 0 && c.nc == 1 && word(62) == 1) return FLASHENT_IDX_VSLOT;
  if (c.phase == 3 && word(63) == 1) return FLASHENT_IDX_WSLOT;
  // Always a slot the stream has, so that no further substream's material is left without one:
  // the liquid case takes the W slot only where it has free water (the host's water flag 1),
  // else its L slot (the electrolyte liquid case has no free water); the vapour case (electrolyte)
  // has its V slot alone.
  if (c.phase == -1 && c.nfw > 0 && water_flag == 1) return FLASHENT_IDX_WSLOT;
  if (c.phase == 1) return FLASHENT_IDX_VSLOT;
  return FLASHENT_IDX_LSLOT;
}

}  // namespace qrorb::flashent
