// Ideal-gas services, option-set default, list tools and records of the property system.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "props_call.h"
#include "qrorb/wksmgr.h"
#include "support/central_difference.h"

namespace qrorb::test {
namespace {

TEST(PropsServices, RecordsHoldTheirStartValues) {
  EXPECT_EQ(TFTOOL_PPGLOB[0], 101325.0);
  EXPECT_EQ(TFTOOL_PPGLOB[2], 8314.39);
  EXPECT_EQ(TFRUN_REINIT[0], 0);
  EXPECT_EQ(TFST_SVEOS[4], 0.0);
  EXPECT_EQ(TFMAIN_IGSAVE[1], 0);
  EXPECT_EQ(TFSHIM_IXTSAV[0], 0);
  EXPECT_EQ(QRMT_PPSCLR[59], 0);
  qr_int desc[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(TFMAIN_GET_GLOBAL_OPST(desc), 0);
  const qr_int expect[6] = {1, 0, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(desc, expect, sizeof desc), 0);
}

// At 298.15 K the ideal-gas enthalpy is the enthalpy of formation and G the Gibbs energy of
// formation (water: -241.818 and -228.59 MJ/kmol); only flagged outputs are written.
TEST(PropsServices, IdealGasPropertiesOnTheFormationBasis) {
  const auto ids = load({"WATER", "METHANE", "N2"});
  const double t = 298.15;
  const qr_int n = 3, zero = 0, one = 1;
  double x[3] = {0.1, 0.1, 0.1};
  double h[3] = {}, g[3] = {}, untouched = -5.0;
  qr_int status = 7;
  TFCORE_IDLGAS(&t, x, &n, ids.data(), &zero, &one, &one, &zero, &one, &zero, &zero, &zero, h, &untouched, g,
                &untouched, &untouched, &untouched, &untouched, &untouched, &untouched, &untouched, &untouched,
                &untouched, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(untouched, -5.0);
  EXPECT_NEAR(h[0], -241.818e6, 1.0);
  EXPECT_NEAR(g[0], -228.59e6, 1.0);
  EXPECT_NEAR(h[2], 0.0, 1e-6);
  EXPECT_NEAR(g[1], -50.45e6, 1.0);
  // TFMAIN_STHRM's fourth output is the same Gibbs energy, at any temperature.
  for (double tt : {298.15, 700.0}) {
    double g2[3] = {}, g1[3] = {};
    TFCORE_IDLGAS(&tt, x, &n, ids.data(), &zero, &one, &zero, &zero, &one, &zero, &zero, &zero, &untouched,
                  &untouched, g1, &untouched, &untouched, &untouched, &untouched, &untouched, &untouched, &untouched,
                  &untouched, &untouched, &status);
    const double p = 5e5;
    qr_int desc[6] = {1, 0, 0, 0, 1, 0};
    TFMAIN_STHRM(&tt, &p, &n, ids.data(), desc, &zero, &one, &zero, &zero, &zero, &one, &zero, &untouched, &untouched,
                 &untouched, g2, &untouched, &untouched, &untouched, &untouched, &untouched, &untouched, &status);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g1[i], g2[i]);
    EXPECT_EQ(untouched, -5.0);
  }
  // dG/dT = -S and dH/dT = Cp.
  const double tt = 500.0, rel = 2e-6;  // a step of 1e-3 K
  auto out = [&](double temp, int which) {
    double v[3] = {};
    const qr_int f1 = which == 1, f2 = which == 2, f3 = which == 3, f4 = which == 4;
    TFCORE_IDLGAS(&temp, x, &n, ids.data(), &zero, &one, &f1, &f2, &f3, &f4, &zero, &zero, v, v, v, v, &untouched,
                  &untouched, &untouched, &untouched, &untouched, &untouched, &untouched, &untouched, &status);
    return v[1];
  };
  EXPECT_NEAR(central_difference([&](double temp) { return out(temp, 3); }, tt, rel), -out(tt, 2), 1e-3);
  EXPECT_NEAR(central_difference([&](double temp) { return out(temp, 1); }, tt, rel), out(tt, 4), 1e-3);
}

TEST(PropsServices, WaterLookupsAndListSearch) {
  const auto ids = load({"METHANE", "WATER", "N2"});
  const qr_int list[3] = {3, 2, 1}, n3 = 3, n1 = 1, none[2] = {1, 3}, n2 = 2;
  EXPECT_EQ(TFTOOL_IDXWAT(list, &n3), 2);
  EXPECT_EQ(TFTOOL_IDXH2O(list, &n3), 2);
  EXPECT_EQ(TFTOOL_IDXWAT(none, &n2), 0);
  EXPECT_EQ(TFTOOL_IDXH2O(none, &n2), 0);
  EXPECT_EQ(TFTOOL_IDXH2O(&list[1], &n1), 1);
  // A list of identifiers in the work array.
  const std::int64_t pos = qrorb::host::plex_reserve(4);
  for (int k = 0; k < 4; ++k) WKS_PLEX[pos - 1 + k].i = 10 + k;
  const qr_int inc = 1, n4 = 4, id12 = 12, id9 = 9, zero = 0;
  EXPECT_EQ(TFTOOL_KIVEC(&id12, &WKS_PLEX[pos - 1].i, &inc, &n4), 3);
  EXPECT_EQ(TFTOOL_KIVEC(&id9, &WKS_PLEX[pos - 1].i, &inc, &n4), 0);
  EXPECT_EQ(TFTOOL_KIVEC(&id12, &WKS_PLEX[pos - 1].i, &inc, &zero), 0);
}

// A method question reads its texts and answers 1 only for this system's own model; the methods
// a caller asks about for special fugacity handling are not in use here.
TEST(PropsServices, MethodQuestionAnswersForTheOwnModelOnly) {
  const qr_int desc[6] = {1, 0, 0, 0, 1, 0}, which = 1;
  struct Case {
    const char* method;  // method and qualifier, two 8-character words
    qr_len method_len;
    qr_int expect;
  };
  const Case cases[] = {{"BK10            ", 16, 0}, {"GMID    L       ", 16, 0}, {"ESIG            ", 16, 0},
                        {"WSL0    02      ", 16, 0}, {"PL0M    XBN     ", 16, 0}, {"ESST    EAM     ", 16, 0},
                        {"PENG-ROB        ", 16, 1}, {"peng-rob", 8, 1},          {"PR      ", 8, 0}};
  for (const auto& c : cases) {
    const std::string property = "PHIL    MX      ";  // a literal of the caller: never written
    qr_int result = -7;
    TFTOOL_FINMDL(desc, c.method, &which, property.data(), &result, c.method_len, 16);
    EXPECT_EQ(result, c.expect) << c.method;
    EXPECT_EQ(property, "PHIL    MX      ");
  }
}

// Another name or a phase code outside 1..6 is counted as an error; an unknown name leaves
// zeros, a bad phase still evaluates the condensed root.
TEST(PropsServices, UserPropertyCountsOtherNamesAndPhases) {
  const auto ids = load({"METHANE", "ETHANE"});
  const std::vector<double> x = {0.5, 0.5};
  for (const char* name : {"XYZW", "VFRA"}) {  // unknown names ("VFRA" alone is not "VFRAC")
    const CvReply other = user_property(ids, 300, 1e6, x, 1, name);
    EXPECT_EQ(other.errors, 1);
    for (double v : other.out) EXPECT_EQ(v, 0.0);
  }
  const CvReply good = user_property(ids, 300, 1e6, x, 1);
  EXPECT_EQ(good.errors, 0);
  EXPECT_GT(good.out[0], 0.0);
  const CvReply bad_phase = user_property(ids, 300, 1e6, x, 9);
  EXPECT_EQ(bad_phase.errors, 1);
  EXPECT_EQ(bad_phase.out, user_property(ids, 300, 1e6, x, 2).out);
}

}  // namespace
}  // namespace qrorb::test
