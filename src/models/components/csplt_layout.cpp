// The component splitter's sizes (KAV_CSPLTNMZ) and positions (KAV_CSPLTIDX, KAV_CSPLTIDX1,
// KAV_CSPLTIDX2, record CSPLT_IDX).
#include "models/components/csplt_internal.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

// Counts the splitter's variables, equations and nonzeros, and lays out the positions of its
// variables in the shared record CSPLT_IDX. The position routine takes stream 0 for the inlet and
// then one outlet per call, each continuing from the last position the previous call returned. Two
// small routines shift the stored base positions to a given substream, so they must follow the
// call that placed their stream, and outlet words last only until the next outlet is placed. Sizes
// and positions have to agree, which is why both use the same flash count helper.
QRORB_API qr_int CSPLT_IDX[CSPLT_IDX_WORDS] = {};

namespace qrorb::components::csplt {

namespace {

// The outlet's flash block counts (added to v, e, z), called as sizes and positions both call it.
void flash_counts(qr_int nss, qr_int ssrec, const qr_int* ncomp, const qr_int* comps, qr_int* topt,
                  const qr_int* gen_opt, qr_int phase, qr_int nfw, qr_int chem, qr_int chemrec, qr_int volunit,
                  qr_int& v, qr_int& e, qr_int& z) {
  // A count column has NSS + 1 words, so index nss reads the extra word after the substream
  // counts.
  const qr_int one = 1, zero = 0, nsol = ncomp[nss];
  KAV_FLASHENT_NMZ(&nss, &ssrec, ncomp, comps, &nsol, topt, gen_opt, &phase, &nfw, &chem, &chemrec, &one, &volunit,
                   &zero, &zero, &zero, &zero, &zero, &zero, &zero, &one, &one, &v, &e, &z);
}

bool flashed(qr_int phase, qr_int nfw, qr_int chem) { return KAV_ISFLASH(&phase, &nfw, &chem) != 0; }
bool second_block(qr_int phase, qr_int chem) { return KAV_ISTRUE(&phase, &chem) != 0; }

}  // namespace
}  // namespace qrorb::components::csplt

using namespace qrorb::components::csplt;

