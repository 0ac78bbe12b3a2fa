// Thermodynamic consistency of the property system and exactness of every derivative name.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "props_call.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

constexpr double kR = 8314.39;

struct State {
  const char* phase;
  double t, p;
  std::vector<double> x;
};

// A light-gas-rich vapour, a heavy liquid and a compressed dense phase of one mixture.
const std::vector<std::string> kMix = {"METHANE", "PROPANE", "NHEXANE", "CO2"};
const State kStates[] = {
    {"V", 400.0, 2.0e6, {0.6, 0.2, 0.1, 0.1}},
    {"L", 300.0, 3.0e6, {0.05, 0.15, 0.75, 0.05}},
    {"L", 350.0, 20.0e6, {0.3, 0.3, 0.3, 0.1}},
};

double call1(const std::vector<qr_int>& ids, const State& s, const std::string& name, std::size_t i, double t,
             double p, const std::vector<double>& x) {
  const auto r = calprp(ids, t, p, {x}, {s.phase}, {name});
  EXPECT_EQ(r.ierr, 0) << name;
  return r.value(0, 0, i);
}

// Central differences of one output by temperature, pressure and mole number j (relative steps).
struct Slopes {
  std::function<double(double t, double p, const std::vector<double>& x)> at;
  const State& s;
  double by_t(double rel) const {
    return central_difference([&](double t) { return at(t, s.p, s.x); }, s.t, rel);
  }
  double by_p(double rel) const {
    return central_difference([&](double p) { return at(s.t, p, s.x); }, s.p, rel);
  }
  double by_x(std::size_t j, double rel) const {
    return central_difference(
        [&](double xj) {
          auto x = s.x;
          x[j] = xj;
          return at(s.t, s.p, x);
        },
        s.x[j], rel);
  }
};

// Every derivative name against central differences of its base name.
TEST(PropsConsistency, EveryDerivativeNameMatchesCentralDifferences) {
  const auto ids = load(kMix);
  const std::size_t nc = kMix.size();
  const char* bases[] = {"VMX", "HMX", "SMX", "PHIMX", "MUMX", "KMX", "SIGMAMX"};
  for (const auto& s : kStates) {
    for (const char* base : bases) {
      const std::string b = base;
      if (b == "SIGMAMX" && std::string(s.phase) == "V") continue;
      const std::size_t bc = b == "PHIMX" ? nc : 1;
      const auto r = calprp(ids, s.t, s.p, {s.x}, {s.phase}, {b + ".DT", b + ".DP", b + ".DN"});
      ASSERT_EQ(r.ierr, 0) << b;
      for (std::size_t i = 0; i < bc; ++i) {
        const Slopes d{[&](double t, double p, const std::vector<double>& x) { return call1(ids, s, b, i, t, p, x); },
                       s};
        const double fdt = d.by_t(1e-4), fdp = d.by_p(1e-5);
        EXPECT_NEAR(r.value(0, 0, i), fdt, 1e-5 * std::fabs(fdt) + 1e-12)
            << b << ".DT " << i << " " << s.phase << s.t;
        EXPECT_NEAR(r.value(0, 1, i), fdp, 1e-5 * std::fabs(fdp) + 1e-16)
            << b << ".DP " << i << " " << s.phase << s.t;
        for (std::size_t j = 0; j < nc; ++j) {
          const double fd = d.by_x(j, 1e-5);
          EXPECT_NEAR(r.value(0, 2, i + bc * j), fd,
                      1e-5 * std::fabs(fd) + 1e-9 * (std::fabs(r.value(0, 2, i)) + 1e-6))
              << b << ".DN (" << i << "," << j << ") " << s.phase << s.t;
        }
      }
    }
    // Second derivatives of the enthalpy against differences of HMX.DT.
    const auto r = calprp(ids, s.t, s.p, {s.x}, {s.phase}, {"HMX.DT2", "HMX.DPDT", "HMX.DNDT"});
    ASSERT_EQ(r.ierr, 0);
    const Slopes d{[&](double t, double p, const std::vector<double>& x) {
                     return call1(ids, s, "HMX.DT", 0, t, p, x);
                   },
                   s};
    const double d2 = d.by_t(1e-3), dpdt = d.by_p(1e-4);
    EXPECT_NEAR(r.value(0, 0), d2, 1e-4 * std::fabs(d2) + 1e-6);
    EXPECT_NEAR(r.value(0, 1), dpdt, 1e-4 * std::fabs(dpdt) + 1e-12);
    for (std::size_t j = 0; j < nc; ++j) {
      const double fd = d.by_x(j, 1e-5);
      EXPECT_NEAR(r.value(0, 2, j), fd, 1e-5 * std::fabs(fd) + 1e-3) << "HMX.DNDT " << j;
    }
  }
}

