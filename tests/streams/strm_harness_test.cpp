// The stream specification in the instance harness: its reader's liquid feed and, from option
// words, every composition unit with and without pass-through (normalised for the even codes),
// standard volume, the phase codes, a second substream, a solid block, the flash block with and
// without free water, and a pass-through solved for its duty.
#include "support/instance_harness.h"

namespace {

using qrorb::test::HarnessConfig;

const std::vector<std::string> kStrmComponents = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"};

// A liquid of three components in the fixture's factors, with the words given.
HarnessConfig strm_words(const std::string& label, const std::vector<std::string>& extra) {
  qrorb::kit::Options o = qrorb::kit::Options::parse({"LIST=1,2,3", "VOLUNIT=CFM", "LDC=4"});
  o.merge(qrorb::kit::Options::parse(extra));
  HarnessConfig c;
  c.label = label;
  c.config = {"STRM", "STRM1", "", o};
  c.components = kStrmComponents;
  c.rtol = 1e-5;
  c.atol = 1e-7;
  c.nnz_exact = true;
  return c;
}

std::vector<HarnessConfig> strm_configs() {
  std::vector<HarnessConfig> t;
  HarnessConfig reader;
  reader.label = "liquid_from_its_file";
  reader.config = {"STRM", "FEED1", "../tools/examples/stream", {}};
  reader.components = {"BENZENE", "TOLUENE", "EBENZENE"};
  reader.golden = "streams/golden/strm_harness_report.txt";
  reader.nnz_exact = true;
  t.push_back(reader);
  // The flow codes' values in another unit than their flow's, so that their factor is not 1.
  const char* const flow_code_units[] = {"COMPTEXT=KMOL/H", "COMPTEXT=KG/H", "COMPTEXT=FT3/H", "COMPTEXT=STD FT3/H"};
  for (int code = 1; code <= 12; ++code) {
    const std::string c = "COMPUNIT=" + std::to_string(code), stdvol = code == 12 ? "STDVOL=1" : "STDVOL=0";
    std::vector<std::string> words = {c, stdvol};
    if (code > 8) words.push_back(flow_code_units[code - 9]);
    t.push_back(strm_words("code" + std::to_string(code), words));
    words.push_back("PASSTHRU=1");
    if (code % 2 == 0) words.push_back("NORMALIZE=1");
    t.push_back(strm_words("code" + std::to_string(code) + (code % 2 == 0 ? "_normalised_pass" : "_pass"), words));
  }
  t.push_back(strm_words("standard_volume", {"STDVOL=1", "COMPUNIT=8"}));
  t.push_back(
      strm_words("standard_volume_two_substreams", {"STDVOL=1", "COMPUNIT=12", "CLASS=MIXED,CISOLID", "LIST2=5,4"}));
  t.push_back(strm_words("vapour", {"PHASE=1"}));
  t.push_back(strm_words("one_phase_code_minus_4", {"PHASE=-4", "COMPUNIT=10"}));
  t.push_back(strm_words("two_substreams", {"CLASS=MIXED,CISOLID", "LIST2=5,4", "COMPUNIT=3"}));
  t.push_back(strm_words("two_substreams_pass", {"CLASS=MIXED,CISOLID", "LIST2=5,4", "COMPUNIT=2", "PASSTHRU=1"}));
  // The one-phase rows beside the solid call the fluid it leaves, the third component alone, whose
  // properties no fraction moves: the six entries NNZ counts for the three fractions in the
  // enthalpy and volume rows vanish (78 found against 84; tests/streams StrmSolidRows counts them).
  // NNZ stays the count of those rows at the whole composition, which they call where the stream is
  // all solid (its fluid's share at most 1e-10).
  HarnessConfig solid = strm_words("solid", {"SOLID=1,2"});
  solid.nnz_exact = false;
  t.push_back(solid);
  // A solid beside a class whose "MIXED" substream (benzene, toluene, propane) is second, after a
  // substream of water: the solid blends into the "MIXED" substream. Given by its values and solved;
  // passed through, each substream's outlet started from its inlet and solved for its duties. Nine
  // entries NNZ counts vanish (95 found against 104, 125 against 134 passed through): the one
  // fraction of the water and of the benzene solid moves none of their properties (the water's
  // enthalpy, volume and molecular weight, the solid's enthalpy and volume, its blend into the two
  // "MIXED" rows), and the fluid the solid leaves holds no benzene (its two entries in those rows).
  const std::vector<std::string> mixed_second = {"CLASS=CISOLID,MIXED", "LIST=5", "LIST2=1,2,3", "SOLID=1"};
  HarnessConfig given = strm_words("solid_in_a_second_mixed_substream", mixed_second);
  given.nnz_exact = false;
  given.inlet_start = true;
  given.held_start = {{"OUT.SUM", 1.0}, {"OUT/2.SUM", 1.0}};
  given.no_balance = "a stream given by its own values is a source: nothing flows through it to balance";
  given.fixed = {"OUT.T", "OUT.P", "OUT.SPEC(*", "OUT.SUM", "OUT.FLOW", "OUT/2.T", "OUT/2.SPEC(*", "OUT/2.SUM", "OUT/2.FLOW"};
  t.push_back(given);
  std::vector<std::string> passed_words = mixed_second;
  passed_words.push_back("PASSTHRU=1");
  HarnessConfig passed = strm_words("solid_in_a_second_mixed_substream_pass", passed_words);
  passed.nnz_exact = false;
  passed.inlet_start = true;
  passed.fixed = {"IN*", "!IN.DUTY", "!IN/2.DUTY"};
  t.push_back(passed);
  HarnessConfig flashed = strm_words("flashed", {"PHASE=0"});
  // The flash block's two sum rows count the vapour fraction, which enters them only where a phase
  // is absent: with both phases present at these states those two entries vanish (169 against 171).
  flashed.nnz_exact = false;
  t.push_back(flashed);
  // The flash block's two sum rows as above (202 against 204); the solid adds every entry it counts.
  HarnessConfig flashed_solid = strm_words("flashed_with_a_solid", {"PHASE=0", "SOLID=1,2"});
  flashed_solid.nnz_exact = false;
  t.push_back(flashed_solid);
  HarnessConfig water = strm_words("flashed_with_free_water", {"PHASE=0", "NFW=3", "LIST=1,2,5"});
  water.nnz_exact = false;
  t.push_back(water);
  HarnessConfig liquid_water = strm_words("liquid_with_free_water", {"PHASE=-1", "NFW=3", "LIST=1,2,5"});
  liquid_water.nnz_exact = false;  // free water makes it a flashed stream
  t.push_back(liquid_water);
  // The complementarity form of the flash block, with a solid.
  HarnessConfig complementarity = strm_words("complementarity_with_a_solid",
                                             {"PHASE=0", "COMPLEMENTARITY=1", "SOLID=1,2"});
  t.push_back(complementarity);
  // A normalised pass-through in a volume flow unit into a flashed stream with free water.
  HarnessConfig states = strm_words("flashed_normalised_pass",
                                    {"LIST=1,2,3", "PHASE=0", "NFW=3", "COMPUNIT=11", "PASSTHRU=1", "NORMALIZE=1"});
  states.components = {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"};
  states.states = "streams/strm.states";
  states.nnz_exact = false;
  // Water dissolves in the hydrocarbon liquid as the default water K-value method has it (the one a
  // configuration file always takes): at 200 F and 25 psia the stream then sits at its three-phase
  // bubble point, and Newton's first step from the three-phase state takes the vapour fraction below
  // 0 (-0.20), where the standard flash's rows no longer determine it.
  states.no_held_solve =
      "at 200 F and 25 psia, with water dissolving in its hydrocarbon liquid, the stream sits at its "
      "three-phase bubble point: the first step leaves the vapour fraction below 0, undetermined by the rows";
  t.push_back(states);
  HarnessConfig solved = strm_words("liquid_pass_solved_for_its_duty", {"LIST=1,2,4", "PASSTHRU=1"});
  solved.states = "streams/strm_pass.states";
  solved.fixed = {"IN*", "!IN.DUTY"};
  solved.nnz_exact = false;  // entries vanish where its one state holds zeros
  t.push_back(solved);
  return t;
}

}  // namespace

QRORB_INSTANCE_HARNESS(StreamSpecification, strm_configs);
