// The analyzer's variable layout: the walk that fills ANLZR_IDX from a running position, the
// current-substream words and the property groups. The residuals, the twin, the property-set
// rows and the report read positions only from here (the report through KAV_PROPIDX).
#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "models/analyzer/anlzr_group_flag.h"
#include "models/analyzer/anlzr_rvp_flag.h"
#include "qrorb/anlzr.h"
#include "qrorb/assay_slot.h"
#include "qrorb/flash_point.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/rvp.h"
#include "qrorb/user_props.h"

QRORB_API qr_int ANLZR_IDX[ANLZR_IDX_WORDS] = {};

namespace {

using qr = qr_int;

qr& word(int index) { return ANLZR_IDX[index]; }

// Standard liquid volume flows are variables (GEN_OPT word 9).
qr standard_volume(const qr* gopt) { return gopt[GEN_OPT_STD_VOLUME] == 1 ? 1 : 0; }

// Composition blocks per substream of a composition unit.
qr blocks_of(qr cunit) { return cunit == 14 ? 3 : (cunit >= 11 && cunit <= 13) ? 2 : 1; }

// Variables of one sizing routine taken in zeroed cells of its own.
struct Counts {
  qr nvar = 0, neqn = 0, nnz = 0;
};

// The flash block's words, in record order from VFRACX.
constexpr std::array<const char*, 17> kFlashNames = {"VFRACX", "VFRAC", "LFRAC", "WFRAC", "VMOLE", "VMVOL",
                                                     "VCOMP",  "VFUGC", "LMOLE", "LMVOL", "LCOMP", "WMOLE",
                                                     "WMVOL",  "WCOMP", "WVP",   "MVAPF", "SMOLE"};

}  // namespace

