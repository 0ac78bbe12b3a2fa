// The reference column (benzene/toluene, 8 trays: a condenser with its reflux block and a
// distillate draw on tray 1, a reboiler duty on tray 8, a flashed feed on tray 4, a liquid side
// draw on tray 6, pressure points on trays 1 and 8) and a solution of it laid out bottom up with
// the test's own equilibrium and balances, without the column routines.
#pragma once

#include <cmath>
#include <vector>

#include "column/column_fixture.h"
#include "column/equilibrium.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"

namespace qrorb::test {

// The reference column's shape, before its set-up.
inline void reference_shape(Column& c) {
  c.nc = 2, c.ntray = 8, c.col_phase = 0;
  c.feeds = {HostFeed{4, 0}};
  c.ldraw_trays = {1, 6};
  c.duty_trays = {1};
  c.tray_list1 = {8};
  c.pres_trays = {1, 8};
}

class ReferenceColumn : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    ids = load({"BENZENE", "TOLUENE"});
    Options o;
    o[THERMO_OPT_LEVEL] = 4;
    o[THERMO_OPT_DIST_FIRST] = 1;
    o[THERMO_OPT_DIST_LAST] = 2;
    opt.assign(o.w.begin(), o.w.end());
    reference_shape(c);
    c.setup();
    sizes = c.sizes(ids, opt);
    build();
  }

  double mw(const std::vector<double>& z) {
    double m = 0;
    const qr_int n = 2;
    KAV_STREAMMW(&n, ids.data(), z.data(), &m);
    return m;
  }

  // The solution, position by position (1-based), from the layout the column's variables follow.
  void build();
  double& X(qr_int k) { return x[static_cast<std::size_t>(k - 1)]; }

  Column c;
  ColumnSizes sizes;
  std::vector<double> x;
  qr_int t0 = 0;  // first variable of tray 1
  // Positions of the solution's sections: the feed block and its flash's vapour and liquid, the
  // reflux block's liquid, the two liquid draws, the pressure profile, the two duties, and the
  // length of a tray's block.
  struct Positions {
    qr_int feed = 0, feed_v = 0, feed_l = 0, reflux = 0, ld1 = 0, ld6 = 0, p0 = 0, qc = 0, qh = 0, stride = 0;
  } at;
};

