// Derivatives of the analyzer's property-set rows: the library's slopes where it gives them and
// forward differences for the rest, against the tests' own central differences of the rows,
// with the dependency words the sizes give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "analyzer/anlzr_ps_fixture.h"
#include "models/analyzer/anlzr_ps_entries.h"
#include "models/analyzer/anlzr_ps_points.h"
#include "qrorb/anlzr.h"
#include "qrorb/host_streams.hpp"
#include "qrorb/option_words.h"
#include "qrorb/user_props.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

class AnalyzerPsTwin : public PsFixture {
 protected:
  // A vapour-liquid stream with the sets LIQPROPS (liquid density and heat capacity), MIXVOL
  // (volume and molecular weight of both phases) and VAPORFR (vapour fraction), at 100 F.
  void SetUp() override {
    PsFixture::SetUp();
    d.phase = 0;
    d.add_set(1, "LIQPROPS", "RHOMX", 1);
    d.add_set(3, "MIXVOL", "VMX", 1);
    d.add_set(5, "VAPORFR", "VFRAC", 1);
  }
  void lay_out() {
    place();
    d.sizes();  // NPROP and DEP
    const qr_int n = d.nps;
    qr_int r1, r2, r3, r4, r5;
    TFU_TFUNPT(&n, d.setlist.data(), &npt, &r2, &r3, &r4, &r5);
    (void)r1;
    put(ANLZR_IDX_AN_T, 100.0);
    put(ANLZR_IDX_AN_P, 50.0);
    put(ANLZR_IDX_VFRACX, 0.4);
    put(ANLZR_IDX_FL_COMP, {0.3, 0.5, 0.2});
    put(ANLZR_IDX_VCOMP, {0.6, 0.3, 0.1});
    put(ANLZR_IDX_LCOMP, {0.2, 0.7, 0.1});
  }
  void rows(const std::vector<double>& at, std::vector<double>& f) {
    std::vector<double> xx = at;
    f.assign(static_cast<std::size_t>(npt), 0.0);
    qr_int row = 0, spare = 0;
    KAV_ANLZRPSRES("AN1", xx.data(), f.data(), &row, sdesc, &d.nss, &d.ssclass, d.nc.data(), d.ids.data(), &d.ncmax,
                   d.topt.data(), d.gopt.data(), &d.cunit, &d.phase, &d.iwat, &d.chem, &d.chemrec, &d.nps, &npt,
                   d.setlist.data(), d.ssel.data(), d.nprop.data(), d.dep.data(), &spare, 3);
  }
  // The twin with one direction per variable.
  void twin(std::vector<double>& f, std::vector<double>& gf, qr_int& row) {
    const qr_int n = static_cast<qr_int>(x.size()), spare = 0;
    std::vector<double> gx(static_cast<std::size_t>(n * n), 0.0);
    for (qr_int i = 0; i < n; ++i) gx[static_cast<std::size_t>(i * n + i)] = 1.0;
    f.assign(static_cast<std::size_t>(npt + row), -1.0);
    gf.assign(static_cast<std::size_t>((npt + row) * n), -1.0);
    G_KAV_ANLZRPSRES(&n, "AN1", x.data(), gx.data(), &n, f.data(), gf.data(), &n, &row, sdesc, &d.nss, &d.ssclass,
                     d.nc.data(), d.ids.data(), &d.ncmax, d.topt.data(), d.gopt.data(), &d.cunit, &d.phase, &d.iwat,
                     &d.chem, &d.chemrec, &d.nps, &npt, d.setlist.data(), d.ssel.data(), d.nprop.data(), d.dep.data(),
                     &spare, 3);
  }
  qr_int npt = 0;

  // The twin with one direction per variable against central differences of the base rows: the
  // same rows, every derivative, and X restored exactly.
  void expect_twin_matches_differences() {
    ASSERT_LE(x.size(), 100u);
    std::vector<double> f0, f, gf;
    rows(x, f0);
    const std::vector<double> x0 = x;
    qr_int row = 0;
    twin(f, gf, row);
    EXPECT_EQ(row, npt);
    EXPECT_EQ(x, x0);  // every moved variable restored exactly
    for (std::size_t r = 0; r < f0.size(); ++r) EXPECT_EQ(f[r], f0[r]) << r;
    const auto fd = central_differences([&](const std::vector<double>& at, std::vector<double>& out,
                                            std::int64_t&) { rows(at, out); },
                                        x0, f0.size(), 1e-6);
    const std::size_t n = x.size();
    for (std::size_t r = 0; r < f0.size(); ++r)
      for (std::size_t v = 0; v < n; ++v) {
        const double want = fd.by_row[r][v], got = gf[r * n + v];
        EXPECT_NEAR(got, want, 1e-6 + 1e-4 * std::abs(want)) << "row " << r + 1 << " variable " << v + 1;
      }
  }
};

// The sets over substream 1, and over all substreams (whose composition terms come from
// differences whatever the library gives).
TEST_F(AnalyzerPsTwin, RowsAndDerivativesAgreeWithTheBase) {
  for (qr_int sel : {1, -1}) {
    SCOPED_TRACE(sel);
    d.ssel.assign(3, sel);
    lay_out();
    ASSERT_EQ(npt, 5);
    expect_twin_matches_differences();
  }
}

