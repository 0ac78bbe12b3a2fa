#include "column_command.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "column/column_instance.h"
#include "column_tray_check.h"
#include "kit/balances.h"
#include "kit/families.h"
#include "kit/jacobian_verdict.h"
#include "kit/options.h"
#include "qrorb/host_differences.hpp"
#include "qrorb/thermo.h"
#include "statement_words.h"

namespace qrorb::run {

using kit::Int;

namespace {

// The option words of the column being described: each word's rows, in the order given.
std::map<std::string, std::vector<std::string>>& current() {
  static std::map<std::string, std::vector<std::string>> words;
  return words;
}

// Words from..to (to 0: the last) of the statement as one row of a table, each a number of its
// kind ('i' integer, 'r' real) as `kinds` gives it, the last kind repeated.
std::string row(const Statement& st, std::size_t from, std::size_t count, const std::string& kinds) {
  if (st.words.size() < from + count) fail(st, "missing value");
  std::string text;
  for (std::size_t i = from; i < st.words.size(); ++i) {
    const char kind = kinds[std::min(i - from, kinds.size() - 1)];
    try {
      kind == 'i' ? static_cast<void>(kit::parse_integer(st.words[i]))
                  : static_cast<void>(kit::parse_real(st.words[i]));
    } catch (const std::runtime_error& e) {
      fail(st, e.what());
    }
    text += (text.empty() ? "" : ",") + st.words[i];
  }
  return text;
}

// What the Jacobian check of a column found.
struct JacobianCheck {
  Int passes = 0, directions = 0, outside = 0, errors = 0;
  kit::JacobianVerdict verdict;                  // the gaps to the differences, as model run judges them
  std::map<std::pair<Int, Int>, double> values;  // JAC's value at (row, variable)
};

// The column's rows run to millions (an energy row in Btu/h) and its differences carry their
// rounding over the step: a gap below this is agreement, one above it is judged as model run
// judges it (a kink or the differences' rounding explains it, or the entry is wrong).
constexpr double kColumnGap = 1e-4;

// JAC on the column's own pattern with the host's coloured direction map and room for the fewest
// passes of at most 100 directions, every entry against central differences of the residuals;
// the nonzeros of the differences the pattern does not hold are counted.
JacobianCheck jacobian_check(kit::Instance& col, const std::vector<double>& x) {
  JacobianCheck out;
  const kit::Sizes s = col.sizes();
  std::vector<std::pair<Int, Int>> entries;
  out.errors += col.pattern(entries);
  const kit::Pattern p = kit::Pattern::coloured(s.neq, s.nvar, entries);
  out.directions = p.ndir;
  out.passes = (p.ndir + 99) / 100;
  std::vector<double> f, values;
  out.errors += col.jacobian(x, f, values, p);
  const host::ResidualFunction residuals = [&col](std::span<const double> at, std::span<double> r) {
    return col.residuals(at.data(), r.data());
  };
  const host::Differences d = host::central_differences(residuals, x, static_cast<std::size_t>(s.neq));
  out.errors += static_cast<Int>(d.errors.size());
  std::vector<std::vector<bool>> held(static_cast<std::size_t>(s.neq),
                                      std::vector<bool>(static_cast<std::size_t>(s.nvar)));
  const std::vector<std::pair<Int, Int>> held_entries = p.entries();
  for (std::size_t k = 0; k < held_entries.size() && k < values.size(); ++k) {
    const auto [r, v] = held_entries[k];
    out.values[{r, v}] = values[k];
    held[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)] = true;
  }
  out.verdict = kit::jacobian_verdict(residuals, x, f, held_entries, values, d, kColumnGap, out.errors);
  for (std::size_t r = 0; r < held.size(); ++r)
    for (std::size_t v = 0; v < held[r].size(); ++v)
      if (!held[r][v] && std::abs(d.by_row[r][v]) > 1e-7) ++out.outside;
  return out;
}

// The column's equilibrium trays as the hand-coded tray Jacobians read them.
TrayColumn tray_column(kit::ColumnInstance& col, const std::vector<double>& x) {
  const kit::ColumnWords& w = col.words();
  TrayColumn tc;
  tc.nc = static_cast<Int>(w.ids.size()), tc.ntray = w.ntray, tc.phase = w.phase;
  tc.ids = col.ids().data(), tc.thermo_opt = col.thermo_options()->data();
  tc.gen_opt = col.general_options().data(), tc.x = x.data();
  for (Int n = 1; n <= w.ntray; ++n) tc.vpos.push_back(col.vapour_flow(n)), tc.lpos.push_back(col.liquid_flow(n));
  const column::Anchors a = col.anchors();
  tc.ptop = a.pp0, tc.pint = a.pi0, tc.pint_span = static_cast<double>(w.pressures[1] - w.pressures[0]);
  for (Int r = 1; r <= col.feeds(); ++r) {
    TrayFeed tf;
    tf.tray = col.feed_word(r, 1), tf.flash = col.feed_word(r, 3), tf.start = col.feed_start(r);
    tf.nv = col.feed_word(r, 5);
    tf.vap = tf.liq = tf.start;
    if (tf.flash == w.phase) std::tie(tf.vap, tf.liq) = col.feed_phases(r);
    tc.feeds.push_back(tf);
  }
  for (const auto& [tray, flow] : col.draw_flows(true)) tc.vdraws.push_back({tray, flow});
  for (const auto& [tray, flow] : col.draw_flows(false)) tc.ldraws.push_back({tray, flow});
  tc.reflux = col.reflux();
  tc.coolers = w.coolers, tc.heaters = w.heaters;
  tc.qc0 = a.qd0, tc.qh0 = a.ql0;
  return tc;
}

// Columns of plain equilibrium trays with at most one feed a tray, which the tray check takes.
bool plain_trays(const kit::ColumnWords& w) {
  bool plain = w.pas.empty() && w.wdraws.empty() && w.eff[0].empty() && w.eff[1].empty() && w.eff[2].empty() &&
               !w.enth_ref && w.feed_dp == 0 && w.draw_xvar == 0 && w.pressures.size() >= 2;
  for (const kit::ColumnFeed& a : w.feeds)
    plain = plain && std::count_if(w.feeds.begin(), w.feeds.end(),
                                   [&](const kit::ColumnFeed& b) { return b.tray == a.tray; }) == 1;
  return plain;
}

int evaluate(Session& session, const Statement& st) {
  kit::Config c;
  c.type = "COLUMN";
  c.name = "COLUMN";
  for (int n = 2; session.flowsheet.find(c.name) != nullptr; ++n) c.name = "COLUMN" + std::to_string(n);
  Int errors = 0;
  std::unique_ptr<kit::Instance> made;
  try {
    for (const auto& [word, rows] : current()) {
      std::string value;
      for (const std::string& r : rows) value += (value.empty() ? "" : ";") + r;
      c.options.set(word, value);
    }
    current().clear();
    made = kit::make(c, errors);
  } catch (const kit::OptionError& e) {
    fail(st, e.what());
  }
  auto& col = dynamic_cast<kit::ColumnInstance&>(*made);
  const kit::Sizes s = col.sizes();
  const kit::ColumnWords& w = col.words();
  std::vector<double> x = col.profile_state(), f(static_cast<std::size_t>(s.neq), std::nan(""));
  errors += col.residuals(x.data(), f.data());
  Int written = 0, at_row = 0;
  double norm2 = 0, largest = 0;
  for (Int i = 1; i <= s.neq; ++i) {
    const double v = f[static_cast<std::size_t>(i - 1)];
    if (std::isnan(v)) continue;
    ++written;
    norm2 += v * v;
    if (std::abs(v) > largest) largest = std::abs(v), at_row = i;
  }
  std::vector<std::pair<Int, Int>> entries;
  const Int perr = col.pattern(entries);
  const auto free_vars = static_cast<Int>(std::count(col.specification().begin(), col.specification().end(), 'B'));
  std::printf("column of %lld trays, %lld components\n", static_cast<long long>(w.ntray),
              static_cast<long long>(w.ids.size()));
  std::printf("  variables %lld  equations %lld  nonzeros %lld\n", static_cast<long long>(s.nvar),
              static_cast<long long>(s.neq), static_cast<long long>(s.nnz));
  std::printf("  pattern entries %zu (errors %lld)\n", entries.size(), static_cast<long long>(perr));
  std::printf("  open degrees of freedom %lld (free variables %lld)\n", static_cast<long long>(free_vars - s.neq),
              static_cast<long long>(free_vars));
  // The library's WARNING box above counts the same open variables: expected, a solve holds them.
  if (free_vars > s.neq)
    std::printf("    the WARNING box above counts these %lld: expected, a solve statement holds them (FIX)\n",
                static_cast<long long>(free_vars - s.neq));
  std::printf("  rows written %lld\n", static_cast<long long>(written));
  std::printf("  residual norm %.6e  largest %.6e at row %lld\n", std::sqrt(norm2), largest,
              static_cast<long long>(at_row));

  const JacobianCheck jc = jacobian_check(col, x);
  std::printf("  jacobian: %lld passes, %lld directions (coloured), errors %lld\n", static_cast<long long>(jc.passes),
              static_cast<long long>(jc.directions), static_cast<long long>(jc.errors));
  for (const std::string& line : kit::verdict_lines(jc.verdict, col.labels(), kColumnGap))
    std::printf("  %s\n", line.c_str());
  std::printf("  nonzeros of the differences outside the pattern: %lld\n", static_cast<long long>(jc.outside));

  // The hand-coded tray Jacobians against the derivative pass.
  if (plain_trays(w)) {
    const TrayGap tg = tray_gap(tray_column(col, x), s.neq, jc.values);
    std::printf("  hand-coded trays: %lld, entries %lld, outside the pass %lld, miscounted %lld, errors %lld\n",
                static_cast<long long>(tg.trays), static_cast<long long>(tg.entries),
                static_cast<long long>(tg.missing), static_cast<long long>(tg.miscounted),
                static_cast<long long>(tg.errors));
    // Both sides are analytic: agreement is to rounding.
    if (tg.gap < 1e-10)
      std::printf("  largest gap of the hand-coded tray values to the derivative pass below 1e-10\n");
    else
      std::printf("  largest gap of the hand-coded tray values to the derivative pass %s\n",
                  kit::agreement(tg.gap, 1e-10, "the hand-coded trays and the derivative pass differ").c_str());
  } else {
    std::printf("  hand-coded trays: not checked (pumparounds, efficiency lists or several feeds on a tray)\n");
  }
  std::printf("  errors counted: %lld\n", static_cast<long long>(errors));
  // The instance a later "solve" solves, from its start: the feeds at their solved flashes.
  session.current = &session.flowsheet.add(std::move(made));
  session.last_setup = "model";
  return static_cast<int>(errors + perr);
}

}  // namespace

