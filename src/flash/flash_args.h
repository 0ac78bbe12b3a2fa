// Argument names of the flash block's residual routines and their twins, for handing a whole
// call on unchanged (to the structural form) and for building a Block from it.
#pragma once

#include "qrorb/flash.h"

#define QRORB_FLASH_RES_ARGS                                                                                         \
  nc, first_dist, last_dist, water_index, row_enth, row_prop2, row, water_in_liq, lookahead, res, feed_mole,         \
      feed_temp, feed_pres, feed_enth, feed_mvol, feed_comp, vfrac, vmole, vtemp, vpres, venth, vmvol, vcomp, vsum,  \
      vfugc, lmole, ltemp, lpres, lenth, lmvol, lcomp, lsum, lfugc, wmole, wtemp, wpres, wenth, wmvol, wcomp, wfrac, \
      wvp, mvapf, lmvol_calc, vmvol_calc, lenth_calc, venth_calc, lphi_calc, vphi_calc, wenth_calc, wmvol_calc,      \
      wkval_calc, murphree, fw_vle, feff, passed_on, msg_unit, ierr

#define QRORB_FLASH_TWIN_ARGS                                                                                        \
  g_p, nc, first_dist, last_dist, water_index, row_enth, row_prop2, row, water_in_liq, lookahead, res, g_res,        \
      ldg_res, feed_mole, g_feed_mole, ldg_feed_mole, feed_temp, g_feed_temp, ldg_feed_temp, feed_pres, g_feed_pres, \
      ldg_feed_pres, feed_enth, g_feed_enth, ldg_feed_enth, feed_mvol, g_feed_mvol, ldg_feed_mvol, feed_comp,        \
      g_feed_comp, ldg_feed_comp, vfrac, g_vfrac, ldg_vfrac, vmole, g_vmole, ldg_vmole, vtemp, g_vtemp, ldg_vtemp,   \
      vpres, g_vpres, ldg_vpres, venth, g_venth, ldg_venth, vmvol, g_vmvol, ldg_vmvol, vcomp, g_vcomp, ldg_vcomp,    \
      vsum, g_vsum, ldg_vsum, vfugc, g_vfugc, ldg_vfugc, lmole, g_lmole, ldg_lmole, ltemp, g_ltemp, ldg_ltemp,       \
      lpres, g_lpres, ldg_lpres, lenth, g_lenth, ldg_lenth, lmvol, g_lmvol, ldg_lmvol, lcomp, g_lcomp, ldg_lcomp,    \
      lsum, g_lsum, ldg_lsum, lfugc, g_lfugc, ldg_lfugc, wmole, g_wmole, ldg_wmole, wtemp, g_wtemp, ldg_wtemp,       \
      wpres, g_wpres, ldg_wpres, wenth, g_wenth, ldg_wenth, wmvol, g_wmvol, ldg_wmvol, wcomp, g_wcomp, ldg_wcomp,    \
      wfrac, g_wfrac, ldg_wfrac, wvp, g_wvp, ldg_wvp, mvapf, g_mvapf, ldg_mvapf, lmvol_calc, g_lmvol_calc,           \
      ldg_lmvol_calc, vmvol_calc, g_vmvol_calc, ldg_vmvol_calc, lenth_calc, g_lenth_calc, ldg_lenth_calc,            \
      venth_calc, g_venth_calc, ldg_venth_calc, lphi_calc, g_lphi_calc, ldg_lphi_calc, vphi_calc, g_vphi_calc,       \
      ldg_vphi_calc, wenth_calc, g_wenth_calc, ldg_wenth_calc, wmvol_calc, g_wmvol_calc, ldg_wmvol_calc, wkval_calc, \
      g_wkval_calc, ldg_wkval_calc, murphree, fw_vle, feff, g_feff, ldg_feff, passed_on, msg_unit, ierr
