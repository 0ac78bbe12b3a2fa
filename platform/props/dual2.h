// A value with its exact derivatives by temperature and pressure, over any scalar type.
//
// The property models are templates on their scalar. Evaluated on Dual2<double> they give a
// property with its T and P slopes (Cp is the T slope of H, dV/dT and dV/dP those of V);
// evaluated on Dual2<Fwd> the slopes themselves carry derivatives along the
// forward-mode directions (T, P, mole numbers), which gives the second derivatives.
#pragma once

#include <cmath>

#include "props/props_fwd.h"

namespace qrorb::props {

using qrorb::ad::value;

template <class S>
struct Dual2 {
  S v, t, p;  // value, d/dT, d/dP
  Dual2() : v(0.0), t(0.0), p(0.0) {}
  Dual2(double x) : v(x), t(0.0), p(0.0) {}  // NOLINT: constants promote as in the base routine
  Dual2(const S& x, const S& dt, const S& dp) : v(x), t(dt), p(dp) {}

  Dual2& operator+=(const Dual2& o) {
    v += o.v;
    t += o.t;
    p += o.p;
    return *this;
  }
  Dual2& operator-=(const Dual2& o) {
    v -= o.v;
    t -= o.t;
    p -= o.p;
    return *this;
  }
  Dual2& operator*=(const Dual2& o) {
    t = t * o.v + v * o.t;
    p = p * o.v + v * o.p;
    v *= o.v;
    return *this;
  }
  Dual2& operator/=(const Dual2& o) {
    const S r = v / o.v;
    t = (t - r * o.t) / o.v;
    p = (p - r * o.p) / o.v;
    v = r;
    return *this;
  }
  Dual2& operator+=(double x) {
    v += x;
    return *this;
  }
  Dual2& operator-=(double x) {
    v -= x;
    return *this;
  }
  Dual2& operator*=(double x) {
    v *= x;
    t *= x;
    p *= x;
    return *this;
  }
  Dual2& operator/=(double x) {
    v /= x;
    t /= x;
    p /= x;
    return *this;
  }
};

template <class S>
double value(const Dual2<S>& x) {
  return value(x.v);
}

// y = f(x) with f'(x) = df (both in the inner scalar).
template <class S>
Dual2<S> chain2(const Dual2<S>& x, const S& fx, const S& df) {
  return Dual2<S>(fx, df * x.t, df * x.p);
}

template <class S>
Dual2<S> operator-(const Dual2<S>& a) {
  return Dual2<S>(-a.v, -a.t, -a.p);
}
template <class S>
Dual2<S> operator+(Dual2<S> a, const Dual2<S>& b) {
  return a += b;
}
template <class S>
Dual2<S> operator-(Dual2<S> a, const Dual2<S>& b) {
  return a -= b;
}
template <class S>
Dual2<S> operator*(Dual2<S> a, const Dual2<S>& b) {
  return a *= b;
}
template <class S>
Dual2<S> operator/(Dual2<S> a, const Dual2<S>& b) {
  return a /= b;
}
template <class S>
Dual2<S> operator+(Dual2<S> a, double b) {
  return a += b;
}
template <class S>
Dual2<S> operator-(Dual2<S> a, double b) {
  return a -= b;
}
template <class S>
Dual2<S> operator*(Dual2<S> a, double b) {
  return a *= b;
}
template <class S>
Dual2<S> operator/(Dual2<S> a, double b) {
  return a /= b;
}
template <class S>
Dual2<S> operator+(double a, Dual2<S> b) {
  return b += a;
}
template <class S>
Dual2<S> operator-(double a, const Dual2<S>& b) {
  return Dual2<S>(a - b.v, -b.t, -b.p);
}
template <class S>
Dual2<S> operator*(double a, Dual2<S> b) {
  return b *= a;
}
template <class S>
Dual2<S> operator/(double a, const Dual2<S>& b) {
  const S r = a / b.v;
  return chain2(b, r, -r / b.v);
}

#define QRORB_DUAL2_COMPARE(op)                            \
  template <class S>                                       \
  bool operator op(const Dual2<S>& a, const Dual2<S>& b) { \
    return value(a) op value(b);                           \
  }                                                        \
  template <class S>                                       \
  bool operator op(const Dual2<S>& a, double b) {          \
    return value(a) op b;                                  \
  }                                                        \
  template <class S>                                       \
  bool operator op(double a, const Dual2<S>& b) {          \
    return a op value(b);                                  \
  }
QRORB_DUAL2_COMPARE(<)
QRORB_DUAL2_COMPARE(<=)
QRORB_DUAL2_COMPARE(>)
QRORB_DUAL2_COMPARE(>=)
#undef QRORB_DUAL2_COMPARE

template <class S>
Dual2<S> sqrt(const Dual2<S>& x) {
  using std::sqrt;
  const S s = sqrt(x.v);
  return chain2(x, s, 0.5 / s);
}
template <class S>
Dual2<S> exp(const Dual2<S>& x) {
  using std::exp;
  const S e = exp(x.v);
  return chain2(x, e, e);
}
template <class S>
Dual2<S> log(const Dual2<S>& x) {
  using std::log;
  return chain2(x, S(log(x.v)), S(1.0 / x.v));
}
template <class S>
Dual2<S> pow(const Dual2<S>& x, double q) {
  using std::pow;
  return chain2(x, S(pow(x.v, q)), S(q == 0.0 ? S(0.0) : q * pow(x.v, q - 1.0)));
}

}  // namespace qrorb::props
