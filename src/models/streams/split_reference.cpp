// The stream splitter's reference (kit/reference.h).
#include "kit/reference.h"

namespace qrorb::kit {

// Builds, once, the text that describes the splitter to a user and hands out a read-only reference
// to it. The static local is filled by the lambda on the first call, and later calls return the
// same object, so the reference stays good for the rest of the run. The tables are plain text and
// compute nothing: codes, ranges and variable names have to agree with the rows the residuals
// write. The closing example and its held variables belong together as one small case.
const Reference& split_reference() {
  static const Reference r = [] {
    Reference x;
    x.type = "SPLIT";
    x.title = "stream splitter";
    // Adjacent literals are joined with nothing between them, so the space that ends each piece
    // keeps the words apart. The same holds for the longer texts below.
    x.summary =
        "Splits one inlet stream (or several inlets mixed in front of it) into outlets of the "
        "inlet's composition and state, each outlet's share set by its specification code: a "
        "fraction, a mass, molar or volume flow, a group of components, or the rest.";
    x.configured =
        "Configured from its configuration file `NAME.CFG` when the `model` statement gives a "
        "`FOLDER`, else from option words; CODES, ORDER, the groups, MIX and the other host words "
        "apply in both forms.";
    // The mass rows multiply molar flow by molecular weight and MASSFAC: 2 lbmol/h at 80 lb/lbmol
    // is 160 lb/h at factor 1. The volume rows do the same with ft3/lbmol and VOLFAC.
    x.units =
        "Temperatures, pressures, molar enthalpies and molar volumes in the library's default "
        "options (F, psia, M Btu/lbmol, ft3/lbmol; the splitter reads no thermodynamic keywords); "
        "molar flows in lbmol/h, mass and volume flows in the units their factors make.";
    x.held_note =
        "The inlet and the value of the first outlet's specification (code 9 here: its molar flow, "
        "up to all that is left); without codes, with split fractions (RATIO=YES), the first "
        "outlet's OUT1.FRAC.";
    // Each row gives the word, its default as text, its meaning and, where there is one, a range
    // or kind; rows of three strings leave that last member at its default. In CODES the flow
    // codes run in fours from 4: the base code is the group, +1 is the outlet's own flow and +2
    // the cumulative flow with the outlets processed before it. With code 10, a target of 50 and
    // 30 already taken, the outlet gets 20.
    x.words = {
        {"NOUT", "2", "outlets (without a file; the file's OUTLET STREAMS otherwise)", "range 1..100"},
        {"CLASS", "MIXED", "the stream class's substreams, by name (without a file)"},
        {"COMPONENTS", "1,2,3",
         "the components of each substream, by name or identifier, a row each (without a file)"},
        {"RATIO", "YES",
         "YES: split fractions as variables (one outlet needs them; without a file, the file's SPLIT RATIO "
         "otherwise)",
         "flag"},
        {"STDVOL", "NO", "YES: standard volume flows, with volume flows (without a file)", "flag"},
        {"MASSUNIT", "LB/H", "the unit of the mass flows, which the report prints (without a file)"},
        {"VOLUNIT", "", "the unit of the volume flows, which the report prints (none: no volume flows; without a file)"},
        {"MASSFAC, VOLFAC", "the units'",
         "the factors of the mass-flow and volume-flow rows (from lb/h and ft3/h): the unit's; a factor given "
         "alone must be a unit's, that unit then (without a file)"},
        {"SOLID", "", "the components of the inlet's solid block (host)"},
        {"MIX", "0", "inlets mixed in front of the splitter (0: the splitter's own inlet; host)", "range 0..100"},
        {"MIXPHASE", "1 with MIX", "the mixed stream's phase code (host)", "phase"},
        {"NFW", "0",
         "the mixed stream's free-water component, its position in the list, water's (0: none; with MIX; host)",
         "range 0.."},
        {"DIST", "all",
         "the distributing range of the mixed stream's flash, first and last position in the list (kept at "
         "MIXPHASE 0 and 3; with free water at 0 only; host)"},
        {"MIXCHEM", "0", "the mixed stream's electrolyte chemistry: 0 none, else its chemistry record's place (host)", "range 0.."},
        {"SMOOTHING", "0.5", "the smoothing of the mixed inlets' minimum pressure (its square enters; host)", "real"},
        {"FLOWONLY", "NO", "YES: the short form (one flow per outlet; host)", "flag"},
        {"PERSS", "NO", "YES: one specification per outlet and substream (host)", "flag"},
        {"CODES", "1 each",
         "the specification code of each outlet (of each outlet and substream with PERSS=YES): 1 the "
         "rest, 2 a fraction, 4 to 6 mass, 8 to 10 molar, 12 to 14 standard volume, 16 to 18 volume "
         "flows (4, 8, 12, 16 of a group; odd codes 5, 9, 13, 17 up to the target, else all that is "
         "left; host)"},
        {"ORDER", "-1,-2,...", "the processing order, each outlet once (host)"},
        {"SPECGRP", "", "the group of each specification (group codes; host)"},
        {"GRPN, GRPFIRST, GRPCOMP, GRPPOS", "",
         "the groups' entries: counts per group and substream, first entries, component identifiers "
         "and their positions in the substream (host)"},
        {"PHASE", "1", "the phase the host fills the inlets in: 1 vapour, 2 liquid (host)", "codes 1,2"},
        {"LDC", "20", "the host's capacity of a component list (host)", "range 1.."},
    };
    x.keywords = {
        {"MODEL TYPE", "SPLITTER", "the model the file is for"},
        {"OUTLET STREAMS", "a count", "outlets"},
        {"STREAM COMPONENTS", "component names", "the components"},
        {"SPLIT RATIO", "YES, NO", "split fractions as variables"},
        {"SPLITTER MODE", "STANDARD, DUPLICATE", "the splitter's mode"},
        {"MASS FLOW UNITS, VOLUME FLOW UNITS", "a unit", "the flow units"},
    };
    // The star stands for the varying part of a name, as in OUT1.FRAC. FRAC is a share of the
    // whole inlet, while SPEC under code 2 is a share of what the outlets counted before it have
    // left: 0.3 of an inlet of 100 with 40 taken gives 18, not 30.
    x.variables = {
        {"OUT*.FRAC", "the outlet's split fraction"},
        {"OUT*.SPEC",
         "the value held by the outlet's specification code (a fraction, a mass, molar or volume "
         "flow)"},
        {"IN*.DP", "pressure drop of a mixed inlet"},
        {"PMIN", "the smoothed minimum of the mixed inlets' pressures"},
        {"DP_OUT", "pressure drop of the mixing, from the mixed inlets' smoothed minimum pressure to the outlets"},
        {"*.TOTMASS", "total mass flow"},
        {"*.TOTMOLE", "total molar flow"},
        {"*.TOTSTDV", "total standard volume flow"},
        {"*.TOTVOLU", "total volume flow"},
        {"SOLID.FRAC", "solid fraction"},
    };
    x.general_keywords = true;
    // These names fit the CODES given in the example below. Without codes and with split fractions
    // the held variable is OUT1.FRAC instead, as the held note says, so the two must change
    // together.
    x.held = {"IN1*", "OUT1.SPEC"};
    x.example.components = {"BENZENE", "TOLUENE", "PROPANE"};
    // One code for each of the two outlets, and one COMPONENTS entry for each name above. For an
    // inlet of 100 and a held value of 30, outlet 1 gets 30 and outlet 2 the rest, 70; a held
    // value of 120 gives outlet 1 all 100 and outlet 2 nothing.
    x.example.words = {"NOUT=2", "CODES=9,1", "COMPONENTS=1,2,3"};
    return x;
  }();
  return r;
}

}  // namespace qrorb::kit
