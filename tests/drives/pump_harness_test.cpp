// The pump in the instance harness: the example's pump solved from its start with its balances;
// the short form; the full form without curves, with cubic and spline curves with and without the
// speed flag (and the flag without a curve), the no-curve flag, the suction-head block with each
// optional value, a flashed outlet, solids, work streams, inlet mixing (with a solid substream,
// mixed and flashed, solved with its balances), electrolyte chemistry with the true species of the outlet (also without
// volume flows), the suction feed and the mixed inlet, two substreams, the percent form, both
// power relations of the fraction form, and free water beside a distributing range.
#include "drives/pump_example.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kComponents = {"NHEXANE", "NHEPTANE", "WATER"};
const std::vector<std::string> kDefaults = {"COMPONENTS=NHEXANE,NHEPTANE"};

HarnessConfig pump(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "PUMP", "P1", kComponents, kDefaults, words);
  c.rtol = 1e-5;
  c.atol = 1e-7;
  return c;
}

const std::string kEffCubic = "EFFCOEF=0.5,0.8,-0.6,0.1", kHeadCubic = "HEADCOEF=2,0.3,-0.5,-0.05",
                  kNpshCubic = "NPSHCOEF=0.2,0.1,0.3,0.02";
const std::string kEffSpline = "EFFTABLE=0,0.3,0.9;0.5,0.6,0.4;1,0.7,-0.2;1.5,0.6,-0.5";
const std::string kHeadSpline = "HEADTABLE=0,2.2,0;0.6,2,-0.8;1.2,1.3,-1.5";
const std::string kNpshSpline = "NPSHTABLE=0,0.2,0.1;1,0.5,0.5";

// Water, its ions from NaCl and the salt, which dissolves into them: the electrolyte formulation
// of the "MIXED" substream.
HarnessConfig brine(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = qrorb::test::word_config(label, "PUMP", "P1", {"WATER", "NA+", "CL-", "NACL(S)"},
                                             {"COMPONENTS=1,2,3,4", "CLASSES=1,3,3,4", "REACTIONS=0,0,1",
                                              "SALTS=4;4;0", "RLISTS=0;4;0;0", "STOICH=0,1,1,-1"},
                                             words);
  c.rtol = 1e-4;  // the activity terms' slopes are forward differences of the property call
  c.atol = 1e-7;
  return c;
}

