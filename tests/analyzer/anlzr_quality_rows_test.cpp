// The analyzer's slot quality rows: gravities by volume-additive mixing of the components'
// gravities and API from them, density, the transport slots with the phase fractions they weigh,
// and a zero gravity refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyzer/anlzr_config_args.h"
#include "analyzer/benzene_toluene_fixture.h"
#include "framework/twin.h"
#include "models/analyzer/anlzr_quality_rows.h"
#include "support/central_difference.h"
#include "support/twin_checks.h"

namespace qrorb::test {
namespace {

class AnalyzerQuality : public BenzeneTolueneFixture {
 protected:
  void SetUp() override {
    BenzeneTolueneFixture::SetUp();
    d.topt[THERMO_OPT_SOLUBILITY_PLUS10 - 1] = 0;
  }
  void place() {
    x.assign(static_cast<std::size_t>(d.walk()), 1.0);
    qr_int one = 1;
    KAV_ANLZRIDX1(&one, d.gopt.data(), &d.cunit, &d.nss, &d.ssclass, d.nc.data());
  }
  double& at(int word, int offset = 0) { return x[static_cast<std::size_t>(idx(word + 1) + offset - 1)]; }

  anlzr::QualityCall call() {
    anlzr::QualityCall c;
    c.model = "AN1";
    c.n = 2;
    c.ids = d.ids.data();
    c.cmw = cmw;
    c.csg = csg;
    c.gopt = d.gopt.data();
    c.phase = d.phase;
    c.iwat = d.iwat;
    c.sgflag = d.sg.data(), c.apiflag = d.api.data(), c.denflag = d.den.data();
    c.hhvflag = d.hhv.data(), c.lhvflag = d.lhv.data();
    c.visflag = d.vis.data(), c.stflag = d.st.data(), c.tcflag = d.tc.data();
    c.visunit = visunit.data(), c.stunit = stunit.data(), c.tcunit = tcunit.data();
    c.fdens = 2.0;
    c.spgr = unit_number("SPGR"), c.api = unit_number("API");
    c.cp = unit_number("cP"), c.dyn = unit_number("dyn/cm"), c.btu = unit_number("Btu/h ft R");
    c.lunmsg = kMessageUnit;
    c.ierr = &ierr;
    return c;
  }
  template <class Body>
  std::vector<double> rows(Body&& body) {
    std::vector<double> f(40, -99.0);
    qr_int row = 0;
    io::Plain io{x.data(), f.data()};
    io::Rows<io::Plain> out{io, row};
    body(io, out);
    f.resize(static_cast<std::size_t>(row));
    return f;
  }

