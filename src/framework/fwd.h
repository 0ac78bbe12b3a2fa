// Forward-mode scalar: a value with its derivatives along the active directions.
//
// Base routines are written once as templates on their scalar type and instantiated on
// `double` (the base entry point) and on `Fwd` (the derivative twin). The active width is
// process-wide (the library is single-threaded) and set by the twin adapter for one call;
// every operation loops over the active width only and allocates nothing.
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

namespace detail {
inline int g_width = 0;
}

inline int width() { return detail::g_width; }

// Sets the active width for the life of the scope (clamped to 0..kMaxDirections).
class WidthScope {
 public:
  explicit WidthScope(int w) : saved_(detail::g_width) {
    detail::g_width = w < 0 ? 0 : (w > kMaxDirections ? kMaxDirections : w);
  }
  ~WidthScope() { detail::g_width = saved_; }
  WidthScope(const WidthScope&) = delete;
  WidthScope& operator=(const WidthScope&) = delete;

 private:
  int saved_;
};

struct Fwd {
  double v;
  double d[kMaxDirections];

  // Tag for a result whose derivatives the caller fills itself over the active width.
  struct Unset {};

  Fwd() : v(0.0) { zero(); }
  Fwd(double x, Unset) : v(x) {}
  Fwd(double x) : v(x) { zero(); }  // NOLINT: constants promote implicitly, as in the base routine
  Fwd(const Fwd& o) : v(o.v) { copy(o); }
  Fwd& operator=(const Fwd& o) {
    v = o.v;
    copy(o);
    return *this;
  }
  Fwd& operator=(double x) {
    v = x;
    zero();
    return *this;
  }

  void zero() {
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] = 0.0;
  }
  void copy(const Fwd& o) {
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] = o.d[i];
  }

  Fwd& operator+=(const Fwd& o) {
    v += o.v;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] += o.d[i];
    return *this;
  }
  Fwd& operator-=(const Fwd& o) {
    v -= o.v;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] -= o.d[i];
    return *this;
  }
  Fwd& operator*=(const Fwd& o) {
    const int w = width();
    const double a = v, b = o.v;
    for (int i = 0; i < w; ++i) d[i] = d[i] * b + a * o.d[i];
    v = a * b;
    return *this;
  }
  Fwd& operator/=(const Fwd& o) {
    const double r = v / o.v;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] = (d[i] - r * o.d[i]) / o.v;
    v = r;
    return *this;
  }
  Fwd& operator+=(double x) {
    v += x;
    return *this;
  }
  Fwd& operator-=(double x) {
    v -= x;
    return *this;
  }
  Fwd& operator*=(double x) {
    v *= x;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] *= x;
    return *this;
  }
  Fwd& operator/=(double x) {
    v /= x;
    const int w = width();
    for (int i = 0; i < w; ++i) d[i] /= x;
    return *this;
  }
};

inline double value(double x) { return x; }
inline double value(const Fwd& x) { return x.v; }

