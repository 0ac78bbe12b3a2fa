// The utility model's residual body on either I/O policy, and its passive arguments.
#pragma once

#include <algorithm>

#include "framework/io_policy.h"
#include "qrorb/export.h"

namespace qrorb::economics {

struct UtilityArgs {
  qr_int nc = 0;  // components read: never more than the size routine counted
  const double *a = nullptr, *b = nullptr, *c = nullptr;
  qr_int n = 0, mode = 0, form = 0;
};

qr_int utility_mode(qr_int mode);
// The component count of the size routine: word 1 of WKS_NCOMP.
qr_int utility_components();

inline UtilityArgs utility_args(const qr_int* nc, const double* a, const double* b, const double* c, const qr_int* n,
                                const qr_int* mode, const qr_int* form) {
  // The composition row reads no entry past the positions the size routine placed.
  return {std::min(*nc, utility_components()), a, b, c, std::max<qr_int>(*n, 0), *mode, *form};
}

void utility_residuals(const io::Plain& io, const UtilityArgs& u);
void utility_residuals(const io::Twin& io, const UtilityArgs& u);

}  // namespace qrorb::economics
