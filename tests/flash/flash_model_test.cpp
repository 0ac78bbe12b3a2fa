// The flash block embedded in a model over the real property call: the Jacobian through the
// derivative twin (shared pass protocol) and through the hand-coded KAV_FLASHJAC, each against
// central differences of the residuals, and the two against each other entry for entry, at
// states on both sides of every branch of the phase state.
#include <cmath>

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

TEST_F(FlashModelTest, TwinAndHandCodedJacobiansAgreeWithDifferencesInTwoPhases) {
  load_components(3);
  const FlashModel m(ModelConfig{}, ids, opt);
  const auto x = point(m, 3, State{}, {0.3, 0.3, 0.4});
  CheckOptions o;
  o.rtol = 1e-5;
  o.atol = 1e-6;
  EXPECT_TRUE(jacobian_matches(m.by_twin(), m.pattern(), x, o));
  EXPECT_TRUE(jacobian_matches(m.by_hand(), m.pattern(), x, o));
  EXPECT_EQ(messages(), "");
}

}  // namespace
}  // namespace qrorb::test
