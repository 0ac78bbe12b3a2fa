// The turbine's sizes (KAV_TURBNMZ): its own counts, then those of the three flash blocks of a
// two-phase exhaust. The layout has no free-water part, so a positive free-water index is
// counted as none.
#include "models/turbines/turbine_layout.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/turbine.h"

extern "C" QRORB_API void KAV_TURBNMZ(const qr_int* gen_opt, const qr_int* thermo_opt, const qr_int* phase,
                                      const qr_int*, const qr_int* iopt, const qr_int* nc, const qr_int* comps,
                                      qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qrorb::turbines::Options o = qrorb::turbines::options_of(iopt);
  const qr_int n = *nc, w1 = o.gland, w3 = o.mult, w4 = o.pdiff, w5 = o.pratio;
  const bool tp = qrorb::turbines::two_phase(*phase);
  *nvar = 41 + 5 * n + w3 + w4 + w5 + w1 * (n + 6);
  *neq = 16 + n + w4 + w5 + w1 * (n + 5);
  *nnz = 46 + 8 * n + w3 + 3 * w4 + 3 * w5 + w1 * (3 * n + 11) + (tp ? 0 : 2 * n + 6);
  const qr_int sparsity = gen_opt[GEN_OPT_SPARSITY], murphree = gen_opt[GEN_OPT_FLASH_EFF];
  const qr_int fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE], one = 1, no_water = 0;
  auto flash = [&] {
    if (tp)
      KAV_FLASHNMZ(&sparsity, thermo_opt, phase, &no_water, &murphree, &fw_vle, nc, comps, &one, &one, nvar, neq,
                   nnz);
  };
  flash();
  if (tp) {
    *nvar += 1;
    *neq += 1;
    *nnz += 2;
  }
  for (int isentropic = 0; isentropic < 2; ++isentropic) {
    *neq += n + 5;
    *nnz += tp ? 4 * n + 8 : 5 * n + 13;
    flash();
  }
}
