// One named request to the property system for the phases of a property call. The double form
// asks for values; the forward-mode form also asks for the derivatives by temperature, pressure
// and mole numbers that its seeds need, and chains them with the seeds of T, P and the
// compositions.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/fwd.h"

namespace qrorb::thermo {

// What the options ask for, beyond volume.
struct Wants {
  bool enthalpy = false;
  bool entropy = false;
  bool fugacity = false;
  bool heat_capacity = false;
  bool viscosity = false;
  bool conductivity = false;
};

// Where a phase's column comes from: entry j (from 1) in [first, last] is
// |comp[pos[j - 1] - 1]| / total, every other entry 0. total is 0 for a column that does not
// move with the compositions (a lone packed component held at 1).
template <class S>
struct ColumnSource {
  const S* comp = nullptr;
  const std::int64_t* pos = nullptr;
  std::int64_t first = 1, last = 0;
  double total = 0.0;
};

// One phase of the request: its letter, its column of packed compositions (values) and where
// the column comes from. The derivative form chains the request's mole-number derivatives
// through the normalisation straight onto the seeds of the caller's compositions.
template <class S>
struct PhaseColumn {
  char letter;
  std::vector<double> x;
  ColumnSource<S> source;
};

// The values of one phase, SI units. Cp is dH/dT; Cv the property system's Cv of the phase.
template <class S>
struct PhaseValues {
  S volume{}, enthalpy{}, entropy{}, cp{}, cv{}, viscosity{}, conductivity{};
  std::vector<S> phi;  // one per packed component
};

// The property system's view of the call: state, packed components and the option set.
struct Packed {
  std::int64_t count = 0;
  const std::int64_t* ids = nullptr;
  const std::int64_t* desc = nullptr;
};

// Whether a value carries a non-zero derivative in any active direction.
template <class W>
bool seeded(const ad::Basic<W>& x);

// A value with its first derivatives by T (K), P (Pa) and the mole numbers of its column. The
// mole-number derivatives stay in the request's reply, which is left as it is until the next
// request to the property system: the one by mole number j (from 0) is n[j * stride], and n is
// null when the reply holds none (all 0).
struct Slope {
  double v = 0, t = 0, p = 0;
  const double* n = nullptr;
  std::size_t stride = 0;
};

// Volume, enthalpy and fugacity coefficients of one phase with their first derivatives.
struct PhaseSlopes {
  Slope volume, enthalpy;
  std::vector<Slope> phi;  // one per packed component
};

// The values of the phases; with `slopes`, the same request also returns the first derivatives
// of the volume, the enthalpy (when wanted) and the fugacity coefficients (when wanted), one
// entry per phase. out and slopes keep their storage across calls.
void evaluate_phases(const double& tk, const double& pa, const Packed& packed,
                     std::span<const PhaseColumn<double>> phases, const Wants& wants,
                     std::vector<PhaseValues<double>>& out, std::vector<PhaseSlopes>* slopes = nullptr);
template <class W>
void evaluate_phases(const ad::Basic<W>& tk, const ad::Basic<W>& pa, const Packed& packed,
                     std::span<const PhaseColumn<ad::Basic<W>>> phases, const Wants& wants,
                     std::vector<PhaseValues<ad::Basic<W>>>& out);

// Surface tension of a liquid of the given column, N/m.
double evaluate_tension(const double& tk, const double& pa, const Packed& packed, const PhaseColumn<double>& column);
template <class W>
ad::Basic<W> evaluate_tension(const ad::Basic<W>& tk, const ad::Basic<W>& pa, const Packed& packed,
                              const PhaseColumn<ad::Basic<W>>& column);

}  // namespace qrorb::thermo
