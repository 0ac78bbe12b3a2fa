// The stream mixer's option words as data, walked two at a time (support/option_walk.h), each
// configuration also written as the mixer's configuration file and read by its reader. Water is
// the third component, so the lists 1,2,3 carry it for the free-water words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// The second substream's lists of a class whose "MIXED" substream is the second: benzene and
// toluene in both inlets and the outlet.
const std::string kMixedSecondLists = "LISTS2=1,2;2,1;1,2";

// A flag word's value as a file's YES or NO, or the value itself where it is neither (which the
// file's keyword refuses as the word does).
std::string yes_no(const std::string& v) {
  std::string u = v;
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (u == "YES" || u == "1" || u == "TRUE") return "YES";
  if (u == "NO" || u == "0" || u == "FALSE") return "NO";
  return v;
}

// The mixer's words as its configuration file, from the keyword tables of its reader, the common
// keywords and the thermodynamic ones: the statements of the words the file states, the words
// absent at the words' own defaults (two inlets, a vapour outlet, lb/h), the host's words beside
// it. Words that say what no statement can (a phase code no phase keyword names, a free-water
// place that is not water's, a factor, a trace level between none and full, more lists than
// streams) leave no file; a value outside what the words take is written as the statement, which
// the reader refuses.
std::optional<WordsAsFile> mixer_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = MIXER\n";
  const std::string nin_text = o.has("NIN") ? o.text("NIN") : "2";
  const int nin = std::atoi(nin_text.c_str());
  t += "INLET STREAMS = " + nin_text + "\n";
  // The streams' lists: inlet j's row j, the outlet's row NIN + 1; without LISTS every stream the
  // components 1, 2 and 3.
  std::vector<std::string> outlet = {"1", "2", "3"};
  if (!o.has("LISTS")) {
    const auto names = qrorb::test::component_names(outlet);
    if (!names) return std::nullopt;
    t += qrorb::test::list_statement("STREAM COMPONENTS", *names);
  } else {
    const auto& rows = o.rows("LISTS");
    if (static_cast<int>(rows.size()) > std::max(nin, 0) + 1) return std::nullopt;
    outlet.clear();
    for (std::size_t j = 1; j <= rows.size(); ++j) {
      const auto names = qrorb::test::component_names(rows[j - 1]);
      if (!names) return std::nullopt;
      const bool last = static_cast<int>(j) == nin + 1;
      if (last) outlet = rows[j - 1];
      if (names->empty()) continue;
      t += qrorb::test::list_statement(last ? "OUTLET STREAM COMPONENTS" : "STREAM " + std::to_string(j) + " COMPONENTS",
                                       *names);
    }
  }
  // The outlet's component at a position of its list, by name.
  auto outlet_name = [&](const std::string& position) -> std::optional<std::string> {
    const int i = std::atoi(position.c_str());
    if (i < 1 || i > static_cast<int>(outlet.size())) return std::nullopt;
    const auto n = qrorb::test::component_names({outlet[static_cast<std::size_t>(i - 1)]});
    return n && !n->empty() ? std::optional<std::string>(n->front()) : std::nullopt;
  };
  const std::string phase = o.has("PHASE") ? o.text("PHASE") : "1";
  const std::map<std::string, std::string> phases = {
      {"1", "VAPOR"}, {"-1", "LIQUID"}, {"0", "MIXED"}, {"-2", "LIQUID-LIQUID"}};
  if (phases.count(phase) != 0)
    t += "OUTLET PHASE = " + phases.at(phase) + "\n";
  else if (phase == "3" || phase == "-4" || phase == "-3")
    return std::nullopt;  // codes the mixer takes that no phase keyword names
  else
    t += "OUTLET PHASE = " + phase + "\n";
  if (o.has("NFW") && o.text("NFW") != "0") {
    // The file asks for free water; the words name its place, which must be water's.
    const auto at = outlet_name(o.text("NFW"));
    if (!at || *at != "WATER") return std::nullopt;
    t += "FREE WATER PHASE = YES\n";
  }
  if (o.has("HBAL")) {
    const std::string h = o.text("HBAL");
    t += "ENTHALPY BALANCE = " + std::string(h == "1" ? "GAIN" : h == "-1" ? "LOSS" : h) + "\n";
  }
  if (o.has("HEATIN")) t += "INLET HEAT STREAMS = " + o.text("HEATIN") + "\n";
  if (o.has("HEATOUT")) t += "OUTLET HEAT STREAMS = " + o.text("HEATOUT") + "\n";
  if (o.has("STDVOL")) t += "INCLUDE STANDARD VOLUME = " + yes_no(o.text("STDVOL")) + "\n";
  // A factor is no statement: the reader computes it from the unit.
  if (o.has("MASSFAC") || o.has("VOLFAC") || o.has("DUTYFAC")) return std::nullopt;
  t += "MASS FLOW UNITS = " + (o.has("MASSUNIT") ? o.text("MASSUNIT") : std::string("LB/H")) + "\n";
  if (o.has("VOLUNIT")) t += "VOLUME FLOW UNITS = " + o.text("VOLUNIT") + "\n";
  if (o.has("DIST")) {
    const auto d = o.texts("DIST");
    const auto first = outlet_name(d.front());
    const auto last = outlet_name(d.size() > 1 ? d[1] : std::to_string(outlet.size()));
    if (!first || !last) return std::nullopt;
    t += "FIRST DISTRIBUTING COMPONENT = " + *first + "\nLAST DISTRIBUTING COMPONENT = " + *last + "\n";
  }
  if (o.has("TITLE")) t += "TITLE = " + o.text("TITLE") + "\n";
  if (o.has("FORMAT")) t += "REPORT FORMAT = " + o.text("FORMAT") + "\n";
  if (o.has("KVL")) t += "KVAL OUTPUT FILE = " + o.text("KVL") + "\n";
  if (o.has("TRACE")) {
    const std::string level = o.text("TRACE");
    if (level != "0" && level != "10") return std::nullopt;
    t += std::string("KAV TRACE LEVEL = ") + (level == "0" ? "NONE" : "FULL") + "\n";
  }
  for (const std::string& w : o.words()) {
    const std::string name = w.substr(0, w.find('='));
    for (const char* host : {"CLASS", "LISTS2", "SOLID", "COMPACT", "LDC", "MAXIN", "EXTENDED", "EQUALP", "SMOOTHING"})
      if (name == host) f.host_words.push_back(w);
  }
  return f;
}

