// The property option-set store.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/wksmgr.h"

namespace {

using Desc = std::array<qr_int, 6>;

Desc get(qr_int k) {
  Desc d;
  d.fill(-99);
  ORB_GET_VIREX(&k, d.data());
  return d;
}

const Desc kZero = {0, 0, 0, 0, 0, 0};
const Desc kDefault = {1, 0, 0, 0, 1, 0};  // the property system's default descriptor

TEST(OptionSets, LoadedStoreIsZeroAndAnswersZeros) {
  EXPECT_EQ(ORB_VIREX.NSET, 0);
  EXPECT_EQ(ORB_VIREX.PLEXOFF, 0);
  for (qr_int k : {0, 1, 2}) EXPECT_EQ(get(k), kZero);
  for (int64_t w : ORB_ATHEXT) EXPECT_EQ(w, 0);
  for (int64_t w : ORB_ATHIXT) EXPECT_EQ(w, 0);
  static_assert(sizeof(ORB_VIREX) == 20 * sizeof(int64_t), "NSET, 2 x 6 descriptors, PLEXOFF, DEFSET");
}

TEST(OptionSets, InitTakesTheDefaultAndSetsReplaceDescriptors) {
  ORB_INIT_VIREX();
  ORB_INIT_VIREX();  // twice: still one option set, the default
  EXPECT_EQ(ORB_VIREX.NSET, 1);
  for (qr_int k : {0, 1, -5}) EXPECT_EQ(get(k), kDefault);
  EXPECT_EQ(get(2), kZero);

  const qr_int two_sets[12] = {11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26};
  qr_int n = 2;
  ORB_SET_VIREX(&n, two_sets);
  EXPECT_EQ(ORB_VIREX.NSET, 2);
  EXPECT_EQ(get(1), (Desc{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(get(2), (Desc{21, 22, 23, 24, 25, 26}));
  const qr_int one_set[6] = {31, 32, 33, 34, 35, 36};
  n = 1;
  ORB_SET_VIREX(&n, one_set);  // replaces descriptor 1 only
  EXPECT_EQ(get(1), (Desc{31, 32, 33, 34, 35, 36}));
  EXPECT_EQ(get(2), (Desc{21, 22, 23, 24, 25, 26}));
  EXPECT_EQ(get(3), kZero);  // no third descriptor without a work-array table
  for (qr_int bad : {0, 3}) {
    ORB_SET_VIREX(&two_sets[0], two_sets);  // refill, then an out-of-range count resets
    ORB_SET_VIREX(&bad, two_sets);
    EXPECT_EQ(ORB_VIREX.NSET, 1);
    EXPECT_EQ(get(1), kDefault);
    EXPECT_EQ(get(2), kZero);
  }
  n = 2;
  ORB_SET_VIREXN(&n, one_set);
  EXPECT_EQ(ORB_VIREX.NSET, 2);
  EXPECT_EQ(get(2), (Desc{31, 32, 33, 34, 35, 36}));
  EXPECT_EQ(get(1), kDefault);
  qr_int bad = 7;
  ORB_SET_VIREXN(&bad, one_set);
  EXPECT_EQ(get(2), kZero);
  ORB_RESET_VIREX();
  EXPECT_EQ(get(1), kDefault);
}

TEST(OptionSets, WorkArrayTableTakesOverUntilARecordModeRoutine) {
  ORB_INIT_VIREX();
  qrorb::host::reset_plex();
  const qr_int p = qrorb::host::plex_reserve(18);
  for (int w = 0; w < 18; ++w) WKS_PLEX[p - 1 + w].i = 100 + w;
  qr_int n = 2;
  ORB_SET_VIREX_PLEX(&n, &p);
  EXPECT_EQ(ORB_VIREX.NSET, 2);
  EXPECT_EQ(get(2), (Desc{106, 107, 108, 109, 110, 111}));
  EXPECT_EQ(get(3), (Desc{112, 113, 114, 115, 116, 117}));  // the table is not limited to two
  const qr_int d[6] = {41, 42, 43, 44, 45, 46};
  qr_int one = 1;
  ORB_SET_VIREXN(&one, d);  // stored, but the table still answers
  EXPECT_EQ(get(1), (Desc{100, 101, 102, 103, 104, 105}));
  ORB_SET_VIREX(&one, d);  // record mode again
  EXPECT_EQ(get(1), (Desc{41, 42, 43, 44, 45, 46}));

  ORB_SET_VIREX_PLEX(&n, &p);
  qr_int zero = 0, ignored = 12345;
  ORB_SET_VIREX_PLEX(&zero, &ignored);  // N <= 0 resets and ignores the offset
  EXPECT_EQ(ORB_VIREX.PLEXOFF, 0);
  EXPECT_EQ(get(1), kDefault);
}

// A table position that would reach outside the work array answers zeros rather than reading
// past its end.
TEST(OptionSets, TableOutsideTheWorkArrayReadsNothing) {
  ORB_INIT_VIREX();
  struct Case {
    qr_int offset, k;
  };
  const Case cases[] = {{-40, 1},
                        {QRORB_PLEX_WORDS - 2, 1},
                        {QRORB_PLEX_WORDS - 11, 2},
                        {1, (QRORB_PLEX_WORDS / 6) + 2},
                        {1, INT64_MAX}};
  qr_int n = 1;
  for (const auto& c : cases) {
    ORB_SET_VIREX_PLEX(&n, &c.offset);
    EXPECT_EQ(get(c.k), kZero) << c.offset << " " << c.k;
  }
  const qr_int last = QRORB_PLEX_WORDS - 5;
  WKS_PLEX[QRORB_PLEX_WORDS - 1].i = 77;
  ORB_SET_VIREX_PLEX(&n, &last);
  EXPECT_EQ(get(1)[5], 77);  // the last six words are still a valid table entry
}

}  // namespace
