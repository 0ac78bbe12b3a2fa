// The work-space boxes of the stream models' Jacobians through their instances: a work space one
// word short of one direction per pass (NVAR + NEQ + the lengths of the twin's other active
// arrays: the splitter's property records, fugacity and K-value vectors and chemistry scratch,
// the class change's property record, nothing for the duplicator) gives the ERROR box with that
// Minimum and one error and leaves VAL and F untouched; so does a pattern without directions. A
// count the host hands in belongs to the shared pass loop and is tested with it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "streams/clchng_fixture.h"
#include "streams/dupl_fixture.h"
#include "streams/split_fixture.h"
#include "support/twin_jacobian.h"

namespace qrorb::test {
namespace {

using kit::Int;

class JacobianBoxesTest : public HostFixture {};

TEST_F(JacobianBoxesTest, TooLittleWorkSpaceOrNoDirection) {
  struct Case {
    HarnessConfig config;
    Int others;  // the lengths of the twin's active arrays besides X and F
  };
  const std::vector<Case> cases = {
      {split_words("splitter", {}), 3 * 20 + 4 * 3 + 64},
      {split_words("splitter mixing two inlets", {"MIX=2", "CODES=9,1"}), 3 * 20 + 4 * 3 + 64},
      {dupl_words("duplicator", {"VOLUNIT=CFM", "MODE=2"}), 0},
      {clchng_words("class change", {{"MIXED", "1,2,3"}, {"CISOLID", "4"}}, {{"MIXED", "2,1,4"}, {"NEWSS", "1,2"}}),
       20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.config.label);
    Configured c = configure(k.config);
    kit::Instance& m = *c.instance;
    const kit::Sizes s = m.sizes();
    const auto& x = c.states.front().x;
    Int errors = 0;
    std::vector<std::pair<Int, Int>> entries;
    const auto rows = nonzero_columns({twin_jacobian(m, x, errors)});
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (Int v : rows[r]) entries.emplace_back(static_cast<Int>(r + 1), v);
    const kit::Pattern p = kit::Pattern::one_each(s.neq, s.nvar, entries);
    const Int need = s.nvar + s.neq + k.others;
    const std::string figure = std::to_string(need);
    for (Int ndir : {p.ndir, Int{0}}) {
      SCOPED_TRACE(ndir);
      clear(kMessageUnit);
      std::vector<double> f(static_cast<std::size_t>(s.neq), 7.0), values(p.columns.size(), 7.0),
          work(static_cast<std::size_t>(need - 1), 0.0);
      EXPECT_EQ(m.jacobian(x.data(), f.data(), values.data(), p.with_directions(p.dir_map, ndir), work.data(),
                           need - 1),
                1);
      const std::string box = messages();
      EXPECT_NE(box.find("ERROR"), std::string::npos) << box;
      if (ndir > 0) {
        EXPECT_NE(box.find("Minimum: " + std::string(10 - figure.size(), ' ') + figure), std::string::npos) << box;
      }
      for (double v : values) EXPECT_EQ(v, 7.0);
      for (double v : f) EXPECT_EQ(v, 7.0);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
