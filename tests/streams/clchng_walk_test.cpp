// The stream-class change's option words as data, walked two at a time (support/option_walk.h):
// an inlet of benzene, toluene and propane into an outlet of the same by default (1 BENZENE, 2
// TOLUENE, 3 PROPANE, 4 EBENZENE, 5 WATER). A class comes with its substreams' components.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "streams/clchng_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// A configuration's word value as given ("" when not given), read without asking for it.
std::string clchng_given(const qrorb::kit::Options& o, const std::string& name) {
  for (const std::string& w : o.words())
    if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
  return "";
}

// The items of a text split at a separator.
std::vector<std::string> split_at(const std::string& text, char sep) {
  std::vector<std::string> out(1);
  for (char ch : text) {
    if (ch == sep)
      out.emplace_back();
    else
      out.back().push_back(ch);
  }
  return out;
}

// A component by its identifier, whether given as one or by name.
std::string as_id(const std::string& item) {
  const std::vector<std::string> names = {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"};
  const auto it = std::find(names.begin(), names.end(), item);
  return it == names.end() ? item : std::to_string(it - names.begin() + 1);
}

// Material and energy pass only between substreams of one name and components of one identifier:
// a configuration whose inlet substreams each have a namesake listing each of their components
// once keeps its balances; the others (and the short form) have their rows checked instead.
void clchng_set_up(qrorb::test::HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  const std::string flow_only = clchng_given(o, "FLOWONLY");
  if (!flow_only.empty() && flow_only != "0") {
    hc.no_balance = "the short form's two values carry no balance of material or energy";
    return;
  }
  auto classes = [&](const char* cls, const char* rows) {
    const std::string c = clchng_given(o, cls), r = clchng_given(o, rows);
    return std::pair{split_at(c.empty() ? "MIXED" : c, ','), split_at(r.empty() ? "1,2,3" : r, ';')};
  };
  const auto [in_names, in_rows] = classes("INCLASS", "INCOMPONENTS");
  const auto [out_names, out_rows] = classes("OUTCLASS", "OUTCOMPONENTS");
  for (std::size_t i = 0; i < in_names.size() && i < in_rows.size(); ++i) {
    const auto j = std::find(out_names.begin(), out_names.end(), in_names[i]);
    bool kept = j != out_names.end() && static_cast<std::size_t>(j - out_names.begin()) < out_rows.size();
    if (kept) {
      std::vector<std::string> listed;
      for (const auto& item : split_at(out_rows[static_cast<std::size_t>(j - out_names.begin())], ','))
        listed.push_back(as_id(item));
      for (const auto& item : split_at(in_rows[i], ','))
        kept = kept && std::count(listed.begin(), listed.end(), as_id(item)) == 1;
    }
    if (!kept) {
      hc.no_balance = "the change drops an inlet substream or component the outlet class lacks (or counts a "
                      "component twice): no balance holds between them";
      return;
    }
  }
}

FamilyDomains clchng_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CLCHNG", "CLC1", {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"},
                                    {}, {});
  d.base.fixed = {"IN*"};
  d.base.start_state = true;
  d.set_up = clchng_set_up;
  d.words = {
      word("INCLASS", {"", "INCLASS=MIXED,CISOLID INCOMPONENTS=1,2,3;4",
                       "INCLASS=MIXED,CISOLID INCOMPONENTS=1,2,3;4,5", "INCLASS=CISOLID INCOMPONENTS=1,2",
                       "INCOMPONENTS=1,2,1", "INCOMPONENTS=BENZENE", "!INCOMPONENTS=1,9", "!INCLASS=MIXED,CISOLID"}),
      word("OUTCLASS", {"", "OUTCLASS=MIXED,NEWSS OUTCOMPONENTS=3,1,2;1,2", "OUTCOMPONENTS=2,1,4",
                        "OUTCLASS=CISOLID,MIXED OUTCOMPONENTS=4;2,1", "!OUTCOMPONENTS=1,9", "!OUTCLASS=MIXED,NEWSS"}),
      // The phase codes; 2, 4 and 7 are none.
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "-4", "-3", "!2", "!4", "!7"}),
      // The record's words take any whole number: other than 0 the short form, SIGN equal to it the
      // difference row.
      word("FLOWONLY", {"", "0", "1", "FLOWONLY=2 SIGN=1", "3"}),
  };
  // An outlet "MIXED" substream the inlet class lacks takes its enthalpy and molar volume from a
  // property call as one phase: the instance refuses a code of two phases for it.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (!w.has("INCLASS=CISOLID") || w.value("PHASE").empty() || w.has("PHASE=1") || w.has("PHASE=-1") ||
        w.has("PHASE=-4"))
      return "";
    const std::string out = w.value("OUTCLASS");
    const bool chosen = w.absent("OUTCLASS") || !out.empty() || !w.value("OUTCOMPONENTS").empty();
    return chosen && (out.empty() || out.find("MIXED") != std::string::npos)
               ? "an outlet MIXED substream without a namesake, in two phases"
               : "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamClassChange, clchng_domains);
