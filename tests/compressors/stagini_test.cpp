// The stage initialisation on a stage of methane and ethane with two sections: the documented
// numbers (head 0 and -1, efficiencies 100, 101 and -1, margins 0 and -50, the midpoints of two
// sections, the extended form's parameter slots, ZT at the Fahrenheit offset) and its two boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compressors/stage_slots.h"
#include "kit/stream_tables.h"
#include "kit/thermo_defaults.h"
#include "qrorb/ccomp.h"
#include "qrorb/option_words.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

// Slots of the normal form (two components, two sections).
enum Slot : int { kBeforeFirst = 0, CCOMP_TEST_STAGE_SLOTS };
constexpr double kUntouched = -777.0;

class StageInit : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    start_harness_host({"METHANE", "ETHANE"});
    topt = kit::internal_thermo_options(1, 2);
    block.assign(80, kUntouched);
    at(kFin) = 100.0, at(kTin) = 100.0, at(kPin) = 300.0, at(kHin) = -31.0, at(kVin) = 6.0;
    at(kX1) = 0.9, at(kX2) = 0.1;
  }
  double& at(int slot) { return block[static_cast<std::size_t>(slot - 1)]; }

  void run(qr_int head_form, std::vector<double> headc, double eff, double surge) {
    const qr_int nec = 8, nsc = 3, nsec = 2, nc = 2, eff_form = 3, surge_form = 3;
    headc.resize(static_cast<std::size_t>(nhc), 0.0);
    std::vector<double> effc = {eff, 0, 0, 0, 0, 0, 0, 0}, surgec = {surge, 0, 0};
    const std::vector<double> headc0 = headc, effc0 = effc, surgec0 = surgec;
    const double speed = 9000, k = 1.3, diam = 30;
    const qr_int vol = kit::unit_index("ACFM"), mass = kit::unit_index("M lb/h"), power = kit::unit_index("HP");
    const qr_int head = kit::unit_index("M ft lbf/lbm"), iuser = 0, lun = kMessageUnit;
    std::vector<double> phi(6), dx(64);
    KAV_STAGINI("CC1", &stage_no, block.data(), &speed, &nhc, headc.data(), headc0.data(), ix_head.data(), &nsc,
                surgec.data(), surgec0.data(), ix_surge.data(), &nec, effc.data(), effc0.data(), ix_eff.data(), &nsec,
                &nc, &k, topt.data(), gen.data(), comps.data(), &vol, &mass, &power, nullptr, &head, &surge_form,
                &diam, &head_form, &eff_form, phi.data(), phi.data() + 2, phi.data() + 4, dx.data(), &iuser, &lun,
                &ierr, 3);
  }

  std::vector<double> block;
  std::vector<qr_int> topt, gen = std::vector<qr_int>(64, 0), comps = {1, 2};
  std::vector<qr_int> ix_head = std::vector<qr_int>(8, 0), ix_surge = std::vector<qr_int>(3, 0),
                      ix_eff = std::vector<qr_int>(8, 0);
  qr_int ierr = 0, stage_no = 2, nhc = 8;
};

TEST_F(StageInit, SuctionVolumeMarginsAndTheMidpointsOfTwoSections) {
  run(3, {30.0}, 80.0, 10.0);
  EXPECT_EQ(ierr, 0) << messages();
  EXPECT_EQ(messages(), "");
  EXPECT_DOUBLE_EQ(at(kQ), 100.0 * 6.0 / 60.0);  // FT3/H in ACFM
  EXPECT_DOUBLE_EQ(at(kSm), 0.0);                // surge volume equal to the suction volume
  EXPECT_DOUBLE_EQ(at(kHp), 30.0);
  EXPECT_DOUBLE_EQ(at(kEta), 80.0);
  EXPECT_DOUBLE_EQ(at(kP1), 0.5 * (at(kPin) + at(kPout)));
  EXPECT_DOUBLE_EQ(at(kT1), 0.5 * (at(kTin) + at(kTout)));
  EXPECT_DOUBLE_EQ(at(kH1), 0.5 * (at(kHin) + at(kHout)));
  EXPECT_DOUBLE_EQ(at(kZ1), 0.5 * (at(kZ0) + at(kZ2)));
  EXPECT_DOUBLE_EQ(at(kDh1), 0.5 * (at(kHout) - at(kHin)));
  EXPECT_DOUBLE_EQ(at(kDh2), at(kDh1));
  EXPECT_DOUBLE_EQ(at(kZt0), (100.0 + 459.67) * at(kZ0));
  EXPECT_DOUBLE_EQ(at(kHp1), 15.0);
  EXPECT_DOUBLE_EQ(at(kM), at(kMw) * 100.0 / 1000.0);
  EXPECT_DOUBLE_EQ(at(kPb), 30.0 * 1000.0 * 5.0505e-4 * at(kM));
  EXPECT_EQ(at(kRho), kUntouched);
  // The discharge on the polytropic path: CR from the head, TR = CR^((k - 1)/k).
  const double k = 1.3, e = k / (k - 1.0);
  const double cr = std::pow(30000.0 * at(kMw) / (1545.3 * (100.0 + 459.67) * at(kZ0) * e) + 1.0, e);
  EXPECT_NEAR(at(kCr), cr, 1e-12 * cr);
  EXPECT_NEAR(at(kPout), 300.0 * cr, 1e-9);
  EXPECT_NEAR(at(kTout) + 459.67, (100.0 + 459.67) * std::pow(cr, 1.0 / e), 1e-9);
  run(3, {30.0}, 80.0, 20.0);
  EXPECT_DOUBLE_EQ(at(kSm), -50.0);  // surge volume twice the suction volume
}