int column(Session& session, const Statement& st) {
  if (st.words.size() < 2) fail(st, "expected: column WHAT ...");
  auto& words = current();
  const std::string& what = st.words[1];
  auto one = [&](const std::string& word, const std::string& value) { words[word] = {value}; };
  if (what == "trays") {
    row(st, 2, 2, "i");
    one("TRAYS", st.words[2]);
    one("PHASE", st.words[3]);
  } else if (what == "feed") {
    words["FEEDS"].push_back(row(st, 2, 5, "iirrr"));
  } else if (what == "vdraw" || what == "ldraw") {
    words[what == "vdraw" ? "VDRAWS" : "LDRAWS"].push_back(row(st, 2, 2, "ir"));
  } else if (what == "pumparound") {
    words["PUMPAROUNDS"].push_back(row(st, 2, 4, "i"));
  } else if (what == "coolers" || what == "heaters" || what == "pressures" || what == "effa" || what == "effb" ||
             what == "effc") {
    std::string upper = what;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    one(upper, row(st, 2, 1, "i"));
  } else if (what == "profile") {
    words["PROFILE"].push_back(row(st, 2, 5, "irrrr"));
  } else if (what == "evaluate") {
    return evaluate(session, st);
  } else {
    fail(st, "unknown column statement: " + what);
  }
  return 0;
}

}  // namespace qrorb::run
