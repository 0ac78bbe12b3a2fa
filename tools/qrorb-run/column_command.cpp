#include "column_command.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "column_model.h"
#include "column_tray_check.h"
#include "kit/options.h"
#include "qrorb/column.h"
#include "qrorb/column_equations.h"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/thermo.h"
#include "qrorb/units.h"

namespace qrorb::run {

using kit::parse_integer;
using kit::parse_real;
namespace {

ColumnCase& current() {
  static ColumnCase c;
  return c;
}

[[noreturn]] void fail(const Statement& st, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(st.line) + ": " + why);
}

double real(const Statement& st, std::size_t i) {
  if (i >= st.words.size()) fail(st, "missing value");
  try {
    return parse_real(st.words[i]);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
}

qr_int integer(const Statement& st, std::size_t i) {
  if (i >= st.words.size()) fail(st, "missing value");
  try {
    return parse_integer(st.words[i]);
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
}

std::vector<qr_int> integers(const Statement& st, std::size_t from) {
  std::vector<qr_int> v;
  for (std::size_t i = from; i < st.words.size(); ++i) v.push_back(integer(st, i));
  return v;
}

// What the Jacobian check of a column found.
struct JacobianCheck {
  qr_int passes = 0, directions = 0, outside = 0, errors = 0;
  double gap = 0.0;
  std::map<std::pair<qr_int, qr_int>, double> values;  // the pass's value at (row, variable)
};

// Runs the Jacobian entry point on the pattern in row order with the host's coloured direction
// map and room for the fewest passes, and compares every entry with central differences of the
// residuals; counts the nonzeros of the differences that the pattern does not hold.
template <class Res, class Jac>
JacobianCheck jacobian_check(qr_int nvar, qr_int neq, qr_int nnz, const std::vector<qr_int>& irow,
                             const std::vector<qr_int>& icol, const std::vector<double>& x, Res&& res, Jac&& jac,
                             qr_int others) {
  JacobianCheck out;
  const auto un = static_cast<std::size_t>(nnz);
  std::vector<qr_int> order(un);
  for (std::size_t e = 0; e < un; ++e) order[e] = static_cast<qr_int>(e);
  std::stable_sort(order.begin(), order.end(), [&](qr_int a, qr_int b) { return irow[static_cast<std::size_t>(a)] < irow[static_cast<std::size_t>(b)]; });
  std::vector<qr_int> starts(static_cast<std::size_t>(neq) + 1, 0), cols(un), rows(un);
  for (std::size_t e = 0; e < un; ++e) {
    rows[e] = irow[static_cast<std::size_t>(order[e])];
    cols[e] = icol[static_cast<std::size_t>(order[e])];
    ++starts[static_cast<std::size_t>(rows[e])];
  }
  starts[0] = 1;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(neq); ++i) starts[i] += starts[i - 1];
  std::vector<qr_int> map(static_cast<std::size_t>(nvar), 0);
  out.directions = host::colour_columns(nvar, rows, cols, map);
  const qr_int fewest = (out.directions + 99) / 100, width = fewest > 0 ? (out.directions + fewest - 1) / fewest : 0;
  out.passes = fewest;
  const qr_int work_len = width * (nvar + neq + others);
  std::vector<double> work(static_cast<std::size_t>(std::max<qr_int>(work_len, 1))), values(un, 0.0);
  std::vector<double> xx = x, f(static_cast<std::size_t>(neq) + 1), fp = f, fm = f;
  jac(xx.data(), f.data(), values.data(), starts.data(), cols.data(), out.directions, map.data(), work.data(), work_len,
      out.errors);
  for (std::size_t e = 0; e < un; ++e) out.values[{rows[e], cols[e]}] = values[e];
  // Central differences, one variable at a time.
  std::vector<std::vector<double>> d(static_cast<std::size_t>(nvar));
  for (qr_int v = 1; v <= nvar; ++v) {
    const double h = 1e-6 * std::max(1.0, std::abs(x[static_cast<std::size_t>(v - 1)]));
    xx = x;
    xx[static_cast<std::size_t>(v - 1)] += h;
    res(xx.data(), fp.data(), out.errors);
    xx[static_cast<std::size_t>(v - 1)] -= 2 * h;
    res(xx.data(), fm.data(), out.errors);
    auto& col = d[static_cast<std::size_t>(v - 1)];
    col.resize(static_cast<std::size_t>(neq));
    for (qr_int i = 0; i < neq; ++i) col[static_cast<std::size_t>(i)] = (fp[static_cast<std::size_t>(i)] - fm[static_cast<std::size_t>(i)]) / (2 * h);
  }
  std::vector<std::vector<bool>> held(static_cast<std::size_t>(nvar), std::vector<bool>(static_cast<std::size_t>(neq), false));
  for (std::size_t e = 0; e < un; ++e) {
    const qr_int r = rows[e], c = cols[e];
    if (c < 1 || c > nvar || r < 1 || r > neq) continue;
    held[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)] = true;
    const double want = d[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)];
    out.gap = std::max(out.gap, std::abs(values[e] - want) / std::max(1.0, std::max(std::abs(want), std::abs(values[e]))));
  }
  for (qr_int v = 0; v < nvar; ++v)
    for (qr_int i = 0; i < neq; ++i)
      if (!held[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)] &&
          std::abs(d[static_cast<std::size_t>(v)][static_cast<std::size_t>(i)]) > 1e-7)
        ++out.outside;
  return out;
}

