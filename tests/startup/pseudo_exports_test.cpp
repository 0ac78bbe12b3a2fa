// The estimation steps of a pseudo-component under their own exported names: each step, called
// by a host through the C interface, gives what the host's update stores for the same fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qrorb/components.h"
#include "startup/component_setup.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

namespace st = qrorb::startup;
constexpr double kNo = -999.0;

// A fraction known by its gravity and boiling point only: SG 0.8, Tb 800 R (API 45.375).
class PseudoSteps : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    store_components({{"LIGHT"}, {"CUT1"}});
    KAV_IDPROP[1] = -2;
    for (int m = 0; m < 7; ++m) KAV_PSEUMETH.table[1][m] = KAV_PSEUMETH.defaults[m];
  }
  // The host's update of component 2, the reference the steps are held to.
  void update() {
    const double sg = 0.8, tb = 800.0, no = kNo;
    const qr_int n = 1, ids[1] = {2}, unused = 0, msg = kMessageUnit;
    qr_int r = unit_number("R"), r2 = r, psia = unit_number("PSIA"), ft3 = unit_number("FT3/LBMOL"),
           cm3 = unit_number("CM3/GMOL"), sol = unit_number("CAL/CM3**0.5"), ierr = 0;
    const std::string name = padded("CUT1", 8);
    KAV_PSUPDATE(name.data(), &n, ids, &sg, &no, &tb, &no, &no, &no, &no, &no, &no, &no, &no, &no, &no, &no, &no, &r,
                 &r2, &psia, &ft3, &cm3, &sol, &unused, &msg, &ierr, 8);
    ASSERT_EQ(ierr, 0);
  }
  const qr_int* methods() const { return KAV_PSEUMETH.table[1]; }
};

struct Fields {
  double sg = 0.8, api = 0, tb = 800.0, tc = 0, pc = 0, zc = 0, vc = 0, mw = 0, k = 0, w = 0, sol = 0, vl = 0, c = 0,
         h = 0, s = 0;
};

// The unused integer and the unread reals are passed as null pointers: they must not be read.
qr_int complete(const std::string& name, const qr_int* methods, Fields& f) {
  const qr_int index = 2, msg = kMessageUnit;
  qr_int ierr = 0;
  const std::string field = padded(name, 8);
  KAV_ESTHCP(field.data(), &index, methods, &f.sg, &f.api, &f.tb, &f.tc, &f.pc, &f.zc, &f.vc, &f.mw, &f.k, &f.w,
             &f.sol, &f.vl, &f.c, &f.h, &f.s, nullptr, &msg, &ierr, 8);
  return ierr;
}

TEST_F(PseudoSteps, EachStepGivesWhatTheUpdateStores) {
  update();
  Fields f;
  ASSERT_EQ(complete("CUT1", methods(), f), 0);
  EXPECT_NEAR(f.api, 45.375, 1e-9);
  EXPECT_DOUBLE_EQ(f.k, std::pow(800.0, 0.3333333) / 0.8);
  const double stored[15] = {st::liq(2, st::kSg),       st::liq(2, st::kApi),        st::crit(2, st::kTb),
                             st::crit(2, st::kTc),      st::crit(2, st::kPc),        st::crit(2, st::kZc),
                             st::crit(2, st::kVc),      st::crit(2, st::kMw),        st::liq(2, st::kWatson),
                             st::crit(2, st::kOmega),   st::liq(2, st::kSolubility), st::liq(2, st::kVl),
                             st::chons(2, st::kCarbon), st::chons(2, st::kHydrogen), st::chons(2, st::kSulphur)};
  const double got[15] = {f.sg, f.api, f.tb, f.tc, f.pc, f.zc, f.vc, f.mw, f.k, f.w, f.sol, f.vl, f.c, f.h, f.s};
  for (int j = 0; j < 15; ++j) EXPECT_EQ(got[j], stored[j]) << "field " << j;

  // The enthalpy polynomial, heat of formation and codes of the update's enthalpy step.
  double a[8] = {};
  qr_int v4 = 0, v5 = 0, v6 = 0, v7 = 0, v8 = 0, ierr = 0;
  double v1 = 0.0;
  const qr_int msg = kMessageUnit;
  KAV_ESTIGH(&f.tc, &f.pc, &f.tb, &f.mw, &f.k, &f.sg, &f.api, methods(), &f.c, &f.h, nullptr, a, &v4, &v5, &v6, &v1,
             &v7, nullptr, &v8, nullptr, &msg, &ierr);
  EXPECT_EQ(ierr, 0);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(a[j], KAV_HDATA.a[1][j]) << "A(" << j + 1 << ")";
  EXPECT_EQ(v1, KAV_HDATA.v1[1]);
  const qr_int codes[5] = {v4, v5, v6, v7, v8};
  const qr_int stored_codes[5] = {KAV_HDATA.v4[1], KAV_HDATA.v5[1], KAV_HDATA.v6[1], KAV_HDATA.v7[1],
                                  KAV_HDATA.v8[1]};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(codes[j], stored_codes[j]) << "V" << j + 4;
  EXPECT_EQ(v4, 1);
  EXPECT_EQ(v6, unit_number("R"));

  // The heat of vaporisation by the update's method, and a stored value kept.
  const std::string name = padded("CUT1", 8);
  const qr_int vetere = 4;
  double hv = 0.0;
  KAV_ESTHTVAP(name.data(), &vetere, &hv, &f.tc, &f.pc, &f.tb, nullptr, &msg, &ierr, 8);
  EXPECT_EQ(hv, KAV_HDATA.v3[1]);
  double kept = 1234.0;
  KAV_ESTHTVAP(name.data(), &vetere, &kept, &f.tc, &f.pc, &f.tb, nullptr, &msg, &ierr, 8);
  EXPECT_EQ(kept, 1234.0);

  // The default acentric-factor method is Lee-Kesler: the same value from the same inputs.
  ASSERT_EQ(methods()[4], 2);
  double w = 0.0;
  KAV_LKACEN(&f.tb, &f.tc, &f.pc, &f.k, &w);
  EXPECT_EQ(w, f.w);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(messages(), "");
}

