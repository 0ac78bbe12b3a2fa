// The stream-class change: sizes against the nonzeros of its rows, the short form, substreams
// matched by name and components by index at a consistent state, the property rows of an
// unmatched substream of many components against the property call, and an index listed twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "kit/stream_tables.h"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "streams/clchng_fixture.h"
#include "support/twin_jacobian.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

using kit::Int;

class ClchngTest : public ThermoFixture {
 protected:
  // The property call with the instance's options.
  Results properties(kit::Instance& m, qr_int phase, const std::vector<qr_int>& ids, const std::vector<double>& z,
                     double t, double p) {
    Options opt;
    std::copy(m.thermo_options()->begin(), m.thermo_options()->end(), opt.w.begin());
    return thermo(opt, phase, ids, z, z, t, p);
  }
};

struct Case {
  HarnessConfig config;
  kit::Sizes sizes;
};

// Component indices: 1 BENZENE, 2 TOLUENE, 3 PROPANE, 4 EBENZENE, 5 WATER.
std::vector<Case> cases() {
  return {
      {clchng_words("matched", {{"MIXED", "1,2,3"}, {"CISOLID", "4"}}, {{"MIXED", "2,1,4"}, {"NEWSS", "1,2"}}),
       {29, 15, 32}},
      {clchng_words("dropped", {{"MIXED", "1,2,3"}, {"CISOLID", "4,5"}}, {{"MIXED", "3,2,1"}}), {23, 8, 16}},
      {clchng_words("twice", {{"MIXED", "1,2,1"}}, {{"MIXED", "1,2"}}), {15, 7, 15}},
      {clchng_words("vapour", {{"CISOLID", "1,2"}}, {{"MIXED", "1,2,3"}}, {"PHASE=1"}), {15, 8, 20}},
      {clchng_words("liquid", {{"CISOLID", "1,2"}}, {{"MIXED", "2,3"}}, {"PHASE=-1"}), {14, 7, 17}},
      {clchng_words("order", {{"MIXED", "1,2"}, {"CISOLID", "4"}}, {{"CISOLID", "4"}, {"MIXED", "2,1"}}),
       {26, 13, 26}},
  };
}

// Sizes of a mixed and a solid substream and of each form; the nonzeros of the twin's Jacobian at a generic state
// number NNZ.
TEST_F(ClchngTest, SizesAndTheNonzerosOfTheRows) {
  for (const Case& k : cases()) {
    SCOPED_TRACE(k.config.label);
    Configured c = configure(k.config);
    kit::Instance& m = *c.instance;
    EXPECT_EQ(m.sizes(), k.sizes);
    Int errors = 0, entries = 0;
    for (const auto& row : nonzero_columns({twin_jacobian(m, c.states.front().x, errors)}))
      entries += static_cast<Int>(row.size());
    EXPECT_EQ(entries, k.sizes.nnz);
  }
}

// The short form: 2 variables, 1 row, X(1) - X(2) when the sign word equals FLOWONLY, else
// X(1) + X(2).
TEST_F(ClchngTest, ShortForm) {
  struct Short {
    int flowonly, sign;
    double row, d2;
  };
  for (const Short& s :
       {Short{1, 1, -2.0, -1.0}, Short{1, -1, 8.0, 1.0}, Short{2, 2, -2.0, -1.0}, Short{2, 1, 8.0, 1.0}}) {
    SCOPED_TRACE(testing::Message() << s.flowonly << " " << s.sign);
    Configured c = configure(
        clchng_words("short", {{"MIXED", "1"}}, {{"MIXED", "1"}},
                     {"FLOWONLY=" + std::to_string(s.flowonly), "SIGN=" + std::to_string(s.sign)}));
    kit::Instance& m = *c.instance;
    EXPECT_EQ(m.sizes(), (kit::Sizes{2, 1, 2}));
    EXPECT_EQ(m.labels(), (std::vector<std::string>{"IN.FLOW", "OUT.FLOW"}));
    Int errors = 0;
    const auto J = twin_jacobian(m, {3.0, 5.0}, errors);
    std::vector<double> f(1);
    m.residuals({3.0, 5.0}, f);
    EXPECT_EQ(f[0], s.row);
    EXPECT_EQ(J[0], (std::vector<double>{1.0, s.d2}));
  }
}

