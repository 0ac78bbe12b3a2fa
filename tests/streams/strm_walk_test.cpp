// The stream specification's option words as data, walked two at a time (support/option_walk.h).
// Water is the third component, so the list 1,2,3 carries it for the free-water words.
#include <algorithm>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains strm_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "STRM", "STRM1", {"BENZENE", "TOLUENE", "WATER", "EBENZENE", "PROPANE"},
                                    {"LIST=1,2,3", "COMPFAC=2", "LDC=4"}, {});
  d.base.rtol = 1e-4;  // differences at the one generic state carry roundoff up to 2e-5
  d.base.atol = 1e-7;
  d.words = {
      word("LIST", {"", "1,2,3", "1", "1,2,3,4", "4,1", "?LIST=", "!1,1,2", "!1,9"}),
      word("PHASE", {"", "-1", "1", "0", "-2", "3", "-4", "?-3", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "3", "!2", "!9"}),
      word("COMPUNIT", {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "?0", "?13"}),
      word("PASSTHRU", {"", "0", "1", "?2"}),
      word("NORMALIZE", {"", "0", "1", "?2"}),
      word("STDVOL", {"", "0", "1", "?9"}),
      // A flow's factor and its unit are one choice: the unit alone, its factor alone (a unit's), or
      // both when they agree; a factor that is no unit's, or that another unit has, is refused.
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSUNIT=KG/H MASSFAC=0.4535924", "!MASSFAC=2.2046",
                        "!MASSUNIT=KG/H MASSFAC=1", "!NOSUCH"}),
      word("VOLUNIT", {"", "CFM", "M3/H", "VOLFAC=1", "VOLUNIT=FT3/H VOLFAC=1", "!VOLFAC=0.5",
                       "!VOLUNIT=CFM VOLFAC=1", "!NOSUCH"}),
      word("COMPFAC", {"", "1", "2"}),
      word("COMPTEXT", {"", "Wtpct"}),
      word("TITLE", {"", "Walked_stream"}),
      word("FORMAT", {"", "FULL", "?NOSUCH"}),
      word("KVL", {"", "kvalues"}),
      word("DIST", {"", "1,3", "1,2", "!0,3", "!1,9", "!3,1"}),
      word("CLASS", {"", "MIXED", "CLASS=MIXED,CISOLID LIST2=5,4", "?MIXED,CISOLID", "!ABCDEFGHIJ"}),
      word("SOLID", {"", "1", "1,2", "!9"}),
      word("SG", {"", "0.88,0.87,0.5"}),
      word("COMPLEMENTARITY", {"", "0", "1", "?2"}),
      word("COMPACT", {"", "0", "1", "?2"}),
      word("LDC", {"", "4", "20", "!2"}),
  };
  d.refusals = {
      // With free water only the vapour-liquid code 0 keeps a narrowed range.
      {{"PHASE=0", "NFW=3", "DIST=1,2"}, "free water outside the distributing range"},
      {{"LIST=1", "NFW=3"}, "a free-water index beyond the list"},
      {{"LIST=4,1", "NFW=3"}, "a free-water index beyond the list"},
      {{"LIST=1", "SOLID=1,2"}, "a solid the stream does not list"},
      {{"LIST=4,1", "SOLID=1,2"}, "a solid the stream does not list"},
      {{"LIST=1", "SG=0.88,0.87,0.5"}, "a specific gravity per component: three for one"},
      {{"LIST=1,2,3,4", "SG=0.88,0.87,0.5"}, "a specific gravity per component: three for four"},
      {{"LIST=4,1", "SG=0.88,0.87,0.5"}, "a specific gravity per component: three for two"},
      {{"LIST=", "PHASE=0"}, "a flashed stream without components"},
  };
  // The distributing range is the list's.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string list = w.value("LIST");
    if (list.empty() && !w.absent("LIST")) return "";  // the list not chosen yet, or empty (refused)
    const int nc = list.empty() ? 3 : 1 + static_cast<int>(std::count(list.begin(), list.end(), ','));
    return qrorb::test::distributing_range_refusal(w, nc);
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamSpecification, strm_domains);
