// The column's services on a forward-mode type: each runs its service's template directly on the
// walk's values (the property call, the water cap, the molecular weight and the pressure
// conversion), so the walk's arrays are neither copied into derivative arrays nor back, and a
// walk on a fixed width never meets the library's width.
#include "column/column_calls.h"
#include "startup/mixture_averages.h"
#include "thermo/property_call.h"
#include "thermo/solubility_cap.h"
#include "units/conversion.h"

namespace qrorb::column::calls {

// The property call's template run in place on the walk's own arrays: the same computation as
// G_KAV_THERMO without copying every input and record in and out of derivative arrays.
template <class W>
void thermo(Int* opt, Int phase, Int nc, const Int* ids, const ad::Basic<W>* x, const ad::Basic<W>* y,
            const ad::Basic<W>& t, const ad::Basic<W>& p, ad::Basic<W>* res1, ad::Basic<W>* res2, ad::Basic<W>* phi1,
            ad::Basic<W>* phi2, ad::Basic<W>* k, double*, Int& ierr) {
  Int own = 0;
  thermo::CallArgs<ad::Basic<W>> a{opt, phase, nc, ids, x, y, t, p, res1, res2, phi1, phi2, k, own};
  thermo::thermo(a);
  ierr += own;
}

// The cap writes the capped amount into both of its outputs; kw is both, as in the value form.
template <class W>
void maxsol(const Int* opt, const ad::Basic<W>& t, const ad::Basic<W>& q, ad::Basic<W>& kw) {
  ad::Basic<W> r = kw, out = kw;
  if (thermo::cap_solubility(opt, t, q, r, out)) kw = out;
}

template <class W>
ad::Basic<W> streammw(Int n, const Int* ids, const ad::Basic<W>* f) {
  return startup::stream_mw<ad::Basic<W>>(n, ids, f);
}

// A refused conversion leaves out as it was.
template <class W>
void eucx(Int from, Int to, const ad::Basic<W>& in, ad::Basic<W>& out, Int& ierr) {
  ad::Basic<W> y;
  if (units::convert(from, to, in, y, ierr)) out = y;
}

#define QRORB_COLUMN_CALLS_TWIN(S)                                                                         \
  template void thermo(Int*, Int, Int, const Int*, const S*, const S*, const S&, const S&, S*, S*, S*, S*, \
                       S*, double*, Int&);                                                                 \
  template void maxsol(const Int*, const S&, const S&, S&);                                                \
  template S streammw(Int, const Int*, const S*);                                                          \
  template void eucx(Int, Int, const S&, S&, Int&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_COLUMN_CALLS_TWIN)
#undef QRORB_COLUMN_CALLS_TWIN

}  // namespace qrorb::column::calls
