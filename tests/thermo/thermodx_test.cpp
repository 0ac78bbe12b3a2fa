// KAV_THERMODX: pass plan, column layout on both paths, the work-space box and KAV_AWORK.
#include <algorithm>
#include <cmath>

#include "qrorb/kavlink.h"
#include "qrorb/option_words.h"
#include "support/golden.h"
#include "thermo/pass_plan.h"
#include "thermo/twin_check.h"

namespace qrorb::test {
namespace {

// The fixture loads three components and offers one fixed state, with dx() running KAV_THERMODX on
// it. A DX column has nc + 2 = 5 entries: three by composition, then one by temperature and one by
// pressure. The tests read the returned array by column offsets, so column c (from 0) starts at 5
// * c.
class ThermoDx : public ThermoFixture {
 protected:
  std::vector<qr_int> ids;
  const State s{{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 100.0, 200.0};
  // DDX and DOFF are the settings of the difference path; the zero-step test below overrides DOFF
  // after this has run.
  void SetUp() override {
    ThermoFixture::SetUp();
    ids = load({"METHANE", "PROPANE", "NPENTANE"});
    qrorb::host::set_real("DDX ", 1e-7);
    qrorb::host::set_real("DOFF", 1e-3);
  }
  std::vector<double> dx(Options& opt, qr_int phase, qr_int* errors = nullptr, Results* out = nullptr) {
    Results r(ids.size());
    // The fill value -7.0 marks entries the call did not write, which lets tests check where the
    // columns end and whether a failed call left the array alone.
    std::vector<double> d(20 * 5, -7.0);
    const qr_int nc = 3;
    KAV_THERMODX(opt.data(), &phase, &nc, ids.data(), s.x.data(), s.y.data(), &s.t, &s.p, r.res1.data(),
                 r.res2.data(), r.phi1.data(), r.phi2.data(), r.k.data(), d.data(), &r.ierr);
    if (errors != nullptr) *errors = r.ierr;
    if (out != nullptr) *out = r;
    return d;
  }
};

TEST(PassPlan, GroupsOfAtMostOneHundred) {
  struct Case {
    std::int64_t n;
    std::vector<std::int64_t> groups;
  };
  // Each group but the last takes n / p rounded, and the last takes the rest. 101 needs two
  // passes: 50.5 rounds to 51 and leaves 50. 652 needs seven: 93.14 rounds to 93, six of them make
  // 558 and 94 remain.
  const Case cases[] = {{100, {100}},
                        {101, {51, 50}},
                        {301, {75, 75, 75, 76}},
                        {5, {5}},
                        {652, {93, 93, 93, 93, 93, 93, 94}},
                        // Five passes would round to 99 x 4 and 101: six passes are the fewest.
                        {497, {83, 83, 83, 83, 83, 82}}};
  for (const Case& c : cases) {
    const std::int64_t p = thermo::smallest_pass_count(c.n, 100);
    EXPECT_EQ(thermo::pass_groups(c.n, p, 100), c.groups) << c.n;
  }
  // More passes than needed: rounding would leave the last group empty; every pass still
  // carries at least one direction and all directions are covered.
  for (std::int64_t n : {6, 7, 101, 301})
    for (std::int64_t p = 1; p <= n; ++p) {
      // Plain rounding of 6 in 4 would give 2, 2, 2 and 0. With fewer passes than the limit needs,
      // such as 301 in 1, the checks still want p groups adding up to n, so a group may exceed 100
      // and no upper bound is asserted.
      const auto g = thermo::pass_groups(n, p, 100);
      std::int64_t total = 0;
      for (std::int64_t size : g) {
        EXPECT_GE(size, 1) << n << " in " << p;
        total += size;
      }
      EXPECT_EQ(total, n);
      EXPECT_EQ(static_cast<std::int64_t>(g.size()), p);
      // The largest group is computed by a separate function, so it is held to the plan it
      // describes for each n and p.
      EXPECT_EQ(thermo::largest_group(n, p, 100), *std::max_element(g.begin(), g.end())) << n << " in " << p;
    }
}

TEST_F(ThermoDx, BothPathsGiveTheDerivativesOfTheMainProperties) {
  for (qr_int phase : {1, -1, 0, -2}) {
    for (qr_int level : {2, 4}) {
      Options twin;
      twin[THERMO_OPT_LEVEL] = level;
      Options diff = twin;
      // Source 1 selects central routine differences instead of the derivative twin; all other
      // options stay equal, so both arrays share one layout at these levels.
      diff[THERMO_OPT_SOURCE] = 1;
      Results values(3);
      const std::vector<double> a = dx(twin, phase, nullptr, &values), b = dx(diff, phase);
      const Results base = call_base(KAV_THERMO, twin, phase, ids, s);
      // Asking for derivatives must not change the property values, hence exact equality with the
      // plain property call.
      EXPECT_EQ(flatten(values), flatten(base));
      const std::size_t records = phase == 0 || phase == -2 ? 2 : 1;
      // Volume and enthalpy give two columns per record, and level 4 adds three fugacity
      // coefficients per record. Phase 0 at level 4 has 2 * 2 + 2 * 3 = 10 columns, or 50 entries.
      const std::size_t columns = records * (level >= 2 ? 2 : 1) + (level >= 4 ? records * 3 : 0);
      for (std::size_t e = 0; e < 5 * columns; ++e)
        EXPECT_NEAR(a[e], b[e], 2e-4 * std::max(1.0, std::fabs(a[e]))) << "entry " << e << " phase " << phase;
      for (std::size_t e = 5 * columns; e < a.size(); ++e) EXPECT_EQ(a[e], -7.0);
    }
  }
}

// The analytic columns against the derivative twin, column by column: every phase code and
// level, units other than the internal ones, unnormalised, negative and zero entries, negative
// pressure, a temperature reflected below 10 K and narrowed component ranges.
TEST_F(ThermoDx, AnalyticColumnsEqualTheTwin) {
  struct Case {
    const char* what;
    State st;
    bool si = false;
    qr_int comp_first = 0, comp_last = 0, dist_first = 0, dist_last = 0;
  };
  // Read as Fahrenheit, -455 is (-455 + 459.67) / 1.8, about 2.6 K, which puts that case below the
  // 10 K bound.
  const Case cases[] = {
      {"internal units", s},
      {"SI units", {{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, 320.0, 1500.0}, true},
      {"unnormalised flows", {{2.0, 5.0, 9.0}, {30.0, 4.0, 1.0}, 60.0, 350.0}},
      {"negative and zero entries, negative pressure", {{0.1, -0.3, 0.0}, {0.0, 0.15, -0.05}, 100.0, -200.0}},
      {"temperature reflected below 10 K", {{0.1, 0.3, 0.6}, {0.8, 0.15, 0.05}, -455.0, 200.0}},
      {"narrow distributing range", s, false, 0, 0, 2, 2},
      {"composition-dependent range", s, false, 2, 3, 0, 0},
  };
  const std::size_t n = ids.size(), m = n + 2;
  for (const Case& c : cases)
    for (qr_int phase : {1, -1, 0, -2})
      for (qr_int level : {1, 2, 4, 5}) {
        SCOPED_TRACE(std::string(c.what) + ", phase " + std::to_string(phase) + ", level " + std::to_string(level));
        Options opt;
        opt[THERMO_OPT_LEVEL] = level;
        opt[THERMO_OPT_COMP_FIRST] = c.comp_first;
        opt[THERMO_OPT_COMP_LAST] = c.comp_last;
        opt[THERMO_OPT_DIST_FIRST] = c.dist_first;
        opt[THERMO_OPT_DIST_LAST] = c.dist_last;
        if (c.si) {
          // The eight unit options are consecutive words starting at the temperature unit, so the
          // order of these names must match the order of the words.
          const char* units[8] = {"K", "kPa", "kJ/kmol", "kJ/kmol K", "m3/kmol", "Pa s", "W/m K", "N/m"};
          for (int i = 0; i < 8; ++i) opt[THERMO_OPT_TEMP_UNIT + i] = unit_number(units[i]);
        }
        Results r(n);
        std::vector<double> d(20 * m, -7.0);
        const qr_int nc = static_cast<qr_int>(n);
        KAV_THERMODX(opt.data(), &phase, &nc, ids.data(), c.st.x.data(), c.st.y.data(), &c.st.t, &c.st.p,
                     r.res1.data(), r.res2.data(), r.phi1.data(), r.phi2.data(), r.k.data(), d.data(), &r.ierr);
        ASSERT_EQ(r.ierr, 0);
        // Unit seeds make each twin direction a plain partial derivative, so its results can be
        // compared with DX entries without combining directions.
        const UnitSeeds u(n);
        const TwinResult t = call_twin(G_KAV_THERMO, opt, phase, ids, c.st, u.x, u.y, u.t, u.p);
        // The twin's derivative of output o of a record by entry e of the DX column layout.
        auto twin = [&](bool second, std::size_t o, std::size_t e) {
          // DX has one composition block per column, while the twin has separate X and Y
          // directions. With n = 3, entry 1 is direction 4 for the second record and 1 for the
          // first; entries 3 and 4 are directions 6 (T) and 7 (P) for both.
          const std::size_t dir = e < n ? (second ? n + e : e) : 2 * n + (e - n);
          return t.d[dir][o];
        };
        // The expected layout is built in column order, using the output positions of flatten().
        // At phase 0 and level 4 it reads volume 2, volume 1, enthalpy 2, enthalpy 1, then all of
        // PHI2 and all of PHI1.
        std::vector<std::pair<bool, std::size_t>> columns;  // (second record, output index)
        // Phase 1 yields columns for the second record only and phase -1 for the first only; 0 and
        // -2 yield both.
        const bool second = phase != -1, first = phase != 1;
        for (int w : level >= 2 ? std::vector<int>{1, 2} : std::vector<int>{1}) {
          if (second) columns.emplace_back(true, 20 + w);
          if (first) columns.emplace_back(false, w);
        }
        if (level >= 4) {
          for (std::size_t i = 0; second && i < n; ++i) columns.emplace_back(true, 40 + n + i);
          for (std::size_t i = 0; first && i < n; ++i) columns.emplace_back(false, 40 + i);
        }
        for (std::size_t col = 0; col < columns.size(); ++col)
          for (std::size_t e = 0; e < m; ++e) {
            const double want = twin(columns[col].first, columns[col].second, e);
            // Both sides are analytic, so the tolerance is far tighter than the 2e-4 used against
            // differences.
            EXPECT_NEAR(d[col * m + e], want, 1e-9 * std::max(1.0, std::fabs(want)))
                << "column " << col + 1 << " entry " << e + 1;
          }
        // Level 5 must add no column here beyond those of level 4, as the list above is the same
        // for both.
        for (std::size_t e = columns.size() * m; e < d.size(); ++e) EXPECT_EQ(d[e], -7.0);
      }
}

TEST_F(ThermoDx, ColumnsFollowTheDocumentedOrder) {
  // Level 2 at phase 0 gives four columns, starting at entries 0, 5, 10 and 15.
  Options opt;
  opt[THERMO_OPT_LEVEL] = 2;
  const std::vector<double> d = dx(opt, 0);
  // Column 1 the vapour volume, column 2 the liquid volume: the vapour volume depends on Y only.
  const UnitSeeds u(3);
  const TwinResult t = call_twin(G_KAV_THERMO, opt, 0, ids, s, u.x, u.y, u.t, u.p);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(d[i], t.d[3 + i][20 + 1]);       // dV2/dY(i)
    EXPECT_DOUBLE_EQ(d[5 + i], t.d[i][1]);            // dV1/dX(i)
    EXPECT_DOUBLE_EQ(d[10 + i], t.d[3 + i][20 + 2]);  // dH2/dY(i)
  }
  EXPECT_DOUBLE_EQ(d[3], t.d[6][21]);  // by T
  EXPECT_DOUBLE_EQ(d[4], t.d[7][21]);  // by P
}

TEST_F(ThermoDx, DifferencePathHasZeroColumnsForRecordWord4) {
  Options diff;
  diff[THERMO_OPT_SOURCE] = 1;
  // Level 5 matters: it is where the difference path inserts the zero column, shifting the
  // fugacity coefficients from entry 10 to entry 15.
  diff[THERMO_OPT_LEVEL] = 5;
  const std::vector<double> d = dx(diff, -1);
  // Volume, enthalpy, word 4 (zero), then the fugacity coefficients.
  for (std::size_t e = 10; e < 15; ++e) EXPECT_EQ(d[e], 0.0);
  Options twin = diff;
  twin[THERMO_OPT_SOURCE] = 0;
  const std::vector<double> g = dx(twin, -1);
  // The twin path has no column for word 4, so its coefficients start one column, five entries,
  // earlier.
  for (std::size_t e = 0; e < 5 * 3; ++e)
    EXPECT_NEAR(g[10 + e], d[15 + e], 2e-4 * std::max(1.0, std::fabs(g[10 + e])));
}

TEST_F(ThermoDx, WorkSpaceTooSmall) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 4;
  qr_int errors = 0;
  dx(opt, 0, &errors);  // first call: the default length
  EXPECT_EQ(KAV_AWORK[0], 500000.0);
  // The first word holds the work-space length. 20 is below the 57 that one direction takes; the
  // optimum of 285 is 5 * 57, all five directions in a single pass.
  KAV_AWORK[0] = 20;
  const std::vector<double> d = dx(opt, 0, &errors);
  EXPECT_EQ(errors, 1);
  // The size is checked before any output, so a refused call leaves DX untouched.
  for (double v : d) EXPECT_EQ(v, -7.0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+",
                     "      Error in model \"KAV_THERMODX\".", "",
                     "      The analytical derivative workspace is too small.",
                     "               Available:         20", "                 Minimum:         57",
                     "                 Optimum:        285", "", "      Increase the MAX_AWORK parameter", "",
                     "     +--------------------------------------------------+"}),
              captured(kOutUnit));
}

