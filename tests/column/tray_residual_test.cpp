// The equilibrium tray's rows: at a state the test lays out from its own flash every row
// vanishes; over a table of tray states the rows match their balances written out here, and the
// row counts follow the tray's variables.
#include <cmath>
#include <limits>
#include <numeric>

#include "column/column_fixture.h"
#include "column/equilibrium.h"
#include "qrorb/column_equations.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One tray's arguments, each block in its own vector.
struct TrayCall {
  qr_int ntray = 5, n = 3, nc = 3, k1 = 1, k2 = 3, phase = 0, astate = 0, estate = 0;
  double ptop = 20, dp = 0.1;
  qr_int feed_tray = 0, feed_fc = 0, feed_nv = 0;
  std::vector<double> feed, fvap, fliq;
  qr_int vdraw_tray = 0, ldraw_tray = 0;
  double vd = 0, ld = 0;
  std::vector<double> vin, lin, reflux;  // blocks from the molar flow
  double vapf = 0.5, veq = 0, hveq = 0, v = 0, tv = 0, pv = 0, hv = 0, vsum = 0;
  double leq = 0, hleq = 0, l = 0, tl = 0, pl = 0, hl = 0, lsum = 0;
  std::vector<double> ye, y, vfugc, xe, x, lfugc, yr, phiv, phil;
  qr_int cooler_tray = 0, heater_tray = 0;
  double qc = 0, qh = 0, ea = 1, eb = 1, ec = 1, dtvl = 0, hve = 0, hle = 0, hvo = 0, hlo = 0, s = 1;
  bool enth_ref = false, reflux_flag = false;

  // Runs KAV_TRAY into a residual vector pre-filled with NaN after `before` rows; returns the
  // rows it wrote and checks that nothing beyond them was touched.
  std::vector<double> run(qr_int before = 2) {
    std::vector<double> f(static_cast<std::size_t>(before + 10 * nc + 40), kNaN);
    qr_int irow = before;
    const qr_logical er = enth_ref ? -1 : 0, rf = reflux_flag ? -1 : 0;
    KAV_TRAY(f.data(), &irow, &ntray, &n, &nc, &k1, &k2, &phase, &astate, &estate, &ptop, &dp, &feed_tray, &feed_fc,
             &feed_nv, feed.data(), fvap.data(), fliq.data(), &vdraw_tray, &vd, &ldraw_tray, &ld, vin.data(),
             vin.data() + 4, lin.data(), lin.data() + 4, reflux.data(), &vapf, &veq, &hveq, ye.data(), &v, &tv, &pv,
             &hv, y.data(), &vsum, vfugc.data(), &leq, &hleq, xe.data(), &l, &tl, &pl, &hl, x.data(), &lsum,
             lfugc.data(), &cooler_tray, &qc, &heater_tray, &qh, &ea, &eb, &ec, &dtvl, yr.data(), &hve, &hle, &hvo,
             &hlo, phiv.data(), phil.data(), &s, &er, &rf);
    for (std::size_t i = 0; i < f.size(); ++i) {
      const bool written = static_cast<qr_int>(i) >= before && static_cast<qr_int>(i) < irow;
      EXPECT_EQ(std::isnan(f[i]), !written) << "row " << i + 1;
    }
    return {f.begin() + before, f.begin() + irow};
  }
};

class TrayResidual : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    ids = load({"BENZENE", "TOLUENE", "EBENZENE"});
    Options o;
    o[THERMO_OPT_LEVEL] = 4;
    o[THERMO_OPT_DIST_FIRST] = 1;
    o[THERMO_OPT_DIST_LAST] = 3;
    opt.assign(o.w.begin(), o.w.end());
  }
};

// A stream block as the column lays it out: flow, T, P, H, volume, composition (and room after).
std::vector<double> block(double m, double t, double p, double h, const std::vector<double>& z,
                          std::size_t extra = 8) {
  std::vector<double> b = {m, t, p, h, 0.0};
  b.insert(b.end(), z.begin(), z.end());
  b.resize(b.size() + extra, 0.0);
  return b;
}

// A tray's vapour or liquid block from its molar flow: flow, T, P, H, composition.
std::vector<double> tray_block(double m, double t, double p, double h, const std::vector<double>& z) {
  std::vector<double> b = {m, t, p, h};
  b.insert(b.end(), z.begin(), z.end());
  b.resize(b.size() + 12, 0.0);
  return b;
}

