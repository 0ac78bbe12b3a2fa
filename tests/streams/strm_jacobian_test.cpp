// The stream specification model's Jacobian driver: its ERROR box when not even one direction
// fits the work space, the residuals' boxes reached through it, and an error count handed in.
// (JAC against differences on every branch is the instance harness's.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "models/common/config_reader.h"
#include "qrorb/components.h"
#include "qrorb/option_words.h"
#include "qrorb/strm.h"
#include "streams/strm_fixture.h"

namespace qrorb::test {
namespace {

// Every variable in every row, one direction per variable.
kit::Pattern dense(kit::Int neq, kit::Int nvar) {
  std::vector<std::pair<kit::Int, kit::Int>> all;
  for (kit::Int r = 1; r <= neq; ++r)
    for (kit::Int v = 1; v <= nvar; ++v) all.emplace_back(r, v);
  return kit::Pattern::one_each(neq, nvar, all);
}
kit::Pattern dense(const kit::Instance& m) { return dense(m.sizes().neq, m.sizes().nvar); }

// The driver's ERROR box word for word when even one direction per pass does not fit: one error,
// VAL and F untouched.
TEST_F(StrmFixture, DriverErrorBoxWhenNothingFits) {
  auto m = strm({});
  const kit::Sizes s = m->sizes();
  const auto x = state(*m, 0.0);
  const kit::Pattern p = dense(*m);
  const qr_int per_dir = m->work_need(1);
  std::vector<double> f(static_cast<std::size_t>(s.neq), 7.0), val(p.columns.size(), 7.0);
  std::vector<double> work(static_cast<std::size_t>(per_dir - 1), 0.0);
  clear(kMessageUnit);
  EXPECT_EQ(m->jacobian(x.data(), f.data(), val.data(), p, work.data(), per_dir - 1), 1);
  auto ten = [](qr_int v) { return streams::int_text(v, 10); };
  const std::vector<std::string> body = {"",
                                         "+---------------------- ERROR ---------------------+",
                                         " Error in model \"STRM1\".",
                                         "",
                                         " The analytical derivative workspace is too small.",
                                         "          Available: " + ten(per_dir - 1),
                                         "            Minimum: " + ten(per_dir),
                                         "            Optimum: " + ten(s.nvar * per_dir),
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
// gathered.
TEST_F(StrmFixture, ResidualBoxesThroughTheJacobian) {
  struct Case {
    const char* label;
    const char* code;
    const char* sg;
  };
  for (const Case& k :
       {Case{"zero specific gravity", "COMPUNIT=11", "SG=0.9,0.9,0"}, Case{"invalid units", "", "SG=0.9,0.9,0.8"}}) {
    SCOPED_TRACE(k.label);
    // A unit code outside 1 to 12 reaches the rows only from a host: an instance refuses it.
    auto m = strm({*k.code != '\0' ? k.code : "COMPUNIT=1", k.sg});
    StrmHostCall host(13, 0.8);
    const bool by_host = *k.code == '\0';
    const auto x = by_host ? std::vector<double>(static_cast<std::size_t>(host.nvar), 0.5) : state(*m, 0.0);
    const qr_int neq = by_host ? host.neq : m->sizes().neq;
    std::vector<double> f(static_cast<std::size_t>(neq), 9.0);
    clear(kMessageUnit);
    EXPECT_EQ(by_host ? host.res(x.data(), f.data()) : m->residuals(x, f), 1);
    const std::string from_res = messages();
    const kit::Pattern p = by_host ? dense(host.neq, host.nvar) : dense(*m);
    std::vector<double> val(p.columns.size(), 7.0), work(static_cast<std::size_t>(m->sizes().nvar * m->work_need(1)));
    clear(kMessageUnit);
    EXPECT_EQ(by_host ? host.jac(x.data(), f.data(), val.data(), p, work.data(), static_cast<qr_int>(work.size()))
                      : m->jacobian(x.data(), f.data(), val.data(), p, work.data(), static_cast<qr_int>(work.size())),
              1);
    EXPECT_EQ(messages(), from_res);
    for (double v : val) EXPECT_EQ(v, 7.0);
  }
}

// An error count the host hands in is added to, and does not suppress the Jacobian.
TEST_F(StrmFixture, ErrorCountHandedInIsAddedTo) {
  StrmHostCall host(1, 0.87);
  auto m = strm({});
  const auto x = state(*m, 0.0);
  const kit::Pattern p = dense(*m);
  const qr_int lwork = host.nvar * m->work_need(1);
  std::vector<double> f(static_cast<std::size_t>(host.neq)), val(p.columns.size(), 7.0),
      work(static_cast<std::size_t>(lwork));
  EXPECT_EQ(host.jac(x.data(), f.data(), val.data(), p, work.data(), lwork, 1), 1) << messages();
  std::vector<double> fi(f.size()), vi(val.size(), 7.0), wi(work.size());
  EXPECT_EQ(host.jac(x.data(), fi.data(), vi.data(), p, wi.data(), lwork, 0), 0);
  EXPECT_EQ(val, vi) << "the same Jacobian as without the count";
}

}  // namespace
}  // namespace qrorb::test
