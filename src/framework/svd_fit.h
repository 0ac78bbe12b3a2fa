// Weighted linear least-squares polynomial fit by singular value decomposition
// (entry points KAV_SVDFIT, KAV_SVDPOLY, KAV_SVDSOLVE).
//
// The design matrix holds the polynomial basis at each abscissa times the point's weight;
// singular values at or below a relative cut-off are dropped, so a rank-deficient basis gives
// the minimum-norm solution over the directions kept.
//
// Written once on the scalar type so the fit's derivative twin is the same code.
#pragma once

#include <cstdint>

#include "framework/fwd.h"
#include "framework/svd.h"

namespace qrorb::curvefit {

// Box writers of the fit (standard output); each counts nothing, the caller adds the error.
void report_size_limit(const char* parameter, std::int64_t limit);
void report_decomposition_failure(std::int64_t info);

// P(j) = xx^(j-1), j = 1..np; P(1) is written even when np < 1.
template <class T>
void polynomial_basis(const T& xx, T* P, std::int64_t np) {
  P[0] = 1.0;
  for (std::int64_t j = 2; j <= np; ++j) P[j - 1] = P[j - 2] * xx;
}

// A(1..p) = sum over the singular values S(i) > tol |S(1)|, i = 1..min(n, p), of
// (U(:, i) . B) / S(i) V(:, i).
template <class T>
void truncated_solve(std::int64_t n, std::int64_t p, const T* S, const T* U, std::int64_t ldu, const T* V,
                     std::int64_t ldv, double tol, const T* B, T* A) {
  for (std::int64_t j = 0; j < p; ++j) A[j] = 0.0;
  const std::int64_t k = n < p ? n : p;
  if (k < 1) return;
  const double threshold = tol * linalg::svd_detail::magnitude(ad::value(S[0]));
  for (std::int64_t i = 0; i < k; ++i) {
    if (!(ad::value(S[i]) > threshold)) continue;
    T sum(0.0);
    for (std::int64_t l = 0; l < n; ++l) sum += U[l + i * ldu] * B[l];
    const T c = sum / S[i];
    for (std::int64_t j = 0; j < p; ++j) A[j] += c * V[j + i * ldv];
  }
}

struct FitLimits {
  std::int64_t max_data;   // leading dimension of U, length of B
  std::int64_t max_param;  // leading dimension of V
};

// The weighted fit of a polynomial with ma coefficients to (X, Y) with weights WT.
// Size limits and a failed decomposition are reported (one box, one error added to ierr) and
// leave A and chisq as they were. chisq gets the weighted residual sum of squares only when it
// comes in as exactly 0. The weights and chi-square carry no derivatives: WT may be passive
// (TW = double) when the data are active.
template <class T, class TW>
void svd_fit(const T* X, const T* Y, const TW* WT, std::int64_t ndata, T* A, std::int64_t ma, T* U, T* V, T* S,
             T* AFUNC, T* B, T* E, FitLimits lim, double tol, double& chisq, std::int64_t& ierr) {
  if (ndata > lim.max_data) {
    report_size_limit("MAX_DATA", lim.max_data);
    ++ierr;
    return;
  }
  if (ma > lim.max_param) {
    report_size_limit("MAX_PARAM", lim.max_param);
    ++ierr;
    return;
  }

  // Without coefficients there is no basis to evaluate (AFUNC may then have no element).
  if (ma >= 1) {
    for (std::int64_t i = 0; i < ndata; ++i) {
      polynomial_basis(X[i], AFUNC, ma);
      for (std::int64_t j = 0; j < ma; ++j) U[i + j * lim.max_data] = AFUNC[j] * WT[i];
    }
  }

  // The design matrix and the left vectors share U; B serves as the decomposition's work.
  const std::int64_t info = linalg::dsvdc(U, lim.max_data, ndata, ma, S, E, U, lim.max_data, V, lim.max_param, B,
                                          std::int64_t{21});
  if (info != 0) {
    report_decomposition_failure(info);
    ++ierr;
    return;
  }

  for (std::int64_t i = 0; i < ndata; ++i) B[i] = Y[i] * WT[i];
  truncated_solve(ndata, ma, static_cast<const T*>(S), static_cast<const T*>(U), lim.max_data,
                  static_cast<const T*>(V), lim.max_param, tol, static_cast<const T*>(B), A);

  if (chisq == 0.0) {
    for (std::int64_t i = 0; i < ndata; ++i) {
      if (ma >= 1) polynomial_basis(X[i], AFUNC, ma);
      T fit(0.0);
      for (std::int64_t j = 0; j < ma; ++j) fit += A[j] * AFUNC[j];
      const double r = ad::value(T((Y[i] - fit) * WT[i]));
      chisq += r * r;
    }
  }
}

}  // namespace qrorb::curvefit
