// The flash-point slot's option words as data, walked two at a time (support/option_walk.h):
// n-octane and n-hexane by default, water third where a list has it. FLAGS and COEF give one entry
// per component: a count that differs from the components' is refused by name.
#include <algorithm>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// The entries of a comma list ("" for a word not given: 0).
std::size_t flash_point_entries(const std::string& list) {
  return list.empty() ? 0 : static_cast<std::size_t>(std::count(list.begin(), list.end(), ',')) + 1;
}

FamilyDomains flash_point_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "FLSHPT", "FP1", {"NOCTANE", "NHEXANE", "WATER"},
                                    {"COMPONENTS=NOCTANE,NHEXANE", "X=0.6,0.4"}, {});
  d.base.no_balance = "a slot states a quality of one stream's composition: it conserves nothing";
  d.base.rtol = 2e-5;  // the fugacity coefficients' temperature derivatives agree with differences to 1e-6
  d.base.fixed = {"X*", "D"};
  d.words = {
      word("COMPONENTS", {"COMPONENTS=NOCTANE,NHEXANE X=0.6,0.4", "COMPONENTS=NHEXANE,NOCTANE X=0.3,0.7",
                          "COMPONENTS=NOCTANE X=1", "COMPONENTS=NOCTANE,NHEXANE,WATER X=0.5,0.4,0.1",
                          "!COMPONENTS=NOCTANE,NOCTANE X=0.5,0.5", "!COMPONENTS=NOCTANE,NHEXANE X=0.6"}),
      word("FLAGS", {"", "1,1", "1,2", "0,1", "2,-1", "1,1,0"}),
      word("COEF", {"", "1,1", "0.8,1.2", "1,0.8,1"}),
      // 1 is Pensky-Martens; any other code the TAG cup, as the rows and the report test it (the
      // analyzer's 0, no slot, is the slot's own instance's TAG cup).
      word("METHOD", {"", "1", "2", "3", "0"}),
      // The codes that leave derivatives of the rows out of the pattern are refused by name; a
      // code above 5 is the full pattern.
      word("SPARSITY", {"", "0", "3", "9", "-1", "!1", "!2", "!4", "!5"}),
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string comps = w.value("COMPONENTS");
    if (comps.empty() && !w.absent("COMPONENTS")) return "";
    const std::size_t n = comps.empty() ? 2 : flash_point_entries(comps);
    for (const char* list : {"FLAGS", "COEF"}) {
      const std::string v = w.value(list);
      if (!v.empty() && flash_point_entries(v) != n) return std::string(list) + ": one entry per component";
    }
    return "";
  };
  d.refusals = {
      {{"FLAGS=1,1,0", "COMPONENTS=NOCTANE,NHEXANE"}, "FLAGS: one entry per component"},
      {{"COEF=1,1", "COMPONENTS=NOCTANE X=1"}, "COEF: one entry per component"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(FlashPoint, flash_point_domains);
