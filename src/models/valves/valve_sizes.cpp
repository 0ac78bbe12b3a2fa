// The valve's sizes (KAV_VALVENMZ): its own variables, equations and nonzeros, then those of the
// embedded flash blocks. The choked-liquid block is switched by the FL curve's point count with
// a non-vapour outlet, for the counts as for the rows of the residual routine; the option array
// is not read.
#include "models/valves/valve_layout.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"
#include "qrorb/valve.h"

extern "C" QRORB_API void KAV_VALVENMZ(const qr_int* gen_opt, const qr_int* thermo_opt, const qr_int* phase,
                                       const qr_int* nfw, const qr_int* nc, const qr_int* comps, const qr_int* vtype,
                                       const qr_int*, const qr_int* nfl, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  const qr_int n = *nc, p = *phase, t = *vtype > 0 ? 1 : 0;
  const bool choked = qrorb::valves::choked_block(p, *nfl);
  const qr_int sparsity = gen_opt[GEN_OPT_SPARSITY], murphree = gen_opt[GEN_OPT_FLASH_EFF];
  const qr_int fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE], one = 1;
  *nvar = 2 * n + 22 + t;
  *neq = n + 11;
  *nnz = 0;
  if (p > 0) {
    *nvar += 6;
    *neq += 6;
  }
  qr_int f = 0;
  if (choked) {
    *nvar += 8;
    *neq += 7;
    const qr_int vle = 0;
    KAV_FLASHNMZ(&sparsity, thermo_opt, &vle, nfw, &murphree, &fw_vle, nc, comps, &one, &one, nvar, neq, nnz);
    f = *nnz;
  }
  qr_int own = 3 * n + 22 + t + f;
  if (p <= 0) own += 6 + (*nfl > 0 ? 1 : 0) + 3;
  if (p > 0) own += n + 23 + (p == 1 ? 10 : 0);
  if (choked) own += n + 18;
  if (qrorb::valves::two_phase(p)) {
    *nnz = own;
    KAV_FLASHNMZ(&sparsity, thermo_opt, phase, nfw, &murphree, &fw_vle, nc, comps, &one, &one, nvar, neq, nnz);
  } else {
    *nnz = own + 2 * n + 6;
  }
}
