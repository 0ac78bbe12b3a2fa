// The default specification string: the defaults, the specification records, the pumparound
// modes and tray lists, the degrees-of-freedom count and its WARNING box.
#include <algorithm>
#include <set>

#include "column/column_fixture.h"
#include "column/run_column.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

struct SpecRecord {
  qr_int kind = 0, draw_type = 0, selector = 0, tray = 0, component = 0;
};

struct SpecCall {
  std::vector<SpecRecord> specs;
  std::vector<qr_int> phases;  // SPEC_PHASE per record
  qr_int extra_dof = 0;
  std::vector<qr_int> fixed, free_feeds;
};

class SpecString : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    components(3);
  }
  std::string spec(Column& c, const SpecCall& call, qr_int nvar) {
    std::vector<qr_int> recs;
    for (const SpecRecord& s : call.specs)
      recs.insert(recs.end(), {s.kind, s.draw_type, s.selector, s.tray, s.component, 0, 0});
    if (recs.empty()) recs.assign(7, 0);
    std::vector<qr_int> phases = call.phases;
    phases.resize(std::max<std::size_t>(call.specs.size(), 1), 0);
    std::vector<qr_int> fixed = call.fixed.empty() ? std::vector<qr_int>{0} : call.fixed;
    std::vector<qr_int> free = call.free_feeds.empty() ? std::vector<qr_int>{0} : call.free_feeds;
    const qr_int nspec = static_cast<qr_int>(call.specs.size()), nfixed = static_cast<qr_int>(call.fixed.size());
    const qr_int nfree = static_cast<qr_int>(call.free_feeds.size());
    const qr_int nduty = static_cast<qr_int>(c.duty_trays.size()), nlist = static_cast<qr_int>(c.tray_list1.size());
    const qr_int npres = static_cast<qr_int>(c.pres_trays.size()), zero = 0, unit = kMessageUnit;
    const qr_logical enth = c.enth_ref ? -1 : 0;
    std::vector<qr_int> list1 = c.tray_list1.empty() ? std::vector<qr_int>{0} : c.tray_list1;
    std::string out(static_cast<std::size_t>(nvar) + 4, '.');
    KAV_COLSPEC(&c.nc, &zero, opt.data(), &zero, &c.col_phase, &zero, &zero, &c.ntray, c.feed_heads.data(),
                c.col_feed.data(), &c.nfeed, c.vheads.data(), c.vdraw.data(), &c.nvdraw, c.lheads.data(),
                c.ldraw.data(), &c.nldraw, c.whead.data(), c.wdraw.data(), &c.nwdraw, list1.data(), &nlist,
                c.duty_arg.data(), &nduty, c.pres_trays.data(), &npres, c.pa_heads.data(), c.col_pa.data(), &c.npa,
                &zero, c.col_ss.data(), &c.nss, c.eff_a.data(), &c.neff_a, c.eff_b.data(), &c.neff_b, c.eff_c.data(),
                &c.neff_c, &zero, &c.feed_dp, &c.draw_xvar, &enth, recs.data(), &nspec, &call.extra_dof, fixed.data(),
                &nfixed, phases.data(), free.data(), &nfree, &nvar, out.data(), &zero, &unit,
                static_cast<qr_len>(nvar));
    EXPECT_EQ(out.substr(static_cast<std::size_t>(nvar)), "....") << "nothing written past NVAR";
    return out.substr(0, static_cast<std::size_t>(nvar));
  }
  // Positions (1-based) holding "N".
  static std::set<qr_int> fixed(const std::string& s) {
    std::set<qr_int> out;
    for (std::size_t i = 0; i < s.size(); ++i)
      if (s[i] == 'N') out.insert(static_cast<qr_int>(i + 1));
    return out;
  }
  static std::string warning(const std::string& count) {
    return lines({"", "     +-------------------- WARNING ---------------------+", "",
                  "       The model specifications were not correctly ",
                  "       generated. " + count + " more variables must be specified.", "",
                  "     +--------------------------------------------------+"});
  }
};

// NC = 3, three trays, one feed on tray 2: the feed block 1..8, the pressure point 9, trays of
// 23 slots from 10 (NVAR 78). Tray 1's vapour flow is 11, tray 3's liquid flow 68.
Column small() {
  Column c;
  c.nc = 3;
  c.ntray = 3;
  c.feeds = {{2, -1}};
  return c;
}

TEST_F(SpecString, DefaultsAndTheWarningBox) {
  Column c = small();
  c.setup();
  const ColumnSizes s = c.sizes(ids, opt);
  ASSERT_EQ(s.nvar, 78);
  clear(kMessageUnit);
  const std::string str = spec(c, {}, s.nvar);
  EXPECT_EQ(fixed(str), (std::set<qr_int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 68}));
  EXPECT_TEXT(warning(" -2"), messages());
}

