// The stream splitter's sizes (KAV_SPLITNMZ with its flags) and positions (KAV_SPLITIDX,
// KAV_SPLITIDX1, record SPLIT_IDX).
#include "flashent/imix.h"
#include "models/streams/split_internal.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"

// Counts a splitter's variables, rows and nonzeros, and works out where each variable sits.
// Positions are 1-based and live in this one shared record, whose first words hold the inlet-total
// flags that both the counting and the placing read. KAV_SPLITIDX places the inlet side and the
// start of the first outlet; KAV_SPLITIDX1 builds on those words to place one outlet and
// substream, so it must run afterwards. Each later call overwrites the previous placement, and the
// counts must agree with the rows and entries the pattern walks.
QRORB_API qr_int SPLIT_IDX[SPLIT_IDX_WORDS] = {};

namespace qrorb::streams::split {

constexpr qr_int kTrue = -1, kFalse = 0;

// Mass, volume and standard volume totals exist only when some outlet's code compares against
// them; the molar total depends on the substream count instead. Codes 5, 14, 2 with two substreams
// turn on mass, standard volume and mole. With specifications per substream all four stay off.
void set_flags(const Shape& s) {
  qr_int* w = SPLIT_IDX;
  bool mass = false, volu = false, stdv = false;
  if (!s.perss) {
    for (qr_int i = 1; i <= s.nout; ++i) {
      const qr_int c = s.speccode[i - 1];
      mass = mass || c == 5 || c == 6;
      volu = volu || c == 17 || c == 18;
      stdv = stdv || c == 13 || c == 14;
    }
  }
  w[SPLIT_IDX_TOTMASS_ON] = mass ? kTrue : kFalse;
  w[SPLIT_IDX_TOTVOLU_ON] = volu ? kTrue : kFalse;
  w[SPLIT_IDX_TOTSTDV_ON] = stdv ? kTrue : kFalse;
  w[SPLIT_IDX_TOTMOLE_ON] = !s.perss && s.nss >= 2 ? kTrue : kFalse;
}

namespace {

bool flag(int word) { return SPLIT_IDX[word] != kFalse; }

// The outlets whose rows are written before outlet i's, in the processing order (an entry naming
// no outlet or one named before writes none); with `code2` only those that add to the running
// sums (a positive order entry or a code other than 2). A code-2 row reads the totals of exactly
// the second set; a flow code's row holds the first (a code-2 outlet with a negative entry, which
// adds nothing to the sum it reads, with derivative 0).
qr_int earlier(const qr_int* specord, const qr_int* speccode, qr_int nout, qr_int i, bool code2) {
  const auto named = [&](qr_int k) { return order_outlet(specord[k - 1]); };
  const auto first = [&](qr_int k) {
    if (named(k) < 1 || named(k) > static_cast<std::uint64_t>(nout)) return false;
    for (qr_int e = 1; e < k; ++e)
      if (named(e) == named(k)) return false;
    return true;
  };
  qr_int step = 0;
  // An outlet the order never names leaves step at 0, so the loop below does not run and the count
  // is 0.
  for (qr_int k = 1; k <= nout && step == 0; ++k)
    if (named(k) == static_cast<std::uint64_t>(i) && first(k)) step = k;
  qr_int n = 0;
  // With order 3, -1, 2 and code 2 on outlet 1, outlet 2 has two outlets before it, but only one
  // when code2 is set, since the negative entry drops outlet 1.
  for (qr_int k = 1; k < step; ++k) {
    if (!first(k)) continue;
    // The test on first above has already confined the named outlet to 1..nout, which keeps this
    // index in range.
    if (code2 && !(specord[k - 1] > 0 || speccode[named(k) - 1] != 2)) continue;
    ++n;
  }
  return n;
}

// Nonzeros of a group row beyond the outlet's SPEC variable.
qr_int group_nonzeros(const Shape& s, const qr_int* specgrp, const qr_int* grpn, qr_int o, qr_int j) {
  qr_int z = 0;
  if (!s.perss) {
    const qr_int g = specgrp[o - 1];
    if (g < 1) return 0;
    for (qr_int k = 1; k <= s.nss; ++k) {
      const qr_int q = grpn[s.nss * (g - 1) + (k - 1)];
      // One entry per group member plus one for the substream's molar flow; member counts 2, 0, 3
      // give 3 + 0 + 4 = 7.
      if (q > 0) z += q + 1;
    }
  } else {
    const qr_int g = specgrp[(o - 1) * s.nss + (j - 1)];
    if (g < 1) return 0;
    const qr_int q = grpn[g - 1];
    if (q > 0) z += q + 1;
  }
  return z;
}

// The mixing row and its n inlet flows appear only from two inlets on. Three inlets and two
// outlets give 6 variables, 2 rows and 7 nonzeros without ratios, and 8, 4 and 12 with them.
void short_sizes(const qr_int* gen_opt, qr_int nout, bool ratio, qr_int& V, qr_int& E, qr_int& Z) {
  const qr_int n = gen_opt[GEN_OPT_MIX_INLETS];
  const qr_int d = n >= 2 ? 1 : 0;
  if (ratio) {
    V = d * n + 1 + 2 * nout;
    E = nout + d + 1;
    Z = d * (n + 1) + 4 * nout;
  } else {
    V = d * n + 1 + nout;
    E = d + 1;
    Z = d * (n + 1) + nout + 1;
  }
}

}  // namespace
}  // namespace qrorb::streams::split

