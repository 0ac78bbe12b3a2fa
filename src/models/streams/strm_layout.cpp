// The stream specification model's sizes (KAV_STRMNMZ) and positions (KAV_STRMIDX, KAV_STRMIDX1,
// record STRM_IDX).
#include <cstring>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "models/streams/strm_internal.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

// Counts the stream block's variables, rows and nonzero entries, and hands out the position of
// each variable group. Inlets, outlets, solids, feed, flash and phase pairs follow one another,
// and the counts have to use the same block lengths as the positions. The positions live in one
// global record, so a later call overwrites them. KAV_STRMIDX has to run before KAV_STRMIDX1,
// which derives substream k's words from substream 1's; strm_rows calls them in that order at
// every evaluation.
QRORB_API qr_int STRM_IDX[STRM_IDX_WORDS] = {};

namespace qrorb::streams::strm {

PhasePairs::PhasePairs(qr_int phase, qr_int nfw) {
  // At one phase or fewer all three flags stay false: the outlet block's own MW and ZFAC slots
  // already describe that phase.
  if (KAV_NPHASE(&phase, &nfw) <= 1) return;
  vapour = KAV_ISVAPOR(&phase) != 0;
  liquid = KAV_ISLIQUID(&phase) != 0;
  water = phase == 3 || nfw > 0;
}

// The constants are built once and stay in place, since the flash block's sizing and position
// routines take the addresses of single members.
const FlashFlags& flash_flags() {
  static const FlashFlags f;
  return f;
}

}  // namespace qrorb::streams::strm

using namespace qrorb::streams::strm;

extern "C" QRORB_API void KAV_STRMNMZ(const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp, const qr_int* ids,
                                      qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                      const qr_int* chem_rec, const qr_int* gen_opt, const qr_int* passthru,
                                      const qr_int* normalize, const qr_int* compact, const qr_int* compunit,
                                      qr_int* nvar, qr_int* neq, qr_int* nnz) {
  // ncomp holds one count per substream and then the solid count, so with ns = 2 the solids are
  // ncomp[2]. An nss below 1 counts as 0.
  const qr_int ns = *nss < 1 ? 0 : *nss;
  qr_int M = ncomp[ns];
  qr_int &V = *nvar, &E = *neq, &Z = *nnz;
  if (*compact != 0) {
    V = 1, E = 0, Z = 0;
    return;
  }
  const bool pass = *passthru != 0, norm = *normalize == 1, stdvol = standard_volume(gen_opt[GEN_OPT_STD_VOLUME]);
  V = E = Z = 0;
  for (qr_int k = 1; k <= ns; ++k) {
    const qr_int n = ncomp[k - 1];
    if (pass) V += inlet_block(n, norm);
    // The standard-volume slot is left out here and added with its row in the next loop; passing
    // the flag here too would count it twice.
    V += outlet_block(n, false);
  }
  for (qr_int k = 1; k <= ns; ++k) {
    const qr_int n = ncomp[k - 1], code = compunit[k - 1];
    const bool mixed = qrorb::models::mixed_substream(*ssrec, k);
    const qr_int ph = mixed ? *phase : -4, fw = mixed ? *nfw : 0;
    // The flow, temperature, pressure and duty rows hold 2 + 3 + 3 + 5 entries and the sum row n +
    // 1. A composition row holds 4 when normalised, through both sums, else 2. For n = 3 that
    // makes 29 or 23 entries in 8 rows.
    if (pass) E += n + 5, Z += (norm ? 5 : 3) * n + 14;
    E += 3, Z += n + 7;
    if (stdvol) V += 1, E += 1, Z += n + 2;
    if (!pass) {
      if (code > 8) E += 1, Z += 2;
      if (k > 1) E += 1, Z += 2;
    }
    E += 2;
    // Each of the two rows depends on its own value, temperature, pressure and n fractions. At a
    // flashed code strm_rows leaves them to the flash block, so only the rows are counted here.
    if (!qrorb::flashent::flashes(ph, fw, *chem, gen_opt, ncomp)) Z += 2 * n + 6;
    E += n;
    if (pass) {
      Z += 2 * n;
      if (code == 3 || code == 4 || code == 9) Z += n;
      if (code == 10) Z += 2 * n;
      // These shares divide by a sum over the whole composition, so a row holds all n fractions
      // and its own value: n + 1 entries, 2 of them counted above.
      if (code >= 5 && code <= 8) Z += n * (n - 1);
      if (code == 11 || code == 12) Z += n * n;
    } else {
      // Three entries a row for every code, more for codes 1 to 12 (the rows refuse any other code
      // with a box, but the host sizes before it learns that).
      Z += 3 * n;
      if (code == 1 || code == 2 || code == 9) Z += n;
      if (code == 3 || code == 4 || code == 10) Z += 2 * n;
      if ((code >= 5 && code <= 8) || code == 11 || code == 12) Z += n * n;
    }
    E += 2, Z += n + 5;
  }
  const qr_int zero = 0;
  if (M > 0) {
    KAV_MXSOLNMZ(&M, &zero, &zero, nvar, neq, nnz);
    // Unflashed, the solid block writes the stream's enthalpy and volume rows itself.
    if (!qrorb::flashent::flashes(*phase, *nfw, *chem, gen_opt, ncomp)) Z += qrorb::flashent::solid_blend_nonzeros(M);
  }
  const qr_int n1 = ns >= 1 ? ncomp[0] : 0;
  if (KAV_ISTRUE(phase, chem) != 0) V += n1 + 5;
  // The block is sized wherever the phase code asks for a flash, so that it boxes what it refuses;
  // it adds nothing for a code it has no case for.
  if (KAV_ISFLASH(phase, nfw, chem) != 0) {
    const FlashFlags& f = flash_flags();
    const qr_int one = 1;
    KAV_FLASHENT_NMZ(&one, nss, ncomp, ids, &M, thermo_opt, gen_opt, phase, nfw, chem, chem_rec, &f.zero[0],
                     &f.zero[1], &f.zero[2], &f.zero[3], &f.zero[4], &f.zero[5], &f.zero[6], &f.zero[7], &f.zero[7],
                     &f.one, &f.one, nvar, neq, nnz);
  }
  const PhasePairs pairs(*phase, *nfw);
  // Word numbers count from 1, hence the - 1. With 4 components and a first liquid one of 2 the
  // range is 3 long: 4 entries in the molecular weight row, 6 in the compressibility row.
  const qr_int liquid_nnz = 2 * (n1 - thermo_opt[THERMO_OPT_DIST_FIRST - 1] + 1) + 4;
  if (pairs.vapour) V += 2, E += 2, Z += 2 * thermo_opt[THERMO_OPT_DIST_LAST - 1] + 4;
  if (pairs.liquid) V += 2, E += 2, Z += liquid_nnz;
  // Free water has a constant molecular weight, so its two rows hold 1 and 3 entries.
  if (pairs.water) V += 2, E += 2, Z += *phase == 3 ? liquid_nnz : 4;
}

