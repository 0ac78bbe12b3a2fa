// The analyzer's Reid-vapour-pressure and flash-point slots solved through the host's Newton
// method with the stream held, checked from the solved variables against the test's own
// calculations with its own Peng-Robinson (flash/pr_oracle.h):
// - the Reid chamber: one mole of sample whose liquid volume at 32 F and 1 atm sizes it, four
//   such volumes of air at 408.64105013383 ft3/lbmol, brought to 100 F; the pressure at which the
//   flashed contents fill five liquid volumes (bisection on the pressure, the flash by successive
//   substitution); for n-pentane, its share of that pressure against its published Reid vapour
//   pressure, 15.6 psi;
// - the flash point: the temperature at 1 atm where the liquid's weighted flash-point K-values
//   c_i K_i / D (c_i the molecular weight, K_i the ratio of the phases' fugacity coefficients,
//   the vapour made of the weighted liquid) sum to one, by bisection on the temperature.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "flash/pr_oracle.h"
#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/components.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kPaPerPsi = 6894.757293168361;
constexpr double kM3MolPerFt3Lbmol = 0.028316846592 / 453.59237;
constexpr double kAtmPsia = 14.696;  // 1 atm as the units registry holds it
const std::vector<std::string> kSlotAir = {"NITROGEN", "OXYGEN", "ARGON"};
const std::vector<std::string> kSlotAirIds = {"N2", "O2", "AR"};  // their rows in the databank
const std::vector<double> kSlotAirFractions = {0.7803, 0.2099, 0.0098};

double kelvin_to_f(double k) { return k * 1.8 - 459.67; }

std::vector<double> phi_of(std::vector<double> lnphi) {
  for (double& l : lnphi) l = std::exp(l);
  return lnphi;
}

// The test's Reid chamber at its solution, SI units; the chamber list is the air, then the sample.
struct ReidChamber {
  double p = 0, vl = 0, mair = 0, beta = 0, v_liq = 0, v_vap = 0;
  std::vector<double> z, liq, vap, phi_liq, phi_vap;
};

// The pressure is sought within 20 % of near (psia), where the test's flash finds two phases.
ReidChamber reid_chamber_oracle(const std::vector<std::string>& sample, const std::vector<double>& x, double near) {
  const double t32 = 273.15, t100 = (100.0 + 459.67) / 1.8, atm = 101325.0;
  const double vig = 408.64105013383 * kM3MolPerFt3Lbmol;
  ReidChamber c;
  c.vl = oracle::PengRobinson(sample).compressibility(x, t32, atm, true) * oracle::kR * t32 / atm;
  c.mair = 4.0 * c.vl / vig;
  const double mtot = 1.0 + c.mair;
  std::vector<std::string> ids = kSlotAirIds;
  ids.insert(ids.end(), sample.begin(), sample.end());
  for (double y : kSlotAirFractions) c.z.push_back(y * c.mair / mtot);
  for (double xi : x) c.z.push_back(xi / mtot);
  const oracle::PengRobinson pr(ids);
  // The flashed contents' volume less the chamber's at pressure p.
  auto excess = [&](double p) {
    const oracle::Split s = oracle::flash(pr, c.z, t100, p);
    c.p = p, c.beta = s.v, c.liq = s.x, c.vap = s.y;
    c.v_liq = pr.compressibility(s.x, t100, p, true) * oracle::kR * t100 / p;
    c.v_vap = pr.compressibility(s.y, t100, p, false) * oracle::kR * t100 / p;
    return mtot * (s.v * c.v_vap + (1.0 - s.v) * c.v_liq) - 5.0 * c.vl;
  };
  double lo = std::log(0.8 * near * kPaPerPsi), hi = std::log(1.2 * near * kPaPerPsi);
  if (excess(std::exp(lo)) <= 0.0 || excess(std::exp(hi)) >= 0.0)
    throw std::runtime_error("the chamber's pressure lies more than 20 % from its estimate");
  for (int i = 0; i < 60; ++i) {
    const double mid = 0.5 * (lo + hi);
    (excess(std::exp(mid)) > 0.0 ? lo : hi) = mid;
  }
  excess(std::exp(0.5 * (lo + hi)));
  c.phi_liq = phi_of(pr.ln_phi(c.liq, t100, c.p, true));
  c.phi_vap = phi_of(pr.ln_phi(c.vap, t100, c.p, false));
  return c;
}

