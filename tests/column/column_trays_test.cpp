// Every tray of the column variants (efficiency lists A, B and C, a split draw with a pumparound,
// a vapour pumparound flashed back, base-relative enthalpies with feed pressure drops and volume
// flows, three pressure points, the free-water draw tray) through the hand-coded tray Jacobians,
// fed from the residual walk's own tray calls, at each column's start state.
#include "column/column_shapes.h"
#include "column/walked_column.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

using column::TrayIn;

class ColumnTrays : public ColumnFixture {};

TEST_F(ColumnTrays, HandCodedTrayValuesEqualThePassAndDifferencesOnTheVariants) {
  const std::vector<qr_int> ids_here = load({"BENZENE", "TOLUENE"});
  for (const ColumnShape& sh : column_shapes()) {
    if (sh.water) continue;  // the water tray's own test below
    SCOPED_TRACE(sh.name);
    WalkedColumn w;
    walk_column(w, ids_here, 2, sh.change);
    if (HasFatalFailure()) return;
    check_equilibrium_trays(w);
  }
}

// The free-water draw tray on tray 1 of a column (water first, free-water option 0) through the
// hand-coded water tray Jacobian: its own rows and its flash block, with the equilibrium and
// free-water property calls the walk makes at the tray's mixture temperature and pressure.
TEST_F(ColumnTrays, HandCodedWaterTrayValuesEqualThePassAndDifferences) {
  const std::vector<qr_int> ids_here = load({"WATER", "BENZENE", "TOLUENE"});
  for (const bool relative : {false, true}) {
    SCOPED_TRACE(relative ? "base-relative enthalpies" : "absolute enthalpies");
    WalkedColumn w;
    walk_column(w, ids_here, 3, [&](Column& c) { c.water_index = 1, c.wdraw_trays = {1}, c.enth_ref = relative; });
    if (HasFatalFailure()) return;
    const RunColumn& r = w.r;
    ASSERT_EQ(r.c.gen_opt[GEN_OPT_FREE_WATER_VLE], 0);
    ASSERT_EQ(w.spy.water.size(), 1u);
    ASSERT_EQ(static_cast<qr_int>(w.spy.trays.size()), r.c.ntray - 1);
    const SeenWaterTray& seen = w.spy.water.front();
    const column::WTrayIn<double>& g = seen.in;
    const qr_int n = g.n, nc = g.nc, phase = g.phase, water = g.iw;
    ASSERT_EQ(n, 1);
    ASSERT_EQ(water, 1);
    auto pos = [&](const double* p) { return static_cast<qr_int>(p - w.x.data()) + 1; };

    // The tray's entries from its pattern routine.
    const qr_int feed_rec[5] = {g.feed_tray, 0, g.feed_fc, 0, g.feed_nv};
    const qr_int vd_rec[1] = {g.vdraw_tray}, ld_rec[1] = {g.ldraw_tray};
    const qr_logical enth = g.enth_ref ? -1 : 0, topf = g.reflux_flag ? -1 : 0, ideal = 0;
    std::vector<std::pair<qr_int, qr_int>> entries;
    qr_int nrows = 0;
    {
      const qr_int it_m = pos(g.m), wm = pos(g.water), pint = w.pi0;
      const qr_int P[] = {w.pp0,      pint,       pos(g.feed), pos(g.vd),   pos(g.ld),    pos(g.vin), pos(g.yin),
                          pos(g.lin), pos(g.xin), it_m,        pos(g.t),    pos(g.p),     pos(g.h),   pos(g.z),
                          pos(g.vf),  pos(g.lf),  w.topm,      pos(g.vapf), pos(g.vapf),  pos(g.v),   pos(g.tv),
                          pos(g.pv),  pos(g.hv),  pos(g.y),    pos(g.vsum), pos(g.vfugc), pos(g.l),   pos(g.tl),
                          pos(g.pl),  pos(g.hl),  pos(g.x),    pos(g.lsum), pos(g.lfugc), wm,         wm + 1,
                          wm + 2,     wm + 3,     wm + 4,      wm + 5,      wm + 6,       wm + 7,     pos(g.qc),
                          pos(g.qh)};
      qr_int row = seen.row0, nnz = 0;
      std::vector<qr_int> rows(4000), cols(4000);
      KAV_WTRAYSPR(&row, &nnz, rows.data(), cols.data(), &g.ntray, &n, &nc, r.ids.data(), r.opt.data(), &phase,
                   &water, r.c.gen_opt.data(), &P[0], &P[1], feed_rec, &P[2], vd_rec, &P[3], ld_rec, &P[4], &P[5],
                   &P[6], &P[7], &P[8], &P[9], &P[10], &P[11], &P[12], &P[13], &P[14], &P[15], &P[16], &P[17], &P[18],
                   &P[19], &P[20], &P[21], &P[22], &P[23], &P[24], &P[25], &P[26], &P[27], &P[28], &P[29], &P[30],
                   &P[31], &P[32], &P[33], &P[34], &P[35], &P[36], &P[37], &P[38], &P[39], &P[40], &g.cooler_tray,
                   &P[41], &g.heater_tray, &P[42], &enth, &topf);
      nrows = row - seen.row0;
      for (qr_int q = 0; q < nnz; ++q)
        entries.emplace_back(rows[static_cast<std::size_t>(q)], cols[static_cast<std::size_t>(q)]);
    }

    // The walk's property calls on the water tray: the free water alone, then the equilibrium
    // call, both at the mixture's temperature and pressure.
    std::vector<qr_int> opt = r.opt;
    const qr_int one = 1;
    const TwinCall wc(opt, -1, one, r.ids.data() + (water - 1), g.water + 4, g.water + 4, *g.t, *g.p);
    const TwinCall ec(opt, phase, nc, r.ids.data(), g.x, g.y, *g.t, *g.p);
    const Derived hwe = wc.enthalpy(1, relative), kw = wc.k_value();
    const Derived hve = ec.enthalpy(2, relative), hle = ec.enthalpy(1, relative);
    const auto [phiv, d_phiv] = ec.fugacities(2);
    const auto [phil, d_phil] = ec.fugacities(1);
    const double tol = 1e-12;
    EXPECT_NEAR(hwe.value, seen.hwe, tol * std::fabs(seen.hwe));
    EXPECT_NEAR(kw.value, seen.kw, tol * std::fabs(seen.kw)) << "no solubility cap at this state";
    EXPECT_NEAR(hve.value, seen.hve, tol * std::fabs(seen.hve));
    EXPECT_NEAR(hle.value, seen.hle, tol * std::fabs(seen.hle));

    qr_int first = seen.k1, last = seen.k2, row = seen.row0, count = 0, ierr = 0;
    const qr_int vdt = g.vdraw_tray, ldt = g.ldraw_tray, unit = 0;
    const qr_logical fw = g.water_in_liq ? -1 : 0;
    std::vector<double> values(entries.size() + 20, kUntouched);
    KAV_WTRAYJAC(values.data(), &row, &count, &g.ntray, &n, nullptr, nullptr, &nc, &first, &last, &phase, &water,
                 &ideal, &seen.ptop, &seen.dp, &g.feed_tray, g.feed, &g.feed_fc, &g.feed_nv, &vdt, g.vd, &ldt, g.ld,
                 g.vin, g.yin, g.lin, g.xin, g.m, g.t, g.p, g.h, g.z, g.vf, g.lf, nullptr, g.vapf, g.v, g.tv, g.pv,
                 g.hv, g.y, g.vsum, g.vfugc, g.l, g.tl, g.pl, g.hl, g.x, g.lsum, g.lfugc, g.water, g.water + 1,
                 g.water + 2, g.water + 3, g.water + 4, g.water + 5, g.water + 6, g.water + 7, &g.cooler_tray, g.qc,
                 &g.heater_tray, g.qh, &hle.value, hle.d.data(), &hve.value, hve.d.data(), &hle.value, hle.d.data(),
                 &hve.value, hve.d.data(), phil.data(), d_phil.data(), phiv.data(), d_phiv.data(), &hwe.value,
                 hwe.d.data(), &hwe.value, hwe.d.data(), &kw.value, kw.d.data(), &fw, &g.s, &enth, &topf, &unit,
                 &ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(row, seen.row0 + nrows);
    ASSERT_EQ(count, static_cast<qr_int>(entries.size()));
    EXPECT_EQ(values[entries.size()], kUntouched) << "nothing past the count";
    w.check(entries, values, seen.row0, nrows);
  }
}

}  // namespace
}  // namespace qrorb::test
