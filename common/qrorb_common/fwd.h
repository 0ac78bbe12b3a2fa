// Forward-mode scalar: a value with its derivatives along the active directions.
//
// Base routines are written once as templates on their scalar type and instantiated on
// `double` (the base entry point) and on a forward-mode type (the derivative twin). The type
// is a template on its width source W, a class with `static int get()` and
// `static void set(int)`: the number of active directions, kept by whoever evaluates (the model
// library keeps one for its twins, the host stand-in its own for its property derivatives), so
// no global state is hidden in this header and no two users share a width by accident.
// Every operation loops over the active width only and allocates nothing.
// Comparisons look at values only, so a twin follows the branch its base routine takes.
//
// Non-smooth points have one convention each, kept here for every caller:
//   abs(x) at x = 0        derivative of +x (the non-negative side);
//   sqrt(x), cbrt(x) at 0  derivative 0 (the infinite slope is dropped);
//   min/max on a tie       derivative of the first argument;
//   clip(x, lo, hi)        the bound's derivative outside [lo, hi], x's inside and on a bound.
#pragma once

#include <cmath>

namespace qrorb::ad {

inline constexpr int kMaxDirections = 100;

template <class W>
struct Basic {
  double v;
  double d[kMaxDirections];

  // Tag for a result whose derivatives the caller fills itself over the active width.
  struct Unset {};

  static int width() { return W::get(); }

  Basic() : v(0.0) { zero(); }
  Basic(double x, Unset) : v(x) {}
  Basic(double x) : v(x) { zero(); }  // NOLINT: constants promote implicitly, as in the base routine
  Basic(const Basic& o) : v(o.v) { copy(o); }
  Basic& operator=(const Basic& o) {
    v = o.v;
    copy(o);
    return *this;
  }
  Basic& operator=(double x) {
    v = x;
    zero();
    return *this;
  }

  void zero() {
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] = 0.0;
  }
  void copy(const Basic& o) {
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] = o.d[i];
  }

  Basic& operator+=(const Basic& o) {
    v += o.v;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] += o.d[i];
    return *this;
  }
  Basic& operator-=(const Basic& o) {
    v -= o.v;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] -= o.d[i];
    return *this;
  }
  Basic& operator*=(const Basic& o) {
    const int w = width();
    const double a = v, b = o.v;
    for (int i = 0; i < w; ++i) d[i] = d[i] * b + a * o.d[i];
    v = a * b;
    return *this;
  }
  Basic& operator/=(const Basic& o) {
    const double r = v / o.v;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] = (d[i] - r * o.d[i]) / o.v;
    v = r;
    return *this;
  }
  Basic& operator+=(double x) {
    v += x;
    return *this;
  }
  Basic& operator-=(double x) {
    v -= x;
    return *this;
  }
  Basic& operator*=(double x) {
    v *= x;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] *= x;
    return *this;
  }
  Basic& operator/=(double x) {
    v /= x;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] /= x;
    return *this;
  }
};

// Sets W's active width for the life of the scope (clamped to 0..kMaxDirections).
template <class W>
class BasicWidthScope {
 public:
  explicit BasicWidthScope(int w) : saved_(W::get()) { W::set(w < 0 ? 0 : (w > kMaxDirections ? kMaxDirections : w)); }
  ~BasicWidthScope() { W::set(saved_); }
  BasicWidthScope(const BasicWidthScope&) = delete;
  BasicWidthScope& operator=(const BasicWidthScope&) = delete;

 private:
  int saved_;
};

inline double value(double x) { return x; }
template <class W>
double value(const Basic<W>& x) {
  return x.v;
}

// y = f(x) with f'(x) = df: the chain rule over the active width.
template <class W>
Basic<W> chain(const Basic<W>& x, double fx, double df) {
  Basic<W> r(fx, typename Basic<W>::Unset{});
  const int w = W::get();
  for (int i = 0; i < w; ++i) r.d[i] = df * x.d[i];
  return r;
}

// z = f(x, y) with partial derivatives dx and dy.
template <class W>
Basic<W> chain(const Basic<W>& x, const Basic<W>& y, double fxy, double dx, double dy) {
  Basic<W> r(fxy, typename Basic<W>::Unset{});
  const int w = W::get();
  for (int i = 0; i < w; ++i) r.d[i] = dx * x.d[i] + dy * y.d[i];
  return r;
}

template <class W>
Basic<W> operator+(const Basic<W>& a) {
  return a;
}
template <class W>
Basic<W> operator-(const Basic<W>& a) {
  return chain(a, -a.v, -1.0);
}

