// The stream mixer's sizes (KAV_MIXERNMZ) and positions (KAV_MIXERIDX, record MIXER_IDX).
#include <algorithm>
#include <cstring>

#include "flashent/block.h"
#include "flashent/entry.h"
#include "models/streams/mixer_internal.h"
#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"
#include "qrorb/option_words.h"
#include "qrorb/wksmgr.h"

// Counts the mixer's variables, rows and nonzeros, and assigns the variables their positions. The
// two entry points walk the same blocks under the same options: inlets, pressures, heats, outlet
// substreams, solid, feed and flash. A block's length must therefore change in both together, or
// the positions overrun the counted size. This table keeps the positions of the latest
// KAV_MIXERIDX call, and words whose option is off are either pointed at a neighbouring block,
// zeroed or left as they were.
QRORB_API qr_int MIXER_IDX[MIXER_IDX_WORDS] = {};

namespace qrorb::streams::mixer {
namespace {

// Word 55 (counted from 1) of the host's debug record asks for a dense pattern.
bool dense_pattern() { return WKS_DBGOUT[54] == 1; }

}  // namespace

// The static object outlives each call, so the addresses of its members that are handed to the
// flash block stay valid after the entry point returns. It is shared, and holds just the modes of
// the latest copy.
FlashModes& flash_modes() {
  static FlashModes m;
  return m;
}

// Reorders the entrainment options into the sequence in which the flash calls take them. Each
// routine that passes the modes on calls this first, because the shared object may still hold
// another mixer's options.
void copy_modes(const qr_int* g) {
  FlashModes& m = flash_modes();
  const int words[6] = {GEN_OPT_LIQ_IN_VAP, GEN_OPT_WAT_IN_VAP, GEN_OPT_SALT_IN_VAP,
                        GEN_OPT_VAP_IN_LIQ, GEN_OPT_WAT_IN_LIQ, GEN_OPT_SALT_DEST};
  for (int i = 0; i < 6; ++i) m.modes[i] = g[words[i]];
  m.one = 1;
}

// Asks the flash block's own configure step, so the refusal rules live in one place. A request
// that reaches it also overwrites the shared modes; an unflashed one returns before the copy.
qr_int refused_flash_requests(const qr_int* gen_opt, qr_int phase, qr_int nfw, const StreamTables& t,
                              qr_int volunit) {
  const qr_int chem = 0;
  if (KAV_ISFLASH(&phase, &nfw, &chem) == 0) return 0;
  copy_modes(gen_opt);
  // The block's own configuration, as the sizes hand it over, without its boxes.
  return flashent::configure(1, t.column(t.outlet()), phase, nfw, chem, gen_opt, 1, volunit, flash_modes().modes, -1)
      .refused;
}

}  // namespace qrorb::streams::mixer

using namespace qrorb::streams;
using namespace qrorb::streams::mixer;

