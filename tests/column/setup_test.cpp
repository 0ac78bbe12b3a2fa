// The column set-up: block sizes, tray groups, added records, stacked stripper trays, positions
// of the draw blocks, the bounds of the record arrays and the column dump.
#include <fstream>
#include <sstream>

#include "column/column_fixture.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

class ColumnSetup : public ColumnFixture {};

// Records in list order from a head through a next-word.
std::vector<qr_int> feed_list(Column& c) {
  std::vector<qr_int> out;
  for (qr_int r = c.feed_heads[0]; c.feed(r, 1) != 0 && out.size() < 100; r = c.feed(r, 6)) out.push_back(r);
  return out;
}

TEST_F(ColumnSetup, FeedBlockSizesForThreeComponents) {
  Column c;
  c.nc = 3;
  c.feeds = {{2, -1, 0, 0, 5}, {4, 0, 0, 0, 10}, {6, 0, 2, 0, 10}, {8, -1, 0, 0, 5}};
  c.pas = {{9, -1, 8, -1}};
  c.setup();
  struct Expect {
    qr_int rec, nvars, res;
  };
  const Expect expected[] = {{1, 8, 5}, {2, 35, 37}, {3, 44, 46}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.rec);
    EXPECT_EQ(c.feed(e.rec, 5), e.nvars);
    EXPECT_EQ(c.feed(e.rec, 10), e.res);
  }
  // Tray 8 holds a head of the host feed and the pumparound return.
  const qr_int head = c.feed(4, 7);
  EXPECT_EQ(c.feed(head, 2), 0);
  EXPECT_EQ(c.feed(head, 3), 0);
  EXPECT_EQ(c.feed(head, 5), 33);
  EXPECT_EQ(c.feed(head, 10), 33);
  EXPECT_EQ(c.feed(4, 2), -1);
  EXPECT_EQ(c.nfeed, 6);
  // Blocks follow one another in list order from position 1.
  qr_int pos = 1;
  for (qr_int r : feed_list(c)) {
    EXPECT_EQ(c.feed(r, 4), pos) << "record " << r;
    pos += c.feed(r, 5);
  }
}

TEST_F(ColumnSetup, FourMembersBehindOneHead) {
  Column c;
  c.ntray = 12;
  c.feeds = {{5, -1}};
  c.pas = {{9, -1, 5, -1, 1}, {11, -1, 5, 0}};
  c.sss = {{7, 5, 3}};
  c.setup();
  const std::vector<qr_int> list = feed_list(c);
  ASSERT_EQ(list.size(), 5u);
  const qr_int head = list[0];
  EXPECT_EQ(c.feed(head, 2), 0);
  EXPECT_EQ(c.feed(head, 8), 4);
  EXPECT_EQ(c.feed(head, 11), 0);  // the last pumparound member carries no water
  const qr_int types[] = {-1, -2, -2, -3};
  const qr_int flash[] = {-1, -1, 0, 1};
  for (int i = 0; i < 4; ++i) {
    const qr_int r = list[static_cast<std::size_t>(i + 1)];
    SCOPED_TRACE(i);
    EXPECT_EQ(c.feed(r, 1), 5);
    EXPECT_EQ(c.feed(r, 2), types[i]);
    EXPECT_EQ(c.feed(r, 3), flash[i]);
    EXPECT_EQ(c.feed(r, 7), head);  // the last fed tray: members keep their head
  }
  EXPECT_EQ(c.feed(list[1], 1), 5);
  EXPECT_EQ(c.pa(1, 5), list[2]);
  EXPECT_EQ(c.pa(2, 5), list[3]);
  EXPECT_EQ(c.ss(1, 5), list[4]);
  EXPECT_EQ(c.feed(list[2], 15), 9);
  EXPECT_EQ(c.feed(list[4], 15), 7);
  EXPECT_EQ(c.pa(1, 12), c.water_phase);  // a pumparound carrying water takes the column's water phase
  EXPECT_EQ(c.feed(list[2], 11), c.water_phase);
}

TEST_F(ColumnSetup, StrippersAreStackedBelowTheColumnLowestDrawFirst) {
  Column c;
  c.ntray = 20;
  c.sss = {{12, 11, 4}, {5, 4, 3}};  // B drawn from 12, A from 5
  c.setup();
  EXPECT_EQ(c.ss_heads[1], 2);  // draw order A, B
  EXPECT_EQ(c.ss(2, 8), 1);
  EXPECT_EQ(c.ss(1, 12), 21);  // B
  EXPECT_EQ(c.ss(2, 12), 25);  // A
  EXPECT_EQ(c.ss(1, 16), 2);
  EXPECT_EQ(c.ss(2, 16), 1);
  // Each stripper's draw and return records.
  for (qr_int k = 1; k <= 2; ++k) {
    EXPECT_EQ(c.ld(c.ss(k, 2), 1), c.ss(k, 1));
    EXPECT_EQ(c.ld(c.ss(k, 2), 2), 3);
    EXPECT_EQ(c.feed(c.ss(k, 5), 1), c.ss(k, 4));
    EXPECT_EQ(c.feed(c.ss(k, 5), 2), 3);
  }
}

