// Pass services and the shared JAC protocol: pass counts and widths, first fit, the boxes,
// directions outside the window, empty rows and a twin error part-way through.
#include "framework/jacobian_passes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qrorb/jacobian.h"
#include "qrorb/option_words.h"
#include "support/golden.h"
#include "support/host_fixture.h"

namespace {

using qrorb::jac::Int;
using qrorb::jac::JacobianCall;
using qrorb::jac::Pass;
using qrorb::test::HostFixture;
using qrorb::test::kMessageUnit;

TEST(JacobianPasses, MaxGroupIsTheTwinLimit) { EXPECT_EQ(KAV_MAXGROUP(), 100); }

TEST(JacobianPasses, PassCountAndWidths) {
  struct Case {
    Int n;
    Int passes;
    std::vector<Int> widths;
  };
  const Case cases[] = {{100, 1, {100}}, {101, 2, {51, 50}}, {200, 2, {100, 100}}, {250, 3, {84, 84, 82}},
                        {1, 1, {1}},     {7, 1, {7}},        {0, 1, {0}}};
  for (const auto& c : cases) {
    const Int k = KAV_JACNPASS(&c.n) + 1;
    EXPECT_EQ(k, c.passes) << "N = " << c.n;
    // KAV_JACSEED primed as an entry point does: offset -w, width w.
    Int w = KAV_JACPSIZE(&c.n, &k), offset = -w, bound = 0;
    const Int nvar = 0, base = 1, first = 1, len = 0;
    double work[1] = {0.0};
    std::vector<Int> widths;
    for (Int j = 1; j <= k; ++j) {
      KAV_JACSEED(&w, &offset, &bound, &k, &nvar, work, nullptr, &base, &w, &j, &first, &len, &c.n);
      widths.push_back(w);
      EXPECT_EQ(bound, j == k ? c.n + 1 : offset + w + 1);
    }
    EXPECT_EQ(widths, c.widths) << "N = " << c.n;
  }
}

// A recording stand-in for a model: S = nvar + M + other lengths; each pass's twin call is logged.
struct Recorder {
  std::vector<Int> widths;
  std::vector<Int> lds;
  std::vector<std::ptrdiff_t> fixed_at;  // offset of the fixed words in the work array
};

class JacobianProtocol : public HostFixture {
 protected:
  std::vector<Int> gen_opt = std::vector<Int>(40, 0);
  Int errors = 0;

  // Runs the protocol with nvar variables, m rows, no pattern entries, and returns the twin widths.
  // Without count_errors the entry point passes no error counter.
  Recorder run(Int nvar, Int m, Int ndir, Int work_len, std::vector<Int> others = {}, bool count_errors = true,
               qrorb::jac::InformationAdvice advice = qrorb::jac::InformationAdvice::with, Int fixed = 0) {
    std::vector<Int> map(static_cast<std::size_t>(nvar));
    for (Int v = 1; v <= nvar; ++v) map[static_cast<std::size_t>(v - 1)] = (v - 1) % (ndir > 0 ? ndir : 1) + 1;
    std::vector<Int> ia(static_cast<std::size_t>(m + 1), 1);
    std::vector<double> work(static_cast<std::size_t>(work_len > 0 ? work_len : 1), 0.0);
    std::vector<double> x(static_cast<std::size_t>(nvar), 0.0), f(static_cast<std::size_t>(m), 0.0);
    const Int col_offset = 0, unit = kMessageUnit;
    const char name[] = "COLUMN1         ";
    auto call = qrorb::jac::standard_call(name, 16, &nvar, &m, x.data(), f.data(), nullptr, ia.data(), nullptr, &ndir,
                                          map.data(), &col_offset, work.data(), &work_len, gen_opt.data(), &unit,
                                          count_errors ? &errors : nullptr, others, advice);
    call.fixed_words = fixed;
    Recorder rec;
    qrorb::jac::run_passes(call, [&](const Pass& p) {
      rec.widths.push_back(p.width);
      rec.lds.push_back(p.ld);
      rec.fixed_at.push_back(p.fixed - work.data());
    });
    return rec;
  }

