// The stream analyzer in the instance harness, each configuration read from its file: a liquid
// with nothing requested, a liquid with a TBP assay, gravities, a weight-percent composition, a
// sum and a ratio, both solved with the stream (and the percent total) and the condition
// changes held; a vapour-liquid stream with its phase properties, and one with free water.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

std::vector<HarnessConfig> anlzr_configs() {
  std::vector<HarnessConfig> t;
  auto add = [&](const std::string& label, const std::string& file, std::vector<std::string> fixed) {
    HarnessConfig c;
    c.label = label;
    c.config = {"ANLZR", file, "analyzer/anlzr_cases", {}};
    c.components = {"NPENTANE", "NHEXANE", "WATER", "METHANE", "NITROGEN", "OXYGEN", "ARGON"};
    c.no_balance = "the analyzer states properties of one stream: it conserves nothing";
    c.fixed = std::move(fixed);
    t.push_back(std::move(c));
  };
  add("liquid_nothing_requested", "LIQ1", {"IN1*", "DELT", "DELP"});
  add("liquid_tbp_gravities_sum_ratio", "TBP1", {"IN1*", "COMP1.TOT", "DELT", "DELP"});
  // The generic states are no flash solution: the two-phase cases are checked there, not solved.
  add("vapour_liquid_properties", "VL1", {});
  add("vapour_liquid_free_water", "VLW1", {});
  // The Reid-vapour-pressure chamber and the flash point of the stream slot: of a liquid, and of
  // a vapour-liquid stream with free water (the chamber's own free water; methane's and water's
  // flash-point classes under the TAG method).
  add("liquid_reid_vapour_pressure_flash_point", "RVPFP1", {});
  add("free_water_reid_vapour_pressure_flash_point", "VLWRF1", {});
  t.back().golden = "analyzer/golden/report_reid_tag_flash_point.txt";
  // Nitrogen and oxygen in the stream: the chamber adds argon alone, and their rows take the air's
  // share besides the sample's; their flash-point class is 0.
  add("reid_chamber_with_air_in_the_stream", "RVPAIR1", {});
  // Room for the stream's two components only: the chamber's five set the property arrays and
  // the Jacobian's work per direction.
  add("reid_chamber_longer_than_ncmax", "RVPFP1", {});
  t.back().config.options = qrorb::kit::Options::parse({"NCMAX=2"});
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamAnalyzerInstance, anlzr_configs);