// The rows of a LISTS value, each its items.
std::vector<std::vector<std::string>> list_rows(const std::string& lists) {
  std::vector<std::vector<std::string>> rows(1);
  std::string item;
  for (char ch : lists + ";") {
    if (ch == ',' || ch == ';') {
      if (!item.empty()) rows.back().push_back(item);
      item.clear();
      if (ch == ';') rows.emplace_back();
    } else {
      item.push_back(ch);
    }
  }
  rows.pop_back();
  return rows;
}

// The factor of a flow unit from lb/h or ft3/h, for the units the walk names.
double unit_factor(const std::string& unit) {
  static const std::map<std::string, double> factors = {
      {"LB/H", 1.0}, {"KG/H", 0.45359237}, {"CFM", 1.0 / 60.0}, {"M3/H", 0.028316846592}};
  const auto it = factors.find(unit);
  return it == factors.end() ? -1.0 : it->second;
}

// A configuration's word value as given ("" when not given), read without asking for it.
std::string given(const qrorb::kit::Options& o, const std::string& name) {
  for (const std::string& w : o.words())
    if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
  return "";
}

// The rule of held variables where the base's cannot hold the configuration square, and the
// configurations without a held solve, with the physics that forbids one.
void mixer_set_up(qrorb::test::HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  const std::string phase = given(o, "PHASE");
  if (phase == "-2") {
    hc.start_state = false;
    hc.no_held_solve =
        "benzene, toluene and water form no second liquid in the stand-in's equation of state (interaction "
        "parameters 0): the two-liquid outlet's split has only its trivial solution, two liquids of one "
        "composition, where its rows are singular";
    return;
  }
  if (phase == "3") {
    hc.start_state = false;
    hc.no_held_solve =
        "vapour, liquid and free water of benzene, toluene and water meet at 35 psia only within a narrow band of "
        "temperature (the isothermal flash has vapour without free water at 230 F, free water without vapour at "
        "220 F): an outlet held by the feeds and the duty lies outside it, where a phase vanishes and the "
        "standard formulation's rows are singular";
    return;
  }
  // A flashed outlet whose every component the solid lists: the solid fraction is 1, the flash's
  // fluid holds nothing and weighs nothing in the enthalpy row, and its phase split sits where the
  // flash's complementarity switches meet at zero flows.
  const std::string nfw = given(o, "NFW");
  const bool flashed = phase == "0" || (!nfw.empty() && nfw != "0");
  if (flashed && !given(o, "SOLID").empty()) {
    const std::string lists = given(o, "LISTS");
    const int inlets = given(o, "NIN").empty() ? 2 : std::atoi(given(o, "NIN").c_str());
    const auto rows = list_rows(lists.empty() ? "1,2,3;2,1;1,2,3" : lists);
    const auto solid = list_rows(given(o, "SOLID")).front();
    const auto at = static_cast<std::size_t>(inlets);
    if (at < rows.size() && std::all_of(rows[at].begin(), rows[at].end(), [&](const std::string& id) {
          return std::find(solid.begin(), solid.end(), id) != solid.end();
        })) {
      hc.start_state = false;
      hc.no_held_solve =
          "every outlet component is solid: the solid fraction is 1 and the flashed fluid holds no material, so "
          "nothing fixes its vapour fraction or phase flows (the held solve is singular), and the start lies where "
          "the flash's switches on zero phase flows meet";
      return;
    }
  }
  // The feeds held, but for the pressure drops of all inlets after the first (the lowest pressure
  // at the start, without a drop): the outlet leaves at the first inlet's pressure and the others'
  // drops follow. With equal pressures off the extended path no row sets the outlet's pressure
  // (held); on it DP_OUT sets it, from the first inlet's (held).
  const bool extended = yes_no(given(o, "EXTENDED")) == "YES";
  const bool equal = yes_no(given(o, "EQUALP")) == "YES";
  const int nin = given(o, "NIN").empty() ? 2 : std::atoi(given(o, "NIN").c_str());
  hc.fixed = {"IN*"};
  for (int j = 2; j <= nin; ++j) hc.fixed.push_back("!IN" + std::to_string(j) + ".DP");
  if (equal) hc.fixed.push_back(extended ? "DP_OUT" : "OUT.P");
  // The heat streams into the mixer held; the duty with them, unless the inlet heat streams give it
  // alone (no outlet heat stream), where the heat row sets it.
  const std::string heat_in = given(o, "HEATIN"), heat_out = given(o, "HEATOUT");
  const bool inlet_heat = extended && !heat_in.empty() && heat_in != "0";
  const bool outlet_heat = extended && !heat_out.empty() && heat_out != "0";
  if (inlet_heat) hc.fixed.push_back("Q_IN*");
  if (!inlet_heat || outlet_heat) hc.fixed.push_back("Q_DUTY");
}