// The test's flash point (K) of liquid x at 1 atm with coefficients c and divisor d, and the
// vapour of the weighted liquid there.
struct FlashPoint {
  double t = 0;
  std::vector<double> y, phi_liq, phi_vap;
};

FlashPoint flash_point_oracle(const std::vector<std::string>& ids, const std::vector<double>& x,
                              const std::vector<double>& c, double d) {
  const oracle::PengRobinson pr(ids);
  const double p = kAtmPsia * kPaPerPsi;
  const std::size_t n = x.size();
  FlashPoint fp;
  // 1 - sum x_i c_i K_i / D at t, the vapour converged to the normalised weighted liquid.
  auto residual = [&](double t) {
    fp.t = t;
    fp.y = x;
    double sum = 0.0;
    for (int it = 0; it < 200; ++it) {
      const auto k = pr.k_values(x, fp.y, t, p);
      std::vector<double> w(n);
      sum = 0.0;
      for (std::size_t i = 0; i < n; ++i) sum += w[i] = x[i] * c[i] * k[i] / d;
      double change = 0.0;
      for (std::size_t i = 0; i < n; ++i)
        change = std::max(change, std::fabs(w[i] / sum - fp.y[i])), fp.y[i] = w[i] / sum;
      if (change < 1e-14) break;
    }
    return 1.0 - sum;
  };
  double lo = 150.0, hi = 450.0;
  for (int i = 0; i < 80; ++i) {
    const double mid = 0.5 * (lo + hi);
    (residual(mid) > 0.0 ? lo : hi) = mid;
  }
  residual(0.5 * (lo + hi));
  fp.phi_liq = phi_of(pr.ln_phi(x, fp.t, p, true));
  fp.phi_vap = phi_of(pr.ln_phi(fp.y, fp.t, p, false));
  return fp;
}

class AnalyzerSlotsSolved : public HostFixture {};

struct SlotsCase {
  const char* file;                // analyzer/anlzr_cases/<file>.CFG
  std::vector<std::string> comps;  // the stream's, in its order
  std::vector<double> x;
  double divisor;    // the flash point's D, held
  double rvp_shift;  // Reid vapour pressure unit: psia less this
  double near;       // the chamber's pressure (psia) within 20 %
};

