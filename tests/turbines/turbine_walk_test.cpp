// The turbine's option words as data, walked two at a time (support/option_walk.h): steam alone by
// default, methane and ethane beside it or alone.
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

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
    else if (wet)
      hc.no_held_solve =
          "a wet exhaust's flash blocks start from the inlet, not from the states they describe (the exhaust's "
          "from the inlet let down to 15 psia at its enthalpy, a superheated vapour, the isentropic ones at the "
          "inlet's temperature and pressure), where their vapour fractions lie clipped beyond the phase boundary "
          "with no derivative; from there Newton's method stalls or meets a singular Jacobian in some "
          "configurations";
    // A wet exhaust's flash blocks start from the host's flash of the inlet (kit/inlet_start.h),
    // where rows of order 1e3 move by one unit in their last place over a difference step of a
    // variable near 1.8: a difference quotient of 3.2e-8 where the derivative is 0.
    if (wet) hc.atol = 1e-7;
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
