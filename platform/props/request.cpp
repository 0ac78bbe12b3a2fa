#include "props/request.h"

#include <algorithm>
#include <string>

#include "props/dual2.h"
#include "qrorb_common/text_field.h"

namespace qrorb::props {

NameSpec parse_name(std::string_view name) {
  const std::string s = text::upper(text::trim(name));
  NameSpec spec;
  std::string base = s, suffix;
  if (const auto dot = s.find('.'); dot != std::string::npos) {
    base = s.substr(0, dot);
    suffix = s.substr(dot);
  }
  struct BaseName {
    const char* text;
    Quantity q;
  };
  static constexpr BaseName kBases[] = {
      {"VMX", Quantity::kVolume},       {"HMX", Quantity::kEnthalpy},     {"SMX", Quantity::kEntropy},
      {"PHIMX", Quantity::kPhi},        {"MUMX", Quantity::kViscosity},   {"KMX", Quantity::kConductivity},
      {"SIGMAMX", Quantity::kSurfaceTension}};
  bool found = false;
  for (const auto& b : kBases)
    if (base == b.text) {
      spec.q = b.q;
      found = true;
    }
  if (!found) return spec;
  if (suffix.empty()) spec.kind = Kind::kValue;
  else if (suffix == ".DT") spec.kind = Kind::kDT;
  else if (suffix == ".DP") spec.kind = Kind::kDP;
  else if (suffix == ".DN") spec.kind = Kind::kDN;
  else if (spec.q == Quantity::kEnthalpy && suffix == ".DT2") spec.kind = Kind::kDT2;
  else if (spec.q == Quantity::kEnthalpy && suffix == ".DPDT") spec.kind = Kind::kDPDT;
  else if (spec.q == Quantity::kEnthalpy && suffix == ".DNDT") spec.kind = Kind::kDNDT;
  else return spec;
  spec.known = true;
  return spec;
}

std::size_t value_count(const NameSpec& spec, std::size_t nc) {
  if (!spec.known) return 1;
  const std::size_t base = spec.q == Quantity::kPhi ? nc : 1;
  switch (spec.kind) {
    case Kind::kDN: return base * nc;
    case Kind::kDNDT: return nc;
    default: return base;
  }
}

namespace {

template <class S>
const S& pick(const PhaseState<S>& st, Quantity q, std::size_t i) {
  switch (q) {
    case Quantity::kVolume: return st.v;
    case Quantity::kEnthalpy: return st.h;
    case Quantity::kEntropy: return st.s;
    case Quantity::kPhi: return st.phi[i];
    case Quantity::kViscosity: return st.mu;
    case Quantity::kConductivity: return st.k;
    case Quantity::kSurfaceTension: return st.sigma;
    case Quantity::kCv: break;
  }
  return st.v;
}

Wants wants_of(const std::vector<NameSpec>& names) {
  Wants w;
  for (const auto& n : names) {
    if (!n.known) continue;
    w.phi |= n.q == Quantity::kPhi;
    w.viscosity |= n.q == Quantity::kViscosity;
    w.conductivity |= n.q == Quantity::kConductivity;
    w.surface_tension |= n.q == Quantity::kSurfaceTension;
  }
  return w;
}

std::size_t base_count(Quantity q, std::size_t nc) { return q == Quantity::kPhi ? nc : 1; }

// Values only.
void fill_values(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                 const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags) {
  PhaseState<double> st;
  evaluate_phase(mix, t, p, n, which, wants_of(names), st, flags);
  const std::size_t nc = mix.comps.size();
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!names[k].known) continue;
    for (std::size_t i = 0; i < base_count(names[k].q, nc); ++i) values[k][i] = pick(st, names[k].q, i);
  }
}

// Values with exact T and P slopes.
void fill_tp(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
             const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags) {
  using D = Dual2<double>;
  PhaseState<D> st;
  std::vector<D> nn(n.begin(), n.end());
  evaluate_phase(mix, D(t, 1.0, 0.0), D(p, 0.0, 1.0), nn, which, wants_of(names), st, flags);
  const std::size_t nc = mix.comps.size();
  for (std::size_t k = 0; k < names.size(); ++k) {
    const auto& spec = names[k];
    if (!spec.known) continue;
    for (std::size_t i = 0; i < base_count(spec.q, nc); ++i) {
      const D& q = pick(st, spec.q, i);
      values[k][i] = spec.kind == Kind::kValue ? q.v : spec.kind == Kind::kDT ? q.t : q.p;
    }
  }
}

}  // namespace

