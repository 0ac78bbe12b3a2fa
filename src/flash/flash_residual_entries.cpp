// KAV_FLASH and its structural form KAV_FLASHNS: thin entries over the row templates.
#include <cstring>

#include "flash/flash_args.h"
#include "flash/flash_rows.h"
#include "flash/flash_structural.h"
#include "qrorb/kavlink.h"

namespace qrorb::flash {
namespace {

struct ResidualSink {
  double* res;
  void put(Int row, double v) { res[row - 1] = v; }
};

Block<double> base_block(QRORB_FLASH_RES_PARAMS) {
  (void)passed_on;
  (void)res;
  Block<double> b;
  b.nc = *nc;
  b.first_dist = first_dist;
  b.last_dist = last_dist;
  b.water = *water_index;
  b.row_enth = *row_enth;
  b.row_prop2 = *row_prop2;
  b.row = row;
  b.water_in_liq = (*water_in_liq & 1) != 0;
  b.lookahead = (*lookahead & 1) != 0;
  b.murphree = *murphree == 1;
  b.fw_vle = *fw_vle == 1;
  b.msg_unit = *msg_unit;
  b.ierr = ierr;
  b.feed_mole = feed_mole, b.feed_temp = feed_temp, b.feed_pres = feed_pres, b.feed_enth = feed_enth;
  b.feed_mvol = feed_mvol, b.feed_comp = feed_comp;
  b.vfrac = vfrac, b.vmole = vmole, b.vtemp = vtemp, b.vpres = vpres, b.venth = venth, b.vmvol = vmvol;
  b.vcomp = vcomp, b.vsum = vsum, b.vfugc = vfugc;
  b.lmole = lmole, b.ltemp = ltemp, b.lpres = lpres, b.lenth = lenth, b.lmvol = lmvol, b.lcomp = lcomp;
  b.lsum = lsum, b.lfugc = lfugc;
  b.wmole = wmole, b.wtemp = wtemp, b.wpres = wpres, b.wenth = wenth, b.wmvol = wmvol, b.wcomp = wcomp;
  b.wfrac = wfrac, b.wvp = wvp, b.mvapf = mvapf;
  b.lmvol_calc = lmvol_calc, b.vmvol_calc = vmvol_calc, b.lenth_calc = lenth_calc, b.venth_calc = venth_calc;
  b.lphi_calc = lphi_calc, b.vphi_calc = vphi_calc;
  b.wenth_calc = wenth_calc, b.wmvol_calc = wmvol_calc, b.wkval_calc = wkval_calc, b.feff = feff;
  return b;
}

}  // namespace

// The host's sparsity-by-structure setting, asked on every call.
bool structure_asked() { return KAV_INT("SPAR", 4) == 1; }

}  // namespace qrorb::flash

namespace fl = qrorb::flash;

extern "C" {

QRORB_API void KAV_FLASH(QRORB_FLASH_RES_PARAMS) {
  if (fl::structure_asked()) {
    KAV_FLASHNS(QRORB_FLASH_RES_ARGS);
    return;
  }
  fl::ResidualSink sink{res};
  fl::residuals(fl::base_block(QRORB_FLASH_RES_ARGS), sink);
}

QRORB_API void KAV_FLASHNS(QRORB_FLASH_RES_PARAMS) {
  fl::ResidualSink sink{res};
  fl::structural(fl::base_block(QRORB_FLASH_RES_ARGS), sink);
}

}  // extern "C"
