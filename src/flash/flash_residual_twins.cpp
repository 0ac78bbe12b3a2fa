// G_KAV_FLASH and G_KAV_FLASHNS: the row templates instantiated on the forward-mode type.

#include "flash/flash_args.h"
#include "flash/flash_rows.h"
#include "flash/flash_structural.h"
#include "flash/flash_twins.h"
#include "framework/arena.h"
#include "framework/twin.h"

namespace qrorb::flash {
namespace {

using ad::Fwd;

struct TwinSink {
  double* res;
  double* g_res;
  Int ld;
  void put(Int row, const Fwd& v) { twin::out(v, res, g_res, ld, row); }
};

// The leading dimensions of scalar arguments are passed but not read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Reads the active arguments the routine uses: those of the second property only with
// ROW_PROP2 >= 1, those of free water only with WATER_INDEX >= 1, FEFF only in the Murphree form.
Block<Fwd> twin_block(twin::Frame& frame, QRORB_FLASH_TWIN_PARAMS) {
  (void)g_p, (void)res, (void)g_res, (void)ldg_res, (void)passed_on;
  Block<Fwd> b;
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
  const Int n = b.nc > 0 ? b.nc : 0;
  const bool p2 = b.prop2(), fw = b.free_water();
  auto s = [&](const double* v, const double* d) -> const Fwd* { return frame.in(v, d, 0, 1).data(); };
  auto vec = [&](const double* v, const double* d, const qr_int* ld) -> const Fwd* {
    return frame.in(v, d, *ld, n).data();
  };
  b.feed_mole = s(feed_mole, g_feed_mole);
  b.feed_temp = s(feed_temp, g_feed_temp);
  b.feed_pres = s(feed_pres, g_feed_pres);
  b.feed_enth = s(feed_enth, g_feed_enth);
  b.feed_mvol = p2 ? s(feed_mvol, g_feed_mvol) : nullptr;
  b.feed_comp = vec(feed_comp, g_feed_comp, ldg_feed_comp);
  b.vfrac = s(vfrac, g_vfrac);
  b.vmole = s(vmole, g_vmole);
  b.vtemp = s(vtemp, g_vtemp);
  b.vpres = s(vpres, g_vpres);
  b.venth = s(venth, g_venth);
  b.vmvol = p2 ? s(vmvol, g_vmvol) : nullptr;
  b.vcomp = vec(vcomp, g_vcomp, ldg_vcomp);
  b.vsum = s(vsum, g_vsum);
  b.vfugc = vec(vfugc, g_vfugc, ldg_vfugc);
  b.lmole = s(lmole, g_lmole);
  b.ltemp = s(ltemp, g_ltemp);
  b.lpres = s(lpres, g_lpres);
  b.lenth = s(lenth, g_lenth);
  b.lmvol = p2 ? s(lmvol, g_lmvol) : nullptr;
  b.lcomp = vec(lcomp, g_lcomp, ldg_lcomp);
  b.lsum = s(lsum, g_lsum);
  b.lfugc = vec(lfugc, g_lfugc, ldg_lfugc);
  if (fw) {
    b.wmole = s(wmole, g_wmole);
    b.wtemp = s(wtemp, g_wtemp);
    b.wpres = s(wpres, g_wpres);
    b.wenth = s(wenth, g_wenth);
    b.wmvol = p2 ? s(wmvol, g_wmvol) : nullptr;
    b.wcomp = s(wcomp, g_wcomp);
    b.wfrac = s(wfrac, g_wfrac);
    b.wvp = s(wvp, g_wvp);
    b.mvapf = s(mvapf, g_mvapf);
    b.wenth_calc = s(wenth_calc, g_wenth_calc);
    b.wmvol_calc = p2 ? s(wmvol_calc, g_wmvol_calc) : nullptr;
    b.wkval_calc = s(wkval_calc, g_wkval_calc);
  } else {
    b.wmole = b.wtemp = b.wpres = b.wenth = b.wmvol = b.wcomp = b.wfrac = b.wvp = b.mvapf = nullptr;
    b.wenth_calc = b.wmvol_calc = b.wkval_calc = nullptr;
  }
  // Without free water the cap is 1, so no state takes MVAPF: it stays unread.
  b.lmvol_calc = p2 ? s(lmvol_calc, g_lmvol_calc) : nullptr;
  b.vmvol_calc = p2 ? s(vmvol_calc, g_vmvol_calc) : nullptr;
  b.lenth_calc = s(lenth_calc, g_lenth_calc);
  b.venth_calc = s(venth_calc, g_venth_calc);
  b.lphi_calc = vec(lphi_calc, g_lphi_calc, ldg_lphi_calc);
  b.vphi_calc = vec(vphi_calc, g_vphi_calc, ldg_vphi_calc);
  b.feff = b.murphree ? s(feff, g_feff) : nullptr;
  return b;
}
#pragma GCC diagnostic pop

}  // namespace
}  // namespace qrorb::flash

namespace fl = qrorb::flash;

extern "C" {

QRORB_API void G_KAV_FLASH(QRORB_FLASH_TWIN_PARAMS) {
  qrorb::twin::run(*g_p, [&] {
    if (fl::structure_asked()) {
      G_KAV_FLASHNS(QRORB_FLASH_TWIN_ARGS);
      return;
    }
    qrorb::twin::Frame frame;
    fl::TwinSink sink{res, g_res, *ldg_res};
    fl::residuals(fl::twin_block(frame, QRORB_FLASH_TWIN_ARGS), sink);
  });
}

void G_KAV_FLASHNS(QRORB_FLASH_TWIN_PARAMS) {
  qrorb::twin::run(*g_p, [&] {
    qrorb::twin::Frame frame;
    fl::TwinSink sink{res, g_res, *ldg_res};
    fl::structural(fl::twin_block(frame, QRORB_FLASH_TWIN_ARGS), sink);
  });
}

}  // extern "C"
