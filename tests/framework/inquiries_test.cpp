// Phase, substream and chemistry inquiries over records laid out by the host builder.
#include "qrorb/inquiries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qrorb/host_records.hpp"
#include "qrorb/host_streams.hpp"
#include "qrorb/wksmgr.h"

namespace {

using Int = std::int64_t;
// The inquiries return logicals as integers, and the tests compare them exactly: a true answer
// must be -1, not just non-zero.
constexpr Int T = -1, F = 0;

class Inquiries : public ::testing::Test {
 protected:
  // The plex is shared global storage, so each test starts from a reset one; otherwise the
  // positions expected below would depend on the tests run before.
  void SetUp() override { qrorb::host::reset_plex(); }
};

TEST_F(Inquiries, PhaseCodeTable) {
  struct Row {
    Int code, vapor, liquid;
    Int flash_plain, flash_water, flash_chem;  // ISFLASH with (W, F) = (0, 0), (5, 0), (0, 1)
    Int true_chem;                             // ISTRUE with F = 1 (always false with F = 0)
    Int nphase_dry, nphase_water;              // NPHASE with W = 0 and W = 5
  };
  // Water adds a phase only to codes -1 (1 to 2) and 0 (2 to 3); codes -2 and 3 keep their count.
  // Codes 2 and 7 are neither vapor nor liquid and count 0 phases, yet ISFLASH is true for them
  // even with no water and no chemistry.
  const Row rows[] = {
      {1, T, F, F, F, T, F, 1, 1},  {-1, F, T, F, T, T, T, 1, 2}, {0, T, T, T, T, T, T, 2, 3},
      {-2, T, T, T, T, T, T, 2, 2}, {3, T, T, T, T, T, T, 3, 3},  {-4, F, F, F, F, F, F, 1, 1},
      {-3, F, F, F, F, F, F, 0, 0}, {2, F, F, T, T, T, F, 0, 0},  {7, F, F, T, T, T, F, 0, 0},
  };
  // The inquiries take their arguments by address, so even constants need a named variable.
  const Int zero = 0, five = 5, one = 1, minus_one = -1;
  for (const auto& r : rows) {
    SCOPED_TRACE("phase code " + std::to_string(r.code));
    EXPECT_EQ(KAV_ISVAPOR(&r.code), r.vapor);
    EXPECT_EQ(KAV_ISLIQUID(&r.code), r.liquid);
    EXPECT_EQ(KAV_ISFLASH(&r.code, &zero, &zero), r.flash_plain);
    EXPECT_EQ(KAV_ISFLASH(&r.code, &five, &zero), r.flash_water);
    EXPECT_EQ(KAV_ISFLASH(&r.code, &zero, &one), r.flash_chem);
    EXPECT_EQ(KAV_ISFLASH(&r.code, &zero, &minus_one), r.flash_chem);  // non-zero, not positive
    EXPECT_EQ(KAV_ISTRUE(&r.code, &one), r.true_chem);
    EXPECT_EQ(KAV_ISTRUE(&r.code, &zero), F);
    EXPECT_EQ(KAV_NPHASE(&r.code, &zero), r.nphase_dry);
    EXPECT_EQ(KAV_NPHASE(&r.code, &five), r.nphase_water);
    // Without chemistry NPHASE1 is NPHASE.
    EXPECT_EQ(KAV_NPHASE1(&r.code, &five, &zero, &zero), r.nphase_water);
  }
}

// The sizes must agree with each other: the kinds 1 + 0 + 1 make two reactions, so each reaction
// list and reaction_reals hold two entries and both matrices 2 * nc. Each salt list has one entry,
// for one salt.
qrorb::host::Chemistry example_chemistry(Int nc) {
  qrorb::host::Chemistry c;
  c.reactions_of_kind = {1, 0, 1};
  c.class_codes.assign(static_cast<std::size_t>(nc), 1);
  for (auto& l : c.salt_lists) l = {7};
  for (auto& l : c.reaction_lists) l = {1, 2};
  c.extra_integers = {99};
  c.coefficients.assign(static_cast<std::size_t>(2 * nc), 1.0);
  c.second_matrix.assign(static_cast<std::size_t>(2 * nc), 2.0);
  c.reaction_reals = {3.0, 4.0};
  c.extra_reals = {5.0};
  return c;
}

TEST_F(Inquiries, ChemistryRecordPositions) {
  // A record at position 100 with its real block at 500, as a host may place it.
  qrorb::host::plex_reserve(99);
  const Int b = qrorb::host::add_chemistry(example_chemistry(3));
  ASSERT_EQ(b, 100);
  // The record's first word holds the position of its real block. Moving it shows that the inquiry
  // follows this word instead of assuming where the reals lie.
  WKS_PLEX[b - 1].i = 500;  // the host's real block elsewhere
  const Int nc = 3;
  KAV_INQ_CHEMISTRY(&b, &nc);
  // Two reactions, their split by kind (1, 0, 1) and one salt come first. The integer arrays start
  // at b + 6 = 106: three class codes, three salt lists of one word (109 to 111), four reaction
  // lists of two (112 to 118), then the extra integers at 120. The reals start at 500: two
  // matrices of 2 * 3 words, then two reaction reals, which puts the last array at 514.
  const std::vector<Int> expected = {2, 1, 0, 1, 1, 106, 109, 110, 111, 112, 114, 116, 118, 120, 500, 506, 512, 514};
  EXPECT_EQ(std::vector<Int>(CHEMISTRY_IDX, CHEMISTRY_IDX + 18), expected);
}

TEST_F(Inquiries, BuilderPlacesTheArraysWhereTheRecordSaysTheyAre) {
  const Int b = qrorb::host::add_chemistry(example_chemistry(3));
  const Int nc = 3;
  KAV_INQ_CHEMISTRY(&b, &nc);
  // CHEMISTRY_IDX holds positions counted from 1, hence the - 1 on each access to the plex.
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[6] - 1].i, 7);   // first per-salt list
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[12] - 1].i, 1);  // fourth per-reaction list
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[13] - 1].i, 99);
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[14] - 1].r, 1.0);
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[15] - 1].r, 2.0);
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[16] - 1].r, 3.0);
  EXPECT_EQ(WKS_PLEX[CHEMISTRY_IDX[17] - 1].r, 5.0);
  auto bad = example_chemistry(3);
  // One real for two reactions: the builder must refuse the mismatch.
  bad.reaction_reals = {1.0};
  EXPECT_THROW(qrorb::host::add_chemistry(bad), std::invalid_argument);
}

