// The component database as the library's own routines read and fill it: typed access to the
// exported records, the reset, the loader, the special-component slots and heating values.
#pragma once

#include <cstdint>
#include <string_view>

#include "qrorb/components.h"

namespace qrorb::startup {

inline constexpr std::int64_t kMaxComponents = KAV_MAXCOMP_SLOTS;

// Columns of KAV_CRITPROP, KAV_LIQDENS and KAV_CHONS (1-based, as the records count them).
enum CritColumn { kMw = 1, kTb = 2, kTc = 3, kPc = 4, kVc = 5, kZc = 6, kOmega = 7 };
enum LiqColumn { kSg = 1, kApi = 2, kVl = 3, kSolubility = 5, kWatson = 6 };
enum ChonsColumn { kCarbon = 1, kHydrogen = 2, kOxygen = 3, kNitrogen = 4, kSulphur = 5, kArgon = 6, kOther = 36 };

// KAV_ATOMIC words of the carbon, hydrogen and sulphur weights and of the enthalpy-datum constants.
inline constexpr int kWeightC = 0, kWeightH = 1, kWeightS = 4, kDatumC = 35, kDatumH = 36;

// Liquid density of water that turns a specific gravity into a molar volume:
// VL (CM3/GMOL) = MW / (SG x kWaterGramsPerCm3).
inline constexpr double kWaterGramsPerCm3 = 0.99794803;

inline std::int64_t ncomp() { return KAV_CMPNAME.ncomp; }
// Whether i is the index of a loaded component (1 to NCOMP).
inline bool loaded(std::int64_t i) { return i >= 1 && i <= ncomp() && i <= kMaxComponents; }

inline double& crit(std::int64_t i, int column) { return KAV_CRITPROP[column - 1][i - 1]; }
inline double& liq(std::int64_t i, int column) { return KAV_LIQDENS[column - 1][i - 1]; }
inline double& chons(std::int64_t i, int column) { return KAV_CHONS[column - 1][i - 1]; }
inline std::string_view name_of(std::int64_t i) { return {KAV_CMPNAME.name[i - 1], KAV_NAME_LEN}; }
inline std::string_view abbr_of(std::int64_t i) { return {KAV_CMPNAME.abbr[i - 1], KAV_ABBR_LEN}; }

// Standard liquid molar volume (CM3/GMOL) from a specific gravity, and back.
inline double volume_from_gravity(double mw, double sg) { return mw / (sg * kWaterGramsPerCm3); }
inline double gravity_from_volume(double mw, double vl) { return mw / (vl * kWaterGramsPerCm3); }

// Empties the database and stores the fixed constants (atomic weights, defaults).
void reset_database();
// Clears what loading fills again for component i: atom counts, critical columns 1..crit_columns,
// liquid data, enthalpy data, name and abbreviation.
void clear_component_constants(std::int64_t i, int crit_columns);
void store_fixed_constants();

// Loads the host's components. Returns the number of errors it counted: one (with its box on
// the message unit) when the host holds more components than the records can take; 0 otherwise.
std::int64_t load_components(std::int64_t message_unit);

// Special-component slot and heating values of component i.
void complete_component(std::int64_t i, std::int64_t std_unit, std::int64_t message_unit, std::int64_t& ierr);

// Heating values of one component (BTU/LBMOL).
void heating_values(std::string_view name, double c, double h, double o, double n, double s, double dhf, double& hvn,
                    double& hvg, std::int64_t message_unit, std::int64_t& ierr);

// Index of the component of a name or abbreviation, 0 (and ierr + 1) when none.
std::int64_t component_index(std::string_view name, std::int64_t& ierr);

}  // namespace qrorb::startup
