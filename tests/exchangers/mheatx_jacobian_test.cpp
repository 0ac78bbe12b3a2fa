// The multistream exchanger's Jacobian driver with too little work space: one error, the box with
// the need of one direction, w (61 + M + N + V + A + 4L) at w = 1 (the work table's derivatives
// over its N + 1 points), and of the widest pass first tried; nothing written.
#include <string>
#include <vector>

#include "models/common/config_reader.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::kit::Int;

class MultistreamJacobian : public qrorb::test::HostFixture {};

TEST_F(MultistreamJacobian, TooSmallWorkSpaceBoxesTheNeedAndWritesNothing) {
  // Two components a stream (L = 2), three intervals; the instance's chemistry vector has A = 64.
  const Int N = 3, L = 2, A = 64;
  auto c = qrorb::test::word_config("jac", "MHEATX", "X1", {"METHANE", "ETHANE", "PROPANE"}, {},
                                    {"C=METHANE,ETHANE;ETHANE,PROPANE", "ENTRIES=1,-1", "GRID=3", "TOL=0.1"});
  qrorb::test::Configured cf = qrorb::test::configure(c);
  auto& m = *cf.instance;
  const qrorb::kit::Sizes s = m.sizes();
  std::vector<std::pair<Int, Int>> all;
  for (Int i = 1; i <= s.neq; ++i)
    for (Int v = 1; v <= s.nvar; ++v) all.emplace_back(i, v);
  const auto p = qrorb::kit::Pattern::one_each(s.neq, s.nvar, all);
  const Int per_dir = 61 + s.neq + N + s.nvar + A + 4 * L;
  // The first pass count tried is the fewest of at most 100 directions each.
  const Int passes = (s.nvar + 99) / 100, widest = (s.nvar + passes - 1) / passes;
  const auto x = qrorb::test::generic_state(m.labels(), 0.0);
  std::vector<double> f(static_cast<std::size_t>(s.neq), 7.0), values(p.columns.size(), 7.0);
  std::vector<double> work(static_cast<std::size_t>(per_dir - 1), 0.0);
  clear(qrorb::test::kMessageUnit);
  EXPECT_EQ(m.jacobian(x.data(), f.data(), values.data(), p, work.data(), per_dir - 1), 1);
  // The box as the shared driver writes it, with the numbers worked out here.
  const std::string box = messages();
  auto line = [](const char* what, Int v) { return what + qrorb::streams::int_text(v, 10) + "\n"; };
  EXPECT_NE(box.find(line("          Available: ", per_dir - 1)), std::string::npos) << box;
  EXPECT_NE(box.find(line("            Minimum: ", per_dir)), std::string::npos) << box;
  EXPECT_NE(box.find(line("            Optimum: ", widest * per_dir)), std::string::npos) << box;
  qrorb::test::expect_golden_file("exchangers/golden/mheatx_jacobian_box.txt", box);
  for (double v : values) EXPECT_EQ(v, 7.0);
  // With exactly that need, one direction a pass: no error.
  std::vector<double> enough(static_cast<std::size_t>(per_dir), 0.0);
  EXPECT_EQ(m.jacobian(x.data(), f.data(), values.data(), p, enough.data(), per_dir), 0);
}

}  // namespace
