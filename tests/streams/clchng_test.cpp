// The stream-class change: sizes against the nonzeros of the residuals, substreams matched by
// name and components by index, the property rows of an unmatched substream against the
// property call, the property record left intact whatever the component count, the Jacobian
// against central differences and the driver's work-space box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "qrorb/host_jacobian.hpp"
#include "qrorb/host_records.hpp"
#include "qrorb/thermo.h"
#include "qrorb/wkalloc.h"
#include "qrorb/wksmgr.h"
#include "streams/clchng_fixture.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

JacobianModel model_of(ClchngRun& run) {
  JacobianModel m;
  m.nvar = run.nvar;
  m.nrows = run.neq;
  m.residual = [&run](const std::vector<double>& x, std::vector<double>& f, qr_int&) { run.res(x, f); };
  m.jacobian = [&run](const std::vector<double>& x, std::vector<double>& f, std::vector<double>& values,
                      const JacobianPattern& p, std::vector<double>& work, qr_int& errors) {
    run.jac(x.data(), f.data(), values.data(), p, work.data(), static_cast<qr_int>(work.size()), errors);
  };
  return m;
}

std::vector<std::vector<qr_int>> structure(ClchngRun& run, const std::vector<double>& x) {
  return central_differences([&run](const std::vector<double>& y, std::vector<double>& f, qr_int&) { run.res(y, f); },
                             x, static_cast<std::size_t>(run.neq))
      .moved();
}

JacobianPattern coloured(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::coloured(rows, nvar, 2);
}

JacobianPattern one_each(const std::vector<std::vector<qr_int>>& rows, qr_int nvar) {
  return JacobianPattern::one_each(rows, nvar);
}

struct Case {
  ClchngConfig c;
  qr_int nvar, neq, nnz;
};

// Component indices: 1 BENZENE, 2 TOLUENE, 3 PROPANE, 4 EBENZENE, 5 WATER.
std::vector<Case> cases() {
  return {
      {{"matched, reordered, one component missing", {{"MIXED", {1, 2, 3}}, {"CISOLID", {4}}},
        {{"MIXED", {2, 1, 4}}, {"NEWSS", {1, 2}}}},
       29, 15, 32},
      {{"second inlet substream dropped", {{"MIXED", {1, 2, 3}}, {"CISOLID", {4, 5}}}, {{"MIXED", {3, 2, 1}}}},
       23, 8, 16},
      {{"an index listed twice", {{"MIXED", {1, 2, 1}}}, {{"MIXED", {1, 2}}}}, 15, 7, 15},
      {{"unmatched MIXED, vapour", {{"CISOLID", {1, 2}}}, {{"MIXED", {1, 2, 3}}}, 1}, 15, 8, 20},
      {{"unmatched MIXED, liquid", {{"CISOLID", {1, 2}}}, {{"MIXED", {2, 3}}}, -1}, 14, 7, 17},
      {{"substreams in another order", {{"MIXED", {1, 2}}, {"CISOLID", {4}}},
        {{"CISOLID", {4}}, {"MIXED", {2, 1}}}},
       26, 13, 26},
  };
}

// Sizes of the cases; every row written and nothing past them; the nonzeros of the residuals'
// differences number NNZ.
TEST_F(ClchngFixture, SizesAndRows) {
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.c.label);
    ClchngRun run(k.c);
    EXPECT_EQ(run.nvar, k.nvar);
    EXPECT_EQ(run.neq, k.neq);
    EXPECT_EQ(run.nnz, k.nnz);
    std::vector<double> f(static_cast<std::size_t>(run.neq) + 3, std::numeric_limits<double>::quiet_NaN());
    run.res(run.generic(0.0).data(), f.data());
    for (qr_int r = 0; r < run.neq; ++r) EXPECT_FALSE(std::isnan(f[static_cast<std::size_t>(r)])) << "row " << r + 1;
    for (std::size_t r = static_cast<std::size_t>(run.neq); r < f.size(); ++r) EXPECT_TRUE(std::isnan(f[r]));
    qr_int entries = 0;
    for (const auto& row : structure(run, run.generic(0.2))) entries += static_cast<qr_int>(row.size());
    EXPECT_EQ(entries, run.nnz);
  }
}