TEST_F(Inquiries, SolidsAndSaltPhasesFillAOneComponentLayout) {
  auto chem = example_chemistry(4);
  chem.salt_lists = {std::vector<Int>{7, 8}, std::vector<Int>{1, 2}, std::vector<Int>{3, 4}};
  const Int b = qrorb::host::add_chemistry(chem);
  const Int mixed = 0, dry = 0, flag = 1;
  // Two phases for code 0 without water, plus the two salts of the lists above.
  EXPECT_EQ(KAV_NPHASE1(&mixed, &dry, &flag, &b), 4);
  // NPHASE1 is given no component count, so the positions are those for one component although the
  // record was built with four: one class code puts the first salt list at b + 7, not b + 10, and
  // each matrix takes 2 * 1 reals.
  const std::vector<Int> one_component = {2,
                                          1,
                                          0,
                                          1,
                                          2,
                                          b + 6,
                                          b + 7,
                                          b + 9,
                                          b + 11,
                                          b + 13,
                                          b + 15,
                                          b + 17,
                                          b + 19,
                                          b + 21,
                                          WKS_PLEX[b - 1].i,
                                          WKS_PLEX[b - 1].i + 2,
                                          WKS_PLEX[b - 1].i + 4,
                                          WKS_PLEX[b - 1].i + 6};
  EXPECT_EQ(std::vector<Int>(CHEMISTRY_IDX, CHEMISTRY_IDX + 18), one_component);

  // A negative flag: NPHASE1 leaves the record alone, ISSOLID fills it.
  std::memset(CHEMISTRY_IDX, 0, sizeof CHEMISTRY_IDX);
  const Int negative = -1;
  EXPECT_EQ(KAV_NPHASE1(&mixed, &dry, &negative, &b), 2);
  // The salt count is still the zero just set, so the record was not written.
  EXPECT_EQ(CHEMISTRY_IDX[4], 0);
  EXPECT_EQ(KAV_ISSOLID(&negative, &b), T);
  EXPECT_EQ(std::vector<Int>(CHEMISTRY_IDX, CHEMISTRY_IDX + 18), one_component);

  // No salt species: false, but still filled; flag 0: false and nothing written.
  auto no_salt = example_chemistry(2);
  for (auto& l : no_salt.salt_lists) l.clear();
  const Int b2 = qrorb::host::add_chemistry(no_salt);
  EXPECT_EQ(KAV_ISSOLID(&flag, &b2), F);
  EXPECT_EQ(CHEMISTRY_IDX[5], b2 + 6);
  const Int zero = 0;
  EXPECT_EQ(KAV_ISSOLID(&zero, &b), F);
  // This call names record b, so a fill would have left b + 6 here.
  EXPECT_EQ(CHEMISTRY_IDX[5], b2 + 6);
}

