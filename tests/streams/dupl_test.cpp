// The stream duplicator: sizes and layout of each form, the rows at given states against
// molecular weights from the databank, the scale factor of several outlets, the Jacobian
// against central differences and the driver's work-space boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "qrorb/host_jacobian.hpp"
#include "streams/dupl_fixture.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

// Molecular weights of the databank (BENZENE, TOLUENE, PROPANE, EBENZENE) by substream list.
const std::vector<std::vector<double>> kMw = {{78.114, 92.141, 44.097, 106.167}, {106.167, 78.114, 92.141, 44.097}};

JacobianModel model_of(DuplRun& run) {
  JacobianModel m;
  m.nvar = run.nvar;
  m.nrows = run.neq;
  m.residual = [&run](const std::vector<double>& x, std::vector<double>& f, qr_int&) { run.res(x, f); };
  m.jacobian = [&run](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                      const JacobianPattern& p, std::vector<double>& work, qr_int& errors) {
    run.jac(x.data(), f.data(), values.data(), p, work.data(), static_cast<qr_int>(work.size()), errors);
  };
  return m;
}

// The structure by central differences at a generic state: the variables each row moves.
std::vector<std::vector<qr_int>> structure(DuplRun& run) {
  return central_differences([&run](const std::vector<double>& x, std::vector<double>& f, qr_int&) { run.res(x, f); },
                             run.generic(0.1), static_cast<std::size_t>(run.neq))
      .moved();
}

JacobianPattern coloured(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::coloured(rows, nvar, 3);
}

JacobianPattern one_each(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::one_each(rows, nvar);
}

struct SizeCase {
  DuplConfig c;
  qr_int nvar, neq, nnz;
  // Entries that move at a generic state: NNZ, less the mass rows' fraction entries where one
  // component's molecular weight does not depend on its fraction.
  qr_int structural = -1;
};

const SizeCase kSizes[] = {
    {{"short, three plain outlets", {3}, 3, false, true, 1}, 4, 3, 6},
    {{"short, two scaled outlets", {3}, 2, false, true, 2}, 5, 2, 6},
    {{"two outlets of three components", {3}, 2, false, false, 1}, 26, 18, 42},
    {{"with volume flows", {3}, 2, true, false, 1}, 28, 20, 48},
    {{"one scaled outlet", {3}, 1, false, false, 2}, 18, 9, 22},
    {{"two scaled outlets", {3}, 2, false, false, 2}, 27, 18, 44},
    {{"two substreams, volume flows, scaled", {3, 2}, 2, true, false, 2}, 54, 38, 94},
    {{"three outlets of one component", {1}, 3, false, false, 1}, 27, 21, 45, 42},
};

// Sizes of each form; in the full form the positions of every inlet and outlet substream and the
// factor cover 1 .. NVAR once each, every row is written and nothing past them, and the
// structural nonzeros number NNZ (within it for one component).
TEST_F(DuplFixture, SizesLayoutAndRowsOfEachForm) {
  for (const SizeCase& k : kSizes) {
    SCOPED_TRACE(k.c.label);
    DuplRun run(k.c);
    EXPECT_EQ(run.nvar, k.nvar);
    EXPECT_EQ(run.neq, k.neq);
    EXPECT_EQ(run.nnz, k.nnz);
    if (!k.c.short_form) {
      std::multiset<qr_int> used;
      for (qr_int s = 1; s <= run.nss; ++s) {
        const qr_int n = k.c.ncomp[static_cast<std::size_t>(s - 1)];
        const qr_int in = run.place(1, s)[DUPL_IDX_IN_MOLE];
        for (qr_int p = in; p < in + n + 5; ++p) used.insert(p);
        for (qr_int i = 1; i <= k.c.nout; ++i) {
          const qr_int* w = run.place(i, s);
          for (qr_int p = w[DUPL_IDX_OUT_MASS]; p < w[DUPL_IDX_OUT_COMP] + n; ++p) used.insert(p);
        }
      }
      if (k.c.mode == 2) used.insert(run.place(1, 1)[DUPL_IDX_SCALE]);
      std::multiset<qr_int> all;
      for (qr_int p = 1; p <= run.nvar; ++p) all.insert(p);
      EXPECT_EQ(used, all);
    }
    std::vector<double> f(static_cast<std::size_t>(run.neq) + 3, std::numeric_limits<double>::quiet_NaN());
    run.res(run.generic(0.0), f);
    for (qr_int r = 0; r < run.neq; ++r) EXPECT_FALSE(std::isnan(f[static_cast<std::size_t>(r)])) << "row " << r + 1;
    for (std::size_t r = static_cast<std::size_t>(run.neq); r < f.size(); ++r) EXPECT_TRUE(std::isnan(f[r]));
    qr_int entries = 0;
    for (const auto& row : structure(run)) entries += static_cast<qr_int>(row.size());
    EXPECT_EQ(entries, k.structural < 0 ? run.nnz : k.structural);
  }
}

