// The flash-point slot's option words as data, walked two at a time (support/option_walk.h):
// n-octane and n-hexane by default, water third where a list has it. FLAGS and COEF give one entry
// per component: a count that differs from the components' is refused by name.
#include <algorithm>
#include <sstream>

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
  d.base.fixed = {"X*", "D"};
  // Solved from the instance's start: the divisor 1, 1 atm and the stand-alone iteration's flash point.
  d.base.start_state = true;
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
  // With the divisor held at its start's 1, a component at the method's constant (700 or 900)
  // alone takes the weighted sum above 1 at any temperature, and without a component whose K-value
  // follows the temperature no row fixes the temperature: these hold the flash point's
  // temperature instead, and the solve finds the divisor.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    for (const std::string& w : hc.config.options.words()) {  // not the accessors: they count as asked
      if (w.rfind("FLAGS=", 0) != 0) continue;
      bool constant = false, follows_t = false;
      std::istringstream flags(w.substr(6));
      for (std::string f; std::getline(flags, f, ',');) {
        constant = constant || (f != "0" && f != "1");
        follows_t = follows_t || f == "1";
      }
      if (constant || !follows_t) hc.fixed = {"X*", "T"};
    }
  };
  d.refusals = {
      {{"FLAGS=1,1,0", "COMPONENTS=NOCTANE,NHEXANE"}, "FLAGS: one entry per component"},
      {{"COEF=1,1", "COMPONENTS=NOCTANE X=1"}, "COEF: one entry per component"},
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(FlashPoint, flash_point_domains);
