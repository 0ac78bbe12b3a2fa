// Level-1 vector operations for routines written once on their scalar type.
//
// For `double` these call the system BLAS (Fortran interface: every argument by pointer,
// 32-bit integer counts and increments); the library always uses increment 1. The overloads
// on the forward-mode type live in blas1_fwd.h.
#pragma once

#include <cstdint>

extern "C" {
double dnrm2_(const int* n, const double* x, const int* incx);
double ddot_(const int* n, const double* x, const int* incx, const double* y, const int* incy);
void dscal_(const int* n, const double* a, double* x, const int* incx);
void daxpy_(const int* n, const double* a, const double* x, const int* incx, double* y, const int* incy);
void dswap_(const int* n, double* x, const int* incx, double* y, const int* incy);
void drot_(const int* n, double* x, const int* incx, double* y, const int* incy, const double* c, const double* s);
void drotg_(double* a, double* b, double* c, double* s);
}

namespace qrorb::blas {

// Vector lengths of the library's callers are far below the 32-bit range of the BLAS counts.
inline int count(std::int64_t n) { return n > 0 ? static_cast<int>(n) : 0; }

inline constexpr int kUnit = 1;

// Euclidean norm of x(1..n).
inline double nrm2(std::int64_t n, const double* x) {
  const int m = count(n);
  return dnrm2_(&m, x, &kUnit);
}

// Sum of x(i) y(i).
inline double dot(std::int64_t n, const double* x, const double* y) {
  const int m = count(n);
  return ddot_(&m, x, &kUnit, y, &kUnit);
}

// x = a x.
inline void scal(std::int64_t n, const double& a, double* x) {
  const int m = count(n);
  dscal_(&m, &a, x, &kUnit);
}

// y = y + a x.
inline void axpy(std::int64_t n, const double& a, const double* x, double* y) {
  const int m = count(n);
  daxpy_(&m, &a, x, &kUnit, y, &kUnit);
}

// Exchanges x and y.
inline void swap(std::int64_t n, double* x, double* y) {
  const int m = count(n);
  dswap_(&m, x, &kUnit, y, &kUnit);
}

// Plane rotation: x = c x + s y, y = c y - s x.
inline void rot(std::int64_t n, double* x, double* y, const double& c, const double& s) {
  const int m = count(n);
  drot_(&m, x, &kUnit, y, &kUnit, &c, &s);
}

// Constructs the rotation (c, s) that zeroes b against a: a becomes r, b the reconstruction value z.
inline void rotg(double& a, double& b, double& c, double& s) { drotg_(&a, &b, &c, &s); }

}  // namespace qrorb::blas
