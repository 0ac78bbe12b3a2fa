// The analyzer's sizes: variables (always the layout walk's last position), equations (the rows
// the residuals write) and the Jacobian allocation figure.
#include <algorithm>
#include <cstring>
#include <set>

#include "models/analyzer/anlzr_group_flag.h"
#include "models/analyzer/anlzr_internal.h"
#include "models/analyzer/anlzr_rvp_flag.h"
#include "models/assay/assay_slot_layout.h"
#include "models/common/substreams.h"
#include "qrorb/anlzr.h"
#include "qrorb/assay_slot.h"
#include "qrorb/flash_point.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/rvp.h"

namespace {

using qr = qr_int;

using qrorb::anlzr::group_slots;

// The slots a property group's four flags ask for.
qr sum4(const qr* f) { return group_slots(f[0]) + group_slots(f[1]) + group_slots(f[2]) + group_slots(f[3]); }

// Nonzeros of a substream's composition rows for a composition unit (blocks, totals, flow row).
qr composition_nonzeros(qr code, qr n) {
  qr z = 0;
  if (code == 3 || code == 4 || code == 8 || code == 13)
    z += 5 * n;
  else if (code == 5 || code == 6 || code == 9 || code == 10)
    z += n * (n + 3);
  else
    z += 4 * n;
  z += (code == 11 || code == 14) ? 6 * n + 1 : n + 1;
  if (code == 12 || code == 13) z += n * (n + 3);
  if (code == 14) z += n * (n + 3);
  if (code >= 7 && code <= 9) z += 4;
  return z;
}

}  // namespace

