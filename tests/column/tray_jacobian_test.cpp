// The hand-coded equilibrium-tray Jacobian against central differences of the tray's rows,
// written here plainly from the tray equations with test property functions, entry by entry in
// the order of the tray's pattern, over a table of tray states.
#include <cmath>
#include <map>
#include <set>

#include "column/column_fixture.h"
#include "column/test_property.h"
#include "column/tray_residual.h"
#include "framework/fwd.h"
#include "qrorb/column_equations.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

namespace col = qrorb::column;

constexpr qr_int kNc = 4, kTrays = 5, kColPhase = 0, kNone = 99;

struct Case {
  qr_int tray = 3, fc = kNone, e = 0, a = 0;
  bool draws = false, duties = false, ideal = false, enth_ref = false;
  qr_int k1 = 2, k2 = 3;
  double vapf = 0.4;
};

// Positions (1-based) of everything the tray reads.
struct Layout {
  qr_int ptop, pint, fm, fvm, flm, vd, ld, qc, qh, ea, eb, ec, vin, lin, top;
  qr_int vapf, v_m, v_t, v_p, v_h, v_y, v_sum, v_fugc, l_m, l_t, l_p, l_h, l_x, l_sum, l_fugc;
  qr_int eqv_m, eqv_h, eqv_y, eql_m, eql_h, eql_x, dtvl, ax;
  qr_int c = kNc + 8;  // feed block: words 1..NC+5, then the three relative enthalpies
  qr_int size = 0;
};

Layout layout(const Case& k) {
  Layout l{};
  qr_int p = 1;
  auto at = [&](qr_int n) {
    const qr_int q = p;
    p += n;
    return q;
  };
  const bool flashed = k.fc == kColPhase;
  l.ptop = at(1), l.pint = at(1), l.fm = at(l.c);
  l.fvm = flashed ? at(kNc + 5) : l.fm;
  l.flm = flashed ? at(kNc + 5) : l.fm;
  l.vd = at(1), l.ld = at(1), l.qc = at(1), l.qh = at(1), l.ea = at(1), l.eb = at(1), l.ec = at(1);
  l.vin = at(kNc + 9), l.lin = at(kNc + 9), l.top = at(kNc + 9);
  l.vapf = at(1), l.v_m = at(1), l.v_t = at(1), l.v_p = at(1), l.v_h = at(1), l.v_y = at(kNc), l.v_sum = at(1);
  l.v_fugc = at(kNc);
  l.l_m = at(1), l.l_t = at(1), l.l_p = at(1), l.l_h = at(1), l.l_x = at(kNc), l.l_sum = at(1), l.l_fugc = at(kNc);
  l.eqv_m = l.v_m, l.eqv_h = l.v_h, l.eqv_y = l.v_y, l.eql_m = l.l_m, l.eql_h = l.l_h, l.eql_x = l.l_x;
  if (k.e == 1) l.eqv_m = at(1), l.eqv_h = at(1), l.eqv_y = at(kNc);
  if (k.e == -1) l.eql_m = at(1), l.eql_h = at(1), l.eql_x = at(kNc);
  l.dtvl = at(1), l.ax = at(kNc);
  l.size = p - 1;
  return l;
}

struct Properties {
  Property hve{1.1}, hle{0.7}, hvo{0.9}, hlo{1.4};
  std::vector<Property> phiv, phil;
  explicit Properties(bool ideal) {
    for (qr_int i = 1; i <= kNc; ++i) {
      phiv.push_back({0.2 + 0.1 * static_cast<double>(i), ideal, false});
      phil.push_back({0.3 + 0.05 * static_cast<double>(i), false, ideal});
    }
  }
};

