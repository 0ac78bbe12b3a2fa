// The flash with entrainment's option words as data, walked two at a time (support/option_walk.h).
// Its components and class, and the electrolyte formulation with its chemistry record (a solvent
// that dissociates into two ions and their salt), are one word's values, as they go together.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/option_domain.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// The test components' first four as an electrolyte: one equilibrium and one salt reaction.
const std::string kChemistry =
    "CLASSES=1,3,3,4 REACTIONS=1,0,1 SALTS=4;4;0 RLISTS=0,0;1,4;0,0;1,0 STOICH=-1,1,1,0,0,1,1,-1";
const std::string kSalted = "COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE " + kChemistry;

// Three phases, a water-rich liquid beside the vapour and the hydrocarbon liquid, in the clipped form.
const std::string kThreeClipped = "PHASE=3 FORM=CLIPPED";

// The entrainment words' modes: -1 the whole phase, as every mode below it, 1 one fraction, 2 one
// per substream (salts: one fraction at most); above those no mode the block serves, which it boxes.
std::vector<std::string> entrainment(bool per_substream = true) {
  if (per_substream) return {"", "0", "1", "2", "-1", "-2", "!5"};
  return {"", "0", "1", "-1", "-2", "!2", "!5"};
}

// The walk's components, in the order the numbers of a list name them.
const std::vector<std::string> kWalkComponents = {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"};

// The components a list (names or numbers, commas between) names.
std::vector<std::string> walk_listed(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t end = std::min(list.find(',', at), list.size());
    const std::string item = list.substr(at, end - at);
    const bool number =
        !item.empty() && std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::size_t k = number ? static_cast<std::size_t>(std::stoul(item)) : 0;
    names.push_back(k >= 1 && k <= kWalkComponents.size() ? kWalkComponents[k - 1] : item);
    at = end + 1;
  }
  return names;
}

// Whether the solid names a component the "MIXED" substream (the first of the COMPONENTS word's
// lists, benzene, toluene and water at its default) lacks; false until both words are chosen.
bool solid_lacked_by_mixed(const qrorb::test::WordSet& w) {
  const std::string solid = w.value("SOLID"), components = w.value("COMPONENTS");
  if (solid.empty() || (components.empty() && !w.absent("COMPONENTS"))) return false;
  const std::vector<std::string> mixed =
      walk_listed(components.empty() ? "BENZENE,TOLUENE,WATER" : components.substr(0, components.find(';')));
  for (const std::string& c : walk_listed(solid))
    if (std::find(mixed.begin(), mixed.end(), c) == mixed.end()) return true;
  return false;
}

// What the block refuses by its rules: flows, entrainment and chemistry of a mixed stream, a
// smoothing without mixed inlets, and free water entrained where no phase holds it (free water
// outside the electrolyte formulation, or a water phase of code 3 in a formulation that has one).
// A rule answers once the words it reads are chosen.
std::string flashent_refuses(const qrorb::test::WordSet& w) {
  auto chosen = [&](const char* name) { return w.absent(name) || !w.value(name).empty(); };
  if (w.number("MIX", 0) >= 1) {
    for (const char* word : {"MASS", "VOLUME", "FM", "FV", "ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V", "ENT_V_IN_L",
                             "ENT_W_IN_L", "SALT_DEST"})
      if (!w.value(word).empty()) return std::string("the mixed stream is flashed without ") + word;
    if (!w.value("CLASSES").empty()) return "the mixed stream is flashed without chemistry";
    // The mixed stream's solids are of its "MIXED" substream: the solid block refuses, in every
    // RES call, a solid component that substream lacks.
    if (solid_lacked_by_mixed(w)) return "a solid of the mixed stream that its MIXED substream lacks";
    // Every INLETS row lists a component besides benzene.
    if (!w.value("INLETS").empty() && w.has("COMPONENTS=BENZENE"))
      return "an inlet's component the mixed stream lacks";
  }
  // A flow factor without its flows is taken: the factors multiply the mass- and volume-flow rows
  // alone, which the flow words leave out, so the factor is read by no row (and the instance is
  // the one without it: flashent_instance_test.cpp). The mixed stream's block is handed neither.
  // A smoothing's value may give the inlets it mixes itself (MIX read from any value that gives it).
  if (!w.value("SMOOTHING").empty() && (w.absent("MIX") || w.has("MIX=0")) && w.number("MIX", 0) == 0)
    return "a smoothing without mixed inlets";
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

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool is_temperature(const std::string& label) { return ends_with(label, ".T") || label.find("TEMP") != std::string::npos; }
// Pressures and pressure drops (the mixed inlets' smoothed minimum, their drops).
bool is_pressure(const std::string& label) {
  return label == "PMIN" || label == "DPMIX" || ends_with(label, ".P") || ends_with(label, ".DP") ||
         label.find("PRES") != std::string::npos;
}

// The generic state's temperatures (F) and pressures (psia) in the units the words give them
// (as support/instance_harness.h's generic_values_in_si does for both): read in K or Pa as they
// stand they would be a near vacuum far below any stream's boiling point, where slopes by pressure
// are lost to rounding; the pressures kPa apart by position, as mixed inlets' would tie.
void generic_values_in_units(bool kelvin, bool pascal, const std::vector<std::string>& labels, std::vector<double>& x) {
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
    if (kelvin && is_temperature(labels[i])) x[i] = (x[i] + 459.67) / 1.8;
    if (pascal && is_pressure(labels[i])) x[i] = x[i] * 6894.757293168361 + 1000.0 * static_cast<double>(i % 7);
  }
}

