// Where the stream price model keeps each stream's variables and rows. Quantities are grouped by
// kind, not by stream: costs, flows, the prices by basis, then the priced quantities, factors,
// composition factors and compositions, each block in stream order. The residual routine, the
// size routine and the host's instance all place through this one walk, so they always agree.
//
// A basis code outside 1..4 gets a cost and a flow (and a cost row of the cost alone) and
// nothing else; a negative component count counts as none.
#pragma once

#include "qrorb/export.h"

namespace qrorb::economics {

enum Basis : qr_int { kFlowBasis = 1, kTable1Basis = 2, kFactorBasis = 3, kTable2Basis = 4 };

// Positions (1-based, 0 when the stream has none) and rows of one stream.
struct PricedStream {
  qr_int basis = 0;                                                     // 0 for a code outside 1..4
  qr_int k = 0;                                                         // composition variables (bases 2 and 4)
  qr_int cost = 0, flow = 0, price = 0, q = 0, r = 0, y = 0, comp = 0;  // comp: the first composition
  qr_int cost_row = 0, y_row = 0, q_row = 0;
};

class PriceLayout {
 public:
  PriceLayout(qr_int ns, const qr_int* basis, const qr_int* ncomp);
  qr_int streams() const { return ns_; }
  // Stream s (1-based); streams must be taken in order, from 1, each once.
  PricedStream next();
  qr_int nvar() const;
  qr_int neq() const;
  qr_int nnz() const;

 private:
  qr_int code(qr_int s) const;
  qr_int count(qr_int s) const;
  qr_int ns_;
  const qr_int* basis_;
  const qr_int* ncomp_;
  qr_int n_[5] = {};  // streams of each basis (index 0: other codes)
  qr_int k2_ = 0, k4_ = 0;
  qr_int s_ = 0, j_[5] = {}, run2_ = 0, run4_ = 0;
};

}  // namespace qrorb::economics
