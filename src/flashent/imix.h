// The inlet-mixing block's stream tables: component counts with n (+1 solid) rows and N + 1
// columns (inlets, then the mixed stream), identifiers with LD rows per substream.
#pragma once

#include <cstdint>

#include "framework/guarded.h"
#include "qrorb/export.h"

namespace qrorb::flashent {

struct MixShape {
  qr_int n = 0, rows = 0, inlets = 0, solid = 0;
  const qr_int* counts = nullptr;
  qr_int count(qr_int j, qr_int stream) const { return counts[(stream - 1) * rows + (j - 1)]; }
  const qr_int* column(qr_int stream) const { return counts + (stream - 1) * rows; }
  qr_int id(const qr_int* ids, qr_int ld, qr_int m, qr_int j, qr_int stream) const {
    return ids[(m - 1) + (j - 1) * ld + (stream - 1) * ld * rows];
  }
};

MixShape mix_shape(const qr_int* gen_opt, qr_int n, qr_int solid_flag, const qr_int* counts);
// KAV_INQ_LSTREAM over n substreams (base alone for n <= 0).
qr_int stream_length(qr_int n, const qr_int* counts, qr_int base);
// The words IMIX1IDX1 writes for substream j of inlet k (k or j 0: the mixed stream's alone), inlet
// k's block starting after position `inlet_start` - 1 (IMIX1_IDX word 1 plus the inlets before it).
// Callers that walk the inlets in turn keep that start as they go, where IMIX1IDX1 sums it anew.
qr_int put_inlet_positions(const MixShape& s, qr_int inlet_start, qr_int k, qr_int j);
// Inlet k's first position: IMIX1_IDX word 1 (as IMIX1IDX last set it) plus the lengths of inlets
// 1 to k - 1. It keeps the last inlet asked for and its start, so a walk over the inlets in order
// adds one inlet's length a step; asked for an earlier inlet it sums again from the first. No
// table per inlet and nothing allocated: the mixing rows call it for every inlet and component.
class InletStart {
 public:
  explicit InletStart(const MixShape& s) : s_(s) {}
  qr_int operator()(qr_int k);

 private:
  const MixShape& s_;
  qr_int k_ = 0, start_ = 0;  // k_ 0: nothing kept yet
};
// Whether substream j of the stream class is named "MIXED".
bool is_mixed(qr_int class_rec, qr_int j);
// Whether the mixed stream (component counts `mixed_counts`) is flashed: by its phase code, free
// water and chemistry, and only where the flash block has a case for that code. Otherwise its
// "MIXED" substream takes its enthalpy and molar volume from a property call, as every other
// substream does, so that no row is left to a block that writes none.
bool mixed_flashed(const qr_int* gen_opt, const qr_int* mixed_counts);

// The smoothed minimum of the inlets' pressures that PMIN holds: the first inlet's, then the
// smoothed minimum (smoothing e) of the running one and each further inlet's in turn, pressure(k)
// giving inlet k's first-substream pressure (k = 1..inlets). The rows take it on the residual's
// scalar and on the twin's, a host's start on the values it starts from: one sequence of
// operations for all, so that a start put there meets the row exactly.
template <class T, class Pressure>
T inlets_pressure_minimum(qr_int inlets, const Pressure& pressure, double e) {
  T pm = pressure(1);
  for (qr_int k = 2; k <= inlets; ++k) pm = guarded::dmin(pm, pressure(k), e);
  return pm;
}

}  // namespace qrorb::flashent