// A vapour-liquid stream with a solid second substream: a phase-fraction set over substream 2
// is the first substream's vapour fraction (its dependency words are substream 1's), alone and
// beside another over substream 1 or over all substreams. Each set's row takes the difference
// by that fraction.
TEST_F(AnalyzerPsTwin, PhaseFractionSetsOverTheSecondSubstream) {
  const std::vector<std::vector<qr_int>> selections = {{2}, {1, 2}, {2, 1}, {-1, 2}};
  const AnalyzerData base = d;
  for (const auto& sel : selections) {
    SCOPED_TRACE(::testing::PrintToString(sel));
    AnalyzerData fresh;
    d = fresh;
    d.nss = 2;
    d.ssclass = host::add_stream_class({{"MIXED", 1}, {"CISOLID", 2}});
    d.nc = {3, 1, 0};
    d.ids = base.ids;  // benzene, toluene and water in the mixed substream; water the solid's
    d.ids.resize(2 * static_cast<std::size_t>(d.ncmax), 0);
    d.ids[static_cast<std::size_t>(d.ncmax)] = base.ids[2];
    d.gopt = base.gopt, d.topt = base.topt;
    d.phase = 0;
    for (qr_int s : sel) d.add_set(5, "VAPORFR", "VFRAC", s);
    lay_out();
    ASSERT_EQ(npt, static_cast<qr_int>(sel.size()));
    ASSERT_EQ(d.dep_word(static_cast<qr_int>(std::find(sel.begin(), sel.end(), 2) - sel.begin()) + 1, 1, 1, 12), 1);
    expect_twin_matches_differences();
  }
}

// A liquid with free water: the sets take the first liquid's share of the liquid from the
// extended fraction the flash block places first, which the complementarity form keeps apart
// from its liquid fraction (the clipped form places both at one variable). The all-liquid
// density's row moves with that share, by differences along the variable the packing reads, and
// the structure's fraction entries hold it.
TEST_F(AnalyzerPsTwin, LiquidWithFreeWaterTakesItsShareFromTheExtendedFraction) {
  struct Form {
    const char* name;
    int word;
  };
  for (const Form& form : {Form{"clipped", GEN_OPT_CLIPPED}, Form{"complementarity", GEN_OPT_COMPLEMENTARITY}}) {
    SCOPED_TRACE(form.name);
    AnalyzerData fresh;
    fresh.nc = d.nc, fresh.ids = d.ids, fresh.gopt = d.gopt, fresh.topt = d.topt;
    d = fresh;
    d.phase = -1;
    d.iwat = 3;
    d.gopt[static_cast<std::size_t>(form.word)] = 1;
    d.add_set(1, "LIQPROPS", "RHOMX", 1);
    lay_out();
    ASSERT_EQ(npt, 2);
    ASSERT_GT(d.dep_word(1, 1, 1, 13), 0);
    put(ANLZR_IDX_VFRACX, 0.7);
    if (idx(ANLZR_IDX_LFRAC + 1) != idx(ANLZR_IDX_VFRACX + 1)) put(ANLZR_IDX_LFRAC, 0.2);
    expect_twin_matches_differences();
    std::vector<std::pair<qr_int, qr_int>> entries;
    anlzr::add_ps_fraction_entries(d.nps, d.setlist.data(), npt, d.nprop.data(), d.dep.data(), d.nss, d.phase, 0,
                                   entries);
    for (qr_int r = 1; r <= npt; ++r)
      EXPECT_EQ(std::count(entries.begin(), entries.end(), std::make_pair(r, idx(ANLZR_IDX_VFRACX + 1))), 1)
          << "row " << r << ": the extended fraction not in the structure";
  }
}

// The row counter is passed on: rows start after the rows already written, and no direction
// means no derivative is touched.
TEST_F(AnalyzerPsTwin, RowsFollowTheCounterAndNoDirectionTouchesNoDerivative) {
  lay_out();
  std::vector<double> f0, f(npt + 2, -1.0), gf(1, -7.0);
  rows(x, f0);
  const qr_int zero = 0, one = 1, spare = 0;
  qr_int row = 2;
  double gx = 0.0;
  G_KAV_ANLZRPSRES(&zero, "AN1", x.data(), &gx, &one, f.data(), gf.data(), &one, &row, sdesc, &d.nss, &d.ssclass,
                   d.nc.data(), d.ids.data(), &d.ncmax, d.topt.data(), d.gopt.data(), &d.cunit, &d.phase, &d.iwat,
                   &d.chem, &d.chemrec, &d.nps, &npt, d.setlist.data(), d.ssel.data(), d.nprop.data(), d.dep.data(),
                   &spare, 3);
  EXPECT_EQ(row, npt + 2);
  EXPECT_EQ(f[1], -1.0);
  for (qr_int r = 0; r < npt; ++r) EXPECT_EQ(f[static_cast<std::size_t>(r + 2)], f0[static_cast<std::size_t>(r)]);
  EXPECT_EQ(gf[0], -7.0);
}

TEST(AnalyzerPsStep, SmallValuesMoveByAFixedStepOthersRelatively) {
  struct Case {
    double x, h;
  };
  for (const Case& c : {Case{0.0, 1e-10}, Case{-300.0, -3e-4}, Case{5e-5, 1e-10}, Case{1e-4, 1e-10}, Case{2.0, 2e-6}})
    EXPECT_DOUBLE_EQ(anlzr::ps_step(c.x), c.h) << c.x;
}

}  // namespace
}  // namespace qrorb::test
