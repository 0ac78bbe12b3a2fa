// The chemical-equilibrium reactor's sizes (KAV_REQUILNMZ) and positions (KAV_REQUILIDX,
// KAV_REQUILIDX1). A substream without components takes no positions, counts and rows.
#include "models/reactors/reactor_layout.h"
#include "models/reactors/requil_words.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb_common/text_field.h"

// Shared state behind the layout: KAV_REQUILIDX fills it for one configuration, KAV_REQUILIDX1
// moves its "Cur" words to one substream, and W() reads it. It holds the positions of the last
// call, and a word the configuration does not place keeps its earlier value, so read such words
// only under the condition that places them.
QRORB_API qr_int REQUIL_IDX[REQUIL_IDX_WORDS] = {};

namespace {

using namespace qrorb;
using namespace qrorb::reactors::requil;
using reactors::components_before;
using reactors::flashed;
using reactors::split_stream;
using reactors::stream_length;
using reactors::substream_phase;

// A product-kind block's eight words from the position before it; the position after it.
void product_block(qr_int* w, qr_int& next, qr_int vol, qr_int nss, const qr_int* ncomp) {
  // With next = 10 and volume flows, mass is 11, volume 12, mole flow 13 and the compositions
  // start at 18. Without volume flows the volume word names the mass position 11 and the mole flow
  // is 12, so a reader must test volflow before using the volume word.
  w[kMass] = next + 1;
  const qr_int m = vol > 0 ? next + 2 : next + 1;
  w[kVolu] = m;
  for (int k = 0; k < 6; ++k) w[kMole + k] = m + 1 + k;
  next += stream_length(nss, ncomp, vol > 0 ? 2 : 1);
}

}  // namespace

extern "C" QRORB_API void KAV_REQUILNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase,
                                        const qr_int* nfw, const qr_int* chem, const qr_int* chemrec,
                                        const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                                        const qr_int* cids, const qr_int* ldc, const qr_int* volflow,
                                        const qr_int* nrxn, const qr_int* rxflag, const double* nu, qr_int* nvar,
                                        qr_int* neqn, qr_int* nnz) {
  // The sums here have to agree with the positions KAV_REQUILIDX hands out and with the rows the
  // residual body writes; a term added in one place needs its count in the others.
  qr_int nv = 0, ne = 0, nz = 0;
  const qr_int e = *volflow > 0 ? 2 : 1, n1 = ncomp[0], ld = *ldc;
  nv += stream_length(*nss, ncomp, 0);
  if (text::is_true(KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]))) nv += n1 + 5;
  nv += 2;
  for (qr_int k = 1; k <= *nss; ++k) {
    const qr_int n = ncomp[k - 1];
    if (n <= 0) continue;
    nv += n + 5 + e;
    ne += e + 1 + 2 + n + (k >= 2 ? 2 : 0);
    // In order: the mass row, the volume row, the mole balance, two rows tying a later substream
    // to the first, and five entries per component balance. For the first substream with n = 3 and
    // no volume flows this gives 5 + 0 + 5 + 0 + 15 = 25.
    nz += (n + 2) + (*volflow > 0 ? 3 : 0) + (n + 2) + (k >= 2 ? 4 : 0) + 5 * n;
    if (!flashed(substream_phase(*ssrec, k, *phase), *nfw, *chem)) nz += 2 * n + 6;
    if (split_stream(*phase, *chem)) nv += n + 5 + e;
  }
  // The energy row has four entries per substream and the duty; the pressure row has three.
  ne += 2, nz += 4 * *nss + 4;
  const reactors::HeatStreams q = reactors::heat_streams(gen_opt);
  if (q.any()) {
    const bool both = q.both();
    // With both kinds of stream a second row ties the auxiliary variable to the outlet stream. Two
    // inlets and one outlet give 4 variables, 2 rows and 6 entries.
    nv += q.in + q.out + (both ? 1 : 0), ne += both ? 2 : 1, nz += q.in + q.out + (both ? 3 : 1);
  }
  if (flashed(*phase, *nfw, *chem)) {
    const qr_int one = 1, zero = 0;
    const qr_int* g = gen_opt;
    KAV_FLASHENT_NMZ(nss, ssrec, ncomp, cids, &ncomp[*nss], thermo_opt, gen_opt, phase, nfw, chem, chemrec, &one,
                     volflow, &zero, &g[GEN_OPT_LIQ_IN_VAP], &g[GEN_OPT_WAT_IN_VAP], &g[GEN_OPT_SALT_IN_VAP],
                     &g[GEN_OPT_VAP_IN_LIQ], &g[GEN_OPT_WAT_IN_LIQ], &g[GEN_OPT_SALT_DEST], &one, &one, &nv, &ne,
                     &nz);
  }
  const bool own = *phase == 1 || *phase == -1;
  if (own) {
    const qr_int m = gen_opt[GEN_OPT_LIQ_IN_VAP];
    for (qr_int k = 1; k <= *nss; ++k) {
      const qr_int n = ncomp[k - 1];
      if (n <= 0) continue;
      const bool mixed = substream_phase(*ssrec, k, 1) == 1;
      nv += 2 * (n + e + 5), ne += 2 * (n + e + 5), nz += 2 * (2 * n + 8);
      // The flow rows of the vapour outlet, then of the liquid one, following the branches in
      // Body::outlets: two entries where the whole flow passes, three where an entrained fraction
      // multiplies it, one where the flow is set to zero.
      nz += (*phase == 1 && mixed) ? 2 * (e + 1) : (e + 1) * (m == 2 ? 3 : 1);
      nz += (*phase == -1 || !mixed) ? (e + 1) * (m == 2 ? 3 : 2) : e + 1;
    }
    if (m == 2) nv += *nss;
    nv += n1, ne += n1;
    qr_int code = gen_opt[GEN_OPT_SPARSITY];
    KAV_FUGNZ(&code, ncomp, cids, thermo_opt, phase, &nz);
  }
  nv += *nrxn;
  const qr_int S = ld * *nss;
  for (qr_int j = 0; j < *nrxn; ++j) {
    if (rxflag[j] == -1) continue;
    qr_int m = 0;
    for (qr_int i = 0; i < n1; ++i) m += nu[j * S + i] != 0.0 ? 1 : 0;
    // Five fixed entries, plus a composition and a fugacity coefficient for each first-substream
    // component that takes part: four such components give 5 + 8 = 13.
    nv += 2, ne += 2, nz += 5 + 2 * m;
  }
  for (qr_int k = 1; k <= *nss; ++k)
    for (qr_int i = 0; i < ncomp[k - 1]; ++i) {
      nv += 1, ne += 1, nz += 1;
      // The coefficients lie by reaction, then substream, then component. With ld = 10 and two
      // substreams, S = 20, and the third component of substream 2 in reaction 2 is nu[20 + 10 +
      // 2].
      for (qr_int j = 0; j < *nrxn; ++j) nz += nu[j * S + (k - 1) * ld + i] != 0.0 ? 1 : 0;
    }
  *nvar = nv, *neqn = ne, *nnz = nz;
}

