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

// The same services on a forward-mode type (the library's width or a fixed one), through the
// services' templates: every active quantity with its derivatives along the directions of the
// present twin call.
template <class W>
void thermo(Int* opt, Int phase, Int nc, const Int* ids, const ad::Basic<W>* x, const ad::Basic<W>* y,
            const ad::Basic<W>& t, const ad::Basic<W>& p, ad::Basic<W>* res1, ad::Basic<W>* res2, ad::Basic<W>* phi1,
            ad::Basic<W>* phi2, ad::Basic<W>* k, double* dslot, Int& ierr);
template <class W>
void maxsol(const Int* opt, const ad::Basic<W>& t, const ad::Basic<W>& q, ad::Basic<W>& kw);
template <class W>
ad::Basic<W> streammw(Int n, const Int* ids, const ad::Basic<W>* f);
template <class W>
void eucx(Int from, Int to, const ad::Basic<W>& in, ad::Basic<W>& out, Int& ierr);

#define QRORB_COLUMN_CALLS_EXTERN(S)                                                                              \
  extern template void thermo(Int*, Int, Int, const Int*, const S*, const S*, const S&, const S&, S*, S*, S*, S*, \
                              S*, double*, Int&);                                                                 \
  extern template void maxsol(const Int*, const S&, const S&, S&);                                                \
  extern template S streammw(Int, const Int*, const S*);                                                          \
  extern template void eucx(Int, Int, const S&, S&, Int&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_COLUMN_CALLS_EXTERN)
#undef QRORB_COLUMN_CALLS_EXTERN

// The unit numbers of "PSIA" and of the internal unit of its class, looked up on every call with
// an error count of their own.
struct PsiaUnits {
  Int psia = 0, internal = 0;
};
PsiaUnits psia_units();

}  // namespace qrorb::column::calls
