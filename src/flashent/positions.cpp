// Positions of the block: the formulation's phase slots, the further substreams' slot blocks of
// the standard case, the entrainment fractions and the outlet streams, and the name look-up.
#include <string>
#include <string_view>

#include "flashent/block.h"
#include "flashent/cases.h"
#include "flashent/elc_cases.h"
#include "flashent/entry.h"
#include "flashent/layout.h"
#include "flashent/outlet_terms.h"
#include "framework/box.h"
#include "qrorb/flash.h"

namespace qrorb::flashent {
namespace {

constexpr int kFlagV = 0, kFlagW = 1, kFlagL = 2;

// Where the standard case put the first block of the further substreams (0: not the standard
// case, whose slots carry those blocks inside).
qr_int g_further_start = 0;

void place_standard(const Config& c, qr_int& p) {
  qr_int* w = FLASHENT_IDX;
  const qr_int mass = c.flow.mass ? 1 : 0, volume = c.flow.volume ? 1 : 0;
  qr_int nc = c.nc;
  KAV_FLASHIDX1(&p, &nc, &c.nfw, &c.feff, &mass, &volume, &w[4], &w[7], &w[11], &w[12], &w[13], &w[14], &w[15],
                &w[16], &w[17], &w[18], &w[19], &w[20], &w[22], &w[23], &w[24], &w[25], &w[26], &w[27], &w[28],
                &w[29], &w[30], &w[31], &w[44], &w[45], &w[46], &w[47], &w[48], &w[49], &w[50], &w[51], &w[6], &w[55],
                &w[56]);
  w[3] = w[4];
  // What the flash block gives variables of its own; its other words alias a neighbour (absent
  // flows and efficiency the position before them, an absent water block the last position).
  own(FLASHENT_IDX_VFRAC);
  if (c.feff > 0) own(FLASHENT_IDX_FEFF);
  for (int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT}) {
    if (mass == 1) own(slot + FLASHENT_IDX_MASS);
    if (mass == 1 && volume == 1) own(slot + FLASHENT_IDX_VOLU);
    for (int item = FLASHENT_IDX_MOLE; item <= FLASHENT_IDX_SUM; ++item) own(slot + item);
    own(slot + FLASHENT_IDX_COMP, nc);
    own(slot + FLASHENT_IDX_FUGC, nc);
  }
  if (c.nfw != 0) {
    if (mass == 1) own(FLASHENT_IDX_WSLOT + FLASHENT_IDX_MASS);
    if (mass == 1 && volume == 1) own(FLASHENT_IDX_WSLOT + FLASHENT_IDX_VOLU);
    for (int item = FLASHENT_IDX_MOLE; item <= FLASHENT_IDX_COMP; ++item) own(FLASHENT_IDX_WSLOT + item);
    for (int word : {FLASHENT_IDX_WFRAC, FLASHENT_IDX_WVP, FLASHENT_IDX_MVAPF}) own(word);
  }
  g_further_start = p + 1;
  for (qr_int i = 2; i <= c.nss; ++i)
    for (int slot : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT})
      if (count_of(c, i) > 0 && slot_present(c, slot)) p += block_length(c, i);
}

void place_fraction(qr_int& p, int word, qr_int mode, qr_int per_substream) {
  FLASHENT_IDX[word] = mode > 0 ? p + 1 : p;
  if (mode == 1) p += 1;
  if (mode == 2) p += per_substream;
  own(word, mode == 1 ? 1 : (mode == 2 ? per_substream : 0));
}

// One outlet stream: its own block after p when `own`, else the words of its phase slot.
void place_outlet(const Config& c, qr_int& p, int out, int slot, bool own, bool single_water) {
  if (!own) {
    for (int k = 0; k < 8; ++k) FLASHENT_IDX[out + k] = FLASHENT_IDX[slot + k];
    return;
  }
  if (c.flow.mass) flashent::own(out);
  if (c.flow.volume) flashent::own(out + 1);
  for (int k = 2; k < 7; ++k) flashent::own(out + k);
  flashent::own(out + 7, single_water ? 1 : c.nc);
  const qr_int f = c.flow.count();
  const qr_int b = p + f;
  FLASHENT_IDX[out] = p + 1;
  FLASHENT_IDX[out + 1] = c.flow.volume ? p + 2 : b + 1;
  for (int k = 2; k < 8; ++k) FLASHENT_IDX[out + k] = b + k - 1;
  qr_int further = 0;
  for (qr_int i = 2; i <= c.nss; ++i) further += block_length(c, i);
  p = b + 5 + (single_water ? 1 : c.nc) + further;
}

}  // namespace

