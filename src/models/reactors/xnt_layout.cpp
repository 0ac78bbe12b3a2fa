// The extent-of-reaction reactor's sizes (KAV_XNTNMZ) and positions (KAV_XNTIDX, KAV_XNTIDX1,
// KAV_XNT_SERIES_IDX): the record XNT_IDX and the variable order the rows read.
#include "models/reactors/xnt_words.h"
#include "qrorb/flashent.h"
#include "qrorb/option_words.h"
#include "qrorb_common/text_field.h"

// Sizes the extent-of-reaction reactor's equation block and hands out the 1-based positions of its
// variables. KAV_XNTNMZ adds up variables, equations and nonzero entries; KAV_XNTIDX walks the
// variable blocks in storage order and writes their start positions to XNT_IDX, so a block changed
// in one needs the same change in the other. XNT_IDX is one global record: KAV_XNTIDX fills it
// first, KAV_XNTIDX1 then derives the words of one substream, and KAV_XNT_SERIES_IDX reads the
// words of both. Laying out another reactor replaces the record.
QRORB_API qr_int XNT_IDX[XNT_IDX_WORDS] = {};

namespace qrorb::reactors::xnt {

namespace {

// Sizes and positions share this test, since a feed block counted but not placed would put the two
// out of step.
bool second_feed(const qr_int* gen_opt) {
  return text::is_true(KAV_ISTRUE(&gen_opt[GEN_OPT_MIX_PHASE], &gen_opt[GEN_OPT_MIX_CHEM]));
}

// Occurrences of component K (1-based overall index) in a by-component index, all or of reaction r.
qr_int occurrences(const qr_int* first, const qr_int* rxn, qr_int k, qr_int r) {
  // The entries of component k run from first[k - 1] to first[k] - 1, so first holds one element
  // more than there are components. With first = {1, 2, 4} and rxn = {1, 1, 2}, component 2 occurs
  // twice for r = 0 and once for r = 2.
  qr_int n = 0;
  for (qr_int e = first[k - 1]; e < first[k]; ++e)
    if (r == 0 || rxn[e - 1] == r) ++n;
  return n;
}

}  // namespace
}  // namespace qrorb::reactors::xnt

using namespace qrorb;
using namespace qrorb::reactors::xnt;

extern "C" QRORB_API void KAV_XNTNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase,
                                     const qr_int* nfw, const qr_int* chem, const qr_int* chemrec, const qr_int* nss,
                                     const qr_int* ssrec, const qr_int* ncomp, const qr_int* cids, const qr_int*,
                                     const qr_int* volflow, const qr_int* nrxn, const qr_int* nhrxn,
                                     const qr_int* series, const qr_int* hrmode, const qr_int* convspec,
                                     const qr_int* rfirst, const qr_int* rrxn, const qr_int* pfirst,
                                     const qr_int* prxn, qr_int* nvar, qr_int* neqn, qr_int* nnz) {
  const qr_int v = *volflow > 0 ? 1 : 0, s = in_series(*series) ? 1 : 0, n = *nss, r = *nrxn;
  const qr_int S = components_before(n, ncomp);
  qr_int nv = stream_length(n, ncomp, 0) + 2, ne = 0, nz = 0;
  if (second_feed(gen_opt)) nv += ncomp[0] + 5;
  // For one unflashed substream of 5 components, in parallel and without volume flow, this loop
  // adds 9 equations (1 + 1 + 2 + 5) and 55 entries (7 + 7 + 16 + 25). In series the flow and
  // component rows repeat for each reaction.
  for (qr_int i = 1; i <= n; ++i) {
    const qr_int c = ncomp[i - 1], p = substream_phase(*ssrec, i, *phase);
    if (c <= 0) continue;  // no block, as the positions place none
    nv += (c + 6 + v) * (split_stream(*phase, *chem) ? 2 : 1);
    ne += 1 + v, nz += c + 2 + 3 * v;
    const qr_int flows = s != 0 ? r : 1;
    ne += flows, nz += flows * (c + 2);
    if (i >= 2) ne += 2, nz += 4;
    ne += 2;
    if (!flashed(p, *nfw, *chem)) nz += 2 * c + 6;
    ne += flows * c, nz += 5 * flows * c;
  }
  // Each state between two reactions holds one flow per substream and all compositions, the same
  // blocks KAV_XNTIDX places at kMidMole and kMidComp.
  nv += intermediate_states(*series, r) * (S + n);
  ne += 2, nz += 4 * n + 1 + 3 + (*hrmode > 0 ? 3 * *nhrxn : 0);
  const reactors::HeatStreams q = reactors::heat_streams(gen_opt);
  if (q.any()) {
    const bool both = q.both();
    nv += q.in + q.out + (both ? 1 : 0), ne += both ? 2 : 1, nz += q.in + q.out + (both ? 3 : 1);
  }
  if (flashed(*phase, *nfw, *chem)) {
    const qr_int one = 1, zero = 0;
    const qr_int* g = gen_opt;
    KAV_FLASHENT_NMZ(nss, ssrec, ncomp, cids, &ncomp[n], thermo_opt, gen_opt, phase, nfw, chem, chemrec, &one,
                     volflow, &zero, &g[GEN_OPT_LIQ_IN_VAP], &g[GEN_OPT_WAT_IN_VAP], &g[GEN_OPT_SALT_IN_VAP],
                     &g[GEN_OPT_VAP_IN_LIQ], &g[GEN_OPT_WAT_IN_LIQ], &g[GEN_OPT_SALT_DEST], &one, &one, &nv, &ne,
                     &nz);
  }
  nv += r;
  for (qr_int k = 0; k < r; ++k)
    if (held_conversion(convspec[k])) nv += 1, ne += 1, nz += 4;
  if (s == 0) {
    nv += S, ne += S;
    // The 1 is the generation's own entry. A component that is both reactant and product of a
    // reaction counts once for each side.
    for (qr_int k = 1; k <= S; ++k) nz += 1 + occurrences(rfirst, rrxn, k, 0) + occurrences(pfirst, prxn, k, 0);
  } else {
    nv += r * S, ne += r * S;
    for (qr_int j = 1; j <= r; ++j)
      for (qr_int k = 1; k <= S; ++k) nz += 1 + occurrences(rfirst, rrxn, k, j) + occurrences(pfirst, prxn, k, j);
  }
  if (*hrmode >= 0) nv += *hrmode > 0 ? 2 * *nhrxn : *nhrxn, ne += *nhrxn, nz += *nhrxn;
  *nvar = nv, *neqn = ne, *nnz = nz;
}