TEST_F(ThermoDx, WorkLengthBeyondTheArrayIsNotTrusted) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 4;
  dx(opt, 0);
  // A length far beyond the real array must still give a normal result, without an error.
  KAV_AWORK[0] = 1e12;
  qr_int errors = 0;
  const std::vector<double> d = dx(opt, 0, &errors);
  EXPECT_EQ(errors, 0);
  EXPECT_NE(d[0], -7.0);
  // A NaN has no defined conversion to an integer in C++, so it needs its own handling; the call
  // is expected to report 0 available and fail.
  KAV_AWORK[0] = std::nan("");
  dx(opt, 0, &errors);
  EXPECT_EQ(errors, 1);
  EXPECT_NE(captured(kOutUnit).find("Available:          0"), std::string::npos);
}

TEST_F(ThermoDx, ZeroDifferenceStepIsAnError) {
  Options opt;
  opt[THERMO_OPT_SOURCE] = 1;
  opt[THERMO_OPT_LEVEL] = 2;
  // With DOFF at zero, a composition entry that is itself zero gets no step at all.
  qrorb::host::set_real("DOFF", 0.0);
  const std::vector<double> with_zero = {0.0, 0.3, 0.6};
  Results r(3);
  std::vector<double> d(20, -7.0);
  const qr_int nc = 3, phase = -1;
  // The call is written out because dx() passes the fixture's own X, and phase -1 must see the
  // zero entry.
  KAV_THERMODX(opt.data(), &phase, &nc, ids.data(), with_zero.data(), s.y.data(), &s.t, &s.p, r.res1.data(),
               r.res2.data(), r.phi1.data(), r.phi2.data(), r.k.data(), d.data(), &r.ierr);
  EXPECT_EQ(r.ierr, 1);
  for (double v : d) EXPECT_TRUE(std::isfinite(v));
  // Temperature and pressure are differenced before the compositions, so entry 3 is filled while
  // entry 0, by X(1), is where the call stops.
  EXPECT_NE(d[3], -7.0);  // the temperature and pressure entries were filled before
  EXPECT_EQ(d[0], -7.0);
  EXPECT_NE(captured(kOutUnit).find(" The difference step is zero"), std::string::npos);
}

TEST_F(ThermoDx, FewerDirectionsPerPassGiveTheSameDerivatives) {
  Options opt;
  opt[THERMO_OPT_LEVEL] = 4;
  const std::vector<double> one_pass = dx(opt, 0);
  KAV_AWORK[0] = 2 * 57;  // two directions per pass at most
  const std::vector<double> passes = dx(opt, 0);
  // Five directions at two per pass take at least three passes, and splitting them must not change
  // a single bit of the result.
  EXPECT_EQ(one_pass, passes);
}

}  // namespace
}  // namespace qrorb::test