TEST_F(SpecString, RecordsCountDownToZero) {
  Column c = small();
  c.setup();
  clear(kMessageUnit);
  // Tray 2's vapour temperature (35) and tray 1's liquid flow (22); kinds 10 and 0 do nothing.
  const SpecCall call{{{6, 0, 0, 2}, {10, 0, 0, 1}, {2, 0, 0, 1}, {0}}, {}, 4, {}, {}};
  const std::string str = spec(c, call, 78);
  EXPECT_EQ(fixed(str), (std::set<qr_int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 22, 35, 68}));
  EXPECT_EQ(messages(), "");
}

TEST_F(SpecString, APositionOutsideTheColumnIsSkippedAndNotCounted) {
  Column c = small();
  c.setup();
  clear(kMessageUnit);
  // A tray far below the column puts tray 3's block end past NVAR; two counts remain open.
  const SpecCall call{{{6, 0, 0, 50}}, {}, 4, {}, {}};
  spec(c, call, 78);
  EXPECT_TEXT(warning("  2"), messages());
  clear(kMessageUnit);
  const SpecCall many{{}, {}, 1002, {}, {}};
  spec(c, many, 78);
  EXPECT_TEXT(warning("***"), messages());
}

TEST_F(SpecString, PumparoundModes) {
  struct Case {
    qr_int mode;
    std::vector<int> fixed;  // 0: the draw variable, else block variable i
  };
  const Case cases[] = {{0, {4}},    {1, {0, 4}}, {2, {2, 4}}, {3, {5}}, {4, {0, 5}},
                        {5, {2, 5}}, {6, {0, 2}}, {7, {0}},    {8, {2}}, {9, {}}};
  for (const Case& cc : cases) {
    SCOPED_TRACE(cc.mode);
    Column c = small();
    c.ntray = 5;
    c.pas = {{4, -1, 2, -1, 0, cc.mode, 5}};
    c.setup();
    const ColumnSizes s = c.sizes(ids, opt);
    const std::string with = spec(c, {{}, {}, 0, {}, {}}, s.nvar);
    // The pumparound block follows the pressure point: its first slot is the position after it.
    const qr_int x = c.ld(c.pa(1, 2), 3), draw = x + 1;  // selector 5
    const qr_int block = c.ld(c.pa(1, 2), 3) + (c.nc + 6) + 1;
    std::set<qr_int> expected;
    for (int v : cc.fixed) expected.insert(v == 0 ? draw : block + v - 1);
    std::set<qr_int> got;
    for (qr_int p : fixed(with))
      if (p == draw || (p >= block && p < block + 5)) got.insert(p);
    EXPECT_EQ(got, expected);
  }
}

// Kinds 3 (liquid) and 4 (vapour) fix the draws on their tray whose type magnitude equals word 2:
// on a tray where a host draw and a pumparound's draw form a split-draw group, 1 is the host
// draw (a member, type -1), 2 the pumparound's (-2), 0 the group's head. A negative word matches
// no draw: nothing is fixed and the count stays open.
TEST_F(SpecString, DrawKindsMatchTheTypeMagnitude) {
  struct Case {
    qr_int kind, type;
    std::vector<qr_int> fixed_types;  // the draw types whose draw variable takes the "N"
  };
  const Case cases[] = {{3, 1, {-1}}, {3, 2, {-2}}, {3, 0, {0}},  {3, -1, {}}, {3, -2, {}},
                        {4, 1, {-1}}, {4, 2, {-2}}, {4, -1, {}}, {4, -2, {}}};
  Column c = small();
  c.ntray = 5;
  c.ldraw_trays = {3};
  c.vdraw_trays = {4};
  c.pas = {{3, -1, 1, -1}, {4, 1, 5, -1}};
  c.setup();
  const ColumnSizes s = c.sizes(ids, opt);
  const std::set<qr_int> defaults = fixed(spec(c, {}, s.nvar));
  for (const Case& k : cases) {
    SCOPED_TRACE("kind " + std::to_string(k.kind) + ", word 2 " + std::to_string(k.type));
    const bool vapour = k.kind == 4;
    const qr_int tray = vapour ? 4 : 3, ndraw = vapour ? c.nvdraw : c.nldraw;
    std::set<qr_int> expected;
    for (qr_int r = 1; r <= ndraw; ++r) {
      const qr_int t = vapour ? c.vd(r, 1) : c.ld(r, 1), type = vapour ? c.vd(r, 2) : c.ld(r, 2);
      const qr_int x = vapour ? c.vd(r, 3) : c.ld(r, 3);
      if (t == tray && std::count(k.fixed_types.begin(), k.fixed_types.end(), type) == 1) expected.insert(x + 1);
    }
    ASSERT_EQ(expected.size(), k.fixed_types.size());
    clear(kMessageUnit);
    // Selector 1, the draw's molar flow. The count starts at 4 (the two host draws and twice the
    // two pumparounds, less 2) and each pumparound's mode 0 holds one: 2 open, less what the
    // record fixes.
    const std::set<qr_int> with = fixed(spec(c, {{{k.kind, k.type, 1, tray}}, {}, 0, {}, {}}, s.nvar));
    std::set<qr_int> added;
    for (qr_int p : with)
      if (defaults.count(p) == 0) added.insert(p);
    EXPECT_EQ(added, expected);
    EXPECT_TEXT(warning("  " + std::to_string(2 - static_cast<int>(expected.size()))), messages());
  }
}

