// The calculator's pattern with its count checks, and its Jacobian: the twin's derivatives in the
// host's order in one pass and in several, the work-space boxes, and what the error argument
// carries out of the passes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calculator/math_instance.h"
#include "kit/instance.h"
#include "qrorb/host.hpp"
#include "streams/reader_boxes.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

using Entries = std::vector<std::pair<qr_int, qr_int>>;

class MathPatternTest : public HostFixture {
 protected:
  // KAV_MATHSPR with the host's counts; the entries stored and the error count.
  Entries pattern(const MathArrays& a, qr_int neqn, qr_int nnz, qr_int& ierr) {
    const std::string name = "CALC1";
    // Two extra slots follow the nnz entries, and -7, which is no valid row or column, marks a
    // slot that was not written.
    std::vector<qr_int> rows(static_cast<std::size_t>(nnz) + 2, -7), cols(rows.size(), -7);
    const qr_int nops = a.nops(), nconn = a.nconn();
    ierr = 0;
    KAV_MATHSPR(name.data(), nullptr, &neqn, &nnz, rows.data(), cols.data(), &nops, a.nopvar.data(), nullptr, &nconn,
                a.conn.data(), nullptr, &kMessageUnit, &ierr, static_cast<qr_len>(name.size()));
    EXPECT_EQ(rows[static_cast<std::size_t>(nnz)], -7);  // nothing past the host's lists
    Entries e;
    for (std::size_t k = 0; k < static_cast<std::size_t>(nnz); ++k)
      if (rows[k] != -7) e.emplace_back(rows[k], cols[k]);
    return e;
  }
};

// A sum of three operands at positions 1 to 3 with its result at 4, and a logarithm with its
// operand at 5 and result at 6. The connection ties operand 5 to result 4, which gives 6
// variables, 3 equations and 6 + 2 = 8 nonzeros.
const MathArrays kSumIntoLn{{3, 1}, {1, 14}, {5, 4, 0}, {}};

