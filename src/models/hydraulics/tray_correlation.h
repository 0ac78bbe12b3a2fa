// The hydraulic rows of one tray (valve, sieve or bubble-cap), written once on the I/O policy:
// the base routines KAV_VALVEDP, KAV_SIEVEDP and KAV_BUBBLEDP run it on io::Plain, the tray
// model's twin on io::Twin. Rows continue the residual vector from the counter on.
#pragma once

#include "framework/io_policy.h"
#include "models/hydraulics/tray_values.h"

namespace qrorb::hydraulics {

// Writes the tray's rows at row + 1, row + 2 ... and leaves row at the last one written. With the
// downcomer off it stores 0 into *v[kDcBackup] and 1 into *v[kDcFrothDens].
void tray_rows(const io::Plain& io, Tray tray, const TrayCodes& codes, Int& row, const TrayRefs<double>& v);
void tray_rows(const io::Twin& io, Tray tray, const TrayCodes& codes, Int& row, const TrayRefs<ad::Fwd>& v);

}  // namespace qrorb::hydraulics
