// The component mapper's sizes (KAV_CMAPNMZ) and positions (KAV_CMAPIDX, KAV_CMAPIDX1, record
// CMAP_IDX). Outside reorder mode the instance is the inlet, its mass flows and the case block
// (distribution, knots or split fractions), the energy variables, the outlet and its mass flows,
// the optional property blocks and, for a flashed outlet, the flash block.
#include "models/common/substreams.h"
#include "models/components/cmap_internal.h"
#include "qrorb/cmap.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

// Sizes one mapper instance and gives its variable blocks their positions. KAV_CMAPNMZ adds up
// variables, equations and Jacobian nonzeros from the option words and the by-outlet tables.
// KAV_CMAPIDX walks the same blocks with a running last position P and writes their starts into
// the shared CMAP_IDX record. KAV_CMAPIDX1 derives the words of one substream from that record, so
// it must run after it. The two walks have to agree on the length of a block, so a change in one
// needs the same change in the other. CMAP_IDX and flash_base describe just the instance placed
// last.
QRORB_API qr_int CMAP_IDX[CMAP_IDX_WORDS] = {};

namespace qrorb::components::cmap {
// The last position before the flash block of the instance placed last (0 when unflashed).
qr_int flash_base = 0;
}  // namespace qrorb::components::cmap

namespace {

using qrorb::models::stream_length;
using qrorb::models::substream_phase;

using namespace qrorb::components::cmap;

// An n of zero or less gives 0, so the sum over the substreams before the first one is an empty
// offset.
qr_int sum(const qr_int* v, qr_int n) {
  qr_int s = 0;
  for (qr_int i = 0; i < n; ++i) s += v[i];
  return s;
}

// Count of "*" kept in character 6 of an atom-presence text; 0 for a text too short to hold it.
qr_int atom_count(const char* text, qr_len len) { return len >= 6 ? static_cast<unsigned char>(text[5]) : 0; }

bool is_flash(qr_int phase, qr_int nfw, qr_int chem) { return KAV_ISFLASH(&phase, &nfw, &chem) != 0; }
bool is_true(qr_int code, qr_int flag) { return KAV_ISTRUE(&code, &flag) != 0; }

// The by-outlet table of one substream: entries of outlet k and whether entry j is split.
struct LayoutByOutlet {
  // Row pointers with 1-based contents: {1, 3, 3, 4} gives outlet 1 entries 1 and 2, outlet 2 none
  // and outlet 3 entry 3.
  const qr_int* rows;
  const qr_int* split_var;
  qr_int max_slot;
  qr_int entries(qr_int k) const { return rows[k] - rows[k - 1]; }
  qr_int first(qr_int k) const { return rows[k - 1]; }
  // z_j: 1 when entry j has a split variable; entries beyond the slot arrays count as unsplit.
  qr_int split(qr_int j) const { return j >= 1 && j <= max_slot && split_var[j - 1] != 0 ? 1 : 0; }
  qr_int splits_of(qr_int k) const {
    qr_int z = 0;
    for (qr_int j = first(k); j < first(k) + entries(k); ++j) z += split(j);
    return z;
  }
};

// Nonzeros of a property block over the first substream's outlet components: `single` for an
// outlet fed by one entry, else many(c_k, z_k).
template <class Many>
qr_int per_outlet(const LayoutByOutlet& t, qr_int m, qr_int single, Many many) {
  // An outlet without entries also goes through `many`, with c = 0: 3 * c then adds nothing, while
  // 1 + c still counts the outlet's own variable.
  qr_int z = 0;
  for (qr_int k = 1; k <= m; ++k) z += t.entries(k) == 1 ? single : many(t.entries(k), t.splits_of(k));
  return z;
}

}  // namespace

