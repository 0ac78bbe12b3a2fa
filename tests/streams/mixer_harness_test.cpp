// The stream mixer in the instance harness: its reader's vapour mixer and, from option words, every
// branch of its rows (inlet counts, the extended path with heat streams, equal pressures, volume
// flows, a second substream, solids, the flashed outlet, the compact form).
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kMixerComponents = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"};

// Two inlets into the outlet's three components (inlet 2 lacks one, its two in another order).
HarnessConfig mixer_words(const std::string& label, std::vector<std::string> extra) {
  qrorb::kit::Options o = qrorb::kit::Options::parse({"LISTS=1,2,3;2,1;1,2,3"});
  o.merge(qrorb::kit::Options::parse(extra));
  HarnessConfig c;
  c.label = label;
  c.config.type = "MIXER";
  c.config.name = "MIX1";
  c.config.options = o;
  c.components = kMixerComponents;
  c.rtol = 1e-5;
  c.atol = 1e-7;
  return c;
}

std::vector<HarnessConfig> mixer_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig flashed = mixer_words("flashed", {"PHASE=0"});
  flashed.states = "streams/mixer.states";
  flashed.rtol = 1e-6;
  flashed.atol = 1e-8;
  t.push_back(flashed);
  HarnessConfig reader;
  reader.label = "vapour_from_its_file";
  reader.config = {"MIXER", "MIX1", "../tools/examples/mixer", {}};
  reader.components = {"BENZENE", "TOLUENE", "PROPANE"};
  reader.golden = "streams/golden/mixer_harness_report.txt";
  reader.states = "streams/mixer_vapour.states";
  reader.fixed = {"IN*", "!IN1.DP", "Q_DUTY"};
  t.push_back(reader);
  // The file's entrainment keywords give the flashed outlet's phases outlet blocks of their own.
  HarnessConfig entrained;
  entrained.label = "entrained_phases_from_its_file";
  entrained.config = {"MIXER", "MIX2", "streams/mixer_entrainment", {}};
  entrained.components = {"BENZENE", "TOLUENE", "WATER"};
  entrained.rtol = 1e-5;
  entrained.atol = 1e-7;
  t.push_back(entrained);
  t.push_back(mixer_words("one_inlet", {"NIN=1", "LISTS=1,2,3;1,2,3"}));
  t.push_back(mixer_words("five_inlets", {"NIN=5", "LISTS=1,2,3;2,1;1,2,3;1,2,3;1,2,3;1,2,3"}));
  t.push_back(mixer_words("extended_heat_streams",
                          {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "EXTENDED=1", "HEATIN=2", "HEATOUT=1"}));
  t.push_back(mixer_words("extended_no_smoothing_gain",
                          {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "EXTENDED=1", "SMOOTHING=0", "HBAL=1"}));
  t.push_back(mixer_words("equal_pressures", {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "EQUALP=1"}));
  t.push_back(
      mixer_words("equal_pressures_extended", {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "EQUALP=1", "EXTENDED=1"}));
  t.push_back(mixer_words("volume_and_standard_volume", {"VOLUNIT=CFM", "STDVOL=1"}));
  t.push_back(mixer_words("two_substreams", {"CLASS=MIXED,CISOLID", "LISTS2=4,5;;5,4"}));
  // The second substream's rows stop short of the streams: the outlet's is empty (its fixed block),
  // and no inlet carries it.
  t.push_back(mixer_words("two_substreams_outlet_second_empty", {"CLASS=MIXED,CISOLID"}));
  // A flashed outlet with a second substream: the flash block sized, placed and written for both.
  HarnessConfig two = mixer_words("flashed_two_substreams", {"PHASE=0", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;5,4"});
  // The second substream's slot enthalpies change little with pressure beside their size: the
  // default step's differences are rounding there.
  two.difference_step = 1e-5;
  t.push_back(two);
  t.push_back(mixer_words("liquid_with_a_solid", {"PHASE=-1", "SOLID=1,2"}));
  t.push_back(mixer_words("flashed_with_a_solid", {"PHASE=0", "SOLID=1,2"}));
  // A solid beside a class whose "MIXED" substream is second, after a substream of ethylbenzene:
  // the solid blends into the "MIXED" substream.
  t.push_back(mixer_words("liquid_with_a_solid_in_a_second_mixed_substream",
                          {"PHASE=-1", "SOLID=1,2", "CLASS=CISOLID,MIXED", "LISTS=4;4;4", "LISTS2=1,2,3;2,1;1,2,3"}));
  // Free water inside a distributing range that leaves benzene in the vapour (outside it the
  // outlet's flash refuses the water: mixer_free_water_test.cpp).
  t.push_back(mixer_words("flashed_free_water_in_a_narrowed_range",
                          {"PHASE=0", "NFW=3", "DIST=2,3", "LISTS=1,2,5;2,1;1,2,5"}));
  // A liquid-liquid outlet with DIST given: the range does not stand at that code (the whole list
  // distributes), so the flash block's fugacity rows read what NNZ counts for them.
  t.push_back(mixer_words("liquid_liquid_with_a_range_given", {"PHASE=-2", "DIST=1,2"}));
  t.push_back(mixer_words("compact", {"NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "COMPACT=1"}));
  // Methane, ethane and a third of water from the mixer's own start (400 F, 35 psia): a vapour
  // beside free water, the hydrocarbons past their critical state. The outlet's liquid takes water
  // by its equilibrium row (the water-solubility switch the free-water word sets), and so must its
  // start's trial liquid.
  HarnessConfig vapour = mixer_words("vapour_beside_free_water_from_its_start",
                                     {"LISTS=1,2,3;1,2,3;1,2,3", "PHASE=0", "NFW=3"});
  vapour.components = {"METHANE", "ETHANE", "WATER"};
  vapour.start_state = true;
  vapour.generated = 0;
  vapour.fixed = {"IN*", "!IN2.DP", "Q_DUTY"};
  t.push_back(vapour);
  return t;
}

// Every variable of every configuration has a label naming what it is.
class StreamMixerLabels : public qrorb::test::HostFixture {};
TEST_F(StreamMixerLabels, EveryVariableIsNamed) { qrorb::test::expect_every_variable_named(mixer_configs()); }

}  // namespace

QRORB_INSTANCE_HARNESS(StreamMixer, mixer_configs);
