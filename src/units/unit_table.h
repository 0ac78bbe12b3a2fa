// The fixed data of the units registry: every unit with its factor and offset, the blocks
// (one factor matrix each) and the classes with their two unit sets.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qrorb::units {

inline constexpr int kUnitCount = 276;
inline constexpr int kClassCount = 31;
inline constexpr int kBlockCount = 25;
inline constexpr int kLetterCount = 27;
inline constexpr int kNameLength = 16;
inline constexpr int kGravityClass = 6;

struct UnitRow {
  int block;     // 1 to 25; 0 for the gravity units, which have no matrix
  int position;  // row and column in the block's matrix
  std::string_view name;
  int unit_class;
  int number;     // unit number the sorted registry gives it
  double factor;  // value of one unit in the block's reference unit
  double offset;  // added after the factor (temperatures and pressures)
};

// In definition order (entries 1 to 276 of the build).
extern const std::array<UnitRow, kUnitCount> kUnitRows;

struct BlockInfo {
  int size;          // the matrix is size x size
  bool has_offsets;  // an offset matrix follows the factor matrix
};

// Blocks 1 to 25 at [block - 1].
inline constexpr std::array<BlockInfo, kBlockCount> kBlocks = {{
    {8, true},   {21, true},  {6, false}, {14, false}, {8, false}, {8, false},  {14, false}, {13, false}, {8, false},
    {5, false},  {5, false},  {4, false}, {3, false},  {5, false}, {21, false}, {32, false}, {12, false}, {3, false},
    {10, false}, {30, false}, {6, false}, {6, false},  {5, false}, {4, false},  {7, false},
}};

// Where each block's factor matrix starts in the matrix words (0-based); its offset matrix,
// when it has one, starts size * size words later.
constexpr std::array<int, kBlockCount + 1> block_starts() {
  std::array<int, kBlockCount + 1> s{};
  int at = 0;
  for (int b = 0; b < kBlockCount; ++b) {
    s[b] = at;
    const int n2 = kBlocks[b].size * kBlocks[b].size;
    at += kBlocks[b].has_offsets ? 2 * n2 : n2;
  }
  s[kBlockCount] = at;
  return s;
}
inline constexpr std::array<int, kBlockCount + 1> kBlockStart = block_starts();
inline constexpr int kMatrixWords = kBlockStart[kBlockCount];
static_assert(kMatrixWords == 4679);

struct ClassInfo {
  std::string_view quantity;
  int units;                  // number of units of the class
  int block;                  // 0: no matrix (gravity)
  std::string_view internal;  // unit of the internal (English) set
  std::string_view si;        // unit of the SI set
};

// Classes 1 to 31 at [class - 1].
inline constexpr std::array<ClassInfo, kClassCount> kClasses = {{
    {"temperature", 8, 1, "F", "K"},
    {"pressure", 21, 2, "psia", "Pa"},
    {"mass", 6, 3, "Lb", "kg"},
    {"length", 7, 4, "Ft", "m"},
    {"time", 8, 5, "H", "S"},
    {"gravity", 2, 0, "SPGR", "SPGR"},
    {"molar energy", 8, 6, "M Btu/lbmol", "J/kmol"},
    {"specific energy", 8, 6, "M Btu/lb", "J/kg"},
    {"energy", 12, 7, "Btu", "J"},
    {"power", 6, 8, "HP", "W"},
    {"molar heat capacity", 8, 9, "Btu/lbmol R", "J/kmol K"},
    {"specific heat capacity", 8, 9, "Btu/lb R", "J/kg K"},
    {"area", 5, 10, "ft2", "m2"},
    {"velocity", 5, 11, "ft/s", "m/s"},
    {"molar volume", 4, 12, "ft3/lbmol", "m3/kmol"},
    {"solubility parameter", 3, 13, "cal/cm3**0.5", "J/m3**0.5"},
    {"rotational speed", 5, 14, "RPM", "RPS"},
    {"volume", 21, 15, "ft3", "m3"},
    {"volumetric flow", 32, 16, "CFM", "m3/s"},
    {"heat-transfer coefficient", 12, 17, "Btu/h ft2 F", "J/s m2 K"},
    {"amount of substance", 3, 18, "Lbmol", "kmol"},
    {"molar flow", 10, 19, "lbmol/h", "kmol/s"},
    {"mass flow", 30, 20, "M lb/h", "kg/s"},
    {"duty", 7, 8, "MM Btu/h", "W"},
    {"head", 7, 4, "Ft Lbf/Lbm", "J/kgm"},
    {"work", 2, 7, "Ft Lbf", "J"},
    {"density", 6, 21, "lb/ft3", "kg/m3"},
    {"viscosity", 6, 22, "cP", "N s/m2"},
    {"thermal conductivity", 5, 23, "Btu/h ft R", "W/m K"},
    {"surface tension", 4, 24, "dyn/cm", "N/m"},
    {"mass flux", 7, 25, "M lb/h ft2", "kg/s m2"},
}};

}  // namespace qrorb::units
