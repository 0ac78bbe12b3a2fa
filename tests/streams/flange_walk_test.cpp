// The flange's option words as data, walked two at a time (support/option_walk.h): benzene,
// toluene and propane (water fourth, for the free-water words).
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// The flange's words as its configuration file: the model type and SELVA stream type of FLTYPE,
// the components, the ORB stream's phase, free water, flash efficiency, flow units, distributing
// components and report words; the list's capacity stays the host's word. Words no statement can
// state (a flow factor without its unit, free water at a place that is not water's) leave no
// file; a value outside what the words take is written as the statement the reader refuses.
std::optional<WordsAsFile> flange_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  const std::string type = o.has("FLTYPE") ? o.text("FLTYPE") : "1";
  const std::map<std::string, std::pair<std::string, std::string>> types = {{"1", {"ORB", "FLOW"}},
                                                                            {"-1", {"ORB", "FRACTION"}},
                                                                            {"2", {"SELVA", "FLOW"}},
                                                                            {"-2", {"SELVA", "FRACTION"}}};
  const auto ty = types.find(type);
  t += "MODEL TYPE = " + (ty == types.end() ? std::string("NEITHER") : ty->second.first) + "\n";
  if (ty != types.end()) t += "SELVA STREAM TYPE = " + ty->second.second + "\n";
  std::vector<std::string> list = {"1", "2", "3"};
  if (o.has("LIST")) list = o.texts("LIST");
  const auto names = qrorb::test::component_names(list);
  if (!names) return std::nullopt;
  if (!names->empty()) t += qrorb::test::list_statement("STREAM COMPONENTS", *names);
  const std::string phase = o.has("PHASE") ? o.text("PHASE") : "1";
  const std::map<std::string, std::string> phases = {{"1", "VAPOR"},
                                                     {"-1", "LIQUID"},
                                                     {"0", "MIXED"},
                                                     {"-2", "LIQUID-LIQUID"}};
  t += "OUTLET PHASE = " + (phases.count(phase) != 0 ? phases.at(phase) : std::string("NOSUCH")) + "\n";
  if (o.has("NFW") && o.text("NFW") != "0") {
    // FREE WATER PHASE states a water phase, not its place: a place that is not water's has no file.
    const int place = std::atoi(o.text("NFW").c_str());
    if (place < 1 || place > static_cast<int>(names->size()) ||
        (*names)[static_cast<std::size_t>(place - 1)] != "WATER")
      return std::nullopt;
    t += "FREE WATER PHASE = YES\n";
  }
  if (o.has("EFFICIENCY")) {
    const std::string e = o.text("EFFICIENCY");
    t += "FLASH EFFICIENCY = " +
         std::string(e == "0"   ? "NO"
                     : e == "1" ? "YES"
                     : e == "2" ? "VAPOR"
                                : "MAYBE") +
         "\n";
  }
  if (o.has("MASSFAC") || o.has("VOLFAC")) return std::nullopt;
  if (o.has("MASSUNIT")) t += "MASS FLOW UNITS = " + o.text("MASSUNIT") + "\n";
  if (o.has("VOLUNIT")) t += "VOLUME FLOW UNITS = " + o.text("VOLUNIT") + "\n";
  if (o.has("DIST")) {
    const auto range = qrorb::test::distributing_range_statements(o.texts("DIST"), *names);
    if (!range) return std::nullopt;
    t += *range;
  }
  if (o.has("TITLE")) t += "TITLE = " + o.text("TITLE") + "\n";
  if (o.has("FORMAT")) t += "REPORT FORMAT = " + o.text("FORMAT") + "\n";
  if (o.has("LDC")) f.host_words.push_back("LDC=" + o.text("LDC"));
  return f;
}

// The number of components a list word names ("" for none).
int list_length(const std::string& list) {
  return list.empty() ? 0 : 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
}

// A configuration's word value as given ("" when not given), read without asking for it.
std::string flange_given(const qrorb::kit::Options& o, const std::string& name) {
  for (const std::string& w : o.words())
    if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
  return "";
}

