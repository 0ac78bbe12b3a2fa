// The centrifugal compressor in the instance harness: one stage (solved from its own start with
// its suction, speed, offsets and multipliers held), three stages in series sharing one case and
// its loss, the extended form, head and efficiency links, and a single stage with work streams.
// The model has no pattern routine: its Jacobian is taken as dense and the nonzero count it
// states is not a bound of the twin's structure.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;
using qrorb::test::word_config;

const std::vector<std::string> kComponents = {"METHANE", "ETHANE", "PROPANE"};
const char kDense[] = "the sizes' nonzero counts are taken as stated; the model has no pattern routine";

HarnessConfig ccomp(const std::string& label, const std::vector<std::string>& words) {
  HarnessConfig c = word_config(label, "CCOMP", "CC1", kComponents,
                                {"COMPONENTS=METHANE,ETHANE", "FRACTIONS=0.9,0.1", "SECTIONS=3", "HEADFORM=1",
                                 "HEADC=20,0.001,0,-0.002,0,0,0,0", "EFFFORM=2", "EFFC=78,1000,0,0", "DIAM=30",
                                 "SURGEFORM=1", "SURGEC=100,0.01,0", "LOSSFORM=1", "LOSSC=1e-7,1e-9",
                                 "FEED=100,80,300", "SPEED=9000"},
                                words);
  c.nnz_waiver = kDense;
  c.start_state = true;
  c.rtol = 1e-5;
  return c;
}

// Held: the speed, each stage's suction and offsets and multipliers.
std::vector<std::string> held(int stages) {
  std::vector<std::string> f = {"SPEED"};
  for (int s = 1; s <= stages; ++s) {
    const std::string b = "S" + std::to_string(s) + ".";
    for (const char* w : {"OH", "MH", "OE", "ME", "OL", "ML"}) f.push_back(b + w);
  }
  f.push_back("S1.IN*");
  return f;
}

std::vector<HarnessConfig> ccomp_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig one = ccomp("one_stage", {"NSTAGE=1"});
  one.fixed = held(1);
  one.golden = "compressors/golden/ccomp_harness_report.txt";
  t.push_back(one);
  HarnessConfig three = ccomp("three_stages_one_case", {"NSTAGE=3", "LINKSTRM=2,3,0", "CASES=1,2,3"});
  three.fixed = held(3);
  t.push_back(three);
  t.push_back(ccomp("extended_form", {"NSTAGE=2", "LINKSTRM=2,0", "EXTENDED=1", "HEADFORM=1,2",
                                      "HEADC=20,0.001,0,-0.002,0,0,0,0;1,0.1,0,0", "LOSSFORM=4", "LOSSC=0.5,1e-7,0",
                                      "SPEEDCODE=1", "BASESPEED=10000"}));
  t.push_back(ccomp("parameter_links", {"NSTAGE=3", "CASES=1,2;3", "LOSSFORM=1,2", "LOSSC=1e-7,0;5", "LINKHEAD=0,1,1",
                                        "LINKEFF=0,0,2", "SECTIONS=2,3,4"}));
  t.push_back(ccomp("work_streams", {"NSTAGE=1", "WORKIN=2", "WORKOUT=1"}));
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(Ccomp, ccomp_configs);
