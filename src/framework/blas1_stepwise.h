// The level-1 vector operations as the singular value decomposition and its derivative twin use
// them. On `double` these are the system BLAS calls of blas1.h. On the forward-mode type the
// values are those same calls' and the derivatives follow the reference algorithms statement by
// statement, with a fixed rule at each point where the base is not differentiable. Three
// operations differ from the closed forms of blas1_fwd.h:
//   nrm2  the scaled sum of squares over the non-zero elements; |x(i)| takes +1 as its sign at
//         0, so a one-element vector x(1) = 0 has the derivative dx(1);
//   rotg  scale = |a| + |b| (sign +1 at 0), q = (a/scale)^2 + (b/scale)^2, r = sign(roe) scale
//         sqrt(q), c = a/r, s = b/r, z = s, 1/c or 1; every derivative 0 when a = b = 0;
//   axpy  returns at once when a = 0, leaving y's derivatives as they are although x da would
//         still belong to them (the early exit of the base, kept on purpose).
// The others (dot, scal, swap, rot) are blas1_fwd.h's.
#pragma once

#include <cstdint>

#include "framework/blas1.h"
#include "framework/blas1_fwd.h"
#include "framework/fwd.h"

namespace qrorb::blas::stepwise {

using blas::dot;
using blas::rot;
using blas::scal;
using blas::swap;

inline double nrm2(std::int64_t n, const double* x) { return blas::nrm2(n, x); }
inline void rotg(double& a, double& b, double& c, double& s) { blas::rotg(a, b, c, s); }
inline void axpy(std::int64_t n, const double& a, const double* x, double* y) { blas::axpy(n, a, x, y); }

ad::Fwd nrm2(std::int64_t n, const ad::Fwd* x);
void rotg(ad::Fwd& a, ad::Fwd& b, ad::Fwd& c, ad::Fwd& s);
void axpy(std::int64_t n, const ad::Fwd& a, const ad::Fwd* x, ad::Fwd* y);

}  // namespace qrorb::blas::stepwise