  // A call of model "M" on the caller's arrays (no values or columns when they are empty or
  // null), its work space the whole of `work`, errors counted in `errors`.
  JacobianCall small_call(Int nvar, Int m, Int n, const Int* map, const Int* ia, const Int* ja,
                          std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                          std::vector<double>& work) {
    JacobianCall call;
    call.model = "M";
    call.nvar = nvar;
    call.nrows = m;
    call.x = x.data();
    call.f = f.data();
    call.values = values.empty() ? nullptr : values.data();
    call.row_starts = ia;
    call.columns = ja;
    call.ndir = n;
    call.dir_map = map;
    call.work = work.data();
    call.work_len = static_cast<Int>(work.size());
    call.unit = kMessageUnit;
    call.errors = &errors;
    return call;
  }
};

// The three size lines of both boxes, as text from column 1 (indented by box()).
std::vector<std::string> sizes(Int available, Int minimum, Int optimum) {
  auto i10 = [](Int v) {
    std::string s = std::to_string(v);
    return std::string(10 - s.size(), ' ') + s;
  };
  return {"          Available: " + i10(available), "            Minimum: " + i10(minimum),
          "            Optimum: " + i10(optimum)};
}

// Lines as a box writes them: each non-empty line from column 6.
std::string box(std::vector<std::string> ls) {
  for (auto& l : ls)
    if (!l.empty()) l = "     " + l;
  return qrorb::test::lines(ls);
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(JacobianProtocol, FullWidthFitsWithoutInformationWhateverTheSettings) {
  gen_opt[GEN_OPT_TRACE_LEVEL] = 10;
  qrorb::host::set_int("ITER", 1);
  // S = 150 + 80 + 20 = 250; N = 250 needs three passes of 84 even with room for everything.
  const auto rec = run(150, 80, 250, 84 * 250, {20});
  EXPECT_EQ(rec.widths, (std::vector<Int>{84, 84, 82}));
  EXPECT_EQ(rec.lds, (std::vector<Int>{84, 84, 84}));
  EXPECT_EQ(messages(), "");
  EXPECT_EQ(errors, 0);
}

TEST_F(JacobianProtocol, FirstFitTakesTheFirstWidthThatFitsAndInformsWhenAllowed) {
  gen_opt[GEN_OPT_TRACE_LEVEL] = 1;
  qrorb::host::set_int("ITER", 1);
  const Int s = 250;                                // 150 variables + 100 rows
  const auto rec = run(150, 100, 250, 63 * s - 1);  // room for 50 per pass, not for 63
  EXPECT_EQ(rec.widths, (std::vector<Int>{50, 50, 50, 50, 50}));
  EXPECT_EQ(errors, 0);
  const auto expected = concat(concat({"", "+------------------ INFORMATION -------------------+",
                                       " In model \"COLUMN1\".", "", "  5 calls are required to calculate analytical",
                                       " derivatives because of limited work space."},
                                      sizes(63 * s - 1, 50 * s, 84 * s)),
                               {"", " Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
                                " in KAV.INI or <Model|Plant>.PPD and run KAVBLD.", "",
                                "+--------------------------------------------------+", ""});
  EXPECT_TEXT(box(expected), messages());
}

TEST_F(JacobianProtocol, InformationWithoutAdviceWhenTheModelAsksSo) {
  gen_opt[GEN_OPT_TRACE_LEVEL] = 1;
  qrorb::host::set_int("ITER", 1);
  const Int s = 250;
  run(150, 100, 250, 63 * s - 1, {}, true, qrorb::jac::InformationAdvice::without);
  const auto expected = concat(concat({"", "+------------------ INFORMATION -------------------+",
                                       " In model \"COLUMN1\".", "", "  5 calls are required to calculate analytical",
                                       " derivatives because of limited work space."},
                                      sizes(63 * s - 1, 50 * s, 84 * s)),
                               {"", "+--------------------------------------------------+", ""});
  EXPECT_TEXT(box(expected), messages());
  // The error box keeps its advice.
  clear(kMessageUnit);
  run(150, 100, 250, 10, {}, true, qrorb::jac::InformationAdvice::without);
  EXPECT_NE(messages().find(" Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter"), std::string::npos);
}

TEST_F(JacobianProtocol, PassCountAbove99FillsItsFieldWithAsterisks) {
  gen_opt[GEN_OPT_TRACE_LEVEL] = 10;
  qrorb::host::set_int("ITER", 1);
  const auto rec = run(1, 1, 250, 2);  // S = 2: one direction per pass
  EXPECT_EQ(rec.widths.size(), 250u);
  EXPECT_NE(messages().find("\n      ** calls are required to calculate analytical\n"), std::string::npos);
}

TEST_F(JacobianProtocol, InformationNeedsTraceLevelAndIterSetting) {
  struct Case {
    Int trace;
    Int iter;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{1, 2}}) {
    gen_opt[GEN_OPT_TRACE_LEVEL] = c.trace;
    qrorb::host::set_int("ITER", c.iter);
    clear(kMessageUnit);
    const auto rec = run(150, 100, 250, 63 * 250 - 1);
    EXPECT_EQ(rec.widths.size(), 5u);
    EXPECT_EQ(messages(), "") << "trace " << c.trace << ", ITER " << c.iter;
  }
}

TEST_F(JacobianProtocol, TooSmallWorkSpaceCountsOneErrorAndCallsNoTwin) {
  const Int s = 7 + 3 + 2;
  const auto rec = run(7, 3, 5, s - 1, {2});
  EXPECT_TRUE(rec.widths.empty());
  EXPECT_EQ(errors, 1);
  const auto expected = concat(concat({"", "+---------------------- ERROR ---------------------+",
                                       " Error in model \"COLUMN1\".", "",
                                       " The analytical derivative workspace is too small."},
                                      sizes(s - 1, s, 5 * s)),
                               {"", " Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
                                " in KAV.INI or <Model|Plant>.PPD and run KAVBLD.", "",
                                "+--------------------------------------------------+"});
  EXPECT_TEXT(box(expected), messages());
}

// A need with a part that does not grow with the width: need(k) = k S + F. 100 directions fit
// one pass exactly at 100 S + F; 101 take two passes of 51 and 50 at 51 S + F, three one word
// short of it; the fixed words follow the residual derivatives, and the boxes count them.
TEST_F(JacobianProtocol, FixedWordsJoinEveryNeed) {
  const Int s = 7 + 3 + 2, fixed = 13;
  struct Case {
    Int ndir, work_len;
    std::vector<Int> widths;
  };
  for (const Case& c : {Case{100, 100 * s + fixed, {100}}, Case{101, 51 * s + fixed, {51, 50}},
                        Case{101, 51 * s + fixed - 1, {34, 34, 33}}}) {
    const auto rec = run(7, 3, c.ndir, c.work_len, {2}, true, qrorb::jac::InformationAdvice::with, fixed);
    EXPECT_EQ(rec.widths, c.widths) << c.ndir << " " << c.work_len;
    const Int ld = c.widths[0];
    EXPECT_EQ(rec.fixed_at[0], ld * s);
  }
  EXPECT_EQ(errors, 0);
  run(7, 3, 5, s + fixed - 1, {2}, true, qrorb::jac::InformationAdvice::with, fixed);
  EXPECT_EQ(errors, 1);
  EXPECT_NE(messages().find(box(sizes(s + fixed - 1, s + fixed, 5 * s + fixed))), std::string::npos);
}

TEST_F(JacobianProtocol, NoDirectionIsAnError) {
  const auto rec = run(4, 2, 0, 1000);
  EXPECT_TRUE(rec.widths.empty());
  EXPECT_EQ(errors, 1);
  EXPECT_NE(messages().find("The analytical derivative workspace is too small."), std::string::npos);
  EXPECT_NE(messages().find("Available:       1000"), std::string::npos);
}

// KAV_JACSEED and KAV_JACSCAT on a hand-laid work array: shared directions, a direction 0,
// a direction beyond N and an empty row.
TEST(JacobianPasses, SeedAndScatterFollowTheWindow) {
  const Int nvar = 4, n = 3, k = 2, ld = 2, nrows = 3;
  const Int map[4] = {1, 3, 0, 3};  // variables 2 and 4 share direction 3; variable 3 has none
  const Int seed_base = 3, first = 1, clear_len = ld * nvar, resid_base = seed_base + ld * nvar;
  std::vector<double> work(static_cast<std::size_t>(resid_base - 1 + ld * nrows), 9.0);
  Int w = KAV_JACPSIZE(&n, &k), offset = -w, bound = 0;
  EXPECT_EQ(w, 2);

  const Int ia[4] = {1, 3, 3, 6};  // row 2 has no entries
  const Int col_offset = 20;
  const Int ja[5] = {21, 23, 22, 23, 24};
  std::vector<double> values(5, -1.0);

  for (Int j = 1; j <= k; ++j) {
    KAV_JACSEED(&w, &offset, &bound, &k, &nvar, work.data(), map, &seed_base, &ld, &j, &first, &clear_len, &n);
    // The seed block holds a 1 exactly where a variable's direction is in the window.
    for (Int v = 1; v <= nvar; ++v)
      for (Int r = 1; r <= ld; ++r) {
        const Int d = map[v - 1];
        const double expect = (offset < d && d < bound && d - offset == r) ? 1.0 : 0.0;
        EXPECT_EQ(work[static_cast<std::size_t>(seed_base - 2 + r + ld * (v - 1))], expect)
            << "pass " << j << " variable " << v << " row " << r;
      }
    EXPECT_EQ(work[0], 0.0);  // cleared from the first position
    // A twin would write dF_i/d(direction offset + r) here: use 100 * i + direction.
    for (Int i = 1; i <= nrows; ++i)
      for (Int r = 1; r <= w; ++r)
        work[static_cast<std::size_t>(resid_base - 2 + r + ld * (i - 1))] = 100.0 * static_cast<double>(i) +
                                                                            static_cast<double>(offset + r);
    KAV_JACSCAT(&offset, &bound, &nrows, &resid_base, work.data(), map, &ld, ia, ja, &col_offset, values.data());
  }
  // Entries: row 1 (var 1 dir 1, var 3 none), row 3 (var 2 dir 3, var 3 none, var 4 dir 3).
  EXPECT_EQ(values, (std::vector<double>{101.0, -1.0, 303.0, -1.0, 303.0}));
}

// Clearing stops at the end of the seed block: with nothing after it the array is not overrun.
TEST(JacobianPasses, SeedClearsNoFurtherThanTheSeedBlock) {
  const Int nvar = 2, n = 2, k = 1, ld = 2, seed_base = 1, first = 1, clear_len = ld * nvar;
  const Int map[2] = {1, 2};
  std::vector<double> work(static_cast<std::size_t>(clear_len) + 1, 5.0);
  Int w = 2, offset = -2, bound = 0, j = 1;
  KAV_JACSEED(&w, &offset, &bound, &k, &nvar, work.data(), map, &seed_base, &ld, &j, &first, &clear_len, &n);
  EXPECT_EQ(work, (std::vector<double>{1.0, 0.0, 0.0, 1.0, 5.0}));
}

TEST_F(JacobianProtocol, TwinErrorOnPassTwoOfThreeStopsThere) {
  // 3 variables, 1 row with all three; 3 directions; work space for one direction per pass.
  const Int nvar = 3, m = 1, n = 3;
  const Int map[3] = {1, 2, 3};
  const Int ia[2] = {1, 4};
  const Int ja[3] = {1, 2, 3};
  std::vector<double> x(3, 0.0), f(1, 0.0), values(3, -1.0), work(4, 0.0);
  const JacobianCall call = small_call(nvar, m, n, map, ia, ja, x, f, values, work);
  std::vector<Int> passes;
  qrorb::jac::run_passes(call, [&](const Pass& p) {
    passes.push_back(p.number);
    p.residuals[0] = 10.0 * static_cast<double>(p.number);
    if (p.number == 2) ++errors;
  });
  EXPECT_EQ(passes, (std::vector<Int>{1, 2}));
  EXPECT_EQ(values, (std::vector<double>{10.0, -1.0, -1.0}));
  EXPECT_EQ(errors, 1);
}

// A twin that seeds itself from the direction map finds the seed block as the caller left it,
// the other active arrays' blocks cleared, and the directions before its pass in Pass::offset;
// otherwise the block holds the pass's unit seeds.
TEST_F(JacobianProtocol, TwinThatSeedsItselfFindsTheSeedBlockUntouched) {
  // 3 variables, 1 row, 3 directions; one other array of 2 words; room for one direction a pass.
  const Int nvar = 3, m = 1, n = 3, others[1] = {2};
  const Int map[3] = {2, 3, 1};
  const Int ia[2] = {1, 1};
  for (const bool own : {true, false}) {
    std::vector<double> x(3, 0.0), f(1, 0.0), no_values, work(6, 7.0);
    JacobianCall call = small_call(nvar, m, n, map, ia, nullptr, x, f, no_values, work);
    call.other_lengths = others;
    call.seeds_by_twin = own;
    std::vector<Int> offsets;
    std::vector<std::vector<double>> seeds, other;
    qrorb::jac::run_passes(call, [&](const Pass& p) {
      offsets.push_back(p.offset);
      seeds.emplace_back(p.seed, p.seed + nvar);
      other.emplace_back(p.other(0), p.other(0) + 2);
    });
    EXPECT_EQ(offsets, (std::vector<Int>{0, 1, 2})) << own;
    EXPECT_EQ(other, (std::vector<std::vector<double>>(3, {0.0, 0.0}))) << own;
    if (own)
      EXPECT_EQ(seeds, (std::vector<std::vector<double>>(3, {7.0, 7.0, 7.0})));
    else  // pass d seeds the variable of direction d
      EXPECT_EQ(seeds, (std::vector<std::vector<double>>{{0.0, 0.0, 1.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}}));
  }
  EXPECT_EQ(errors, 0);
}

// A twin that gathers its own rows: each row goes into the values as the twin hands it over
// (the entries of the pass's directions only), and the residual block, whatever it holds, is
// never gathered.
TEST_F(JacobianProtocol, TwinThatGathersItsRowsBypassesTheResidualBlock) {
  // 3 variables, 2 rows (row 1: variables 1 to 3, row 2: variable 2), 3 directions, one a pass.
  const Int nvar = 3, m = 2, n = 3;
  const Int map[3] = {3, 1, 2};
  const Int ia[3] = {1, 4, 5};
  const Int ja[4] = {1, 2, 3, 2};
  std::vector<double> x(3, 0.0), f(2, 0.0), values(4, -1.0), work(6, 0.0);
  JacobianCall call = small_call(nvar, m, n, map, ia, ja, x, f, values, work);
  call.gathers_by_twin = true;
  qrorb::jac::PassLoop loop(call);
  ASSERT_TRUE(loop.ok());
  ASSERT_EQ(loop.passes(), 3);
  for (Int j = 1; j <= loop.passes(); ++j) {
    const Pass& p = loop.begin(j);
    for (Int i = 0; i < m; ++i) p.residuals[i * p.ld] = 99.0;  // never to be gathered
    for (Int row = 1; row <= m; ++row) {
      const double d = 10.0 * static_cast<double>(row) + static_cast<double>(p.offset + 1);
      loop.gather_row(row, &d);
    }
    loop.finish();
  }
  // Row 1: variable 1 moves along direction 3, 2 along 1, 3 along 2; row 2: variable 2.
  EXPECT_EQ(values, (std::vector<double>{13.0, 11.0, 12.0, 21.0}));
  EXPECT_EQ(errors, 0);
}

// A twin that gathers its own rows and fails in a pass after writing some: abandon() gives the
// entries that pass gathered back what they held (an entry gathered twice too), and the passes
// before it keep theirs.
TEST_F(JacobianProtocol, AnAbandonedPassThatGatheredItsOwnRowsLeavesNoValue) {
  // 3 variables, 2 rows (row 1: variables 1 to 3, row 2: variable 2), 3 directions, one a pass.
  const Int nvar = 3, m = 2, n = 3;
  const Int map[3] = {3, 1, 2};
  const Int ia[3] = {1, 4, 5};
  const Int ja[4] = {1, 2, 3, 2};
  std::vector<double> x(3, 0.0), f(2, 0.0), values(4, -1.0), work(6, 0.0);
  JacobianCall call = small_call(nvar, m, n, map, ia, ja, x, f, values, work);
  call.gathers_by_twin = true;
  qrorb::jac::PassLoop loop(call);
  ASSERT_TRUE(loop.ok());
  for (Int j = 1; j <= 2; ++j) {
    loop.begin(j);
    for (Int row = 1; row <= m; ++row) {
      const double d = 10.0 * static_cast<double>(row) + static_cast<double>(j);
      loop.gather_row(row, &d);
      loop.gather_row(row, &d);
    }
    if (j == 2) {
      loop.abandon();
      break;
    }
    loop.finish();
  }
  // Pass 1 (direction 1: variable 2, in both rows) kept; pass 2 (direction 2: variable 3) none.
  EXPECT_EQ(values, (std::vector<double>{-1.0, 11.0, -1.0, 21.0}));
}

TEST_F(JacobianProtocol, WithoutAnErrorCounterATooSmallWorkSpaceIsStillReported) {
  const auto rec = run(3, 1, 3, 1, {}, false);
  EXPECT_TRUE(rec.widths.empty());
  EXPECT_NE(messages().find("The analytical derivative workspace is too small."), std::string::npos);
  EXPECT_EQ(errors, 0);
}

TEST_F(JacobianProtocol, ErrorCountCarriedInDoesNotStopThePasses) {
  errors = 3;  // left over from an earlier call of the host
  const auto rec = run(3, 1, 3, 5);
  EXPECT_EQ(rec.widths, (std::vector<Int>{1, 1, 1}));
  EXPECT_EQ(errors, 3);
}

}  // namespace