extern "C" QRORB_API void KAV_XNTIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* ncomp,
                                     const qr_int* ncompi, const qr_int* cidsi, const qr_int* ldc, qr_int* thermo_opt,
                                     const qr_int* phase, const qr_int* nfw, const qr_int* chem,
                                     const qr_int* chemrec, const qr_int* gen_opt, const qr_int* volflow,
                                     const qr_int* nrxn, const qr_int* nhrxn, const qr_int* series,
                                     const qr_int* hrmode, const qr_int* convspec) {
  qr_int* w = XNT_IDX;
  qr_int e = 0, z = 0;
  const qr_int one = 1;
  // The mixing block comes first and moves next; its equation and entry counts are not needed
  // here, so e and z are dropped.
  KAV_IMIX1NMZ(nss, ssrec, &one, ncompi, cidsi, ldc, thermo_opt, gen_opt, next, &e, &z);
  for (int k = 0; k < 6; ++k) w[kFeedMole + k] = *next + 1 + k;
  *next += stream_length(*nss, ncomp, 0);
  // Without a second feed these words name the first one, so a reader needs no test of its own.
  for (int k = 0; k < 6; ++k) w[kFeedcMole + k] = second_feed(gen_opt) ? *next + 1 + k : w[kFeedMole + k];
  if (second_feed(gen_opt)) *next += ncomp[0] + 5;
  w[reactors::xnt::kDp] = *next + 1, w[reactors::xnt::kQin] = *next + 2;
  // The inlet heat streams, the duty, the auxiliary variable (with both kinds) and the outlet heat
  // streams; without heat streams the duty alone, and the other words name it.
  const reactors::HeatStreams q = reactors::heat_streams(gen_opt);
  // With 2 inlet and 1 outlet heat streams, DP is at next + 1, the inlets at + 2 and + 3, the duty
  // at + 4, the auxiliary at + 5 and the outlet at + 6, which is also the new next.
  w[reactors::xnt::kQduty] = *next + q.in + 2;
  w[reactors::xnt::kQaux] = q.both() ? w[reactors::xnt::kQduty] + 1 : w[reactors::xnt::kQduty];
  w[reactors::xnt::kQout] = w[reactors::xnt::kQaux] + q.out;
  *next = w[reactors::xnt::kQout];
  const qr_int ev = *volflow > 0 ? 2 : 1;
  // Without volume flow the volume word repeats the mass word. From next = 20 the words are then
  // 21, 21, 22 to 27; with volume flow they are 21, 22, 23 to 28, the last being the first
  // component.
  auto product_block = [&](int first) {
    w[first] = *next + 1;
    w[first + 1] = *volflow > 0 ? w[first] + 1 : w[first];
    for (int k = 0; k < 6; ++k) w[first + 2 + k] = w[first + 1] + 1 + k;
    *next += stream_length(*nss, ncomp, ev);
  };
  product_block(kProdMass);
  if (split_stream(*phase, *chem))
    product_block(kSepfMass);
  else
    for (int k = 0; k < 8; ++k) w[kSepfMass + k] = w[kProdMass + k];
  if (flashed(*phase, *nfw, *chem)) {
    const qr_int* g = gen_opt;
    KAV_FLASHENT_IDX(next, nss, ssrec, ncomp, phase, nfw, chem, chemrec, gen_opt, &one, volflow,
                     &g[GEN_OPT_LIQ_IN_VAP], &g[GEN_OPT_WAT_IN_VAP], &g[GEN_OPT_SALT_IN_VAP], &g[GEN_OPT_VAP_IN_LIQ],
                     &g[GEN_OPT_WAT_IN_LIQ], &g[GEN_OPT_SALT_DEST]);
    // These three words are written for a flashed product only; otherwise they keep what an
    // earlier layout left.
    w[reactors::xnt::kVfracx] = KAV_FLASHENT_VIDX("VFRACX", 6);
    w[kOutLmole] = KAV_FLASHENT_VIDX("OUT_LMOLE", 9);
    w[kOutWmole] = KAV_FLASHENT_VIDX("OUT_WMOLE", 9);
  }
  const qr_int r = *nrxn, S = components_before(*nss, ncomp);
  if (in_series(*series)) {
    const qr_int m = intermediate_states(*series, r);
    w[kMidMole] = *next + 1, *next += *nss * m;
    w[kMidComp] = *next + 1, *next += m * S;
  }
  w[reactors::xnt::kExtent] = *next + 1;
  w[reactors::xnt::kNetgen] = w[reactors::xnt::kExtent] + r;
  *next += r + (in_series(*series) ? r * S : S);
  // Only tied reactions take a position, packed without gaps, so the place of a conversion depends
  // on how many tied reactions precede it.
  w[kConv] = *next + 1;
  for (qr_int k = 0; k < r; ++k)
    if (held_conversion(convspec[k])) ++*next;
  if (*hrmode >= 0) {
    w[kHrxnProp] = *next + 1, *next += *nhrxn;
    if (*hrmode > 0) w[kHrxnUse] = *next + 1, *next += *nhrxn;
  }
}

