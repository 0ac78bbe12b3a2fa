// The host's Newton solver on small systems whose solutions are known in closed form: the
// solution, quadratic convergence at its end, steps kept within bounds, and the messages of
// singular, mis-specified and unsolvable systems.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qrorb/host_solver.hpp"
#include "solver/convergence.h"

namespace qrorb::test {
namespace {

using host::NewtonOutcome;
using host::NewtonSystem;
using Int = std::int64_t;
using Vec = std::vector<double>;

// A system given by its residual functions and its dense Jacobian; the pattern holds every entry
// named in `entries` (row, variable), and the Jacobian's values are read at those entries.
struct Dense {
  Int nvar, nrows;
  std::vector<std::pair<Int, Int>> entries;
  std::function<Vec(const Vec&)> f;
  std::function<std::vector<Vec>(const Vec&)> jac;  // jac(x)[row - 1][var - 1]
};

NewtonSystem system_of(const Dense& d) {
  NewtonSystem s;
  s.nvar = d.nvar;
  s.nrows = d.nrows;
  for (auto [r, c] : d.entries) s.pattern_rows.push_back(r), s.pattern_cols.push_back(c);
  s.residuals = [d](std::span<const double> x, std::span<double> f) -> Int {
    const Vec v = d.f(Vec(x.begin(), x.end()));
    std::copy(v.begin(), v.end(), f.begin());
    return 0;
  };
  s.jacobian = [d](std::span<const double> x, std::span<double> f, std::span<double> values) -> Int {
    const Vec xv(x.begin(), x.end()), v = d.f(xv);
    std::copy(v.begin(), v.end(), f.begin());
    const auto j = d.jac(xv);
    for (std::size_t k = 0; k < d.entries.size(); ++k)
      values[k] =
          j[static_cast<std::size_t>(d.entries[k].first - 1)][static_cast<std::size_t>(d.entries[k].second - 1)];
    return 0;
  };
  return s;
}

std::vector<std::pair<Int, Int>> dense_entries(Int nrows, Int nvar) {
  std::vector<std::pair<Int, Int>> e;
  for (Int r = 1; r <= nrows; ++r)
    for (Int c = 1; c <= nvar; ++c) e.emplace_back(r, c);
  return e;
}

// x^2 + y^2 = 4, x y = 1: x = (sqrt 6 + sqrt 2) / 2, y = (sqrt 6 - sqrt 2) / 2 from a start with x > y > 0.
Dense circle() {
  return {2, 2, dense_entries(2, 2),
          [](const Vec& x) {
            return Vec{x[0] * x[0] + x[1] * x[1] - 4.0, x[0] * x[1] - 1.0};
          },
          [](const Vec& x) {
            return std::vector<Vec>{{2 * x[0], 2 * x[1]}, {x[1], x[0]}};
          }};
}

// An energy-like row of size 1e5 beside fraction-like rows, a fixed variable, and a repeated
// pattern entry whose two halves add up: h = 4e4 (T - 300) + 1e5 z1 with h fixed at 2e5,
// z1 + z2 = 1, z1 = 0.3 T / 400.
Dense mixed_scales() {
  // Variables: 1 h (fixed), 2 T, 3 z1, 4 z2.
  std::vector<std::pair<Int, Int>> e = {{1, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 3}, {3, 2}, {3, 3}};
  return {4, 3, e,
          [](const Vec& x) {
            return Vec{4e4 * (x[1] - 300.0) + 1e5 * x[2] - x[0], x[2] + x[3] - 1.0, x[2] - 0.3 * x[1] / 400.0};
          },
          [](const Vec&) {
            // Row 3's z1 entry appears twice in the pattern: each copy carries half of it.
            return std::vector<Vec>{{-1.0, 4e4, 1e5, 0.0}, {0.0, 0.0, 1.0, 1.0}, {0.0, -0.3 / 400.0, 0.5, 0.0}};
          }};
}

TEST(Newton, SolvesSystemsWithKnownSolutions) {
  const double s6 = std::sqrt(6.0), s2 = std::sqrt(2.0);
  // The mixed system by hand: z1 = 0.3 T / 400, 4e4 (T - 300) + 1e5 * 0.3 T / 400 = 2e5.
  const double t_mixed = (2e5 + 4e4 * 300.0) / (4e4 + 1e5 * 0.3 / 400.0);
  struct Case {
    const char* what;
    Dense d;
    std::vector<bool> fixed;
    Vec start, solution;
  };
  const Case cases[] = {
      {"linear",
       {3, 3, dense_entries(3, 3),
        [](const Vec& x) {
          return Vec{2 * x[0] + x[1] - 3, x[0] + 3 * x[1] + x[2] - 5, x[1] + 4 * x[2] - 5};
        },
        [](const Vec&) {
          return std::vector<Vec>{{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
        }},
       {},
       {10, -10, 10},
       {1, 1, 1}},
      {"circle and hyperbola", circle(), {}, {2, 0.5}, {(s6 + s2) / 2, (s6 - s2) / 2}},
      {"energy and fraction rows, one variable fixed, a repeated entry",
       mixed_scales(),
       {true, false, false, false},
       {2e5, 350, 0.5, 0.5},
       {2e5, t_mixed, 0.3 * t_mixed / 400.0, 1.0 - 0.3 * t_mixed / 400.0}},
  };
  for (const auto& c : cases) {
    NewtonSystem s = system_of(c.d);
    s.fixed = c.fixed;
    Vec x = c.start;
    const auto r = host::solve_newton(s, x);
    ASSERT_EQ(r.outcome, NewtonOutcome::converged) << c.what << ": " << r.message;
    EXPECT_LE(r.norm, 1e-9) << c.what;
    EXPECT_EQ(r.norms.size(), static_cast<std::size_t>(r.iterations) + 1) << c.what;
    for (std::size_t j = 0; j < x.size(); ++j)
      EXPECT_NEAR(x[j], c.solution[j], 1e-9 * std::max(1.0, std::abs(c.solution[j])))
          << c.what << " variable " << j + 1;
  }
}

// Near the solution the norm at least squares from one iteration to the next; a Jacobian with
// one wrong entry converges only linearly, and the same check catches it.
TEST(Newton, ConvergesQuadraticallyAndCatchesAWrongJacobianEntry) {
  Dense right = circle();
  Dense wrong = right;
  wrong.jac = [](const Vec& x) { return std::vector<Vec>{{2 * x[0], 2 * x[1]}, {1.2 * x[1], x[0]}}; };
  host::NewtonOptions opt;
  opt.tolerance = 1e-14;
  Vec x = {3, 0.2};
  auto r = host::solve_newton(system_of(right), x, opt);
  ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
  EXPECT_TRUE(solver::converges_quadratically(r.norms)) << ::testing::PrintToString(r.norms);
  x = {3, 0.2};
  r = host::solve_newton(system_of(wrong), x, opt);
  ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
  EXPECT_FALSE(solver::converges_quadratically(r.norms)) << ::testing::PrintToString(r.norms);
}

// f(x) = 1 - 1/x from x = 3: the full Newton step lands at -3. With a lower bound of 0 the step
// is cut back so that no residual is ever asked for below it; without the bound the solver may
// look there but still solves.
TEST(Newton, CutsStepsBackAtBounds) {
  for (const bool bounded : {true, false}) {
    double lowest = HUGE_VAL;
    NewtonSystem s;
    s.nvar = s.nrows = 1;
    s.pattern_rows = {1};
    s.pattern_cols = {1};
    s.residuals = [&](std::span<const double> x, std::span<double> f) -> Int {
      lowest = std::min(lowest, x[0]);
      f[0] = 1.0 - 1.0 / x[0];
      return 0;
    };
    s.jacobian = [&](std::span<const double> x, std::span<double> f, std::span<double> v) -> Int {
      lowest = std::min(lowest, x[0]);
      f[0] = 1.0 - 1.0 / x[0];
      v[0] = 1.0 / (x[0] * x[0]);
      return 0;
    };
    if (bounded) s.lower = {0.0};
    std::vector<double> x = {3.0};
    std::vector<double> steps;
    host::NewtonOptions opt;
    opt.on_iteration = [&](const host::NewtonIteration& it) { steps.push_back(it.step); };
    const auto r = host::solve_newton(s, x, opt);
    ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
    EXPECT_NEAR(x[0], 1.0, 1e-12);
    if (bounded) {
      EXPECT_GE(lowest, 0.0);
      ASSERT_GE(steps.size(), 2u);
      EXPECT_LT(steps[1], 1.0);  // the first step was cut back
    } else {
      EXPECT_LT(lowest, 0.0);
    }
  }
}

// x^3 - 3x - 1 = y and y^2 + y = x^2 + 2 from (1, 1), where x stands for a mole fraction (never
// negative). The first damped steps carry x below 0, into a minimum of the norm at about
// (-0.90, 1.16) that is no root, and stall there; kept at or above 0, the same steps reach the
// root near (0.364, -2.044).
Dense fraction_valley() {
  return {2, 2, dense_entries(2, 2),
          [](const Vec& v) {
            return Vec{v[0] * v[0] * v[0] - 3 * v[0] - 1 - v[1], v[1] - 2 - v[0] * v[0] + v[1] * v[1]};
          },
          [](const Vec& v) {
            return std::vector<Vec>{{3 * v[0] * v[0] - 3, -1}, {-2 * v[0], 1 + 2 * v[1]}};
          }};
}

// Where the damped steps stall and a variable has a physical lower bound, the solve restarts from
// the start within it; the restart is said, and the result names the method that finished. Without
// the bound the stall stands, and the start values come back.
TEST(Newton, RestartsWithinPhysicalBoundsWhereTheDampedStepsStall) {
  for (const bool bounded : {false, true}) {
    NewtonSystem s = system_of(fraction_valley());
    if (bounded) s.physical_lower = {0.0, -HUGE_VAL};
    Vec x = {1.0, 1.0};
    std::vector<std::string> restarts;
    std::vector<host::NewtonMethod> methods;
    host::NewtonOptions opt;
    opt.on_restart = [&](const std::string& why) { restarts.push_back(why); };
    opt.on_iteration = [&](const host::NewtonIteration& it) { methods.push_back(it.method); };
    const auto r = host::solve_newton(s, x, opt);
    if (!bounded) {
      EXPECT_EQ(r.outcome, NewtonOutcome::not_converged);
      EXPECT_EQ(r.method, host::NewtonMethod::damped_newton);
      EXPECT_TRUE(restarts.empty());
      EXPECT_EQ(x, (Vec{1.0, 1.0}));
      continue;
    }
    ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
    EXPECT_EQ(r.method, host::NewtonMethod::restart_within_physical_bounds);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(r.stalled, restarts.front());
    EXPECT_FALSE(r.stalled.empty());
    EXPECT_NEAR(x[0], 0.36390, 1e-5);
    EXPECT_NEAR(x[1], -2.04351, 1e-5);
    const Vec f = fraction_valley().f(x);
    EXPECT_LT(std::abs(f[0]) + std::abs(f[1]), 1e-9);
    // Iterations and norms are the restart's own; each iteration says its method.
    EXPECT_EQ(r.norms.size(), static_cast<std::size_t>(r.iterations) + 1);
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods.front(), host::NewtonMethod::damped_newton);
    EXPECT_EQ(methods.back(), host::NewtonMethod::restart_within_physical_bounds);
  }
}

// A system the damped steps solve never restarts, physical bounds or not; where the restart fails
// too (x^2 + 1 = 0 has no root), the message says both how it ended and how the damped steps
// stalled before it.
TEST(Newton, RestartOnlyAfterAStallAndItsFailureSaysBoth) {
  NewtonSystem circle_system = system_of(circle());
  circle_system.physical_lower = {0.0, 0.0};
  Vec x = {2, 0.5};
  auto r = host::solve_newton(circle_system, x);
  ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
  EXPECT_EQ(r.method, host::NewtonMethod::damped_newton);
  EXPECT_TRUE(r.stalled.empty());

  NewtonSystem no_root = system_of({1,
                                    1,
                                    {{1, 1}},
                                    [](const Vec& v) { return Vec{v[0] * v[0] + 1.0}; },
                                    [](const Vec& v) { return std::vector<Vec>{{2 * v[0]}}; }});
  no_root.physical_lower = {0.0};
  x = {0.3};
  r = host::solve_newton(no_root, x);
  // The restart's steps are clipped at 0, where the Jacobian vanishes.
  EXPECT_EQ(r.outcome, NewtonOutcome::singular);
  EXPECT_EQ(r.method, host::NewtonMethod::restart_within_physical_bounds);
  EXPECT_NE(r.message.find("(after a restart within the physical bounds; the damped Newton steps first stalled: "),
            std::string::npos)
      << r.message;
  EXPECT_EQ(x, (Vec{0.3}));
}

struct Refusal {
  const char* what;
  Dense d;
  std::vector<bool> fixed;
  std::vector<std::string> vars, rows;
  Vec start;
  NewtonOutcome outcome;
  std::string message;
  std::vector<Int> largest_rows;
};

// Each refusal leaves the start point as it was and says what is wrong, naming the rows and
// variables by their labels where the system has them.
TEST(Newton, RefusesWithMessagesAndRestoresTheStart) {
  const auto lin = [](std::vector<Vec> a, Vec b) {
    return std::pair{[a, b](const Vec& x) {
                       Vec f(a.size());
                       for (std::size_t i = 0; i < a.size(); ++i) {
                         f[i] = -b[i];
                         for (std::size_t j = 0; j < x.size(); ++j) f[i] += a[i][j] * x[j];
                       }
                       return f;
                     },
                     [a](const Vec&) { return a; }};
  };
  const auto dependent = lin({{1, 1, 0}, {2, 2, 0}, {0, 1, 1}}, {2, 4, 3});
  const auto three = lin({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {1, 2, 3});
  const auto two = lin({{1, 0, 0}, {0, 1, 0}}, {1, 2});
  const auto sum = lin({{1, 1}}, {1});
  const Refusal cases[] = {
      {"rows that repeat each other",
       {3, 3, dense_entries(3, 3), dependent.first, dependent.second},
       {},
       {"FLOW", "TEMP", "PRES"},
       {"flow balance", "doubled flow balance", "pressure"},
       {0.5, 0.5, 0.5},
       NewtonOutcome::singular,
       "the Jacobian is numerically singular at iteration 0 (rank 2 of 3); dependent rows (together they state one "
       "condition twice, or one that no free variable can meet): flow balance [FLOW, TEMP], doubled flow balance "
       "[FLOW, TEMP]; variables that move together without changing any row, so no row fixes them (hold one, or "
       "free what the rows above need): FLOW, TEMP, PRES",
       {3}},
      {"a variable in no row and a row in no free variable",
       {3, 3, {{1, 1}, {2, 1}, {3, 2}}, three.first, three.second},
       {},
       {"A", "B", "C"},
       {"ra", "rb", "rc"},
       {0, 0, 0},
       NewtonOutcome::singular,
       "the Jacobian is structurally singular: too few free variables for the rows ra [A], rb [A]; too few rows for "
       "the variables C",
       {}},
      {"one fixed variable too many",
       {3, 3, dense_entries(3, 3), three.first, three.second},
       {true, false, true},
       {},
       {},
       {0, 0, 0},
       NewtonOutcome::count_mismatch,
       "the number of free variables (1) differs from the number of equations (3); 2 of 3 variables are fixed; rows "
       "the free variables cannot all meet (free 2 of the held variables they hold): row 1 [variable 1 (held), "
       "variable 2, variable 3 (held)], row 2 [variable 1 (held), variable 2, variable 3 (held)], row 3 [variable 1 "
       "(held), variable 2, variable 3 (held)]",
       {}},
      {"a row of held values alone",
       {3, 3, {{1, 1}, {2, 2}, {3, 3}}, three.first, three.second},
       {false, false, true},
       {"A", "B", "C"},
       {"ra", "rb", "rc"},
       {0, 0, 0},
       NewtonOutcome::count_mismatch,
       "the number of free variables (2) differs from the number of equations (3); 1 of 3 variables are fixed; rows "
       "no free variable reaches (free a variable each holds): rc [C (held)]",
       {}},
      {"a free variable in no row",
       {3, 2, {{1, 1}, {2, 2}}, two.first, two.second},
       {},
       {"A", "B", "C"},
       {"ra", "rb"},
       {0, 0, 0},
       NewtonOutcome::count_mismatch,
       "the number of free variables (3) differs from the number of equations (2); 0 of 3 variables are fixed; free "
       "variables in no row (hold them): C",
       {}},
      {"two free variables in one row",
       {2, 1, {{1, 1}, {1, 2}}, sum.first, sum.second},
       {},
       {"A", "B"},
       {"ra"},
       {0, 0},
       NewtonOutcome::count_mismatch,
       "the number of free variables (2) differs from the number of equations (1); 0 of 2 variables are fixed; hold 1 "
       "of the free variables the rows cannot all fix: A, B",
       {}},
      {"no real root",
       {1,
        1,
        {{1, 1}},
        [](const Vec& x) { return Vec{x[0] * x[0] + 1.0}; },
        [](const Vec& x) { return std::vector<Vec>{{2 * x[0]}}; }},
       {},
       {},
       {},
       {0.3},
       NewtonOutcome::not_converged,
       "",
       {1}},
      {"a pattern entry outside the system",
       {1,
        1,
        {{1, 2}},
        [](const Vec& x) { return Vec{x[0]}; },
        [](const Vec&) {
          return std::vector<Vec>{{1.0, 0.0}};
        }},
       {},
       {},
       {},
       {1.0},
       NewtonOutcome::bad_input,
       "pattern entry 1 lies outside the system",
       {}},
  };
  for (const auto& c : cases) {
    NewtonSystem s = system_of(c.d);
    s.fixed = c.fixed;
    s.var_labels = c.vars;
    s.row_labels = c.rows;
    Vec x = c.start;
    const auto r = host::solve_newton(s, x);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    if (!c.message.empty()) {
      EXPECT_EQ(r.message, c.message) << c.what;
    }
    EXPECT_FALSE(r.message.empty()) << c.what;
    if (!c.largest_rows.empty()) {
      ASSERT_FALSE(r.largest_rows.empty()) << c.what;
      EXPECT_EQ(r.largest_rows.front(), c.largest_rows.front()) << c.what;
    }
    EXPECT_EQ(x, c.start) << c.what;
  }
}

// A flow held on its lower bound at 0 takes the enthalpy it multiplies out of the energy row: the
// message says what each row holds, which variable no row fixes and which variable sits on a bound.
TEST(Newton, SingularMessageNamesWhatTheRowsHoldAndTheBoundReached) {
  const Dense d{2, 2, dense_entries(2, 2),
                [](const Vec& x) {
                  return Vec{x[0] * x[1] - 1.0, x[0] - 1.0};
                },
                [](const Vec& x) {
                  return std::vector<Vec>{{x[1], x[0]}, {1.0, 0.0}};
                }};
  NewtonSystem s = system_of(d);
  s.var_labels = {"FLOW", "H"};
  s.row_labels = {"", "flow"};
  s.lower = {0.0, -HUGE_VAL};
  s.upper = {HUGE_VAL, HUGE_VAL};
  Vec x = {0.0, 5.0};
  const auto r = host::solve_newton(s, x);
  EXPECT_EQ(r.outcome, NewtonOutcome::singular);
  EXPECT_EQ(r.message,
            "the Jacobian is numerically singular at iteration 0 (rank 1 of 2); dependent rows (together they state "
            "one condition twice, or one that no free variable can meet): row 1 [FLOW], flow [FLOW]; variables that "
            "move together without changing any row, so no row fixes them (hold one, or free what the rows above "
            "need): H; free variables on a bound: FLOW at its lower bound 0");
}

// A variable's scale comes from its start unless that start is lost beside its rows' terms.
// DP = PMIN - POUT started at -2.5e-13 beside pressures of 35 (a smoothed minimum's offset):
// scaled by its start, DP's column is 7e-15 of its row and the first matrix is numerically
// singular; scaled as a start at 0 it solves, and the rows keep their weights (the start's scaled
// norm is POUT's miss over 35). A trace fraction that is its row's largest term keeps its own
// scale: scaled by 1 its miss of 1e-10 would count as converged.
TEST(Newton, ScalesAVariableLostBesideItsRowsAsOneAtZero) {
  const Dense drop{3, 3, dense_entries(3, 3),
                   [](const Vec& x) {
                     return Vec{x[0] - 35.0, x[1] - 30.0, x[2] - (x[0] - x[1])};
                   },
                   [](const Vec&) {
                     return std::vector<Vec>{{1, 0, 0}, {0, 1, 0}, {-1, 1, 1}};
                   }};
  Vec x = {35.0, 35.0, -2.5e-13};
  auto r = host::solve_newton(system_of(drop), x);
  ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
  EXPECT_DOUBLE_EQ(r.norms.front(), 5.0 / 35.0);
  EXPECT_NEAR(x[2], 5.0, 1e-12);

  const Dense trace{2, 2, dense_entries(2, 2),
                    [](const Vec& x) {
                      return Vec{x[0] - 2e-10, x[0] + x[1] - 1.0};
                    },
                    [](const Vec&) {
                      return std::vector<Vec>{{1, 0}, {1, 1}};
                    }};
  x = {1e-10, 1.0};
  r = host::solve_newton(system_of(trace), x);
  ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
  EXPECT_DOUBLE_EQ(r.norms.front(), 1.0);
  EXPECT_NEAR(x[0], 2e-10, 1e-18);
}

// A column can be lost only beside another raised: x0 starts at 1e-25 beside x1's 1e-15 in both
// rows and is scaled as at 0; x1's terms then sit 1e-15 of the rows' largest, and scaled by its
// start its column would leave the first matrix numerically singular.
TEST(Newton, ScalesAVariableLostOnlyBesideARaisedOne) {
  const Dense chain{2, 2, dense_entries(2, 2),
                    [](const Vec& x) {
                      return Vec{x[0] + x[1] - 1.0, x[0] - x[1] - 3.0};
                    },
                    [](const Vec&) {
                      return std::vector<Vec>{{1, 1}, {1, -1}};
                    }};
  Vec x = {1e-25, 1e-15};
  const auto r = host::solve_newton(system_of(chain), x);
  ASSERT_EQ(r.outcome, NewtonOutcome::converged) << r.message;
  EXPECT_NEAR(x[0], 2.0, 1e-12);
  EXPECT_NEAR(x[1], -1.0, 1e-12);
}

// Scaling a lost start as one at 0 hides no singularity of the rows: with the inlet's row stated
// twice the drop's start is still lost beside pressures of 30 and 35 and scaled as at 0, and the
// first matrix is singular, the message naming the repeated rows and the two variables no row
// then fixes, and the start is kept.
TEST(Newton, ALostStartScaledAsAtZeroHidesNoRepeatedRow) {
  const Dense repeated{3, 3, dense_entries(3, 3),
                       [](const Vec& x) {
                         return Vec{x[0] - 35.0, 2.0 * x[0] - 70.0, x[2] - (x[0] - x[1])};
                       },
                       [](const Vec&) {
                         return std::vector<Vec>{{1, 0, 0}, {2, 0, 0}, {-1, 1, 1}};
                       }};
  NewtonSystem s = system_of(repeated);
  s.var_labels = {"PMIN", "POUT", "DP"};
  s.row_labels = {"minimum", "doubled minimum", "drop"};
  const Vec start = {30.0, 35.0, -2.5e-13};
  Vec x = start;
  const auto r = host::solve_newton(s, x);
  EXPECT_EQ(r.outcome, NewtonOutcome::singular);
  EXPECT_EQ(r.message,
            "the Jacobian is numerically singular at iteration 0 (rank 2 of 3); dependent rows (together they state "
            "one condition twice, or one that no free variable can meet): minimum [PMIN], doubled minimum [PMIN]; "
            "variables that move together without changing any row, so no row fixes them (hold one, or free what the "
            "rows above need): POUT, DP");
  EXPECT_EQ(x, start);
}

// A model that counts errors at the start point is not iterated.
TEST(Newton, StopsWhenTheModelCountsErrors) {
  NewtonSystem s = system_of(circle());
  s.jacobian = [](std::span<const double>, std::span<double>, std::span<double>) -> Int { return 1; };
  Vec x = {2, 0.5};
  const auto r = host::solve_newton(s, x);
  EXPECT_EQ(r.outcome, NewtonOutcome::evaluation_failed);
  EXPECT_EQ(r.message, "the model's residuals or Jacobian failed at the start point");
  EXPECT_EQ(x, (Vec{2, 0.5}));
}

}  // namespace
}  // namespace qrorb::test