// The inlets at t and p (mixed inlets one psia apart, so that their pressures do not tie).
void feed_at(double t, double p, const std::vector<std::string>& labels, std::vector<double>& x) {
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
    const std::string& l = labels[i];
    if (l.rfind("IN", 0) != 0 || l.find('.') == std::string::npos) continue;
    const double k = static_cast<double>(l[2] >= '0' && l[2] <= '9' ? l[2] - '0' : 0);
    if (is_temperature(l)) x[i] = t;
    if (ends_with(l, ".P")) x[i] = p + k;
  }
  // The complementarity form's slacks at 0, every phase present, as a host leaves a variable no
  // rule starts.
  for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i)
    if (labels[i].find("FLASH.SLACK") != std::string::npos) x[i] = 0.0;
}

FamilyDomains flashent_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "FLASHENT", "FE1", {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"},
                                    {"COMPONENTS=BENZENE,TOLUENE,WATER"}, {});
  // The slopes of the property call's derivative bridges agree with differences to about 1e-5
  // (the harness table's tolerance); the chemistry configurations' wider one is their set-up's.
  d.base.rtol = 1e-5;
  d.base.atol = 1e-5;
  d.words = {
      word("COMPONENTS",
           {"", "CLASS=MIXED,SECOND COMPONENTS=BENZENE,TOLUENE,WATER;EBENZENE,PROPANE", "COMPONENTS=BENZENE",
            "COMPONENTS=1,2,3,4,5", kSalted,
            "CLASS=MIXED,SECOND COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE;EBENZENE,PROPANE " + kChemistry,
            "!COMPONENTS=BENZENE,BENZENE", "!COMPONENTS=1,9", "!CLASS=MIXED,SECOND",
            "!COMPONENTS=BENZENE,TOLUENE,WATER,EBENZENE CLASSES=1,3,3,4 REACTIONS=1,0,2 SALTS=4;4;0 "
            "RLISTS=0,0;1,4;0,0;1,0 STOICH=-1,1,1,0,0,1,1,-1"}),
      // Codes that are no phase code are refused by name, and so are the codes of no flash.
      word("PHASE", {"", "0", "1", "-1", "-2", "3", "!-3", "!-4", "!2", "!4", "!7"}),
      // The corrected free-water equilibrium acts beside free water alone.
      word("FREEWATER", {"", "WATER", "FREEWATER=WATER FWVLE=1", "FREEWATER=WATER FWVLE=0", "!BENZENE", "!NOSUCH",
                         "!FREEWATER=WATER FWVLE=2"}),
      // The key component relaxes a row of the clipped and complementarity forms' two-liquid and
      // three-phase cases (beyond the components, one that relaxes none); the smoothings act in the
      // complementarity form alone (a negative one is refused: the rows take its square).
      word("FORM", {"", "STANDARD", "CLIPPED", "COMPLEMENTARITY", "FORM=CLIPPED KEY=1", "FORM=CLIPPED KEY=-2",
                    "FORM=COMPLEMENTARITY KEY=2 EPSMIN=0.01 EPSPHASE=0.01",
                    "FORM=COMPLEMENTARITY KEY=-1 EPSMIN=0 EPSPHASE=0", "FORM=COMPLEMENTARITY KEY=9", "!NOSUCH",
                    "!FORM=COMPLEMENTARITY EPSPHASE=-1", "!FORM=COMPLEMENTARITY EPSMIN=-1"}),
      word("FEFF", {"", "0", "1", "2", "!3"}),
      // Any count above 0 turns the flows on, any at or below 0 leaves them off.
      word("MASS", {"", "0", "1", "2", "3", "-1"}),
      word("VOLUME", {"", "0", "1", "2", "-1"}),
      word("FM", {"", "1", "2", "!0"}),
      word("FV", {"", "1", "2", "!-1"}),
      word("ENT_L_IN_V", entrainment()),
      word("ENT_W_IN_V", entrainment()),
      word("ENT_S_IN_V", entrainment(false)),
      word("ENT_V_IN_L", entrainment()),
      word("ENT_W_IN_L", entrainment()),
      word("SALT_DEST", {"", "0", "1", "-1", "-2", "!5"}),
      word("SOLID", {"", "EBENZENE", "EBENZENE,PROPANE", "1,2", "!NOSUCH"}),
      // A distributing range reaching outside the components: the property calls and the block's
      // counts clamp it into them alike. Each range also under three phases in the clipped form,
      // whose start the range shapes, and one starting above the first (benzene kept out of both
      // liquids, the vapour alone holding it) in both forms with a water-rich liquid, and beside the
      // chemistry words, whose first reaction takes benzene as its reactant.
      word("DIST", {"", "1,3", "1,2", "0,3", "1,9", "1,100000000000", "+DIST=1,3 " + kThreeClipped,
                    "+DIST=1,2 " + kThreeClipped, "+DIST=0,3 " + kThreeClipped, "+DIST=1,9 " + kThreeClipped,
                    "+DIST=1,100000000000 " + kThreeClipped, "+DIST=2,3 " + kThreeClipped,
                    "+DIST=2,3 PHASE=3 FORM=CLIPPED KEY=1", "+DIST=2,3 PHASE=3 FORM=CLIPPED KEY=-2",
                    "+DIST=2,3 PHASE=3 FORM=COMPLEMENTARITY", "+DIST=2,3 PHASE=0 " + kSalted,
                    "+DIST=2,3 PHASE=3 " + kSalted}),
      word("TUNIT", {"", "F", "K", "!NOSUCH"}),
      word("PUNIT", {"", "PSIA", "Pa", "!NOSUCH"}),
      // Fewer rows of INLETS than inlets: the others take the mixed stream's components.
      word("MIX", {"", "0", "1", "2", "MIX=3 INLETS=1,2,3;3,1;1,2,3", "MIX=2 INLETS=1,2,3", "+100",
                   "!MIX=2 INLETS=1,2,3;2,4,1", "!MIX=2 INLETS=1,2,2;1,2,3", "!MIX=1 INLETS=1,2,3;3,1", "!101",
                   "!-1"}),
      // At 1e-6 DPMIX starts at the smoothed minimum's offset below the least pressure (2.5e-13 psia
      // for two inlets), a start a solver must not take for the drop's size; walked with the other
      // words like any value, and with two inlets alone as well, solved in every walk: where the
      // pairs meet 1e-6 with two inlets or more they may also name a solid, a class, entrainment or
      // a range that keeps the heavy components liquid, and none of them is then solved.
      word("SMOOTHING", {"", "0.1", "0", "1e-6", "+SMOOTHING=1e-6 MIX=2", "!-1"}),
  };
  d.refused_if = flashent_refuses;
  // With the chemistry words the property call's slopes are the difference bridge's one-sided
  // quotients at the relative step 1e-6: a slope by a composition in a row of some 1e5 carries the
  // row's rounding over that step (1e-4 at a fraction near 0.7), which no relative tolerance of
  // the slope covers where it is small.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const auto words = hc.config.options.words();  // not has(): that counts as the instance asking
    auto given = [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); };
    auto named = [&](const std::string& name) {
      return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.rfind(name + "=", 0) == 0; });
    };
    const bool kelvin = given("TUNIT=K"), pascal = given("PUNIT=Pa");
    const bool two_liquids = given("PHASE=-2");
    hc.generic_values = [kelvin, pascal, two_liquids](const std::vector<std::string>& labels, std::vector<double>& x) {
      // Near the boiling of benzene, toluene and water, a feed of vapour and liquid the flashes
      // split; for two liquids a liquid feed, where water and the aromatics part.
      if (two_liquids)
        feed_at(100.0, 50.0, labels, x);
      else
        feed_at(170.0, 15.0, labels, x);
      generic_values_in_units(kelvin, pascal, labels, x);
    };
    // Solved from the start a host makes from the feed, with the feed held (its enthalpy and molar
    // volume are the block's rows'), or the mixed inlets (the first one's pressure drop free), where
    // the outlets are the flash's phase slots: the host's start from the feed (kit/inlet_start.h)
    // starts those slots, the water-rich liquid's slot of three phases in the clipped and
    // complementarity forms among them (free-water index or not: at that code the slot is the
    // water-rich liquid of every component), but neither a free-water slot, nor the outlets of
    // their own that entrainment, a salt destination or a solid substream make, nor a further
    // substream's slots.
    hc.inlet_start = true;
    const bool mixing = named("MIX") && !given("MIX=0");
    const char* outlet_words[] = {"ENT_L_IN_V", "ENT_W_IN_V", "ENT_S_IN_V", "ENT_V_IN_L", "ENT_W_IN_L", "SALT_DEST"};
    const bool water_rich_slot = given("PHASE=3") && (given("FORM=CLIPPED") || given("FORM=COMPLEMENTARITY"));
    bool slot_outlets = (!named("FREEWATER") || water_rich_slot) && !named("SOLID") && !named("CLASS");
    for (const char* w : outlet_words) slot_outlets = slot_outlets && (!named(w) || given(std::string(w) + "=0"));
    // A distributing range that keeps water out of the vapour describes no split of this feed,
    // where water boils beside benzene and toluene.
    slot_outlets = slot_outlets && !given("DIST=1,2");
    // Two liquids in the standard and clipped forms: the host's start splits the feed into vapour
    // and liquid (the library's initialisation flash), which for a liquid feed puts the block's
    // split on its clip at 0. The rows have a kink there that a central difference straddles, so
    // the derivative checks at that state compare the slope of one side with the mean of both
    // (Newton's method itself solves from it, as a trial of the harness's check showed); the
    // complementarity form's extended split has no kink there and starts from it.
    if (two_liquids && !given("FORM=COMPLEMENTARITY")) {
      hc.inlet_start = false;
      slot_outlets = false;
    }
    if (slot_outlets)
      hc.fixed = mixing ? std::vector<std::string>{"IN*", "!IN1.DP"}
                        : std::vector<std::string>{"IN1*", "!IN1.H", "!IN1.V"};
    if (mixing && given("PHASE=-1"))
      hc.no_held_solve =
          "the mixed inlets, part vapour at 170 F and 15 psia, made one liquid at their enthalpy: a liquid that "
          "holds the vapour's heat of vaporisation lies far above its boiling point, where no liquid root is";
    // The five components with a distributing range that ends before them keep ethylbenzene and
    // propane out of the vapour.
    const bool heavy_kept_liquid =
        given("COMPONENTS=1,2,3,4,5") && (given("DIST=1,3") || given("DIST=0,3"));
    if (mixing && heavy_kept_liquid)
      hc.no_held_solve =
          "a distributing range that keeps ethylbenzene and propane out of the vapour: the mixed inlets, vapours "
          "at 170 F, hold those components' heat of vaporisation, which the flash can hold only in a liquid far "
          "above their boiling points and above propane's critical temperature, where no liquid is";
    // The complementarity form's smoothing s leaves each present phase's slack at s^2 / (4 x its
    // fraction), by which its mole fractions sum to 1: the mass balance, which weighs each outlet by
    // the molecular weight of its normalised composition, closes to about s^2 / 2 (9e-6 for s =
    // 0.01 with mixed inlets), the components and energy as closely as ever: they keep their tolerance.
    double smoothing = 0.0;
    for (const char* eps : {"EPSMIN=", "EPSPHASE="})
      for (const std::string& w : words)
        if (w.rfind(eps, 0) == 0) smoothing = std::max(smoothing, std::abs(std::stod(w.substr(std::strlen(eps)))));
    if (smoothing > 0.0) hc.mass_balance_tol = smoothing * smoothing;
    if (given("COMPONENTS=BENZENE"))
      hc.no_held_solve =
          "one component held at a temperature and pressure: off its saturation the flash has one phase and the "
          "other slot no state, on it the split is not fixed";
    if (!named("CLASSES")) return;
    hc.quotient_step = 1e-6;
    hc.rtol = 1e-3;  // the electrolyte activity terms' slopes are forward differences of the property call
    hc.no_held_solve =
        "the walk's chemistry record makes benzene, toluene and ethylbenzene a solvent, its ions and their "
        "salt: no state of such a stream is physical (the electrolyte formulation is solved on brines in the "
        "harness table)";
  };
  d.refusals = {
      {{"MIX=1", "MASS=1"}, "the mixed stream is flashed without flows"},
      {{"ENT_W_IN_V=1", "FREEWATER absent", "PHASE absent", "FORM absent", "COMPONENTS absent"},
       "free water entrained without a free-water phase"},
      {{"SMOOTHING=0.1", "MIX absent"}, "a smoothing without mixed inlets"},
      {{"MIX=2", "PHASE=1", "SOLID=EBENZENE", "COMPONENTS absent"},
       "a solid of the mixed stream that its MIXED substream lacks"},
      {{"FREEWATER=WATER", "COMPONENTS=BENZENE"}, "a free-water component the stream lacks"},
      {{"FREEWATER=WATER", "DIST=1,2"}, "free water outside the distributing range"},
      {{"PHASE=1", "FREEWATER=WATER", "FORM=CLIPPED"}, "a phase code the formulation has no case for"},
  };
  return d;
}

