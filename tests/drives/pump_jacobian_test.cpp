// The pump's Jacobian driver on a short-form instance sized as NVAR 40, NEQ 38, NTHR 20, L 5,
// C 10 with a six-point efficiency spline and a cubic head curve: 194 words per direction, the pass
// counts and their boxes, the block layout, and the stop after a pass whose twin counted an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drives/short_pump_fixture.h"
#include "kit/thermo_defaults.h"
#include "models/drives/pump_internal.h"
#include "qrorb/host.hpp"
#include "qrorb/pump.h"
#include "qrorb/wksmgr.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::kMessageUnit;
using qrorb::test::kPumpName;
using qrorb::test::kReportUnit;
using qrorb::test::ShortPump;

class PumpJacobian : public qrorb::test::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    qrorb::test::start_harness_host({"NHEXANE", "NHEPTANE"});
  }
};

std::string sizes(const char* a, const char* m, const char* o) {
  return std::string("               Available: ") + a + "\n                 Minimum: " + m +
         "\n                 Optimum: " + o + "\n";
}
std::string advice() {
  return "\n      Increase the ANALYTICAL DERIVATIVE WORK SPACE parameter\n"
         "      in KAV.INI or <Model|Plant>.PPD and run KAVBLD.\n\n"
         "     +--------------------------------------------------+\n";
}
std::string information(const char* k, const char* a, const char* m, const char* o) {
  return "\n     +------------------ INFORMATION -------------------+\n      In model \"P-101\".\n\n      " +
         std::string(k) +
         " calls are required to calculate analytical\n      derivatives because of limited work space.\n" +
         sizes(a, m, o) + advice() + "\n";
}
std::string error(const char* a, const char* m, const char* o) {
  return "\n     +---------------------- ERROR ---------------------+\n      Error in model \"P-101\".\n\n"
         "      The analytical derivative workspace is too small.\n" +
         sizes(a, m, o) + advice();
}

TEST_F(PumpJacobian, PassCountsAndBoxesFromTheNeedPerDirection) {
  qrorb::host::set_int("ITER", 1);
  struct Case {
    qr_int adws;
    std::string box;
  };
  const std::vector<Case> cases = {{7760, ""},
                                   {100000, ""},
                                   {4000, information(" 2", "      4000", "      3880", "      7760")},
                                   {3000, information(" 3", "      3000", "      2716", "      7760")}};
  ShortPump p;
  p.gen[GEN_OPT_TRACE_LEVEL] = 1;
  qr_int err = 0;
  const auto f_res = p.residuals(err);
  ASSERT_EQ(err, 0);
  std::vector<double> reference;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adws);
    clear(kReportUnit);
    std::vector<double> val, f, work;
    EXPECT_EQ(p.jacobian(c.adws, 40, val, f, work), 0);
    EXPECT_TEXT(c.box, captured(kReportUnit));
    for (std::size_t i = 0; i < 38; ++i) EXPECT_EQ(f[i], f_res[i]) << "row " << i + 1;
    if (reference.empty()) {
      reference = val;
      // One pass of 40: the seed block from word 4641, the residual block from 6241.
      EXPECT_EQ(work[4640], 1.0);
      EXPECT_EQ(work[4639], 0.0);
      EXPECT_EQ(work[4640 + 40 * 39 + 39], 1.0);
      EXPECT_EQ(work[6240 + 2 * 40 + 9], 1.0);   // row 3 (out flow - in flow): +1 along variable 10
      EXPECT_EQ(work[6240 + 2 * 40 + 0], -1.0);  //   and -1 along variable 1
    }
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(val[i], reference[i]) << "entry " << i + 1;
  }
  EXPECT_EQ(reference[2], 0.0);    // row 3 has no entry in column 3
  EXPECT_EQ(reference[3], -10.0);  // row 4 along the inlet enthalpy: minus the inlet flow
}

