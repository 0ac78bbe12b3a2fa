// Entry points of the mixture averages and their derivative twins.
#include "startup/mixture_averages.h"

#include <string>

#include "framework/arena.h"
#include "framework/saved_state.h"
#include "framework/twin.h"
#include "framework/twin_one.h"
#include "qrorb/components.h"
#include "qrorb/kavlink.h"
#include "qrorb/units.h"
#include "units/cached_unit.h"
#include "units/conversion.h"

using qrorb::ad::Fwd;
using qrorb::ad::Fwd1;
using namespace qrorb::startup;

namespace {

// Units of the critical-constant average, resolved on a routine's first call.
struct PropUnits {
  qrorb::units::CachedUnit r{"R"}, psia{"PSIA"}, ft3{"FT3/LBMOL"};  // units of the stored constants
  qrorb::units::CachedUnit def_t{"R", true}, def_p{"PSIA", true}, def_v{"FT3/LBMOL", true};  // class defaults
};

// Mole-fraction sum of a critical constant (not divided by the sum of fractions), converted
// from its stored unit to `unit` or, when unit <= 0, to its class default. Each instantiation
// keeps its own first-call units.
template <class T>
void critical_average(std::int64_t code, std::int64_t unit, std::int64_t n, const std::int64_t* ids, const T* x,
                      T& out, std::int64_t& ierr) {
  static PropUnits units;
  out = 0.0;
  std::int64_t from = 0, fallback = 0;
  double (*get)(std::int64_t) = nullptr;
  switch (code) {
    case 1: fallback = units.def_t.get(ierr), from = units.r.get(ierr), get = tc_of; break;
    case 2: fallback = units.def_p.get(ierr), from = units.psia.get(ierr), get = pc_of; break;
    case 3: fallback = units.def_v.get(ierr), from = units.ft3.get(ierr), get = vc_of; break;
    case 4: out = weighted_sum<T>(n, ids, x, zc_of); return;
    default: return;
  }
  const T a = weighted_sum<T>(n, ids, x, get);
  qrorb::units::convert<T>(from, unit > 0 ? unit : fallback, a, out, ierr);
}

// Factor from BTU/LB to the default unit of specific energy, made on each entry's first call.
double make_mass_energy_factor() {
  static qrorb::units::CachedUnit btu_lb{"BTU/LB"}, default_energy{"BTU/LB", true};
  double f_m = 0.0;
  std::int64_t errors = 0;
  const qr_int message_unit = KAV_INT("ERR", 3);
  const qr_int units[2] = {default_energy.get(errors), btu_lb.get(errors)};
  const qr_int signs[2] = {0, 1};
  const qr_int count = 2, unused = 0;
  double offset = 0.0;
  KAV_EUCCONV(units, signs, &count, &f_m, &offset, &unused, &message_unit, &errors);
  return f_m;
}

void mw_with_derivatives(const qr_int* n, const qr_int* ids, const double* f, double* mw, double* dmw) {
  const double s = sum_of<double>(*n, f);
  if (s <= 0.0) {
    *mw = 0.0;
    return;
  }
  *mw = stream_mw<double>(*n, ids, f);
  for (std::int64_t j = 1; j <= *n; ++j) dmw[j - 1] = (constant_of(ids, j, mw_of) - *mw) / s;
}

}  // namespace

namespace qrorb::startup {

double mass_energy_factor() {
  static qrorb::saved::Saved<double> factor;
  return factor.get(make_mass_energy_factor);
}

}  // namespace qrorb::startup