// The short form: 2 variables, 1 row, X(1) - X(2) when word 1 equals word 0, else X(1) + X(2).
TEST_F(ClchngFixture, ShortForm) {
  struct Short {
    qr_int flowonly, sign;
    double row, d2;
  };
  for (const Short& s : {Short{1, 1, -2.0, -1.0}, Short{1, -1, 8.0, 1.0}, Short{2, 2, -2.0, -1.0}, Short{2, 1, 8.0, 1.0}}) {
    SCOPED_TRACE(testing::Message() << s.flowonly << " " << s.sign);
    ClchngConfig c{"short", {{"MIXED", {1}}}, {{"MIXED", {1}}}, 1, s.flowonly, s.sign};
    ClchngRun run(c);
    EXPECT_EQ(run.nvar, 2);
    EXPECT_EQ(run.neq, 1);
    EXPECT_EQ(run.nnz, 2);
    const double x[2] = {3.0, 5.0}, gx[4] = {1.0, 0.0, 0.0, 1.0};
    double f = 0.0, gf[2] = {};
    run.twin(2, x, gx, 2, &f, gf, 2);
    EXPECT_EQ(f, s.row);
    EXPECT_EQ(gf[0], 1.0);
    EXPECT_EQ(gf[1], s.d2);
  }
}

// A matched substream copies flow, state and fractions, picking each outlet fraction by component
// index (the sum of the inlet fractions when the inlet lists the index twice, zero when it lacks
// it); a substream without a namesake has zero flow, inlet substream 1's temperature and
// pressure, a uniform composition and the property call's enthalpy and volume.
TEST_F(ClchngFixture, RowsAtAConsistentState) {
  ClchngConfig c{"matched and unmatched", {{"MIXED", {1, 2, 1, 3}}, {"CISOLID", {4}}}, {{"MIXED", {3, 1, 4}}, {"NEWSS", {1, 2}}}, 1};
  ClchngRun run(c);
  std::vector<double> x(static_cast<std::size_t>(run.nvar), 0.0);
  auto at = [&](qr_int pos) -> double& { return x[static_cast<std::size_t>(pos - 1)]; };
  // Inlet MIXED: flow 10, 150 F, 60 psia, H, V, fractions 0.1 0.2 0.3 0.4; CISOLID: 2, 140 F, 55 psia.
  const double in1[9] = {10, 150, 60, -7000, 1.5, 0.1, 0.2, 0.3, 0.4};
  for (int k = 0; k < 9; ++k) at(1 + k) = in1[k];
  const double in2[6] = {2, 140, 55, -9000, 2.0, 1.0};
  for (int k = 0; k < 6; ++k) at(10 + k) = in2[k];
  ASSERT_EQ(run.place(1), 1);
  const qr_int o1 = CLCHNG_IDX[CLCHNG_IDX_OUT_MOLE];
  EXPECT_EQ(o1, 16);
  const double out1[8] = {10, 150, 60, -7000, 1.5, 0.4, 0.1 + 0.3, 0.0};
  for (int k = 0; k < 8; ++k) at(o1 + k) = out1[k];
  ASSERT_EQ(run.place(2), 0);
  const qr_int o2 = CLCHNG_IDX[CLCHNG_IDX_OUT_MOLE];
  EXPECT_EQ(o2, 24);
  EXPECT_EQ(CLCHNG_IDX[CLCHNG_IDX_IN_MOLE], 1);
  Options topt;
  const auto r = thermo(topt, -4, {1, 2}, {0.5, 0.5}, {0.5, 0.5}, 150.0, 60.0);
  const double out2[7] = {0.0, 150, 60, r.res1[2], r.res1[1], 0.5, 0.5};
  for (int k = 0; k < 7; ++k) at(o2 + k) = out2[k];
  std::vector<double> f(static_cast<std::size_t>(run.neq), 9.0);
  run.res(x, f);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-9) << "row " << i + 1;
  // The second inlet substream reaches nothing: moving it leaves every row as it was.
  for (qr_int p = 10; p <= 15; ++p) at(p) += 1.0;
  run.res(x, f);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-9) << "row " << i + 1;
}

