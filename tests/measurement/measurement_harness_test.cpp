// The measurement blocks in the instance harness: measurement models through their reader (one
// source with units and factors, three sources with a plant value and weighted errors, from the
// example's file) and the selector over its layouts; one of each solved with its inputs held.
#include "economics/economics_fixture.h"

namespace {

using qrorb::test::block_words;
using qrorb::test::HarnessConfig;

HarnessConfig meas_file(const std::string& label, const std::string& name, const std::string& folder) {
  HarnessConfig c;
  c.label = label;
  c.config = {"MEAS", name, folder, qrorb::kit::Options::parse({"POOL=40", "USED=3"})};
  c.components = qrorb::test::kEconomicsComponents;
  return c;
}

std::vector<HarnessConfig> meas_configs() {
  HarnessConfig three = meas_file("three_sources_from_the_example", "MEAS1", "../tools/examples/economics");
  three.golden = "measurement/golden/meas_harness_report.txt";
  three.fixed = {"SOURCE", "M*", "!M1.BIAS", "!M1.CALC", "!M1.ERROR", "!M2.BIAS", "!M2.CALC", "!M2.ERROR"};
  three.no_balance = "a measurement block without streams";
  // The statements that lay the block out otherwise: two sources without multipliers, each
  // measurement with its plant calculated value, a weighted error of one (and no report); one
  // measurement by default with a squared weighted error. Each solved with its inputs held.
  HarnessConfig two = meas_file("two_sources_no_multipliers", "MEAS3", "measurement/configs");
  two.fixed = {"SOURCE", "M*", "!M1.CALC", "!M1.BIAS", "!M2.CALC", "!M2.BIAS", "!M2.ERROR", "!M3.CALC", "!M3.BIAS"};
  two.no_balance = three.no_balance;
  HarnessConfig one = meas_file("one_measurement_by_default", "MEAS4", "measurement/configs");
  one.fixed = {"M*", "!M1.BIAS", "!M1.ERROR"};
  one.no_balance = three.no_balance;
  return {three, meas_file("one_source_with_units", "MEAS2", "measurement/configs"), two, one};
}

std::vector<HarnessConfig> msrc_configs() {
  HarnessConfig by_outlet = block_words("by_outlet", "MSRC", {"N=3", "M=2", "LAYOUT=1"});
  by_outlet.fixed = {"S", "VAL*"};
  by_outlet.no_balance = "an equation block without streams";
  by_outlet.golden = "measurement/golden/msrc_harness_report.txt";
  return {by_outlet, block_words("by_source", "MSRC", {"N=2", "M=3", "LAYOUT=4"}),
          block_words("one_source", "MSRC", {"N=1", "M=2", "LAYOUT=2"})};
}

}  // namespace

QRORB_INSTANCE_HARNESS(Measurement, meas_configs);
QRORB_INSTANCE_HARNESS(MultipleSource, msrc_configs);
