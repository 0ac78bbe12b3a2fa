// Where the analyzer's report reads its values: the layout walk run for the report's own
// arguments (one substream, no electrolyte chemistry, no property sets) into a local copy of
// ANLZR_IDX, and the flash block's names the record does not hold. The exported record is left
// as it was, so the report may come between another instance's residual calls.
#pragma once

#include <array>

#include "qrorb/anlzr.h"

namespace qrorb::anlzr {

// The report's arguments the walk needs.
struct ReportLayoutArgs {
  const qr_int *nc, *ids, *topt, *phase, *iwat, *gopt, *cunit;
  const qr_int *sgflag, *apiflag, *denflag, *hhvflag, *lhvflag, *volaflag, *rvpflag, *nrvpc, *fpmeth;
  const qr_int *nsum, *nratio, *tbpflag, *d2887flag, *d86flag, *d1160flag;
  const qr_int *ntbpcut, *nd2887cut, *nd86cut, *nd1160cut, *visflag, *stflag, *tcflag;
};

struct ReportPositions {
  std::array<qr_int, ANLZR_IDX_WORDS> w{};
  bool flashed = false;                                         // the flash block is placed
  qr_int venth = 0, lenth = 0, wenth = 0, lfugc = 0, feff = 0;  // flash-block names (0: absent)
  qr_int at(int word) const { return w[static_cast<std::size_t>(word)]; }
};

ReportPositions report_positions(const ReportLayoutArgs& a);

}  // namespace qrorb::anlzr
