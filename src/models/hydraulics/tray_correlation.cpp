// The tray correlations' rows: the common rows (vapour and liquid loads, pressure drop per tray,
// head balance), the dry-head rows of the tray type, the liquid-head rows (aeration, froth, crest
// over the weir, weir constriction), and when switched on the hydraulic-gradient and downcomer
// rows. Branches are decided on values, so the twin takes the base's branch.
#include "models/hydraulics/tray_correlation.h"

#include <cmath>

#include "framework/guarded.h"
#include "framework/saved_state.h"

namespace qrorb::hydraulics {
namespace {

using io::value_of;

// Turns the scaled tray values into residuals that are 0 when their equations hold. rows_of first
// decides the seal and backup terms, then writes the common, dry-head and liquid-head rows, and
// last the gradient and downcomer rows if switched on. Before those optional rows a valve or
// bubble-cap tray has 21 and a sieve tray 24. The order and number of rows must stay in step with
// equations and the sparsity pattern.
constexpr double kPi = 3.14159265;                      // as the correlations write it
constexpr double kGc = 32.174;                          // ft lb / (lbf s2)
constexpr double kGpmPerCfs = 448.83;                   // US gal/min in one ft3/s
constexpr double kSieveExponent = 0.20000000298023224;  // 0.2 rounded to single precision

// The seal term S of the opening test, kept from call to call, one per routine and policy.
template <class T>
T& saved_seal(Tray tray) {
  static saved::Saved<T> seal[3];
  return seal[static_cast<int>(tray) - 1].value();
}

template <class T>
T sgn_of(const T& x) {
  // Zero counts as positive, so the result is never 0.
  return T(value_of(x) < 0.0 ? -1.0 : 1.0);
}

template <class Io>
void rows_of(const Io& io, Tray tray, const TrayCodes& k, Int& row, const TrayRefs<typename Io::T>& ref) {
  using T = typename Io::T;
  auto v = [&](TrayValue i) -> const T& { return *ref[i]; };
  io::Rows<Io> out{io, row};
  const bool spar = k.spar == 1, grad = gradient_on(k.gradient), dc = downcomer_on(k.downcomer);

  // Opening test: the seal and backup terms, switched on values. A switch that is not positive
  // leaves the downcomer out entirely (its copies are not filled for such a switch).
  T& seal = saved_seal<T>(tray);
  T backup(0.0);
  if (dc) {
    // The seal counts only where it is positive: head 0.3 times aeration 0.6 is 0.18, which
    // exceeds a clearance of 0.1.
    seal = value_of(v(kHeadWeir)) * value_of(v(kAeration)) > value_of(v(kDcClearance)) ? v(kDcSeal) : T(0.0);
    const double level = value_of(seal) + value_of(v(kHeadDry)) + value_of(v(kHeadClear)) + value_of(v(kDcHeadLoss));
    // Backup adds to the tray's head only once the level passes the froth limit: spacing 2 at
    // density 0.6 allows 1.2.
    if (level > value_of(v(kTraySpacing)) * value_of(v(kDcFrothDens))) backup = v(kDcBackup);
  } else {
    *ref[kDcBackup] = T(0.0);
    *ref[kDcFrothDens] = T(1.0);
  }
  // With SPAR 1 the backup variable is used directly, without the test. With no downcomer it was
  // set to 0 just above, so both choices are then 0.
  const T& backup_term = spar ? v(kDcBackup) : backup;

  // Common rows 1 to 9.
  const T qv = v(kVFlow) * v(kVapVol) / 3600.0;
  const T root_v = guarded::dsqrt(v(kVapDens));
  out.next(v(kVapVel) * v(kActiveArea) - qv);
  out.next(v(kOpenVel) * v(kOpenArea) - qv);
  out.next(v(kFFactor) - v(kVapVel) * root_v);
  out.next(v(kOpenFFactor) - v(kOpenVel) * root_v);
  out.next(v(kCFactor) * guarded::dsqrt(T(v(kLiqDens) - v(kVapDens))) - v(kFFactor));
  out.next(v(kLiqGpm) - v(kLFlow) * v(kLiqVol) * k.gpm_factor);
  out.next(v(kWeirLoad) * v(kWeirLength) - v(kLiqGpm));
  // Head in ft times density in lb/ft3 is psi times 144: 0.3 ft of liquid at 48 gives 0.1 psi. The
  // two kGc cancel.
  out.next(v(kDpTray) * 144.0 - v(kHeadTotal) * v(kLiqDens) * kGc / kGc);
  out.next(v(kHeadTotal) - v(kHeadDry) - v(kHeadClear) - backup_term);

  // Dry-head rows.
  const T fo2 = v(kOpenFFactor) * v(kOpenFFactor);
  if (tray == Tray::kValve) {
    const double lift = value_of(v(kOpenVel)) * value_of(v(kOpenVel)) * value_of(v(kVapDens)) *
                        value_of(v(kValveWtDiv)) * (value_of(v(kValveKOpen)) - value_of(v(kValveKClosed)));
    // At this limit the open and closed forms give the same dry head: with divisor 1, coefficients
    // 0.3 and 0.1 and a weight product of 20, a squared F factor of 100 gives 30 either way.
    const bool open = lift >= value_of(v(kValveWtA)) * value_of(v(kValveWtB));
    out.next(((v(kHeadDry) - v(kDryBase)) * v(kLiqDens) - v(kDryCoef) * fo2) * v(kValveWtDiv) -
             v(kDryLoad) * v(kValveWtA));
    // Pins a term this tray type does not use at 0, so that the variable still has its equation.
    out.next(v(kDryBase));
    out.next(v(kDryCoef) - (open ? v(kValveKOpen) : v(kValveKClosed)));
    out.next(open ? v(kDryLoad) : T(v(kDryLoad) - v(kValveWtB)));
  } else if (tray == Tray::kSieve) {
    const double d = k.corr_option == 2 ? 1.0 : 0.94;
    const T hr = v(kHoleRatio);
    out.next((v(kHeadDry) - v(kDryBase)) * v(kLiqDens) - v(kDryCoef) * fo2 - v(kDryLoad));
    out.next(v(kDryBase));
    out.next(v(kDryCoef) * 12.0 * v(kOrificeCoef) * v(kOrificeCoef) - 0.186);
    out.next(v(kDryLoad));
    out.next(v(kOrificeCoef) * v(kOrificeCoef) - pow(T(hr * v(kThickRatio)), kSieveExponent) / (d * (1.0 - hr * hr)));
    out.next(hr * v(kActiveArea) - v(kOpenArea));
    out.next(v(kThickRatio) * v(kHoleDiam) - v(kTrayThick));
  } else {
    const T rise = v(kSlotTop) - v(kSlotBottom);
    const T t = rise * rise * v(kVFlow) * v(kVapVol) / (3600.0 * v(kSlotArea));
    const T r = v(kVapDens) / (v(kLiqDens) - v(kVapDens)) * t * t;
    const T ratio = v(kAnnularArea) / v(kOpenArea);
    out.next((v(kHeadDry) - v(kDryBase)) * v(kLiqDens) - v(kDryCoef) * fo2 - v(kDryLoad));
    // When the vapour is denser than the liquid r is negative: the absolute value keeps the power
    // real and the sign is put back.
    out.next(12.0 * v(kDryBase) - sgn_of(r) * 1.2 * pow(T(fabs(r)), 0.2));
    // The two fits meet at ratio 1, with 0.6600 and 0.6599, so the switch causes next to no jump.
    if (value_of(ratio) >= 1.0)
      out.next(12.0 * v(kDryCoef) - 0.69208 + sqrt(T(0.137931 * ratio - 0.136902)));
    else
      out.next(12.0 * v(kDryCoef) - 0.659922 - (1.0 - ratio) * 2.15);
    out.next(v(kDryLoad));
  }

  // Liquid-head rows.
  const T f = v(kFFactor), f2 = f * f, fabs_f = fabs(f);
  out.next(v(kHeadClear) - v(kHeadWeir) * v(kAerationEff));
  if (tray == Tray::kBubbleCap) {
    T r = v(kHeadWeir) - v(kWeirHeight) + v(kSlotTop) - v(kWeirCrest);
    if (grad) r = r - v(kGradient) * v(kFlowPath) * 0.5;
    out.next(r);
  } else {
    T r = v(kHeadWeir) - v(kWeirHeight) - v(kWeirCrest);
    if (grad) r = r - v(kGradient) * 0.5;
    out.next(r);
  }
  // Aeration falls from 1 at F factor 0 towards 1 / 1.724, about 0.58.
  out.next((1.724 * f2 + 0.25) * v(kAeration) - 0.25 - f2);
  out.next(v(kAerationEff) - v(kAerationParam) * v(kAeration));
  out.next(v(kFrothHeight) * v(kFrothDens) - v(kHeadClear) - backup_term);
  const T s = sgn_of(f) * sqrt(fabs_f) * fabs_f;
  out.next(v(kFrothDens) * (0.175 + s) - 0.175 - 0.175 * s);
  // The cube root equals load / 12 to the power 2/3: a load of 96 gives 4, and with constriction 1
  // a crest of 0.16.
  out.next(12.0 * v(kWeirCrest) - 0.48 * v(kWeirFactor) * cbrt(T(v(kWeirLoad) * v(kWeirLoad) / 144.0)));
  if (k.weir_option <= 1) {
    // The column must be at least as wide as the weir is long, or the root of p * p - 1 has no
    // real value.
    const T p = v(kColDiam) / v(kWeirLength);
    const T lhs = cbrt(T(v(kLiqGpm) * v(kLiqGpm) / pow(v(kWeirLength), 5.0))) * v(kWeirFactor);
    out.next(lhs - (guarded::dsqrt(T(p * p - 1.0 / pow(v(kWeirFactor), 3.0))) - sqrt(T(p * p - 1.0))) * 61.73);
  } else {
    out.next(v(kWeirFactor) - 1.0);
  }

  // Back to ft3/s: 448.83 is about 3600 times the default GPM_FACTOR.
  const T q = v(kLiqGpm) / kGpmPerCfs;
  const T m = (v(kColDiam) + v(kWeirLength)) * 0.5;
  const T u = q / m;
  if (grad) {
    if (tray == Tray::kBubbleCap) {
      const bool option1 = k.corr_option == 1;
      const T caps = v(kOpenArea) / (v(kHoleDiam) * v(kHoleDiam) * kPi * 0.25);
      const T per_row = (v(kColDiam) + v(kWeirLength)) / (v(kCapPitch) * 2.0);
      const T nrows = caps / per_row;
      const T w = (v(kCapPitch) - sqrt(T((v(kOpenArea) + v(kAnnularArea)) * 4.0 / kPi / caps))) * (per_row + 1.0);
      const T h = 3.0 * nrows * 12.0 *
                  (v(kWeirCrest) + v(kWeirHeight) +
                   ((per_row + 1.0) * (v(kCapPitch) - v(kHoleDiam)) / w - 1.0) * v(kSlotBottom));
      const T b = 1.5 * nrows - (option1 ? 1.4 : 1.0);
      const T mm = 12.0 * v(kFlowPath) * v(kGradient);
      const T vv = (option1 ? 209.0 : 187.0) * sqrt(nrows) * nrows * q /
                   (12.0 * w * (2.25 * (1.0 - exp(-2.0 * q / m)) + pow(T(q / m), 0.16)));
      // The bracket is (h + b * mm) squared, multiplied out, so the row is cubic in the gradient.
      out.next(mm * (h * h + (b * mm + 2.0 * h) * b * mm) - vv * vv);
      const T c = 1.12 / (3.5 * q / m + 1.05);
      const T c5 = pow(c, 5.0);
      // The logarithm is 0 at F factor 1.1, where both gradients agree; below that a positive
      // gradient is reduced.
      out.next(v(kGradient2) - v(kGradient) * (1.0 + log(T(f / 11.0 + 0.9)) * 10.0 * c5));
    } else {
      out.next(kGc * v(kGradient) * v(kHydRadius) * v(kHeadClear) * v(kHeadClear) -
               v(kFriction) * u * u * v(kFlowPath));
      out.next(v(kGradient2) - v(kGradient));
    }
    // Flow area over wetted perimeter: width 4 and froth height 1 give 4 / 6 = 0.667.
    out.next((2.0 * v(kFrothHeight) + m) * v(kHydRadius) - m * v(kFrothHeight));
    out.next(0.000672 * v(kReynolds) * v(kLiqVisc) * v(kHeadClear) - v(kHydRadius) * v(kLiqDens) * u);
    out.next(v(kFriction) * v(kReynolds) * pow(T(fabs(v(kReynolds))), 0.06) - 21336.0 * v(kWeirHeight));
  }

  if (dc) {
    // The arctangent keeps this between 0.4 and 0.6, with 0.5 at a vapour density of 2.
    out.next(v(kDcFrothDens) - 0.5 - 0.2 * atan(T(10.0 * (2.0 - v(kVapDens)))) / kPi);
    out.next(v(kDcSeal) - v(kHeadWeir) * v(kAeration) + v(kDcClearance));
    const T spacing = v(kTraySpacing) * v(kDcFrothDens);
    // SPAR 1 takes the seal variable even when it is negative; the other form takes the tested
    // seal, which is 0 where the clearance is not covered.
    if (spar)
      out.next(v(kDcBackup) - v(kHeadDry) - v(kHeadClear) - v(kDcSeal) - v(kDcHeadLoss) + spacing);
    else
      out.next(v(kDcBackup) - seal - v(kHeadDry) - v(kHeadClear) - v(kDcHeadLoss) + spacing);
    out.next(v(kDcHeadLoss) * v(kDcArea) * v(kDcArea) - 0.0465 * q * q);
  }
}

}  // namespace

void tray_rows(const io::Plain& io, Tray tray, const TrayCodes& codes, Int& row, const TrayRefs<double>& v) {
  rows_of(io, tray, codes, row, v);
}
void tray_rows(const io::Twin& io, Tray tray, const TrayCodes& codes, Int& row, const TrayRefs<ad::Fwd>& v) {
  rows_of(io, tray, codes, row, v);
}

}  // namespace qrorb::hydraulics
