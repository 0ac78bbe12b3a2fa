// An independent two-phase flash for checking the initialisation flash: Peng-Robinson with all
// binary parameters zero and the constants of the component databank, the phase split by
// successive substitution on the Rachford-Rice equation, bubble and dew points by Newton steps.
// SI units throughout: K, Pa.
#pragma once

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrorb::test::oracle {

inline constexpr double kR = 8.314462618;

struct Constants {
  double tc, pc, omega;  // K, Pa
};

// Critical constants and acentric factor by component id, read from data/components.csv.
inline Constants databank(const std::string& id) {
  std::ifstream in(std::string(QRORB_SOURCE_DIR) + "/data/components.csv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, ',');) cells.push_back(c);
    if (cells.size() > 8 && cells[0] == id)
      return {std::stod(cells[5]), std::stod(cells[6]) * 1e5, std::stod(cells[8])};
  }
  throw std::runtime_error("no databank row for " + id);
}

class PengRobinson {
 public:
  explicit PengRobinson(const std::vector<std::string>& ids) {
    for (const auto& id : ids) c_.push_back(databank(id));
  }
  std::size_t size() const { return c_.size(); }

  // ln of the fugacity coefficients of a phase of composition x (liquid: smallest root above B).
  std::vector<double> ln_phi(const std::vector<double>& x, double t, double p, bool liquid) const {
    const std::size_t n = c_.size();
    std::vector<double> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double kappa = 0.37464 + 1.54226 * c_[i].omega - 0.26992 * c_[i].omega * c_[i].omega;
      const double alpha = std::pow(1.0 + kappa * (1.0 - std::sqrt(t / c_[i].tc)), 2);
      a[i] = 0.45724 * kR * kR * c_[i].tc * c_[i].tc / c_[i].pc * alpha;
      b[i] = 0.07780 * kR * c_[i].tc / c_[i].pc;
    }
    double am = 0.0, bm = 0.0;
    std::vector<double> sa(n, 0.0);  // sum_j x_j a_ij
    for (std::size_t i = 0; i < n; ++i) {
      bm += x[i] * b[i];
      for (std::size_t j = 0; j < n; ++j) sa[i] += x[j] * std::sqrt(a[i] * a[j]);
      am += x[i] * sa[i];
    }
    const double A = am * p / (kR * kR * t * t), B = bm * p / (kR * t);
    const double z = root(A, B, liquid);
    const double s2 = std::sqrt(2.0);
    const double log_term = std::log((z + (1.0 + s2) * B) / (z + (1.0 - s2) * B));
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i)
      out[i] = b[i] / bm * (z - 1.0) - std::log(z - B) -
               A / (2.0 * s2 * B) * (2.0 * sa[i] / am - b[i] / bm) * log_term;
    return out;
  }

  // Compressibility factor of a phase of composition x (liquid: smallest root above B).
  double compressibility(const std::vector<double>& x, double t, double p, bool liquid) const {
    const std::size_t n = c_.size();
    double am = 0.0, bm = 0.0;
    std::vector<double> a(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double kappa = 0.37464 + 1.54226 * c_[i].omega - 0.26992 * c_[i].omega * c_[i].omega;
      const double alpha = std::pow(1.0 + kappa * (1.0 - std::sqrt(t / c_[i].tc)), 2);
      a[i] = 0.45724 * kR * kR * c_[i].tc * c_[i].tc / c_[i].pc * alpha;
      bm += x[i] * 0.07780 * kR * c_[i].tc / c_[i].pc;
    }
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) am += x[i] * x[j] * std::sqrt(a[i] * a[j]);
    return root(am * p / (kR * kR * t * t), bm * p / (kR * t), liquid);
  }

  std::vector<double> k_values(const std::vector<double>& x, const std::vector<double>& y, double t, double p) const {
    const auto l = ln_phi(x, t, p, true), v = ln_phi(y, t, p, false);
    std::vector<double> k(l.size());
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = std::exp(l[i] - v[i]);
    return k;
  }

  std::vector<double> wilson(double t, double p) const {
    std::vector<double> k;
    for (const auto& c : c_) k.push_back(c.pc / p * std::exp(5.373 * (1.0 + c.omega) * (1.0 - c.tc / t)));
    return k;
  }

 private:
  // Roots of Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3) by bisection on the
  // intervals between the stationary points.
  static double root(double A, double B, bool liquid) {
    const double c2 = -(1.0 - B), c1 = A - 3.0 * B * B - 2.0 * B, c0 = -(A * B - B * B - B * B * B);
    auto f = [&](double z) { return ((z + c2) * z + c1) * z + c0; };
    auto bisect = [&](double lo, double hi) {
      for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if ((f(lo) < 0.0) == (f(mid) < 0.0))
          lo = mid;
        else
          hi = mid;
      }
      return 0.5 * (lo + hi);
    };
    std::vector<double> roots;
    const double disc = c2 * c2 - 3.0 * c1;
    std::vector<double> edges = {B};
    if (disc > 0.0) {
      for (double s : {(-c2 - std::sqrt(disc)) / 3.0, (-c2 + std::sqrt(disc)) / 3.0})
        if (s > B) edges.push_back(s);
    }
    edges.push_back(10.0);
    for (std::size_t i = 0; i + 1 < edges.size(); ++i)
      if ((f(edges[i]) < 0.0) != (f(edges[i + 1]) < 0.0)) roots.push_back(bisect(edges[i], edges[i + 1]));
    if (roots.empty()) throw std::runtime_error("no root above B");
    return liquid ? roots.front() : roots.back();
  }
  std::vector<Constants> c_;
};

