// The two-side exchanger in the instance harness: the two examples solved from their starts with
// their balances; FT with per-zone coefficients (U code 4), a resistance law and a saturation
// point; a flashed side with solids; three zones by the reference tables and at special points
// (cocurrent); the U correlations with and without reference flows; cocurrent flow; specific
// duties, heat streams, volume and standard-volume flows, two substreams; a brine side with its
// electrolyte chemistry, alone and with a second substream; inlet mixing on either side.
#include <algorithm>

#include "exchangers/htxch_example.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kComponents = {"METHANE", "ETHANE", "PROPANE", "NBUTANE",
                                              "WATER",   "NA+",    "CL-",     "NACL(S)"};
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

// The cold side a brine: water, the ions of NaCl and the salt, which dissolves into them (the
// salt a solid of the chemistry).
const std::vector<std::string> kBrine = {"COLD=WATER,NA+,CL-,NACL(S)",
                                         "COLDCHEM=1",
                                         "CLASSES=1,3,3,4",
                                         "REACTIONS=0,0,1",
                                         "SALTS=4;4;0",
                                         "RLISTS=0;4;0;0",
                                         "STOICH=0,1,1,-1"};

HarnessConfig brine(const std::string& label, std::vector<std::string> words) {
  for (const std::string& b : kBrine) {
    const std::string key = b.substr(0, b.find('=') + 1);
    if (std::none_of(words.begin(), words.end(), [&](const std::string& w) { return w.rfind(key, 0) == 0; }))
      words.insert(words.begin(), b);
  }
  HarnessConfig c = htxch(label, words);
  c.rtol = 1e-4;  // the activity terms' slopes are forward differences of the property call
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
  {
    // The example's gas from two inlets of other compositions: the mixed inlet inside the model.
    auto w = ex::words();
    w.push_back("HOTMIX=2");
    t.push_back(
        example("example_gas_from_two_inlets", w, "exchangers/htxch_mixed_gas_example.states",
                {"HOT.IN1*", "HOT.IN2*", "!HOT.IN1.DP", "COLD.IN.*", "HOT.DP", "COLD.DP", "U", "AREA", "FT.N"}));
  }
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
  // Electrolyte chemistry on the cold side: the outlet's true species, the saturation state's.
  t.push_back(brine("chemistry_liquid_side", {"COLDPHASE=-1"}));
  // The flashed brine at states of a dilute brine: at generic compositions the salt's
  // equilibrium rows reach 1e68, beyond what differences resolve.
  auto dilute = [&](const std::string& label, const std::vector<std::string>& words, const char* states) {
    HarnessConfig c = brine(label, words);
    c.states = states;
    t.push_back(c);
  };
  dilute("chemistry_saturation_1", {"COLDPHASE=0", "COLDSAT=1"}, "exchangers/htxch_brine_saturation_1.states");
  dilute("chemistry_solids_saturation_2", {"COLDPHASE=0", "COLDSAT=2"}, "exchangers/htxch_brine_saturation_2.states");
  dilute("chemistry_mixed_inlets", {"COLDPHASE=-1", "COLDMIX=2", "COLDMIXPHASE=-1"},
         "exchangers/htxch_brine_mixed_inlets.states");
  // The brine with water as a second substream: the outlet flashes both, the saturation state and
  // the zone profile's states their first alone (the further one phase in the state's own rows),
  // each into true-species blocks of the first substream.
  for (const bool zones : {false, true}) {
    std::vector<std::string> w = {"COLDPHASE=-1", "COLDCLASS=MIXED,CISOLID", "COLD=WATER,NA+,CL-,NACL(S);WATER"};
    if (zones) {
      const auto z = three_zones(1, "0");
      w.insert(w.end(), z.begin(), z.end());
    } else {
      w.push_back("COLDSAT=1");
    }
    HarnessConfig c = brine(zones ? "chemistry_two_substreams_zones" : "chemistry_two_substreams_saturation_1", w);
    // The generic states put the profile's temperatures and pressures ("PROFILE.T(2)", outside the
    // rule that gives labels ending ".T" and ".P" their plausible values) at 0.2 to 0.8 F and psia.
    // There the brine's property calls take their derivatives by the option set's one-sided
    // differences, of step 1e-6 of the pressure: they carry the enthalpy's rounding, 0.03 to 0.3 %
    // of slopes of order 0.05.
    if (zones) c.atol = 2e-4;
    t.push_back(c);
  }
  // Inlet mixing: the gas from two inlets; the liquid from three, flashed; a side with a solid.
  t.push_back(htxch("mixing_hot_side", {"HOTMIX=2", "UCODE=1"}));
  t.push_back(htxch("mixing_cold_side_flashed", {"COLDPHASE=0", "COLDMIX=3", "COLDMIXPHASE=0", "FT=1"}));
  {
    HarnessConfig c = htxch("mixing_flashed_side_with_solids",
                            {"HOTPHASE=0", "HOT=METHANE,PROPANE,WATER", "HOTSOLID=WATER", "HOTMIX=2"});
    c.difference_step = 1e-5;
    t.push_back(c);
  }
  t.push_back(htxch("mixing_two_substreams", {"HOTCLASS=MIXED,CISOLID", "HOT=METHANE,ETHANE;WATER", "HOTMIX=2"}));
  {
    auto w = three_zones(1, "0");
    w.push_back("COLDMIX=2");
    t.push_back(htxch("mixing_cold_side_three_zones", w));
  }
  t.push_back(htxch("mixing_both_sides", {"COLD=METHANE,ETHANE", "COLDPHASE=1", "HOTMIX=1", "COLDMIX=1"}));
  return t;
}

// Every variable of every configuration has a label naming what it is.
class HtxchLabels : public qrorb::test::HostFixture {};
TEST_F(HtxchLabels, EveryVariableIsNamed) { qrorb::test::expect_every_variable_named(htxch_configs()); }

}  // namespace

QRORB_INSTANCE_HARNESS(Htxch, htxch_configs);
