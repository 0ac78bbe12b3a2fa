/*
 * Compares number formatting with exact expected texts, blanks included, and checks the parsers
 * that turn a field back into a number. The real formats share one table: a row's kind selects the
 * formatter in the parameterised test, and its remaining entries are the arguments and the
 * expected field. Separate tests cover integer fields, a locale with a decimal comma, and which
 * texts the parsers accept or refuse.
 */
#include "framework/fixed_format.h"

#include <gtest/gtest.h>

#include <clocale>

namespace qrorb::fmt {
namespace {

TEST(FixedFormat, IntegerFieldsRightAlignOrFillWithStars) {
  EXPECT_EQ(int_field(42, 6), "    42");
  EXPECT_EQ(int_field(-7, 3), " -7");
  // Both 100 and -10 need three characters; a field too narrow is filled with stars instead of
  // being cut.
  EXPECT_EQ(int_field(100, 2), "**");
  EXPECT_EQ(int_field(-10, 2), "**");
}

struct RealCase {
  char kind;
  double value;
  // The scale reaches the E and G formatters alone; rows of kind F and S carry 0 as a filler.
  int width, digits, scale;
  const char* expected;
};

class RealFields : public ::testing::TestWithParam<RealCase> {};

TEST_P(RealFields, MatchFixedFieldLayout) {
  const auto& c = GetParam();
  std::string got;
  switch (c.kind) {
    case 'F': got = fixed(c.value, c.width, c.digits); break;
    case 'E': got = exponent(c.value, c.width, c.digits, c.scale); break;
    case 'S': got = sci(c.value, c.width, c.digits); break;
    default: got = general(c.value, c.width, c.digits, c.scale); break;
  }
  EXPECT_EQ(got, c.expected);
}

// With scale 0 the digits follow a leading zero, as in 0.12345E+04; scale 1 puts one digit before
// the point, as in 1.23450E+03. An exponent of three digits drops the letter E, giving 0.1000+151.
// In the G form digits counts significant digits: 12.5 with 5 becomes 12.500, followed by four
// blanks where an exponent would stand.
INSTANTIATE_TEST_SUITE_P(
    Table, RealFields,
    ::testing::Values(
        RealCase{'F', 3.14159, 8, 3, 0, "   3.142"}, RealCase{'F', -0.5, 6, 2, 0, " -0.50"},
        RealCase{'F', 123456.0, 6, 2, 0, "******"}, RealCase{'F', 0.25, 3, 2, 0, ".25"},
        RealCase{'E', 1234.5, 12, 5, 0, " 0.12345E+04"}, RealCase{'E', -0.001, 11, 4, 0, "-0.1000E-02"},
        RealCase{'E', 1234.5, 12, 5, 1, " 1.23450E+03"}, RealCase{'E', 0.0, 10, 3, 0, " 0.000E+00"},
        RealCase{'E', 1e150, 11, 4, 0, " 0.1000+151"}, RealCase{'S', 1234.5, 11, 3, 0, "  1.234E+03"},
        RealCase{'G', 12.5, 12, 5, 0, "  12.500    "}, RealCase{'G', 1.0e7, 12, 5, 0, " 0.10000E+08"},
        RealCase{'G', 0.0, 12, 5, 0, "  0.0000    "},
        // No decimals: the point still ends the number.
        RealCase{'F', 12.4, 5, 0, 0, "  12."}, RealCase{'F', -0.4, 4, 0, 0, " -0."},
        RealCase{'G', 1234567.4, 14, 7, 0, "  1234567.    "}, RealCase{'G', 0.5, 14, 7, 0, " 0.5000000    "},
        RealCase{'G', 12345678.0, 14, 7, 0, " 0.1234568E+08"},
        // A scaled zero keeps the exponent +00.
        RealCase{'E', 0.0, 12, 4, 1, "  0.0000E+00"}, RealCase{'E', -0.0625, 12, 4, 1, " -6.2500E-02"},
        RealCase{'S', 0.0, 10, 3, 0, " 0.000E+00"},
        // The general field with and without a scale factor of 1: fixed from 0.1 up to
        // 99999.5, the exponent form outside with one digit before the point.
        RealCase{'G', 123456.0, 12, 5, 1, " 1.23456E+05"}, RealCase{'G', 123456.0, 12, 5, 0, " 0.12346E+06"},
        RealCase{'G', -123456.0, 12, 5, 1, "-1.23456E+05"}, RealCase{'G', 0.0, 12, 5, 1, "  0.0000    "},
        RealCase{'G', 0.1, 12, 5, 1, " 0.10000    "}, RealCase{'G', -0.1, 12, 5, 1, "-0.10000    "},
        RealCase{'G', 0.09999, 12, 5, 1, " 9.99900E-02"}, RealCase{'G', 0.09999, 12, 5, 0, " 0.99990E-01"},
        RealCase{'G', 99999.4, 12, 5, 1, "  99999.    "}, RealCase{'G', 99999.6, 12, 5, 1, " 9.99996E+04"},
        RealCase{'G', 1e150, 12, 5, 1, " 1.00000+150"}, RealCase{'G', 12.5, 12, 5, 1, "  12.500    "}));

TEST(FixedFormat, IndependentOfProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied into a string because a later setlocale call may overwrite the text behind the returned
  // pointer.
  std::string saved = old ? old : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "locale not installed";
  // These checks do not abort the test on failure, so the saved locale is restored for the tests
  // that follow.
  EXPECT_EQ(fixed(1.5, 5, 2), " 1.50");
  double v = 0;
  EXPECT_TRUE(parse_real("2.5", v));
  EXPECT_EQ(v, 2.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(FixedFormat, ParsesWholeFieldsOnly) {
  std::int64_t i = 0;
  double r = 0;
  EXPECT_TRUE(parse_int("  +12 ", i));
  EXPECT_EQ(i, 12);
  EXPECT_FALSE(parse_int("12x", i));
  EXPECT_FALSE(parse_int("   ", i));
  EXPECT_TRUE(parse_real("1.5D3", r));
  EXPECT_EQ(r, 1500.0);
  EXPECT_FALSE(parse_real("1.5.3", r));
}

}  // namespace
}  // namespace qrorb::fmt
