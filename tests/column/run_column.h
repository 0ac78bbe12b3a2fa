// A column as a host runs it, for the Jacobian tests and benchmarks: records laid out by the
// fixture's set-up, sizes, pattern, a state at plausible values, and the residual and Jacobian
// calls with the host's direction maps.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "column/colres.h"
#include "column/colres_entry.h"
#include "column/colres_twin.h"
#include "column/column_fixture.h"
#include "column/layout.h"
#include "qrorb/column.h"
#include "qrorb/column_equations.h"
#include "qrorb/host_jacobian.hpp"
#include "support/jacobian_checker.h"

namespace qrorb::test {

constexpr qr_int kNr = KAV_THERMO_RES_WORDS;

// A column as the host runs it: records, sizes, pattern, a state and the residual and Jacobian
// calls.
struct RunColumn {
  Column c;
  std::vector<qr_int> ids, opt;
  ColumnSizes s;
  ColumnPattern p;
  std::vector<qr_int> vpos, lpos, heaters, coolers;
  std::vector<double> res1 = std::vector<double>(kNr), res2 = std::vector<double>(kNr), phi1, phi2, k;
  double dslot[4] = {};
  qr_logical fw = 0;
  qr_int zero = 0, word27 = 0, unit = 7, vol = 0;
  double factor = 1.0, s_factor = 0.001;

  void build(std::vector<qr_int> ids_in, std::vector<qr_int> opt_in) {
    ids = std::move(ids_in);
    opt = std::move(opt_in);
    c.setup();
    s = c.sizes(ids, opt);
    p = c.pattern(ids, opt, s.neq, s.nnz);
    vpos.assign(static_cast<std::size_t>(c.ntray), 0);
    lpos = vpos;
    heaters = c.tray_list1.empty() ? std::vector<qr_int>{0} : c.tray_list1;
    coolers = c.duty_arg;
    vol = c.draw_xvar;
    const auto n = static_cast<std::size_t>(c.nc);
    phi1.assign(n, 0.0), phi2.assign(n, 0.0), k.assign(n, 0.0);
  }
  qr_int npres() const { return static_cast<qr_int>(c.pres_trays.size()); }
  qr_int nheat() const { return static_cast<qr_int>(c.tray_list1.size()); }
  qr_int ncool() const { return static_cast<qr_int>(c.duty_trays.size()); }
  qr_logical enth() const { return c.enth_ref ? -1 : 0; }

