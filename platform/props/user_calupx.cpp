// TFU_CALUPX: values of a user property set, or of one property, at the caller's state and
// composition, with their partial derivatives on request.
//
// A name that is a set of the library's set file evaluates that set:
// - with component entries (a list, or every component handed in): VALS(O) is the set's first
//   property for the component of entry O alone, at the state (its own state in the phase; it
//   does not depend on the composition);
// - with more than one point of its own: VALS(1..NP) the points, VALS(NP + i) the first
//   property at point i (its temperature, and its pressure when the set gives pressures);
// - otherwise VALS(i) is property i, at the set's single point when it has one.
// Any other name is one property, evaluated into VALS(1). Each property of a set is taken in
// the phase of its phase code (1 vapour, 5 the phase the caller names, any other the liquid);
// a property without a set in the phase the caller names (1 vapour, 2 to 6 liquid).
// Composition derivatives of value v run L values apart (DVDX(v + (m - 1) L)), L being the
// number of values after the points.
//
// The host setting USER_PROPERTY_WITHHOLD withholds derivatives the library then cannot supply:
// its bits 1, 2, 4 and 8 stand for T, P, composition and flow; a withheld array is not written.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "props/call_state.h"
#include "props/loaded_set.h"
#include "props/user_sets.h"
#include "props/user_values.h"
#include "qrorb/kavlink.h"
#include "qrorb/user_props.h"
#include "qrorb_common/text_field.h"

namespace qrorb::props::user {
namespace {

// One value of the reply: which property, where it is evaluated and where it goes.
struct Wanted {
  const std::string* name;
  Root which;
  double t, p;
  std::int64_t component;             // evaluated for this component alone; 0 = the caller's mixture
  std::size_t v;                      // index into VALS, from 0
  bool t_own = false, p_own = false;  // at the set's own temperature or pressure: no slope by the caller's
};

Root root_of_code(std::int64_t code, std::int64_t caller_phase) {
  if (code == 5) code = caller_phase;
  return code == 1 ? Root::kVapour : Root::kLiquid;
}

// The values a set asks for; its points are written into vals. L := the values after the points.
void plan_set(const Set& s, double t, double p, const std::int64_t* ids, std::size_t nc, std::int64_t nlist1,
              const std::int64_t* list1, std::int64_t phase, double* vals, std::vector<Wanted>& plan,
              std::size_t& l) {
  const Property& first = s.props.front();
  if (s.all_components || !s.components.empty()) {
    const std::size_t n = nlist1 > 0 ? static_cast<std::size_t>(nlist1) : s.all_components ? nc : 0;
    for (std::size_t o = 0; o < n; ++o) {
      const std::int64_t id = nlist1 > 0 ? list1[o] : ids[o];
      plan.push_back({&first.name, root_of_code(first.phase_code, phase), t, p, id, o});
    }
    if (nlist1 <= 0 && !s.all_components)  // a listed set handed no list: its own components
      for (std::size_t o = 0; o < s.components.size(); ++o)
        plan.push_back({&first.name, root_of_code(first.phase_code, phase), t, p, loaded_id(s.components[o]), o});
    l = plan.size();
    return;
  }
  const std::size_t np = std::max(s.temperatures.size(), s.pressures.size());
  auto point = [&](std::size_t i, double& ti, double& pi) {
    ti = i < s.temperatures.size() ? s.temperatures[i] : t;
    pi = i < s.pressures.size() ? s.pressures[i] : p;
  };
  if (np > 1) {
    for (std::size_t i = 0; i < np; ++i) {
      double ti, pi;
      point(i, ti, pi);
      vals[i] = !s.temperatures.empty() ? ti : pi;
      plan.push_back({&first.name, root_of_code(first.phase_code, phase), ti, pi, 0, np + i,
                      i < s.temperatures.size(), i < s.pressures.size()});
    }
    l = np;
    return;
  }
  double ti = t, pi = p;
  if (np == 1) point(0, ti, pi);
  for (std::size_t i = 0; i < s.props.size(); ++i)
    plan.push_back({&s.props[i].name, root_of_code(s.props[i].phase_code, phase), ti, pi, 0, i,
                    np == 1 && !s.temperatures.empty(), np == 1 && !s.pressures.empty()});
  l = s.props.size();
}

struct Outputs {
  double *vals, *dvdt, *dvdp, *dvdx, *dvdf;  // null: not requested or withheld
};

// Evaluates one wanted value into the outputs; false when it cannot be computed (zeros left).
bool evaluate_one(const Wanted& w, const Mixture& mix, const std::vector<double>& n, double f, std::size_t l,
                  const Outputs& o) {
  static Partials got;
  static Mixture alone;
  static const std::vector<double> one{1.0};
  EvalFlags flags;
  double t = w.t, p = w.p;
  const bool clamped = clamp_state(t, p);
  o.vals[w.v] = 0.0;
  if (o.dvdt != nullptr) o.dvdt[w.v] = 0.0;
  if (o.dvdp != nullptr) o.dvdp[w.v] = 0.0;
  if (o.dvdf != nullptr) o.dvdf[w.v] = 0.0;
  if (o.dvdx != nullptr)
    for (std::size_t m = 0; m < mix.comps.size(); ++m) o.dvdx[w.v + m * l] = 0.0;
  bool ok;
  if (w.component != 0) {  // one component alone: nothing depends on the caller's composition
    const Component* c = loaded_component(w.component);
    if (c == nullptr) return false;
    alone.comps.assign(1, c);
    alone.kij.clear();
    ok = evaluate(*w.name, alone, t, p, one, f, w.which, got, flags);
    got.n.assign(mix.comps.size(), 0.0);
  } else {
    ok = evaluate(*w.name, mix, t, p, n, f, w.which, got, flags);
  }
  if (!ok) return false;
  bool finite = std::isfinite(got.v) && std::isfinite(got.t) && std::isfinite(got.p) && std::isfinite(got.f);
  for (double d : got.n) finite = finite && std::isfinite(d);
  if (!finite) return false;
  o.vals[w.v] = got.v;
  if (o.dvdt != nullptr) o.dvdt[w.v] = w.t_own ? 0.0 : got.t;
  if (o.dvdp != nullptr) o.dvdp[w.v] = w.p_own ? 0.0 : got.p;
  if (o.dvdf != nullptr) o.dvdf[w.v] = got.f;
  if (o.dvdx != nullptr)
    for (std::size_t m = 0; m < got.n.size(); ++m) o.dvdx[w.v + m * l] = got.n[m];
  return !clamped && !flags.zero_composition;
}

}  // namespace
}  // namespace qrorb::props::user

