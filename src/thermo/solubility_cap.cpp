// KAV_MAXSOL_CHECK and its twin: caps a water amount at the temperature-dependent solubility
// limit when the host's water-solubility check is on.
#include "thermo/solubility_cap.h"

#include <cmath>
#include <string_view>

#include "framework/twin.h"
#include "qrorb/components.h"
#include "qrorb/optionsets.h"
#include "qrorb/thermo.h"
#include "qrorb/units.h"
#include "qrorb/wksmgr.h"
#include "thermo/option_words.h"
#include "units/cached_unit.h"
#include "units/conversion.h"

namespace qrorb::thermo {
namespace {

// The limit s(T), T in K: the two forms meet at 310 K.
template <class S>
S solubility_limit(const S& tk) {
  if (tk > 310.0) return 1.0 - exp(600.0 / tk - 1.95);
  return 4.6488e-5 * tk;
}

bool check_active(const std::int64_t* opt) {
  if (WKS_PPRIV[12] != 1) return false;
  std::int64_t desc[6] = {};
  const qr_int set = word(opt, THERMO_OPT_OPTION_SET);
  ORB_GET_VIREX(&set, desc);
  return desc[5] == 3;
}

}  // namespace

template <class S>
bool cap_solubility(const std::int64_t* opt, const S& t, const S& q, S& r, S& out) {
  if (!check_active(opt)) return false;
  // Unit failures here are counted privately: the caller is not told.
  std::int64_t own = 0;
  static units::CachedUnit kelvin_unit("K");
  const std::int64_t kelvin = kelvin_unit.get(own);
  const std::int64_t w = word(opt, THERMO_OPT_TEMP_UNIT);
  const std::int64_t from = w >= 1 ? w : KAV_PROPDEF[THERMO_OPT_TEMP_UNIT - 2];
  S tk = t;
  units::convert(from, kelvin, t, tk, own);
  if (tk < 10.0) tk = 20.0 - tk;
  const S s = solubility_limit(tk);
  if (q != 0.0 && r / q >= s) {
    r = s * q;
    out = s * q;
    return true;
  }
  return false;
}

template bool cap_solubility<double>(const std::int64_t*, const double&, const double&, double&, double&);
#define QRORB_CAP_SOLUBILITY_TWIN(S) template bool cap_solubility<S>(const std::int64_t*, const S&, const S&, S&, S&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_CAP_SOLUBILITY_TWIN)
#undef QRORB_CAP_SOLUBILITY_TWIN

}  // namespace qrorb::thermo

extern "C" {

QRORB_API void KAV_MAXSOL_CHECK(const qr_int* thermo_opt, const double* t, const double* q, double* r, double* out) {
  double rv = *r, ov = *out;
  if (qrorb::thermo::cap_solubility(thermo_opt, *t, *q, rv, ov)) {
    *r = rv;
    *out = ov;
  }
}

QRORB_API void G_KAV_MAXSOL_CHECK(const qr_int* g_p, const qr_int* thermo_opt, const double* t, const double* g_t,
                                  const qr_int* ldg_t, const double* q, const double* g_q, const qr_int* ldg_q,
                                  double* r, double* g_r, const qr_int* ldg_r, double* out, double* g_out,
                                  const qr_int* ldg_out) {
  namespace tw = qrorb::twin;
  tw::run(*g_p, [&] {
    const qrorb::ad::Fwd tv = tw::in(t, g_t, *ldg_t), qv = tw::in(q, g_q, *ldg_q);
    qrorb::ad::Fwd rv = tw::in(r, g_r, *ldg_r), ov = tw::in(out, g_out, *ldg_out);
    if (qrorb::thermo::cap_solubility(thermo_opt, tv, qv, rv, ov)) {
      tw::out(rv, r, g_r, *ldg_r);
      tw::out(ov, out, g_out, *ldg_out);
    }
  });
}

}  // extern "C"
