// The calculator's residual rows against values worked out by hand, the twin against central
// differences at the same points, and the layouts the rows refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "calculator/math_instance.h"

namespace qrorb::test {
namespace {

using Reals = std::vector<double>;

struct Case {
  const char* label;
  qr_int code;
  Reals operands;
  double result;
  double row;  // worked out by hand
};

// One typed operation on the operands, then its result.
MathArrays one(qr_int code, std::size_t n) { return MathArrays{{static_cast<qr_int>(n)}, {code}, {}, {}}; }

Reals state(const Case& k) {
  Reals x = k.operands;
  x.push_back(k.result);
  return x;
}

const double kE = std::exp(1.0);

const Case kCases[] = {
    {"sum", 1, {1, 2, 3}, 10, 4},
    {"change sign", 2, {2}, 1, 3},
    {"ratio", 3, {3, 1, 2}, 1, 0},
    {"ratio by a zero sum", 3, {3, 0, 0}, 5, -3},
    {"difference", 4, {10, 2, 3}, 4, -1},
    {"product", 6, {2, 3, 4}, 20, -4},
    {"mean", 7, {1, 2, 6}, 4, 3},
    {"power", 8, {2, 3}, 7, -1},
    {"power of a root", 8, {2, 0.5}, 1, 1 - std::sqrt(2.0)},
    {"square", 9, {3}, 10, 1},
    {"square root", 10, {9}, -3, 0},
    {"inverse", 11, {4}, 1, 3},
    {"log 10", 12, {1000}, 2, -1},
    {"inverse log 10", 13, {2}, 100, 0},
    {"natural log", 14, {kE * kE}, 1, -1},
    {"exponential", 15, {1}, 3, 3 - kE},
    {"exponential above 35", 15, {40}, 0, -(5 * 1.586013575e15 + 1586013452313430.8)},
    {"exponential far below", 15, {-80}, 0, -1e-38},
    {"reflected square", 16, {-3}, -9, 0},
    {"reflected square, positive", 16, {3}, 8, -1},
    {"percent", 17, {1, 4}, 25, 0},
    {"geometric mean", 18, {2, 8}, 4, 0},
    {"geometric mean, negative root", 18, {2, 8}, -4, 0},
    {"geometric mean of three", 18, {1, 2, 4}, 3, 19},
    {"polynomial", 19, {1, 2, 3, 2}, 17, 0},
    {"polynomial of two", 19, {5, 9}, 6, 1},
    {"polynomial of three", 19, {1, 2, 3}, 10, 3},
};

TEST(MathRows, EveryTypeByHand) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.label);
    const MathArrays a = one(k.code, k.operands.size());
    Reals f(1, -99.0);
    EXPECT_EQ(a.residuals(state(k), f, 77), 77);  // the typed mode leaves the error argument
    EXPECT_NEAR(f[0], k.row, 1e-12 * std::max(1.0, std::fabs(k.row)));
  }
}

TEST(MathRows, TwinIsTheBaseAndItsDerivatives) {
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.label);
    const MathArrays a = one(k.code, k.operands.size());
    const Reals x = state(k);
    Reals f(1), ft(1), jac;
    a.residuals(x, f);
    a.twin(x, ft, jac);
    EXPECT_EQ(f[0], ft[0]);  // bit-identical values
    for (std::size_t v = 0; v < x.size(); ++v) {
      const double h = 1e-6 * std::max(1.0, std::fabs(x[v]));
      Reals up = x, down = x, fu(1), fd(1);
      up[v] += h;
      down[v] -= h;
      a.residuals(up, fu);
      a.residuals(down, fd);
      const double cd = (fu[0] - fd[0]) / (2 * h);
      // Rounding of a large row limits what the difference can tell.
      const double tol = 1e-6 * std::max(1.0, std::fabs(cd)) + 4e-16 * std::fabs(f[0]) / h;
      EXPECT_NEAR(jac[v], cd, tol) << "variable " << v + 1;
    }
  }
}

TEST(MathRows, SingularPointsAsSpecified) {
  Reals f(1);
  // ln 0: +infinity, no error.
  EXPECT_EQ(one(14, 1).residuals({0.0, 1.0}, f, 0), 0);
  EXPECT_EQ(f[0], std::numeric_limits<double>::infinity());
  // -0.0 counts as non-negative: r - a*a*(+1) keeps the sign of r = -0.0.
  one(16, 1).residuals({-0.0, -0.0}, f);
  EXPECT_TRUE(std::signbit(f[0]));
  one(16, 1).residuals({-1e-200, -0.0}, f);
  EXPECT_FALSE(std::signbit(f[0]));
  // Huge values give infinite rows, silently.
  EXPECT_EQ(one(9, 1).residuals({1e200, 0.0}, f, 0), 0);
  EXPECT_EQ(f[0], -std::numeric_limits<double>::infinity());
  // A code without a row writes nothing into it.
  f = {-99.0};
  one(5, 1).residuals({1.0, 2.0}, f);
  EXPECT_EQ(f[0], -99.0);
}

