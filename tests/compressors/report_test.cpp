// The centrifugal compressor's report: the stage start list on every call, the formats "NONE",
// "FULL" and any other, unit texts cut by the overall lines' numbers, groups of four stages and
// the range warnings (a value at a range's end passes; the percent speed is checked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compressors/compr_host.h"
#include "kit/stream_tables.h"
#include "qrorb/ccomp.h"
#include "support/golden.h"
#include "support/host_fixture.h"
#include "support/instance_harness.h"

namespace qrorb::test {
namespace {

constexpr double kReportLow = -1e20, kReportHigh = 1e20;

class Report : public ComprHost {
 protected:
  // Stages of three components and two sections each; X numbered so that each value shows its
  // position; the speed (position 1) 9000.
  std::string run(qr_int nstage, const std::string& format) {
    nc.assign(static_cast<std::size_t>(nstage), 3);
    nsec.assign(static_cast<std::size_t>(nstage), 2);
    starts.assign(static_cast<std::size_t>(nstage) + 1, -1);
    x.resize(static_cast<std::size_t>(3 + 54 * nstage));
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = 0.5 * static_cast<double>(i + 1);
    x[0] = 9000.0;
    spd.resize(static_cast<std::size_t>(nstage), 0), base.resize(static_cast<std::size_t>(nstage), 0.0);
    for (auto& r : range) r.resize(static_cast<std::size_t>(2 * nstage), 0.0);
    for (auto& r : range)
      for (qr_int s = 0; s < nstage; ++s)
        r[static_cast<std::size_t>(2 * s)] = kReportLow, r[static_cast<std::size_t>(2 * s + 1)] = kReportHigh;
    if (setup) setup();
    const std::string fmt = padded(format, 8), title = padded("Two-section stages", 40);
    const qr_int unit = kReportUnit;
    qr_int ierr = 0;
    host::bind_buffer(unit);
    KAV_CCOMPRPT("CC1", title.data(), nc.data(), &nstage, nsec.data(), &vol, &mass, &power, &speed, &head,
                 starts.data(), x.data(), spd.data(), base.data(), range[0].data(), range[1].data(), range[2].data(),
                 range[3].data(), range[4].data(), range[5].data(), range[6].data(), fmt.data(), nullptr, &unit,
                 &ierr, 3, 40, 8);
    EXPECT_EQ(ierr, 0);
    return captured(unit);
  }

  std::vector<qr_int> nc, nsec, starts, spd;
  std::vector<double> x, base;
  std::vector<double> range[7];
  qr_int vol = kit::unit_index("ACFM"), mass = kit::unit_index("M lb/h"), power = kit::unit_index("HP");
  qr_int speed = kit::unit_index("RPM"), head = kit::unit_index("M ft lbf/lbm");
  std::function<void()> setup;
};

TEST_F(Report, NoneFillsTheStartListAndPrintsNothing) {
  EXPECT_EQ(run(2, "NONE"), "");
  EXPECT_EQ(starts, (std::vector<qr_int>{3, 57, 111}));
}

TEST_F(Report, AnotherFormatPrintsTheOverallPartOnly) {
  power = kit::unit_index("M Btu/lbmol R");  // a long text: the number cuts it to 10 characters
  EXPECT_TEXT(lines({"\f", "", " Compressor: CC1", " Description: Two-section stages", "", "", " Overall Compressor",
                     "-------------------------------", "", " Speed              RPM         9000.0", "",
                     " Total Brake Power  M Btu/lbmo  1.0000"}),
              run(1, ""));
}

// A zero is outside the fixed range of the general field: it prints in the exponent form, in the
// overall lines, the stage table and the warnings alike.
TEST_F(Report, ZeroPrintsInTheExponentForm) {
  setup = [&] {
    x[1] = 0.0;                            // total brake power
    x[3 + 3 - 1] = 0.0;                    // stage 1's power loss (its start 3, offset 3)
    range[0][0] = 0.0, range[0][1] = 1.0;  // head speed range of stage 1 from 0: the speed is outside
  };
  const std::string r = run(1, "FULL");
  EXPECT_NE(r.find(" Total Brake Power  HP         0.00000E+00\n"), std::string::npos) << r;
  EXPECT_NE(r.find(" Power Loss        HP          0.00000E+00\n"), std::string::npos) << r;
  EXPECT_NE(r.find("The correlated range is:  0.00000E+00 to   1.0000\n"), std::string::npos) << r;
  EXPECT_EQ(r.find("0.0000 "), std::string::npos) << r;
  EXPECT_EQ(r.find("0.0000\n"), std::string::npos) << r;
}

TEST_F(Report, FiveStagesInTwoGroupsWithTheirWarnings) {
  setup = [&] {
    spd[1] = 1, base[1] = 10000.0;           // stage 2 checks 90 percent
    range[0][2] = 90.0, range[0][3] = 95.0;  // head speed range of stage 2: 90 is at its end
    range[2][2] = 95.0;                      // efficiency speed range of stage 2 starts above 90
    range[1][0] = 10.0, range[1][1] = 20.0;  // head volume range of stage 1 (its Q is 5)
    range[6][8] = 0.0, range[6][9] = 1.0;    // loss volume range of stage 5
  };
  expect_golden_file("compressors/golden/ccomp_five_stages.txt", run(5, "FULL"));
}

}  // namespace
}  // namespace qrorb::test
