// Electrolyte formulation, liquid-liquid case (phase code -2): the V slot holds the second liquid.
#include <cstdlib>

#include "flashent/elc_cases.h"
#include "flashent/elc_two_phase.h"
#include "qrorb/option_words.h"

namespace qrorb::flashent {

void KAV_FLASHENT_ELC_LL_NMZ(const ElcCountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp), ns = a.ch.nsrxn;
  const ElcChem& ch = a.ch;
  const Range rg = a.spc == 3 || a.thermo_opt == nullptr
                       ? Range{1, nc}
                       : clamp_range(a.thermo_opt[THERMO_OPT_DIST_FIRST - 1], a.thermo_opt[THERMO_OPT_DIST_LAST - 1],
                                     nc, false);
  const qr_int A = rg.d, B = rg.e;
  const qr_int m = a.flow.count(), e = a.o.eqform == 2 ? 1 : 0, q = a.o.slk == 1 ? 1 : 0;
  const qr_int key = std::abs(a.o.key);
  const qr_int n = (m + 6 + 3 * nc) + (m + 6 + 4 * nc + e * nc) + (3 + q);
  t.vars += n;
  t.eqs += n;
  const qr_int flows = (a.flow.mass ? nc + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += ((a.h_row > 0 ? 1 : 0) + (a.v_row > 0 ? 1 : 0)) * (2 * ns + 6);
  t.nnz += (a.flow.mass ? B + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += 2 * B + 13 + (A - 1);
  for (qr_int i = A; i <= B; ++i) {
    const qr_int c = ch.c(i);
    if (molecular(c))
      t.nnz += i == key ? 6 : 4;
    else
      t.nnz += c == 3 ? 4 : 1;
  }
  t.nnz += nc - B > 0 ? nc - B : 0;
  t.nnz += B + 1;
  fugacity_nonzeros_e(a, -1, t.nnz);
  activity_nonzeros(a, t.nnz);
  t.nnz += flows;
  t.nnz += nc + ns + 3 + (a.nsolid > 0 ? 1 : 0);
  t.nnz += 2 * (nc - A) + 12 + 4 * (A - 1);
  for (qr_int i = A; i <= B; ++i) {
    const qr_int c = ch.c(i);
    if (fixed_out(c))
      t.nnz += 1;
    else if (molecular(c) || c == 3)
      t.nnz += 7;
    else
      t.nnz += c == 4 ? salt_balance_nonzeros(ch, i) : 3;
  }
  t.nnz += 5 * (nc - B > 0 ? nc - B : 0);
  t.nnz += nc - A + 2;
  fugacity_nonzeros_e(a, -1, t.nnz);
  t.nnz += A - 1;
  for (qr_int i = A; i <= nc; ++i) t.nnz += molecular(ch.c(i)) || ch.c(i) == 3 ? 2 : 1;
  t.nnz += 2 * nc * e;
  activity_nonzeros(a, t.nnz);
  t.nnz += q == 1 ? 12 : 9;
  KAV_FLASHENT_ELC_CHEM_NMZ(nc, ch, kCaseLL, a.o.slk, t);
  t.eqs += m + 5 + nc;
  t.nnz += flows;
  t.nnz += 5 * ns + (a.nsolid > 0 ? 25 : 19);
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    t.nnz += 2 + (molecular(c) || c == 3 ? 4 : 0) + (fixed_out(c) ? 2 : 0);
  }
  t.nnz += product_key_nonzeros(ch, nc);
}

void KAV_FLASHENT_ELC_LL_IDX(const ElcPlaceArgs& a) { place_two_phase(a, true); }

void KAV_FLASHENT_ELC_LL_RES(const ElcResArgs& a, const double* x, double* f, const ElcProps& p) {
  two_phase_rows(a, ElcPlainIo{x, f, &p}, true);
}

void G_KAV_FLASHENT_ELC_LL_RES(qr_int g_p, const ElcResArgs& a, Active x, ActiveOut f, const ElcTwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { two_phase_rows(a, io, true); });
}

}  // namespace qrorb::flashent
