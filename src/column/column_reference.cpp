// The distillation column's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the text once, on the first call, and hands out a reference to that same object
// afterwards, so callers own nothing and the reference stays good until static objects are
// destroyed at exit. The entries are plain literals, none computed from the column's code: a
// change to an option word, a default or a variable name has to be repeated here by hand.
const Reference& column_reference() {
  // The lambda is called on the spot so that r can be const although it is filled member by
  // member. The language runs a static local's initialiser once, even with several threads
  // calling; if it throws, the next call tries again.
  static const Reference r = [] {
    Reference x;
    x.type = "COLUMN";
    x.title = "distillation column";
    // Adjacent literals join with nothing between them, so each piece but the last ends in its own
    // space.
    x.summary =
        "A tray column at phase equilibrium: trays numbered from the top, feeds (flashed on entry "
        "at the trays' phase code), vapour, liquid and free-water side draws, pumparounds, coolers "
        "and heaters (a cooler on tray 1 the condenser with its reflux), pressure points and tray "
        "efficiencies. qrorb-run's `column` statements give the same words one at a time.";
    x.configured = "Configured from option words alone (the column has no configuration file).";
    // With a factor of 1, 100 lbmol/h losing 1000 Btu/lbmol is a duty of 100000 Btu/h.
    x.units =
        "The column's internal units: temperatures in F, pressures in psia, flows in lbmol/h, "
        "enthalpies in Btu/lbmol, duties in Btu/h (molar flow x molar enthalpy: the column's enthalpy "
        "factor is 1), as the solved column prints them; no option changes them. A cooler's and a heater's "
        "duty are both positive: QC is the heat taken from its tray, QH the heat given to its tray.";
    x.held_note =
        "The column holds the variables of its default specification string of its own accord (the "
        "feeds, the top vapour and bottom liquid flows, the pressure profile); a solve adds the "
        "distillate and reflux flows (LD1.FLOW, REFLUX.FLOW).";
    // Each row gives the word, its default and its meaning; some add a fourth string with the
    // accepted values, and the others leave that member at its own default. DIST and SPARSITY must
    // be read together: with three components DIST=2 means the range 2 to 3, but it has no effect
    // until SPARSITY leaves its default of 3.
    x.words = {
        {"TRAYS", "", "trays, numbered from the top; two at least (a column has two pressure points)", "range 2.."},
        {"PHASE", "0", "the trays' phase code; a feed or return of this code is flashed on entry", "phase 0,-2"},
        {"LIST", "every component", "the components (identifiers or names), each once"},
        {"DIST", "1,NC",
         "the distributing range first,last (last defaulting to the last component): components before "
         "it stay in the vapour, after it in the liquid; with SPARSITY=3 every component distributes"},
        {"SPARSITY", "3",
         "the sparsity-pattern code: 3 full (every component distributes, whatever DIST says); 0 actual "
         "(the fugacity entries the property methods need) keeps the distributing range DIST. The codes "
         "1, 2, 4 and 5 leave derivatives of the fugacity rows out of the pattern, and the codes above 5 "
         "are named Full although their range is DIST's: they are refused. A code below 0 is actual, as 0",
         "codes ..0,3"},
        {"FEEDS", "",
         "one row per feed: tray, flash code (PHASE, -1 liquid, 1 vapour), molar flow, T, P, then "
         "one mole fraction per component; one feed a tray"},
        {"VDRAWS, LDRAWS", "",
         "vapour and liquid side draws, one row each: tray, the start's molar flow; one draw of each "
         "phase a tray"},
        {"WDRAWS", "",
         "the free-water draw's tray: tray 1, one draw at most, no efficiency range over it; water must "
         "be one of the components and distribute"},
        {"PUMPAROUNDS", "",
         "one row each: draw tray, draw phase (1 vapour, -1 liquid), return tray, return phase code "
         "(PHASE, -1 or 1)"},
        {"COOLERS, HEATERS", "", "trays with a cooling and with a heating duty, from the top down, each tray once"},
        {"PRESSURES", "",
         "pressure points, from the top down, each tray once: two at least, the first tray 1, whose "
         "pressure is the column's top pressure"},
        {"EFFA, EFFB, EFFC", "",
         "the efficiency lists as signed tray lists: a positive entry switches the list on from its "
         "tray, a negative one off; magnitudes ascending, a 0 only first"},
        {"PROFILE", "",
         "the start profile, one row per tray given (each tray of the column once): tray, vapour and "
         "liquid flows, T, P, the liquid's mole fractions; trays between rows interpolated (from the flows "
         "inside the column at a condenser row on tray 1 or a reboiler row on the last tray: the row's "
         "vapour, liquid, side draws and free water less its feed), each tray's "
         "vapour (but a free-water draw tray's) started in equilibrium with its liquid; a component outside "
         "the distributing range starts only in the phase that keeps it"},
        {"FEEDSTART", "NO",
         "YES: every tray starts from the first flashed feed's flash, with flows by constant molar "
         "overflow",
         "flag"},
        {"ENTHREF", "NO", "YES: enthalpies relative to the components' base enthalpies", "flag"},
        {"FEEDDP", "NO", "YES: a pressure drop on every feed", "flag"},
        {"DRAWXVAR", "NO", "YES: a volume flow on every draw", "flag"},
    };
    // A star stands for the part that differs between names, such as a tray number or a component.
    // The sign of a pumparound's temperature change follows start_added_feeds, which sets draw
    // less return: drawn at 200 F and returned at 150 F it is +50.
    x.variables = {
        {"TRAY*.VAPF", "the tray's vapour fraction"},
        {"TRAY*.V.Y(*)", "vapour mole fraction of the component on the tray"},
        {"*.PHI(*)", "fugacity coefficient of the component"},
        {"P.TRAY*", "pressure at a pressure point"},
        {"DP.TRAYS*", "pressure drop per tray between two pressure points"},
        {"QC.TRAY*", "cooling duty of the tray"},
        {"QH.TRAY*", "heating duty of the tray"},
        {"REFLUX.SUBCOOL", "subcooling of the reflux below its bubble point"},
        {"REFLUX.RATIO", "reflux ratio"},
        {"REFLUX.L2RATIO", "second liquid's reflux ratio"},
        {"FEED*.FLASH.T", "temperature of the feed's flash"},
        {"FEED*.FLASH.V", "molar volume of the feed's flash"},
        {"FEED*.FLASH.VFRAC", "vapour fraction of the feed's flash"},
        {"*.EFF*", "tray efficiency of an efficiency range"},
        {"EFF*", "efficiency of an efficiency range"},
        {"*.HREL", "enthalpy relative to the components' base enthalpies"},
        {"PA*.DUTY", "duty of a pumparound"},
        {"PA*.TDRAW", "draw temperature of a pumparound"},
        {"PA*.TRETURN", "return temperature of a pumparound"},
        {"PA*.DT", "temperature change of a pumparound"},
        {"*.DTVL", "vapour less liquid temperature on the tray"},
        {"*.IN.VFLOW", "vapour flow into the tray"},
        {"*.IN.LFLOW", "liquid flow into the tray"},
        {"*.W.FRAC", "free-water fraction on the tray"},
        {"*.W.MVAPF", "hydrocarbon vapour fraction beside free water"},
        {"*.W.VP", "vapour pressure of free water"},
        {"*.W.X", "mole fraction of water in the free water"},
        {"*.YREF(*)", "reference vapour mole fraction"},
    };
    // These are the two names held_note gives as added by a solve; change both places together.
    x.held = {"LD1.FLOW", "REFLUX.FLOW"};
    // Two components fix the width of the rows below: a FEEDS row and a PROFILE row each have five
    // leading values and two mole fractions, seven in all.
    x.example.components = {"BENZENE", "TOLUENE"};
    // The flows close the overall balance: feed 100 = top vapour 25 + distillate 20 + bottom
    // liquid 55. The feed's flash code 0 equals the default PHASE, which FEEDSTART needs, since
    // start_from_feed_flash changes nothing without a flashed feed. Rows for trays 1 and 4 leave 2
    // and 3 to interpolation: tray 2 gets 190 + 45/3 = 205 F.
    x.example.words = {"TRAYS=4",
                       "FEEDS=2,0,100,205,15.9,0.5,0.5",
                       "LDRAWS=1,20",
                       "COOLERS=1",
                       "HEATERS=4",
                       "PRESSURES=1,4",
                       "PROFILE=1,25,60,190,15,0.85,0.15;4,80,55,235,16.8,0.2,0.8",
                       "FEEDSTART=YES"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