// What a solve holds: the side the flange completes the other from, and both offsets (at 0). Model
// type ORB (1, -1): the ORB stream, started as a stream at its temperature and pressure. Model type
// SELVA in the FRACTION form (-2): the SELVA stream, at 2 bar. In the FLOW form (2) the ORB
// stream's temperature stands for the SELVA enthalpy (the SELVA stream's component flows and 2 bar
// held), so that the property rows or the flash find the enthalpy at a stated state. The two sides
// are one stream in two unit systems: no balance of one system adds them up.
void flange_set_up(qrorb::test::HarnessConfig& hc) {
  const std::string type = flange_given(hc.config.options, "FLTYPE");
  hc.inlet_start = true;
  hc.held_start = {{"DPRES", 0.0}, {"DENTH", 0.0}};
  hc.no_balance = "the flange's two sides are one stream in two unit systems, tied by conversions and offsets";
  if (type.empty() || type == "1" || type == "-1") {
    hc.fixed = {"O*", "DPRES", "DENTH"};
    return;
  }
  hc.fixed = {"S.*", "DPRES", "DENTH"};
  hc.held_start.push_back({"S.P", 2.0e5});
  // The SELVA stream as one: its component flows add up to its flow (FLOW form), its fractions to 1
  // (FRACTION form); in the FLOW form the ORB stream's flow and fractions start where the flow rows
  // put them (kmol/s in lbmol/h), as a host converts a stream it is handed.
  const bool flow_form = type == "2";
  hc.generic_values = [flow_form](const std::vector<std::string>& labels, std::vector<double>& x) {
    double sum = 0.0;
    for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i)
      if (labels[i].rfind("S.X(", 0) == 0) sum += x[i];
    if (!(sum > 0.0)) return;
    for (std::size_t i = 0; i < labels.size() && i < x.size(); ++i) {
      if (flow_form && labels[i] == "S.FLOW") x[i] = sum;
      if (flow_form && labels[i] == "O.FLOW") x[i] = sum * 3600.0 / 0.45359237;
      if (flow_form && labels[i].rfind("O.X(", 0) == 0)
        for (std::size_t j = 0; j < labels.size() && j < x.size(); ++j)
          if (labels[j] == "S" + labels[i].substr(1)) x[i] = x[j] / sum;
      if (!flow_form && labels[i].rfind("S.X(", 0) == 0) x[i] /= sum;
    }
  };
  // The flash block of the ORB stream the FLOW form completes starts from the flash of that stream
  // (the flange's implied start), at the state a host converting the SELVA stream gives it: 150 F
  // and the SELVA stream's 2 bar in psia.
  const qrorb::kit::Options& o = hc.config.options;
  if (type == "2" && flange_given(o, "PHASE") == "-2" && o.has("LIST") && o.texts("LIST").size() == 1)
    hc.no_held_solve =
        "one component forms one liquid: the two liquid slots hold the same pure liquid, and no row divides it "
        "between them";
  const bool without_water = !o.has("LIST") || o.texts("LIST") == std::vector<std::string>{"1", "2", "3"};
  if (type == "2" && flange_given(o, "PHASE") == "-2" && without_water)
    hc.no_held_solve =
        "benzene, toluene and propane mix as liquids in every proportion (no water to form a second liquid): the two "
        "liquid slots would hold one liquid, and no row divides the stream between them";
  if (type == "2") {
    hc.fixed.insert(hc.fixed.end(), {"!S.H", "O.T"});
    hc.held_start.push_back({"O.T", 150.0});
    hc.held_start.push_back({"O.P", 2.0e5 / 6894.757293168});
  }
  if (flange_given(hc.config.options, "EFFICIENCY") == "1") {
    hc.fixed.push_back("FLASH.FEFF");
    hc.held_start.push_back({"FLASH.FEFF", 1.0});
  }
}

