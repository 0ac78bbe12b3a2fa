// The column's Jacobian by derivative passes against central differences of its residuals over
// the column shapes, efficiency lists and feed kinds; its values whatever the passes or the map;
// the driver's boxes and its refusals. The instance harness (column_harness_test.cpp) checks the
// passes, maps and the twin's direction guard on its table of columns.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "column/column_shapes.h"
#include "column/run_column.h"
#include "qrorb/host.hpp"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

class ColumnJacobian : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    components(3);
  }
  RunColumn column(qr_int ntray = 5) {
    RunColumn r;
    r.c.nc = 3;
    r.c.ntray = ntray;
    r.c.spcode = 3;
    r.c.feeds = {HostFeed{3, -1}};
    r.c.pres_trays = {1, ntray};
    r.build(ids, opt);
    return r;
  }
};

// The residual shapes of the column equations (condenser and reflux block, side draws, duties,
// efficiency lists, pumparounds, base-relative enthalpies, volume flows, pressure points, a
// free-water draw) at a spread state and a start state: the passes against differences, every
// nonzero of the differences inside the pattern.
TEST_F(ColumnJacobian, ColumnShapesAgainstDifferences) {
  for (const ColumnShape& sh : column_shapes()) {
    SCOPED_TRACE(sh.name);
    const std::vector<std::string> names = sh.water ? std::vector<std::string>{"WATER", "BENZENE", "TOLUENE"}
                                                    : std::vector<std::string>{"BENZENE", "TOLUENE"};
    const std::vector<qr_int> ids_here = load(names);
    Options o;
    o[THERMO_OPT_LEVEL] = 4;
    o[THERMO_OPT_DIST_FIRST] = 1;
    o[THERMO_OPT_DIST_LAST] = static_cast<qr_int>(names.size());
    RunColumn r;
    r.c.nc = 2, r.c.ntray = 8, r.c.col_phase = 0;
    r.c.feeds = {HostFeed{4, 0}};
    r.c.ldraw_trays = {1, 6};
    r.c.duty_trays = {1};
    r.c.tray_list1 = {8};
    r.c.pres_trays = {1, 8};
    sh.change(r.c);
    r.build(ids_here, std::vector<qr_int>(o.w.begin(), o.w.end()));
    ASSERT_EQ(r.p.ierr, 0) << captured(r.unit);
    std::vector<double> spread(static_cast<std::size_t>(r.s.nvar));
    for (std::size_t i = 0; i < spread.size(); ++i)
      spread[i] = 0.45 + 0.1 * static_cast<double>((i * 37) % 11) / 11.0;
    // The spread state and a host's start state (plausible flows, temperatures, pressures).
    const std::pair<const char*, std::vector<double>> states[] = {{"spread state", spread},
                                                                  {"start state", r.state()}};
    for (const auto& [state, x] : states) {
      SCOPED_TRACE(state);
      std::vector<double> f(static_cast<std::size_t>(r.s.neq));
      qr_int ierr = 0;
      r.residuals(x.data(), f.data(), ierr);
      ASSERT_EQ(ierr, 0) << captured(r.unit);
      qr_int ncolours = 0;
      CheckOptions opts;
      opts.other_active = 2 * kNr + 3 * r.c.nc;
      // The property calls far from any physical state carry rounding of about 1e-12 of their
      // values: a wider step keeps the differences' noise below the tolerance.
      opts.rel_step = 1e-5;
      opts.rtol = 1e-5;
      EXPECT_TRUE(jacobian_matches(r.model(), r.coloured(ncolours), x, opts)) << ncolours << " directions";
      CheckOptions narrow = opts;
      narrow.work_len = r.need(5);
      EXPECT_TRUE(jacobian_matches(r.model(), r.one_per_variable(), x, narrow)) << "passes of 5 directions";
    }
  }
}

// Efficiency lists and feed kinds: the derivative passes against differences on each.
TEST_F(ColumnJacobian, EfficiencyListsAndFeedKinds) {
  struct Variant {
    const char* what;
    qr_int feed_flash;
    std::vector<qr_int> eff_a, eff_b, eff_c;
    qr_int neff_a, neff_b, neff_c;
  };
  const std::vector<qr_int> none = {0, 0};
  const Variant variants[] = {
      {"vapour feed", 1, none, none, none, 0, 0, 0},
      {"list B on trays 2 to 4", -1, none, {2, -5, 0, 0}, none, 0, 1, 0},
      {"list C on trays 2 to 4", -1, none, none, {2, -5, 0, 0}, 0, 0, 1},
      {"list A over the vapour feed", 1, {1, -5, 0, 0}, none, none, 1, 0, 0},
      {"lists A and B", 1, {2, -5, 0, 0}, {2, -4, 0, 0}, none, 1, 1, 0},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.what);
    RunColumn r;
    r.c.nc = 3;
    r.c.ntray = 5;
    r.c.spcode = 3;
    r.c.feeds = {HostFeed{3, v.feed_flash}};
    r.c.pres_trays = {1, 5};
    r.c.eff_a = v.eff_a, r.c.eff_b = v.eff_b, r.c.eff_c = v.eff_c;
    r.c.neff_a = v.neff_a, r.c.neff_b = v.neff_b, r.c.neff_c = v.neff_c;
    r.build(ids, opt);
    ASSERT_EQ(r.p.ierr, 0) << captured(r.unit);
    const std::vector<double> x = r.state();
    std::vector<double> f(static_cast<std::size_t>(r.s.neq));
    qr_int ierr = 0;
    r.residuals(x.data(), f.data(), ierr);
    ASSERT_EQ(ierr, 0) << captured(r.unit);
    qr_int ncolours = 0;
    CheckOptions o;
    o.other_active = 2 * kNr + 3 * r.c.nc;
    EXPECT_TRUE(jacobian_matches(r.model(), r.coloured(ncolours), x, o));
  }
}