inline void ReferenceColumn::build() {
  const int n = 8;
  const double p1 = 15.0, p8 = 17.1, dp = (p8 - p1) / 7.0, sub = 4.0;
  std::vector<double> p(n + 2), t(n + 2), v(n + 2, 0.0), l(n + 2, 0.0), ld(n + 2, 0.0), vd(n + 2, 0.0),
      fm(n + 2, 0.0);
  std::vector<std::vector<double>> xs(n + 2), ys(n + 2);
  std::vector<TwoPhase> pr(n + 2);
  for (int k = 1; k <= n; ++k) p[k] = p1 + (k - 1) * dp;
  auto settle = [&](int k, double guess) {
    const Bubble b = bubble_point(opt.data(), ids, xs[k], p[k], guess);
    t[k] = b.t, ys[k] = b.y, pr[k] = b.props;
  };
  auto reflux_h = [&](const std::vector<double>& x1, double t1) {
    return enthalpy(opt.data(), ids, x1, t1 - sub, p1, -1);
  };

  // The feed, flashed on its own at the tray's pressure.
  const std::vector<double> z = {0.5, 0.5};
  fm[4] = 100.0;
  const double tf = bubble_point(opt.data(), ids, z, p[4], 200.0).t + 1.5;
  const Flash feed = flash_tp(opt.data(), ids, z, tf, p[4]);
  ASSERT_GT(feed.vapf, 0.05);
  ASSERT_LT(feed.vapf, 0.95);
  const double hf = feed.vapf * feed.props.hv + (1 - feed.vapf) * feed.props.hl;
  const double vf_mix = feed.vapf * feed.props.volv + (1 - feed.vapf) * feed.props.voll;

  // Bottom up: tray 8's liquid and the boil-up chosen; each tray above from the balances of the
  // tray below, the vapour flow by its energy balance. Tray 1: the top vapour and the liquid
  // leaving it close the binary's balances; that liquid is the reflux (tray 2's inflow) and the
  // distillate. The boil-up is shot until the distillate is 20.
  double lt1 = 0;
  auto profile = [&](double boilup) {
    xs[8] = {0.2, 0.8};
    l[8] = 45.0, v[8] = boilup, ld[6] = 10.0;
    settle(8, 230.0);
    for (int k = 8; k >= 2; --k) {
      const double out_l = l[k] + ld[k];
      auto above = [&](double vk, std::vector<double>& xa, double& la) {
        la = vk + out_l - (k < n ? v[k + 1] : 0.0) - fm[k];
        xa.assign(2, 0.0);
        for (std::size_t i = 0; i < 2; ++i) {
          double s = vk * ys[k][i] + out_l * xs[k][i] - fm[k] * z[i];
          if (k < n) s -= v[k + 1] * ys[k + 1][i];
          xa[i] = s / la;
        }
      };
      auto energy = [&](double vk) {
        std::vector<double> xa;
        double la = 0;
        above(vk, xa, la);
        const Bubble b = bubble_point(opt.data(), ids, xa, p[k - 1], t[k] - 3.0);
        const double ha = k - 1 == 1 ? reflux_h(xa, b.t) : b.props.hl;
        double in = la * ha + fm[k] * hf;
        if (k < n) in += v[k + 1] * pr[k + 1].hv;
        return in - vk * pr[k].hv - out_l * pr[k].hl;
      };
      if (k < n) {
        double va = v[k + 1], vb = v[k + 1] * 1.05, ga = energy(va), gb = energy(vb);
        for (int it = 0; it < 60 && std::abs(gb) > 1e-10 * std::abs(pr[k].hv) && gb != ga; ++it) {
          const double vn = vb - gb * (vb - va) / (gb - ga);
          va = vb, ga = gb, vb = vn, gb = energy(vb);
        }
        v[k] = vb;
      }
      above(v[k], xs[k - 1], l[k - 1]);
      if (!(l[k - 1] > 0.0 && xs[k - 1][0] > 0.0 && xs[k - 1][0] < 1.0)) return std::nan("");
      settle(k - 1, t[k] - 3.0);
    }
    lt1 = v[2] * (ys[2][0] - ys[1][0]) / (xs[1][0] - ys[1][0]);
    return lt1 - l[1] - 20.0;
  };
  {
    double lo = 0, hi = 0, glo = 0;
    bool found = false;
    for (double b = 40.0; b <= 600.0 && !found; b += 10.0) {
      const double g = profile(b);
      if (std::isnan(g)) continue;
      if (lo > 0 && g * glo <= 0) {
        hi = b, found = true;
      } else {
        lo = b, glo = g;
      }
    }
    ASSERT_TRUE(found);
    for (int it = 0; it < 200 && hi - lo > 1e-13 * hi; ++it) {
      const double mid = 0.5 * (lo + hi), g = profile(mid);
      ((g * glo > 0) ? lo : hi) = mid;
      if (g * glo > 0) glo = g;
    }
    ASSERT_NEAR(profile(lo), 0.0, 1e-9 * l[1]);
  }
  v[1] = v[2] - lt1;
  ld[1] = lt1 - l[1];
  ASSERT_GT(v[1], 0.0);

  // Positions, section by section.
  x.assign(static_cast<std::size_t>(sizes.nvar), 0.0);
  const qr_int nc = 2, f = c.feed(1, 4), sf = c.feed(1, 5), s = nc + 6;
  const qr_int be = sf + 1, r = be + 1, ld1 = be + nc + 9, ld6 = ld1 + s, p0 = ld6 + s;
  const qr_int qc = p0 + 3, qh = p0 + 4;
  t0 = p0 + 5;
  const qr_int stride = 4 * nc + 11;
  at.p0 = p0, at.qc = qc, at.qh = qh, at.ld1 = ld1, at.ld6 = ld6, at.reflux = r, at.stride = stride;
  EXPECT_EQ(c.ld(1, 3), ld1);
  EXPECT_EQ(sizes.nvar, t0 + 8 * stride - 1);

  // The feed and its flash.
  const qr_int tv = f + nc + 5, vv = tv + 1, vap = tv + 2, vm = vap + 1, lm = vm + 2 * nc + 6;
  at.feed = f, at.feed_v = vm, at.feed_l = lm;
  X(f) = fm[4], X(f + 1) = tf, X(f + 2) = p[4], X(f + 3) = hf, X(f + 4) = vf_mix;
  X(f + 5) = z[0], X(f + 6) = z[1];
  X(tv) = tf, X(vv) = vf_mix, X(vap) = feed.vapf;
  auto phase = [&](qr_int at, double flow, double temp, double pres, double h, double vol,
                   const std::vector<double>& comp, const std::vector<double>& phi) {
    X(at) = flow, X(at + 1) = temp, X(at + 2) = pres, X(at + 3) = h, X(at + 4) = vol;
    X(at + 5) = comp[0], X(at + 6) = comp[1], X(at + 7) = comp[0] + comp[1];
    X(at + 8) = phi[0], X(at + 9) = phi[1];
  };
  phase(vm, feed.vapf * fm[4], tf, p[4], feed.props.hv, feed.props.volv, feed.y, feed.props.phiv);
  phase(lm, (1 - feed.vapf) * fm[4], tf, p[4], feed.props.hl, feed.props.voll, feed.x, feed.props.phil);

  // The reflux block, the distillate and the side draw.
  const double tr = t[1] - sub, hr = reflux_h(xs[1], t[1]);
  const double volr = two_phase(opt.data(), ids, xs[1], xs[1], tr, p1, -1).voll;
  const double d = v[1] + ld[1];
  X(be) = mw(xs[1]) * l[1], X(r) = l[1], X(r + 1) = tr, X(r + 2) = p1, X(r + 3) = hr, X(r + 4) = volr;
  X(r + 5) = xs[1][0], X(r + 6) = xs[1][1], X(r + nc + 5) = sub, X(r + nc + 6) = l[1] / d, X(r + nc + 7) = l[2] / d;
  auto draw = [&](qr_int at, double flow, double temp, double pres, double h, double vol,
                  const std::vector<double>& comp) {
    X(at) = mw(comp) * flow, X(at + 1) = flow, X(at + 2) = temp, X(at + 3) = pres, X(at + 4) = h;
    X(at + 5) = vol, X(at + 6) = comp[0], X(at + 7) = comp[1];
  };
  draw(ld1, ld[1], tr, p1, hr, volr, xs[1]);
  draw(ld6, ld[6], t[6], p[6], pr[6].hl, pr[6].voll, xs[6]);

  // Pressure profile and duties.
  X(p0) = p1, X(p0 + 1) = p8, X(p0 + 2) = p8 - p1;
  X(qc) = -(v[1] * pr[1].hv + lt1 * hr - v[2] * pr[2].hv);
  X(qh) = v[8] * pr[8].hv + l[8] * pr[8].hl - l[7] * pr[7].hl;

  // Trays.
  for (int k = 1; k <= n; ++k) {
    const qr_int q = t0 + (k - 1) * stride;
    const double lt = l[k] + ld[k], vt = v[k] + vd[k];
    X(q) = vt / (vt + lt);
    X(q + 1) = v[k], X(q + 2) = t[k], X(q + 3) = p[k], X(q + 4) = pr[k].hv;
    X(q + 5) = ys[k][0], X(q + 6) = ys[k][1], X(q + 7) = ys[k][0] + ys[k][1];
    X(q + 8) = pr[k].phiv[0], X(q + 9) = pr[k].phiv[1];
    X(q + 10) = l[k], X(q + 11) = t[k], X(q + 12) = p[k], X(q + 13) = pr[k].hl;
    X(q + 14) = xs[k][0], X(q + 15) = xs[k][1], X(q + 16) = xs[k][0] + xs[k][1];
    X(q + 17) = pr[k].phil[0], X(q + 18) = pr[k].phil[1];
  }
}

}  // namespace qrorb::test