// The rows of an equilibrium tray, plainly from its equations.
std::vector<double> tray_rows(const Case& k, const Layout& l, const Properties& pr, const std::vector<double>& xv,
                              double ddp, qr_int cooler, qr_int heater) {
  auto X = [&](qr_int p) { return xv[static_cast<std::size_t>(p - 1)]; };
  auto P = [&](qr_int p) { return &xv[static_cast<std::size_t>(p - 1)]; };
  const qr_int n = k.tray, nc = kNc, k1 = k.k1, k2 = k.k2, e = k.e;
  const bool feed = k.fc != kNone, flashed = k.fc == kColPhase, below = n<kTrays, above = n> 1;
  const bool vd = k.draws, ld = k.draws, reflux = true;
  const double V = X(l.v_m), L = X(l.l_m), VT = V + (vd ? X(l.vd) : 0.0), LT = L + (ld ? X(l.ld) : 0.0);
  double EV = 1, EL = 1, VE = VT, LE = LT;
  if (e == 1) EV = X(l.eb), VE = X(l.eqv_m);
  if (e == -1) EL = X(l.ec), LE = X(l.eql_m);
  const double VIN = X(l.vin), HVIN = X(l.vin + 3), LIN = X(l.lin);
  const double HLIN = (k.enth_ref && reflux && n == 2) ? X(l.lin + nc + 8) : X(l.lin + 3);
  double VI = below ? VIN : 0, HVI = below ? VIN * HVIN : 0, LI = above ? LIN : 0, HLI = above ? LIN * HLIN : 0;
  const qr_int cp = flashed ? l.c - 2 : l.c;
  const double FM = feed ? X(l.fm) : 0, hF = k.enth_ref ? X(l.fm + cp - 1) : X(l.fm + 3), HF = FM * hF;
  const double FV = X(l.fvm), hFV = k.enth_ref ? X(l.fm + cp) : X(l.fvm + 3);
  const double FL = X(l.flm), hFL = k.enth_ref ? X(l.fm + cp + 1) : X(l.flm + 3);
  const double HTOT = HVI + HLI + (feed ? HF : 0);
  double F = 0, HS = 0, VOUT = 0, LOUT = 0;
  if (e == 0) {
    F = VI + LI + FM;
    HS = HVI + HLI + HF;
  } else {
    if (feed && flashed && e == 1) VI += FV, LI += FM - FV, HVI += FV * hFV, HLI += HF - FV * hFV;
    if (feed && flashed && e == -1) LI += FL, VI += FM - FL, HLI += FL * hFL, HVI += HF - FL * hFL;
    if (feed && !flashed && k.fc == 1) VI += FM, HVI += HF;
    if (feed && !flashed && k.fc == -1) LI += FM, HLI += HF;
    if (e == 1) VOUT = VE + (1 - EV) * VI, F = EV * VI + LI, HS = EV * HVI + HLI;
    if (e == -1) LOUT = LE + (1 - EL) * LI, F = VI + EL * LI, HS = HVI + EL * HLI;
  }
  const double VAPF = X(l.vapf), teq = e == 1 ? X(l.l_t) : X(l.v_t), PV = X(l.v_p);
  auto yE = [&](qr_int i) { return X(l.eqv_y + i - 1); };
  auto xE = [&](qr_int i) { return X(l.eql_x + i - 1); };
  auto yIN = [&](qr_int i) { return X(l.vin + 3 + i); };
  auto xIN = [&](qr_int i) { return X(l.lin + 3 + i); };
  auto z = [&](qr_int i) { return X(l.fm + 4 + i); };
  auto yF = [&](qr_int i) { return X(l.fvm + 4 + i); };
  auto xF = [&](qr_int i) { return X(l.flm + 4 + i); };
  const double S = 0.37;
  std::vector<double> r;
  r.push_back(VE - VAPF * F);
  if (e == 1) r.push_back(VOUT - VT);
  const double HLX = (n == 1 && cooler == 1) ? (k.enth_ref ? X(l.top + nc + 8) : X(l.top + 3)) : X(l.eql_h);
  double q = 0;
  if (cooler == n) q += X(l.qc);
  if (heater == n) q -= X(l.qh);
  r.push_back(S * ((VAPF * X(l.eqv_h) + (1 - VAPF) * HLX) * F - HS) + (e == 0 ? q : 0.0));
  r.push_back(n == 1 ? PV - X(l.ptop) : PV - ddp * X(l.pint) - X(l.lin + 2));
  r.push_back(X(l.eqv_h) - pr.hve.value(teq, PV, P(l.eqv_y), 1, k2));
  if (e == 1) r.push_back(X(l.v_h) - pr.hvo.value(X(l.v_t), PV, P(l.v_y), 1, k2));
  for (qr_int i = 1; i < k1; ++i) r.push_back(xE(i));
  for (qr_int i = k1; i <= k2; ++i) {
    const double vf = X(l.v_fugc + i - 1), lf = X(l.l_fugc + i - 1);
    if (k.a == 0) {
      r.push_back(yE(i) * vf - xE(i) * lf);
    } else {
      const double rr = k.a == 2 ? X(l.ax + i - k1) : X(l.ax + i - 1), ea = X(l.ea);
      r.push_back(ea * (xE(i) * lf - vf * rr) - vf * (yE(i) - rr));
    }
  }
  for (qr_int i = k2 + 1; i <= nc; ++i) r.push_back(yE(i));
  double sy = 0;
  for (qr_int i = 1; i <= k2; ++i) sy += yE(i);
  r.push_back(X(l.v_sum) - sy);
  for (qr_int i = 1; i <= nc; ++i) {
    const double vf = X(l.v_fugc + i - 1);
    if (i < k1 || i > k2)
      r.push_back(1 - vf);
    else
      r.push_back(vf - pr.phiv[static_cast<std::size_t>(i - 1)].value(teq, PV, P(l.eqv_y), 1, k2));
  }
  if (e == 1) {
    for (qr_int i = 1; i <= nc; ++i) {
      if (i > k2) {
        r.push_back(X(l.v_y + i - 1));
        continue;
      }
      const double vin = (below ? VIN * yIN(i) : 0) + (feed && k.fc != -1 ? FV * yF(i) : 0);
      r.push_back(yE(i) * VE + (1 - EV) * vin - X(l.v_y + i - 1) * VOUT);
    }
  }
  r.push_back(LE + VE - F);
  if (e == -1) r.push_back(LOUT - LT);
  if (e != 0)
    r.push_back(S * (VT * X(l.v_h) + LT * X(l.l_h) - HTOT) + q);
  else
    r.push_back(X(l.l_t) - X(l.v_t));
  r.push_back(X(l.l_p) - PV);
  r.push_back(X(l.eql_h) - pr.hle.value(teq, PV, P(l.eql_x), k1, nc));
  if (e == -1) r.push_back(X(l.l_h) - pr.hlo.value(X(l.l_t), PV, P(l.l_x), k1, nc));
  for (qr_int i = 1; i <= nc; ++i) {
    const bool light = i<k1, heavy = i> k2;
    double f = 0;
    if (below && !heavy) f += EV * VIN * yIN(i);
    if (above && !light) f += EL * LIN * xIN(i);
    if (feed) {
      if (e == 0) {
        f += FM * z(i);
      } else if (flashed && e == 1) {
        f += light ? EV * FV * yF(i) : heavy ? FL * xF(i) : FM * z(i) - (1 - EV) * FV * yF(i);
      } else if (flashed) {
        f += light ? FV * yF(i) : heavy ? EL * FL * xF(i) : FM * z(i) - (1 - EL) * FL * xF(i);
      } else if (k.fc == 1) {
        f += EV * FM * z(i);
      } else if (k.fc == -1) {
        f += EL * FM * z(i);
      }
    }
    if (light) {
      r.push_back(yE(i) * (VAPF == 0.0 ? F : VAPF * F) - f);
    } else if (heavy) {
      r.push_back(xE(i) * (1 - VAPF == 0.0 ? F : (1 - VAPF) * F) - f);
    } else {
      r.push_back((VAPF * yE(i) + (1 - VAPF) * xE(i)) * F - f);
    }
  }
  double sx = 0;
  for (qr_int i = k1; i <= nc; ++i) sx += xE(i);
  r.push_back(X(l.l_sum) - sx);
  for (qr_int i = 1; i <= nc; ++i) {
    const double lf = X(l.l_fugc + i - 1);
    if (i < k1)
      r.push_back(10 - lf);
    else if (i > k2)
      r.push_back(lf);
    else
      r.push_back(lf - pr.phil[static_cast<std::size_t>(i - 1)].value(teq, PV, P(l.eql_x), k1, nc));
  }
  if (e == -1) {
    for (qr_int i = 1; i <= nc; ++i) {
      if (i < k1) {
        r.push_back(X(l.l_x + i - 1));
        continue;
      }
      const double lin = (above ? LIN * xIN(i) : 0) + (feed && k.fc != 1 ? FL * xF(i) : 0);
      r.push_back(xE(i) * LE + (1 - EL) * lin - X(l.l_x + i - 1) * LOUT);
    }
  }
  r.push_back(X(l.l_sum) - X(l.v_sum));
  if (e != 0) r.push_back(X(l.dtvl) - X(l.v_t) + X(l.l_t));
  if (k.a == 2)
    for (qr_int j = 1; j <= k2 - k1 + 1; ++j) {
      const qr_int i = k1 + j - 1;
      r.push_back(X(l.ax + j - 1) * (VIN + FV) - FV * yF(i) - VIN * yIN(i));
    }
  return r;
}

