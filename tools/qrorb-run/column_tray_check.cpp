/*
 * Compares hand-coded tray derivatives with values that a derivative pass of the column has
 * already produced. tray_gap first counts the tray rows, then goes through the trays from 1
 * upwards: slots works out where the tray's variables sit in x, tray_pattern lists its (row,
 * variable) pairs, properties supplies enthalpies and fugacity coefficients with their
 * derivatives, and KAV_TRAYJAC fills in the values. Pairs and values are joined by their order
 * alone, so both routines have to be given the same tray description. Disagreements are collected
 * in a TrayGap and do not stop the check.
 */
#include "column_tray_check.h"

#include <algorithm>
#include <cmath>

#include "qrorb/column.h"
#include "qrorb/column_equations.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"

namespace qrorb::run {
namespace {

// Where tray n reads (1-based positions) and its list entries.
struct Slots {
  // Positions of parts a tray lacks are set to 1, not 0, because they are still turned into
  // addresses in x; the matching tray number of 0 is what says the part is absent.
  qr_int vapf, v_m, v_t, v_p, v_h, v_y, v_sum, v_fugc, l_m, l_t, l_p, l_h, l_x, l_sum, l_fugc, dtvl, yr;
  qr_int vin, lin, lin_x, top;
  TrayFeed feed;
  qr_int vd_tray = 0, vd = 1, ld_tray = 0, ld = 1;
  qr_int cooler = 0, qc = 1, heater = 0, qh = 1;
};

Slots slots(const TrayColumn& c, qr_int n) {
  const qr_int nc = c.nc;
  Slots s{};
  // The vapour part runs on from one slot before the flow. With nc = 3 and v_m = 20: vapf 19, T
  // 21, P 22, enthalpy 23, fractions 24 to 26, their sum 27, fugacity coefficients from 28.
  s.v_m = c.vpos[static_cast<std::size_t>(n - 1)], s.vapf = s.v_m - 1;
  s.v_t = s.v_m + 1, s.v_p = s.v_m + 2, s.v_h = s.v_m + 3, s.v_y = s.v_m + 4, s.v_sum = s.v_y + nc;
  s.v_fugc = s.v_sum + 1;
  s.l_m = c.lpos[static_cast<std::size_t>(n - 1)];
  s.l_t = s.l_m + 1, s.l_p = s.l_m + 2, s.l_h = s.l_m + 3, s.l_x = s.l_m + 4, s.l_sum = s.l_x + nc;
  s.l_fugc = s.l_sum + 1, s.dtvl = s.l_sum + nc, s.yr = s.dtvl + 1;
  // Vapour enters from the tray below, n + 1, which is element n of the zero-based list; the
  // bottom tray has none and gets the placeholder 1.
  s.vin = n < c.ntray ? c.vpos[static_cast<std::size_t>(n)] : 1;
  // With a reflux block, tray 2 takes its liquid from that block and not from tray 1. The block's
  // composition starts at +5 where a tray's starts at +4, so a reflux flow at 9 puts the fractions
  // at 14.
  if (n == 2 && c.reflux > 0) {
    s.lin = c.reflux, s.lin_x = c.reflux + 5;
  } else if (n > 1) {
    s.lin = c.lpos[static_cast<std::size_t>(n - 2)], s.lin_x = s.lin + 4;
  } else {
    s.lin = 1, s.lin_x = 1;
  }
  s.top = c.reflux > 0 ? c.reflux : 1;
  // Tray 0 and flash -1 describe "no feed". The searches below keep one feed and one draw of each
  // phase per tray; a later entry for the same tray replaces an earlier one.
  s.feed.start = s.feed.vap = s.feed.liq = 1, s.feed.flash = -1;
  for (const TrayFeed& f : c.feeds)
    if (f.tray == n) s.feed = f;
  for (const TrayDraw& d : c.vdraws)
    if (d.tray == n) s.vd_tray = n, s.vd = d.mole;
  for (const TrayDraw& d : c.ldraws)
    if (d.tray == n) s.ld_tray = n, s.ld = d.mole;
  // Duties lie in x in list order: with coolers on trays 1 and 5 and qc0 = 200, tray 5 uses
  // position 201.
  for (std::size_t i = 0; i < c.coolers.size(); ++i)
    if (c.coolers[i] == n) s.cooler = n, s.qc = c.qc0 + static_cast<qr_int>(i);
  for (std::size_t i = 0; i < c.heaters.size(); ++i)
    if (c.heaters[i] == n) s.heater = n, s.qh = c.qh0 + static_cast<qr_int>(i);
  // A tray without its own cooler is given the first cooler's tray and duty. A nonzero s.cooler
  // therefore does not mean that tray n is cooled; that holds only when it equals n.
  if (s.cooler == 0 && !c.coolers.empty()) s.cooler = c.coolers[0], s.qc = c.qc0;
  return s;
}

// The tray's property call through the property twin: directions 1..NC the liquid fractions,
// NC+1..2NC the vapour fractions, then T and P; each record by its phase's fractions, T, P.
struct Properties {
  double hv = 0, hl = 0;
  std::vector<double> d_hv, d_hl, phiv, phil, d_phiv, d_phil;
};

Properties properties(const TrayColumn& c, const Slots& s, qr_int& ierr) {
  const qr_int nc = c.nc, nd = 2 * nc + 2, words = KAV_THERMO_RES_WORDS;
  // One call gives the full set of derivatives. With nc = 3 there are 8 directions: 1 to 3 for x,
  // 4 to 6 for y, 7 for T and 8 for P. Each seed array holds nd values per component, with a
  // single 1 in that component's own direction.
  const auto und = static_cast<std::size_t>(nd), unc = static_cast<std::size_t>(nc);
  std::vector<double> gx(und * unc, 0.0), gy = gx, gt(und, 0.0), gp(und, 0.0);
  for (std::size_t j = 0; j < unc; ++j) gx[j * und + j] = 1.0, gy[j * und + unc + j] = 1.0;
  gt[2 * unc] = 1.0, gp[2 * unc + 1] = 1.0;
  std::vector<double> r1(static_cast<std::size_t>(words)), r2 = r1, g1(static_cast<std::size_t>(words) * und),
                                                           g2 = g1, f1(unc), f2(unc), k(unc), gf1(unc * und),
                                                           gf2 = gf1, gk = gf1;
  double dslot[4] = {};
  // Shifted by one so that the 1-based positions in s can be added directly. T and P are the
  // vapour's and serve both phases.
  const double* xp = c.x - 1;
  G_KAV_THERMO(&nd, c.thermo_opt, &c.phase, &nc, c.ids, xp + s.l_x, gx.data(), &nd, xp + s.v_y, gy.data(), &nd,
               xp + s.v_t, gt.data(), &nd, xp + s.v_p, gp.data(), &nd, r1.data(), g1.data(), &nd, r2.data(),
               g2.data(), &nd, f1.data(), gf1.data(), &nd, f2.data(), gf2.data(), &nd, k.data(), gk.data(), &nd,
               dslot, &ierr);
  // Cuts result j (from 1) down to nc + 2 derivatives: the fractions of one phase, starting at
  // `first`, then T and P. Derivatives with respect to the other phase's fractions are dropped.
  auto record = [&](const std::vector<double>& g, std::size_t j, std::size_t first) {
    const double* col = g.data() + (j - 1) * und;
    std::vector<double> r(col + first, col + first + unc);
    r.push_back(col[2 * unc]);
    r.push_back(col[2 * unc + 1]);
    return r;
  };
  Properties p;
  p.hl = r1[2], p.hv = r2[2];
  p.d_hl = record(g1, 3, 0), p.d_hv = record(g2, 3, unc);
  p.phil = f1, p.phiv = f2;
  // The records are laid end to end by component. With nc = 3 each has 5 values, so component 2's
  // temperature derivative is element 5 + 3 = 8.
  for (std::size_t i = 1; i <= unc; ++i) {
    const std::vector<double> rl = record(gf1, i, 0), rv = record(gf2, i, unc);
    p.d_phil.insert(p.d_phil.end(), rl.begin(), rl.end());
    p.d_phiv.insert(p.d_phiv.end(), rv.begin(), rv.end());
  }
  return p;
}

// The tray's pattern entries from the row after `first_row`; returns the tray's row count.
qr_int tray_pattern(const TrayColumn& c, qr_int n, const Slots& s, qr_int first_row, std::vector<qr_int>& rows,
                    std::vector<qr_int>& cols, qr_int& nnz) {
  const qr_int feed_rec[1] = {s.feed.tray}, vd_rec[1] = {s.vd_tray}, ld_rec[1] = {s.ld_tray}, e = 0;
  const qr_int vin_y = s.vin + 4, dummy = 1;
  const qr_logical enth = 0, topf = c.reflux > 0 ? -1 : 0;
  qr_int row = first_row, astate = 0;
  nnz = 0;
  // The entry count is known only after the call, which is not told the array length, so the room
  // is set by size: 40 * 7 * 7 = 1960 entries for nc = 3. Clearing also removes the previous
  // tray's pairs.
  rows.assign(static_cast<std::size_t>(40 * (c.nc + 4) * (c.nc + 4)), 0);
  cols = rows;
  KAV_TRAYSPR(&row, &nnz, rows.data(), cols.data(), &c.ntray, &n, &c.nc, c.ids, c.thermo_opt, &c.phase, c.gen_opt,
              &astate, &e, &c.ptop, &c.pint, feed_rec, &s.feed.flash, &s.feed.nv, &s.feed.start, &s.feed.vap,
              &s.feed.liq, vd_rec, &s.vd, ld_rec, &s.ld, &s.vin, &vin_y, &s.lin, &s.lin_x, &s.top, &s.vapf, &s.v_m,
              &s.v_h, &s.v_y, &s.v_m, &s.v_t, &s.v_p, &s.v_h, &s.v_y, &s.v_sum, &s.v_fugc, &s.l_m, &s.l_h, &s.l_x,
              &s.l_m, &s.l_t, &s.l_p, &s.l_h, &s.l_x, &s.l_sum, &s.l_fugc, &s.cooler, &s.qc, &s.heater, &s.qh, &dummy,
              &dummy, &dummy, &s.dtvl, &s.yr, &enth, &topf);
  // The call moves `row` on past the tray's rows, so the difference is their number whatever
  // first_row was.
  return row - first_row;
}

}  // namespace

TrayGap tray_gap(const TrayColumn& c, qr_int neq, const std::map<std::pair<qr_int, qr_int>, double>& pass) {
  TrayGap out;
  const qr_int k1 = c.thermo_opt[THERMO_OPT_DIST_FIRST - 1], k2 = c.thermo_opt[THERMO_OPT_DIST_LAST - 1], zero = 0;
  std::vector<qr_int> rows, cols;
  qr_int nnz = 0, tray_rows = 0;
  // A first round from row 0, used only for its row counts. The trays take the last rows of the
  // system: with neq = 100 and 40 tray rows, row0 is 60 and tray 1 starts at row 61.
  for (qr_int n = 1; n <= c.ntray; ++n) tray_rows += tray_pattern(c, n, slots(c, n), 0, rows, cols, nnz);
  qr_int row0 = neq - tray_rows;
  auto A = [&](qr_int pos) { return c.x + pos - 1; };
  for (qr_int n = 1; n <= c.ntray; ++n) {
    const Slots s = slots(c, n);
    // Repeated with the true starting row, so that the pairs carry the row numbers used as keys in
    // `pass`.
    const qr_int nrows = tray_pattern(c, n, s, row0, rows, cols, nnz);
    {
      const qr_int feed_rec[1] = {s.feed.tray}, vd_rec[1] = {s.vd_tray}, ld_rec[1] = {s.ld_tray}, wd_rec[1] = {0};
      qr_int counted = 0, astate = 0;
      KAV_TRAYNZ(&counted, &c.phase, &c.ntray, &n, &c.nc, c.thermo_opt, &k1, &k2, c.gen_opt, &astate, &zero, &zero,
                 feed_rec, &s.feed.flash, vd_rec, ld_rec, wd_rec, &s.cooler, &s.heater);
      // A separate counting routine has to agree with the pattern's length. The value count is
      // tested as well further down, so one tray can add 2 to miscounted.
      if (counted != nnz) ++out.miscounted;
    }
    const Properties pr = properties(c, s, out.errors);
    // The pressure variable covers pint_span trays, so the drop per tray is its share, and the
    // derivative of that share is 1 / pint_span.
    const double dp = *A(c.pint) / c.pint_span, d_dp = 1.0 / c.pint_span, factor = 1.0;
    const qr_logical ideal = 0, enth = 0, topf = c.reflux > 0 ? -1 : 0;
    qr_int row = row0, count = 0, astate = 0, e = 0;
    std::vector<double> values(static_cast<std::size_t>(nnz) + 1, 0.0);
    KAV_TRAYJAC(values.data(), &row, &count, &c.ntray, &n, nullptr, &c.nc, &k1, &k2, &c.phase, nullptr, &ideal,
                &astate, &e, A(c.ptop), &dp, &d_dp, &s.feed.tray, &s.feed.flash, &s.feed.nv, A(s.feed.start),
                A(s.feed.vap), A(s.feed.liq), &s.vd_tray, A(s.vd), &s.ld_tray, A(s.ld), A(s.vin), A(s.vin + 4),
                A(s.lin), A(s.lin_x), A(s.top), A(s.vapf), A(s.v_m), A(s.v_h), A(s.v_y), A(s.v_m), A(s.v_t), A(s.v_p),
                A(s.v_h), A(s.v_y), A(s.v_sum), A(s.v_fugc), A(s.l_m), A(s.l_h), A(s.l_x), A(s.l_m), A(s.l_t),
                A(s.l_p), A(s.l_h), A(s.l_x), A(s.l_sum), A(s.l_fugc), &s.cooler, A(s.qc), &s.heater, A(s.qh), A(1),
                A(1), A(1), A(s.dtvl), A(s.yr), &pr.hv, pr.d_hv.data(), &pr.hl, pr.d_hl.data(), &pr.hv,
                pr.d_hv.data(), &pr.hl, pr.d_hl.data(), pr.phiv.data(), pr.d_phiv.data(), pr.phil.data(),
                pr.d_phil.data(), &factor, &enth, &topf);
    if (count != nnz) ++out.miscounted;
    // Value p belongs to pair p. The smaller count bounds the loop, so a mismatch already noted
    // above does not read beyond either list.
    for (qr_int p = 0; p < std::min(count, nnz); ++p) {
      const auto it = pass.find({rows[static_cast<std::size_t>(p)], cols[static_cast<std::size_t>(p)]});
      if (it == pass.end()) {
        ++out.missing;
        continue;
      }
      const double v = values[static_cast<std::size_t>(p)], w = it->second;
      // Relative for large values, absolute for those below 1: 2000 against 2001 gives about
      // 0.0005, while 0.002 against 0.001 gives 0.001 and not one half.
      out.gap = std::max(out.gap, std::abs(v - w) / std::max(1.0, std::max(std::abs(v), std::abs(w))));
      ++out.entries;
    }
    ++out.trays;
    row0 += nrows;
  }
  return out;
}

}  // namespace qrorb::run