FamilyDomains flange_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "FLNG", "FL1", {"BENZENE", "TOLUENE", "PROPANE", "WATER"}, {}, {});
  // The flash block's equilibrium rows vanish at a start from the stream's flash, as differences of
  // fugacity terms up to 1e3 whose rounding over the step of 1e-6 reaches 1.3e-5 of an entry (the
  // twin agrees with differences of a step of 1e-4 to 1e-8 of it).
  d.base.rtol = 5e-5;
  d.file_of = flange_file;
  d.base.fixed = {"O*", "DPRES", "DENTH"};  // the rule per configuration: flange_set_up
  d.set_up = flange_set_up;
  d.words = {
      // A list without components is boxed by the reader's check; a repeat and an unknown component
      // are refused.
      word("LIST", {"", "1,2,3", "1", "1,2,3,4", "!1,1", "!1,9", "!LIST="}),
      word("FLTYPE", {"", "1", "-1", "2", "-2", "!0", "!3"}),
      // Phase codes the ORB stream can take: vapour, liquid, flashed to vapour-liquid or to two
      // liquids. Three phases, the single phase of -4 and codes that are no phase code are refused.
      word("PHASE", {"", "1", "-1", "0", "-2", "!3", "!-4", "!2", "!7"}),
      word("NFW", {"", "0", "4", "!2", "!9"}),
      // FLASH EFFICIENCY: none, Murphree (its variable), vapour (no variable of the flange's).
      word("EFFICIENCY", {"", "0", "1", "2", "!3"}),
      // Each flow's unit and factor are one choice: a factor alone must be a unit's (from lb/h and
      // ft3/h), one given with its unit that unit's.
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSFAC=1E-3", "MASSUNIT=KG/H MASSFAC=0.4535924",
                        "!MASSFAC=2.2046", "!MASSUNIT=LB/H MASSFAC=1E-3", "!NOSUCH", "!CFM", "!MASSFAC=-1"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "VOLFAC=1", "VOLUNIT=FT3/H VOLFAC=1", "!VOLFAC=0.5",
                       "!VOLUNIT=CFM VOLFAC=1", "!NOSUCH", "!LB/H"}),
      word("TITLE", {"", "Walked"}),
      // A report format other than FULL and NONE gives the shorter report.
      word("FORMAT", {"", "FULL", "NONE", "NOSUCH"}),
      // A reversed range is refused where the flash keeps a range (phase code 0), left alone where
      // the whole list distributes.
      word("DIST", {"", "1,3", "1,2", "3,1", "!0,3", "!1,9"}),
      word("LDC", {"", "20", "4", "!2", "!0"}),
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string list = w.value("LIST");
    if (list.empty() && !w.absent("LIST")) return "";  // the list not chosen yet
    const int nc = w.absent("LIST") ? 3 : list_length(list);
    if (!w.absent("LDC") && !w.value("LDC").empty() && w.number("LDC", 20) < nc) return "a list longer than LDC";
    // Each end of the range a place in the list (the order is the reader's check, below).
    const std::string dist = w.value("DIST");
    if (!dist.empty()) {
      const auto comma = dist.find(',');
      const int first = std::atoi(dist.c_str()),
                last = comma == std::string::npos ? nc : std::atoi(dist.c_str() + comma + 1);
      if (first < 1 || first > nc || last < 1 || last > nc) return "a distributing range beyond the list";
    }
    // With free water at phase code 0, water must be a distributing component (the reader's
    // property check): water is the fourth.
    if (w.has("PHASE=0") && w.has("NFW=4") && (w.has("DIST=1,3") || w.has("DIST=1,2")))
      return "free water outside the distributing range";
    if (w.has("PHASE=0") && w.has("DIST=3,1")) return "a distributing range whose first component follows its last";
    return "";
  };
  d.refusals = {
      {{"NFW=4", "LIST=1"}, "a free-water place beyond the list"},
      {{"NFW=4", "LIST=1,2,3"}, "a free-water place beyond the list"},
      {{"NFW=4", "LIST absent"}, "a free-water place beyond the default list"},
      {{"NFW=1", "LIST=4"}, "a free-water phase in a list of water alone"},
      {{"PHASE=0", "NFW=4", "LIST=1,2,3,4", "DIST=1,3"}, "free water outside the distributing range"},
      {{"PHASE=0", "DIST=3,1"}, "a distributing range whose first component follows its last"},
      // A component twice in the list beside a reversed distributing range: the reader's two boxes,
      // through both doors.
      {{"LIST=1,1,2", "PHASE=0", "DIST=3,1"}, "a component twice in the list"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Flange, flange_domains);