TEST_F(StageInit, ZeroHeadLeavesTheGasWhereItIs) {
  run(3, {0.0}, 80.0, 10.0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(at(kCr), 1.0);
  EXPECT_EQ(at(kTr), 1.0);
  EXPECT_DOUBLE_EQ(at(kPout), at(kPin));
  EXPECT_DOUBLE_EQ(at(kTout), at(kTin));
  EXPECT_EQ(at(kHp1), 0.0);
  EXPECT_EQ(at(kPb), 0.0);
}

TEST_F(StageInit, NegativeHeadCountsAnErrorAndStopsAfterTheHead) {
  run(3, {-1.0}, 80.0, 10.0);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(at(kHp), -1.0);
  EXPECT_EQ(at(kHe), -1.0);
  for (int s : {kEta, kPb, kMw, kPout, kTout, kZ0, kHp1}) EXPECT_EQ(at(s), kUntouched) << "slot " << s;
  EXPECT_EQ(messages(),
            "\n     +---------------------- ERROR ---------------------+\n\n"
            "       For the conditions of the initiallization, a\n\n"
            "       negative head has been predicted, -1.0000    \n\n"
            "       for stage   2\n\n"
            "       Check the following for possible problems:\n"
            "                  1) Speed value or units\n"
            "                  2) Input stream flow and MW\n"
            "                  3) Correlation form and Units\n"
            "                  4) Correlation coefficients\n\n"
            "     +--------------------------------------------------+\n");
}

TEST_F(StageInit, AbnormalEfficienciesWarnAndAreKept) {
  for (double eff : {100.0, 101.0, -1.0}) {
    clear(kMessageUnit);
    run(3, {30.0}, eff, 10.0);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(at(kEta), eff);
    EXPECT_EQ(at(kEtae), eff);
    const bool warned = eff != 100.0;
    EXPECT_EQ(messages().find("+---------------------WARNING ---------------------+") != std::string::npos, warned);
    if (eff == 101.0) {
      EXPECT_NE(messages().find("       polytropic efficiency has been predicted,  101.00    \n"), std::string::npos)
          << messages();
    }
  }
}

TEST_F(StageInit, ExtendedFormPlacesTheParametersBeforeTheRatios) {
  gen[GEN_OPT_CLIPPED] = 1;
  block.assign(80, kUntouched);
  const std::vector<double> suction = {100.0, 100.0, 300.0, -31.0, 6.0, 0.9, 0.1};
  std::copy(suction.begin(), suction.end(), block.begin() + 33);  // the suction stream from slot 34
  // Surge form 3 (one parameter), head form 1 (eight), efficiency form 3 (one).
  run(1, {30.0, 0.001, 0, 0, 0, 0, 0, 2e-9}, 80.0, 10.0);
  EXPECT_EQ(ierr, 0) << messages();
  EXPECT_EQ(ix_surge[0], 21);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(ix_head[static_cast<std::size_t>(j)], 22 + j);
  EXPECT_EQ(ix_eff[0], 30);
  EXPECT_EQ(block[20], 1.0);  // working over configured
  EXPECT_EQ(block[21], 1.0);
  EXPECT_EQ(block[29], 1.0);
  EXPECT_NE(block[30], kUntouched) << "TR at slot 31";
  EXPECT_NE(block[31], kUntouched) << "CR at slot 32";
  EXPECT_DOUBLE_EQ(block[32], block[60] - block[35]) << "dP at slot 33: P_out (slot 61) - P_in (slot 36)";
}

// Work streams are taken for a compressor of one stage only: a stage after the first lays its
// block out without work values whatever GEN_OPT words 12 and 13 hold, as the residuals do; the
// first stage's block begins its performance values after them.
TEST_F(StageInit, WorkValuesOnlyInTheFirstStage) {
  run(3, {30.0}, 80.0, 100.0);
  const std::vector<double> plain = block;
  ASSERT_NE(at(kQ), kUntouched);
  gen[GEN_OPT_INLET_WORK] = 1, gen[GEN_OPT_OUTLET_WORK] = 1;
  SetUp();
  run(3, {30.0}, 80.0, 100.0);
  EXPECT_EQ(block, plain);
  SetUp();
  stage_no = 1;
  run(3, {30.0}, 80.0, 100.0);
  EXPECT_EQ(at(kQ), kUntouched) << "slot 8 is the first stage's inlet work value";
}

// A form that reads more coefficients than the table holds is not evaluated: one error and a box,
// nothing read past the table, and the routine goes on with a head of 0.
TEST_F(StageInit, HeadFormReadingPastTheTableIsRefused) {
  nhc = 4;
  run(1, {30.0, 0, 0, 0}, 80.0, 100.0);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(at(kHp), 0.0);
  EXPECT_NE(messages().find(" The form reads  8 coefficients; the table"), std::string::npos) << messages();
  EXPECT_NE(messages().find(" holds  4."), std::string::npos) << messages();
}

}  // namespace
}  // namespace qrorb::test