extern "C" QRORB_API void KAV_XNTIDX1(const qr_int* iss, const qr_int*, const qr_int*, const qr_int* volflow,
                                      const qr_int* ncomp, const qr_int*, const qr_int*, const qr_int* nrxn,
                                      const qr_int* series) {
  // Shifts the first substream's words past the earlier substreams. With component counts 5 and 3
  // and 4 reactions, substream 2 finds its generation 20 positions on in series, 5 in parallel.
  qr_int* w = XNT_IDX;
  const qr_int before = *iss - 1;
  const qr_int a = stream_length(before, ncomp, 0), b = stream_length(before, ncomp, *volflow > 0 ? 2 : 1);
  for (int k = 0; k < 6; ++k) w[kSsFeedMole + k] = w[kFeedMole + k] + a;
  for (int k = 0; k < 8; ++k) w[kSsProdMass + k] = w[kProdMass + k] + b;
  const qr_int p = components_before(before, ncomp);
  w[kSsNetgen] = w[reactors::xnt::kNetgen] + (in_series(*series) ? *nrxn * p : p);
}

extern "C" QRORB_API void KAV_XNT_SERIES_IDX(const qr_int* iss, const qr_int* irxn, const qr_int* nrxn,
                                             const qr_int* ncomp, qr_int* fbefore, qr_int* xbefore, qr_int* fafter,
                                             qr_int* xafter) {
  // Needs KAV_XNTIDX1 for the same substream first, as the two ends of the chain are that
  // substream's feed and product. With 3 reactions, substream 2 and kMidMole = 100, reaction 2
  // reads its flow at 102 and leaves it at 103, which reaction 3 reads in turn.
  const qr_int* w = XNT_IDX;
  const qr_int q = components_before(*iss - 1, ncomp), m = *nrxn - 1, n = ncomp[*iss - 1];
  if (*irxn == 1) {
    *fbefore = w[kSsFeedMole], *xbefore = w[kSsFeedComp];
  } else {
    *fbefore = w[kMidMole] + m * (*iss - 1) + *irxn - 2;
    *xbefore = w[kMidComp] + m * q + (*irxn - 2) * n;
  }
  if (*irxn == *nrxn) {
    *fafter = w[kSsProdMole], *xafter = w[kSsProdComp];
  } else {
    *fafter = w[kMidMole] + m * (*iss - 1) + *irxn - 1;
    *xafter = w[kMidComp] + m * q + (*irxn - 1) * n;
  }
}
