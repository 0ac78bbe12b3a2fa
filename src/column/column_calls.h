// The services the column's residual templates call, one overload per scalar type: the property
// call, the water K cap, the mixture molecular weight and the pressure conversion (the flash
// block's rows come from flash/flash_form.h). The `double` overloads serve the base routines;
// the derivative twins add their own.
#pragma once

#include <cstdint>

#include "column/records.h"
#include "flash/flash_block.h"
#include "flash/flash_form.h"
#include "framework/fwd.h"

namespace qrorb::column::calls {

// The property call on the column's records. It counts its errors into a counter of its own that
// is then added to the column's, so that the call's first-call restart of its counter never
// erases the errors the host has counted.
void thermo(Int* opt, Int phase, Int nc, const Int* ids, const double* x, const double* y, const double& t,
            const double& p, double* res1, double* res2, double* phi1, double* phi2, double* k, double* dslot,
            Int& ierr);

// The water K value capped in place at the tray temperature, q the water's liquid coefficient.
void maxsol(const Int* opt, const double& t, const double& q, double& kw);

// Mixture molecular weight of the first n components of ids with the given fractions.
double streammw(Int n, const Int* ids, const double* f);

// Converts one pressure between two unit numbers; errors into ierr.
void eucx(Int from, Int to, const double& in, double& out, Int& ierr);

// The same services on the forward-mode type, through the services' derivative twins: every
// active quantity with its derivatives along the directions of the present twin call.
void thermo(Int* opt, Int phase, Int nc, const Int* ids, const ad::Fwd* x, const ad::Fwd* y, const ad::Fwd& t,
            const ad::Fwd& p, ad::Fwd* res1, ad::Fwd* res2, ad::Fwd* phi1, ad::Fwd* phi2, ad::Fwd* k, double* dslot,
            Int& ierr);
void maxsol(const Int* opt, const ad::Fwd& t, const ad::Fwd& q, ad::Fwd& kw);
ad::Fwd streammw(Int n, const Int* ids, const ad::Fwd* f);
void eucx(Int from, Int to, const ad::Fwd& in, ad::Fwd& out, Int& ierr);

// The unit numbers of "PSIA" and of the internal unit of its class, looked up on every call with
// an error count of their own.
struct PsiaUnits {
  Int psia = 0, internal = 0;
};
PsiaUnits psia_units();

}  // namespace qrorb::column::calls
