// KAV_VALVEJAC's passes for a work space of each size: the need of one direction is
// NVAR + NEQ + 2 NTHR + 3 n + 2 NXT + 2 NFL (129 for 40 variables, 30 equations, records of 20,
// three components and an xT curve of five points), the INFORMATION box when several passes are
// forced, the ERROR box when none fits; and the Jacobian of the choked liquid valve's kink states
// against central differences.
#include <array>
#include <vector>

#include "kit/thermo_defaults.h"
#include "qrorb/host.hpp"
#include "qrorb/option_words.h"
#include "qrorb/thermo.h"
#include "qrorb/valve.h"
#include "valves/valve_fixture.h"

namespace {

using qrorb::test::ValveFixture;

class ValveJacobian : public ValveFixture {};

// A liquid valve of three components called with the host's NVAR = 40 and NEQ = 30.
struct DriverCall {
  qr_int nvar = 40, neq = 30, ndir = 40, joff = 0, nthr = 20, nc = 3, phase = -1, nfw = 0, vtype = 1, action = 0;
  qr_int nxt = 5, nfl = 0, msg = qrorb::test::kMessageUnit, ierr = 0;
  std::array<qr_int, 3> comps = {1, 2, 3};
  std::vector<qr_int> topt = std::vector<qr_int>(KAV_THERMO_OPT_WORDS, 0), gen = std::vector<qr_int>(64, 0);
  double massfac = 1, volfac = 1, cvap = 1e-4, cliq = 1e-4, dutyfac = 1e-3, dpfac = 1, size = 0, dexp = 0, dred = 0;
  qr_logical fopt1 = 0, fopt2 = 0, fallback = -1, monotone = -1;
  std::array<double, 5> xt_knot = {0, 0.25, 0.5, 0.75, 1}, xt_val = {0.7, 0.7, 0.7, 0.7, 0.7}, xt_slope = {};
  std::array<double, 1> cv = {0}, fl = {0};
  std::vector<double> x = std::vector<double>(40, 0.5), f = std::vector<double>(30, 0.0), val, work;
  std::vector<double> tres1 = std::vector<double>(20, 0.0), tres2 = tres1, fug1 = std::vector<double>(3, 0.0),
                      fug2 = fug1, kval = fug1, tderiv = std::vector<double>(64, 0.0);
  std::vector<qr_int> ia, ja, dircol;

  DriverCall() {
    topt = qrorb::kit::internal_thermo_options(1, 3);
    for (qr_int r = 0; r <= neq; ++r) ia.push_back(r + 1);
    for (qr_int r = 1; r <= neq; ++r) ja.push_back(r);
    for (qr_int v = 1; v <= nvar; ++v) dircol.push_back(v);
    val.assign(static_cast<std::size_t>(neq), 0.0);
  }
  void run(qr_int adws) {
    work.assign(static_cast<std::size_t>(std::max<qr_int>(adws, 1)), 0.0);
    KAV_VALVEJAC("V1", &nvar, &neq, x.data(), f.data(), val.data(), ia.data(), ja.data(), &ndir, dircol.data(), &joff,
                 work.data(), &adws, &nthr, &nc, comps.data(), topt.data(), &phase, &nfw, &massfac, &volfac, &cvap,
                 &cliq, &dutyfac, &dpfac, nullptr, &size, &dexp, &dred, &fopt1, &fopt2, &vtype, &action, cv.data(),
                 cv.data(), cv.data(), xt_val.data(), xt_knot.data(), xt_slope.data(), &nxt, fl.data(), fl.data(),
                 fl.data(), &nfl, &fallback, &monotone, gen.data(), tres1.data(), tres2.data(), fug1.data(),
                 fug2.data(), kval.data(), tderiv.data(), nullptr, &msg, &ierr, 2);
  }
};

std::string size_lines(qr_int available, qr_int minimum, qr_int optimum) {
  auto i10 = [](qr_int v) {
    std::string s = std::to_string(v);
    return std::string(10 - s.size(), ' ') + s;
  };
  return "               Available: " + i10(available) + "\n                 Minimum: " + i10(minimum) +
         "\n                 Optimum: " + i10(optimum) + "\n";
}

const std::string kBecause = "      derivatives because of limited work space.\n";

TEST_F(ValveJacobian, PassesForEachWorkSpace) {
  qrorb::host::set_int("ITER", 1);
  struct Case {
    qr_int adws;
    std::string box;  // what the message unit shows; empty: nothing
    qr_int errors;
  };
  const std::vector<Case> cases = {
      {5160, "", 0},
      {3000, "  2 calls are required to calculate analytical\n" + kBecause + size_lines(3000, 2580, 5160), 0},
      {1000, "  6 calls are required to calculate analytical\n" + kBecause + size_lines(1000, 903, 5160), 0},
      {100, " The analytical derivative workspace is too small.\n" + size_lines(100, 129, 5160), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adws);
    clear(qrorb::test::kMessageUnit);
    DriverCall d;
    d.gen[GEN_OPT_TRACE_LEVEL] = 1;
    d.run(c.adws);
    EXPECT_EQ(d.ierr, c.errors);
    if (c.box.empty())
      EXPECT_EQ(messages(), "");
    else
      EXPECT_NE(messages().find(c.box), std::string::npos) << messages();
  }
  // Without the trace level the forced passes are silent.
  clear(qrorb::test::kMessageUnit);
  DriverCall quiet;
  quiet.run(1000);
  EXPECT_EQ(messages(), "");
}

}  // namespace

namespace {

// Two passes of 20 directions: the blocks of WORK start at 1, 401, 801, 861, 921, 981, 1081, 1181
// (the FL curve's blocks empty), the seed at 1181 and the residual derivatives at 1981. After the
// second pass the seed block holds its window's unit seeds and the curves' blocks stay zero.
TEST_F(ValveJacobian, BlockStartsOfTwoPassesOfTwenty) {
  DriverCall d;
  d.run(3000);
  ASSERT_EQ(d.ierr, 0);
  const auto& w = d.work;
  auto word = [&](std::size_t k) { return w[k - 1]; };
  for (std::size_t k = 981; k < 1181; ++k) EXPECT_EQ(word(k), 0.0) << "curve block word " << k;
  for (std::size_t v = 1; v <= 40; ++v)
    for (std::size_t dir = 1; dir <= 20; ++dir) {
      const double seed = (v >= 21 && v - 20 == dir) ? 1.0 : 0.0;
      EXPECT_EQ(word(1181 + (v - 1) * 20 + (dir - 1)), seed) << "variable " << v << " direction " << dir;
    }
  // The characteristic (row 12) in the residual derivatives: d/d Cv = 1, Cv being variable 25,
  // direction 5 of the second window.
  EXPECT_EQ(word(1981 + (12 - 1) * 20 + (5 - 1)), 1.0);
}

}  // namespace
