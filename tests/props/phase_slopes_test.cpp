// The closed-form first derivatives of a phase against the forward-mode template and against
// central differences, for one, five and twenty components in both phases, with interaction
// parameters, a vanished and a negative mole number, an all-zero composition (no mole-number
// derivatives) and a near-critical state.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "props/databank.h"
#include "props/phase_model.h"
#include "props/phase_slopes.h"
#include "support/central_difference.h"

namespace qrorb::props {
namespace {

using qrorb::props::Fwd;

// The order matters, since first(k) takes a prefix and cases() addresses components by index: 0 is
// METHANE, 2 is PROPANE, 4 is IBUTANE and 17 is ETHYLENE.
const std::vector<std::string> kPhaseNames = {"METHANE",  "ETHANE",   "PROPANE",  "NBUTANE",  "IBUTANE",
                                              "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE", "NOCTANE",
                                              "NNONANE",  "NDECANE",  "N2",       "CO2",      "H2S",
                                              "BENZENE",  "TOLUENE",  "ETHYLENE", "PROPYLEN", "CYCLOHEX"};

// One state to evaluate. comps and n run in parallel and must have equal length; n holds mole
// numbers that need not sum to 1. The two defaulted members come last, so a table entry that sets
// step must also spell out kij.
struct PhaseCase {
  const char* what;
  std::vector<std::string> comps;
  Root root;
  double t, p;
  std::vector<double> n;
  bool kij = false;
  double step = 1e-5;  // relative difference step
};

// k must not exceed the 20 names in the list, because the end iterator is not checked.
std::vector<std::string> first(std::size_t k) {
  return {kPhaseNames.begin(), kPhaseNames.begin() + static_cast<long>(k)};
}

// Uneven amounts without a zero: 7 and 11 share no factor, so the first eleven values differ and
// the pattern then repeats. For k = 5 the result is 0.2, 2.79, 1.31, 3.9, 2.42.
std::vector<double> spread(std::size_t k) {
  std::vector<double> n(k);
  for (std::size_t i = 0; i < k; ++i) n[i] = 0.2 + 0.37 * static_cast<double>((i * 7) % 11);
  return n;
}

std::vector<PhaseCase> cases() {
  std::vector<double> n5 = spread(5), n20 = spread(20);
  std::vector<double> gone5 = n5, gone20 = n20;
  // The copies were taken first, so n5 and n20 stay intact for the other cases. In gone5 propane
  // becomes 0 and isobutane -2.42.
  gone5[2] = 0.0;
  gone5[4] = -gone5[4];
  gone20[0] = 0.0;
  gone20[17] = 0.0;
  // The pointer is dereferenced below for Tc and Pc, so CO2 has to be in the databank before any
  // case can run.
  const Component* co2 = find_component("CO2");
  return {
      {"propane liquid", {"PROPANE"}, Root::kLiquid, 300.0, 2.0e6, {1.5}},
      {"propane vapour", {"PROPANE"}, Root::kVapour, 350.0, 1.0e6, {0.7}},
      {"five vapour", first(5), Root::kVapour, 400.0, 2.0e6, n5},
      {"five liquid, one vanished, one negative", first(5), Root::kLiquid, 300.0, 3.0e6, gone5},
      {"five liquid with interaction parameters", first(5), Root::kLiquid, 320.0, 4.0e6, n5, true},
      {"twenty vapour", first(20), Root::kVapour, 450.0, 1.5e6, n20, true},
      {"twenty liquid, two vanished", first(20), Root::kLiquid, 330.0, 5.0e6, gone20},
      {"twenty dense liquid far above Tc of the light ones", first(20), Root::kLiquid, 600.0, 30.0e6, n20},
      {"all-zero composition", first(5), Root::kVapour, 400.0, 2.0e6, std::vector<double>(5, 0.0)},
      {"near-critical CO2, vapour root",
       {"CO2"},
       Root::kVapour,
       1.002 * co2->tc,
       1.001 * co2->pc,
       {1.0},
       false,
       1e-7},
      {"near-critical CO2, liquid root",
       {"CO2"},
       Root::kLiquid,
       1.002 * co2->tc,
       1.001 * co2->pc,
       {1.0},
       false,
       1e-7},
  };
}

Mixture mixture_of(const PhaseCase& c) {
  Mixture m;
  for (const auto& name : c.comps) m.comps.push_back(find_component(name));
  // Without interaction parameters m.kij stays empty. Otherwise it is a row-by-row nc x nc matrix,
  // symmetric because the entry depends on i + j, with a zero diagonal and values from -0.02 to
  // 0.04; the pair (0, 1) gets 0.01 * 1 - 0.02 = -0.01.
  if (c.kij) {
    const std::size_t nc = m.comps.size();
    m.kij.assign(nc * nc, 0.0);
    for (std::size_t i = 0; i < nc; ++i)
      for (std::size_t j = 0; j < nc; ++j)
        if (i != j) m.kij[i * nc + j] = 0.01 * static_cast<double>((i + j) % 7) - 0.02;
  }
  return m;
}

// Every result of a slopes evaluation as (value, d/dT, d/dP, d/dn_1 .. d/dn_nc) rows: V, H, S,
// then phi_1 .. phi_nc.
std::vector<std::vector<double>> rows_of(const PhaseSlopes& s, std::size_t nc) {
  std::vector<std::vector<double>> rows;
  // off and stride pick one result's mole-number derivatives out of a flat array. It reads nc
  // entries per row, so the slopes must have been requested with by_moles.
  auto add = [&](double v, double t, double p, const std::vector<double>& dn, std::size_t off, std::size_t stride) {
    std::vector<double> r = {v, t, p};
    for (std::size_t j = 0; j < nc; ++j) r.push_back(dn[off + j * stride]);
    rows.push_back(r);
  };
  add(s.v, s.v_t, s.v_p, s.v_n, 0, 1);
  add(s.h, s.h_t, s.h_p, s.h_n, 0, 1);
  add(s.s, s.s_t, s.s_p, s.s_n, 0, 1);
  // phi_n keeps the derivatives of all phi_i for one n_j together: d phi_i / d n_j sits at i + j *
  // nc. With nc = 5, d phi_1 / d n_2 (counting from 0) is element 11.
  for (std::size_t i = 0; i < nc; ++i) add(s.phi[i], s.phi_t[i], s.phi_p[i], s.phi_n, i, nc);
  return rows;
}

const char* phase_row_name(std::size_t r) { return r == 0 ? "V" : r == 1 ? "H" : r == 2 ? "S" : "phi"; }

// The same rows from the template: on the forward-mode type along T, P and each mole number.
std::vector<std::vector<double>> forward_rows(const Mixture& m, const PhaseCase& c) {
  const std::size_t nc = m.comps.size();
  // Directions are 0 for T, 1 for P and j + 2 for n_j, hence nc + 2 in total.
  FwdWidthScope scope(static_cast<int>(nc) + 2);
  auto seeded = [](double v, std::size_t dir) {
    Fwd f(v);
    f.d[dir] = 1.0;
    return f;
  };
  std::vector<Fwd> n;
  for (std::size_t j = 0; j < nc; ++j) n.push_back(seeded(c.n[j], j + 2));
  PhaseState<Fwd> st;
  EvalFlags flags;
  Wants wants;
  wants.phi = true;
  evaluate_phase(m, seeded(c.t, 0), seeded(c.p, 1), n, c.root, wants, st, flags);
  std::vector<std::vector<double>> rows;
  auto add = [&](const Fwd& f) {
    // Direction d lands in column d + 1, behind the value, which lines up with the columns of
    // rows_of.
    std::vector<double> r = {f.v};
    for (std::size_t d = 0; d < nc + 2; ++d) r.push_back(f.d[d]);
    rows.push_back(r);
  };
  add(st.v);
  add(st.h);
  add(st.s);
  for (const Fwd& f : st.phi) add(f);
  return rows;
}

// Values of the double template at a shifted state, in the row order above.
std::vector<double> values_at(const Mixture& m, const PhaseCase& c, double t, double p,
                              const std::vector<double>& n) {
  PhaseState<double> st;
  EvalFlags flags;
  Wants wants;
  wants.phi = true;
  evaluate_phase(m, t, p, n, c.root, wants, st, flags);
  std::vector<double> v = {st.v, st.h, st.s};
  v.insert(v.end(), st.phi.begin(), st.phi.end());
  return v;
}

// phi and by_moles are both switched on because rows_of reads phi_n. flags is handed back so that
// the caller can check zero_composition.
PhaseSlopes slopes_of(const Mixture& m, const PhaseCase& c, EvalFlags& flags) {
  PhaseSlopes s;
  SlopeWants wants;
  wants.phi = true;
  wants.by_moles = true;
  evaluate_slopes(m, c.t, c.p, c.n, c.root, wants, s, flags);
  return s;
}

TEST(PropsPhaseSlopes, ValuesEqualTheTemplateAndDerivativesEqualForwardMode) {
  for (const PhaseCase& c : cases()) {
    const Mixture m = mixture_of(c);
    const std::size_t nc = m.comps.size();
    EvalFlags flags;
    const auto closed = rows_of(slopes_of(m, c, flags), nc);
    const auto fwd = forward_rows(m, c);
    const auto plain = values_at(m, c, c.t, c.p, c.n);
    // The flag is expected for exactly one case, recognised by its text, so renaming that table
    // entry breaks this check.
    EXPECT_EQ(flags.zero_composition, std::string(c.what) == "all-zero composition") << c.what;
    ASSERT_EQ(closed.size(), fwd.size());
    for (std::size_t r = 0; r < closed.size(); ++r) {
      // Exact equality: the closed form has to reproduce the double template's value bit for bit,
      // not just within a tolerance.
      EXPECT_EQ(closed[r][0], plain[r]) << c.what << " " << phase_row_name(r) << " " << r;
      // The row's largest term, value or scaled derivative, sets the tolerance, so a derivative
      // that is nearly zero through cancellation is not held to its own tiny size.
      double scale = std::fabs(fwd[r][0]);
      for (std::size_t d = 1; d < fwd[r].size(); ++d)
        scale = std::fmax(scale, std::fabs(fwd[r][d]) * (d == 1 ? c.t : d == 2 ? c.p : 1.0));
      for (std::size_t d = 1; d < fwd[r].size(); ++d) {
        const double unit = d == 1   ? c.t
                            : d == 2 ? c.p
                                     : 1.0;  // compare derivatives as changes over the variable's scale
        EXPECT_NEAR(closed[r][d] * unit, fwd[r][d] * unit, 1e-12 * scale)
            << c.what << " " << phase_row_name(r) << " row " << r << " direction " << d;
      }
    }
  }
}

TEST(PropsPhaseSlopes, DerivativesMatchCentralDifferences) {
  for (const PhaseCase& c : cases()) {
    const Mixture m = mixture_of(c);
    const std::size_t nc = m.comps.size();
    EvalFlags flags;
    const auto closed = rows_of(slopes_of(m, c, flags), nc);
    // Absolute values keep the negative amount from shrinking the total: the case with one
    // vanished and one negative component gives 0.2 + 2.79 + 3.9 + 2.42 = 9.31. The fallback of 1
    // avoids a zero base, by which the scale below divides.
    const double ntot = [&] {
      double s = 0.0;
      for (double v : c.n) s += std::fabs(v);
      return s > 0.0 ? s : 1.0;
    }();
    // Direction d: 1 = T, 2 = P, 2 + j = n_j; a shift of h along it.
    auto shifted = [&](std::size_t d, double h) {
      std::vector<double> n = c.n;
      double t = c.t, p = c.p;
      if (d == 1)
        t += h;
      else if (d == 2)
        p += h;
      else
        n[d - 3] += h;
      return values_at(m, c, t, p, n);
    };
    for (std::size_t d = 1; d < nc + 3; ++d) {
      if (d > 2 && c.n[d - 3] == 0.0) continue;  // |n| has a kink at zero
      if (d > 2 && std::string(c.what) == "all-zero composition") continue;
      const double base = d == 1 ? c.t : d == 2 ? c.p : ntot;
      // For a total of 9.31 mol and the default step, h is 9.31e-5 mol, far below the smallest
      // nonzero amount of 0.2. The near-critical cases use 1e-7 because properties curve sharply
      // there and a wider step would add truncation error.
      const double h = c.step * base;
      const auto fd = qrorb::test::directional_differences([&](double t) { return shifted(d, t); }, h);
      for (std::size_t r = 0; r < closed.size(); ++r) {
        // The value over the base keeps the tolerance above zero where the derivative itself
        // vanishes.
        const double scale = std::fabs(closed[r][0]) / base + std::fabs(closed[r][d]);
        EXPECT_NEAR(closed[r][d], fd[r], 2e-6 * scale)
            << c.what << " " << phase_row_name(r) << " row " << r << " direction " << d;
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::props
