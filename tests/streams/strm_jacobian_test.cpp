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
kit::Pattern dense(const kit::Instance& m) {
  const kit::Sizes s = m.sizes();
  std::vector<std::pair<kit::Int, kit::Int>> all;
  for (kit::Int r = 1; r <= s.neq; ++r)
    for (kit::Int v = 1; v <= s.nvar; ++v) all.emplace_back(r, v);
  return kit::Pattern::one_each(s.neq, s.nvar, all);
}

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
  for (const Case& k : {Case{"zero specific gravity", "COMPUNIT=11", "SG=0.9,0.9,0"},
                        Case{"invalid units", "COMPUNIT=13", "SG=0.9,0.9,0.8"}}) {
    SCOPED_TRACE(k.label);
    auto m = strm({k.code, k.sg});
    const auto x = state(*m, 0.0);
    std::vector<double> f(static_cast<std::size_t>(m->sizes().neq), 9.0);
    clear(kMessageUnit);
    EXPECT_EQ(m->residuals(x, f), 1);
    const std::string from_res = messages();
    const kit::Pattern p = dense(*m);
    std::vector<double> val(p.columns.size(), 7.0), work(static_cast<std::size_t>(m->sizes().nvar * m->work_need(1)));
    clear(kMessageUnit);
    EXPECT_EQ(m->jacobian(x.data(), f.data(), val.data(), p, work.data(), static_cast<qr_int>(work.size())), 1);
    EXPECT_EQ(messages(), from_res);
    for (double v : val) EXPECT_EQ(v, 7.0);
  }
}

// An error count the host hands in is added to, and does not suppress the Jacobian.
TEST_F(StrmFixture, ErrorCountHandedInIsAddedTo) {
  const qr_int nss = 1, zero = 0, ldc = 3, phase = -1, units = 1, lthres = KAV_THERMO_RES_WORDS, lchem = 64;
  const qr_int ncomp[2] = {3, 0}, ids[6] = {1, 2, 3, 0, 0, 0};
  std::vector<qr_int> gen(64, 0);
  std::vector<double> cmw(3), csg(3), clmv(3), rec[3], phi[3], kval(3), dslot(64), chem(lchem);
  for (auto& r : rec) r.assign(lthres, 0.0);
  for (auto& v : phi) v.assign(3, 0.0);
  qr_int errors = 0;
  KAV_COMPMW(&ncomp[0], ids, cmw.data(), &errors);
  KAV_COMPSPGR(&ncomp[0], ids, csg.data(), &errors);
  KAV_COMPLMV(&ncomp[0], ids, clmv.data(), &errors);
  Options opt;
  opt.set(THERMO_OPT_DIST_FIRST, 1);
  opt.set(THERMO_OPT_DIST_LAST, 3);
  opt.set(THERMO_OPT_TEMP_UNIT + 2, unit_number("M BTU/LBMOL"));  // as the instance's
  qr_int nvar = 0, neq = 0, nnz = 0;
  KAV_STRMNMZ(&nss, &zero, ncomp, ids, opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero, &zero, &zero,
              &units, &nvar, &neq, &nnz);
  const double massfac = 1.0, volfac = 1.0 / 60.0, compfac = 2.0;  // the fixture's factors (CFM)
  const qr_logical wsol = 0, extflash = -1;
  auto m = strm({});
  const auto x = state(*m, 0.0);
  const kit::Pattern p = dense(*m);
  std::vector<double> f(static_cast<std::size_t>(neq)), val(p.columns.size(), 7.0);
  const qr_int lwork = nvar * m->work_need(1);
  std::vector<double> work(static_cast<std::size_t>(lwork));
  errors = 1;
  KAV_STRMJAC("STRM1", &nvar, &neq, x.data(), f.data(), val.data(), p.row_starts.data(), p.columns.data(), &p.ndir,
              p.dir_map.data(), &p.col_offset, work.data(), &lwork, &lthres, &nss, &zero, ncomp, ids, &ldc,
              cmw.data(), csg.data(), clmv.data(), opt.data(), &phase, &zero, &zero, &zero, gen.data(), &zero, &zero,
              &units, &massfac, &volfac, &compfac, &wsol, &extflash, rec[0].data(), rec[1].data(), rec[2].data(),
              phi[0].data(), phi[1].data(), phi[2].data(), kval.data(), dslot.data(), chem.data(), &lchem, nullptr,
              &kMessageUnit, &errors, 5);
  EXPECT_EQ(errors, 1) << messages();
  std::vector<double> fi(f.size()), vi(val.size());
  std::vector<double> wi(work.size());
  EXPECT_EQ(m->jacobian(x.data(), fi.data(), vi.data(), p, wi.data(), lwork), 0);
  EXPECT_EQ(val, vi) << "the same Jacobian as without the count";
}

}  // namespace
}  // namespace qrorb::test
