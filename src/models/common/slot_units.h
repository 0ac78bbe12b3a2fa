// The units of the analyzer's slots' variables, by label under a prefix: bare ("T", "VL") in a
// slot's own instance, behind the slot's name ("RVP*.T", "FP*.D") in the analyzer's. The chamber
// of the vapour-pressure test holds one mole of sample: its volumes are per mole of sample and
// its amounts moles per mole of sample.
#pragma once

#include <string>
#include <vector>

#include "kit/variable_units.h"
#include "qrorb/units.h"

namespace qrorb::kit {

// A Reid-vapour-pressure slot (rvp/rvp_labels.h) in the property units q, its pressure in `rvp`.
inline std::vector<LabelUnit> rvp_slot_units(const std::string& p, const QuantityUnits& q, const std::string& rvp) {
  const std::string d = kDimensionless;
  std::vector<LabelUnit> u = {{p + "VL", q.mvol},   {p + "VA", q.mvol},  {p + "VC", q.mvol},  {p + "MAIR", d},
                              {p + "MTOT", d},      {p + "RVP", rvp},    {p + "T", q.temp},   {p + "P", q.pres},
                              {p + "H", q.enth},    {p + "V", q.mvol},   {p + "Z(*)", d},     {p + "VFRAC", d}};
  for (const std::string side : {"V.", "L."})
    for (const LabelUnit& s : std::vector<LabelUnit>{{"MOLE", d},
                                                     {"T", q.temp},
                                                     {"P", q.pres},
                                                     {"H", q.enth},
                                                     {"V", q.mvol},
                                                     {"Y(*)", d},
                                                     {"SUM", d},
                                                     {"PHI(*)", d}})
      u.push_back({p + side + s.label, s.unit});
  // The free-water block: amount, temperature, pressure, enthalpy, molar volume, the water
  // fraction of its phase and of the feed, water's vapour pressure, the hydrocarbon vapour fraction.
  const std::string water[9] = {d, q.temp, q.pres, q.enth, q.mvol, d, d, q.pres, d};
  for (int k = 0; k < 9; ++k) u.push_back({p + "W." + std::to_string(k + 1), water[k]});
  return u;
}

// A flash-point slot (flash_point/flash_point_labels.h): the divisor, fractions, fugacity
// coefficients and K-values are pure numbers.
inline std::vector<LabelUnit> flash_point_slot_units(const std::string& p, const QuantityUnits& q) {
  const std::string d = kDimensionless;
  return {{p + "D", d}, {p + "T", q.temp}, {p + "P", q.pres}, {p + "Y(*)", d},
          {p + "VPHI(*)", d}, {p + "LPHI(*)", d}, {p + "Q(*)", d}};
}

// An assay slot's volatility pair as its report names them: the distilled percentage on the
// weight basis (2) or the volume basis, and the reference temperature in the internal set's
// temperature unit.
inline std::string volatility_percentage_unit(Int basis) { return basis == 2 ? "Wtpct" : "Volpct"; }
inline std::string volatility_temperature_unit() {
  char name[KAV_EUC_NAME_LEN] = {};
  Int unit = 0, err = 0;
  KAV_EUCDEF("F", name, &unit, &err, 1, sizeof name);
  return err == 0 ? unit_name(unit) : "";
}

}  // namespace qrorb::kit
