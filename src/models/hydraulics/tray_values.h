// The values a tray correlation reads, by name, in the order of the valve routine's arguments
// (the sieve and bubble-cap routines hold the same values, their tray-type block elsewhere),
// and the integer codes that travel with them.
#pragma once

#include <array>
#include <cstdint>

namespace qrorb::hydraulics {

using Int = std::int64_t;

enum TrayValue : int {
  kColDiam,
  kFlowPath,
  kWeirHeight,
  kWeirLength,
  kTrayThick,
  kOpenArea,
  kHoleDiam,
  kCapPitch,
  kActiveArea,
  kValveWtA,
  kValveWtDiv,
  kValveKOpen,
  kValveKClosed,
  kValveWtB,  // valve block
  kSlotBottom,
  kSlotTop,
  kAnnularArea,
  kSlotArea,  // bubble-cap block
  kVapVel,
  kOpenVel,
  kFFactor,
  kOpenFFactor,
  kCFactor,
  kLiqGpm,
  kWeirLoad,
  kDpTray,
  kHeadTotal,
  kHeadDry,
  kDryBase,
  kDryCoef,
  kDryLoad,
  kOrificeCoef,
  kHoleRatio,
  kThickRatio,  // sieve block
  kHeadClear,
  kHeadWeir,
  kAeration,
  kAerationEff,
  kAerationParam,
  kFrothHeight,
  kFrothDens,
  kWeirCrest,
  kWeirFactor,
  kGradient,
  kGradient2,
  kHydRadius,
  kReynolds,
  kFriction,  // gradient block
  kTraySpacing,
  kDcClearance,
  kDcArea,
  kDcFrothDens,
  kDcSeal,
  kDcBackup,
  kDcHeadLoss,  // downcomer block
  kVapDens,
  kLiqDens,
  kVFlow,
  kVapVol,
  kLFlow,
  kLiqVol,
  kLiqSurft,
  kLiqVisc,
  kTrayValues
};

enum class Tray : int { kValve = 1, kSieve = 2, kBubbleCap = 3 };

// The integer arguments and GPM_FACTOR, passed by value.
struct TrayCodes {
  Int spar = 0;         // the setting "SPAR": 1 selects the structural form of the switched terms
  Int corr_option = 0;  // nearest integer of CORR_OPTION
  Int weir_option = 0;  // nearest integer of WEIR_OPTION
  Int downcomer = 0;    // downcomer switch: rows present when positive
  Int gradient = 0;     // gradient switch: rows present when 1
  double gpm_factor = 0.0;
};

// Pointers to the values: read through v[k]; kDcBackup and kDcFrothDens are written when the
// downcomer is off.
template <class T>
using TrayRefs = std::array<T*, kTrayValues>;

// Rows a correlation writes: 21 main rows (24 for sieve trays), 5 gradient rows, 4 downcomer rows.
inline Int tray_main_rows(Tray t) { return t == Tray::kSieve ? 24 : 21; }
inline bool downcomer_on(Int d) { return d > 0; }
inline bool gradient_on(Int g) { return g == 1; }
inline Int tray_rows_count(Tray t, Int downcomer, Int gradient) {
  return tray_main_rows(t) + (gradient_on(gradient) ? 5 : 0) + (downcomer_on(downcomer) ? 4 : 0);
}

}  // namespace qrorb::hydraulics
