// The UA exchanger's option words as data, walked (support/option_walk.h). Its configuration is its
// file; the one option word, FT (what a host writes after reading), is walked over each of the
// harness's files: the log mean, the cube-root mean cocurrent, kettle and vertical bundles and the
// radiant section, each a method that lays FT out its own way.
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains uamtd_walk_of(const std::string& file) {
  FamilyDomains d;
  d.base.label = "walk";
  d.base.config = {"UAMTD", file, "exchangers/uamtd", qrorb::kit::Options::parse({})};
  d.base.no_balance = "temperatures only: no streams";
  // A flag: YES or NO in any of its spellings; any other text the host refuses by name.
  d.words = {word("FT", {"", "1", "0", "YES", "no", "!2", "!MAYBE"})};
  return d;
}

FamilyDomains uamtd_plain_domains() { return uamtd_walk_of("PLAIN"); }
FamilyDomains uamtd_cocurrent_domains() { return uamtd_walk_of("COCUR"); }
FamilyDomains uamtd_kettle_domains() { return uamtd_walk_of("KETTLE"); }
FamilyDomains uamtd_vertical_domains() { return uamtd_walk_of("VERTICAL"); }
FamilyDomains uamtd_radiant_domains() { return uamtd_walk_of("RADIANT"); }

}  // namespace

QRORB_OPTION_WALK(UaExchangerLogMean, uamtd_plain_domains);
QRORB_OPTION_WALK(UaExchangerCocurrent, uamtd_cocurrent_domains);
QRORB_OPTION_WALK(UaExchangerKettle, uamtd_kettle_domains);
QRORB_OPTION_WALK(UaExchangerVertical, uamtd_vertical_domains);
QRORB_OPTION_WALK(UaExchangerRadiant, uamtd_radiant_domains);