TEST_F(AnalyzerSlotsSolved, ReidVapourPressureAndFlashPointEqualTheTestsOwn) {
  const SlotsCase cases[] = {
      {"RVPFP1", {"NPENTANE", "NHEXANE"}, {0.6, 0.4}, 1.0, 0.0, 25.0},
      {"RVPC5", {"NPENTANE"}, {1.0}, 0.8, kAtmPsia, 28.0},
  };
  for (const SlotsCase& sc : cases) {
    SCOPED_TRACE(sc.file);
    std::vector<std::string> host_comps = sc.comps;
    host_comps.insert(host_comps.end(), kSlotAir.begin(), kSlotAir.end());
    start_harness_host(host_comps);
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(
        kit::make({"ANLZR", sc.file, std::string(QRORB_TEST_DATA_DIR) + "/analyzer/anlzr_cases", {}}, errors));
    ASSERT_EQ(errors, 0) << messages();
    auto stacked = sheet.stack({&m});
    std::vector<double> x = stacked.x;
    std::map<std::string, std::size_t> at;
    for (std::size_t v = 0; v < m.labels.size(); ++v) at[m.labels[v]] = v;
    auto set = [&](const std::string& label, double value) { x[at.at(label)] = value; };
    auto solved = [&](const std::string& label) { return x[at.at(label)]; };
    auto k = [](const std::string& name, std::size_t i) { return name + "(" + std::to_string(i + 1) + ")"; };

    // The stream and the analyzer's state.
    // Every value away from 0, so that the pattern the flowsheet probes at the start misses no
    // entry (an enthalpy difference of 0 would hide a phase fraction's).
    std::fill(x.begin(), x.end(), 0.5);
    set("IN1.FLOW", 100.0), set("IN1.T", 100.0), set("IN1.P", 50.0), set("AN.T", 100.0), set("AN.P", 50.0);
    set("IN1.H", -75.0), set("AN.H", -74.0), set("IN1.V", 2.0), set("AN.V", 2.0), set("RVP1.H", -60.0);
    set("RVP1.V.H", -10.0), set("RVP1.L.H", -70.0);
    for (std::size_t i = 0; i < sc.comps.size(); ++i) set("IN1.X(" + sc.comps[i] + ")", sc.x[i]);

    // The Reid chamber started a little off the test's own solution.
    const ReidChamber ch = reid_chamber_oracle(sc.comps, sc.x, sc.near);
    const double vl = ch.vl / kM3MolPerFt3Lbmol, mtot = 1.0 + ch.mair, p = 0.99 * ch.p / kPaPerPsi;
    const double beta = 1.05 * ch.beta;
    set("RVP1.VL", vl), set("RVP1.VA", 4.0 * vl), set("RVP1.MAIR", ch.mair), set("RVP1.VC", 5.0 * vl);
    set("RVP1.MTOT", mtot), set("RVP1.T", 100.0), set("RVP1.P", p), set("RVP1.RVP", p - sc.rvp_shift);
    set("RVP1.V", 5.0 * vl / mtot), set("RVP1.VFRAC", beta);
    set("RVP1.V.MOLE", beta * mtot), set("RVP1.L.MOLE", (1.0 - beta) * mtot);
    for (const char* side : {"RVP1.V.", "RVP1.L."}) {
      const bool vap = side[5] == 'V';
      set(std::string(side) + "T", 100.0), set(std::string(side) + "P", p);
      set(std::string(side) + "V", (vap ? ch.v_vap : ch.v_liq) / kM3MolPerFt3Lbmol);
      set(std::string(side) + "SUM", 1.0);
      for (std::size_t i = 0; i < ch.z.size(); ++i) {
        set(k(std::string(side) + "Y", i), vap ? ch.vap[i] : ch.liq[i]);
        set(k(std::string(side) + "PHI", i), vap ? ch.phi_vap[i] : ch.phi_liq[i]);
      }
    }
    for (std::size_t i = 0; i < ch.z.size(); ++i) set(k("RVP1.Z", i), ch.z[i]);

    // The flash-point slot started 5 degrees off the test's own flash point.
    std::vector<kit::Int> ids(sc.comps.size());
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<kit::Int>(i + 1);
    std::vector<double> mw(ids.size());
    const kit::Int n = static_cast<kit::Int>(ids.size());
    kit::Int err = 0;
    KAV_COMPMW(&n, ids.data(), mw.data(), &err);
    ASSERT_EQ(err, 0);
    const FlashPoint fp = flash_point_oracle(sc.comps, sc.x, mw, sc.divisor);
    set("FP1.D", sc.divisor), set("FP1.T", kelvin_to_f(fp.t) + 5.0), set("FP1.P", kAtmPsia);
    for (std::size_t i = 0; i < sc.x.size(); ++i) {
      set(k("FP1.Y", i), fp.y[i]), set(k("FP1.Q", i), fp.y[i] / sc.x[i]);
      set(k("FP1.VPHI", i), fp.phi_vap[i]), set(k("FP1.LPHI", i), fp.phi_liq[i]);
    }

    for (std::size_t v = 0; v < m.labels.size(); ++v) {
      const std::string& l = m.labels[v];
      stacked.system.fixed[v] = l.rfind("IN1.", 0) == 0 || l == "DELT" || l == "DELP" || l == "FP1.D";
    }
    const host::NewtonResult r = host::solve_newton(stacked.system, x);
    ASSERT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;

    const double p_psia = ch.p / kPaPerPsi;
    EXPECT_NEAR(solved("RVP1.P"), p_psia, 2e-5 * p_psia);
    EXPECT_NEAR(solved("RVP1.RVP"), p_psia - sc.rvp_shift, 2e-5 * p_psia);
    EXPECT_NEAR(solved("RVP1.VL"), vl, 2e-5 * vl);
    EXPECT_NEAR(solved("FP1.T"), kelvin_to_f(fp.t), 1e-4);
    // Pure n-pentane: its partial pressure in the chamber's vapour is its published Reid vapour
    // pressure, 15.6 psi, within 3 %. The chamber's own gauge pressure is some 11 % lower: the
    // liquid takes up about an eighth of the air under the equation of state.
    if (sc.comps.size() == 1) {
      EXPECT_NEAR(solved("RVP1.P") * solved("RVP1.V.Y(4)"), 15.6, 0.03 * 15.6);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
