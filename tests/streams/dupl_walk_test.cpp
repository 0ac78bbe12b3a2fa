// The stream duplicator's option words as data, walked two at a time (support/option_walk.h):
// benzene, toluene and propane into two outlets by default.
#include "streams/dupl_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains dupl_domains() {
  FamilyDomains d;
  d.base = qrorb::test::dupl_words("walk", {});
  d.base.config.type = "DUPL";
  d.base.rtol = 1e-4;
  d.base.fixed = {"IN*"};
  d.words = {
      word("NOUT", {"", "1", "3", "10", "!0", "!-1"}),
      word("COMPONENTS", {"", "CLASS=MIXED,CISOLID COMPONENTS=1,2,3;4", "COMPONENTS=1", "COMPONENTS=BENZENE,EBENZENE",
                          "!COMPONENTS=1,1", "!COMPONENTS=1,9", "!CLASS=MIXED,CISOLID"}),
      word("MODE", {"", "0", "2", "?3"}),
      word("FLOWONLY", {"", "0", "1", "?2"}),
      word("VOLUNIT", {"", "CFM", "?NOSUCH"}),
      word("MASSFAC", {"", "1", "0.001"}),
      word("VOLFAC", {"", "1", "0.001"}),
      word("PHASE", {"", "1", "2", "?3"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamDuplicator, dupl_domains);
