// The economics blocks' option words as data, walked two at a time (support/option_walk.h): the
// linear gain model, the tiered price, the global parameters and the utility. The counts come with
// the lists they size.
#include "economics/economics_fixture.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// Each configuration solved from the instance's start with the rule of held variables given.
FamilyDomains block(const std::string& type, const std::vector<std::string>& words,
                    const std::vector<std::string>& fixed) {
  FamilyDomains d;
  d.base = qrorb::test::block_words("walk", type, words);
  d.base.no_balance = "an equation block without streams";
  d.base.start_state = true;
  d.base.fixed = fixed;
  return d;
}

FamilyDomains lgm_domains() {
  FamilyDomains d = block("LGM", {"NU=2", "NY=2"}, {"U*", "G*", "B*"});
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    if (hc.config.options.text("NY", "1") == "0") hc.no_held_solve = "without outputs the block has no row to solve";
  };
  d.words = {
      word("NU", {"2", "0", "3", "NU=2 MV=FEED,STEAM", "+1000", "!-1", "!1001", "!NU=2 MV=FEED"}),
      word("NY", {"2", "1", "0", "NY=2 CV=TOP,BOTTOM", "+1000", "!-1", "!1001", "!NY=2 CV=TOP"}),
      word("DESCR", {"Test_block", "Walked"}),
      word("RPTFMT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  return d;
}

FamilyDomains tier_domains() {
  FamilyDomains d = block("TIER", {"N=2"}, {"TOTAL", "LIMIT*"});
  // N=-1 sizes the total alone and its one row, F(1) = S (the report shows the total alone): held,
  // it leaves nothing to solve.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    if (hc.config.options.text("N", "2") == "-1")
      hc.no_held_solve = "without limits or tiers there is nothing to solve";
  };
  d.words = {
      word("N", {"2", "0", "-1", "3", "+1000", "!-2", "!1001"}),
      // Any switch but 0 smooths (2 without the report's smoothing line). The smoothing value
      // enters as its square: 0 is the exact minimum's value, -1 smooths as 1 does.
      word("SMOOTH", {"", "0", "1", "2", "-1"}),
      word("E", {"", "0.05", "0", "-1"}),
      word("DESCR", {"Test_block", "Walked"}),
      word("RPTFMT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  return d;
}

FamilyDomains globalparam_domains() {
  FamilyDomains d = block("GLOBALPARAM", {"N=3"}, {"P*"});
  d.base.no_held_solve = "the block has no rows: its parameters are what the host holds, nothing is found";
  d.words = {
      word("N", {"3", "0", "1", "+1000", "!-1", "!1001"}),
      word("DESCR", {"Test_block", "Walked"}),
      word("RPTFMT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  return d;
}

FamilyDomains utility_domains() {
  // The flows, scale, rate and divisor held, and the composition; the factor too except in mode
  // 2, whose composition row finds it.
  FamilyDomains d = block("UTILITY", {"N=2", "MODE=2"}, {"FLOW*", "SCALE", "RATE", "FACTOR", "DIVISOR", "X(*"});
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    if (hc.config.options.text("MODE", "1") == "2") hc.fixed.push_back("!FACTOR");
  };
  d.words = {
      word("N", {"2", "0", "1", "3", "+1000", "!-1", "!1001"}),
      // A mode other than 0 and 2 is mode 1; a weighting form other than 1 and 2 is the third,
      // which divides by each component's B.
      word("MODE", {"2", "0", "1", "MODE=2 C=5,6,7", "3", "-1"}),
      word("FORM", {"", "2", "FORM=3 B=2,4,8", "FORM=1 A=0,1,1 C=5,6,7", "4", "0", "FORM=0 B=2,4,8",
                    "!FORM=3 B=2,0,8", "!FORM=0 B=2,0,8"}),
      word("A", {"", "1,1,1"}),
      word("DESCR", {"Test_block", "Walked"}),
      word("RPTFMT", {"", "FULL", "NONE", "NOSUCH"}),
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(LinearGain, lgm_domains);
QRORB_OPTION_WALK(Tier, tier_domains);
QRORB_OPTION_WALK(GlobalParameters, globalparam_domains);
QRORB_OPTION_WALK(Utility, utility_domains);
