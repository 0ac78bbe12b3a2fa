// Compressibility factors and densities of solved analyzer cases against the tests' own
// Peng-Robinson (flash/pr_oracle.h: the databank's critical constants, all binary parameters
// zero): a liquid, and a two-phase natural gas, flashed here by successive substitution, with
// its vapour and liquid slots. Each case is solved through the host's Newton method with the
// stream and the condition changes held; the checks read the solved variables only.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flash/pr_oracle.h"
#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// The library's unit registry rounds its factors (its psia is 1.8e-6 off the exact pascals), so
// the values here agree with the solved ones to a few parts in 1e5 at best.
constexpr double kPrRel = 2e-5;
constexpr double kPrRankine = 1.8, kPrPaPerPsia = 6894.757293168361, kPrKgM3PerLbFt3 = 16.018463373960142;
// The library's gas constant, J/kmol K: the compressibility rows are P V = Z R T with it.
constexpr double kPrR = 8314.39;
double pr_kelvin(double f) { return (f - 32.0) / kPrRankine + 273.15; }

// A phase's density in lb/ft3 from its compressibility factor at T (F) and P (psia).
double pr_density(double z, double mw, double tf, double psia) {
  return mw * psia * kPrPaPerPsia / (z * kPrR * pr_kelvin(tf)) / kPrKgM3PerLbFt3;
}

double pr_mixture_mw(const std::vector<double>& mw, const std::vector<double>& x) {
  double m = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) m += x[i] * mw[i];
  return m;
}

class AnalyzerAgainstPengRobinson : public HostFixture {
 protected:
  // Solves configuration `name` of tests/analyzer/anlzr_cases from the given starting values
  // (every other variable at 0.5), the stream at (flow 100, tf, psia, x) and DELT = DELP = 0
  // held; the solved variables by label.
  std::map<std::string, double> solve(const std::vector<std::string>& components, const std::string& name, double tf,
                                      double psia, const std::vector<double>& x,
                                      const std::map<std::string, double>& start) {
    start_harness_host(components);
    kit::Int errors = 0;
    kit::Flowsheet sheet;
    kit::Member& m = sheet.add(
        kit::make({"ANLZR", name, std::string(QRORB_TEST_DATA_DIR) + "/analyzer/anlzr_cases", {}}, errors));
    EXPECT_EQ(errors, 0);
    auto stacked = sheet.stack({&m});
    std::vector<double> v(stacked.x.size(), 0.5);
    std::map<std::string, std::size_t> at;
    for (std::size_t k = 0; k < m.labels.size(); ++k) at[m.labels[k]] = k;
    std::map<std::string, double> given = start;
    given["IN1.FLOW"] = 100.0, given["IN1.T"] = tf, given["IN1.P"] = psia, given["DELT"] = 0.0, given["DELP"] = 0.0;
    given["AN.T"] = tf, given["AN.P"] = psia;
    for (std::size_t i = 0; i < components.size(); ++i) given["IN1.X(" + components[i] + ")"] = x[i];
    for (const auto& [label, value] : given) v[at.at(label)] = value;
    for (std::size_t k = 0; k < m.labels.size(); ++k) {
      const std::string& l = m.labels[k];
      stacked.system.fixed[k] = l.rfind("IN1.", 0) == 0 || l == "DELT" || l == "DELP";
    }
    const host::NewtonResult r = host::solve_newton(stacked.system, v);
    EXPECT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
    std::map<std::string, double> solved;
    for (const auto& [label, k] : at) solved[label] = v[k];
    return solved;
  }
};

// n-hexane to n-octane at 100 F and 50 psia: the liquid root.
TEST_F(AnalyzerAgainstPengRobinson, LiquidCompressibilityAndDensity) {
  const std::vector<std::string> comps = {"NHEXANE", "NHEPTANE", "NOCTANE"};
  const std::vector<double> x = {0.3, 0.3, 0.4}, mw = {86.177, 100.204, 114.231};
  const double tf = 100.0, psia = 50.0;
  auto s = solve(comps, "LIQD", tf, psia, x, {{"MW", 100.0}, {"AN.V", 2.5}, {"DENS(S)", 40.0}, {"ZFAC", 0.01}});
  const oracle::PengRobinson pr(comps);
  const double z = pr.compressibility(x, pr_kelvin(tf), psia * kPrPaPerPsia, true);
  EXPECT_NEAR(s["ZFAC"], z, kPrRel * z);
  const double rho = pr_density(z, pr_mixture_mw(mw, x), tf, psia);
  EXPECT_NEAR(s["DENS(S)"], rho, kPrRel * rho);
}

