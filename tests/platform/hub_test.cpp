// The stream-structure inquiries: the phases of a stream are the substreams of its class, their
// blocks laid out one after the other, and WKS_RGLOB word 2 after a reset and when set.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qrorb/host_components.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/host_streams.hpp"
#include "qrorb/hub.h"
#include "qrorb/inquiries.h"
#include "qrorb/wksmgr.h"

namespace {

std::string text(const int64_t id[2]) {
  char b[16];
  std::memcpy(b, id, sizeof b);
  return std::string(b, 16);
}

TEST(HubPhases, AnswerFromTheStreamClassRecord) {
  qrorb::host::reset_plex();
  qrorb::host::load_components({"BENZENE", "TOLUENE", "WATER"});
  const qr_int h = qrorb::host::add_stream_class({{"MIXED", 1}, {"CISOLID", 3}});
  ASSERT_NE(h, 0);
  EXPECT_EQ(HUB_NPHASE(&h), 2);
  struct Case {
    qr_int j, start, type;
    const char* id;
  };
  // Blocks of three components and nine words each.
  for (const Case& c : {Case{1, 0, 1, "MIXE    D       "}, Case{2, 12, 3, "CISO    LID     "},
                        Case{3, -1, 0, "                "}, Case{0, -1, 0, "                "}}) {
    SCOPED_TRACE(c.j);
    EXPECT_EQ(HUB_LPHASE(&h, &c.j), c.start);
    EXPECT_EQ(HUB_IPTYPE(&h, &c.j), c.type);
    int64_t id[2] = {7, 7};
    HUB_PID(&h, &c.j, id);
    EXPECT_EQ(text(id), c.id);
  }
}

// The identifier a phase gives is the one the substream inquiry gives, word for word: the
// property-set packing matches them that way, for a class record and for the lone "MIXED".
TEST(HubPhases, IdentifiersMatchTheSubstreamInquiry) {
  qrorb::host::reset_plex();
  const qr_int none = 0;
  const qr_int h = qrorb::host::add_stream_class({{"MIXED", 1}, {"NC", 2}});
  for (qr_int cls : {none, h})
    for (qr_int j = 1; j <= HUB_NPHASE(&cls); ++j) {
      int64_t pid[2], sid[2];
      HUB_PID(&cls, &j, pid);
      KAV_INQ_SSID(&cls, &j, sid);
      EXPECT_EQ(pid[0], sid[0]);
      EXPECT_EQ(pid[1], sid[1]);
    }
  EXPECT_EQ(HUB_NPHASE(&none), 1);
  const qr_int one = 1;
  EXPECT_EQ(HUB_IPTYPE(&none, &one), 1);
}

TEST(HubPhases, AHandleOutsideTheWorkArrayHasNoPhases) {
  for (qr_int h : {qr_int{-5}, qr_int{QRORB_PLEX_WORDS + 1}}) EXPECT_EQ(HUB_NPHASE(&h), 0);
}

TEST(WorkRecords, SmallestPositiveSumHasADefaultAndCanBeSet) {
  qrorb::host::set_smallest_positive_sum(1e-8);
  EXPECT_EQ(WKS_RGLOB[1], 1e-8);
  qrorb::host::reset_plex();
  EXPECT_EQ(WKS_RGLOB[1], QRORB_RGLOB_SMALLEST_SUM);
  EXPECT_GT(WKS_RGLOB[1], 0.0);
  EXPECT_EQ(WKS_RGLOB[0], 1.0e35);
}

}  // namespace