extern "C" QRORB_API void KAV_ANLZRNMZ(
    const qr* GOPT, qr* TOPT, const qr* PHASE, const qr* IWAT, const qr* CHEM, const qr* CHEMREC, const qr* NSS,
    const qr* SSCLASS, const qr* NC, const qr* IDS, const qr* NCMAX, const qr* CUNIT, const qr* SGFLAG,
    const qr* APIFLAG, const qr* DENFLAG, const qr* HHVFLAG, const qr* LHVFLAG, const qr* VOLAFLAG, const qr* RVPFLAG,
    const qr* NRVPC, const qr* RVPAIRMAP, const qr* NAIR, const qr* FPMETH, const qr* FPCFLAG, const qr* TBPFLAG,
    const qr* D2887FLAG, const qr* D86FLAG, const qr* D1160FLAG, const qr* IH2O, const qr* NTBPCUT, const qr* ND86CUT,
    const qr* ND1160CUT, const qr* ND2887CUT, const qr* VISFLAG, const qr* STFLAG, const qr* TCFLAG, const qr* NSUM,
    const qr* SUMNC, const qr* NRATIO, const qr* RATNC, const qr* RATPOS, const qr* NPS, const qr* SETLIST,
    const char* SETNAME, const char* SETPROP, const qr* SSEL, qr* NPROP, qr* DEP, qr* NVAR, qr* NEQN, qr* NNZ) {
  qr& nvar = *NVAR;
  qr& neqn = *NEQN;
  qr& nnz = *NNZ;
  nvar = neqn = nnz = 0;
  const qr w = *NSS, n = NC[0], sv = GOPT[GEN_OPT_STD_VOLUME] == 1 ? 1 : 0;
  const qr a = TOPT[THERMO_OPT_DIST_FIRST - 1], b = TOPT[THERMO_OPT_DIST_LAST - 1];
  // 1. Stream, conditions and substreams.
  qr length = 0;
  const qr zero = 0;
  KAV_INQ_LSTREAM(NSS, NC, &zero, &zero, &length);
  nvar = length + 3 + w * (8 + sv);
  neqn = 3 + w * (6 + sv) + 2 * (w - 1);
  nnz = 17 * w + 3;
  for (qr k = 1; k <= w; ++k) {
    const qr nk = NC[k - 1];
    nnz += (nk + 1) + sv * (nk + 2);
    const qr code = qrorb::models::substream_phase(*SSCLASS, k, *PHASE);
    if (!(KAV_ISFLASH(&code, IWAT, CHEM) & 1)) nnz += 2 * nk + 6;
  }
  // 2. Flash inlet.
  if (KAV_ISTRUE(PHASE, CHEM) & 1) nvar += n + 5;
  // 3. Flash block.
  if (KAV_ISFLASH(PHASE, IWAT, CHEM) & 1) {
    const qr one = 1, off[9] = {};
    KAV_FLASHENT_NMZ(&one, &zero, NC, IDS, &NC[w], TOPT, GOPT, PHASE, IWAT, CHEM, CHEMREC, &off[0], &off[1], &off[2],
                     &off[3], &off[4], &off[5], &off[6], &off[7], &off[8], &one, &one, NVAR, NEQN, NNZ);
  }
  // 4. Phase rows. A free-water stream of PHASE 3 has one water pair, as the layout places it
  //    (the reader refuses such a stream).
  if (KAV_NPHASE(PHASE, IWAT) > 1) {
    auto pair = [&](qr z) {
      nvar += 2;
      neqn += 2;
      nnz += z;
    };
    if (KAV_ISVAPOR(PHASE) & 1) pair(2 * b + 4);
    if (KAV_ISLIQUID(PHASE) & 1) pair(2 * (n - a) + 6);
    if (*IWAT > 0 || *PHASE == 3) pair((*IWAT > 0 ? 4 : 0) + (*PHASE == 3 ? 2 * (n - a) + 6 : 0));
  }
  // 5. Composition.
  const qr cunit = *CUNIT;
  if (cunit > 0) {
    const qr m = cunit == 14 ? 3 : (cunit >= 11 && cunit <= 13) ? 2 : 1;
    for (qr k = 0; k < w; ++k) {
      const qr nk = NC[k];
      nvar += m * (nk + 1) + 1;
      neqn += m * nk + 1;
      if (cunit >= 7 && cunit <= 9) neqn += 1;
      nnz += composition_nonzeros(cunit, nk);
    }
  }
  // 6. Property sets.
  KAV_ANLZRPSNMZ(NPS, SETLIST, SETNAME, SETPROP, SSEL, NPROP, DEP, NSS, SSCLASS, NC, IDS, NCMAX, PHASE, IWAT, CHEM,
                 CHEMREC, NVAR, NEQN, NNZ);
  // 7. Property groups, sums, ratios and assays. Sums and ratios exist only with a composition
  //    unit: the layout places and the residuals write them only then.
  const qr groups = sum4(SGFLAG) + sum4(APIFLAG) + sum4(DENFLAG) + sum4(HHVFLAG) + sum4(LHVFLAG) + sum4(VISFLAG) +
                    sum4(STFLAG) + sum4(TCFLAG);
  //    Each assay slot counts the cuts and the volatility pair it lays itself out with (a kind or the
  //    pair on for the flag 1 alone, no negative cut count), so the sizes and positions agree.
  qr assays = 0, vol = 0;
  for (int i = 0; i < 3; ++i) {
    const qrorb::assay::SlotLayout slot = qrorb::assay::slot_layout(TBPFLAG[i], *NTBPCUT, D2887FLAG[i], *ND2887CUT,
                                                                    D86FLAG[i], *ND86CUT, D1160FLAG[i], *ND1160CUT,
                                                                    VOLAFLAG[i]);
    assays += slot.cut_total();
    vol += slot.volatility ? 1 : 0;
  }
  const qr nsum = cunit > 0 ? *NSUM : 0, nratio = cunit > 0 ? *NRATIO : 0;
  nvar += groups + nsum + nratio + assays + 2 * vol;
  neqn += groups + nsum + nratio + assays + vol;
  const qr e = n + (*IH2O < 1 ? 1 : 0);
  const qr t = 4 * ((*PHASE == 0 || *PHASE == -2) ? 1 : 0) + 3 * (*IWAT >= 1 ? 1 : 0);
  nnz += 3 * sum4(DENFLAG) + (n + 1) * (sum4(HHVFLAG) + sum4(LHVFLAG) + sum4(SGFLAG) + sum4(APIFLAG));
  for (const qr* f : {VISFLAG, STFLAG, TCFLAG})
    nnz += (n + 3) * (group_slots(f[1]) + group_slots(f[2])) + 4 * group_slots(f[3]) + t * group_slots(f[0]);
  nnz += e * assays + (e + 1) * vol;
  for (qr j = 0; j < nsum; ++j) nnz += SUMNC[j] + 1;
  for (qr j = 0, off = 0; j < nratio; off += RATNC[j], ++j) {
    std::set<qr> distinct(RATPOS + off, RATPOS + off + RATNC[j]);
    distinct.erase(0);  // a component the reader found outside the stream
    nnz += 1 + static_cast<qr>(distinct.size());
  }
  // 8. Reid vapour pressure slots.
  for (int i = 0; i < 3; ++i)
    if (qrorb::anlzr::rvp_slot_on(RVPFLAG[i]))
      KAV_RVPNMZ(GOPT, TOPT, IWAT, NC, IDS, NRVPC, RVPAIRMAP, NAIR, NVAR, NEQN, NNZ);
  // 9. Flash-point slots.
  for (int i = 0; i < 3; ++i)
    if (FPMETH[i] != 0) KAV_FLSHPTNMZ(GOPT, TOPT, NC, IDS, &FPMETH[i], FPCFLAG, NVAR, NEQN, NNZ);
}