  std::vector<double> x;
  double cmw[2] = {kBenzeneTolueneMw[0], kBenzeneTolueneMw[1]}, csg[2] = {kBenzeneTolueneSg[0], kBenzeneTolueneSg[1]},
         water[3] = {0.7, 0.35, 72.0};
  std::array<qr_int, 4> visunit{}, stunit{}, tcunit{};
  qr_int ierr = 0;
};

TEST_F(AnalyzerQuality, GravitiesMixByVolume) {
  d.phase = -1;
  d.sg = {1, 0, 0, 1};
  d.api = {1, 0, 0, 1};
  place();
  at(ANLZR_IDX_IN_COMP) = 0.4;
  at(ANLZR_IDX_IN_COMP, 1) = 0.6;
  const double sg = (0.4 * kBenzeneTolueneMw[0] + 0.6 * kBenzeneTolueneMw[1]) /
                    (0.4 * kBenzeneTolueneMw[0] / kBenzeneTolueneSg[0] +
                     0.6 * kBenzeneTolueneMw[1] / kBenzeneTolueneSg[1]);
  at(ANLZR_IDX_SG) = sg;
  at(ANLZR_IDX_API) = 141.5 / sg - 131.5;
  at(ANLZR_IDX_SG + 3) = 1.0;
  at(ANLZR_IDX_API + 3) = 10.0;  // water
  const auto f = rows([&](auto& io, auto& out) { EXPECT_TRUE(anlzr::gravity_rows(io, out, call())); });
  ASSERT_EQ(f.size(), 4u);
  for (double r : f) EXPECT_NEAR(r, 0.0, 1e-9);
  EXPECT_EQ(ierr, 0);

  csg[1] = 0.0;
  EXPECT_TRUE(rows([&](auto& io, auto& out) { EXPECT_FALSE(anlzr::gravity_rows(io, out, call())); }).empty());
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(messages().find("       for component number   2.\n"), std::string::npos);
}

// Methane's heating values against the published 55.5 (higher) and 50.0 (lower) MJ/kg, in the
// library's M Btu/lb (2.326 MJ/kg each); the water slot's rows are its variables alone.
TEST_F(AnalyzerQuality, HeatingValuesOfMethane) {
  const auto ids = load({"METHANE"});
  d.nc = {1, 0};
  d.ids = {ids[0], 0, 0, 0, 0, 0, 0, 0, 0, 0};
  d.phase = -1;
  d.hhv = {1, 0, 0, 1};
  d.lhv = {1, 0, 0, 1};
  place();
  at(ANLZR_IDX_IN_COMP) = 1.0;
  const double hhv = 55.5 / 2.326, lhv = 50.0 / 2.326;
  at(ANLZR_IDX_HHV) = hhv;
  at(ANLZR_IDX_LHV) = lhv;
  at(ANLZR_IDX_HHV + 3) = 3.0;
  at(ANLZR_IDX_LHV + 3) = 4.0;
  auto c = call();
  c.n = 1;
  const auto f = rows([&](auto& io, auto& out) { anlzr::heating_value_rows(io, out, c); });
  ASSERT_EQ(f.size(), 4u);
  EXPECT_NEAR(f[0], 0.0, 0.005 * hhv);
  EXPECT_NEAR(f[1], 0.0, 0.005 * lhv);
  EXPECT_EQ(f[2], 3.0);
  EXPECT_EQ(f[3], 4.0);
}

TEST_F(AnalyzerQuality, DensityIsMassOverVolumeInTheUsersUnit) {
  d.phase = -1;
  d.den = {1, 0, 0, 0};
  place();
  at(ANLZR_IDX_AN_V) = 1.5;
  at(ANLZR_IDX_MW) = 90.0;
  at(ANLZR_IDX_DENS) = 120.0;  // 2 x 90 / 1.5
  const auto f = rows([&](auto& io, auto& out) { anlzr::density_rows(io, out, call()); });
  ASSERT_EQ(f.size(), 1u);
  EXPECT_DOUBLE_EQ(f[0], 0.0);
}

// Phase fractions by stream: the flash block's variables for three phases (never the -999 of a
// stream without a clipped fraction), the liquid's for a stream of neither phase.
TEST_F(AnalyzerQuality, PhaseFractionsOfEachStream) {
  struct Case {
    qr_int phase, complementarity;
    double vf, wf;
  };
  for (const Case& c : {Case{1, 0, 1.0, 0.0}, Case{-1, 0, 0.0, 0.0}, Case{3, 0, 0.3, 0.2}, Case{3, 1, 0.3, 0.2},
                        Case{0, 1, 0.3, 0.2}, Case{-4, 0, 0.0, 0.0}, Case{1, 1, 1.0, 0.0}, Case{-1, 1, 0.0, 0.0}}) {
    SCOPED_TRACE(c.phase);
    d.phase = c.phase;
    d.gopt[GEN_OPT_COMPLEMENTARITY] = c.complementarity;
    place();
    if (c.phase == 0 || c.phase == 3) {  // the streams with a flash block
      at(ANLZR_IDX_VFRAC) = 0.3;
      at(ANLZR_IDX_WFRAC) = 0.2;
    }
    double vf = -1, wf = -1;
    anlzr::phase_fractions(io::Plain{x.data(), nullptr}, call(), vf, wf);
    EXPECT_EQ(vf, c.vf);
    EXPECT_EQ(wf, c.wf);
  }
}

// A vapour: the stream's viscosity is the vapour's; each phase slot is its record's value in
// the slot's unit, the water slot the saved water value.
TEST_F(AnalyzerQuality, TransportSlotsMixThePhases) {
  d.phase = 1;
  d.vis = {1, 1, 1, 1};
  place();
  for (int s = 0; s < 4; ++s) at(ANLZR_IDX_VISC + s) = 1.0 + s;
  visunit = {0, unit_number("cP"), unit_number("cP"), unit_number("cP")};
  std::vector<double> rec1(20, 0.0), rec2(20, 0.0);
  rec1[9] = 0.25;
  rec2[9] = 0.01;
  const auto f = rows([&](auto& io, auto& out) {
    double vf = 0, wf = 0;
    anlzr::phase_fractions(io, call(), vf, wf);
    anlzr::transport_rows(io, out, call(), rec1.data(), rec2.data(), water, vf, wf);
  });
  ASSERT_EQ(f.size(), 4u);
  EXPECT_DOUBLE_EQ(f[0], 1.0 - 2.0);
  EXPECT_DOUBLE_EQ(f[1], 2.0 - 0.01);
  EXPECT_DOUBLE_EQ(f[2], 3.0 - 0.25);
  EXPECT_DOUBLE_EQ(f[3], 4.0 - 0.7);
}

// The rows on the forward-mode type against central differences, for a vapour-liquid stream
// whose slot-1 rows weigh the phases by the flash block's vapour fraction.
TEST_F(AnalyzerQuality, TwinMatchesDifferences) {
  d.phase = 0;
  d.sg = {1, 1, 1, 0};
  d.api = {1, 0, 1, 1};
  d.den = {1, 1, 1, 0};
  d.vis = {1, 1, 1, 0};
  d.tc = {1, 0, 1, 0};
  d.hhv = {1, 1, 0, 1};
  d.lhv = {1, 0, 1, 0};
  place();
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.2 + 0.11 * static_cast<double>(i % 5);
  visunit = {0, unit_number("cP"), unit_number("cP"), 0};
  tcunit = {0, 0, unit_number("Btu/h ft R"), 0};
  std::vector<double> rec1(20, 0.3), rec2(20, 0.02);
  auto body = [&](const auto& io, auto& out, auto r1, auto r2, auto w) {
    using T = typename std::decay_t<decltype(io)>::T;
    T vf = 0.0, wf = 0.0;
    anlzr::phase_fractions(io, call(), vf, wf);
    anlzr::density_rows(io, out, call());
    anlzr::heating_value_rows(io, out, call());
    anlzr::gravity_rows(io, out, call());
    anlzr::transport_rows(io, out, call(), r1, r2, w, vf, wf);
  };
  const auto f0 = rows([&](auto& io, auto& out) { body(io, out, rec1.data(), rec2.data(), water); });
  const ResidualFn res = [&](const std::vector<double>& at, std::vector<double>& f, std::int64_t&) {
    const std::vector<double> keep = x;
    x = at;
    f = rows([&](auto& io, auto& out) { body(io, out, rec1.data(), rec2.data(), water); });
    x = keep;
  };
  std::vector<double> grec(20 * 100, 0.0);  // the records do not move with X
  const TwinAt twin = [&](std::int64_t g_p, const double* g_x, std::int64_t ld, double* f, double* g_f) {
    qr_int row = 0;
    twin::run(g_p, [&] {
      io::Twin io{{x.data(), g_x, ld}, {f, g_f, ld}};
      io::Rows<io::Twin> out{io, row};
      body(io, out, io::ActiveOut{rec1.data(), grec.data(), ld}, io::ActiveOut{rec2.data(), grec.data(), ld},
           io::ActiveOut{water, grec.data(), ld});
    });
    return std::int64_t{ierr};
  };
  expect_twin_matches_differences(twin, x.size(), f0, 0, central_differences(res, x, f0.size()), 1e-7, 1e-6);
}

}  // namespace
}  // namespace qrorb::test
