// The calculator's sparsity pattern: each operation's row over its operands and result, then the
// two entries of each connection row, with the count checks against the host's sizes. The lists
// hold NNZ entries: entries past them are counted for the check, never stored.
#include "models/calculator/calculator.h"
#include "qrorb/calculator.h"
#include "qrorb/sparsity.h"

extern "C" QRORB_API void KAV_MATHSPR(const char* model, const void*, const qr_int* neqn, const qr_int* nnz,
                                      qr_int* irow, qr_int* icol, const qr_int* nops, const qr_int* nopvar,
                                      const void*, const qr_int* nconn, const qr_int* conn, const void*,
                                      const qr_int* msgunit, qr_int* ierr, qr_len model_len) {
  using qrorb::calculator::Int;
  Int row = 0, col = 0, count = 0;
  auto entry = [&](Int a, Int b, Int c, Int r, Int column) {
    if (count < *nnz) {
      const Int zero = 0;
      KAV_NEXT_NZ(&a, &b, &c, &zero, &r, &count, irow, icol, &column);
    } else {
      ++count;
    }
  };
  for (Int i = 1; i <= *nops; ++i) {
    ++row;
    for (Int k = 0; k <= nopvar[i - 1]; ++k) entry(0, 0, 1, row, ++col);
  }
  for (Int j = 1; j <= *nconn; ++j) {
    ++row;
    entry(-1, -1, 3, row, conn[3 * (j - 1)]);
    entry(-1, -1, 3, row, conn[3 * (j - 1) + 1]);
  }
  const Int mode = 2;
  KAV_MEQNCHK(model, &mode, neqn, &row, nullptr, msgunit, ierr, model_len);
  KAV_NZCHK(model, &mode, nnz, &count, nullptr, msgunit, ierr, model_len);
}
