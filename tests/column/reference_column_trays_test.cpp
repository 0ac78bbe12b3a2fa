// Every tray of the reference column at its constructed solution through the hand-coded tray
// Jacobian, fed from the residual walk's own tray calls: the values, paired with the entries the
// tray's pattern routine emits, equal the column's derivative pass and central differences of its
// residuals; value count = entries = the tray's counted nonzeros.
#include "column/walked_column.h"

namespace qrorb::test {
namespace {

TEST_F(ReferenceColumn, HandCodedTrayValuesEqualTheDerivativePassAndDifferences) {
  ASSERT_FALSE(HasFatalFailure());
  WalkedColumn w;
  walk_column(
      w, ids, 2, [](Column&) {}, &x);
  if (HasFatalFailure()) return;
  ASSERT_EQ(w.r.s.nvar, sizes.nvar);
  check_equilibrium_trays(w);
}

}  // namespace
}  // namespace qrorb::test