TEST_F(SpecString, FeedRunsAndFeedTrays) {
  Column c = small();
  c.ntray = 6;
  c.feed_dp = 1;
  c.feeds = {{2, -1}, {4, -1}};
  c.duty_trays = {3, 5};
  c.tray_list1 = {5};
  c.setup();
  const ColumnSizes s = c.sizes(ids, opt);
  clear(kMessageUnit);
  // Free the first variable of the tray-4 feed, fix duty and list variables of tray 5.
  const std::string str = spec(c, {{}, {}, 0, {5}, {4}}, s.nvar);
  const qr_int run = c.nc + 6;
  for (qr_int i = 1; i <= run; ++i) EXPECT_EQ(str[static_cast<std::size_t>(i - 1)], i < run ? 'N' : 'B') << i;
  EXPECT_EQ(str[static_cast<std::size_t>(run)], 'B');  // the second feed's first variable, freed
  for (qr_int i = run + 2; i <= 2 * run; ++i)
    EXPECT_EQ(str[static_cast<std::size_t>(i - 1)], i < 2 * run ? 'N' : 'B');
  // c0 = 1 list + 2 duties - 2 = 1; two fixed on tray 5 (-2), one feed freed (+1): 0.
  EXPECT_EQ(messages(), "");
}

// Streams are numbered in list order over the records that are not heads; a stripper return
// gives its number to its stripper, and its feed run is fixed like a host feed's.
TEST_F(SpecString, StripperReturnsTakeTheirStreamNumbers) {
  Column c = small();
  c.ntray = 8;
  c.feeds = {{2, -1}, {5, -1}};
  c.sss = {{6, 5, 2}, {7, 3, 2}};
  c.setup();
  const ColumnSizes s = c.sizes(ids, opt);
  const std::string str = spec(c, {{}, {}, 0, {}, {}}, s.nvar);
  // List: feed on 2 (1), stripper 2's return on 3 (2), head on 5, feed on 5 (3), stripper 1's return (4).
  EXPECT_EQ(c.ss(2, 6), 2);
  EXPECT_EQ(c.ss(1, 6), 4);
  const qr_int ret = c.ss(2, 5), start = c.feed(ret, 4);
  for (qr_int p = start; p < start + c.nc + 5; ++p) EXPECT_EQ(str[static_cast<std::size_t>(p - 1)], 'N') << p;
}

// A host that placed its draw streams itself names the first one's position in the first vapour
// draw record (word 3). The letters from the draws on, the trays included, move with it, and
// they land where the residual routine reads the same variables.
TEST_F(SpecString, HostPlacedDrawsMoveTheLettersWithTheResiduals) {
  RunColumn r;
  r.c = small();
  r.c.ntray = 5;
  r.c.vdraw_trays = {3};
  r.c.ldraw_trays = {4};
  r.build(ids, opt);
  ASSERT_EQ(r.c.nvdraw, 1);
  const std::string computed = r.spec_string();
  const qr_int d0 = r.c.vd(r.c.vheads[0], 3), shift = 4;
  r.c.vd(1, 3) += shift;
  r.c.ld(1, 3) += shift;
  r.s.nvar += shift;
  const std::string placed = r.spec_string();
  ASSERT_EQ(placed.size(), computed.size() + static_cast<std::size_t>(shift));
  for (std::size_t p = 0; p < placed.size(); ++p) {
    const auto at = static_cast<qr_int>(p) + 1;
    const char want = at < d0 ? computed[p] : at < d0 + shift ? 'B' : computed[p - static_cast<std::size_t>(shift)];
    EXPECT_EQ(placed[p], want) << "position " << at;
  }

  std::vector<double> x(static_cast<std::size_t>(r.s.nvar), 0.3);
  qr_int ierr = 0;
  const column::Anchors an = column::colres_layout(r.walk_input(x.data(), ierr)).an;
  EXPECT_EQ(an.vd0, d0 + shift);
  EXPECT_EQ(placed[static_cast<std::size_t>(an.pp0 - 1)], 'N') << "the first pressure point";
  EXPECT_EQ(placed[static_cast<std::size_t>(an.t0)], 'N') << "tray 1's vapour flow, after its IXVAPF";
}

}  // namespace
}  // namespace qrorb::test
