// KAV_COLRES called the way a host calls it, on a column laid out by the fixture's set-up.
#pragma once

#include <cmath>
#include <limits>
#include <vector>

#include "column/column_fixture.h"
#include "qrorb/column_equations.h"

namespace qrorb::test {

// Hands a prepared Column's arrays and counts to KAV_COLRES or KAV_COLFUG through their long
// pointer argument lists, so that a test supplies little more than ids, options and state. colres
// returns this struct, whose residuals start as NaN so that rows_written can tell afterwards which
// rows were filled. colfug makes a similar call but gives back just the error code. Both build
// fresh work arrays for each call, while the column, opt and x stay the caller's own storage.
struct ColresRun {
  std::vector<double> f;           // NaN where nothing was written
  std::vector<qr_int> vpos, lpos;  // arguments 41 and 42
  qr_int ierr = 0;
  qr_logical fw_switch = 0;
  std::vector<double> res1 = std::vector<double>(20, 0.0), res2 = std::vector<double>(20, 0.0);
};

struct ColresOptions {
  qr_int word27 = 0, word27_water = 0, unit = kMessageUnit, vol_switch = 0;
  double mass = 1.0, enth = 1.0, vvol = 1.0, lvol = 1.0;
  qr_int ierr = 0;
  // With NEQ = 40 the vector has 56 entries, so up to 16 rows written too many land in owned
  // memory and show up as a count above 40.
  std::size_t room = 16;  // residual entries past NEQ
};

inline ColresRun colres(Column& c, const std::vector<qr_int>& ids, std::vector<qr_int>& opt,
                        const std::vector<double>& x, qr_int neq, const ColresOptions& o = {}) {
  ColresRun r;
  r.f.assign(static_cast<std::size_t>(neq) + o.room, std::numeric_limits<double>::quiet_NaN());
  // Filled with -1 so that an entry the call left alone differs from a written 0.
  r.vpos.assign(static_cast<std::size_t>(c.ntray) + 1, -1);
  r.lpos.assign(static_cast<std::size_t>(c.ntray) + 1, -1);
  // The error argument goes in with the caller's value, so a test can enter with an error already
  // set.
  r.ierr = o.ierr;
  const qr_int ncool = static_cast<qr_int>(c.duty_trays.size()), nheat = static_cast<qr_int>(c.tray_list1.size());
  const qr_int npres = static_cast<qr_int>(c.pres_trays.size()), zero = 0;
  // An empty list becomes a single 0 so that data() points at a real element; nheat was taken from
  // the original list and stays 0.
  std::vector<qr_int> heat = c.tray_list1.empty() ? std::vector<qr_int>{0} : c.tray_list1;
  std::vector<qr_int> pres = c.pres_trays.empty() ? std::vector<qr_int>{0} : c.pres_trays;
  // The extra entry keeps these work arrays non-empty even when ids is empty.
  std::vector<double> phi1(ids.size() + 1), phi2(ids.size() + 1), k(ids.size() + 1);
  double dslot = 0;
  // Logical arguments are passed as integers, -1 for true and 0 for false.
  const qr_logical enth = c.enth_ref ? -1 : 0;
  const std::string name = "COL1";
  KAV_COLRES(name.data(), x.data(), r.f.data(), &c.ntray, &c.nc, ids.data(), opt.data(), &c.col_phase, &zero,
             &r.fw_switch, &o.word27, &o.word27_water, &c.feed_heads[0], c.col_feed.data(), &c.nfeed, c.vheads.data(),
             c.vdraw.data(), &c.nvdraw, c.lheads.data(), c.ldraw.data(), &c.nldraw, &c.whead[0], c.wdraw.data(),
             &c.nwdraw, pres.data(), &npres, heat.data(), &nheat, c.duty_arg.data(), &ncool, &zero, c.col_pa.data(),
             &c.npa, c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(), &c.neff_c, &zero,
             r.vpos.data(), r.lpos.data(), &o.mass, &o.enth, &o.vvol, &o.lvol, &o.vol_switch, r.res1.data(),
             r.res2.data(), phi1.data(), phi2.data(), k.data(), &dslot, &c.feed_dp, c.gen_opt.data(), &enth, &zero,
             &o.unit, &r.ierr, static_cast<qr_len>(name.size()));
  return r;
}

// The rows written: the number of leading entries that are not NaN, and whether any later is.
inline qr_int rows_written(const std::vector<double>& f, bool& gaps) {
  qr_int last = 0;
  // Each later number overwrites last, so it ends as the 1-based position of the final non-NaN
  // entry, holes included. A row computed as NaN counts as unwritten.
  for (std::size_t i = 0; i < f.size(); ++i)
    if (!std::isnan(f[i])) last = static_cast<qr_int>(i + 1);
  gaps = false;
  // For {1, NaN, 3, NaN} last is 3 and gaps becomes true; with nothing written last is 0 and gaps
  // stays false.
  for (qr_int i = 0; i < last; ++i) gaps = gaps || std::isnan(f[static_cast<std::size_t>(i)]);
  return last;
}

}  // namespace qrorb::test