FamilyDomains mixer_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "MIXER", "MIX1", {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"},
                                    {"LISTS=1,2,3;2,1;1,2,3"}, {});
  d.base.atol = 1e-7;
  d.base.fixed = {"IN*", "Q_DUTY"};  // the rule per configuration: mixer_set_up
  d.base.start_state = true;
  d.file_of = mixer_file;
  d.set_up = mixer_set_up;
  d.words = {
      // Inlets with their lists (NIN + 1 rows: the inlets, then the outlet). Refused: a component
      // twice in a list, one not loaded, an inlet component the outlet lacks, a stream without a
      // list (NIN=3 over the base's three rows leaves the outlet none), more rows than streams, an
      // inlet count below 1 or above the host's MAXIN.
      word("NIN", {"", "NIN=1 LISTS=1,2,3;1,2,3", "NIN=3 LISTS=1,2,3;2,1;1,2,3;1,2,3",
                   "NIN=10 LISTS=1;2;3;4;5;1,2;2,3;3,4;4,5;1,5;1,2,3,4,5", "LISTS=1;1;1",
                   "LISTS=5,4,3,2,1;1;1,2,3,4,5", "!LISTS=1,2,2;1,2,3;1,2,3", "!LISTS=1,2,3;2,9,1;1,2,3",
                   "!LISTS=1,2,3;2,4,1;1,2,3", "!NIN=3", "!LISTS=1,2,3;2,1", "!LISTS=1,2,3;2,1;1,2,3;1,2,3",
                   "!NIN=0 LISTS=1,2,3", "!NIN=-1 LISTS=1,2,3", "!NIN=11 LISTS=1;1;1;1;1;1;1;1;1;1;1;1",
                   // Flashed outlets whose start must seek where they split: above their
                   // composition's critical point at the feeds' 400 F (propane beside benzene, or
                   // beside the water and ethylbenzene a solid leaves, or propane alone), and of one
                   // component (beside a second substream), which splits at its boiling point alone.
                   "+LISTS=1,4;1,4;1,4 PHASE=0", "+LISTS=4;4;4 PHASE=0",
                   "+NIN=10 LISTS=1;2;3;4;5;1,2;2,3;3,4;4,5;1,5;1,2,3,4,5 PHASE=0 SOLID=1,2 EXTENDED=YES",
                   "+LISTS=1;1;1 PHASE=0 CLASS=MIXED,CISOLID LISTS2=4,5;;5,4"}),
      // The phase codes; 2, 4 and 7 are none.
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "-4", "-3", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "3", "!2", "!9"}),
      // A reversed range is taken where the code distributes the whole list (refused_if).
      word("DIST", {"", "1,3", "1,2", "2,3", "1", "3,1", "!0,3", "!1,9"}),
      // A class whose "MIXED" substream is the second (benzene and toluene beside the first's
      // lists), paired with the other words (a solid blended into it through SOLID's values, as a
      // vapour and as a liquid through PHASE's), and beside two solid components as a liquid
      // alone. A class names each substream once: the host refuses two "MIXED" substreams.
      word("CLASS", {"", "MIXED", "CLASS=MIXED,CISOLID LISTS2=4,5;;5,4", "MIXED,CISOLID",
                     "CLASS=CISOLID,MIXED " + kMixedSecondLists,
                     "+CLASS=CISOLID,MIXED " + kMixedSecondLists + " SOLID=1,2 PHASE=-1", "!ABCDEFGHIJ",
                     "!CLASS=MIXED,MIXED " + kMixedSecondLists}),
      // Benzene and toluene solid beside free water on the extended path, walked alone: the flash
      // block splits the fluid the solid leaves, water alone.
      word("SOLID", {"", "1", "1,2", "+SOLID=1,2 PHASE=0 NFW=3 EXTENDED=YES", "!9", "!1,1"}),
      word("EXTENDED", {"", "NO", "YES", "!2"}),
      word("HEATIN", {"", "0", "1", "2", "!-1"}),
      word("HEATOUT", {"", "0", "1", "!-1", "!2"}),
      word("EQUALP", {"", "NO", "YES", "!2"}),
      word("STDVOL", {"", "NO", "YES", "!9"}),
      // The minimum takes the smoothing's square: a negative one acts as its magnitude.
      word("SMOOTHING", {"", "0", "0.5", "1e-6", "-1"}),
      word("HBAL", {"", "-1", "1", "!0"}),
      // A factor given alone names its unit: refused when no unit has it.
      word("MASSFAC", {"", "1", "0.001", "!2.2046"}),
      word("VOLFAC", {"", "1", "!0.5"}),
      word("DUTYFAC", {"", "1e-6", "1", "!0", "!-1"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "!NOSUCH", "!CFM"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "!NOSUCH", "!LB/H"}),
      word("COMPACT", {"", "NO", "YES", "!2"}),
      word("LDC", {"", "20", "5", "1", "!2"}),
      word("MAXIN", {"", "10", "12", "1", "!0"}),
      word("TITLE", {"", "Walked_mixer"}),
      // The common keyword takes any text: the report then prints its tables alone.
      word("FORMAT", {"", "FULL", "NONE", "NOSUCH"}),
      word("KVL", {"", "kvalues"}),
      word("TRACE", {"", "0", "1", "10", "!-1"}),
  };
  d.refusals = {
      {{"PHASE=0", "NFW=3", "DIST=1,2"}, "free water outside the distributing range"},
      {{"PHASE=0", "DIST=3,1"}, "a distributing range whose first component follows its last"},
      {{"LISTS=1;1;1", "NFW=3"}, "a free-water index beyond the outlet's one component"},
      {{"LISTS=1;1;1", "SOLID=1,2"}, "a solid the outlet does not list"},
      {{"NIN=1", "LISTS=1,2,3;1,2,3", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;5,4"},
       "an inlet's second substream with components the outlet's lacks"},
      // The flash block flashes the outlet's first substream: a flashed outlet whose "MIXED"
      // substream is another is refused by its rows.
      {{"CLASS=CISOLID,MIXED", kMixedSecondLists, "PHASE=0"}, "a flashed outlet whose first substream is not MIXED"},
      {{"STDVOL=YES", "VOLUNIT absent", "VOLFAC absent"}, "standard volume flows without a volume unit"},
      {{"MASSUNIT=KG/H", "MASSFAC=1"}, "a mass factor that is not its unit's"},
      {{"VOLUNIT=CFM", "VOLFAC=1"}, "a volume factor that is not its unit's"},
      // More inlets than the host's MAXIN: the base's two (the inlet count's box and stream 2's);
      // beside a repeat in the first inlet's list, which a list read after an error is not checked
      // for; beside a word refused alone, which refuses the configuration through the words and
      // gets its box from the file; with further inlets' second substreams, which have no column.
      // (Each names a word no walked row pairs with MAXIN=1, so the rows stay as the rule makes
      // them: MAXIN=1 beside one inlet.)
      {{"MAXIN=1", "NIN absent"}, "more inlets than the host's capacity"},
      {{"MAXIN=1", "LISTS=1,2,2;1,2,3;1,2,3"}, "more inlets than the host's capacity"},
      {{"MAXIN=1", "HBAL=0"}, "more inlets than the host's capacity"},
      {{"MAXIN=1", "NIN=3", "LISTS=1,2,3;2,1;1,2,3;1,2,3", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;;5,4"},
       "more inlets than the host's capacity"},
  };
  // The distributing range is the outlet's, whose list is the row of LISTS after the inlets'.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    // A generator's partial row whose inlets' word is not chosen yet takes no answer; a
    // configuration's words read whole (no generator's row) leave the words not given at their
    // defaults: two inlets over the base's lists.
    const std::string lists = w.value("LISTS");
    if (lists.empty() && !w.absent("NIN") && w.row != nullptr) return "";
    const int nin = static_cast<int>(w.number("NIN", 2));
    const auto rows = lists.empty() ? list_rows("1,2,3;2,1;1,2,3") : list_rows(lists);
    const auto outlet = static_cast<std::size_t>(nin);
    const int nc = outlet < rows.size() ? static_cast<int>(rows[outlet].size()) : 0;
    // LISTS2's rows are the base's two inlets and the outlet: with another inlet count the outlet's
    // row is another, and an inlet's components would leave the balances.
    if (w.has("LISTS2=4,5;;5,4") && (w.has("NIN=1") || w.has("NIN=3") || w.has("NIN=10")))
      return "an inlet's second substream with components the outlet's lacks";
    if (w.has(kMixedSecondLists) && (w.has("NIN=3") || w.has("NIN=10")))
      return "an inlet's second substream with components the outlet's lacks";
    // The flash block flashes the outlet's first substream: a flashed outlet (codes 0, -2 and 3, and
    // a liquid beside free water) whose "MIXED" substream is the second is refused by its rows,
    // which the compact form does not have.
    if (w.has("CLASS=CISOLID,MIXED") && (w.absent("COMPACT") || w.has("COMPACT=NO"))) {
      const bool flashed = w.has("PHASE=0") || w.has("PHASE=-2") || w.has("PHASE=3") ||
                           (w.has("PHASE=-1") && w.has("NFW=3"));
      if (flashed) return "a flashed outlet whose first substream is not MIXED";
    }
    if (!w.value("MAXIN").empty() && nin > w.number("MAXIN", 10)) return "more inlets than the host's capacity";
    // Every list within the host's room per list (LDC).
    if (!w.value("LDC").empty()) {
      std::size_t longest = 0;
      for (const auto& r : rows) longest = std::max(longest, r.size());
      if ((w.has("CLASS=MIXED,CISOLID") && w.has("LISTS2=4,5;;5,4")) || w.has(kMixedSecondLists))
        longest = std::max<std::size_t>(longest, 2);
      if (w.has("SOLID=1,2")) longest = std::max<std::size_t>(longest, 2);
      if (static_cast<double>(longest) > w.number("LDC", 20)) return "a list longer than the host's room";
    }
    // Standard volume flows are in the volume flows' unit.
    if (w.has("STDVOL=YES") && w.absent("VOLUNIT") && w.absent("VOLFAC"))
      return "standard volume flows without a volume unit";
    // A factor and a unit both given must agree.
    for (const auto& [fac, unit] : {std::pair<const char*, const char*>{"MASSFAC", "MASSUNIT"}, {"VOLFAC", "VOLUNIT"}})
      if (!w.value(fac).empty() && !w.value(unit).empty()) {
        const double u = unit_factor(w.value(unit)), f = w.number(fac, 0.0);
        if (u > 0.0 && std::fabs(f - u) > 1e-5 * u) return "a factor that is not its unit's";
      }
    // The range's positions name components of the outlet's list; its order matters where the
    // range stands: at code 0 (with free water too) and at 3 without it.
    const std::string dist = w.value("DIST");
    if (!dist.empty()) {
      const auto ends = list_rows(dist).front();
      const int first = std::atoi(ends.front().c_str()), last = ends.size() > 1 ? std::atoi(ends[1].c_str()) : nc;
      if (first < 1 || first > nc || last < 1 || last > nc) return "a distributing range beyond the outlet's list";
      const bool stands = w.has("PHASE=0") || (w.has("PHASE=3") && (w.absent("NFW") || w.has("NFW=0")));
      if (first > last && stands) return "a distributing range whose first component follows its last";
    }
    // Free water outside the range, where the range stands: with free water only the vapour-liquid
    // code 0 keeps a narrowed range; every other code distributes the whole list.
    return w.has("PHASE=0") && w.has("NFW=3") && w.has("DIST=1,2") ? "free water outside the distributing range" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamMixer, mixer_domains);

namespace {

// The refusal rule reads a configuration's words whole where no generator's row gives them: the
// inlet count and lists not given are the defaults (two inlets), which a MAXIN of 1 cannot hold.
TEST(StreamMixerWalkRule, RefusesInletsBeyondMaxinWithTheListsNotGiven) {
  const qrorb::test::FamilyDomains& d = StreamMixer_domains();
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"MAXIN=1"}, "more inlets than the host's capacity"},
      {{"MAXIN=1", "PHASE=0"}, "more inlets than the host's capacity"},
      {{"MAXIN=1", "NIN=3"}, "more inlets than the host's capacity"},
      {{"MAXIN=1", "NIN=1", "LISTS=1,2,3;1,2,3"}, ""},
      {{"MAXIN=2"}, ""},
  };
  for (const auto& [words, why] : cases) {
    SCOPED_TRACE(words.front() + (words.size() > 1 ? " " + words[1] : ""));
    EXPECT_EQ(d.refused_if(qrorb::test::WordSet{words}), why);
  }
}

}  // namespace
