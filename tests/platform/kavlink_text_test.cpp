/*
 * Checks the kavlink text helpers, which work on blank-padded text passed as a pointer and a
 * length, with no terminating zero needed. Results go into a buffer whose length is also passed,
 * and are cut or padded with blanks to fill it. Positions count from 1, so a search can return 0
 * for nothing found; a null pointer in place of a position or limit selects the default. The calls
 * need no host state, so these are plain tests without the fixture.
 */
#include <cmath>
#include <string>
#include <vector>

#include "qrorb/kavlink.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

qr_len len(const std::string& s) { return static_cast<qr_len>(s.size()); }

TEST(KavlinkText, LengthsTrimAndCase) {
  EXPECT_EQ(KAV_STRLEN("AB C    ", 8), 4);
  EXPECT_EQ(KAV_STRLEN("        ", 8), 0);
  EXPECT_EQ(KAV_STRLEN("", 0), 0);
  const qr_int three = 3, zero = 0;
  EXPECT_EQ(KAV_STRLENB("AB C    ", nullptr, 8), 4);
  // Only the first three characters "AB " count, and the trailing blank is dropped, which leaves
  // 2.
  EXPECT_EQ(KAV_STRLENB("AB C    ", &three, 8), 2);
  EXPECT_EQ(KAV_STRLENB("AB C    ", &zero, 8), 0);

  char out[6];
  KAV_LTRIM(out, 6, "   ab c", 7);
  EXPECT_EQ(std::string(out, 6), "ab c  ");
  KAV_UPPER(out, 6, "ab-Cd1xyz", 9);
  // Nine characters go into six: the result is cut at "AB-CD1" and the hyphen and digit pass
  // unchanged.
  EXPECT_EQ(std::string(out, 6), "AB-CD1");
  KAV_LOWER(out, 6, "AB-Cd", 5);
  EXPECT_EQ(std::string(out, 6), "ab-cd ");
  // In place, as callers often do.
  char same[8] = {' ', ' ', 'x', 'y', ' ', ' ', ' ', ' '};
  KAV_LTRIM(same, 8, same, 8);
  EXPECT_EQ(std::string(same, 8), "xy      ");
}

TEST(KavlinkText, NumbersFromText) {
  struct IntCase {
    // A number must end at a blank, a comma or the end of the text. "2 VARIABLES" therefore gives
    // 2, while "1.5" gives 0 and not 1. A value too large for the integer also gives 0.
    std::string text;
    qr_int value;
  };
  for (const auto& c : std::vector<IntCase>{{"  42  ", 42},
                                            {"-7", -7},
                                            {"+3", 3},
                                            {"12, 5", 12},
                                            {"2 VARIABLES", 2},
                                            {"1.5", 0},
                                            {"ABC", 0},
                                            {"", 0},
                                            {"99999999999999999999", 0}})
    EXPECT_EQ(KAV_ATOI(c.text.data(), len(c.text)), c.value) << c.text;
  struct RealCase {
    // D serves as an exponent letter like E, so "1.5D3" is 1500. NAN, inf and a number out of
    // range give 0, so a caller can't tell them from a real zero.
    std::string text;
    double value;
  };
  for (const auto& c : std::vector<RealCase>{{" 1.5 ", 1.5},
                                             {"-2", -2.0},
                                             {".5", 0.5},
                                             {"1.5D3", 1500.0},
                                             {"2.5e-1", 0.25},
                                             {"3.5, 4", 3.5},
                                             {"NAN", 0.0},
                                             {"inf", 0.0},
                                             {"1.5X", 0.0},
                                             {"1e999", 0.0},
                                             {"", 0.0}})
    EXPECT_EQ(KAV_ATOD(c.text.data(), len(c.text)), c.value) << c.text;
}

TEST(KavlinkText, CharacterClassesAndSearches) {
  const qr_int two = 2, nine = 9;
  // Only the lowest bit carries the truth value. A null position tests the first character.
  EXPECT_EQ(KAV_ISDIGIT("7A", nullptr, 2) & 1, 1);
  EXPECT_EQ(KAV_ISDIGIT("7A", &two, 2) & 1, 0);
  EXPECT_EQ(KAV_ISLETTER("7A", &two, 2) & 1, 1);
  EXPECT_EQ(KAV_ISLETTER("7A", &nine, 2) & 1, 0);  // beyond the text: false, never a read past it
  EXPECT_EQ(KAV_ISDIGIT("", nullptr, 0) & 1, 0);

  const std::string line = padded("UNITS = SI ! comment", 80);
  const qr_int limit = 80, one = 1, five = 5, twelve = 12;
  // The "!" is in column 12. With the limit at 5 it is out of reach, and a search for SI that
  // starts at column 12 misses the one at column 9.
  EXPECT_EQ(KAV_QINDEX(line.data(), "!", &limit, &one, 80, 1), 12);
  EXPECT_EQ(KAV_QINDEX(line.data(), "!", &five, &one, 80, 1), 0);
  EXPECT_EQ(KAV_QINDEX(line.data(), "!", nullptr, nullptr, 80, 1), 12);
  EXPECT_EQ(KAV_QINDEX(line.data(), "SI", nullptr, &twelve, 80, 2), 0);
  // The line has "comment" in lower case, so the search respects case.
  EXPECT_EQ(KAV_QINDEX(line.data(), "COMP", nullptr, nullptr, 80, 4), 0);
  EXPECT_EQ(KAV_QINDEX("COMP", "COMPONENT", nullptr, nullptr, 4, 9), 0);

  const std::string t = "AB  CD  ";
  // The blanks are in columns 3, 4, 7 and 8. The starting column itself is examined, a start of 0
  // is taken as 1, and a start beyond the text finds nothing. The limit is included: C in column 5
  // is found with a limit of 5.
  const qr_int p1 = 1, p3 = 3, p7 = 7, p0 = 0, p20 = 20, lim5 = 5;
  EXPECT_EQ(KAV_NEXTB(t.data(), &p1, nullptr, 8), 3);
  EXPECT_EQ(KAV_NEXTC(t.data(), &p3, nullptr, 8), 5);
  EXPECT_EQ(KAV_NEXTC(t.data(), &p7, nullptr, 8), 0);
  EXPECT_EQ(KAV_NEXTC(t.data(), &p0, nullptr, 8), 1);
  EXPECT_EQ(KAV_NEXTC(t.data(), &p20, nullptr, 8), 0);
  EXPECT_EQ(KAV_NEXTC(t.data(), &p3, &lim5, 8), 5);
  EXPECT_EQ(KAV_NEXTB("ABCD", &p1, nullptr, 4), 0);
}

}  // namespace
}  // namespace qrorb::test