TEST_F(TrayResidual, EveryRowVanishesAtTheFlashOfItsTwoInflows) {
  // Vapour from below at its dew-side state and liquid from above, both real streams; the tray
  // state is the flash of their mixture at the tray's temperature and pressure.
  const std::vector<double> yin = {0.45, 0.40, 0.15}, xin = {0.30, 0.45, 0.25};
  const double p = 20.0, vin_flow = 80.0, lin_flow = 120.0;
  for (const qr_int n : {1, 3, 5}) {
    SCOPED_TRACE(n);
    TrayCall c;
    c.n = n;
    const double vf = n < c.ntray ? vin_flow : 0.0, lf = n > 1 ? lin_flow : 0.0;
    const double hvin = enthalpy(opt.data(), ids, yin, 270.0, p + c.dp, 1);
    const double hlin = enthalpy(opt.data(), ids, xin, 250.0, p - c.dp, -1);
    c.vin = tray_block(vin_flow, 270.0, p + c.dp, hvin, yin);
    c.lin = tray_block(lin_flow, 250.0, p - c.dp, hlin, xin);
    c.reflux = c.lin;
    // A feed of the trays' phase code on tray 3, flashed by the test at its own state.
    double fm = 0, hf = 0;
    std::vector<double> zf = {0.2, 0.3, 0.5};
    if (n == 3) {
      c.feed_tray = 3, c.feed_fc = 0, c.feed_nv = 30;
      fm = 50.0;
      hf = enthalpy(opt.data(), ids, zf, 200.0, p, -1);
      c.feed = block(fm, 200.0, p, hf, zf, 30);
    } else {
      c.feed = block(0, 0, 0, 0, zf, 30);
    }
    c.fvap = c.fliq = c.feed;
    std::vector<double> z(3);
    const double ftot = vf + lf + fm;
    for (int i = 0; i < 3; ++i) z[i] = (vf * yin[i] + lf * xin[i] + fm * zf[i]) / ftot;
    const double t = bubble_point(opt.data(), ids, z, p, 250.0).t + 12.0;
    const Flash fl = flash_tp(opt.data(), ids, z, t, p);
    ASSERT_GT(fl.vapf, 0.05);
    ASSERT_LT(fl.vapf, 0.95);
    c.ptop = n == 1 ? p : 0.0;
    c.lin[2] = p - c.dp;
    c.vapf = fl.vapf;
    c.v = c.veq = fl.vapf * ftot;
    c.l = c.leq = (1 - fl.vapf) * ftot;
    c.tv = c.tl = t, c.pv = c.pl = p;
    c.hv = c.hveq = c.hve = fl.props.hv;
    c.hl = c.hleq = c.hle = fl.props.hl;
    c.y = c.ye = fl.y, c.x = c.xe = fl.x;
    c.vsum = std::accumulate(fl.y.begin(), fl.y.end(), 0.0);
    c.lsum = std::accumulate(fl.x.begin(), fl.x.end(), 0.0);
    c.vfugc = c.phiv = fl.props.phiv;
    c.lfugc = c.phil = fl.props.phil;
    c.yr.assign(3, 0.0);
    // The duty that closes the energy balance: a cooler on inner trays, a heater on tray 1 (a
    // cooler there would make it a condenser).
    const double hs = vf * hvin + lf * hlin + fm * hf;
    const double duty = -((fl.vapf * fl.props.hv + (1 - fl.vapf) * fl.props.hl) * ftot - hs);
    if (n == 1)
      c.heater_tray = 1, c.qh = -duty;
    else
      c.cooler_tray = n, c.qc = duty;
    const std::vector<double> rows = c.run();
    ASSERT_EQ(rows.size(), 4u * 3 + 11);
    const double scale = ftot * std::abs(fl.props.hv);
    for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_LE(std::abs(rows[r]), 1e-9 * scale) << "row " << r + 1;
  }
}