// DUPL_IDX of one substream of three components, two outlets, volume flows,
// scaled: the inlet at 1..8, outlet 1 at 9..18, outlet 2 at 19..28, the factor last at 29.
TEST_F(DuplFixture, PositionsOfTwoScaledOutletsWithVolumeFlows) {
  DuplRun run({"two scaled outlets", {3}, 2, true, false, 2});
  ASSERT_EQ(run.nvar, 29);
  const qr_int* w = run.place(2, 1);
  const qr_int expected[DUPL_IDX_WORDS] = {1, 19, 20, -1, 21, 22, 23, 24, 25, 26, 29};
  for (int k = 0; k < DUPL_IDX_WORDS; ++k)
    if (k != 3) {
      EXPECT_EQ(w[k], expected[k]) << "word " << k;
    }
  EXPECT_EQ(run.place(1, 1)[DUPL_IDX_OUT_MASS], 9);
}

// At a consistent copy every row vanishes: mass flows from the databank's molecular weights,
// plain and scaled copies, one and two substreams, volume flows on and off.
TEST_F(DuplFixture, ConsistentCopiesGiveZeroRows) {
  const DuplConfig cases[] = {{"plain", {3}, 2, false, false, 1},
                              {"volume flows", {3}, 3, true, false, 1},
                              {"scaled, two outlets", {3}, 2, false, false, 2},
                              {"scaled, one outlet", {3}, 1, true, false, 2},
                              {"two substreams", {3, 2}, 2, true, false, 2},
                              {"short, plain", {3}, 3, false, true, 1},
                              {"short, scaled", {3}, 2, false, true, 2}};
  for (const DuplConfig& c : cases) {
    SCOPED_TRACE(c.label);
    DuplRun run(c);
    const auto x = run.consistent(kMw);
    std::vector<double> f(static_cast<std::size_t>(run.neq), 1.0);
    run.res(x, f);
    for (std::size_t r = 0; r < f.size(); ++r) EXPECT_NEAR(f[r], 0.0, 1e-9 * (1.0 + std::fabs(x[0]))) << "row " << r + 1;
  }
}

// The short forms' rows as written: X(k + 1) - X(1), or X(2k) - X(2k + 1) X(1).
TEST_F(DuplFixture, ShortFormRows) {
  DuplRun plain({"plain", {3}, 3, false, true, 1});
  std::vector<double> f(3), x = {2.0, 3.0, 5.0, 11.0};
  plain.res(x, f);
  EXPECT_EQ(f, (std::vector<double>{1.0, 3.0, 9.0}));
  DuplRun scaled({"scaled", {3}, 2, false, true, 2});
  std::vector<double> g(2), y = {2.0, 3.0, 5.0, 7.0, 0.25};
  scaled.res(y, g);
  EXPECT_EQ(g, (std::vector<double>{3.0 - 5.0 * 2.0, 7.0 - 0.25 * 2.0}));
}

