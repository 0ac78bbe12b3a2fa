// The stream analyzer in the instance harness, each configuration read from its file: a liquid
// with nothing requested, a liquid with a TBP assay, gravities, a weight-percent composition, a
// sum and a ratio, both solved with the stream (and the percent total) and the condition
// changes held; a vapour-liquid stream with its phase properties, and one with free water.
#include "qrorb/host.hpp"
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
  // The same stream solved from the start a host makes of its inlet. Methane at the TAG cup's
  // constant (900 / D) takes the weighted sum far above 1 at any temperature with the divisor
  // held: the flash point's temperature is held instead and the solve finds the divisor, as the
  // analyzer's walk holds it.
  add("free_water_tag_flash_point_solved", "VLWRF1", {"IN1*", "DELT", "DELP", "FP1.T"});
  t.back().inlet_start = true;
  // Nitrogen and oxygen in the stream: the chamber adds argon alone, and their rows take the air's
  // share besides the sample's; their flash-point class is 0.
  add("reid_chamber_with_air_in_the_stream", "RVPAIR1", {});
  // Room for the stream's two components only: the chamber's five set the property arrays and
  // the Jacobian's work per direction.
  add("reid_chamber_longer_than_ncmax", "RVPFP1", {});
  t.back().config.options = qrorb::kit::Options::parse({"NCMAX=2"});
  // Two liquids: the flash block's liquid-liquid layout, its slots named L1 and L2.
  add("two_liquids", "LL1", {});
  t.back().golden = "analyzer/golden/instance_two_liquids.txt";
  // The statements that lay the rest of the analyzer out: the D86, D1160 and D2887 curves with
  // the volatility over a naphtha, the standard volume flow and mole percents (and no report); a
  // vapour's phase properties with its composition as flows and two sums; a liquid's transport
  // properties in SI units with the composition in volume percent and a ratio of two numerators.
  // Each is solved with its stream, condition changes, percent total and volatility percentage
  // held.
  auto add_with = [&](const std::string& label, const std::string& file, std::vector<std::string> components,
                      std::vector<std::string> fixed) {
    add(label, file, std::move(fixed));
    t.back().components = std::move(components);
  };
  add_with("naphtha_curves_standard_volume", "CURVES1",
           {"NPENTANE", "NHEXANE", "CYCLOHEX", "NHEPTANE", "TOLUENE", "NOCTANE"},
           {"IN1*", "COMP1.TOT", "DELT", "DELP", "ASSAY1(9)"});
  // The reader takes any interpolation order above 0: the windowed fit of order 8 over nine
  // components takes nine coefficients, which the assay arrays hold.
  add_with("tbp_windowed_fit_of_order_8", "FIT8",
           {"IPENTANE", "NPENTANE", "NHEXANE", "BENZENE", "CYCLOHEX", "NHEPTANE", "TOLUENE", "NOCTANE", "EBENZENE"},
           {"IN1*", "DELT", "DELP"});
  // The fitted curve, some hundred degrees above its slopes, loses central differences to rounding
  // at the default step (as the assay slot's walk states): the 10 percent cut's slope by a
  // fraction is 5e-5 off at 1e-6 and agrees at 1e-5.
  t.back().difference_step = 1e-5;
  add_with("vapour_properties_flows_sums", "VAP1", {"METHANE", "NITROGEN", "OXYGEN", "NPENTANE"},
           {"IN1*", "DELT", "DELP"});
  add_with("liquid_transport_volume_percent", "LIQTR1", {"NHEXANE", "NHEPTANE", "NOCTANE"},
           {"IN1*", "COMP1.TOT", "DELT", "DELP"});
  // The formulations the reader has no statement for, and user property sets, as the instance's
  // words over a file.
  auto with = [&](const std::string& label, const std::string& file, const std::vector<std::string>& words,
                  std::vector<std::string> fixed = {}) {
    add(label, file, std::move(fixed));
    t.back().config.options = qrorb::kit::Options::parse(words);
  };
  with("liquid_clipped", "LIQ1", {"FORM=CLIPPED"}, {"IN1*", "DELT", "DELP"});
  with("two_liquids_complementarity", "LL1", {"FORM=COMPLEMENTARITY"});
  // The clipped form calls the properties at the analyzer conditions only for transport rows
  // (VL1 asks for them, anlzr_clipped_structure_test); this two-phase case asks for none.
  with("vapour_liquid_clipped", "VL2", {"FORM=CLIPPED"});
  with("vapour_liquid_complementarity", "VL1", {"FORM=COMPLEMENTARITY"});
  with("free_water_complementarity", "VLW1", {"FORM=COMPLEMENTARITY"});
  // The sets' composition derivatives (and with the host withholding them, those by T and P)
  // are the library's forward differences: a few parts in a million off the central ones.
  auto with_sets = [&](const std::string& label, const std::string& file, const std::vector<std::string>& words,
                       std::vector<std::string> fixed = {}) {
    with(label, file, words, std::move(fixed));
    t.back().rtol = 1e-4;
  };
  const std::vector<std::string> sets = {"PSETS=LIQPROPS,VAPCP,MIXVOL", "PSENTRY=1,2,3", "PSPROP=RHOMX,CPMX,VMX"};
  with_sets("property_sets", "VL1", sets);
  with_sets("property_sets_derivatives_withheld", "VL1", sets);
  t.back().host = [] { qrorb::host::set_int("USER_PROPERTY_WITHHOLD", 1 | 2); };
  with_sets("property_set_over_all_substreams", "VL1",
            {"PSETS=COMPVOL", "PSENTRY=7", "PSPROP=VMX", "PSSUBSTREAM=-1"});
  with_sets("liquid_property_sets_solved", "LIQ1", {"PSETS=LIQPROPS,COMPVOL", "PSENTRY=1,7", "PSPROP=RHOMX,VMX"},
            {"IN1*", "DELT", "DELP"});
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamAnalyzerInstance, anlzr_configs);