qr_int place(const Config& c, qr_int p) {
  g_further_start = 0;
  forget_owned();
  if (!has_slots(c)) {
    // No phase slots: nothing to entrain or to form outlets from, so no fraction or outlet is
    // placed. Their words take the running position, as an absent fraction's does, so that none
    // still names a variable of an earlier instance.
    FLASHENT_IDX[kFlagV] = FLASHENT_IDX[kFlagL] = FLASHENT_IDX[kFlagW] = 0;
    for (int w = kOutV; w < kOutW + 8; ++w) FLASHENT_IDX[w] = p;
    for (int w : {kEntVL, kEntLV, kEntWV, kEntWL, kEntSV}) FLASHENT_IDX[w] = p;
    return p;
  }
  if (c.form == Form::standard) {
    place_standard(c, p);
  } else if (c.form == Form::electrolyte) {
    ElcPlaceArgs a;
    a.phase = c.phase;
    a.pos = &p;
    a.nss = c.nss;
    a.ncomp = c.ncomp;
    a.flow = c.flow;
    a.ch = c.elc.ch;
    a.o = c.elc.o;
    elc_place_case(a);
  } else {
    PlaceArgs a;
    a.pos = &p;
    a.nss = c.nss;
    a.ncomp = c.ncomp;
    a.nfw = c.nfw;
    a.feff_opt = c.feff;
    a.mass = c.flow.mass ? 1 : 0;
    a.volume = c.flow.volume ? 1 : 0;
    place_case(c.form == Form::clipped ? Formulation::clipped : Formulation::complementarity, c.phase, a);
  }
  const bool v = out_v(c), l = out_l(c), w = out_w(c);
  FLASHENT_IDX[kFlagV] = v ? -1 : 0;
  FLASHENT_IDX[kFlagL] = l ? -1 : 0;
  FLASHENT_IDX[kFlagW] = w ? -1 : 0;
  place_fraction(p, kEntLV, c.modes.l, c.nss);
  place_fraction(p, kEntWV, c.modes.w, c.nss);
  place_fraction(p, kEntSV, c.modes.s, c.nss);
  place_fraction(p, kEntVL, c.modes.vl, c.nss);
  place_fraction(p, kEntWL, c.modes.wl, c.nss);
  place_outlet(c, p, kOutV, FLASHENT_IDX_VSLOT, v, false);
  place_outlet(c, p, kOutL, FLASHENT_IDX_LSLOT, l, false);
  place_outlet(c, p, kOutW, FLASHENT_IDX_WSLOT, w, single_water(c));
  return p;
}

qr_int slot_position(const Config& c, int slot, int item, qr_int l) {
  if (l <= 1) return FLASHENT_IDX[slot + item];
  if (g_further_start == 0) {
    const qr_int off = slot == FLASHENT_IDX_WSLOT ? water_offset(c, l) : offset_of(c, l);
    return FLASHENT_IDX[slot + item] + off;
  }
  qr_int start = g_further_start;
  for (qr_int j = 2; j <= l; ++j)
    for (int s : {FLASHENT_IDX_VSLOT, FLASHENT_IDX_LSLOT, FLASHENT_IDX_WSLOT}) {
      if (j == l && s == slot) break;
      if (count_of(c, j) > 0 && slot_present(c, s)) start += block_length(c, j);
    }
  const qr_int f = c.flow.count();
  switch (item) {
    case FLASHENT_IDX_MASS: return start;
    case FLASHENT_IDX_VOLU: return c.flow.volume ? start + 1 : start + f;
    default: return start + f + (item - FLASHENT_IDX_MOLE);
  }
}

}  // namespace qrorb::flashent

namespace fe = qrorb::flashent;

