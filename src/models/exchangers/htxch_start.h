// The shell-pass correction factor and its auxiliaries at given terminal temperatures: the FT rows
// of the two-side exchanger solved one after another for the variable each defines, as a start
// that meets them. The rows admit more than one root (with R = 1 and X = 1 the FT row reads 0 = 0
// and FT is free); a start on the stated temperatures' own branch keeps a solve on it.
#pragma once

#include <cmath>
#include <optional>

namespace qrorb::exchangers::htxch {

struct FtStart {
  double r = 0, p = 0, x = 0, p1 = 0, s = 0, ln1 = 0, ln2 = 0, ft = 0;
};

// R, P, X, P1, S, LN1, LN2 and FT for the hot side's and the cold side's temperature changes dth
// and dtc (outlet minus inlet), the inlets' difference th_in - tc_in and n shell passes; nothing
// where a quotient or a logarithm of the rows is not defined at that state (a side without a
// temperature change, inlets at one temperature, a temperature cross the logarithms cannot take).
inline std::optional<FtStart> ft_start(double dth, double dtc, double inlet_difference, double n) {
  FtStart f;
  if (dtc == 0.0 || inlet_difference == 0.0 || !(n > 0.0)) return std::nullopt;
  f.r = -dth / dtc;
  f.p = dtc / inlet_difference;
  if (f.p == 1.0) return std::nullopt;
  const double base = (1.0 - f.r * f.p) / (1.0 - f.p);
  if (!(base > 0.0)) return std::nullopt;
  f.x = std::exp(std::log(base) / n);
  // Exactly 1 selects the rows' equal-capacity forms, as it does there.
  const bool equal = f.r == 1.0;
  const double p1_den = equal ? f.p - f.p * n + n : f.x - f.r;
  if (p1_den == 0.0) return std::nullopt;
  f.p1 = equal ? f.p / p1_den : (f.x - 1.0) / p1_den;
  f.s = std::sqrt(f.r * f.r + 1.0);
  const double a1 = (1.0 - f.p1 * f.r) / (1.0 - f.p1);
  const double a2 = (2.0 - (1.0 + f.r - f.s) * f.p1) / (2.0 - (f.s + 1.0 + f.r) * f.p1);
  if (!(a1 > 0.0) || !(a2 > 0.0)) return std::nullopt;
  f.ln1 = std::log(a1);
  f.ln2 = std::log(a2);
  const double ft_den = equal ? (1.0 - f.p1) * f.ln2 : (1.0 - f.r) * f.ln2;
  if (ft_den == 0.0) return std::nullopt;
  f.ft = equal ? std::sqrt(2.0) * f.p1 / ft_den : f.s * f.ln1 / ft_den;
  for (double v : {f.r, f.p, f.x, f.p1, f.s, f.ln1, f.ln2, f.ft})
    if (!std::isfinite(v)) return std::nullopt;
  return f;
}

}  // namespace qrorb::exchangers::htxch
