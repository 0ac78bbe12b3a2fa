// The turbine's option words as data, walked two at a time (support/option_walk.h): steam alone by
// default, methane and ethane beside it or alone.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains turbine_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "TURB", "T1", {"WATER", "METHANE", "ETHANE"}, {}, {});
  d.words = {
      word("LIST", {"", "1", "1,2", "2,3", "1,2,3", "!1,1", "!1,9", "!LIST="}),
      word("PHASE", {"", "1", "-1", "0", "-2", "!3", "!2", "!-4", "!4", "!7"}),
      word("NFW", {"", "0", "1", "!2", "!9"}),
      word("GLAND", {"", "1", "0", "?2"}),
      word("DESIGNCOMP", {"", "1", "0", "?2"}),
      word("MULT", {"", "0", "1", "?2"}),
      word("PDIFF", {"", "0", "1", "?2"}),
      word("PRATIO", {"", "0", "1", "?2"}),
      word("EFFICIENCY", {"", "0", "1", "?2"}),
      word("COEF", {"", "0,0.055,0,0", "100,0.05,1e-6,1e-10", "!0,1", "!0,1,2,3,4"}),
      word("ENERGYFAC", {"", "0.393014", "1", "?0"}),
      word("MASSFAC", {"", "1", "0.4536", "?0"}),
      word("POWERUNIT", {"", "HP", "KW", "!NOSUCH", "!LB/H"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "!NOSUCH"}),
      word("SPEEDUNIT", {"", "RPM", "!NOSUCH"}),
      word("TITLE", {"", "Walked_turbine"}),
      word("FORMAT", {"", "FULL", "NONE", "?NOSUCH"}),
  };
  // WATER is the first component: a list without it there takes no free water (refused by name).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (w.has("NFW=1") && w.has("LIST=2,3")) return "NFW=1 where the list has no WATER first";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Turbine, turbine_domains);