// The property record keeps its length whatever the component count: 40 components of an
// unmatched substream write nothing past PROPREC's 20 words, and words 2 and 3 hold the property
// call's molar volume and enthalpy when the rows are formed; the Jacobian, whose work space holds
// PROPREC's derivatives just before the seed, still matches the differences.
TEST_F(ClchngFixture, PropertyRecordIntactForManyComponents) {
  std::vector<std::string> names = {"H2",       "N2",       "O2",       "AR",       "CO",       "CO2",      "H2S",
                                    "WATER",    "NH3",      "SO2",      "HCL",      "CL2",      "METHANE",  "ETHANE",
                                    "PROPANE",  "NBUTANE",  "IBUTANE",  "NPENTANE", "IPENTANE", "NHEXANE",  "NHEPTANE",
                                    "NOCTANE",  "NNONANE",  "NDECANE",  "ETHYLENE", "PROPYLEN", "1-BUTENE", "BUTADIEN",
                                    "ACETYLEN", "BENZENE",  "TOLUENE",  "OXYLENE",  "MXYLENE",  "PXYLENE",  "EBENZENE",
                                    "STYRENE",  "CYCLOHEX", "MCYCLOHX", "METHANOL", "ETHANOL"};
  const auto ids = load(names);
  ClchngConfig c{"forty", {{"CISOLID", {1}}}, {{"NEWSS", ids}}, 1};
  ClchngRun run(c);
  auto x = run.generic(0.0);
  ASSERT_EQ(run.place(1), 0);
  const qr_int comp = CLCHNG_IDX[CLCHNG_IDX_OUT_COMP];
  for (std::size_t k = 0; k < ids.size(); ++k) x[static_cast<std::size_t>(comp - 1) + k] = 1.0 / 40.0;
  const double t = x[static_cast<std::size_t>(CLCHNG_IDX[CLCHNG_IDX_OUT_TEMP] - 1)];
  const double p = x[static_cast<std::size_t>(CLCHNG_IDX[CLCHNG_IDX_OUT_PRES] - 1)];
  const double h = x[static_cast<std::size_t>(CLCHNG_IDX[CLCHNG_IDX_OUT_ENTH] - 1)];
  const double v = x[static_cast<std::size_t>(CLCHNG_IDX[CLCHNG_IDX_OUT_MVOL] - 1)];
  const double sentinel = -3.5e33;
  std::vector<double> rec(kPropLen + 60, sentinel), f(static_cast<std::size_t>(run.neq));
  run.res(x.data(), f.data(), rec.data());
  for (std::size_t k = kPropLen; k < rec.size(); ++k) ASSERT_EQ(rec[k], sentinel) << "word " << k + 1;
  const std::vector<double> z(40, 1.0 / 40.0);
  const auto r = thermo(run.topt, -4, ids, z, z, t, p);
  EXPECT_EQ(rec[1], r.res1[1]);
  EXPECT_EQ(rec[2], r.res1[2]);
  EXPECT_EQ(f[3], h - r.res1[2]);
  EXPECT_EQ(f[4], v - r.res1[1]);
  // Light gases in a liquid-side call: the differences of the property results carry some noise of
  // their own, well below what derivatives written over the seed would give.
  CheckOptions o;
  o.other_active = kPropLen;
  o.rtol = 1e-4;
  EXPECT_TRUE(jacobian_matches(model_of(run), one_each(structure(run, x), run.nvar), x, o));
}

// The unmatched substream's fugacity coefficients and K-values take a slice of the host's work
// array for the property call and give it back, in the residuals and their twin; with the work
// array's pool exhausted (the allocator boxes that) there is no property call, and the enthalpy
// and molar-volume rows read the properties as 0.
TEST_F(ClchngFixture, PropertyScratchIsASliceOfTheWorkArray) {
  ClchngConfig c{"two", {{"CISOLID", {1}}}, {{"NEWSS", {1, 2}}}, 1};
  ClchngRun run(c);
  auto x = run.generic(0.0);
  ASSERT_EQ(run.place(1), 0);
  const double h = x[static_cast<std::size_t>(CLCHNG_IDX[CLCHNG_IDX_OUT_ENTH] - 1)];
  const double v = x[static_cast<std::size_t>(CLCHNG_IDX[CLCHNG_IDX_OUT_MVOL] - 1)];
  std::vector<double> f(static_cast<std::size_t>(run.neq));
  run.res(x, f);
  EXPECT_NE(f[3], h);
  ASSERT_EQ(qrorb::host::slice_words_in_use(), 0);
  qr_int pool = QRORB_PLEX_WORDS - qrorb::host::kHostPlexWords;
  qr_int all = WKA_DMALLOC(&pool);
  ASSERT_NE(all, 0);
  run.res(x, f);
  EXPECT_EQ(f[3], h);
  EXPECT_EQ(f[4], v);
  WKA_DFREE(&all);

  // The property system keeps a slice of its own once its derivatives have been asked for.
  CheckOptions o;
  o.other_active = kPropLen;
  o.rtol = 2e-6;
  const auto rows = structure(run, x);
  EXPECT_TRUE(jacobian_matches(model_of(run), one_each(rows, run.nvar), x, o));
  const std::int64_t kept = qrorb::host::slice_words_in_use();
  EXPECT_TRUE(jacobian_matches(model_of(run), one_each(rows, run.nvar), x, o));
  EXPECT_EQ(qrorb::host::slice_words_in_use(), kept) << "every slice of the calls given back";
}