extern "C" QRORB_API void KAV_STRMIDX(qr_int* next, const qr_int* nss, const qr_int*, const qr_int* ncomp,
                                      const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                      const qr_int* chem_rec, const qr_int* passthru, const qr_int* normalize,
                                      const qr_int* stdvol, const qr_int* gen_opt) {
  qr_int* w = STRM_IDX;
  const qr_int ns = *nss < 1 ? 0 : *nss;
  const qr_int n1 = ns >= 1 ? ncomp[0] : 0;
  const bool norm = *normalize == 1;
  // p is the last position taken, so a block starts at p + 1; next follows the same convention on
  // entry and on return.
  qr_int p = *next;
  if (*passthru != 0) {
    for (int i = 0; i < 5; ++i) w[STRM_IDX_IN1_MOLE + i] = p + 1 + i;
    w[STRM_IDX_IN1_COMP] = p + 6;
    // Without normalisation the sum has no slot and this word equals the duty's, so it may be read
    // only when norm holds. With p = 0 and n1 = 3 the duty is 9, or the sum 9 and the duty 10.
    w[STRM_IDX_IN1_SUM] = p + n1 + 6;
    const qr_int duty = norm ? p + n1 + 7 : p + n1 + 6;
    w[STRM_IDX_IN1_DUTY] = duty;
    w[STRM_IDX_IN1_DTEMP] = duty + 1;
    w[STRM_IDX_IN1_DPRES] = duty + 2;
    for (qr_int k = 1; k <= ns; ++k) p += inlet_block(ncomp[k - 1], norm);
  }
  const qr_int s = standard_volume(*stdvol) ? 1 : 0;
  w[STRM_IDX_OUT1_MASS] = p + 1;
  w[STRM_IDX_OUT1_VOLU] = p + 2;
  // With the flag off this equals the volume's position. For p = 0 and n1 = 3 that gives SPEC 3 to
  // 5, SPECSUM 6, MOLE 7, COMP 12 to 14 and ZFAC 17.
  w[STRM_IDX_OUT1_STDV] = p + 2 + s;
  w[STRM_IDX_OUT1_SPEC] = w[STRM_IDX_OUT1_STDV] + 1;
  w[STRM_IDX_OUT1_SPECSUM] = w[STRM_IDX_OUT1_STDV] + n1 + 1;
  for (int i = 0; i < 6; ++i) w[STRM_IDX_OUT1_MOLE + i] = w[STRM_IDX_OUT1_SPECSUM] + 1 + i;
  w[STRM_IDX_OUT1_SUM] = w[STRM_IDX_OUT1_COMP] + n1;
  w[STRM_IDX_OUT1_MW] = w[STRM_IDX_OUT1_SUM] + 1;
  w[STRM_IDX_OUT1_ZFAC] = w[STRM_IDX_OUT1_SUM] + 2;
  p = w[STRM_IDX_OUT1_ZFAC];
  for (qr_int k = 2; k <= ns; ++k) p += outlet_block(ncomp[k - 1], s > 0);
  const qr_int M = ncomp[ns];
  if (M > 0) {
    for (int i = 0; i < 7; ++i) w[STRM_IDX_SOL_FRAC + i] = p + 1 + i;
    w[STRM_IDX_SOL_SUM] = p + 7 + M;
    p = w[STRM_IDX_SOL_SUM];
  } else {
    // Position 0 marks that there is no solid fraction; the other solid words fall back on
    // substream 1's outlet.
    w[STRM_IDX_SOL_FRAC] = 0;
    for (int i = 0; i < 7; ++i) w[STRM_IDX_SOL_MOLE + i] = w[STRM_IDX_OUT1_MOLE + i];
  }
  if (KAV_ISTRUE(phase, chem) != 0) {
    for (int i = 0; i < 6; ++i) w[STRM_IDX_FEED_MOLE + i] = p + 1 + i;
    p += n1 + 5;
  } else {
    for (int i = 0; i < 6; ++i) w[STRM_IDX_FEED_MOLE + i] = w[STRM_IDX_OUT1_MOLE + i];
  }
  if (KAV_ISFLASH(phase, nfw, chem) != 0) {
    const FlashFlags& f = flash_flags();
    const qr_int one = 1, zero = 0;
    KAV_FLASHENT_IDX(&p, &one, &zero, ncomp, phase, nfw, chem, chem_rec, gen_opt, &f.zero[0], &f.zero[1], &f.zero[2],
                     &f.zero[3], &f.zero[4], &f.zero[5], &f.zero[6], &f.zero[7]);
    // The names must keep the order of the record's consecutive words, and the lookup has to
    // follow KAV_FLASHENT_IDX, which lays the block out.
    const char* names[4] = {"VFRACX", "VCOMP", "LCOMP", "WCOMP"};
    for (int i = 0; i < 4; ++i)
      w[STRM_IDX_VFRACX + i] = KAV_FLASHENT_VIDX(names[i], static_cast<qr_len>(std::strlen(names[i])));
  }
  const PhasePairs pairs(*phase, *nfw);
  if (pairs.vapour) w[STRM_IDX_VAP_MW] = p + 1, w[STRM_IDX_VAP_ZFAC] = p + 2, p += 2;
  if (pairs.liquid) w[STRM_IDX_LIQ_MW] = p + 1, w[STRM_IDX_LIQ_ZFAC] = p + 2, p += 2;
  if (pairs.water) w[STRM_IDX_WAT_MW] = p + 1, w[STRM_IDX_WAT_ZFAC] = p + 2, p += 2;
  *next = p;
}

