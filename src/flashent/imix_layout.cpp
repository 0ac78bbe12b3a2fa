// Inlet mixing: the position record, its two position routines and the sizes.
#include <string_view>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "flashent/imix.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

extern "C" {
// Places the inlet-mixing block's variables in one global position record and counts its
// variables, equations and nonzeros. KAV_IMIX1IDX runs first: it sets the starts of the inlets and
// of the mixed stream, from which the per-substream routine and InletStart go on. Each
// per-substream call overwrites the words of the one before, so they are read before the next
// call. The sizing routine works from the component counts and identifiers instead, and its totals
// have to agree with the layout.
QRORB_API qr_int IMIX1_IDX[IMIX1_IDX_WORDS] = {};
}

namespace qrorb::flashent {

// At n <= 0 the counts are not read, so callers may pass a pointer just past a column's last
// substream.
qr_int stream_length(qr_int n, const qr_int* counts, qr_int base) {
  qr_int len = 0;
  const qr_int extra = 0;
  if (n <= 0) return base;
  KAV_INQ_LSTREAM(&n, counts, &base, &extra, &len);
  return len;
}

// The count of solid components is read from row n + 1 of the mixed stream, so rows, inlets and
// counts are set first. With n = 2, a solid and two inlets, it is entry (3 - 1) x 3 + 2 = 8,
// counted from 0.
MixShape mix_shape(const qr_int* gen_opt, qr_int n, qr_int solid_flag, const qr_int* counts) {
  MixShape s;
  s.n = n;
  s.rows = n + (solid_flag == 1 ? 1 : 0);
  s.inlets = gen_opt[GEN_OPT_MIX_INLETS] > 0 ? gen_opt[GEN_OPT_MIX_INLETS] : 0;
  s.counts = counts;
  s.solid = solid_flag == 1 ? s.count(n + 1, s.inlets + 1) : 0;
  if (s.solid < 0) s.solid = 0;
  return s;
}

qr_int put_inlet_positions(const MixShape& s, qr_int inlet_start, qr_int k, qr_int j) {
  qr_int* w = IMIX1_IDX;
  // For j = 0 the length is 0, and the words point at the mixed stream's first substream.
  w[28] = w[8] + stream_length(j - 1, s.column(s.inlets + 1), 0);
  for (int i = 1; i < 6; ++i) w[28 + i] = w[28] + i;
  if (k == 0 || j == 0) return w[28];
  w[1] = inlet_start + stream_length(j - 1, s.column(k), 0);
  for (int i = 1; i < 6; ++i) w[1 + i] = w[1] + i;
  // Adding substreams j to n lands on the inlet's one extra position, whatever j is. For a start
  // of 10 and substreams of lengths 8 and 7, j = 2 gives word 1 = 18 and word 7 = 25; the next
  // inlet starts at 26.
  w[7] = w[1] + stream_length(s.n - j + 1, s.column(k) + (j - 1), 0);
  return w[7];
}

qr_int InletStart::operator()(qr_int k) {
  // The start comes from word 0, so an object kept across a new KAV_IMIX1IDX call would go on from
  // the old layout.
  if (k_ == 0 || k < k_) k_ = 1, start_ = IMIX1_IDX[0];
  for (; k_ < k; ++k_) start_ += stream_length(s_.n, s_.column(k_), 1);
  return start_;
}

bool is_mixed(qr_int class_rec, qr_int j) {
  char name[8];
  KAV_INQ_SSNAME(&class_rec, &j, name, 8);
  // The name fills eight characters, padded with blanks and without a terminator, so the
  // comparison includes the three blanks.
  return std::string_view(name, 8) == "MIXED   ";
}

bool mixed_flashed(const qr_int* gen_opt, const qr_int* mixed_counts) {
  const qr_int* g = gen_opt;
  if (KAV_ISFLASH(&g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM]) == 0) return false;
  // The flash block's own choice of case, without its boxes: it writes them when it is called.
  return lays_out_slots(1, mixed_counts, g[GEN_OPT_MIX_PHASE], g[GEN_OPT_MIX_FREE_WATER], g[GEN_OPT_MIX_CHEM], g,
                        g[GEN_OPT_MIX_CHEM_RECORD]);
}

}  // namespace qrorb::flashent

namespace fe = qrorb::flashent;

extern "C" {

// On entry pos is the last position in use, and on return the last one taken by the inlets and
// their two pressure words. mixpos is instead the mixed stream's first position itself.
QRORB_API qr_int KAV_IMIX1IDX(qr_int* pos, const qr_int* mixpos, const qr_int* gen_opt, const qr_int* nss,
                              const qr_int*, const qr_int* solid_flag, const qr_int* counts) {
  const fe::MixShape s = fe::mix_shape(gen_opt, *nss, *solid_flag, counts);
  qr_int* w = IMIX1_IDX;
  qr_int p = *pos;
  w[0] = p + 1;
  for (qr_int i = 1; i <= s.inlets; ++i) p += fe::stream_length(s.n, s.column(i), 1);
  if (s.inlets >= 2) {
    w[34] = p + 1;
    w[35] = p + 2;
    p += 2;
  }
  *pos = p;
  const qr_int d = *mixpos;
  for (int k = 0; k < 6; ++k) w[8 + k] = d + k;
  // Five positions come before the fractions, so e is the first substream's last: d = 100 with
  // three components gives 107.
  const qr_int e = d + 4 + s.count(1, s.inlets + 1);
  const qr_int L = fe::stream_length(s.n - 1, s.column(s.inlets + 1) + 1, 0);
  qr_int last = e + L;
  if (s.solid > 0) {
    // With e + L = 107 and two solid components, words 14 to 20 are 108 to 114 and word 21 is 116.
    for (int k = 0; k < 7; ++k) w[14 + k] = e + L + 1 + k;
    w[21] = e + L + 7 + s.solid;
    last = w[21];
  } else {
    w[14] = 0;
    // Without a solid these words repeat the mixed stream's, so they still hold valid positions;
    // the zeros in words 14 and 21 mark its absence.
    for (int k = 0; k < 6; ++k) w[15 + k] = w[8 + k];
    w[21] = 0;
  }
  if (KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]) != 0) {
    for (int k = 0; k < 6; ++k) w[22 + k] = last + 1 + k;
  } else {
    for (int k = 0; k < 6; ++k) w[22 + k] = w[8 + k];
  }
  return w[22];
}

