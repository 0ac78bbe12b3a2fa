// The stream specification model's Jacobian by its twin against central differences of its
// residuals, branch by branch, with one direction per variable and with a work space that forces
// several passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "models/streams/config_reader.h"
#include "streams/strm_fixture.h"

namespace qrorb::test {
namespace {

JacobianPattern dense(qr_int nvar, qr_int neq) {
  std::vector<std::vector<qr_int>> rows(static_cast<std::size_t>(neq));
  for (auto& r : rows)
    for (qr_int v = 1; v <= nvar; ++v) r.push_back(v);
  std::vector<qr_int> map(static_cast<std::size_t>(nvar));
  for (qr_int v = 1; v <= nvar; ++v) map[static_cast<std::size_t>(v - 1)] = v;
  return JacobianPattern::from_rows(rows, map, nvar, 0);
}

std::vector<StrmConfig> branches() {
  std::vector<StrmConfig> t;
  for (qr_int code = 1; code <= 12; ++code)
    for (int pass = 0; pass < 2; ++pass) {
      StrmConfig c;
      c.code = code, c.pass = pass > 0, c.stdvol = code == 12;
      c.label = "code " + std::to_string(code) + (pass ? ", pass-through" : "");
      t.push_back(c);
    }
  auto add = [&](std::string label, auto&& set) {
    StrmConfig c;
    c.label = std::move(label);
    set(c);
    t.push_back(c);
  };
  add("NORMALIZE", [](StrmConfig& c) { c.pass = true, c.normalize = true, c.code = 6; });
  add("standard volume", [](StrmConfig& c) { c.stdvol = true, c.code = 8; });
  add("vapour", [](StrmConfig& c) { c.phase = 1; });
  add("phase -4", [](StrmConfig& c) { c.phase = -4, c.code = 10; });
  add("two substreams", [](StrmConfig& c) { c.two_substreams = true, c.code = 4; });
  add("solid", [](StrmConfig& c) { c.solid = 2; });
  add("flashed", [](StrmConfig& c) { c.phase = 0; });
  add("flashed with free water", [](StrmConfig& c) { c.phase = 0, c.nfw = 3, c.third = 5; });
  add("liquid with free water", [](StrmConfig& c) { c.phase = -1, c.nfw = 3, c.third = 5; });
  return t;
}

TEST_F(StrmFixture, JacobianMatchesCentralDifferences) {
  for (const StrmConfig& c : branches()) {
    SCOPED_TRACE(c.label);
    StrmRun run(c);
    JacobianModel m;
    m.nvar = run.nvar;
    m.nrows = run.neq;
    m.residual = [&run](const std::vector<double>& x, std::vector<double>& f, qr_int& errors) {
      errors += run.res(x, f);
    };
    m.jacobian = [&run](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                        const JacobianPattern& p, std::vector<double>& work, qr_int& errors) {
      run.jac(x, f, values, p, work, errors);
    };
    CheckOptions o;
    o.other_active = run.other_active();
    o.rtol = 1e-5;
    o.atol = 1e-7;
    const JacobianPattern p = dense(run.nvar, run.neq);
    for (double shift : {0.0, 0.41}) {
      const auto x = run.state(shift);
      EXPECT_TRUE(jacobian_matches(m, p, x, o));
      CheckOptions few = o;
      few.work_len = 3 * (run.nvar + run.neq + run.other_active());
      EXPECT_TRUE(jacobian_matches(m, p, x, few));
    }
  }
}

// The driver's ERROR box word for word when even one direction per pass does not fit: one error,
// VAL and F untouched.
TEST_F(StrmFixture, DriverErrorBoxWhenNothingFits) {
  StrmConfig c;
  StrmRun run(c);
  const auto x = run.state(0.0);
  const JacobianPattern p = dense(run.nvar, run.neq);
  const qr_int per_dir = run.nvar + run.neq + run.other_active();
  std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), 7.0);
  std::vector<double> work(static_cast<std::size_t>(per_dir - 1), 0.0);
  qr_int errors = 0;
  clear(kMessageUnit);
  run.jac(x, f, val, p, work, errors);
  EXPECT_EQ(errors, 1);
  auto ten = [](qr_int v) { return streams::int_text(v, 10); };
  const std::vector<std::string> body = {"",
                                         "+---------------------- ERROR ---------------------+",
                                         " Error in model \"STRM1\".",
                                         "",
                                         " The analytical derivative workspace is too small.",
                                         "          Available: " + ten(per_dir - 1),
                                         "            Minimum: " + ten(per_dir),
                                         "            Optimum: " + ten(run.nvar * per_dir),
                                         "",
                                         " Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter",
                                         " in KAV.INI or <Model|Plant>.PPD and run KAVBLD.",
                                         "",
                                         "+--------------------------------------------------+"};
  std::string expected;
  for (const auto& l : body) expected += (l.empty() ? l : "     " + l) + "\n";
  EXPECT_EQ(messages(), expected);
  for (double v : val) EXPECT_EQ(v, 7.0);
  for (double v : f) EXPECT_EQ(v, 7.0);
}

// The residuals' boxes reached through JAC: the same text as RES writes, one error, nothing
// gathered. A count the host hands in does not suppress the Jacobian.
TEST_F(StrmFixture, ResidualBoxesThroughTheJacobian) {
  struct Case {
    const char* label;
    qr_int code, errors_before;
    double sg3;
  };
  for (const Case& k : {Case{"zero specific gravity", 11, 0, 0.0}, Case{"invalid units", 13, 0, 0.8},
                        Case{"error counted before", 1, 1, 0.8}}) {
    SCOPED_TRACE(k.label);
    StrmConfig c;
    c.code = k.code;
    StrmRun run(c);
    run.csg[2] = k.sg3;
    const auto x = run.state(0.0);
    std::vector<double> f(static_cast<std::size_t>(run.neq), 9.0);
    clear(kMessageUnit);
    const qr_int res_errors = run.res(x, f);
    const std::string from_res = messages();
    const JacobianPattern p = dense(run.nvar, run.neq);
    std::vector<double> val(p.columns.size(), 7.0);
    std::vector<double> work(static_cast<std::size_t>(run.nvar * (run.nvar + run.neq + run.other_active())), 0.0);
    qr_int errors = k.errors_before;
    clear(kMessageUnit);
    run.jac(x, f, val, p, work, errors);
    EXPECT_EQ(errors, k.errors_before + res_errors);
    EXPECT_EQ(messages(), from_res);
    const bool gathered = std::any_of(val.begin(), val.end(), [](double v) { return v != 7.0; });
    EXPECT_EQ(gathered, res_errors == 0);
  }
}

}  // namespace
}  // namespace qrorb::test
