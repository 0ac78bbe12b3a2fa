// The chemical-equilibrium reactor against independent oracles: ln K from the databank's
// formation data and heat-capacity polynomials, the water-gas shift against a published
// correlation, and solved shift converters against the ideal-gas closed form and a Gibbs
// minimisation of the test's own.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "kit/stream_tables.h"
#include "models/reactors/equilibrium_constant.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb/thermo.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kR = 8314.39, kT0 = 298.15;  // J/kmol K; the formation data's temperature

// One databank row: formation enthalpy and Gibbs energy (J/kmol) and the heat-capacity
// polynomial (J/kmol K), held at its value at the nearer end outside its range.
struct Species {
  double dhf = 0, dgf = 0, cp[5] = {}, tmin = 0, tmax = 0;
  double cp_at(double t) const {
    t = std::clamp(t, tmin, tmax);
    return 1000.0 * (cp[0] + t * (cp[1] + t * (cp[2] + t * (cp[3] + t * cp[4]))));
  }
  // Integrals of Cp dT and Cp/T dT from T0 to T, piece by piece over the held ends.
  double cp_dt(double t) const { return integral(t, false); }
  double cp_over_t(double t) const { return integral(t, true); }

 private:
  double poly(double t, bool over_t) const {  // an antiderivative inside the range
    double s = over_t ? 1000.0 * cp[0] * std::log(t) : 1000.0 * cp[0] * t;
    for (int k = 1; k < 5; ++k) s += 1000.0 * cp[k] * (over_t ? std::pow(t, k) / k : std::pow(t, k + 1) / (k + 1));
    return s;
  }
  double integral(double t, bool over_t) const {
    const double a = std::clamp(kT0, tmin, tmax), b = std::clamp(t, tmin, tmax);
    double s = poly(b, over_t) - poly(a, over_t);
    auto held = [&](double from, double to, double end) {  // constant Cp outside the range
      const double c = cp_at(end);
      return over_t ? c * std::log(to / from) : c * (to - from);
    };
    if (kT0 < tmin) s += held(kT0, std::min(t, tmin), tmin);
    if (t > tmax) s += held(std::max(kT0, tmax), t, tmax);
    if (t < tmin && kT0 >= tmin) s += held(tmin, t, tmin);
    return s;
  }
};

std::map<std::string, Species> databank() {
  std::map<std::string, Species> out;
  std::ifstream in(std::string(QRORB_SOURCE_DIR) + "/data/components.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#' || line.rfind("id,", 0) == 0) continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
    if (f.size() < 19) continue;
    Species s;
    s.dhf = std::stod(f[10]) * 1e6, s.dgf = std::stod(f[11]) * 1e6;
    for (int k = 0; k < 5; ++k) s.cp[k] = std::stod(f[12 + static_cast<std::size_t>(k)]);
    s.tmin = std::stod(f[17]), s.tmax = std::stod(f[18]);
    out[f[0]] = s;
  }
  return out;
}

// ln K of a reaction from the formation data: dG(T) = dH(T) - T dS(T), with dS(T0) from the
// formation enthalpies and Gibbs energies.
double ln_k_oracle(const std::vector<std::pair<std::string, double>>& nu, double t) {
  static const auto db = databank();
  double dh = 0, ds = 0;
  for (const auto& [id, v] : nu) {
    const Species& s = db.at(id);
    dh += v * (s.dhf + s.cp_dt(t));
    ds += v * ((s.dhf - s.dgf) / kT0 + s.cp_over_t(t));
  }
  return -(dh - t * ds) / (kR * t);
}

class RequilOracle : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"CO", "WATER", "CO2", "H2"});
  }
  double ln_k(double t, double dt = 0.0) {
    const std::vector<qr_int> ncomp = {4, 0}, cids = {1, 2, 3, 4};
    std::vector<qr_int> topt(KAV_THERMO_OPT_WORDS, -1);
    const std::vector<double> nu = {-1, -1, 1, 1};
    std::vector<double> g(4);
    const reactors::Reaction r{1, 0, ncomp.data(), cids.data(), 4, topt.data(), nu.data()};
    return reactors::ln_k(r, t, dt, 101325.0, g.data());
  }
};

const std::vector<std::pair<std::string, double>> kShift = {{"CO", -1}, {"WATER", -1}, {"CO2", 1}, {"H2", 1}};

TEST_F(RequilOracle, LnKFromFormationDataAndHeatCapacities) {
  for (double t : {298.15, 600.0, 700.0, 800.0, 1200.0, 1600.0}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(ln_k(t), ln_k_oracle(kShift, t), 1e-9 * std::max(1.0, std::fabs(ln_k_oracle(kShift, t))));
  }
  // The approach shifts the temperature of both the energies and the denominator.
  EXPECT_DOUBLE_EQ(ln_k(650.0, 50.0), ln_k(700.0));
}

TEST_F(RequilOracle, WaterGasShiftAgainstPublishedCorrelation) {
  // ln K = 4577.8 / T - 4.33 (Moe 1962).
  for (double t : {600.0, 700.0, 800.0}) EXPECT_NEAR(ln_k(t), 4577.8 / t - 4.33, 0.05) << t;
}

