// The control valve's option words as data, walked two at a time (support/option_walk.h): benzene,
// toluene and propane through the valve, water fourth for the free-water words. A table valve
// type comes with its table; the curves' refused values are tables the rows cannot read.
#include <string>
#include <vector>

#include "support/option_walk.h"

namespace {

using qrorb::test::FamilyDomains;
using qrorb::test::word;

const std::string kCv = "CVTABLE=0,0,0.5;0.4,0.3,1;1,1,1.2";

FamilyDomains valve_domains() {
  FamilyDomains d;
  d.base = qrorb::test::word_config("walk", "VALVE", "V1", {"BENZENE", "TOLUENE", "PROPANE", "WATER"}, {}, {});
  // The inlet vapour-pressure flash block's volume rows carry rounding of order 1e-5 in their
  // difference quotients, as in the harness table's choked valve.
  d.base.difference_step = 1e-5;
  d.base.rtol = 1e-4;
  d.base.atol = 1e-6;
  // Each configuration solved for its flow from the start a host makes of its inlet alone (the
  // outlet, and a flashed outlet's flash block, from the inlet brought to the outlet pressure at
  // its enthalpy): the inlet, the duty, the position, the characteristic and the pressure drop
  // held, the outlet pressure following from the drop's row, as a valve is sized for a given drop
  // (the host that sizes it knows the outlet pressure too). The inlet is a liquid at 100 F and
  // 200 psia, 50 psi above the outlet, or for a vapour outlet a vapour at 500 F and 100 psia, 20 psi
  // above it; a flashed outlet's liquid is let down to 30 psia, below its bubble point, so that it
  // flashes (at 150 psia it stays a liquid so far below its bubble point that the equation of state
  // has no vapour root there, and the flash block's only split is two phases of one composition);
  // the valve half open at Cv 7 of 50, as a host gives them beside the inlet.
  d.base.inlet_start = true;
  d.base.fixed = {"IN.T", "IN.P", "IN.H", "IN.V", "IN.X*", "DUTY", "DP", "DPBIAS", "POS", "POSBIAS", "CVMAX", "R", "KG"};
  d.set_up = [](qrorb::test::HarnessConfig& hc) {
    const std::string phase = hc.config.options.text("PHASE", "-1");
    const bool vapour = phase == "1", flashed = phase == "0" || phase == "-2";
    if (phase == "-2")
      hc.no_held_solve =
          "benzene, toluene, propane and water form no second liquid in the stand-in's equation of state "
          "(interaction parameters 0): the two-liquid outlet's split has only its trivial solution, two liquids of "
          "one composition, where its rows are singular";
    else if (flashed && hc.config.options.has("DIST") && hc.config.options.texts("DIST").front() == "2")
      hc.no_held_solve =
          "the distributing range keeps benzene, before it, in the vapour: the liquid inlet's enthalpy cannot pay "
          "for its vaporisation at any outlet temperature (the host's flash at 30 psia puts the outlet above the "
          "inlet's enthalpy from -100 000 F to 100 F), so no outlet at the held duty exists";
    const double drop = vapour ? 20.0 : flashed ? 170.0 : 50.0;
    const double inlet_p = vapour ? 100.0 : 200.0;
    hc.held_start = {{"IN.T", vapour ? 500.0 : 100.0},
                     {"IN.P", inlet_p},
                     {"DP", drop},
                     {"OUT.P", inlet_p - drop},
                     {"DPBIAS", 0.0},
                     {"DUTY", 0.0},
                     {"POS", 50.0},
                     {"POSBIAS", 0.0},
                     {"CVMAX", 50.0},
                     {"CV", 7.0},
                     {"IN.FLOW", 250.0},
                     {"MW", 77.0},
                     {"R", 0.5},
                     {"FP", 1.0},
                     {"KG", 0.0}};
  };
  d.words = {
      word("LIST", {"", "1", "1,2,3,4", "4,2", "!1,1,2", "!1,9", "!LIST="}),
      word("PHASE", {"", "1", "-1", "0", "-2", "!3", "!2", "!-4", "!4", "!7"}),
      word("NFW", {"", "0", "4", "!2", "!9"}),
      // GEN_OPT word 6: 1 the Murphree slot, any other value none.
      word("EFFICIENCY", {"", "0", "1", "2"}),
      word("DIST", {"", "1,3", "2,3", "1", "!0,3", "!1,9", "!3,1"}),
      word("TYPE", {"", "1", "2", "3", "TYPE=-3 " + kCv, "TYPE=-2 CVTABLE=0,0,0.5;1,1,1.2", "!0", "!4", "!-3",
                    "!TYPE=-1 CVTABLE=0,0,0.5", "!TYPE=-2 CVTABLE=1,0,0.5;0,1,1.2",
                    "!TYPE=-9223372036854775807 " + kCv,
                    "!TYPE=-9223372036854775808 " + kCv, "!CVTABLE=0,0"}),
      word("ACTION", {"", "0", "1", "!2", "!-1"}),
      // A curve the rows read (XT for a vapour outlet, FL for another) of one point or with
      // knots not rising is boxed by RES; an unused one is taken.
      word("XT", {"", "0,0.6,0.1;0.5,0.65,0.1;1,0.7,0.1", "0,0.7,0;1,0.7,0", "!XT=0,0.6,0.1 PHASE=1",
                  "!XT=0,0.6,0.1;0,0.7,0.1 PHASE=1", "!0,0.6;1,0.7"}),
      word("FL", {"", "0,0.95,-0.1;0.5,0.9,-0.1;1,0.85,-0.1", "0,0.9,0;1,0.9,0", "!0,0.9,0",
                  "!1,0.95,-0.1;0.5,0.9,-0.1"}),
      word("FALLBACK", {"", "0", "1", "NO", "!2"}),
      // The flows' units and factors go together (the report prints the units): a unit alone, a
      // factor alone (the registry's unit of it, to four figures), both alike. Refused: a factor no
      // unit has, one other than its unit's, 0 and below, a unit the registry lacks or of another class.
      word("MASSUNIT", {"", "LB/H", "KG/H", "MASSFAC=1", "MASSFAC=0.45359237", "MASSUNIT=KG/H MASSFAC=0.45359237",
                        "MASSFAC=0.4536", "!MASSFAC=0.454", "!MASSUNIT=KG/H MASSFAC=1", "!MASSFAC=0", "!MASSFAC=-1", "!NOSUCH",
                        "!PSIA"}),
      word("VOLUNIT", {"", "FT3/H", "M3/H", "VOLFAC=1", "VOLFAC=0.028316846592", "VOLUNIT=CFM VOLFAC=0.016666666667",
                       "!VOLFAC=0.0283", "!VOLUNIT=M3/H VOLFAC=1", "!VOLFAC=0", "!VOLFAC=-1", "!NOSUCH", "!LB/H"}),
      // The factors convert a quantity of a row: 0 takes its variable out, a negative one reverses it.
      word("DUTYFAC", {"", "1e-3", "1", "!0", "!-1e-3"}),
      word("DPFAC", {"", "1", "6.895", "!0", "!-1"}),
      word("CVAP", {"", "2.4957e-4", "1e-3", "!0", "!-1"}),
      word("CLIQ", {"", "2.4957e-4", "1e-3", "!0", "!-1"}),
      // A size or a fitting's diameter of 0 or less is none: its terms drop out of the rows.
      word("SIZE", {"", "0", "4", "-1"}),
      word("DEXP", {"", "0", "6", "-1"}),
      word("DRED", {"", "0", "8", "-1"}),
      word("SIZEUNIT", {"", "IN", "MM", "!NOSUCH", "!LB/H"}),
      word("DEXPUNIT", {"", "IN", "CM", "!NOSUCH"}),
      word("DREDUNIT", {"", "IN", "FT", "!NOSUCH"}),
      word("HEAT", {"", "1", "0", "-1"}),
      word("TITLE", {"", "Walked_valve"}),
      // NONE no report, FULL every line, any other text the shorter tables.
      word("FORMAT", {"", "FULL", "NONE", "BRIEF"}),
      word("KVL", {"", "kvalues"}),
  };
  d.refused_if = [](const qrorb::test::WordSet& w) -> std::string {
    // The number of components of the list chosen (0 while LIST is not yet chosen).
    const int nc = w.absent("LIST") ? 3 : w.has("LIST=1") ? 1 : w.has("LIST=4,2") ? 2 : w.has("LIST=1,2,3,4") ? 4 : 0;
    // The free-water component must be WATER, the fourth component: refused by name.
    if (w.has("NFW=4") && nc != 0 && nc != 4) return "NFW=4 where the list has no WATER fourth";
    // The distributing range lies within the list: refused by name.
    const std::string dist = w.value("DIST");
    if (nc != 0 && ((dist == "1,3" || dist == "2,3") && nc < 3)) return "a distributing range beyond the list";
    // Free water outside the distributing range: the outlet flash block refuses it at RES.
    if (w.has("NFW=4") && (dist == "1,3" || dist == "2,3" || dist == "1")) return "free water outside the distributing range";
    // A vapour outlet reads the XT curve: RES boxes a valve without one.
    if (w.has("PHASE=1") && w.absent("XT")) return "a vapour outlet without its XT curve";
    return "";
  };
  return d;
}

}  // namespace

QRORB_OPTION_WALK(Valve, valve_domains);
