// The free-water draw tray's rows through its own entry point: on a column with a free-water draw
// on tray 1 they are, row for row, the rows the column's residual routine writes for that tray.
#include <cmath>
#include <limits>

#include "column/walked_column.h"
#include "qrorb/column_equations.h"

namespace qrorb::test {
namespace {

class WaterTrayRows : public ColumnFixture {};

TEST_F(WaterTrayRows, EqualTheRowsTheColumnWritesForThatTray) {
  const std::vector<qr_int> water_first = load({"WATER", "BENZENE", "TOLUENE"});
  for (const bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "base-relative enthalpies" : "absolute enthalpies");
    RunColumn r;
    reference_shape(r.c);
    r.c.nc = 3, r.c.water_index = 1, r.c.wdraw_trays = {1}, r.c.enth_ref = relative;
    Options o;
    o[2] = 4;
    o[13] = 1;
    o[14] = 3;
    r.build(water_first, std::vector<qr_int>(o.w.begin(), o.w.end()));
    ASSERT_EQ(r.p.ierr, 0);
    const std::vector<double> x = r.state();
    std::vector<double> column_rows(static_cast<std::size_t>(r.s.neq));
    qr_int ierr = 0;
    r.residuals(x.data(), column_rows.data(), ierr);
    ASSERT_EQ(ierr, 0);
    TraySpy spy;
    column::colres(r.walk_input(x.data(), ierr), spy);
    ASSERT_EQ(spy.water.size(), 1u);
    const SeenWaterTray& seen = spy.water.front();
    const column::WTrayIn<double>& g = seen.in;
    ASSERT_EQ(g.n, 1);

    // The tray's own call: the walk's arguments, the reflux (argument 32) not passed at all.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> f(column_rows.size(), kNaN);
    qr_int irow = seen.row0, k1 = seen.k1, k2 = seen.k2, errors = 0;
    const qr_int n = g.n, ntray = g.ntray, nc = g.nc, phase = g.phase, iw = g.iw, unit = g.msg_unit;
    const qr_int feed_tray = g.feed_tray, feed_fc = g.feed_fc, feed_nv = g.feed_nv;
    const qr_int vdraw_tray = g.vdraw_tray, ldraw_tray = g.ldraw_tray, cooler = g.cooler_tray, heater = g.heater_tray;
    const qr_logical fw = g.water_in_liq ? -1 : 0, enth = g.enth_ref ? -1 : 0, reflux = g.reflux_flag ? -1 : 0;
    const double* w = g.water;
    KAV_WTRAY(f.data(), &irow, &ntray, &n, &nc, &k1, &k2, &phase, &iw, g.gen_opt, &seen.ptop, &seen.dp, &feed_tray,
              g.feed, &feed_fc, &feed_nv, &vdraw_tray, g.vd, &ldraw_tray, g.ld, g.vin, g.yin, g.lin, g.xin, g.m, g.t,
              g.p, g.h, g.z, g.vf, g.lf, nullptr, g.vapf, g.v, g.tv, g.pv, g.hv, g.y, g.vsum, g.vfugc, g.l, g.tl,
              g.pl, g.hl, g.x, g.lsum, g.lfugc, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7], &cooler, g.qc,
              &heater, g.qh, &seen.hve, &seen.hle, &seen.hwe, seen.phi2.data(), seen.phi1.data(), &seen.kw, &fw, &g.s,
              &enth, &reflux, &unit, &errors);
    EXPECT_EQ(errors, 0);
    // Its own NC + 6 rows and the flash block's after them.
    EXPECT_GT(irow, seen.row0 + nc + 6);
    for (qr_int row = 1; row <= r.s.neq; ++row) {
      const double mine = f[static_cast<std::size_t>(row - 1)];
      if (row > seen.row0 && row <= irow) {
        EXPECT_EQ(mine, column_rows[static_cast<std::size_t>(row - 1)]) << "row " << row;
      } else {
        EXPECT_TRUE(std::isnan(mine)) << "row " << row << " is not the tray's";
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::test
