// The flange's fixed positions and its size routine KAV_FLNGNMZ.
#include <cstddef>

#include "models/streams/flng_internal.h"
#include "qrorb/flash.h"
#include "qrorb/option_words.h"

namespace qrorb::streams::flange {

// Turns an instance's type, component count and options into 1-based word positions, and
// separately into its counts of variables, equations and Jacobian entries. The residual rows read
// the instance through these positions, while KAV_FLNGNMZ repeats the same arithmetic in closed
// form. The two must change together: without a flash block, the variable count equals `last`. An
// added row or word also changes the equation and entry counts.
Layout layout(qr_int fltype, qr_int n, bool volume, qr_int phase, qr_int efficiency, qr_int nfw) {
  Layout p;
  if (!valid_type(fltype) || n < 0) return p;
  // The volume flow pushes the whole ORB stream of a SELVA type back by one: for type 2 with n =
  // 3, O_MOLE is 10 without it and 11 with it.
  const qr_int v = volume ? 1 : 0;
  auto orb_from = [&](qr_int first) {  // O_MOLE .. O_COMP from `first`
    p.o_mole = first;
    p.o_temp = first + 1;
    p.o_pres = first + 2;
    p.o_enth = first + 3;
    p.o_mvol = first + 4;
    p.o_comp = first + 5;
  };
  switch (fltype) {
    case 1:
      orb_from(1);
      p.dpres = n + 6, p.denth = n + 7, p.s_comp = n + 8;
      p.s_flow = 2 * n + 8, p.s_enth = 2 * n + 9, p.s_pres = 2 * n + 10, p.s_temp = 2 * n + 11;
      p.last = 2 * n + 11;
      break;
    case -1:
      orb_from(1);
      p.dpres = n + 6, p.denth = n + 7, p.s_flow = n + 8, p.s_temp = n + 9, p.s_pres = n + 10;
      p.s_enth = n + 11, p.s_mvol = n + 12, p.s_comp = n + 13;
      p.last = 2 * n + 12;
      break;
    case 2:
      p.s_comp = 1, p.s_flow = n + 1, p.s_enth = n + 2, p.s_pres = n + 3, p.dpres = n + 4, p.denth = n + 5;
      p.o_mass = n + 6;
      if (volume) p.o_volu = n + 7;
      orb_from(n + 7 + v);
      p.last = 2 * n + 11 + v;
      break;
    default:  // -2
      p.s_flow = 1, p.s_temp = 2, p.s_pres = 3, p.s_enth = 4, p.s_mvol = 5, p.s_comp = 6;
      p.dpres = n + 6, p.denth = n + 7, p.o_mass = n + 8;
      if (volume) p.o_volu = n + 9;
      orb_from(n + 9 + v);
      p.last = 2 * n + 13 + v;
      break;
  }
  if (!flashed(fltype, phase)) return p;
  p.flash = true;
  const qr_int f = 2 * n + 12 + v;
  p.vfrac = f;
  // Without the efficiency variable, `s` stays on the vapour fraction's own word, so both phase
  // slots start one position earlier.
  const qr_int s = efficiency == 1 ? f + 1 : f;
  p.feff = s;
  // A slot takes 2n + 6 words, with n each for comp and fugc. For n = 3, no volume flow and no
  // efficiency variable, f is 18, the vapour slot 19 to 30 and the liquid slot 31 to 42.
  auto slot = [&](FlashSlot& q, qr_int first) {
    q.mole = first, q.temp = first + 1, q.pres = first + 2, q.enth = first + 3, q.mvol = first + 4;
    q.comp = first + 5, q.sum = first + n + 5, q.fugc = first + n + 6;
  };
  slot(p.v, s + 1);
  slot(p.l, s + 2 * n + 7);
  p.last = s + 4 * n + 12;
  // The water slot's composition is a single word because its property call has one component.
  if (nfw > 0) {
    const qr_int w = s + 4 * n + 13;
    p.wmole = w, p.wtemp = w + 1, p.wpres = w + 2, p.wenth = w + 3, p.wmvol = w + 4, p.wcomp = w + 5;
    p.wfrac = w + 6, p.wvp = w + 7, p.mvapf = w + 8;
    p.last = w + 8;
  }
  return p;
}

}  // namespace qrorb::streams::flange

using namespace qrorb;

// Entry counts follow the rows: type 1 has n component rows of three entries and four more rows
// with 2 + 3 + 3 + 2, hence 3n + 10. An unknown type leaves all three counts zero.
extern "C" QRORB_API void KAV_FLNGNMZ(const qr_int* gen_opt, const qr_int* thermo_opt, const qr_int* phase,
                                      const qr_int* nfw, const qr_int* nc, const qr_int* comps, const qr_int* volunit,
                                      const qr_int* fltype, qr_int* nvar, qr_int* neq, qr_int* nnz) {
  // The option words handed to the flash block's size routine, copied first.
  const qr_int sparsity = gen_opt[GEN_OPT_SPARSITY], efficiency = gen_opt[GEN_OPT_FLASH_EFF],
               fw_vle = gen_opt[GEN_OPT_FREE_WATER_VLE];
  const qr_int n = *nc, v = *volunit > 0 ? 1 : 0, t = *fltype;
  *nvar = *neq = *nnz = 0;
  switch (t) {
    case 1: *nvar = 2 * n + 11, *neq = n + 4, *nnz = 3 * n + 10; return;
    case -1: *nvar = 2 * n + 12, *neq = n + 5, *nnz = 2 * n + 12; return;
    case -2: *nvar = 2 * n + 13 + v, *neq = n + 6 + v, *nnz = 3 * n + 14 + 3 * v; return;
    case 2: break;
    default: return;
  }
  *nvar = 2 * n + 11 + v;
  *neq = n + 6 + v;
  // Unflashed, the enthalpy and molar volume rows have n + 3 entries each. Flashed, the flange's
  // own share omits those 2n + 6 entries but still counts both rows in NEQ, as the flash block
  // receives their row numbers.
  if (!streams::flange::flashed(t, *phase)) {
    *nnz = 6 * n + 16 + 3 * v;
    return;
  }
  *nnz = 4 * n + 10 + 3 * v;
  const qr_int one = 1;
  KAV_FLASHNMZ(&sparsity, thermo_opt, phase, nfw, &efficiency, &fw_vle, nc, comps, &one, &one, nvar, neq, nnz);
}