// A matched substream copies flow, state and fractions, picking each outlet fraction by component
// index (the sum of the inlet fractions when the inlet lists the index twice, zero when it lacks
// it); a substream without a namesake has zero flow, inlet substream 1's temperature and
// pressure, a uniform composition and the property call's enthalpy and volume.
TEST_F(ClchngTest, RowsAtAConsistentState) {
  Configured c = configure(clchng_words("mixed and solid", {{"MIXED", "1,2,1,3"}, {"CISOLID", "4"}},
                                        {{"MIXED", "3,1,4"}, {"NEWSS", "1,2"}}));
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  EXPECT_EQ(s.position("OUT.MIXED.FLOW"), 16);
  EXPECT_EQ(s.position("OUT.NEWSS.FLOW"), 24);
  const char* const state[5] = {".FLOW", ".T", ".P", ".H", ".V"};
  auto set = [&](const std::string& p, const std::vector<double>& v, const std::vector<std::string>& x) {
    for (int k = 0; k < 5; ++k) s[p + state[k]] = v[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < x.size(); ++i) s[p + ".X(" + x[i] + ")"] = v[5 + i];
  };
  // Inlet MIXED: flow 10, 150 F, 60 psia, H, V, fractions 0.1 0.2 0.3 0.4; CISOLID: 2, 140 F, 55 psia.
  set("IN.MIXED", {10, 150, 60, -7000, 1.5, 0.1, 0.2, 0.3, 0.4}, {"BENZENE", "TOLUENE", "BENZENE#3", "PROPANE"});
  set("IN.CISOLID", {2, 140, 55, -9000, 2.0, 1.0}, {"EBENZENE"});
  set("OUT.MIXED", {10, 150, 60, -7000, 1.5, 0.4, 0.1 + 0.3, 0.0}, {"PROPANE", "BENZENE", "EBENZENE"});
  const Results r = properties(m, -4, {1, 2}, {0.5, 0.5}, 150.0, 60.0);
  set("OUT.NEWSS", {0.0, 150, 60, r.res1[2], r.res1[1], 0.5, 0.5}, {"BENZENE", "TOLUENE"});
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq), 9.0);
  m.residuals(s.x, f);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-9) << "row " << i + 1;
  // The second inlet substream reaches nothing: moving it leaves every row as it was.
  for (Int p = 10; p <= 15; ++p) s.x[static_cast<std::size_t>(p - 1)] += 1.0;
  m.residuals(s.x, f);
  for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], 0.0, 1e-9) << "row " << i + 1;
}

// Forty components of an unmatched substream: its enthalpy and volume rows hold the property
// call's values, whatever the component count (the property record keeps its length).
TEST_F(ClchngTest, PropertyRowsOfManyComponents) {
  Configured c = configure(clchng_forty());
  kit::Instance& m = *c.instance;
  LabelledState s(m);
  s.x = c.states.front().x;
  std::vector<qr_int> ids(40);
  for (qr_int i = 0; i < 40; ++i) ids[static_cast<std::size_t>(i)] = i + 1;
  const Results r = properties(m, -4, ids, std::vector<double>(40, 1.0 / 40.0), s["OUT.NEWSS.T"], s["OUT.NEWSS.P"]);
  std::vector<double> f(static_cast<std::size_t>(m.sizes().neq));
  m.residuals(s.x, f);
  EXPECT_EQ(f[3], s["OUT.NEWSS.H"] - r.res1[2]);
  EXPECT_EQ(f[4], s["OUT.NEWSS.V"] - r.res1[1]);
}

