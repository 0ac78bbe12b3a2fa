// The distillation-assay slot's rows, written once on the I/O policy: KAV_ASSAYRES runs them on
// io::Plain, G_KAV_ASSAYRES on io::Twin. Each curve comes from the TBP curve template, the D86
// and D1160 conversions and the spline, on the body's scalar type.
#pragma once

#include <cstdint>
#include <string_view>

#include "framework/io_policy.h"
#include "models/assay/assay_slot_layout.h"

namespace qrorb::assay {

// One kind's percentages, count and unit.
struct Cuts {
  const double* pct = nullptr;
  std::int64_t count = 0;
  std::int64_t unit = 0;
};

// The passive arguments of one call.
struct SlotCall {
  std::string_view model;
  std::int64_t p0 = 0;
  std::int64_t* row = nullptr;
  std::int64_t n = 0;
  const double *mw = nullptr, *rho = nullptr, *tb = nullptr;
  const std::int64_t* order = nullptr;
  std::int64_t left_out = 0;
  SlotLayout layout;
  Cuts cuts[kKinds];  // in the slot's order TBP, D86, D1160, D2887
  std::int64_t vol_basis = 1, cracking = 0, d86_method = 1;
  const double *ends = nullptr, *window = nullptr;
  double tol = 0.0;
  std::int64_t method = 1, nord = 0, np = 0;
  double* weights = nullptr;
  std::int64_t lun = 0;
  std::int64_t* ierr = nullptr;
};

// The active work arrays of a call on the scalar type: the composition, the temperature work,
// the fit coefficients, cumulative fractions, transformed fractions, point temperatures, U, V,
// the fit work (also the point fractions) and the basis amounts.
template <class T>
struct SlotArrays {
  const T* comp;
  T *temps, *coef, *cum, *z, *g, *u, *v, *fitwork, *amt;
};

void slot_rows(const io::Plain& io, const SlotCall& c, const SlotArrays<double>& a);
void slot_rows(const io::Twin& io, const SlotCall& c, const SlotArrays<ad::Fwd>& a);

}  // namespace qrorb::assay