// A column run the way of large ones (X held in a window over the trays' blocks, which slides
// every few trays; rows gathered straight into the values) and the way of small ones, with and
// without an efficiency range that lengthens the blocks it covers: the passes against
// differences.
TEST_F(ColumnJacobian, LongColumnsAgainstDifferences) {
  const std::int64_t cache = qrorb::column::walk_cache_bytes();
  const std::shared_ptr<void> restore(nullptr, [cache](void*) { qrorb::column::walk_cache_bytes() = cache; });
  for (const std::int64_t bytes : {std::int64_t{0}, cache})
    for (const bool list_b : {false, true}) {
      SCOPED_TRACE(std::string(bytes == 0 ? "as a large column, " : "as a small column, ") +
                   (list_b ? "list B on trays 2 to 30" : "no efficiency list"));
      qrorb::column::walk_cache_bytes() = bytes;
      RunColumn r;
      r.c.nc = 3;
      r.c.ntray = 40;
      r.c.spcode = 3;
      r.c.feeds = {HostFeed{20, -1}};
      r.c.pres_trays = {1, 40};
      if (list_b) r.c.eff_b = {2, -30, 0, 0}, r.c.neff_b = 1;
      r.build(ids, opt);
      ASSERT_EQ(r.p.ierr, 0) << captured(r.unit);
      qr_int ncolours = 0;
      CheckOptions o;
      o.other_active = 2 * kNr + 3 * r.c.nc;
      EXPECT_TRUE(jacobian_matches(r.model(), r.coloured(ncolours), r.state(), o));
    }
}

// The residual walk stops at a non-zero error counter, so a pass run with a count handed in
// counts as failed: whether the column is run the way of large ones (each row gathered into the
// values as the walk writes it) or of small ones, in one pass or several, no value is written,
// the passes after the first are not run and the count stays as handed in.
TEST_F(ColumnJacobian, AFailingPassWritesNoValue) {
  const std::int64_t cache = qrorb::column::walk_cache_bytes();
  const std::shared_ptr<void> restore(nullptr, [cache](void*) { qrorb::column::walk_cache_bytes() = cache; });
  RunColumn r = column(40);
  const std::vector<double> x = r.state();
  qr_int ncolours = 0;
  const JacobianPattern jp = r.coloured(ncolours);
  for (const std::int64_t bytes : {std::int64_t{0}, cache})
    for (const qr_int width : {ncolours, qr_int{3}}) {
      SCOPED_TRACE(std::string(bytes == 0 ? "as a large column" : "as a small column") + ", passes of " +
                   std::to_string(width));
      qrorb::column::walk_cache_bytes() = bytes;
      std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(jp.columns.size(), kUntouched),
          w(static_cast<std::size_t>(r.need(width)));
      qr_int ierr = 1;
      r.jacobian(x.data(), f.data(), v.data(), jp, w.data(), r.need(width), ierr);
      EXPECT_EQ(ierr, 1);
      EXPECT_EQ(std::count_if(v.begin(), v.end(), [](double d) { return d != kUntouched; }), 0);
    }
}

// One pass or several, coloured or not: the same values entry for entry. The pass widths take
// each forward-mode type the walk chooses from (up to 12, 20 and 32 directions, and above) and
// the edges between them.
TEST_F(ColumnJacobian, ValuesDoNotDependOnThePassesOrTheMap) {
  RunColumn r = column();
  const std::vector<double> x = r.state();
  auto run = [&](const JacobianPattern& jp, qr_int work_len) {
    std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(jp.columns.size(), kUntouched),
        w(static_cast<std::size_t>(work_len));
    qr_int ierr = 0;
    r.jacobian(x.data(), f.data(), v.data(), jp, w.data(), work_len, ierr);
    EXPECT_EQ(ierr, 0);
    return v;
  };
  qr_int ncolours = 0;
  const JacobianPattern own = r.one_per_variable(), col = r.coloured(ncolours);
  const std::vector<double> one = run(own, r.need(r.s.nvar));
  for (const qr_int width : {3, 12, 13, 20, 21, 32, 33}) {
    SCOPED_TRACE(width);
    EXPECT_EQ(run(own, r.need(width)), one);
  }
  EXPECT_EQ(run(col, r.need(ncolours)), one);
  EXPECT_EQ(run(col, r.need(2)), one);
}

