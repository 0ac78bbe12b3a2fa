// The property call, written once on its scalar type: `double` for KAV_THERMO and KAV_ATHERMO,
// ad::Fwd for their derivative twins, and the fixed widths the column's walk runs on.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/fwd.h"

namespace qrorb::thermo {

struct ColumnSlopes;

// The arguments of one property call. Output arrays may alias each other (callers that need one
// phase pass the same array twice); the call writes only the records its phase code selects and
// says which through the `wrote_*` flags.
template <class S>
struct CallArgs {
  const std::int64_t* opt;
  std::int64_t phase;
  std::int64_t nc;
  const std::int64_t* ids;
  const S* x;
  const S* y;
  S t;
  S p;
  S* res1;
  S* res2;
  S* phi1;
  S* phi2;
  S* k;
  std::int64_t& ierr;
  bool wrote_res1 = false, wrote_res2 = false, wrote_phi1 = false, wrote_phi2 = false, wrote_k = false;
  // The value form only: when set, the same request also returns the first derivatives of the
  // records' volume, enthalpy and fugacity coefficients (see ColumnSlopes).
  ColumnSlopes* slopes = nullptr;
};

// The option-set descriptor of a call (word 61), with the water-solubility adjustments.
void option_set(const std::int64_t* opt, std::int64_t* desc);

// Evaluation in the internal units (T in "R", P in "PSIA").
template <class S>
void athermo(CallArgs<S>& a);

// The evaluation a property call runs: athermo, except that the derivative form goes to the
// difference bridge for option sets with electrolyte chemistry of the apparent kind.
void evaluate(CallArgs<double>& a);
template <class W>
void evaluate(CallArgs<ad::Basic<W>>& a);

// One-sided differences of the double evaluation, in the derivative form's shape.
template <class W>
void difference_bridge(CallArgs<ad::Basic<W>>& a);

// First derivatives of the volume (word 2), enthalpy (word 3) and fugacity coefficients of each
// record a phase code selects, by each composition entry of the record's phase, T and P: rows of
// nc + 2 entries (compositions, T, P), in the internal units of athermo (T in "R", P in "PSIA").
struct RecordSlopes {
  std::vector<double> volume, enthalpy;  // nc + 2 entries
  std::vector<double> phi;               // component i's row at i (nc + 2), from 0
};
// Filled by a value call that asks for them (CallArgs::slopes), from the same request to the
// property system; `analytic` is false when the option set's derivative form takes differences
// (no analytic block).
struct ColumnSlopes {
  RecordSlopes first, second;
  bool analytic = false;
};

// The unit chain of the property call: slopes of the internal T and P by the caller's T and P,
// and of the caller's volume and enthalpy by the internal ones.
struct UnitSlopes {
  double t = 0, p = 0, volume = 0, enthalpy = 0;
  double t_internal = 0, p_internal = 0;  // the caller's T and P in the internal units
};
UnitSlopes unit_slopes(const std::int64_t* opt, double t, double p, std::int64_t& ierr);

// The property call in the units of the option record.
template <class S>
void thermo(CallArgs<S>& a);

extern template void athermo<double>(CallArgs<double>&);
extern template void thermo<double>(CallArgs<double>&);
#define QRORB_PROPERTY_CALL_EXTERN(S)              \
  extern template void athermo<S>(CallArgs<S>&);  \
  extern template void thermo<S>(CallArgs<S>&);   \
  extern template void evaluate(CallArgs<S>&);    \
  extern template void difference_bridge(CallArgs<S>&);
QRORB_FOR_EACH_WALK_TYPE(QRORB_PROPERTY_CALL_EXTERN)
#undef QRORB_PROPERTY_CALL_EXTERN

}  // namespace qrorb::thermo