TEST(MathRows, PowerAtAZeroBase) {
  // By a1 at a1 = 0: the one-sided difference where it converges (a2 >= 1), 0 below; by a2: 0.
  struct Power {
    double a2, by_a1;
  };
  for (const Power& k : {Power{1.0, 1.0}, Power{2.0, 0.0}, Power{3.5, 0.0}, Power{0.5, 0.0}, Power{-1.0, 0.0}}) {
    SCOPED_TRACE(k.a2);
    const MathArrays a = one(8, 2);
    const Reals x = {0.0, k.a2, 0.0};
    Reals f(1), jac;
    a.twin(x, f, jac);
    EXPECT_EQ(jac[0], -k.by_a1);
    EXPECT_EQ(jac[1], 0.0);
    if (k.a2 >= 1.0) {
      const double h = 1e-7;
      Reals fu(1), f0(1);
      a.residuals({h, k.a2, 0.0}, fu);
      a.residuals(x, f0);
      EXPECT_NEAR(jac[0], (fu[0] - f0[0]) / h, 1e-6);
      a.residuals({0.0, k.a2 + h, 0.0}, fu);
      EXPECT_EQ((fu[0] - f0[0]) / h, jac[1]);
    }
  }
}

TEST(MathRows, OperationsAndConnections) {
  // SUM of three into operation 2's LN by a connection: X(1..4) and X(5..6).
  const MathArrays a{{3, 1}, {1, 14}, {5, 4, 0}, {}};
  const Reals x = {1.0, 2.0, 3.0, 6.5, 6.0, 1.5};
  Reals f(3, -99.0);
  EXPECT_EQ(a.residuals(x, f, 77), 77);
  EXPECT_EQ(f[0], 6.5 - 1.0 - 2.0 - 3.0);
  EXPECT_EQ(f[1], 1.5 - std::log(6.0));
  EXPECT_EQ(f[2], 6.0 - 6.5);
}

TEST(MathRows, InterpretedRowAndItsCodes) {
  MathArrays a{{3}, {0}, {}, {{1, 1, 2}, {5, 0, 3}}};
  Reals f(1, -99.0);
  EXPECT_EQ(a.residuals({6.0, 2.0, 5.0, 41.0}, f, 77), 0);
  EXPECT_EQ(f[0], 1.0);
  // Two values left on the stack: code 1 and no row, the connection row included.
  a.instr = {{1, 1, 2}, {1, 2, 3}};
  a.conn = {1, 4, 0};
  f = {-99.0, -99.0};
  EXPECT_EQ(a.residuals({6.0, 2.0, 5.0, 41.0}, f), 1);
  EXPECT_EQ(f, (Reals{-99.0, -99.0}));
  Reals jac;
  EXPECT_EQ(a.twin({6.0, 2.0, 5.0, 41.0}, f, jac), 1);
  EXPECT_EQ(f, (Reals{-99.0, -99.0}));
}

TEST(MathRows, LayoutsOutsideTheVariablesWriteNothing) {
  struct Bad {
    const char* label;
    MathArrays a;
  };
  const Bad cases[] = {
      {"connection to position 0", {{1, 1}, {1, 2}, {0, 2, 0}, {}}},
      {"connection past NVAR", {{1, 1}, {1, 2}, {3, 5, 0}, {}}},
      {"operand past NVAR", {{2}, {0}, {}, {{1, 1, 4}}}},
      {"negative operand", {{2}, {0}, {}, {{1, 1, -2}}}},
      {"instruction past LD", {{2}, {0}, {}, {{1, 1, 2}, {1, 0, 1}}, 1, 2}},
      {"polynomial of one operand", {{1}, {19}, {}, {}}},
      // A power reads a_1 and a_2: without operands as the last operation a_2 is X(NVAR + 1).
      {"power with no operand, last", {{1, 0}, {1, 8}, {}, {}}},
      {"power with no operand, alone", {{0}, {8}, {}, {}}},
      {"negative count", {{-1, 3}, {1, 1}, {}, {}}},
      {"no operation", {{}, {}, {}, {}}},
  };
  for (const Bad& k : cases) {
    SCOPED_TRACE(k.label);
    const std::size_t n = static_cast<std::size_t>(std::max<qr_int>(k.a.nvar(), 0));
    Reals x(n + 4, 1.0), f(static_cast<std::size_t>(std::max<qr_int>(k.a.neqn(), 1)), -99.0);
    EXPECT_EQ(k.a.residuals(x, f), 5);
    for (double v : f) EXPECT_EQ(v, -99.0);
    if (k.a.nvar() < 1) continue;
    Reals jac;
    EXPECT_EQ(k.a.twin(x, f, jac), 5);
    for (double v : f) EXPECT_EQ(v, -99.0);
  }
}

}  // namespace
}  // namespace qrorb::test
