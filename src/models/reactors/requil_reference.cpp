// The chemical-equilibrium reactor's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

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
    x.units =
        "Temperatures in K and pressures in Pa (the units of the property system's reference "
        "pressure and gas constant), enthalpies in Btu/lbmol, flows in lbmol/h, the duty FDUTY x "
        "lbmol/h x Btu/lbmol (MM Btu/h by default).";
    x.held_note =
        "The feed, the pressure drop, the product temperature and the approach temperatures: the "
        "solve finds the product and the duty.";
    x.words = {
        {"CLASS", "MIXED", "the stream class's substreams"},
        {"LISTS", "1,2,3", "component identifiers of each substream"},
        {"NU", "",
         "one row per reaction: the coefficient of every component, substream after substream "
         "(positive for products)"},
        {"RXFLAG", "0 each", "per reaction: -1 a free extent, 0 the row P+/K - P-, any other value P+ - K P-"},
        {"PHASE", "1", "the outlet's phase code"},
        {"NFW", "0", "the place of WATER in the first substream (0: no free water)"},
        {"ENTLV", "0", "GEN_OPT word 14: 2 one entrained-liquid fraction per substream"},
        {"EXTENDED", "0", "GEN_OPT word 29"},
        {"HEATIN, HEATOUT", "0", "heat streams (0 to 100 inlet, 0 or 1 outlet)"},
        {"EPS", "", "GEN_OPT word 47: the fugacity floor is its square"},
        {"VOLFLOW", "0", "1: volume flows"},
        {"FMASS, FVOL", "1", "the mass and volume factors"},
        {"FDUTY", "1e-6", "the duty factor"},
        {"LDC", "", "the host's capacity"},
    };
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
    x.held = {"IN*", "DP", "OUT.T", "TAPP*"};
    x.example.components = {"CO", "WATER", "CO2", "H2"};
    x.example.words = {"LISTS=1,2,3,4", "NU=-1,-1,1,1", "PHASE=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
