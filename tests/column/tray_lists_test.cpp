// Signed tray lists from ranges, and the walk that finds a tray's block.
#include <vector>

#include "qrorb/column.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

struct SortResult {
  std::vector<qr_int> list;  // LEN entries and two sentinels past them
  qr_int n = 0, outlen = -1;
};

SortResult sectsort(std::vector<qr_int> starts, std::vector<qr_int> ends, qr_int len) {
  SortResult r;
  r.list.assign(static_cast<std::size_t>(len) + 2, 99);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    r.list[i] = starts[i];
    r.list[static_cast<std::size_t>(len / 2) + i] = ends[i];
  }
  r.n = static_cast<qr_int>(starts.size());
  KAV_SECTSORT(&r.n, r.list.data(), &len, &r.outlen);
  return r;
}

TEST(SectSort, RangesBecomeSignedTrayLists) {
  struct Case {
    std::vector<qr_int> starts, ends;
    std::vector<qr_int> expected;
    qr_int n;
  };
  const Case cases[] = {
      {{1, 5}, {3, 8}, {1, -3, 5, -8}, 2},
      {{5, 1}, {8, 3}, {1, -3, 5, -8}, 2},  // given in any order
      {{1, 3}, {4, 8}, {1, 3, -8}, 2},      // the end reaching the next start is dropped
      {{1, 3}, {3, 8}, {1, 3, -8}, 2},      // touching ranges
      {{3}, {6}, {0, 3, -6}, 1},            // no range at tray 1
      {{1}, {5}, {1, -5}, 1},
      {{2, 4, 9}, {5, 6, 12}, {0, 2, 4, -6, 9, -12}, 3},
  };
  for (const Case& c : cases) {
    const qr_int len = 10;
    const SortResult r = sectsort(c.starts, c.ends, len);
    const auto m = c.expected.size();
    ASSERT_EQ(r.outlen, static_cast<qr_int>(m));
    EXPECT_EQ(std::vector<qr_int>(r.list.begin(), r.list.begin() + static_cast<long>(m)), c.expected);
    EXPECT_EQ(r.list[m], 0) << "end mark";
    EXPECT_EQ(r.n, c.n);
  }
}

TEST(SectSort, AResultThatDoesNotFitLeavesTheListAlone) {
  // 0, 3, -5, 7, -9 needs five entries.
  const SortResult r = sectsort({3, 7}, {5, 9}, 4);
  EXPECT_EQ(r.outlen, 0);
  EXPECT_EQ(r.list, (std::vector<qr_int>{3, 7, 5, 9, 99, 99}));
  EXPECT_EQ(r.n, 2);
  // Exactly filling LEN: no room for the end mark, nothing written past LEN.
  const SortResult full = sectsort({1, 5}, {3, 8}, 4);
  EXPECT_EQ(full.outlen, 4);
  EXPECT_EQ(full.list, (std::vector<qr_int>{1, -3, 5, -8, 99, 99}));
  // No ranges, or more ranges than half the list holds.
  for (qr_int n : {0, 3}) {
    std::vector<qr_int> list = {4, 6, 8, 10, 99};
    qr_int count = n, len = 4, outlen = -1;
    KAV_SECTSORT(&count, list.data(), &len, &outlen);
    EXPECT_EQ(outlen, 0);
    EXPECT_EQ(list, (std::vector<qr_int>{4, 6, 8, 10, 99}));
  }
}

