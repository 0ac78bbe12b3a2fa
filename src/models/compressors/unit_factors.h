// The unit-factor record of the compressors' path-section equations: twelve reals, words counted
// from 0, that turn the host's values into the internal US units of the equations (internal value
// = factor x value, plus the offset word for temperature and pressure). The centrifugal
// compressor's stages take it as FAC; the compressor's path-section method as HPAR.
#pragma once

namespace qrorb::compressors {

enum UnitFactor : int {
  kFacPower = 1,          // gas power -> horsepower
  kFacSuctionVolume = 2,  // suction volume -> ft3/min
  kFacHead = 3,           // polytropic head -> thousands of ft lbf/lbm
  kFacMolarFlow = 4,      // molar flow -> lbmol/h
  kFacTempScale = 5,      // temperature -> °R: scale ...
  kFacTempOffset = 6,     // ... and offset
  kFacPresScale = 7,      // pressure -> psia: scale ...
  kFacPresOffset = 8,     // ... and offset
  kFacEnthalpy = 9,       // molar enthalpy rise -> thousands of Btu/lbmol
  kFacMolarVolume = 10,   // molar volume -> ft3/lbmol
  kFacMassFlow = 11,      // mass flow -> thousands of lb/h
  kFacWords = 12
};

// Gas constants of the path-section equations in those units.
inline constexpr double kGasPsia = 10.731;    // psia ft3/(lbmol °R)
inline constexpr double kGasHead = 1.545264;  // ft lbf/(lbmol °R) / 1000

}  // namespace qrorb::compressors
