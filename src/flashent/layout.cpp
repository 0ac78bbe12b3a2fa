// Shared sizes and positions of the phase cases.
#include "flashent/layout.h"

#include "qrorb/components.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "thermo/option_words.h"

namespace qrorb::flashent {

namespace {
qr_int clamp(qr_int v, qr_int lo, qr_int hi) { return v < lo ? lo : (v > hi ? hi : v); }
}  // namespace

Range clamp_range(qr_int d, qr_int e, qr_int nc, bool allow_empty) {
  if (nc < 1) return Range{1, 0};
  if (allow_empty && e == d - 1 && d >= 1 && d <= nc + 1) return Range{d, e};
  Range r{clamp(d, 1, nc), clamp(e, 1, nc)};
  if (r.e < r.d) r = Range{1, nc};
  return r;
}

Range count_range(const CountArgs& a, qr_int nc, bool allow_empty) {
  if (a.spc == 3 || a.thermo_opt == nullptr) return Range{1, nc};
  return clamp_range(a.thermo_opt[THERMO_OPT_DIST_FIRST - 1], a.thermo_opt[THERMO_OPT_DIST_LAST - 1], nc,
                     allow_empty);
}

qr_int substream_gap(qr_int nss, const qr_int* ncomp, qr_int g) {
  qr_int gap = 0;
  const qr_int one = 1, base = 0;
  for (qr_int i = 2; i <= nss; ++i) {
    qr_int len = 0;
    KAV_INQ_LSTREAM(&one, &ncomp[i - 1], &base, &g, &len);
    gap += len;
  }
  return gap;
}

namespace {
qr_int g_owned[FLASHENT_IDX_WORDS] = {};
}  // namespace

void forget_owned() {
  for (qr_int& n : g_owned) n = 0;
}

void own(int w, qr_int count) {
  if (w >= 0 && w < FLASHENT_IDX_WORDS) g_owned[w] = count > 0 ? count : 0;
}

qr_int owned(int w) { return w >= 0 && w < FLASHENT_IDX_WORDS ? g_owned[w] : 0; }

void place_block(qr_int& p, int slot, Flow f, qr_int ncomp, qr_int gap, bool sum, qr_int nfug) {
  if (f.mass) own(slot_word(slot, FLASHENT_IDX_MASS));
  if (f.volume) own(slot_word(slot, FLASHENT_IDX_VOLU));
  for (int item = FLASHENT_IDX_MOLE; item < FLASHENT_IDX_COMP; ++item) own(slot_word(slot, item));
  own(slot_word(slot, FLASHENT_IDX_COMP), ncomp);
  if (sum) own(slot_word(slot, FLASHENT_IDX_SUM));
  own(slot_word(slot, FLASHENT_IDX_FUGC), nfug);
  const qr_int first = p + 1;
  const qr_int mole = p + 1 + f.count();
  idx_word(slot_word(slot, FLASHENT_IDX_MASS)) = first;
  idx_word(slot_word(slot, FLASHENT_IDX_VOLU)) = f.volume ? p + 2 : mole;
  idx_word(slot_word(slot, FLASHENT_IDX_MOLE)) = mole;
  for (int item = FLASHENT_IDX_TEMP; item <= FLASHENT_IDX_COMP; ++item)
    idx_word(slot_word(slot, item)) = mole + (item - FLASHENT_IDX_MOLE);
  p = mole + 5 + ncomp - 1 + gap;  // last composition position, then the gap
  if (sum) idx_word(slot_word(slot, FLASHENT_IDX_SUM)) = ++p;
  if (nfug > 0) {
    idx_word(slot_word(slot, FLASHENT_IDX_FUGC)) = p + 1;
    p += nfug;
  }
}

void alias_slot(int slot, qr_int position) {
  for (int item = FLASHENT_IDX_MASS; item <= FLASHENT_IDX_FUGC; ++item) {
    idx_word(slot_word(slot, item)) = position;
    own(slot_word(slot, item), 0);
  }
}

}  // namespace qrorb::flashent

namespace qrorb::flashent {

void add_fugacity_nonzeros(const CountArgs& a, qr_int nc, qr_int phase, bool full, qr_int& nnz) {
  if (a.thermo_opt == nullptr) return;
  qr_int& last = a.thermo_opt[THERMO_OPT_DIST_LAST - 1];
  const qr_int saved = last;
  if (full) last = nc;
  KAV_FUGNZ(&a.spc, &nc, a.ids, a.thermo_opt, &phase, &nnz);
  last = saved;
}

qr_int second_liquid_nonzeros(qr_int spc, const qr_int* thermo_opt, const qr_int* ids, qr_int nc, qr_int last) {
  // A liquid's property call reads the mole fractions from the first distributing component on.
  qr_int read = nc;
  if (thermo_opt != nullptr) {
    thermo::ListRange comp{}, dist{};
    thermo::list_ranges(thermo_opt, nc, comp, dist);
    read = nc - dist.first + 1;
  }
  const auto beyond = [read](qr_int counted) { return read > counted ? read - counted : 0; };
  // Its enthalpy and molar volume rows.
  qr_int extra = 2 * beyond(last);
  if (thermo_opt == nullptr || ids == nullptr) return extra;
  // Its composition-dependent fugacity rows, counted on the second-liquid side over the first
  // components only.
  const qr_int side = -2;
  for (qr_int k = 1; k <= nc; ++k) {
    const qr_int type = KAV_COMP_TYPE(&ids[k - 1]);
    if (type >= 2 && type != 3) continue;
    qr_int kind = 0;
    KAV_FUGTYPE(&spc, &nc, &k, thermo_opt, &side, &kind);
    if (kind > 3) extra += beyond(kind - 3);
  }
  return extra;
}

}  // namespace qrorb::flashent