struct Split {
  double v = 0.0;  // vapour fraction
  std::vector<double> x, y, k;
};

// Vapour fraction of the Rachford-Rice equation sum z (K - 1) / (1 + V (K - 1)) = 0 (bisection).
inline double rachford_rice(const std::vector<double>& z, const std::vector<double>& k) {
  auto g = [&](double v) {
    double s = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) s += z[i] * (k[i] - 1.0) / (1.0 + v * (k[i] - 1.0));
    return s;
  };
  double lo = 0.0, hi = 1.0;
  if (g(lo) <= 0.0) return 0.0;
  if (g(hi) >= 0.0) return 1.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (g(mid) > 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

// Isothermal two-phase flash by successive substitution from Wilson's K-values.
inline Split flash(const PengRobinson& pr, const std::vector<double>& z, double t, double p) {
  Split s;
  s.k = pr.wilson(t, p);
  const std::size_t n = z.size();
  for (int it = 0; it < 2000; ++it) {
    s.v = rachford_rice(z, s.k);
    s.x.assign(n, 0.0);
    s.y.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
      s.x[i] = z[i] / (1.0 + s.v * (s.k[i] - 1.0));
      s.y[i] = s.k[i] * s.x[i];
    }
    const auto k = pr.k_values(s.x, s.y, t, p);
    double change = 0.0;
    for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::abs(k[i] / s.k[i] - 1.0));
    s.k = k;
    if (change < 1e-13) return s;
  }
  throw std::runtime_error("oracle flash did not converge");
}

// Bubble (incipient vapour) or dew (incipient liquid) temperature at p, by Newton steps on T of
// ln sum z K (bubble) or ln sum z / K (dew), the incipient phase converged at each T.
inline double saturation_temperature(const PengRobinson& pr, const std::vector<double>& z, double p, double t,
                                     bool bubble) {
  const std::size_t n = z.size();
  std::vector<double> w = z;  // incipient phase composition
  auto g = [&](double temp) {
    std::vector<double> k = pr.wilson(temp, p);
    double sum = 0.0;
    for (int it = 0; it < 500; ++it) {
      sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        w[i] = bubble ? z[i] * k[i] : z[i] / k[i];
        sum += w[i];
      }
      for (auto& wi : w) wi /= sum;
      const auto kn = bubble ? pr.k_values(z, w, temp, p) : pr.k_values(w, z, temp, p);
      double change = 0.0;
      for (std::size_t i = 0; i < n; ++i) change = std::max(change, std::abs(kn[i] / k[i] - 1.0));
      k = kn;
      if (change < 1e-13) break;
    }
    sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) sum += bubble ? z[i] * k[i] : z[i] / k[i];
    return std::log(sum);
  };
  for (int it = 0; it < 100; ++it) {
    const double f = g(t), h = 1e-4 * t;
    const double step = f / ((g(t + h) - f) / h);
    t -= std::clamp(step, -20.0, 20.0);
    if (std::abs(step) < 1e-9) return t;
  }
  throw std::runtime_error("oracle saturation temperature did not converge");
}

// Temperature at which the two-phase flash gives vapour fraction v, by secant steps.
inline double temperature_at_fraction(const PengRobinson& pr, const std::vector<double>& z, double p, double v,
                                      double t0, double t1) {
  double f0 = flash(pr, z, t0, p).v - v, f1 = flash(pr, z, t1, p).v - v;
  for (int it = 0; it < 100; ++it) {
    const double t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
    t0 = t1;
    f0 = f1;
    t1 = t2;
    f1 = flash(pr, z, t1, p).v - v;
    if (std::abs(t1 - t0) < 1e-10) return t1;
  }
  throw std::runtime_error("oracle temperature at fraction did not converge");
}

}  // namespace qrorb::test::oracle
