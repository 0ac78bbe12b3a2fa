// The component mapper's rows against values computed by hand: a lump of n-pentane and n-hexane
// solved (outlet masses add up to the inlet mass, the lump's MW the mole-fraction sum of published
// weights, its SG their mass-weighted harmonic mean, its atoms the formula counts), an outlet
// component fed by nothing, the apparent heat against the tests' own Peng-Robinson, skew multipliers on the straight lines through the knots, and the
// host counts that cannot be evaluated.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "exchangers/pr_mixture_oracle.h"
#include "kit/families.h"
#include "kit/flowsheet.h"
#include "qrorb/host.hpp"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

class CmapRowsTest : public HostFixture {};

constexpr double kMwPentane = 72.150, kMwHexane = 86.177;

std::unique_ptr<kit::Instance> mapper(const std::vector<std::string>& words, kit::Int& errors) {
  start_harness_host({"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"});
  return kit::make({"CMAP", "CMAP1", "", kit::Options::parse(words)}, errors);
}

// The instance solved from its start state with the inlet given, the labels in `held` fixed;
// values by label.
std::map<std::string, double> solved(std::unique_ptr<kit::Instance> inst, const std::map<std::string, double>& given,
                                     const std::vector<std::string>& held) {
  kit::Flowsheet sheet;
  kit::Member& m = sheet.add(std::move(inst));
  m.x.assign(static_cast<std::size_t>(m.instance->sizes().nvar), 0.0);
  m.instance->start(m.x);
  for (std::size_t v = 0; v < m.labels.size(); ++v)
    if (auto it = given.find(m.labels[v]); it != given.end()) m.x[v] = it->second;
  auto stacked = sheet.stack({&m});
  for (std::size_t v = 0; v < m.labels.size(); ++v)
    for (const auto& h : held)
      if (h.back() == '*' ? m.labels[v].rfind(h.substr(0, h.size() - 1), 0) == 0 : m.labels[v] == h)
        stacked.system.fixed[v] = true;
  std::vector<double> x = stacked.x;
  const host::NewtonResult r = host::solve_newton(stacked.system, x);
  EXPECT_EQ(r.outcome, host::NewtonOutcome::converged) << r.message;
  sheet.scatter(stacked, x);
  std::map<std::string, double> out;
  for (std::size_t v = 0; v < m.labels.size(); ++v) out[m.labels[v]] = m.x[v];
  return out;
}

TEST_F(CmapRowsTest, LumpOfPentaneAndHexaneSolved) {
  kit::Int errors = 0;
  auto m = mapper({"IN=1,2,3,4", "OUT=1,2,3", "SLOTS=4,3", "CALC=1,1,1,1,1,1,1,1", "DIFF=1"}, errors);
  ASSERT_EQ(errors, 0);
  const double x[4] = {0.1, 0.2, 0.3, 0.4}, flow = 10.0;
  auto v = solved(std::move(m),
                  {{"IN.FLOW", flow}, {"IN.X(PROPANE)", x[0]}, {"IN.X(NBUTANE)", x[1]}, {"IN.X(NPENTANE)", x[2]},
                   {"IN.X(NHEXANE)", x[3]}},
                  {"IN*", "DT", "DP"});
  // Mass: the outlet component masses add up to the inlet's; the lump carries both sources.
  const double out_mass = v["CMASS.OUT(PROPANE)"] + v["CMASS.OUT(NBUTANE)"] + v["CMASS.OUT(NPENTANE)"];
  EXPECT_NEAR(out_mass, v["MASS.IN"], 1e-9 * v["MASS.IN"]);
  EXPECT_NEAR(v["CMASS.OUT(NPENTANE)"], v["CMASS.IN(NPENTANE)"] + v["CMASS.IN(NHEXANE)"], 1e-9 * out_mass);
  const double lump_mass = 1e-3 * flow * (x[2] * kMwPentane + x[3] * kMwHexane);  // M lb/h
  EXPECT_NEAR(v["CMASS.OUT(NPENTANE)"], lump_mass, 1e-3 * lump_mass);
  // The lump's relative fractions and MW from its sources' mole fractions: entry 3 the explicit
  // slot (hexane), entry 4 the default one (pentane).
  const double y5 = x[2] / (x[2] + x[3]), y6 = x[3] / (x[2] + x[3]);
  EXPECT_NEAR(v["RELM(3)"], y6, 1e-9);
  EXPECT_NEAR(v["RELM(4)"], y5, 1e-9);
  const double mw = y5 * kMwPentane + y6 * kMwHexane;
  EXPECT_NEAR(v["MW(3)"], mw, 1e-3 * mw);
  // SG: mass-weighted harmonic mean of the sources' (published 60F/60F values).
  const double w5 = x[2] * kMwPentane / (x[2] * kMwPentane + x[3] * kMwHexane);
  const double sg = 1.0 / (w5 / 0.6311 + (1.0 - w5) / 0.6638);
  EXPECT_NEAR(v["SG(3)"], sg, 3e-3 * sg);
  // Atoms: carbon and hydrogen of each outlet component, the lump's from C5H12 and C6H14.
  const double atoms[6] = {3, 8, 4, 10, 5 * y5 + 6 * y6, 12 * y5 + 14 * y6};
  for (int r = 0; r < 6; ++r) EXPECT_NEAR(v["ATOM(" + std::to_string(r + 1) + ")"], atoms[r], 1e-9) << r + 1;
  // A single source keeps its own MW and relative fractions of 1.
  EXPECT_NEAR(v["MW(1)"], 44.097, 1e-3 * 44.097);
  for (const char* one : {"RELW(1)", "RELM(1)", "RELV(1)", "RELW(2)"}) EXPECT_NEAR(v[one], 1.0, 1e-12) << one;
  EXPECT_NEAR(v["RELW(3)"] + v["RELW(4)"], 1.0, 1e-9);
  EXPECT_NEAR(v["RELV(3)"] + v["RELV(4)"], 1.0, 1e-9);
}