using namespace qrorb;
using namespace qrorb::streams::split;

extern "C" QRORB_API void KAV_SPLITNMZ(const qr_int* nss, const qr_int*, const qr_int* nout, const qr_int* ncomp,
                                       const qr_int* volunit, const qr_int* gen_opt, const qr_int* split_opt,
                                       const qr_int* speccode, const qr_int* specgrp, const qr_int* grpn,
                                       const qr_int*, const qr_int*, const qr_int* specord, qr_int* nvar, qr_int* neq,
                                       qr_int* nnz) {
  const Shape s(*nss, *nout, ncomp, *volunit, gen_opt, split_opt, speccode);
  qr_int &V = *nvar, &E = *neq, &Z = *nnz;
  if (split_opt[SPLIT_OPT_FLOWONLY] != 0) {
    short_sizes(gen_opt, s.nout, s.ratio, V, E, Z);
    return;
  }
  const qr_int ew = s.flow_words(), T = s.totals(), NSPEC = s.nspec(), NOUT = s.nout;
  V = s.ratio ? NOUT * NSPEC : 0;
  E = Z = 0;
  // Must precede every flag test below, which reads the shared record.
  set_flags(s);
  for (int w = SPLIT_IDX_TOTMASS_ON; w <= SPLIT_IDX_TOTMOLE_ON; ++w) V += flag(w) ? 1 : 0;
  V += NOUT * T;
  for (qr_int k = 1; k <= s.nss; ++k) V += s.count(k) + 5 + NOUT * (s.count(k) + ew + 5);
  if (KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]) != 0) V += s.count(1) + 5;
  // The inlet's solid block; with inlet mixing the mixing block counts it as its mixed stream's.
  const qr_int M = s.solid();
  if (M > 0 && gen_opt[GEN_OPT_MIX_ON] == 0) {
    const qr_int zero = 0;
    KAV_MXSOLNMZ(&M, &zero, &zero, &V, &E, &Z);
  }
  // Inlet totals.
  qr_int sum_n1 = 0;
  // A mass or standard volume row holds its total plus each substream's flow and mole fractions.
  // Substreams of 3 and 2 components make this sum 7 and such a row 8 entries long.
  for (qr_int k = 1; k <= s.nss; ++k) sum_n1 += s.count(k) + 1;
  if (flag(SPLIT_IDX_TOTMASS_ON)) E += 1, Z += 1 + sum_n1;
  if (flag(SPLIT_IDX_TOTVOLU_ON)) E += 1, Z += 2 * s.nss + 1;
  if (flag(SPLIT_IDX_TOTSTDV_ON)) E += 1, Z += 1 + sum_n1;
  if (flag(SPLIT_IDX_TOTMOLE_ON)) E += 1, Z += s.nss + 1;
  if (s.nss >= 2) E += NOUT * T, Z += NOUT * T * (s.nss + 1);
  for (qr_int i = 1; i <= NOUT; ++i) {
    for (qr_int k = 1; k <= s.nss; ++k) {
      const qr_int N = s.count(k);
      // The N + 5 rows are the mass flow, four two-entry equalities with the inlet and N
      // composition rows. With N = 3 and no options that is 8 rows and 5 + 6 + 8 = 19 nonzeros.
      E += (N + 5) + (ew - 1) + (s.ratio ? 1 : 0);
      Z += (N + 2) + 2 * N + 8 + (s.vol ? 3 : 0) + (s.stdv ? N + 2 : 0) + (s.ratio ? 3 : 0);
    }
    for (qr_int j = 1; j <= NSPEC; ++j) {
      const qr_int c = s.code(i, j);
      if (c == 2) {
        V += 1, E += 1, Z += 3 + earlier(specord, speccode, NOUT, i, true);
      } else if (is_group(c)) {
        V += 1, E += 1, Z += 1 + group_nonzeros(s, specgrp, grpn, i, j);
      } else if (is_piecewise(c)) {
        V += 1, E += 1, Z += 3 + earlier(specord, speccode, NOUT, i, false);
      }
    }
  }
  // A single outlet has no closing balance over the outlets.
  if (NOUT == 1) return;
  if (!s.perss) {
    E += 1, Z += NOUT + (s.ratio ? 0 : 1);
  } else {
    E += s.nss, Z += s.nss * (s.ratio ? NOUT : NOUT + 1);
  }
}

