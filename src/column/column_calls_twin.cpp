// The column's services on the forward-mode type. The property call and the molecular weight run
// their templates directly on the walk's values; the water cap and the pressure conversion pack
// their active arguments into (value, derivative array, leading dimension) triples, call the
// service's derivative twin and read the results back. Outputs are packed before the call too,
// so that what the twin leaves alone keeps its value and derivatives, as the base's arrays do.
#include <algorithm>
#include <vector>

#include "column/column_calls.h"
#include "framework/twin.h"
#include "qrorb/components.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "startup/mixture_averages.h"
#include "thermo/property_call.h"

namespace qrorb::column::calls {
namespace {

using ad::Fwd;

// Triples of n forward-mode values; the storage grows to the largest call and is reused.
class Held {
 public:
  void pack(const Fwd* x, Int n) {
    ld_ = std::max(ad::width(), 1);
    const auto need = static_cast<std::size_t>(std::max<Int>(n, 1));
    if (v_.size() < need) v_.resize(need);
    if (d_.size() < need * static_cast<std::size_t>(ld_)) d_.resize(need * static_cast<std::size_t>(ld_));
    for (Int i = 0; i < n; ++i) twin::out(x[i], v_.data(), d_.data(), ld_, i + 1);
  }
  void unpack(Fwd* x, Int n) const {
    for (Int i = 0; i < n; ++i) x[i] = twin::in(v_.data(), d_.data(), ld_, i + 1);
  }
  double* v() { return v_.data(); }
  double* d() { return d_.data(); }
  const Int* ld() const { return &ld_; }

 private:
  std::vector<double> v_, d_;
  Int ld_ = 1;
};

Int active() { return ad::width(); }

}  // namespace

// The property call's template on the forward-mode type, run in place on the walk's own arrays:
// the same computation as G_KAV_THERMO without copying every input and record in and out of
// derivative arrays around each tray's call.
void thermo(Int* opt, Int phase, Int nc, const Int* ids, const Fwd* x, const Fwd* y, const Fwd& t, const Fwd& p,
            Fwd* res1, Fwd* res2, Fwd* phi1, Fwd* phi2, Fwd* k, double*, Int& ierr) {
  Int own = 0;
  thermo::CallArgs<Fwd> a{opt, phase, nc, ids, x, y, t, p, res1, res2, phi1, phi2, k, own};
  thermo::thermo(a);
  ierr += own;
}

void maxsol(const Int* opt, const Fwd& t, const Fwd& q, Fwd& kw) {
  static Held ht, hq, hk;
  ht.pack(&t, 1), hq.pack(&q, 1), hk.pack(&kw, 1);
  const Int g_p = active();
  G_KAV_MAXSOL_CHECK(&g_p, opt, ht.v(), ht.d(), ht.ld(), hq.v(), hq.d(), hq.ld(), hk.v(), hk.d(), hk.ld(), hk.v(),
                     hk.d(), hk.ld());
  hk.unpack(&kw, 1);
}

Fwd streammw(Int n, const Int* ids, const Fwd* f) { return startup::stream_mw<Fwd>(n, ids, f); }

void eucx(Int from, Int to, const Fwd& in, Fwd& out, Int& ierr) {
  static Held hi, ho;
  hi.pack(&in, 1), ho.pack(&out, 1);
  const Int g_p = active();
  G_KAV_EUCX(&g_p, &from, &to, hi.v(), hi.d(), hi.ld(), ho.v(), ho.d(), ho.ld(), &ierr);
  ho.unpack(&out, 1);
}

}  // namespace qrorb::column::calls