extern "C" QRORB_API void KAV_REQUILIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                                        const qr_int* ncompi, const qr_int* cidsi, const qr_int* ldc,
                                        qr_int* thermo_opt, const qr_int* phase, const qr_int* nfw,
                                        const qr_int* chem, const qr_int* chemrec, const qr_int* gen_opt,
                                        const qr_int* volflow, const qr_int* nrxn, const qr_int* rxflag) {
  qr_int* w = REQUIL_IDX;
  qr_int e1 = 0, e2 = 0;
  const qr_int one = 1;
  // The inlet mixing's variables come first, so next has to be advanced past them before the feed
  // is placed; e1 and e2 only receive counts that are not used here.
  KAV_IMIX1NMZ(nss, ssrec, &one, ncompi, cidsi, ldc, thermo_opt, gen_opt, next, &e1, &e2);
  for (int k = 0; k < 6; ++k) w[kFeed + k] = *next + 1 + k;
  *next += stream_length(*nss, ncomp, 0);
  qr_int h = *next;
  if (text::is_true(KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]))) {
    for (int k = 0; k < 6; ++k) w[kFeedc + k] = *next + 1 + k;
    h = *next + 5 + ncomp[0];
  } else {
    // Without the extra mixing block these words name the feed itself, so readers need no separate
    // case.
    for (int k = 0; k < 6; ++k) w[kFeedc + k] = w[kFeed + k];
  }
  // The inlet heat streams, the duty, the auxiliary variable (with both kinds) and the outlet heat
  // streams; without heat streams the duty alone, and the other words name it.
  const reactors::HeatStreams q = reactors::heat_streams(gen_opt);
  w[kDp] = h + 1, w[kQin] = h + 2;
  w[kQduty] = h + q.in + 2;
  // For h = 20, two inlets and one outlet: pressure drop 21, inlets from 22, duty 24, auxiliary
  // 25, outlet 26. With inlets only, the auxiliary and outlet words both fall back to the duty.
  w[kQaux] = q.both() ? w[kQduty] + 1 : w[kQduty];
  w[kQout] = w[kQaux] + q.out;
  *next = w[kQout];
  product_block(&w[kProd], *next, *volflow, *nss, ncomp);
  if (split_stream(*phase, *chem))
    product_block(&w[kSepf], *next, *volflow, *nss, ncomp);
  else
    for (int k = 0; k < 8; ++k) w[kSepf + k] = w[kProd + k];
  const bool own = *phase == 1 || *phase == -1;
  if (own) {
    product_block(&w[kVout], *next, *volflow, *nss, ncomp);
    product_block(&w[kLout], *next, *volflow, *nss, ncomp);
  }
  if (flashed(*phase, *nfw, *chem)) {
    const qr_int* g = gen_opt;
    KAV_FLASHENT_IDX(next, nss, ssrec, ncomp, phase, nfw, chem, chemrec, gen_opt, &one, volflow,
                     &g[GEN_OPT_LIQ_IN_VAP], &g[GEN_OPT_WAT_IN_VAP], &g[GEN_OPT_SALT_IN_VAP], &g[GEN_OPT_VAP_IN_LIQ],
                     &g[GEN_OPT_WAT_IN_LIQ], &g[GEN_OPT_SALT_DEST]);
    static const char* const kNames[6] = {"VFRACX", "VCOMP", "LCOMP", "VFUGC", "LFUGC", "ENT_L_IN_V"};
    // The flash block's positions are asked for by name, which has to follow the KAV_FLASHENT_IDX
    // call that lays the block out.
    for (int k = 0; k < 6; ++k)
      w[kVfracx + k] = KAV_FLASHENT_VIDX(kNames[k], static_cast<qr_len>(std::string_view(kNames[k]).size()));
  } else if (*phase == 1) {
    w[kVcomp] = w[kVout + kComp];
  } else if (*phase == -1) {
    w[kLcomp] = w[kLout + kComp];
  }
  if (own) {
    if (gen_opt[GEN_OPT_LIQ_IN_VAP] == 2) {
      w[kEntLinV] = *next + 1;
      *next += *nss;
    }
    w[*phase == 1 ? kVfugc : kLfugc] = *next + 1;
    *next += ncomp[0];
  }
  qr_int active = 0;
  for (qr_int j = 0; j < *nrxn; ++j) active += rxflag[j] != -1 ? 1 : 0;
  w[kExtent] = *next + 1;
  // Extents exist for every reaction, the next two groups only for those with rxflag other than
  // -1. From next = 50 with three reactions, two of them active: extents 51 to 53, approach
  // temperatures 54 and 55, ln K 56 and 57, generations from 58.
  w[kTapp] = *next + *nrxn + 1;
  w[kLnk] = w[kTapp] + active;
  w[kNetgen] = w[kLnk] + active;
  *next = w[kNetgen] - 1 + components_before(*nss, ncomp);
}

extern "C" QRORB_API void KAV_REQUILIDX1(const qr_int* k, const qr_int*, const qr_int*, const qr_int* volflow,
                                         const qr_int* ncomp) {
  qr_int* w = REQUIL_IDX;
  const qr_int before = *k - 1;
  // Feed blocks carry no mass or volume flow, so their step from one substream to the next differs
  // from that of the product-kind blocks.
  const qr_int b = stream_length(before, ncomp, 0), s = stream_length(before, ncomp, *volflow > 0 ? 2 : 1);
  for (int i = 0; i < 6; ++i) w[kFeedCur + i] = w[kFeed + i] + b;
  for (int i = 0; i < 8; ++i) {
    w[kProdCur + i] = w[kProd + i] + s;
    w[kSepfCur + i] = w[kSepf + i] + s;
    w[kVoutCur + i] = w[kVout + i] + s;
    w[kLoutCur + i] = w[kLout + i] + s;
  }
  qr_int g = 0;
  // Empty substreams take no generation variables: for counts 4, 0, 2 the third substream starts 4
  // positions after the first.
  for (qr_int i = 0; i < before; ++i) g += ncomp[i] > 0 ? ncomp[i] : 0;
  w[kNetgenCur] = w[kNetgen] + g;
}
