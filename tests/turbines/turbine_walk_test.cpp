// The turbine's option words as data, walked two at a time (support/option_walk.h): steam alone by
// default, methane and ethane beside it or alone.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/options.h"
#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

// What the power curve asks of each lb of the inlet, in Btu/lb: its slope B in the power unit per
// mass unit (ENERGYFAC power units are 1000 Btu/h, MASSFAC mass units 1 lb/h).
double asked_btu_per_lb(const qrorb::kit::Options& o) {
  const double slope = o.has("COEF") ? o.reals("COEF").at(1) : 0.1;
  double energyfac = 0.393014, massfac = 1.0;  // HP and LB/H unless the words say otherwise
  if (o.has("POWERUNIT") && o.text("POWERUNIT") == "KW") energyfac = 0.29307107;
  if (o.has("ENERGYFAC")) energyfac = o.real("ENERGYFAC");
  if (o.has("MASSUNIT") && o.text("MASSUNIT") == "KG/H") massfac = 0.45359237;
  if (o.has("MASSFAC")) massfac = o.real("MASSFAC");
  return slope * 1000.0 / energyfac * massfac;
}

// Why a wet exhaust (phase code 0 or -2, the inlet at 750 F and 600 psia, the exhaust at 15 psia,
// the design exhaust at 20 psia) has no held solve; empty where it solves. Steam's drops (the
// property system's): about 325 Btu/lb isentropically to 15 psia, 305 Btu/lb to 20 psia, 225
// Btu/lb to dry steam at 15 psia; the power factor scales the curve's ask by 325 / 305.
std::string wet_exhaust_unsolved(const qrorb::kit::Options& o, const std::string& phase) {
  const std::vector<std::string> list = o.has("LIST") ? o.texts("LIST") : std::vector<std::string>{"1"};
  const bool steam = list == std::vector<std::string>{"1"};
  if (phase == "-2")
    return steam ? "water alone forms no second liquid: at the two-liquid code each flash block's two sides are "
                   "one liquid of one composition, and its split enters no row"
                 : "methane (and ethane) far above their critical temperatures (-117 F, 90 F) form no liquid at "
                   "15 to 20 psia: the exhaust holds a vapour beside the water that condenses, which the two-liquid "
                   "code, without a vapour, cannot hold";
  // Water with methane in equal parts (17.03 lb/lbmol), the property system's: the isentropic exhaust
  // at 15 psia lies at 180.7 F with 4.3 % of it liquid water, 365 Btu/lb below the inlet; the dew
  // point at 15 psia is 182.8 F, 318 Btu/lb below it (an efficiency of 87 %); the design isentropic
  // drop to 20 psia is 312 Btu/lb, so the curve's ask takes an efficiency of about ask / 312.
  if (list == std::vector<std::string>{"1", "2"}) {
    const double asked = asked_btu_per_lb(o);
    char text[480];
    if (asked > 305.0) {
      std::snprintf(text, sizeof text,
                    "the power curve asks %.0f Btu/lb of water with methane, more than its design isentropic drop "
                    "from 750 F and 600 psia to 20 psia (about 312 Btu/lb): only an efficiency above 100 %% meets it",
                    asked);
      return text;
    }
    if (asked * 365.0 / 312.0 < 318.0) {
      std::snprintf(text, sizeof text,
                    "the power curve asks %.0f Btu/lb of water with methane (%.0f Btu/lb of the exhaust with the "
                    "power factor, an efficiency of %.0f %%), less than the 318 Btu/lb from 750 F and 600 psia to "
                    "its dew point at 15 psia (182.8 F, an efficiency of 87 %%): the exhaust is a vapour, and its "
                    "flash blocks' split enters no row",
                    asked, asked * 365.0 / 312.0, 100.0 * asked / 312.0);
      return text;
    }
    return "";
  }
  if (list == std::vector<std::string>{"1", "2", "3"})
    return "water with methane and ethane, a third each, let down from 750 F and 600 psia to 15 psia leaves near "
           "218 F at the inlet's entropy, above its dew point (about 166 F, where water's partial pressure of 5 "
           "psia boils in the property system): the exhaust is a vapour, and its flash blocks' split enters no row";
  if (!steam) return "";
  const double asked = asked_btu_per_lb(o);
  char text[400];
  if (asked > 300.0) {
    std::snprintf(text, sizeof text,
                  "the power curve asks %.0f Btu/lb of steam, more than its design isentropic drop from 750 F and "
                  "600 psia to 20 psia (about 305 Btu/lb): only an efficiency above 100 %% meets it",
                  asked);
    return text;
  }
  if (asked * 325.0 / 305.0 < 225.0) {
    std::snprintf(text, sizeof text,
                  "the power curve asks %.0f Btu/lb of steam (%.0f Btu/lb of the exhaust with the power factor), "
                  "less than the 225 Btu/lb from 750 F and 600 psia to dry steam at 15 psia: the exhaust leaves "
                  "superheated, one phase of one component, and its flash block's split enters no row",
                  asked, asked * 325.0 / 305.0);
    return text;
  }
  return "";
}

