// Pitzer's equations for the activity and osmotic coefficients of mixed electrolytes
// (K. S. Pitzer, J. Phys. Chem. 77 (1973) 268; Pitzer and Mayorga, ibid. 2300).
#include "props/pitzer.h"

#include <algorithm>
#include <cmath>

namespace qrorb::props {

namespace {

constexpr double kB = 1.2;      // kg^1/2 mol^-1/2, the model's universal parameter b
constexpr double kAlpha = 2.0;  // kg^1/2 mol^-1/2, alpha of the 1-1 and 1-2 electrolytes
constexpr double kTmin = 273.15, kTmax = 623.15;

// g(x) = 2 (1 - (1 + x) e^-x) / x^2 and g'(x) = -2 (1 - (1 + x + x^2/2) e^-x) / x^2, by their
// series where the closed forms lose digits to cancellation.
double g(double x) {
  if (x < 0.01) return 1.0 - 2.0 * x / 3.0 + x * x / 4.0 - x * x * x / 15.0 + x * x * x * x / 72.0;
  return 2.0 * (1.0 - (1.0 + x) * std::exp(-x)) / (x * x);
}
double g_prime(double x) {
  if (x < 0.01) return -(x / 3.0 - x * x / 4.0 + x * x * x / 10.0 - x * x * x * x / 36.0);
  return -2.0 * (1.0 - (1.0 + x + 0.5 * x * x) * std::exp(-x)) / (x * x);
}

const PairParameters* pair_of(const Species& c, const Species& a) {
  for (const PairParameters& p : electrolyte_data().pairs)
    if (p.cation == c.id && p.anion == a.id) return &p;
  return nullptr;
}

}  // namespace

double model_temperature(double t) { return std::isfinite(t) ? std::clamp(t, kTmin, kTmax) : kElectrolyteT0; }

double a_phi(double t) {
  const double tk = model_temperature(t);
  const double st = std::sqrt(tk), t2 = tk * tk, t3 = t2 * tk;
  return 0.13422 * (4.1725332 - 0.1481291 * st + 1.5188505e-5 * t2 - 1.8016317e-8 * t3 + 9.3816144e-10 * t3 * st);
}

void pitzer(double t, const std::vector<const Species*>& ions, const std::vector<double>& m_in, PitzerResult& out) {
  const std::size_t n = ions.size();
  out.ln_gamma.assign(n, 0.0);
  out.osmotic = 1.0;
  std::vector<double> m(n);
  double ionic = 0.0, z_sum = 0.0, m_sum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    m[i] = m_in[i] > 0.0 ? m_in[i] : 0.0;
    const double z = ions[i]->charge;
    ionic += 0.5 * m[i] * z * z;
    z_sum += m[i] * std::fabs(z);
    m_sum += m[i];
  }
  const double tk = model_temperature(t), dt = tk - kElectrolyteT0;
  const double aphi = a_phi(tk);
  const double si = std::sqrt(ionic), x = kAlpha * si;
  const double gx = g(x), gpx = g_prime(x), ex = std::exp(-x);

  // F: the Debye-Hueckel term and the ionic-strength derivatives of the pair terms.
  double f = -aphi * (si / (1.0 + kB * si) + 2.0 / kB * std::log1p(kB * si));
  double pair_c = 0.0;    // sum over pairs m_c m_a C_ca
  double pair_phi = 0.0;  // sum over pairs m_c m_a (B^phi_ca + Z C_ca)
  struct Pair {
    double b, c;
  };
  std::vector<Pair> bc(n * n, Pair{0.0, 0.0});
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      if (ions[i]->charge <= 0 || ions[j]->charge >= 0) continue;
      const PairParameters* p = pair_of(*ions[i], *ions[j]);
      if (p == nullptr) continue;
      const double b0 = p->beta0 + p->dbeta0 * dt, b1 = p->beta1 + p->dbeta1 * dt, cphi = p->cphi + p->dcphi * dt;
      const double c = cphi / (2.0 * std::sqrt(std::fabs(static_cast<double>(ions[i]->charge * ions[j]->charge))));
      const double mm = m[i] * m[j];
      bc[i * n + j] = Pair{b0 + b1 * gx, c};
      bc[j * n + i] = bc[i * n + j];
      if (ionic > 0.0) f += mm * b1 * gpx / ionic;
      pair_c += mm * c;
      pair_phi += mm * (b0 + b1 * ex + z_sum * c);
    }
  for (std::size_t i = 0; i < n; ++i) {
    const double z = ions[i]->charge;
    double v = z * z * f + std::fabs(z) * pair_c;
    for (std::size_t j = 0; j < n; ++j) v += m[j] * (2.0 * bc[i * n + j].b + z_sum * bc[i * n + j].c);
    out.ln_gamma[i] = v;
  }
  if (m_sum > 0.0) out.osmotic = 1.0 + 2.0 / m_sum * (-aphi * ionic * si / (1.0 + kB * si) + pair_phi);
}

}  // namespace qrorb::props
