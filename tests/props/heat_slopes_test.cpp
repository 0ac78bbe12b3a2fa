// The heat capacities' closed-form derivatives (Cp = dH/dT and Cv with their T, P and
// mole-number derivatives) against the second-order template on the forward-mode type and
// against central differences of the closed-form first derivatives, for one, five and twenty
// components in both phases, with a vanished component and a near-critical state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "props/databank.h"
#include "props/dual2.h"
#include "props/phase_model.h"
#include "props/phase_slopes.h"
#include "support/central_difference.h"

namespace qrorb::props {
namespace {

const std::vector<std::string> kNames = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                         "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                         "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                         "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};

struct Case {
  const char* what;
  std::size_t nc;
  Root root;
  double t, p;
  bool kij = false;
  std::size_t vanished = 99;  // index of a component with no moles (none when out of range)
  bool critical = false;      // pure CO2 just above its critical point (t, p as factors of Tc, Pc)
};

const Case kCases[] = {
    {"propane liquid", 1, Root::kLiquid, 300.0, 2.0e6},
    {"propane vapour", 1, Root::kVapour, 350.0, 1.0e6},
    {"five vapour", 5, Root::kVapour, 400.0, 2.0e6},
    {"five liquid with interaction parameters, one vanished", 5, Root::kLiquid, 320.0, 4.0e6, true, 2},
    {"twenty vapour with interaction parameters", 20, Root::kVapour, 450.0, 1.5e6, true},
    {"twenty liquid, one vanished", 20, Root::kLiquid, 330.0, 5.0e6, false, 17},
    {"near-critical CO2, vapour root", 1, Root::kVapour, 1.002, 1.001, false, 99, true},
    {"near-critical CO2, liquid root", 1, Root::kLiquid, 1.002, 1.001, false, 99, true},
};

struct State {
  Mixture mix;
  Root root;
  double t, p;
  std::vector<double> n;
};

State state_of(const Case& c) {
  State s{{}, c.root, c.t, c.p, {}};
  if (c.critical) {
    const Component* co2 = find_component("CO2");
    s.mix.comps = {co2};
    s.t = c.t * co2->tc;
    s.p = c.p * co2->pc;
  } else {
    for (std::size_t i = 0; i < c.nc; ++i) s.mix.comps.push_back(find_component(kNames[i]));
  }
  const std::size_t nc = s.mix.comps.size();
  if (c.kij) {
    s.mix.kij.assign(nc * nc, 0.0);
    for (std::size_t i = 0; i < nc; ++i)
      for (std::size_t j = 0; j < nc; ++j)
        if (i != j) s.mix.kij[i * nc + j] = 0.01 * static_cast<double>((i + j) % 7) - 0.02;
  }
  for (std::size_t i = 0; i < nc; ++i)
    s.n.push_back(i == c.vanished ? 0.0 : 0.2 + 0.37 * static_cast<double>((i * 7) % 11));
  return s;
}

// Rows {Cp, Cv}, each {value, d/dT, d/dP, d/dn_1 .. d/dn_nc}.
using Rows = std::vector<std::vector<double>>;

Rows closed_rows(const State& s) {
  HeatSlopes h;
  EvalFlags flags;
  evaluate_heat_slopes(s.mix, s.t, s.p, s.n, s.root, true, h, flags);
  std::vector<double> cp = {h.cp, h.cp_t, h.cp_p}, cv = {h.cv, h.cv_t, h.cv_p};
  cp.insert(cp.end(), h.cp_n.begin(), h.cp_n.end());
  cv.insert(cv.end(), h.cv_n.begin(), h.cv_n.end());
  return {cp, cv};
}

// The same rows from the template on the second-order type, seeded along T, P and each mole number.
Rows forward_rows(const State& s) {
  using D = Dual2<Fwd>;
  const std::size_t nc = s.mix.comps.size();
  FwdWidthScope scope(static_cast<int>(nc) + 2);
  auto seeded = [](double v, std::size_t dir) {
    Fwd f(v);
    f.d[dir] = 1.0;
    return f;
  };
  std::vector<D> n;
  for (std::size_t j = 0; j < nc; ++j) n.emplace_back(seeded(s.n[j], j + 2), Fwd(0.0), Fwd(0.0));
  const D t(seeded(s.t, 0), Fwd(1.0), Fwd(0.0)), p(seeded(s.p, 1), Fwd(0.0), Fwd(1.0));
  PhaseState<D> st;
  EvalFlags flags;
  Wants wants;
  wants.entropy = false;
  evaluate_phase(s.mix, t, p, n, s.root, wants, st, flags);
  const Fwd cp = st.h.t;
  const Fwd cv = cp + t.v * (st.v.t * st.v.t) / st.v.p;
  Rows rows;
  for (const Fwd& f : {cp, cv}) {
    std::vector<double> r = {f.v};
    for (std::size_t d = 0; d < nc + 2; ++d) r.push_back(f.d[d]);
    rows.push_back(r);
  }
  return rows;
}

// Cp and Cv from the closed-form first derivatives on doubles at a state.
std::vector<double> heat_at(const State& s, double t, double p, const std::vector<double>& n) {
  PhaseSlopes sl;
  EvalFlags flags;
  SlopeWants wants;
  wants.entropy = false;
  evaluate_slopes(s.mix, t, p, n, s.root, wants, sl, flags);
  return {sl.h_t, sl.h_t + t * (sl.v_t * sl.v_t) / sl.v_p};
}

const char* row_name(std::size_t r) { return r == 0 ? "Cp" : "Cv"; }

TEST(PropsHeatSlopes, ValuesEqualTheFirstDerivativesAndSlopesEqualSecondOrderForwardMode) {
  for (const Case& c : kCases) {
    const State s = state_of(c);
    const std::size_t nc = s.mix.comps.size();
    const Rows closed = closed_rows(s), fwd = forward_rows(s);
    const std::vector<double> plain = heat_at(s, s.t, s.p, s.n);
    for (std::size_t r = 0; r < 2; ++r) {
      // The value call and the derivative request report the same heat capacities.
      EXPECT_EQ(closed[r][0], plain[r]) << c.what << " " << row_name(r);
      ASSERT_EQ(closed[r].size(), nc + 3);
      double scale = std::fabs(fwd[r][0]);
      for (std::size_t d = 1; d < nc + 3; ++d) {
        const double unit = d == 1 ? s.t : d == 2 ? s.p : 1.0;  // derivatives as changes over the variable's scale
        scale = std::fmax(scale, std::fabs(fwd[r][d]) * unit);
      }
      for (std::size_t d = 1; d < nc + 3; ++d) {
        const double unit = d == 1 ? s.t : d == 2 ? s.p : 1.0;
        EXPECT_NEAR(closed[r][d] * unit, fwd[r][d] * unit, 1e-11 * scale)
            << c.what << " " << row_name(r) << " direction " << d;
      }
    }
  }
}

TEST(PropsHeatSlopes, SlopesMatchCentralDifferences) {
  for (const Case& c : kCases) {
    const State s = state_of(c);
    const std::size_t nc = s.mix.comps.size();
    const Rows closed = closed_rows(s);
    double ntot = 0.0;
    for (double v : s.n) ntot += std::fabs(v);
    const double rel = c.critical ? 1e-7 : 1e-5;
    // Direction d: 1 = T, 2 = P, 2 + j = n_j.
    for (std::size_t d = 1; d < nc + 3; ++d) {
      if (d > 2 && s.n[d - 3] == 0.0) continue;  // |n| has a kink at zero
      const double base = d == 1 ? s.t : d == 2 ? s.p : ntot;
      const std::vector<double> fd = test::directional_differences(
          [&](double h) {
            std::vector<double> n = s.n;
            double t = s.t, p = s.p;
            if (d == 1)
              t += h;
            else if (d == 2)
              p += h;
            else
              n[d - 3] += h;
            return heat_at(s, t, p, n);
          },
          rel * base);
      for (std::size_t r = 0; r < 2; ++r) {
        const double scale = std::fabs(closed[r][0]) / base + std::fabs(closed[r][d]);
        EXPECT_NEAR(closed[r][d], fd[r], 1e-5 * scale) << c.what << " " << row_name(r) << " direction " << d;
      }
    }
  }
}

TEST(PropsHeatSlopes, AllZeroCompositionHasNoMoleNumberSlopes) {
  State s = state_of(kCases[2]);
  s.n.assign(s.n.size(), 0.0);
  HeatSlopes h;
  EvalFlags flags;
  evaluate_heat_slopes(s.mix, s.t, s.p, s.n, s.root, true, h, flags);
  EXPECT_TRUE(flags.zero_composition);
  ASSERT_EQ(h.cv_n.size(), s.n.size());
  for (std::size_t j = 0; j < s.n.size(); ++j) {
    EXPECT_EQ(h.cp_n[j], 0.0) << j;
    EXPECT_EQ(h.cv_n[j], 0.0) << j;
  }
  EXPECT_TRUE(std::isfinite(h.cv_t) && std::isfinite(h.cv_p));
}

}  // namespace
}  // namespace qrorb::props