QRORB_API qr_int KAV_IMIX1IDX1(const qr_int* inlet, const qr_int* sub, const qr_int* gen_opt, const qr_int* nss,
                               const qr_int*, const qr_int* solid_flag, const qr_int* counts) {
  const fe::MixShape s = fe::mix_shape(gen_opt, *nss, *solid_flag, counts);
  const qr_int j = *sub, k = *inlet;
  // With k or j zero the start is not used, so no inlet lengths are summed.
  const qr_int start = k != 0 && j != 0 ? fe::InletStart(s)(k) : IMIX1_IDX[0];
  return fe::put_inlet_positions(s, start, k, j);
}

// Adds to the caller's totals and never resets them; with mixing off they stay as they came.
QRORB_API void KAV_IMIX1NMZ(const qr_int* nss, const qr_int* class_rec, const qr_int* solid_flag,
                            const qr_int* counts, const qr_int* ids, const qr_int* ld, qr_int* thermo_opt,
                            const qr_int* gen_opt, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  if (gen_opt[GEN_OPT_MIX_ON] == 0) return;
  const fe::MixShape s = fe::mix_shape(gen_opt, *nss, *solid_flag, counts);
  const qr_int N = s.inlets, mixed = N + 1;
  const bool flashed = fe::mixed_flashed(gen_opt, s.column(mixed));
  for (qr_int i = 1; i <= N; ++i) *nvar += fe::stream_length(s.n, s.column(i), 1);
  *nnz += 3 * N;
  *neq += N;
  for (qr_int j = 1; j <= s.n; ++j) {
    const qr_int v = s.count(j, mixed) > 0 ? s.count(j, mixed) : 0;
    if (v == 0) continue;
    // a counts the inlets that have this substream, m the component matches between them and the
    // mixed stream. For a mixed A, B, C fed by A, B and by B, C, v = 3, a = 2 and m = 4: the first
    // term below is 1 + 2 + 6 + 8 = 17 for the first substream.
    qr_int a = 0, m = 0;
    for (qr_int i = 1; i <= N; ++i) {
      if (s.count(j, i) <= 0) continue;
      ++a;
      for (qr_int l = 1; l <= v; ++l)
        for (qr_int q = 1; q <= s.count(j, i); ++q)
          m += s.id(ids, *ld, q, j, i) == s.id(ids, *ld, l, j, mixed) ? 1 : 0;
    }
    *nnz += 1 + a + 2 * v + 2 * m + (j > 1 ? 4 : 0);
    *neq += v + (j == 1 ? 3 : 5);
    if (!(flashed && fe::is_mixed(*class_rec, j))) *nnz += 2 * v + 6;
    *nnz += 2 + 2 * a;
  }
  // The two variables are the positions KAV_IMIX1IDX reserves in words 34 and 35, under the same
  // condition.
  if (N >= 2) {
    *neq += 3;
    *nvar += 2;
    *nnz += N + 4;
  } else {
    *neq += 1;
  }
  const qr_int zero = 0;
  if (s.solid > 0) {
    KAV_MXSOLNMZ(&s.solid, &zero, &zero, nvar, neq, nnz);
    // Unflashed, the solid block blends the solid into the mixed stream's enthalpy and volume rows.
    if (!flashed) *nnz += fe::solid_blend_nonzeros(s.solid);
  }
  // The flash block's sizes wherever the phase code asks for a flash, so that its boxes (a
  // chemistry record it cannot read) are written; they count only when it has a case.
  const qr_int* g = gen_opt;
  if (KAV_ISFLASH(&g[GEN_OPT_MIX_PHASE], &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM]) != 0) {
    const qr_int one = 1;
    const qr_int* col = s.column(mixed);
    const qr_int* idcol = ids + (mixed - 1) * *ld * s.rows;
    // Local sizes let the call be made for its boxes alone, without touching the caller's totals.
    qr_int v = 0, e = 0, z = 0;
    KAV_FLASHENT_NMZ(&one, &zero, col, idcol, &s.solid, thermo_opt, g, &g[GEN_OPT_MIX_PHASE],
                     &g[GEN_OPT_MIX_FREE_WATER], &g[GEN_OPT_MIX_CHEM], &g[GEN_OPT_MIX_CHEM_RECORD], &zero, &zero,
                     &zero, &zero, &zero, &zero, &zero, &zero, &zero, &one, &one, &v, &e, &z);
    if (flashed) *nvar += v, *neq += e, *nnz += z;
  }
}

}  // extern "C"
