// The chemical-equilibrium reactor's layout and rows on documented cases, the refusal of an
// outlet without an equilibrium phase, its flashed start when the flash fails, and the
// forward-difference bridge of the ideal-gas call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kit/families.h"
#include "models/reactors/equilibrium_constant.h"
#include "models/reactors/requil_words.h"
#include "qrorb/host_records.hpp"
#include "qrorb/option_words.h"
#include "qrorb/requil.h"
#include "qrorb/thermo.h"
#include "qrorb/wkalloc.h"
#include "support/instance_harness.h"
#include "support/model_fixture.h"

namespace qrorb::test {
namespace {

namespace rq = reactors::requil;

class RequilRows : public ModelFixture {
 public:
  RequilRows() : ModelFixture("REQUIL", "EQ1", {"CO", "WATER", "CO2", "H2"}, {"LISTS=1,2,3,4"}) {}
};

TEST_F(RequilRows, ReactionVariablesWithoutEquilibrium) {
  struct Case {
    std::vector<std::string> words;
    qr_int extents, active;
  };
  // No reactions: the four words share one position; every flag -1: the extents alone.
  for (const Case& c : {Case{{}, 0, 0}, Case{{"NU=-1,-1,1,1;1,1,-1,-1", "RXFLAG=-1,-1"}, 2, 0},
                        Case{{"NU=-1,-1,1,1;1,1,-1,-1", "RXFLAG=0,-1"}, 2, 1}}) {
    make(c.words);
    model->last_position();
    EXPECT_EQ(rq::W(rq::kTapp), rq::W(rq::kExtent) + c.extents);
    EXPECT_EQ(rq::W(rq::kLnk), rq::W(rq::kTapp) + c.active);
    EXPECT_EQ(rq::W(rq::kNetgen), rq::W(rq::kLnk) + c.active);
    EXPECT_EQ(model->last_position(), model->sizes().nvar);
  }
  // Without reactions every generation row is its variable alone.
  make({});
  (*this)["GEN(CO)"] = 0.25;
  const auto f = rows();
  EXPECT_EQ(f.back(), (*this)["GEN(H2)"]);
}

TEST_F(RequilRows, EmptySubstreamHasNoBlockCountOrRows) {
  make({"NU=-1,-1,1,1"});
  const kit::Sizes one = model->sizes();
  make({"NU=-1,-1,1,1", "CLASS=MIXED,CISOLID", "LISTS=1,2,3,4;"});
  EXPECT_EQ(model->sizes().nvar, one.nvar);
  EXPECT_EQ(model->sizes().neq, one.neq);
  EXPECT_EQ(model->last_position(), one.nvar);
  const auto f = rows();
  for (double v : f) EXPECT_FALSE(std::isnan(v));  // every row written, none beyond
}

// The heat streams of the extended formulation: the instance takes the counts a configuration
// file may give (inlet streams from 0, one outlet stream at most) and refuses others; a count
// below 0 handed to the sizes and positions is none in both, so they lay out the same variables.
TEST_F(RequilRows, HeatStreamCountsOneReading) {
  for (const char* w : {"HEATIN=-1", "HEATIN=101", "HEATOUT=-1", "HEATOUT=2"})
    EXPECT_THROW(make({"EXTENDED=1", w}), kit::OptionError) << w;
  make({"NU=-1,-1,1,1", "EXTENDED=1"});
  std::vector<qr_int>& topt = *model->thermo_options();
  const qr_int phase = 1, nfw = 0, chem = 0, nss = 1, ssrec = 0, ldc = 10, volflow = 0, nrxn = 1;
  std::vector<qr_int> ncomp = {4, 0}, cids = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, rxflag = {0};
  std::vector<qr_int> ncompi(4, 0), cidsi(40, 0);
  std::vector<double> nu(10, 0.0);
  for (int i = 0; i < 4; ++i) nu[static_cast<std::size_t>(i)] = i < 2 ? -1.0 : 1.0;
  auto sizes = [&](qr_int in, qr_int out) {
    std::vector<qr_int> gen(64, 0);
    gen[GEN_OPT_CLIPPED] = 1, gen[GEN_OPT_INLET_HEAT] = in, gen[GEN_OPT_OUTLET_HEAT] = out;
    kit::Sizes s;
    KAV_REQUILNMZ(gen.data(), topt.data(), &phase, &nfw, &chem, &chem, &nss, &ssrec, ncomp.data(), cids.data(), &ldc,
                  &volflow, &nrxn, rxflag.data(), nu.data(), &s.nvar, &s.neq, &s.nnz);
    qr_int next = 0;
    KAV_REQUILIDX(&next, &nss, &ssrec, ncomp.data(), ncompi.data(), cidsi.data(), &ldc, topt.data(), &phase, &nfw,
                  &chem, &chem, gen.data(), &volflow, &nrxn, rxflag.data());
    EXPECT_EQ(next, s.nvar) << "heat streams " << in << ", " << out;
    return s;
  };
  struct Case {
    qr_int in, out, as_in, as_out;
  };
  for (const Case& c : {Case{-1, 0, 0, 0}, Case{0, -1, 0, 0}, Case{-3, -2, 0, 0}, Case{-1, 1, 0, 1}, Case{2, -1, 2, 0}})
    EXPECT_EQ(sizes(c.in, c.out), sizes(c.as_in, c.as_out)) << c.in << ", " << c.out;
}

// An outlet without rows (code -4) places no phase for an equilibrium reaction's rows: the
// instance refuses it at configuration, and the residual routine, called by a host with such
// arguments, boxes it once per call and still writes finite rows.
TEST_F(RequilRows, SolidOutletWithAnEquilibriumIsRefused) {
  for (const std::vector<std::string>& w : {std::vector<std::string>{"PHASE=-4", "NU=-1,-1,1,1"},
                                            {"PHASE=-4", "NU=-1,-1,1,1;1,1,-1,-1", "RXFLAG=-1"}})
    EXPECT_THROW(make(w), kit::OptionError) << w.back();
  // With every extent free there is nothing to refuse.
  make({"PHASE=-4", "NU=-1,-1,1,1", "RXFLAG=-1"});
  EXPECT_EQ(errors, 0);
  rows();
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(messages(), "");

  // The same arguments with the reaction at equilibrium, handed to the residual routine.
  std::vector<qr_int>& topt = *model->thermo_options();
  std::vector<qr_int> gen(64, 0);
  const qr_int phase = -4, nfw = 0, chem = 0, nss = 1, ssrec = 0, ldc = 10, volflow = 0, nrxn = 1;
  const qr_int spare = 0, unit = kMessageUnit;
  const qr_logical flag = -1;
  const double fmass = 1.0, fvol = 1.0, fduty = 1e-6;
  std::vector<qr_int> ncomp = {4, 0}, cids = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0}, rxflag = {0};
  std::vector<qr_int> ncompi(4, 0), cidsi(40, 0);
  std::vector<double> nu(10, 0.0);
  for (int i = 0; i < 4; ++i) nu[static_cast<std::size_t>(i)] = i < 2 ? -1.0 : 1.0;
  kit::Sizes s;
  KAV_REQUILNMZ(gen.data(), topt.data(), &phase, &nfw, &chem, &chem, &nss, &ssrec, ncomp.data(), cids.data(), &ldc,
                &volflow, &nrxn, rxflag.data(), nu.data(), &s.nvar, &s.neq, &s.nnz);
  std::vector<double> x(static_cast<std::size_t>(s.nvar), 0.5), f(static_cast<std::size_t>(s.neq) + 1, -7.0);
  std::vector<double> res1(512), res2(512), res3(512), phi1(64), phi2(64), phi3(64), kvec(64), dx(512), scratch(512);
  clear(kMessageUnit);
  for (int call = 1; call <= 2; ++call) {
    qr_int ierr = 0;
    KAV_REQUILRES("EQ1", x.data(), f.data(), &nss, &ssrec, ncomp.data(), cids.data(), ncompi.data(), cidsi.data(),
                  &ldc, topt.data(), &phase, &nfw, &chem, &chem, &flag, &flag, nullptr, gen.data(), &volflow, &fmass,
                  &fvol, &fduty, &nrxn, rxflag.data(), nu.data(), res1.data(), res2.data(), res3.data(), phi1.data(),
                  phi2.data(), phi3.data(), kvec.data(), dx.data(), scratch.data(), &spare, &unit, &ierr, 3);
    EXPECT_EQ(ierr, 1) << "call " << call;
  }
  for (std::size_t r = 0; r + 1 < f.size(); ++r) EXPECT_TRUE(std::isfinite(f[r])) << "row " << r + 1;
  EXPECT_EQ(f.back(), -7.0) << "a row past the count";
  const std::string box =
      "\n     +---------------------- ERROR ---------------------+\n\n"
      "       Error in model \"EQ1\".\n\n"
      "       Outlet phase code    -4 has no phase for the\n"
      "       equilibrium of reaction     1.\n\n"
      "     +--------------------------------------------------+\n";
  EXPECT_EQ(messages(), box + box);
}

TEST_F(RequilRows, FlashedOutletNeedsMixedFirst) {
  // The flash block flashes the first substream and fills a flashed substream's enthalpy and
  // volume rows: with a first substream that is not "MIXED" the outlet is refused once per call,
  // and every row is still written.
  struct Case {
    const char *classes, *lists;
    qr_int errors;
  };
  for (const Case& c : {Case{"CLASS=CISOLID", "LISTS=1,2,3,4", 1}, Case{"CLASS=CISOLID,MIXED", "LISTS=1,2;3,4", 1},
                        Case{"CLASS=MIXED,CISOLID", "LISTS=1,2;3,4", 0}})
    for (const char* phase : {"PHASE=0", "PHASE=-1"}) {
      clear(kMessageUnit);
      make({c.classes, c.lists, phase, "NFW=2", "NU=-1,-1,1,1", "RXFLAG=-1"});
      const auto f = rows();
      for (std::size_t i = 0; i < f.size(); ++i) EXPECT_FALSE(std::isnan(f[i])) << c.classes << " row " << i + 1;
      EXPECT_EQ(errors, c.errors) << c.classes << " " << phase;
      if (c.errors == 0) continue;
      EXPECT_EQ(messages(),
                "\n     +---------------------- ERROR ---------------------+\n\n"
                "       Error in model \"EQ1\".\n\n"
                "       The outlet is flashed, but its first substream\n"
                "       is not \"MIXED\".\n\n"
                "     +--------------------------------------------------+\n")
          << c.classes;
    }
}

// The flashed start (codes 0, 3 and -2) from a flash whose property calls fail (their temperature
// unit unknown, which the failing call boxes): the start stops at what it had, every value
// finite, and no crash.
TEST_F(RequilRows, FlashedStartSurvivesAFailingFlash) {
  for (const char* code : {"PHASE=0", "PHASE=3", "PHASE=-2"}) {
    SCOPED_TRACE(code);
    make({"NU=-1,-1,1,1", code});
    (*model->thermo_options())[THERMO_OPT_TEMP_UNIT - 1] = 99999;
    std::vector<double> x(static_cast<std::size_t>(model->sizes().nvar), 0.0);
    clear(kMessageUnit);
    model->start(x);
    EXPECT_NE(messages().find("ERROR"), std::string::npos) << "the flash did not fail";
    for (double v : x) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(RequilRows, FlooredPowersAndScaledRows) {
  // One reaction CO + H2O = CO2 + H2 at the vapour outlet: with every fugacity ratio 1 the row
  // is 1/K - 1 (flag 0) or 1 - K (other flags); a ratio below the floor takes the tangent.
  for (const auto& [flag, expected] :
       {std::pair{"RXFLAG=0", 1.0 / std::exp(0.5) - 1.0}, std::pair{"RXFLAG=1", 1.0 - std::exp(0.5)}}) {
    make({"NU=-1,-1,1,1", "PHASE=1", flag, "EPS=0.1"});
    for (const char* c : {"VOUT.X(CO)", "VOUT.X(WATER)", "VOUT.X(CO2)", "VOUT.X(H2)", "FUGC(CO)", "FUGC(WATER)",
                          "FUGC(CO2)", "FUGC(H2)"})
      (*this)[c] = 1.0;
    (*this)["OUT.P"] = 101325.0;
    (*this)["LNK1"] = 0.5;
    const std::size_t eq = row(model->sizes().neq - 4);  // before the four generation rows
    EXPECT_NEAR(rows()[eq], expected, 1e-15) << flag;
    // CO at 1e-3: below the floor 0.01 the term is 0.01 + (1e-3 - 0.01).
    (*this)["VOUT.X(CO)"] = 1e-3;
    const double below = 0.01 + (1e-3 - 0.01);
    const double k = std::exp(0.5);
    EXPECT_NEAR(rows()[eq], std::string(flag) == "RXFLAG=0" ? 1.0 / k - below : 1.0 - k * below, 1e-15);
  }
}

TEST_F(RequilRows, BridgeSlopeAlongMovingDirections) {
  // The slope is stored unchanged wherever the temperature's seed is not zero (a NaN counts),
  // zero elsewhere whatever the array held; the temperature comes back as (T + h) - h.
  const qr_int gp = 4, n = 2, ld = 4, ones = 1;
  const std::vector<qr_int> ids = {1, 3};
  std::vector<qr_int> topt(KAV_THERMO_OPT_WORDS, -1);
  double t = 700.0, p = 101325.0, dp = 0.0;
  const double seeds[4] = {1.0, 0.0, 2.0, std::numeric_limits<double>::quiet_NaN()};
  std::vector<double> g(2), dg(static_cast<std::size_t>(ld * n), 9.0);
  G_KAV_IGTHERMO(&gp, &n, ids.data(), topt.data(), &t, seeds, &ones, &p, &dp, &ones, "MIXED   ", g.data(), dg.data(),
                 &ld, 8);
  EXPECT_EQ(t, (700.0 + 7e-4) - 7e-4);
  std::vector<double> lo(2), hi(2);
  double t0 = 700.0, t1 = 700.0 + 7e-4;
  KAV_IGTHERMO(&n, ids.data(), topt.data(), &t0, &p, "MIXED   ", lo.data(), 8);
  KAV_IGTHERMO(&n, ids.data(), topt.data(), &t1, &p, "MIXED   ", hi.data(), 8);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(g[i], lo[i]);
    const double slope = (hi[i] - lo[i]) / 7e-4;
    EXPECT_EQ(dg[i * 4 + 0], slope);
    EXPECT_EQ(dg[i * 4 + 1], 0.0);
    EXPECT_EQ(dg[i * 4 + 2], slope);  // a seed of 2 still gives the slope
    EXPECT_EQ(dg[i * 4 + 3], slope);  // so does a NaN
  }
  // At T = 0 the step is absolute: a finite slope, no division by zero.
  t = 0.0;
  G_KAV_IGTHERMO(&gp, &n, ids.data(), topt.data(), &t, seeds, &ones, &p, &dp, &ones, "MIXED   ", g.data(), dg.data(),
                 &ld, 8);
  EXPECT_TRUE(std::isfinite(dg[0]));
}

TEST_F(RequilRows, BridgeWithoutScratchFromTheAllocator) {
  // With the work array's slices all taken the bridge still gives the same slopes.
  const qr_int gp = 1, n = 2, ld = 1, ones = 1;
  const std::vector<qr_int> ids = {1, 3};
  std::vector<qr_int> topt(KAV_THERMO_OPT_WORDS, -1);
  const double seed = 1.0, dp = 0.0, p = 101325.0;
  auto slopes = [&] {
    double t = 650.0;
    std::vector<double> g(2), dg(2);
    G_KAV_IGTHERMO(&gp, &n, ids.data(), topt.data(), &t, &seed, &ones, &p, &dp, &ones, "MIXED   ", g.data(),
                   dg.data(), &ld, 8);
    return dg;
  };
  const auto granted = slopes();
  for (qr_int chunk : {1000000, 100000, 10000, 1000, 100, 10, 1})
    while (WKA_DMALLOC(&chunk) != 0) {
    }
  EXPECT_EQ(slopes(), granted);
  host::reset_slices();
}

// The host's records fill as instances are made and are never given back. A stream class the
// host has no room for is refused by name; laid out as record 0, the one-substream "MIXED" class,
// its three substreams all read as "MIXED", and the flash block's rows of the first left two rows
// the sizes count unwritten, without an error.
TEST_F(RequilRows, AStreamClassTheHostHasNoRoomForIsRefused) {
  const std::vector<std::string> words = {"LISTS=1,2,3;3", "PHASE=-2", "HEATOUT=1", "CLASS=MIXED,AB,CD"};
  auto unwritten = [&] {
    const auto f = rows();
    return std::count_if(f.begin(), f.end(), [](double v) { return std::isnan(v); });
  };
  // Earlier instances' records leave room for one class record of three substreams (10 words).
  const qr_int left = host::kHostPlexWords - host::plex_reserve(0) + 1;
  ASSERT_GT(left, 10);
  ASSERT_NE(host::plex_reserve(left - 10), 0);
  make(words);
  EXPECT_EQ(unwritten(), 0);
  EXPECT_EQ(errors, 0);
  EXPECT_THROW(make(words), kit::OptionError);
}

// A class names each substream once: two "MIXED" substreams would both be flashed by one block.
TEST_F(RequilRows, AStreamClassNamingASubstreamTwiceIsRefused) {
  EXPECT_THROW(make({"LISTS=1,2,3;3", "PHASE=-2", "CLASS=MIXED,MIXED,CD"}), kit::OptionError);
}

}  // namespace
}  // namespace qrorb::test
