// The equilibrium reactor's option words as data, walked two at a time (support/option_walk.h): the
// water-gas shift (CO 1, WATER 2, CO2 3, H2 4, METHANE 5) with inert ethylbenzene (6) at the
// instance's own start, solved with the inlet, the pressure drop, the outlet temperature and the
// approach held where that holds it.
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

FamilyDomains requil_domains() {
  FamilyDomains d;
  // Ethylbenzene condenses a liquid of its own beside the water at the flashed start (360 K): with
  // the shift gas alone the outlet has one liquid, and a split into two liquids and free water
  // (phase code -2 with NFW) holds two slots of one composition, whose fractions no row fixes.
  d.base = qrorb::test::word_config("walk", "REQUIL", "EQ1", {"CO", "WATER", "CO2", "H2", "METHANE", "EBENZENE"},
                                    {"LISTS=1,2,3,4,6", "NU=-1,-1,1,1,0"}, {});
  d.base.rtol = 1e-4;  // ln K's temperature derivative is a forward difference in the property bridge
  d.base.atol = 1e-5;
  d.base.start_state = true;
  d.base.generated = 0;
  d.base.fixed = {"IN*", "DP", "OUT.T", "TAPP*"};
  d.words = {
      // NU is given with the lists: without LISTS the default list (1..3) is shorter than NU. The
      // second reaction is the methanation, CO + 3 H2 = CH4 + H2O.
      // A stream class names each substream once (two "MIXED" substreams would both be flashed).
      word("LISTS", {"1,2,3,4,6", "LISTS=1,2,3,4,5 NU=-1,-1,1,1,0;-1,1,0,-3,1",
                     "CLASS=MIXED,CISOLID LISTS=1,2,3,4;5 NU=-1,-1,1,1,0", "!LISTS=1,2,3,4 NU=-1,-1,1",
                     "!LISTS=1,2,2,4 NU=-1,-1,1,1", "!LISTS=1,2,3,9 NU=-1,-1,1,1",
                     "!CLASS=MIXED,MIXED LISTS=1,2,3,4;5 NU=-1,-1,1,1,0", "!absent",
                     // a row of components beyond the class's substreams
                     "!LISTS=1,2,3,4,6;5"}),
      // More flags than reactions.
      word("RXFLAG", {"", "0", "-1", "1", "!0,0"}),
      // Code -4 has no outlet rows: only free extents (the refusal rule below).
      word("PHASE", {"", "1", "-1", "0", "-2", "3", "-4", "!2", "!4", "!7"}),
      word("NFW", {"", "0", "2", "!1", "!9", "!-1"}),
      // Entrainment modes: below 0 the whole phase; above 2 none the block serves.
      word("ENTLV", {"", "0", "1", "2", "-1", "!5"}),
      // Non-zero turns the clipped flash on, 1 the heat streams too.
      word("EXTENDED", {"", "0", "1", "2", "!3"}),
      word("HEATIN", {"", "0", "1", "2", "100", "!-1", "!101"}),
      word("HEATOUT", {"", "0", "1", "!-1", "!2"}),
      // A floor of 0 takes each fugacity ratio's plain power; a smoothing has no sign.
      word("EPS", {"", "1e-8", "0", "!-1"}),
      word("VOLFLOW", {"", "0", "1", "!2"}),
      word("FMASS", {"", "1", "2", "!0"}),
      word("FVOL", {"", "1", "2", "!-1"}),
      word("FDUTY", {"", "1e-6", "1", "!0"}),
      word("LDC", {"", "10", "5", "!2"}),
  };
  d.refusals = {{{"PHASE=-4", "RXFLAG absent"}, "an outlet without rows beside an equilibrium reaction"}};
  // Code -4 places no outlet rows, so every reaction has a free extent: RXFLAG=-1 covers the one
  // reaction of the shift; the methanation's second reaction keeps its default.
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    const std::string why = "an outlet without rows beside an equilibrium reaction";
    if (!w.has("PHASE=-4")) return "";
    const bool flags_chosen = w.absent("RXFLAG") || !w.value("RXFLAG").empty();
    if (flags_chosen && !w.has("RXFLAG=-1")) return why;
    if (w.value("NU").find(';') != std::string::npos) return why;  // the methanation keeps its default flag
    return "";
  };
  // Free water beside a product that is mostly gas: at 360 K and 2 bar only water condenses from
  // the shift gas, and ethylbenzene (LISTS=1,2,3,4,6) alone gives a hydrocarbon liquid.
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    auto value = [&](const std::string& name) {
      for (const std::string& w : hc.config.options.words())  // not text(): that counts as the instance asking
        if (w.rfind(name + "=", 0) == 0) return w.substr(name.size() + 1);
      return std::string();
    };
    const std::string phase = value("PHASE");
    // The clipped form's three phases (code 3 with EXTENDED) hold a water-rich liquid slot and a
    // hydrocarbon one: without ethylbenzene in the flashed substream (the methanation's list, or
    // the shift gas with methane as a solid substream of its own) nothing but water condenses, the
    // two slots hold one liquid, and no row fixes the split between them.
    if (phase == "3" && !value("EXTENDED").empty() && value("EXTENDED") != "0" && value("LISTS") != "1,2,3,4,6")
      hc.no_held_solve =
          "three phases of the shift gas with or without methane: nothing but water condenses at 360 K and 2 bar, so "
          "the two liquid slots hold one liquid and the split between them is not fixed";
    if (value("NFW").empty() || value("NFW") == "0") return;
    const bool ebenzene = value("LISTS") == "1,2,3,4,6";
    if (phase == "-1")
      hc.no_held_solve =
          "a liquid outlet beside free water: hydrogen and the carbon oxides of the product do not condense at 360 K "
          "and 2 bar, so no liquid holds it";
    else if (phase == "-2")
      hc.no_held_solve =
          "two liquids beside free water: with the water in its own phase what is left of the product is gas "
          "(hydrogen, the carbon oxides) and at most one hydrocarbon liquid, never two";
    else if ((phase == "0" || phase == "3") && !ebenzene)
      hc.no_held_solve =
          "a hydrocarbon liquid beside free water: nothing of the shift gas but water condenses at 360 K and 2 bar, so "
          "the flash's liquid holds nothing";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(EquilibriumReactor, requil_domains);
