// The arguments the block's drivers hand to the phase cases of the clipped-fraction and the
// complementarity formulations. A case reads the fields its routine documents and no others.
#pragma once

#include <cstdint>

#include "framework/active.h"

namespace qrorb::flashent {

using qr_int = std::int64_t;

// Sizes: what a count routine receives, and the totals it adds to.
struct CountArgs {
  qr_int spc = 0;                // sparsity-pattern code (3: every component counts as distributing)
  qr_int* thermo_opt = nullptr;  // THERMO_OPT; word 14 may change during a call and is restored
  qr_int phase_code = 0;
  qr_int nfw = 0;                 // free-water component index
  qr_int k = 0;                   // the signed word-32 component (relaxed component)
  qr_int feff_opt = 0;            // flash-efficiency option
  qr_int fw_opt = 0;              // free-water equilibrium option
  qr_int mass = 0, volume = 0;    // flow flags
  const qr_int* ncomp = nullptr;  // component count per substream; element 1 is NC
  const qr_int* ids = nullptr;    // component identifiers of the flashed substream
  qr_int solid_count = 0;         // component count of the solid substream
  qr_int h_flag = 0, v_flag = 0;  // host mixture-enthalpy and molar-volume rows
};

struct Totals {
  qr_int vars = 0, eqs = 0, nnz = 0;
};

// Positions: what a position routine receives; `pos` is the running position (last used).
struct PlaceArgs {
  qr_int* pos = nullptr;
  qr_int nss = 1;
  const qr_int* ncomp = nullptr;
  qr_int nfw = 0;
  qr_int feff_opt = 0;
  qr_int mass = 0, volume = 0;
};

// Residuals: the integer and passive real arguments of a residual routine.
struct ResArgs {
  qr_int nc = 0;
  const qr_int* ids = nullptr;
  qr_int solid_count = 0;
  const qr_int* solid_ids = nullptr;  // the solid substream's solid_count identifiers
  qr_int d = 1, e = 0;                // distributing range (THERMO_OPT words 13 and 14)
  qr_int nfw = 0;
  qr_int k = 0;  // relaxed component
  qr_int feff_opt = 0, fw_opt = 0;
  qr_int lookahead = 0;  // logical (true = -1), tested on bit 0
  qr_int mass = 0, volume = 0;
  double fm = 1.0, fv = 1.0;                                       // mass-flow and volume-flow factors
  double s = 0.0, t = 0.0;                                         // smoothing of the maximum and of the minimum
  qr_int h_row = 0, v_row = 0;                                     // host row numbers (written only when above 0)
  qr_int* row = nullptr;                                           // row counter: the last row written
  qr_int feed = 0, temp = 0, pres = 0, enth = 0, mvol = 0, z = 0;  // positions of the flashed stream
  qr_int sf = 0;                                                   // position of the solid fraction (0: none)
  qr_int* ierr = nullptr;                                          // error counter of the unit routines
};

// Slot indices of the property inputs.
inline constexpr int kV = 0, kL = 1, kW = 2;

// Property inputs of the base routine: per phase slot V, L, W.
struct Props {
  double v[3] = {};           // molar volumes
  double h[3] = {};           // molar enthalpies
  const double* phi[3] = {};  // fugacity coefficients (NC, or one value for pure free water)
  double kw = 0.0;            // pure-water K-value
};

// The twins' active arrays; a scalar's derivatives are one vector of g_p_ values.
using twin::Active;
using twin::ActiveOut;

struct TwinProps {
  Active v[3], h[3], phi[3], kw;
};

}  // namespace qrorb::flashent
