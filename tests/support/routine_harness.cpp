/*
 * Checks a routine from outside at each state of a data file. routine_cases turns the file's lines
 * into test cases, and each test builds its model afresh from the case's factory, asks for its
 * sizes and drives its entry points. Sizes come first because they set the length of the arrays,
 * and a state of another length ends the test. For the Jacobian, pattern_of, host_pattern and
 * checker_model put the model in the form the shared checker takes, with equations and variables
 * counted from 1.
 */
#include "support/routine_harness.h"
#include "support/twin_checks.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "framework/jacobian_passes.h"
#include "qrorb/host_components.hpp"
#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/optionsets.h"
#include "qrorb/startup.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {
constexpr double kSentinelValue = -7.125e101;
}  // namespace
namespace {

using Int = std::int64_t;

// Negative, so it can't be mistaken for a row or column number, which start at 1.
constexpr Int kSentinel = -424242;
constexpr Int kColOffset = 5;  // the model's variables sit after five of the host's

struct Sizes {
  Int nvar = 0, neq = 0, nnz = 0;
};

Sizes sizes_of(const RoutineModel& m) {
  Sizes s;
  m.sizes(s.nvar, s.neq, s.nnz);
  return s;
}

// The pattern as a coordinate list; dense when the model has none.
std::vector<std::pair<Int, Int>> pattern_of(const RoutineModel& m, const Sizes& s) {
  std::vector<std::pair<Int, Int>> entries;
  if (!m.pattern) {
    for (Int i = 1; i <= s.neq; ++i)
      for (Int v = 1; v <= s.nvar; ++v) entries.emplace_back(i, v);
    return entries;
  }
  // The arrays have exactly nnz places, so the model must write no more entries than it promised;
  // SizesAndPattern tests that with room to spare.
  std::vector<Int> rows(static_cast<std::size_t>(s.nnz), 0), cols(rows.size(), 0);
  Int count = 0;
  m.pattern(rows.data(), cols.data(), count);
  // Where the model writes fewer entries than promised, the zeros left at the end are dropped: a
  // row 0 would index before the first row in host_pattern.
  for (std::size_t k = 0; k < rows.size() && static_cast<Int>(k) < count; ++k) entries.emplace_back(rows[k], cols[k]);
  return entries;
}

// The host's layout of a pattern (entries by row) with the given direction map.
JacobianPattern host_pattern(const std::vector<std::pair<Int, Int>>& entries, const Sizes& s, std::vector<Int> map,
                             Int ndir) {
  std::vector<std::vector<Int>> by_row(static_cast<std::size_t>(s.neq));
  // Rows become 0-based places here, while the columns stay 1-based.
  for (const auto& [i, v] : entries) by_row[static_cast<std::size_t>(i - 1)].push_back(v);
  return JacobianPattern::from_rows(by_row, std::move(map), ndir, kColOffset);
}

// The model for the Jacobian checker: its own JAC, or the shared pass protocol over its twin.
JacobianModel checker_model(const RoutineModel& m, const Sizes& s) {
  JacobianModel jm;
  jm.nvar = s.nvar;
  jm.nrows = s.neq;
  // The model is captured by value, so the checker can call these functions after the caller's m
  // is gone.
  jm.residual = [m](const std::vector<double>& x, std::vector<double>& f, Int& e) {
    m.residuals(x.data(), f.data(), e);
  };
  jm.jacobian = [m](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                    const JacobianPattern& p, std::vector<double>& work, Int& e) {
    const Int work_len = static_cast<Int>(work.size());
    // A routine's own JAC goes first; the passes below stand in only where the model has none.
    if (m.jacobian) return m.jacobian(x.data(), f.data(), values.data(), p, work.data(), work_len, e);
    const Int nvar = static_cast<Int>(x.size()), nrows = static_cast<Int>(f.size()), unit = kMessageUnit;
    const Int gen_opt[40] = {};
    const auto call = jac::standard_call(m.name.data(), static_cast<Int>(m.name.size()), &nvar, &nrows, x.data(),
                                         f.data(), values.data(), p.row_starts.data(), p.columns.data(), &p.ndir,
                                         p.dir_map.data(), &p.col_offset, work.data(), &work_len, gen_opt, &unit, &e);
    // Each pass runs the twin at the same x on pass.width directions, with one leading dimension
    // for the seeds and the residuals' derivatives.
    jac::run_passes(call, [&](const jac::Pass& pass) {
      m.twin(pass.width, x.data(), pass.seed, pass.ld, f.data(), pass.residuals, pass.ld, e);
    });
  };
  return jm;
}

}  // namespace