TEST_F(ColumnSetup, DrawBlocksFollowTheFeedBlocks) {
  Column c;
  c.nc = 3;
  c.feeds = {{1, -1}, {2, -1}, {3, -1}, {4, -1}, {6, -1}};  // five blocks of 8 end at 40
  c.vdraw_trays = {8, 3};
  c.setup();
  const qr_int draw_size = c.nc + 6;
  EXPECT_EQ(c.vd(2, 3), 41);
  EXPECT_EQ(c.vd(1, 3), 41 + draw_size);
  EXPECT_EQ(c.vheads[0], 2);
  EXPECT_EQ(c.vheads[1], 2);
  EXPECT_EQ(c.vheads[2], 1);
  EXPECT_EQ(c.vheads[3], 0);
  EXPECT_EQ(c.vheads[4], 2);
  EXPECT_EQ(c.vd(2, 8), draw_size - 1);
}

TEST_F(ColumnSetup, WithoutPumparoundsOrStrippersNothingIsAdded) {
  Column c;
  c.feeds = {{7, -1}, {2, -100}, {10, -100}, {2, -1}};
  c.vdraw_trays = {4};
  c.ldraw_trays = {9, 1};
  c.setup();
  EXPECT_EQ(c.nfeed, 4);
  EXPECT_EQ(c.nvdraw, 1);
  EXPECT_EQ(c.nldraw, 2);
  const std::vector<qr_int> list = feed_list(c);
  EXPECT_EQ(list, (std::vector<qr_int>{2, 1, 3}));
  for (qr_int r : list) EXPECT_EQ(c.feed(r, 2), 1);
  EXPECT_EQ(c.feed(2, 3), -1);  // left to its position: liquid above the last tray
  EXPECT_EQ(c.feed(3, 3), 1);   // vapour on the last tray
  // The second host feed on tray 2 stays out of the list, untyped and without a block.
  EXPECT_EQ(c.feed(4, 2), 0);
  EXPECT_EQ(c.feed(4, 4), 0);
  EXPECT_EQ(c.ld(2, 2), 1);
  EXPECT_EQ(c.lheads[0], 2);
}

TEST_F(ColumnSetup, ARecordThatDoesNotFitIsNotAdded) {
  Column c;
  c.feeds = {{5, -1}};
  c.pas = {{8, -1, 3, -1}, {9, -1, 5, -1}};
  c.feed_bound = 2;  // room for one more record: the single return on tray 3, not the group on 5
  c.setup();
  EXPECT_EQ(c.nfeed, 2);
  for (int w = 1; w <= 15; ++w) EXPECT_EQ(c.feed(3, w), 0) << "end marker word " << w;
  EXPECT_EQ(c.feed(1, 2), 1);  // the host feed stays a single record
  EXPECT_EQ(c.feed(2, 2), 2);
  const std::string expected = lines({"", "     +---------------------- ERROR ---------------------+", "",
                                      "       Column set-up: the feed records do not fit",
                                      "       within their bound of 2.",
                                      "       The records that do not fit were not added. ", "",
                                      "     +--------------------------------------------------+"});
  EXPECT_TEXT(expected, messages());
}

std::string read_golden(const std::string& name) {
  std::ifstream in(std::string(QRORB_TEST_DATA_DIR) + "/column/golden/" + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(ColumnSetup, DumpAtPrintLevelTwentyOnly) {
  auto build = [](Column& c) {
    c.ntray = 6;
    c.feeds = {{3, -1, 0, 0, 4}};
    c.vdraw_trays = {2};
    c.pas = {{5, -1, 3, -1, 1, 2}};
    c.sss = {{4, 2, 3}};
  };
  Column quiet;
  build(quiet);
  quiet.setup(19, kReportUnit, "PA1", "SS1", 3);
  EXPECT_EQ(captured(kReportUnit), "");
  Column c;
  build(c);
  c.setup(20, kReportUnit, "PA1", "SS1", 3);
  EXPECT_TEXT(read_golden("setup_dump.txt"), captured(kReportUnit));
}

}  // namespace
}  // namespace qrorb::test
