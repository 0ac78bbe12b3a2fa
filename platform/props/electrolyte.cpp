// The electrolyte operations of the property system: activity terms (FLSH_ZGAMMA), reaction
// equilibrium constants (TFION_KRXN2), the salt lists of a chemistry record (FLSH_CHMINF) and
// the reference-state record TFRUN_KBASE.
#include <cmath>
#include <vector>

#include "props/electrolyte_data.h"
#include "props/electrolyte_phase.h"
#include "props/ideal_gas.h"
#include "props/loaded_set.h"
#include "props/pitzer.h"
#include "qrorb/electrolyte.h"
#include "qrorb/wksmgr.h"

extern "C" {
QRORB_API double TFRUN_KBASE[4] = {298.15, 101325.0, 0.0, 0.0};
}

namespace qrorb::props {

namespace {

constexpr double kTminK = 10.0;    // the property system's lowest temperature
constexpr int kChemistryWord = 2;  // word 3 of the option-set descriptor

// Molar mass of water, kg/mol.
double water_kg_per_mol() { return liquid_water().mw * 1.0e-3; }

// The role of a component in the electrolyte model.
struct Role {
  enum { other, water, ion, solid } kind = other;
  const Species* species = nullptr;
};

Role role_of(qr_int id) {
  const Component* c = loaded_component(id);
  if (c == nullptr) return {};
  if (is_water(*c)) return {Role::water, &liquid_water()};
  const Species* s = species_of(*c);
  if (s == nullptr) return {};
  return {s->kind == SpeciesKind::solid ? Role::solid : Role::ion, s};
}

// Buffers kept across calls.
struct ActivityWork {
  std::vector<Role> roles;
  std::vector<double> x, m;
  std::vector<const Species*> ions;
  std::vector<std::size_t> at;  // position of each ion in the component list
  PitzerResult pz;
};

}  // namespace

// Activity terms of n components (see qrorb/electrolyte.h); returns the osmotic coefficient.
double activity_terms(double t, const double* x_in, std::size_t n, const qr_int* ids, double* out, qr_int& errors) {
  static ActivityWork w;
  w.roles.resize(n);
  w.x.assign(n, 0.0);
  double total = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = 0.0;
    w.roles[i] = role_of(ids[i]);
    const double v = x_in[i];
    w.x[i] = std::isfinite(v) && v > 0.0 ? v : 0.0;
    total += w.x[i];
  }
  if (!(total > 0.0) || !std::isfinite(total)) return 1.0;
  double xw = 0.0, x_ions = 0.0;
  std::size_t water_at = n;
  for (std::size_t i = 0; i < n; ++i) {
    w.x[i] /= total;
    if (w.roles[i].kind == Role::water && water_at == n) {
      water_at = i;
      xw = w.x[i];
    }
    if (w.roles[i].kind == Role::ion) x_ions += w.x[i];
  }
  if (water_at == n || !(xw > 0.0)) return 1.0;

  const double mw = water_kg_per_mol();
  w.ions.clear();
  w.at.clear();
  w.m.clear();
  double m_sum = 0.0;
  for (std::size_t i = 0; i < n; ++i)
    if (w.roles[i].kind == Role::ion) {
      w.ions.push_back(w.roles[i].species);
      w.at.push_back(i);
      w.m.push_back(w.x[i] / (xw * mw));
      m_sum += w.m.back();
    }
  pitzer(t, w.ions, w.m, w.pz);
  const double ln_xw = std::log(xw);
  auto put = [&](std::size_t i, double v) {
    if (std::isfinite(v)) {
      out[i] = v;
    } else {
      errors += 1;
    }
  };
  for (std::size_t k = 0; k < w.ions.size(); ++k) put(w.at[k], w.pz.ln_gamma[k] - ln_xw);
  // x'_w / x_w = 1 / (1 - sum of the ions' fractions).
  const double non_ion = 1.0 - x_ions;
  put(water_at, -w.pz.osmotic * mw * m_sum - (non_ion > 0.0 ? std::log(non_ion) : HUGE_VAL));
  return std::isfinite(w.pz.osmotic) ? w.pz.osmotic : 1.0;
}

// Standard reaction properties of one reaction (dG, dH, dCp at T0) and the sum of nu over ions.
struct ReactionSums {
  double dg = 0.0, dh = 0.0, dcp = 0.0, nu_ions = 0.0;
};

