// The chemical-equilibrium reactor's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// The object is built on the first call and the same one is returned afterwards. The language runs
// a local static's initialiser once even with concurrent callers, and the reference stays valid
// until the program's statics are destroyed.
const Reference& requil_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "REQUIL";
    x.title = "chemical-equilibrium reactor";
    x.summary =
        "A reactor at chemical equilibrium: each reaction's extent meets its equilibrium constant "
        "from the ideal-gas free energies at an approach temperature, with the duty that closes "
        "the energy balance.";
    x.configured = "Configured from option words alone (the model has no configuration file).";
    // The default FDUTY of 1e-6 follows from these units: 1000 lbmol/h gaining 5000 Btu/lbmol is
    // 5e6 Btu/h, which appears as a duty of 5.
    x.units =
        "Temperatures in K and pressures in Pa (the units of the property system's reference "
        "pressure and gas constant), enthalpies in Btu/lbmol, flows in lbmol/h, the duty FDUTY x "
        "lbmol/h x Btu/lbmol (MM Btu/h by default).";
    x.held_note =
        "The feed, the pressure drop, the product temperature and the approach temperatures: the "
        "solve finds the product and the duty.";
    // An entry gives the word, its default and its text, with a fourth string for the accepted
    // values where there is one. The texts restate rules kept elsewhere: the RXFLAG forms are
    // those of Body::reactions and the refusal under PHASE is that of unplaced_equilibrium, so a
    // change there has to be repeated here. An EPS of 1e-8 gives a fugacity floor of 1e-16.
    x.words = {
        {"CLASS", "MIXED", "the stream class's substreams, a row of LISTS each"},
        {"LISTS", "1,2,3",
         "the components of each substream (identifiers or names), a row each and none beyond "
         "the class's substreams: each component once, at most LDC in a row, the first substream "
         "with one at least (a substream without a row has no blocks)"},
        {"NU", "",
         "one row per reaction: the coefficient of every component, substream after substream "
         "(positive for products)"},
        {"RXFLAG", "0 each",
         "per reaction, at most one each: -1 a free extent, 0 the row P+/K - P-, any other value "
         "P+ - K P-"},
        {"PHASE", "1",
         "the outlet's phase code: 1 vapour or -1 liquid (the reactor's own outlets), 0, -2 or 3 "
         "(a flashed outlet), -4 (no outlet rows: refused beside a reaction whose RXFLAG is not -1)",
         "phase 1,-1,0,-2,3,-4"},
        {"NFW", "0", "the place of WATER in the first substream (0: no free water)", "range 0.."},
        {"ENTLV", "0",
         "GEN_OPT word 14, the mode of liquid entrained into the vapour: -1 (and below) the whole phase, 1 "
         "one fraction, 2 one fraction per substream",
         "codes ..-1,0,1,2"},
        {"EXTENDED", "0", "GEN_OPT word 29: 1 the heat streams' rows (and, non-zero, the clipped flash)",
         "codes 0,1,2"},
        {"HEATIN", "0", "inlet heat streams (with EXTENDED=1)", "range 0..100"},
        {"HEATOUT", "0", "outlet heat streams (with EXTENDED=1)", "codes 0,1"},
        {"EPS", "1e-8", "GEN_OPT word 47: the fugacity floor is its square", "real >=0"},
        {"VOLFLOW", "0", "1: volume flows", "codes 0,1"},
        {"FMASS, FVOL", "1", "the mass and volume factors", "real >0"},
        {"FDUTY", "1e-6", "the duty factor", "real >0"},
        {"LDC", "10", "the host's capacity: components in a row of LISTS (the longest row at least)"},
    };
    // The names before the texts are patterns in which a star stands for the varying part, such as
    // a reaction's or component's name.
    x.variables = {
        {"DP", "pressure drop"},
        {"Q_DUTY", "the duty"},
        {"EXTENT*", "extent of a reaction"},
        {"TAPP*", "approach temperature of a reaction"},
        {"LNK*", "logarithm of a reaction's equilibrium constant"},
        {"GEN(*)", "generation of the component"},
        {"FUGC(*)", "fugacity coefficient of the component"},
        {"ENT_L_IN_V*", "fraction of the liquid entrained into the vapour product (per substream)"},
        {"GEN*(*)", "generation of the component (a substream's)"},
        {"Q_AUX", "auxiliary heat term of the heat streams"},
        {"Q_IN*", "an inlet heat stream"},
        {"Q_OUT*", "the outlet heat stream"},
    };
    x.streams = {
        {"IN", "the feed"},
        {"OUT", "the product"},
        {"VOUT", "the vapour product"},
        {"LOUT", "the liquid product"},
    };
    // Fixing the product temperature leaves the duty free to close the energy row, as held_note
    // says.
    x.held = {"IN*", "DP", "OUT.T", "TAPP*"};
    x.example.components = {"CO", "WATER", "CO2", "H2"};
    // The coefficients follow the order of LISTS, so this is CO + WATER to CO2 + H2. RXFLAG is
    // left at its default 0, which selects the row P+/K - P-, and PHASE=1 gives the reactor its
    // own vapour outlet for the equilibrium compositions.
    x.example.words = {"LISTS=1,2,3,4", "NU=-1,-1,1,1", "PHASE=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
