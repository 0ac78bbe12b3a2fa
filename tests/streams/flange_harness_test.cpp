// The flange in the instance harness: its reader's SELVA feed to an ORB vapour and, from option
// words, each type, the property branches of type 2, the flash block with its efficiency, with
// two liquids, and with free water on both sides of the free-water check's switch at 310 K.
#include <tuple>

#include "qrorb/optionsets.h"
#include "qrorb/wksmgr.h"
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kComponents = {"BENZENE", "TOLUENE", "PROPANE", "WATER"};

HarnessConfig words(const std::string& label, const std::vector<std::string>& w) {
  HarnessConfig c;
  c.label = label;
  c.config = {"FLNG", "FL1", "", qrorb::kit::Options::parse(w)};
  c.components = kComponents;
  c.nnz_exact = true;
  return c;
}

std::vector<HarnessConfig> flange_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig reader;
  reader.label = "selva_feed_from_its_file";
  reader.config = {"FLNG", "FL1", "../tools/examples/flange", {}};
  reader.components = {"BENZENE", "TOLUENE", "PROPANE"};
  reader.golden = "streams/golden/flange_harness_report.txt";
  reader.nnz_exact = true;
  t.push_back(reader);
  t.push_back(words("orb_flow", {"FLTYPE=1"}));
  t.push_back(words("orb_fraction", {"FLTYPE=-1", "VOLUNIT=CFM"}));
  t.push_back(words("selva_vapour_volume", {"FLTYPE=2", "VOLUNIT=CFM"}));
  t.push_back(words("selva_liquid", {"FLTYPE=2", "PHASE=-1"}));
  // The flash block counts entries that vanish at these states.
  for (const auto& [label, phase, efficiency] : {std::tuple{"selva_flashed", "PHASE=0", "EFFICIENCY=0"},
                                                 std::tuple{"selva_flashed_efficiency", "PHASE=0", "EFFICIENCY=1"},
                                                 std::tuple{"selva_two_liquids", "PHASE=-2", "EFFICIENCY=0"}}) {
    HarnessConfig c = words(label, {"FLTYPE=2", phase, efficiency});
    c.nnz_exact = false;
    t.push_back(c);
  }
  t.push_back(words("selva_fraction_volume", {"FLTYPE=-2", "VOLUNIT=CFM"}));
  HarnessConfig water = words("selva_flashed_water",
                              {"FLTYPE=2", "PHASE=0", "VOLUNIT=CFM", "EFFICIENCY=1", "LIST=1,2,3,4", "NFW=4"});
  water.states = "streams/flange_water.states";
  water.nnz_exact = false;
  water.host = [] {
    // The water-solubility check on, so that the free-water K-value is capped.
    WKS_PPRIV[12] = 1;
    const qr_int one = 1, desc[6] = {1, 0, 0, 0, 1, 3};
    ORB_SET_VIREXN(&one, desc);
  };
  t.push_back(water);
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Flange, flange_configs);
