// KAV_UAMTDRES and its twin: adapters of the rows template; the unit look-ups both make.
#include <string>

#include "framework/box.h"
#include "framework/twin.h"
#include "models/exchangers/uamtd_internal.h"
#include "qrorb/uamtd.h"
#include "qrorb/units.h"
#include "qrorb_common/text_field.h"

namespace qrorb::exchangers::uamtd {

// Evaluates the exchanger's residuals, plain or with derivatives, by running one rows template on
// two I/O policies. Each entry point packs its arguments into Args and calls rows(), which first
// has units() fill in the unit codes and then picks the radiant or mean-difference rows. The
// radiant rows come back here through to_kelvin, whose overload follows from the policy. A failed
// unit look-up ends the call before a residual is written, so f then keeps its old contents.
bool units(Args& a, Int msg_unit, std::string_view model, Int& ierr) {
  // Both look-ups count into this local, so ierr rises by one whether one or both fail. They run
  // for the mean-difference methods too, although only the radiant rows convert temperatures.
  Int failed = 0;
  KAV_EUCINDEX("K", &a.kelvin, &failed, 1);
  char shown[16];
  KAV_EUCDEF("R", shown, &a.internal_temp, &failed, 1, sizeof shown);
  if (failed == 0) return true;
  box::framed(msg_unit, box::kError,
              {"  In UAMTD model " + box::shown(model) + ".", "  Getting default units for initialization "});
  ierr += 1;
  return false;
}

double to_kelvin(const io::Plain&, double t, const Args& a, Int& ierr) {
  // Starts as the input, so that the result is defined even if the conversion leaves it unwritten;
  // ierr is what tells the caller.
  double out = t;
  KAV_EUCX(&a.internal_temp, &a.kelvin, &t, &out, &ierr);
  return out;
}

ad::Fwd to_kelvin(const io::Twin&, const ad::Fwd& t, const Args& a, Int& ierr) {
  const Int g = ad::width(), ld = 1;
  // The derivatives start unset because the conversion's twin is to write them, one for each of
  // the g directions.
  ad::Fwd out(t.v, ad::Fwd::Unset{});
  // One value: direction j of its derivatives at [j - 1], one element so any leading dimension.
  G_KAV_EUCX(&g, &a.internal_temp, &a.kelvin, &t.v, t.d, &ld, &out.v, out.d, &ld, &ierr);
  return out;
}

}  // namespace qrorb::exchangers::uamtd

using namespace qrorb::exchangers;

extern "C" {

QRORB_API void KAV_UAMTDRES(const char* model, const double* x, double* f, const qr_int* flow, const qr_int* method,
                            const qr_int* max_area, const qr_int* area_method, const qr_int* source,
                            const qr_int* orientation, const qr_int* nbundles, const double* dfac, const double* efac,
                            const qr_int* gen_opt, const qr_int*, const qr_int* msg_unit, qr_int* ierr,
                            qr_len model_len) {
  // rows() takes this record by value, so the unit codes are looked up afresh on each call and no
  // state is shared between calls.
  const auto a = uamtd::args_of(flow, method, max_area, area_method, source, orientation, nbundles, dfac, efac,
                                gen_opt);
  uamtd::rows(qrorb::io::Plain{x, f}, a, *msg_unit, qrorb::text::field(model, model_len), *ierr);
}

void G_KAV_UAMTDRES(const qr_int* g_p, const char* model, const double* x, const double* g_x, const qr_int* ldg_x,
                    double* f, double* g_f, const qr_int* ldg_f, const qr_int* flow, const qr_int* method,
                    const qr_int* max_area, const qr_int* area_method, const qr_int* source,
                    const qr_int* orientation, const qr_int* nbundles, const double* dfac, const double* efac,
                    const qr_int* gen_opt, const qr_int*, const qr_int* msg_unit, qr_int* ierr, qr_len model_len) {
  // The rows must run inside this call: the conversion twin takes its direction count from
  // ad::width(), not from an argument.
  qrorb::twin::run(*g_p, [&] {
    const auto a = uamtd::args_of(flow, method, max_area, area_method, source, orientation, nbundles, dfac, efac,
                                  gen_opt);
    // Pairs x and f with their derivative arrays, each with its own leading dimension, so the
    // template can address both by position alone.
    const qrorb::io::Twin io{{x, g_x, *ldg_x}, {f, g_f, *ldg_f}};
    uamtd::rows(io, a, *msg_unit, qrorb::text::field(model, model_len), *ierr);
  });
}

}  // extern "C"
