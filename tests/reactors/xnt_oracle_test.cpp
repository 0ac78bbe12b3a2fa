// The extent-of-reaction reactor against independent oracles: the heat of reaction of methane's
// combustion from the databank's formation enthalpies and heat capacities, and the duty of a
// solved burner from the test's own property calls.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/thermo.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kBtuPerLbmol = 2326.0;  // J/kmol in one Btu/lbmol (the IT Btu)

// Formation enthalpy plus the integral of Cp from 298.15 K, J/kmol, from the databank's row
// (the polynomial held at its value at the nearer end outside its range).
double formation_enthalpy(const std::string& id, double t) {
  std::ifstream in(std::string(QRORB_SOURCE_DIR) + "/data/components.csv");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(id + ",", 0) != 0) continue;
    std::vector<double> f;
    std::stringstream ss(line);
    int k = 0;
    for (std::string cell; std::getline(ss, cell, ','); ++k)
      if (k >= 3) f.push_back(std::stod(cell));
    const double dhf = f[7] * 1e6, lo = f[14], hi = f[15];
    auto cp = [&](double x) {
      x = std::clamp(x, lo, hi);
      return 1000.0 * (f[9] + x * (f[10] + x * (f[11] + x * (f[12] + x * f[13]))));
    };
    // Simpson's rule on a fine grid: exact for the quartic between the ends of the range.
    const int n = 2000;
    const double a = 298.15, h = (t - a) / n;
    double s = cp(a) + cp(t);
    for (int i = 1; i < n; ++i) s += (i % 2 == 1 ? 4.0 : 2.0) * cp(a + i * h);
    return dhf + s * h / 3.0;
  }
  ADD_FAILURE() << id << " not in the databank";
  return 0.0;
}

class XntOracle : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "O2", "N2", "CO2", "WATER"});
  }
  std::unique_ptr<kit::Instance> burner(std::vector<std::string> words) {
    const std::string folder =
        write_config("BURNER",
                     "STREAM COMPONENTS = METHANE, O2, N2, CO2, WATER\nOUTLET PHASE = VAPOR\nREACTION MECHANISM\n"
                     "METHANE : COMBUSTION\nREACTION MECHANISM\n");
    kit::Int errors = 0;
    auto m = kit::make({"XNT", "BURNER", folder, kit::Options::parse(words)}, errors);
    EXPECT_EQ(errors, 0) << messages();
    return m;
  }
};

TEST_F(XntOracle, HeatOfReactionAtLowPressure) {
  // 800 F = 699.82 K at 0.01 psia: the heat of CH4 + 2 O2 => CO2 + 2 H2O per mole of methane.
  auto m = burner({"HRMODE=0", "HRREF=1", "HRT=800", "HRP=0.01"});
  LabelledState s(*m, 0.5);
  s["HRXN1"] = 0.0;
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(m->residuals(s.x.data(), f.data()), 0);
  const double t = (800.0 + 459.67) / 1.8;
  const double oracle = formation_enthalpy("CO2", t) + 2 * formation_enthalpy("WATER", t) -
                        formation_enthalpy("METHANE", t) - 2 * formation_enthalpy("O2", t);
  EXPECT_NEAR(-f.back() * 1000.0 * kBtuPerLbmol, oracle, 1e-5 * std::fabs(oracle));
}

TEST_F(XntOracle, DutyOfASolvedBurnerFromOwnPropertyCalls) {
  kit::Flowsheet sheet;
  kit::Member& m = sheet.add(burner({"CONV=1"}));
  m.x.assign(static_cast<std::size_t>(m.instance->sizes().nvar), 0.5);
  auto set = [&](const std::string& l, double v) { m.x[static_cast<std::size_t>(m.position(l) - 1)] = v; };
  const std::vector<std::pair<std::string, double>> feed = {
      {"METHANE", 0.08}, {"O2", 0.192}, {"N2", 0.728}, {"CO2", 0.0}, {"WATER", 0.0}};
  set("IN.FLOW", 100), set("IN.T", 77), set("IN.P", 20), set("DP", 0), set("OUT.T", 1500), set("CONV1", 95);
  for (const auto& [c, z] : feed) set("IN.X(" + c + ")", z), set("OUT.X(" + c + ")", 0.2);
  set("OUT.P", 20), set("OUT.FLOW", 100), set("EXTENT1", 7);
  auto at = [&](const std::string& l) { return m.x[static_cast<std::size_t>(m.position(l) - 1)]; };
  // The molar enthalpy and volume of a stream from the test's own property call at its state.
  auto properties = [&](const std::string& s) {
    std::vector<double> z;
    for (const auto& [c, unused] : feed) z.push_back(at(s + ".X(" + c + ")"));
    const std::vector<qr_int> ids = {1, 2, 3, 4, 5};
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), p1(5), p2(5), k(5);
    const double t = at(s + ".T"), p = at(s + ".P");
    double dx = 0;
    qr_int err = 0;
    const qr_int phase = 1, n = 5;
    KAV_THERMO(m.instance->thermo_options()->data(), &phase, &n, ids.data(), z.data(), z.data(), &t, &p, r1.data(),
               r2.data(), p1.data(), p2.data(), k.data(), &dx, &err);
    EXPECT_EQ(err, 0);
    return std::pair{r2[2], r2[1]};
  };
  const auto [h_in, v_in] = properties("IN");
  set("IN.H", h_in), set("IN.V", v_in);
  auto stacked = sheet.stack({&m});
  for (std::size_t v = 0; v < m.labels.size(); ++v)
    stacked.system.fixed[v] = m.labels[v].rfind("IN.", 0) == 0 || m.labels[v] == "DP" || m.labels[v] == "OUT.T" ||
                              m.labels[v] == "CONV1";
  std::vector<double> x = stacked.x;
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  sheet.scatter(stacked, x);
  // Flow times enthalpy of each stream from the test's own property call at its state.
  auto enthalpy_flow = [&](const std::string& s) { return at(s + ".FLOW") * properties(s).first; };
  // The energy row holds FDUTY (out - in) + Q for a loss: the balance's term is -Q / FDUTY.
  const double fduty = -1.0 / m.instance->balances().energy_terms.at(0).factor;
  const double duty = -fduty * (enthalpy_flow("OUT") - enthalpy_flow("IN"));
  EXPECT_NEAR(at("Q_DUTY"), duty, 1e-8 * std::fabs(duty));
  EXPECT_GT(duty, 0.0);  // heat removed from a burner cooled to 1500 F
}

}  // namespace
}  // namespace qrorb::test