extern "C" QRORB_API void KAV_STRMIDX1(const qr_int* k, const qr_int* ncomp, const qr_int* passthru,
                                       const qr_int* normalize, const qr_int* stdvol, const qr_int* gen_opt) {
  qr_int* w = STRM_IDX;
  const qr_int K = *k, n = ncomp[K - 1];
  const bool norm = *normalize == 1;
  if (*passthru != 0) {
    // Unlike p above, b is a block's first position. For k = 2, with 3 components in substream 1
    // and no normalisation, it lies 11 beyond IN1_MOLE; for k = 1 nothing is added.
    qr_int b = w[STRM_IDX_IN1_MOLE];
    for (qr_int i = 1; i < K; ++i) b += inlet_block(ncomp[i - 1], norm);
    for (int i = 0; i < 5; ++i) w[STRM_IDX_IN_MOLE + i] = b + i;
    w[STRM_IDX_IN_COMP] = b + 5;
    w[STRM_IDX_IN_SUM] = b + 5 + n;
    const qr_int duty = norm ? w[STRM_IDX_IN_SUM] + 1 : w[STRM_IDX_IN_SUM];
    w[STRM_IDX_IN_DUTY] = duty;
    w[STRM_IDX_IN_DTEMP] = duty + 1;
    w[STRM_IDX_IN_DPRES] = duty + 2;
  }
  // The shift over earlier blocks reads gen_opt, while this block's own slot reads stdvol. Both
  // must agree with the flag given to KAV_STRMIDX; strm_rows passes the same word for all.
  const bool blocks_std = standard_volume(gen_opt[GEN_OPT_STD_VOLUME]);
  qr_int b = w[STRM_IDX_OUT1_MASS];
  for (qr_int i = 1; i < K; ++i) b += outlet_block(ncomp[i - 1], blocks_std);
  w[STRM_IDX_OUT_MASS] = b;
  w[STRM_IDX_OUT_VOLU] = b + 1;
  w[STRM_IDX_OUT_STDV] = b + 1 + (standard_volume(*stdvol) ? 1 : 0);
  w[STRM_IDX_OUT_SPEC] = w[STRM_IDX_OUT_STDV] + 1;
  w[STRM_IDX_OUT_SPECSUM] = w[STRM_IDX_OUT_SPEC] + n;
  for (int i = 0; i < 6; ++i) w[STRM_IDX_OUT_MOLE + i] = w[STRM_IDX_OUT_SPECSUM] + 1 + i;
  w[STRM_IDX_OUT_SUM] = w[STRM_IDX_OUT_COMP] + n;
  w[STRM_IDX_OUT_MW] = w[STRM_IDX_OUT_SUM] + 1;
  w[STRM_IDX_OUT_ZFAC] = w[STRM_IDX_OUT_SUM] + 2;
}