  void residuals(const double* x, double* f, qr_int& ierr) {
    const qr_logical e = enth();
    const qr_int np = npres(), nh = nheat(), ncl = ncool();
    KAV_COLRES("COL1", x, f, &c.ntray, &c.nc, ids.data(), opt.data(), &c.col_phase, &zero, &fw, &word27, &word27,
               &c.feed_heads[0], c.col_feed.data(), &c.nfeed, c.vheads.data(), c.vdraw.data(), &c.nvdraw,
               c.lheads.data(), c.ldraw.data(), &c.nldraw, &c.whead[0], c.wdraw.data(), &c.nwdraw,
               c.pres_trays.data(), &np, heaters.data(), &nh, coolers.data(), &ncl, &zero, c.col_pa.data(), &c.npa,
               c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(), &c.neff_c, &zero, vpos.data(),
               lpos.data(), &factor, &s_factor, &factor, &factor, &vol, res1.data(), res2.data(), phi1.data(),
               phi2.data(), k.data(), dslot, &c.feed_dp, c.gen_opt.data(), &e, &zero, &unit, &ierr, 4);
  }
  void jacobian(const double* x, double* f, double* values, const JacobianPattern& jp, double* work, qr_int work_len,
                qr_int& ierr, const std::string& name = "COL1") {
    const qr_logical e = enth();
    const qr_int np = npres(), nh = nheat(), ncl = ncool(), nr = kNr;
    KAV_COLJACA(name.data(), &s.nvar, &s.neq, x, f, values, jp.row_starts.data(), jp.columns.data(), &jp.ndir,
                jp.dir_map.data(), &jp.col_offset, work, &work_len, &nr, &c.ntray, &c.nc, ids.data(), opt.data(),
                &c.col_phase, &zero, &fw, &word27, &word27, &c.feed_heads[0], c.col_feed.data(), &c.nfeed,
                c.vheads.data(), c.vdraw.data(), &c.nvdraw, c.lheads.data(), c.ldraw.data(), &c.nldraw, &c.whead[0],
                c.wdraw.data(), &c.nwdraw, c.pres_trays.data(), &np, heaters.data(), &nh, coolers.data(), &ncl, &zero,
                c.col_pa.data(), &c.npa, c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(),
                &c.neff_c, &zero, vpos.data(), lpos.data(), &factor, &s_factor, &factor, &factor, &vol, res1.data(),
                res2.data(), phi1.data(), phi2.data(), k.data(), dslot, &c.feed_dp, c.gen_opt.data(), &e, &zero,
                &unit, &ierr, static_cast<qr_len>(name.size()));
  }
  // The residual walk's input on double at x, for running the walk with a sink of one's own.
  column::ColIn<double> walk_input(const double* x, qr_int& ierr) {
    const qr_logical e = enth();
    const qr_int np = npres(), nh = nheat(), ncl = ncool();
    column::ColIn<double> a;
    column::fill_passive(a, "COL1", x, nullptr, &c.ntray, &c.nc, ids.data(), opt.data(), &c.col_phase, &zero, &fw,
                         &word27, &word27, &c.feed_heads[0], c.col_feed.data(), &c.nfeed, c.vheads.data(),
                         c.vdraw.data(), &c.nvdraw, c.lheads.data(), c.ldraw.data(), &c.nldraw, &c.whead[0],
                         c.wdraw.data(), &c.nwdraw, c.pres_trays.data(), &np, heaters.data(), &nh, coolers.data(),
                         &ncl, &zero, c.col_pa.data(), &c.npa, c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b,
                         c.eff_c.data(), &c.neff_c, &zero, vpos.data(), lpos.data(), &factor, &s_factor, &factor,
                         &factor, &vol, res1.data(), res2.data(), phi1.data(), phi2.data(), k.data(), dslot,
                         &c.feed_dp, c.gen_opt.data(), &e, &zero, &unit, &ierr, 4);
    a.x = x, a.res1 = res1.data(), a.res2 = res2.data(), a.phi1 = phi1.data(), a.phi2 = phi2.data(), a.k = k.data();
    return a;
  }
  // The residual walk's derivative twin along g_p directions seeded in g_x, derivatives into g_f
  // (one leading dimension ld for both); the property outputs' derivatives go to scratch.
  void twin(qr_int g_p, const double* x, const double* g_x, double* f, double* g_f, qr_int ld, qr_int& ierr) {
    const qr_logical e = enth();
    const qr_int np = npres(), nh = nheat(), ncl = ncool();
    std::vector<double> g1(static_cast<std::size_t>(ld * kNr)), g2 = g1, gp1(static_cast<std::size_t>(ld * c.nc)),
                                                                gp2 = gp1, gk = gp1;
    column::ColresGradients g;
    g.g_p = g_p, g.nvar = s.nvar, g.nr = kNr, g.ld = ld;
    g.x = g_x, g.f = g_f, g.res1 = g1.data(), g.res2 = g2.data(), g.phi1 = gp1.data(), g.phi2 = gp2.data(),
    g.k = gk.data();
    column::colres_twin(g, "COL1", x, f, &c.ntray, &c.nc, ids.data(), opt.data(), &c.col_phase, &zero, &fw, &word27,
                        &word27, &c.feed_heads[0], c.col_feed.data(), &c.nfeed, c.vheads.data(), c.vdraw.data(),
                        &c.nvdraw, c.lheads.data(), c.ldraw.data(), &c.nldraw, &c.whead[0], c.wdraw.data(), &c.nwdraw,
                        c.pres_trays.data(), &np, heaters.data(), &nh, coolers.data(), &ncl, &zero, c.col_pa.data(),
                        &c.npa, c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(), &c.neff_c,
                        &zero, vpos.data(), lpos.data(), &factor, &s_factor, &factor, &factor, &vol, res1.data(),
                        res2.data(), phi1.data(), phi2.data(), k.data(), dslot, &c.feed_dp, c.gen_opt.data(), &e,
                        &zero, &unit, &ierr, 4);
  }
  // The default specification string (no specification records): "N" for a variable the
  // column proposes to hold, "B" for one left to its equations.
  std::string spec_string() {
    std::vector<qr_int> recs(7, 0), none{0}, phases{0};
    std::vector<qr_int> list1 = c.tray_list1.empty() ? std::vector<qr_int>{0} : c.tray_list1;
    const qr_int nduty = ncool(), nlist = nheat(), np = npres();
    const qr_logical e = enth();
    std::string out(static_cast<std::size_t>(s.nvar), ' ');
    KAV_COLSPEC(&c.nc, &zero, opt.data(), &zero, &c.col_phase, &zero, &zero, &c.ntray, c.feed_heads.data(),
                c.col_feed.data(), &c.nfeed, c.vheads.data(), c.vdraw.data(), &c.nvdraw, c.lheads.data(),
                c.ldraw.data(), &c.nldraw, c.whead.data(), c.wdraw.data(), &c.nwdraw, list1.data(), &nlist,
                c.duty_arg.data(), &nduty, c.pres_trays.data(), &np, c.pa_heads.data(), c.col_pa.data(), &c.npa,
                &zero, c.col_ss.data(), &c.nss, c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(),
                &c.neff_c, &zero, &c.feed_dp, &c.draw_xvar, &e, recs.data(), &zero, &zero, none.data(), &zero,
                phases.data(), none.data(), &zero, &s.nvar, out.data(), &zero, &unit,
                static_cast<qr_len>(out.size()));
    return out;
  }
  // The work space one pass of width w needs.
  qr_int need(qr_int w) const { return w * (s.nvar + s.neq + 2 * kNr + 3 * c.nc); }

