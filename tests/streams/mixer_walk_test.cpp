// The stream mixer's option words as data, walked two at a time (support/option_walk.h). Water is
// the third component, so the lists 1,2,3 carry it for the free-water words.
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

// The mixer's words as its configuration file: the statements of the words the file states, the
// host's words beside it. A value no statement can state (a phase code without a phase keyword, a
// factor without its unit) leaves no file; a value outside what the words take is written as the
// statement the reader refuses.
std::optional<WordsAsFile> mixer_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = MIXER\n";
  const std::string nin = o.has("NIN") ? o.text("NIN") : "2";
  t += "INLET STREAMS = " + nin + "\n";
  std::vector<std::vector<std::string>> rows;
  if (o.has("LISTS")) {
    for (const auto& row : o.rows("LISTS")) rows.push_back(row);
  } else {
    rows.assign(static_cast<std::size_t>(std::max(0, std::atoi(nin.c_str())) + 1), {"1", "2", "3"});
  }
  for (std::size_t j = 0; j < rows.size(); ++j) {
    const auto names = qrorb::test::component_names(rows[j]);
    if (!names) return std::nullopt;
    if (names->empty()) continue;
    t += qrorb::test::list_statement(j + 1 == rows.size() ? "OUTLET STREAM COMPONENTS"
                                                          : "STREAM " + std::to_string(j + 1) + " COMPONENTS",
                                     *names);
  }
  const std::string phase = o.has("PHASE") ? o.text("PHASE") : "1";
  const std::map<std::string, std::string> phases = {{"1", "VAPOR"}, {"-1", "LIQUID"}, {"0", "MIXED"}, {"-2", "LIQUID-LIQUID"}};
  if (phases.count(phase) == 0) return std::nullopt;
  t += "OUTLET PHASE = " + phases.at(phase) + "\n";
  if (o.has("NFW") && o.text("NFW") != "0") t += "FREE WATER PHASE = YES\n";
  if (o.has("HBAL")) t += std::string("ENTHALPY BALANCE = ") + (o.text("HBAL") == "1" ? "GAIN" : o.text("HBAL") == "-1" ? "LOSS" : "NONE") + "\n";
  if (o.has("HEATIN")) t += "INLET HEAT STREAMS = " + o.text("HEATIN") + "\n";
  if (o.has("HEATOUT")) t += "OUTLET HEAT STREAMS = " + o.text("HEATOUT") + "\n";
  if (o.has("STDVOL")) t += std::string("INCLUDE STANDARD VOLUME = ") + (o.text("STDVOL") == "1" ? "YES" : o.text("STDVOL") == "0" ? "NO" : "MAYBE") + "\n";
  if (o.has("MASSFAC") || o.has("VOLFAC") || o.has("DUTYFAC")) return std::nullopt;
  if (o.has("MASSUNIT")) t += "MASS FLOW UNITS = " + o.text("MASSUNIT") + "\n";
  if (o.has("VOLUNIT")) t += "VOLUME FLOW UNITS = " + o.text("VOLUNIT") + "\n";
  if (o.has("DIST")) {
    const auto d = o.texts("DIST");
    const std::vector<std::string> outlet = rows.empty() ? std::vector<std::string>{} : rows.back();
    auto at = [&](const std::string& k) -> std::optional<std::string> {
      const int i = std::atoi(k.c_str());
      if (i < 1 || i > static_cast<int>(outlet.size())) return std::nullopt;
      const auto n = qrorb::test::component_names({outlet[static_cast<std::size_t>(i - 1)]});
      return n && !n->empty() ? std::optional<std::string>(n->front()) : std::nullopt;
    };
    const auto first = at(d.front());
    const auto last = d.size() > 1 ? at(d[1]) : at(std::to_string(outlet.size()));
    if (!first || !last) return std::nullopt;
    t += "FIRST DISTRIBUTING COMPONENT = " + *first + "\nLAST DISTRIBUTING COMPONENT = " + *last + "\n";
  }
  if (o.has("TITLE")) t += "TITLE = " + o.text("TITLE") + "\n";
  if (o.has("FORMAT")) t += "REPORT FORMAT = " + o.text("FORMAT") + "\n";
  if (o.has("KVL")) t += "KVAL OUTPUT FILE = " + o.text("KVL") + "\n";
  if (o.has("TRACE")) {
    if (o.text("TRACE") != "0") return std::nullopt;
    t += "KAV TRACE LEVEL = NONE\n";
  }
  for (const std::string& w : o.words()) {
    const std::string name = w.substr(0, w.find('='));
    for (const char* host : {"CLASS", "LISTS2", "SOLID", "COMPACT", "LDC", "MAXIN", "EXTENDED", "EQUALP", "SMOOTHING"})
      if (name == host) f.host_words.push_back(w);
  }
  return f;
}

