// The example's pump solved by the host's Newton method, then checked outside its residuals: the
// hydraulic power from the pressure rise and the inlet volume of the tests' own Peng-Robinson
// liquid root, the power relations of the percent form, the enthalpy rise, the curves by hand at
// the solved flow and the available suction head from the flash pressure.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "drives/pump_example.h"
#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/option_words.h"
#include "qrorb/units.h"
#include "support/held_solve.h"
#include "support/instance_harness.h"

namespace {

namespace ex = qrorb::test::pump_example;
using qrorb::kit::Member;

// Peng-Robinson (1976) for n-hexane with the databank's constants (Tc 507.6 K, Pc 30.25 bar, omega
// 0.300, the ideal-gas heat capacity -4.413 + 0.582 T - 3.119e-4 T^2 + 6.494e-8 T^3 J/mol K, the
// enthalpy of formation -166.92 kJ/mol at 298.15 K) and the gas constant 8314.39 J/kmol K: the
// liquid root's molar volume and enthalpy at T (F) and P (psia), in the host's units through the
// units registry.
struct Liquid {
  double v, h;  // ft3/lbmol, Btu/lbmol
};

double registry(double value, const char* from, const char* to) {
  qr_int f = 0, t = 0, err = 0;
  KAV_EUCINDEX(from, &f, &err, static_cast<qr_len>(std::string(from).size()));
  KAV_EUCINDEX(to, &t, &err, static_cast<qr_len>(std::string(to).size()));
  double out = 0.0;
  KAV_EUCX(&f, &t, &value, &out, &err);
  EXPECT_EQ(err, 0);
  return out;
}

Liquid pr_liquid(double t_f, double p_psia) {
  const double r = 8314.39, tc = 507.6, pc = 30.25e5, w = 0.300;
  const double t = (t_f + 459.67) / 1.8, p = p_psia * 6894.757293168361;
  const double kappa = 0.37464 + 1.54226 * w - 0.26992 * w * w;
  const double ac = 0.45724 * r * r * tc * tc / pc, b = 0.07780 * r * tc / pc;
  const double s = 1.0 + kappa * (1.0 - std::sqrt(t / tc));
  const double a = ac * s * s, dadt = -ac * kappa * s / std::sqrt(t * tc);
  const double A = a * p / (r * r * t * t), B = b * p / (r * t);
  // Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3) = 0: the smallest root above B, by
  // Newton's method from just above B (the cubic rises through the liquid root there).
  auto g = [&](double z) { return ((z - (1 - B)) * z + (A - 3 * B * B - 2 * B)) * z - (A * B - B * B - B * B * B); };
  auto dg = [&](double z) { return (3 * z - 2 * (1 - B)) * z + (A - 3 * B * B - 2 * B); };
  double z = B * 1.0001;
  for (int i = 0; i < 100; ++i) z -= g(z) / dg(z);
  const double sq2 = std::sqrt(2.0);
  const double dep = r * t * (z - 1) +
                     (t * dadt - a) / (2 * sq2 * b) * std::log((z + (1 + sq2) * B) / (z + (1 - sq2) * B));
  const double cp[4] = {-4.413e3, 0.582e3, -3.119e-4 * 1e3, 6.494e-8 * 1e3};
  auto cp_int = [&](double x) { return x * (cp[0] + x * (cp[1] / 2 + x * (cp[2] / 3 + x * cp[3] / 4))); };
  const double h_ig = -166.92e6 + cp_int(t) - cp_int(298.15);
  return {registry(z * r * t / p, "m3/kmol", "ft3/lbmol"), registry(h_ig + dep, "J/kmol", "Btu/lbmol")};
}
double pr_liquid_volume(double t_f, double p_psia) { return pr_liquid(t_f, p_psia).v; }

class SolvedPump : public qrorb::test::HostFixture {
 protected:
  // The example's pump with the words given over its own, solved from its start at the bubble
  // point of the suction flash, with the further labels held.
  void solve(const std::vector<std::string>& words, const std::vector<std::pair<std::string, double>>& values,
             std::vector<std::string> more_fixed = {}) {
    // The example's start by label, then the variant's instance started from it.
    std::map<std::string, double> start;
    {
      qrorb::test::HarnessConfig base = qrorb::test::word_config("example", "PUMP", "P1", {"NHEXANE"}, {},
                                                                 ex::words());
      base.states = ex::kStates;
      auto b = qrorb::test::configure(base);
      const auto labels = b.instance->labels();
      for (std::size_t i = 0; i < labels.size(); ++i) start[labels[i]] = b.states.front().x[i];
    }
    qrorb::test::HarnessConfig hc = qrorb::test::word_config("solved", "PUMP", "P1", {"NHEXANE"}, ex::words(), words);
    auto c = qrorb::test::configure(hc);
    ASSERT_EQ(c.errors, 0);
    m_ = &sheet_.add(std::move(c.instance));
    for (std::size_t i = 0; i < m_->labels.size(); ++i) m_->x[i] = start[m_->labels[i]];
    at("SUCTION.FLASH.VFRAC") = 0.0;
    // The host's inlet: its molar volume and enthalpy from the tests' own liquid root.
    at("IN.V") = pr_liquid(at("IN.T"), at("IN.P")).v;
    at("IN.H") = pr_liquid(at("IN.T"), at("IN.P")).h;
    for (const auto& [label, v] : values) at(label) = v;
    auto fixed = ex::fixed();
    fixed.insert(fixed.end(), more_fixed.begin(), more_fixed.end());
    const qrorb::host::NewtonResult r = qrorb::test::solve_held(sheet_, *m_, fixed);
    ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  }
  double& at(const std::string& label) {
    const auto p = m_->position(label);
    EXPECT_GT(p, 0) << label;
    return m_->x[static_cast<std::size_t>(std::max<qrorb::kit::Int>(p, 1) - 1)];
  }

