// The report's positions from the analyzer's own layout walk, so that free water, the phase
// codes without a flash block and the flash block's other formulations read the variables the
// residuals write.
#include "models/analyzer/anlzr_report_positions.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qrorb/flashent.h"
#include "qrorb/inquiries.h"

namespace qrorb::anlzr {
namespace {

qr_int flash_name(const char* name) { return KAV_FLASHENT_VIDX(name, static_cast<qr_len>(std::strlen(name))); }

}  // namespace

ReportPositions report_positions(const ReportLayoutArgs& a) {
  const qr_int nc = std::max<qr_int>(*a.nc, 0), nss = 1, ssclass = 0, chem = 0, nair = 0, nps = 0;
  // Cells the walk reads but the report has no argument for: no chemistry, no air components
  // in the vapour-pressure chamber's sparsity, no flash-point flags, no property sets. None of
  // them moves a position the report reads.
  const std::vector<qr_int> zeros(static_cast<std::size_t>(std::max<qr_int>(nc, *a.nrvpc) + 64), 0);
  std::array<qr_int, ANLZR_IDX_WORDS> saved{};
  std::copy_n(ANLZR_IDX, ANLZR_IDX_WORDS, saved.begin());
  std::fill_n(ANLZR_IDX, ANLZR_IDX_WORDS, 0);
  qr_int pos = 0;
  KAV_ANLZRIDX(&pos, &nss, &ssclass, a.nc, a.ids, a.nc, a.topt, a.phase, a.iwat, &chem, zeros.data(), a.gopt,
               &zeros[0], a.cunit, a.sgflag, a.apiflag, a.denflag, a.hhvflag, a.lhvflag, a.volaflag, a.rvpflag,
               a.nrvpc, zeros.data(), &nair, a.fpmeth, zeros.data(), a.nsum, a.nratio, a.tbpflag, a.d2887flag,
               a.d86flag, a.d1160flag, a.ntbpcut, a.nd2887cut, a.nd86cut, a.nd1160cut, a.visflag, a.stflag, a.tcflag,
               &nps, zeros.data());
  ReportPositions p;
  std::copy_n(ANLZR_IDX, ANLZR_IDX_WORDS, p.w.begin());
  std::copy(saved.begin(), saved.end(), ANLZR_IDX);
  p.flashed = (KAV_ISFLASH(a.phase, a.iwat, &chem) & 1) != 0;
  if (p.flashed) {
    p.venth = flash_name("VENTH");
    p.lenth = flash_name("LENTH");
    p.wenth = flash_name("WENTH");
    p.lfugc = flash_name("LFUGC");
    p.feff = flash_name("FEFF");
  }
  return p;
}

}  // namespace qrorb::anlzr
