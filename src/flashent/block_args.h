// The passive arguments of the block's residual sub-blocks, each gathered once: by the C entry
// points from their arguments, by the library's models directly. Positions are 1-based
// positions of X; a row number above 0 names a row of the caller's that the sub-block fills.
#pragma once

#include <cstdint>

#include "qrorb/export.h"

namespace qrorb::flashent {

using qr_int = std::int64_t;

// Where a stream lies: its molar flow, temperature, pressure, enthalpy, molar volume and first
// mole fraction.
struct StreamAt {
  qr_int mole = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0;
};

// Where the solid substream of a stream lies: its fraction of the stream, its molar flow,
// temperature, pressure, enthalpy, molar volume, first mole fraction and the sum of its fractions
// (fraction 0: no solid share).
struct SolidBlockAt {
  qr_int frac = 0, mole = 0, temp = 0, pres = 0, enth = 0, mvol = 0, comp = 0, sum = 0;
};

// The solid substream as the outlet rows read it: fraction, molar flow, enthalpy, molar volume and
// first mole fraction.
struct SolidAt {
  qr_int frac = 0, mole = 0, enth = 0, mvol = 0, z = 0;
};

// The flash with entrainment of one stream (KAV_FLASHENT_RES).
struct EntrainArgs {
  qr_int* pos = nullptr;        // in: the position before the block; out: the last position it uses
  qr_int* row = nullptr;        // running row counter: the last row written
  qr_int h_row = 0, v_row = 0;  // the caller's mixture enthalpy and molar-volume rows
  qr_int nss = 1;
  const qr_int* ncomp = nullptr;  // component counts per substream
  const qr_int* ids = nullptr;    // component identifiers, ld per substream
  qr_int ld = 0;
  qr_int nsol = 0;  // component count of the solid substream
  // The solid substream's identifiers (nsol of them), read where the stream has a solid share (a
  // solid fraction's position); null: the solid names no component. Every caller names them, as
  // its tables hold them: a caller that flashes the first substream alone of a stream of several
  // (nss 1) finds them after every substream's, not in column nss + 1.
  const qr_int* solid_ids = nullptr;
  qr_int* thermo_opt = nullptr;
  const qr_int* gen_opt = nullptr;
  qr_int phase = 0, nfw = 0, chem = 0, chem_rec = 0;
  qr_logical ff1 = 0, ff2 = 0;  // the flash block's two switches
  qr_int water_flag = 0, mass = 0, volume = 0;
  double fm = 1.0, fv = 1.0;  // mass-flow and volume-flow factors
  qr_int modes[6] = {};       // entrainment: L in V, W in V, S in V, V in L, W in L, salt destination
  StreamAt feed;              // the flashed stream
  SolidBlockAt solid;         // its solid substream (temperature, pressure and sum not read)
  qr_int tru[8] = {};         // product stream of the electrolyte formulation (true species)
  // The caller's error count: every request the block refuses with a box in this call counts
  // here (the exported entry point has no count; its refusals count nowhere).
  qr_int* ierr = nullptr;
};

// The inlet-mixing block (KAV_IMIX1RES).
struct MixArgs {
  qr_int nss = 0, class_rec = 0, solid_flag = 0, ld = 0;
  const qr_int* counts = nullptr;
  const qr_int* ids = nullptr;
  qr_int* thermo_opt = nullptr;
  const qr_int* gen_opt = nullptr;
  qr_int* pos = nullptr;
  qr_int mixpos = 0;
  qr_int* row = nullptr;
  qr_int* ierr = nullptr;
};

// The solid substream's rows (KAV_MXSOLRES): the stream's substream tables with the solid's
// count in entry nss + 1, the mixed substream and the solid.
struct SolidArgs {
  qr_int* row = nullptr;
  qr_int h_row = 0, v_row = 0;  // host rows blended with the solid when above 0
  qr_int nss = 0;
  const qr_int* ncomp = nullptr;
  const qr_int* ids = nullptr;
  qr_int ld = 0;
  const qr_int* thermo_opt = nullptr;
  StreamAt mix;
  SolidBlockAt sol;
  qr_int* ierr = nullptr;  // the caller's error count: each box of a solid the mixed substream lacks counts here
};

// The correction of the host's mixture enthalpy and molar-volume rows for the solid
// (KAV_MXSOLADJ): the rows, the form (0: blend by the solid fraction, else subtract the solid's
// flow times its property), the mixture (its enthalpy and molar volume are read) and the solid
// (its fraction, molar flow, enthalpy and molar volume are read).
struct AdjustArgs {
  qr_int h_row = 0, v_row = 0, form = 0;
  StreamAt mix;
  SolidBlockAt sol;
};

}  // namespace qrorb::flashent
