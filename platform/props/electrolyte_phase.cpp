// Properties of a phase holding ions or salts: the cubic on the ion-free composition, the ions'
// ideal dilute terms and the salts' solid terms mixed by mole fraction, and water's fugacity
// coefficient corrected by the activity model (electrolyte_phase.h).
//
// With N = sum |n_i|, N' = sum over the cubic's components and e_k the term of ion or salt k,
// an extensive-mixed quantity is Q = (N' Q'(x') + sum_k |n_k| e_k) / N, whose derivative by n_j
// is (s_j q_j - s_j Q) / N with q_j the partial molar quantity: Q' + N' dQ'/dn_j for a
// component of the cubic, e_j for an ion or salt (s_j the sign of n_j). The cubic's own values
// and derivatives come from evaluate_names on the ion-free mixture, so every derivative the
// property call offers stays exact, apart from the activity correction of water's fugacity
// coefficient, whose slopes by T and by the mole numbers are central differences of the
// activity model (documented at water_factor).
#include "props/electrolyte_phase.h"

#include <cmath>
#include <limits>

#include "props/electrolyte_data.h"
#include "props/loaded_set.h"

namespace qrorb::props {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The terms of an ion or salt: value and T slope of its enthalpy, its molar volume.
struct OwnTerms {
  double h, h_t, v;
};

OwnTerms own_terms(const Species& s, double t) {
  const double v = s.kind == SpeciesKind::solid ? s.mw / s.density : s.v;
  return {s.dhf + s.cp * (t - kElectrolyteT0), s.cp, v};
}

// Buffers kept across calls.
struct Work {
  Mixture cubic;
  std::vector<std::size_t> at;          // position of each cubic component in the mixture
  std::vector<const Species*> species;  // per component: its ion or salt entry, else nullptr
  std::vector<double> a, sign, nc, unit, terms;
  std::vector<std::vector<double>> vc;
};

Work& work() {
  static Work w;
  return w;
}

// The activity correction of water's fugacity coefficient, ln(a_w x'_w / x_w), with its slopes
// by T and by each mole number when asked. The activity model is evaluated on doubles, so the
// slopes are central differences: T +- 1e-5 max(T, 1), |n_j| +- 1e-6 N (a forward difference
// from |n_j| when |n_j| is smaller than the step).
struct WaterFactor {
  double ln = 0.0, ln_t = 0.0;
  std::vector<double> ln_n;
  bool ok = true;
};

double water_term(double t, const std::vector<double>& a, const qr_int* ids, std::size_t water, Work& w, bool& ok) {
  qr_int errors = 0;
  w.terms.resize(a.size());
  (void)activity_terms(t, a.data(), a.size(), ids, w.terms.data(), errors);
  ok = ok && errors == 0;
  return w.terms[water];
}

void water_factor(double t, const qr_int* ids, std::size_t water, bool slope_t, bool slope_n, Work& w,
                  WaterFactor& f) {
  std::vector<double> a = w.a;
  f.ok = true;
  f.ln = water_term(t, a, ids, water, w, f.ok);
  if (slope_t) {
    const double h = 1e-5 * std::fmax(std::fabs(t), 1.0);
    f.ln_t = (water_term(t + h, a, ids, water, w, f.ok) - water_term(t - h, a, ids, water, w, f.ok)) / (2.0 * h);
  }
  if (!slope_n) return;
  double total = 0.0;
  for (double v : a) total += v;
  f.ln_n.assign(a.size(), 0.0);
  const double h = 1e-6 * total;
  for (std::size_t j = 0; j < a.size() && h > 0.0; ++j) {
    const double aj = a[j];
    a[j] = aj + h;
    const double up = water_term(t, a, ids, water, w, f.ok);
    const double lo_at = aj >= h ? aj - h : aj;
    a[j] = lo_at;
    const double down = water_term(t, a, ids, water, w, f.ok);
    a[j] = aj;
    f.ln_n[j] = w.sign[j] * (up - down) / (aj + h - lo_at);
  }
}

}  // namespace

bool holds_electrolytes(const Mixture& mix) {
  for (const Component* c : mix.comps)
    if (species_of(*c) != nullptr) return true;
  return false;
}

