#include <cstddef>
#include <string>
#include <vector>

#include "qrorb/host_records.hpp"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class WkallocTest : public HostFixture {};

TEST_F(WkallocTest, SlicesLieAboveTheHostPartAndNeverOverlap) {
  const qr_int n200 = 200, n50 = 50, n10 = 10;
  qr_int a = WKA_DMALLOC(&n200);
  qr_int b = WKA_IMALLOC(&n50);
  EXPECT_GT(a, host::kHostPlexWords);
  EXPECT_GE(b, a + 200);
  for (qr_int p = a; p < a + 200; ++p) WKS_PLEX[p - 1].r = 1.5;
  EXPECT_EQ(WKS_PLEX[b - 1].i, 0);  // zeroed, untouched by the other slice
  EXPECT_EQ(host::slice_words_in_use(), 250);

  WKA_DFREE(&a);
  EXPECT_EQ(a, 0);
  // The freed room is used again, and a slice that fits in it does not reach into b.
  qr_int c = WKA_DMALLOC(&n10);
  EXPECT_EQ(c, host::kHostPlexWords + 1);
  EXPECT_EQ(WKS_PLEX[c - 1].r, 0.0);
  WKA_DFREE(&c);
  WKA_IFREE(&b);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(host::slice_words_in_use(), 0);
  WKA_DFREE(&b);  // freeing 0 does nothing
  EXPECT_EQ(messages(), "");
}

// A reset gives every word back as zero: the first and last words (which share their pages with
// other data), a word on a page boundary and one in the middle, written as reals and integers.
TEST_F(WkallocTest, ResetZeroesEveryWordOfTheWorkArray) {
  const std::vector<qr_int> words = {1, 2, 511, 512, 513, QRORB_PLEX_WORDS / 2, QRORB_PLEX_WORDS - 1, QRORB_PLEX_WORDS};
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k % 2 == 0) WKS_PLEX[words[k] - 1].r = 2.5;
    else WKS_PLEX[words[k] - 1].i = 7;
  }
  host::reset_plex();
  for (qr_int w : words) EXPECT_EQ(WKS_PLEX[w - 1].i, 0) << "word " << w;
  // Written again after the reset, the words hold what is written.
  WKS_PLEX[QRORB_PLEX_WORDS / 2 - 1].r = 1.25;
  EXPECT_EQ(WKS_PLEX[QRORB_PLEX_WORDS / 2 - 1].r, 1.25);
}

TEST_F(WkallocTest, RunningOutIsAClearErrorNotAnOverlap) {
  const qr_int pool = QRORB_PLEX_WORDS - host::kHostPlexWords;
  const qr_int most = pool - 5, six = 6, five = 5;
  qr_int big = WKA_DMALLOC(&most);
  ASSERT_NE(big, 0);
  EXPECT_EQ(WKA_DMALLOC(&six), 0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       Work array space exhausted: 6 reals", "       requested, largest free slice 5 words.",
                     "", "     +--------------------------------------------------+"}),
              messages());
  qr_int last = WKA_IMALLOC(&five);
  EXPECT_EQ(last, big + most);
  WKA_DFREE(&big);
  WKA_IFREE(&last);
}

TEST_F(WkallocTest, BadRequestsAndFreesAreReported) {
  const qr_int negative = -3, zero = 0;
  EXPECT_EQ(WKA_DMALLOC(&negative), 0);
  EXPECT_NE(messages().find("Work array slice of -3 reals requested."), std::string::npos);
  qr_int empty = WKA_DMALLOC(&zero);  // an empty slice still has a position of its own
  EXPECT_GT(empty, 0);
  clear(kMessageUnit);
  qr_int wrong = empty + 1;
  WKA_DFREE(&wrong);
  EXPECT_EQ(wrong, empty + 1);
  EXPECT_NE(messages().find("is not the start of a slice in use."), std::string::npos);
  qr_int again = empty;
  WKA_DFREE(&empty);
  clear(kMessageUnit);
  WKA_DFREE(&again);  // a second free of the same slice
  EXPECT_NE(messages().find("is not the start of a slice in use."), std::string::npos);
}

}  // namespace
}  // namespace qrorb::test
