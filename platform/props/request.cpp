#include "props/request.h"

#include <algorithm>
#include <string>

#include "props/phase_slopes.h"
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
  static constexpr BaseName kBases[] = {{"VMX", Quantity::kVolume},
                                        {"HMX", Quantity::kEnthalpy},
                                        {"SMX", Quantity::kEntropy},
                                        {"PHIMX", Quantity::kPhi},
                                        {"MUMX", Quantity::kViscosity},
                                        {"KMX", Quantity::kConductivity},
                                        {"SIGMAMX", Quantity::kSurfaceTension}};
  bool found = false;
  for (const auto& b : kBases)
    if (base == b.text) {
      spec.q = b.q;
      found = true;
    }
  if (!found) return spec;
  if (suffix.empty())
    spec.kind = Kind::kValue;
  else if (suffix == ".DT")
    spec.kind = Kind::kDT;
  else if (suffix == ".DP")
    spec.kind = Kind::kDP;
  else if (suffix == ".DN")
    spec.kind = Kind::kDN;
  else if (spec.q == Quantity::kEnthalpy && suffix == ".DT2")
    spec.kind = Kind::kDT2;
  else if (spec.q == Quantity::kEnthalpy && suffix == ".DPDT")
    spec.kind = Kind::kDPDT;
  else if (spec.q == Quantity::kEnthalpy && suffix == ".DNDT")
    spec.kind = Kind::kDNDT;
  else
    return spec;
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
  static PhaseState<double> st;  // kept across calls: no allocation once warmed up
  evaluate_phase(mix, t, p, n, which, wants_of(names), st, flags);
  const std::size_t nc = mix.comps.size();
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!names[k].known) continue;
    for (std::size_t i = 0; i < base_count(names[k].q, nc); ++i) values[k][i] = pick(st, names[k].q, i);
  }
}

}  // namespace