extern "C" {

QRORB_API void KAV_PROPIDX(const qr* SGFLAG, const qr* APIFLAG, const qr* DENFLAG, const qr* HHVFLAG,
                           const qr* LHVFLAG, const qr* VISFLAG, const qr* STFLAG, const qr* TCFLAG, qr* P, qr* DENS1,
                           qr* DENS2, qr* DENS3, qr* DENS4, qr* LHV1, qr* LHV2, qr* LHV3, qr* LHV4, qr* HHV1,
                           qr* HHV2, qr* HHV3, qr* HHV4, qr* SG1, qr* SG2, qr* SG3, qr* SG4, qr* API1, qr* API2,
                           qr* API3, qr* API4, qr* VISC1, qr* VISC2, qr* VISC3, qr* VISC4, qr* SURFT1, qr* SURFT2,
                           qr* SURFT3, qr* SURFT4, qr* THCOND1, qr* THCOND2, qr* THCOND3, qr* THCOND4) {
  // Placing order: DENS, HHV, LHV, SG, API, VISC, SURFT, THCOND; an absent slot shares the
  // position of the next present one. A slot takes one position for any positive flag.
  struct Group {
    const qr* flags;
    std::array<qr*, 4> out;
  };
  const std::array<Group, 8> groups = {{{DENFLAG, {DENS1, DENS2, DENS3, DENS4}},
                                        {HHVFLAG, {HHV1, HHV2, HHV3, HHV4}},
                                        {LHVFLAG, {LHV1, LHV2, LHV3, LHV4}},
                                        {SGFLAG, {SG1, SG2, SG3, SG4}},
                                        {APIFLAG, {API1, API2, API3, API4}},
                                        {VISFLAG, {VISC1, VISC2, VISC3, VISC4}},
                                        {STFLAG, {SURFT1, SURFT2, SURFT3, SURFT4}},
                                        {TCFLAG, {THCOND1, THCOND2, THCOND3, THCOND4}}}};
  for (const Group& g : groups)
    for (int s = 0; s < 4; ++s) {
      *g.out[static_cast<std::size_t>(s)] = *P;
      *P += qrorb::anlzr::group_slots(g.flags[s]);
    }
}

QRORB_API void KAV_ANLZRIDX(qr* POS, const qr* NSS, const qr* /*SSCLASS*/, const qr* NC, const qr* IDS,
                            const qr* /*NCMAX*/, const qr* TOPT, const qr* PHASE, const qr* IWAT, const qr* CHEM,
                            const qr* CHEMREC, const qr* GOPT, const qr* IH2O, const qr* CUNIT, const qr* SGFLAG,
                            const qr* APIFLAG, const qr* DENFLAG, const qr* HHVFLAG, const qr* LHVFLAG,
                            const qr* VOLAFLAG, const qr* RVPFLAG, const qr* NRVPC, const qr* RVPAIRMAP,
                            const qr* NAIR, const qr* FPMETH, const qr* FPCFLAG, const qr* NSUM, const qr* NRATIO,
                            const qr* TBPFLAG, const qr* D2887FLAG, const qr* D86FLAG, const qr* D1160FLAG,
                            const qr* NTBPCUT, const qr* ND2887CUT, const qr* ND86CUT, const qr* ND1160CUT,
                            const qr* VISFLAG, const qr* STFLAG, const qr* TCFLAG, const qr* NPS, const qr* SETLIST) {
  const qr k = *POS, nss = *NSS, sv = standard_volume(GOPT), cunit = *CUNIT;
  // 1. The stream block.
  for (int w = 0; w < 6; ++w) word(ANLZR_IDX_IN_F + w) = k + 1 + w;
  qr length = 0;
  const qr zero = 0;
  KAV_INQ_LSTREAM(NSS, NC, &zero, &zero, &length);
  qr l = k + length;
  // 2. Composition totals.
  if (cunit > 0) {
    word(ANLZR_IDX_XSUM) = l + 1;
    l += nss;
  } else {
    word(ANLZR_IDX_XSUM) = l;
  }
  // 3, 4. Conditions, then the analyzer blocks of every substream.
  word(ANLZR_IDX_DELT) = l + 1;
  word(ANLZR_IDX_DELP) = l + 2;
  word(ANLZR_IDX_DUTY) = l + 3;
  word(ANLZR_IDX_MASSF) = l + 4;
  word(ANLZR_IDX_VOLF) = l + 5;
  word(ANLZR_IDX_STDVF) = l + 5 + sv;
  word(ANLZR_IDX_AN_T) = l + 6 + sv;
  word(ANLZR_IDX_AN_P) = l + 7 + sv;
  word(ANLZR_IDX_AN_H) = l + 8 + sv;
  word(ANLZR_IDX_AN_V) = l + 9 + sv;
  qr p = l + nss * (sv + 6) + 4;  // the next free position
  // 5. Property groups.
  qr* w = ANLZR_IDX + ANLZR_IDX_DENS;
  KAV_PROPIDX(SGFLAG, APIFLAG, DENFLAG, HHVFLAG, LHVFLAG, VISFLAG, STFLAG, TCFLAG, &p, &w[0], &w[1], &w[2], &w[3],
              &w[4], &w[5], &w[6], &w[7], &w[8], &w[9], &w[10], &w[11], &w[12], &w[13], &w[14], &w[15], &w[16],
              &w[17], &w[18], &w[19], &w[20], &w[21], &w[22], &w[23], &w[24], &w[25], &w[26], &w[27], &w[28], &w[29],
              &w[30], &w[31]);
  // 6. Composition blocks of every substream together, then the sums.
  if (cunit > 0) {
    const qr n = NC[0], m = blocks_of(cunit);
    word(ANLZR_IDX_COMP1) = p;
    word(ANLZR_IDX_COMP1_TOT) = p + n;
    if (m >= 2) {
      word(ANLZR_IDX_COMP2) = p + n + 1;
      word(ANLZR_IDX_COMP2_TOT) = p + 2 * n + 1;
    }
    if (m == 3) {
      word(ANLZR_IDX_COMP3) = p + 2 * n + 2;
      word(ANLZR_IDX_COMP3_TOT) = p + 3 * n + 2;
    }
    for (qr s = 0; s < nss; ++s) p += m * (NC[s] + 1);
    word(ANLZR_IDX_SUMS) = p;
    p += *NSUM;
  } else {
    for (int i = ANLZR_IDX_COMP1; i <= ANLZR_IDX_COMP3_TOT; ++i) word(i) = p - 1;
    word(ANLZR_IDX_SUMS) = p - 1;
  }
  // 7. Ratios; like the sums they exist only with a composition unit.
  word(ANLZR_IDX_RATIOS) = p;
  if (cunit > 0) p += *NRATIO;
  // 8. Assay slots; a slot of size 0 is still placed.
  for (int i = 0; i < 3; ++i) {
    Counts c;
    KAV_ASSAYNMZ(&NC[0], IH2O, &TBPFLAG[i], NTBPCUT, &D2887FLAG[i], ND2887CUT, &D86FLAG[i], ND86CUT, &D1160FLAG[i],
                 ND1160CUT, &VOLAFLAG[i], &c.nvar, &c.neqn, &c.nnz);
    word(ANLZR_IDX_ASSAY + i) = p;
    p += c.nvar;
  }
  word(ANLZR_IDX_ASSAY_END) = p;
  // 9. Molecular weights and compressibility factors.
  word(ANLZR_IDX_MW) = p;
  word(ANLZR_IDX_ZFAC) = p + nss;
  p += 2 * nss;
  qr last = p - 1;  // the last position used
  // 10. The flash inlet.
  if (KAV_ISTRUE(PHASE, CHEM) & 1) {
    for (int i = 0; i < 6; ++i) word(ANLZR_IDX_FL_F + i) = last + 1 + i;
    last += NC[0] + 5;
  } else {
    word(ANLZR_IDX_FL_F) = word(ANLZR_IDX_IN_F);
    word(ANLZR_IDX_FL_T) = word(ANLZR_IDX_AN_T);
    word(ANLZR_IDX_FL_P) = word(ANLZR_IDX_AN_P);
    word(ANLZR_IDX_FL_H) = word(ANLZR_IDX_AN_H);
    word(ANLZR_IDX_FL_V) = word(ANLZR_IDX_AN_V);
    word(ANLZR_IDX_FL_COMP) = word(ANLZR_IDX_IN_COMP);
  }
  // 11. The flash block, or the stream's own composition for both phases.
  if (KAV_ISFLASH(PHASE, IWAT, CHEM) & 1) {
    const qr one = 1, off[8] = {};
    // The block's walk writes only the words of its formulation: the others would still name
    // variables of the instance placed before (the complementarity form has no water vapour
    // pressure or vapour-fraction limit). Unplaced, they read as 0.
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), 0);
    KAV_FLASHENT_IDX(&last, &one, &zero, NC, PHASE, IWAT, CHEM, CHEMREC, GOPT, &off[0], &off[1], &off[2], &off[3],
                     &off[4], &off[5], &off[6], &off[7]);
    for (std::size_t i = 0; i < kFlashNames.size(); ++i) {
      const std::string name = kFlashNames[i];
      word(ANLZR_IDX_VFRACX + static_cast<int>(i)) = KAV_FLASHENT_VIDX(name.data(), static_cast<qr_len>(name.size()));
    }
  } else {
    word(ANLZR_IDX_VCOMP) = word(ANLZR_IDX_IN_COMP);
    word(ANLZR_IDX_LCOMP) = word(ANLZR_IDX_IN_COMP);
  }
  // 12. Phase rows.
  if (KAV_NPHASE(PHASE, IWAT) >= 2) {
    auto pair = [&](int first) {
      word(first) = last + 1;
      word(first + 1) = last + 2;
      last += 2;
    };
    if (KAV_ISVAPOR(PHASE) & 1) pair(ANLZR_IDX_MW_V);
    if (KAV_ISLIQUID(PHASE) & 1) pair(ANLZR_IDX_MW_L);
    if (*IWAT > 0 || *PHASE == 3) pair(ANLZR_IDX_MW_W);
  }
  // 13. Reid vapour pressure slots.
  for (int i = 0; i < 3; ++i) {
    if (!qrorb::anlzr::rvp_slot_on(RVPFLAG[i])) continue;
    Counts c;
    KAV_RVPNMZ(GOPT, TOPT, IWAT, NC, IDS, NRVPC, RVPAIRMAP, NAIR, &c.nvar, &c.neqn, &c.nnz);
    word(ANLZR_IDX_RVP + i) = last + 1;
    last += c.nvar;
  }
  // 14. Flash-point slots.
  for (int i = 0; i < 3; ++i) {
    if (FPMETH[i] == 0) continue;
    Counts c;
    KAV_FLSHPTNMZ(GOPT, TOPT, NC, IDS, &FPMETH[i], FPCFLAG, &c.nvar, &c.neqn, &c.nnz);
    word(ANLZR_IDX_FP + i) = last + 1;
    last += c.nvar;
  }
  // 15. The user property sets.
  word(ANLZR_IDX_PSBLOCK) = last + 1;
  qr counts[5] = {};
  TFU_TFUNPT(NPS, SETLIST, &counts[0], &counts[1], &counts[2], &counts[3], &counts[4]);
  *POS = last + counts[0];
}

