// The tray pressure-drop model's pieces shared between its entry points: the positions of its
// slots and optional blocks, the scale factors by name, and the residual body's passive
// arguments with its two runs.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/io_policy.h"
#include "models/hydraulics/tray_values.h"
#include "qrorb/export.h"

namespace qrorb::hydraulics::tradp {

// Slots beyond 2 NC that the correlations read (the property slots are in phase_rows.h).
enum Slot : Int {
  kTrayType = 25,
  kColDiamS,
  kFlowPathS,
  kWeirHeightS,
  kWeirLengthS,
  kTrayThickS,
  kOpenAreaS,
  kHoleDiamS,
  kCorrOption,
  kCapPitchS,
  kActiveAreaS,
  kWeirOption,
  kVapVelS,
  kOpenVelS,
  kFFactorS,
  kOpenFFactorS,
  kCFactorS,
  kLiqGpmS,
  kWeirLoadS,
  kNTrays,
  kDpTotal,
  kDpTrayS,
  kHeadTotalS,
  kHeadDryS,
  kDryBaseS,
  kDryCoefS,
  kDryLoadS,
  kHeadClearS,
  kHeadWeirS,
  kAerationS,
  kAerationEffS,
  kAerationParamS,
  kFrothHeightS,
  kFrothDensS,
  kWeirCrestS,
  kWeirFactorS  // 2NC + 60
};

// The thirty scale factors, arguments 9 to 38 of the residual routine, by their place.
enum Factor : int {
  kFlowF,
  kVolF,
  kDensF,
  kHeadF,
  kVelF,
  kViscF,
  kSurftF,
  kDpF,
  kHeightF,
  kDiamF,
  kPathF,
  kWeirHtF,
  kWeirLenF,
  kThickF,
  kOpenAreaF,
  kHoleF,
  kPitchF,
  kActiveAreaF,
  kValveAF,
  kValveDivF,
  kSlotBottomF,
  kSlotTopF,
  kAnnularF,
  kSlotAreaF,
  kValveKF,
  kValveBF,
  kGpmF,
  kSpacingF,
  kClearanceF,
  kDcAreaF,
  kFactors
};
using Factors = std::array<double, kFactors>;

// Positions of an instance with NC components, tray type code and the two switches: the first
// slot of each optional block, 0 when absent.
struct Layout {
  Int nc = 0, gradient = 0, type_block = 0, downcomer = 0, last = 0;
  Int slot(Int k) const { return 2 * nc + k; }
};
Layout layout(Int nc, Int tray_type, Int downcomer, Int gradient);

// The tray type a code selects; false for a code that is none of 1, 2, 3.
bool tray_of(Int code, Tray& t);
// The equations of an instance: 15 own rows and the correlation's (21 for a code of no type).
Int equations(Int tray_type, Int downcomer, Int gradient);

// The (row, variable) entries of an instance's rows, as its layout places what they read: every
// entry any branch of the rows takes on values (valve regime, seal and backup, weir option).
std::vector<std::pair<Int, Int>> pattern(Int nc, Int tray_type, Int downcomer, Int gradient);

// The residual routine's passive arguments; sized_type is the tray type the instance was sized
// with (null: not given).
struct Call {
  std::string_view model;
  Int nc;
  const Int* comps;
  Int* thermo_opt;
  Int downcomer, gradient;
  Factors factors;
  Int msgunit;
  Int* ierr;
  const Int* sized_type = nullptr;
};

// Whether the tray type code taken from the variables lays the instance out with nvar variables
// and neq equations, as it was sized; otherwise its box and one error counted.
bool laid_out_as_sized(const Call& c, Int code, Int nvar, Int neq);

#define QRORB_TRADP_FACTOR_PARAMS                                                                                  \
  const double *f9, const double *f10, const double *f11, const double *f12, const double *f13, const double *f14, \
      const double *f15, const double *f16, const double *f17, const double *f18, const double *f19,               \
      const double *f20, const double *f21, const double *f22, const double *f23, const double *f24,               \
      const double *f25, const double *f26, const double *f27, const double *f28, const double *f29,               \
      const double *f30, const double *f31, const double *f32, const double *f33, const double *f34,               \
      const double *f35, const double *f36, const double *f37, const double *f38
#define QRORB_TRADP_FACTOR_ARGS                                                                                     \
  f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, \
      f32, f33, f34, f35, f36, f37, f38

Factors factors_of(QRORB_TRADP_FACTOR_PARAMS);

// The residual rows on the base policy and on the twin's (records: liquid, vapour).
void residuals(const io::Plain& io, const io::Work<io::Plain>& w, const Call& c);
void residuals(const io::Twin& io, const io::Work<io::Twin>& w, const Call& c);

}  // namespace qrorb::hydraulics::tradp
