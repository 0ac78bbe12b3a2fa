// The stream header's option words as data, walked two at a time (support/option_walk.h): two
// inlet material streams and one outlet of benzene, toluene and propane.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;
using qrorb::test::WordsAsFile;

// The header's words as its configuration file: each side's material streams with one STREAM n
// COMPONENTS statement per row (none for an empty row, which the reader then boxes), its
// information stream counts and the SELVA stream type; the tables' capacities stay the host's
// words. A component no name can state leaves no file.
std::optional<WordsAsFile> svhdr_file(const qrorb::kit::Options& o) {
  WordsAsFile f;
  std::string& t = f.text;
  t += "MODEL TYPE = SVHDR\n";
  if (o.has("STYPE")) {
    const std::string s = o.text("STYPE");
    t += "SELVA STREAM TYPE = " + std::string(s == "1" ? "FLOW" : s == "-1" ? "FRACTION" : "NEITHER") + "\n";
  }
  for (const auto& [word, side] : {std::pair{"IN", "INLET"}, std::pair{"OUT", "OUTLET"}}) {
    if (!o.has(word)) continue;
    const auto& rows = o.rows(word);
    t += std::string(side) + " MATERIAL STREAMS = " + std::to_string(rows.size()) + "\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto names = qrorb::test::component_names(rows[i]);
      if (!names) return std::nullopt;
      if (!names->empty())
        t += qrorb::test::list_statement(std::string(side) + " STREAM " + std::to_string(i + 1) + " COMPONENTS",
                                         *names);
    }
  }
  if (o.has("INFOIN")) t += "INLET INFORMATION STREAMS = " + o.text("INFOIN") + "\n";
  if (o.has("INFOOUT")) t += "OUTLET INFORMATION STREAMS = " + o.text("INFOOUT") + "\n";
  for (const char* host : {"MAXSTR", "LDC"})
    if (o.has(host)) f.host_words.push_back(std::string(host) + "=" + o.text(host));
  return f;
}

FamilyDomains svhdr_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "SVHDR", "HDR1", {"BENZENE", "TOLUENE", "PROPANE"},
                                    {"IN=1,2,3;2,1", "OUT=1,2,3"}, {});
  // Every stream variable held: the header's one row fixes its last variable, from the instance's
  // start (every value 0).
  d.base.fixed = {"*", "!UNITY"};
  d.base.start_state = true;
  d.base.no_balance = "the header conserves nothing: its one row holds its last variable at 1";
  d.file_of = svhdr_file;
  d.words = {
      // A material stream without components and a component given twice in a list are boxed by
      // the reader's checks ("have not been specified", "specified more than once"); an unknown
      // component is refused.
      word("IN", {"", "1", "3,1;1,2,3;2", "BENZENE,TOLUENE", "!1,1", "!1,9", "!1;;2"}),
      word("OUT", {"", "1", "1,2,3;2", "!2,2", "!9", "!;1"}),
      // Counts of information streams: none below 0, none beyond the MAXSTR entries of the tables
      // that hold their names and kinds.
      word("INFOIN", {"", "0", "1", "3", "!-1", "!11"}),
      word("INFOOUT", {"", "0", "2", "!-2", "!11"}),
      word("STYPE", {"", "1", "-1", "!0", "!2"}),
      word("MAXSTR", {"", "10", "3", "1", "!0"}),
      word("LDC", {"", "20", "3", "2", "!0"}),
  };
  // A header with no stream at all: no material stream on either side and no information stream.
  d.refusals = {{{"IN absent", "OUT absent", "INFOIN absent", "INFOOUT absent"}, "a header without streams"},
                // A repeat beside an outlet without components: each boxed, through both doors.
                {{"IN=1,1", "OUT=;1"}, "a component twice in a list"}};
  // The tables' room: MAXSTR streams a side, LDC components a stream; and at least one stream.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const double maxstr = w.number("MAXSTR", 10), ldc = w.number("LDC", 20);
    for (const char* side : {"IN", "OUT"}) {
      const std::string rows = w.value(side);
      std::size_t count = rows.empty() ? 0 : 1, longest = 0, items = rows.empty() ? 0 : 1;
      for (char ch : rows) {
        if (ch == ';') longest = std::max(longest, items), items = 1, ++count;
        if (ch == ',') ++items;
      }
      longest = std::max(longest, items);
      if (static_cast<double>(count) > maxstr) return "more material streams than MAXSTR";
      if (static_cast<double>(longest) > ldc) return "a list longer than LDC";
    }
    if (w.number("INFOIN", 0) > maxstr || w.number("INFOOUT", 0) > maxstr)
      return "more information streams than MAXSTR";
    auto none = [&](const std::string& name) { return w.absent(name) || w.has(name + "=0"); };
    if (w.absent("IN") && w.absent("OUT") && none("INFOIN") && none("INFOOUT")) return "a header without streams";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamHeader, svhdr_domains);