std::vector<RoutineCase> routine_cases(const std::function<RoutineModel()>& model, const std::string& states_file) {
  std::vector<RoutineCase> cases;
  std::ifstream in(std::string(QRORB_TEST_DATA_DIR) + "/" + states_file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    RoutineCase c;
    if (!(words >> c.label) || c.label[0] == '#') continue;
    // Reading stops at the first word that is no number, so a slip in the middle of a line gives a
    // short state, which the tests' length checks refuse.
    for (double v; words >> v;) c.x.push_back(v);
    c.model = model;
    cases.push_back(std::move(c));
  }
  // A file that can't be opened ends here too, as its first getline fails. Without this case the
  // suite would have no tests and, being allowed to stay uninstantiated, would pass in silence.
  if (cases.empty()) cases.push_back({"no_states_in_" + states_file, model, {}});  // fails in every check
  return cases;
}

void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.label; }

// gtest takes only letters, digits and underscores in a test name, so "low-T" becomes "low_T".
// Labels of one model must still differ after that, as gtest refuses duplicate names. The factory
// is called here while tests are being registered, before a fixture's set-up has run, so it must
// not need the host.
std::string routine_case_name(const ::testing::TestParamInfo<RoutineCase>& info) {
  std::string name = info.param.model().name + "_" + info.param.label;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// Lets a test program link this suite without a routine joining it; gtest would otherwise report
// that as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RoutineHarness);

TEST_P(RoutineHarness, SizesAndPattern) {
  const RoutineModel m = GetParam().model();
  const Sizes s = sizes_of(m);
  ASSERT_EQ(static_cast<Int>(GetParam().x.size()), s.nvar) << "the state must give one value per variable";
  ASSERT_GE(s.neq, 0);
  ASSERT_GE(s.nnz, 0);
  if (!m.pattern) return;
  // Eight places beyond the promise keep their sentinel unless the model writes too much.
  const std::size_t room = static_cast<std::size_t>(s.nnz) + 8;
  std::vector<Int> rows(room, kSentinel), cols(room, kSentinel);
  Int count = kSentinel;
  m.pattern(rows.data(), cols.data(), count);
  EXPECT_EQ(count, s.nnz) << "entries written against nonzeros promised by NMZ";
  for (std::size_t k = static_cast<std::size_t>(s.nnz); k < room; ++k) {
    EXPECT_EQ(rows[k], kSentinel) << "row written past the promised count at entry " << k + 1;
    EXPECT_EQ(cols[k], kSentinel) << "column written past the promised count at entry " << k + 1;
  }
  std::set<std::pair<Int, Int>> seen;
  for (std::size_t k = 0; k < static_cast<std::size_t>(std::min(count, s.nnz)); ++k) {
    EXPECT_TRUE(rows[k] >= 1 && rows[k] <= s.neq && cols[k] >= 1 && cols[k] <= s.nvar)
        << "entry " << k + 1 << " (" << rows[k] << ", " << cols[k] << ") outside equations x variables";
    EXPECT_TRUE(seen.insert({rows[k], cols[k]}).second) << "entry (" << rows[k] << ", " << cols[k] << ") twice";
  }
}

TEST_P(RoutineHarness, ResidualsWriteEveryRowAndNothingMore) {
  const RoutineModel m = GetParam().model();
  const Sizes s = sizes_of(m);
  ASSERT_EQ(static_cast<Int>(GetParam().x.size()), s.nvar);
  // A row RES skips stays NaN, and so does one it computes as NaN: both fail below. The extra last
  // place holds a plain number, compared exactly.
  std::vector<double> f(static_cast<std::size_t>(s.neq) + 1, std::nan(""));
  f.back() = kSentinelValue;
  Int errors = 0;
  m.residuals(GetParam().x.data(), f.data(), errors);
  EXPECT_EQ(errors, 0) << "RES counted errors at the state";
  for (std::size_t i = 0; i + 1 < f.size(); ++i) EXPECT_FALSE(std::isnan(f[i])) << "row " << i + 1 << " not written";
  EXPECT_EQ(f.back(), kSentinelValue) << "RES wrote past its rows";
}

TEST_P(RoutineHarness, JacobianAgainstDifferences) {
  const RoutineModel m = GetParam().model();
  const Sizes s = sizes_of(m);
  ASSERT_EQ(static_cast<Int>(GetParam().x.size()), s.nvar);
  const auto entries = pattern_of(m, s);
  const JacobianModel jm = checker_model(m, s);
  // The work space one direction takes: its seed over the variables, its residual derivatives and
  // the twin's other active arrays.
  const Int stride = s.nvar + s.neq + m.other_active;

  // The host's coloured direction map.
  std::vector<Int> rows, cols, colours(static_cast<std::size_t>(s.nvar), 0);
  for (const auto& [i, v] : entries) {
    rows.push_back(i);
    cols.push_back(v);
  }
  // Columns that share no row can share a direction: with nonzeros only at (1,1) and (2,2), one
  // direction serves both variables. A dense pattern gives each variable its own.
  const Int ncolours = host::colour_columns(s.nvar, rows, cols, colours);
  CheckOptions coloured;
  coloured.other_active = m.other_active;
  coloured.rel_step = m.difference_step;
  coloured.rtol = m.rtol;
  EXPECT_TRUE(jacobian_matches(jm, host_pattern(entries, s, colours, ncolours), GetParam().x, coloured))
      << "with the coloured map (" << ncolours << " directions)";

  std::vector<Int> each(static_cast<std::size_t>(s.nvar));
  for (Int v = 1; v <= s.nvar; ++v) each[static_cast<std::size_t>(v - 1)] = v;
  const auto own = host_pattern(entries, s, each, s.nvar);
  EXPECT_TRUE(jacobian_matches(jm, own, GetParam().x, coloured)) << "with one direction per variable";
  if (s.nvar >= 2) {
    CheckOptions narrow = coloured;
    // For 7 variables, (7 + 1) / 2 - 1 = 3 directions fit, so the 7 need at least three passes.
    // For 2 or 3 variables the result is held at one direction, since no pass could run on none.
    narrow.work_len = stride * ((s.nvar + 1) / 2 > 1 ? (s.nvar + 1) / 2 - 1 : 1);  // room for fewer than half
    EXPECT_TRUE(jacobian_matches(jm, own, GetParam().x, narrow)) << "with a work space that forces several passes";
  }
  EXPECT_EQ(messages(), "");
}

TEST_P(RoutineHarness, TwinAgainstBaseAndDifferences) {
  const RoutineModel m = GetParam().model();
  const Sizes s = sizes_of(m);
  const auto& x = GetParam().x;
  ASSERT_EQ(static_cast<Int>(x.size()), s.nvar);
  const auto nvar = static_cast<std::size_t>(s.nvar), neq = static_cast<std::size_t>(s.neq);
  std::vector<double> f0(neq, std::nan(""));
  Int errors = 0;
  // The base values and their error count are what the twin is compared with, so RES runs first,
  // at the unperturbed state.
  m.residuals(x.data(), f0.data(), errors);
  const Differences fd = central_differences([&](const std::vector<double>& xx, std::vector<double>& f,
                                                 Int& e) { m.residuals(xx.data(), f.data(), e); },
                                             x, neq, m.difference_step);
  for (const auto& e : fd.errors) ADD_FAILURE() << e;
  expect_twin_matches_differences(
      [&](Int g_p, const double* g_x, Int ld, double* f, double* g_f) {
        Int e = 0;
        m.twin(g_p, x.data(), g_x, ld, f, g_f, ld, e);
        return e;
      },
      nvar, f0, errors, fd, 1e-8, m.rtol);
}

TEST_P(RoutineHarness, TwinStopsAbove100DirectionsAndWritesNothing) {
  const RoutineModel m = GetParam().model();
  const Sizes s = sizes_of(m);
  const auto& x = GetParam().x;
  ASSERT_EQ(static_cast<Int>(x.size()), s.nvar);
  // The error count starts at 0 in each call, so the helper sees only what this call of the twin
  // counted.
  expect_twin_stops_above_100_directions(
      [&](Int g_p, const double* g_x, Int ld, double* f, double* g_f) {
        Int e = 0;
        m.twin(g_p, x.data(), g_x, ld, f, g_f, ld, e);
        return e;
      },
      x.size(), static_cast<std::size_t>(s.neq));
}

}  // namespace qrorb::test