std::string ssname(Int s, Int k, std::size_t len = 16) {
  // Filled with '?' so that any character the inquiry fails to write, blanks included, shows in
  // the comparison.
  std::string name(len, '?');
  KAV_INQ_SSNAME(&s, &k, name.data(), static_cast<qr_len>(len));
  return name;
}

std::string word_text(Int w) {
  char c[8];
  std::memcpy(c, &w, 8);
  return std::string(c, 8);
}

TEST_F(Inquiries, StreamWithoutClassRecordIsOneMixedSubstream) {
  const Int s = 0, k = 1, k3 = 3;
  Int n = 0, idx = 0;
  KAV_INQ_NSUBS(&s, &n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(ssname(0, 1), "MIXED           ");
  EXPECT_EQ(ssname(0, 1, 8), "MIXED   ");
  KAV_INQ_SSIDX(&s, &k3, &idx);
  EXPECT_EQ(idx, 3);
  Int id[2] = {0, 0};
  KAV_INQ_SSID(&s, &k, id);
  // An identifier is two words, each with four characters of the name followed by four blanks.
  EXPECT_EQ(word_text(id[0]), "MIXE    ");
  EXPECT_EQ(word_text(id[1]), "D       ");
}

TEST_F(Inquiries, SubstreamsOfAStreamClass) {
  qrorb::host::plex_reserve(3);
  // The number beside each name differs from its place in the list for the second substream (4
  // against 2), so SSIDX cannot pass by returning k.
  const Int s = qrorb::host::add_stream_class({{"MIXED", 1}, {"ABCDEF", 4}, {"CISOLID", 2}});
  Int n = 0, idx = 0, id[2] = {0, 0};
  KAV_INQ_NSUBS(&s, &n);
  EXPECT_EQ(n, 3);
  const Int k2 = 2;
  KAV_INQ_SSIDX(&s, &k2, &idx);
  EXPECT_EQ(idx, 4);
  EXPECT_EQ(ssname(s, 1), "MIXED           ");
  EXPECT_EQ(ssname(s, 2), "ABCDEF          ");
  EXPECT_EQ(ssname(s, 3, 8), "CISOLID ");
  KAV_INQ_SSID(&s, &k2, id);
  EXPECT_EQ(word_text(id[0]), "ABCD    ");
  EXPECT_EQ(word_text(id[1]), "EF      ");

  // Only the first four characters of each name word belong to the name.
  WKS_PLEX[s + 3 + 2 * 2 - 1 - 1].i = [] {
    Int w;
    // All eight bytes are set, with JUNK where the builder's blanks would be; the name read back
    // must skip it and go on with EF from the second word.
    std::memcpy(&w, "WXYZJUNK", 8);
    return w;
  }();
  EXPECT_EQ(ssname(s, 2), "WXYZEF          ");
  // A name field shorter than eight characters is cut, never overrun.
  char tiny[5] = {'#', '#', '#', '#', '!'};
  const Int k1 = 1;
  // The length passed is one less than the array, so the '!' survives only if the inquiry keeps to
  // it.
  KAV_INQ_SSNAME(&s, &k1, tiny, 4);
  EXPECT_EQ(std::string(tiny, 5), "MIXE!");
}

TEST_F(Inquiries, StreamBlockLength) {
  struct Case {
    std::vector<Int> counts;
    Int base, extra, length;
  };
  // A positive count adds itself, 5 and the extra words; a zero or negative count adds nothing.
  // The first case is 10 + (3 + 5 + 2) + (2 + 5 + 2) = 29, the third 4 + 5 = 9.
  const Case cases[] = {{{3, 0, 2}, 10, 2, 29}, {{}, 7, 3, 7}, {{-1, 4}, 0, 0, 9}, {{1}, 0, 0, 6}};
  for (const auto& c : cases) {
    const Int nss = static_cast<Int>(c.counts.size());
    // Starts at a value that no case expects, so an unwritten result fails.
    Int len = -1;
    KAV_INQ_LSTREAM(&nss, c.counts.data(), &c.base, &c.extra, &len);
    EXPECT_EQ(len, c.length);
  }
}

}  // namespace