// A shift converter from an equimolar feed of CO and steam at 700 K, solved by the host's Newton
// method with the feed, pressure drop, outlet temperature and approach held.
struct Solved {
  double extent = 0, phi[4] = {}, lnk = 0;
};
Solved solve_shift(double pressure) {
  kit::Int errors = 0;
  kit::Flowsheet sheet;
  kit::Member& m = sheet.add(
      kit::make({"REQUIL", "SHIFT", "", kit::Options::parse({"LISTS=1,2,3,4", "NU=-1,-1,1,1", "PHASE=1"})}, errors));
  EXPECT_EQ(errors, 0);
  m.x.assign(static_cast<std::size_t>(m.instance->sizes().nvar), 0.0);
  m.instance->start(m.x);
  auto set = [&](const std::string& l, double v) { m.x[static_cast<std::size_t>(m.position(l) - 1)] = v; };
  set("IN.FLOW", 10), set("IN.T", 700), set("IN.P", pressure), set("DP", 0), set("OUT.T", 700), set("TAPP1", 0);
  for (const char* c : {"IN.X(CO)", "IN.X(WATER)"}) set(c, 0.5);
  for (const char* c : {"IN.X(CO2)", "IN.X(H2)"}) set(c, 0.0);
  set("EXTENT1", 3.5), set("LNK1", 2.2);
  // Every pressure starts at the feed's, every composition at the feed's: a start on the
  // physical branch (the floored powers also have a root with both reactants negative).
  for (std::size_t v = 0; v < m.labels.size(); ++v) {
    const std::string& l = m.labels[v];
    if (l.size() > 2 && l.compare(l.size() - 2, 2, ".P") == 0) m.x[v] = pressure;
    if (l.find(".X(") != std::string::npos && l.rfind("IN.", 0) != 0)
      m.x[v] = l.find("X(CO)") != std::string::npos || l.find("X(WATER)") != std::string::npos ? 0.15 : 0.35;
  }
  auto stacked = sheet.stack({&m});
  for (std::size_t v = 0; v < m.labels.size(); ++v)
    stacked.system.fixed[v] = m.labels[v].rfind("IN.", 0) == 0 || m.labels[v] == "DP" || m.labels[v] == "OUT.T" ||
                              m.labels[v] == "TAPP1";
  std::vector<double> x = stacked.x;
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  EXPECT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  sheet.scatter(stacked, x);
  Solved out;
  auto at = [&](const std::string& l) { return m.x[static_cast<std::size_t>(m.position(l) - 1)]; };
  out.extent = at("EXTENT1") / 10.0;
  int i = 0;
  for (const char* c : {"FUGC(CO)", "FUGC(WATER)", "FUGC(CO2)", "FUGC(H2)"}) out.phi[i++] = at(c);
  out.lnk = at("LNK1");
  return out;
}

TEST_F(RequilOracle, OneAtmosphereAgainstTheClosedForm) {
  // K = x3 x4 / (x1 x2) times the coefficients' ratio; from 1/2, 1/2: e / (1/2 - e) = sqrt(K r).
  const Solved s = solve_shift(101325.0);
  const double k = std::exp(ln_k_oracle(kShift, 700.0)), r = s.phi[0] * s.phi[1] / (s.phi[2] * s.phi[3]);
  const double q = std::sqrt(k * r), extent = 0.5 * q / (1.0 + q);
  EXPECT_NEAR(s.extent, extent, 1e-6);
  EXPECT_NEAR(s.phi[0], 1.0, 2e-3);  // a nearly ideal gas at 1 atm
}

TEST_F(RequilOracle, ThirtyBarAgainstAGibbsMinimisation) {
  // The Gibbs energy of the mixture over the extent is least where sum(nu (mu0 / RT + ln f)) = 0,
  // the fugacities f = y phi P / Pref with phi from the test's own property calls.
  const double p = 30e5, lnk = ln_k_oracle(kShift, 700.0);
  std::vector<qr_int> topt(KAV_THERMO_OPT_WORDS, -1);
  topt[THERMO_OPT_LEVEL - 1] = 4;
  topt[THERMO_OPT_FUGACITY - 1] = 1;
  topt[THERMO_OPT_TEMP_UNIT - 1] = kit::unit_index("K");
  topt[THERMO_OPT_PRES_UNIT - 1] = kit::unit_index("Pa");
  auto slope = [&](double e) {
    const std::vector<double> y = {0.5 - e, 0.5 - e, e, e};
    const std::vector<qr_int> ids = {1, 2, 3, 4};
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(4), phi2(4), kv(4);
    double dx = 0, t = 700.0;
    qr_int err = 0;
    const qr_int phase = 1, n = 4;
    KAV_THERMO(topt.data(), &phase, &n, ids.data(), y.data(), y.data(), &t, &p, r1.data(), r2.data(), phi1.data(),
               phi2.data(), kv.data(), &dx, &err);
    EXPECT_EQ(err, 0);
    const double nu[4] = {-1, -1, 1, 1};
    double s = -lnk;
    for (int i = 0; i < 4; ++i)
      s += nu[i] *
           std::log(y[static_cast<std::size_t>(i)] * phi2[static_cast<std::size_t>(i)] * p / TFTOOL_PPGLOB[0]);
    return s;
  };
  double lo = 1e-6, hi = 0.5 - 1e-6;
  for (int k = 0; k < 100; ++k) {
    const double mid = 0.5 * (lo + hi);
    (slope(mid) < 0 ? lo : hi) = mid;
  }
  EXPECT_NEAR(solve_shift(p).extent, 0.5 * (lo + hi), 1e-6);
}

}  // namespace
}  // namespace qrorb::test