extern "C" QRORB_API void KAV_MIXERNMZ(const qr_int* gen_opt, qr_int* thermo_opt, const qr_int* phase,
                                       const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                                       const qr_int* nss, const qr_int* ssrec, const qr_int* nin, const qr_int* maxin,
                                       const qr_int* ncomp, const qr_int* ids, const qr_int* ldc,
                                       const qr_int* volunit, const qr_int* compact, const qr_int* outopt,
                                       qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qr_int* g = gen_opt;
  copy_modes(g);
  const StreamTables t(*nss, *nin, *maxin, ncomp, ids, *ldc);
  const qr_int N = t.nin, out = t.outlet();
  // V, E and Z are references to the caller's outputs, so the solid and flash routines, which
  // receive nvar, neq and nnz, see the running totals.
  qr_int& V = *nvar;
  qr_int& E = *neq;
  qr_int& Z = *nnz;
  if (*compact != 0) {
    V = N + 1;
    E = 1;
    Z = N + 1;
    if (dense_pattern()) Z = V * E;
    return;
  }
  const bool vol = *volunit > 0, stdvol = g[GEN_OPT_STD_VOLUME] == 1, ext = g[GEN_OPT_CLIPPED] == 1;
  // The one variable counted here is the heat slot that exists with or without the extended heat
  // options.
  V = 1;
  E = Z = 0;
  for (qr_int j = 1; j <= N; ++j) V += t.inlet_length(j);
  for (qr_int k = 1; k <= t.nss; ++k) V += t.count(k, out) + 6;
  for (qr_int k = 1; k <= t.nss; ++k) {
    const qr_int n = t.count(k, out);
    const qr_int ph = substream_phase(*ssrec, k, *phase);
    qr_int carriers = 0;
    for (qr_int j = 1; j <= N; ++j) carriers += t.count(k, j) > 0 ? 1 : 0;
    E += 1, Z += n + 2;                      // mass
    if (vol) V += 1, E += 1, Z += 3;         // volume flow
    if (stdvol) V += 1, E += 1, Z += n + 2;  // standard-volume flow
    // One entry for the outlet flow and one for each inlet that has components in this substream;
    // empty inlets add none.
    E += 1, Z += 1 + carriers;               // molar flow
    E += 2;                                  // enthalpy and volume
    // Both rows are counted in either case, but their entries are added here just for an unflashed
    // substream.
    if (!qrorb::flashent::flashes(ph, *nfw, *chem, g, t.column(out))) Z += 2 * n + 6;
    if (k > 1) E += 2, Z += 4;  // temperature and pressure of substream 1
    if (n > 0) {
      E += n;
      for (qr_int i = 1; i <= n; ++i) {
        // Two entries for the outlet side, then two for each inlet component with the same
        // identifier, whatever its place in the inlet list. A component found once in each of two
        // inlets gives 2 + 2 + 2 = 6.
        Z += 2;
        for (qr_int j = 1; j <= N; ++j)
          for (qr_int m = 1; m <= t.count(k, j); ++m) Z += t.id(m, k, j) == t.id(i, k, out) ? 2 : 0;
      }
    }
  }
  E += 1, Z += 1;  // energy
  for (qr_int j = 1; j <= out; ++j) {
    // Columns between the last inlet in use and the outlet's column hold no stream of this mixer
    // and are skipped.
    if (j > N && j != out) continue;
    for (qr_int k = 1; k <= t.nss; ++k) Z += t.count(k, j) > 0 ? 2 : 0;
  }
  const qr_int qin = g[GEN_OPT_INLET_HEAT], qout = g[GEN_OPT_OUTLET_HEAT];
  // With qin = 2 and qout = 1 this adds 3 variables, one row and 4 entries, and the inner line one
  // more variable and row with 2 entries. Together with the initial slot that makes the 5 heat
  // positions KAV_MIXERIDX assigns.
  if (ext && (qin > 0 || qout > 0)) {
    V += qin + qout, E += 1, Z += qin + qout + 1;
    if (qin > 0 && qout > 0) V += 1, E += 1, Z += 2;
  }
  if (g[GEN_OPT_EQUAL_PRESSURE] != 1) {
    E += N, Z += 3 * N;
    if (ext && N > 1) V += 2, E += 2, Z += N + 4;
  } else {
    // With equal pressures the rows tie inlets 2 .. NIN to inlet 1 (four entries each), and on the
    // extended path one more row sets the outlet pressure through DP_OUT.
    if (ext && N > 0) V += 1, E += 1, Z += 4;
    if (N > 1) E += N - 1, Z += 4 * (N - 1);
  }
  const qr_int M = t.solid();
  if (M > 0) {
    const qr_int zero = 0;
    KAV_MXSOLNMZ(&M, &zero, &zero, nvar, neq, nnz);
    // Unflashed, the solid block writes the outlet's enthalpy and volume rows itself.
    if (!qrorb::flashent::flashes(*phase, *nfw, *chem, g, t.column(out)))
      Z += qrorb::flashent::solid_blend_nonzeros(M);
  }
  // The feed copy has no standard-volume slot, unlike the outlet block, and adds variables but no
  // rows here.
  if (KAV_ISTRUE(phase, chem) != 0)
    for (qr_int k = 1; k <= t.nss; ++k) V += t.count(k, out) + 6 + (vol ? 1 : 0);
  // The block is sized wherever the phase code asks for a flash, so that it boxes what it refuses;
  // it adds nothing for a code it has no case for. It is sized for every substream of the outlet,
  // as the positions place it and the residuals write it.
  if (KAV_ISFLASH(phase, nfw, chem) != 0) {
    FlashModes& fm = flash_modes();
    const qr_int one = 1;
    KAV_FLASHENT_NMZ(nss, ssrec, t.column(out), t.ids_column(out), &M, thermo_opt, g, phase, nfw, chem, chem_rec,
                     &one, volunit, outopt, &fm.modes[0], &fm.modes[1], &fm.modes[2], &fm.modes[3], &fm.modes[4],
                     &fm.modes[5], &one, &one, nvar, neq, nnz);
  }
  // This must stay last, since the product needs the final V and E, including what the solid and
  // flash blocks add.
  if (dense_pattern()) Z = V * E;
}

