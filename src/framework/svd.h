// Singular value decomposition of a general real n by p matrix, X = U diag(S) V^T
// (entry point DSVDC).
//
// Householder reflections reduce X to upper bidiagonal form; implicitly shifted QR sweeps
// then drive the superdiagonal to zero. An element of the bidiagonal is negligible when
// adding its magnitude to the magnitudes of its neighbours leaves their floating-point sum
// unchanged (no tolerance constant). Each singular value gets at most 30 sweeps; on success
// the values are non-negative and decreasing, with the columns of U and V permuted alike.
//
// Written once on the scalar type: `double` for the entry point and the forward-mode type for
// derivative twins, whose values are then bit-identical to those of the base routine. The
// derivatives are those of the finite computation the values took, statement by statement; at
// the points where it is not differentiable the rules of blas1_stepwise.h and of svd_detail
// below apply (|w| with sign +1 at 0, the square root's derivative 0 at 0, half and half for
// equal larger values, the sign transfer).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/blas1_stepwise.h"
#include "framework/fwd.h"

namespace qrorb::linalg {

namespace svd_detail {

template <class T>
T magnitude(const T& x) {
  return fabs(x);
}

// |a| with the sign of b: -|a| when b < 0, else |a|.
inline double with_sign_of(double a, double b) { return b < 0.0 ? -std::fabs(a) : std::fabs(a); }
// Its derivative is da when a and b have the same sign, -da when their signs differ, and 0 when
// either is 0.
template <class W>
ad::Basic<W> with_sign_of(const ad::Basic<W>& a, const ad::Basic<W>& b) {
  const double factor = a.v == 0.0 || b.v == 0.0 ? 0.0 : ((a.v > 0.0) == (b.v > 0.0) ? 1.0 : -1.0);
  return ad::chain(a, with_sign_of(a.v, b.v), factor);
}

// The larger of two values; equal values take half the sum of both derivatives.
inline double larger(double a, double b) { return b > a ? b : a; }
template <class W>
ad::Basic<W> larger(const ad::Basic<W>& a, const ad::Basic<W>& b) {
  if (a.v != b.v) return b.v > a.v ? b : a;
  return ad::chain(a, b, a.v, 0.5, 0.5);
}

// The scale of a QR sweep's shift: the largest of the five magnitudes, compared from the last.
template <class T>
T shift_scale(const T& sm, const T& smm1, const T& emm1, const T& sl, const T& el) {
  return larger(magnitude(sm),
                larger(magnitude(smm1), larger(magnitude(emm1), larger(magnitude(sl), magnitude(el)))));
}

// 1-based column-major view of a caller's array.
template <class T>
struct Columns {
  T* base;
  std::int64_t ld;
  T& operator()(std::int64_t i, std::int64_t j) const { return base[(i - 1) + (j - 1) * ld]; }
  T* at(std::int64_t i, std::int64_t j) const { return &(*this)(i, j); }
};

inline constexpr int kMaxSweeps = 30;

}  // namespace svd_detail

// x(ldx, p): the matrix, destroyed. s(min(n+1, p)): singular values. e(p): superdiagonal left
// when the iteration fails, else zero. u(ldu, ncu): left vectors (ncu = n when the tens digit of
// job is 1, min(n, p) when it is 2 or more; none when 0); u may be the same array as x.
// v(ldv, p): right vectors when the units digit of job is not 0. work(n): scratch.
// Returns 0 when every singular value converged, else the index of the value that did not
// converge within 30 sweeps; s(info+1..) are then correct.
template <class T>
std::int64_t dsvdc(T* x_, std::int64_t ldx, std::int64_t n, std::int64_t p, T* s_, T* e_, T* u_, std::int64_t ldu,
                   T* v_, std::int64_t ldv, T* work_, std::int64_t job) {
  using svd_detail::magnitude;
  using svd_detail::with_sign_of;
  namespace ops = blas::stepwise;

  const svd_detail::Columns<T> x{x_, ldx}, u{u_, ldu}, v{v_, ldv};
  auto s = [&](std::int64_t i) -> T& { return s_[i - 1]; };
  auto e = [&](std::int64_t i) -> T& { return e_[i - 1]; };
  auto work = [&](std::int64_t i) -> T& { return work_[i - 1]; };

  const std::int64_t jobu = (job % 100) / 10;
  const bool want_u = jobu != 0;
  const bool want_v = job % 10 != 0;
  const std::int64_t ncu = jobu > 1 ? std::min(n, p) : n;

  auto unit_columns = [](const svd_detail::Columns<T>& a, std::int64_t rows, std::int64_t from, std::int64_t to) {
    for (std::int64_t j = from; j <= to; ++j) {
      for (std::int64_t i = 1; i <= rows; ++i) a(i, j) = 0.0;
      if (j <= rows) a(j, j) = 1.0;
    }
  };

  // An empty matrix has no singular values; the requested vectors are the identity.
  if (n < 1 || p < 1) {
    if (want_u && n >= 1) unit_columns(u, n, 1, ncu);
    if (want_v && p >= 1) unit_columns(v, p, 1, p);
    return 0;
  }

  // ---- Householder reduction to upper bidiagonal form: s the diagonal, e the superdiagonal.
  const std::int64_t nct = std::min(n - 1, p);                             // column reflections
  const std::int64_t nrt = std::max<std::int64_t>(0, std::min(p - 2, n));  // row reflections
  for (std::int64_t l = 1; l <= std::max(nct, nrt); ++l) {
    if (l <= nct) {
      // Reflection zeroing x(l+1..n, l); its vector stays in x(l..n, l).
      s(l) = ops::nrm2(n - l + 1, x.at(l, l));
      if (s(l) != 0.0) {
        if (x(l, l) != 0.0) s(l) = with_sign_of(s(l), x(l, l));
        ops::scal(n - l + 1, T(1.0 / s(l)), x.at(l, l));
        x(l, l) = 1.0 + x(l, l);
      }
      s(l) = -s(l);
    }
    for (std::int64_t j = l + 1; j <= p; ++j) {
      if (l <= nct && s(l) != 0.0) {
        const T t = -ops::dot(n - l + 1, x.at(l, l), x.at(l, j)) / x(l, l);
        ops::axpy(n - l + 1, t, x.at(l, l), x.at(l, j));
      }
      e(j) = x(l, j);  // row l, to be reduced by the row reflection
    }
    if (want_u && l <= nct)
      for (std::int64_t i = l; i <= n; ++i) u(i, l) = x(i, l);
    if (l <= nrt) {
      // Reflection zeroing row l beyond the superdiagonal; its vector stays in e(l+1..p).
      e(l) = ops::nrm2(p - l, &e(l + 1));
      if (e(l) != 0.0) {
        if (e(l + 1) != 0.0) e(l) = with_sign_of(e(l), e(l + 1));
        ops::scal(p - l, T(1.0 / e(l)), &e(l + 1));
        e(l + 1) = 1.0 + e(l + 1);
      }
      e(l) = -e(l);
      if (l + 1 <= n && e(l) != 0.0) {
        for (std::int64_t i = l + 1; i <= n; ++i) work(i) = 0.0;
        for (std::int64_t j = l + 1; j <= p; ++j) ops::axpy(n - l, e(j), x.at(l + 1, j), &work(l + 1));
        for (std::int64_t j = l + 1; j <= p; ++j) ops::axpy(n - l, T(-e(j) / e(l + 1)), &work(l + 1), x.at(l + 1, j));
      }
      if (want_v)
        for (std::int64_t i = l + 1; i <= p; ++i) v(i, l) = e(i);
    }
  }

  // The bidiagonal has order m; its last elements come straight from x.
  std::int64_t m = std::min(p, n + 1);
  if (nct < p) s(nct + 1) = x(nct + 1, nct + 1);
  if (n < m) s(m) = 0.0;
  if (nrt + 1 < m) e(nrt + 1) = x(nrt + 1, m);
  e(m) = 0.0;

  // ---- Accumulate the left vectors (backwards, so u may overwrite the reflections in x).
  if (want_u) {
    unit_columns(u, n, nct + 1, ncu);
    for (std::int64_t l = nct; l >= 1; --l) {
      if (s(l) != 0.0) {
        for (std::int64_t j = l + 1; j <= ncu; ++j) {
          const T t = -ops::dot(n - l + 1, u.at(l, l), u.at(l, j)) / u(l, l);
          ops::axpy(n - l + 1, t, u.at(l, l), u.at(l, j));
        }
        ops::scal(n - l + 1, T(-1.0), u.at(l, l));
        u(l, l) = 1.0 + u(l, l);
        for (std::int64_t i = 1; i < l; ++i) u(i, l) = 0.0;
      } else {
        unit_columns(u, n, l, l);
      }
    }
  }

  // ---- Accumulate the right vectors.
  if (want_v) {
    for (std::int64_t l = p; l >= 1; --l) {
      if (l <= nrt && e(l) != 0.0) {
        for (std::int64_t j = l + 1; j <= p; ++j) {
          const T t = -ops::dot(p - l, v.at(l + 1, l), v.at(l + 1, j)) / v(l + 1, l);
          ops::axpy(p - l, t, v.at(l + 1, l), v.at(l + 1, j));
        }
      }
      unit_columns(v, p, l, l);
    }
  }

  // Rotations of left-vector columns; columns beyond those kept are never touched.
  auto rotate_u = [&](std::int64_t j, std::int64_t k, const T& cs, const T& sn) {
    if (want_u && j <= ncu && k <= ncu) ops::rot(n, u.at(1, j), u.at(1, k), cs, sn);
  };

  // ---- Diagonalise the bidiagonal rows 1..m, peeling off converged values at the bottom.
  const std::int64_t mm = m;
  int sweeps = 0;
  T cs(0.0), sn(0.0), f(0.0), g(0.0), t1(0.0);
  while (m > 0) {
    if (sweeps >= svd_detail::kMaxSweeps) return m;

    // l: the last negligible superdiagonal element above row m (0 when there is none).
    std::int64_t l = m - 1;
    for (; l >= 1; --l) {
      const T test = magnitude(s(l)) + magnitude(s(l + 1));
      const T ztest = test + magnitude(e(l));
      if (ztest == test) {
        e(l) = 0.0;
        break;
      }
    }

    enum class Step { kDeflateLast, kSplit, kSweep, kConverged } step;
    if (l == m - 1) {
      step = Step::kConverged;
    } else {
      // ls: the last negligible diagonal element of rows l+1..m (l when there is none).
      std::int64_t ls = m;
      for (; ls > l; --ls) {
        T test(0.0);
        if (ls != m) test += magnitude(e(ls));
        if (ls != l + 1) test += magnitude(e(ls - 1));
        const T ztest = test + magnitude(s(ls));
        if (ztest == test) {
          s(ls) = 0.0;
          break;
        }
      }
      if (ls == l) {
        step = Step::kSweep;
      } else if (ls == m) {
        step = Step::kDeflateLast;
      } else {
        step = Step::kSplit;
        l = ls;
      }
    }
    ++l;  // first row of the unreduced block l..m

    switch (step) {
      case Step::kDeflateLast: {
        // s(m) is negligible: chase e(m-1) up the block with rotations from the right.
        f = e(m - 1);
        e(m - 1) = 0.0;
        for (std::int64_t k = m - 1; k >= l; --k) {
          t1 = s(k);
          ops::rotg(t1, f, cs, sn);
          s(k) = t1;
          if (k != l) {
            f = -sn * e(k - 1);
            e(k - 1) = cs * e(k - 1);
          }
          if (want_v) ops::rot(p, v.at(1, k), v.at(1, m), cs, sn);
        }
        break;
      }
      case Step::kSplit: {
        // s(l-1) is negligible: chase e(l-1) along row l-1 with rotations from the left.
        f = e(l - 1);
        e(l - 1) = 0.0;
        for (std::int64_t k = l; k <= m; ++k) {
          t1 = s(k);
          ops::rotg(t1, f, cs, sn);
          s(k) = t1;
          f = -sn * e(k);
          e(k) = cs * e(k);
          rotate_u(k, l - 1, cs, sn);
        }
        break;
      }
      case Step::kSweep: {
        // One QR sweep on rows l..m, shifted by the eigenvalue of the trailing 2 by 2 block of
        // B^T B closer to its last diagonal element; computed on scaled values against overflow.
        const T scale = svd_detail::shift_scale(s(m), s(m - 1), e(m - 1), s(l), e(l));
        const T sm = s(m) / scale;
        const T smm1 = s(m - 1) / scale;
        const T emm1 = e(m - 1) / scale;
        const T sl = s(l) / scale;
        const T el = e(l) / scale;
        const T b = ((smm1 + sm) * (smm1 - sm) + emm1 * emm1) / 2.0;
        const T c = (sm * emm1) * (sm * emm1);
        T shift(0.0);
        if (b != 0.0 || c != 0.0) {
          shift = sqrt(b * b + c);
          if (b < 0.0) shift = -shift;
          shift = c / (b + shift);
        }
        f = (sl + sm) * (sl - sm) + shift;
        g = sl * el;
        for (std::int64_t k = l; k <= m - 1; ++k) {
          ops::rotg(f, g, cs, sn);
          if (k != l) e(k - 1) = f;
          f = cs * s(k) + sn * e(k);
          e(k) = cs * e(k) - sn * s(k);
          g = sn * s(k + 1);
          s(k + 1) = cs * s(k + 1);
          if (want_v) ops::rot(p, v.at(1, k), v.at(1, k + 1), cs, sn);
          ops::rotg(f, g, cs, sn);
          s(k) = f;
          f = cs * e(k) + sn * s(k + 1);
          s(k + 1) = -sn * e(k) + cs * s(k + 1);
          g = sn * e(k + 1);
          e(k + 1) = cs * e(k + 1);
          if (k < n) rotate_u(k, k + 1, cs, sn);
        }
        e(m - 1) = f;
        ++sweeps;
        break;
      }
      case Step::kConverged: {
        // s(l) (l = m) has converged: make it non-negative and move it into its sorted place.
        if (!(s(l) >= 0.0)) {
          s(l) = -s(l);
          if (want_v) ops::scal(p, T(-1.0), v.at(1, l));
        }
        while (l != mm && s(l) < s(l + 1)) {
          const T t = s(l);
          s(l) = s(l + 1);
          s(l + 1) = t;
          if (want_v && l < p) ops::swap(p, v.at(1, l), v.at(1, l + 1));
          if (want_u && l < n && l + 1 <= ncu) ops::swap(n, u.at(1, l), u.at(1, l + 1));
          ++l;
        }
        sweeps = 0;
        --m;
        break;
      }
    }
  }
  return 0;
}

}  // namespace qrorb::linalg