extern "C" QRORB_API void KAV_SPLITIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* nout,
                                       const qr_int* ncomp, const qr_int* inncomp, const qr_int* inids,
                                       const qr_int* ldc, qr_int* thermo_opt, const qr_int* gen_opt, const void*,
                                       const qr_int* split_opt, const qr_int* speccode) {
  // Volume unit 0 is enough here, because the outlet flow words that depend on it are placed by
  // KAV_SPLITIDX1.
  const Shape s(*nss, *nout, ncomp, 0, gen_opt, split_opt, speccode);
  qr_int* w = SPLIT_IDX;
  qr_int P = *next;
  qr_int e1 = 0, e2 = 0;
  const qr_int one = 1;
  KAV_IMIX1NMZ(nss, ssrec, &one, inncomp, inids, ldc, thermo_opt, gen_opt, &P, &e1, &e2);
  // The mixing block counts its mixed stream's solid block, which is the inlet's solid block
  // placed below, after the inlet stream, not in front.
  if (gen_opt[GEN_OPT_MIX_ON] != 0) {
    const qr_int c = qrorb::flashent::mix_shape(gen_opt, s.nss, one, inncomp).solid;
    // A solid block of c components takes c + 7 words, the same length as the one placed below.
    if (c > 0) P -= c + 7;
  }
  set_flags(s);
  // A total that is off takes no word, and its position is that of whatever comes next. With the
  // molar total off, its position therefore falls on the first inlet substream's molar flow.
  for (int k = 0; k < 4; ++k) {
    w[SPLIT_IDX_IN_TOTMASS + k] = P + 1;
    if (flag(SPLIT_IDX_TOTMASS_ON + k)) P += 1;
  }
  for (int k = 0; k < 6; ++k) w[SPLIT_IDX_IN1_MOLE + k] = P + 1 + k;
  if (s.nss >= 1) P += s.count(1) + 5;
  for (qr_int k = 2; k <= s.nss; ++k)
    if (s.count(k) > 0) P += s.count(k) + 5;
  const qr_int M = ncomp[s.nss];
  if (M <= 0) {
    // Position 0 marks a missing variable, which the pattern drops; the other solid positions fall
    // back on the inlet stream.
    w[SPLIT_IDX_SOL_FRAC] = w[SPLIT_IDX_SOL_SUM] = 0;
    for (int k = 0; k < 6; ++k) w[SPLIT_IDX_SOL_MOLE + k] = w[SPLIT_IDX_IN1_MOLE + k];
  } else {
    // The block is the fraction, a stream of M + 5 words and the sum. From P = 10 with M = 2, the
    // fraction is at 11, the mole fractions at 17 and 18 and the sum at 19.
    for (int k = 0; k < 7; ++k) w[SPLIT_IDX_SOL_FRAC + k] = P + 1 + k;
    w[SPLIT_IDX_SOL_SUM] = P + 7 + M;
    P = w[SPLIT_IDX_SOL_SUM];
  }
  if (KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]) != 0) {
    for (int k = 0; k < 6; ++k) w[SPLIT_IDX_FEED_MOLE + k] = P + 1 + k;
    P += s.count(1) + 5;
    if (!flag(SPLIT_IDX_TOTMOLE_ON)) w[SPLIT_IDX_IN_TOTMOLE] = w[SPLIT_IDX_FEED_MOLE];
  } else {
    for (int k = 0; k < 6; ++k) w[SPLIT_IDX_FEED_MOLE + k] = w[SPLIT_IDX_IN1_MOLE + k];
  }
  w[SPLIT_IDX_OUTBLK1] = P + 1;
  *next = P;
}

