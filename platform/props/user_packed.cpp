// TFU_UPACKD and TFU_UPACKSORT: the user-property library's sets evaluated from a packed stream
// state. Phase properties come from the property system (Peng-Robinson) at the packed
// temperature and pressure, converted from the analyzer's units.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <tuple>
#include <vector>

#include "props/call_state.h"
#include "props/databank.h"
#include "props/electrolyte_phase.h"
#include "props/loaded_set.h"
#include "props/request.h"
#include "props/user_sets.h"
#include "qrorb/user_props_packed.h"
#include "qrorb/wksmgr.h"
#include "qrorb_common/text_field.h"

namespace qrorb::props::user {
namespace {

constexpr double kPaPerPsi = 6894.757293168361;
constexpr double kFPerK = 1.8;

// A value with its slopes by temperature (K) and pressure (Pa).
struct Sloped {
  double v = 0, dt = 0, dp = 0;
  Sloped& add(const Sloped& o, double w) {
    v += w * o.v, dt += w * o.dt, dp += w * o.dp;
    return *this;
  }
};

// The molar quantities of one phase (or of the phases together).
struct PhaseProps {
  bool ok = false;
  double mw = 0;
  Sloped vol, h, cp, cv;
};

std::vector<NameSpec> phase_names() {
  std::vector<NameSpec> s;
  for (const char* n : {"VMX", "VMX.DT", "VMX.DP", "HMX", "HMX.DT", "HMX.DP", "HMX.DT2", "HMX.DPDT"})
    s.push_back(parse_name(n));
  return s;
}

// One phase of mixture `mix` at composition x (normalised here), as the root `which`.
PhaseProps evaluate_phase(const Mixture& mix, double tk, double pa, std::span<const double> x, Root which) {
  PhaseProps out;
  double sum = 0;
  for (double v : x) sum += std::isfinite(v) ? v : 0.0;
  if (!(sum > WKS_RGLOB[1]) || mix.comps.empty() || holds_electrolytes(mix)) return out;
  std::vector<double> n(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    n[i] = std::isfinite(x[i]) ? x[i] / sum : 0.0;
    out.mw += n[i] * mix.comps[i]->mw;
  }
  static const std::vector<NameSpec> names = phase_names();
  std::vector<std::vector<double>> v;
  EvalFlags flags;
  evaluate_names(mix, tk, pa, n, which, names, v, flags);
  std::vector<double> cv;
  evaluate_cv(mix, tk, pa, n, which, cv, flags);
  out.vol = {v[0][0], v[1][0], v[2][0]};
  out.h = {v[3][0], v[4][0], v[5][0]};
  out.cp = {v[4][0], v[6][0], v[7][0]};
  out.cv = {cv[0], cv[1], cv[2]};
  out.ok = !flags.zero_composition;
  for (const Sloped* s : {&out.vol, &out.h, &out.cp, &out.cv})
    out.ok = out.ok && std::isfinite(s->v) && std::isfinite(s->dt) && std::isfinite(s->dp);
  return out;
}

// The packed state as the call hands it over.
struct Packed {
  double tk, pa, vf, lf, ol, sf;
  std::span<const qr_int> cl;
  const double* comp[6];  // by phase code 1..6: YC, HC, SC, EC, ZC, GC
  const double* phases;
  std::span<const qr_int> lph;
  qr_int ncmax;
};

class Evaluator {
 public:
  explicit Evaluator(const Packed& st) : st_(st) {}

  // Value of a property of phase code `code` at (tk, pa), of the mixture (id 0) or of one
  // listed component; nullopt-like: ok false when it cannot be computed.
  bool value(const Property& prop, double tk, double pa, qr_int id, Sloped& out) {
    const std::string& n = prop.name;
    if (n == "VFRAC" || n == "LFRAC" || n == "SFRAC" || n == "BETA") {
      if (id != 0) return false;
      out = {n == "VFRAC" ? st_.vf : n == "LFRAC" ? st_.lf : n == "SFRAC" ? st_.sf : st_.ol, 0, 0};
      return true;
    }
    if (n == "MOLEFLOW") return flow(id, out);
    PhaseProps ph;
    if (!phase(prop.phase_code, tk, pa, id, ph)) return false;
    if (n == "VMX")
      out = ph.vol;
    else if (n == "HMX")
      out = ph.h;
    else if (n == "CPMX")
      out = ph.cp;
    else if (n == "CVMX")
      out = ph.cv;
    else if (n == "MWMX")
      out = {ph.mw, 0, 0};
    else if (n == "RHOMX" && ph.vol.v != 0.0)
      out = {ph.mw / ph.vol.v, -ph.mw * ph.vol.dt / (ph.vol.v * ph.vol.v),
             -ph.mw * ph.vol.dp / (ph.vol.v * ph.vol.v)};
    else
      return false;
    return std::isfinite(out.v);
  }

 private:
  // Flow of the stream's phases together, or of one component in them.
  bool flow(qr_int id, Sloped& out) const {
    if (id < 0 || id > st_.ncmax) return false;
    double f = 0;
    for (qr_int start : st_.lph)
      if (start >= 1) f += st_.phases[start - 1 + (id == 0 ? st_.ncmax : id - 1)];
    out = {f, 0, 0};
    return true;
  }

  bool phase(qr_int code, double tk, double pa, qr_int id, PhaseProps& out) {
    if (code < 1 || code > 6 || code == 3) return false;  // salts are not evaluated
    if (id != 0) {                                        // a listed component alone
      static const std::vector<double> one{1.0};
      Mixture pure;
      return mixture_of(&id, 1, pure) && combine(code, pure, tk, pa, one, one, one, out);
    }
    if (st_.cl.empty() || !mixture_of(st_.cl.data(), st_.cl.size(), mix_)) return false;
    const std::size_t k = st_.cl.size();
    return combine(code, mix_, tk, pa, {st_.comp[0], k}, {st_.comp[1], k}, {st_.comp[code - 1], k}, out);
  }