// The rows of one outlet move by what the mass-flow row and the copies say when the outlet's
// values move: a mass flow off by 1 leaves 1 in its row only; a fraction off by d leaves d in its
// own row and -MASSFAC x flow x MW_k x d in the mass row.
TEST_F(DuplFixture, MovedOutletValuesShowInTheirRows) {
  DuplRun run({"plain", {3}, 2, false, false, 1});
  auto x = run.consistent(kMw);
  const qr_int* w = run.place(2, 1);
  const qr_int mass = w[DUPL_IDX_OUT_MASS], comp = w[DUPL_IDX_OUT_COMP], flow = w[DUPL_IDX_OUT_MOLE];
  const double d = 0.125;
  x[static_cast<std::size_t>(comp)] += d;  // TOLUENE's fraction of outlet 2
  std::vector<double> f(static_cast<std::size_t>(run.neq));
  run.res(x, f);
  // Rows of outlet 2 begin at 10: mass, flow, T, P, H, V, three fractions.
  const double z[3] = {x[static_cast<std::size_t>(comp - 1)], x[static_cast<std::size_t>(comp)],
                       x[static_cast<std::size_t>(comp + 1)]};
  const double mw = (z[0] * kMw[0][0] + z[1] * kMw[0][1] + z[2] * kMw[0][2]) / (z[0] + z[1] + z[2]);
  EXPECT_NEAR(f[9], x[static_cast<std::size_t>(mass - 1)] - mw * run.massfac * x[static_cast<std::size_t>(flow - 1)],
              1e-12);
  EXPECT_NEAR(f[16], d, 1e-15);
  for (std::size_t r = 0; r < f.size(); ++r)
    if (r != 9 && r != 16) {
      EXPECT_NEAR(f[r], 0.0, 1e-12) << "row " << r + 1;
    }
}

// Several scaled outlets share one factor, the last variable: moving it moves every outlet's
// molar-flow row by -change x inlet flow and nothing else; outlet 2's mass flow is its own.
TEST_F(DuplFixture, OneFactorScalesEveryOutlet) {
  DuplRun run({"scaled", {3, 2}, 3, true, false, 2});
  auto x = run.consistent(kMw);
  const qr_int scale = run.place(1, 1)[DUPL_IDX_SCALE];
  ASSERT_EQ(scale, run.nvar);
  x[static_cast<std::size_t>(scale - 1)] += 0.5;
  std::vector<double> f(static_cast<std::size_t>(run.neq));
  run.res(x, f);
  qr_int moved = 0;
  for (double v : f) {
    if (v == 0.0) continue;
    ++moved;
    EXPECT_TRUE(std::fabs(v + 0.5 * 11.0) < 1e-12 || std::fabs(v + 0.5 * 12.0) < 1e-12) << v;
  }
  EXPECT_EQ(moved, 3 * 2);
}

// The Jacobian against central differences of the residuals, form by form, with the host's
// coloured map and with one direction per variable, at generic states.
TEST_F(DuplFixture, JacobianMatchesDifferences) {
  for (const SizeCase& k : kSizes) {
    SCOPED_TRACE(k.c.label);
    DuplRun run(k.c);
    const auto rows = structure(run);
    for (double shift : {0.0, 0.37}) {
      EXPECT_TRUE(jacobian_matches(model_of(run), coloured(rows, run.nvar), run.generic(shift)));
      EXPECT_TRUE(jacobian_matches(model_of(run), one_each(rows, run.nvar), run.generic(shift)));
    }
  }
}

