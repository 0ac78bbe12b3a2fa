// The entropy-based block, one template for the base and the twin.
#include "models/compressors/compr_entropy_method.h"

#include "models/compressors/compr_state_eval.h"
#include "models/compressors/ratio_guards.h"

namespace qrorb::compr {
namespace {

namespace w = idx_word;

// Floors of the guarded ratios: molar volumes, pressures, and every ratio.
inline constexpr double kVolumeFloor = 1e-6, kPressureFloor = 0.01, kRatioFloor = 1.0001;

template <class Io>
void entropy_method(const MethodArgs<Io>& a, Int& row) {
  using T = typename Io::T;
  io::Rows<Io> out{a.io, row};
  auto X = [&a](int k) { return a.X(k); };

  inlet_entropy(a, row, 71, 72, w::kInTemp, w::kInPres);
  out.next(X(85) - X(72));
  // A split outlet writes its rows through split_state. A single phase needs three: the entropy
  // row fixes the ideal temperature X(73), the others give enthalpy and molar volume there.
  if (a.outlet_flash()) {
    split_state(a, row, isentropic_outlet(a));
  } else {
    const auto s = one_phase_state(a, a.out.phase, w::kOutComp, 73, w::kOutPres);
    out.next(X(85) - s.s);
    out.next(X(80) - s.h);
    out.next(X(81) - s.v);
  }
  const T lv = guarded_ratio_log(X(11), X(78), kVolumeFloor, kRatioFloor);
  const T lp = guarded_ratio_log(X(w::kOutPres), X(w::kInPres), kPressureFloor, kRatioFloor);
  out.next(X(123) * lv - lp);
  // The relation m = (n - 1) / n multiplied out, so nothing divides by the exponent: n = 1.25
  // gives m = 0.2.
  out.next(X(123) * X(124) + 1.0 - X(123));
  const bool five = a.method == 5;
  if (five) {
    const T lv2 = guarded_ratio_log(X(11), X(28), kVolumeFloor, kRatioFloor);
    out.next(X(125) * lv2 - lp);
    out.next(X(125) * X(126) + 1.0 - X(125));
  }
  // The factor X(127) is formed with the isentropic X(124) under both methods; only the head below
  // takes the actual exponent for method 5.
  out.next((X(w::kOutPres) * X(78) - X(w::kInPres) * X(11)) * X(127) - (X(77) - X(10)) * X(124));
  const T m = five ? X(126) : X(124);
  const T p = guarded_ratio_power(X(w::kOutPres), X(w::kInPres), m, kPressureFloor, kRatioFloor);
  // Multiplied through by m to avoid dividing by it. With m = 0.25 and a pressure ratio of 16, p
  // is 2 and X(128) is 4 X(127) P1 V1.
  out.next(m * X(128) - X(127) * X(w::kInPres) * X(11) * (p - 1.0));
  out.next(X(w::kActualDh) * X(w::kEfficiency) - X(128));
  out.next(X(w::kActualDh) - X(27) + X(10));
  out.next(X(w::kGasPower) - X(w::kActualDh) * X(24));
  out.next(X(w::kEfficiency) * X(w::kGasPower) - X(w::kHead) * X(w::kMassFlow));
}

}  // namespace

void entropy_method_rows(const MethodArgs<io::Plain>& a, Int& row) { entropy_method(a, row); }
void entropy_method_rows(const MethodArgs<io::Twin>& a, Int& row) { entropy_method(a, row); }

}  // namespace qrorb::compr