TEST_F(ColumnJacobian, WorkSpaceChoosesThePassesAndBoxesReportIt) {
  RunColumn r = column();
  const std::vector<double> x = r.state();
  const JacobianPattern own = r.one_per_variable();
  const qr_int nd = own.ndir;
  struct Case {
    const char* what;
    qr_int work, trace, iter;
    qr_int errors;
    bool info, error_box;
  };
  // The fewest passes of at most 100 directions and their width: the optimum's.
  const qr_int fewest = (nd + 99) / 100, wopt = (nd + fewest - 1) / fewest;
  const Case cases[] = {
      {"the fewest passes' need", r.need(wopt), 1, 1, 0, false, false},
      {"one less: the next pass count", r.need(wopt) - 1, 1, 1, 0, true, false},
      {"one less, trace level 0", r.need(wopt) - 1, 0, 1, 0, false, false},
      {"one less, ITER not 1", r.need(wopt) - 1, 1, 0, 0, false, false},
      {"room for a third", r.need((wopt + 2) / 3), 1, 1, 0, true, false},
      {"below the need of width 1", r.need(1) - 1, 1, 1, 1, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    r.c.gen_opt[GEN_OPT_TRACE_LEVEL] = k.trace;
    host::set_int("ITER", k.iter);
    clear(r.unit);
    {
      std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(own.columns.size(), kUntouched),
          w(static_cast<std::size_t>(k.work));
      qr_int ierr = 0;
      r.jacobian(x.data(), f.data(), v.data(), own, w.data(), k.work, ierr);
      EXPECT_EQ(ierr, k.errors);
      const bool written = std::any_of(v.begin(), v.end(), [](double d) { return d != kUntouched; });
      EXPECT_EQ(written, !k.error_box);
    }
    const std::string out = captured(r.unit);
    EXPECT_EQ(out.find("INFORMATION") != std::string::npos, k.info) << out;
    EXPECT_EQ(out.find("ERROR") != std::string::npos, k.error_box) << out;
    if (k.error_box) {
      EXPECT_NE(out.find("      Error in model \"COL1\"."), std::string::npos) << out;
      EXPECT_NE(out.find("            Minimum: " + std::string(10 - std::to_string(r.need(1)).size(), ' ') +
                         std::to_string(r.need(1))),
                std::string::npos)
          << out;
      EXPECT_NE(out.find("            Optimum: " + std::string(10 - std::to_string(r.need(wopt)).size(), ' ') +
                         std::to_string(r.need(wopt))),
                std::string::npos)
          << out;
    }
  }
  r.c.gen_opt[GEN_OPT_TRACE_LEVEL] = 0;
}

// No direction: the ERROR box with 0 and 0, one error, no value; whatever an earlier call tried.
TEST_F(ColumnJacobian, NoDirectionIsRefusedWithThisCallsFigures) {
  RunColumn r = column();
  const std::vector<double> x = r.state();
  JacobianPattern own = r.one_per_variable();
  std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(own.columns.size(), kUntouched), w(10);
  qr_int ierr = 0;
  r.jacobian(x.data(), f.data(), v.data(), own, w.data(), 10, ierr);  // an earlier call that tried
  ASSERT_EQ(ierr, 1);
  own.ndir = 0;
  ierr = 0;
  clear(r.unit);
  r.jacobian(x.data(), f.data(), v.data(), own, w.data(), 10, ierr);
  const std::string out = captured(r.unit);
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(out.find("            Minimum:          0"), std::string::npos) << out;
  EXPECT_NE(out.find("            Optimum:          0"), std::string::npos) << out;
  for (double d : v) EXPECT_EQ(d, kUntouched);
}

// Variables whose direction lies outside 1..ND keep their entries untouched.
TEST_F(ColumnJacobian, EntriesWithoutADirectionAreLeftAlone) {
  RunColumn r = column();
  const std::vector<double> x = r.state();
  std::vector<qr_int> map(static_cast<std::size_t>(r.s.nvar));
  for (qr_int v = 1; v <= r.s.nvar; ++v) map[static_cast<std::size_t>(v - 1)] = v % 3 == 0 ? 0 : v;
  map[1] = r.s.nvar + 5;
  const JacobianPattern jp = r.host_pattern(map, r.s.nvar);
  std::vector<double> f(static_cast<std::size_t>(r.s.neq)), v(jp.columns.size(), kUntouched),
      w(static_cast<std::size_t>(r.need(r.s.nvar)));
  qr_int ierr = 0;
  r.jacobian(x.data(), f.data(), v.data(), jp, w.data(), r.need(r.s.nvar), ierr);
  EXPECT_EQ(ierr, 0);
  for (std::size_t e = 0; e < v.size(); ++e) {
    const qr_int var = jp.columns[e], d = map[static_cast<std::size_t>(var - 1)];
    EXPECT_EQ(v[e] == kUntouched, d < 1 || d > r.s.nvar) << "entry " << e + 1 << " variable " << var;
  }
}

}  // namespace
}  // namespace qrorb::test