class TrayJacobian : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    components(kNc);
  }

  // The tray's pattern, with the fugacity rows of the distributing components in the shape the
  // ideal flag gives them. Returns (row, column) pairs in emission order.
  std::vector<std::pair<qr_int, qr_int>> pattern(const Case& k, const Layout& l, qr_int cooler, qr_int heater,
                                                 qr_int& nrows, qr_int& counted) {
    std::vector<qr_int> gen(40, 0);
    distributing(k.k1, k.k2);
    const qr_int feed_rec[1] = {k.fc == kNone ? 0 : k.tray}, vd_rec[1] = {k.draws ? k.tray : 0},
                 ld_rec[1] = {k.draws ? k.tray : 0}, wd_rec[1] = {0};
    const qr_int fc = k.fc == kNone ? -1 : k.fc, zero = 0;
    qr_int row = 0, nnz = 0, astate = k.a, a2 = k.a;
    std::vector<qr_int> rows(4000), cols(4000);
    const qr_logical enth = k.enth_ref ? -1 : 0, topf = -1;
    const qr_int vin_y = l.vin + 4, lin_x = l.lin + 4;
    KAV_TRAYSPR(&row, &nnz, rows.data(), cols.data(), &kTrays, &k.tray, &kNc, ids.data(), opt.data(), &kColPhase,
                gen.data(), &astate, &k.e, &l.ptop, &l.pint, feed_rec, &fc, &l.c, &l.fm, &l.fvm, &l.flm, vd_rec,
                &l.vd, ld_rec, &l.ld, &l.vin, &vin_y, &l.lin, &lin_x, &l.top, &l.vapf, &l.eqv_m, &l.eqv_h, &l.eqv_y,
                &l.v_m, &l.v_t, &l.v_p, &l.v_h, &l.v_y, &l.v_sum, &l.v_fugc, &l.eql_m, &l.eql_h, &l.eql_x, &l.l_m,
                &l.l_t, &l.l_p, &l.l_h, &l.l_x, &l.l_sum, &l.l_fugc, &cooler, &l.qc, &heater, &l.qh, &l.ea, &l.eb,
                &l.ec, &l.dtvl, &l.ax, &enth, &topf);
    EXPECT_EQ(astate, k.a == 2 ? 1 : k.a);
    counted = 0;
    KAV_TRAYNZ(&counted, &kColPhase, &kTrays, &k.tray, &kNc, opt.data(), &k.k1, &k.k2, gen.data(), &a2, &k.e, &zero,
               feed_rec, &fc, vd_rec, ld_rec, wd_rec, &cooler, &heater);
    nrows = row;
    const qr_int teq = k.e == 1 ? l.l_t : l.v_t;
    std::vector<std::pair<qr_int, qr_int>> out;
    for (qr_int p = 0; p < nnz;) {
      const qr_int r = rows[static_cast<std::size_t>(p)], first = cols[static_cast<std::size_t>(p)];
      qr_int end = p;
      while (end < nnz && rows[static_cast<std::size_t>(end)] == r) ++end;
      const qr_int vi = first - l.v_fugc + 1, li = first - l.l_fugc + 1;
      const bool vrow = vi >= 1 && vi <= kNc && (end - p == 1 || cols[static_cast<std::size_t>(p + 1)] == teq);
      const bool lrow = li >= 1 && li <= kNc && (end - p == 1 || cols[static_cast<std::size_t>(p + 1)] == teq);
      if (vrow || lrow) {
        const qr_int i = vrow ? vi : li;
        out.emplace_back(r, first);
        if (i >= k.k1 && i <= k.k2) {
          if (lrow || !k.ideal) {
            out.emplace_back(r, teq);
            out.emplace_back(r, l.v_p);
          }
          if (!k.ideal) {
            const qr_int base = vrow ? l.eqv_y : l.eql_x, from = vrow ? 1 : k.k1, to = vrow ? k.k2 : kNc;
            for (qr_int j = from; j <= to; ++j) out.emplace_back(r, base + j - 1);
          }
        }
      } else {
        for (qr_int q = p; q < end; ++q) out.emplace_back(r, cols[static_cast<std::size_t>(q)]);
      }
      p = end;
    }
    return out;
  }
};