extern "C" QRORB_API void KAV_MIXERIDX(qr_int* next, const qr_int* nss, const qr_int* ssrec, const qr_int* nin,
                                       const qr_int* maxin, const qr_int* ncomp, const qr_int* phase,
                                       const qr_int* nfw, const qr_int* chem, const qr_int* chem_rec,
                                       const qr_int* volunit, const qr_int* gen_opt) {
  const qr_int* g = gen_opt;
  copy_modes(g);
  // Placing needs the component counts but no identifiers, so the table is built without them and
  // t.id must not be used here.
  const StreamTables t(*nss, *nin, *maxin, ncomp, nullptr, 0);
  const qr_int N = t.nin, out = t.outlet();
  qr_int* w = MIXER_IDX;
  // p is the last position taken, not the next free one, so each block starts at p + 1.
  qr_int p = *next;
  for (qr_int j = 1; j <= N; ++j) p += t.inlet_length(j);
  const bool ext = g[GEN_OPT_CLIPPED] == 1, vol = *volunit > 0, stdvol = g[GEN_OPT_STD_VOLUME] == 1;
  if (g[GEN_OPT_EQUAL_PRESSURE] == 1) {
    // No inlet, no pressure row: DP_OUT is placed only when a row uses it.
    if (ext && N > 0) w[MIXER_IDX_DP_OUT] = ++p;
  } else if (ext && N > 1) {
    w[MIXER_IDX_PMIN] = p + 1;
    w[MIXER_IDX_DP_OUT] = p + 2;
    p += 2;
  }
  if (ext) {
    const qr_int qin = g[GEN_OPT_INLET_HEAT], qout = g[GEN_OPT_OUTLET_HEAT];
    w[MIXER_IDX_Q_IN] = p + 1;
    w[MIXER_IDX_Q_DUTY] = p + qin + 1;
    // The net heat has its own slot only when inlet and outlet heats are both present; otherwise
    // it shares the duty's. From p = 10 with qin = 2 and qout = 1, the words are 11, 13, 14 and
    // 15. Q_OUT is the last outlet heat, not the first.
    w[MIXER_IDX_Q_NET] = qin > 0 && qout > 0 ? w[MIXER_IDX_Q_DUTY] + 1 : w[MIXER_IDX_Q_DUTY];
    w[MIXER_IDX_Q_OUT] = w[MIXER_IDX_Q_NET] + qout;
    p = w[MIXER_IDX_Q_OUT];
  } else {
    ++p;
    w[MIXER_IDX_Q_IN] = w[MIXER_IDX_Q_DUTY] = w[MIXER_IDX_Q_NET] = w[MIXER_IDX_Q_OUT] = p;
  }
  w[MIXER_IDX_OUT_MASS] = p + 1;
  // A flow that is switched off takes no slot, and its word repeats the one before it. With 3
  // components and volume but no standard volume, mass is at p + 1, both volume words at p + 2,
  // and the block ends at p + 10, as outlet_block gives.
  w[MIXER_IDX_OUT_VOLU] = w[MIXER_IDX_OUT_MASS] + (vol ? 1 : 0);
  w[MIXER_IDX_OUT_STDV] = w[MIXER_IDX_OUT_VOLU] + (stdvol ? 1 : 0);
  for (int i = 0; i < 6; ++i) w[MIXER_IDX_OUT_MOLE + i] = w[MIXER_IDX_OUT_STDV] + 1 + i;
  p = w[MIXER_IDX_OUT_COMP] + (t.nss >= 1 ? t.count(1, out) : 0) - 1;
  // Only the first substream's positions are recorded; the later blocks follow it back to back and
  // are reached by adding their lengths.
  for (qr_int k = 2; k <= t.nss; ++k) p += outlet_block(t.count(k, out), vol, stdvol);
  const qr_int M = t.solid();
  if (M > 0) {
    for (int i = 0; i < 7; ++i) w[MIXER_IDX_SOL_FRAC + i] = p + 1 + i;
    // The solid block takes M + 7 positions, so for M = 2 it ends at p + 9.
    w[MIXER_IDX_SOL_SUM] = p + M + 7;
    p = w[MIXER_IDX_SOL_SUM];
  } else {
    w[MIXER_IDX_SOL_FRAC] = w[MIXER_IDX_SOL_SUM] = 0;
    for (int i = 0; i < 6; ++i) w[MIXER_IDX_SOL_MOLE + i] = w[MIXER_IDX_OUT_MOLE + i];
  }
  if (KAV_ISTRUE(phase, chem) != 0) {
    w[MIXER_IDX_FEED_MASS] = p + 1;
    w[MIXER_IDX_FEED_VOLU] = vol ? p + 2 : p + 1;
    for (int i = 0; i < 6; ++i) w[MIXER_IDX_FEED_MOLE + i] = w[MIXER_IDX_FEED_VOLU] + 1 + i;
    p = w[MIXER_IDX_FEED_COMP] + (t.nss >= 1 ? t.count(1, out) : 0) - 1;
    for (qr_int k = 2; k <= t.nss; ++k) p += outlet_block(t.count(k, out), vol, false);
  } else {
    // Without a feed copy these words point at the outlet's own variables, so they remain usable
    // as positions.
    w[MIXER_IDX_FEED_MASS] = w[MIXER_IDX_OUT_MASS];
    w[MIXER_IDX_FEED_VOLU] = w[MIXER_IDX_OUT_VOLU];
    for (int i = 0; i < 6; ++i) w[MIXER_IDX_FEED_MOLE + i] = w[MIXER_IDX_OUT_MOLE + i];
  }
  *next = p;
  if (KAV_ISFLASH(phase, nfw, chem) != 0) {
    FlashModes& fm = flash_modes();
    // The flash block is placed from *next, so p has to be stored there first. Its positions are
    // then fetched by name, and the order of the names must match the consecutive words from
    // MIXER_IDX_VFRACX.
    KAV_FLASHENT_IDX(next, nss, ssrec, t.column(out), phase, nfw, chem, chem_rec, g, &fm.one, volunit, &fm.modes[0],
                     &fm.modes[1], &fm.modes[2], &fm.modes[3], &fm.modes[4], &fm.modes[5]);
    const char* names[7] = {"VFRACX", "VFRAC", "ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V", "ENT_W_IN_L", "ENT_V_IN_L"};
    for (int i = 0; i < 7; ++i)
      w[MIXER_IDX_VFRACX + i] = KAV_FLASHENT_VIDX(names[i], static_cast<qr_len>(std::strlen(names[i])));
  }
}
