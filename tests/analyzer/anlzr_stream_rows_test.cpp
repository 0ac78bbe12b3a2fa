// The analyzer's stream rows at a state worked out by hand: a liquid of two components, one
// substream, nothing requested: three conditions rows, mass and volume flow, enthalpy and molar
// volume, molecular weight and compressibility factor (the gas law in SI).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "analyzer/benzene_toluene_fixture.h"
#include "framework/twin.h"
#include "models/analyzer/anlzr_stream_rows.h"
#include "models/analyzer/anlzr_units.h"
#include "support/central_difference.h"
#include "support/twin_checks.h"

namespace qrorb::test {
namespace {

class AnalyzerStream : public BenzeneTolueneFixture {
 protected:
  void SetUp() override {
    BenzeneTolueneFixture::SetUp();
    d.phase = -1;
  }
  double& at(int word, int offset = 0) { return x[static_cast<std::size_t>(idx(word + 1) + offset - 1)]; }
  anlzr::StreamCall call() {
    anlzr::StreamCall c;
    c.nss = d.nss;
    c.ssclass = d.ssclass;
    c.nc = d.nc.data();
    c.ids = d.ids.data();
    c.ncmax = d.ncmax;
    c.gopt = d.gopt.data();
    c.topt = d.topt.data();
    c.phase = d.phase;
    c.fmflow = 1.0;
    c.fvflow = 1.0;
    c.p_from = unit_number("PSIA"), c.p_to = unit_number("PA");
    c.t_from = unit_number("F"), c.t_to = unit_number("K");
    c.v_from = unit_number("FT3/LBMOL"), c.v_to = unit_number("M3/KMOL");
    c.ierr = &ierr;
    return c;
  }
  std::vector<double> x;
  qr_int ierr = 0;
};

TEST_F(AnalyzerStream, PlainLiquidWritesNineRowsThatCloseAtItsState) {
  for (qr_int clipped : {0, 1}) {
    SCOPED_TRACE(clipped);
    d.gopt[GEN_OPT_CLIPPED] = clipped;
    x.assign(static_cast<std::size_t>(d.walk()), 0.0);
    const double sigma = clipped == 1 ? -1.0 : 1.0;
    at(ANLZR_IDX_IN_T) = 100.0, at(ANLZR_IDX_DELT) = 20.0, at(ANLZR_IDX_AN_T) = 100.0 - sigma * 20.0;
    at(ANLZR_IDX_IN_P) = 50.0, at(ANLZR_IDX_DELP) = 5.0, at(ANLZR_IDX_AN_P) = 50.0 - sigma * 5.0;
    qr_int one = 1;
    KAV_ANLZRIDX1(&one, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
    at(ANLZR_IDX_CUR_F) = 10.0;
    at(ANLZR_IDX_CUR_COMP) = 0.25, at(ANLZR_IDX_CUR_COMP, 1) = 0.75;
    at(ANLZR_IDX_SS_H) = -3000.0, at(ANLZR_IDX_SS_AN_H) = -2500.0;
    at(ANLZR_IDX_DUTY) = -sigma * 10.0 * 500.0;
    const double mw = 0.25 * kBenzeneTolueneMw[0] + 0.75 * kBenzeneTolueneMw[1];
    at(ANLZR_IDX_MW) = mw;
    at(ANLZR_IDX_SS_MASSF) = 10.0 * mw;
    at(ANLZR_IDX_CUR_V) = 1.6;
    at(ANLZR_IDX_SS_VOLF) = 16.0;
    at(ANLZR_IDX_SS_AN_V) = 1.6;
    // Z = PV / RT in SI: psia, F and ft3/lbmol converted with the tests' own factors.
    const double t = (at(ANLZR_IDX_SS_AN_T) - 32.0) / 1.8 + 273.15, p = at(ANLZR_IDX_SS_AN_P) * 6894.757293168361;
    const double v = 1.6 * 0.028316846592 / 0.45359237;
    at(ANLZR_IDX_ZFAC) = p * v / (8314.39 * t);

    std::vector<double> rec1(20, 0.0), rec2(20, 0.0), f(20, -99.0);
    rec1[2] = -2500.0, rec1[1] = 1.6;
    qr_int row = 0, open[2] = {0, 0}, calls = 0;
    io::Plain io{x.data(), f.data()};
    io::Rows<io::Plain> out{io, row};
    anlzr::conditions_rows(io, out, call());
    anlzr::substream_rows(
        io, out, call(), rec1.data(), rec2.data(),
        [&](qr_int, qr_int code) {
          ++calls;
          EXPECT_EQ(code, -1);
          return true;
        },
        open);
    anlzr::weight_and_compressibility_rows(io, out, call());
    ASSERT_EQ(row, 9);
    EXPECT_EQ(calls, 1);
    for (qr_int r = 0; r < 8; ++r) EXPECT_NEAR(f[static_cast<std::size_t>(r)], 0.0, 1e-9) << "row " << r + 1;
    // The gas law row, within the unit registry's rounding of its factors.
    EXPECT_NEAR(f[8], 0.0, 1e-5 * p * v);
    EXPECT_EQ(ierr, 0);
  }
}

// The units the rows convert with: the gravity units by name, the internal ones of their classes.
TEST_F(AnalyzerStream, UnitsAreThoseOfTheRegistry) {
  anlzr::AnalyzerUnits u;
  EXPECT_TRUE(anlzr::analyzer_units("AN1", kMessageUnit, ierr, u));
  EXPECT_EQ(u.spgr, unit_number("SPGR"));
  EXPECT_EQ(u.api, unit_number("API"));
  qr_int gas[6];
  anlzr::gas_law_units(gas, ierr);
  EXPECT_EQ(gas[1], unit_number("PA"));
  EXPECT_EQ(gas[3], unit_number("K"));
  EXPECT_EQ(gas[5], unit_number("M3/KMOL"));
  EXPECT_EQ(gas[0], unit_number("PSIA"));  // the internal English set
  EXPECT_EQ(gas[2], unit_number("F"));
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
}

// A vapour-liquid stream: each phase's molecular weight over its own composition and its
// compressibility factor from its record; the vapour over components 1..2, the liquid over 2..2
// of the distributing range 2..2 (first liquid 2, last vapour 2).
TEST_F(AnalyzerStream, PhaseRowsOfAVapourLiquidStream) {
  d.phase = 0;
  d.topt[THERMO_OPT_DIST_FIRST - 1] = 2;
  d.topt[THERMO_OPT_DIST_LAST - 1] = 2;
  x.assign(static_cast<std::size_t>(d.walk()), 0.0);
  at(ANLZR_IDX_VCOMP) = 0.6, at(ANLZR_IDX_VCOMP, 1) = 0.4;
  at(ANLZR_IDX_LCOMP) = 0.1, at(ANLZR_IDX_LCOMP, 1) = 0.9;
  at(ANLZR_IDX_MW_V) = 0.6 * kBenzeneTolueneMw[0] + 0.4 * kBenzeneTolueneMw[1];
  at(ANLZR_IDX_MW_L) = kBenzeneTolueneMw[1];  // toluene alone
  at(ANLZR_IDX_Z_V) = 0.95;
  at(ANLZR_IDX_Z_L) = 0.01;
  std::vector<double> rec1(20, 0.0), rec2(20, 0.0), rec3(20, 0.0), f(8, -99.0);
  rec1[0] = 0.01, rec2[0] = 0.95;
  qr_int row = 0;
  io::Plain io{x.data(), f.data()};
  io::Rows<io::Plain> out{io, row};
  anlzr::phase_rows(io, out, call(), rec1.data(), rec2.data(), rec3.data());
  ASSERT_EQ(row, 4);
  for (int r = 0; r < 4; ++r) EXPECT_NEAR(f[static_cast<std::size_t>(r)], 0.0, 1e-12) << r;
}

// The rows on the forward-mode type against central differences, standard volume flows with
// them.
TEST_F(AnalyzerStream, TwinMatchesDifferences) {
  d.gopt[GEN_OPT_STD_VOLUME] = 1;
  x.assign(static_cast<std::size_t>(d.walk()), 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.3 + 0.21 * static_cast<double>(i % 6);
  std::vector<double> rec1(20, 0.4), rec2(20, 0.6), grec(20 * 100, 0.0);
  auto body = [&](const auto& io, auto r1, auto r2) {
    using Io = std::decay_t<decltype(io)>;
    qr_int row = 0, open[2] = {0, 0};
    io::Rows<Io> out{io, row};
    anlzr::conditions_rows(io, out, call());
    anlzr::substream_rows(
        io, out, call(), r1, r2, [](qr_int, qr_int) { return true; }, open);
    anlzr::weight_and_compressibility_rows(io, out, call());
    return row;
  };
  std::vector<double> f0(20, 0.0);
  f0.resize(static_cast<std::size_t>(body(io::Plain{x.data(), f0.data()}, rec1.data(), rec2.data())));
  const ResidualFn res = [&](const std::vector<double>& at, std::vector<double>& f, std::int64_t&) {
    std::vector<double> xs = at;
    f.assign(f0.size(), 0.0);
    body(io::Plain{xs.data(), f.data()}, rec1.data(), rec2.data());
  };
  const TwinAt twin = [&](std::int64_t g_p, const double* g_x, std::int64_t ld, double* f, double* g_f) {
    twin::run(g_p, [&] {
      body(io::Twin{{x.data(), g_x, ld}, {f, g_f, ld}}, io::ActiveOut{rec1.data(), grec.data(), ld},
           io::ActiveOut{rec2.data(), grec.data(), ld});
    });
    return std::int64_t{ierr};
  };
  expect_twin_matches_differences(twin, x.size(), f0, 0, central_differences(res, x, f0.size()), 1e-7, 1e-6);
}

}  // namespace
}  // namespace qrorb::test
