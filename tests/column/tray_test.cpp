// One tray: the counted nonzeros against the entries the tray pattern emits over a table of tray
// states, the water-draw tray's own rows, and the column sizes built from trays.
#include <set>

#include "column/column_fixture.h"
#include "qrorb/option_words.h"

namespace qrorb::test {
namespace {

class Tray : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    components(5, true);
  }
};

struct TrayState {
  qr_int tray = 1, feed_fc = 99;  // 99: no feed on the tray
  bool vd = false, ld = false, duty = false, list1 = false;
  qr_int e = 0, a = 0;
};

TEST_F(Tray, CountedNonzerosAreTheEntriesTheTrayEmits) {
  const qr_int nc = 5, ntray = 10, col_phase = 0, zero = 0;
  std::vector<qr_int> gen(40, 0);
  for (const qr_int spcode : {3, 0}) {
    gen[GEN_OPT_SPARSITY] = spcode;
    const qr_int first = spcode == 3 ? 1 : 2, last = spcode == 3 ? nc : 4, ncd = last - first + 1;
    distributing(first, last);
    int cases = 0;
    for (const qr_int tray : {1, 5, 10})
      for (const qr_int fc : {99, 0, 1, -1})
        for (int bits = 0; bits < 16; ++bits)
          for (const qr_int e : {0, 1, -1})
            for (const qr_int a : {0, 1, 2}) {
              const TrayState s{tray, fc, (bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0, e, a};
              SCOPED_TRACE(testing::Message() << "spcode " << spcode << " tray " << tray << " fc " << fc << " bits "
                                              << bits << " e " << e << " a " << a);
              ++cases;
              const qr_int feed_rec[1] = {fc == 99 ? 0 : tray}, vd_rec[1] = {s.vd ? tray : 0},
                           ld_rec[1] = {s.ld ? tray : 0}, wd_rec[1] = {0};
              const qr_int duty = s.duty ? tray : 0, list1 = s.list1 ? tray : 0, feed_fc = fc == 99 ? -1 : fc;
              qr_int counted = 0, astate = a;
              KAV_TRAYNZ(&counted, &col_phase, &ntray, &tray, &nc, opt.data(), &first, &last, gen.data(), &astate, &e,
                         &zero, feed_rec, &feed_fc, vd_rec, ld_rec, wd_rec, &duty, &list1);
              EXPECT_EQ(astate, a == 2 ? 1 : a);
              // Positions: a block from 1000 on, every other slot somewhere distinct.
              const qr_int v = 1000, p[] = {v + 1, v + 2, v + 3, v + 4, v + 5, v + 10, v + 11};
              qr_int row = 0, nnz = 0, out_a = a;
              std::vector<qr_int> rows(4000), cols(4000);
              const qr_int fnv = 40, fm = 100, fvm = 120, flm = 140, vin = 2000, lin = 500, top = 300;
              const qr_int eq = 1100, lq = 1200, l = 1300, dv = 50, lv = 60, ea = 70, eb = 71, ec = 72, dtvl = 1400,
                           ax = 1500;
              const qr_logical enth = 0, topf = 0;
              KAV_TRAYSPR(&row, &nnz, rows.data(), cols.data(), &ntray, &tray, &nc, ids.data(), opt.data(),
                          &col_phase, gen.data(), &out_a, &e, &p[0], &p[1], feed_rec, &feed_fc, &fnv, &fm, &fvm, &flm,
                          vd_rec, &p[2], ld_rec, &p[3], &vin, &p[4], &lin, &p[5], &top, &v, &eq, &p[6], &eq, &v, &v,
                          &v, &v, &v, &v, &v, &lq, &lq, &lq, &l, &l, &l, &l, &l, &l, &l, &duty, &dv, &list1, &lv, &ea,
                          &eb, &ec, &dtvl, &ax, &enth, &topf);
              EXPECT_EQ(nnz, counted);
              EXPECT_EQ(out_a, a == 2 ? 1 : a);
              const qr_int expected_rows = 4 * nc + 11 + (e != 0 ? nc + 3 : 0) + (a == 2 ? ncd : 0);
              EXPECT_EQ(row, expected_rows);
              std::set<qr_int> seen(rows.begin(), rows.begin() + nnz);
              EXPECT_EQ(static_cast<qr_int>(seen.size()), expected_rows) << "every row has entries";
            }
    EXPECT_EQ(cases, 3 * 4 * 16 * 9);
  }
}

// The water-draw tray on tray 1 of a longer column, full range, nothing else on it: NC + 6 rows
// of its own with 4 NC + 19 entries, then the water flash's rows.
TEST_F(Tray, WaterDrawTrayOwnRows) {
  const qr_int nc = 5, ntray = 8, tray = 1, col_phase = 0, water = 1;
  std::vector<qr_int> gen(40, 0);
  gen[GEN_OPT_SPARSITY] = 3;
  const qr_int none[1] = {0};
  std::vector<qr_int> pos(60);
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = 1000 + static_cast<qr_int>(i) * 10;
  const qr_int zero = 0;
  const qr_logical off = 0;
  qr_int row = 0, nnz = 0;
  std::vector<qr_int> rows(4000), cols(4000);
  const qr_int* q = pos.data();
  KAV_WTRAYSPR(&row, &nnz, rows.data(), cols.data(), &ntray, &tray, &nc, ids.data(), opt.data(), &col_phase, &water,
               gen.data(), q + 0, q + 1, none, q + 2, none, q + 3, none, q + 4, q + 5, q + 6, q + 7, q + 8, q + 9,
               q + 10, q + 11, q + 12, q + 13, q + 14, q + 15, q + 16, q + 17, q + 18, q + 19, q + 20, q + 21, q + 22,
               q + 23, q + 24, q + 25, q + 26, q + 27, q + 28, q + 29, q + 30, q + 31, q + 32, q + 33, q + 34, q + 35,
               q + 36, q + 37, q + 38, q + 39, q + 40, &zero, q + 41, &zero, q + 42, &off, &off);
  qr_int own = 0;
  for (qr_int k = 0; k < nnz; ++k)
    if (rows[static_cast<std::size_t>(k)] <= nc + 6) ++own;
  EXPECT_EQ(own, 4 * nc + 19);
  EXPECT_GT(row, nc + 6);
  // The tray count leaves the second row's 7 entries to the flash block's count.
  qr_int counted = 0, astate = 0, estate = 0, first = 1, last = nc;
  const qr_int wd_rec[1] = {1};
  KAV_TRAYNZ(&counted, &col_phase, &ntray, &tray, &nc, opt.data(), &first, &last, gen.data(), &astate, &estate, &zero,
             none, &zero, none, none, wd_rec, &zero, &zero);
  EXPECT_EQ(counted, 4 * nc + 19 - 7);
}

TEST_F(Tray, ColumnOfTraysOnly) {
  for (const qr_int npres : {1, 3}) {
    Column c;
    c.nc = 5;
    c.ntray = 7;
    c.pres_trays = npres == 1 ? std::vector<qr_int>{1} : std::vector<qr_int>{1, 3, 6};
    c.setup();
    const ColumnSizes s = c.sizes(ids, opt);
    const qr_int block = 4 * c.nc + 11;
    EXPECT_EQ(s.nvar, c.ntray * block + 2 * npres - 1);
    EXPECT_EQ(s.neq, c.ntray * block + npres - 1);
    EXPECT_EQ(s.pres, 2 * npres - 2);
    EXPECT_EQ(s.pa, s.pres);
    // The nonzeros are the trays' own counts.
    qr_int trays = 0;
    const qr_int zero = 0, first = 1, last = c.nc, none[1] = {0};
    for (qr_int t = 1; t <= c.ntray; ++t) {
      qr_int a = 0, e = 0;
      KAV_TRAYNZ(&trays, &c.col_phase, &c.ntray, &t, &c.nc, opt.data(), &first, &last, c.gen_opt.data(), &a, &e,
                 &zero, none, &zero, none, none, none, &zero, &zero);
    }
    EXPECT_EQ(s.nnz - s.pa, trays);
  }
}

// The section counts in closed form, with and without the relative
// enthalpies and the extra draw slot: a pumparound return, the top-tray block with draws on
// tray 1, two vapour draws, a liquid draw under the top block and two beside trays, three
// pressure points and one pumparound.
TEST_F(Tray, SectionCountsInClosedForm) {
  for (const bool extra : {false, true}) {
    SCOPED_TRACE(extra);
    Column c;
    c.nc = 5;
    c.ntray = 8;
    c.enth_ref = extra;
    c.draw_xvar = extra ? 1 : 0;
    c.duty_trays = {1};
    c.vdraw_trays = {1, 3};
    c.ldraw_trays = {1, 5};
    c.pres_trays = {1, 3, 6};
    c.pas = {{6, -1, 4, -1}};
    c.setup();
    const ColumnSizes s = c.sizes(ids, opt);
    const qr_int nc = c.nc, first = 1, last = nc, x = extra ? nc + 2 : 0, h = extra ? 3 : 0;
    EXPECT_EQ(s.feeds, 4 * nc + 14 + x);
    EXPECT_EQ(s.top - s.feeds, 5 * nc + 21 + h + 2 + 2 + x);
    EXPECT_EQ(s.vdraw - s.top, 2 * (last + 2 + h + last + 2 * nc + 9 + x));
    const qr_int under_top = nc - first + 3 + h + 8 + 2 * nc + x;
    const qr_int beside = nc - first + 3 + h + nc - first + 10 + 2 * nc + x;
    EXPECT_EQ(s.ldraw - s.vdraw, under_top + 2 * beside);
    EXPECT_EQ(s.wdraw, s.ldraw);
    EXPECT_EQ(s.pres - s.wdraw, 4);
    EXPECT_EQ(s.pa - s.pres, 9);
  }
}

// A liquid draw that becomes the head of K = 2 members (the host draw and a pumparound draw):
// one more equation and K + 1 more entries than a plain draw, beside the members' own rows.
TEST_F(Tray, SplitDrawHeadAddsOneRowAndKPlusOneEntries) {
  Column plain;
  plain.nc = 5;
  plain.ldraw_trays = {6};
  plain.pas = {{8, 1, 4, -1}};
  plain.setup();
  Column split = plain;
  split.pas = {{6, -1, 4, -1}};
  split.setup();
  const ColumnSizes a = plain.sizes(ids, opt), b = split.sizes(ids, opt);
  const qr_int nc = 5, member = 2 * nc + 12, member_rows = nc + 5;
  // plain: one host liquid draw and a vapour pumparound draw; split: the host and pumparound
  // liquid draws under one head.
  const qr_int vapour_draw_entries = (a.vdraw - a.top);
  EXPECT_EQ(b.vdraw - b.top, 0);
  EXPECT_EQ((b.ldraw - b.vdraw) - (a.ldraw - a.vdraw), (1 + 2) + 2 * member);
  // The head is a plain draw's rows and one more; its members replace the two single draws.
  EXPECT_EQ(b.neq - a.neq, member_rows + 1);
  EXPECT_GT(vapour_draw_entries, 0);
}

}  // namespace
}  // namespace qrorb::test