TEST_F(CmapRowsTest, AnOutletComponentFedByNothingHasNoMassAndZeroSg) {
  // n-pentane in the outlet list has no source: its SG row holds the variable at 0 (a row
  // 0 x SG - 1 would have no solution).
  kit::Int errors = 0;
  auto m = mapper({"IN=1,2", "OUT=1,2,3", "CALC=0,0,0,1,0,0,0,0"}, errors);
  ASSERT_EQ(errors, 0);
  auto v = solved(std::move(m), {{"IN.FLOW", 5.0}, {"IN.X(PROPANE)", 0.5}, {"IN.X(NBUTANE)", 0.5}},
                  {"IN*", "DT", "DP"});
  EXPECT_EQ(v["CMASS.OUT(NPENTANE)"], 0.0);
  EXPECT_EQ(v["SG(3)"], 0.0);
  EXPECT_NEAR(v["SG(1)"] * v["SG(2)"], 0.5077 * 0.5844, 5e-3);
}

TEST_F(CmapRowsTest, ApparentHeatIsTheEnthalpyFlowLostBetweenInletAndOutlet) {
  // The same components cooled by 40 F and let down by 10 psia: the apparent heat in MM Btu/h is
  // 1e-3 F (h_in - h_out) with h in M Btu/lbmol, from the tests' own Peng-Robinson (J/mol into
  // M Btu/lbmol: 2326).
  const double z[3] = {0.3, 0.3, 0.4};
  auto solve = [&](double in_h, double dt, double dp) {
    kit::Int errors = 0;
    auto m = mapper({"IN=1,2,3", "OUT=1,2,3"}, errors);
    EXPECT_EQ(errors, 0);
    return solved(std::move(m),
                  {{"IN.FLOW", 12.0}, {"IN.T", 300.0}, {"IN.P", 50.0}, {"IN.H", in_h}, {"IN.X(PROPANE)", z[0]},
                   {"IN.X(NBUTANE)", z[1]}, {"IN.X(NPENTANE)", z[2]}, {"DT", dt}, {"DP", dp}},
                  {"IN*", "DT", "DP"});
  };
  // The inlet's enthalpy is the host's: the outlet's at the inlet's state first.
  const double h_in = solve(0.0, 0.0, 0.0)["OUT.H"];
  auto v = solve(h_in, -40.0, -10.0);
  EXPECT_NEAR(v["OUT.T"], 260.0, 1e-9);
  EXPECT_NEAR(v["OUT.P"], 40.0, 1e-9);
  const qrorb::test::pr_mixture::Vapour gas({"PROPANE", "NBUTANE", "NPENTANE"}, {z[0], z[1], z[2]});
  using qrorb::test::steam::kelvin, qrorb::test::steam::pascal;
  const double dh = gas.difference(kelvin(300.0), pascal(50.0), kelvin(260.0), pascal(40.0)) / 2326.0;
  EXPECT_NEAR(v["Q"], 1e-3 * 12.0 * dh, 1e-5 * std::fabs(v["Q"]));
  EXPECT_NEAR(v["Q"], 1e-3 * 12.0 * (v["IN.H"] - v["OUT.H"]), 1e-9 * std::fabs(v["Q"]));
}

TEST_F(CmapRowsTest, SkewMultipliersFollowTheKnotLines) {
  // Knots (300, 1.0), (320, 1.2), (340, 1.1): below the first knot the first line, at the inner
  // knot the line it starts, above the last knot the last line.
  kit::Int errors = 0;
  auto m = mapper({"IN=1,2,3", "OUT=1,2,3", "NKNOT=3"}, errors);
  ASSERT_EQ(errors, 0);
  auto v = solved(std::move(m),
                  {{"KNOT.T(1)", 300}, {"KNOT.T(2)", 320}, {"KNOT.T(3)", 340}, {"KNOT.V(1)", 1.0},
                   {"KNOT.V(2)", 1.2}, {"KNOT.V(3)", 1.1}, {"SKEW.T(1)", 290}, {"SKEW.T(2)", 320},
                   {"SKEW.T(3)", 350}, {"IN.X(PROPANE)", 0.2}, {"IN.X(NBUTANE)", 0.3}, {"IN.X(NPENTANE)", 0.5}},
                  {"IN*", "DT", "DP", "KNOT*", "SKEW.T*"});
  EXPECT_NEAR(v["SKEW.M(1)"], 0.9, 1e-12);
  EXPECT_NEAR(v["SKEW.M(2)"], 1.2, 1e-12);
  EXPECT_NEAR(v["SKEW.M(3)"], 1.05, 1e-12);
  // The normalisation keeps the inlet mass.
  const double out = v["CMASS.OUT(PROPANE)"] + v["CMASS.OUT(NBUTANE)"] + v["CMASS.OUT(NPENTANE)"];
  EXPECT_NEAR(out, v["MASS.IN"], 1e-9 * out);
  EXPECT_NEAR(v["CMASS.OUT(NBUTANE)"] / v["CMASS.OUT(PROPANE)"],
              1.2 * v["CMASS.IN(NBUTANE)"] / (0.9 * v["CMASS.IN(PROPANE)"]), 1e-9);
}

