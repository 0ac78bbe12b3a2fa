// The column's sizes against its pattern: over a table of columns the pattern's rows and entries
// are the counted equations and nonzeros (no box), every entry lies inside the column, and the
// refused layouts and the host's list length are honoured.
#include <functional>
#include <set>

#include "column/column_fixture.h"

namespace qrorb::test {
namespace {

class ColumnPattern_ : public ColumnFixture {
 protected:
  void SetUp() override {
    ColumnFixture::SetUp();
    components(4, true);
  }
};

struct ColumnCase {
  const char* what;
  std::function<void(Column&)> shape;
};

const ColumnCase kColumns[] = {
    {"trays only", [](Column&) {}},
    {"plain liquid feed", [](Column& c) { c.feeds = {{5, -1}}; }},
    {"feed left to its position on the last tray", [](Column& c) { c.feeds = {{10, -100}, {4, -100}}; }},
    {"steam feed", [](Column& c) { c.feeds = {{10, 1, 0, 1}}; }},
    {"flashed steam feed", [](Column& c) { c.feeds = {{9, c.col_phase, 0, 1}}; }},
    {"flashed feed", [](Column& c) { c.feeds = {{5, c.col_phase}}; }},
    {"flashed feed carrying free water", [](Column& c) { c.feeds = {{5, c.col_phase, 1}}; }},
    {"mixed head of a feed and a pumparound return",
     [](Column& c) {
       c.feeds = {{5, -1}};
       c.ldraw_trays = {};
       c.pas = {{8, -1, 5, -1}};
     }},
    {"flashed pumparound return alone", [](Column& c) { c.pas = {{8, -1, 3, c.col_phase}}; }},
    {"vapour pumparound returning liquid", [](Column& c) { c.pas = {{8, 1, 3, -1}}; }},
    {"stripper return and draw", [](Column& c) { c.sss = {{6, 4, 3}}; }},
    {"two strippers and a feed on one tray",
     [](Column& c) {
       c.feeds = {{4, -1}};
       c.sss = {{6, 4, 3}, {8, 4, 2}};
     }},
    {"single and split draws",
     [](Column& c) {
       c.vdraw_trays = {3, 7};
       c.ldraw_trays = {6};
       c.pas = {{6, -1, 2, -1}, {7, 1, 2, -1}};
     }},
    {"tray-1 water draw", [](Column& c) {
       c.wdraw_trays = {1};
       c.water_index = 1;
       c.feeds = {{5, -1}};
     }},
    {"tray-1 water draw with draws on tray 1",
     [](Column& c) {
       c.wdraw_trays = {1};
       c.water_index = 1;
       c.vdraw_trays = {1};
       c.ldraw_trays = {1};
     }},
    {"top-tray block with draws on tray 1",
     [](Column& c) {
       c.duty_trays = {1, 6};
       c.vdraw_trays = {1};
       c.ldraw_trays = {1, 5};
     }},
    {"top-tray block over a tray-1 water draw",
     [](Column& c) {
       c.duty_trays = {1};
       c.wdraw_trays = {1};
       c.water_index = 1;
     }},
    {"duty and first-tray lists",
     [](Column& c) {
       c.duty_trays = {3, 9};
       c.tray_list1 = {3, 7};
       c.pres_trays = {1, 4, 8};
     }},
    {"efficiency lists B and C",
     [](Column& c) {
       c.eff_b = {0, 3, -6, 0};
       c.neff_b = 1;
       c.eff_c = {0, 7, -9, 0};
       c.neff_c = 1;
       c.feeds = {{4, c.col_phase}, {8, -1}};
       c.vdraw_trays = {5};
       c.ldraw_trays = {8};
       c.duty_trays = {4, 8};
     }},
    {"efficiency from tray 1, flashed feed inside",
     [](Column& c) {
       c.eff_b = {1, -4, 0};
       c.neff_b = 1;
       c.feeds = {{2, c.col_phase}};
     }},
    {"EFF_A over flashed and vapour feeds",
     [](Column& c) {
       c.eff_a = {0, 2, -5, 7, -9, 0};
       c.neff_a = 2;
       c.feeds = {{3, c.col_phase}, {4, 1}, {8, -1}};
       c.spcode = 0;
     }},
    {"EFF_A to the last tray with a flashed feed there",
     [](Column& c) {
       c.eff_a = {0, 8, 0};
       c.neff_a = 1;
       c.feeds = {{10, c.col_phase}};
     }},
    {"touching EFF_B ranges",
     [](Column& c) {
       c.eff_b = {1, 3, -8, 0};
       c.neff_b = 2;
     }},
    {"all options with mixed feeds",
     [](Column& c) {
       c.enth_ref = true;
       c.feed_dp = 1;
       c.draw_xvar = 1;
       c.duty_trays = {1, 5};
       c.feeds = {{3, c.col_phase}, {5, -1}, {10, -100}};
       c.vdraw_trays = {2};
       c.ldraw_trays = {1, 7};
       c.pas = {{7, -1, 5, -1}, {9, 1, 3, c.col_phase}};
       c.sss = {{7, 6, 3}};
     }},
    {"relative enthalpies and flashed head",
     [](Column& c) {
       c.enth_ref = true;
       c.feeds = {{4, c.col_phase, 1}};
       c.pas = {{8, -1, 4, c.col_phase}};
     }},
    {"flash efficiency and free-water equilibrium",
     [](Column& c) {
       c.flash_eff = 1;
       c.fw_vle = 1;
       c.feeds = {{4, c.col_phase, 1}};
       c.wdraw_trays = {1};
       c.water_index = 1;
     }},
    {"narrow composition range", [](Column& c) {
       c.spcode = 0;
       c.feeds = {{4, c.col_phase}};
       c.vdraw_trays = {3};
       c.ldraw_trays = {6};
       c.eff_c = {0, 5, -7, 0};
       c.neff_c = 1;
     }},
};

TEST_F(ColumnPattern_, SizesArePatternRowsAndEntriesWithinTheColumn) {
  for (const ColumnCase& cc : kColumns) {
    for (const qr_int phase : {0, -2}) {
      SCOPED_TRACE(std::string(cc.what) + (phase == -2 ? ", liquid-liquid" : ""));
      Column c;
      c.nc = 4;
      c.col_phase = phase;
      cc.shape(c);
      if (c.spcode != 3) {
        opt[13] = 2;
        opt[14] = 3;
      }
      c.setup();
      const ColumnSizes s = c.sizes(ids, opt);
      clear(kMessageUnit);
      const ColumnPattern p = c.pattern(ids, opt, s.neq, s.nnz);
      EXPECT_EQ(p.ierr, 0);
      EXPECT_EQ(messages(), "");
      EXPECT_EQ(s.zero, 0);
      EXPECT_LE(s.feeds, s.top);
      EXPECT_LE(s.top, s.vdraw);
      EXPECT_LE(s.vdraw, s.ldraw);
      EXPECT_LE(s.ldraw, s.wdraw);
      EXPECT_LE(s.wdraw, s.pres);
      EXPECT_LE(s.pres, s.pa);
      EXPECT_LE(s.pa, s.nnz);
      const auto n = static_cast<std::size_t>(s.nnz);
      std::set<qr_int> rows;
      for (std::size_t k = 0; k < n; ++k) {
        ASSERT_GE(p.rows[k], 1) << "entry " << k;
        ASSERT_LE(p.rows[k], s.neq) << "entry " << k;
        ASSERT_GE(p.cols[k], 1) << "entry " << k;
        ASSERT_LE(p.cols[k], s.nvar) << "entry " << k << " row " << p.rows[k];
        rows.insert(p.rows[k]);
      }
      EXPECT_EQ(static_cast<qr_int>(rows.size()), s.neq);
      EXPECT_EQ(p.rows[n], -7);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
