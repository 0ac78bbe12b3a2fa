// The display names the analyzer's report labels its values with: the internal units, fetched
// once, and the user units, refreshed on every call (a unit the registry does not hold keeps
// the name it had).
#pragma once

#include <array>
#include <string>

#include "qrorb/export.h"

namespace qrorb::anlzr {

struct ReportNames {
  std::string mole, temp, pres, enth, mvol;  // internal units, 16 characters each
  qr_int kvl = 0;                            // the K-value file's unit
  std::string mass, vol, den, hv;            // user units
  std::array<std::string, 4> vis, st, tc;
};

struct ReportUnitArgs {
  const qr_int *mfunit, *vfunit, *denunit, *hvunit, *denflag, *hhvflag, *lhvflag;
  const qr_int *visflag, *visunit, *stflag, *stunit, *tcflag, *tcunit;
};

// The names for this call; errors (first call: unknown internal units; every call: unknown
// user units) add to ierr.
const ReportNames& report_names(const ReportUnitArgs& a, qr_int& ierr);

}  // namespace qrorb::anlzr