int evaluate(Session& session, const Statement& st) {
  std::shared_ptr<ColumnModel> made;
  try {
    made = std::make_shared<ColumnModel>(current(), static_cast<qr_int>(session.components.size()));
  } catch (const std::runtime_error& e) {
    fail(st, e.what());
  }
  current() = ColumnCase{};
  ColumnModel& cm = *made;
  const ColumnCase& cc = cm.cc;
  const qr_int nc = cm.nc, nvar = cm.nvar, neq = cm.neq, nnz = cm.nnz, p0 = cm.p0;
  std::vector<double> x = cm.x, f(static_cast<std::size_t>(neq) + 1, std::nan(""));
  qr_int ierr = cm.start_errors;
  cm.residuals(x.data(), f.data(), ierr);
  qr_int written = 0;
  double norm2 = 0, largest = 0;
  qr_int at_row = 0;
  for (qr_int i = 1; i <= neq; ++i) {
    const double v = f[static_cast<std::size_t>(i - 1)];
    if (std::isnan(v)) continue;
    ++written;
    norm2 += v * v;
    if (std::abs(v) > largest) largest = std::abs(v), at_row = i;
  }
  std::printf("column of %lld trays, %lld components\n", static_cast<long long>(cc.ntray), static_cast<long long>(nc));
  std::printf("  variables %lld  equations %lld  nonzeros %lld\n", static_cast<long long>(nvar),
              static_cast<long long>(neq), static_cast<long long>(nnz));
  std::printf("  pattern entries %lld (errors %lld)\n", static_cast<long long>(nnz), static_cast<long long>(cm.perr));
  std::printf("  open degrees of freedom %lld (free variables %lld)\n", static_cast<long long>(cm.free_vars - neq),
              static_cast<long long>(cm.free_vars));
  std::printf("  rows written %lld\n", static_cast<long long>(written));
  std::printf("  residual norm %.6e  largest %.6e at row %lld\n", std::sqrt(norm2), largest,
              static_cast<long long>(at_row));

  // The Jacobian by derivative passes over the coloured direction map, against central
  // differences of the residuals.
  const JacobianCheck jc = jacobian_check(nvar, neq, nnz, cm.irow, cm.icol, x, [&](const double* xx, double* ff, qr_int& e) {
    cm.residuals(xx, ff, e);
  }, [&](const double* xx, double* ff, double* values, const qr_int* starts, const qr_int* cols, qr_int ndir,
         const qr_int* map, double* work, qr_int work_len, qr_int& e) {
    cm.jacobian(xx, ff, values, starts, cols, ndir, map, work, work_len, e);
  }, 2 * KAV_THERMO_RES_WORDS + 3 * nc);
  std::printf("  jacobian: %lld passes, %lld directions (coloured), errors %lld\n", static_cast<long long>(jc.passes),
              static_cast<long long>(jc.directions), static_cast<long long>(jc.errors));
  // The differences carry rounding of the residuals over the step: a gap below 1e-4 is agreement.
  if (jc.gap < 1e-4)
    std::printf("  largest relative gap to central differences below 1e-04\n");
  else
    std::printf("  largest relative gap to central differences %.1e\n", jc.gap);
  std::printf("  nonzeros of the differences outside the pattern: %lld\n", static_cast<long long>(jc.outside));

  // The hand-coded tray Jacobians against the derivative pass, on columns of plain equilibrium
  // trays with at most one feed a tray.
  bool plain = cc.pas.empty() && cm.neff[0] == 0 && cm.neff[1] == 0 && cm.neff[2] == 0;
  for (const ColumnFeed& a : cc.feeds)
    plain = plain && std::count_if(cc.feeds.begin(), cc.feeds.end(), [&](const ColumnFeed& b) { return b.tray == a.tray; }) == 1;
  if (plain) {
    TrayColumn tc;
    tc.nc = nc, tc.ntray = cc.ntray, tc.phase = cc.phase, tc.ids = cm.ids.data(), tc.thermo_opt = cm.opt.data();
    tc.gen_opt = cm.gen_opt.data(), tc.x = x.data(), tc.vpos = cm.vpos, tc.lpos = cm.lpos;
    tc.ptop = p0, tc.pint = p0 + cm.npres, tc.pint_span = static_cast<double>(cc.pressures[1] - cc.pressures[0]);
    for (qr_int r = 0; r < cm.nfeed; ++r) {
      const qr_int* w = &cm.col_feed[static_cast<std::size_t>(r * 15)];
      TrayFeed tf;
      tf.tray = w[0], tf.flash = w[2], tf.start = w[3], tf.nv = w[4];
      tf.vap = tf.liq = tf.start;
      if (tf.flash == cc.phase) tf.vap = tf.start + cm.fo + 3, tf.liq = tf.vap + 2 * nc + 6;
      tc.feeds.push_back(tf);
    }
    for (qr_int r = 0; r < cm.nvdraw; ++r)
      tc.vdraws.push_back({cm.vdraw[static_cast<std::size_t>(r * 10)], cm.vdraw[static_cast<std::size_t>(r * 10 + 2)] + 1});
    for (qr_int r = 0; r < cm.nldraw; ++r)
      tc.ldraws.push_back({cm.ldraw[static_cast<std::size_t>(r * 10)], cm.ldraw[static_cast<std::size_t>(r * 10 + 2)] + 1});
    tc.reflux = cm.reflux();
    tc.coolers = cc.coolers, tc.heaters = cc.heaters;
    tc.qc0 = cm.cooler_duty(), tc.qh0 = cm.heater_duty();
    const TrayGap tg = tray_gap(tc, neq, jc.values);
    std::printf("  hand-coded trays: %lld, entries %lld, outside the pass %lld, miscounted %lld, errors %lld\n",
                static_cast<long long>(tg.trays), static_cast<long long>(tg.entries),
                static_cast<long long>(tg.missing), static_cast<long long>(tg.miscounted),
                static_cast<long long>(tg.errors));
    // Both sides are analytic: agreement is to rounding.
    if (tg.gap < 1e-10)
      std::printf("  largest gap of the hand-coded tray values to the derivative pass below 1e-10\n");
    else
      std::printf("  largest gap of the hand-coded tray values to the derivative pass %.1e\n", tg.gap);
  } else {
    std::printf("  hand-coded trays: not checked (pumparounds, efficiency lists or several feeds on a tray)\n");
  }
  std::printf("  errors counted: %lld\n", static_cast<long long>(ierr));
  session.column = made;  // the column a later "solve" statement solves
  session.last_setup = "column";
  return static_cast<int>(ierr + cm.perr);
}

}  // namespace

