// A column walked the way its residual routine walks it, for the hand-coded tray Jacobians: the
// walk shows each tray's call, the tests take the tray's positions from it and the property
// derivative arrays from the property twin at the tray's own property calls. The values, paired
// with the entries the tray's pattern routine emits, are checked against the column's derivative
// pass and central differences of its residuals; value count = entries = the tray's counted
// nonzeros.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "column/reference_column.h"
#include "column/run_column.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "support/central_difference.h"

namespace qrorb::test {

using column::TrayIn;

// One tray's call as the walk made it, with the saved values its pointers showed at the time.
struct SeenTray {
  TrayIn<double> in;
  qr_int row0 = 0;
  double ptop = 0, dp = 0, hve = 0, hle = 0, hvo = 0, hlo = 0;
  std::vector<double> phiv, phil;
};

// The free-water draw tray's call as the walk made it.
struct SeenWaterTray {
  column::WTrayIn<double> in;
  qr_int row0 = 0, k1 = 0, k2 = 0;
  double ptop = 0, dp = 0, hve = 0, hle = 0, hwe = 0, kw = 0;
  std::vector<double> phi1, phi2;
};

// A residual sink that keeps each tray's call.
struct TraySpy {
  std::vector<SeenTray> trays;
  std::vector<SeenWaterTray> water;
  void put(qr_int, double) {}
  void water_tray(const column::WTrayIn<double>& g, qr_int row) {
    SeenWaterTray s;
    s.in = g;
    s.row0 = row;
    s.k1 = *g.k1, s.k2 = *g.k2;
    s.ptop = *g.ptop, s.dp = *g.dp, s.hve = *g.hve, s.hle = *g.hle, s.hwe = *g.hwe, s.kw = *g.kw;
    s.phi1.assign(g.phi1, g.phi1 + g.nc);
    s.phi2.assign(g.phi2, g.phi2 + g.nc);
    water.push_back(std::move(s));
  }
  void tray(const TrayIn<double>& g, qr_int row) {
    SeenTray s;
    s.in = g;
    s.row0 = row;
    s.ptop = *g.ptop, s.dp = *g.dp, s.hve = *g.hve, s.hle = *g.hle, s.hvo = *g.hvo, s.hlo = *g.hlo;
    s.phiv.assign(g.phiv, g.phiv + g.nc);
    s.phil.assign(g.phil, g.phil + g.nc);
    trays.push_back(std::move(s));
  }
};

// A property value with its derivatives by the phase's fractions, then T and P.
struct Derived {
  double value = 0;
  std::vector<double> d;
};

// One property call through the property twin. Directions: the first composition's fractions,
// then the second's (the same directions when both are one vector), then T and P.
class TwinCall {
 public:
  TwinCall(std::vector<qr_int> opt, qr_int phase, qr_int nc, const qr_int* ids, const double* x, const double* y,
           double t, double p)
      : nc_(nc), nd_(2 * nc + 2), same_(x == y) {
    const auto n = static_cast<std::size_t>(nc), nd = static_cast<std::size_t>(nd_);
    std::vector<double> gx(nd * n, 0.0), gy = gx, gt(nd, 0.0), gp(nd, 0.0);
    for (std::size_t j = 0; j < n; ++j) {
      gx[j * nd + j] = 1.0;
      gy[j * nd + (same_ ? j : n + j)] = 1.0;
    }
    gt[2 * n] = 1.0;
    gp[2 * n + 1] = 1.0;
    r1_.assign(static_cast<std::size_t>(kNr), 0.0), r2_ = r1_;
    g1_.assign(static_cast<std::size_t>(kNr) * nd, 0.0), g2_ = g1_;
    f1_.assign(n, 0.0), f2_ = f1_, k_ = f1_;
    gf1_.assign(n * nd, 0.0), gf2_ = gf1_, gk_ = gf1_;
    double dslot[4] = {};
    qr_int ierr = 0;
    G_KAV_THERMO(&nd_, opt.data(), &phase, &nc_, ids, x, gx.data(), &nd_, y, gy.data(), &nd_, &t, gt.data(), &nd_, &p,
                 gp.data(), &nd_, r1_.data(), g1_.data(), &nd_, r2_.data(), g2_.data(), &nd_, f1_.data(), gf1_.data(),
                 &nd_, f2_.data(), gf2_.data(), &nd_, k_.data(), gk_.data(), &nd_, dslot, &ierr);
    EXPECT_EQ(ierr, 0);
  }
  // Record 1 (liquid, by the first composition) or 2 (vapour, by the second): its enthalpy,
  // relative to the base enthalpy in word 6 when asked.
  Derived enthalpy(int record, bool relative) const {
    const std::vector<double>& r = record == 1 ? r1_ : r2_;
    const std::vector<double>& g = record == 1 ? g1_ : g2_;
    Derived h{relative ? r[2] - r[5] : r[2], slopes(g, 3, record)};
    if (relative) {
      const std::vector<double> base = slopes(g, 6, record);
      for (std::size_t i = 0; i < h.d.size(); ++i) h.d[i] -= base[i];
    }
    return h;
  }
  // The first component's K value, by the first composition, T and P.
  Derived k_value() const { return {k_[0], slopes(gk_, 1, 1)}; }
  // The fugacity coefficients of one side: values, then one record per component.
  std::pair<std::vector<double>, std::vector<double>> fugacities(int record) const {
    std::vector<double> d;
    for (qr_int i = 1; i <= nc_; ++i) {
      const std::vector<double> s = slopes(record == 1 ? gf1_ : gf2_, i, record);
      d.insert(d.end(), s.begin(), s.end());
    }
    return {record == 1 ? f1_ : f2_, d};
  }

