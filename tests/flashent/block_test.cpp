// The whole block: the outlets' nonzero counts, outlet by outlet and substream by substream,
// against what the twin finds (the harness compares only the block's total with NNZ).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flashent/block_fixture.h"
#include "flashent/cases.h"

namespace qrorb::test {
namespace {

// Seeds every variable in passes of at most 100 directions; returns the Jacobian by rows
// (rows after the counter) and checks that the twin's values are the driver's.
std::vector<std::vector<double>> twin_jacobian(BlockRun& run, qr_int rows) {
  const qr_int nx = static_cast<qr_int>(run.x.size());
  run.residuals(rows);
  const std::vector<double> base = run.res;
  std::vector<std::vector<double>> jac(static_cast<std::size_t>(rows),
                                       std::vector<double>(static_cast<std::size_t>(nx), 0.0));
  for (qr_int first = 1; first <= nx; first += 100) {
    const qr_int g_p = std::min<qr_int>(100, nx - first + 1), ld = g_p + 2;
    std::vector<double> gx(static_cast<std::size_t>(ld * nx), 0.0);
    for (qr_int j = 0; j < g_p; ++j) gx[static_cast<std::size_t>((first + j - 1) * ld + j)] = 1.0;
    run.twin(g_p, ld, gx, rows);
    for (qr_int r = 1; r <= rows; ++r) {
      const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
      EXPECT_EQ(run.res[at], base[at]) << "row " << r;
      for (qr_int j = 0; j < g_p; ++j)
        jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(first + j - 1)] =
            run.gres[at * static_cast<std::size_t>(ld) + static_cast<std::size_t>(j)];
    }
  }
  return jac;
}

const BlockSpec kTwinCases[] = {
    {0, 0, {3}, 0, 0, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 1, {1, 1, 0, 1, 1, 1}, 0, 0, 0, 1, 2},
    {0, 2, {3, 2}, 1, 0, {2, -1, 0, 2, 0, 0}, 0, 0, 0, 1, 2},
    {-2, 0, {3, 2}, 2, 1, {-1, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 2},
    {0, 0, {3, 0, 2}, 1, 1, {1, 0, 1, -1, 0, 1}, 0, 0, 0, 1, 2},
    {3, 0, {3, 2}, 0, 0, {2, 2, 0, 1, 2, -2}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 1, {0, 1, 0, 0, -1, -1}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 0, 0, {0, -1, 0, 0, -1, 0}, 0, 0, 0, 1, 2},
    {0, 0, {3, 2}, 1, 0, {1, 0, 0, 1, 0, 0}, 0, 1, 0, 1, 2},
    {0, 0, {3}, 1, 1, {2, 0, 0, 2, 0, 1}, 0, 0, 1, 1, 2},
    {3, 0, {3, 2}, 1, 0, {1, 1, 0, 0, 1, -2}, 0, 1, 0, 1, 2},
    {-1, 2, {3}, 0, 0, {0, 1, 0, 0, -1, -1}, 0, 1, 0, 1, 2},
    // A phase carried whole into the other outlet while fractions are entrained towards it.
    {0, 2, {3, 2}, 1, 1, {2, 2, 0, -1, -1, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 0, {-1, 1, 0, 1, 1, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3, 2}, 0, 0, {-1, 2, 0, 0, -1, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 1, {1, -1, 0, -1, 0, 0}, 0, 0, 0, 1, 2},
};

TEST_F(BlockFixture, OutletNonzeroCountsAreWhatTheTwinFinds) {
  for (const BlockSpec& spec : kTwinCases) {
    BlockRun run(spec);
    SCOPED_TRACE(spec.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    const auto jac = twin_jacobian(run, t.eqs);
    const fe::Config c = run.config();
    const fe::OutletShape shape{c, run.ids.data(), run.s.nsol, run.ld};
    // The outlet rows are the last ones, vapour, liquid then free water, substream by substream.
    qr_int last = t.eqs;
    for (fe::Outlet o : {fe::Outlet::water, fe::Outlet::liquid, fe::Outlet::vapour}) {
      if (!fe::outlet_present(c, o)) continue;
      for (qr_int l = run.nss(); l >= 1; --l) {
        const qr_int rows = fe::outlet_rows(shape, o, l);
        qr_int found = 0;
        for (qr_int r = last - rows + 1; r <= last; ++r)
          for (double g : jac[static_cast<std::size_t>(r - 1)]) found += std::abs(g) > 1e-9 ? 1 : 0;
        EXPECT_EQ(found, fe::outlet_nonzeros(shape, o, l)) << "outlet " << static_cast<int>(o) << " substream " << l;
        last -= rows;
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::test