// Values, T and P slopes and derivatives along the directions T, P, n_1 .. n_nc, taken in
// passes of at most kMaxDirections directions.
// Without mole-number derivatives only the directions T and P are carried.
template <class Sink>
void run_forward(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which, const Wants& wants,
                 bool by_moles, EvalFlags& flags, Sink&& sink) {
  using D = Dual2<Fwd>;
  const int total = by_moles ? static_cast<int>(n.size()) + 2 : 2;
  for (int first = 0; first < total; first += qrorb::ad::kMaxDirections) {
    const int width = std::min(qrorb::ad::kMaxDirections, total - first);
    FwdWidthScope scope(width);  // this pass's width, set explicitly
    auto seeded = [&](double v, int dir) {
      Fwd f(v);
      if (dir >= first && dir < first + width) f.d[dir - first] = 1.0;
      return f;
    };
    const D td(seeded(t, 0), Fwd(1.0), Fwd(0.0));
    const D pd(seeded(p, 1), Fwd(0.0), Fwd(1.0));
    std::vector<D> nn;
    nn.reserve(n.size());
    for (std::size_t j = 0; j < n.size(); ++j) nn.emplace_back(seeded(n[j], static_cast<int>(j) + 2), Fwd(0.0), Fwd(0.0));
    PhaseState<D> st;
    evaluate_phase(mix, td, pd, nn, which, wants, st, flags);
    sink(st, first, width);
  }
}

void evaluate_names(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                    const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags) {
  const std::size_t nc = mix.comps.size();
  values.assign(names.size(), {});
  bool slopes = false, forward = false, by_moles = false;
  for (std::size_t k = 0; k < names.size(); ++k) {
    values[k].assign(value_count(names[k], nc), 0.0);
    if (!names[k].known) continue;
    const Kind kind = names[k].kind;
    slopes |= kind == Kind::kDT || kind == Kind::kDP;
    forward |= kind == Kind::kDN || kind == Kind::kDT2 || kind == Kind::kDPDT || kind == Kind::kDNDT;
    by_moles |= kind == Kind::kDN || kind == Kind::kDNDT;
  }
  if (!slopes && !forward) return fill_values(mix, t, p, n, which, names, values, flags);
  if (!forward) return fill_tp(mix, t, p, n, which, names, values, flags);

  run_forward(mix, t, p, n, which, wants_of(names), by_moles, flags,
              [&](const PhaseState<Dual2<Fwd>>& st, int first, int width) {
                auto dir = [&](int g, const Fwd& f) {  // derivative along global direction g
                  return g >= first && g < first + width ? f.d[g - first] : 0.0;
                };
                const bool in_pass = first == 0;  // values and T, P derivatives come with the first pass
                for (std::size_t k = 0; k < names.size(); ++k) {
                  const auto& spec = names[k];
                  if (!spec.known) continue;
                  auto& out = values[k];
                  const std::size_t bc = base_count(spec.q, nc);
                  for (std::size_t i = 0; i < bc; ++i) {
                    const Dual2<Fwd>& q = pick(st, spec.q, i);
                    switch (spec.kind) {
                      case Kind::kValue: if (in_pass) out[i] = q.v.v; break;
                      case Kind::kDT: if (in_pass) out[i] = q.t.v; break;
                      case Kind::kDP: if (in_pass) out[i] = q.p.v; break;
                      case Kind::kDT2: if (in_pass) out[i] = dir(0, q.t); break;
                      case Kind::kDPDT: if (in_pass) out[i] = dir(1, q.t); break;
                      case Kind::kDN:
                        for (std::size_t j = 0; j < nc; ++j) {
                          const int g = static_cast<int>(j) + 2;
                          if (g >= first && g < first + width) out[i + bc * j] = dir(g, q.v);
                        }
                        break;
                      case Kind::kDNDT:
                        for (std::size_t j = 0; j < nc; ++j) {
                          const int g = static_cast<int>(j) + 2;
                          if (g >= first && g < first + width) out[j] = dir(g, q.t);
                        }
                        break;
                    }
                  }
                }
              });
}

// Heat capacity at constant volume, Cv = Cp + T (dV/dT)^2 / (dV/dP), with its derivatives by
// T, P and each mole number: out = {Cv, dCv/dT, dCv/dP, dCv/dn_1 .. dCv/dn_nc}.
void evaluate_cv(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                 std::vector<double>& out, EvalFlags& flags) {
  const std::size_t nc = mix.comps.size();
  out.assign(nc + 3, 0.0);
  run_forward(mix, t, p, n, which, Wants{}, true, flags, [&](const PhaseState<Dual2<Fwd>>& st, int first, int width) {
    Fwd tt(t);
    if (first == 0) tt.d[0] = 1.0;  // direction 0 is T
    Fwd cv = st.h.t;
    if (st.v.p != 0.0) cv += tt * (st.v.t * st.v.t) / st.v.p;
    if (first == 0) {
      out[0] = cv.v;
      out[1] = cv.d[0];
      out[2] = cv.d[1];
    }
    for (std::size_t j = 0; j < nc; ++j) {
      const int g = static_cast<int>(j) + 2;
      if (g >= first && g < first + width) out[3 + j] = cv.d[g - first];
    }
  });
}

}  // namespace qrorb::props