// NC = 3: trays of 23 slots, the water-draw tray of 40, the efficiency extension of 6, the
// list-A slots 3. Water draw on tray 1, a flashed feed on tray 3, EFF_A over trays 2 to 4 and
// EFF_B over trays 4 and 5.
struct WalkColumn {
  std::vector<qr_int> feeds = std::vector<qr_int>(30, 0), wdraws = std::vector<qr_int>(12, 0);
  std::vector<qr_int> feed_heads = {1, 1, 1}, whead = {1, 1, 1};
  std::vector<qr_int> eff_a = {0, 2, -5, 0}, eff_b = {0, 4, -6, 0}, eff_c = {0, 0};
  qr_int neff_a = 1, neff_b = 1, neff_c = 0;
  qr_int ntray = 8, col_phase = 0, nc = 3, first = 1, last = 3, tray = 23, wtray = 40, eff = 6, zero = 0;
  WalkColumn() {
    feeds[0] = 3;  // tray
    feeds[1] = 1;  // type
    feeds[2] = 0;  // flashed
    feeds[6] = 2;  // next fed tray: the end marker
    wdraws[0] = 1;
    wdraws[3] = 2;
  }
  struct Out {
    qr_int offset, blksize;
    qr_logical water;
  };
  qr_int cur = 1, astate = 0, estate = 0, offset = 0, ia = 1, ib = 1, ic = 1;
  Out to(qr_int target) {
    qr_int blk = 0;
    qr_logical water = 7;
    KAV_COLEFFTR(&target, &cur, &ntray, whead.data(), wdraws.data(), &water, &astate, &estate, eff_a.data(), &neff_a,
                 eff_b.data(), &neff_b, eff_c.data(), &neff_c, &zero, feed_heads.data(), feeds.data(), &col_phase,
                 &nc, &first, &last, &blk, &offset, &tray, &wtray, &eff, &ia, &ib, &ic);
    return {offset, blk, water};
  }
};

TEST(TrayWalk, OffsetsAndBlockSizesAlongTheColumn) {
  struct Step {
    qr_int target, offset, blksize;
    qr_logical water;
    qr_int astate, estate;
  };
  const Step steps[] = {
      {1, 0, 40, -1, 0, 0},   // the water-draw tray, no extension
      {2, 40, 23, 0, 1, 0},   // stepping over the water tray adds its own block only
      {3, 63, 26, 0, 1, 0},   // the flashed feed here brings the list-A slots
      {4, 89, 29, 0, 2, 1},   // tray 3 had them; tray 4 has the efficiency extension
      {6, 147, 23, 0, 0, 0},  // both ranges ended
      {6, 147, 23, 0, 0, 0},  // no step when the target is not beyond the walk
  };
  WalkColumn w;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.target);
    const auto out = w.to(s.target);
    EXPECT_EQ(out.offset, s.offset);
    EXPECT_EQ(out.blksize, s.blksize);
    EXPECT_EQ(out.water, s.water);
    EXPECT_EQ(w.astate, s.astate);
    EXPECT_EQ(w.estate, s.estate);
    EXPECT_EQ(w.cur, s.target);
  }
  // A walk restarted at tray 1 finds the same offsets.
  WalkColumn fresh;
  EXPECT_EQ(fresh.to(4).offset, 89);
  fresh.cur = 1;
  EXPECT_EQ(fresh.to(6).offset, 147);
}

TEST(TrayWalk, ListStatesFromTheFirstEntries) {
  struct Case {
    std::vector<qr_int> a, b, c;
    qr_int astate, estate;
  };
  const Case cases[] = {
      {{1, -3, 0}, {0, 0}, {0, 0}, 1, 0},
      {{0, 0}, {1, -3, 0}, {0, 0}, 0, 1},
      {{0, 0}, {1, -3, 0}, {1, -2, 0}, 0, -1},  // list C wins
      {{0, 4, 0}, {0, 0}, {0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    WalkColumn w;
    w.wdraws[0] = 0;  // no water draw
    w.eff_a = c.a;
    w.eff_b = c.b;
    w.eff_c = c.c;
    w.neff_c = 1;
    const auto out = w.to(1);
    EXPECT_EQ(out.offset, 0);
    EXPECT_EQ(w.astate, c.astate);
    EXPECT_EQ(w.estate, c.estate);
  }
}

}  // namespace
}  // namespace qrorb::test