// Binary operators build their result in one pass over the active width.
template <class W>
Basic<W> operator+(const Basic<W>& a, const Basic<W>& b) {
  Basic<W> r(a.v + b.v, typename Basic<W>::Unset{});
  const int w = W::get();
  for (int i = 0; i < w; ++i) r.d[i] = a.d[i] + b.d[i];
  return r;
}
template <class W>
Basic<W> operator-(const Basic<W>& a, const Basic<W>& b) {
  Basic<W> r(a.v - b.v, typename Basic<W>::Unset{});
  const int w = W::get();
  for (int i = 0; i < w; ++i) r.d[i] = a.d[i] - b.d[i];
  return r;
}
template <class W>
Basic<W> operator*(const Basic<W>& a, const Basic<W>& b) {
  Basic<W> r(a.v * b.v, typename Basic<W>::Unset{});
  const int w = W::get();
  for (int i = 0; i < w; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
  return r;
}
template <class W>
Basic<W> operator/(const Basic<W>& a, const Basic<W>& b) {
  const double q = a.v / b.v;
  Basic<W> r(q, typename Basic<W>::Unset{});
  const int w = W::get();
  for (int i = 0; i < w; ++i) r.d[i] = (a.d[i] - q * b.d[i]) / b.v;
  return r;
}
template <class W>
Basic<W> operator+(Basic<W> a, double b) {
  return a += b;
}
template <class W>
Basic<W> operator-(Basic<W> a, double b) {
  return a -= b;
}
template <class W>
Basic<W> operator*(const Basic<W>& a, double b) {
  return chain(a, a.v * b, b);
}
template <class W>
Basic<W> operator/(Basic<W> a, double b) {
  return a /= b;
}
template <class W>
Basic<W> operator+(double a, Basic<W> b) {
  b.v = a + b.v;
  return b;
}
template <class W>
Basic<W> operator-(double a, const Basic<W>& b) {
  return chain(b, a - b.v, -1.0);
}
template <class W>
Basic<W> operator*(double a, const Basic<W>& b) {
  return chain(b, a * b.v, a);
}
template <class W>
Basic<W> operator/(double a, const Basic<W>& b) {
  const double r = a / b.v;
  return chain(b, r, -r / b.v);
}

#define QRORB_FWD_COMPARE(op)                                \
  template <class W>                                         \
  bool operator op(const Basic<W>& a, const Basic<W>& b) {   \
    return a.v op b.v;                                       \
  }                                                          \
  template <class W>                                         \
  bool operator op(const Basic<W>& a, double b) {            \
    return a.v op b;                                         \
  }                                                          \
  template <class W>                                         \
  bool operator op(double a, const Basic<W>& b) {            \
    return a op b.v;                                         \
  }
QRORB_FWD_COMPARE(<)
QRORB_FWD_COMPARE(<=)
QRORB_FWD_COMPARE(>)
QRORB_FWD_COMPARE(>=)
QRORB_FWD_COMPARE(==)
QRORB_FWD_COMPARE(!=)
#undef QRORB_FWD_COMPARE

template <class W>
Basic<W> sqrt(const Basic<W>& x) {
  const double s = std::sqrt(x.v);
  return chain(x, s, s == 0.0 ? 0.0 : 0.5 / s);
}
template <class W>
Basic<W> cbrt(const Basic<W>& x) {
  const double c = std::cbrt(x.v);
  return chain(x, c, c == 0.0 ? 0.0 : 1.0 / (3.0 * c * c));
}
template <class W>
Basic<W> exp(const Basic<W>& x) {
  const double e = std::exp(x.v);
  return chain(x, e, e);
}
template <class W>
Basic<W> log(const Basic<W>& x) {
  return chain(x, std::log(x.v), 1.0 / x.v);
}
template <class W>
Basic<W> log10(const Basic<W>& x) {
  return chain(x, std::log10(x.v), 1.0 / (x.v * std::log(10.0)));
}
template <class W>
Basic<W> sin(const Basic<W>& x) {
  return chain(x, std::sin(x.v), std::cos(x.v));
}
template <class W>
Basic<W> cos(const Basic<W>& x) {
  return chain(x, std::cos(x.v), -std::sin(x.v));
}
template <class W>
Basic<W> acos(const Basic<W>& x) {
  return chain(x, std::acos(x.v), -1.0 / std::sqrt(1.0 - x.v * x.v));
}
template <class W>
Basic<W> atan(const Basic<W>& x) {
  return chain(x, std::atan(x.v), 1.0 / (1.0 + x.v * x.v));
}
template <class W>
Basic<W> pow(const Basic<W>& x, double p) {
  const double y = std::pow(x.v, p);
  return chain(x, y, p == 0.0 ? 0.0 : p * std::pow(x.v, p - 1.0));
}
template <class W>
Basic<W> pow(double a, const Basic<W>& p) {
  const double y = std::pow(a, p.v);
  return chain(p, y, y * std::log(a));
}
template <class W>
Basic<W> pow(const Basic<W>& x, const Basic<W>& p) {
  const double y = std::pow(x.v, p.v);
  const double dx = p.v == 0.0 ? 0.0 : p.v * std::pow(x.v, p.v - 1.0);
  const double dp = y * std::log(x.v);
  return chain(x, p, y, dx, dp);
}
template <class W>
Basic<W> abs(const Basic<W>& x) {
  return x.v < 0.0 ? -x : x;
}
template <class W>
Basic<W> fabs(const Basic<W>& x) {
  return abs(x);
}

// Minimum and maximum: on a tie the first argument (value and derivatives) is returned.
// The mixed forms take a constant on either side.
template <class W>
Basic<W> min(const Basic<W>& a, double b) {
  return b < a.v ? Basic<W>(b) : a;
}
template <class W>
Basic<W> min(double a, const Basic<W>& b) {
  return b.v < a ? b : Basic<W>(a);
}
template <class W>
Basic<W> max(const Basic<W>& a, double b) {
  return b > a.v ? Basic<W>(b) : a;
}
template <class W>
Basic<W> max(double a, const Basic<W>& b) {
  return b.v > a ? b : Basic<W>(a);
}
template <class W>
Basic<W> min(const Basic<W>& a, const Basic<W>& b) {
  return b.v < a.v ? b : a;
}
template <class W>
Basic<W> max(const Basic<W>& a, const Basic<W>& b) {
  return b.v > a.v ? b : a;
}

// x limited to [lo, hi]; a value on a bound keeps x's derivatives.
template <class T, class L, class H>
inline T clip(const T& x, const L& lo, const H& hi) {
  if (value(x) < value(lo)) return T(lo);
  if (value(x) > value(hi)) return T(hi);
  return x;
}

}  // namespace qrorb::ad