  // Code 5 weighs the vapour and the liquid by VF and LF; every other code evaluates its own
  // composition, as a vapour for code 1 and as a liquid otherwise.
  bool combine(qr_int code, const Mixture& mix, double tk, double pa, std::span<const double> vapour,
               std::span<const double> liquid, std::span<const double> own, PhaseProps& out) const {
    if (code != 5) {
      out = evaluate_phase(mix, tk, pa, own, code == 1 ? Root::kVapour : Root::kLiquid);
      return out.ok;
    }
    out = PhaseProps{};
    out.ok = st_.vf != 0.0 || st_.lf != 0.0;
    const std::tuple<double, std::span<const double>, Root> parts[] = {{st_.vf, vapour, Root::kVapour},
                                                                       {st_.lf, liquid, Root::kLiquid}};
    for (const auto& [w, comp, root] : parts) {
      if (w == 0.0) continue;
      const PhaseProps ph = evaluate_phase(mix, tk, pa, comp, root);
      out.ok = out.ok && ph.ok;
      out.mw += w * ph.mw;
      out.vol.add(ph.vol, w), out.h.add(ph.h, w), out.cp.add(ph.cp, w), out.cv.add(ph.cv, w);
    }
    return out.ok;
  }

  const Packed& st_;
  Mixture mix_;
};

}  // namespace
}  // namespace qrorb::props::user

namespace user = qrorb::props::user;

extern "C" {

QRORB_API void TFU_UPACKD(const qr_int* /*mode*/, const qr_int* nps, const qr_int* setlist, const qr_int* /*r4*/,
                          const qr_int* /*r5*/, const qr_int* /*r2*/, const qr_int* /*r3*/, const qr_int* /*a8*/,
                          const qr_int* /*a9*/, const qr_int* npt, const double* t, const double* p, const double* vf,
                          const double* lf, const double* ol, const double* sf, const double* phases,
                          const qr_int* /*h*/, const qr_int* nph, const qr_int* lph, const qr_int* /*ipt*/,
                          const qr_int* /*opset*/, const qr_int* /*a23*/, const qr_int* /*pscase*/,
                          const qr_int* /*a25*/, const qr_int* /*a26*/, const double* /*a27*/, const qr_int* /*a28*/,
                          const qr_int* /*a29*/, const qr_int* n1, const qr_int* n2, const qr_int* cl,
                          const double* zc, const double* hc, const double* gc, const double* ec, const double* yc,
                          const double* sc, const double* /*a39*/, const qr_int* /*a40*/, double* vals,
                          qr_int* /*a42*/, const qr_int* /*a43*/, const qr_int* /*a44*/, const qr_int* reqdt,
                          const qr_int* reqdp, const qr_int* /*reqdz*/, double* dt, double* dp, double* /*dz*/,
                          const qr_int* /*npt2*/, const qr_int* ncmax) {
  using qrorb::text::is_true;
  const qr_int k = std::max<qr_int>(0, *n1 + std::max<qr_int>(0, *n2));
  const user::Packed st{(*t - 32.0) / user::kFPerK + 273.15,
                        *p * user::kPaPerPsi,
                        *vf,
                        *lf,
                        *ol,
                        *sf,
                        {cl, static_cast<std::size_t>(k)},
                        {yc, hc, sc, ec, zc, gc},
                        phases,
                        {lph, static_cast<std::size_t>(std::max<qr_int>(0, *nph))},
                        *ncmax};
  const qr_int withheld = user::withheld_derivatives();
  const bool want_t = is_true(*reqdt) && (withheld & 1) == 0, want_p = is_true(*reqdp) && (withheld & 2) == 0;
  const bool state_ok = std::isfinite(st.tk) && st.tk >= 10.0 && std::isfinite(st.pa) && st.pa > 0.0;
  user::Evaluator eval(st);
  qr_int m = 0;
  for (qr_int i = 0; i < *nps; ++i) {
    const user::Set* s = user::entry(setlist[i]);
    if (s == nullptr) continue;
    const std::size_t npoints = std::max({s->temperatures.size(), s->pressures.size(), std::size_t{1}});
    for (const user::Property& prop : s->props)
      for (std::size_t q = 0; q < npoints; ++q) {
        // A set's own temperatures and pressures stand for the stream's at their points.
        const bool own_t = q < s->temperatures.size(), own_p = q < s->pressures.size();
        const double tk = own_t ? s->temperatures[q] : st.tk, pa = own_p ? s->pressures[q] : st.pa;
        const std::size_t ncomp = std::max<std::size_t>(s->components.size(), 1);
        for (std::size_t c = 0; c < ncomp; ++c, ++m) {
          if (m >= *npt) return;
          const qr_int id = s->components.empty() ? 0 : user::loaded_id(s->components[c]);
          user::Sloped v;
          const bool ok = state_ok && (s->components.empty() || id != 0) && eval.value(prop, tk, pa, id, v);
          vals[m] = ok ? v.v : WKS_RGLOB[0];
          if (!ok) continue;
          if (want_t) dt[m] = own_t ? 0.0 : v.dt / user::kFPerK;
          if (want_p) dp[m] = own_p ? 0.0 : v.dp * user::kPaPerPsi;
        }
      }
  }
}

QRORB_API void TFU_UPACKSORT(const qr_int* /*nps*/, const qr_int* /*setlist*/, double* /*vals*/) {}

}  // extern "C"
