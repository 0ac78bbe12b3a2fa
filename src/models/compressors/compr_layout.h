// The compressor's variable layout (COMPR_IDX) and sizes, from the option words and records the
// host hands over. Position words are 1-based positions in X; COMPR_IDX word k is idx[k - 1].
#pragma once

#include "models/compressors/compr_curve_counts.h"
#include "models/compressors/compr_sizes.h"

namespace qrorb::compr {

inline constexpr int kIdxWords = 141;

// Words of COMPR_IDX (counted from 1) that the residual rows read by name.
namespace idx_word {
inline constexpr int kInMole = 1, kInTemp = 2, kInPres = 3, kInEnth = 4, kInVol = 5, kInComp = 6;
inline constexpr int kMolWeight = 13, kInFlashSize = 14, kInFlash = 15, kInPhases = 16;
inline constexpr int kMassFlow = 17, kOutMole = 18, kOutTemp = 19, kOutPres = 20, kOutEnth = 21, kOutVol = 22,
                     kOutComp = 23;
inline constexpr int kOutTrue = 24, kOutFlashSize = 30, kOutFlash = 31, kOutPhases = 32;
inline constexpr int kWorkIn = 33, kWorkOut = 34, kNetWork = 35;
inline constexpr int kHasSpeed = 36, kLineSpeeds = 37, kHasDiameter = 38, kSpeed = 39, kFirstLineSpeed = 40,
                     kDiameter = 41;
inline constexpr int kShaftPower = 42, kGasPower = 43, kMechEff = 44, kTempRatio = 45, kPresRatio = 46,
                     kPresDiff = 47, kInVolFlow = 48;
inline constexpr int kSurgeFlow = 49, kSurgeRaw = 50, kSurgeOffset = 51, kSurgeSlope = 52, kSurgeCoef = 53,
                     kSurgeMargin = 54;
inline constexpr int kHead = 55, kHeadCoefficient = 56, kHeadRaw = 57, kHeadOffset = 58, kHeadSlope = 59,
                     kHeadCoef = 60;
inline constexpr int kEfficiency = 61, kEffRaw = 62, kEffOffset = 63, kEffSlope = 64, kEffCoef = 65;
inline constexpr int kPowerLoss = 66, kLossRaw = 67, kLossOffset = 68, kLossSlope = 69, kLossCoef = 70;
inline constexpr int kIdealDh = 86, kActualDh = 87;
inline constexpr int kRefDh = 116;
}  // namespace idx_word

// The arguments the position and size routines share.
struct LayoutArgs {
  Int* thermo_opt = nullptr;  // only handed on (the flash block's size routine takes it writable)
  const Int* gen_opt = nullptr;
  Int phase = 0, water = 0, chem = 0, chem_rec = 0;  // outlet
  Int ncomp = 0;
  const Int* comps = nullptr;
  Int ncmax = 0;
  const Int* ncin = nullptr;  // inlet component counts and lists (position routine only)
  const Int* cin = nullptr;
  Int method = 0, mode = 0, kopt = 0, npoint = 1;
  CurveRecord head, eff, surge;
  const Int* lossrec = nullptr;
};

// The method families by method word.
enum class Method { none, polytropic, isentropic, entropy, path_sections };
Method method_family(Int method);

// Path sections: NPOINT below 1 is taken as 1 (the residual routine reports it).
inline Int sections(Int npoint) { return npoint < 1 ? 1 : npoint; }

// The reference-state block of MODE 2 needs the head curve (its slope row's target) and a method
// that forms an ideal enthalpy change (word 86); otherwise it is absent.
bool has_reference_state(const LayoutArgs& a);

// Places the instance after `next` into idx (141 words); words of absent blocks are left alone.
// Returns the numbers of inlet and outlet work streams.
struct WorkStreams {
  Int in = 0, out = 0;
};
WorkStreams place(const LayoutArgs& a, Int& next, Int* idx);

// Variables, equations and nonzeros of the instance without its inlet-mixing block.
Sizes sizes_of(const LayoutArgs& a);

}  // namespace qrorb::compr