namespace {

bool is_cubic_quantity(Quantity q) {
  return q == Quantity::kVolume || q == Quantity::kEnthalpy || q == Quantity::kEntropy || q == Quantity::kPhi;
}

// Viscosity, conductivity and surface tension with first derivatives: one forward-mode pass
// over T, P and (when asked) the mole numbers, in passes of at most kMaxDirections.
void fill_transport(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                    const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags) {
  Wants wants;
  bool by_moles = false;
  for (const auto& spec : names) {
    if (!spec.known || is_cubic_quantity(spec.q)) continue;
    wants.viscosity |= spec.q == Quantity::kViscosity;
    wants.conductivity |= spec.q == Quantity::kConductivity;
    wants.surface_tension |= spec.q == Quantity::kSurfaceTension;
    by_moles |= spec.kind == Kind::kDN;
  }
  if (!wants.viscosity && !wants.conductivity && !wants.surface_tension) return;
  const std::size_t nc = mix.comps.size();
  const int total = by_moles ? static_cast<int>(nc) + 2 : 2;
  for (int first = 0; first < total; first += qrorb::ad::kMaxDirections) {
    const int width = std::min(qrorb::ad::kMaxDirections, total - first);
    FwdWidthScope scope(width);  // this pass's width, set explicitly
    auto seeded = [&](double v, int dir) {
      Fwd f(v);
      if (dir >= first && dir < first + width) f.d[dir - first] = 1.0;
      return f;
    };
    static std::vector<Fwd> nn;  // kept across calls, as the state: no allocation once warmed up
    static PhaseState<Fwd> st;
    nn.clear();
    for (std::size_t j = 0; j < nc; ++j) nn.push_back(seeded(n[j], static_cast<int>(j) + 2));
    evaluate_phase(mix, seeded(t, 0), seeded(p, 1), nn, which, wants, st, flags);
    auto dir = [&](int g, const Fwd& f) { return g >= first && g < first + width ? f.d[g - first] : 0.0; };
    for (std::size_t k = 0; k < names.size(); ++k) {
      const auto& spec = names[k];
      if (!spec.known || is_cubic_quantity(spec.q)) continue;
      const Fwd& q = pick(st, spec.q, 0);
      auto& out = values[k];
      switch (spec.kind) {
        case Kind::kValue: out[0] = q.v; break;
        case Kind::kDT:
          if (first == 0) out[0] = dir(0, q);
          break;
        case Kind::kDP:
          if (first == 0) out[0] = dir(1, q);
          break;
        case Kind::kDN:
          for (std::size_t j = 0; j < nc; ++j)
            if (const int g = static_cast<int>(j) + 2; g >= first && g < first + width) out[j] = dir(g, q);
          break;
        default: break;
      }
    }
  }
}

// Values with first derivatives by T, P and mole numbers: volume, enthalpy, entropy and
// fugacity coefficients in closed form, the transport properties by one forward-mode pass.
void fill_first_order(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                      const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values,
                      EvalFlags& flags) {
  SlopeWants wants;
  wants.entropy = false;
  wants.entropy_by_moles = false;  // only when a name asks for them: the entropy is often a value alone
  bool cubic = false;
  for (const auto& spec : names) {
    if (!spec.known || !is_cubic_quantity(spec.q)) continue;
    cubic = true;
    wants.entropy |= spec.q == Quantity::kEntropy;
    wants.phi |= spec.q == Quantity::kPhi;
    wants.by_moles |= spec.kind == Kind::kDN;
    wants.entropy_by_moles |= spec.q == Quantity::kEntropy && spec.kind == Kind::kDN;
  }
  fill_transport(mix, t, p, n, which, names, values, flags);
  if (!cubic) return;
  static PhaseSlopes sl;  // kept across calls: no allocation once warmed up
  evaluate_slopes(mix, t, p, n, which, wants, sl, flags);
  const std::size_t nc = mix.comps.size();
  const std::vector<double>* phi_n_row = nullptr;
  for (std::size_t k = 0; k < names.size(); ++k) {
    const auto& spec = names[k];
    if (!spec.known || !is_cubic_quantity(spec.q)) continue;
    auto& out = values[k];
    // phi_n has the layout of the reply: the first row asking for it takes its storage, and the
    // slopes the row's (every entry of phi_n is written again whenever a later request asks for
    // it); a repeated name copies that row.
    if (spec.q == Quantity::kPhi && spec.kind == Kind::kDN) {
      if (phi_n_row != nullptr) {
        out.assign(phi_n_row->begin(), phi_n_row->end());
      } else {
        out.swap(sl.phi_n);
        phi_n_row = &out;
      }
      continue;
    }
    // The quantity's values and slopes: one entry each, or one per component for phi (whose
    // mole-number slopes stand column by column, stride nc).
    const double *v = nullptr, *v_t = nullptr, *v_p = nullptr, *v_n = nullptr;
    switch (spec.q) {
      case Quantity::kVolume: v = &sl.v, v_t = &sl.v_t, v_p = &sl.v_p, v_n = sl.v_n.data(); break;
      case Quantity::kEnthalpy: v = &sl.h, v_t = &sl.h_t, v_p = &sl.h_p, v_n = sl.h_n.data(); break;
      case Quantity::kEntropy: v = &sl.s, v_t = &sl.s_t, v_p = &sl.s_p, v_n = sl.s_n.data(); break;
      default: v = sl.phi.data(), v_t = sl.phi_t.data(), v_p = sl.phi_p.data(); break;
    }
    const std::size_t bc = base_count(spec.q, nc);
    switch (spec.kind) {
      case Kind::kValue: std::copy(v, v + bc, out.begin()); break;
      case Kind::kDT: std::copy(v_t, v_t + bc, out.begin()); break;
      case Kind::kDP: std::copy(v_p, v_p + bc, out.begin()); break;
      case Kind::kDN: std::copy(v_n, v_n + nc, out.begin()); break;  // one value (phi's went above)
      default: break;
    }
  }
}

}  // namespace

bool KeptHeat::matches(const Mixture& mix, double t_, double p_, const std::vector<double>& n_, Root which_) const {
  return valid && t == t_ && p == p_ && which == which_ && n == n_ && comps == mix.comps && kij == mix.kij;
}

