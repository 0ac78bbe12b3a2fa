// The difference bridge: derivatives of the property evaluation by one-sided differences, for
// option sets whose property methods have no derivative names. Every seeded direction gets its
// share: a quantity seeded in several directions contributes to each of them.
#include <cmath>
#include <vector>

#include "qrorb/props.h"
#include "thermo/option_words.h"
#include "thermo/phase_request.h"
#include "thermo/property_call.h"

namespace qrorb::thermo {
namespace {

// The outputs of one double evaluation, starting from what the caller holds. Where the caller
// passed one array for both records (or both fugacity vectors) the evaluation shares one too, as
// the base's does: the second of the pair is then not used.
struct Outputs {
  std::vector<double> res1, res2, phi1, phi2, k;
  bool one_record = false, one_phi = false;
  bool wrote_res1 = false, wrote_res2 = false, wrote_phi1 = false, wrote_phi2 = false, wrote_k = false;
};

template <class S>
Outputs initial(const CallArgs<S>& a) {
  const auto n = static_cast<std::size_t>(a.nc > 0 ? a.nc : 0);
  Outputs o;
  auto take = [](const S* v, std::size_t m) {
    std::vector<double> out(m);
    for (std::size_t i = 0; i < m; ++i) out[i] = v[i].v;
    return out;
  };
  o.one_record = a.res1 == a.res2;
  o.one_phi = a.phi1 == a.phi2;
  o.res1 = take(a.res1, kResWords);
  if (!o.one_record) o.res2 = take(a.res2, kResWords);
  o.phi1 = take(a.phi1, n);
  if (!o.one_phi) o.phi2 = take(a.phi2, n);
  o.k = take(a.k, n);
  return o;
}

template <class S>
void evaluate_at(const CallArgs<S>& a, const std::vector<double>& x, const std::vector<double>& y, double t,
                 double p, Outputs& o, std::int64_t& ierr) {
  double* res2 = o.one_record ? o.res1.data() : o.res2.data();
  double* phi2 = o.one_phi ? o.phi1.data() : o.phi2.data();
  CallArgs<double> c{a.opt, a.phase,       a.nc, a.ids,         x.data(), y.data(),   t,
                     p,     o.res1.data(), res2, o.phi1.data(), phi2,     o.k.data(), ierr};
  athermo(c);
  o.wrote_res1 = c.wrote_res1;
  o.wrote_res2 = c.wrote_res2;
  o.wrote_phi1 = c.wrote_phi1;
  o.wrote_phi2 = c.wrote_phi2;
  o.wrote_k = c.wrote_k;
}

double step(double v) { return std::fabs(v) < 1e-4 ? 1e-10 : 1e-6 * v; }

// out.d += (perturbed - base) / h x seed, over every element of the arrays the call wrote.
template <class S>
void accumulate(S* out, const std::vector<double>& base, const std::vector<double>& pert, double h,
                const S& seed) {
  const int w = S::width();
  for (std::size_t e = 0; e < base.size(); ++e) {
    const double slope = (pert[e] - base[e]) / h;
    if (slope == 0.0) continue;
    for (int i = 0; i < w; ++i) out[e].d[i] += slope * seed.d[i];
  }
}

}  // namespace

template <class W>
void difference_bridge(CallArgs<ad::Basic<W>>& a) {
  using S = ad::Basic<W>;
  const auto n = static_cast<std::size_t>(a.nc > 0 ? a.nc : 0);
  std::vector<double> x(n), y(n);
  for (std::size_t i = 0; i < n; ++i) {
    x[i] = a.x[i].v;
    y[i] = a.y[i].v;
  }
  const Outputs start = initial(a);
  Outputs base = start;
  QRMT_PPSCLR[59] = 1;
  evaluate_at(a, x, y, a.t.v, a.p.v, base, a.ierr);
  QRMT_PPSCLR[59] = 3;
  TFMAIN_IGSAVE[1] = 2;

  // Values from the base evaluation, derivatives accumulated below.
  auto seed_values = [](S* out, const std::vector<double>& v) {
    for (std::size_t e = 0; e < v.size(); ++e) out[e] = S(v[e]);
  };
  a.wrote_res1 = base.wrote_res1;
  a.wrote_res2 = base.wrote_res2;
  a.wrote_phi1 = base.wrote_phi1;
  a.wrote_phi2 = base.wrote_phi2;
  a.wrote_k = base.wrote_k;
  // What the caller gets: each array it passed once, a shared pair from its one evaluation array.
  struct Target {
    S* out;
    std::vector<double> Outputs::*values;
    bool wrote;
  };
  const Target targets[] = {
      {a.res1, &Outputs::res1, a.wrote_res1 || (base.one_record && a.wrote_res2)},
      {a.res2, &Outputs::res2, a.wrote_res2 && !base.one_record},
      {a.phi1, &Outputs::phi1, a.wrote_phi1 || (base.one_phi && a.wrote_phi2)},
      {a.phi2, &Outputs::phi2, a.wrote_phi2 && !base.one_phi},
      {a.k, &Outputs::k, a.wrote_k},
  };
  for (const Target& g : targets)
    if (g.wrote) seed_values(g.out, base.*g.values);

  auto difference = [&](const std::vector<double>& xp, const std::vector<double>& yp, double tp, double pp, double h,
                        const S& seed) {
    Outputs pert = start;
    std::int64_t own = 0;
    evaluate_at(a, xp, yp, tp, pp, pert, own);
    if (own != 0) a.ierr += 1;
    for (const Target& g : targets)
      if (g.wrote) accumulate(g.out, base.*g.values, pert.*g.values, h, seed);
  };

  if (seeded(a.t)) {
    const double h = step(a.t.v);
    difference(x, y, a.t.v + h, a.p.v, h, a.t);
  }
  if (seeded(a.p)) {
    const double h = step(a.p.v);
    difference(x, y, a.t.v, a.p.v + h, h, a.p);
  }
  const bool flag_compositions = a.phase != -2;
  if (flag_compositions) TFSHIM_IXTSAV[0] = 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (seeded(a.x[i])) {
      std::vector<double> xp = x;
      const double h = step(x[i]);
      xp[i] += h;
      difference(xp, y, a.t.v, a.p.v, h, a.x[i]);
    }
    if (seeded(a.y[i])) {
      std::vector<double> yp = y;
      const double h = step(y[i]);
      yp[i] += h;
      difference(x, yp, a.t.v, a.p.v, h, a.y[i]);
    }
  }
  if (flag_compositions) TFSHIM_IXTSAV[0] = 0;
  TFMAIN_IGSAVE[1] = 0;
}

#define QRORB_DIFFERENCE_BRIDGE_TWIN(S) template void difference_bridge(CallArgs<S>&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_DIFFERENCE_BRIDGE_TWIN)
#undef QRORB_DIFFERENCE_BRIDGE_TWIN

}  // namespace qrorb::thermo
