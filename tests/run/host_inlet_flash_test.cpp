// The command-line host fills a stream statement's enthalpy and molar volume from the property
// call of the stream's phase; a stream of mixed phase (PHASE 0) is flashed at its temperature and
// pressure, so that its values are those of the two phases together, not of one phase's root.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "run/run_host.h"
#include "support/host_fixture.h"

namespace qrorb::test {
namespace {

class HostInletFlash : public HostFixture {
 protected:
  // IN1.H and IN1.V of a flash with entrainment whose inlet is given at 150 F and 60 psia, where
  // benzene, toluene and propane split into two phases, with the phase code given.
  std::pair<double, double> inlet(int phase) {
    const std::string text =
        "set int ERR 6\ncomponents BENZENE TOLUENE PROPANE\nstart\n"
        "model FLASHENT FE1 COMPONENTS=BENZENE,TOLUENE,PROPANE\n"
        "model inlet 1 FLOW 10 T 150 P 60 COMP BENZENE 0.4 TOLUENE 0.3 PROPANE 0.3 PHASE " +
        std::to_string(phase) + "\nmodel run\n";
    const std::string text_out = output_of(write_file("inlet.case", text).string());
    return {value_of(text_out, "IN1\\.H"), value_of(text_out, "IN1\\.V")};
  }

  // The standard output of qrorb-run on a case file (its messages included).
  std::string output_of(const std::string& case_path) {
    const HostRun r = run_host(case_path, dir());
    EXPECT_TRUE(r.status == 0 || r.status == 1) << r.err;
    return r.out + r.err;
  }

  static double value_of(const std::string& text, const std::string& label) {
    std::smatch m;
    const std::regex re("\\d+ " + label + " +(\\S+)");
    EXPECT_TRUE(std::regex_search(text, m, re)) << label;
    return m.empty() ? 0.0 : std::stod(m[1]);
  }
};

TEST_F(HostInletFlash, MixedInletLiesBetweenItsPhases) {
  const auto liquid = inlet(-1), vapour = inlet(1), mixed = inlet(0);
  ASSERT_LT(liquid.first, vapour.first);
  ASSERT_LT(liquid.second, vapour.second);
  EXPECT_GT(mixed.first, liquid.first + 0.05 * (vapour.first - liquid.first));
  EXPECT_LT(mixed.first, vapour.first - 0.05 * (vapour.first - liquid.first));
  EXPECT_GT(mixed.second, liquid.second + 0.05 * (vapour.second - liquid.second));
  EXPECT_LT(mixed.second, vapour.second - 0.05 * (vapour.second - liquid.second));
}

// A natural gas at 40 F and 600 psia, where the library's initialisation flash finds K = 1 for
// every component: the inlet takes the split the analyzer's own flash block solves to, so that
// the analyzer, which changes neither temperature nor pressure, has no duty.
TEST_F(HostInletFlash, AnalyzerGasInletIsSplitAsItsFlashBlockFindsIt) {
  const std::string out = output_of(std::string(QRORB_SOURCE_DIR) + "/tools/examples/analyzer_gas.case");
  const double v = value_of(out, "FLASH\\.VFRAC");
  EXPECT_NEAR(v, 0.7513, 1e-3);
  EXPECT_NEAR(value_of(out, "IN1\\.H"),
              v * value_of(out, "FLASH\\.VENTH") + (1.0 - v) * value_of(out, "FLASH\\.LENTH"), 1e-5);
  EXPECT_NEAR(value_of(out, "IN1\\.V"),
              v * value_of(out, "FLASH\\.VMVOL") + (1.0 - v) * value_of(out, "FLASH\\.LMVOL"), 1e-5);
  EXPECT_NEAR(value_of(out, "DUTY"), 0.0, 1e-6);
}

}  // namespace
}  // namespace qrorb::test
