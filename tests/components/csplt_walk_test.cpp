// The component splitter's option words as data, walked two at a time (support/option_walk.h):
// propane, n-butane, n-pentane, n-hexane and water; by default the inlet A, B, C into A, B and
// B, C. The words given per outlet come with the lists of their outlet count (as one value). Each
// configuration is also written as the splitter's configuration file (its statements, the host's
// words beside it) and the two doors must agree.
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

// LISTS of the inlet A, B, C and n outlets A, B.
std::string csplt_outlets(int n) {
  std::string lists = "1,2,3";
  for (int k = 0; k < n; ++k) lists += ";1,2";
  return lists;
}

// The splitter's words as its configuration file, from its keyword table: the inlet's list, the
// outlet count, each outlet's list and phase (the words' default, vapour, stated), free water, the
// units, the model's distributing components, the heat-stream counts and the report format. The
// host's per-outlet variables, GEN_OPT word 29 (no statement sets it), equal temperatures and
// inlet phase stay words. A phase code no phase
// keyword names, a second substream, a factor without its unit and free water on some outlets with
// water but not others leave no file.
std::optional<WordsAsFile> csplt_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = CSPLIT\n";
  std::vector<std::vector<std::string>> rows;
  if (o.has("LISTS"))
    for (const auto& row : o.rows("LISTS")) rows.push_back(row);
  else
    rows = {{"1", "2", "3"}, {"1", "2"}, {"2", "3"}};
  std::vector<std::vector<std::string>> names;
  for (const auto& row : rows) {
    const auto n = qrorb::test::component_names(row);
    if (!n) return std::nullopt;
    names.push_back(*n);
  }
  const std::size_t nout = names.size() - 1;
  if (!names.front().empty()) t += qrorb::test::list_statement("INLET STREAM COMPONENTS", names.front());
  t += "OUTLET STREAMS = " + std::to_string(nout) + "\n";
  for (std::size_t j = 1; j <= nout; ++j)
    if (!names[j].empty())
      t += qrorb::test::list_statement("OUTLET STREAM " + std::to_string(j) + " COMPONENTS", names[j]);
  // Phases: the last given repeats over the outlets after it, and one given beyond the outlets is
  // stated for its outlet number; the words' default is vapour.
  std::vector<std::string> phases = o.has("PHASE") ? o.texts("PHASE") : std::vector<std::string>(nout, "1");
  phases.resize(std::max(nout, phases.size()), phases.empty() ? "1" : phases.back());
  const std::map<std::string, std::string> keywords = {
      {"1", "VAPOR"}, {"-1", "LIQUID"}, {"0", "MIXED"}, {"-2", "LIQUID-LIQUID"}};
  for (std::size_t j = 1; j <= phases.size(); ++j) {
    const std::string& p = phases[j - 1];
    if (p == "3" || p == "-3" || p == "-4") return std::nullopt;
    t += "OUTLET STREAM " + std::to_string(j) + " PHASE = " + (keywords.count(p) != 0 ? keywords.at(p) : "PHASE" + p) +
         "\n";
  }
  // Free water: each outlet with water at its place, the others without (what the switch gives).
  if (o.has("NFW")) {
    std::vector<std::string> fw = o.texts("NFW");
    fw.resize(nout, fw.empty() ? "0" : fw.back());
    bool any = false;
    for (std::size_t j = 1; j <= nout; ++j) {
      const auto at = std::find(names[j].begin(), names[j].end(), "WATER");
      const std::string place = at == names[j].end() ? "0" : std::to_string(at - names[j].begin() + 1);
      if (fw[j - 1] != "0" && fw[j - 1] != place) return std::nullopt;  // not water's place
      any = any || fw[j - 1] != "0";
    }
    for (std::size_t j = 1; j <= nout && any; ++j) {
      const auto at = std::find(names[j].begin(), names[j].end(), "WATER");
      if (at != names[j].end() && fw[j - 1] == "0") return std::nullopt;
    }
    if (any) t += "FREE WATER PHASE = YES\n";
  }
  if (o.has("MASSFAC") || o.has("VOLFAC") || o.has("DUTYFAC")) return std::nullopt;
  if (o.has("MASSUNIT")) t += "MASS FLOW UNITS = " + o.text("MASSUNIT") + "\n";
  if (o.has("VOLUNIT")) t += "VOLUME FLOW UNITS = " + o.text("VOLUNIT") + "\n";
  if (o.has("CLASS")) {
    if (o.texts("CLASS") != std::vector<std::string>{"MIXED"}) return std::nullopt;
  }
  if (o.has("LISTS2")) return std::nullopt;
  if (o.has("DIST")) {
    const auto range = qrorb::test::distributing_range_statements(o.texts("DIST"), names.front());
    if (!range) return std::nullopt;
    t += *range;
  }
  // The heat-stream counts are common statements of every file (GEN_OPT words 10 and 11).
  if (o.has("HEATIN")) t += "INLET HEAT STREAMS = " + o.text("HEATIN") + "\n";
  if (o.has("HEATOUT")) t += "OUTLET HEAT STREAMS = " + o.text("HEATOUT") + "\n";
  if (o.has("FORMAT")) t += "REPORT FORMAT = " + o.text("FORMAT") + "\n";
  for (const std::string& w : o.words()) {
    const std::string name = w.substr(0, w.find('='));
    for (const char* host : {"CFBASIS", "MFFLAG", "SVCODE", "HEAT", "SAMET", "INPHASE"})
      if (name == host) f.host_words.push_back(w);
  }
  return f;
}

