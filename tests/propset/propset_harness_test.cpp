// The property-set block in the instance harness: one property without a set (at the stream's
// state and at the block's own), a set of two liquid properties, a curve over the set's own
// temperatures, one value per stream component, the flow and the vapour fraction of the stream's
// flash, each solved by the harness for
// its values with the stream held.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

std::vector<HarnessConfig> propset_configs() {
  const std::vector<std::string> comps = {"TOLUENE", "NHEXANE", "BENZENE"};
  const std::vector<std::string> stream = {"COMPONENTS=TOLUENE,NHEXANE,BENZENE", "X=0.3,0.3,0.4", "T=320", "P=2E5",
                                           "FLOW=2"};
  std::vector<HarnessConfig> t;
  auto add = [&](const std::string& label, const std::vector<std::string>& words) {
    HarnessConfig c = word_config(label, "PROPSET", "PS1", comps, stream, words);
    c.no_balance = "the block states properties of one stream: it conserves nothing";
    // The stream's own state: the generic states' temperatures of a fraction of a kelvin are
    // outside the property system's range.
    c.start_state = true;
    c.generated = 0;
    c.fixed = {"X*", "T", "P", "FLOW"};
    // Liquid slopes by pressure are some 1e-10 of the value per pascal: a step of 1e-4 keeps the
    // differences above the rounding of the values.
    c.difference_step = 1e-4;
    c.rtol = 2e-5;
    t.push_back(std::move(c));
  };
  add("cv_of_the_liquid", {"PROPERTY=CVMX"});
  add("vapour_volume_at_the_block_state", {"PROPERTY=VMX", "PHASE=1", "TSET=450", "PSET=1E5"});
  add("liquid_set_at_the_block_temperature", {"SET=LIQPROPS", "PROPERTY=RHOMX", "TSET=300"});
  add("heat_capacity_curve", {"SET=CPCURVE", "PROPERTY=CPMX"});
  add("volume_of_each_component", {"SET=COMPVOL", "PROPERTY=VMX"});
  add("flow", {"PROPERTY=MOLEFLOW"});
  add("vapour_fraction_of_a_flashed_stream", {"SET=VAPORFR", "PROPERTY=VFRAC", "T=358", "P=101325"});
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(PropertySetBlockInstance, propset_configs);
