// The column's sizes against its pattern: over a table of columns the pattern's rows and entries
// are the counted equations and nonzeros (no box), every entry lies inside the column, and the
// refused layouts and the host's list length are honoured.
#include <functional>
#include <map>
#include <set>

#include "qrorb/host_components.hpp"
#include "qrorb/wksmgr.h"
#include "support/golden.h"

#include "column/column_fixture.h"

namespace qrorb::test {
namespace {

std::string fmt7(qr_int v) {
  std::string s = std::to_string(v);
  return std::string(7 - s.size(), ' ') + s;
}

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
    {"plain liquid feed",
     [](Column& c) {
       c.feeds = {{5, -1}};
     }},
    {"feed left to its position on the last tray",
     [](Column& c) {
       c.feeds = {{10, -100}, {4, -100}};
     }},
    {"steam feed",
     [](Column& c) {
       c.feeds = {{10, 1, 0, 1}};
     }},
    {"flashed steam feed",
     [](Column& c) {
       c.feeds = {{9, c.col_phase, 0, 1}};
     }},
    {"flashed feed",
     [](Column& c) {
       c.feeds = {{5, c.col_phase}};
     }},
    {"flashed feed carrying free water",
     [](Column& c) {
       c.feeds = {{5, c.col_phase, 1}};
     }},
    {"mixed head of a feed and a pumparound return",
     [](Column& c) {
       c.feeds = {{5, -1}};
       c.ldraw_trays = {};
       c.pas = {{8, -1, 5, -1}};
     }},
    {"flashed pumparound return alone",
     [](Column& c) {
       c.pas = {{8, -1, 3, c.col_phase}};
     }},
    {"vapour pumparound returning liquid",
     [](Column& c) {
       c.pas = {{8, 1, 3, -1}};
     }},
    {"stripper return and draw",
     [](Column& c) {
       c.sss = {{6, 4, 3}};
     }},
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
    {"tray-1 water draw",
     [](Column& c) {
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
    {"narrow composition range",
     [](Column& c) {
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
      distributing(c.spcode == 3 ? 1 : 2, c.spcode == 3 ? 4 : 3);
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

// Components whose fugacity coefficients depend on nothing (type 2) and those with a vapour
// coefficient alone (type 3): the sizes still count what the pattern emits.
TEST_F(ColumnPattern_, ComponentTypesOfTheFugacityRows) {
  const qr_int handle = qrorb::host::kComponentTypeHandle;
  WKS_PLEX[WKS_LOCATI(&handle) + ids[3] - 2].i = 2;
  WKS_PLEX[WKS_LOCATI(&handle) + ids[2] - 2].i = 3;
  for (const qr_int phase : {0, -2}) {
    Column c;
    c.nc = 4;
    c.col_phase = phase;
    c.feeds = {{4, phase}};
    c.eff_b = {0, 3, -6, 0};
    c.neff_b = 1;
    c.setup();
    const ColumnSizes s = c.sizes(ids, opt);
    clear(kMessageUnit);
    const ColumnPattern p = c.pattern(ids, opt, s.neq, s.nnz);
    EXPECT_EQ(p.ierr, 0) << phase;
    EXPECT_EQ(messages(), "");
  }
}

// A liquid draw from tray 1 under the top-tray block takes the block's stream: its temperature
// row names the block's temperature, its composition rows the block's mole fractions.
TEST_F(ColumnPattern_, LiquidDrawFromTrayOneUnderTheTopBlock) {
  Column c;
  c.nc = 4;
  c.duty_trays = {1};
  c.ldraw_trays = {1};
  c.setup();
  const ColumnSizes s = c.sizes(ids, opt);
  const ColumnPattern p = c.pattern(ids, opt, s.neq, s.nnz);
  ASSERT_EQ(p.ierr, 0);
  const qr_int topm = 2, m = c.ld(1, 3) + 1;  // no feeds: the top block's flow is slot 2
  std::map<qr_int, std::vector<qr_int>> rows;
  for (std::size_t k = 0; k < static_cast<std::size_t>(s.nnz); ++k) rows[p.rows[k]].push_back(p.cols[k]);
  std::map<qr_int, std::vector<qr_int>> by_first;
  for (const auto& [r, cols] : rows) by_first[cols.front()] = cols;
  EXPECT_EQ(by_first[m + 1], (std::vector<qr_int>{m + 1, topm + 1}));
  EXPECT_EQ(by_first[m + 4], (std::vector<qr_int>{m + 4, topm + 4}));
  for (qr_int i = 1; i <= c.nc; ++i) EXPECT_EQ(by_first[m + 4 + i], (std::vector<qr_int>{m + 4 + i, topm + 4 + i}));
}

// A mixed feed balances flow times enthalpy and flow times mole fraction over its members: each
// of those rows names every member's flow beside the member's property, so that the host's
// colouring keeps the flows apart from the other variables of the row.
TEST_F(ColumnPattern_, MixedFeedRowsNameEveryMembersFlow) {
  const ColumnCase cases[] = {
      {"a feed and a pumparound return",
       [](Column& c) {
         c.feeds = {{5, -1}};
         c.pas = {{8, -1, 5, -1}};
       }},
      {"a feed and two stripper returns",
       [](Column& c) {
         c.feeds = {{4, -1}};
         c.sss = {{6, 4, 3}, {8, 4, 2}};
       }},
  };
  for (const ColumnCase& cc : cases) {
    SCOPED_TRACE(cc.what);
    Column c;
    c.nc = 4;
    cc.shape(c);
    c.setup();
    const ColumnSizes s = c.sizes(ids, opt);
    const ColumnPattern p = c.pattern(ids, opt, s.neq, s.nnz);
    ASSERT_EQ(p.ierr, 0);
    qr_int head = 0;
    for (qr_int r = 1; r <= c.nfeed && head == 0; ++r)
      if (c.feed(r, 1) != 0 && c.feed(r, 2) == 0) head = r;
    ASSERT_NE(head, 0);
    std::vector<qr_int> members;
    for (qr_int q = c.feed(head, 6), i = 0; i < c.feed(head, 8); ++i, q = c.feed(q, 6))
      members.push_back(c.feed(q, 4));
    ASSERT_GE(members.size(), 2u);
    std::map<qr_int, std::vector<qr_int>> rows;
    for (std::size_t k = 0; k < static_cast<std::size_t>(s.nnz); ++k) rows[p.rows[k]].push_back(p.cols[k]);
    const qr_int m0 = c.feed(head, 4);
    // The head's balance rows by their first two entries: the head's flow and its property.
    auto balance = [&](qr_int offset) {
      for (const auto& [r, cols] : rows)
        if (cols.size() >= 2 && cols[0] == m0 && cols[1] == m0 + offset) return cols;
      return std::vector<qr_int>{};
    };
    for (qr_int offset : {3, 5, 6, 7, 8}) {  // enthalpy, then the four mole fractions
      std::vector<qr_int> want = {m0, m0 + offset};
      for (qr_int m : members) want.insert(want.end(), {m, m + offset});
      EXPECT_EQ(balance(offset), want) << "property slot " << offset;
    }
  }
}

// Base-relative enthalpies with a feed flashed on entry: the flash follows the feed's own slots
// (and its pressure-drop slot), and the feed's, the flash vapour's and the flash liquid's relative
// enthalpies are the block's last three words, each beside the enthalpy it is taken from. No
// slot after the feed's own enters no row.
TEST_F(ColumnPattern_, FlashedFeedsEndWithTheirRelativeEnthalpies) {
  const ColumnCase cases[] = {
      {"flashed feed",
       [](Column& c) {
         c.feeds = {{5, c.col_phase}};
       }},
      {"flashed pumparound return",
       [](Column& c) {
         c.pas = {{8, -1, 3, c.col_phase}};
       }},
      {"head of a feed and a pumparound return",
       [](Column& c) {
         c.feeds = {{5, -1}};
         c.pas = {{8, -1, 5, -1}};
       }},
  };
  for (const ColumnCase& cc : cases)
    for (const qr_int feed_dp : {0, 1})
      for (const qr_int flash_eff : {0, 1}) {
        SCOPED_TRACE(std::string(cc.what) + ", FEED_DP " + std::to_string(feed_dp) + ", flash efficiency " +
                     std::to_string(flash_eff));
        Column c;
        c.nc = 4;
        c.enth_ref = true;
        c.feed_dp = feed_dp;
        c.flash_eff = flash_eff;
        cc.shape(c);
        c.setup();
        const ColumnSizes s = c.sizes(ids, opt);
        const ColumnPattern p = c.pattern(ids, opt, s.neq, s.nnz);
        ASSERT_EQ(p.ierr, 0) << messages();
        std::map<qr_int, std::vector<qr_int>> rows;
        std::set<qr_int> named;
        for (std::size_t k = 0; k < static_cast<std::size_t>(s.nnz); ++k) {
          rows[p.rows[k]].push_back(p.cols[k]);
          named.insert(p.cols[k]);
        }
        // The rows that define a relative enthalpy: the enthalpy first, the relative one second.
        auto defines = [&](qr_int enthalpy, qr_int relative) {
          for (const auto& [r, cols] : rows)
            if (cols.size() >= 2 && cols[0] == enthalpy && cols[1] == relative) return true;
          return false;
        };
        qr_int flashed = 0;
        for (qr_int r = 1; r <= c.nfeed; ++r) {
          if (c.feed(r, 1) == 0 || c.feed(r, 3) != c.col_phase) continue;
          ++flashed;
          const qr_int f = c.feed(r, 4), end = f + c.feed(r, 5), type = std::abs(c.feed(r, 2));
          // The vapour fraction after the feed's slots (and the flash temperature and volume of a
          // host feed), then the efficiency slot and the two phases.
          const qr_int own = c.nc + 5 + (feed_dp == 1 && type != 2 ? 1 : 0);
          const qr_int e = f + own + (type == 1 ? 2 : 0) + flash_eff;
          for (qr_int v = f + c.nc + 5; v < end; ++v) EXPECT_EQ(named.count(v), 1u) << "slot " << v << " in no row";
          EXPECT_TRUE(defines(f + 3, end - 3)) << "feed record " << r;
          EXPECT_TRUE(defines(e + 4, end - 2)) << "feed record " << r;
          EXPECT_TRUE(defines(e + 2 * c.nc + 10, end - 1)) << "feed record " << r;
        }
        EXPECT_EQ(flashed, 1);
      }
}

// Layouts no position rule settles are refused before any entry, with one counted box.
TEST_F(ColumnPattern_, UnsettledLayoutsAreRefusedBeforeAnyEntry) {
  struct Case {
    const char* what;
    std::function<void(Column&)> shape;
    std::vector<std::string> reason;
  };
  const std::vector<std::string> water_range = {"  No efficiency range may cover the", "  free-water draw tray."};
  const Case cases[] = {
      {"water draw on tray 3", [](Column& c) { c.wdraw_trays = {3}; }, {"  The free-water draw must be on tray 1."}},
      {"two water draws",
       [](Column& c) {
         c.wdraw_trays = {1, 2};
       },
       {"  A column takes one free-water draw."}},
      {"efficiency over the water tray",
       [](Column& c) {
         c.wdraw_trays = {1};
         c.eff_c = {1, -3, 0};
         c.neff_c = 1;
       },
       water_range},
      {"EFF_A over the water tray",
       [](Column& c) {
         c.wdraw_trays = {1};
         c.eff_a = {1, -3, 0};
         c.neff_a = 1;
       },
       water_range},
      {"EFF_A to the last tray over a liquid feed",
       [](Column& c) {
         c.eff_a = {0, 6, 0};
         c.neff_a = 1;
         c.feeds = {{10, -1}};
       },
       {"  An EFF_A range reaches the last tray", "  without a flashed or vapour feed there."}},
  };
  for (const Case& cc : cases) {
    SCOPED_TRACE(cc.what);
    Column c;
    c.nc = 4;
    c.water_index = 1;
    cc.shape(c);
    c.setup();
    clear(kMessageUnit);
    const ColumnPattern p = c.pattern(ids, opt, 100, 100);
    EXPECT_EQ(p.ierr, 1);
    std::vector<std::string> text = {"  Processing model: \"COL1\"", "",
                                     "  The sparsity pattern was not generated: "};
    text.insert(text.end(), cc.reason.begin(), cc.reason.end());
    std::vector<std::string> box = {"", "+---------------------- ERROR ---------------------+", ""};
    box.insert(box.end(), text.begin(), text.end());
    box.insert(box.end(), {"", "+--------------------------------------------------+"});
    for (auto& l : box)
      if (!l.empty()) l = "     " + l;
    EXPECT_TEXT(lines(box), messages());
    EXPECT_EQ(p.rows[0], -7);
  }
}

// The host sized the lists by its nonzero count: no entry goes past it, and the closing check
// reports the entries the column has.
TEST_F(ColumnPattern_, StoresNoMoreEntriesThanTheHostCounted) {
  Column c;
  c.nc = 4;
  c.feeds = {{5, 0}};
  c.setup();
  const ColumnSizes s = c.sizes(ids, opt);
  clear(kMessageUnit);
  const qr_int short_by = 25;
  const ColumnPattern p = c.pattern(ids, opt, s.neq, s.nnz - short_by);
  EXPECT_EQ(p.ierr, 1);
  const auto kept = static_cast<std::size_t>(s.nnz - short_by);
  EXPECT_NE(p.rows[kept - 1], -7);
  for (std::size_t k = kept; k < p.rows.size(); ++k) {
    EXPECT_EQ(p.rows[k], -7);
    EXPECT_EQ(p.cols[k], -7);
  }
  EXPECT_NE(messages().find("Nonzeros = " + fmt7(s.nnz) + " should be " + fmt7(s.nnz - short_by)), std::string::npos)
      << messages();
}

}  // namespace
}  // namespace qrorb::test
