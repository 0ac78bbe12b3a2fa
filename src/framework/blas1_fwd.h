// Forward-mode counterparts of the level-1 vector operations of blas1.h.
//
// A derivative twin must compute bit for bit the values of its base routine, so every
// operation takes its values from the system BLAS applied to the values (summation order
// and the scaled norm are the library's) and adds only the derivatives.
// Not re-entrant: the value copies use scratch vectors kept between calls.
#pragma once

#include <cstdint>

#include "framework/blas1.h"
#include "framework/fwd.h"

namespace qrorb::blas {

ad::Fwd nrm2(std::int64_t n, const ad::Fwd* x);
// The BLAS norm of the values alone.
double value_nrm2(std::int64_t n, const ad::Fwd* x);
ad::Fwd dot(std::int64_t n, const ad::Fwd* x, const ad::Fwd* y);
void scal(std::int64_t n, const ad::Fwd& a, ad::Fwd* x);
void axpy(std::int64_t n, const ad::Fwd& a, const ad::Fwd* x, ad::Fwd* y);
void swap(std::int64_t n, ad::Fwd* x, ad::Fwd* y);
void rot(std::int64_t n, ad::Fwd* x, ad::Fwd* y, const ad::Fwd& c, const ad::Fwd& s);
void rotg(ad::Fwd& a, ad::Fwd& b, ad::Fwd& c, ad::Fwd& s);

}  // namespace qrorb::blas