QRORB_API void KAV_ANLZRIDX1(const qr* K, const qr* GOPT, const qr* CUNIT, const qr* /*NSS*/, const qr* /*SSCLASS*/,
                             const qr* NC) {
  const qr k = *K, sv = standard_volume(GOPT), cunit = *CUNIT;
  // 1. The substream's block in the stream.
  qr before = 0;
  const qr zero = 0, km1 = k - 1;
  KAV_INQ_LSTREAM(&km1, NC, &zero, &zero, &before);
  for (int w = 0; w < 6; ++w) word(ANLZR_IDX_SS_F + w) = word(ANLZR_IDX_IN_F + w) + before;
  // 2. Its analyzer block.
  const qr g = (k - 1) * (sv + 6);
  for (int w = 0; w < 3; ++w) word(ANLZR_IDX_SS_MASSF + w) = word(ANLZR_IDX_MASSF + w) + g;
  for (int w = 0; w < 4; ++w) word(ANLZR_IDX_SS_AN_T + w) = word(ANLZR_IDX_AN_T + w) + g;
  // 3. What the current substream's rows read.
  if (k == 1) {
    word(ANLZR_IDX_CUR_F) = word(ANLZR_IDX_FL_F);
    word(ANLZR_IDX_CUR_V) = word(ANLZR_IDX_FL_V);
    word(ANLZR_IDX_CUR_COMP) = word(ANLZR_IDX_FL_COMP);
  } else {
    word(ANLZR_IDX_CUR_F) = word(ANLZR_IDX_SS_F);
    word(ANLZR_IDX_CUR_V) = word(ANLZR_IDX_SS_AN_V);
    word(ANLZR_IDX_CUR_COMP) = word(ANLZR_IDX_SS_COMP);
  }
  // 4. Its composition blocks.
  if (cunit <= 0) return;
  const qr m = blocks_of(cunit), n = NC[k - 1];
  qr d = word(ANLZR_IDX_COMP1);
  for (qr j = 0; j < k - 1; ++j) d += m * (NC[j] + 1);
  word(ANLZR_IDX_SS_COMP1) = d;
  word(ANLZR_IDX_SS_COMP1_TOT) = d + n;
  if (cunit >= 11 && cunit <= 14) {
    word(ANLZR_IDX_SS_COMP2) = d + n + 1;
    word(ANLZR_IDX_SS_COMP2_TOT) = d + 2 * n + 1;
  }
  if (cunit == 14) {
    word(ANLZR_IDX_SS_COMP3) = word(ANLZR_IDX_SS_COMP2_TOT) + 1;
    word(ANLZR_IDX_SS_COMP3_TOT) = word(ANLZR_IDX_SS_COMP2_TOT) + n + 1;
  }
}

}  // extern "C"