// An outlet "MIXED" substream without a namesake at a phase code whose property call fills both
// records (0): its instance refuses the code, and a host that hands it gets rows read from the
// record the call filled for them (the first), the same in RES and in the twin, never two records
// written into one. The Jacobian counts the property call's errors (RES has no counter).
TEST_F(ClchngTest, UnmatchedMixedAtACodeOfTwoRecords) {
  Configured c = configure(clchng_words("liquid", {{"CISOLID", "1,2"}}, {{"MIXED", "2,3"}}, {"PHASE=-1"}));
  kit::Instance& m = *c.instance;
  std::vector<qr_int>& topt = *m.thermo_options();
  const qr_int opt[2] = {0, 0}, one = 1, two = 2, zero = 0, phase = 0, ssrecin = kit::stream_class({"CISOLID"});
  const qr_int idsin[2] = {1, 2}, idsout[2] = {2, 3};
  std::vector<qr_int> gen(64, 0);
  std::vector<double> x = c.states.front().x, prop(KAV_THERMO_RES_WORDS, 0.0);
  ASSERT_EQ(x.size(), 14u);  // inlet 1..7, outlet 8..14: flow, T, P, H, V, two fractions
  auto res = [&](const std::vector<double>& at) {
    std::vector<double> f(7, 0.0);
    KAV_CLCHNGRES(at.data(), f.data(), opt, &one, &ssrecin, &two, idsin, &two, &one, &zero, &two, idsout, &two,
                  topt.data(), &phase, gen.data(), prop.data());
    return f;
  };
  const std::vector<double> f = res(x);
  const Results r = properties(m, 0, {2, 3}, {x[12], x[13]}, x[8], x[9]);
  EXPECT_DOUBLE_EQ(f[3], x[10] - r.res1[2]);
  EXPECT_DOUBLE_EQ(f[4], x[11] - r.res1[1]);

  // The twin along one direction per variable: RES's values, and derivatives as RES's differences.
  const qr_int n = 14;
  std::vector<double> gx(static_cast<std::size_t>(n * n), 0.0), tf(7, 0.0), gf(static_cast<std::size_t>(7 * n), 0.0);
  std::vector<double> gprop(static_cast<std::size_t>(KAV_THERMO_RES_WORDS * n), 0.0);
  for (qr_int i = 0; i < n; ++i) gx[static_cast<std::size_t>(i * n + i)] = 1.0;
  G_KAV_CLCHNGRES(&n, x.data(), gx.data(), &n, tf.data(), gf.data(), &n, opt, &one, &ssrecin, &two, idsin, &two, &one,
                  &zero, &two, idsout, &two, topt.data(), &phase, gen.data(), prop.data(), gprop.data(), &n);
  EXPECT_EQ(tf, f);
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    const double h = 1e-6 * std::max(1.0, std::fabs(x[i]));
    std::vector<double> up = x, down = x;
    up[i] += h, down[i] -= h;
    const std::vector<double> fu = res(up), fd = res(down);
    for (std::size_t row : {3u, 4u})
      EXPECT_NEAR(gf[row * static_cast<std::size_t>(n) + i], (fu[row] - fd[row]) / (2 * h),
                  1e-5 * std::max(1.0, std::fabs(gf[row * static_cast<std::size_t>(n) + i])))
          << "row " << row + 1 << " variable " << i + 1;
  }

  // A property call that counts errors (temperatures given in a pressure unit) counts them in JAC.
  topt[THERMO_OPT_TEMP_UNIT - 1] = kit::unit_index("PSIA");
  std::vector<double> values;
  std::vector<double> fj(7, 0.0);
  std::vector<std::pair<Int, Int>> entries;
  for (Int row = 1; row <= 7; ++row)
    for (Int col = 1; col <= n; ++col) entries.push_back({row, col});
  const kit::Pattern p = kit::Pattern::one_each(7, n, entries);
  values.assign(entries.size(), 0.0);
  EXPECT_GT(m.jacobian(x, fj, values, p), 0);
}

// The twin's derivatives of an inlet listing one index twice: -1 on both inlet fractions.
TEST_F(ClchngTest, IndexListedTwiceTakesBothFractions) {
  Configured c = configure(clchng_words("twice", {{"MIXED", "1,2,1"}}, {{"MIXED", "1,2"}}));
  kit::Instance& m = *c.instance;
  const LabelledState s(m);
  Int errors = 0;
  const auto J = twin_jacobian(m, c.states.front().x, errors);
  // Row 6: outlet BENZENE against both inlet BENZENE fractions.
  std::vector<double> expected(static_cast<std::size_t>(m.sizes().nvar), 0.0);
  for (const char* l : {"IN.MIXED.X(BENZENE)", "IN.MIXED.X(BENZENE#3)"})
    expected[static_cast<std::size_t>(s.position(l) - 1)] = -1.0;
  expected[static_cast<std::size_t>(s.position("OUT.MIXED.X(BENZENE)") - 1)] = 1.0;
  EXPECT_EQ(J[5], expected);
}

}  // namespace
}  // namespace qrorb::test