// The twin's derivatives exactly: the short scaled row with a zero factor has 1 at the outlet
// value, -X(1) at the factor and nothing at the inlet value; in the full form only the molar-flow
// rows depend on the factor, with -X[IN_MOLE].
TEST_F(DuplFixture, TwinDerivativesOfTheScaledRows) {
  DuplRun shortf({"short", {3}, 2, false, true, 2});
  {
    const std::vector<double> x = {4.0, 6.0, 0.0, 1.0, 0.5};
    const qr_int n = shortf.nvar, m = shortf.neq;
    std::vector<double> gx(static_cast<std::size_t>(n * n), 0.0), f(static_cast<std::size_t>(m));
    std::vector<double> gf(static_cast<std::size_t>(n * m), 9.0);
    for (qr_int v = 0; v < n; ++v) gx[static_cast<std::size_t>(v * n + v)] = 1.0;
    shortf.twin(n, x.data(), gx.data(), n, f.data(), gf.data(), n);
    const double row1[5] = {0.0, 1.0, -4.0, 0.0, 0.0};
    for (qr_int d = 0; d < n; ++d) EXPECT_EQ(gf[static_cast<std::size_t>(d)], row1[d]) << "direction " << d + 1;
    EXPECT_EQ(f[0], 6.0);
  }
  DuplRun full({"full", {3, 2}, 2, true, false, 2});
  const auto x = full.generic(0.2);
  const qr_int n = full.nvar, m = full.neq, scale = full.place(1, 1)[DUPL_IDX_SCALE];
  std::vector<double> gx(static_cast<std::size_t>(n), 0.0), f(static_cast<std::size_t>(m)), gf(f.size(), 0.0);
  gx[static_cast<std::size_t>(scale - 1)] = 1.0;  // one direction: the factor
  full.twin(1, x.data(), gx.data(), 1, f.data(), gf.data(), 1);
  qr_int nonzero = 0;
  for (double v : gf) nonzero += v != 0.0 ? 1 : 0;
  EXPECT_EQ(nonzero, full.c.nout * full.nss);
  // Row of outlet 1, substream 1's molar flow: after its mass and volume rows.
  EXPECT_EQ(gf[2], -x[static_cast<std::size_t>(full.place(1, 1)[DUPL_IDX_IN_MOLE] - 1)]);
}

// The driver: the need of one direction per pass less one word gives the ERROR box with Minimum
// NVAR + NEQ, one error, and VAL and F untouched; no directions likewise; a count the host hands
// in does not keep the Jacobian from being computed, and is left as it was.
TEST_F(DuplFixture, DriverBoxesAndHandedInCount) {
  DuplRun run({"plain", {3}, 2, true, false, 2});
  const auto x = run.generic(0.3);
  const auto rows = structure(run);
  JacobianPattern p = one_each(rows, run.nvar);
  const qr_int per_dir = run.nvar + run.neq;
  for (qr_int ndir : {p.ndir, qr_int{0}}) {
    SCOPED_TRACE(ndir);
    clear(kMessageUnit);
    JacobianPattern q = p;
    q.ndir = ndir;
    std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), 7.0);
    std::vector<double> work(static_cast<std::size_t>(per_dir - 1), 0.0);
    qr_int errors = 0;
    run.jac(x.data(), f.data(), val.data(), q, work.data(), per_dir - 1, errors);
    EXPECT_EQ(errors, 1);
    const std::string m = messages();
    EXPECT_NE(m.find("ERROR"), std::string::npos) << m;
    if (ndir > 0) {
      EXPECT_NE(m.find("Minimum:"), std::string::npos) << m;
    }
    for (double v : val) EXPECT_EQ(v, 7.0);
    for (double v : f) EXPECT_EQ(v, 7.0);
  }
  clear(kMessageUnit);
  std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), kUntouched);
  std::vector<double> work(static_cast<std::size_t>(per_dir * run.nvar), 0.0);
  qr_int errors = 1;
  run.jac(x.data(), f.data(), val.data(), p, work.data(), static_cast<qr_int>(work.size()), errors);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(messages(), "");
  for (double v : val) EXPECT_NE(v, kUntouched);
  std::vector<double> fr(f.size());
  run.res(x, fr);
  EXPECT_EQ(f, fr);
}

}  // namespace
}  // namespace qrorb::test
