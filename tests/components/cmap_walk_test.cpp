// The component mapper's option words as data, walked two at a time (support/option_walk.h):
// propane, n-butane, n-pentane, n-hexane and water; by default the inlet's three components
// reordered onto the outlet. The lists come with the slots that map them (as one value). Each
// configuration is also written as the mapper's configuration file (its statements, the host's
// words beside it) and the two doors must agree.
#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// A flag's value as the file's yes/no statements read it ("Y" or "N" first); a value that is no
// flag is written as it stands, which the reader refuses or reads as NO as its statement does.
std::string yes_no(const std::string& v) {
  std::string u = v;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u == "1" || u == "YES" || u == "TRUE") return "YES";
  if (u == "0" || u == "NO" || u == "FALSE") return "NO";
  return v;
}

// The mapper's words as its configuration file, from its keyword table: the lists, the relative
// factors, one OUTLET COMPONENT statement per slot, the mapping mode, the default mapping, the CALC
// statements (the SG, MW, ATOM and VABP statements set the differences, which CALC LUMP DIFF keeps
// or clears), the outlet phase, free water, the heat-stream counts and the report format. The
// host's distribution and knot counts, GEN_OPT word 29 (no statement sets it) and the inlet phase
// stay words. A phase code no phase keyword names, a CALC switch other than 0 or 1
// (its statements read any value but YES as NO) and a free-water place other than water's leave no
// file.
std::optional<WordsAsFile> cmap_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = CMAP\n";
  const auto in = qrorb::test::component_names(o.has("IN") ? o.texts("IN") : std::vector<std::string>{"1", "2", "3"});
  const auto out = o.has("OUT") ? qrorb::test::component_names(o.texts("OUT")) : in;
  if (!in || !out) return std::nullopt;
  t += qrorb::test::list_statement("INLET STREAM COMPONENTS", *in);
  t += qrorb::test::list_statement("OUTLET STREAM COMPONENTS", *out);
  if (o.has("NOREL")) {
    const auto names = qrorb::test::component_names(o.texts("NOREL"));
    if (!names) return std::nullopt;
    t += qrorb::test::list_statement("NO RELATIVE FACTOR COMPONENTS", *names);
  }
  if (o.has("SLOTS"))
    for (const auto& pair : o.rows("SLOTS")) {
      const auto names = qrorb::test::component_names(pair);
      if (!names || names->size() != 2) return std::nullopt;
      t += "OUTLET COMPONENT " + (*names)[1] + " = " + (*names)[0] + "\n";
    }
  if (o.has("MODE")) {
    const std::map<std::string, std::string> modes = {
        {"1", "REORDER"}, {"2", "GENERAL"}, {"3", "LOW TO HIGH"}, {"4", "HIGH TO LOW"}};
    const auto m = modes.find(o.text("MODE"));
    t += "MAPPING MODE = " + (m == modes.end() ? o.text("MODE") : m->second) + "\n";
  }
  if (o.has("DEFAULT")) t += "USE DEFAULT MAPPING = " + yes_no(o.text("DEFAULT")) + "\n";
  const std::vector<std::string> calc = o.has("CALC") ? o.texts("CALC") : std::vector<std::string>{};
  if (calc.size() > 8) return std::nullopt;
  const char* const calc_statements[8] = {"RELATIVE WFRAC", "RELATIVE MFRAC", "RELATIVE VFRAC", "SG",
                                          "MW",             "ATOM",           "VABP",           "MABP"};
  const bool diff = o.has("DIFF") && yes_no(o.text("DIFF")) == "YES";
  if (o.has("DIFF") && yes_no(o.text("DIFF")) != "YES" && yes_no(o.text("DIFF")) != "NO") return std::nullopt;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::string v = i < calc.size() ? calc[i] : "0";
    if (v != "0" && v != "1") return std::nullopt;
    // SG stands for the four that set the differences: stated whenever they are asked for.
    if (v == "1" || (i == 3 && diff))
      t += std::string("CALC OUTLET ") + calc_statements[i] + " = " + (v == "1" ? "YES" : "NO") + "\n";
  }
  t += std::string("CALC LUMP DIFF = ") + (diff ? "YES" : "NO") + "\n";
  const std::map<std::string, std::string> phases = {
      {"1", "VAPOR"}, {"-1", "LIQUID"}, {"0", "MIXED"}, {"-2", "LIQUID-LIQUID"}};
  const std::string phase = o.has("PHASE") ? o.text("PHASE") : "1";
  if (phase == "3" || phase == "-3" || phase == "-4") return std::nullopt;
  t += "OUTLET PHASE = " + (phases.count(phase) != 0 ? phases.at(phase) : "PHASE" + phase) + "\n";
  if (o.has("NFW") && o.text("NFW") != "0") {
    const std::size_t place = static_cast<std::size_t>(std::atoi(o.text("NFW").c_str()));
    if (place < 1 || place > out->size() || (*out)[place - 1] != "WATER") return std::nullopt;
    t += "FREE WATER PHASE = YES\n";
  }
  // The heat-stream counts are common statements of every file (GEN_OPT words 10 and 11).
  if (o.has("HEATIN")) t += "INLET HEAT STREAMS = " + o.text("HEATIN") + "\n";
  if (o.has("HEATOUT")) t += "OUTLET HEAT STREAMS = " + o.text("HEATOUT") + "\n";
  if (o.has("FORMAT")) t += "REPORT FORMAT = " + o.text("FORMAT") + "\n";
  for (const std::string& w : o.words()) {
    const std::string name = w.substr(0, w.find('='));
    for (const char* host : {"NDIST", "DIST", "NKNOT", "HEAT", "INPHASE"})
      if (name == host) f.host_words.push_back(w);
  }
  return f;
}