extern "C" QRORB_API void KAV_CSPLTNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase,
                                       const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                                       const qr_int* noutlet, const qr_int* nss, const qr_int* ssrec,
                                       const qr_int* ncomp, const qr_int* comps, const qr_int* ncmax,
                                       const qr_int* nsplit, const qr_int* nshared, const qr_int* ncflow,
                                       const qr_int* nmfrac, const qr_int* svcode, const qr_int* volunit,
                                       qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const Tables t{*nss < 0 ? 0 : *nss, *ncmax, ncomp, comps};
  const qr_int vf = *volunit > 0 ? 1 : 0, n = *noutlet;
  qr_int &V = *nvar, &E = *neq, &Z = *nnz;
  // The totals start from zero because everything below, the flash counts included, adds to them.
  V = E = Z = 0;
  // The inlet, its second block and the duty.
  V = stream_length(t.nss, t.count_column(0), 0);
  // The second inlet block covers substream 1 only, hence the single count; the position routine
  // advances by the same ncomp[0] + 5.
  if (second_block(gen_opt[GEN_OPT_MIX_PHASE], gen_opt[GEN_OPT_MIX_CHEM])) V += t.count(0, 1) + 5;
  V += 1;
  for (qr_int j = 1; j <= n; ++j) {
    const qr_int pj = phase[j - 1], fw = nfw[j - 1], cj = chem[j - 1];
    bool first = true;
    for (qr_int k = 1; k <= t.nss; ++k) {
      const qr_int m = t.count(j, k);
      if (m == 0) continue;
      const qr_int code = substream_phase(*ssrec, k, pj);
      V += 6 + vf + m;
      E += 6 + vf + m;
      // With three components and no volume variable, the first non-empty substream adds 9
      // variables, 9 equations and 3 + 4 + 6 = 13 nonzeros; a later one of the same size adds 11.
      Z += m + 4 + 3 * vf + (first ? 6 : 4);
      first = false;
      for (qr_int c = 1; c <= m && c <= t.ncmax; ++c) {
        const qr_int i = t.inlet_position(k, t.list(j, k)[c - 1]);
        // A component missing from the inlet list has position 0 and adds nothing here. One shared
        // by several outlets takes two more nonzeros than one that goes to a single outlet.
        if (i > 0) Z += nsplit[(k - 1) * t.ncmax + (i - 1)] > 1 ? 7 : 5;
      }
      // This test uses the substream's own phase code, while the flash block further down is
      // chosen by the outlet's phase.
      if (!flashed(code, fw, cj)) Z += code == -3 ? 2 : 2 * m + 6;
      if (second_block(pj, cj)) V += m + 6 + vf;
    }
    qr_int s2 = 0, s3 = 0, sv_nz = 0;
    for (qr_int k = 1; k <= t.nss; ++k) {
      const qr_int code = svcode[(j - 1) * t.nss + (k - 1)];
      if (code == 2) ++s2, sv_nz += t.count(j, k) + 2;
      if (code == 3) ++s3;
    }
    // The constant 2 stands for the DT and DP positions, which every outlet has; they add no
    // equation here.
    V += nshared[j - 1] + ncflow[j - 1] + nmfrac[j - 1] + 2 + s2 + s3;
    E += ncflow[j - 1] + nmfrac[j - 1] + s2 + s3;
    Z += 3 * ncflow[j - 1] + 4 * nmfrac[j - 1] + sv_nz + 3 * s3;
    if (flashed(pj, fw, cj))
      flash_counts(t.nss, *ssrec, t.count_column(j), t.comp_column(j), thermo_opt + CSPLT_TOPT_STRIDE * j, gen_opt,
                   pj, fw, cj, chemrec[j - 1], *volunit, V, E, Z);
    // The first outlet is the reference, so three outlets give two such equations with two
    // nonzeros each.
    if (gen_opt[kGenOptSameTemperature] == 1 && j > 1) E += 1, Z += 2;
  }
  // The energy balance and two nonzeros per non-empty list.
  E += 1, Z += 1;
  for (qr_int s = 0; s <= n; ++s)
    for (qr_int k = 1; k <= t.nss; ++k)
      if (t.count(s, k) != 0) Z += 2;
  // One sum of split fractions per shared inlet component.
  for (qr_int k = 1; k <= t.nss; ++k)
    for (qr_int i = 1; i <= t.count(0, k) && i <= t.ncmax; ++i) {
      const qr_int ns = nsplit[(k - 1) * t.ncmax + (i - 1)];
      // A component that goes to one outlet needs no sum; one shared by three adds one equation
      // with three nonzeros.
      if (ns > 1) E += 1, Z += ns;
    }
  // Heat streams, present when the host switches word 29 to 1.
  const qr_int w10 = gen_opt[GEN_OPT_INLET_HEAT], w11 = gen_opt[GEN_OPT_OUTLET_HEAT];
  if (gen_opt[GEN_OPT_CLIPPED] == 1 && (w10 > 0 || w11 > 0)) {
    // With both kinds present there is one extra variable and a second equation: 2 inlet and 3
    // outlet heat streams add 6 variables, 2 equations and 8 nonzeros. The duty itself was counted
    // with the inlet.
    if (w10 > 0 && w11 > 0)
      V += w10 + w11 + 1, E += 2, Z += w10 + w11 + 3;
    else
      V += w10 + w11, E += 1, Z += w10 + w11 + 1;
  }
}

