// Coordinate lists, their sort, the count checks, the work-array layout and the two reports.
#include "qrorb/sparsity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "framework/sparsity.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace {

using Int = std::int64_t;
using qrorb::test::HostFixture;
using qrorb::test::kMessageUnit;

std::vector<std::pair<Int, Int>> sorted_by_library(std::vector<std::pair<Int, Int>> entries) {
  std::vector<Int> rows, cols;
  for (auto [r, c] : entries) {
    rows.push_back(r);
    cols.push_back(c);
  }
  const Int n = static_cast<Int>(entries.size()), unused = 0;
  KAV_MSDSORT(&unused, rows.data(), cols.data(), &n);
  std::vector<std::pair<Int, Int>> out;
  for (std::size_t k = 0; k < rows.size(); ++k) out.emplace_back(rows[k], cols[k]);
  return out;
}

TEST(Sparsity, SortOrdersByRowThenColumnAcrossSizes) {
  std::mt19937_64 rng(42);
  // 11 entries go by insertion alone, 12 are partitioned first; larger lists recurse through the stack.
  for (std::size_t n : {0u, 1u, 2u, 11u, 12u, 13u, 50u, 1000u, 5000u}) {
    std::vector<std::pair<Int, Int>> entries;
    std::uniform_int_distribution<Int> row(1, std::max<Int>(1, static_cast<Int>(n) / 4)), col(1, 9);
    for (std::size_t k = 0; k < n; ++k) entries.emplace_back(row(rng), col(rng));
    auto expected = entries;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted_by_library(entries), expected) << n << " entries";
  }
}

TEST(Sparsity, SortHandlesOrderedReversedAndConstantLists) {
  for (std::size_t n : {11u, 12u, 300u}) {
    std::vector<std::pair<Int, Int>> up, down, same(n, {3, 3});
    for (std::size_t k = 0; k < n; ++k) {
      up.emplace_back(static_cast<Int>(k / 3), static_cast<Int>(k % 3));
      down.emplace_back(static_cast<Int>(n - k), 1);
    }
    auto expected_down = down;
    std::sort(expected_down.begin(), expected_down.end());
    EXPECT_EQ(sorted_by_library(up), up);
    EXPECT_EQ(sorted_by_library(down), expected_down);
    EXPECT_EQ(sorted_by_library(same), same);
  }
}

class SparsityOutput : public HostFixture {};

TEST(Sparsity, NextNonzeroAppends) {
  std::vector<Int> rows(3, 0), cols(3, 0);
  Int count = 0;
  const Int d = 0;
  for (auto [r, c] : {std::pair<Int, Int>{2, 5}, {1, 7}})
    KAV_NEXT_NZ(&d, &d, &d, &d, &r, &count, rows.data(), cols.data(), &c);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(rows, (std::vector<Int>{2, 1, 0}));
  EXPECT_EQ(cols, (std::vector<Int>{5, 7, 0}));
}

TEST_F(SparsityOutput, CoordinateListOverflowIsSeenByTheNonzeroCheck) {
  std::vector<Int> rows(3, 0), cols(3, 0);
  Int count = 0;
  qrorb::sparsity::CoordinateList list(rows, cols, count);
  EXPECT_TRUE(list.append(1, 1));
  EXPECT_TRUE(list.append(1, 2));
  EXPECT_TRUE(list.append(2, 2));
  EXPECT_FALSE(list.append(3, 1));  // past the capacity: nothing written
  EXPECT_EQ(count, 3);
  EXPECT_EQ(list.emitted(), 4);
  EXPECT_TRUE(list.overflowed());
  // The model promised 3 nonzeros and emitted 4: the mode 2 check reports it.
  const Int mode = 2, promised = 3, emitted = list.emitted(), unit = kMessageUnit, unused = 0;
  Int errors = 0;
  KAV_NZCHK("TOY", &mode, &promised, &emitted, &unused, &unit, &errors, 3);
  EXPECT_EQ(errors, 1);
  EXPECT_NE(messages().find("Nonzeros =       3 should be       4"), std::string::npos);
}

using CheckFn = void (*)(const char*, const qr_int*, const qr_int*, const qr_int*, const qr_int*, const qr_int*,
                         qr_int*, qr_len);

// Box lines as written: every non-empty line from column 6.
std::string sparsity_box(std::vector<std::string> ls) {
  for (auto& l : ls)
    if (!l.empty()) l = "     " + l;
  return qrorb::test::lines(ls);
}