// A tray state with values spread enough that no term hides another.
TrayCall spread_call(qr_int n, qr_int estate, qr_int astate, qr_int feed_fc) {
  TrayCall c;
  c.n = n, c.estate = estate, c.astate = astate, c.nc = 4, c.k1 = 2, c.k2 = 3, c.phase = 0;
  auto vec = [](double a) { return std::vector<double>{a, a + 0.11, a + 0.23, a + 0.37}; };
  c.vin = tray_block(70, 300, 21, 900, vec(0.2)), c.lin = tray_block(90, 280, 19, -300, vec(0.15));
  c.lin[4 + 8] = -333;  // word NC+9: relative enthalpy of a reflux block
  c.reflux = block(40, 250, 18, -700, vec(0.1));
  c.reflux[4 + 8] = -777;
  c.feed_tray = feed_fc == 99 ? 0 : n;
  c.feed_fc = feed_fc == 99 ? 0 : feed_fc;
  c.feed_nv = 20;
  c.feed = block(30, 260, 20, 150, vec(0.05), 15);
  c.feed[17] = 111, c.feed[18] = 222, c.feed[19] = 333;  // words c-2, c-1, c
  c.fvap = block(12, 260, 20, 800, vec(0.3)), c.fliq = block(18, 260, 20, -200, vec(0.12));
  c.vdraw_tray = n, c.vd = 3, c.ldraw_tray = n, c.ld = 4;
  c.vapf = 0.4, c.veq = 55, c.hveq = 810, c.v = 50, c.tv = 290, c.pv = 20, c.hv = 805, c.vsum = 0.93;
  c.leq = 95, c.hleq = -310, c.l = 97, c.tl = 287, c.pl = 20.05, c.hl = -305, c.lsum = 1.02;
  c.ye = vec(0.21), c.y = vec(0.22), c.vfugc = vec(0.8), c.xe = vec(0.13), c.x = vec(0.14), c.lfugc = vec(1.3);
  c.yr = vec(0.25), c.phiv = vec(0.81), c.phil = vec(1.29);
  c.cooler_tray = n, c.qc = 5000, c.heater_tray = n, c.qh = 700;
  c.ea = 0.7, c.eb = 0.6, c.ec = 0.55, c.dtvl = 2.5, c.hve = 808, c.hle = -309, c.hvo = 806, c.hlo = -304, c.s = 0.9;
  return c;
}

struct Written {
  double split, energy, pressure;
  std::vector<double> balance;  // the component balances of the stage
};

// The balances of the equilibrium stage written out for the case in hand.
Written expected(const TrayCall& c) {
  const bool below = c.n<c.ntray, above = c.n> 1, feed = c.feed_tray == c.n, bv = c.estate > 0, bl = c.estate < 0;
  const double vt = c.v + (c.vdraw_tray == c.n ? c.vd : 0), lt = c.l + (c.ldraw_tray == c.n ? c.ld : 0);
  const double ev = bv ? c.eb : 1, el = bl ? c.ec : 1, ve = bv ? c.veq : vt, le = bl ? c.leq : lt;
  (void)le;
  double vin = below ? c.vin[0] : 0, lin = above ? c.lin[0] : 0;
  const double fm = feed ? c.feed[0] : 0, hf = fm * c.feed[3];
  double vi = vin, li = lin, hvi = vin * c.vin[3], hli = lin * c.lin[3];
  double f = 0, hs = 0;
  const double fv = c.fvap[0], fl = c.fliq[0];
  if (!bv && !bl) {
    f = vi + li + fm, hs = hvi + hli + hf;
  } else {
    if (feed && c.feed_fc == c.phase && bv)
      vi += fv, li += fm - fv, hvi += fv * c.fvap[3], hli += hf - fv * c.fvap[3];
    if (feed && c.feed_fc == c.phase && bl)
      li += fl, vi += fm - fl, hli += fl * c.fliq[3], hvi += hf - fl * c.fliq[3];
    if (feed && c.feed_fc == 1) vi += fm, hvi += hf;
    if (feed && c.feed_fc == -1) li += fm, hli += hf;
    f = bv ? ev * vi + li : vi + el * li;
    hs = bv ? ev * hvi + hli : hvi + el * hli;
  }
  Written w;
  w.split = ve - c.vapf * f;
  const double hlx = c.n == 1 && c.cooler_tray == 1 ? c.reflux[3] : c.hleq;
  w.energy = c.s * ((c.vapf * c.hveq + (1 - c.vapf) * hlx) * f - hs) + (bv || bl ? 0 : c.qc - c.qh);
  w.pressure = c.n == 1 ? c.pv - c.ptop : c.pv - c.dp - c.lin[2];
  for (qr_int i = 1; i <= c.nc; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    double in = 0;
    if (i <= c.k2 && below) in += ev * vin * c.vin[4 + k];
    if (i >= c.k1 && above) in += el * lin * c.lin[4 + k];
    if (feed) {
      const double z = fm * c.feed[5 + k];
      const bool own = c.feed_fc == c.phase;
      if (!bv && !bl)
        in += z;
      else if (own && bv)
        in += i < c.k1 ? ev * fv * c.fvap[5 + k] : i <= c.k2 ? z - (1 - ev) * fv * c.fvap[5 + k] : fl * c.fliq[5 + k];
      else if (own && bl)
        in += i < c.k1 ? fv * c.fvap[5 + k] : i <= c.k2 ? z - (1 - el) * fl * c.fliq[5 + k] : el * fl * c.fliq[5 + k];
      else if (c.feed_fc == 1)
        in += ev * z;
      else if (c.feed_fc == -1)
        in += el * z;
    }
    const double held = i < c.k1    ? c.ye[k] * c.vapf * f
                        : i <= c.k2 ? (c.vapf * c.ye[k] + (1 - c.vapf) * c.xe[k]) * f
                                    : c.xe[k] * (1 - c.vapf) * f;
    w.balance.push_back(held - in);
  }
  return w;
}