ReactionSums reaction_sums(const double* nu, std::size_t nc, const qr_int* ids) {
  ReactionSums s;
  for (std::size_t i = 0; i < nc; ++i) {
    const double v = nu[i];
    if (v == 0.0 || !std::isfinite(v)) continue;
    const Role r = role_of(ids[i]);
    if (r.species != nullptr) {
      s.dg += v * r.species->dgf;
      s.dh += v * r.species->dhf;
      s.dcp += v * r.species->cp;
      if (r.kind == Role::ion) s.nu_ions += v;
    } else if (const Component* c = loaded_component(ids[i]); c != nullptr) {
      s.dg += v * c->dgf;
      s.dh += v * c->dhf;
      s.dcp += v * ideal_cp(*c, kElectrolyteT0);
    }
  }
  return s;
}

}  // namespace qrorb::props

namespace p = qrorb::props;

extern "C" {

QRORB_API void FLSH_ZGAMMA(const double* t, const double* /*p*/, const double* x, const qr_int* n, const qr_int* ids,
                           const qr_int* desc, const qr_int* /*i0*/, const qr_int* /*i1*/, double* result,
                           double* scalar, qr_int* ierr) {
  const std::size_t nc = p::host_count(n);
  qr_int errors = 0;
  double phi = 1.0;
  if (result != nullptr) {
    for (std::size_t i = 0; i < nc; ++i) result[i] = 0.0;
    if (desc == nullptr || desc[p::kChemistryWord] == 0) {
      errors = 1;  // activity asked of a property method without electrolyte chemistry
    } else if (x != nullptr && ids != nullptr && nc > 0) {
      phi = p::activity_terms(t != nullptr ? *t : 0.0, x, nc, ids, result, errors);
    }
  }
  if (scalar != nullptr) *scalar = phi;
  if (ierr != nullptr) *ierr += errors;
}

QRORB_API void TFION_KRXN2(const double* t, const qr_int* nr, const qr_int* /*n12*/, const qr_int* /*n3*/,
                           const double* nu, const double* /*rreal*/, const qr_int* /*list11*/, const qr_int* ncomp,
                           const qr_int* ids, const qr_int* /*ns*/, const qr_int* /*salt_pos*/,
                           const qr_int* /*salt_ids*/, double* lnkm, const qr_int* /*desc*/, const qr_int* /*im1*/,
                           const qr_int* /*i0*/, const double* /*kbase*/, const double* /*reals17*/, double* lnk,
                           const double* /*p*/, double* dlnk, const qr_int* /*ints13*/, const qr_int* /*i2*/) {
  const std::size_t nrx = p::host_count(nr);
  const std::size_t nc = ncomp != nullptr ? p::host_count(ncomp) : 0;
  const double tk = t != nullptr && std::isfinite(*t) && *t >= p::kTminK ? *t : p::kTminK;
  const double r = p::kGasConstant, t0 = p::kElectrolyteT0;
  const double ln_mw = std::log(p::water_kg_per_mol());
  for (std::size_t k = 0; k < nrx; ++k) {
    p::ReactionSums s;
    if (nu != nullptr && ids != nullptr) s = p::reaction_sums(nu + k * nc, nc, ids);
    const double km = -s.dg / (r * t0) - s.dh / r * (1.0 / tk - 1.0 / t0) +
                      s.dcp / r * (std::log(tk / t0) + t0 / tk - 1.0);
    if (lnkm != nullptr) lnkm[k] = km;
    if (lnk != nullptr) lnk[k] = km + s.nu_ions * ln_mw;
    if (dlnk != nullptr) dlnk[k] = (s.dh + s.dcp * (tk - t0)) / (r * tk * tk);
  }
}

QRORB_API void FLSH_CHMINF(const qr_int* chem, qr_int* r2, qr_int* r3, qr_int* r4, qr_int* r5, qr_int* r6, qr_int* r7,
                           qr_int* r8, qr_int* r9, qr_int* r10, qr_int* r11, qr_int* r12) {
  qr_int* out[11] = {r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12};
  qr_int v[11] = {};
  const qr_int b = chem != nullptr ? *chem : 0;
  const qr_int nc = WKS_NCOMP[0] > 0 ? WKS_NCOMP[0] : 0;
  if (b >= 1 && b + 5 <= QRORB_PLEX_WORDS) {
    auto word = [](qr_int pos) { return WKS_PLEX[pos - 1].i; };
    const qr_int ns = word(b + 5);
    v[0] = word(b + 1);
    v[1] = word(b + 2);
    v[2] = word(b + 3);
    v[4] = word(b + 4);
    v[3] = b + 6 + nc + ns;  // after the classes and the salts' component positions
    v[5] = ns;
    v[7] = nc;
    v[9] = ns;
    if (ns < 0 || v[3] + ns - 1 > QRORB_PLEX_WORDS) {
      v[3] = 0;
      v[5] = 0;
    }
  }
  for (int i = 0; i < 11; ++i)
    if (out[i] != nullptr) *out[i] = v[i];
}

}  // extern "C"
