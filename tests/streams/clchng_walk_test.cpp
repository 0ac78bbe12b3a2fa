// The stream-class change's option words as data, walked two at a time (support/option_walk.h):
// an inlet of benzene, toluene and propane into an outlet of the same by default (1 BENZENE, 2
// TOLUENE, 3 PROPANE, 4 EBENZENE, 5 WATER). A class comes with its substreams' components.
#include "streams/clchng_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains clchng_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "CLCHNG", "CLC1", {"BENZENE", "TOLUENE", "PROPANE", "EBENZENE", "WATER"},
                                    {}, {});
  d.base.rtol = 1e-5;
  d.words = {
      word("INCLASS", {"", "INCLASS=MIXED,CISOLID INCOMPONENTS=1,2,3;4",
                       "INCLASS=MIXED,CISOLID INCOMPONENTS=1,2,3;4,5", "INCLASS=CISOLID INCOMPONENTS=1,2",
                       "INCOMPONENTS=1,2,1", "INCOMPONENTS=BENZENE", "!INCOMPONENTS=1,9", "!INCLASS=MIXED,CISOLID"}),
      word("OUTCLASS", {"", "OUTCLASS=MIXED,NEWSS OUTCOMPONENTS=3,1,2;1,2", "OUTCOMPONENTS=2,1,4",
                        "OUTCLASS=CISOLID,MIXED OUTCOMPONENTS=4;2,1", "!OUTCOMPONENTS=1,9", "!OUTCLASS=MIXED,NEWSS"}),
      word("PHASE", {"", "1", "-1", "0", "!2", "!4", "!7"}),
      word("FLOWONLY", {"", "0", "1", "FLOWONLY=2 SIGN=1", "?3"}),
  };
  // An outlet "MIXED" substream the inlet class lacks takes its enthalpy and molar volume from a
  // property call as one phase: the instance refuses a code of two phases for it.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (!w.has("INCLASS=CISOLID") || w.value("PHASE").empty() || w.has("PHASE=1") || w.has("PHASE=-1")) return "";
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