// A list's items ("1,2,3").
std::vector<std::string> items_of(const std::string& list) {
  std::vector<std::string> out;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');) out.push_back(item);
  return out;
}

// The lists a configuration's words give (the base's when IN is not chosen).
struct WalkLists {
  std::vector<std::string> in, out;
  bool slots = false, split = false;
};
WalkLists lists_of(const qrorb::test::WordSet& w) {
  WalkLists l;
  l.in = items_of(w.value("IN").empty() ? "1,2,3" : w.value("IN"));
  l.out = items_of(w.value("OUT").empty() ? (w.value("IN").empty() ? "3,1,2" : w.value("IN")) : w.value("OUT"));
  const std::string slots = w.value("SLOTS");
  l.slots = !slots.empty();
  l.split = slots == "1,1;1,2";
  return l;
}

FamilyDomains cmap_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CMAP", "CMAP1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"},
                                    {"IN=1,2,3", "OUT=3,1,2"}, {});
  // The enthalpy rows subtract property results from generic values near 1: central differences
  // lose about 1e-5 of the unit derivative to cancellation, up to 2.2e-5 with the relative factors
  // or the heat switch (2e-6 of a small entry).
  d.base.rtol = 5e-5;
  d.base.atol = 1e-5;
  // The instance's own start state only: skewing takes rising knot temperatures, which generic
  // states do not give.
  d.base.start_state = true;
  d.base.generated = 0;
  d.file_of = cmap_file;
  d.words = {
      // The lists with their slots: reordered, carried over, one component dropped into a lump, one
      // lumped, a single component, an inlet split between two outlet components, water carried.
      // Refused: a slot that is no pair, a component twice in a list, an inlet component no slot
      // maps, a slot whose outlet (or inlet) component the outlet (or inlet) list lacks.
      word("IN", {"IN=1,2,3 OUT=3,1,2", "IN=1,2,3 OUT=1,2,3", "IN=1,2,3,4 OUT=1,2,4 SLOTS=3,4",
                  "IN=1,2,3,4 OUT=1,2,3 SLOTS=4,3", "IN=2 OUT=2", "IN=1,2,3 OUT=1,2,3 SLOTS=1,1;1,2",
                  "IN=1,2,5 OUT=1,2,5", "!IN=1,2,3 OUT=1,2,3 SLOTS=1", "!IN=1,1,2 OUT=1,2", "!IN=1,2 OUT=1,2,2",
                  "!IN=1,2,3,4 OUT=1,2,3", "!IN=1,2,3 OUT=1,2,3 SLOTS=1,4", "!IN=1,2,3 OUT=1,2,3 SLOTS=4,1"}),
      word("DEFAULT", {"", "YES", "NO", "!MAYBE"}),
      // 1 reorders; 2, 3 and 4 map by the slots alike.
      word("MODE", {"", "1", "2", "3", "4", "!0", "!5"}),
      word("CALC", {"", "1,1,1,1,1,1,1,1", "0,1,0,0,1,0,0,0", "0", "1", "!2", "!1,1,1,1,1,1,1,1,1"}),
      word("DIFF", {"", "NO", "YES", "!MAYBE"}),
      word("NOREL", {"", "1", "3", "!4"}),
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "-3", "-4", "!2", "!4", "!7"}),
      // Water's place in the outlet list, where it has water.
      word("NFW", {"", "0", "3", "!1"}),
      // Distribution: by codes 1, 2, 3 and 0; refused: a code outside 0 to 3, more components
      // weighted than weights.
      word("NDIST", {"", "NDIST=2 DIST=1,2,3", "NDIST=1 DIST=2,1,1", "NDIST=1 DIST=3,0,1", "!NDIST=1 DIST=4,1,1",
                     "!NDIST=1 DIST=2,2,1", "!-1"}),
      word("NKNOT", {"", "0", "2", "3", "!1"}),
      word("HEAT", {"", "0", "1", "!2"}),
      word("HEATIN", {"", "0", "2", "!-1"}),
      word("HEATOUT", {"", "0", "1", "!2"}),
      word("INPHASE", {"", "1", "2", "!3"}),
      // Any text: NONE no report, SUMMARY its first three pages, any other the full report.
      word("FORMAT", {"", "FULL", "NONE", "SUMMARY", "BRIEF"}),
  };
  // The model's own refusals, counted with their boxes.
  // A rule answers only once the words it reads are chosen (given, or absent at their default).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const auto chosen = [&](const char* name) { return !w.value(name).empty() || w.absent(name); };
    const auto on = [&](const char* name) { return !w.value(name).empty() && w.value(name) != "0"; };
    const bool reorder = w.has("MODE=1");
    // Without default slots (reorder mode keeps them) an inlet component without a slot of its own:
    // no value of IN maps every inlet component by slots.
    if (w.has("DEFAULT=NO") && chosen("MODE") && !reorder) return "an inlet component no slot maps";
    if (on("NDIST") && on("NKNOT") && chosen("MODE") && !reorder)
      return "distribution weights and skewing knots cannot both be given";
    if (!chosen("IN")) return "";
    const WalkLists l = lists_of(w);
    if (reorder && l.in.size() != l.out.size()) return "reorder mode with lists of different lengths";
    if (reorder && l.slots) return "reorder mode with mapping slots";
    for (const std::string& n : items_of(w.value("NOREL")))
      if (std::find(l.out.begin(), l.out.end(), n) == l.out.end()) return "a NOREL component the outlet lacks";
    if (on("NFW")) {
      const std::size_t place = static_cast<std::size_t>(std::atoi(w.value("NFW").c_str()));
      if (place > l.out.size() || l.out[place - 1] != "5") return "the free-water place is not water's";
    }
    if (!chosen("MODE") || reorder) return "";  // reorder mode has no distribution or knot variables
    if ((on("NDIST") || on("NKNOT")) && l.split) return "a split inlet cannot be distributed or skewed";
    if (on("NKNOT") && l.in.size() != l.out.size()) return "skewing needs as many outlet as inlet components";
    return "";
  };
  // Held: the inlet, the temperature change and the pressure drop (reorder mode has neither), one
  // split fraction of the split inlet, the distribution weights, the knots with the skew
  // temperatures, and the inlet heat streams the heat rows leave free.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const qrorb::kit::Options& o = hc.config.options;
    const auto number = [&](const char* name) { return o.has(name) ? std::atoi(o.text(name).c_str()) : 0; };
    if (o.has("MODE") && o.text("MODE") == "1") {
      hc.fixed = {"IN*"};
      return;
    }
    hc.fixed = {"IN*", "DT", "DP"};
    const std::vector<std::vector<std::string>> split = {{"1", "1"}, {"1", "2"}};
    if (o.has("SLOTS") && o.rows("SLOTS") == split) hc.fixed.push_back("SPLIT(1)");
    if (number("NDIST") > 0) hc.fixed.push_back("DIST.W*");
    if (const int knots = number("NKNOT"); knots > 0) {
      hc.fixed.insert(hc.fixed.end(), {"KNOT*", "SKEW.T*"});
      // A second state with rising knots and every skew temperature in the last interval: with the
      // start's first intervals the states read every knot, each of which the pattern holds.
      hc.generated = 1;
      hc.generic_values = [knots](const std::vector<std::string>& labels, std::vector<double>& x) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
          const std::string& l = labels[i];
          const int j = l.find('(') == std::string::npos ? 0 : std::atoi(l.c_str() + l.find('(') + 1);
          if (l.rfind("KNOT.T(", 0) == 0) x[i] = 300.0 + 20.0 * (j - 1);
          if (l.rfind("KNOT.V(", 0) == 0) x[i] = 1.0 + 0.1 * (j - 1);
          if (l.rfind("SKEW.T(", 0) == 0) x[i] = 300.0 + 20.0 * (knots - 1) - 3.0;
        }
      };
    }
    if (number("HEATIN") > 0) hc.fixed.push_back(number("HEATOUT") > 0 ? "Q_IN*" : "Q_IN(1)");
    // The outlet flashed at the inlet's temperature and pressure, held at the start's split (Wilson's
    // temperature of half vapour of the outlet's composition at 50 psia): where no such split exists
    // the flash meets its rows only with phases alike, where its fractions are undetermined.
    const std::string phase = o.has("PHASE") ? o.text("PHASE") : "1";
    const bool water = o.has("IN") && o.texts("IN") == std::vector<std::string>{"1", "2", "5"};
    const bool free_water = number("NFW") > 0;
    const bool flashed = phase == "0" || phase == "-2" || phase == "3" || (phase == "-1" && free_water);
    if (!flashed) return;
    // Water's liquid holds the hydrocarbons at fugacity coefficients of 3e6 to 4e7, whose rows carry
    // rounding of some 1e-14 of that size: central differences at a step of 1e-6 make of it 0.02 on
    // a slope of -81.77 (d row / d FLASH.LCOMP(3), propane's liquid coefficient against water's
    // fraction: -81.7734 at a step of 1e-3 and 1e-4, -81.7704 at 1e-5, -81.7925 at 1e-6, -81.73
    // at 1e-7; converging on the derivative).
    if (water) hc.rtol = 5e-4;
    if (o.has("IN") && o.texts("IN").size() == 1)
      hc.no_held_solve = "one component held at a temperature and pressure is two phases only at its saturation";
    else if (phase == "-2" && !water)
      hc.no_held_solve = "two liquid phases need components that do not mix: the light hydrocarbons mix in every ratio";
    else if (water && phase == "-2")
      hc.no_held_solve =
          "water with propane and n-butane at 50 psia: between their bubble point (51 F, one liquid of all "
          "three) and their dew point two thirds are a hydrocarbon vapour beside a liquid of water, which the "
          "two-liquid code, without a vapour, cannot hold";
    else if (water && phase == "3")
      hc.no_held_solve =
          "water with propane and n-butane at 50 psia: between their bubble point (51 F, one liquid of all "
          "three) and their dew point they are a hydrocarbon vapour beside a liquid of water alone, so no "
          "hydrocarbon liquid forms for the three-phase split";
    else if (phase == "3" && number("HEAT") == 1)
      hc.no_held_solve = "the clipped-fraction flash of code 3 holds a free-water phase, and the outlet has no water";
  };
  d.refusals = {
      {{"MODE=1", "IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4"}, "reorder mode with lists of different lengths"},
      {{"MODE=1", "IN=1,2,3", "OUT=1,2,3", "SLOTS=1,1;1,2"}, "reorder mode with mapping slots"},
      {{"DEFAULT=NO"}, "an inlet component no slot maps"},
      {{"NOREL=3", "IN=2", "OUT=2"}, "a NOREL component the outlet lacks"},
      {{"NFW=3"}, "the free-water place is not water's"},
      {{"NKNOT=2", "NDIST=2"}, "distribution weights and skewing knots cannot both be given"},
      {{"NKNOT=2", "IN=1,2,3", "OUT=1,2,3", "SLOTS=1,1;1,2"}, "a split inlet cannot be distributed or skewed"},
      {{"NKNOT=2", "IN=1,2,3,4", "OUT=1,2,4", "SLOTS=3,4"}, "skewing needs as many outlet as inlet components"},
      // A heat-stream count refused beside a component twice in a list: refused by name from the
      // words, boxed beside the repeat by the file.
      {{"IN=1,1,2", "OUT=1,2", "HEATIN=-1"}, "a component twice in a list"},
      {{"IN=1,1,2", "OUT=1,2", "HEATOUT=2"}, "a component twice in a list"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ComponentMapper, cmap_domains);
