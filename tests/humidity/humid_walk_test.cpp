// The relative humidity model's option words as data, walked two at a time
// (support/option_walk.h): humid air from the example's file, whose four components the capacity
// of the component list must hold.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains humid_domains() {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"HUMID", "HUM1", "../tools/examples/hydraulics", {}};
  d.base.components = {"NITROGEN", "OXYGEN", "ARGON", "WATER"};
  d.base.states = "humidity/humid_air.states";
  d.base.no_balance = "one stream observed: there is nothing to conserve";
  d.words = {
      // Room for fewer than the file's four components is the reader's box; a capacity below 1 is
      // the capacity 1.
      word("LDC", {"", "20", "4", "!3", "!1", "!0", "!-1"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(RelativeHumidity, humid_domains);
