// The flash with entrainment's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds the FLASHENT block's reference entry as plain data: its texts, the option words with
// their defaults and accepted values, the names of variables and streams, the quantities a solve
// holds, a long note and an example. No flash is computed here. A lambda fills one Reference from
// top to bottom, and the function hands out that same constant object on each call. Several parts
// restate one another and have to change together: the held list and its note, the stream names
// and the note that uses them, the option words and the example.
const Reference& flashent_reference() {
  // The lambda runs once, on the first call, and C++ makes other threads that arrive meanwhile
  // wait for it. Callers may keep the reference, since the object lives until static objects are
  // destroyed at exit.
  static const Reference r = [] {
    Reference x;
    x.type = "FLASHENT";
    x.title = "flash with entrainment";
    // Adjacent literals join with nothing between them, so each piece but the last carries its own
    // trailing blank.
    x.summary =
        "The block every model with a flashed outlet embeds, on its own: one inlet stream (or "
        "several mixed into it) flashed into its vapour, liquid and free-water outlets, with parts "
        "of a phase carried into another outlet, in the standard, clipped or complementarity "
        "formulation or with electrolyte chemistry.";
    x.configured =
        "Configured from option words alone (the block has no configuration file: these are the "
        "arguments its host models hand it).";
    // With FM at 1, 10 lbmol/h of molecular weight 78 is 780 lb/h; FM=0.4536 turns the same flow
    // into about 354 kg/h.
    x.units =
        "Temperatures and pressures in TUNIT and PUNIT (F and psia by default), molar enthalpies "
        "in Btu/lbmol, molar volumes in ft3/lbmol, molar flows in lbmol/h; mass and volume flows "
        "in the units FM and FV make.";
    // The fraction is named here and not in x.held, because it is there to hold only when an
    // entrainment mode asks for one.
    x.held_note =
        "The inlet (with entrainment in fraction mode, the fraction FLASH.ENT_L_IN_V ...): the "
        "solve finds the split.";
    // Each row holds the word, its default, its meaning and, where the values can be stated
    // briefly, the accepted ones. Words that share a rule share a row, and paired defaults follow
    // the order of the names: TUNIT is F, PUNIT is PSIA. As an example of the smoothing's effect,
    // s = 0.01 with a phase fraction of 0.5 leaves a slack of 0.0001 / 2 = 0.00005 in the sum of
    // that phase's mole fractions.
    x.words = {
        {"CLASS", "MIXED", "the stream class's substreams"},
        {"COMPONENTS", "1,2,3", "the components of each substream, by name or identifier, a row each"},
        {"PHASE", "0",
         "the phase code of the flash: 0 vapour-liquid, -2 two liquids, 3 three phases, -1 liquid "
         "(with free water), 1 vapour; the codes of no flash (-3, -4) are refused",
         "phase 0,1,-1,-2,3"},
        {"FREEWATER", "", "the free-water component, WATER among the first substream's"},
        {"FORM", "STANDARD",
         "the phase-equilibrium formulation: STANDARD (the flash block), CLIPPED or "
         "COMPLEMENTARITY; the block is handed both flash switches on, so the flash block and the "
         "clipped two-phase case take their lookahead",
         "words STANDARD,CLIPPED,COMPLEMENTARITY"},
        {"KEY", "0",
         "the relaxed component of the two-liquid and three-phase cases of the clipped and "
         "complementarity forms: its place in the components, negative to relax the other side of "
         "its equilibrium row, 0 or beyond the components none"},
        {"FEFF", "0", "the flash efficiency option: 1 Murphree, 2 vapour (the standard flash takes 1 alone)",
         "codes 0,1,2"},
        {"FWVLE", "0", "the free-water equilibrium: 0 ideal, 1 corrected", "codes 0,1"},
        {"EPSMIN, EPSPHASE", "0",
         "the complementarity cases' smoothing of their minimum and of their phase maxima, 0 none "
         "(a smoothing has no sign: the rows take its square); with a smoothing s a present phase's "
         "slack is about s^2 / (4 x its fraction), by which its mole fractions miss a sum of 1",
         "real >=0"},
        {"MASS, VOLUME", "0",
         "above 0: mass flows (and with them volume flows) of the phase slots and outlets; 0 or below "
         "none",
         "integer"},
        {"FM, FV", "1",
         "the factors that turn molecular weight x molar flow (molar volume x molar flow) into them; without "
         "those flows read by no row, with MIX refused (the mixed stream is flashed without flows)",
         "real >0"},
        {"ENT_L_IN_V, ENT_W_IN_V, ENT_V_IN_L, ENT_W_IN_L", "0",
         "the entrainment modes: -1 (and below) the whole phase, 1 one fraction, 2 one fraction per "
         "substream; the water modes need a free-water phase",
         "codes ..-1,0,1,2"},
        {"ENT_S_IN_V", "0",
         "the mode of salts entrained into the vapour: 1 one fraction; -1 (and below) gives the vapour an "
         "outlet of its own that takes no salts (they enter it under mode 1 alone)",
         "codes ..-1,0,1"},
        {"SALT_DEST", "0", "the destination of salts and solids: 1 or -1 the liquid outlet, -2 the free water, 0 none",
         "codes 0,1,-1,-2"},
        {"SOLID", "", "the components of the inlet's solid substream"},
        {"DIST", "the first substream's",
         "the distributing range of the property calls (level 4: enthalpies and fugacity "
         "coefficients)"},
        {"CLASSES, REACTIONS, SALTS, RLISTS, STOICH", "",
         "the electrolyte formulation's chemistry record for the first substream "
         "(kit/chemistry_words.h)"},
        {"TUNIT, PUNIT", "F, PSIA",
         "the units of the temperatures and pressures; the chemistry takes them in K and Pa as they "
         "stand"},
        {"MIX", "0", "inlets mixed into the flashed stream", "range 0..100"},
        {"INLETS", "the flashed stream's",
         "the first substream's components of each mixed inlet, a row each, at most one per inlet"},
        {"SMOOTHING", "0.1 with MIX", "the smoothing of the mixed inlets' pressure minimum, a word of MIX alone",
         "real >=0"},
    };
    // PMIN matters from two inlets on: the mixing layout reserves its two extra positions only
    // then, as a single inlet has no minimum to take.
    x.variables = {
        {"*.DP", "pressure drop of a mixed inlet"},
        {"PMIN", "the smoothed minimum of the mixed inlets' pressures"},
        {"DPMIX", "pressure drop of the mixing"},
        {"*SOLID.FRAC", "solid fraction"},
    };
    // Which of these exist depends on the words: MIX needs the word MIX above 0, and TRUE needs
    // electrolyte chemistry with a liquid. Without MIX the flashed stream is IN1 itself.
    x.streams = {
        {"IN*", "an inlet"},
        {"MIX", "the mixed stream"},
        {"VAP", "the vapour outlet (the second liquid's at phase code -2)"},
        {"LIQ", "the liquid outlet"},
        {"WAT", "the free-water outlet"},
        {"TRUE",
         "the outlet of true species (electrolytes), where a liquid is present, laid out as the "
         "inlet"},
    };
    // IN1.H and IN1.V are left out on purpose: the flash rows define them from the held
    // temperature, pressure and composition, so holding them as well would state them twice.
    x.held = {"IN1.FLOW", "IN1.T", "IN1.P", "IN1.X*"};
    // The pieces form one note: a comma between them would split it, and the line breaks and
    // indents of the sample case are part of the text. The 45 equations against 43 variables are
    // the enthalpy and the molar volume, each stated twice. In the sample, an IN1.P of 400 psia
    // less the DP of 140 would put MIX at 260 psia.
    x.notes = {
        "A flash at its stream's own state. Without MIX the stream flashed is the inlet IN1: the flash takes "
        "IN1.T and IN1.P, and its rows define IN1.H and IN1.V (the phases' mixed enthalpy and molar volume "
        "there), so a solve holds IN1.T: an isothermal flash. A stream whose enthalpy an upstream unit sets "
        "(an outlet of its energy balance, whose own rows already tie its enthalpy and molar volume to its "
        "temperature) cannot be connected to IN1: the stream's enthalpy and volume would be stated twice, two "
        "rows more than the free variables can meet (\"the number of free variables (43) differs from the "
        "number of equations (45)\"). Give the block MIX=1 instead: IN1 is then an inlet taken as it comes, "
        "and MIX, the stream flashed, has IN1's enthalpy at IN1.P less IN1.DP, the flash finding its "
        "temperature (an adiabatic flash). A liquid let down by 140 psi into the block, its feed S1's outlet "
        "(tools/examples/flash_entrainment_fed.case):"
        "\n\n"
        "    model FLASHENT FE1 COMPONENTS=BENZENE,TOLUENE,PROPANE MIX=1\n"
        "    connect S1.OUT FE1.IN1\n"
        "    model value IN1.DP 140\n"
        "    solve FIX S1.IN* !S1.IN.DT FE1.IN1.DP\n"
        "\n"
        "The host starts MIX from IN1 at IN1's own pressure (docs/case-files.md, Solving); where IN1.DP takes "
        "it into two phases, state MIX and the outlets' start (model stream MIX, VAP, LIQ ...).",
    };
    // The same three names, in the same order, as the COMPONENTS word of the example below.
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    // PHASE stays at its default 0, vapour-liquid, so there is a liquid for ENT_L_IN_V=1 to carry
    // into the vapour by one fraction; that fraction has to be held beside the inlet. MASS=1 is a
    // switch, not a flow.
    x.example.words = {"COMPONENTS=BENZENE,TOLUENE,PROPANE", "MASS=1", "ENT_L_IN_V=1"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
