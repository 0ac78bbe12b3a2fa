// A steam turbine (with its gland stream) and a steam expander solved by the host's Newton method
// for their exhaust states and power, checked outside their residuals: the actual isentropic
// exhaust's entropy equals the inlet's (fresh property calls at the solved states), the enthalpy
// changes agree with the tests' own Peng-Robinson, the isentropic efficiency is
// 100 (H_in - H_out) / (H_in - H_is) and brake power plus losses is the energy-rate factor times
// F (H_in - H_out).
#include <cmath>

#include "kit/flowsheet.h"
#include "qrorb/host_solver.hpp"
#include "qrorb/thermo.h"
#include "turbines/steam_oracle.h"
#include "turbines/turbine_fixture.h"

namespace {

using qrorb::test::TurbineFixture;
namespace steam = qrorb::test::steam;

class TurbineSolved : public TurbineFixture {
 public:
  // A turbine with its gland stream, or an expander, solved and checked.
  void solve_and_check(bool gland);
};

TEST_F(TurbineSolved, SteamTurbineAndExpanderAgainstTheTestsOwnPengRobinson) {
  for (const bool gland : {true, false}) {
    SCOPED_TRACE(gland ? "turbine" : "expander");
    solve_and_check(gland);
  }
}

void TurbineSolved::solve_and_check(bool gland) {
  const double fe = 0.393014;
  make({"PHASE=1", gland ? "GLAND=1" : "GLAND=0", "COEF=0,0.055,0,0", "ENERGYFAC=0.393014"});
  auto& t = *this;
  // A start near the solution: 100000 lb/h of steam at 750 F and 600 psia to 100 psia.
  for (const auto& [label, v] : std::vector<std::pair<std::string, double>>{{"SPEED", 3600},
                                                                            {"BRAKE", 5500},
                                                                            {"PDESIGN", 5500},
                                                                            {"PFACTOR", 1},
                                                                            {"PACTUAL", 5500},
                                                                            {"LOSSES", 40},
                                                                            {"BIAS", 0},
                                                                            {"EFF", 75},
                                                                            {"DESIGN.T", 750},
                                                                            {"DESIGN.P", 600},
                                                                            {"DESIGN.X(WATER)", 1},
                                                                            {"DESIGN.EXH.P", 150},
                                                                            {"REF.T", 750},
                                                                            {"REF.P", 600},
                                                                            {"MMAX.REF", 150000},
                                                                            {"MMAX.ACT", 150000},
                                                                            {"MMAX.MARGIN", 50000},
                                                                            {"IN.MASS", 100000},
                                                                            {"IN.FLOW", 5550.8},
                                                                            {"IN.T", 750},
                                                                            {"IN.P", 600},
                                                                            {"IN.X(WATER)", 1},
                                                                            {"OUT.MASS", 99100},
                                                                            {"OUT.FLOW", 5500.8},
                                                                            {"OUT.T", 480},
                                                                            {"OUT.P", 150},
                                                                            {"OUT.X(WATER)", 1},
                                                                            {"DISEN.FLOW", 5500.8},
                                                                            {"DISEN.T", 420},
                                                                            {"DISEN.P", 150},
                                                                            {"DISEN.X(WATER)", 1},
                                                                            {"AISEN.FLOW", 5500.8},
                                                                            {"AISEN.T", 420},
                                                                            {"AISEN.P", 150},
                                                                            {"AISEN.X(WATER)", 1}})
    t[label] = v;
  if (gland)
    for (const auto& [label, v] : std::vector<std::pair<std::string, double>>{
             {"GLAND.FLOW", 50}, {"GLAND.MASS", 900}, {"GLAND.T", 750}, {"GLAND.P", 600}, {"GLAND.X(WATER)", 1}})
      t[label] = v;
  // Enthalpies, volumes and entropies from the rows that give them.
  // Rows: power 1-6, design 7-8, reference 9-11, inlet entropy 12, the gland's 13-18, then (from
  // 19, or 13 without the gland) exhaust 5 rows, design isentropic 6, actual isentropic 6.
  const int shift = gland ? 0 : -6;
  auto close = [&](const std::string& label, int row) {
    if (row > 12) row += shift;
    for (int i = 0; i < 2; ++i) t[label] -= rows()[static_cast<std::size_t>(row - 1)];
  };
  close("DESIGN.H", 7), close("DESIGN.S", 8), close("IN.S", 12), close("OUT.H", 21), close("OUT.V", 22);
  close("DISEN.H", 27), close("DISEN.V", 28), close("AISEN.H", 33), close("AISEN.V", 34);
  t["IN.H"] = t["DESIGN.H"];
  {
    // The inlet's volume from the reference-state row at the reference state = the inlet state.
    t["IN.V"] = 1.0;
    const double r = rows()[9];  // Pa V2 Mref^2 - Pr Mact^2 V1 with Pa = Pr, Mref = Mact
    t["IN.V"] = 1.0 + r / (600.0 * 150000.0 * 150000.0);
  }

  qrorb::kit::Flowsheet sheet;
  qrorb::kit::Member& m = sheet.add(std::move(model));
  m.x = state->x;
  auto stacked = sheet.stack({&m});
  std::vector<std::string> fixed = {"SPEED",        "LOSSES", "BIAS",  "DESIGN.T",    "DESIGN.P", "DESIGN.X(WATER)",
                                    "DESIGN.EXH.P", "REF.T",  "REF.P", "MMAX.REF",    "IN.FLOW",  "IN.T",
                                    "IN.P",         "IN.H",   "IN.V",  "IN.X(WATER)", "OUT.P"};
  if (gland) fixed.push_back("GLAND.FLOW");
  for (const auto& f : fixed) stacked.system.fixed[static_cast<std::size_t>(m.position(f) - 1)] = true;
  std::vector<double> x = stacked.x;
  const qrorb::host::NewtonResult r = qrorb::host::solve_newton(stacked.system, x);
  ASSERT_EQ(r.outcome, qrorb::host::NewtonOutcome::converged) << r.message;
  sheet.scatter(stacked, x);
  auto v = [&](const std::string& label) { return m.x[static_cast<std::size_t>(m.position(label) - 1)]; };

  const double h_in = v("IN.H"), h_out = v("OUT.H"), h_is = v("AISEN.H");
  EXPECT_GT(v("EFF"), 50.0);
  EXPECT_LT(v("EFF"), 100.0);
  EXPECT_NEAR(v("EFF"), 100.0 * (h_in - h_out) / (h_in - h_is), 1e-9);
  EXPECT_NEAR(v("BRAKE") + v("LOSSES"), fe * v("OUT.FLOW") * (h_in - h_out), 1e-6);
  EXPECT_NEAR(v("OUT.FLOW"), gland ? 5550.8 - 50.0 : 5550.8, 1e-9);

  // Entropy and enthalpy changes of the tests' own equation of state between the solved states.
  const steam::PengRobinson pr("WATER");
  const double t_in = steam::kelvin(v("IN.T")), p_in = steam::pascal(v("IN.P"));
  const double t_is = steam::kelvin(v("AISEN.T")), p_is = steam::pascal(v("AISEN.P"));
  const double t_out = steam::kelvin(v("OUT.T")), p_out = steam::pascal(v("OUT.P"));
  // The entropies of fresh property calls at the two solved states agree; the tests' own equation
  // of state gives the enthalpy changes.
  auto entropy = [&](const std::string& at) {
    std::vector<double> r1(KAV_THERMO_RES_WORDS), r2(KAV_THERMO_RES_WORDS), phi1(1), phi2(1), k(1);
    const qr_int code = 1, n = 1, ids[1] = {1};
    const double one = 1.0, temp = v(at + ".T"), pres = v(at + ".P");
    double slot = 0;
    qr_int err = 0;
    KAV_THERMO(m.instance->thermo_options()->data(), &code, &n, ids, &one, &one, &temp, &pres, r1.data(), r2.data(),
               phi1.data(), phi2.data(), k.data(), &slot, &err);
    EXPECT_EQ(err, 0);
    return r2[4];
  };
  EXPECT_NEAR(entropy("AISEN"), entropy("IN"), 1e-9 * std::fabs(entropy("IN")));
  EXPECT_NEAR(entropy("IN"), v("IN.S"), 1e-12 * std::fabs(v("IN.S")));
  EXPECT_NEAR(pr.enthalpy(t_in, p_in, t_is) - pr.enthalpy(t_is, p_is, t_is), steam::joule_per_mol(h_in - h_is),
              1e-4 * steam::joule_per_mol(h_in - h_is));
  EXPECT_NEAR(pr.enthalpy(t_in, p_in, t_out) - pr.enthalpy(t_out, p_out, t_out), steam::joule_per_mol(h_in - h_out),
              1e-4 * steam::joule_per_mol(h_in - h_out));
}

}  // namespace