 private:
  std::vector<double> slopes(const std::vector<double>& g, qr_int j, int record) const {
    const double* col = g.data() + (j - 1) * nd_;
    const qr_int first = record == 2 && !same_ ? nc_ : 0;
    std::vector<double> r(col + first, col + first + nc_);
    r.push_back(col[2 * nc_]);
    r.push_back(col[2 * nc_ + 1]);
    return r;
  }
  qr_int nc_, nd_;
  bool same_;
  std::vector<double> r1_, r2_, g1_, g2_, f1_, f2_, k_, gf1_, gf2_, gk_;
};

// The four enthalpies and both sides' fugacity coefficients a tray's rows read, from the property
// calls the walk makes for its efficiency state: an equilibrium tray one call at its equilibrium
// compositions; a bypassed vapour (or liquid) first its own leaving phase at level 2, then the
// equilibrium call at the other phase's temperature.
struct TrayProperties {
  Derived hve, hle, hvo, hlo;
  std::vector<double> phiv, d_phiv, phil, d_phil;
};

inline TrayProperties tray_properties(const RunColumn& r, const TrayIn<double>& g) {
  std::vector<qr_int> opt = r.opt, level2 = r.opt;
  level2[1] = 2;
  const bool rel = r.c.enth_ref;
  const qr_int phase = g.phase, nc = g.nc;
  TrayProperties p;
  auto equilibrium = [&](double t) {
    TwinCall e(opt, phase, nc, r.ids.data(), g.xe, g.ye, t, *g.pv);
    std::tie(p.phiv, p.d_phiv) = e.fugacities(2);
    std::tie(p.phil, p.d_phil) = e.fugacities(1);
    return e;
  };
  if (g.estate > 0) {
    const qr_int ph = phase == -2 ? -1 : 1;
    p.hvo = TwinCall(level2, ph, g.k2, r.ids.data(), g.y, g.y, *g.tv, *g.pv).enthalpy(ph == -1 ? 1 : 2, rel);
    const TwinCall e = equilibrium(*g.tl);
    p.hve = e.enthalpy(2, rel);
    p.hle = p.hlo = e.enthalpy(1, rel);
  } else if (g.estate < 0) {
    p.hlo = TwinCall(level2, -1, nc, r.ids.data(), g.x, g.x, *g.tl, *g.pv).enthalpy(1, rel);
    const TwinCall e = equilibrium(*g.tv);
    p.hve = p.hvo = e.enthalpy(2, rel);
    p.hle = e.enthalpy(1, rel);
  } else {
    const TwinCall e = equilibrium(*g.tv);
    p.hve = p.hvo = e.enthalpy(2, rel);
    p.hle = p.hlo = e.enthalpy(1, rel);
  }
  return p;
}

// A column at a state: the derivative pass with one direction per variable, central
// differences of its residuals, the walk's tray calls and the pressure variables.
struct WalkedColumn {
  RunColumn r;
  std::vector<double> x;
  std::map<std::pair<qr_int, qr_int>, double> pass;
  Differences d;
  TraySpy spy;
  qr_int pp0 = 0, pi0 = 0, topm = 0;