TEST_F(TrayJacobian, EveryEntryIsThePartialDerivativeOfItsRow) {
  std::vector<Case> cases;
  for (const auto& [k1, k2] : {std::pair<qr_int, qr_int>{2, 3}, {1, kNc}})
    for (const qr_int tray : {qr_int{1}, qr_int{2}, qr_int{3}, kTrays})
      for (const qr_int fc : {kNone, kColPhase, qr_int{1}, qr_int{-1}})
        for (const qr_int e : {0, 1, -1})
          for (const qr_int a : {0, 1, 2})
            for (const int bits : {0, 1, 2, 3, 4}) {
              if (a == 2 && (tray == kTrays || !(fc == kColPhase || fc == 1))) continue;
              Case c{tray, fc, e, a, (bits & 1) != 0, (bits & 1) != 0, (bits & 2) != 0, bits == 3 || bits == 4};
              c.k1 = k1;
              c.k2 = k2;
              if (bits == 4) c.vapf = tray % 2 == 0 ? 0.0 : 1.0;
              cases.push_back(c);
            }
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "tray " << k.tray << " fc " << k.fc << " e " << k.e << " a " << k.a
                                    << " draws " << k.draws << " ideal " << k.ideal << " enth " << k.enth_ref
                                    << " range " << k.k1 << ".." << k.k2 << " vapf " << k.vapf);
    const Layout l = layout(k);
    std::vector<double> x(static_cast<std::size_t>(l.size));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.4 + static_cast<double>((i * 7919) % 101) / 80.0;
    x[static_cast<std::size_t>(l.vapf - 1)] = k.vapf;
    const qr_int cooler = k.duties ? k.tray : (k.tray == 1 ? 1 : 0), heater = k.duties ? k.tray : 0;
    const double ddp = 0.7;
    const Properties pr(k.ideal);

    qr_int nrows = 0, counted = 0;
    const auto entries = pattern(k, l, cooler, heater, nrows, counted);
    if (!k.ideal && k.k1 == 1) {
      EXPECT_EQ(static_cast<qr_int>(entries.size()), counted);
    }

    // Property derivative records at the point.
    auto X = [&](qr_int p) { return x[static_cast<std::size_t>(p - 1)]; };
    const double* xp = x.data();
    const double teq = k.e == 1 ? X(l.l_t) : X(l.v_t), pv = X(l.v_p);
    const auto d_hve = pr.hve.record(teq, pv, xp + l.eqv_y - 1, 1, k.k2, kNc);
    const auto d_hle = pr.hle.record(teq, pv, xp + l.eql_x - 1, k.k1, kNc, kNc);
    auto d_hvo = pr.hvo.record(X(l.v_t), pv, xp + l.v_y - 1, 1, k.k2, kNc);
    // The leaving vapour's record runs over 1..K2 only, then T and P.
    d_hvo[static_cast<std::size_t>(k.k2)] = d_hvo[kNc];
    d_hvo[static_cast<std::size_t>(k.k2 + 1)] = d_hvo[kNc + 1];
    const auto d_hlo = pr.hlo.record(X(l.l_t), pv, xp + l.l_x - 1, k.k1, kNc, kNc);
    std::vector<double> d_phiv, d_phil;
    for (qr_int i = 1; i <= kNc; ++i) {
      const auto rv = pr.phiv[static_cast<std::size_t>(i - 1)].record(teq, pv, xp + l.eqv_y - 1, 1, k.k2, kNc);
      const auto rl = pr.phil[static_cast<std::size_t>(i - 1)].record(teq, pv, xp + l.eql_x - 1, k.k1, kNc, kNc);
      d_phiv.insert(d_phiv.end(), rv.begin(), rv.end());
      d_phil.insert(d_phil.end(), rl.begin(), rl.end());
    }

    std::vector<double> values(entries.size() + 50, -1e300);
    qr_int row = 10, count = 0, astate = k.a;
    const qr_int feed_tray = k.fc == kNone ? 0 : k.tray, feed_fc = k.fc == kNone ? -1 : k.fc;
    const qr_int vdt = k.draws ? k.tray : 0, ldt = k.draws ? k.tray : 0;
    const qr_logical ideal = k.ideal ? -1 : 0, enth = k.enth_ref ? -1 : 0, refl = -1;
    const double s = 0.37, dummy = 0.0;
    auto A = [&](qr_int p) { return xp + p - 1; };
    KAV_TRAYJAC(values.data(), &row, &count, &kTrays, &k.tray, nullptr, &kNc, &k.k1, &k.k2, &kColPhase, nullptr,
                &ideal, &astate, &k.e, A(l.ptop), &dummy, &ddp, &feed_tray, &feed_fc, &l.c, A(l.fm), A(l.fvm),
                A(l.flm), &vdt, A(l.vd), &ldt, A(l.ld), A(l.vin), A(l.vin + 4), A(l.lin), A(l.lin + 4), A(l.top),
                A(l.vapf), A(l.eqv_m), A(l.eqv_h), A(l.eqv_y), A(l.v_m), A(l.v_t), A(l.v_p), A(l.v_h), A(l.v_y),
                A(l.v_sum), A(l.v_fugc), A(l.eql_m), A(l.eql_h), A(l.eql_x), A(l.l_m), A(l.l_t), A(l.l_p), A(l.l_h),
                A(l.l_x), A(l.l_sum), A(l.l_fugc), &cooler, A(l.qc), &heater, A(l.qh), A(l.ea), A(l.eb), A(l.ec),
                A(l.dtvl), A(l.ax), &dummy, d_hve.data(), &dummy, d_hle.data(), &dummy, d_hvo.data(), &dummy,
                d_hlo.data(), &dummy, d_phiv.data(), &dummy, d_phil.data(), &s, &enth, &refl);
    EXPECT_EQ(row, 10 + nrows);
    ASSERT_EQ(count, static_cast<qr_int>(entries.size()));
    EXPECT_EQ(astate, k.a == 2 ? 1 : k.a);

    const auto rows_at = [&](const std::vector<double>& xv) { return tray_rows(k, l, pr, xv, ddp, cooler, heater); };
    ASSERT_EQ(static_cast<qr_int>(rows_at(x).size()), nrows);
    {
      // The rows written here are the library's tray rows, with the properties at the point.
      const double hve = pr.hve.value(teq, pv, xp + l.eqv_y - 1, 1, k.k2);
      const double hle = pr.hle.value(teq, pv, xp + l.eql_x - 1, k.k1, kNc);
      const double hvo = pr.hvo.value(X(l.v_t), pv, xp + l.v_y - 1, 1, k.k2);
      const double hlo = pr.hlo.value(X(l.l_t), pv, xp + l.l_x - 1, k.k1, kNc);
      std::vector<double> phiv, phil, f(static_cast<std::size_t>(nrows), 0.0);
      for (qr_int i = 1; i <= kNc; ++i) {
        phiv.push_back(pr.phiv[static_cast<std::size_t>(i - 1)].value(teq, pv, xp + l.eqv_y - 1, 1, k.k2));
        phil.push_back(pr.phil[static_cast<std::size_t>(i - 1)].value(teq, pv, xp + l.eql_x - 1, k.k1, kNc));
      }
      const double dp = ddp * X(l.pint);
      qr_int irow = 0, a = k.a;
      KAV_TRAY(f.data(), &irow, &kTrays, &k.tray, &kNc, &k.k1, &k.k2, &kColPhase, &a, &k.e, A(l.ptop), &dp,
               &feed_tray, &feed_fc, &l.c, A(l.fm), A(l.fvm), A(l.flm), &vdt, A(l.vd), &ldt, A(l.ld), A(l.vin),
               A(l.vin + 4), A(l.lin), A(l.lin + 4), A(l.top), A(l.vapf), A(l.eqv_m), A(l.eqv_h), A(l.eqv_y),
               A(l.v_m), A(l.v_t), A(l.v_p), A(l.v_h), A(l.v_y), A(l.v_sum), A(l.v_fugc), A(l.eql_m), A(l.eql_h),
               A(l.eql_x), A(l.l_m), A(l.l_t), A(l.l_p), A(l.l_h), A(l.l_x), A(l.l_sum), A(l.l_fugc), &cooler,
               A(l.qc), &heater, A(l.qh), A(l.ea), A(l.eb), A(l.ec), A(l.dtvl), A(l.ax), &hve, &hle, &hvo, &hlo,
               phiv.data(), phil.data(), &s, &enth, &refl);
      ASSERT_EQ(irow, nrows);
      const std::vector<double> mine = rows_at(x);
      for (qr_int r = 0; r < nrows; ++r)
        EXPECT_NEAR(f[static_cast<std::size_t>(r)], mine[static_cast<std::size_t>(r)],
                    1e-12 * (1.0 + std::fabs(mine[static_cast<std::size_t>(r)])))
            << "row " << r + 1;
    }
    // The tray template on the forward-mode type (the twin of the tray rows), one direction per
    // variable in windows of at most 100: the hand-coded values are its derivatives.
    for (qr_int offset = 0; offset < l.size; offset += ad::kMaxDirections) {
      const ad::WidthScope scope(static_cast<int>(std::min<qr_int>(ad::kMaxDirections, l.size - offset)));
      std::vector<ad::Fwd> xf(x.size());
      for (std::size_t v = 0; v < x.size(); ++v) {
        xf[v] = ad::Fwd(x[v]);
        const qr_int dir = static_cast<qr_int>(v) - offset;
        if (dir >= 0 && dir < ad::kMaxDirections) xf[v].d[static_cast<std::size_t>(dir)] = 1.0;
      }
      auto F = [&](qr_int pos) { return xf.data() + pos - 1; };
      const ad::Fwd teq_f = k.e == 1 ? *F(l.l_t) : *F(l.v_t), pv_f = *F(l.v_p);
      const ad::Fwd hve = pr.hve.value(teq_f, pv_f, F(l.eqv_y), 1, k.k2);
      const ad::Fwd hle = pr.hle.value(teq_f, pv_f, F(l.eql_x), k.k1, kNc);
      const ad::Fwd hvo = pr.hvo.value(*F(l.v_t), pv_f, F(l.v_y), 1, k.k2);
      const ad::Fwd hlo = pr.hlo.value(*F(l.l_t), pv_f, F(l.l_x), k.k1, kNc);
      std::vector<ad::Fwd> phiv, phil;
      for (qr_int i = 1; i <= kNc; ++i) {
        phiv.push_back(pr.phiv[static_cast<std::size_t>(i - 1)].value(teq_f, pv_f, F(l.eqv_y), 1, k.k2));
        phil.push_back(pr.phil[static_cast<std::size_t>(i - 1)].value(teq_f, pv_f, F(l.eql_x), k.k1, kNc));
      }
      const ad::Fwd dp = ddp * *F(l.pint);
      col::TrayIn<ad::Fwd> in;
      in.ntray = kTrays, in.n = k.tray, in.nc = kNc, in.k1 = k.k1, in.k2 = k.k2, in.phase = kColPhase;
      in.astate = k.a, in.estate = k.e, in.ptop = F(l.ptop), in.dp = &dp;
      in.feed_tray = feed_tray, in.feed_fc = feed_fc, in.feed_nv = l.c;
      in.feed = F(l.fm), in.fvap = F(l.fvm), in.fliq = F(l.flm);
      in.vdraw_tray = vdt, in.vd = F(l.vd), in.ldraw_tray = ldt, in.ld = F(l.ld);
      in.vin = F(l.vin), in.yin = F(l.vin + 4), in.lin = F(l.lin), in.xin = F(l.lin + 4), in.reflux = F(l.top);
      in.vapf = F(l.vapf), in.veq = F(l.eqv_m), in.hveq = F(l.eqv_h), in.ye = F(l.eqv_y);
      in.v = F(l.v_m), in.tv = F(l.v_t), in.pv = F(l.v_p), in.hv = F(l.v_h), in.y = F(l.v_y);
      in.vsum = F(l.v_sum), in.vfugc = F(l.v_fugc);
      in.leq = F(l.eql_m), in.hleq = F(l.eql_h), in.xe = F(l.eql_x);
      in.l = F(l.l_m), in.tl = F(l.l_t), in.pl = F(l.l_p), in.hl = F(l.l_h), in.x = F(l.l_x);
      in.lsum = F(l.l_sum), in.lfugc = F(l.l_fugc);
      in.cooler_tray = cooler, in.qc = F(l.qc), in.heater_tray = heater, in.qh = F(l.qh);
      in.ea = F(l.ea), in.eb = F(l.eb), in.ec = F(l.ec), in.dtvl = F(l.dtvl), in.yr = F(l.ax);
      in.hve = &hve, in.hle = &hle, in.hvo = &hvo, in.hlo = &hlo, in.phiv = phiv.data(), in.phil = phil.data();
      in.s = s, in.enth_ref = k.enth_ref, in.reflux_flag = true;
      struct Rows {
        std::vector<ad::Fwd> r;
        void put(qr_int row, const ad::Fwd& v) {
          if (r.size() < static_cast<std::size_t>(row)) r.resize(static_cast<std::size_t>(row));
          r[static_cast<std::size_t>(row - 1)] = v;
        }
      } twin;
      qr_int irow = 0;
      col::tray_residual(in, irow, twin);
      for (std::size_t p = 0; p < entries.size(); ++p) {
        const auto [r, c] = entries[p];
        const qr_int dir = c - 1 - offset;
        if (dir < 0 || dir >= ad::kMaxDirections) continue;
        const double want = twin.r[static_cast<std::size_t>(r - 1)].d[static_cast<std::size_t>(dir)];
        EXPECT_NEAR(values[p], want, 1e-12 * (1.0 + std::fabs(want))) << "twin, row " << r << " column " << c;
      }
    }
    const Differences d = central_differences([&](const std::vector<double>& xv, std::vector<double>& f,
                                                  std::int64_t&) { f = rows_at(xv); },
                                              x, static_cast<std::size_t>(nrows));
    std::set<std::pair<qr_int, qr_int>> in_pattern(entries.begin(), entries.end());
    int bad = 0;
    for (std::size_t p = 0; p < entries.size() && bad < 5; ++p) {
      const auto [r, c] = entries[p];
      const double want = d.by_row[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      // At VAPF exactly 0 or 1 the light or heavy balance changes form: its VAPF entry is 0.
      const double got = values[p];
      if (c == l.vapf && (k.vapf == 0.0 || k.vapf == 1.0) && std::fabs(want - got) > 1e-6) {
        EXPECT_EQ(got, 0.0) << "row " << r;
        continue;
      }
      if (std::fabs(want - got) > 1e-6 * (1.0 + std::fabs(want))) {
        ++bad;
        ADD_FAILURE() << "entry " << p + 1 << " row " << r << " column " << c << ": " << got << " vs differences "
                      << want;
      }
    }
    for (qr_int r = 1; r <= nrows; ++r)
      for (qr_int c = 1; c <= l.size; ++c)
        if (std::fabs(d.by_row[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]) > 1e-7 &&
            !in_pattern.count({r, c}) && !(c == l.vapf && (k.vapf == 0.0 || k.vapf == 1.0)))
          ADD_FAILURE() << "row " << r << " depends on column " << c << " outside the pattern";
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace qrorb::test