// y = f(x) with f'(x) = df: the chain rule over the active width.
inline Fwd chain(const Fwd& x, double fx, double df) {
  Fwd r(fx, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = df * x.d[i];
  return r;
}

// z = f(x, y) with partial derivatives dx and dy.
inline Fwd chain(const Fwd& x, const Fwd& y, double fxy, double dx, double dy) {
  Fwd r(fxy, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = dx * x.d[i] + dy * y.d[i];
  return r;
}

inline Fwd operator+(const Fwd& a) { return a; }
inline Fwd operator-(const Fwd& a) { return chain(a, -a.v, -1.0); }

// Binary operators build their result in one pass over the active width.
inline Fwd operator+(const Fwd& a, const Fwd& b) {
  Fwd r(a.v + b.v, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = a.d[i] + b.d[i];
  return r;
}
inline Fwd operator-(const Fwd& a, const Fwd& b) {
  Fwd r(a.v - b.v, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = a.d[i] - b.d[i];
  return r;
}
inline Fwd operator*(const Fwd& a, const Fwd& b) {
  Fwd r(a.v * b.v, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = a.d[i] * b.v + a.v * b.d[i];
  return r;
}
inline Fwd operator/(const Fwd& a, const Fwd& b) {
  const double q = a.v / b.v;
  Fwd r(q, Fwd::Unset{});
  const int w = width();
  for (int i = 0; i < w; ++i) r.d[i] = (a.d[i] - q * b.d[i]) / b.v;
  return r;
}
inline Fwd operator+(Fwd a, double b) { return a += b; }
inline Fwd operator-(Fwd a, double b) { return a -= b; }
inline Fwd operator*(const Fwd& a, double b) { return chain(a, a.v * b, b); }
inline Fwd operator/(Fwd a, double b) { return a /= b; }
inline Fwd operator+(double a, Fwd b) {
  b.v = a + b.v;
  return b;
}
inline Fwd operator-(double a, const Fwd& b) { return chain(b, a - b.v, -1.0); }
inline Fwd operator*(double a, const Fwd& b) { return chain(b, a * b.v, a); }
inline Fwd operator/(double a, const Fwd& b) {
  const double r = a / b.v;
  return chain(b, r, -r / b.v);
}

#define QRORB_FWD_COMPARE(op)                                                  \
  inline bool operator op(const Fwd& a, const Fwd& b) { return a.v op b.v; } \
  inline bool operator op(const Fwd& a, double b) { return a.v op b; }       \
  inline bool operator op(double a, const Fwd& b) { return a op b.v; }
QRORB_FWD_COMPARE(<)
QRORB_FWD_COMPARE(<=)
QRORB_FWD_COMPARE(>)
QRORB_FWD_COMPARE(>=)
QRORB_FWD_COMPARE(==)
QRORB_FWD_COMPARE(!=)
#undef QRORB_FWD_COMPARE

inline Fwd sqrt(const Fwd& x) {
  const double s = std::sqrt(x.v);
  return chain(x, s, s == 0.0 ? 0.0 : 0.5 / s);
}
inline Fwd cbrt(const Fwd& x) {
  const double c = std::cbrt(x.v);
  return chain(x, c, c == 0.0 ? 0.0 : 1.0 / (3.0 * c * c));
}
inline Fwd exp(const Fwd& x) {
  const double e = std::exp(x.v);
  return chain(x, e, e);
}
inline Fwd log(const Fwd& x) { return chain(x, std::log(x.v), 1.0 / x.v); }
inline Fwd log10(const Fwd& x) { return chain(x, std::log10(x.v), 1.0 / (x.v * std::log(10.0))); }
inline Fwd sin(const Fwd& x) { return chain(x, std::sin(x.v), std::cos(x.v)); }
inline Fwd cos(const Fwd& x) { return chain(x, std::cos(x.v), -std::sin(x.v)); }
inline Fwd acos(const Fwd& x) { return chain(x, std::acos(x.v), -1.0 / std::sqrt(1.0 - x.v * x.v)); }
inline Fwd atan(const Fwd& x) { return chain(x, std::atan(x.v), 1.0 / (1.0 + x.v * x.v)); }
inline Fwd pow(const Fwd& x, double p) {
  const double y = std::pow(x.v, p);
  return chain(x, y, p == 0.0 ? 0.0 : p * std::pow(x.v, p - 1.0));
}
inline Fwd pow(double a, const Fwd& p) {
  const double y = std::pow(a, p.v);
  return chain(p, y, y * std::log(a));
}
inline Fwd pow(const Fwd& x, const Fwd& p) {
  const double y = std::pow(x.v, p.v);
  const double dx = p.v == 0.0 ? 0.0 : p.v * std::pow(x.v, p.v - 1.0);
  const double dp = y * std::log(x.v);
  return chain(x, p, y, dx, dp);
}
inline Fwd abs(const Fwd& x) { return x.v < 0.0 ? -x : x; }
inline Fwd fabs(const Fwd& x) { return abs(x); }

// Minimum and maximum: on a tie the first argument (value and derivatives) is returned.
// The mixed forms take a constant on either side.
inline Fwd min(const Fwd& a, double b) { return b < a.v ? Fwd(b) : a; }
inline Fwd min(double a, const Fwd& b) { return b.v < a ? b : Fwd(a); }
inline Fwd max(const Fwd& a, double b) { return b > a.v ? Fwd(b) : a; }
inline Fwd max(double a, const Fwd& b) { return b.v > a ? b : Fwd(a); }
inline Fwd min(const Fwd& a, const Fwd& b) { return b.v < a.v ? b : a; }
inline Fwd max(const Fwd& a, const Fwd& b) { return b.v > a.v ? b : a; }

// x limited to [lo, hi]; a value on a bound keeps x's derivatives.
template <class T, class L, class H>
inline T clip(const T& x, const L& lo, const H& hi) {
  if (value(x) < value(lo)) return T(lo);
  if (value(x) > value(hi)) return T(hi);
  return x;
}

}  // namespace qrorb::ad