extern "C" {

QRORB_API void KAV_STREAMMW(const qr_int* n, const qr_int* ids, const double* f, double* mw) {
  *mw = stream_mw<double>(*n, ids, f);
}

QRORB_API void KAV_STRMMWDX(const qr_int* n, const qr_int* ids, const double* f, double* mw, double* dmw) {
  mw_with_derivatives(n, ids, f, mw, dmw);
}

QRORB_API void KAV_STREAMMWDX(const qr_int* n, const qr_int* ids, const double* f, double* mw, double* dmw) {
  mw_with_derivatives(n, ids, f, mw, dmw);
}

QRORB_API void KAV_STDMVOL(const qr_int* n, const qr_int* ids, const double* x, double* v) {
  *v = std_molar_volume<double>(*n, ids, x);
}

QRORB_API void KAV_STDMVDX(const qr_int* n, const qr_int* ids, const double* x, double* v, double* dv) {
  if (*n <= 0) {
    *v = 0.0;
    return;
  }
  *v = weighted_sum<double>(*n, ids, x, volume_of) / 1000.0;
  for (std::int64_t j = 1; j <= *n; ++j) dv[j - 1] = constant_of(ids, j, volume_of) / 1000.0;
}

QRORB_API void KAV_STRMPROP(const qr_int* code, const qr_int* unit, const qr_int* n, const qr_int* ids,
                            const double* x, double* out, qr_int* ierr) {
  critical_average<double>(*code, *unit, *n, ids, x, *out, *ierr);
}

QRORB_API void KAV_STRMHV(const qr_int* n, const qr_int* ids, const double* x, double* hvn, double* hvg) {
  static qrorb::saved::Saved<double> factor;
  stream_heating_values<double>(*n, ids, x, factor.get(make_mass_energy_factor), *hvn, *hvg);
}

QRORB_API void G_KAV_STREAMMW(const qr_int* g_p, const qr_int* n, const qr_int* ids, const double* f,
                              const double* g_f, const qr_int* ldg_f, double* mw, double* g_mw,
                              const qr_int* ldg_mw) {
  if (qrorb::twin::run_one(*g_p, f, g_f, *ldg_f, *n,
                           [&](const Fwd1* x) { qrorb::twin::out(stream_mw<Fwd1>(*n, ids, x), mw, g_mw, *ldg_mw); }))
    return;
  qrorb::twin::run(*g_p, [&] {
    qrorb::twin::Frame frame;
    const Fwd y = stream_mw<Fwd>(*n, ids, frame.in(f, g_f, *ldg_f, *n).data());
    qrorb::twin::out(y, mw, g_mw, *ldg_mw);
  });
}

QRORB_API void G_KAV_STDMVOL(const qr_int* g_p, const qr_int* n, const qr_int* ids, const double* x,
                             const double* g_x, const qr_int* ldg_x, double* v, double* g_v, const qr_int* ldg_v) {
  if (qrorb::twin::run_one(*g_p, x, g_x, *ldg_x, *n, [&](const Fwd1* x1) {
        qrorb::twin::out(std_molar_volume<Fwd1>(*n, ids, x1), v, g_v, *ldg_v);
      }))
    return;
  qrorb::twin::run(*g_p, [&] {
    qrorb::twin::Frame frame;
    const Fwd y = std_molar_volume<Fwd>(*n, ids, frame.in(x, g_x, *ldg_x, *n).data());
    qrorb::twin::out(y, v, g_v, *ldg_v);
  });
}

QRORB_API void G_KAV_STRMPROP(const qr_int* g_p, const qr_int* code, const qr_int* unit, const qr_int* n,
                              const qr_int* ids, const double* x, const double* g_x, const qr_int* ldg_x, double* out,
                              double* g_out, const qr_int* ldg_out, qr_int* ierr) {
  qrorb::twin::run(*g_p, [&] {
    Fwd y;
    qrorb::twin::Frame frame;
    critical_average<Fwd>(*code, *unit, *n, ids, frame.in(x, g_x, *ldg_x, *n).data(), y, *ierr);
    qrorb::twin::out(y, out, g_out, *ldg_out);
  });
}

QRORB_API void G_KAV_STRMHV(const qr_int* g_p, const qr_int* n, const qr_int* ids, const double* x, const double* g_x,
                            const qr_int* ldg_x, double* hvn, double* g_hvn, const qr_int* ldg_hvn, double* hvg,
                            double* g_hvg, const qr_int* ldg_hvg) {
  static qrorb::saved::Saved<double> factor;
  qrorb::twin::run(*g_p, [&] {
    Fwd net, gross;
    qrorb::twin::Frame frame;
    stream_heating_values<Fwd>(*n, ids, frame.in(x, g_x, *ldg_x, *n).data(), factor.get(make_mass_energy_factor), net,
                               gross);
    qrorb::twin::out(net, hvn, g_hvn, *ldg_hvn);
    qrorb::twin::out(gross, hvg, g_hvg, *ldg_hvg);
  });
}

}  // extern "C"