// n-octane (Tb 398.82 K, Tc 568.7 K, Pc 24.90 bar, SG 0.7068): the Lee-Kesler estimate is within
// 0.005 of its published acentric factor, 0.399.
TEST(LeeKeslerAcentric, NormalOctane) {
  const double tb = 398.82 * 1.8, tc = 568.7 * 1.8, pc = 24.90 * 14.503774, k = std::cbrt(tb) / 0.7068;
  double w = 0.0;
  KAV_LKACEN(&tb, &tc, &pc, &k, &w);
  EXPECT_NEAR(w, 0.399, 0.005);
}

TEST_F(PseudoSteps, StepErrorsAreBoxedAndCounted) {
  // No boiling point: the gravity pair is completed, then the box; nothing after it is estimated.
  Fields f;
  f.tb = 0.0;
  EXPECT_EQ(complete("CUT1", methods(), f), 1);
  EXPECT_NEAR(f.api, 45.375, 1e-9);
  EXPECT_EQ(f.mw, 0.0);
  // A heat-of-vaporisation method outside 1 to 4.
  const std::string name = padded("CUT9", 8);
  const qr_int method = 5, msg = kMessageUnit;
  const double tc = 1100.0, pc = 400.0, tb = 800.0;
  double hv = 0.0;
  qr_int ierr = 0;
  KAV_ESTHTVAP(name.data(), &method, &hv, &tc, &pc, &tb, nullptr, &msg, &ierr, 8);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(hv, 0.0);
  // The enthalpy step after errors already counted: its box follows them, nothing is added.
  const double sg = 0.8, mw = 120.0, k = 11.6, api = 45.375, c = 8.6, h = 17.7;
  double a[8] = {}, v1 = 0.0;
  qr_int v4 = 0, v5 = 0, v6 = 0, v7 = 0, v8 = 0, counted = 3;
  KAV_ESTIGH(&tc, &pc, &tb, &mw, &k, &sg, &api, methods(), &c, &h, nullptr, a, &v4, &v5, &v6, &v1, &v7, nullptr, &v8,
             nullptr, &msg, &counted);
  EXPECT_EQ(counted, 3);
  EXPECT_TEXT(lines({"",
                     "     +---------------------- ERROR ---------------------+",
                     "",
                     "      Normal boiling point not specified for \"CUT1\".",
                     "      This is required to estimate the properties.",
                     "",
                     "     +--------------------------------------------------+",
                     "",
                     "     +---------------------- ERROR ---------------------+",
                     "",
                     "       Invalid HEAT OF VAPORIZATION METHOD specified for",
                     "       component \"CUT9\".",
                     "       Check the KAV user manual for valid options.",
                     "",
                     "     +--------------------------------------------------+",
                     "",
                     "     +---------------------- ERROR ---------------------+",
                     "",
                     "       Error getting base pseudo-component enthalpy form",
                     "       or units.  Contact Quillmark for assistance.",
                     "",
                     "     +--------------------------------------------------+"}),
              messages());
}

// With the default user routine no user method exists: every question is refused with one error
// and the method words come back as they were, a printed user method's word included.
TEST_F(PseudoSteps, BridgeRefusalsLeaveTheMethodWords) {
  struct Case {
    qr_int option;
    const char* keyword;
    qr_int code;
  };
  for (const Case& c : std::vector<Case>{{1, "CRIT PRES METH", 2},  // printing user method 2 of word 102
                                         {0, "COLOUR METH", 0},     // a keyword of no property
                                         {0, "CRIT TEMP METH", 1},
                                         {0, "CRIT TEMP METH", 9}}) {  // a code beyond the seven words
    qr_int words[7] = {2, 102, 2, 1, 2, 0, 1};
    const qr_int before[7] = {2, 102, 2, 1, 2, 0, 1};
    std::string keyword = padded(c.keyword, 32), value = padded("SOMETHING", 32);
    qr_int code = c.code, passed = 0, ierr = 0;
    KAV_PSEUDOP2(&c.option, &passed, keyword.data(), &code, value.data(), words, &ierr, 32, 32);
    EXPECT_EQ(ierr, 1) << c.keyword << " " << c.code;
    for (int m = 0; m < 7; ++m) EXPECT_EQ(words[m], before[m]) << c.keyword << " " << c.code;
  }
}

}  // namespace
}  // namespace qrorb::test
