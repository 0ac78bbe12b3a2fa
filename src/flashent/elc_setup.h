// Reading the electrolyte formulation's chemistry and options for one call of the block, once for
// sizes, positions and rows alike, with a box for each thing it cannot take as it stands.
#pragma once

#include "flashent/elc_args.h"

namespace qrorb::flashent {

// The composition floor that stands in for a floor of 0 or below in the log form's rows, and for
// a floor of 0 in the product form's powers below 1.
inline constexpr double kLogFloorStandIn = 1e-12;

// The threshold below which the product form continues the power p of an activity by its tangent
// there: the square of the composition floor. A power below 1 has no tangent at 0 (its slope, or
// with p below 0 the power itself, is infinite there), so with a floor of 0 it takes the
// stand-in floor's square; a power of 1 or more keeps its tangent at 0.
inline double power_threshold(double xfloor, double p) {
  const double t = xfloor * xfloor;
  return t > 0.0 || p >= 1.0 ? t : kLogFloorStandIn * kLogFloorStandIn;
}

struct ElcSetup {
  ElcChem ch;
  ElcOpts o;
  qr_int spc = 0;
  bool readable = true;  // the record can be taken: its blocks inside the work array, consistent counts
  qr_int refused = 0;    // what the set-up refused, each with its box when a unit was given
};

// Fills CHEMISTRY_IDX from the chemistry record at chem_pos (a WKS_PLEX position) for nc
// components and reads the slices and the options of GEN_OPT. A record whose header places a block
// the formulation reads outside the work array, whose reaction count is not the sum of its three
// kinds (or a count is below 0), whose reactions or salts name a component the stream lacks, or
// whose salt species do not match its salt reactions one to one is not readable:
// one refusal, and nothing else is read. The other refusals: a class code outside the known seven
// (read as class 2), a log form without a positive composition floor, and a product form whose
// rows take a power below 1 of an activity with a composition floor of 0. Every refusal counts
// in `refused`; unit >= 0 writes its box.
ElcSetup elc_setup(qr_int chem_pos, qr_int nc, qr_int phase, const qr_int* gen_opt, qr_int unit);

// The options alone, normalised: complementarity 0/1, equilibrium form 1/2, the relaxed component
// for codes -2 and 3, the smoothing reals and the floors (no box).
ElcOpts elc_options(const qr_int* gen_opt, qr_int phase);

}  // namespace qrorb::flashent
