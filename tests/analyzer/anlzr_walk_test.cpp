// The stream analyzer's option words as data, walked two at a time (support/option_walk.h): over
// the file of a liquid with a TBP assay, gravities, a sum and a ratio (TBP1), the reader's
// capacities, the formulation and the user property sets the file has no statement for.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains anlzr_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"ANLZR", "TBP1", "analyzer/anlzr_cases", {}};
  d.base.components = {"NPENTANE", "NHEXANE", "WATER", "METHANE", "NITROGEN", "OXYGEN", "ARGON"};
  d.base.no_balance = "the analyzer states properties of one stream: it conserves nothing";
  d.base.fixed = {"IN1*", "COMP1.TOT", "DELT", "DELP"};
  // The sets' composition derivatives are the library's forward differences: a few parts in a
  // million off the central ones.
  d.base.rtol = 1e-4;
  d.words = {
      // The file's two components and three cut points are the least room the reader takes.
      word("NCMAX", {"", "2", "20", "!1"}),
      word("NCUTMAX", {"", "3", "20", "!2"}),
      word("FORM", {"", "STANDARD", "CLIPPED", "COMPLEMENTARITY", "!NOSUCH"}),
      word("PSETS", {"", "PSETS=LIQPROPS,COMPVOL PSENTRY=1,7 PSPROP=RHOMX,VMX",
                     "PSETS=COMPVOL PSENTRY=7 PSPROP=VMX PSSUBSTREAM=-1",
                     "PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=1", "!PSETS=NOSUCH PSENTRY=1 PSPROP=VMX",
                     "!PSETS=LIQPROPS PSENTRY=1,2 PSPROP=RHOMX", "!PSETS=LIQPROPS PSENTRY=1 PSPROP=NOSUCH",
                     // A set covers -1 (every substream) or one of the stream's: it has one.
                     "!PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=2",
                     "!PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=0",
                     "!PSETS=LIQPROPS PSENTRY=1 PSPROP=RHOMX PSSUBSTREAM=-2"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(StreamAnalyzer, anlzr_domains);