FamilyDomains mixer_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "MIXER", "MIX1", {"BENZENE", "TOLUENE", "WATER", "PROPANE", "EBENZENE"},
                                    {"LISTS=1,2,3;2,1;1,2,3"}, {});
  // Differences of the enthalpy and volume rows at the walk's one generic state carry roundoff of
  // up to 2e-5 of an entry (a smaller step makes it larger).
  d.base.rtol = 1e-4;
  d.base.atol = 1e-7;
  d.base.fixed = {"IN*", "!IN1.DP", "Q_DUTY"};
  d.file_of = mixer_file;
  d.words = {
      // Inlets with their lists (NIN + 1 rows: the inlets, then the outlet).
      word("NIN", {"", "NIN=0 LISTS=1,2,3", "NIN=1 LISTS=1,2,3;1,2,3", "NIN=3 LISTS=1,2,3;2,1;1,2,3;1,2,3",
                   "NIN=10 LISTS=1;2;3;4;5;1,2;2,3;3,4;4,5;1,5;1,2,3,4,5", "LISTS=1;1;1",
                   "LISTS=5,4,3,2,1;1;1,2,3,4,5", "!LISTS=1,2,2;1,2,3;1,2,3", "!LISTS=1,2,3;2,9,1;1,2,3",
                   "!LISTS=1,2,3;2,4,1;1,2,3", "!NIN=3",
                   "?NIN=-1", "?NIN=11 LISTS=1;1;1;1;1;1;1;1;1;1;1;1"}),
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "-3", "-4", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "3", "!2", "!9"}),
      word("DIST", {"", "1,3", "1,2", "2,3", "1", "!0,3", "!1,9", "!3,1"}),
      word("CLASS", {"", "MIXED", "CLASS=MIXED,CISOLID LISTS2=4,5;;5,4", "MIXED,CISOLID", "!ABCDEFGHIJ"}),
      word("SOLID", {"", "1", "1,2", "!9"}),
      word("EXTENDED", {"", "0", "1", "?2"}),
      word("HEATIN", {"", "0", "1", "2", "?-1"}),
      word("HEATOUT", {"", "0", "1", "?-1"}),
      word("EQUALP", {"", "0", "1", "?2"}),
      word("STDVOL", {"", "0", "1", "?9"}),
      word("SMOOTHING", {"", "0", "0.5", "1e-6", "?-1"}),
      word("HBAL", {"", "-1", "1", "?0"}),
      word("MASSFAC", {"", "1", "2.2046"}),
      word("VOLFAC", {"", "1", "0.5"}),
      word("DUTYFAC", {"", "1e-6", "1"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "?NOSUCH", "!CFM"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "?NOSUCH", "!LB/H"}),
      word("COMPACT", {"", "0", "1", "?2"}),
      word("LDC", {"", "20", "5", "!2"}),
      word("MAXIN", {"", "10", "12", "?0"}),
      word("TITLE", {"", "Walked_mixer"}),
      word("FORMAT", {"", "FULL", "?NOSUCH"}),
      word("KVL", {"", "kvalues"}),
      word("TRACE", {"", "0", "1"}),
  };
  d.refusals = {
      {{"PHASE=0", "NFW=3", "DIST=1,2"}, "free water outside the distributing range"},
      {{"LISTS=1;1;1", "NFW=3"}, "a free-water index beyond the outlet's one component"},
      {{"LISTS=1;1;1", "SOLID=1,2"}, "a solid the outlet does not list"},
      {{"NIN=1", "LISTS=1,2,3;1,2,3", "CLASS=MIXED,CISOLID", "LISTS2=4,5;;5,4"},
       "an inlet's second substream with components the outlet's lacks"},
  };
  // The distributing range is the outlet's, whose list is the row of LISTS after the inlets'.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string lists = w.value("LISTS");
    if (lists.empty() && !w.absent("NIN")) return "";  // the inlets' word not chosen yet
    int nc = 3;  // the base's outlet
    if (!lists.empty()) {
      std::vector<std::string> rows(1);
      for (char ch : lists) {
        if (ch == ';')
          rows.emplace_back();
        else
          rows.back().push_back(ch);
      }
      const auto outlet = static_cast<std::size_t>(w.number("NIN", 2));
      const std::string row = outlet < rows.size() ? rows[outlet] : "";
      nc = row.empty() ? 0 : 1 + static_cast<int>(std::count(row.begin(), row.end(), ','));
    }
    // LISTS2's rows are the base's two inlets and the outlet: with another inlet count the outlet's
    // row is another, and an inlet's components would leave the balances.
    if (w.has("LISTS2=4,5;;5,4") && (w.has("NIN=1") || w.has("NIN=3") || w.has("NIN=10")))
      return "an inlet's second substream with components the outlet's lacks";
    const std::string beyond = qrorb::test::distributing_range_refusal(w, nc);
    if (!beyond.empty()) return beyond;
    // Free water outside the range, where the range stands: with free water only the vapour-liquid
    // code 0 keeps a narrowed range; every other code distributes the whole list.
    return w.has("PHASE=0") && w.has("NFW=3") && w.has("DIST=1,2") ? "free water outside the distributing range" : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamMixer, mixer_domains);