class CountChecks : public HostFixture {
 protected:
  Int errors = 0;
  std::string run(CheckFn fn, Int mode, Int a, Int b) {
    clear(kMessageUnit);
    errors = 0;
    const Int unit = kMessageUnit, unused = 0;
    const std::string name = "MIXER1          ";
    fn(name.data(), &mode, &a, &b, &unused, &unit, &errors, static_cast<qr_len>(name.size()));
    return messages();
  }
};

constexpr const char* kErr = "+---------------------- ERROR ---------------------+";
constexpr const char* kEnd = "+--------------------------------------------------+";

TEST_F(CountChecks, ConfiguredCountsAgainstTheHost) {
  EXPECT_TEXT(sparsity_box({"", kErr, "", "  The number of equations from the .CFG file      12",
                            "  does not equal the number of equations in the ",
                            "  MPD data      11 for model \"MIXER1\".", "", kEnd}),
              run(KAV_MEQNCHK, 1, 12, 11));
  EXPECT_EQ(errors, 1);
  EXPECT_TEXT(sparsity_box({"", kErr, "", "  The number of variables from the .CFG file       5",
                            "  does not equal the number of variables in the ",
                            "  MPD data       6 for model \"MIXER1\".", "", kEnd}),
              run(KAV_NVARCHK, 1, 5, 6));
  EXPECT_TEXT(sparsity_box({"", kErr, "", "  The number of nonzeros from the .CFG file (     40)",
                            "  is greater than the number of nonzeros from",
                            "  the MPD data (     30) for model \"MIXER1\".", "", kEnd}),
              run(KAV_NZCHK, 1, 40, 30));
}

TEST_F(CountChecks, CalculatedCounts) {
  struct Case {
    CheckFn fn;
    const char* noun;
    const char* label;
  };
  for (const auto& c : {Case{KAV_MEQNCHK, "Equation", "Equations"}, Case{KAV_NVARCHK, "Variable", "Variables"},
                        Case{KAV_NZCHK, "Nonzero", "Nonzeros"}}) {
    EXPECT_TEXT(sparsity_box({"", kErr, "  Processing model: \"MIXER1\"", "",
                              std::string("  ") + c.noun + " count does not match the calculated  ",
                              "  number: ", std::string("          ") + c.label + " =       7 should be       9", "",
                              "  Action : Contact Quillmark for assistance. ", "", kEnd}),
                run(c.fn, 2, 7, 9));
    EXPECT_EQ(errors, 1);
  }
}

TEST_F(CountChecks, SilentCases) {
  struct Case {
    CheckFn fn;
    Int mode, a, b;
  };
  const Case cases[] = {
      {KAV_MEQNCHK, 1, 4, 4}, {KAV_MEQNCHK, 3, 4, 5}, {KAV_NVARCHK, 0, 4, 5},
      {KAV_NVARCHK, 2, 8, 8}, {KAV_NZCHK, 1, 40, -1}, {KAV_NZCHK, 1, 40, 50},
      {KAV_NZCHK, 1, 40, 40}, {KAV_NZCHK, 2, 3, 3},   {KAV_NZCHK, 3, 1, 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(c.fn, c.mode, c.a, c.b), "") << "mode " << c.mode << " A " << c.a << " B " << c.b;
    EXPECT_EQ(errors, 0);
  }
}

struct Layout {
  std::vector<Int> a1 = std::vector<Int>(4), a2 = std::vector<Int>(10), a3 = std::vector<Int>(10);
  Int spare1 = 0, spare2 = 0, spare3 = 0, errors = 0;
};

Layout mdlptr(Int mode, Int nc, Int n, Int s, Int avail1, Int avail2, Int avail3) {
  Layout l;
  const Int unused = 0, unit = kMessageUnit;
  KAV_MDLPTR(&mode, &nc, &n, &s, l.a1.data(), l.a2.data(), l.a3.data(), &avail1, &avail2, &avail3, &l.spare1,
             &l.spare2, &l.spare3, &unused, &unit, &l.errors);
  return l;
}

TEST_F(SparsityOutput, ModelWorkArrayLayout) {
  const auto l = mdlptr(1, 2, 5, 3, 9, 32, 335);
  EXPECT_EQ(l.a1, (std::vector<Int>{1, 3, 5, 7}));
  EXPECT_EQ(l.a2, (std::vector<Int>{1, 3, 5, 2, 8, 12, 14, 12, 26, 29}));
  EXPECT_EQ(l.a3, (std::vector<Int>{1, 61, 191, 321, 323, 325, 327, 329, 331, 333}));
  EXPECT_EQ(l.spare1, 0);
  EXPECT_EQ(l.spare2, 0);
  EXPECT_EQ(l.spare3, 0);
  EXPECT_EQ(l.errors, 0);
  EXPECT_EQ(messages(), "");

  const auto other = mdlptr(2, 2, 5, 3, 9, 2, 335);
  EXPECT_EQ(other.a2, (std::vector<Int>{1, 3, 5, 2, 2, 2, 2, 12, 2, 2}));
  EXPECT_EQ(other.spare2, 0);
}

