// The tests' dense twin Jacobian and the twin's check against central differences over models of
// more than 100 variables, which take several passes of directions: each pass must see its own
// seeds alone and fresh derivative arrays, whatever the pass before it held. The model is linear
// (row r is the sum of a[r][v] x[v]), so a seed or a derivative left from another pass shows as a
// wrong entry.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qrorb/host_differences.hpp"
#include "support/twin_checks.h"
#include "support/twin_jacobian.h"

namespace {

using Int = std::int64_t;
using PassMatrix = std::vector<std::vector<double>>;

// Three rows over nvar variables, each with entries the other rows lack and zeros between.
PassMatrix pass_coefficients(std::size_t nvar) {
  PassMatrix a(3, std::vector<double>(nvar, 0.0));
  for (std::size_t v = 0; v < nvar; ++v) {
    if (v % 3 == 0) a[0][v] = 1.0 + static_cast<double>(v);
    if (v % 5 == 1) a[1][v] = -0.5 * static_cast<double>(v + 2);
    if (v % 7 == 2) a[2][v] = 0.25;
  }
  return a;
}

// The residuals of the linear model a * x (a held by reference: the caller keeps it alive).
qrorb::host::ResidualFunction linear_residuals(const PassMatrix& a) {
  return [&a](std::span<const double> at, std::span<double> r) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      r[i] = 0.0;
      for (std::size_t v = 0; v < at.size(); ++v) r[i] += a[i][v] * at[v];
    }
    return Int{0};
  };
}

// One pass of the linear model's twin: the rows' values and their derivatives along the g_p
// directions. Where `written` is false it leaves the derivatives of row 2 unwritten (a row
// whose derivatives are all zero), as a model that writes only the entries it has may do.
void pass_twin(const PassMatrix& a, Int g_p, const double* g_x, Int ld, double* f, double* g_f, bool written = true) {
  const std::size_t nvar = a.front().size();
  for (std::size_t r = 0; r < a.size(); ++r) {
    f[r] = 0.0;
    for (std::size_t v = 0; v < nvar; ++v) f[r] += a[r][v] * 0.5;
    if (!written && r == 2) continue;
    for (Int d = 0; d < g_p; ++d) {
      double s = 0.0;
      for (std::size_t v = 0; v < nvar; ++v)
        s += a[r][v] * g_x[v * static_cast<std::size_t>(ld) + static_cast<std::size_t>(d)];
      g_f[r * static_cast<std::size_t>(ld) + static_cast<std::size_t>(d)] = s;
    }
  }
}

TEST(TwinPasses, DenseJacobianOverSeveralPassesIsTheModelsOwn) {
  for (const std::size_t nvar : {std::size_t{1}, std::size_t{100}, std::size_t{101}, std::size_t{250}}) {
    SCOPED_TRACE(nvar);
    PassMatrix a = pass_coefficients(nvar);
    std::vector<double> f;
    Int errors = 0;
    const auto J = qrorb::test::twin_dense_jacobian(
        static_cast<Int>(nvar), 3,
        [&](Int g_p, Int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          pass_twin(a, g_p, gx.data(), ld, fo.data(), gf.data());
          return Int{0};
        },
        f, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(J, a);
    // A row the twin leaves unwritten in every pass has zero derivatives, not another pass's.
    a[2].assign(nvar, 0.0);
    const auto unwritten = qrorb::test::twin_dense_jacobian(
        static_cast<Int>(nvar), 3,
        [&](Int g_p, Int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          pass_twin(pass_coefficients(nvar), g_p, gx.data(), ld, fo.data(), gf.data(), false);
          return Int{0};
        },
        f, errors);
    EXPECT_EQ(unwritten, a);
    // A row the twin writes in its first pass alone has zero derivatives in the later passes, not
    // what the first pass wrote into the same places.
    PassMatrix first_only = pass_coefficients(nvar);
    std::fill(first_only[2].begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(nvar, 100)),
              first_only[2].end(), 0.0);
    int passes = 0;
    const auto written_once = qrorb::test::twin_dense_jacobian(
        static_cast<Int>(nvar), 3,
        [&](Int g_p, Int ld, const std::vector<double>& gx, std::vector<double>& fo, std::vector<double>& gf) {
          pass_twin(pass_coefficients(nvar), g_p, gx.data(), ld, fo.data(), gf.data(), passes++ == 0);
          return Int{0};
        },
        f, errors);
    EXPECT_EQ(written_once, first_only);
  }
}