// 150 directions: the fewest passes are two of 75, which fit 14550 words with no box; in one
// direction per pass the count of 150 passes fills the I2 field with asterisks.
TEST_F(PumpJacobian, ManyDirections) {
  qrorb::host::set_int("ITER", 1);
  ShortPump p;
  p.gen[GEN_OPT_TRACE_LEVEL] = 1;
  std::vector<double> reference, val, f, work;
  EXPECT_EQ(p.jacobian(7760, 40, reference, f, work), 0);
  for (const qr_int adws : {14550, 194}) {
    SCOPED_TRACE(adws);
    clear(kReportUnit);
    EXPECT_EQ(p.jacobian(adws, 150, val, f, work), 0);
    EXPECT_TEXT(adws == 194 ? information("**", "       194", "       194", "     14550") : "",
                captured(kReportUnit));
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(val[i], reference[i]) << "entry " << i + 1;
  }
}

TEST_F(PumpJacobian, TooLittleWorkSpaceOrNoDirection) {
  ShortPump p;
  std::vector<double> val, f, work;
  EXPECT_EQ(p.jacobian(150, 40, val, f, work), 1);
  EXPECT_TEXT(error("       150", "       194", "      7760"), captured(kReportUnit));
  for (double v : val) EXPECT_EQ(v, -99.0);
  for (double v : f) EXPECT_EQ(v, -99.0);
  clear(kReportUnit);
  EXPECT_EQ(p.jacobian(10000, 0, val, f, work), 1);
  EXPECT_TEXT(error("     10000", "         0", "         0"), captured(kReportUnit));
}

// An invalid efficiency form: the curve twin counts it and the pass is not gathered.
TEST_F(PumpJacobian, AnInvalidFormStopsBeforeTheGather) {
  ShortPump p;
  p.eff_form = 2;
  std::vector<double> val, f, work;
  EXPECT_EQ(p.jacobian(100000, 40, val, f, work), 1);
  for (double v : val) EXPECT_EQ(v, -99.0);
  EXPECT_NE(captured(kMessageUnit).find("Invalid efficiency form in model P-101."), std::string::npos);
}

// A count handed in is kept, and does not stop the passes.
TEST_F(PumpJacobian, ACountHandedInDoesNotSuppressTheJacobian) {
  ShortPump p;
  std::vector<double> val, f, work;
  EXPECT_EQ(p.jacobian(4000, 40, val, f, work, 2), 2);
  EXPECT_EQ(val[3], -10.0);  // row 4 along the inlet enthalpy, gathered
}

}  // namespace

namespace {

// The short form's rows: exactly C1 + 13, the phase code set to liquid, a count handed in kept and
// the rows all written, the outlet property call's errors counted for the host; an invalid curve
// stops the rows after the call that counted it.
TEST_F(PumpJacobian, ShortFormRows) {
  ShortPump p;
  p.phase = 0;
  qr_int err = 3;
  const auto f = p.residuals(err);
  EXPECT_EQ(err, 3);
  EXPECT_EQ(p.phase, -1);
  for (std::size_t i = 0; i < 15; ++i) EXPECT_NE(f[i], -99.0) << "row " << i + 1;
  for (std::size_t i = 15; i < f.size(); ++i) EXPECT_EQ(f[i], -99.0) << "row " << i + 1;
  struct Case {
    qr_int eff_form, head_form;
    std::size_t rows;
  };
  // An error of the outlet property call reaches the host's counter and stops no row.
  {
    ShortPump q;
    q.topt[THERMO_OPT_TEMP_UNIT - 1] = 100000;  // no such unit
    qr_int e = 0;
    const auto g = q.residuals(e);
    EXPECT_GT(e, 0);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_NE(g[i], -99.0) << "row " << i + 1;
  }
  for (const Case& c : {Case{2, 1, 12}, Case{-6, 5, 13}}) {
    ShortPump q;
    q.eff_form = c.eff_form, q.head_form = c.head_form;
    qr_int e = 0;
    const auto g = q.residuals(e);
    EXPECT_EQ(e, 1);
    for (std::size_t i = 0; i < 15; ++i) EXPECT_EQ(g[i] != -99.0, i < c.rows) << "row " << i + 1;
  }
}

}  // namespace
