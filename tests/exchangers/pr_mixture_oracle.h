// The tests' own Peng-Robinson for a vapour mixture (all binary parameters 0, van der Waals
// mixing): the molar volume and the departure enthalpy of the vapour root and the ideal-gas
// enthalpy from the databank's heat capacities (held at their values outside their ranges), for
// enthalpy differences between two states of one composition. SI units: K, Pa, J/mol, m3/mol.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "turbines/steam_oracle.h"

namespace qrorb::test::pr_mixture {

using steam::kR;

class Vapour {
 public:
  Vapour(const std::vector<std::string>& ids, std::vector<double> z) : z_(std::move(z)) {
    for (const auto& id : ids) c_.push_back(steam::databank(id));
  }

  // H(t1, p1) - H(t2, p2).
  double difference(double t1, double p1, double t2, double p2) const {
    return ideal(t2, t1) + departure(t1, p1) - departure(t2, p2);
  }
  // Molar volume of the vapour root, m3/mol.
  double volume(double t, double p) const { return state(t, p).z * kR * t / p; }

 private:
  struct State {
    double a, dadt, b, z, bb;
  };
  // The mixture's attraction (with its T slope), co-volume and the vapour root's Z.
  State state(double t, double p) const {
    double a = 0.0, dadt = 0.0, b = 0.0;
    const std::size_t n = c_.size();
    std::vector<double> ai(n), di(n);
    for (std::size_t i = 0; i < n; ++i) {
      const auto& c = c_[i];
      const double kappa = 0.37464 + 1.54226 * c.omega - 0.26992 * c.omega * c.omega;
      const double sq = 1.0 + kappa * (1.0 - std::sqrt(t / c.tc));
      const double ac = 0.45724 * kR * kR * c.tc * c.tc / c.pc;
      ai[i] = ac * sq * sq;
      di[i] = -ac * sq * kappa / std::sqrt(t * c.tc);
      b += z_[i] * 0.07780 * kR * c.tc / c.pc;
    }
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        const double aij = std::sqrt(ai[i] * ai[j]);
        a += z_[i] * z_[j] * aij;
        dadt += z_[i] * z_[j] * 0.5 * aij * (di[i] / ai[i] + di[j] / ai[j]);
      }
    const double aa = a * p / (kR * kR * t * t), bb = b * p / (kR * t);
    double z = 1.0;  // the vapour (largest) root by Newton from 1
    for (int i = 0; i < 100; ++i) {
      const double g = ((z - (1 - bb)) * z + (aa - 3 * bb * bb - 2 * bb)) * z - (aa * bb - bb * bb - bb * bb * bb);
      const double dg = (3 * z - 2 * (1 - bb)) * z + (aa - 3 * bb * bb - 2 * bb);
      z -= g / dg;
    }
    return {a, dadt, b, z, bb};
  }
  double departure(double t, double p) const {
    const auto [a, dadt, b, z, bb] = state(t, p);
    const double lg = std::log((z + (1 + std::sqrt(2.0)) * bb) / (z + (1 - std::sqrt(2.0)) * bb));
    return kR * t * (z - 1) + (t * dadt - a) / (2 * std::sqrt(2.0) * b) * lg;
  }
  // The ideal-gas enthalpy from t0 to t by the composite Simpson rule on a fine grid.
  double ideal(double t0, double t) const {
    auto cp = [&](double u) {
      double s = 0.0;
      for (std::size_t i = 0; i < c_.size(); ++i) {
        const auto& c = c_[i];
        const double v = std::min(std::max(u, c.tmin), c.tmax);
        s += z_[i] * (c.cp[0] + v * (c.cp[1] + v * (c.cp[2] + v * (c.cp[3] + v * c.cp[4]))));
      }
      return s;
    };
    const int n = 20000;
    const double h = (t - t0) / n;
    double s = cp(t0) + cp(t);
    for (int i = 1; i < n; ++i) s += cp(t0 + i * h) * (i % 2 == 1 ? 4 : 2);
    return s * h / 3;
  }
  std::vector<steam::Component> c_;
  std::vector<double> z_;
};

}  // namespace qrorb::test::pr_mixture