TEST_F(CmapRowsTest, SkewRowsDependOnTheStateOnly) {
  // The interval is found from the values each time: an evaluation far above the knots in
  // between changes nothing of the next evaluation at the first state.
  kit::Int errors = 0;
  auto m = mapper({"IN=1,2,3", "OUT=1,2,3", "NKNOT=3"}, errors);
  std::vector<double> x(static_cast<std::size_t>(m->sizes().nvar));
  m->start(x);
  std::vector<double> f1(static_cast<std::size_t>(m->sizes().neq)), f2 = f1, f3 = f1;
  ASSERT_EQ(m->residuals(x.data(), f1.data()), 0);
  const auto labels = m->labels();
  std::vector<double> far = x;
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i].rfind("SKEW.T", 0) == 0) far[i] = 1000.0;
  ASSERT_EQ(m->residuals(far.data(), f2.data()), 0);
  ASSERT_EQ(m->residuals(x.data(), f3.data()), 0);
  EXPECT_EQ(f1, f3);
}

struct BadCase {
  const char* name;
  std::vector<std::string> words;
  const char* text;
};

TEST_F(CmapRowsTest, HostCountsThatCannotBeEvaluatedAreBoxedAndCountedInBaseAndTwin) {
  const BadCase cases[] = {
      {"both_counts", {"NDIST=1", "DIST=2", "NKNOT=2"}, "distribution weights and skewing knots cannot both"},
      {"split_with_knots", {"SLOTS=1,1;1,2", "NKNOT=2"}, "cannot be distributed or skewed."},
      {"split_with_weights", {"SLOTS=1,1;1,2", "NDIST=1"}, "cannot be distributed or skewed."},
      {"more_weighted_than_weights", {"NDIST=1", "DIST=2,3,0"}, "than distribution weights given."},
      {"unknown_code", {"NDIST=1", "DIST=2,4,0"}, "distribution codes must be 0, 1, 2 or 3."},
      {"one_knot", {"NKNOT=1"}, "skewing needs at least two knots."},
      {"counts_differ", {"OUT=1,2", "NKNOT=2"}, "as many outlet as inlet components."},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    kit::Int errors = 0;
    std::vector<std::string> words = c.words;
    words.push_back("IN=1,2,3");
    if (words.front().rfind("OUT", 0) != 0) words.push_back("OUT=1,2,3");
    auto m = mapper(words, errors);
    std::vector<double> x(static_cast<std::size_t>(m->sizes().nvar));
    m->start(x);
    std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), -7.0);
    clear(kMessageUnit);
    EXPECT_EQ(m->residuals(x.data(), f.data()), 1);
    EXPECT_NE(messages().find("In model \"CMAP1\""), std::string::npos) << messages();
    EXPECT_NE(messages().find(c.text), std::string::npos) << messages();
    EXPECT_NE(messages().find("Model calculations cannot continue."), std::string::npos);
    // No row after inlet mixing (off here) is written.
    for (double r : f) EXPECT_EQ(r, -7.0);
    // The twin checks the same values.
    clear(kMessageUnit);
    std::vector<double> gx(x.size(), 1.0), gf(f.size(), 0.0);
    EXPECT_EQ(m->twin(1, x.data(), gx.data(), 1, f.data(), gf.data(), 1), 1);
    EXPECT_NE(messages().find(c.text), std::string::npos) << messages();
  }
}

TEST_F(CmapRowsTest, KnotTemperaturesNotRisingAreBoxed) {
  kit::Int errors = 0;
  auto m = mapper({"IN=1,2,3", "OUT=1,2,3", "NKNOT=3"}, errors);
  std::vector<double> x(static_cast<std::size_t>(m->sizes().nvar));
  m->start(x);
  const auto labels = m->labels();
  for (std::size_t i = 0; i < labels.size(); ++i)
    if (labels[i] == "KNOT.T(3)") x[i] = 320.0;  // equal to knot 2
  std::vector<double> f(static_cast<std::size_t>(m->sizes().neq));
  clear(kMessageUnit);
  EXPECT_EQ(m->residuals(x.data(), f.data()), 1);
  EXPECT_NE(messages().find("skewing knot temperatures must be strictly rising."), std::string::npos) << messages();
}

}  // namespace
}  // namespace qrorb::test