TEST_F(MathPatternTest, OperationRowsThenConnectionRows) {
  qr_int ierr = 0;
  // The connection row lists its target 5 before its source 4, so the order stored is not
  // ascending by column.
  EXPECT_EQ(pattern(kSumIntoLn, 3, 8, ierr),
            (Entries{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}, {3, 5}, {3, 4}}));
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
  const MathArrays interpreted{{3}, {0}, {}, {{1, 1, 2}}};
  // The instruction uses variables 1 and 2 only, yet column 3 is listed: the pattern covers every
  // operand of the operation, whatever the instructions touch.
  EXPECT_EQ(pattern(interpreted, 1, 4, ierr), (Entries{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
}

TEST_F(MathPatternTest, CountBoxes) {
  qr_int ierr = 0;
  pattern(kSumIntoLn, 3, 9, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(messages(),
            lines({"", "     +---------------------- ERROR ---------------------+",
                   "       Processing model: \"CALC1\"", "", "       Nonzero count does not match the calculated  ",
                   "       number: ", "               Nonzeros =       9 should be       8", "",
                   "       Action : Contact Quillmark for assistance. ", "",
                   "     +--------------------------------------------------+"}));
  clear(kMessageUnit);
  // Fewer entries than the instance has: the rest are counted, not stored.
  EXPECT_EQ(pattern(kSumIntoLn, 2, 5, ierr).size(), 5u);
  // The helper sets the count to 0 before the call, so 2 means one error each for the equations
  // and the nonzeros.
  EXPECT_EQ(ierr, 2);
  EXPECT_NE(messages().find("          Equations =       2 should be       3"), std::string::npos);
  EXPECT_NE(messages().find("          Nonzeros =       5 should be       8"), std::string::npos);
}

// The host's pattern of the instance (rows in order, columns ascending within a row), with one
// direction per variable or the variables spread over ndir directions.
kit::Pattern host_pattern(const MathArrays& a, qr_int ndir = -1) {
  std::vector<std::pair<qr_int, qr_int>> e;
  qr_int col = 0;
  for (qr_int i = 1; i <= a.nops(); ++i)
    for (qr_int k = 0; k <= a.nopvar[static_cast<std::size_t>(i - 1)]; ++k) e.emplace_back(i, ++col);
  for (qr_int j = 0; j < a.nconn(); ++j) {
    e.emplace_back(a.nops() + j + 1, a.conn[static_cast<std::size_t>(3 * j)]);
    e.emplace_back(a.nops() + j + 1, a.conn[static_cast<std::size_t>(3 * j + 1)]);
  }
  kit::Pattern p = kit::Pattern::one_each(a.neqn(), a.nvar(), e);
  if (ndir < 1) return p;
  std::vector<qr_int> map(static_cast<std::size_t>(a.nvar()));
  // Directions are numbered from 1 and dealt out in turn. With ndir at or above the number of
  // variables each one keeps its own, and any directions left over carry none.
  for (qr_int v = 0; v < a.nvar(); ++v) map[static_cast<std::size_t>(v)] = v % ndir + 1;
  return p.with_directions(map, ndir);
}

struct JacRun {
  std::vector<double> values, f;
  qr_int ierr;
};

// Runs KAV_MATHJAC on the host's pattern with lwork reals of work space. Values and residuals
// start at -5, so a test can tell when a refused call stored nothing. The work array has at least
// one element even for lwork 0, while the callee is still told the real lwork.
JacRun jacobian(const MathArrays& a, const std::vector<double>& x, qr_int lwork, qr_int ierr = 0,
                const std::vector<qr_int>& gen_opt = std::vector<qr_int>(40, 0), qr_int ndir = -1) {
  const qr_int nvar = a.nvar(), neqn = a.neqn(), nops = a.nops(), nconn = a.nconn(), ninstr = a.count(),
               ld = a.leading();
  const kit::Pattern p = host_pattern(a, ndir);
  JacRun r{std::vector<double>(p.columns.size(), -5.0), std::vector<double>(static_cast<std::size_t>(neqn), -5.0),
           ierr};
  std::vector<double> work(static_cast<std::size_t>(std::max<qr_int>(lwork, 1)));
  const auto w = a.instr_words();
  const std::string name = "CALC1";
  KAV_MATHJAC(name.data(), &nvar, &neqn, x.data(), r.f.data(), r.values.data(), p.row_starts.data(), p.columns.data(),
              &p.ndir, p.dir_map.data(), &p.col_offset, work.data(), &lwork, &nops, a.nopvar.data(), a.optype.data(),
              &nconn, a.conn.data(), w.data(), &ninstr, &ld, gen_opt.data(), nullptr, &kMessageUnit, &r.ierr,
              static_cast<qr_len>(name.size()));
  return r;
}

// The twin's Jacobian (one direction per variable) at the pattern's entries, in its order.
std::vector<double> expected_values(const MathArrays& a, const std::vector<double>& x) {
  std::vector<double> f(static_cast<std::size_t>(a.neqn())), jac, v;
  a.twin(x, f, jac);
  const kit::Pattern p = host_pattern(a);
  // Rows and columns count from 1 in the pattern, but the twin's array is row-major from 0.
  for (const auto& [row, col] : p.entries())
    v.push_back(jac[static_cast<std::size_t>((row - 1) * a.nvar() + col - 1)]);
  return v;
}

using MathJacobianTest = MathPatternTest;

TEST_F(MathJacobianTest, OnePassAndSeveralGiveTheTwinsValues) {
  const std::vector<double> x = {1.0, 2.0, 3.0, 6.5, 6.0, 1.5};
  const auto want = expected_values(kSumIntoLn, x);
  // The one-entry-per-variable map has 6 directions; (6 + 3) reals a direction.
  for (qr_int lwork : {54, 27, 9}) {
    SCOPED_TRACE(lwork);
    const JacRun r = jacobian(kSumIntoLn, x, lwork);
    EXPECT_EQ(r.ierr, 0);
    EXPECT_EQ(r.values, want);
    // A residual is the result minus the formula: position 6 holds 1.5 and position 5 holds 6.
    EXPECT_EQ(r.f[1], 1.5 - std::log(6.0));
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(MathJacobianTest, WorkSpaceBoxes) {
  // NVAR 40 and NEQN 30: 70 reals a direction; 50 directions fit in 3500 in one pass.
  MathArrays a;
  // Operation i, counted from 0, has its operand at 2i + 1 and its result at 2i + 2, which makes
  // 40 variables.
  for (int i = 0; i < 20; ++i) {
    a.nopvar.push_back(1);
    a.optype.push_back(i % 2 == 0 ? 9 : 2);
  }
  // Ties the operand of every second operation to the result of the one before: for j = 0,
  // position 3 takes position 2. The 10 connections bring the equations to 20 + 10 = 30.
  for (qr_int j = 0; j < 10; ++j) a.conn.insert(a.conn.end(), {4 * j + 3, 4 * j + 2, 0});
  std::vector<double> x(40);
  for (std::size_t v = 0; v < x.size(); ++v) x[v] = 0.5 + 0.1 * static_cast<double>(v);
  std::vector<qr_int> gen(40, 0);
  // The test above makes several passes with these options all zero and expects no message; here,
  // with this option and ITER set to 1, the information box is expected.
  gen[2] = 1;
  qrorb::host::set_int("ITER", 1);
  const auto want = expected_values(a, x);
  EXPECT_EQ(jacobian(a, x, 3500, 0, gen, 50).values, want);
  EXPECT_EQ(messages(), "");
  // 3499 / 70 leaves room for 49 directions, one short of 50, so a second call is needed. The
  // minimum quoted is for two calls: 25 directions of 70 reals, or 1750.
  const JacRun two = jacobian(a, x, 3499, 0, gen, 50);
  EXPECT_EQ(two.values, want);
  EXPECT_EQ(two.ierr, 0);
  EXPECT_EQ(messages(),
            lines({"", "     +------------------ INFORMATION -------------------+", "      In model \"CALC1\".", "",
                   "       2 calls are required to calculate analytical",
                   "      derivatives because of limited work space.", "               Available:       3499",
                   "                 Minimum:       1750", "                 Optimum:       3500", "",
                   "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
                   "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.", "",
                   "     +--------------------------------------------------+", ""}));
  clear(kMessageUnit);
  // 69 reals cannot hold even one direction. The error is added to the count of 4 passed in, and
  // the values keep their fill.
  const JacRun none = jacobian(a, x, 69, 4, gen, 50);
  EXPECT_EQ(none.ierr, 5);
  EXPECT_EQ(none.values, std::vector<double>(want.size(), -5.0));
  EXPECT_EQ(messages(),
            lines({"", "     +---------------------- ERROR ---------------------+", "      Error in model \"CALC1\".",
                   "", "      The analytical derivative workspace is too small.",
                   "               Available:         69", "                 Minimum:         70",
                   "                 Optimum:       3500", "",
                   "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
                   "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.", "",
                   "     +--------------------------------------------------+"}));
}

TEST_F(MathJacobianTest, ErrorArgument) {
  const std::vector<double> x = {1.0, 2.0, 3.0, 6.5, 6.0, 1.5};
  // A count the host handed in: every pass still runs, and it is kept.
  const JacRun kept = jacobian(kSumIntoLn, x, 9, 7);
  EXPECT_EQ(kept.ierr, 7);
  EXPECT_EQ(kept.values, expected_values(kSumIntoLn, x));
  // An interpreter code ends the Jacobian with that code, whatever the count was.
  const MathArrays left_two{{3}, {0}, {}, {{1, 1, 2}, {1, 2, 3}}};
  const JacRun coded = jacobian(left_two, {6.0, 2.0, 5.0, 41.0}, 16, 7);
  EXPECT_EQ(coded.ierr, 1);
  EXPECT_EQ(coded.values, std::vector<double>(4, -5.0));
  // The division takes the sum as its operand 0, so the formula is (x1 + x2) / x3 = 8 / 5. The row
  // of result minus formula has -1/5 for each term of the sum, 8/25 for the divisor and 1 for the
  // result.
  const MathArrays fine{{3}, {0}, {}, {{1, 1, 2}, {3, 0, 3}}};
  const JacRun ok = jacobian(fine, {6.0, 2.0, 5.0, 41.0}, 16, 0);
  EXPECT_EQ(ok.ierr, 0);
  EXPECT_EQ(ok.values, (std::vector<double>{-1.0 / 5.0, -1.0 / 5.0, 8.0 / 25.0, 1.0}));
  messages();
}

}  // namespace
}  // namespace qrorb::test