extern "C" QRORB_API void KAV_CMAPNMZ(qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                      const qr_int* chemrec, const qr_int* nss, const qr_int* ssrec,
                                      const qr_int* nin, const qr_int*, const qr_int* nout, const qr_int* out_ids,
                                      const qr_int* ld, const qr_int* cmap_opt, const qr_int* gen_opt, const qr_int*,
                                      const qr_int*, const qr_int*, const qr_int* out_rows, const qr_int*,
                                      const qr_int* split_var, const qr_int* max_mapslot, const char* atoms,
                                      const char* atoms_all, const qr_int* ndist, const qr_int* dist_codes,
                                      const qr_int* nknot, qr_int* nvar, qr_int* neq, qr_int* nnz, qr_len atoms_len,
                                      qr_len atoms_all_len) {
  qr_int &V = *nvar, &E = *neq, &Z = *nnz;
  V = E = Z = 0;
  const qr_int* w = cmap_opt;
  const qr_int n = nin[0], m = nout[0];
  if (w[kMode] == kReorder) {
    V = 2 * n + 11, E = n + 6, Z = 3 * n + 12;
    return;
  }
  const qr_int S = *nss < 0 ? 0 : *nss, D = *ndist, K = *nknot;
  const qr_int g10 = gen_opt[GEN_OPT_INLET_HEAT], g11 = gen_opt[GEN_OPT_OUTLET_HEAT];
  const qr_int Lin = stream_length(S, nin, 0), Lout = stream_length(S, nout, 1);
  const qr_int Nin = sum(nin, S), Nout = sum(nout, S);
  // Each substream's row pointers take one more place than its components, hence a stride of *ld +
  // 1, while split_var advances by the slot capacity.
  const qr_int row_ld = *ld + 1, slots = *max_mapslot;
  const LayoutByOutlet first{out_rows, split_var, slots};

  // The split fractions (and their sums) exist only where the positions place them: in neither the
  // distribution nor the knot case.
  const bool split_case = D <= 0 && K <= 0;
  const qr_int nsplit = split_case ? w[kNSplit] : 0, nsplit_in = split_case ? w[kNSplitIn] : 0;
  V += Lin + 1 + S + Nin;
  if (is_true(gen_opt[GEN_OPT_MIX_PHASE], gen_opt[GEN_OPT_MIX_CHEM])) V += n + 5;
  V += Lout + nsplit + 5 + S + Nout;
  if (is_true(*phase, *chem)) V += Lout;
  E += 2 + S + Nin + nsplit_in;
  // Each split fraction gets one nonzero here, for its sum row; its use in a mapping row is
  // counted further down through splits_of.
  Z += 2 + 5 * S + 4 * Nin + nsplit;
  if (D > 0) {
    qr_int by_code[4] = {0, 0, 0, 0};
    for (qr_int s = 0; s < S; ++s)
      for (qr_int k = 0; k < nout[s]; ++k) {
        const qr_int c = dist_codes[s * *ld + k];
        // Codes outside 1 to 3 share counter 0, which lowers the count. Codes {1, 2, 0} give 6 + 1
        // + 3 - 1 = 9 nonzeros.
        ++by_code[c >= 1 && c <= 3 ? c : 0];
      }
    V += D + 3, E += 3, Z += 6 + by_code[1] + 3 * by_code[2] + 3 * by_code[3] - by_code[0];
  }
  if (K > 0 && D <= 0) V += 2 * K + 2 * m + 1, E += m + 1, Z += 6 * m + 2 * K * m + 2;
  E += 1, Z += 3;  // energy balance
  if (g10 > 0 || g11 > 0) V += g10 + g11, E += 1, Z += 1 + g10 + g11;
  if (g10 > 0 && g11 > 0) V += 1, E += 1, Z += 2;

  bool first_sub = true;
  for (qr_int s = 1; s <= S; ++s) {
    const qr_int ms = nout[s - 1];
    // An empty substream adds no rows and leaves first_sub set, so the larger constant goes to the
    // first substream that has components.
    if (ms <= 0) continue;
    E += 6 + ms;
    Z += 4 + 4 * ms + (first_sub ? 6 : 4);
    // An unflashed substream has the same number of equations but more nonzeros. Three components
    // in the first one give 9 equations and 4 + 12 + 6 + 12 = 34 nonzeros.
    if (!is_flash(substream_phase(*ssrec, s, *phase), *nfw, *chem)) Z += 2 * ms + 6;
    first_sub = false;
  }
  // Mapping rows: the outlet mass, each substream's and each outlet component's.
  E += 1 + S + Nout;
  Z += 1 + 2 * S;
  for (qr_int s = 1; s <= S; ++s) {
    const LayoutByOutlet t{out_rows + (s - 1) * row_ld, split_var + (s - 1) * slots, slots};
    Z += 1 + nout[s - 1];
    // An outlet fed by three entries, one of them split, takes 1 + 3 + 1 = 5: its own mass, the
    // three inlet masses and the split fraction.
    for (qr_int k = 1; k <= nout[s - 1]; ++k) Z += 1 + t.entries(k) + t.splits_of(k);
  }
  const qr_int w1 = w[kRelW];
  // Each row of an outlet with several entries holds the weight fraction, the outlet mass and the
  // inlet mass, plus the split fraction if there is one: two entries with one split make 7. A
  // single entry is fixed at 1 and needs one nonzero.
  if (w1 > 0) V += w1, E += w1, Z += per_outlet(first, m, 1, [](qr_int c, qr_int z) { return 3 * c + z; });
  if (w[kRelM] > 0) {
    V += m + w1, E += m + w1;
    // The first two terms are the m rows of weight over MW, each with its own variable and one
    // weight fraction per entry; the last term is the mole fraction rows.
    Z += m + (first.rows[m] - first.rows[0]) + per_outlet(first, m, 1, [](qr_int c, qr_int) { return 3 * c; });
  }
  const auto one_plus = [](qr_int c, qr_int) { return 1 + c; };
  for (const int word : {kMW, kSG, kMABP, kVABP})
    if (w[word] > 0) V += m, E += m, Z += per_outlet(first, m, 1, one_plus);
  // Four per entry, because the row multiplies mole fraction by calculated SG and volume fraction
  // by calculated MW.
  if (w[kRelV] > 0) V += w1, E += w1, Z += per_outlet(first, m, 1, [](qr_int c, qr_int) { return 4 * c; });
  const qr_int w6 = w[kAtom];
  qr_int f_sum = 0;
  if (w6 > 0) {
    V += w6, E += w6;
    for (qr_int k = 1; k <= m; ++k) {
      const qr_int f = atom_count(atoms + (k - 1) * atoms_len, atoms_len);
      f_sum += f;
      Z += f * (first.entries(k) == 1 ? 1 : 1 + first.entries(k));
    }
  }
  if (w[kDiff] > 0) {
    for (const int word : {kMW, kSG, kVABP})
      if (w[word] > 0) V += 2 * m, E += 2 * m, Z += 4 * m;
    if (w6 > 0) {
      const qr_int u = atom_count(atoms_all, atoms_all_len);
      // Per flagged atom: 1 for the database count, 3 for the difference, 4 for the atom mass and
      // 1 inside a total, 9 in all; u adds each total's own variable.
      V += 3 * w6 + u, E += 3 * w6 + u, Z += 3 * w6 + 6 * f_sum + u;
    }
  }
  if (is_flash(*phase, *nfw, *chem)) {
    const qr_int zero = 0, mass = gen_opt[GEN_OPT_CLIPPED] == 1 ? 1 : 0, one = 1;
    KAV_FLASHENT_NMZ(&S, ssrec, nout, out_ids, &zero, thermo_opt, gen_opt, phase, nfw, chem, chemrec, &mass, &zero,
                     &zero, &gen_opt[GEN_OPT_LIQ_IN_VAP], &gen_opt[GEN_OPT_WAT_IN_VAP], &gen_opt[GEN_OPT_SALT_IN_VAP],
                     &gen_opt[GEN_OPT_VAP_IN_LIQ], &gen_opt[GEN_OPT_WAT_IN_LIQ], &gen_opt[GEN_OPT_SALT_DEST], &one,
                     &one, nvar, neq, nnz);
  }
}

