// The known failures of the option walk and of the harness's checks on the families' tables: each
// a finding whose mend is being made, named by an id the commit that mends it cites. When a mend is
// in, its entries go (the long walk lists the entries that no longer catch a failure).
//
//   {type, configurations, check, failure text (a regular expression), finding}
//
// Configurations: "*" every one, a table configuration's label, or words the walk's
// configuration gives ("PHASE=4 NFW=9", "-NAME" for a word not given). Failure "crash": the check is
// not run; check "*": the configuration is not run (they crash the program).
#include "support/known_failures.h"

namespace qrorb::test {

const std::vector<KnownFailure>& known_failures() {
  // clang-format off
  static const std::vector<KnownFailure> list = {
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MODE=1 PHASE=0", "Balances", "not converged", "the compressor's path sections as an expander whose flashed outlet carries water and splits, held from its start, stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MODE=1 PHASE=-2", "Balances", "not converged", "the compressor's path sections as an expander whose flashed outlet carries water and splits, held from its start, stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=9 MODE=1 PHASE=3", "Balances", "not converged", "the compressor's path sections as an expander whose flashed outlet carries water and splits, held from its start, stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MODE=1 PHASE=0", "Balances", "not converged", "the compressor's path sections as an expander whose flashed outlet carries water and splits, held from its start, stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MODE=1 PHASE=-2", "Balances", "not converged", "the compressor's path sections as an expander whose flashed outlet carries water and splits, held from its start, stall"},
      {"COMPR", "COMPONENTS=METHANE,ETHANE,PROPANE,WATER METHOD=10 MODE=1 PHASE=3", "Balances", "not converged", "the compressor's path sections as an expander whose flashed outlet carries water and splits, held from its start, stall"},
      {"PUMP", "PHASE=1 SOLID=NHEPTANE CLASS=MIXED,CISOLID", "Balances", "not converged", "the pump's vapour outlet beside a solid and a conventional-solid substream held from its inlets' start stalls close to its solution (long walk)"},
      {"PUMP", "PHASE=0 CLASSES=1,3,3,4", "Balances", "singular", "the pump's flashed brine outlet held from its inlets' start meets a singular Jacobian, FLASH.SFRAC(1) free: the host starts no variable of the electrolyte chemistry block (activity coefficients, ln K, extents, generation, salt slot), and a solid-free salt slot with zero extents started alone does not mend it"},
      {"STRM", "PHASE=-2", "Balances", "singular|not converged", "the stream specification's two-liquid flash block, started by the initialisation flash, has no composition or fugacity coefficients for the liquid the stream lacks there: its rows are singular at the start"},
      {"STRM", "PHASE=3", "Balances", "singular|not converged", "the stream specification's three-phase flash block, started by the initialisation flash, has no composition or fugacity coefficients for the phase the stream lacks there: its rows are singular at the start"},
      {"STRM", "-PHASE NFW=3", "Balances", "singular|not converged", "the stream specification's liquid (code -1) flash block with free water, its block not started from a flash, meets a singular Jacobian at its start: its vapour fraction enters no row there"},
      {"STRM", "PHASE=-1 NFW=3", "Balances", "singular|not converged", "the stream specification's liquid (code -1) flash block with free water, its block not started from a flash, meets a singular Jacobian at its start: its vapour fraction enters no row there"},
      {"SPLIT", "MIXPHASE=-2", "Balances", "singular|not converged", "the splitter's mixed stream at the two-liquid code, its flash block started from its inlets, does not solve"},
      {"SPLIT", "MIXPHASE=3", "Balances", "singular|not converged", "the splitter's mixed stream at the three-phase code, its flash block started from its inlets, does not solve"},
      {"SPLIT", "NFW=3", "Balances", "singular|not converged", "the splitter's mixed stream with free water, its flash block started from its inlets, does not solve"},
      {"SPLIT", "MIXPHASE=0 SOLID=1", "Balances", "singular", "the splitter's flashed mixed stream beside the inlet's solid block meets a singular Jacobian"},
      {"SPLIT", "CODES=2,9 ORDER=1,2", "Balances", "singular", "the splitter's fraction outlet processed before a flow target, its fraction left to the solve, meets a singular Jacobian"},
      {"SPLIT", "RATIO=NO CLASS=MIXED,CISOLID", "Balances", "singular|within", "the splitter without split fractions, its outlets' second substreams held, solves to a flow below 0 or meets a singular Jacobian"},
      {"SPLIT", "CODES=4,8,12 MIX=3", "Balances", "not converged", "the splitter's group targets of three mixed inlets held from their start stall"},
      {"FLNG", "FLTYPE=2 PHASE=-2", "Balances", "singular|not converged", "the flange's ORB outlet at the two-liquid code, its flash block without a start (the initialisation flash gives the liquid the stream lacks no composition or fugacity coefficients), does not solve"},
      {"FLASHENT", "CLASS=MIXED,SECOND FREEWATER=WATER FORM=CLIPPED SOLID=1,2 PUNIT=Pa", "Jacobian", "Jacobian check failed", "the clipped flash with free water, a second substream and a solid, pressures in Pa: one slope at the generic state 2.4e-5 (relative) off central differences"},
      {"FLASHENT", "CLASS=MIXED,SECOND FREEWATER=WATER FORM=CLIPPED SOLID=1,2 PUNIT=Pa", "Twin", "central difference", "the clipped flash with free water, a second substream and a solid, pressures in Pa: one slope at the generic state 2.4e-5 (relative) off central differences"},
      {"MHEATX", "PHASE=0", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams that hold water or propane and butane, held from their inlets' start with each outlet flash block at its inlet's state, meet a singular Jacobian: the split of each outlet flash enters no row (methane and ethane alone are vapour throughout: named in the walk's rule)"},
      {"MHEATX", "PHASE=-2", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams that hold water or propane and butane, held from their inlets' start with each outlet flash block at its inlet's state, meet a singular Jacobian: the split of each outlet flash enters no row (methane and ethane alone are vapour throughout: named in the walk's rule)"},
      {"MHEATX", "PHASE=3", "Balances", "singular|not converged", "the multistream exchanger's flashed own streams that hold water or propane and butane, held from their inlets' start with each outlet flash block at its inlet's state, meet a singular Jacobian: the split of each outlet flash enters no row (methane and ethane alone are vapour throughout: named in the walk's rule)"},
      {"MHEATX", "TOL=0", "Balances", "singular", "the multistream exchanger without a temperature tolerance held from its inlets' start: within a few steps the minimum approach enters no row"},
      {"MHEATX", "-TOL", "Balances", "singular", "the multistream exchanger without a temperature tolerance held from its inlets' start: within a few steps the minimum approach enters no row"},
      {"CMAP", "PHASE=0 DIST=3,0,1 CALC=0,1,0,0,1,0,0,0", "Balances", "singular", "the mapper's flashed outlet of a distribution that maps one component to none (code 0) keeps the generic start (at the outlet's own composition the absent component's fraction would be fixed by no row); held from there its flash falls onto phases alike, where the vapour fraction is undetermined"},
      {"CMAP", "IN=1,2,5 OUT=1,2,5 PHASE=0 DIST=3,0,1", "Balances", "singular", "the mapper's flashed outlet of water with propane, a distribution mapping n-butane to none, held from the generic start it keeps, meets a singular Jacobian at once: the absent component's outlet fraction is fixed by no row"},
      {"CMAP", "PHASE=3 DIST=3,0,1 MODE=4", "Balances", "singular", "the mapper's three-phase outlet of a distribution that maps one component to none (code 0) keeps the generic start (at the outlet's own composition the absent component's fraction would be fixed by no row); held from there its flash falls onto phases alike, where the vapour fraction is undetermined"},
      {"TURB", "PHASE=-2", "Balances", "singular|not converged", "the turbine's exhaust at phase code -2 held from its inlets' start (the exhausts at the inlets' entropy, each flash block from its stream's flash) meets a singular Jacobian in the exhaust flash block's equilibrium rows"},
      {"TURB", "PHASE=0", "Balances", "singular|not converged", "the turbine's two-phase exhaust held from its inlets' start (at the isentropic and actual exhausts, each flash block from its stream's flash) meets a singular Jacobian in some configurations: steam with free water, and water with methane or with methane and ethane, where a flash block's split enters no row"},
      {"TURB", "PHASE=0", "Balances", "enthalpy drop", "the turbine's two-phase exhaust solves at an efficiency above 100 % in some configurations: steam from 750 F and 600 psia to 15 psia drops about 310 Btu/lb isentropically, less than some curves of the walk ask (up to 341 Btu/lb)"},
      {"VALVE", "PHASE=1 TYPE=3 XT=0,0.7,0;1,0.7,0 SIZE=-1", "Balances", "not converged", "the valve's vapour outlet of characteristic 3 with a flat XT and SIZE=-1 held from its inlet's start stalls at a scaled residual of 0.37"},
      // The mixer's entries name COMPACT (absent or NO): a compact mixer has no start to solve from.
      {"MIXER", "PHASE=0 SOLID=1,2 DIST=1,2 NIN=10", "Balances", "not converged", "the mixer's flashed outlet of ten inlets, its distributing range its solid components, held from its start stalls"},
      {"MIXER", "PHASE=0 NFW=3 SOLID=1,2 EXTENDED=YES -COMPACT", "Balances", "singular", "the mixer's extended form with free water beside a solid: its start leaves the energy and flash rows far from 0 and the Jacobian singular (FLASH.VFRAC in no row)"},
      {"MIXER", "PHASE=-1 NFW=3 DIST=2,3 SOLID=1,2 EXTENDED=YES HEATIN=1 HEATOUT=1 STDVOL=YES HBAL=-1 MASSFAC=0.001", "Balances", "singular", "the mixer's liquid outlet with free water beside a solid on the extended path held from its start meets a singular Jacobian (FLASH.LFRAC in no row)"},
      {"MIXER", "LISTS=5,4,3,2,1;1;1,2,3,4,5 PHASE=-1 NFW=3 DIST=1,3 SOLID=1 EXTENDED=YES HEATOUT=1 EQUALP=NO SMOOTHING=1e-6 HBAL=1 MASSFAC=0.001", "Balances", "singular", "the mixer's liquid outlet with free water beside a solid on the extended path held from its start meets a singular Jacobian at a residual of 1e-4 (the free water's rows)"},
  };
  // clang-format on
  return list;
}

}  // namespace qrorb::test
