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

#include <algorithm>
#include <cmath>

namespace qrorb::ad {

inline constexpr int kMaxDirections = 100;

// The derivatives a value of width source W stores: W::kCapacity where W fixes its width at
// compile time, kMaxDirections where the width is set per call.
template <class W>
constexpr int capacity_of() {
  if constexpr (requires { W::kCapacity; })
    return W::kCapacity;
  else
    return kMaxDirections;
}

// A width fixed at compile time, for a twin run along one or a few directions: its loops have a
// constant trip count and a value is small enough to live on the stack.
template <int N>
struct FixedWidth {
  static constexpr int kCapacity = N;
  static constexpr int get() { return N; }
};

template <class W>
struct Basic {
  double v;
  double d[capacity_of<W>()];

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
  explicit BasicWidthScope(int w) : saved_(W::get()) {
    W::set(w < 0 ? 0 : (w > kMaxDirections ? kMaxDirections : w));
  }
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

#define QRORB_FWD_COMPARE(op)                              \
  template <class W>                                       \
  bool operator op(const Basic<W>& a, const Basic<W>& b) { \
    return a.v op b.v;                                     \
  }                                                        \
  template <class W>                                       \
  bool operator op(const Basic<W>& a, double b) {          \
    return a.v op b;                                       \
  }                                                        \
  template <class W>                                       \
  bool operator op(double a, const Basic<W>& b) {          \
    return a op b.v;                                       \
  }
QRORB_FWD_COMPARE(<)
QRORB_FWD_COMPARE(<=)
QRORB_FWD_COMPARE(>)
QRORB_FWD_COMPARE(>=)
QRORB_FWD_COMPARE(==)
QRORB_FWD_COMPARE(!=)
#undef QRORB_FWD_COMPARE

// Elementary functions. Each overload states its derivative rule beside it; where the slope
// is infinite at the edge of the domain (sqrt, cbrt at 0; asin, acos at -1 and 1; x^p at 0 for
// 0 < p < 1) the derivative is taken as 0, the square-root convention.
template <class W>
Basic<W> sqrt(const Basic<W>& x) {  // 1 / (2 sqrt(x))
  const double s = std::sqrt(x.v);
  return chain(x, s, s == 0.0 ? 0.0 : 0.5 / s);
}
template <class W>
Basic<W> cbrt(const Basic<W>& x) {  // 1 / (3 cbrt(x)^2)
  const double c = std::cbrt(x.v);
  return chain(x, c, c == 0.0 ? 0.0 : 1.0 / (3.0 * c * c));
}
template <class W>
Basic<W> exp(const Basic<W>& x) {  // exp(x)
  const double e = std::exp(x.v);
  return chain(x, e, e);
}
template <class W>
Basic<W> expm1(const Basic<W>& x) {  // exp(x)
  return chain(x, std::expm1(x.v), std::exp(x.v));
}
template <class W>
Basic<W> log(const Basic<W>& x) {  // 1 / x
  return chain(x, std::log(x.v), 1.0 / x.v);
}
template <class W>
Basic<W> log10(const Basic<W>& x) {  // 1 / (x ln 10)
  return chain(x, std::log10(x.v), 1.0 / (x.v * std::log(10.0)));
}
template <class W>
Basic<W> log1p(const Basic<W>& x) {  // 1 / (1 + x)
  return chain(x, std::log1p(x.v), 1.0 / (1.0 + x.v));
}
template <class W>
Basic<W> sin(const Basic<W>& x) {  // cos(x)
  return chain(x, std::sin(x.v), std::cos(x.v));
}
template <class W>
Basic<W> cos(const Basic<W>& x) {  // -sin(x)
  return chain(x, std::cos(x.v), -std::sin(x.v));
}
template <class W>
Basic<W> tanh(const Basic<W>& x) {  // 1 - tanh(x)^2
  const double t = std::tanh(x.v);
  return chain(x, t, 1.0 - t * t);
}
template <class W>
Basic<W> asin(const Basic<W>& x) {  // 1 / sqrt(1 - x^2); 0 at -1 and 1
  const double r = std::sqrt(1.0 - x.v * x.v);
  return chain(x, std::asin(x.v), r == 0.0 ? 0.0 : 1.0 / r);
}
template <class W>
Basic<W> acos(const Basic<W>& x) {  // -1 / sqrt(1 - x^2); 0 at -1 and 1
  const double r = std::sqrt(1.0 - x.v * x.v);
  return chain(x, std::acos(x.v), r == 0.0 ? 0.0 : -1.0 / r);
}
template <class W>
Basic<W> atan(const Basic<W>& x) {  // 1 / (1 + x^2)
  return chain(x, std::atan(x.v), 1.0 / (1.0 + x.v * x.v));
}
// atan2(y, x): by y x / (x^2 + y^2), by x -y / (x^2 + y^2); 0 at the origin.
template <class W>
Basic<W> atan2(const Basic<W>& y, const Basic<W>& x) {
  const double r2 = x.v * x.v + y.v * y.v;
  if (r2 == 0.0) return chain(y, x, std::atan2(y.v, x.v), 0.0, 0.0);
  return chain(y, x, std::atan2(y.v, x.v), x.v / r2, -y.v / r2);
}
template <class W>
Basic<W> atan2(const Basic<W>& y, double x) {
  return atan2(y, Basic<W>(x));
}
template <class W>
Basic<W> atan2(double y, const Basic<W>& x) {
  return atan2(Basic<W>(y), x);
}
// hypot(x, y): by x x / h, by y y / h; 0 at the origin (as sqrt of a square at 0).
template <class W>
Basic<W> hypot(const Basic<W>& x, const Basic<W>& y) {
  const double h = std::hypot(x.v, y.v);
  if (h == 0.0) return chain(x, y, h, 0.0, 0.0);
  return chain(x, y, h, x.v / h, y.v / h);
}
template <class W>
Basic<W> hypot(const Basic<W>& x, double y) {
  return hypot(x, Basic<W>(y));
}
template <class W>
Basic<W> hypot(double x, const Basic<W>& y) {
  return hypot(Basic<W>(x), y);
}

namespace detail {
// d(x^p)/dx = p x^(p-1): 0 for p = 0, and 0 at x = 0 for 0 < p < 1 (the square-root convention).
inline double pow_by_base(double x, double p) {
  if (p == 0.0 || (x == 0.0 && p > 0.0 && p < 1.0)) return 0.0;
  return p * std::pow(x, p - 1.0);
}
// d(a^p)/dp = a^p ln a, written y ln a: 0 where y is 0 (a zero base, p > 0); for a negative base
// the power has no real derivative by p, so the rule gives NaN, which only a direction that
// moves p picks up (see pow_by_exponent).
inline double pow_by_exponent(double a, double y) {
  if (y == 0.0) return 0.0;
  return a > 0.0 ? y * std::log(a) : std::nan("");
}
// The rule above along each direction: a direction that leaves p unchanged contributes nothing.
template <class W>
void add_exponent_part(Basic<W>& r, double dp, const Basic<W>& p) {
  const int w = W::get();
  for (int i = 0; i < w; ++i)
    if (p.d[i] != 0.0) r.d[i] += dp * p.d[i];
}
}  // namespace detail

template <class W>
Basic<W> pow(const Basic<W>& x, double p) {
  return chain(x, std::pow(x.v, p), detail::pow_by_base(x.v, p));
}
template <class W>
Basic<W> pow(double a, const Basic<W>& p) {
  const double y = std::pow(a, p.v);
  Basic<W> r = chain(p, y, 0.0);
  detail::add_exponent_part(r, detail::pow_by_exponent(a, y), p);
  return r;
}
template <class W>
Basic<W> pow(const Basic<W>& x, const Basic<W>& p) {
  const double y = std::pow(x.v, p.v);
  Basic<W> r = chain(x, y, detail::pow_by_base(x.v, p.v));
  detail::add_exponent_part(r, detail::pow_by_exponent(x.v, y), p);
  return r;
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

// Classification looks at the value.
template <class W>
bool isfinite(const Basic<W>& x) {
  return std::isfinite(x.v);
}
template <class W>
bool isnan(const Basic<W>& x) {
  return std::isnan(x.v);
}

// x limited to [lo, hi]; a value on a bound keeps x's derivatives.
template <class T, class L, class H>
inline T clip(const T& x, const L& lo, const H& hi) {
  if (value(x) < value(lo)) return T(lo);
  if (value(x) > value(hi)) return T(hi);
  return x;
}

}  // namespace qrorb::ad

// The standard functions on double, declared once for the whole library: a template in any
// namespace under qrorb calls them unqualified, and on a forward-mode argument the overloads
// above are found by argument-dependent lookup.
namespace qrorb {
using std::abs;
using std::acos;
using std::asin;
using std::atan;
using std::atan2;
using std::cbrt;
using std::cos;
using std::exp;
using std::expm1;
using std::fabs;
using std::hypot;
using std::isfinite;
using std::isnan;
using std::log;
using std::log10;
using std::log1p;
using std::max;
using std::min;
using std::pow;
using std::sin;
using std::sqrt;
using std::tanh;
}  // namespace qrorb
