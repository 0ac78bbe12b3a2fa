// The splitter's Jacobian against central differences of its residuals, for every code away from
// its switching points, per-substream groups, inlet mixing, the solid block and the short forms,
// with the host's coloured direction map and with one direction per variable; the driver's boxes
// and a host error count that must not suppress the Jacobian.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/streams/config_reader.h"
#include "qrorb/host.hpp"
#include "qrorb/host_jacobian.hpp"
#include "streams/split_fixture.h"

namespace qrorb::test {
namespace {

// The rows' variables by the twin with one direction per variable at the states.
std::vector<std::vector<qr_int>> structure(SplitRun& run, const std::vector<std::vector<double>>& states) {
  std::vector<std::vector<std::vector<double>>> jacobians;
  for (const auto& x : states) {
    std::vector<double> f;
    jacobians.push_back(run.dense(x, f));
  }
  return nonzero_columns(jacobians);
}

JacobianPattern coloured(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::coloured(rows, nvar, 5);
}

JacobianPattern one_each(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::one_each(rows, nvar);
}

std::vector<SplitConfig> configurations() {
  std::vector<SplitConfig> t;
  auto add = [&](std::string label, auto&& set) {
    SplitConfig c;
    c.label = std::move(label);
    set(c);
    t.push_back(c);
  };
  for (qr_int code : {2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18})
    add("codes " + std::to_string(code) + ", three outlets", [&](SplitConfig& c) {
      c.nout = 3, c.codes = {code, code, code}, c.order = {-1, 2, -3}, c.volume = c.stdvol = true;
      c.groups = {1, 1, 1}, c.grpn = {2}, c.grpfirst = {1}, c.grpcomp = {1, 2}, c.grppos = {1, 3};
    });
  add("two substreams, mixed codes", [](SplitConfig& c) {
    c.two_substreams = true, c.volume = true, c.codes = {9, 5, 10}, c.nout = 3;
  });
  add("per-substream group codes", [](SplitConfig& c) {
    c.two_substreams = true, c.perss = true, c.codes = {8, 4, 12, 8}, c.groups = {1, 2, 3, 2};
    c.grpn = {2, 1, 1}, c.grpfirst = {1, 3, 4}, c.grpcomp = {1, 2, 4, 3}, c.grppos = {1, 2, 1, 3};
  });
  add("per-substream, ratio 0", [](SplitConfig& c) {
    c.two_substreams = true, c.perss = true, c.ratio = false, c.codes = {8, 1, 1, 8}, c.groups = {1, 0, 0, 1};
    c.grpn = {2}, c.grpfirst = {1}, c.grpcomp = {1, 2}, c.grppos = {1, 2};
  });
  add("inlet mixing of 2", [](SplitConfig& c) { c.mix = 2, c.codes = {9, 1}; });
  add("inlet mixing of 3, two substreams", [](SplitConfig& c) { c.mix = 3, c.two_substreams = true; });
  add("solid block", [](SplitConfig& c) { c.solid = 2, c.codes = {9, 2}; });
  add("solid block, inlet mixing of 2", [](SplitConfig& c) { c.solid = 2, c.mix = 2, c.codes = {9, 1}; });
  add("one outlet", [](SplitConfig& c) { c.nout = 1; });
  add("short form, 3 inlets", [](SplitConfig& c) { c.flowonly = true, c.mix = 3; });
  add("short form, ratio 0", [](SplitConfig& c) { c.flowonly = true, c.ratio = false, c.nout = 3; });
  return t;
}

class SplitJacobianTest : public SplitFixture {};

TEST_F(SplitJacobianTest, MatchesCentralDifferences) {
  for (const SplitConfig& c : configurations()) {
    SCOPED_TRACE(c.label);
    SplitRun run(c);
    const std::vector<std::vector<double>> states = {run.state(0.0), run.state(0.41)};
    const auto rows = structure(run, states);
    const JacobianModel m = run.model();
    CheckOptions o;
    o.other_active = run.other_active();
    o.rtol = 1e-5;
    o.atol = 1e-7;
    for (const auto& x : states) {
      EXPECT_TRUE(jacobian_matches(m, coloured(rows, run.total_vars()), x, o));
      EXPECT_TRUE(jacobian_matches(m, one_each(rows, run.total_vars()), x, o));
      CheckOptions few = o;
      few.work_len = 3 * (run.total_vars() + run.total_rows() + run.other_active());
      EXPECT_TRUE(jacobian_matches(m, one_each(rows, run.total_vars()), x, few));
    }
  }
}

// Below the need of one direction: the ERROR box, one error, VAL and F untouched. An error count
// the host hands in does not stop the Jacobian, and is neither cleared nor added to.
TEST_F(SplitJacobianTest, DriverBoxesAndTheHostCount) {
  SplitConfig c;
  c.mix = 2;
  SplitRun run(c);
  const auto x = run.state(0.0);
  const JacobianPattern p = one_each(structure(run, {x}), run.total_vars());
  const qr_int per_dir = run.total_vars() + run.total_rows() + run.other_active();
  struct Case {
    qr_int lwork, errors_in, errors_out;
    bool written;
  };
  for (const Case& k : {Case{per_dir - 1, 0, 1, false}, Case{per_dir * run.total_vars(), 3, 3, true}}) {
    SCOPED_TRACE(k.lwork);
    clear(kMessageUnit);
    std::vector<double> f(static_cast<std::size_t>(run.total_rows()), 7.0), val(p.columns.size(), 7.0);
    std::vector<double> work(static_cast<std::size_t>(k.lwork), 0.0);
    qr_int errors = k.errors_in;
    run.jac(x.data(), f.data(), val.data(), p, work.data(), k.lwork, errors);
    EXPECT_EQ(errors, k.errors_out);
    const std::string m = messages();
    if (!k.written) {
      EXPECT_NE(m.find("ERROR"), std::string::npos) << m;
      EXPECT_NE(m.find("            Minimum: " + streams::int_text(per_dir, 10)), std::string::npos) << m;
      for (double v : val) EXPECT_EQ(v, 7.0);
      for (double v : f) EXPECT_EQ(v, 7.0);
    } else {
      EXPECT_EQ(m, "");
      std::size_t changed = 0;
      for (double v : val) changed += v != 7.0 ? 1 : 0;
      EXPECT_GT(changed, p.columns.size() / 2);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