extern "C" QRORB_API void TFU_CALUPX(
    const double* t, const double* p, const double* x, const qr_int* ncomp, const qr_int* ids,
    const qr_int* /*opset*/, const void* /*a7*/, const char* evname, const qr_int* /*a9*/, const qr_int* treq,
    const qr_int* preq, const qr_int* xreq, const qr_int* /*a13*/, const qr_int* freq, const qr_int* phase,
    const void* /*a16*/, double* /*points*/, char* /*scratch18*/, char* /*scratch19*/, const char* /*unitspec*/,
    qr_int* /*a21*/, const qr_int* /*a22*/, qr_int* /*a23*/, const qr_int* /*a24*/, const qr_int* /*a25*/,
    double* vals, double* dvdt, double* dvdp, double* dvdx, double* /*a30*/, double* dvdf, qr_int* ierr,
    const double* fstrm, const void* /*a34*/, const void* /*a35*/, const void* /*a36*/, const void* /*a37*/,
    const qr_int* /*a38*/, const qr_int* nlist1, const qr_int* list1, const qr_int* /*a41*/, qr_int* /*a42*/,
    const double* /*a43*/, const double* /*a44*/, const qr_int* /*nlist2*/, const qr_int* /*list2*/,
    const qr_int* /*a47*/, qr_int* /*a48*/, const double* /*a49*/, const double* /*a50*/, qr_len evname_len,
    qr_len /*scratch18_len*/, qr_len /*scratch19_len*/, qr_len /*unitspec_len*/) {
  namespace user = qrorb::props::user;
  using qrorb::text::is_true;
  user::note_call("TFU_CALUPX");
  auto fail = [&] {
    if (ierr != nullptr) *ierr += 1;
  };
  if (vals == nullptr || evname == nullptr || t == nullptr || p == nullptr) return fail();
  const qr_int withheld = user::withheld_derivatives();
  auto asked = [&](const qr_int* req, double* out, qr_int bit) {
    return req != nullptr && is_true(*req) && (withheld & bit) == 0 ? out : nullptr;
  };
  const user::Outputs out{vals, asked(treq, dvdt, 1), asked(preq, dvdp, 2), asked(xreq, dvdx, 4),
                          asked(freq, dvdf, 8)};
  const std::size_t nc = ncomp != nullptr && *ncomp > 0 ? static_cast<std::size_t>(*ncomp) : 0;
  const qr_int ph = phase != nullptr ? *phase : 0;
  const double f = fstrm != nullptr ? *fstrm : 0.0;

  static std::vector<user::Wanted> plan;
  static std::string single;
  plan.clear();
  std::size_t l = 1;
  bool ok = true;
  const user::Set* set = user::find(qrorb::text::field(evname, evname_len > 0 ? evname_len : 16));
  if (set != nullptr && !set->props.empty()) {
    const qr_int nl1 = nlist1 != nullptr && list1 != nullptr ? *nlist1 : 0;
    user::plan_set(*set, *t, *p, ids, nc, nl1, list1, ph, vals, plan, l);
  } else {
    single = qrorb::text::upper(user::two_word_name(evname));
    ok = ph >= 1 && ph <= 6;
    plan.push_back({&single, user::root_of_code(ph, ph), *t, *p, 0, 0});
  }
  static qrorb::props::Mixture mix;
  static std::vector<double> n;
  const bool mixture = x != nullptr && qrorb::props::mixture_of(ids, nc, mix);
  if (mixture) {
    n.assign(x, x + nc);
    for (double& v : n)
      if (!std::isfinite(v)) v = 0.0;
  }
  for (const user::Wanted& w : plan) {
    if (!mixture) {  // nothing to evaluate: zeros where the value would go
      vals[w.v] = 0.0;
      continue;
    }
    ok = user::evaluate_one(w, mix, n, f, l, out) && ok;
  }
  if (!ok || !mixture) fail();
}