void evaluate_names(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                    const std::vector<NameSpec>& names, std::vector<std::vector<double>>& values, EvalFlags& flags,
                    KeptHeat* keep) {
  const std::size_t nc = mix.comps.size();
  if (values.size() < names.size()) values.resize(names.size());  // never shrunk: the rows keep their storage
  bool slopes = false, second = false, by_moles = false;
  for (const NameSpec& spec : names) {
    if (!spec.known) continue;
    const Kind kind = spec.kind;
    slopes |= kind == Kind::kDT || kind == Kind::kDP || kind == Kind::kDN;
    second |= kind == Kind::kDT2 || kind == Kind::kDPDT || kind == Kind::kDNDT;
    by_moles |= kind == Kind::kDNDT;
  }
  // Rows start at zero, except the closed-form first-order rows a derivative request writes whole.
  for (std::size_t k = 0; k < names.size(); ++k) {
    const NameSpec& spec = names[k];
    const bool first_order = spec.kind == Kind::kValue || spec.kind == Kind::kDT || spec.kind == Kind::kDP ||
                             spec.kind == Kind::kDN;
    const bool whole = (slopes || second) && spec.known && is_cubic_quantity(spec.q) && first_order;
    if (whole)
      values[k].resize(value_count(spec, nc));
    else
      values[k].assign(value_count(spec, nc), 0.0);
  }
  if (keep != nullptr) keep->valid = false;
  if (!slopes && !second) return fill_values(mix, t, p, n, which, names, values, flags);
  fill_first_order(mix, t, p, n, which, names, values, flags);
  if (!second) return;

  // Second derivatives of the enthalpy: the T and P slopes of the closed-form first derivatives.
  // Slopes that are kept take their mole-number slopes too, whether or not these names ask for
  // them: the Cv request that follows reports its mole-number slopes in every case, and reads
  // kept slopes only when they hold them.
  static HeatSlopes own;  // kept across calls: no allocation once warmed up
  HeatSlopes& heat = keep != nullptr ? keep->heat : own;
  EvalFlags heat_flags;
  evaluate_heat_slopes(mix, t, p, n, which, by_moles || keep != nullptr, heat, heat_flags);
  flags.zero_composition = flags.zero_composition || heat_flags.zero_composition;
  if (keep != nullptr) {
    keep->comps = mix.comps;
    keep->kij = mix.kij;
    keep->n = n;
    keep->t = t;
    keep->p = p;
    keep->which = which;
    keep->zero_composition = heat_flags.zero_composition;
    keep->valid = true;
  }
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (!names[k].known) continue;
    auto& out = values[k];
    switch (names[k].kind) {
      case Kind::kDT2: out[0] = heat.cp_t; break;
      case Kind::kDPDT: out[0] = heat.cp_p; break;
      case Kind::kDNDT: std::copy(heat.cp_n.begin(), heat.cp_n.end(), out.begin()); break;
      default: break;
    }
  }
}

// Heat capacity at constant volume, Cv = Cp + T (dV/dT)^2 / (dV/dP), with its derivatives by
// T, P and each mole number: out = {Cv, dCv/dT, dCv/dP, dCv/dn_1 .. dCv/dn_nc}.
void evaluate_cv(const Mixture& mix, double t, double p, const std::vector<double>& n, Root which,
                 std::vector<double>& out, EvalFlags& flags, std::span<KeptHeat> kept) {
  static HeatSlopes own;  // kept across calls: no allocation once warmed up
  const HeatSlopes* heat = nullptr;
  for (KeptHeat& k : kept)
    if (k.matches(mix, t, p, n, which)) {
      k.valid = false;
      flags.zero_composition = flags.zero_composition || k.zero_composition;
      heat = &k.heat;
      break;
    }
  if (heat == nullptr) {
    evaluate_heat_slopes(mix, t, p, n, which, true, own, flags);
    heat = &own;
  }
  out.assign(heat->cv_n.size() + 3, 0.0);
  out[0] = heat->cv;
  out[1] = heat->cv_t;
  out[2] = heat->cv_p;
  std::copy(heat->cv_n.begin(), heat->cv_n.end(), out.begin() + 3);
}

}  // namespace qrorb::props