  qrorb::kit::Flowsheet sheet_;
  Member* m_ = nullptr;
};

// The Hermite cubic of the efficiency table on the interval holding x (knots 10 apart).
double efficiency_by_hand(double x) {
  const double q[5] = {0, 10, 20, 30, 40}, f[5] = {0, 45, 65, 72, 68}, d[5] = {5.5, 3, 1.4, 0.15, -0.7};
  int k = 0;
  while (k < 3 && x > q[k + 1]) ++k;
  const double h = q[k + 1] - q[k], t = (x - q[k]) / h;
  const double h00 = 2 * t * t * t - 3 * t * t + 1, h10 = t * t * t - 2 * t * t + t, h01 = -2 * t * t * t + 3 * t * t,
               h11 = t * t * t - t * t;
  return h00 * f[k] + h10 * h * d[k] + h01 * f[k + 1] + h11 * h * d[k + 1];
}

TEST_F(SolvedPump, PowersCurvesAndSuctionHeadOutsideTheResiduals) {
  solve({}, {});
  const double flow = at("IN.FLOW"), dp = at("DP"), q = at("IN.VOLU");
  // Inlet volumetric flow (m3/h) from the tests' own liquid root, and the hydraulic power from it;
  // the outlet's molar volume, from the property system, agrees with the same root.
  const double v_own = pr_liquid_volume(at("IN.T"), at("IN.P"));
  EXPECT_NEAR(at("OUT.V"), pr_liquid_volume(at("OUT.T"), at("OUT.P")), 1e-8 * at("OUT.V"));
  EXPECT_NEAR(q, flow * v_own * ex::kVolf, 1e-8 * q);
  EXPECT_NEAR(at("HYD_POWER"), ex::kPressf * dp * flow * v_own * ex::kVolf, 1e-8 * at("HYD_POWER"));
  EXPECT_NEAR(dp, 145.038 - 14.5038, 1e-9);
  // Percent form: shaft = drive x drive efficiency / 100, hydraulic = shaft x efficiency / 100.
  EXPECT_NEAR(at("SHAFT_POWER"), 0.01 * at("DRIVE_POWER") * 95.0, 1e-12);
  EXPECT_NEAR(at("HYD_POWER"), 0.01 * at("EFF") * at("SHAFT_POWER"), 1e-12);
  // Head power, and the shaft power going into the liquid's enthalpy.
  EXPECT_NEAR(at("HYD_POWER"), at("OUT.MASS") * at("HEAD") * ex::kHeadf, 1e-10);
  EXPECT_NEAR(at("OUT.MASS"), flow * 86.17716 * ex::kMassf, 1e-6);
  EXPECT_NEAR((at("OUT.H") - at("IN.H")) * flow * ex::kEnthf, at("SHAFT_POWER"), 1e-9);
  // The outlet temperature at which the tests' own enthalpy has risen by shaft power over flow.
  const double rise = at("SHAFT_POWER") / (flow * ex::kEnthf), h_in = pr_liquid(at("IN.T"), at("IN.P")).h;
  double t_out = at("IN.T");
  for (int i = 0; i < 50; ++i) {
    const double d = 1e-4, h = pr_liquid(t_out, at("OUT.P")).h;
    t_out -= (h - h_in - rise) / ((pr_liquid(t_out + d, at("OUT.P")).h - h) / d);
  }
  EXPECT_NEAR(at("OUT.T"), t_out, 1e-8 * (t_out + 459.67));
  EXPECT_GT(at("OUT.T"), at("IN.T"));
  // The curves at the flow referred to the reference speed: head (2900/2950)^2 c(q 2950/2900),
  // c = 160 - 0.05 x^2; the efficiency's exponent 0 leaves the spline's value.
  const double n = 2900, nref = 2950, xr = q * nref / n;
  EXPECT_NEAR(at("HEAD"), (n / nref) * (n / nref) * (160 - 0.05 * xr * xr), 1e-9);
  EXPECT_NEAR(at("EFF"), efficiency_by_hand(xr), 1e-9);
  // Available suction head: (inlet pressure - flash pressure) x molar volume / molecular weight;
  // the flash pressure at the bubble point is n-hexane's vapour pressure at 25 C (about 20 kPa).
  const double psuc = at("SUCTION.P");
  EXPECT_NEAR(at("NPSHA"), (at("IN.P") - psuc) * at("IN.V") / at("MW"), 1e-12);
  EXPECT_NEAR(psuc * 6.894757293168361, 20.2, 0.6);
  // The suction flash ran at property level 4; the instance's options are back at level 2.
  EXPECT_EQ((*m_->instance->thermo_options())[THERMO_OPT_LEVEL - 1], 2);
}

TEST_F(SolvedPump, PercentFormWithFixedEfficiencies) {
  // Without an efficiency curve the efficiency is held: 80 % pump, 90 % drive.
  solve({"EFFFORM=0"}, {{"EFF", 80.0}, {"DRIVE_EFF", 90.0}}, {"EFF"});
  EXPECT_NEAR(at("SHAFT_POWER"), 0.9 * at("DRIVE_POWER"), 1e-12);
  EXPECT_NEAR(at("HYD_POWER"), 0.8 * at("SHAFT_POWER"), 1e-12);
}

// The fraction form's power relations, solved at a 70 % pump on a 95 % drive. By default the
// efficiencies are losses: the liquid takes 0.7 of the shaft power, the shaft 0.95 of the drive's,
// so the enthalpy rises by more than the hydraulic power (its entropy rises). POWERFLAG=1 writes
// the relations the other way round, which the model offers too: the shaft power is then 0.7 of
// the hydraulic power, and the instance's limits flag the efficiencies below 1 (a host's physical
// check prints them).
class SolvedFractionPump : public SolvedPump {
 protected:
  void power_relations(const std::vector<std::string>& words, bool loss) {
    solve(words, {{"EFF", 0.7}, {"DRIVE_EFF", 0.95}}, {"EFF"});
    const double drive = at("DRIVE_POWER"), shaft = at("SHAFT_POWER"), hyd = at("HYD_POWER");
    EXPECT_GT(hyd, 0.0);
    if (loss) {
      EXPECT_NEAR(shaft, 0.95 * drive, 1e-12 * drive);
      EXPECT_NEAR(hyd, 0.7 * shaft, 1e-12 * shaft);
    } else {
      EXPECT_NEAR(drive, 0.95 * shaft, 1e-12 * shaft);
      EXPECT_NEAR(shaft, 0.7 * hyd, 1e-12 * hyd);
    }
    // The liquid's enthalpy rises by the shaft power over the flow, against the hydraulic power
    // v dP by hand.
    const double rise = (at("OUT.H") - at("IN.H")) * at("IN.FLOW") * ex::kEnthf;
    EXPECT_NEAR(rise, shaft, 1e-9 * shaft);
    EXPECT_NEAR(hyd, ex::kPressf * at("DP") * at("IN.FLOW") * at("IN.V") * ex::kVolf, 1e-8 * hyd);
    EXPECT_EQ(rise > hyd, loss);
    // The limits the instance declares on its efficiencies, at the solved state, as a host prints
    // them.
    std::vector<std::string> outside;
    for (const auto& l : m_->instance->limits()) {
      const double v = m_->x[static_cast<std::size_t>(l.position - 1)];
      if (v >= l.low && v <= l.high) continue;
      outside.push_back(l.rule);
    }
    const std::vector<std::string> inverse = {
        "with POWERFLAG=1 SHAFT_POWER = EFF x HYD_POWER: EFF below 1 puts SHAFT_POWER below HYD_POWER",
        "with POWERFLAG=1 DRIVE_POWER = DRIVE_EFF x SHAFT_POWER: DRIVE_EFF below 1 puts DRIVE_POWER below "
        "SHAFT_POWER"};
    EXPECT_EQ(outside, loss ? std::vector<std::string>{} : inverse);
  }
};

TEST_F(SolvedFractionPump, DefaultTakesTheEfficienciesAsLosses) { power_relations({"FORM=1", "EFFFORM=0"}, true); }
TEST_F(SolvedFractionPump, PowerFlag0TheSame) { power_relations({"FORM=1", "POWERFLAG=0", "EFFFORM=0"}, true); }
TEST_F(SolvedFractionPump, PowerFlag1TheOtherWayRound) {
  power_relations({"FORM=1", "POWERFLAG=1", "EFFFORM=0"}, false);
}

}  // namespace
