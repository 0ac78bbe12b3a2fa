// The closed forms of the correlations, one template each for the base routines and their twins.
// Each returns false for a form code it does not compute (the user form or an invalid code),
// leaving the result alone. Terms are added in coefficient order.
#pragma once

#include "models/compressors/correlations.h"

namespace qrorb::compressors::forms {

inline constexpr double kInchMinutes = 720.0;

template <class T, class C>
bool head(Int form, const T& d, const C& c, const T& q, const T& n, T& r) {
  const T x = q / n;
  if (form == 1) {
    const T q2 = q * q;
    r = coef(c, 1) + coef(c, 2) * n + coef(c, 3) * (n * n) + coef(c, 4) * q + coef(c, 5) * q2 + coef(c, 6) * x +
        coef(c, 7) * (x * x) + coef(c, 8) * (q2 * q2);
    return true;
  }
  if (form == 2) {
    const T u = kHeadPi * d * n / kInchMinutes;
    r = u * u * (coef(c, 1) + coef(c, 2) * x + coef(c, 3) * (x * x) + coef(c, 4) * (x * x * x));
    return true;
  }
  if (form == 3) {
    r = coef(c, 1);
    return true;
  }
  return false;
}

template <class T, class C>
bool efficiency(Int form, const C& c, const T& q, const T& n, T& r) {
  if (form == 1) {
    T unused(0.0);
    return head(form, unused, c, q, n, r);
  }
  if (form == 2) {
    const T x = q / n;
    r = coef(c, 1) + coef(c, 2) * x + coef(c, 3) * (x * x) + coef(c, 4) * (x * x * x);
    return true;
  }
  if (form == 3) {
    r = coef(c, 1);
    return true;
  }
  return false;
}

template <class T, class C>
bool surge(Int form, const C& c, const T& n, T& r) {
  if (form == 1) {
    r = coef(c, 1) + coef(c, 2) * n + coef(c, 3) * (n * n);
    return true;
  }
  if (form == 2) {
    r = coef(c, 1) * n;
    return true;
  }
  if (form == 3) {
    r = coef(c, 1);
    return true;
  }
  return false;
}

template <class T, class C>
bool power_loss(Int form, const C& c, const T& q, const T& n, T& r) {
  if (form == 1) {
    r = (coef(c, 1) + coef(c, 2) * q) * (n * n) * q;
    return true;
  }
  if (form == 2) {
    r = coef(c, 1);
    return true;
  }
  if (form == 4) {
    r = coef(c, 1) + (coef(c, 2) + coef(c, 3) * q) * (n * n) * q;
    return true;
  }
  return false;
}

}  // namespace qrorb::compressors::forms
