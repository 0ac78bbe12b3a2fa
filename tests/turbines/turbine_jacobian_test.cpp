// KAV_TURBJAC's passes: 101 directions run as two passes of 51 and 50, each gathering its own
// columns; a work space one word short of one direction's need NVAR + NEQ + 2 NTHR + 3 n gives
// the ERROR box and no values; the design-composition warning once per pass.
#include <string>
#include <vector>

#include "qrorb/thermo.h"
#include "support/golden.h"
#include "support/instance_harness.h"
#include "turbines/turbine_fixture.h"

namespace {

using qrorb::kit::Int;
using qrorb::test::TurbineFixture;

class TurbineJacobian : public TurbineFixture {
 public:
  // A two-phase turbine of water and methane (more than 101 variables) at a generic state, and
  // the entries its twin finds there.
  void set_up(const std::vector<std::string>& words = {"LIST=1,2", "PHASE=0", "GLAND=1"}) {
    make(words);
    state->x = qrorb::test::generic_state(state->labels, 0.0);
    Int err = 0;
    dense = qrorb::test::twin_jacobian(*model, state->x, err);
    ASSERT_EQ(err, 0);
    for (std::size_t r = 0; r < dense.size(); ++r)
      for (std::size_t v = 0; v < dense[r].size(); ++v)
        if (dense[r][v] != 0.0) entries.emplace_back(static_cast<Int>(r + 1), static_cast<Int>(v + 1));
  }
  std::vector<std::vector<double>> dense;
  std::vector<std::pair<Int, Int>> entries;
};

TEST_F(TurbineJacobian, HundredAndOneDirectionsInTwoPasses) {
  set_up();
  const qrorb::kit::Sizes s = model->sizes();
  ASSERT_GT(s.nvar, 101);
  // Variables 1..101 on directions 1..101, the rest on none.
  std::vector<Int> map(static_cast<std::size_t>(s.nvar), 0);
  for (Int v = 1; v <= 101; ++v) map[static_cast<std::size_t>(v - 1)] = v;
  const qrorb::kit::Pattern p = qrorb::kit::Pattern::one_each(s.neq, s.nvar, entries).with_directions(map, 101);
  const double sentinel = -7.5;
  std::vector<double> f(static_cast<std::size_t>(s.neq)), values(p.columns.size(), sentinel);
  std::vector<double> work(static_cast<std::size_t>(model->work_need(101) * 2));
  EXPECT_EQ(model->jacobian(state->x.data(), f.data(), values.data(), p, work.data(), static_cast<Int>(work.size())),
            0);
  std::size_t k = 0;
  for (const auto& [r, v] : p.entries()) {
    const double got = values[k++];
    if (v <= 101)
      EXPECT_EQ(got, dense[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(v - 1)]) << r << " " << v;
    else
      EXPECT_EQ(got, sentinel) << r << " " << v;
  }
  EXPECT_EQ(messages(), "");
}

TEST_F(TurbineJacobian, WorkSpaceShortOfOneDirection) {
  set_up();
  const qrorb::kit::Sizes s = model->sizes();
  const Int one = s.nvar + s.neq + 2 * KAV_THERMO_RES_WORDS + 3 * 2;
  const qrorb::kit::Pattern p = qrorb::kit::Pattern::coloured(s.neq, s.nvar, entries);
  std::vector<double> f(static_cast<std::size_t>(s.neq), -7.5), values(p.columns.size(), -7.5);
  std::vector<double> work(static_cast<std::size_t>(one));
  EXPECT_EQ(model->jacobian(state->x.data(), f.data(), values.data(), p, work.data(), one - 1), 1);
  auto i10 = [](Int v) {
    const std::string t = std::to_string(v);
    return std::string(10 - t.size(), ' ') + t;
  };
  EXPECT_NE(messages().find(" The analytical derivative workspace is too small.\n               Available: " +
                            i10(one - 1) + "\n                 Minimum: " + i10(one)),
            std::string::npos)
      << messages();
  for (double v : values) EXPECT_EQ(v, -7.5);
}

// With the exhaust's composition in the design equation over two components, each of three passes
// writes the warning once and counts nothing.
TEST_F(TurbineJacobian, DesignCompositionWarningOncePerPass) {
  set_up({"LIST=1,2", "DESIGNCOMP=0"});
  const qrorb::kit::Sizes s = model->sizes();
  const qrorb::kit::Pattern p = qrorb::kit::Pattern::one_each(s.neq, s.nvar, entries);
  ASSERT_GE(p.ndir, 3);
  // Room for a third of the directions (rounded up) in one pass: three passes.
  const Int lwork = model->work_need((p.ndir + 2) / 3);
  std::vector<double> f(static_cast<std::size_t>(s.neq)), values(p.columns.size());
  std::vector<double> work(static_cast<std::size_t>(lwork));
  clear(qrorb::test::kMessageUnit);
  EXPECT_EQ(model->jacobian(state->x.data(), f.data(), values.data(), p, work.data(), lwork), 0);
  const std::string warning = qrorb::test::lines(
      {" ===== Warning in TURBINE Routine =====", "    Equation for design composition uses",
       "    exhaust composition instead. To change,", "    put the following in the CFG file:", "",
       "    Design Equation Composition = Design"});
  EXPECT_EQ(messages(), warning + warning + warning);
}

}  // namespace
