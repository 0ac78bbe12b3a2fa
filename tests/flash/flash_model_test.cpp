// The flash block embedded in a model over the real property call: the Jacobian through the
// derivative twin (shared pass protocol) and through the hand-coded KAV_FLASHJAC, each against
// central differences of the residuals, and the two against each other entry for entry, at
// states on both sides of every branch of the phase state.
#include <cmath>
#include <set>

#include "flash/flash_model.h"

namespace qrorb::test {
namespace {

// A state of the model: feed, then the block in the standard layout.
struct State {
  double vfrac = 0.4, wfrac = 0.05, mvapf = 0.5, wvp = 0.9;
  double feed_temp = 100.0, feed_pres = 200.0;
};

class FlashModelTest : public FlashFixture {
 protected:
  // Variable values of a model at a state (compositions and flows of moderate size).
  static std::vector<double> point(const FlashModel& m, qr_int nc, const State& s, const std::vector<double>& z) {
    const Layout& a = m.layout();
    std::vector<double> x(static_cast<std::size_t>(m.nvar()), 0.0);
    auto set = [&](qr_int pos, double v) { x[static_cast<std::size_t>(pos - 1)] = v; };
    set(a.fm, 100.0), set(a.ft, s.feed_temp), set(a.fp, s.feed_pres), set(a.fh, -2000.0), set(a.fv, 1.5);
    for (qr_int i = 1; i <= nc; ++i) set(a.fz + i - 1, z[static_cast<std::size_t>(i - 1)]);
    set(a.vfrac, s.vfrac);
    if (a.feff != a.vfrac) set(a.feff, 0.8);
    set(a.vmole, 40.0), set(a.vtemp, 101.0), set(a.vpres, 199.0), set(a.venth, -900.0), set(a.vmvol, 25.0);
    set(a.vsum, 0.98), set(a.lmole, 55.0), set(a.ltemp, 99.0), set(a.lpres, 201.0), set(a.lenth, -3000.0);
    set(a.lmvol, 1.7), set(a.lsum, 1.01);
    for (qr_int i = 1; i <= nc; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(nc + 1);
      set(a.vcomp + i - 1, (1.2 - t) / static_cast<double>(nc));
      set(a.lcomp + i - 1, (0.3 + t) / static_cast<double>(nc));
      set(a.vfugc + i - 1, 0.95 - 0.1 * t);
      set(a.lfugc + i - 1, 2.0 - 1.5 * t);
    }
    if (a.nvar >= a.mvapf) {
      set(a.wmole, 5.0), set(a.wtemp, 100.5), set(a.wpres, 200.5), set(a.wenth, -120.0), set(a.wmvol, 0.3);
      set(a.wcomp, 0.99), set(a.wfrac, s.wfrac), set(a.wvp, s.wvp), set(a.mvapf, s.mvapf);
    }
    return x;
  }
};

// The real Jacobian (twin, every variable its own direction) over all rows and variables.
std::vector<std::vector<double>> dense_twin(const FlashModel& m, const std::vector<double>& x) {
  const auto pattern = JacobianPattern::dense(m.nvar(), m.nrows());
  std::vector<double> f(static_cast<std::size_t>(m.nrows())), values(pattern.columns.size(), 0.0);
  std::vector<double> work(static_cast<std::size_t>((m.nvar() + m.nrows()) * m.nvar()), 0.0);
  std::int64_t e = 0;
  m.by_twin().jacobian(x, f, values, pattern, work, e);
  EXPECT_EQ(e, 0);
  std::vector<std::vector<double>> j(static_cast<std::size_t>(m.nrows()));
  for (std::size_t r = 0; r < j.size(); ++r)
    j[r].assign(values.begin() + static_cast<std::ptrdiff_t>(r) * m.nvar(),
                values.begin() + static_cast<std::ptrdiff_t>(r + 1) * m.nvar());
  return j;
}

struct ModelCase {
  const char* what;
  ModelConfig config;
  State state;
};

// States on each side of every branch: two phases, vapour absent, liquid absent (cap 1 and cap
// MVAPF), free water present and absent, dissolved water on and off, look-ahead (case A) and not.
const ModelCase kCases[] = {
    {"two phases", {}, {}},
    {"two phases, look-ahead", {.lookahead = true}, {}},
    {"vapour absent, light and heavy components", {.first = 2, .last = 3}, {.vfrac = -0.2}},
    {"vapour absent, look-ahead", {.lookahead = true, .first = 2, .last = 3}, {.vfrac = -0.2}},
    {"liquid absent, cap 1", {.first = 2, .last = 3}, {.vfrac = 1.3}},
    {"liquid absent, cap 1, look-ahead", {.prop2 = false, .lookahead = true}, {.vfrac = 1.3}},
    {"free water present", {.water = 1}, {}},
    {"free water absent", {.water = 1}, {.wfrac = -0.1}},
    {"free water, no dissolved water, corrected equilibrium", {.water = 1, .water_in_liq = false, .fw_vle = 1}, {}},
    {"free water absent, no dissolved water", {.water = 1, .prop2 = false, .water_in_liq = false}, {.wfrac = -0.1}},
    {"free water, liquid absent, cap MVAPF", {.water = 1, .last = 3}, {.vfrac = 0.95}},
    {"free water, look-ahead", {.water = 1, .lookahead = true}, {}},
    {"free water absent, look-ahead, heavy component", {.water = 1, .lookahead = true, .last = 3}, {.wfrac = -0.1}},
    {"free water, look-ahead, no dissolved water",
     {.water = 1, .water_in_liq = false, .lookahead = true, .fw_vle = 1},
     {.vfrac = 0.3}},
};

TEST_F(FlashModelTest, JacobiansAgreeWithDifferencesAndWithEachOtherInEveryBranch) {
  for (const ModelCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const bool fw = c.config.water > 0;
    load_components(4, fw);
    const FlashModel m(c.config, ids, opt);
    const auto x = point(m, 4, c.state,
                         fw ? std::vector<double>{0.1, 0.3, 0.3, 0.3} : std::vector<double>{0.25, 0.25, 0.25, 0.25});
    CheckOptions o;
    o.rtol = 1e-5;
    o.atol = 1e-6;
    EXPECT_TRUE(jacobian_matches(m.by_twin(), m.pattern(), x, o));
    EXPECT_TRUE(jacobian_matches(m.by_twin(), m.pattern(true), x, o));
    EXPECT_TRUE(jacobian_matches(m.by_hand(), m.pattern(), x, o));

    // The hand-coded values equal the twin's entry for entry.
    const auto pattern = m.pattern();
    std::vector<double> f(static_cast<std::size_t>(m.nrows())), twin(pattern.columns.size()),
        hand(pattern.columns.size());
    std::vector<double> work(static_cast<std::size_t>((m.nvar() + m.nrows()) * m.nvar()));
    std::int64_t e = 0;
    m.by_twin().jacobian(x, f, twin, pattern, work, e);
    m.by_hand().jacobian(x, f, hand, pattern, work, e);
    EXPECT_EQ(e, 0);
    for (std::size_t k = 0; k < twin.size(); ++k)
      EXPECT_NEAR(hand[k], twin[k], 1e-9 * std::max(1.0, std::fabs(twin[k]))) << "entry " << k;

    // Every nonzero of the twin lies inside the pattern.
    const auto j = dense_twin(m, x);
    std::set<std::pair<qr_int, qr_int>> in_pattern;
    for (const auto& rc : m.pattern_entries()) in_pattern.insert(rc);
    for (qr_int r = 1; r <= m.nrows(); ++r)
      for (qr_int v = 1; v <= m.nvar(); ++v)
        if (j[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)] != 0.0) {
          EXPECT_TRUE(in_pattern.count({r, v})) << "row " << r << " variable " << v;
        }

    // Under sparsity by structure, the real Jacobian's nonzeros lie inside the structure, but for
    // the one documented gap: without look-ahead the structural rows leave MVAPF out of the
    // effective vapour fraction, which the real rows take when the liquid is absent under it.
    const bool mvapf_gap = fw && !c.config.lookahead;
    qrorb::host::set_int("SPAR", 1);
    const auto s = dense_twin(m, x);
    qrorb::host::set_int("SPAR", 0);
    for (qr_int r = 1; r <= m.nrows(); ++r)
      for (qr_int v = 1; v <= m.nvar(); ++v)
        if (j[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)] != 0.0 &&
            !(mvapf_gap && v == m.layout().mvapf)) {
          EXPECT_NE(s[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)], 0.0)
              << "row " << r << " variable " << v;
        }
    EXPECT_EQ(messages(), "");
  }
}

}  // namespace
}  // namespace qrorb::test