// Residual Gibbs energy two ways: from H and S (with the ideal-gas mixture of TFCORE_IDLGAS) and
// as sum x_i ln phi_i; partial molar volume and enthalpy from the mole-number derivatives give
// the P and T slopes of ln phi; the mole-number derivatives of ln phi are symmetric and obey
// Gibbs-Duhem.
TEST(PropsConsistency, FugacityCoefficientsAgreeWithEnthalpyEntropyAndVolume) {
  const auto ids = load(kMix);
  const qr_int nc = static_cast<qr_int>(kMix.size());
  for (const auto& s : kStates) {
    const auto r = calprp(ids, s.t, s.p, {s.x}, {s.phase},
                          {"VMX", "HMX", "SMX", "PHIMX", "PHIMX.DT", "PHIMX.DP", "PHIMX.DN", "VMX.DN", "HMX.DN"});
    ASSERT_EQ(r.ierr, 0);
    double hig = 0, sig = 0, dummy = 0;
    std::vector<double> hi(kMix.size());
    const qr_int zero = 0, one = 1;
    qr_int status = 0;
    TFCORE_IDLGAS(&s.t, s.x.data(), &nc, ids.data(), &zero, &one, &one, &zero, &zero, &zero, &one, &one, hi.data(),
                  &dummy, &dummy, &dummy, &hig, &sig, &dummy, &dummy, &dummy, &dummy, &dummy, &dummy, &status);
    sig -= kR * std::log(s.p / 101325.0);
    const double g_res = (r.value(0, 1) - hig) / (kR * s.t) - (r.value(0, 2) - sig) / kR;
    double sum = 0;
    for (std::size_t i = 0; i < kMix.size(); ++i) sum += s.x[i] * std::log(r.value(0, 3, i));
    EXPECT_NEAR(sum, g_res, 1e-9 * (1 + std::fabs(g_res))) << s.phase << s.t;

    const std::size_t n = kMix.size();
    for (std::size_t i = 0; i < n; ++i) {
      const double phi = r.value(0, 3, i);
      const double vbar = r.value(0, 0) + r.value(0, 7, i);
      const double hbar = r.value(0, 1) + r.value(0, 8, i);
      EXPECT_NEAR(r.value(0, 5, i) / phi, vbar / (kR * s.t) - 1.0 / s.p, 1e-9 / s.p) << "dlnphi/dP " << i;
      EXPECT_NEAR(r.value(0, 4, i) / phi, -(hbar - hi[i]) / (kR * s.t * s.t), 1e-8) << "dlnphi/dT " << i;
      for (std::size_t j = 0; j < n; ++j) {
        const double dij = r.value(0, 6, i + n * j) / phi;
        const double dji = r.value(0, 6, j + n * i) / r.value(0, 3, j);
        EXPECT_NEAR(dij, dji, 1e-9 * (1 + std::fabs(dij))) << i << "," << j;
      }
    }
    for (std::size_t j = 0; j < n; ++j) {
      double gd = 0;
      for (std::size_t i = 0; i < n; ++i) gd += s.x[i] * r.value(0, 6, i + n * j) / r.value(0, 3, i);
      EXPECT_NEAR(gd, 0.0, 1e-9) << "Gibbs-Duhem " << j;
    }
  }
}