TEST_F(TrayResidual, RowsFollowTheBalancesOverTrayStates) {
  struct Case {
    qr_int n, estate, astate, feed_fc;  // feed_fc 99: no feed
  };
  const Case cases[] = {
      {1, 0, 0, 99},  {5, 0, 0, 99}, {3, 0, 0, 0},  {3, 0, 1, 1},  {3, 0, 2, 0},   {3, 1, 0, 0},
      {3, 1, 0, 1},   {3, 1, 0, -1}, {3, -1, 0, 0}, {3, -1, 0, 1}, {3, -1, 0, -1}, {1, 1, 1, 99},
      {5, -1, 1, 99}, {3, 1, 2, 1},  {3, -1, 2, 0}, {3, 0, 0, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "tray " << k.n << " bypass " << k.estate << " murphree " << k.astate
                                    << " feed " << k.feed_fc);
    TrayCall c = spread_call(k.n, k.estate, k.astate, k.feed_fc);
    const Written w = expected(c);
    const qr_int nc = c.nc, k1 = c.k1, k2 = c.k2;
    const std::vector<double> rows = c.run();
    const std::size_t count = static_cast<std::size_t>(4 * nc + 11 + (k.estate != 0 ? nc + 3 : 0) +
                                                       (k.astate == 2 ? k2 - k1 + 1 : 0));
    ASSERT_EQ(rows.size(), count);
    EXPECT_EQ(c.astate, k.astate == 2 ? 1 : k.astate);
    auto near = [](double a, double b) { EXPECT_NEAR(a, b, 1e-9 * (1 + std::abs(b))); };
    const std::size_t bv = k.estate > 0 ? 1 : 0, bl = k.estate < 0 ? 1 : 0;
    near(rows[0], w.split);
    near(rows[1 + bv], w.energy);
    near(rows[2 + bv], w.pressure);
    // The component balances follow the split, energy, pressure, equilibrium, vapour and liquid
    // rows: 4 + bv*(2 + NC) + NC + 1 + NC + 1 + bl + 1 + 2 + bl of them.
    const std::size_t balances = 4 + 2 * bv + static_cast<std::size_t>(nc) + 1 + static_cast<std::size_t>(nc) +
                                 bv * static_cast<std::size_t>(nc) + 1 + bl + 3 + bl;
    for (std::size_t i = 0; i < static_cast<std::size_t>(nc); ++i) near(rows[balances + i], w.balance[i]);
    // The last rows: the Murphree reference with a vapour-bearing feed.
    if (k.astate == 2) {
      const double vin = c.vin[0], fv = c.fvap[0];
      for (qr_int j = 1; j <= k2 - k1 + 1; ++j) {
        const std::size_t jj = static_cast<std::size_t>(j - 1), comp = static_cast<std::size_t>(k1 + j - 2);
        near(rows[count - static_cast<std::size_t>(k2 - k1 + 1) + jj],
             c.yr[jj] * (vin + fv) - fv * c.fvap[5 + comp] - vin * c.vin[4 + comp]);
      }
    }
    // The Murphree equilibrium row of the first distributing component.
    const std::size_t equilibrium = 4 + 2 * bv + static_cast<std::size_t>(k1 - 1);
    const std::size_t d = static_cast<std::size_t>(k1 - 1);
    const double r = k.astate == 2 ? c.yr[0] : c.yr[d];
    near(rows[equilibrium], k.astate == 0
                                ? c.ye[d] * c.vfugc[d] - c.xe[d] * c.lfugc[d]
                                : c.ea * (c.xe[d] * c.lfugc[d] - c.vfugc[d] * r) - c.vfugc[d] * (c.ye[d] - r));
  }
}

}  // namespace
}  // namespace qrorb::test