TEST_F(SparsityOutput, ShortWorkArraysAreReported) {
  const auto l = mdlptr(1, 2, 5, 3, 8, 31, 335);  // arrays 1 and 2 one word short
  EXPECT_EQ(l.spare1, -1);
  EXPECT_EQ(l.spare2, -1);
  EXPECT_EQ(l.errors, 2);
  const std::vector<std::string> head = {"", kErr, "", "  Error due to insufficient workspace for the model.",
                                         "  Use KAVSIZE to increase the maximum number of "};
  auto with = [&](const char* last) {
    auto v = head;
    v.insert(v.end(), {last, "", kEnd});
    return v;
  };
  EXPECT_TEXT(sparsity_box(with("  variables. ")) + sparsity_box(with("  nonzeros. ")), messages());

  clear(kMessageUnit);
  const auto three = mdlptr(1, 2, 5, 3, 9, 32, 334);  // array 3 short: the variables box
  EXPECT_EQ(three.errors, 1);
  EXPECT_TEXT(sparsity_box(with("  variables. ")), messages());
}

// Fixed-length descriptor tables.
std::string table(const std::vector<std::string>& names, std::size_t len) {
  std::string t;
  for (const auto& n : names) t += qrorb::test::padded(n, len);
  return t;
}

TEST_F(SparsityOutput, SparsityReport) {
  const Int unit = kMessageUnit, nvar = 3, neq = 2, count = 3;
  const std::vector<Int> rows = {1, 1, 2}, cols = {1, 3, 2};
  const std::string vars = table({"Flow", "Temperature", "Pressure"}, 12);
  const std::string eqs = table({"Mass balance", "Energy balance"}, 20);
  const qr_logical yes = -1;
  KAV_SPRRPT(&unit, &nvar, &neq, &count, rows.data(), cols.data(), &yes, vars.data(), eqs.data(), 12, 20);
  const std::string eq_line1 = " Equation      1  " + qrorb::test::padded("Mass balance", 41) + "     2 variables";
  const std::string eq_line2 = " Equation      2  " + qrorb::test::padded("Energy balance", 41) + "     1 variables";
  EXPECT_TEXT(qrorb::test::lines({"  Sparsity Report -",
                                  "",
                                  "  Number of VARIABLES             3",
                                  "  Number of EQUATIONS             2",
                                  "  Number of NONZEROS              3",
                                  "",
                                  eq_line1,
                                  std::string(80, '='),
                                  "",
                                  "      1  " + qrorb::test::padded("Flow", 32) + "     3  Pressure    ",
                                  "",
                                  eq_line2,
                                  std::string(80, '='),
                                  "",
                                  "      2  Temperature ",
                                  "",
                                  " Sparsity Pattern Arranged by Non-Zero",
                                  "",
                                  " NZ =      1 ROW =     1 COL =     1 Flow        ",
                                  " NZ =      2 ROW =     1 COL =     3 Pressure    ",
                                  "",
                                  " NZ =      3 ROW =     2 COL =     2 Temperature ",
                                  ""}),
              messages());
}

TEST_F(SparsityOutput, SparsityReportOfAnEmptyList) {
  const Int unit = kMessageUnit, nvar = 0, neq = 0, count = 0;
  const qr_logical no = 0, yes = -1;
  KAV_SPRRPT(&unit, &nvar, &neq, &count, nullptr, nullptr, &no, "", "", 0, 0);
  const std::vector<std::string> counts = {"  Sparsity Report -", "", "  Number of VARIABLES             0",
                                           "  Number of EQUATIONS             0",
                                           "  Number of NONZEROS              0"};
  EXPECT_TEXT(qrorb::test::lines(counts), messages());
  clear(kMessageUnit);
  KAV_SPRRPT(&unit, &nvar, &neq, &count, nullptr, nullptr, &yes, "", "", 0, 0);
  auto with_heading = counts;
  with_heading.insert(with_heading.end(), {"", " Sparsity Pattern Arranged by Non-Zero", ""});
  EXPECT_TEXT(qrorb::test::lines(with_heading), messages());
}

