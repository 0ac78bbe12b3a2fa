// The user-property library's evaluation from a packed state (TFU_UPACKD): values set after set
// in the library's order, each from the property system at the packed state converted from
// degrees Fahrenheit and psia, the phase code choosing the composition; values it cannot give
// at WKS_RGLOB word 1; derivatives by T and P only where requested and only for values given.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "props/props_call.h"
#include "qrorb/host.hpp"
#include "qrorb/user_props_packed.h"
#include "qrorb/wksmgr.h"

namespace qrorb::test {
namespace {

constexpr double kUntouched = -12345.0;
constexpr double kPaPerPsi = 6894.757293168361;
double kelvin(double f) { return (f - 32.0) / 1.8 + 273.15; }

// Sets of data/user_property_sets.txt by their place in the file.
enum : qr_int { kLiqProps = 1, kVapCp = 2, kMixVol = 3, kCpCurve = 4, kVaporFr = 5, kSplitCp = 6 };

struct PackedState {
  double t = 100.0, p = 50.0;  // F, psia
  double vf = 0.3, lf = 0.7, ol = 1.0, sf = 0.0;
  std::vector<qr_int> cl = {1, 2};
  std::vector<double> zc = {0.4, 0.6}, hc = {0.2, 0.8}, gc = {0.2, 0.8}, ec = {0, 0}, yc = {0.7, 0.3}, sc = {0, 0};
};

struct Reply {
  std::vector<double> vals, dt, dp, dz;
};

Reply upackd(const std::vector<qr_int>& sets, const PackedState& s, qr_int npt, bool want_t = true,
             bool want_p = true) {
  Reply r;
  const std::size_t n = static_cast<std::size_t>(npt) + 2;  // two spare entries show overruns
  r.vals.assign(n, kUntouched);
  r.dt.assign(n, kUntouched);
  r.dp.assign(n, kUntouched);
  r.dz.assign(2 * n, kUntouched);
  const qr_int nps = static_cast<qr_int>(sets.size()), three = 3, zero = 0, minus1 = -1, one = 1, four = 4;
  const qr_int big = 99999999, nbig = -99999999, nph = 1, lph = 1, ipt = 1, pscase = 2, ncmax = 2;
  const qr_int n1 = static_cast<qr_int>(s.cl.size()), n2 = 0, tq = want_t ? -1 : 0, pq = want_p ? -1 : 0, zq = -1;
  const qr_int desc[6] = {1, 0, 0, 0, 1, 0};
  qr_int a42 = 0;
  const double eps = 1e-8, unit = 1.0;
  std::vector<double> phases(11, 0.0);
  TFU_UPACKD(&three, &nps, sets.data(), &zero, &zero, &one, &zero, &zero, &minus1, &npt, &s.t, &s.p, &s.vf, &s.lf,
             &s.ol, &s.sf, phases.data(), &zero, &nph, &lph, &ipt, desc, &one, &pscase, &one, &big, &eps, &four,
             &four, &n1, &n2, s.cl.data(), s.zc.data(), s.hc.data(), s.gc.data(), s.ec.data(), s.yc.data(),
             s.sc.data(), &unit, &one, r.vals.data(), &a42, &zero, &nbig, &tq, &pq, &zq, r.dt.data(), r.dp.data(),
             r.dz.data(), &npt, &ncmax);
  return r;
}

// One property of one phase through the named-property call, at the packed state in SI.
double calprp_value(const std::vector<double>& x, const char* phase, const char* name, double tf = 100.0,
                    double psia = 50.0) {
  return calprp({1, 2}, kelvin(tf), psia * kPaPerPsi, {x}, {phase}, {name}).value(0, 0);
}

constexpr double kMwBenzene = 78.114, kMwToluene = 92.141;  // the databank's molecular weights
double mw(const std::vector<double>& x) { return (x[0] * kMwBenzene + x[1] * kMwToluene) / (x[0] + x[1]); }

class UserPacked : public ::testing::Test {
 protected:
  void SetUp() override { load({"BENZENE", "TOLUENE"}); }
};

TEST_F(UserPacked, ValuesSetAfterSetFromTheirPhaseCompositions) {
  const PackedState s;
  const Reply r = upackd({kLiqProps, kCpCurve, kVaporFr, kMixVol}, s, 8);
  const double vl = calprp_value(s.hc, "L", "VMX"), vv = calprp_value(s.yc, "V", "VMX");
  struct Case {
    std::size_t m;
    double want;
    double rel;
  };
  const Case cases[] = {
      {0, mw(s.hc) / vl, 1e-5},                       // RHOMX of the liquid
      {1, calprp_value(s.hc, "L", "HMX.DT"), 1e-12},  // CPMX of the liquid
      {2, calprp({1, 2}, 300.0, 50 * kPaPerPsi, {s.hc}, {"L"}, {"HMX.DT"}).value(0, 0), 1e-12},  // own points
      {3, calprp({1, 2}, 320.0, 50 * kPaPerPsi, {s.hc}, {"L"}, {"HMX.DT"}).value(0, 0), 1e-12},
      {4, calprp({1, 2}, 340.0, 50 * kPaPerPsi, {s.hc}, {"L"}, {"HMX.DT"}).value(0, 0), 1e-12},
      {5, 0.3, 0},                                 // VFRAC as packed
      {6, 0.3 * vv + 0.7 * vl, 1e-12},             // VMX of both phases
      {7, 0.3 * mw(s.yc) + 0.7 * mw(s.hc), 1e-5},  // MWMX of both phases
  };
  for (const Case& c : cases) EXPECT_NEAR(r.vals[c.m], c.want, c.rel * std::abs(c.want)) << "value " << c.m + 1;
  // Points at the set's own temperatures do not move with the stream's.
  for (std::size_t m : {2, 3, 4, 5}) EXPECT_EQ(r.dt[m], 0.0) << m;
  EXPECT_EQ(r.vals[8], kUntouched);
  EXPECT_EQ(r.dz[0], kUntouched);  // composition derivatives are not supplied
}

TEST_F(UserPacked, CompositionsAreNormalisedBeforeTheyAreEvaluated) {
  PackedState a, b;
  b.hc = {1.0, 4.0};
  const Reply ra = upackd({kLiqProps}, a, 2), rb = upackd({kLiqProps}, b, 2);
  EXPECT_NEAR(rb.vals[0], ra.vals[0], 1e-12 * ra.vals[0]);
  EXPECT_NEAR(rb.vals[1], ra.vals[1], 1e-12 * ra.vals[1]);
}

// The slopes are per degree Fahrenheit and per psia: central differences of the call itself.
TEST_F(UserPacked, DerivativesAreThoseOfTheValuesInTheCallersUnits) {
  const PackedState s;
  const Reply r = upackd({kLiqProps, kMixVol}, s, 4);
  for (bool by_t : {true, false}) {
    PackedState lo = s, hi = s;
    const double h = by_t ? 0.01 : 0.01;
    (by_t ? lo.t : lo.p) -= h;
    (by_t ? hi.t : hi.p) += h;
    const Reply rl = upackd({kLiqProps, kMixVol}, lo, 4), rh = upackd({kLiqProps, kMixVol}, hi, 4);
    for (std::size_t m = 0; m < 4; ++m) {
      const double fd = (rh.vals[m] - rl.vals[m]) / (2 * h), got = by_t ? r.dt[m] : r.dp[m];
      EXPECT_NEAR(got, fd, 1e-5 * std::abs(fd) + 1e-9) << (by_t ? "T " : "P ") << m;
    }
  }
}

TEST_F(UserPacked, ValuesItCannotGiveAreNotGivenAndLeaveTheirDerivatives) {
  PackedState s;
  s.yc = {0.0, 0.0};  // no vapour composition
  const Reply r = upackd({kVapCp, kLiqProps}, s, 3);
  EXPECT_EQ(r.vals[0], WKS_RGLOB[0]);
  EXPECT_EQ(r.dt[0], kUntouched);
  EXPECT_EQ(r.dp[0], kUntouched);
  EXPECT_NE(r.vals[1], WKS_RGLOB[0]);

  PackedState nan = s;
  nan.t = std::nan("");
  const Reply rn = upackd({kLiqProps}, nan, 2);
  EXPECT_EQ(rn.vals[0], WKS_RGLOB[0]);
  EXPECT_EQ(rn.vals[1], WKS_RGLOB[0]);
}

TEST_F(UserPacked, ListedComponentsThatAreNotLoadedAreNotGiven) {
  load({"BENZENE", "WATER"});  // SPLITCP lists benzene and toluene
  PackedState s;
  const Reply r = upackd({kSplitCp}, s, 4);
  const double pure_vapour = calprp({1}, kelvin(100), 50 * kPaPerPsi, {{1.0}}, {"V"}, {"HMX.DT"}).value(0, 0);
  EXPECT_NEAR(r.vals[0], pure_vapour, 1e-12 * pure_vapour);
  EXPECT_EQ(r.vals[1], WKS_RGLOB[0]);
  EXPECT_NE(r.vals[2], WKS_RGLOB[0]);
  EXPECT_EQ(r.vals[3], WKS_RGLOB[0]);
}

TEST_F(UserPacked, WritesNoMoreThanItsCountAndNoArrayNotRequested) {
  const PackedState s;
  const Reply r = upackd({kLiqProps, kMixVol}, s, 3, false, false);
  EXPECT_NE(r.vals[2], kUntouched);
  EXPECT_EQ(r.vals[3], kUntouched);
  for (std::size_t m = 0; m < r.dt.size(); ++m) {
    EXPECT_EQ(r.dt[m], kUntouched);
    EXPECT_EQ(r.dp[m], kUntouched);
  }
  std::vector<double> sorted = r.vals;
  const qr_int nps = 2, sets[2] = {kLiqProps, kMixVol};
  TFU_UPACKSORT(&nps, sets, sorted.data());
  EXPECT_EQ(sorted, r.vals);
}

// The host's USER_PROPERTY_WITHHOLD bits 1 and 2 leave DT and DP as a false request would, each
// on its own; the values are those of a call that supplies both.
TEST_F(UserPacked, HostSettingWithholdsTemperatureAndPressureDerivatives) {
  const PackedState s;
  const Reply full = upackd({kLiqProps}, s, 2);
  for (const qr_int bits : {1, 2, 1 | 2}) {
    SCOPED_TRACE(bits);
    host::set_int("USER_PROPERTY_WITHHOLD", bits);
    const Reply r = upackd({kLiqProps}, s, 2);
    host::set_int("USER_PROPERTY_WITHHOLD", 0);
    for (std::size_t m = 0; m < 2; ++m) {
      EXPECT_EQ(r.vals[m], full.vals[m]);
      EXPECT_EQ(r.dt[m], (bits & 1) != 0 ? kUntouched : full.dt[m]);
      EXPECT_EQ(r.dp[m], (bits & 2) != 0 ? kUntouched : full.dp[m]);
    }
  }
}

}  // namespace
}  // namespace qrorb::test