extern "C" QRORB_API void KAV_SPLITIDX1(const qr_int* iout, const qr_int* iss, const qr_int* nss, const qr_int*,
                                        const qr_int* ncomp, const qr_int* volunit, const qr_int* gen_opt,
                                        const qr_int* split_opt, const qr_int* speccode) {
  const Shape s(*nss, 0, ncomp, *volunit, gen_opt, split_opt, speccode);
  qr_int* w = SPLIT_IDX;
  const qr_int I = *iout, J = *iss;
  if (J == 1) {
    for (int k = 0; k < 6; ++k) w[SPLIT_IDX_IN_MOLE + k] = w[SPLIT_IDX_FEED_MOLE + k];
  } else {
    w[SPLIT_IDX_IN_MOLE] = w[SPLIT_IDX_IN1_MOLE] + stream_length(J - 1, ncomp, 0);
    for (int k = 1; k < 6; ++k) w[SPLIT_IDX_IN_MOLE + k] = w[SPLIT_IDX_IN_MOLE] + k;
  }
  if (I <= 0) return;
  const qr_int E = s.flow_words(), B = s.nss > 1 ? E + 1 : 0, NSPEC = s.nspec();
  const qr_int lout = stream_length(s.nss, ncomp, E, B);
  qr_int t = w[SPLIT_IDX_OUTBLK1];
  // Outlet blocks differ in length through their specification variables, so the earlier ones are
  // summed one by one.
  for (qr_int o = 1; o < I; ++o) t += lout + (s.ratio ? NSPEC : 0) + s.spec_vars(o);
  w[SPLIT_IDX_OUT_TOTMASS] = t;
  // A flow word that is off shares the position before it: from t = 20 with volume on and standard
  // volume off, the totals sit at 20, 21, 21 and 22.
  w[SPLIT_IDX_OUT_TOTVOLU] = t + (s.vol ? 1 : 0);
  w[SPLIT_IDX_OUT_TOTSTDV] = w[SPLIT_IDX_OUT_TOTVOLU] + (s.stdv ? 1 : 0);
  w[SPLIT_IDX_OUT_TOTMOLE] = w[SPLIT_IDX_OUT_TOTSTDV] + 1;
  if (J <= 0) return;
  const qr_int m = t + stream_length(J - 1, ncomp, E, B);
  w[SPLIT_IDX_OUT_MASS] = m;
  w[SPLIT_IDX_OUT_VOLU] = m + (s.vol ? 1 : 0);
  w[SPLIT_IDX_OUT_STDV] = w[SPLIT_IDX_OUT_VOLU] + (s.stdv ? 1 : 0);
  for (int k = 0; k < 6; ++k) w[SPLIT_IDX_OUT_MOLE + k] = w[SPLIT_IDX_OUT_STDV] + 1 + k;
  // Specification variables follow the streams, and split fractions follow them. Per substream
  // with codes 2, 1, 4 and q starting at 50, the variables are 51 and 52, and substream 3 gets
  // SPEC 52 and fraction 55.
  qr_int q = t + lout - 1;
  for (qr_int j = 1; j <= NSPEC; ++j) {
    if (!has_variable(s.code(I, j))) continue;
    q += 1;
    if (!s.perss || j == J) w[SPLIT_IDX_OUT_SPEC] = q;
  }
  w[SPLIT_IDX_OUT_FRAC] = s.perss ? q + J : q + 1;
}