void evaluate_electrolyte_names(const Mixture& mix, const qr_int* ids, double t, double p,
                                const std::vector<double>& n, Root which, const std::vector<NameSpec>& names,
                                std::vector<std::vector<double>>& values, EvalFlags& flags) {
  Work& w = work();
  const std::size_t nc = mix.comps.size();
  if (values.size() < names.size()) values.resize(names.size());
  for (std::size_t k = 0; k < names.size(); ++k) values[k].assign(value_count(names[k], nc), 0.0);

  // Split the components; magnitudes and signs of the mole numbers, equal amounts when all vanish.
  w.species.resize(nc);
  w.at.clear();
  w.cubic.comps.clear();
  w.a.resize(nc);
  w.sign.resize(nc);
  double total = 0.0;
  for (std::size_t i = 0; i < nc; ++i) {
    w.species[i] = species_of(*mix.comps[i]);
    if (w.species[i] == nullptr) {
      w.at.push_back(i);
      w.cubic.comps.push_back(mix.comps[i]);
    }
    w.a[i] = std::fabs(n[i]);
    w.sign[i] = n[i] < 0.0 ? -1.0 : 1.0;
    total += w.a[i];
  }
  const bool fixed = !(total > 1e-300);
  if (fixed) {
    flags.zero_composition = true;
    for (double& v : w.a) v = 1.0;
    total = static_cast<double>(nc);
  }
  const std::size_t m = w.at.size();
  w.cubic.kij.clear();
  if (!mix.kij.empty()) {
    w.cubic.kij.resize(m * m);
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t j = 0; j < m; ++j) w.cubic.kij[i * m + j] = mix.k(w.at[i], w.at[j]);
  }
  w.nc.resize(m);
  double ncubic = 0.0;
  for (std::size_t c = 0; c < m; ++c) {
    w.nc[c] = w.a[w.at[c]];
    ncubic += w.nc[c];
  }
  const bool has_cubic = ncubic > 0.0;
  const double share = ncubic / total;

  // The cubic on x' for every name (its mole-number derivatives are by the cubic's own mole
  // numbers, taken positive here and carried onto the signs below).
  if (has_cubic) evaluate_names(w.cubic, t, p, w.nc, which, names, w.vc, flags);
  auto cubic_value = [&](std::size_t k) { return has_cubic ? w.vc[k][0] : 0.0; };

  // Water's activity correction, in a liquid holding ions.
  std::size_t water = nc;
  bool ions = false;
  for (std::size_t i = 0; i < nc; ++i) {
    if (water == nc && w.species[i] == nullptr && is_water(*mix.comps[i])) water = i;
    ions |= w.species[i] != nullptr && w.species[i]->kind == SpeciesKind::ion;
  }
  WaterFactor wf;
  bool phi_t = false, phi_n = false, any_phi = false;
  for (const NameSpec& s : names)
    if (s.known && s.q == Quantity::kPhi) {
      any_phi = true;
      phi_t |= s.kind == Kind::kDT;
      phi_n |= s.kind == Kind::kDN;
    }
  const bool corrected = any_phi && has_cubic && ions && water < nc && which == Root::kLiquid;
  if (corrected) water_factor(t, ids, water, phi_t, phi_n, w, wf);

  for (std::size_t k = 0; k < names.size(); ++k) {
    const NameSpec& spec = names[k];
    if (!spec.known) continue;
    std::vector<double>& out = values[k];
    const std::vector<double>* cv = has_cubic ? &w.vc[k] : nullptr;
    switch (spec.q) {
      case Quantity::kVolume:
      case Quantity::kEnthalpy: {
        const bool h = spec.q == Quantity::kEnthalpy;
        auto e = [&](std::size_t i, bool slope) {
          const OwnTerms o = own_terms(*w.species[i], t);
          return h ? (slope ? o.h_t : o.h) : (slope ? 0.0 : o.v);
        };
        // Q = (N' Q' + sum |n_k| e_k) / N for the value (slope = false) or its T slope.
        auto mixed = [&](double qc, bool slope) {
          double sum = ncubic * qc;
          for (std::size_t i = 0; i < nc; ++i)
            if (w.species[i] != nullptr) sum += w.a[i] * e(i, slope);
          return sum / total;
        };
        switch (spec.kind) {
          case Kind::kValue: out[0] = mixed(cubic_value(k), false); break;
          case Kind::kDT: out[0] = mixed(cubic_value(k), true); break;
          case Kind::kDP:
          case Kind::kDT2:
          case Kind::kDPDT:
            out[0] = share * cubic_value(k);
            break;  // the ions' and salts' terms hold in P, linear in T
          case Kind::kDN:
          case Kind::kDNDT: {
            // Needs the quantity itself (value or T slope) at this state: from the cubic's value
            // or T slope at x', evaluated once more when not among the names.
            const bool slope = spec.kind == Kind::kDNDT;
            std::vector<NameSpec> base{NameSpec{spec.q, slope ? Kind::kDT : Kind::kValue, true}};
            std::vector<std::vector<double>> bv;
            double qc = 0.0;
            if (has_cubic) {
              EvalFlags ignored;
              evaluate_names(w.cubic, t, p, w.nc, which, base, bv, ignored);
              qc = bv[0][0];
            }
            const double q = mixed(qc, slope);
            for (std::size_t j = 0; j < nc && !fixed; ++j) {
              double part = 0.0;
              if (w.species[j] != nullptr) {
                part = e(j, slope);
              } else {
                std::size_t c = 0;
                while (w.at[c] != j) ++c;
                if (has_cubic) {
                  part = qc + ncubic * (*cv)[c];
                } else {
                  std::vector<std::vector<double>> pv;
                  w.unit.assign(m, 0.0);
                  w.unit[c] = 1.0;
                  EvalFlags ignored;
                  evaluate_names(w.cubic, t, p, w.unit, which, base, pv, ignored);
                  part = pv[0][0];
                }
              }
              out[j] = w.sign[j] * (part - q) / total;
            }
            break;
          }
        }
        break;
      }
      case Quantity::kEntropy:
        for (double& v : out) v = kNaN;
        break;
      case Quantity::kPhi: {
        // Entry i of the value, T and P slopes; entry (i, j) at i + nc j of the mole-number one.
        // The ions and salts are non-volatile: beside a cubic component that is present their
        // fugacity coefficient is 0 with slopes 0 (they carry no fugacity into another phase).
        const std::size_t per = spec.kind == Kind::kDN ? nc : 1;
        for (double& v : out) v = kNaN;
        if (!has_cubic) break;
        for (std::size_t i = 0; i < nc; ++i)
          if (w.species[i] != nullptr)
            for (std::size_t j = 0; j < per; ++j) out[i + per * j] = 0.0;
        for (std::size_t c = 0; c < m; ++c) {
          const std::size_t i = w.at[c];
          const bool wat = corrected && i == water;
          const double f = wat ? std::exp(wf.ln) : 1.0;
          if (wat && !wf.ok) continue;
          switch (spec.kind) {
            case Kind::kValue: out[i] = (*cv)[c] * f; break;
            case Kind::kDP: out[i] = (*cv)[c] * f; break;
            case Kind::kDT: {
              double phi = (*cv)[c];
              if (wat) {
                // d(phi' F)/dT = phi'_T F + phi' F d ln F/dT: the cubic's value is needed.
                std::vector<NameSpec> base{NameSpec{Quantity::kPhi, Kind::kValue, true}};
                std::vector<std::vector<double>> bv;
                EvalFlags ignored;
                evaluate_names(w.cubic, t, p, w.nc, which, base, bv, ignored);
                phi = phi * f + bv[0][c] * f * wf.ln_t;
              }
              out[i] = phi;
              break;
            }
            case Kind::kDN: {
              double phi_c = 0.0;
              if (wat) {
                std::vector<NameSpec> base{NameSpec{Quantity::kPhi, Kind::kValue, true}};
                std::vector<std::vector<double>> bv;
                EvalFlags ignored;
                evaluate_names(w.cubic, t, p, w.nc, which, base, bv, ignored);
                phi_c = bv[0][c];
              }
              for (std::size_t j = 0; j < nc; ++j) {
                double d = 0.0;
                if (w.species[j] == nullptr) {
                  std::size_t cj = 0;
                  while (w.at[cj] != j) ++cj;
                  d = w.sign[j] * (*cv)[c + m * cj] * f;
                }
                if (wat) d += phi_c * f * wf.ln_n[j];
                out[i + per * j] = fixed ? 0.0 : d;
              }
              break;
            }
            default: break;
          }
        }
        break;
      }
      default: {
        // Viscosity, conductivity and surface tension: those of the cubic's components at x'.
        if (!has_cubic || cv == nullptr) {
          for (double& v : out) v = kNaN;
          break;
        }
        if (spec.kind != Kind::kDN) {
          out[0] = (*cv)[0];
          break;
        }
        for (std::size_t c = 0; c < m; ++c) out[w.at[c]] = fixed ? 0.0 : w.sign[w.at[c]] * (*cv)[c];
        break;
      }
    }
  }
}

}  // namespace qrorb::props