namespace {

// Words [first, first + count) at P + 1, P + 2, ...
void place_run(int first, int count, qr_int P) {
  for (int i = 0; i < count; ++i) CMAP_IDX[first + i] = P + 1 + i;
}
void copy_run(int to, int from, int count, qr_int offset = 0) {
  for (int i = 0; i < count; ++i) CMAP_IDX[to + i] = CMAP_IDX[from + i] + offset;
}
// An optional block of `len` variables: placed after P when present, else at position 1.
void place_optional(int word, bool present, qr_int len, qr_int& P) {
  // Position 1 is a valid index, so a reader must test the option, not the word, to learn whether
  // the block exists.
  CMAP_IDX[word] = present ? P + 1 : 1;
  if (present) P += len;
}

}  // namespace

extern "C" QRORB_API qr_int KAV_CMAPIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
                                        const qr_int* nout, const qr_int* mix_counts, const qr_int* mix_ids,
                                        const qr_int* mix_ld, const qr_int* gen_opt, qr_int* thermo_opt,
                                        const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                        const qr_int* chemrec, const qr_int* cmap_opt, const char* atoms_all,
                                        const qr_int* ndist, const qr_int* nknot, qr_len atoms_all_len) {
  qr_int* W = CMAP_IDX;
  const qr_int* w = cmap_opt;
  // P is the last position in use, so a block starts at P + 1 and P then grows by its length;
  // *next carries this meaning in and out.
  qr_int P = *next;
  {
    // The inlet-mixing block, when switched on, comes first; its own counts are not kept.
    qr_int e = 0, z = 0;
    const qr_int one = 1;
    KAV_IMIX1NMZ(nss, ssrec, &one, mix_counts, mix_ids, mix_ld, thermo_opt + CMAP_TOPT_STRIDE, gen_opt, &P, &e, &z);
  }
  const qr_int n = nin[0], m = nout[0];
  if (w[kMode] == kReorder) {
    place_run(CMAP_IDX_IN_MOLE, 6, P);
    place_run(CMAP_IDX_FEED_MOLE, 6, P);
    place_run(CMAP_IDX_OUT_MASS, 7, P + n + 5);
    place_run(CMAP_IDX_OUT2_MASS, 7, P + n + 5);
    *next = P + n + m + 11;
    return 0;
  }
  const qr_int S = *nss < 0 ? 0 : *nss, D = *ndist, K = *nknot;
  const qr_int g10 = gen_opt[GEN_OPT_INLET_HEAT], g11 = gen_opt[GEN_OPT_OUTLET_HEAT];
  const qr_int Lout = stream_length(S, nout, 1);

  W[CMAP_IDX_IN_MASS] = ++P;
  place_run(CMAP_IDX_IN_MOLE, 6, P);
  P += stream_length(S, nin, 0);
  if (is_true(gen_opt[GEN_OPT_MIX_PHASE], gen_opt[GEN_OPT_MIX_CHEM])) {
    place_run(CMAP_IDX_FEED_MOLE, 6, P);
    P += n + 5;
  } else {
    // Without mixing the feed words share the inlet's positions, so code that reads them needs no
    // separate case.
    copy_run(CMAP_IDX_FEED_MOLE, CMAP_IDX_IN_MOLE, 6);
  }
  W[CMAP_IDX_HEAT_IN] = P + 1;
  P += g10;
  W[CMAP_IDX_IN_HFLOW] = P + 1;
  W[CMAP_IDX_IN_MW] = P + 2;
  W[CMAP_IDX_IN_CMASS] = P + S + 2;
  P += 1 + S + sum(nin, S);

  // Exactly one case block: distribution, else knots, else split fractions; the others at 1.
  for (int i = CMAP_IDX_DIST_KEEP; i <= CMAP_IDX_KNOT_NORM; ++i) W[i] = 1;
  W[CMAP_IDX_SPLIT] = 1;
  if (D > 0) {
    // With D = 2 and P = 10 the words are 11, 12 and 15: the middle block holds D + 1 values.
    W[CMAP_IDX_DIST_KEEP] = P + 1, W[CMAP_IDX_DIST_REST] = P + 2, W[CMAP_IDX_DIST_NORM] = P + D + 3;
    P += D + 3;
  } else if (K > 0) {
    // K = 3, m = 4 and P = 10 give 11, 14, 17, 21 and 25, and P ends at 25.
    W[CMAP_IDX_KNOT] = P + 1, W[CMAP_IDX_KNOT_T] = P + K + 1, W[CMAP_IDX_SKEW_T] = P + 2 * K + 1;
    W[CMAP_IDX_SKEW_M] = P + 2 * K + m + 1, W[CMAP_IDX_KNOT_NORM] = P + 2 * K + 2 * m + 1;
    P += 2 * K + 2 * m + 1;
  } else {
    W[CMAP_IDX_SPLIT] = P + 1;
    P += w[kNSplit];
  }

  W[CMAP_IDX_QAPP] = ++P;
  if (g10 > 0 && g11 > 0) ++P;
  // Without both heats this word falls on QAPP, and without outlet heat HEAT_OUT falls on DP. From
  // P = 20, both heats at 1 give 21, 22, 23, 24 and 25 for the five words; both at 0 give 21, 21,
  // 22, 23 and 23.
  W[CMAP_IDX_HEAT_BOTH] = P;
  W[CMAP_IDX_DT] = P + 1, W[CMAP_IDX_DP] = P + 2;
  P += 2 + g11;
  W[CMAP_IDX_HEAT_OUT] = P;

  place_run(CMAP_IDX_OUT_MASS, 7, P);
  P += Lout;
  if (is_true(*phase, *chem)) {
    place_run(CMAP_IDX_OUT2_MASS, 7, P);
    P += Lout;
  } else {
    copy_run(CMAP_IDX_OUT2_MASS, CMAP_IDX_OUT_MASS, 7);
  }
  W[CMAP_IDX_OUT_HFLOW] = P + 1;
  W[CMAP_IDX_OUT_MW] = P + 2;
  W[CMAP_IDX_OUT_CMASS] = P + S + 2;
  P += 1 + S + sum(nout, S);

  const qr_int w1 = w[kRelW], w6 = w[kAtom];
  place_optional(CMAP_IDX_REL_W, w1 > 0, w1, P);
  place_optional(CMAP_IDX_W_OVER_MW, w[kRelM] > 0, m, P);
  place_optional(CMAP_IDX_REL_M, w[kRelM] > 0, w1, P);
  place_optional(CMAP_IDX_CALC_MW, w[kMW] > 0, m, P);
  place_optional(CMAP_IDX_CALC_SG, w[kSG] > 0, m, P);
  place_optional(CMAP_IDX_REL_V, w[kRelV] > 0, w1, P);
  place_optional(CMAP_IDX_MABP, w[kMABP] > 0, m, P);
  place_optional(CMAP_IDX_VABP, w[kVABP] > 0, m, P);
  place_optional(CMAP_IDX_ATOM, w6 > 0, w6, P);
  const bool diff = w[kDiff] > 0;
  // The four DB and the four DIFF words run in the order MW, SG, VABP, atoms; property_rows
  // reaches them by adding 0 to 3 to the first, so the order is fixed.
  place_optional(CMAP_IDX_DB_MW, diff && w[kMW] > 0, m, P);
  place_optional(CMAP_IDX_DB_MW + 1, diff && w[kSG] > 0, m, P);
  place_optional(CMAP_IDX_DB_MW + 2, diff && w[kVABP] > 0, m, P);
  place_optional(CMAP_IDX_DB_MW + 3, diff && w6 > 0, w6, P);
  place_optional(CMAP_IDX_DIFF_MW, diff && w[kMW] > 0, m, P);
  place_optional(CMAP_IDX_DIFF_MW + 1, diff && w[kSG] > 0, m, P);
  place_optional(CMAP_IDX_DIFF_MW + 2, diff && w[kVABP] > 0, m, P);
  if (diff && w6 > 0) {
    W[CMAP_IDX_DIFF_MW + 3] = P + 1, W[CMAP_IDX_ATOM_MASS] = P + w6 + 1, W[CMAP_IDX_ATOM_TOTAL] = P + 2 * w6 + 1;
    P += 2 * w6 + atom_count(atoms_all, atoms_all_len);
  } else {
    W[CMAP_IDX_DIFF_MW + 3] = W[CMAP_IDX_ATOM_MASS] = W[CMAP_IDX_ATOM_TOTAL] = 1;
  }

  // Cleared first so that an unflashed instance does not keep the base of the one before it.
  qrorb::components::cmap::flash_base = 0;
  if (is_flash(*phase, *nfw, *chem)) {
    const qr_int zero = 0, mass = gen_opt[GEN_OPT_CLIPPED] == 1 ? 1 : 0;
    qrorb::components::cmap::flash_base = P;
    KAV_FLASHENT_IDX(&P, &S, ssrec, nout, phase, nfw, chem, chemrec, gen_opt, &mass, &zero,
                     &gen_opt[GEN_OPT_LIQ_IN_VAP], &gen_opt[GEN_OPT_WAT_IN_VAP], &gen_opt[GEN_OPT_SALT_IN_VAP],
                     &gen_opt[GEN_OPT_VAP_IN_LIQ], &gen_opt[GEN_OPT_WAT_IN_LIQ], &gen_opt[GEN_OPT_SALT_DEST]);
    // These lookups come after KAV_FLASHENT_IDX, which places the flash block they ask about.
    W[CMAP_IDX_VFRACX] = KAV_FLASHENT_VIDX("VFRACX", 6);
    W[CMAP_IDX_OUT_LMOLE] = KAV_FLASHENT_VIDX("OUT_LMOLE", 9);
    W[CMAP_IDX_OUT_WMOLE] = KAV_FLASHENT_VIDX("OUT_WMOLE", 9);
  }
  *next = P;
  return 0;
}

extern "C" QRORB_API qr_int KAV_CMAPIDX1(const qr_int* b, const qr_int*, const qr_int*, const qr_int* nin,
                                         const qr_int* nout) {
  const qr_int before = *b - 1;
  // The mixed feed covers only the first substream, so later ones are offset from the plain inlet.
  if (*b == 1)
    copy_run(CMAP_IDX_INK_MOLE, CMAP_IDX_FEED_MOLE, 6);
  else
    copy_run(CMAP_IDX_INK_MOLE, CMAP_IDX_IN_MOLE, 6, stream_length(before, nin, 0));
  // For nin = {4, 3} and substream 3 the offset is 7.
  CMAP_IDX[CMAP_IDX_INK_CMASS] = CMAP_IDX[CMAP_IDX_IN_CMASS] + sum(nin, before);
  copy_run(CMAP_IDX_OUTK_MASS, CMAP_IDX_OUT_MASS, 7, stream_length(before, nout, 1));
  CMAP_IDX[CMAP_IDX_OUTK_CMASS] = CMAP_IDX[CMAP_IDX_OUT_CMASS] + sum(nout, before);
  return 0;
}
