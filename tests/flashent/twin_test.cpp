// Derivative twins of the phase cases: the base's values bit for bit, nothing written beyond
// g_p_ or outside the base's rows, derivatives against central differences away from the kinks,
// the documented derivatives at the kinks, and the g_p_ guard.
#include "flashent/twin_check.h"
#include "qrorb/host.hpp"

namespace qrorb::test {
namespace {

using F = fe::Formulation;

// Fraction values of one region, by FLASHENT_IDX word.
using Setting = std::vector<std::pair<int, double>>;

struct Scenario {
  CaseSpec spec;
  Setting set;
};

void prepare(CaseRun& run, const Setting& set) {
  run.place();
  run.x = run.generic_x();
  for (auto [w, v] : set) run.at(w) = v;
}

std::vector<Scenario> scenarios() {
  std::vector<Scenario> out;
  const Setting none;
  // Clipped two-phase: plain clipping and lookahead, inside, below and above the range; with and
  // without free water (bound 1 with a small water feed, MVAPF with a large one), efficiency, k.
  for (bool look : {false, true})
    for (qr_int m : {0, 1})
      for (double u : {0.4, -0.3, 1.3})
        for (qr_int nfw : {0, 2}) {
          CaseSpec s;
          s.mass = m, s.volume = m, s.nfw = nfw, s.lookahead = look, s.fw_opt = nfw > 0 ? 1 : 0, s.solid = 2;
          s.phase = nfw > 0 ? 0 : -2;
          s.k = nfw > 0 ? 0 : -2;
          out.push_back({s, {{FLASHENT_IDX_VFRAC, u}, {FLASHENT_IDX_WFRAC, 0.3}}});
          s.feff = 1, s.k = 3, s.d = 2, s.fw_opt = 0;
          out.push_back({s, {{FLASHENT_IDX_VFRAC, u}, {FLASHENT_IDX_WFRAC, -0.2}}});
        }
  // Clipped three-phase over the clipping regions.
  const std::pair<double, double> regions[] = {{0.45, 0.2},  {0.9, 0.3}, {-0.1, 0.4},
                                               {0.5, -0.05}, {0.2, 1.3}, {1.2, -0.1}};
  for (auto [v, w] : regions)
    for (qr_int k : {0, 2, -3}) {
      CaseSpec s;
      s.phase = 3, s.k = k, s.mass = 1, s.volume = k == 0 ? 1 : 0, s.solid = 1, s.d = k == 0 ? 1 : 2;
      out.push_back({s, {{FLASHENT_IDX_VFRAC, v}, {FLASHENT_IDX_WFRAC, w}}});
    }
  // A solid naming an ordinary component of the stream (the first, or the free water), which the
  // phase rows then hold out of both fluid phases.
  for (bool look : {false, true})
    for (qr_int nfw : {0, 2})
      for (qr_int taken : {1, 2}) {
        CaseSpec s;
        s.nfw = nfw, s.lookahead = look, s.fw_opt = nfw > 0 ? 1 : 0, s.solid = 1, s.solid_ids = {taken};
        out.push_back({s, {{FLASHENT_IDX_VFRAC, 0.4}, {FLASHENT_IDX_WFRAC, 0.3}}});
      }
  for (auto [v, w] : {std::pair<double, double>{0.45, 0.2}, {-0.1, 0.4}}) {
    CaseSpec s;
    s.phase = 3, s.mass = 1, s.solid = 1, s.solid_ids = {2};
    out.push_back({s, {{FLASHENT_IDX_VFRAC, v}, {FLASHENT_IDX_WFRAC, w}}});
  }
  // Clipped liquid with free water.
  for (double u : {0.6, 1.25, -0.1}) {
    CaseSpec s;
    s.phase = -1, s.nfw = 3, s.mass = 1, s.volume = 1;
    out.push_back({s, {{FLASHENT_IDX_LFRAC, u}}});
  }
  // Complementarity: each case with s and t zero and positive, flags and relaxed component.
  for (double sm : {0.0, 0.05})
    for (qr_int m : {0, 1}) {
      CaseSpec s;
      s.form = F::complementarity, s.mass = m, s.volume = m, s.s = sm, s.t = 2 * sm;
      CaseSpec vl = s;
      vl.phase = -2, vl.k = m == 0 ? 2 : -3, vl.d = 2;
      out.push_back({vl, none});
      CaseSpec lfw = s;
      lfw.phase = -1, lfw.nfw = 2;
      out.push_back({lfw, none});
      CaseSpec vlfw = s;
      vlfw.phase = 0, vlfw.nfw = 2, vlfw.d = 2, vlfw.e = m == 0 ? 2 : 3;
      out.push_back({vlfw, none});
      CaseSpec vlw = s;
      vlw.phase = 3, vlw.k = m == 0 ? 2 : -3, vlw.e = 2;
      out.push_back({vlw, none});
    }
  return out;
}

using Twins = CaseFixture;

TEST_F(Twins, ValuesEqualTheBaseAndNothingElseIsWritten) {
  for (const Scenario& sc : scenarios()) {
    CaseRun run(sc.spec);
    SCOPED_TRACE(sc.spec.name());
    prepare(run, sc.set);
    const Seeds seeds = every_variable(run);
    const qr_int g_p = static_cast<qr_int>(seeds.x.size());
    ASSERT_LE(g_p, 100);
    const TwinData t = run_twin(run, g_p, seeds);
    const qr_int twin_row = run.row;
    const std::vector<double> base = base_rows(run);
    EXPECT_EQ(twin_row, run.row);
    ASSERT_EQ(t.f.size(), base.size());
    for (std::size_t r = 0; r < base.size(); ++r) {
      EXPECT_EQ(t.f[r], base[r]) << "row " << r + 1;
      for (qr_int j = 1; j <= t.ld; ++j) {
        const bool written = base[r] != kSentinelValue && j <= g_p;
        const double d = twin_derivative(t, static_cast<qr_int>(r + 1), j);
        if (written) {
          EXPECT_NE(d, kSentinelValue);
        } else {
          EXPECT_EQ(d, kSentinelValue) << "row " << r + 1 << " direction " << j;
        }
      }
    }
  }
}

TEST_F(Twins, DerivativesMatchDifferencesAwayFromKinks) {
  for (const Scenario& sc : scenarios()) {
    CaseRun run(sc.spec);
    SCOPED_TRACE(sc.spec.name());
    prepare(run, sc.set);
    EXPECT_TRUE(derivatives_match(run, every_variable(run)));
    EXPECT_TRUE(derivatives_match(run, every_property(run)));
  }
}

// Along one direction the cases run on the width-1 scalar: the same values and the same first
// derivative column as a call with more directions whose first is seeded alike (every variable
// and every property input at once), and nothing beyond the first direction written.
TEST_F(Twins, OneDirectionGivesTheFirstColumnOfSeveral) {
  for (const Scenario& sc : scenarios()) {
    CaseRun run(sc.spec);
    SCOPED_TRACE(sc.spec.name());
    prepare(run, sc.set);
    Seeds first;
    for (const auto& [dir, pos] : every_variable(run).x) first.x.push_back({1, pos});
    for (auto p : every_property(run).props) first.props.push_back({1, p.kind, p.slot, p.i});
    Seeds three = first;
    three.x.push_back({2, 1});
    three.x.push_back({3, 2});
    const TwinData one = run_twin(run, 1, first), wide = run_twin(run, 3, three);
    ASSERT_EQ(one.f.size(), wide.f.size());
    for (std::size_t r = 0; r < one.f.size(); ++r) {
      const auto row = static_cast<qr_int>(r + 1);
      EXPECT_EQ(one.f[r], wide.f[r]) << "row " << row;
      EXPECT_EQ(twin_derivative(one, row, 1), twin_derivative(wide, row, 1)) << "row " << row;
      for (qr_int j = 2; j <= one.ld; ++j) EXPECT_EQ(twin_derivative(one, row, j), kSentinelValue) << "row " << row;
    }
  }
}

TEST_F(Twins, DirectionGuard) {
  CaseSpec s;
  s.phase = 3;
  CaseRun run(s);
  prepare(run, {});
  Seeds one;
  one.x.push_back({1, FLASHENT_IDX[FLASHENT_IDX_VFRAC]});
  // 100 directions run; above 100 the run stops before a row is written.
  const TwinData ok = run_twin(run, 100, one);
  EXPECT_EQ(ok.f[kFirstRow], base_rows(run)[kFirstRow]);
  clear(kStdout);
  EXPECT_THROW(run_twin(run, 101, one), qrorb::host::RunStopped);
  EXPECT_NE(captured(kStdout).find("Parameter g_p_ is greater than g_pmax_"), std::string::npos);
  // With no direction the values alone are written.
  const TwinData none = run_twin(run, 0, one);
  const std::vector<double> base = base_rows(run);
  for (std::size_t r = 0; r < base.size(); ++r) EXPECT_EQ(none.f[r], base[r]);
  for (double d : none.gf) EXPECT_EQ(d, kSentinelValue);
}

TEST_F(Twins, EveryCaseStopsAbove100Directions) {
  for (F form : {F::clipped, F::complementarity})
    for (auto [phase, nfw] : {std::pair<qr_int, qr_int>{0, 0}, {0, 2}, {3, 0}, {-1, 1}, {-2, 0}}) {
      CaseSpec s;
      s.form = form, s.phase = phase, s.nfw = nfw;
      CaseRun run(s);
      prepare(run, {});
      EXPECT_THROW(run_twin(run, 101, {}), qrorb::host::RunStopped) << s.name();
    }
}

}  // namespace
}  // namespace qrorb::test
