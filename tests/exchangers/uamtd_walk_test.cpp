// The UA exchanger walked (support/option_walk.h). Its configuration is its file: each
// configuration's statement words are written as the file (one statement a word, in a fixed order)
// before the instance reads it, and the one option word FT (what a host writes after reading) goes
// beside it. Every error box of the reader and of the kettle-bundle keywords has a refused value:
// a model type that is not UAMTD, a flow, method, orientation, source or area method it does not
// know, a bundle count outside 1 to 9, a keyword nobody knows and a file that is not there.
#include <map>
#include <string>
#include <vector>

#include "support/file_door.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::HarnessConfig;
using qrorb::test::word;

// The statement each word writes, in the order written.
const std::vector<std::pair<std::string, std::string>> kUamtdStatements = {
    {"TYPE", "MODEL TYPE"},
    {"FLOW", "FLOW"},
    {"LMTD", "LMTD METHOD"},
    {"HTMETHOD", "HEAT TRANSFER METHOD"},
    {"MAXAREA", "MAXIMUM AREA CALCULATION"},
    {"BUNDLES", "NUMBER OF BUNDLES"},
    {"AREACALC", "AREA CALCULATION RIGOROUS"},
    {"ORIENTATION", "BUNDLE ORIENTATION"},
    {"SOURCE", "HEAT TRANSFER SOURCE"},
    {"TITLE", "TITLE"},
    {"FORMAT", "REPORT FORMAT"},
};

bool uamtd_says(const qrorb::kit::Options& o, const std::string& w, const std::string& head) {
  return o.has(w) && o.text(w).rfind(head, 0) == 0;
}

// The configuration's file from its statement words, FT beside it; what a solve holds: the
// temperatures and U, with the kettle's bundles its total area, aeration, levels and span (the
// exchanger area is then the covered or uncovered one), or the radiant section's inputs.
void uamtd_set_up(HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  std::string text = "! The walk's configuration\n";
  for (const auto& [w, statement] : kUamtdStatements)
    if (o.has(w)) text += statement + " = " + o.text(w) + "\n";
  if (o.has("KEYWORD")) text += o.text("KEYWORD") + " KEYWORD = 1\n";
  // Without the file the folder holds another model's.
  const bool no_file = o.has("FILE");
  hc.config.folder = qrorb::test::write_configuration(no_file ? "OTHER" : hc.config.name, text);
  std::vector<std::string> host;
  if (o.has("FT")) host.push_back("FT=" + o.text("FT"));
  const bool ft = o.has("FT") && (o.text("FT") == "1" || o.text("FT") == "YES");
  const std::string method = o.has("HTMETHOD") ? o.text("HTMETHOD") : o.has("LMTD") ? o.text("LMTD") : "";
  const bool radiant = method.rfind("RADI", 0) == 0;
  const bool kettle = !radiant && (uamtd_says(o, "MAXAREA", "Y") || uamtd_says(o, "MAXAREA", "y"));
  if (radiant)
    hc.fixed = {"BRIDGEWALL*",     "PROCESS_IN*", "PROCESS_OUT*", "TUBE_WALL_FACTOR", "MALDISTRIBUTION",
                "EXCHANGE_FACTOR", "COLD_PLANE*", "CONVECTIVE_U", "TUBE_AREA"};
  else if (kettle)
    hc.fixed = {"HOT*", "COLD*", "U", "KB.AT", "KB.AERATION", "KB.L*", "KB.SPAN"};
  else
    hc.fixed = {"HOT*", "COLD*", "U", "AREA"};
  if (ft) hc.fixed.push_back(radiant ? "TUBE_WALL_OFFSET" : "FT");
  hc.config.options = qrorb::kit::Options::parse(host);
}

FamilyDomains uamtd_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"UAMTD", "WALK", "", qrorb::kit::Options::parse({})};
  d.base.no_balance = "temperatures only: no streams";
  d.base.start_state = true;
  d.set_up = uamtd_set_up;
  d.words = {
      // The one option word, a flag: YES or NO in any of its spellings; any other text the host
      // refuses by name.
      word("FT", {"", "0", "1", "YES", "no", "!2", "!MAYBE"}),
      word("TYPE", {"", "UAMTD", "!MIXER"}),
      word("FLOW", {"", "COUNTERCURRENT", "COCURRENT", "!PARALLEL"}),
      word("LMTD", {"", "RIGOROUS", "APPROXIMATE", "RADIANT", "!LINEAR"}),
      word("HTMETHOD", {"", "RIGOROUS", "APPROXIMATE", "RADIANT", "!LINEAR"}),
      // Any value whose first letter is not Y switches the block off, without an error.
      word("MAXAREA", {"", "YES", "yes", "NO", "MAYBE"}),
      // Nine bundles lay out 62 variables of the block: walked alone.
      word("BUNDLES", {"", "1", "2", "+9", "!0", "!10"}),
      word("AREACALC", {"", "RIGOROUS", "APPROXIMATE", "!EXACT"}),
      word("ORIENTATION", {"", "HORIZONTAL", "VERTICAL", "!DIAGONAL"}),
      word("SOURCE", {"", "COVERED", "UNCOVERED", "!PARTIAL"}),
      word("KEYWORD", {"", "!NOSUCH"}),
      word("FILE", {"", "!NONE"}),
      word("TITLE", {"", "Walked"}),
      // NONE writes no report; any other text the full one.
      word("FORMAT", {"", "FULL", "NONE", "BRIEF"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(UaExchanger, uamtd_domains);
