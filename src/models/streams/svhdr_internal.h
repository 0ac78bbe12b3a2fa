// The stream header's single row and its derivative twin (a C++ function: the library exports
// no twin of the header).
#pragma once

#include "qrorb/export.h"

namespace qrorb::streams::header {

// The row fixing the block's last variable at 1.
template <class T>
T unity_row(const T& last) {
  return last - 1.0;
}

// The twin of KAV_SVHDRRES: F(1) and its derivatives along g_p directions from X(NVAR) and its
// derivative column (leading dimensions ldg_x and ldg_f); nothing is written when NVAR < 1.
void unity_row_twin(qr_int g_p, const double* x, const double* g_x, qr_int ldg_x, qr_int nvar, double* f, double* g_f,
                    qr_int ldg_f);

}  // namespace qrorb::streams::header