namespace qrorb::test {

// KAV_COLFUG on x with the column's arguments; both stores on unless asked otherwise.
inline qr_int colfug(Column& c, const std::vector<qr_int>& ids, std::vector<qr_int>& opt, std::vector<double>& x,
                     bool fug = true, bool enth = true, qr_int unit = kMessageUnit) {
  // Unlike in colres, these position arrays start at 0 and are dropped on return.
  std::vector<qr_int> vpos(static_cast<std::size_t>(c.ntray) + 1), lpos(static_cast<std::size_t>(c.ntray) + 1);
  const qr_int ncool = static_cast<qr_int>(c.duty_trays.size()), nheat = static_cast<qr_int>(c.tray_list1.size());
  const qr_int npres = static_cast<qr_int>(c.pres_trays.size()), zero = 0, word27 = 0;
  std::vector<qr_int> heat = c.tray_list1.empty() ? std::vector<qr_int>{0} : c.tray_list1;
  std::vector<qr_int> pres = c.pres_trays.empty() ? std::vector<qr_int>{0} : c.pres_trays;
  std::vector<double> r1(20), r2(20), phi1(ids.size() + 1), phi2(ids.size() + 1), k(ids.size() + 1);
  // f is one double here, not a vector of NEQ rows, and one serves as all four scale arguments.
  double dslot = 0, one = 1.0, f = 0;
  qr_logical fw = 0;
  const qr_logical enth_ref = c.enth_ref ? -1 : 0, fs = fug ? -1 : 0, es = enth ? -1 : 0;
  qr_int ierr = 0;
  const std::string name = "COL1";
  KAV_COLFUG(name.data(), x.data(), &f, &c.ntray, &c.nc, ids.data(), opt.data(), &c.col_phase, &zero, &fw, &word27,
             &word27, &c.feed_heads[0], c.col_feed.data(), &c.nfeed, c.vheads.data(), c.vdraw.data(), &c.nvdraw,
             c.lheads.data(), c.ldraw.data(), &c.nldraw, &c.whead[0], c.wdraw.data(), &c.nwdraw, pres.data(), &npres,
             heat.data(), &nheat, c.duty_arg.data(), &ncool, &zero, c.col_pa.data(), &c.npa, c.eff_a.data(),
             &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(), &c.neff_c, &zero, vpos.data(), lpos.data(), &one,
             &one, &one, &one, &zero, r1.data(), r2.data(), phi1.data(), phi2.data(), k.data(), &dslot, &c.feed_dp,
             c.gen_opt.data(), &enth_ref, &fs, &es, &zero, &unit, &ierr, static_cast<qr_len>(name.size()));
  // Other results reach the caller only through the storage passed in, such as x and opt.
  return ierr;
}

}  // namespace qrorb::test