// The Jacobian against central differences, case by case, with the host's coloured map and one
// direction per variable: copies, components matched by index, unmatched property rows.
TEST_F(ClchngFixture, JacobianMatchesDifferences) {
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.c.label);
    ClchngRun run(k.c);
    for (double shift : {0.0, 0.31}) {
      const auto x = run.generic(shift);
      const auto rows = structure(run, run.generic(shift + 0.05));
      CheckOptions o;
      o.other_active = kPropLen;
      o.rtol = 2e-6;
      EXPECT_TRUE(jacobian_matches(model_of(run), coloured(rows, run.nvar), x, o));
      EXPECT_TRUE(jacobian_matches(model_of(run), one_each(rows, run.nvar), x, o));
    }
  }
}

// The twin's derivatives of an inlet listing one index twice: -1 on both inlet fractions.
TEST_F(ClchngFixture, IndexListedTwiceTakesBothFractions) {
  ClchngRun run({"twice", {{"MIXED", {1, 2, 1}}}, {{"MIXED", {1, 2}}}, 1});
  const auto x = run.generic(0.0);
  const qr_int n = run.nvar, m = run.neq;
  std::vector<double> gx(static_cast<std::size_t>(n * n), 0.0), f(static_cast<std::size_t>(m));
  std::vector<double> gf(static_cast<std::size_t>(n * m), 0.0);
  for (qr_int v = 0; v < n; ++v) gx[static_cast<std::size_t>(v * n + v)] = 1.0;
  run.twin(n, x.data(), gx.data(), n, f.data(), gf.data(), n);
  // Row 6: outlet BENZENE (position 14) against inlet fractions 6 and 8.
  std::vector<double> expected(static_cast<std::size_t>(n), 0.0);
  expected[13] = 1.0, expected[5] = -1.0, expected[7] = -1.0;
  for (qr_int d = 0; d < n; ++d) EXPECT_EQ(gf[static_cast<std::size_t>(5 * n + d)], expected[static_cast<std::size_t>(d)]);
}

// The driver: a work space one word short of one direction per pass gives the ERROR box with
// Minimum NVAR + NEQ + LPROPREC and one error, VAL and F untouched; a count the host hands in
// does not keep the Jacobian from being computed and is left as it was.
TEST_F(ClchngFixture, DriverBoxAndHandedInCount) {
  ClchngRun run({cases()[0].c});
  const auto x = run.generic(0.0);
  const auto rows = structure(run, run.generic(0.1));
  const JacobianPattern p = one_each(rows, run.nvar);
  const qr_int per_dir = run.nvar + run.neq + kPropLen;
  {
    std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), 7.0);
    std::vector<double> work(static_cast<std::size_t>(per_dir - 1), 0.0);
    qr_int errors = 0;
    run.jac(x.data(), f.data(), val.data(), p, work.data(), per_dir - 1, errors);
    EXPECT_EQ(errors, 1);
    const std::string m = messages();
    EXPECT_NE(m.find("ERROR"), std::string::npos) << m;
    EXPECT_NE(m.find("Minimum: " + std::string(10 - std::to_string(per_dir).size(), ' ') + std::to_string(per_dir)),
              std::string::npos)
        << m;
    for (double v : val) EXPECT_EQ(v, 7.0);
    for (double v : f) EXPECT_EQ(v, 7.0);
  }
  clear(kMessageUnit);
  std::vector<double> f(static_cast<std::size_t>(run.neq), 7.0), val(p.columns.size(), kUntouched);
  std::vector<double> work(static_cast<std::size_t>(per_dir * run.nvar), 0.0);
  qr_int errors = 1;
  run.jac(x.data(), f.data(), val.data(), p, work.data(), static_cast<qr_int>(work.size()), errors);
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(messages(), "");
  for (double v : val) EXPECT_NE(v, kUntouched);
}

}  // namespace
}  // namespace qrorb::test
