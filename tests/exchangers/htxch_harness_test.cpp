// The two-side exchanger in the instance harness: the two examples solved from their starts with
// their balances; FT with per-zone coefficients (U code 4), a resistance law and a saturation
// point; a flashed side with solids; three zones by the reference tables and at special points
// (cocurrent); the U correlations with and without reference flows; cocurrent flow; specific
// duties, heat streams, volume and standard-volume flows, two substreams.
#include "exchangers/htxch_example.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE", "WATER"};
const std::vector<std::string> kDefaults = {"HOT=METHANE,ETHANE", "COLD=PROPANE,NBUTANE", "HOTPHASE=1",
                                            "COLDPHASE=-1"};

HarnessConfig htxch(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "HTXCH", "E1", kComponents, kDefaults, words);
  c.rtol = 1e-5;
  // The property calls' pressure derivatives of liquid states are small against their values:
  // their central differences carry about 1e-6 of noise.
  c.atol = 1e-5;
  return c;
}

// Three zones of one interval point each: the first ends at the hot side's special point 2, the
// second at the cold side's special point 3, the last at the duty.
std::vector<std::string> three_zones(int mode, const std::string& index) {
  return {"ZONE=" + std::to_string(mode) + ",3,4,2,0,3,0",
          "ZONES=" + index + ",1,1,1;0,2,2,-1;0,3,3,2",
          "HOTREF=0,1,2,3",
          "COLDREF=0,1.5,2,3",
          "ZONEREF=1,2,3",
          "POINTREF=1,2,3",
          "ZSMOOTH=0.01"};
}

HarnessConfig example(const std::string& label, const std::vector<std::string>& words, const char* states,
                      const std::vector<std::string>& fixed) {
  namespace ex = qrorb::test::htxch_example;
  HarnessConfig c = qrorb::test::word_config(label, "HTXCH", "E1", ex::kComponents, {}, words);
  c.states = states;
  c.fixed = fixed;
  c.rtol = 1e-5;
  c.atol = 1e-5;
  c.difference_step = 1e-5;
  return c;
}

std::vector<HarnessConfig> htxch_configs() {
  namespace ex = qrorb::test::htxch_example;
  std::vector<HarnessConfig> t;
  t.push_back(example("example_ft_boiling_cold_side", ex::words(), ex::kStates, ex::fixed()));
  t.push_back(example("example_three_zones", ex::zone_words(), ex::kZoneStates, ex::zone_fixed()));
  t.push_back(htxch("ft_u4_resistance_saturation",
                    {"FT=1", "UCODE=4", "HOTRESIST=1", "SMOOTH=0.01", "COLDPHASE=0", "COLDSAT=1", "THR=0.5"}));
  {
    HarnessConfig c = htxch("flashed_side_with_solids",
                            {"HOTPHASE=0", "HOT=METHANE,PROPANE,WATER", "HOTSOLID=WATER"});
    c.difference_step = 1e-5;  // at 1e-6 the flash rows' differences carry 1e-5 of round-off
    t.push_back(c);
  }
  {
    auto w = three_zones(1, "0");
    t.push_back(htxch("three_zones_by_reference_tables", w));
  }
  {
    auto w = three_zones(1, "1");
    w.push_back("UCODE=4");
    t.push_back(htxch("three_zones_own_coefficient", w));
  }
  {
    HarnessConfig c = htxch("w0_ft_flag_u_code_3", {"W=0", "FT=1", "UCODE=3"});
    c.atol = 1e-3;  // the correlation row is U times 1e6: its differences carry 1e-4 of round-off
    t.push_back(c);
  }
  {
    // Mode 0: the hot side's two special points mark every interior point of both sides.
    auto w = three_zones(0, "0");
    w[0] = "ZONE=0,3,4,2,3,0,0";
    w[1] = "ZONES=0,1,1,1;0,2,2,2;0,3,3,0";
    w.push_back("FLOW=2");
    t.push_back(htxch("three_zones_at_special_points_cocurrent", w));
  }
  for (const char* u : {"1", "2"}) {
    HarnessConfig c = htxch(std::string("w0_u_code_") + u, {"W=0", std::string("UCODE=") + u, "COLDBASIS=1"});
    c.atol = 1e-3;  // the correlation row is U times 1e6
    t.push_back(c);
  }
  t.push_back(htxch("w1_u_code_1_mass_basis", {"UCODE=1", "HOTBASIS=1", "HOTUF=0.5"}));
  t.push_back(htxch("w1_u_code_2_cocurrent", {"UCODE=2", "FLOW=2", "COLDBASIS=2"}));
  t.push_back(htxch("w1_u_code_3", {"UCODE=3", "LMMODE=2"}));
  t.push_back(htxch("specific_duty_heat_streams", {"SPEC=1", "HOTHEAT=2,1", "COLDHEAT=1,0"}));
  t.push_back(htxch("volume_and_standard_volume_flows", {"HOTVOLFLAG=1", "COLDVOLFLAG=1", "STDVOL=1"}));
  t.push_back(htxch("two_substreams",
                    {"HOTCLASS=MIXED,CISOLID", "HOT=METHANE,ETHANE;WATER", "HOTBASIS=3", "STDVOL=1", "UCODE=1"}));
  t.push_back(htxch("saturation_vapour", {"HOTPHASE=0", "HOTSAT=2", "COLDRESIST=1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Htxch, htxch_configs);