// Cv from TFU_CALUPX against the change of internal energy along an isochore, and its
// derivatives against differences; Cp - Cv = -T (dV/dT)^2 / (dV/dP) as the name values give it.
TEST(PropsConsistency, HeatCapacityAtConstantVolume) {
  const auto ids = load(kMix);
  auto cvmx = [&](const State& s, double t, double p, const std::vector<double>& x) {
    const CvReply r = user_property(ids, t, p, x, s.phase[0] == 'V' ? 1 : 2);
    EXPECT_EQ(r.errors, 0);
    return r.out;
  };
  for (const auto& s : kStates) {
    const auto cv = cvmx(s, s.t, s.p, s.x);
    const auto r = calprp(ids, s.t, s.p, {s.x}, {s.phase}, {"VMX", "HMX.DT", "VMX.DT", "VMX.DP"});
    const double v0 = r.value(0, 0);
    EXPECT_NEAR(r.value(0, 1) - cv[0], -s.t * r.value(0, 2) * r.value(0, 2) / r.value(0, 3), 1e-9 * cv[0]);
    // U = H - P V at T +- h on the isochore V = v0 (pressure found by Newton).
    auto energy_on_isochore = [&](double t) {
      double p = s.p;
      for (int it = 0; it < 30; ++it) {
        const auto q = calprp(ids, t, p, {s.x}, {s.phase}, {"VMX", "VMX.DP"});
        p -= (q.value(0, 0) - v0) / q.value(0, 1);
      }
      const auto q = calprp(ids, t, p, {s.x}, {s.phase}, {"HMX", "VMX"});
      return q.value(0, 0) - p * q.value(0, 1);
    };
    const double fd = central_difference(energy_on_isochore, s.t, 1e-3);
    EXPECT_NEAR(cv[0], fd, 1e-5 * fd) << s.phase << s.t;
    // Derivatives of Cv.
    const Slopes d{[&](double t, double p, const std::vector<double>& x) { return cvmx(s, t, p, x)[0]; }, s};
    EXPECT_NEAR(cv[1], d.by_t(1e-3), 1e-4 * std::fabs(cv[1]) + 1e-3);
    EXPECT_NEAR(cv[2], d.by_p(1e-4), 1e-4 * std::fabs(cv[2]) + 1e-9);
    for (std::size_t j = 0; j < kMix.size(); ++j)
      EXPECT_NEAR(cv[3 + j], d.by_x(j, 1e-5), 1e-4 * std::fabs(cv[3 + j]) + 1e-2);
  }
}

// A component absent from the phase (mole number 0) still has derivatives by its mole number:
// adding a trace of it changes every property. Checked by forward differences (a negative
// mole number counts by its magnitude). SMX is left out: its derivative there is unbounded.
TEST(PropsConsistency, DerivativesByTheMoleNumberOfAnAbsentComponent) {
  const auto ids = load(kMix);
  const std::vector<double> x = {0.0, 0.3, 0.7, 0.0};
  for (const char* phase : {"V", "L"}) {
    const double t = phase[0] == 'V' ? 450.0 : 300.0, p = phase[0] == 'V' ? 2.0e5 : 3.0e6;
    const State s{phase, t, p, x};
    for (const std::string b : {"VMX", "HMX", "PHIMX", "MUMX", "KMX", "SIGMAMX"}) {
      if (b == "SIGMAMX" && phase[0] == 'V') continue;
      const std::size_t bc = b == "PHIMX" ? x.size() : 1;
      const auto r = calprp(ids, t, p, {x}, {phase}, {b + ".DN"});
      ASSERT_EQ(r.ierr, 0) << b;
      for (std::size_t j : {std::size_t{0}, std::size_t{3}}) {
        auto up = x;
        const double h = 1e-7;
        up[j] = h;
        for (std::size_t i = 0; i < bc; ++i) {
          const double fd = (call1(ids, s, b, i, t, p, up) - call1(ids, s, b, i, t, p, x)) / h;
          EXPECT_NEAR(r.value(0, 0, i + bc * j), fd,
                      1e-4 * std::fabs(fd) + 1e-9 * std::fabs(call1(ids, s, b, i, t, p, x)))
              << b << ".DN (" << i << "," << j << ") " << phase;
        }
      }
    }
  }
}

// Many components take the derivative directions in several passes; the values must not change.
TEST(PropsConsistency, DerivativesByMoleNumberAcrossSeveralPasses) {
  std::vector<std::string> names;
  const std::vector<std::string> pool = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"};
  // 120 entries of the same six components, as a host with many pseudo-copies would send them.
  const auto ids6 = load(pool);
  std::vector<qr_int> ids;
  std::vector<double> x;
  for (int k = 0; k < 120; ++k) {
    ids.push_back(ids6[static_cast<std::size_t>(k % 6)]);
    x.push_back(1.0 + 0.01 * k);
  }
  const auto r = calprp(ids, 350.0, 1.0e6, {x}, {"V"}, {"HMX.DN", "HMX.DT2", "HMX.DNDT", "HMX"}, 1000);
  ASSERT_EQ(r.ierr, 0);
  double sum = 0;
  for (double v : x) sum += v;
  // Euler: sum_j n_j dH/dn_j = 0 for a molar property; every pass contributes.
  double euler = 0, euler_cp = 0;
  for (std::size_t j = 0; j < x.size(); ++j) {
    euler += x[j] * r.value(0, 0, j);
    euler_cp += x[j] * r.value(0, 2, j);
  }
  EXPECT_NEAR(euler / sum, 0.0, 1e-6 * std::fabs(r.value(0, 3)));
  EXPECT_NEAR(euler_cp / sum, 0.0, 1e-6);
  EXPECT_NE(r.value(0, 0, 110), 0.0);
}

}  // namespace
}  // namespace qrorb::test