// The structure read pass by pass is the dense Jacobian's: each entry at its own variable, in
// every pass, and nothing from a row a later pass leaves unwritten.
TEST(TwinPasses, StructureReadPassByPassIsTheDenseJacobians) {
  for (const std::size_t nvar : {std::size_t{1}, std::size_t{101}, std::size_t{250}}) {
    SCOPED_TRACE(nvar);
    const PassMatrix a = pass_coefficients(nvar);
    std::vector<double> f;
    Int errors = 0;
    int passes = 0;
    const qrorb::test::TwinPass first_pass_writes_row_2 = [&](Int g_p, Int ld, const std::vector<double>& gx,
                                                                std::vector<double>& fo, std::vector<double>& gf) {
      pass_twin(a, g_p, gx.data(), ld, fo.data(), gf.data(), passes++ == 0);
      return Int{0};
    };
    std::vector<std::vector<Int>> dense;
    qrorb::test::add_nonzero_columns(dense, qrorb::test::twin_dense_jacobian(static_cast<Int>(nvar), 3,
                                                                             first_pass_writes_row_2, f, errors));
    passes = 0;
    std::vector<std::vector<Int>> by_pass;
    qrorb::test::add_twin_nonzero_columns(by_pass, static_cast<Int>(nvar), 3, first_pass_writes_row_2, f, errors);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(by_pass, dense);
    std::vector<Int> row_0;
    for (std::size_t v = 0; v < nvar; v += 3) row_0.push_back(static_cast<Int>(v + 1));
    EXPECT_EQ(by_pass[0], row_0);
  }
}

TEST(TwinPasses, TwinCheckOverSeveralPassesFindsAWrongEntryInTheLastPass) {
  const std::size_t nvar = 250;
  const PassMatrix a = pass_coefficients(nvar);
  const std::vector<double> x(nvar, 0.5);
  const qrorb::host::ResidualFunction f = linear_residuals(a);
  std::vector<double> r0(a.size());
  f(x, r0);
  const auto fd = qrorb::host::central_differences(f, x, a.size());
  // The twin of the given coefficients at x (its values those of RES there).
  auto twin = [&r0](const PassMatrix& b) {
    return [&r0, b](Int g_p, const double* g_x, Int ld, double* out, double* g_out) {
      pass_twin(b, g_p, g_x, ld, out, g_out);
      for (std::size_t r = 0; r < b.size(); ++r) out[r] = r0[r];
      return Int{0};
    };
  };
  qrorb::test::expect_twin_matches_differences(twin(a), nvar, r0, 0, fd, 1e-4, 1e-6);
  PassMatrix wrong = a;
  wrong[0][231] += 1.0;  // variable 232, in the third pass
  EXPECT_NONFATAL_FAILURE(qrorb::test::expect_twin_matches_differences(twin(wrong), nvar, r0, 0, fd, 1e-4, 1e-6),
                          "d row 1 / d variable 232");
}

// A twin that leaves one value or one derivative unwritten in its second pass, where its first
// pass wrote what that entry should hold (the model repeats its coefficients every 100 variables,
// and the values are those of every pass): the check sees the entry unwritten, not the first
// pass's.
TEST(TwinPasses, TwinCheckSeesAnEntryLeftUnwrittenInTheSecondPass) {
  const std::size_t nvar = 200;  // two passes of 100 directions, their arrays of one size
  PassMatrix a = pass_coefficients(100);
  for (auto& row : a) row.insert(row.end(), row.begin(), row.end());
  const std::vector<double> x(nvar, 0.5);
  const qrorb::host::ResidualFunction f = linear_residuals(a);
  std::vector<double> r0(a.size());
  f(x, r0);
  const auto fd = qrorb::host::central_differences(f, x, a.size());
  // The twin at x, which in its second pass skips the value of row 1 or its derivative along the
  // pass's first direction (variable 101).
  auto skipping = [&](bool value, int& passes) {
    return [&a, &r0, value, &passes](Int g_p, const double* g_x, Int ld, double* out, double* g_out) {
      const bool second = ++passes == 2;
      const double kept_value = out[0], kept_derivative = g_out[0];
      pass_twin(a, g_p, g_x, ld, out, g_out);
      for (std::size_t r = 0; r < a.size(); ++r) out[r] = r0[r];
      if (second && value) out[0] = kept_value;
      if (second && !value) g_out[0] = kept_derivative;
      return Int{0};
    };
  };
  int passes = 0;
  EXPECT_NONFATAL_FAILURE(qrorb::test::expect_twin_matches_differences(skipping(false, passes), nvar, r0, 0, fd, 1e-4,
                                                                       1e-6),
                          "d row 1 / d variable 101");
  passes = 0;
  EXPECT_NONFATAL_FAILURE(qrorb::test::expect_twin_matches_differences(skipping(true, passes), nvar, r0, 0, fd, 1e-4,
                                                                       1e-6),
                          "twin value of row 1");
}

}  // namespace