// The natural gas at 40 F and 600 psia in two phases: the split, each phase's root and density,
// and the stream's molar volume as the phases' sum.
TEST_F(AnalyzerAgainstPengRobinson, NaturalGasPhasesCompressibilityAndDensities) {
  const std::vector<std::string> comps = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"};
  const std::vector<double> z = {0.7, 0.1, 0.06, 0.04, 0.05, 0.05},
                            mw = {16.043, 30.069, 44.096, 58.122, 72.149, 86.177};
  const double tf = 40.0, psia = 600.0, tk = pr_kelvin(tf), pa = psia * kPrPaPerPsia;
  const oracle::PengRobinson pr(comps);
  const oracle::Split split = oracle::flash(pr, z, tk, pa);
  ASSERT_GT(split.v, 0.1);
  ASSERT_LT(split.v, 0.9);
  // A start off the split: rough fractions and phase properties, the compositions moved a tenth
  // of the way to equal ones, unit vapour fugacity coefficients.
  std::map<std::string, double> start = {{"MW", 25.0},           {"AN.V", 5.0},
                                         {"AN.H", -40.0},        {"DENS(S)", 5.0},
                                         {"ZFAC", 0.8},          {"FLASH.VFRAC", 0.7},
                                         {"FLASH.VMOLE", 70.0},  {"FLASH.LMOLE", 30.0},
                                         {"FLASH.VTEMP", tf},    {"FLASH.LTEMP", tf},
                                         {"FLASH.VPRES", psia},  {"FLASH.LPRES", psia},
                                         {"FLASH.VENTH", -20.0}, {"FLASH.LENTH", -90.0},
                                         {"FLASH.VMVOL", 8.0},   {"FLASH.LMVOL", 2.0},
                                         {"FLASH.VSUM", 1.0},    {"FLASH.LSUM", 1.0},
                                         {"MW_V", 20.0},         {"Z_V", 0.85},
                                         {"MW_L", 60.0},         {"Z_L", 0.2}};
  for (std::size_t i = 0; i < z.size(); ++i) {
    const std::string k = "(" + std::to_string(i + 1) + ")";
    start["FLASH.VCOMP" + k] = split.y[i] * 0.9 + 0.1 / 6.0;
    start["FLASH.LCOMP" + k] = split.x[i] * 0.9 + 0.1 / 6.0;
    start["FLASH.VFUGC" + k] = 1.0;
    start["FLASH.LFUGC" + k] = split.k[i];
  }
  auto s = solve(comps, "GASD", tf, psia, z, start);
  ASSERT_NEAR(s["FLASH.VFRAC"], split.v, 1e-6);
  const double zv = pr.compressibility(split.y, tk, pa, false), zl = pr.compressibility(split.x, tk, pa, true);
  const double mv = pr_mixture_mw(mw, split.y), ml = pr_mixture_mw(mw, split.x);
  struct Case {
    const char* what;
    double solved, want;
  };
  const double molar = (split.v * zv + (1.0 - split.v) * zl) * kPrR * tk / pa;  // m3/kmol
  const Case cases[] = {
      {"vapour Z", s["Z_V"], zv},
      {"liquid Z", s["Z_L"], zl},
      {"stream Z", s["ZFAC"], split.v * zv + (1.0 - split.v) * zl},
      {"vapour density", s["MW_V"] / s["FLASH.VMVOL"], pr_density(zv, mv, tf, psia)},
      {"liquid density", s["MW_L"] / s["FLASH.LMVOL"], pr_density(zl, ml, tf, psia)},
      {"stream density", s["DENS(S)"], pr_mixture_mw(mw, z) / molar / kPrKgM3PerLbFt3},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.solved, c.want, kPrRel * c.want) << c.what;
}

}  // namespace
}  // namespace qrorb::test