TEST_F(SparsityOutput, SparsityReportShowsColumnsOutsideTheVariablesWithBlankDescriptors) {
  const Int unit = kMessageUnit, nvar = 1, neq = 1, count = 1;
  const std::vector<Int> rows = {1}, cols = {9};
  const std::string vars = table({"Flow"}, 4), eqs = table({"E"}, 1);
  const qr_logical yes = -1;
  KAV_SPRRPT(&unit, &nvar, &neq, &count, rows.data(), cols.data(), &yes, vars.data(), eqs.data(), 4, 1);
  EXPECT_NE(messages().find(" NZ =      1 ROW =     1 COL =     9     \n"), std::string::npos);
}

TEST_F(SparsityOutput, SparsityProfilerKeepsTwoNonzerosAndCountsAll) {
  const qr_logical yes = -1, no = 0;
  const Int general = 1, eq1 = 1;
  for (Int var : {4, 2, 7}) KAV_SPRDATA(&yes, &no, &general, &no, &eq1, &var);
  const Int unused = 0, unit = kMessageUnit;
  const std::vector<Int> columns = {4, 2};
  const std::string vars = table({"v1", "v2", "v3", "Level"}, 10);
  const std::string eqs = table({"Holdup"}, 10);
  KAV_SPRPROF(&unused, columns.data(), vars.data(), eqs.data(), &unit, 10, 10);
  const std::string pad(11, ' ');
  const std::string eqb = "+--------+-----------------------------------------+-------+-----------+-------+";
  const std::string nzb = " +-----+-----------------------------+--------+---------+-----------+----------+";
  EXPECT_TEXT(qrorb::test::lines(
                  {"",
                   pad + "+" + std::string(54, '=') + "+",
                   pad + "|  - [KAV] SPARSITY PATTERN PROFILER UTILITY REPORT -  |",
                   pad + "+" + std::string(54, '=') + "+",
                   "",
                   "",
                   eqb,
                   "| Eqn    | Descriptor                              | N Var |   Type    | Class |",
                   eqb,
                   "|      1 | " + qrorb::test::padded("Holdup", 40) + "|     2 |   LINEAR  | GENRL |",
                   eqb,
                   nzb,
                   " | Var | Descriptor                  | Colidx | NonZero | Entry typ | Jac Type |",
                   nzb,
                   " |    1| " + qrorb::test::padded("Level", 28) + "|      4 |       1 | NONLINEAR | ANALYTIC |",
                   nzb,
                   " |    2| " + qrorb::test::padded("v2", 28) + "|      2 |       2 | NONLINEAR | ANALYTIC |",
                   nzb,
                   "",
                   "",
                   "+==========================+",
                   "| MODEL SUMMARY STATISTICS |",
                   "+==========================+",
                   "",
                   "+" + std::string(64, '=') + "+",
                   "| EQUATIONS -" + std::string(52, ' ') + "|",
                   "+=========+==========+===========+===========+=========+=========+",
                   "|  TOTAL  |  LINEAR  | NONLINEAR |  GENERAL  | SINGLET | DOUBLET |",
                   "+=========+==========+===========+===========+=========+=========+",
                   "|       1 |        1 |         0 |         1 |       0 |       0 |",
                   "+=========+==========+===========+===========+=========+=========+",
                   "",
                   "+=================+",
                   "| VARIABLES -     |",
                   "+=================+",
                   "|      TOTAL      |",
                   "+=================+",
                   "|               4 |",
                   "+=================+",
                   "",
                   "+" + std::string(57, '=') + "+",
                   "| NONZEROS -" + std::string(46, ' ') + "|",
                   "+=========+==========+===========+============+===========+",
                   "|  TOTAL  |  LINEAR  | NONLINEAR | ANALYTICAL | NUMERICAL |",
                   "+=========+==========+===========+============+===========+",
                   "|       3 |        0 |         2 |          2 |         0 |",
                   "+=========+==========+===========+============+===========+",
                   ""}),
              messages());
}

TEST(Sparsity, ProfilerIgnoresEquationNumbersOutsideItsTable) {
  // Equation numbers 0, -3 and 5 have no table slot: counted as nonzeros, nothing else recorded.
  const qr_logical no = 0;
  const Int cls = 2, var = 1;
  for (Int eq : {0, -3}) KAV_SPRDATA(&no, &no, &cls, &no, &eq, &var);
  qrorb::host::bind_buffer(7);
  const Int unused = 0, unit = 7, columns[2] = {1, 1};
  KAV_SPRPROF(&unused, columns, "v", "e", &unit, 1, 1);
  const std::string text = qrorb::host::captured(7);
  EXPECT_EQ(text.find("| Eqn "), std::string::npos);
  EXPECT_NE(text.find("|       2 |        0 |         0 |          0 |         0 |"), std::string::npos);
}

}  // namespace