extern "C" QRORB_API void KAV_CSPLTIDX(qr_int* next, const qr_int* j, const qr_int* nss, const qr_int* ssrec,
                                       const qr_int* ncomp, const qr_int* comps, const qr_int* mix_counts,
                                       const qr_int* mix_ids, const qr_int* mix_ld, qr_int* thermo_opt,
                                       const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                       const qr_int* chemrec, const qr_int* gen_opt, const qr_int* volunit,
                                       const qr_int* nshared, const qr_int* ncflow, const qr_int* nmfrac,
                                       const qr_int* nsv) {
  qr_int* w = CSPLT_IDX;
  // P is the last position taken, not the next free one, so each block starts at P + 1 and *next
  // returns the same kind of value.
  qr_int P = *next;
  const qr_int ns = *nss < 0 ? 0 : *nss;
  if (*j == 0) {
    qr_int e1 = 0, e2 = 0;
    const qr_int one = 1;
    // Only the advance of P matters here; the other two counters are discarded.
    KAV_IMIX1NMZ(nss, ssrec, &one, mix_counts, mix_ids, mix_ld, thermo_opt, gen_opt, &P, &e1, &e2);
    for (int k = 0; k < 6; ++k) w[CSPLT_IDX_IN_MOLE + k] = P + 1 + k;
    P += stream_length(ns, ncomp, 0);
    if (second_block(gen_opt[GEN_OPT_MIX_PHASE], gen_opt[GEN_OPT_MIX_CHEM])) {
      for (int k = 0; k < 6; ++k) w[CSPLT_IDX_FEED_MOLE + k] = P + 1 + k;
      P += ncomp[0] + 5;
    } else {
      // Without a second block the feed words repeat the inlet words, so readers can use them in
      // either case.
      for (int k = 0; k < 6; ++k) w[CSPLT_IDX_FEED_MOLE + k] = w[CSPLT_IDX_IN_MOLE + k];
    }
    if (gen_opt[GEN_OPT_CLIPPED] == 1) {
      const qr_int w10 = gen_opt[GEN_OPT_INLET_HEAT], w11 = gen_opt[GEN_OPT_OUTLET_HEAT];
      w[CSPLT_IDX_HEAT_IN] = P + 1;
      w[CSPLT_IDX_DUTY] = P + w10 + 1;
      // With 2 inlet and 3 outlet heat streams from P = 10, the inlet heats start at 11, the duty
      // is 13, the combined word 14, the outlet heats start at 15, and P ends at 17. Unless both
      // kinds exist, the combined word falls on the duty and takes no position.
      w[CSPLT_IDX_HEAT_BOTH] = w[CSPLT_IDX_DUTY] + (w10 > 0 && w11 > 0 ? 1 : 0);
      w[CSPLT_IDX_HEAT_OUT] = w[CSPLT_IDX_HEAT_BOTH] + 1;
      P = w[CSPLT_IDX_HEAT_BOTH] + w11;
    }
    *next = P;
    return;
  }
  const qr_int vf = *volunit > 0 ? 1 : 0;
  // Without a volume variable the first two words share P + 1 and the other six run from P + 2 to
  // P + 7; with one, the second word is P + 2 and the six start at P + 3.
  const auto place_block = [&](int first) {
    w[first] = P + 1;
    w[first + 1] = P + 1 + vf;
    for (int k = 0; k < 6; ++k) w[first + 2 + k] = w[first + 1] + 1 + k;
    P += stream_length(ns, ncomp, 1 + vf);
  };
  place_block(CSPLT_IDX_OUT_MASS);
  if (second_block(*phase, *chem)) {
    place_block(CSPLT_IDX_OUT2_MASS);
  } else {
    for (int k = 0; k < 8; ++k) w[CSPLT_IDX_OUT2_MASS + k] = w[CSPLT_IDX_OUT_MASS + k];
  }
  w[CSPLT_IDX_DT] = P + 1;
  w[CSPLT_IDX_DP] = P + 2;
  w[CSPLT_IDX_CFLOW] = P + 3;
  w[CSPLT_IDX_MFRAC] = w[CSPLT_IDX_CFLOW] + *ncflow;
  w[CSPLT_IDX_SV] = w[CSPLT_IDX_MFRAC] + *nmfrac;
  // An empty group takes no room and shares its start with the next. From P = 20 with ncflow 1,
  // nmfrac 0, nsv 2 and nshared 3, CFLOW is 23, MFRAC and SV are both 24, SPLIT is 26 and P
  // becomes 28.
  w[CSPLT_IDX_SPLIT] = w[CSPLT_IDX_SV] + *nsv;
  P = w[CSPLT_IDX_SPLIT] + *nshared - 1;
  if (flashed(*phase, *nfw, *chem)) {
    // The start is stored before flash_counts moves P past the flash block, and the word is
    // written only for a flashed outlet.
    w[CSPLT_IDX_FLASH] = P + 1;
    qr_int e = 0, z = 0;
    flash_counts(ns, *ssrec, ncomp, comps, thermo_opt, gen_opt, *phase, *nfw, *chem, *chemrec, *volunit, P, e, z);
  }
  *next = P;
}

extern "C" QRORB_API void KAV_CSPLTIDX1(const qr_int* k, const qr_int*, const qr_int*, const qr_int* ncomp) {
  const qr_int L = stream_length(*k - 1, ncomp, 0);
  // Substream 1 is read from the feed words because the second inlet block holds that substream
  // alone; later substreams are offset from the inlet block.
  const int from = *k == 1 ? CSPLT_IDX_FEED_MOLE : CSPLT_IDX_IN_MOLE;
  for (int i = 0; i < 6; ++i) CSPLT_IDX[CSPLT_IDX_INK_MOLE + i] = L + CSPLT_IDX[from + i];
}

extern "C" QRORB_API void KAV_CSPLTIDX2(const qr_int* k, const qr_int*, const qr_int*, const qr_int* ncomp,
                                        const qr_int*, const qr_int*, const qr_int*, const qr_int* volunit) {
  // L is the length of the substreams before k, with the same per-substream extra that placed the
  // outlet block, so both must see the same volunit.
  const qr_int L = stream_length(*k - 1, ncomp, 1 + (*volunit > 0 ? 1 : 0));
  for (int i = 0; i < 8; ++i) CSPLT_IDX[CSPLT_IDX_OUTK_MASS + i] = L + CSPLT_IDX[CSPLT_IDX_OUT_MASS + i];
}