FamilyDomains turbine_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "TURB", "T1", {"WATER", "METHANE", "ETHANE"}, {}, {});
  // Each configuration solved for its exhaust and power from the start a host makes of its inlet:
  // 5550.8 lbmol/h at 600 psia, the design point the same inlet to the held exhaust pressure, the
  // gland drawing 50 lbmol/h. A vapour exhaust: the inlet at 1100 F, the exhaust at 30 psia, an
  // isentropic drop of about 355 Btu/lb for steam (more for the gases), so that every curve of the
  // domain asks less than it in every power and mass unit (at most 0.1 kW per lb/h, 341 Btu/lb)
  // and the isentropic efficiency solves within 0 to 100 %. A wet one: 750 F to 15 psia, as the
  // example's back-pressure turbine. The design inlet at the inlet's composition.
  d.base.inlet_start = true;
  d.base.fixed = {"SPEED", "LOSSES", "BIAS",  "DESIGN.T", "DESIGN.P", "DESIGN.X*", "DESIGN.EXH.P", "REF.T",
                  "REF.P", "MMAX.REF", "IN.FLOW", "IN.T", "IN.P", "IN.H", "IN.V", "IN.X*", "GLAND.FLOW", "OUT.P"};
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const std::string phase = hc.config.options.text("PHASE", "1");
    const bool wet = phase == "0" || phase == "-2";
    if (phase == "-1")
      hc.no_held_solve = "steam or gas at 1100 F expanded to 30 psia leaves as a vapour: no liquid exhaust is reached";
    else if (hc.config.options.has("COEF") && hc.config.options.reals("COEF").front() == 100.0)
      hc.no_held_solve =
          "the power curve asks 115 100 HP of 100 000 lb/h, more than the whole enthalpy the inlet carries "
          "(about 62 000 HP for steam at 1100 F and 600 psia, 54 000 HP at 750 F)";
    else if (wet && hc.config.options.has("LIST") &&
             hc.config.options.texts("LIST") == std::vector<std::string>{"2", "3"})
      hc.no_held_solve =
          "methane and ethane let down from 750 F and 600 psia to 15 psia leave near 290 F at the inlet's "
          "entropy (near 395 F after the work), far above where ethane condenses at 15 psia (about -130 F): "
          "the exhaust is vapour and its flash blocks' split enters no row";
    else if (wet)
      hc.no_held_solve = wet_exhaust_unsolved(hc.config.options, phase);
    const double t_in = wet ? 750.0 : 1100.0;
    hc.held_start = {{"OUT.P", wet ? 15.0 : 30.0},
                     {"SPEED", 3600.0},
                     {"BRAKE", 10000.0},
                     {"PDESIGN", 10000.0},
                     {"PFACTOR", 1.0},
                     {"PACTUAL", 10000.0},
                     {"LOSSES", 50.0},
                     {"BIAS", 0.0},
                     {"EFF", 80.0},
                     {"DESIGN.T", t_in},
                     {"DESIGN.P", 600.0},
                     {"DESIGN.EXH.P", wet ? 20.0 : 30.0},
                     {"REF.T", t_in},
                     {"REF.P", 600.0},
                     {"MMAX.REF", 150000.0},
                     {"MMAX.ACT", 150000.0},
                     {"MMAX.MARGIN", 50000.0},
                     {"IN.MASS", 100000.0},
                     {"IN.FLOW", 5550.8},
                     {"IN.T", t_in},
                     {"IN.P", 600.0},
                     {"GLAND.FLOW", 50.0},
                     {"GLAND.MASS", 900.0},
                     {"OUT.MASS", 99100.0}};
    // The inlet and the design inlet of one composition, the list's components in equal parts.
    const std::vector<std::string> list = hc.config.options.has("LIST") ? hc.config.options.texts("LIST")
                                                                         : std::vector<std::string>{"1"};
    // A wet exhaust of a mixture: its flash blocks' rows carry rounding of the property calls of
    // some 1e-13 of their size, which central differences at the step of 1e-6 magnify to 5e-8 to
    // 7e-8 on small slopes (d row / d FLASH.V.X(ETHANE) of the three components 0.0214 and 4.8e-8
    // off at a step of 1e-6, 6.6e-8 at 5e-7, 6e-10 at 3e-5: converging on the derivative; with
    // free water, a slope of -4.9e-4 7.1e-8 off at 1e-6 and 2.1e-7 at 1e-7).
    // Near its boiling range the curvature is strong too: d row / d T of the design isentropic
    // block of water and methane, 15.05, is 1.7e-5 off at a step of 1e-6, 1.7e-3 at 1e-5 and
    // 1.5e-6 at 3e-7, the truncation's square of the step.
    if (wet && list.size() > 1) hc.atol = 2e-7, hc.rtol = 1e-5;
    const char* names[] = {"WATER", "METHANE", "ETHANE"};
    for (const std::string& id : list) {
      if (id != "1" && id != "2" && id != "3") continue;  // a list the instance refuses
      const std::string name = names[std::stoi(id) - 1];
      for (const char* state : {"IN.X(", "DESIGN.X("})
        hc.held_start.push_back({state + name + ")", 1.0 / static_cast<double>(list.size())});
    }
  };
  d.words = {
      word("LIST", {"", "1", "1,2", "2,3", "1,2,3", "!1,1", "!1,9", "!LIST="}),
      word("PHASE", {"", "1", "-1", "0", "-2", "!3", "!2", "!-4", "!4", "!7"}),
      word("NFW", {"", "0", "1", "!2", "!9"}),
      // Each option word is tested for the value 1: any other is the expander, the exhaust's
      // composition, no multiplier, no pressure difference or ratio, no Murphree slot.
      word("GLAND", {"", "1", "0", "2"}),
      word("DESIGNCOMP", {"", "1", "0", "2"}),
      word("MULT", {"", "0", "1", "2"}),
      word("PDIFF", {"", "0", "1", "2"}),
      word("PRATIO", {"", "0", "1", "2"}),
      word("EFFICIENCY", {"", "0", "1", "2"}),
      word("COEF", {"", "0,0.055,0,0", "100,0.05,1e-6,1e-10", "!0,1", "!0,1,2,3,4"}),
      // The powers' unit and factor go together (the report prints the unit): a unit alone, its
      // factor alone (M Btu/h at 1), both alike. Refused: a factor no unit has, one other than its
      // unit's, 0 and below, a unit the registry lacks or of another class.
      word("POWERUNIT", {"", "HP", "KW", "ENERGYFAC=1", "ENERGYFAC=0.393014", "POWERUNIT=KW ENERGYFAC=0.29307107",
                         "!ENERGYFAC=0.5", "!POWERUNIT=KW ENERGYFAC=0.393014", "!ENERGYFAC=0", "!ENERGYFAC=-0.393014",
                         "!NOSUCH", "!LB/H"}),
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSFAC=0.45359237", "MASSUNIT=KG/H MASSFAC=0.45359237",
                        "!MASSFAC=0.5", "!MASSUNIT=KG/H MASSFAC=1", "!MASSFAC=0", "!MASSFAC=-1", "!NOSUCH", "!HP"}),
      word("SPEEDUNIT", {"", "RPM", "KRPM", "!NOSUCH", "!HP"}),
      word("TITLE", {"", "Walked_turbine"}),
      // NONE no report, FULL every line, any other text the first part.
      word("FORMAT", {"", "FULL", "NONE", "BRIEF"}),
  };
  // WATER is the first component: a list without it there takes no free water (refused by name).
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    if (w.has("NFW=1") && w.has("LIST=2,3")) return "NFW=1 where the list has no WATER first";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Turbine, turbine_domains);
