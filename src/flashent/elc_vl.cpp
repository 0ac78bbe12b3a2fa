// Electrolyte formulation, vapour-liquid case (phase code 0).
#include "flashent/elc_cases.h"
#include "flashent/elc_two_phase.h"
#include "qrorb/option_words.h"

namespace qrorb::flashent {

void KAV_FLASHENT_ELC_VL_NMZ(const ElcCountArgs& a, Totals& t) {
  const qr_int nc = first_count(a.ncomp), ns = a.ch.nsrxn;
  const ElcChem& ch = a.ch;
  const Range rg = a.spc == 3 || a.thermo_opt == nullptr
                       ? Range{1, nc}
                       : clamp_range(a.thermo_opt[THERMO_OPT_DIST_FIRST - 1], a.thermo_opt[THERMO_OPT_DIST_LAST - 1],
                                     nc, false);
  const qr_int C = rg.d, D = rg.e, l0 = C > 1 ? C - 1 : 0;
  const qr_int m = a.flow.count();
  auto both = [&](qr_int n) {
    t.vars += n;
    t.eqs += n;
  };
  t.nnz += ((a.h_row > 0 ? 1 : 0) + (a.v_row > 0 ? 1 : 0)) * (2 * ns + 6);
  // Vapour slot.
  both(m);
  t.nnz += (a.flow.mass ? D + 2 : 0) + (a.flow.volume ? 3 : 0);
  both(5 + l0);
  t.nnz += 2 * D + 13 + l0;
  for (qr_int i = C; i <= D; ++i) {
    both(1);
    t.nnz += molecular(ch.c(i)) ? 4 : 1;
  }
  t.nnz += (D > nc ? D : nc) + 1;
  both((nc - D > 0 ? nc - D : 0) + 1 + nc);
  fugacity_nonzeros_e(a, 1, t.nnz);
  // Liquid slot.
  both(m);
  t.nnz += (a.flow.mass ? nc + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += nc + ns + 3 + (a.nsolid > 0 ? 1 : 0);
  both(5 + l0);
  t.nnz += 2 * (nc - C + 1) + 10 + 4 * l0;
  for (qr_int i = C; i <= D; ++i) {
    const qr_int c = ch.c(i);
    both(1);
    if (molecular(c))
      t.nnz += 7;
    else if (c == 3)
      t.nnz += 5;
    else if (c == 4)
      t.nnz += salt_balance_nonzeros(ch, i);
    else
      t.nnz += fixed_out(c) ? 1 : 3;
  }
  t.nnz += 5 * (nc - D > 0 ? nc - D : 0) + nc - C + 2;
  both((nc - D > 0 ? nc - D : 0) + 1 + nc);
  fugacity_nonzeros_e(a, -1, t.nnz);
  // True fractions, logarithms and activity coefficients.
  both(l0);
  t.nnz += l0;
  for (qr_int i = C; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    both(1);
    t.nnz += molecular(c) || c == 3 ? 2 : 1;
  }
  if (a.o.eqform == 2) {
    both(nc);
    t.nnz += 2 * nc;
  }
  both(nc);
  activity_nonzeros(a, t.nnz);
  // Phase split.
  both(a.o.slk == 1 ? 4 : 3);
  t.nnz += a.o.slk == 1 ? 12 : 9;
  KAV_FLASHENT_ELC_CHEM_NMZ(nc, ch, kCaseVL, a.o.slk, t);
  // Product stream.
  t.eqs += m + 5 + nc;
  t.nnz += (a.flow.mass ? nc + 2 : 0) + (a.flow.volume ? 3 : 0);
  t.nnz += 5 * ns + (a.nsolid > 0 ? 25 : 19);
  for (qr_int i = 1; i <= nc; ++i) {
    const qr_int c = ch.c(i);
    t.nnz += molecular(c) ? 6 : (c == 3 || fixed_out(c) ? 4 : 2);
  }
  t.nnz += product_key_nonzeros(ch, nc);
}

void KAV_FLASHENT_ELC_VL_IDX(const ElcPlaceArgs& a) { place_two_phase(a, false); }

void KAV_FLASHENT_ELC_VL_RES(const ElcResArgs& a, const double* x, double* f, const ElcProps& p) {
  two_phase_rows(a, ElcPlainIo{x, f, &p}, false);
}

void G_KAV_FLASHENT_ELC_VL_RES(qr_int g_p, const ElcResArgs& a, Active x, ActiveOut f, const ElcTwinProps& p) {
  run_twin(g_p, x, f, p, [&](const auto& io) { two_phase_rows(a, io, false); });
}

}  // namespace qrorb::flashent
