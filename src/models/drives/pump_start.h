// The values the pump's own rows define from a state a host gives (its inlets, its outlet
// pressure, its efficiencies): a start on the branch of its rows that state lies on, for the
// host's instance to hand on before the first solve.
#pragma once

#include <utility>
#include <vector>

#include "qrorb/export.h"

namespace qrorb::drives::pump {

// What the short form's rows read besides X: the factors of its flows and powers and the first
// substream's components.
struct ShortFormStart {
  double massf = 1.0, volf = 1.0, pressf = 1.0, headf = 1.0;
  qr_int ncomp = 0;
  const qr_int* ids = nullptr;
};

// The short form's outlet mass and volume flows, molecular weight, pressure and temperature
// rises, shaft power (from the pressure power at the efficiency) and head (from the head power at
// that shaft power), each at x as (position, value); none whose definition does not hold there
// (an efficiency or a mass flow of 0). PUMP_IDX must hold the short form's positions.
std::vector<std::pair<qr_int, double>> short_form_start(const ShortFormStart& s, const std::vector<double>& x);

// What the full form's rows read besides X: the factors, the power relations (GEN_OPT word 29:
// 1 fractions, else percent; POWERFLAG 1 with fractions the inverse relations), the inlet work
// streams, and the first substream's components.
struct FullFormStart {
  double massf = 1.0, volf = 1.0, pressf = 1.0, headf = 1.0;
  qr_int form = 1, powerflag = 0, work_in = 0, work_out = 0;
  qr_int ncomp = 0;
  const qr_int* ids = nullptr;
};

// The full form's first-substream outlet mass and volume flows, inlet volume flow, molecular
// weight, rises and pressure ratio, the hydraulic power (from the pressure power), the shaft and
// drive powers at the efficiencies, the head and the total work, each at x as (position, value);
// none whose definition does not hold there (an efficiency, a pressure or a mass flow of 0).
// PUMP_IDX must hold the full form's positions.
std::vector<std::pair<qr_int, double>> full_form_start(const FullFormStart& s, const std::vector<double>& x);

}  // namespace qrorb::drives::pump
