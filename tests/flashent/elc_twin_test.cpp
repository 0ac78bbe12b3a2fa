// The electrolyte cases' derivative twins against central differences of their base routines,
// along every variable and every property input, at several states of each configuration; the
// values bit for bit; the direction guard.
#include "flashent/elc_fixture.h"
#include "qrorb/host.hpp"

namespace qrorb::test {
namespace {

using ElcTwins = CaseFixture;

// State 0: smooth generic values (salts precipitated, phases present). State 1: phases and salts
// gone (negative fractions), true fractions below the continuation threshold and negative, two
// negative continued factors in one product. State 2: an activity coefficient past the
// exponential's continuation, a fraction of 0.5.
void set_state(ElcRun& run, int state) {
  run.generic_x();
  const qr_int nc = run.nc;
  auto has = [&](int w) { return FLASHENT_IDX[w] > run.n0 && FLASHENT_IDX[w] <= run.last; };
  if (state == 1) {
    if (has(FLASHENT_IDX_VFRAC)) run.at(FLASHENT_IDX_VFRAC) = -0.2;
    if (has(FLASHENT_IDX_LFRAC)) run.at(FLASHENT_IDX_LFRAC) = -0.3;
    if (has(fe::kSFRAC) && run.c.chem.nsrxn > 0) run.at(fe::kSFRAC) = -0.2;
    if (has(fe::kLRCOMP)) {
      run.at(fe::kLRCOMP, 1) = 2e-7;
      if (nc >= 3) {
        run.at(fe::kLRCOMP, 2) = -0.01;
        run.at(fe::kLRCOMP, 3) = -0.02;
      }
    }
  }
  if (state == 2) {
    if (has(fe::kLACTC) && nc >= 2) run.at(fe::kLACTC, 2) = 100.5;
    if (has(fe::kVACTC) && nc >= 2) run.at(fe::kVACTC, 2) = 100.7;
    if (has(fe::kWACTC) && nc >= 2) run.at(fe::kWACTC, 2) = 100.9;
    if (has(FLASHENT_IDX_VFRAC)) run.at(FLASHENT_IDX_VFRAC) = 0.5;
  }
}

// Compares every written row's derivative along every direction with central differences, and
// the twin's values with the base's bit for bit. Returns the number of comparisons.
int check_twin(ElcRun& run, const std::string& what) {
  run.residual();
  const std::vector<double> base = run.f;
  const auto all = every_direction(run);
  int n = 0;
  for (std::size_t first = 0; first < all.size(); first += 100) {
    const std::size_t last = std::min(all.size(), first + 100);
    const std::vector<std::vector<Dir>> dirs(all.begin() + static_cast<std::ptrdiff_t>(first),
                                             all.begin() + static_cast<std::ptrdiff_t>(last));
    const ElcTwin t = run_elc_twin(run, static_cast<qr_int>(dirs.size()), dirs);
    for (std::size_t r = 0; r < base.size(); ++r) {
      EXPECT_EQ(t.f[r], base[r]) << what << " row " << r + 1;
      if (base[r] == kSentinelValue) {
        EXPECT_EQ(t.gf[r * static_cast<std::size_t>(t.ld)], kSentinelValue);
      }
    }
    for (std::size_t k = 0; k < dirs.size(); ++k) {
      const std::vector<double> fd = central(run, dirs[k]);
      for (std::size_t r = 0; r < base.size(); ++r) {
        if (base[r] == kSentinelValue) continue;
        const double g = t.d(static_cast<qr_int>(r + 1), static_cast<qr_int>(k + 1));
        const double scale = std::max({1.0, std::fabs(g), std::fabs(base[r]) * 1e-3});
        ++n;
        if (std::fabs(g - fd[r]) > 2e-5 * scale) {
          ADD_FAILURE() << what << " row " << r + 1 << " direction " << first + k + 1 << " (kind " << dirs[k][0].kind
                        << ", element " << dirs[k][0].i << "): twin " << g << ", differences " << fd[r];
          return n;
        }
      }
    }
  }
  return n;
}

std::vector<ElcSpec> covering_specs() {
  std::vector<ElcSpec> out;
  auto add = [&](qr_int phase, qr_int slk, qr_int eq, qr_int mass, qr_int vol, qr_int solid, qr_int key,
                 std::vector<qr_int> extra, qr_int d, qr_int e) {
    ElcSpec s;
    s.phase = phase;
    s.slk = slk;
    s.eqform = eq;
    s.mass = mass;
    s.volume = vol;
    s.nsolid = solid;
    s.key = key;
    s.extra = std::move(extra);
    s.d = d;
    s.e = e;
    out.push_back(s);
  };
  for (qr_int phase : {-1, 1, 0, -2, 3}) {
    add(phase, 0, 1, 0, 0, 0, 0, {}, 1, 0);
    add(phase, 1, 2, 1, 1, 2, 0, {2}, 1, 0);
    add(phase, 0, 2, 1, 0, 1, 0, {}, 2, 5);
    add(phase, 1, 1, 1, 1, 0, 0, {3, 0}, 1, 0);
  }
  for (qr_int phase : {-2, 3})
    for (qr_int key : {1, -1, 5, -5}) add(phase, key > 1 || key < -1 ? 1 : 0, 1, 0, 0, 1, key, {}, 1, 0);
  return out;
}

TEST_F(ElcTwins, EveryCaseAgreesWithCentralDifferencesOfItsBase) {
  for (const ElcSpec& spec : covering_specs()) {
    for (int state : {0, 1, 2}) {
      ElcRun run(spec);
      run.place();
      set_state(run, state);
      const int n = check_twin(run, spec.name() + " state " + std::to_string(state));
      EXPECT_GT(n, 1000) << spec.name();
      if (HasFailure()) return;
    }
  }
}

// A second chemistry: two equilibrium reactions in both row forms, a salt with two ions of
// coefficient 2, class-5, -5 and unknown codes, a class-4 component keyed by no salt and one
// keyed by two.
Chemistry awkward_chemistry() {
  Chemistry c;
  c.cls = {1, 3, 3, 4, 5, -5, 4, 9};
  c.neq = 2;
  c.nfull = 0;
  c.nsrxn = 2;
  c.key = {1, 2, 4, 4};
  c.form = {0, 1, 0, 0};
  c.nu = {{-1, 1, 1, 0, 0, 0, 0, 0}, {0, -1, 2, 0, 0, 0, 0, 1}, {0, 2, 1, -1, 0, 0, 0, 0}, {0, 1, 2, -1, 0, 0, 0, 0}};
  return c;
}

TEST_F(ElcTwins, AwkwardChemistryInEveryLiquidCase) {
  for (qr_int phase : {-1, 0, -2, 3})
    for (qr_int slk : {0, 1})
      for (qr_int eq : {1, 2}) {
        ElcSpec s;
        s.phase = phase;
        s.slk = slk;
        s.eqform = eq;
        s.chem = awkward_chemistry();
        s.xfloor = 0.1;
        for (int state : {0, 1}) {
          ElcRun run(s);
          run.place();
          set_state(run, state);
          check_twin(run, s.name() + " awkward state " + std::to_string(state));
          if (HasFailure()) return;
        }
      }
}

// A true fraction of exactly 0 under a zero composition floor, as the rows hold a component
// that a distributing range from 2 keeps out of the liquid: a continued power a^p at a = 0 has
// the slope p x 0^(p-1), 1 for a coefficient of 1 (the reactant of the first reaction) and 0 for
// 2 (the awkward chemistry's second reaction). Every liquid case, both forms of the split.
TEST_F(ElcTwins, ZeroTrueFractionUnderAZeroFloor) {
  struct Zeroed {
    Chemistry chem;
    std::vector<qr_int> zero;  // components whose true fraction is 0
    const char* what;
  };
  const Zeroed cases[] = {{brine_chemistry(), {1}, "brine, the reactant kept out"},
                          {awkward_chemistry(), {1, 3}, "awkward, a reactant and a squared product at 0"}};
  for (const Zeroed& z : cases)
    for (qr_int phase : {-1, 0, -2, 3})
      for (qr_int slk : {0, 1}) {
        ElcSpec s;
        s.phase = phase;
        s.slk = slk;
        s.chem = z.chem;
        s.xfloor = 0.0;
        s.d = 2;
        ElcRun run(s);
        run.place();
        run.generic_x();
        for (qr_int m : z.zero) run.at(fe::kLRCOMP, m) = 0.0;
        check_twin(run, s.name() + " " + z.what);
        if (HasFailure()) return;
      }
}

// Along one direction the cases run on the width-1 scalar: the same values and the same first
// derivative column as a call with two directions whose first is seeded alike (every variable
// and property input at once), and nothing beyond the first direction written.
TEST_F(ElcTwins, OneDirectionGivesTheFirstColumnOfSeveral) {
  for (const ElcSpec& spec : covering_specs())
    for (int state : {0, 1}) {
      ElcRun run(spec);
      run.place();
      set_state(run, state);
      SCOPED_TRACE(spec.name() + " state " + std::to_string(state));
      std::vector<Dir> all;
      for (const auto& dir : every_direction(run)) all.insert(all.end(), dir.begin(), dir.end());
      const std::vector<std::vector<Dir>> first{all}, two{all, {{kPX, 0, FLASHENT_IDX[FLASHENT_IDX_VFRAC]}}};
      const ElcTwin one = run_elc_twin(run, 1, first), wide = run_elc_twin(run, 2, two);
      ASSERT_EQ(one.f.size(), wide.f.size());
      for (std::size_t r = 0; r < one.f.size(); ++r) {
        const auto row = static_cast<qr_int>(r + 1);
        EXPECT_EQ(one.f[r], wide.f[r]) << "row " << row;
        EXPECT_EQ(one.d(row, 1), wide.d(row, 1)) << "row " << row;
        for (qr_int j = 2; j <= one.ld; ++j) EXPECT_EQ(one.d(row, j), kSentinelValue) << "row " << row;
      }
      if (HasFailure()) return;
    }
}

TEST_F(ElcTwins, DirectionLimits) {
  ElcSpec s;
  s.phase = 0;
  ElcRun run(s);
  run.place();
  run.generic_x();
  run.residual();
  const std::vector<double> base = run.f;
  std::vector<std::vector<Dir>> one{{{kPX, 0, FLASHENT_IDX[FLASHENT_IDX_VFRAC]}}};
  // No direction: the values alone, the derivative array untouched.
  const ElcTwin none = run_elc_twin(run, 0, one);
  EXPECT_EQ(none.f, base);
  for (double d : none.gf) EXPECT_EQ(d, kSentinelValue);
  // A hundred directions run; the entries past g_p_ in each row's vector stay as they were.
  std::vector<std::vector<Dir>> hundred(100, one[0]);
  const ElcTwin full = run_elc_twin(run, 100, hundred, 3);
  EXPECT_EQ(full.f, base);
  EXPECT_EQ(full.gf[static_cast<std::size_t>(kFirstRow) * 103 + 101], kSentinelValue);
  for (qr_int k = 1; k <= 100; ++k) EXPECT_EQ(full.d(kFirstRow + 1, k), full.d(kFirstRow + 1, 1));
  // One more stops the run with the message, before any row.
  for (qr_int phase : {-1, 1, 0, -2, 3}) {
    ElcSpec p;
    p.phase = phase;
    ElcRun r(p);
    r.place();
    r.generic_x();
    EXPECT_THROW(run_elc_twin(r, 101, {}), qrorb::host::RunStopped) << p.name();
  }
  EXPECT_NE(captured(kStdout).find("Parameter g_p_ is greater than g_pmax_"), std::string::npos);
}

}  // namespace
}  // namespace qrorb::test