  // A state: every variable 0.3 (efficiencies, reference fractions), then the feeds, the
  // pressures and the tray blocks at plausible values; the tray blocks are found through the
  // positions of their molar flows that the residual routine reports.
  std::vector<double> state() {
    const qr_int nc = c.nc, block = 4 * nc + 11;
    std::vector<double> x(static_cast<std::size_t>(s.nvar), 0.3);
    auto at = [&](qr_int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
    auto fractions = [&](qr_int first, double tilt) {
      double sum = 0.0;
      for (qr_int i = 1; i <= nc; ++i) sum += 1.0 + tilt * static_cast<double>(i);
      for (qr_int i = 1; i <= nc; ++i) at(first + i - 1) = (1.0 + tilt * static_cast<double>(i)) / sum;
    };
    qr_int sf = 0;
    for (qr_int r = 1; r <= c.nfeed; ++r) {
      const qr_int f0 = c.feed(r, 4);
      sf += c.feed(r, 5);
      at(f0) = 40.0, at(f0 + 1) = 262.0, at(f0 + 2) = 21.0, at(f0 + 3) = 150.0, at(f0 + 4) = 1.2;
      fractions(f0 + 5, 0.3);
    }
    const qr_int pp0 = sf + 1;
    at(pp0) = 20.0;
    for (qr_int j = 2; j <= npres(); ++j) at(pp0 + j - 1) = 21.0;
    for (qr_int j = 1; j < npres(); ++j) at(pp0 + npres() + j - 1) = 1.0;
    std::vector<double> f(static_cast<std::size_t>(s.neq));
    qr_int ierr = 0;
    residuals(x.data(), f.data(), ierr);
    for (qr_int n = 1; n <= c.ntray; ++n) {
      const qr_int first = vpos[static_cast<std::size_t>(n - 1)] - 1;
      const qr_int next = n < c.ntray ? vpos[static_cast<std::size_t>(n)] - 1 : s.nvar + 1;
      const column::TraySlots t = column::tray_slots(first, nc, false, next - first >= block + nc + 3);
      const double dn = static_cast<double>(n), temp = 245.0 + 6.0 * dn, pr = 20.0 + 0.25 * dn;
      at(t.vapf) = 0.45;
      at(t.v_m) = 60.0 + dn, at(t.v_t) = temp, at(t.v_p) = pr, at(t.v_h) = 700.0 - 10.0 * dn;
      fractions(t.v_y, -0.2), at(t.v_sum) = 1.0;
      for (qr_int i = 1; i <= nc; ++i) at(t.v_fugc + i - 1) = 1.0 + 0.1 * static_cast<double>(i);
      at(t.l_m) = 80.0 - dn, at(t.l_t) = temp, at(t.l_p) = pr, at(t.l_h) = -250.0 + 5.0 * dn;
      fractions(t.l_x, 0.3), at(t.l_sum) = 1.0;
      for (qr_int i = 1; i <= nc; ++i) at(t.l_fugc + i - 1) = 0.8 + 0.05 * static_cast<double>(i);
      if (next - first >= block + nc + 3) {  // the bypassed phase's equilibrium block
        at(t.eq_m) = 55.0, at(t.eq_h) = 300.0;
        fractions(t.eq_y, 0.1);
        at(t.dtvl) = 0.5;
      }
    }
    return x;
  }

  // The pattern in row order, with a direction map.
  JacobianPattern host_pattern(std::vector<qr_int> dir_map, qr_int ndir) const {
    std::vector<std::vector<qr_int>> by_row(static_cast<std::size_t>(s.neq));
    for (qr_int e = 0; e < s.nnz; ++e)
      by_row[static_cast<std::size_t>(p.rows[static_cast<std::size_t>(e)] - 1)].push_back(
          p.cols[static_cast<std::size_t>(e)]);
    return JacobianPattern::from_rows(by_row, std::move(dir_map), ndir);
  }
  JacobianPattern coloured(qr_int& ncolours) const {
    std::vector<qr_int> colours(static_cast<std::size_t>(s.nvar), 0);
    const std::vector<qr_int> rows(p.rows.begin(), p.rows.begin() + s.nnz),
        cols(p.cols.begin(), p.cols.begin() + s.nnz);
    ncolours = host::colour_columns(s.nvar, rows, cols, colours);
    return host_pattern(colours, ncolours);
  }
  JacobianPattern one_per_variable() const {
    std::vector<qr_int> map(static_cast<std::size_t>(s.nvar));
    for (qr_int v = 1; v <= s.nvar; ++v) map[static_cast<std::size_t>(v - 1)] = v;
    return host_pattern(map, s.nvar);
  }
  JacobianModel model() {
    JacobianModel m;
    m.nvar = s.nvar;
    m.nrows = s.neq;
    m.residual = [this](const std::vector<double>& x, std::vector<double>& f, std::int64_t& e) {
      residuals(x.data(), f.data(), e);
    };
    m.jacobian = [this](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& v,
                        const JacobianPattern& jp, std::vector<double>& w, std::int64_t& e) {
      jacobian(x.data(), f.data(), v.data(), jp, w.data(), static_cast<qr_int>(w.size()), e);
    };
    return m;
  }
};

}  // namespace qrorb::test