namespace {

struct Named {
  std::string_view name;
  qr_int word;
};
constexpr Named kV[] = {{"VFRACX", 3}, {"VFRAC", 4},  {"VCOMP", 18}, {"VFUGC", 20}, {"VMOLE", 13}, {"VMASS", 11},
                        {"VVOLU", 12}, {"VTEMP", 14}, {"VPRES", 15}, {"VENTH", 16}, {"VMVOL", 17}, {"VSUM", 19}};
constexpr Named kL[] = {{"LFRAC", 5},  {"LCOMP", 29},  {"LMOLE", 24},  {"LMASS", 22}, {"LVOLU", 23},
                        {"LTEMP", 25}, {"LPRES", 26},  {"LENTH", 27},  {"LMVOL", 28}, {"LSUM", 30},
                        {"LFUGC", 31}, {"LRCOMP", 32}, {"LLCOMP", 33}, {"LACTC", 34}};
constexpr Named kW[] = {{"WFRAC", 6},  {"WCOMP", 51}, {"WMOLE", 46}, {"WMASS", 44}, {"WVOLU", 45}, {"WTEMP", 47},
                        {"WPRES", 48}, {"WENTH", 49}, {"WMVOL", 50}, {"WSUM", 52},  {"WFUGC", 53}, {"WVP", 55}};
constexpr Named kS[] = {{"SFRACX", 35}, {"SFRAC", 36}, {"SMOLE", 38}, {"SENTH", 39},
                        {"SLACKV", 8},  {"SLACKL", 9}, {"SLACKW", 10}};
constexpr Named kE[] = {{"ENT_V_IN_L", 81}, {"ENT_L_IN_V", 82}, {"ENT_W_IN_V", 83},
                        {"ENT_W_IN_L", 84}, {"ENT_W_TOT", 85},  {"ENT_S_IN_V", 86}};
constexpr Named kO[] = {{"OUT_VMASS", 57}, {"OUT_VMOLE", 59}, {"OUT_LMASS", 65},
                        {"OUT_LMOLE", 67}, {"OUT_WMASS", 73}, {"OUT_WMOLE", 75}};
constexpr Named kOther[] = {{"FEFF", 7}, {"MVAPF", 56}};
// Words the look-up does not answer to; the residual routines read them from the record.
constexpr Named kRecordOnly[] = {{"VACTC", 21}, {"SLACKS", 37}, {"SMVOL", 40}, {"RLOGK", 41},
                                 {"REXTN", 42}, {"RGENC", 43},  {"WACTC", 54}};

template <std::size_t N>
const Named* find(const Named (&group)[N], std::string_view name) {
  for (const Named& n : group)
    if (n.name == name) return &n;
  return nullptr;
}

// The word of a name the look-up knows, -1 for none.
qr_int word_of(std::string_view n) {
  for (const Named* hit : {find(kV, n), find(kL, n), find(kW, n), find(kS, n), find(kE, n), find(kO, n),
                           find(kOther, n)})
    if (hit != nullptr) return hit->word;
  return -1;
}

}  // namespace

namespace qrorb::flashent {

qr_int own_positions(std::string_view name) {
  const qr_int w = word_of(name);
  return w < 0 ? 0 : owned(static_cast<int>(w));
}

void forget_own_positions() { forget_owned(); }

qr_int record_only_position(std::string_view name) {
  const Named* hit = find(kRecordOnly, name);
  return hit == nullptr ? 0 : FLASHENT_IDX[hit->word];
}

qr_int record_only_positions(std::string_view name) {
  const Named* hit = find(kRecordOnly, name);
  return hit == nullptr ? 0 : owned(static_cast<int>(hit->word));
}

}  // namespace qrorb::flashent

extern "C" {

QRORB_API void KAV_FLASHENT_IDX(qr_int* pos, const qr_int* nss, const qr_int*, const qr_int* ncomp,
                                const qr_int* phase, const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                                const qr_int* gen_opt, const qr_int* mass, const qr_int* volume,
                                const qr_int* ent_l_in_v, const qr_int* ent_w_in_v, const qr_int* ent_s_in_v,
                                const qr_int* ent_v_in_l, const qr_int* ent_w_in_l, const qr_int* salt_dest) {
  const qr_int modes[6] = {*ent_l_in_v, *ent_w_in_v, *ent_s_in_v, *ent_v_in_l, *ent_w_in_l, *salt_dest};
  // The positions report nothing (no count, no message): the sizes and the rows box the refusals.
  const fe::Config c = fe::configure(*nss, ncomp, *phase, *nfw, *chem, gen_opt, *mass, *volume, modes, -1, *chem_rec);
  *pos = fe::place(c, *pos);
}

QRORB_API qr_int KAV_FLASHENT_VIDX(const char* name, qr_len name_len) {
  std::string_view n(name, name_len > 0 ? static_cast<std::size_t>(name_len) : 0);
  while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
  const Named* hit = nullptr;
  switch (n.empty() ? ' ' : n.front()) {
    case 'V': hit = find(kV, n); break;
    case 'L': hit = find(kL, n); break;
    case 'W': hit = find(kW, n); break;
    case 'S': hit = find(kS, n); break;
    case 'E': hit = find(kE, n); break;
    case 'O': hit = find(kO, n); break;
    default:
      hit = find(kOther, n);
      if (hit == nullptr) {
        std::string line = " VARIABLE NOT FOUND: ";
        line.append(name, name_len > 0 ? static_cast<std::size_t>(name_len) : 0);
        qrorb::box::line(6, line);
        return 0;
      }
  }
  return hit != nullptr ? FLASHENT_IDX[hit->word] : 0;
}

}  // extern "C"
