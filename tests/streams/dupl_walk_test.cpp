// The stream duplicator's option words as data, walked two at a time (support/option_walk.h):
// benzene, toluene and propane into two outlets by default.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "streams/dupl_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// A configuration's word value as given ("" when not given), read without asking for it.
std::string dupl_given(const qrorb::kit::Options& o, const std::string& name) {
  for (const std::string& w : o.words())
    if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
  return "";
}

// The inlet held, and with MODE=2 the factor (each outlet's in the short form); scaled copies and
// the short form keep no balance of material or energy, so their rows are checked instead.
void dupl_set_up(qrorb::test::HarnessConfig& hc) {
  const qrorb::kit::Options& o = hc.config.options;
  const bool scaled = dupl_given(o, "MODE") == "2";
  const std::string short_form = dupl_given(o, "FLOWONLY");
  const bool flow_only = short_form == "YES" || short_form == "1";
  if (scaled && !flow_only) hc.fixed.push_back("SCALE");
  if (scaled && flow_only) {
    const int nout = dupl_given(o, "NOUT").empty() ? 2 : std::atoi(dupl_given(o, "NOUT").c_str());
    for (int i = 1; i <= nout; ++i) hc.fixed.push_back("OUT" + std::to_string(i) + ".SCALE");
  }
  if (scaled || flow_only)
    hc.no_balance = "scaled copies and the short form's single values carry no balance of material or energy";
}

FamilyDomains dupl_domains() {
  FamilyDomains d;
  d.base = qrorb::test::dupl_words("walk", {});
  d.base.config.type = "DUPL";
  d.base.fixed = {"IN*"};
  d.base.start_state = true;
  d.set_up = dupl_set_up;
  d.words = {
      word("NOUT", {"", "1", "3", "10", "+100", "!0", "!-1", "!101"}),
      word("COMPONENTS", {"", "CLASS=MIXED,CISOLID COMPONENTS=1,2,3;4", "COMPONENTS=1", "COMPONENTS=BENZENE,EBENZENE",
                          "!COMPONENTS=1,1", "!COMPONENTS=1,9", "!CLASS=MIXED,CISOLID"}),
      // The record's word takes any whole number: 2 scales, every other value copies.
      word("MODE", {"", "0", "2", "3", "-1"}),
      word("FLOWONLY", {"", "NO", "YES", "!2"}),
      word("VOLUNIT", {"", "CFM", "!NOSUCH", "!LB/H"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "!CFM"}),
      // A factor given alone names its unit: refused when no unit has it.
      word("MASSFAC", {"", "1", "0.001", "!2.2046"}),
      word("VOLFAC", {"", "1", "0.001", "!0.5"}),
      word("PHASE", {"", "1", "2", "!3"}),
  };
  d.refusals = {
      {{"MASSUNIT=KG/H", "MASSFAC=1"}, "a mass factor that is not its unit's"},
      {{"VOLUNIT=CFM", "VOLFAC=1"}, "a volume factor that is not its unit's"},
  };
  // A factor and a unit both given must agree (the base's MASSFAC is M lb/h's).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::pair<const char*, const char*> flows[] = {{"MASSFAC", "MASSUNIT"}, {"VOLFAC", "VOLUNIT"}};
    for (const auto& [fac, unit] : flows) {
      const std::string u = w.value(unit);
      if (u.empty() || (w.value(fac).empty() && (std::string(fac) == "VOLFAC" || w.absent(fac)))) continue;
      const double f = w.value(fac).empty() ? 1e-3 : w.number(fac, 0.0);
      const double want = u == "LB/H" ? 1.0 : u == "KG/H" ? 0.45359237 : u == "CFM" ? 1.0 / 60.0 : -1.0;
      if (want > 0.0 && std::fabs(f - want) > 1e-5 * want) return "a factor that is not its unit's";
    }
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamDuplicator, dupl_domains);