int column(Session& session, const Statement& st) {
  if (st.words.size() < 2) fail(st, "expected: column WHAT ...");
  ColumnCase& cc = current();
  const std::string& what = st.words[1];
  if (what == "trays") {
    cc.ntray = integer(st, 2);
    cc.phase = integer(st, 3);
  } else if (what == "feed") {
    ColumnFeed f;
    f.tray = integer(st, 2), f.flash = integer(st, 3), f.flow = real(st, 4), f.t = real(st, 5), f.p = real(st, 6);
    for (std::size_t i = 7; i < st.words.size(); ++i) f.z.push_back(real(st, i));
    cc.feeds.push_back(f);
  } else if (what == "vdraw" || what == "ldraw") {
    (what == "vdraw" ? cc.vdraws : cc.ldraws).push_back(ColumnDraw{integer(st, 2), real(st, 3)});
  } else if (what == "pumparound") {
    cc.pas.push_back(ColumnPumparound{integer(st, 2), integer(st, 3), integer(st, 4), integer(st, 5)});
  } else if (what == "coolers") {
    cc.coolers = integers(st, 2);
  } else if (what == "heaters") {
    cc.heaters = integers(st, 2);
  } else if (what == "pressures") {
    cc.pressures = integers(st, 2);
  } else if (what == "effa" || what == "effb" || what == "effc") {
    cc.eff[what[3] - 'a'] = integers(st, 2);
  } else if (what == "profile") {
    ColumnProfile p;
    p.tray = integer(st, 2), p.v = real(st, 3), p.l = real(st, 4), p.t = real(st, 5), p.p = real(st, 6);
    for (std::size_t i = 7; i < st.words.size(); ++i) p.x.push_back(real(st, i));
    cc.profiles.push_back(p);
  } else if (what == "evaluate") {
    return evaluate(session, st);
  } else {
    fail(st, "unknown column statement: " + what);
  }
  return 0;
}

}  // namespace qrorb::run
