// The whole block: sizes, positions and rows agree on random configurations; the twin against
// central differences of the driver; outlet nonzero counts against what the twin finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "flashent/block_fixture.h"
#include "flashent/cases.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

constexpr qr_int kSentinel = -999;

void add(std::set<int>& s, int a, int b) {
  for (int w = a; w <= b; ++w) s.insert(w);
}

// Words of FLASHENT_IDX the configuration's case owns: the outlet flags, outlet and fraction
// words always (they take the running position without phase slots), the slots' words with them.
std::set<int> owned(const fe::Config& c) {
  std::set<int> s = {0, 1, 2};
  add(s, 57, 84);
  s.insert(86);
  if (!fe::has_slots(c)) return s;
  add(s, 11, 20);
  add(s, 22, 31);
  auto three = [&](std::initializer_list<int> w, bool full_w) {
    for (int x : w) s.insert(x);
    add(s, 44, full_w ? 53 : 51);
    if (!full_w) s.insert({55, 56});
  };
  if (c.form == fe::Form::standard) return three({3, 4, 6, 7}, false), s;
  const bool clipped = c.form == fe::Form::clipped;
  switch (fe::select_case(clipped ? fe::Formulation::clipped : fe::Formulation::complementarity, c.phase, c.nfw, c.nc)) {
    case fe::PhaseCase::lfw: three(clipped ? std::initializer_list<int>{3, 4, 5} : std::initializer_list<int>{3, 4, 5, 9, 10}, true); break;
    case fe::PhaseCase::vl:
      if (clipped) three({3, 4, 6, 7}, false);
      else three({3, 4, 6, 8, 9}, true);
      break;
    case fe::PhaseCase::vlw: three(clipped ? std::initializer_list<int>{3, 4, 5, 6} : std::initializer_list<int>{3, 4, 5, 6, 8, 9, 10}, true); break;
    case fe::PhaseCase::vlfw: three({3, 4, 6, 8, 9, 10}, true); break;
    case fe::PhaseCase::none: break;
  }
  return s;
}

BlockSpec random_spec(std::mt19937& rng) {
  auto pick = [&](std::initializer_list<qr_int> v) {
    std::uniform_int_distribution<std::size_t> d(0, v.size() - 1);
    return *(v.begin() + static_cast<std::ptrdiff_t>(d(rng)));
  };
  BlockSpec s;
  s.phase = pick({0, 0, -2, 3, -1, 1});
  const qr_int nc = pick({2, 3, 4});
  const qr_int n = pick({1, 1, 2, 3});
  s.counts = {nc};
  for (qr_int l = 2; l <= n; ++l) s.counts.push_back(pick({0, 1, 2}));
  s.nfw = pick({0, 0, 2, -1, nc + 1});
  if (s.nfw == 2 && s.phase == 3) s.nfw = 0;
  s.mass = pick({0, 1, 2});
  s.volume = pick({0, 1});
  for (int k = 0; k < 5; ++k) s.modes[k] = pick({-1, 0, 0, 1, 2, 3});
  s.modes[5] = pick({0, 1, -1, -2});
  const qr_int form = pick({0, 0, 1, 2});
  s.clipped = form == 1 ? 1 : 0;
  s.slack = form == 2 ? 1 : 0;
  return s;
}

TEST_F(BlockFixture, SizesPositionsAndRowsAgreeOnRandomConfigurations) {
  std::mt19937 rng(20);
  for (int trial = 0; trial < 120; ++trial) {
    BlockRun run(random_spec(rng));
    if (run.s.phase == 3 && run.s.nfw > 0) run.s.nfw = 0;
    SCOPED_TRACE(run.s.name());
    std::fill(std::begin(FLASHENT_IDX), std::end(FLASHENT_IDX), kSentinel);
    const fe::Totals t = run.sizes();
    run.generic_state();
    EXPECT_EQ(t.vars, run.p1 - run.p0);
    const std::set<int> mine = owned(run.config());
    for (int w = 0; w < FLASHENT_IDX_WORDS; ++w)
      if (mine.count(w) == 0) {
        EXPECT_EQ(FLASHENT_IDX[w], kSentinel) << "word " << w;
      }
    const qr_int rows = run.residuals(t.eqs);
    ASSERT_EQ(rows, t.eqs);
    for (qr_int r = run.row0 + 1; r <= run.row0 + rows; ++r)
      EXPECT_NE(run.res[static_cast<std::size_t>(r - 1)], -7.5e55) << "row " << r;
    EXPECT_EQ(run.res[static_cast<std::size_t>(run.row0 + rows)], -7.5e55);
  }
}