// A table's rows ("1,2;3").
std::vector<std::vector<std::string>> rows_of(const std::string& table) {
  std::vector<std::vector<std::string>> rows(1);
  std::string item;
  for (char c : table + ";") {
    if (c == ',' || c == ';') {
      if (!item.empty()) rows.back().push_back(item);
      item.clear();
      if (c == ';') rows.emplace_back();
    } else {
      item.push_back(c);
    }
  }
  rows.pop_back();
  return rows;
}

FamilyDomains csplt_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CSPLT", "CS1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE", "WATER"},
                                    {"LISTS=1,2,3;1,2;2,3"}, {});
  // The enthalpy rows subtract property results from generic values near 1: central differences
  // lose about 1e-5 of the unit derivative to cancellation. With a second substream beside a
  // flashed or two-liquid outlet the loss reaches 7e-6.
  d.base.rtol = 1e-5;
  d.base.atol = 1e-5;
  // Solved from the start a host makes from the inlet alone (its outlets and flash blocks from it).
  d.base.inlet_start = true;
  d.file_of = csplt_file;
  d.words = {
      // Outlets: shared components, a shared component in three outlets, one outlet, each component
      // alone, an outlet without a list (the inlet's), water. Refused: an outlet component the inlet
      // lacks, no inlet list, a component twice in a list, more outlets than the tables hold, no
      // outlet.
      word("LISTS", {"1,2,3;1,2;2,3", "1,2,3,4;1,2;2,3,4;3,4", "1,2,3;3,1,2", "1,2,3;1;2;3", "1,2,3;;2,3",
                     "1,2,5;1,5;2,5", "!1,2,3;1,2;2,4", "!;1,2;2,3", "!1,2,2;1,2;2", "!1,2,3;1,2,1;3",
                     "!" + csplt_outlets(51), "!1,2,3"}),
      // Refused: codes no phase has, and a phase for an outlet beyond the outlet count.
      word("PHASE", {"", "1,1", "-1,-1", "-4,1", "1,0", "-2,3", "-3", "!2,1", "!7", "!1,4", "!1,1,1,1,1"}),
      // Free water: water's place in each outlet that lists it.
      word("NFW", {"", "0,0", "2,2", "!1,0"}),
      word("CLASS", {"", "MIXED", "CLASS=MIXED,CISOLID LISTS2=4,1;4;4,1", "!MIXED,CISOLID,CISOLID",
                     "!CLASS=MIXED,CISOLID LISTS2=4,1;4;3"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSUNIT=KG/H MASSFAC=0.4535924", "!MASSFAC=0.5",
                        "!MASSUNIT=LB/H MASSFAC=1E-3", "!NOSUCH", "!CFM"}),
      word("VOLUNIT", {"", "CFM", "VOLFAC=1", "!VOLFAC=0.01", "!NOSUCH", "!LB/H"}),
      word("DUTYFAC", {"", "0.001", "2", "!0"}),
      word("DIST", {"", "1,3", "2,3", "!0,3"}),
      word("HEAT", {"", "0", "1", "!2"}),
      word("HEATIN", {"", "0", "2", "!-1"}),
      word("HEATOUT", {"", "0", "1", "!2"}),
      word("SAMET", {"", "0", "1", "!2"}),
      word("CFBASIS", {"", "CFBASIS=0,1,5;5,2,1 MFFLAG=1,1,0;0,0,1 SVCODE=2,3"}),
      word("INPHASE", {"", "1", "2", "!3"}),
      // Any text: NONE no report, FULL every table, any other the flows alone.
      word("FORMAT", {"", "FULL", "NONE", "BRIEF"}),
  };
  // The words of a row per stream or per outlet (LISTS2, CFBASIS and MFFLAG) take no more rows
  // than LISTS gives: refused by name; PHASE no more values than outlets: the reader's box.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string lists = w.value("LISTS");
    if (lists.empty() && !w.absent("LISTS")) return "";
    const auto rows = rows_of(lists.empty() ? "1,2,3;1,2;2,3" : lists);
    const std::size_t streams = rows.size();
    const std::string lists2 = w.value("LISTS2"), cf = w.value("CFBASIS");
    if (!lists2.empty() && rows_of(lists2).size() != streams) return "LISTS2: one row per stream";
    if (!cf.empty() && rows_of(cf).size() > streams - 1) return "CFBASIS, MFFLAG: one row per outlet";
    // The file's OUTLET STREAM n PHASE above OUTLET STREAMS: the reader's phase-beyond-count box.
    const std::string phase = w.value("PHASE");
    if (!phase.empty() && rows_of(phase).front().size() > streams - 1)
      return "a phase for an outlet beyond the outlet count";
    // Free water at a place that is not water's.
    const std::string nfw = w.value("NFW");
    if (!nfw.empty() && nfw != "0,0" && nfw != "2,2") return "a free-water place that is not water's";
    if (nfw == "2,2" && lists != "1,2,5;1,5;2,5") return "a free-water place that is not water's";
    return "";
  };
  d.refusals = {
      {{"LISTS=1,2,3;3,1,2", "CFBASIS=0,1,5;5,2,1"}, "CFBASIS, MFFLAG: one row per outlet"},
      {{"LISTS=1,2,3;3,1,2", "LISTS2=4,1;4;4,1"}, "LISTS2: one row per stream"},
      {{"LISTS=1,2,3,4;1,2;2,3,4;3,4", "LISTS2=4,1;4;4,1"}, "LISTS2: one row per stream"},
      {{"NFW=2,2"}, "a free-water place that is not water's"},
      {{"LISTS=1,2,3;3,1,2", "PHASE=1,1"}, "a phase for an outlet beyond the outlet count"},
      // A heat-stream count refused beside a component twice in a list: refused by name from the
      // words, boxed beside the repeat by the file.
      {{"LISTS=1,2,2;1,2;2", "HEATIN=-1"}, "a component twice in a list"},
      {{"LISTS=1,2,2;1,2;2", "HEATOUT=2"}, "a component twice in a list"},
      // A repeat beside phases beyond the outlet count: each boxed, through both doors.
      {{"LISTS=1,2,2;1,2;2", "PHASE=1,1,1,1,1"}, "a component twice in a list"},
  };
  // Held: the inlet, each outlet's temperature difference (the first's alone with equal
  // temperatures) and pressure drop, each shared component's fractions but one, and the inlet heat
  // streams the heat rows leave free.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const qrorb::kit::Options& o = hc.config.options;
    const auto number = [&](const char* name) { return o.has(name) ? std::atoi(o.text(name).c_str()) : 0; };
    std::vector<std::vector<std::string>> rows;
    if (o.has("LISTS"))
      for (const auto& row : o.rows("LISTS")) {
        rows.emplace_back();
        for (const std::string& item : row)
          if (!item.empty()) rows.back().push_back(item);
      }
    else
      rows = {{"1", "2", "3"}, {"1", "2"}, {"2", "3"}};
    for (std::size_t j = 1; j < rows.size(); ++j)
      if (rows[j].empty()) rows[j] = rows[0];
    hc.fixed = {"IN*"};
    for (std::size_t j = 1; j < rows.size(); ++j) {
      const std::string o = "OUT" + std::to_string(j);
      if (j == 1 || number("SAMET") != 1) hc.fixed.push_back(o + ".DT");
      hc.fixed.push_back(o + ".DP");
    }
    // Each substream's shared components: a second substream's split labels carry "/2".
    const auto shared = [&](const std::vector<std::vector<std::string>>& table, const std::string& suffix) {
      if (table.empty()) return;
      for (const std::string& c : table[0]) {
        std::vector<std::size_t> outlets;
        for (std::size_t j = 1; j < table.size(); ++j)
          if (std::find(table[j].begin(), table[j].end(), c) != table[j].end()) outlets.push_back(j);
        for (std::size_t k = 0; k + 1 < outlets.size(); ++k)
          hc.fixed.push_back("OUT" + std::to_string(outlets[k]) + ".SPLIT(" +
                             hc.components[static_cast<std::size_t>(std::stoll(c) - 1)] + suffix + ")");
      }
    };
    shared(rows, "");
    if (o.has("LISTS2")) shared(o.rows("LISTS2"), "/2");
    if (number("HEAT") == 1 && number("HEATIN") > 0) hc.fixed.push_back(number("HEATOUT") > 0 ? "Q_IN*" : "Q_IN1");
    // A flashed outlet (a code with a phase split, or free water) held at the inlet's temperature and
    // pressure.
    std::vector<std::string> phases = o.has("PHASE") ? o.texts("PHASE") : std::vector<std::string>{"1"};
    bool flashed = false;
    if (o.has("NFW"))
      for (const std::string& v : o.texts("NFW")) flashed = flashed || v != "0";
    for (const std::string& p : phases) flashed = flashed || p == "0" || p == "-2" || p == "3";
    if (flashed)
      hc.no_held_solve =
          "each flashed outlet is held at the inlet's temperature and pressure, where its own components need not "
          "split: the outlets' lists differ from the inlet's (and their light hydrocarbons form no second liquid), "
          "and a flash held at a state of one phase meets its rows only with phases alike";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ComponentSplitter, csplt_domains);
