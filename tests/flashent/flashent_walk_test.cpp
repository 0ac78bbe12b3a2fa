// The flash with entrainment's option words as data, walked two at a time (support/option_walk.h).
// Its components and class, and the electrolyte formulation with its chemistry record (a solvent
// that dissociates into two ions and their salt), are one word's values, as they go together.
#include <algorithm>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// The test components' first four as an electrolyte: one equilibrium and one salt reaction.
const std::string kChemistry =
    "CLASSES=1,3,3,4 REACTIONS=1,0,1 SALTS=4;4;0 RLISTS=0,0;1,4;0,0;1,0 STOICH=-1,1,1,0,0,1,1,-1";
const std::string kSalted = "COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE " + kChemistry;

// The entrainment words' modes: below 0 the whole phase, 1 one fraction, 2 one per substream.
std::vector<std::string> entrainment(bool per_substream = true) {
  if (per_substream) return {"", "0", "1", "2", "-1", "?5"};
  return {"", "0", "1", "-1", "?2", "?5"};
}

// What the block refuses by its rules: flows, entrainment and chemistry of a mixed stream, flow
// factors without flows, a smoothing without mixed inlets, and free water entrained where no phase
// holds it (free water outside the electrolyte formulation, or a water phase of code 3 in a
// formulation that has one). A rule answers once the words it reads are chosen.
std::string flashent_refuses(const qrorb::test::WordSet& w) {
  auto chosen = [&](const char* name) { return w.absent(name) || !w.value(name).empty(); };
  if (w.number("MIX", 0) >= 1) {
    for (const char* word :
         {"MASS", "VOLUME", "ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V", "ENT_V_IN_L", "ENT_W_IN_L", "SALT_DEST"})
      if (!w.value(word).empty()) return std::string("the mixed stream is flashed without ") + word;
    if (!w.value("CLASSES").empty()) return "the mixed stream is flashed without chemistry";
    // The mixed stream's solids are of its "MIXED" substream (refused by every RES call): 1,2
    // lacks nothing but with BENZENE alone, EBENZENE,PROPANE lacks them but with all five.
    const bool lacks = (w.has("SOLID=1,2") && w.has("COMPONENTS=BENZENE")) ||
                       (w.has("SOLID=EBENZENE,PROPANE") &&
                        (w.absent("COMPONENTS") || !w.value("COMPONENTS").empty()) && !w.has("COMPONENTS=1,2,3,4,5"));
    if (lacks) return "a solid of the mixed stream that its MIXED substream lacks";
    // Every INLETS row lists a component besides benzene.
    if (!w.value("INLETS").empty() && w.has("COMPONENTS=BENZENE"))
      return "an inlet's component the mixed stream lacks";
  }
  if (!w.value("FM").empty() && chosen("MASS") && w.number("MASS", 0) == 0) return "a mass factor without mass flows";
  if (!w.value("FV").empty() && chosen("VOLUME") && w.number("VOLUME", 0) == 0)
    return "a volume factor without volume flows";
  if (!w.value("SMOOTHING").empty() && (w.absent("MIX") || w.has("MIX=0"))) return "a smoothing without mixed inlets";
  // A phase code the clipped or complementarity formulation has no case for: the instance refuses
  // it by name (the mixing front end takes it, its mixed stream then unflashed).
  if (chosen("PHASE") && chosen("FORM") && chosen("FREEWATER") && chosen("COMPONENTS") && chosen("MIX")) {
    const std::string form = w.value("FORM");
    const double phase = w.number("PHASE", 0);
    const bool served = phase == 0 || phase == -2 || phase == 3 || (phase == -1 && w.has("FREEWATER=WATER"));
    if ((form == "CLIPPED" || form == "COMPLEMENTARITY") && w.value("CLASSES").empty() && w.number("MIX", 0) == 0 &&
        !served)
      return "a phase code the formulation has no case for";
  }
  const bool water_entrained = w.number("ENT_W_IN_V", 0) != 0 || w.number("ENT_W_IN_L", 0) != 0;
  if (water_entrained && chosen("FREEWATER") && chosen("COMPONENTS") && chosen("PHASE") && chosen("FORM")) {
    const bool chemistry = !w.value("CLASSES").empty();
    const std::string form = w.value("FORM");
    // The complementarity two-liquid case has no free-water slot.
    const bool free_water = w.has("FREEWATER=WATER") && !chemistry &&
                            !(form == "COMPLEMENTARITY" && w.has("PHASE=-2"));
    const bool water_phase = w.has("PHASE=3") && (chemistry || form == "CLIPPED" || form == "COMPLEMENTARITY");
    if (!free_water && !water_phase) return "free water entrained without a free-water phase";
  }
  return "";
}