// Seeds every variable in passes of at most 100 directions; returns the Jacobian by rows
// (rows after the counter) and checks that the twin's values are the driver's.
std::vector<std::vector<double>> twin_jacobian(BlockRun& run, qr_int rows) {
  const qr_int nx = static_cast<qr_int>(run.x.size());
  run.residuals(rows);
  const std::vector<double> base = run.res;
  std::vector<std::vector<double>> jac(static_cast<std::size_t>(rows), std::vector<double>(static_cast<std::size_t>(nx), 0.0));
  for (qr_int first = 1; first <= nx; first += 100) {
    const qr_int g_p = std::min<qr_int>(100, nx - first + 1), ld = g_p + 2;
    std::vector<double> gx(static_cast<std::size_t>(ld * nx), 0.0);
    for (qr_int j = 0; j < g_p; ++j) gx[static_cast<std::size_t>((first + j - 1) * ld + j)] = 1.0;
    run.twin(g_p, ld, gx, rows);
    for (qr_int r = 1; r <= rows; ++r) {
      const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
      EXPECT_EQ(run.res[at], base[at]) << "row " << r;
      for (qr_int j = 0; j < g_p; ++j)
        jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(first + j - 1)] = run.gres[at * static_cast<std::size_t>(ld) + static_cast<std::size_t>(j)];
    }
  }
  return jac;
}

const BlockSpec kTwinCases[] = {
    {0, 0, {3}, 0, 0, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 1, {1, 1, 0, 1, 1, 1}, 0, 0, 0, 1, 2},
    {0, 2, {3, 2}, 1, 0, {2, -1, 0, 2, 0, 0}, 0, 0, 0, 1, 2},
    {-2, 0, {3, 2}, 2, 1, {-1, 0, 0, 0, 0, 0}, 0, 0, 0, 1, 2},
    {0, 0, {3, 0, 2}, 1, 1, {1, 0, 1, -1, 0, 1}, 0, 0, 0, 1, 2},
    {3, 0, {3, 2}, 0, 0, {2, 2, 0, 1, 2, -2}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 1, {0, 1, 0, 0, -1, -1}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 0, 0, {0, -1, 0, 0, -1, 0}, 0, 0, 0, 1, 2},
    {0, 0, {3, 2}, 1, 0, {1, 0, 0, 1, 0, 0}, 0, 1, 0, 1, 2},
    {0, 0, {3}, 1, 1, {2, 0, 0, 2, 0, 1}, 0, 0, 1, 1, 2},
    {3, 0, {3, 2}, 1, 0, {1, 1, 0, 0, 1, -2}, 0, 1, 0, 1, 2},
    {-1, 2, {3}, 0, 0, {0, 1, 0, 0, -1, -1}, 0, 1, 0, 1, 2},
    // A phase carried whole into the other outlet while fractions are entrained towards it.
    {0, 2, {3, 2}, 1, 1, {2, 2, 0, -1, -1, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 0, {-1, 1, 0, 1, 1, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3, 2}, 0, 0, {-1, 2, 0, 0, -1, 0}, 0, 0, 0, 1, 2},
    {0, 2, {3}, 1, 1, {1, -1, 0, -1, 0, 0}, 0, 0, 0, 1, 2},
};

TEST_F(BlockFixture, TwinMatchesCentralDifferencesAndTheDriversValues) {
  for (const BlockSpec& spec : kTwinCases) {
    BlockRun run(spec);
    SCOPED_TRACE(spec.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    const auto jac = twin_jacobian(run, t.eqs);
    const qr_int nx = static_cast<qr_int>(run.x.size());
    for (qr_int j = 1; j <= nx; ++j) {
      const std::vector<double> fds = differences_in(run.x[static_cast<std::size_t>(j - 1)], [&] {
        run.residuals(t.eqs);
        return run.res;
      });
      for (qr_int r = 1; r <= t.eqs; ++r) {
        const std::size_t at = static_cast<std::size_t>(run.row0 + r - 1);
        const double fd = fds[at];
        const double g = jac[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)];
        EXPECT_NEAR(g, fd, 1e-5 * (1.0 + std::abs(fd))) << "row " << r << " variable " << j;
      }
    }
  }
}

TEST_F(BlockFixture, OutletNonzeroCountsAreWhatTheTwinFinds) {
  for (const BlockSpec& spec : kTwinCases) {
    BlockRun run(spec);
    SCOPED_TRACE(spec.name());
    const fe::Totals t = run.sizes();
    run.generic_state();
    const auto jac = twin_jacobian(run, t.eqs);
    const fe::Config c = run.config();
    const fe::OutletShape shape{c, run.ids.data(), run.s.nsol, run.ld};
    // The outlet rows are the last ones, vapour, liquid then free water, substream by substream.
    qr_int last = t.eqs;
    for (fe::Outlet o : {fe::Outlet::water, fe::Outlet::liquid, fe::Outlet::vapour}) {
      if (!fe::outlet_present(c, o)) continue;
      for (qr_int l = run.nss(); l >= 1; --l) {
        const qr_int rows = fe::outlet_rows(shape, o, l);
        qr_int found = 0;
        for (qr_int r = last - rows + 1; r <= last; ++r)
          for (double g : jac[static_cast<std::size_t>(r - 1)]) found += std::abs(g) > 1e-9 ? 1 : 0;
        EXPECT_EQ(found, fe::outlet_nonzeros(shape, o, l)) << "outlet " << static_cast<int>(o) << " substream " << l;
        last -= rows;
      }
    }
  }
}

}  // namespace
}  // namespace qrorb::test