// Whether the configuration mixes two inlets or more at a smoothing of 1e-6 and is solved from its
// start under its rule (held, with no physical reason it has no held solve).
bool solves_mixed_at_smallest_smoothing(const qrorb::test::WalkConfig& w) {
  const auto& words = w.words;
  auto given = [&](const std::string& x) { return std::find(words.begin(), words.end(), x) != words.end(); };
  const bool mixed = std::any_of(words.begin(), words.end(), [](const std::string& x) {
    return x.rfind("MIX=", 0) == 0 && std::stod(x.substr(4)) >= 2.0;
  });
  return given("SMOOTHING=1e-6") && mixed && !w.refused && !w.harness.fixed.empty() &&
         w.harness.no_held_solve.empty();
}

// The walk solves inlets mixed at the smallest smoothing, whose pressure-drop variable starts some
// 1e-13 psia from 0. A value walked alone is walked at every scope; the pairs alone had left no
// such configuration solved (each also named a solid, a class, entrainment or a range that keeps
// the heavy components liquid), the long walk's no more than the short one's.
TEST(FlashWithEntrainmentWalkCover, SolvesInletsMixedAtTheSmallestSmoothing) {
  const std::vector<qrorb::test::WalkConfig> walk = qrorb::test::walk_configurations(flashent_domains(), {});
  EXPECT_TRUE(std::any_of(walk.begin(), walk.end(), solves_mixed_at_smallest_smoothing));
}

}  // namespace

QRORB_OPTION_WALK(FlashWithEntrainment, flashent_domains);
