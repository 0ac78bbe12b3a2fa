/*
 * Turns basis codes and component counts into variable and row numbers in two passes over the
 * streams. The constructor counts the streams of each basis and the composition variables, which
 * fixes where every block starts; next() then hands out places within the blocks. The sizes use
 * only the constructor's totals, so they can be asked for before, during or after the walk.
 */
#include "models/economics/streamprice_layout.h"

#include <algorithm>

namespace qrorb::economics {

PriceLayout::PriceLayout(qr_int ns, const qr_int* basis, const qr_int* ncomp)
    : ns_(std::max<qr_int>(ns, 0)), basis_(basis), ncomp_(ncomp) {
  for (qr_int s = 1; s <= ns_; ++s) {
    const qr_int b = code(s);
    ++n_[b];
    if (b == kTable1Basis) k2_ += count(s);
    if (b == kTable2Basis) k4_ += count(s);
  }
}

qr_int PriceLayout::code(qr_int s) const {
  const qr_int b = basis_[s - 1];
  return b >= 1 && b <= 4 ? b : 0;
}

qr_int PriceLayout::count(qr_int s) const {
  const qr_int b = code(s);
  if (b != kTable1Basis && b != kTable2Basis) return 0;
  return std::max<qr_int>(ncomp_[s - 1], 0);
}

// j is the stream's rank among those of its own basis. With bases 2, 1, 3, 4 and counts 2, 0, 0,
// 3, base is 12 and comp_base 18: stream 1 gets price 10, q 13, y 18 and compositions from 19,
// stream 4 compositions from 21.
PricedStream PriceLayout::next() {
  const qr_int s = ++s_;
  PricedStream p;
  p.basis = code(s);
  p.k = count(s);
  p.cost = s;
  p.flow = ns_ + s;
  p.cost_row = s;
  if (p.basis == 0) return p;
  const qr_int n1 = n_[1], n2 = n_[2], n3 = n_[3], n4 = n_[4];
  const qr_int j = ++j_[p.basis];
  const qr_int price_base[5] = {0, 2 * ns_, 2 * ns_ + n1, 2 * ns_ + n1 + n2, 2 * ns_ + n1 + n2 + n3};
  p.price = price_base[p.basis] + j;
  // The priced quantities and what follows them start after every price.
  const qr_int base = 2 * ns_ + n1 + n2 + n3 + n4;
  const qr_int comp_base = base + 2 * n2 + 2 * n3 + 2 * n4;
  switch (p.basis) {
    case kTable1Basis:
      p.q = base + j;
      p.y = base + n2 + 2 * n3 + 2 * n4 + j;
      p.comp = comp_base + run2_ + 1;
      run2_ += p.k;
      p.y_row = ns_ + j;
      p.q_row = ns_ + n2 + j;
      break;
    case kFactorBasis:
      p.q = base + n2 + j;
      p.r = base + n2 + n3 + j;
      p.q_row = ns_ + 2 * n2 + j;
      break;
    case kTable2Basis:
      p.q = base + n2 + 2 * n3 + j;
      p.y = base + n2 + 2 * n3 + n4 + j;
      // Compositions of basis 4 follow all those of basis 2, whatever the stream order, hence the
      // full k2_ and not run2_.
      p.comp = comp_base + k2_ + run4_ + 1;
      run4_ += p.k;
      p.y_row = ns_ + 2 * n2 + n3 + j;
      p.q_row = ns_ + 2 * n2 + n3 + n4 + j;
      break;
    default: break;
  }
  return p;
}

qr_int PriceLayout::nvar() const { return 2 * ns_ + n_[1] + 3 * (n_[2] + n_[3] + n_[4]) + k2_ + k4_; }

qr_int PriceLayout::neq() const { return ns_ + 2 * n_[2] + n_[3] + 2 * n_[4]; }

// Three per cost row and product row, k + 1 per composition-factor row; a cost row of the cost alone.
qr_int PriceLayout::nnz() const {
  // For the same four streams this is 0 + 12 + 9 + 3 + 4 = 28 places.
  return n_[0] + 3 * (n_[1] + n_[2] + n_[3] + n_[4]) + 3 * (n_[2] + n_[3] + n_[4]) + (k2_ + n_[2]) + (k4_ + n_[4]);
}

}  // namespace qrorb::economics
