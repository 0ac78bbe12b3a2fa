// The Jacobian drivers of the measurement and economics blocks on the shared pass loop: a work
// space one word short of one direction per pass (NVAR + NEQ) gives the ERROR box word for word
// with that Minimum, counts one error and leaves the values and residuals untouched.
#include <gtest/gtest.h>

#include "economics/economics_fixture.h"

namespace qrorb::test {
namespace {

using kit::Int;

class BlockJacobianBoxesTest : public HostFixture {};

TEST_F(BlockJacobianBoxesTest, TooLittleWorkSpace) {
  HarnessConfig meas;
  meas.label = "measurement";
  meas.config = {"MEAS", "MEAS1", "../tools/examples/economics", kit::Options::parse({"POOL=40"})};
  meas.components = kEconomicsComponents;
  const std::vector<HarnessConfig> configs = {
      meas,
      block_words("selector", "MSRC", {"N=3", "M=2"}),
      block_words("gains", "LGM", {"NU=2", "NY=2"}),
      block_words("tiers", "TIER", {"N=2"}),
      block_words("utility", "UTILITY", {"N=2", "MODE=2"}),
      block_words("prices", "STREAMPRICE", {"BASIS=2,1,3,4", "NCOMP=2,0,0,3", "COMPS=1,2;0;0;1,2,3"}),
  };
  for (const HarnessConfig& hc : configs) {
    SCOPED_TRACE(hc.label);
    Configured c = configure(hc);
    kit::Instance& m = *c.instance;
    const kit::Sizes s = m.sizes();
    const auto& x = c.states.front().x;
    std::vector<std::pair<Int, Int>> entries;
    const auto j = dense(m, x);
    for (std::size_t r = 0; r < j.size(); ++r)
      for (std::size_t v = 0; v < j[r].size(); ++v)
        entries.emplace_back(static_cast<Int>(r + 1), static_cast<Int>(v + 1));
    const kit::Pattern p = kit::Pattern::one_each(s.neq, s.nvar, entries);
    const Int need = s.nvar + s.neq, short_of = need - 1;
    clear(kMessageUnit);
    std::vector<double> f(static_cast<std::size_t>(s.neq), 7.0), values(p.columns.size(), 7.0),
        work(static_cast<std::size_t>(short_of), 0.0);
    EXPECT_EQ(m.jacobian(x.data(), f.data(), values.data(), p, work.data(), short_of), 1);
    auto field = [](Int v) {
      const std::string t = std::to_string(v);
      return std::string(10 - t.size(), ' ') + t;
    };
    // N directions: the optimum is N (NVAR + NEQ), the last candidate one direction per pass.
    EXPECT_EQ(messages(), "\n     +---------------------- ERROR ---------------------+\n      Error in model \"" +
                              hc.config.name + "\".\n\n      The analytical derivative workspace is too small.\n" +
                              "               Available: " + field(short_of) + "\n                 Minimum: " +
                              field(need) + "\n                 Optimum: " + field(p.ndir * need) + "\n\n" +
                              "      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter\n" +
                              "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.\n\n" +
                              "     +--------------------------------------------------+\n");
    for (double v : values) EXPECT_EQ(v, 7.0);
    for (double v : f) EXPECT_EQ(v, 7.0);
  }
}

}  // namespace
}  // namespace qrorb::test
