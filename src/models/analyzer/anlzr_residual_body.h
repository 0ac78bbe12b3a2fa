// The analyzer's residual rows, written once on the I/O policy: KAV_ANLZRRES runs the body on
// io::Plain, its derivative twin G_KAV_ANLZRRES on io::Twin. Rows are written from RESID(1) on; `row` returns the
// count written.
#pragma once

#include "framework/io_policy.h"
#include "models/analyzer/anlzr_res_call.h"

namespace qrorb::anlzr {

// w: the property records, fugacity coefficients, K-values, the flash block's work array (chem)
// and the derivative slot; water: the saved free-water viscosity, conductivity and surface
// tension, rewritten by each call that evaluates the properties.
template <class Io>
void residual_body(const Io& io, const io::Work<Io>& w, typename Io::Out water, const ResidualCall& a, qr_int& row);

extern template void residual_body(const io::Plain&, const io::Work<io::Plain>&, double*, const ResidualCall&,
                                   qr_int&);
extern template void residual_body(const io::Twin&, const io::Work<io::Twin>&, io::ActiveOut, const ResidualCall&,
                                   qr_int&);

}  // namespace qrorb::anlzr
