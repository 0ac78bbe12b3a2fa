// The component splitter's option words as data, walked two at a time (support/option_walk.h):
// propane, n-butane, n-pentane and n-hexane; by default the inlet A, B, C into A, B and B, C. The
// words given per outlet come with the lists of their outlet count (as one value).
#include <algorithm>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// LISTS of the inlet A, B, C and n outlets A, B.
std::string csplt_outlets(int n) {
  std::string lists = "1,2,3";
  for (int k = 0; k < n; ++k) lists += ";1,2";
  return lists;
}

FamilyDomains csplt_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CSPLT", "CS1", {"PROPANE", "NBUTANE", "NPENTANE", "NHEXANE"},
                                    {"LISTS=1,2,3;1,2;2,3"}, {});
  // The enthalpy rows subtract property results of order 1e4 from generic values near 1: central
  // differences lose about 1e-5 of the unit derivative to cancellation.
  // With a second substream beside a flashed or two-liquid outlet the loss reaches 7e-6.
  d.base.rtol = 1e-5;
  d.base.atol = 1e-5;
  d.words = {
      word("LISTS", {"1,2,3;1,2;2,3", "1,2,3,4;1,2;2,3,4;3,4", "1,2,3;3,1,2", "1,2,3;1;2;3", "!1,2,3;1,2;2,4",
                     "!" + csplt_outlets(51)}),
      word("PHASE", {"", "1,1", "-1,-1", "-4,1", "1,0", "-2,3", "!2,1", "!7", "!1,4"}),
      word("NFW", {"", "0,0", "!1,0"}),
      word("CLASS", {"", "MIXED", "CLASS=MIXED,CISOLID LISTS2=4,1;4;4,1", "!MIXED,CISOLID,CISOLID",
                     "!CLASS=MIXED,CISOLID LISTS2=4,1;4;3"}),
      word("VOLUNIT", {"", "CFM", "!NOSUCH"}),
      word("MASSFAC", {"", "0.001"}),
      word("VOLFAC", {"", "0.01"}),
      word("DUTYFAC", {"", "2"}),
      word("DIST", {"", "1,3", "2,3"}),
      word("HEAT", {"", "0", "1"}),
      word("HEATIN", {"", "0", "2"}),
      word("HEATOUT", {"", "0", "1"}),
      word("SAMET", {"", "0", "1"}),
      word("CFBASIS", {"", "CFBASIS=0,1,5;5,2,1 MFFLAG=1,1,0;0,0,1 SVCODE=2,3"}),
      word("INPHASE", {"", "1", "2"}),
      word("FORMAT", {"", "FULL", "NONE"}),
      word("MASSUNIT", {"", "KG/H", "!NOSUCH"}),
  };
  // The words of a row per stream or per outlet (LISTS2, CFBASIS and MFFLAG) take no more rows
  // than LISTS gives: refused by name.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string lists = w.value("LISTS");
    if (lists.empty() && !w.absent("LISTS")) return "";
    const auto rows = [](const std::string& t) {
      return static_cast<std::size_t>(std::count(t.begin(), t.end(), ';')) + 1;
    };
    const std::size_t streams = lists.empty() ? 3 : rows(lists);
    const std::string lists2 = w.value("LISTS2"), cf = w.value("CFBASIS");
    if (!lists2.empty() && rows(lists2) != streams) return "LISTS2: one row per stream";
    if (!cf.empty() && rows(cf) > streams - 1) return "CFBASIS, MFFLAG: one row per outlet";
    return "";
  };
  d.refusals = {
      {{"LISTS=1,2,3;3,1,2", "CFBASIS=0,1,5;5,2,1"}, "CFBASIS, MFFLAG: one row per outlet"},
      {{"LISTS=1,2,3;3,1,2", "LISTS2=4,1;4;4,1"}, "LISTS2: one row per stream"},
      {{"LISTS=1,2,3,4;1,2;2,3,4;3,4", "LISTS2=4,1;4;4,1"}, "LISTS2: one row per stream"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(ComponentSplitter, csplt_domains);
