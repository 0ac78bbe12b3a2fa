// The distillation-assay slot's rows: each cut temperature from its curve, converted from R to its
// kind's unit; the volatility temperature from the spline through the nine-point D86 (or
// weight-basis TBP) curve, converted to the temperature unit of "F"'s class.
#include "models/assay/assay_slot_rows.h"

#include <algorithm>

#include "framework/curve_fit_spline.h"
#include "models/assay/curve_conversions.h"
#include "models/assay/tbp_curve.h"
#include "models/common/slot_common.h"
#include "qrorb/units.h"
#include "units/conversion.h"

namespace qrorb::assay {
namespace {

// The nine standard percentages of the nine-point curves.
constexpr std::int64_t kNine = 9;
constexpr double kNinePct[kNine] = {0.05, 5.0, 10.0, 30.0, 50.0, 70.0, 90.0, 95.0, 99.95};
constexpr std::int64_t kWeightBasis = 2, kVolumeBasis = 1;

// The unit numbers of "R" and of the temperature unit of "F"'s class; false when a look-up failed.
bool temperature_units(std::int64_t& r, std::int64_t& f) {
  std::int64_t failed = 0;
  char name[16];
  KAV_EUCINDEX("R", &r, &failed, 1);
  KAV_EUCDEF("F", name, &f, &failed, 1, sizeof name);
  return failed == 0;
}

template <class Io>
void rows(const Io& io, const SlotCall& c, const SlotArrays<typename Io::T>& a) {
  using T = typename Io::T;
  using P = typename Io::Policy;
  std::int64_t r_unit = 0, f_unit = 0;
  if (!temperature_units(r_unit, f_unit)) {
    slots::units_failure(c.lun, c.model, *c.ierr);
    return;
  }
  // The nine-point curve, its D86 copy, the spline's slopes and tridiagonal work, the conversions'
  // scratch.
  io::Zeros<P, kNine> nine, copy, slopes;
  io::Zeros<P, 3 * kNine> tri;
  io::Zeros<P, std::max(kD86Scratch, kD1160Scratch)> scratch;

  const TbpPoints<T> pt{a.z, a.g, c.weights, a.coef, a.u, a.v, a.fitwork, c.n, c.np};
  auto curve = [&](const double* pct, std::int64_t count, std::int64_t basis, T* temps) {
    const TbpComponents comps{c.n, c.mw, c.tb, c.rho, c.order, c.left_out, basis, c.tol};
    const TbpRequest req{pct, count, c.ends, c.method, c.nord, *c.window};
    tbp_curve(comps, a.comp, a.amt, req, temps, a.cum, a.fitwork, pt, *c.ierr);
  };
  auto converted = [&](const T& t_r, std::int64_t unit) {
    T out(0.0);
    units::convert(r_unit, unit, t_r, out, *c.ierr);
    return out;
  };
  std::int64_t row = *c.row;
  io::Rows<Io> out{io, row};
  auto cut_rows = [&](int kind) {
    const std::int64_t first = c.layout.first(c.p0, kind);
    for (std::int64_t j = 0; j < c.layout.cuts(kind); ++j)
      out.next(io.at(first + j) - converted(a.temps[j], c.cuts[kind].unit));
  };

  const Cuts& tbp = c.cuts[kTbp];
  if (c.layout.on[kTbp]) {
    curve(tbp.pct, tbp.count, kVolumeBasis, a.temps);
    cut_rows(kTbp);
  }
  T* t9 = nine.span().data();
  if (c.layout.on[kD86] || c.layout.on[kD1160]) curve(kNinePct, kNine, kVolumeBasis, t9);
  if (c.layout.on[kD86]) {
    const Cuts& k = c.cuts[kD86];
    curve(k.pct, k.count, kVolumeBasis, a.temps);
    d86(static_cast<const T*>(t9), k.pct, k.count, a.temps, c.cracking, c.d86_method, scratch.span().data());
    cut_rows(kD86);
  }
  if (c.layout.on[kD1160]) {
    const Cuts& k = c.cuts[kD1160];
    curve(k.pct, k.count, kVolumeBasis, a.temps);
    d1160(static_cast<const T*>(t9), k.pct, k.count, a.temps, scratch.span().data());
    cut_rows(kD1160);
  }
  if (c.layout.on[kD2887]) {
    const Cuts& k = c.cuts[kD2887];
    curve(k.pct, k.count, kWeightBasis, a.temps);
    cut_rows(kD2887);
  }
  if (c.layout.volatility) {
    const std::int64_t p4 = c.layout.first(c.p0, kKinds);
    const T* through = t9;
    if (c.vol_basis == kWeightBasis) {
      curve(kNinePct, kNine, kWeightBasis, t9);
    } else {
      curve(kNinePct, kNine, kVolumeBasis, t9);
      T* d = copy.span().data();
      std::copy_n(t9, kNine, d);
      d86(static_cast<const T*>(t9), kNinePct, kNine, d, c.cracking, c.d86_method, scratch.span().data());
      through = d;
    }
    const T tv = curvefit::spline(kNine, kNinePct, through, slopes.span().data(), tri.span().data(), io.at(p4));
    out.next(io.at(p4 + 1) - converted(tv, f_unit));
  }
  *c.row = row;
}

}  // namespace

void slot_rows(const io::Plain& io, const SlotCall& c, const SlotArrays<double>& a) { rows(io, c, a); }
void slot_rows(const io::Twin& io, const SlotCall& c, const SlotArrays<ad::Fwd>& a) { rows(io, c, a); }

}  // namespace qrorb::assay