FamilyDomains flashent_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "FLASHENT", "FE1", {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"},
                                    {"COMPONENTS=BENZENE,TOLUENE,WATER"}, {});
  d.base.rtol = 1e-3;  // the electrolyte activity terms' slopes are forward differences of the property call
  d.base.atol = 1e-5;
  d.words = {
      word("COMPONENTS",
           {"", "CLASS=MIXED,SECOND COMPONENTS=BENZENE,TOLUENE,WATER;EBENZENE,PROPANE", "COMPONENTS=BENZENE",
            "COMPONENTS=1,2,3,4,5", kSalted,
            "CLASS=MIXED,SECOND COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE;EBENZENE,PROPANE " + kChemistry,
            "!COMPONENTS=BENZENE,BENZENE", "!COMPONENTS=1,9", "!CLASS=MIXED,SECOND",
            "!COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE CLASSES=1,3,3,4 REACTIONS=1,0,2 SALTS=4;4;0 "
            "RLISTS=0,0;1,4;0,0;1,0 STOICH=-1,1,1,0,0,1,1,-1"}),
      word("PHASE", {"", "0", "1", "-1", "-2", "3", "!2", "!4", "!7", "?-3", "?-4"}),
      word("FREEWATER", {"", "WATER", "!BENZENE", "!NOSUCH"}),
      word("FORM", {"", "STANDARD", "CLIPPED", "COMPLEMENTARITY", "!NOSUCH"}),
      word("KEY", {"", "1", "2", "?0", "?9"}),
      word("FEFF", {"", "0", "1", "?2"}),
      word("FWVLE", {"", "0", "1", "?2"}),
      word("EPSMIN", {"", "0.01", "?0", "?-1"}),
      word("EPSPHASE", {"", "0.01", "?0", "?-1"}),
      word("MASS", {"", "0", "1", "2", "?3"}),
      word("VOLUME", {"", "0", "1", "?2"}),
      word("FM", {"", "1", "2"}),
      word("FV", {"", "1", "2"}),
      word("ENT_L_IN_V", entrainment()),
      word("ENT_W_IN_V", entrainment()),
      word("ENT_S_IN_V", entrainment(false)),
      word("ENT_V_IN_L", entrainment()),
      word("ENT_W_IN_L", entrainment()),
      word("SALT_DEST", {"", "0", "1", "-1", "-2", "?5"}),
      word("SOLID", {"", "EBENZENE,PROPANE", "1,2", "!NOSUCH"}),
      // A distributing range reaching outside the components: the block's counts clamp it into
      // them, so the configuration may be taken.
      word("DIST", {"", "1,3", "1,2", "?0,3", "?1,9", "?1,100000000000"}),
      word("TUNIT", {"", "F", "K", "!NOSUCH"}),
      word("PUNIT", {"", "PSIA", "Pa", "!NOSUCH"}),
      word("MIX", {"", "0", "1", "2", "MIX=3 INLETS=1,2,3;3,1;1,2,3", "?MIX=2 INLETS=1,2,3",
                   "!MIX=2 INLETS=1,2,3;2,4,1", "!MIX=2 INLETS=1,2,2;1,2,3", "?101", "?-1"}),
      word("SMOOTHING", {"", "0.1", "0", "?-1"}),
  };
  d.refused_if = flashent_refuses;
  // With the chemistry words the property call's slopes are the difference bridge's one-sided
  // quotients at the relative step 1e-6: a slope by a composition in a row of some 1e5 carries the
  // row's rounding over that step (1e-4 at a fraction near 0.7), which no relative tolerance of
  // the slope covers where it is small.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const auto names = hc.config.options.names();  // not has(): that counts as the instance asking
    if (std::find(names.begin(), names.end(), "CLASSES") != names.end()) hc.quotient_step = 1e-6;
  };
  d.refusals = {
      {{"MIX=1", "MASS=1"}, "the mixed stream is flashed without flows"},
      {{"ENT_W_IN_V=1", "FREEWATER absent", "PHASE absent", "FORM absent", "COMPONENTS absent"},
       "free water entrained without a free-water phase"},
      {{"SMOOTHING=0.1", "MIX absent"}, "a smoothing without mixed inlets"},
      {{"FREEWATER=WATER", "COMPONENTS=BENZENE"}, "a free-water component the stream lacks"},
      {{"FREEWATER=WATER", "DIST=1,2"}, "free water outside the distributing range"},
      {{"PHASE=1", "FREEWATER=WATER", "FORM=CLIPPED"}, "a phase code the formulation has no case for"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(FlashWithEntrainment, flashent_domains);
