// The hydraulic rows of one tray (valve, sieve or bubble-cap), written once on the I/O policy:
// the base routines KAV_VALVEDP, KAV_SIEVEDP and KAV_BUBBLEDP run it on io::Plain, the tray
// model's twin on io::Twin. Rows continue the residual vector from the counter on.
#pragma once

#include <vector>

#include "framework/io_policy.h"
#include "models/hydraulics/tray_values.h"

namespace qrorb::hydraulics {

// Writes the tray's rows at row + 1, row + 2 ... and leaves row at the last one written. With the
// downcomer off it stores 0 into *v[kDcBackup] and 1 into *v[kDcFrothDens].
void tray_rows(const io::Plain& io, Tray tray, const TrayCodes& codes, Int& row, const TrayRefs<double>& v);
void tray_rows(const io::Twin& io, Tray tray, const TrayCodes& codes, Int& row, const TrayRefs<ad::Fwd>& v);

// The values each row of tray_rows reads, one list per row in the order the rows are written, in
// every branch the rows choose on values (the regimes, the switched seal and backup, the weir
// options): the rows' structure, from which the tray model gives its sparsity pattern.
std::vector<std::vector<TrayValue>> tray_row_reads(Tray tray, Int downcomer, Int gradient);

}  // namespace qrorb::hydraulics