std::vector<HarnessConfig> pump_configs() {
  std::vector<HarnessConfig> t;
  namespace ex = qrorb::test::pump_example;
  HarnessConfig example = qrorb::test::word_config("example_solved", "PUMP", "P1", {"NHEXANE"}, {}, ex::words());
  example.states = ex::kStates;
  example.fixed = ex::fixed();
  example.rtol = 2e-5;
  example.atol = 1e-7;
  t.push_back(example);
  t.push_back(pump("short_form", {"FORM=0", "EFFFORM=1", kEffCubic, "HEADFORM=-3", kHeadSpline}));
  t.push_back(pump("full_no_curves", {}));
  t.push_back(
      pump("full_cubics", {"EFFFORM=1", kEffCubic, "HEADFORM=1", kHeadCubic, "NPSHFORM=1", kNpshCubic, "EFFSCALE=0.7",
                           "HEADFLOWSCALE=1.3", "HEADSCALE=2", "NPSHFLOWSCALE=0.9", "NPSHSCALE=1.1", "EFFBASIS=1"}));
  t.push_back(pump("full_cubics_speed_flag", {"SPEED=1", "EFFFORM=1", kEffCubic, "HEADFORM=1", kHeadCubic,
                                              "NPSHFORM=1", kNpshCubic, "HEADBASIS=1"}));
  t.push_back(pump("full_splines_speed_flag",
                   {"SPEED=1", "EFFFORM=-4", kEffSpline, "HEADFORM=-3", kHeadSpline, "NPSHFORM=-2", kNpshSpline}));
  t.push_back(pump("full_splines", {"EFFFORM=-4", kEffSpline, "HEADFORM=-3", kHeadSpline}));
  t.push_back(pump("required_head_speed_scaled_alone", {"SPEED=1", "NPSHFORM=1", kNpshCubic}));
  t.push_back(pump("no_curve_flag", {"NOCURVE=1", "EFFFORM=1", kEffCubic}));
  // The speed flag places the reference speed, which only a curve reads.
  t.push_back(pump("speed_flag_without_curves", {"SPEED=1"}));
  t.push_back(pump("suction_block_area_and_extra",
                   {"SUCTION=1", "SPHASE=0", "AREA=0.3", "EXTRA=0.4", "NPSHFORM=1", kNpshCubic}));
  t.push_back(pump("suction_block_area_only", {"SUCTION=1", "SPHASE=0", "AREA=0.3"}));
  t.push_back(pump("suction_block_extra_only",
                   {"SUCTION=1", "SPHASE=0", "EXTRA=0.4", "SPEED=1", "NPSHFORM=-2", kNpshSpline}));
  // A suction phase the flash block has no case for: the feed's rows from a property call.
  t.push_back(pump("suction_feed_single_phase", {"SUCTION=1", "SPHASE=-1", "AREA=0.3"}));
  t.push_back(pump("flashed_outlet", {"PHASE=0", "EFFFORM=1", kEffCubic}));
  t.push_back(pump("solid_substream", {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "SOLID=WATER"}));
  t.push_back(pump("flashed_with_solid", {"PHASE=0", "COMPONENTS=NHEXANE,NHEPTANE,WATER", "SOLID=WATER"}));
  t.push_back(pump("work_streams", {"WORKIN=2", "WORKOUT=1"}));
  t.push_back(pump("inlet_mixing", {"MIX=2", "EFFFORM=1", kEffCubic}));
  t.push_back(pump("inlet_mixing_flashed", {"MIX=3", "MIXPHASE=0", "PHASE=0"}));
  HarnessConfig mixed_solid = pump("inlet_mixing_with_solid_solved",
                                   {"MIX=2", "COMPONENTS=NHEXANE,NHEPTANE,WATER", "SOLID=WATER"});
  mixed_solid.states = "drives/pump_mixed_solid.states";
  mixed_solid.fixed = {"IN1*", "IN2*", "!IN1.DP", "OUT.P", "SPEED", "SCALE", "EFF", "DRIVE_EFF"};
  t.push_back(mixed_solid);
  HarnessConfig flashed_solid = pump("inlet_mixing_flashed_with_solid_solved",
                                     {"MIX=2", "MIXPHASE=0", "COMPONENTS=NHEXANE,NHEPTANE,WATER", "SOLID=WATER"});
  flashed_solid.states = "drives/pump_mixed_flashed_solid.states";
  flashed_solid.fixed = mixed_solid.fixed;
  t.push_back(flashed_solid);
  t.push_back(pump("inlet_mixing_flashed_with_solid",
                   {"MIX=2", "MIXPHASE=0", "PHASE=0", "COMPONENTS=NHEXANE,NHEPTANE,WATER", "SOLID=WATER"}));
  // Chemistry: the outlet's, the suction feed's and the mixed inlet's true species.
  t.push_back(brine("chemistry_liquid_outlet", {"PHASE=-1", "EFFFORM=1", kEffCubic}));
  t.push_back(brine("chemistry_vapour_liquid_outlet", {"PHASE=0"}));
  t.push_back(brine("chemistry_suction_block", {"PHASE=-1", "SUCTION=1", "SPHASE=-1", "AREA=0.3"}));
  t.push_back(brine("chemistry_mixed_inlets", {"PHASE=-1", "MIX=2", "MIXPHASE=-1"}));
  // Without the volume flag the outlet flash writes no true-species volume flow.
  t.push_back(brine("chemistry_without_volume_flows", {"PHASE=-1", "VOLFLAG=0"}));
  t.push_back(pump("two_substreams", {"CLASS=MIXED,CISOLID", "COMPONENTS=NHEXANE,NHEPTANE;WATER"}));
  t.push_back(pump("percent_form", {"FORM=2", "EFFFORM=1", kEffCubic, "HEADFORM=1", kHeadCubic}));
  t.push_back(pump("fraction_form_other_power_flag", {"POWERFLAG=0", "EFFFORM=1", kEffCubic}));
  t.push_back(pump("fraction_form_power_flag_1", {"POWERFLAG=1", "EFFFORM=1", kEffCubic}));
  // Free water in a liquid outlet's flash with a distributing range given: the range does not
  // stand at that code (the whole list distributes), so the flash block's fugacity rows read what
  // NNZ counts for them.
  t.push_back(pump("free_water_with_a_range_given", {"COMPONENTS=NHEXANE,NHEPTANE,WATER", "NFW=3", "DIST=1,1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Pump, pump_configs);
