// The solubility cap with its twin, the electrolyte activity terms and the per-component
// free-energy terms.
#include <cmath>

#include "qrorb/electrolyte.h"
#include "qrorb/option_words.h"
#include "qrorb/props.h"
#include "qrorb/wksmgr.h"
#include "support/central_difference.h"
#include "thermo/thermo_fixture.h"

namespace qrorb::test {
namespace {

class ComponentTerms : public ThermoFixture {
 protected:
  // Sets both switches the cap needs: the workspace flag and an option set whose last word is
  // solubility method 3. SolubilityCapOnlyWhenTheCheckIsOn shows that the flag alone is not
  // enough.
  void solubility_check_on() {
    WKS_PPRIV[12] = 1;
    const qr_int one = 1, desc[6] = {1, 0, 0, 0, 1, 3};
    ORB_SET_VIREXN(&one, desc);
  }
  // r is a by-value copy that the routine lowers in place, so the caller's value is untouched and
  // the return is the capped amount. The separate output is dropped.
  double cap(Options& opt, double t, double q, double r) {
    double out = -1.0;
    KAV_MAXSOL_CHECK(opt.data(), &t, &q, &r, &out);
    return r;
  }
};

TEST_F(ComponentTerms, SolubilityCapIsContinuousAt310K) {
  solubility_check_on();
  Options opt;
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("K");
  // r = 1 lies far above the limit on both sides, so each call returns the limit itself. The
  // linear form gives 4.6488e-5 * 310 = 0.014411, and the exponential one, 1 - exp(600/310 -
  // 1.95), agrees to within the 1e-7 allowed.
  const double below = cap(opt, 310.0 - 1e-9, 1.0, 1.0), above = cap(opt, 310.0 + 1e-9, 1.0, 1.0);
  EXPECT_NEAR(below, 4.6488e-5 * 310.0, 1e-12);
  EXPECT_NEAR(above, below, 1e-7);
  // Here the exponent is 1.5 - 1.95 = -0.45, so the limit is 2 * 0.3624 = 0.7247, still below r =
  // 1.
  EXPECT_NEAR(cap(opt, 400.0, 2.0, 1.0), 2.0 * (1.0 - std::exp(600.0 / 400.0 - 1.95)), 1e-12);
  // Left alone under the limit, for Q = 0, and in degrees F through the record's unit.
  EXPECT_EQ(cap(opt, 300.0, 1.0, 1e-5), 1e-5);
  EXPECT_EQ(cap(opt, 300.0, 0.0, 5.0), 5.0);
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("F");
  // 98.33 + 459.67 = 558 degrees Rankine, and 558 / 1.8 = 310 K.
  EXPECT_NEAR(cap(opt, 98.33, 1.0, 1.0), 4.6488e-5 * ((98.33 + 459.67) / 1.8), 1e-12);
  // Reflected below 10 K.
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("K");
  // The reflected temperature is 20 - 4 = 16 K.
  EXPECT_NEAR(cap(opt, 4.0, 1.0, 1.0), 4.6488e-5 * 16.0, 1e-15);
}

TEST_F(ComponentTerms, SolubilityCapOnlyWhenTheCheckIsOn) {
  Options opt;
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("K");
  EXPECT_EQ(cap(opt, 300.0, 1.0, 1.0), 1.0);
  WKS_PPRIV[12] = 1;
  EXPECT_EQ(cap(opt, 300.0, 1.0, 1.0), 1.0);  // option set's solubility method is not 3
  solubility_check_on();
  EXPECT_LT(cap(opt, 300.0, 1.0, 1.0), 1.0);
}

TEST_F(ComponentTerms, SolubilityCapTwin) {
  solubility_check_on();
  Options opt;
  opt[THERMO_OPT_TEMP_UNIT] = unit_number("K");
  // One temperature for each form of the limit: linear, exponential and reflected, where the slope
  // in t turns negative. r0 exceeds the limit at all three, so the cap is active.
  for (double t : {300.0, 330.0, 6.0}) {
    const double q = 3.0, r0 = 2.5;
    const qr_int g = 2, ld = 2;
    double tv = t, qv = q, rv = r0, ov = 0.0;
    // Direction 0 is t and direction 1 is q. r carries no seed, so whatever arrives in gr comes
    // from the limit.
    double gt[2] = {1.0, 0.0}, gq[2] = {0.0, 1.0}, gr[2] = {0.0, 0.0}, go[2] = {0.0, 0.0};
    G_KAV_MAXSOL_CHECK(&g, opt.data(), &tv, gt, &ld, &qv, gq, &ld, &rv, gr, &ld, &ov, go, &ld);
    const double dt = qrorb::test::central_difference([&](double v) { return cap(opt, v, q, r0); }, t);
    const double dq = qrorb::test::central_difference([&](double v) { return cap(opt, t, v, r0); }, q);
    EXPECT_EQ(rv, cap(opt, t, q, r0));
    EXPECT_NEAR(gr[0], dt, 1e-6 * std::fabs(dt) + 1e-12) << t;
    EXPECT_NEAR(gr[1], dq, 1e-6 * std::fabs(dq)) << t;
    EXPECT_EQ(go[0], gr[0]);
  }
}

TEST_F(ComponentTerms, ActivityTermsOfTheElectrolyteComponents) {
  const auto ids = load({"WATER", "NH3", "NA+", "CL-", "METHANE"});
  Options opt;
  // Makes position 2 the first that may receive a term, so water is packed and passed on but its
  // own result stays 0.
  opt[THERMO_OPT_DIST_FIRST] = 2;
  const std::vector<qr_int> classes = {1, 2, -1, 3, 1};
  const std::vector<double> x = {0.8, 0.05, 0.05, 0.05, 0.05};
  const qr_int nc = 5;
  const double t = 300.0, p = 101325.0;
  // The packed list (classes 1, -1, 3) straight from the property system.
  const std::vector<qr_int> packed = {ids[0], ids[2], ids[3], ids[4]};
  // The fractions are picked out without rescaling; they sum to 0.95 because NH3 is left out.
  const std::vector<double> px = {x[0], x[2], x[3], x[4]};
  // The two descriptors differ only in the third word: with 77 the terms are evaluated, with 0 the
  // call counts one error and returns zeros.
  const qr_int np = 4, zero = 0, one = 1, with[6] = {1, 0, 77, 0, 1, 0}, without[6] = {1, 0, 0, 0, 1, 0};
  std::vector<double> direct(4, 0.0);
  double scalar = 0.0;
  qr_int direct_err = 0;
  FLSH_ZGAMMA(&t, &p, px.data(), &np, packed.data(), with, &zero, &one, direct.data(), &scalar, &direct_err);
  ASSERT_EQ(direct_err, 0);
  // Without a non-zero reference the comparison below could pass on zeros alone.
  ASSERT_NE(direct[1], 0.0);
  struct Row {
    const qr_int* desc;
    std::vector<double> expected;
    qr_int errors;
  };
  // Position 1 (water) lies below word 13 and gets 0; NH3 (class 2) is not packed.
  const Row rows[] = {{with, {0.0, 0.0, direct[1], direct[2], direct[3]}, 0},
                      {without, {0.0, 0.0, 0.0, 0.0, 0.0}, 1}};
  for (const Row& r : rows) {
    // Starts at -1 so that an expected 0 proves the routine wrote that position.
    std::vector<double> out(5, -1.0);
    qr_int ierr = 0;
    KAV_ZGAMMA(&nc, ids.data(), classes.data(), opt.data(), r.desc, x.data(), &t, &p, nullptr, nullptr, nullptr,
               nullptr, out.data(), &ierr);
    EXPECT_EQ(out, r.expected);
    EXPECT_EQ(ierr, r.errors);
  }
  // A list without electrolyte components asks nothing and counts nothing.
  const std::vector<qr_int> none = {2, 2, 2, 2, 2};
  std::vector<double> out(5, -1.0);
  qr_int ierr = 0;
  // Uses the descriptor that counted an error above, so a zero count shows it was never needed.
  KAV_ZGAMMA(&nc, ids.data(), none.data(), opt.data(), without, x.data(), &t, &p, nullptr, nullptr, nullptr, nullptr,
             out.data(), &ierr);
  EXPECT_EQ(out, std::vector<double>(5, 0.0));
  EXPECT_EQ(ierr, 0);
}

TEST_F(ComponentTerms, FreeEnergyTermsOfASubstream) {
  const auto ids = load({"METHANE", "WATER"});
  Options opt;
  const qr_int nc = 2;
  const double t = 500.0, p = 2e5;
  std::vector<double> mixed(2, 0.0), solid(2, 0.0);
  // The substream name is blank-padded to eight characters, and its length follows as the last
  // argument.
  KAV_IGTHERMO(&nc, ids.data(), opt.data(), &t, &p, "MIXED   ", mixed.data(), 8);
  KAV_IGTHERMO(&nc, ids.data(), opt.data(), &t, &p, "CISOLID ", solid.data(), 8);
  // The ideal-gas Gibbs energy of each component, straight from the property system.
  std::vector<double> g(2, 0.0), scratch(2, 0.0);
  const double x[2] = {0.5, 0.5};
  const qr_int zero = 0, one = 1;
  qr_int status = 0;
  // Only g is read afterwards; the other result arrays share scratch and may overwrite one
  // another.
  TFCORE_IDLGAS(&t, x, &nc, ids.data(), &zero, &one, &zero, &zero, &one, &zero, &zero, &zero, scratch.data(),
                scratch.data(), g.data(), scratch.data(), scratch.data(), scratch.data(), scratch.data(),
                scratch.data(), scratch.data(), scratch.data(), scratch.data(), scratch.data(), &status);
  EXPECT_EQ(mixed, g);
  EXPECT_EQ(solid, g);  // the stand-in evaluates a substream's components as ideal gases
  // Guards against equal but empty results, since the comparisons above would also hold if
  // everything were zero.
  EXPECT_LT(g[1], -200e6);
}

}  // namespace
}  // namespace qrorb::test
