// Sizes and slot positions of an embedded flash block.
#include "flash/flash_pattern.h"
#include "qrorb/flash.h"
#include "qrorb/thermo.h"

namespace qrorb::flash {
namespace {

// Counts the entries of the walk; the fugacity rows are counted by the property interface.
struct Counter {
  Int n = 0;
  void entry(Int, Int) { ++n; }
  void fugacity_rows(Int, Int& row) { (void)row; }
};

}  // namespace
}  // namespace qrorb::flash

namespace fl = qrorb::flash;

extern "C" {

QRORB_API void KAV_FLASHNMZ(const qr_int* spcode, const qr_int* thermo_opt, const qr_int* phase_code,
                            const qr_int* water_index, const qr_int* murphree, const qr_int* fw_vle, const qr_int* nc,
                            const qr_int* comp_list, const qr_int* enth_row_on, const qr_int* prop2_on, qr_int* nvar,
                            qr_int* neq, qr_int* nnz) {
  if (*phase_code != 0 && *phase_code != -2) return;
  const qr_int p = *prop2_on > 0 ? 1 : 0, m = *murphree == 1 ? 1 : 0, w = *water_index > 0 ? 1 : 0;
  *nvar += 4 * *nc + 11 + 2 * p + m;
  *neq += 4 * *nc + 11 + 2 * p;

  const fl::PatternShape shape{*nc,          fl::counting_range(*spcode, thermo_opt, *nc),
                               *water_index, m == 1,
                               *fw_vle == 1, *enth_row_on > 0,
                               p == 1,       p == 1};
  fl::Counter counter;
  qr_int row = 0;
  fl::walk_pattern(shape, fl::Slots{}, 0, 0, row, counter);
  *nnz += counter.n;
  KAV_FUGNZ(spcode, nc, comp_list, thermo_opt, phase_code, nnz);
  if (w == 1) {
    *nvar += 8 + p;
    *neq += 8 + p;
  }
}

QRORB_API void KAV_FLASHIDX1(qr_int* pos, const qr_int* nc, const qr_int* water_index, const qr_int* flash_eff,
                             const qr_int* mass_flow, const qr_int* vol_flow, qr_int* vfrac, qr_int* feff,
                             qr_int* vmass, qr_int* vvolu, qr_int* vmole, qr_int* vtemp, qr_int* vpres, qr_int* venth,
                             qr_int* vmvol, qr_int* vcomp, qr_int* vsum, qr_int* vfugc, qr_int* lmass, qr_int* lvolu,
                             qr_int* lmole, qr_int* ltemp, qr_int* lpres, qr_int* lenth, qr_int* lmvol, qr_int* lcomp,
                             qr_int* lsum, qr_int* lfugc, qr_int* wmass, qr_int* wvolu, qr_int* wmole, qr_int* wtemp,
                             qr_int* wpres, qr_int* wenth, qr_int* wmvol, qr_int* wcomp, qr_int* wfrac, qr_int* wvp,
                             qr_int* mvapf) {
  qr_int p = *pos;
  const qr_int n = *nc;
  *vfrac = p + 1;
  *feff = *flash_eff > 0 ? p + 2 : p + 1;
  p = *feff;
  // Mass and volume flow slots of one phase, then p moves past them.
  auto flows = [&](qr_int* mass, qr_int* volu) {
    *mass = *mass_flow == 1 ? p + 1 : p;
    *volu = (*mass_flow == 1 && *vol_flow > 0) ? *mass + 1 : *mass;
    p = *volu;
  };
  auto phase = [&](qr_int* mass, qr_int* volu, qr_int* mole, qr_int* temp, qr_int* pres, qr_int* enth, qr_int* mvol,
                   qr_int* comp, qr_int* sum, qr_int* fugc) {
    flows(mass, volu);
    *mole = p + 1;
    *temp = p + 2;
    *pres = p + 3;
    *enth = p + 4;
    *mvol = p + 5;
    *comp = p + 6;
    *sum = p + 6 + n;
    *fugc = p + 7 + n;
    p += 2 * n + 6;
  };
  phase(vmass, vvolu, vmole, vtemp, vpres, venth, vmvol, vcomp, vsum, vfugc);
  phase(lmass, lvolu, lmole, ltemp, lpres, lenth, lmvol, lcomp, lsum, lfugc);
  qr_int* water[] = {wmass, wvolu, wmole, wtemp, wpres, wenth, wmvol, wcomp, wfrac, wvp, mvapf};
  if (*water_index == 0) {
    for (qr_int* s : water) *s = p;
    *pos = p;
    return;
  }
  flows(wmass, wvolu);
  for (int i = 2; i < 11; ++i) *water[i] = p + (i - 1);
  *pos = p + 9;
}

}  // extern "C"