  // A tray's entries against the pass and the differences.
  void check(const std::vector<std::pair<qr_int, qr_int>>& entries, const std::vector<double>& values, qr_int row0,
             qr_int nrows) const {
    for (std::size_t q = 0; q < entries.size(); ++q) {
      const auto [i, v] = entries[q];
      ASSERT_TRUE(i > row0 && i <= row0 + nrows && v >= 1 && v <= r.s.nvar) << "entry " << q + 1;
      const auto it = pass.find(entries[q]);
      ASSERT_NE(it, pass.end()) << "row " << i << " variable " << v << " outside the column's pattern";
      const double want = d.by_row[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(v - 1)];
      EXPECT_NEAR(values[q], it->second, 1e-10 * (1.0 + std::fabs(it->second)))
          << "derivative pass, entry " << q + 1 << " row " << i << " variable " << v;
      EXPECT_NEAR(values[q], want, 1e-7 + 1e-5 * std::fabs(want))
          << "differences, entry " << q + 1 << " row " << i << " variable " << v;
    }
  }
};

// The reference shape changed as asked, laid out and walked at the given state (its start state
// when none is given).
inline void walk_column(WalkedColumn& w, const std::vector<qr_int>& ids, qr_int nc,
                        const std::function<void(Column&)>& change, const std::vector<double>* start = nullptr) {
  Options o;
  o[THERMO_OPT_LEVEL] = 4;
  o[THERMO_OPT_DIST_FIRST] = 1;
  o[THERMO_OPT_DIST_LAST] = nc;
  RunColumn& r = w.r;
  reference_shape(r.c);
  r.c.nc = nc;
  change(r.c);
  r.build(ids, std::vector<qr_int>(o.w.begin(), o.w.end()));
  ASSERT_EQ(r.p.ierr, 0);
  w.x = start ? *start : r.state();
  const JacobianPattern own = r.one_per_variable();
  std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(own.columns.size(), kUntouched),
      work(static_cast<std::size_t>(r.need(100)));
  qr_int ierr = 0;
  r.jacobian(w.x.data(), f.data(), v.data(), own, work.data(), r.need(100), ierr);
  ASSERT_EQ(ierr, 0);
  for (qr_int row = 1; row <= r.s.neq; ++row)
    for (auto e = own.row_starts[static_cast<std::size_t>(row - 1)];
         e < own.row_starts[static_cast<std::size_t>(row)]; ++e)
      w.pass[{row, own.columns[static_cast<std::size_t>(e - 1)]}] = v[static_cast<std::size_t>(e - 1)];
  // Steps of 1e-5 keep the property calls' rounding well below the tolerance. By colour groups of
  // the column's own pattern: the one-at-a-time quotients, with every entry outside it still found.
  std::vector<std::vector<std::int64_t>> vars_by_row(static_cast<std::size_t>(r.s.neq));
  for (qr_int row = 1; row <= r.s.neq; ++row)
    for (auto e = own.row_starts[static_cast<std::size_t>(row - 1)];
         e < own.row_starts[static_cast<std::size_t>(row)]; ++e)
      vars_by_row[static_cast<std::size_t>(row - 1)].push_back(own.columns[static_cast<std::size_t>(e - 1)] -
                                                               own.col_offset);
  w.d = differences_by_colour(
      [&](std::span<const double> xv, std::span<double> fv) {
        qr_int e = 0;
        r.residuals(xv.data(), fv.data(), e);
        return static_cast<std::int64_t>(e);
      },
      w.x, static_cast<std::size_t>(r.s.neq), vars_by_row, 1e-5);
  ASSERT_TRUE(w.d.errors.empty());
  const column::ColIn<double> a = r.walk_input(w.x.data(), ierr);
  column::colres(a, w.spy);
  ASSERT_EQ(ierr, 0);
  const column::Anchors an = column::colres_layout(a).an;
  w.pp0 = an.pp0, w.pi0 = an.pi0, w.topm = an.topm;
}

// Every equilibrium tray of a walked column: its pattern entries and counted nonzeros, the
// property values the walk used, and the hand-coded values against the pass and the differences.
inline void check_equilibrium_trays(const WalkedColumn& w) {
  const RunColumn& r = w.r;
  const std::vector<double>& x = w.x;
  const qr_int nc = r.c.nc, phase = r.c.col_phase, zero = 0;
  const qr_int k1 = r.opt[THERMO_OPT_DIST_FIRST - 1], k2 = r.opt[THERMO_OPT_DIST_LAST - 1];
  ASSERT_EQ(static_cast<qr_int>(w.spy.trays.size()), r.c.ntray);
  EXPECT_EQ(w.spy.trays.front().ptop, x[static_cast<std::size_t>(w.pp0 - 1)]);

  for (const SeenTray& seen : w.spy.trays) {
    const TrayIn<double>& g = seen.in;
    const qr_int n = g.n;
    SCOPED_TRACE(testing::Message() << "tray " << n);
    auto pos = [&](const double* p) { return static_cast<qr_int>(p - x.data()) + 1; };
    // The pressure interval the tray lies in.
    qr_int j = 1;
    while (j < r.npres() && r.c.pres_trays[static_cast<std::size_t>(j)] < n) ++j;
    const qr_int pint = w.pi0 + j - 1;
    const double d_dp = 1.0 / static_cast<double>(r.c.pres_trays[static_cast<std::size_t>(j)] -
                                                  r.c.pres_trays[static_cast<std::size_t>(j - 1)]);
    EXPECT_DOUBLE_EQ(seen.dp, x[static_cast<std::size_t>(pint - 1)] * d_dp);

    // The tray's entries from its pattern routine, and its counted nonzeros.
    const qr_int feed_rec[1] = {g.feed_tray}, vd_rec[1] = {g.vdraw_tray}, ld_rec[1] = {g.ldraw_tray}, wd_rec[1] = {0};
    const qr_logical enth = g.enth_ref ? -1 : 0, topf = g.reflux_flag ? -1 : 0, ideal = 0;
    std::vector<std::pair<qr_int, qr_int>> entries;
    qr_int nrows = 0;
    {
      const qr_int P[] = {w.pp0,       pint,         pos(g.feed), pos(g.fvap), pos(g.fliq),   pos(g.vd),   pos(g.ld),
                          pos(g.vin),  pos(g.yin),   pos(g.lin),  pos(g.xin),  pos(g.reflux), pos(g.vapf), pos(g.veq),
                          pos(g.hveq), pos(g.ye),    pos(g.v),    pos(g.tv),   pos(g.pv),     pos(g.hv),   pos(g.y),
                          pos(g.vsum), pos(g.vfugc), pos(g.leq),  pos(g.hleq), pos(g.xe),     pos(g.l),    pos(g.tl),
                          pos(g.pl),   pos(g.hl),    pos(g.x),    pos(g.lsum), pos(g.lfugc),  pos(g.qc),   pos(g.qh),
                          pos(g.ea),   pos(g.eb),    pos(g.ec),   pos(g.dtvl), pos(g.yr)};
      qr_int row = seen.row0, nnz = 0, astate = g.astate;
      std::vector<qr_int> rows(2000), cols(2000);
      KAV_TRAYSPR(&row, &nnz, rows.data(), cols.data(), &g.ntray, &n, &nc, r.ids.data(), r.opt.data(), &phase,
                  r.c.gen_opt.data(), &astate, &g.estate, &P[0], &P[1], feed_rec, &g.feed_fc, &g.feed_nv, &P[2],
                  &P[3], &P[4], vd_rec, &P[5], ld_rec, &P[6], &P[7], &P[8], &P[9], &P[10], &P[11], &P[12], &P[13],
                  &P[14], &P[15], &P[16], &P[17], &P[18], &P[19], &P[20], &P[21], &P[22], &P[23], &P[24], &P[25],
                  &P[26], &P[27], &P[28], &P[29], &P[30], &P[31], &P[32], &g.cooler_tray, &P[33], &g.heater_tray,
                  &P[34], &P[35], &P[36], &P[37], &P[38], &P[39], &enth, &topf);
      nrows = row - seen.row0;
      for (qr_int q = 0; q < nnz; ++q)
        entries.emplace_back(rows[static_cast<std::size_t>(q)], cols[static_cast<std::size_t>(q)]);
      qr_int counted = 0;
      astate = g.astate;
      KAV_TRAYNZ(&counted, &phase, &g.ntray, &n, &nc, r.opt.data(), &k1, &k2, r.c.gen_opt.data(), &astate, &g.estate,
                 &zero, feed_rec, &g.feed_fc, vd_rec, ld_rec, wd_rec, &g.cooler_tray, &g.heater_tray);
      EXPECT_EQ(static_cast<qr_int>(entries.size()), counted);
    }

    // The property derivative arrays, checked against the values the walk used.
    const TrayProperties pr = tray_properties(r, g);
    const double tol = 1e-12;
    EXPECT_NEAR(pr.hve.value, seen.hve, tol * std::fabs(seen.hve));
    EXPECT_NEAR(pr.hle.value, seen.hle, tol * std::fabs(seen.hle));
    EXPECT_NEAR(pr.hvo.value, seen.hvo, tol * std::fabs(seen.hvo));
    EXPECT_NEAR(pr.hlo.value, seen.hlo, tol * std::fabs(seen.hlo));
    for (qr_int i = 0; i < nc; ++i) {
      EXPECT_NEAR(pr.phiv[static_cast<std::size_t>(i)], seen.phiv[static_cast<std::size_t>(i)], tol);
      EXPECT_NEAR(pr.phil[static_cast<std::size_t>(i)], seen.phil[static_cast<std::size_t>(i)], tol);
    }

    qr_int row = seen.row0, count = 0, astate = g.astate;
    const qr_int vdt = g.vdraw_tray, ldt = g.ldraw_tray;
    std::vector<double> values(entries.size() + 20, kUntouched);
    KAV_TRAYJAC(values.data(), &row, &count, &g.ntray, &n, nullptr, &nc, &k1, &k2, &phase, nullptr, &ideal, &astate,
                &g.estate, &seen.ptop, &seen.dp, &d_dp, &g.feed_tray, &g.feed_fc, &g.feed_nv, g.feed, g.fvap, g.fliq,
                &vdt, g.vd, &ldt, g.ld, g.vin, g.yin, g.lin, g.xin, g.reflux, g.vapf, g.veq, g.hveq, g.ye, g.v, g.tv,
                g.pv, g.hv, g.y, g.vsum, g.vfugc, g.leq, g.hleq, g.xe, g.l, g.tl, g.pl, g.hl, g.x, g.lsum, g.lfugc,
                &g.cooler_tray, g.qc, &g.heater_tray, g.qh, g.ea, g.eb, g.ec, g.dtvl, g.yr, &pr.hve.value,
                pr.hve.d.data(), &pr.hle.value, pr.hle.d.data(), &pr.hvo.value, pr.hvo.d.data(), &pr.hlo.value,
                pr.hlo.d.data(), pr.phiv.data(), pr.d_phiv.data(), pr.phil.data(), pr.d_phil.data(), &g.s, &enth,
                &topf);
    EXPECT_EQ(row, seen.row0 + nrows);
    ASSERT_EQ(count, static_cast<qr_int>(entries.size()));
    EXPECT_EQ(values[entries.size()], kUntouched) << "nothing past the count";
    w.check(entries, values, seen.row0, nrows);
  }
}

}  // namespace qrorb::test
