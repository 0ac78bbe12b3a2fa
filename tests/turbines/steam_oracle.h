// The tests' own Peng-Robinson for one component: its vapour root and departure enthalpy, and the
// ideal-gas heat capacity of data/components.csv (held at its value outside its range), for
// enthalpy differences between two states. SI units: K, Pa, J/mol.
#pragma once

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qrorb::test::steam {

inline constexpr double kR = 8.314462618;

struct Component {
  double tc, pc, omega, cp[5], tmin, tmax;
};

inline Component databank(const std::string& id) {
  std::ifstream in(std::string(QRORB_SOURCE_DIR) + "/data/components.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> c;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) c.push_back(cell);
    if (c.size() > 18 && c[0] == id)
      return {std::stod(c[5]),
              std::stod(c[6]) * 1e5,
              std::stod(c[8]),
              {std::stod(c[12]), std::stod(c[13]), std::stod(c[14]), std::stod(c[15]), std::stod(c[16])},
              std::stod(c[17]),
              std::stod(c[18])};
  }
  throw std::runtime_error("no databank row for " + id);
}

class PengRobinson {
 public:
  explicit PengRobinson(const std::string& id) : c_(databank(id)) {}

  // Enthalpy of the vapour at (t, p) from the ideal gas at t0.
  double enthalpy(double t, double p, double t0) const { return ideal_h(t) - ideal_h(t0) + departure(t, p); }

 private:
  double departure(double t, double p) const {
    const double kappa = 0.37464 + 1.54226 * c_.omega - 0.26992 * c_.omega * c_.omega;
    const double sq = 1.0 + kappa * (1.0 - std::sqrt(t / c_.tc));
    const double ac = 0.45724 * kR * kR * c_.tc * c_.tc / c_.pc, a = ac * sq * sq;
    const double dadt = -ac * sq * kappa / std::sqrt(t * c_.tc);
    const double b = 0.07780 * kR * c_.tc / c_.pc;
    const double aa = a * p / (kR * kR * t * t), bb = b * p / (kR * t);
    // The vapour (largest) root of Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3), by Newton from 1.
    double z = 1.0;
    for (int i = 0; i < 100; ++i) {
      const double g = ((z - (1 - bb)) * z + (aa - 3 * bb * bb - 2 * bb)) * z - (aa * bb - bb * bb - bb * bb * bb);
      const double dg = (3 * z - 2 * (1 - bb)) * z + (aa - 3 * bb * bb - 2 * bb);
      z -= g / dg;
    }
    const double lg = std::log((z + (1 + std::sqrt(2.0)) * bb) / (z + (1 - std::sqrt(2.0)) * bb));
    return kR * t * (z - 1) + (t * dadt - a) / (2 * std::sqrt(2.0) * b) * lg;
  }
  double cp(double t) const {
    const double u = std::min(std::max(t, c_.tmin), c_.tmax);
    return c_.cp[0] + u * (c_.cp[1] + u * (c_.cp[2] + u * (c_.cp[3] + u * c_.cp[4])));
  }
  // The integral of cp from 200 K by the composite Simpson rule on a fine grid.
  double ideal_h(double t) const {
    return simpson([&](double u) { return cp(u); }, 200.0, t);
  }
  template <class F>
  static double simpson(F f, double a, double b) {
    const int n = 20000;
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 == 1 ? 4 : 2);
    return s * h / 3;
  }
  Component c_;
};

// Units of the instance's variables: F, psia, M BTU/LBMOL.
inline double kelvin(double f) { return (f + 459.67) / 1.8; }
inline double pascal(double psia) { return psia * 6894.757293168; }
inline double joule_per_mol(double mbtu_lbmol) { return mbtu_lbmol * 2326.0; }

}  // namespace qrorb::test::steam
