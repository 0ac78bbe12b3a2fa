// The unit of each variable of an instance, printed beside its label wherever a host shows a
// variable with its value. Stream and flash-block quantities take the units the instance's
// property options give them (temperature, pressure, molar enthalpy, molar volume) and the flows
// its model works in; a model's own variables take the unit its options give them.
//
// Words a unit may be besides a unit's name:
//   kDimensionless  a fraction, a ratio, a coefficient: "-"
//   kUnitNotKnown   a number whose unit only its source knows and no option of the model states
//                   (a calculator's operand or result, a property set's value): "(unit not known)"
//   empty           not stated by the instance (a family whose units are not listed yet)
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "kit/options.h"

namespace qrorb::kit {

class Instance;

inline const std::string kDimensionless = "-";
inline const std::string kUnitNotKnown = "(unit not known)";

// Units of the quantities every stream and flash block of an instance holds.
struct QuantityUnits {
  std::string flow = "lbmol/h", temp, pres, enth, mvol, mass = "lb/h", volu, entr;
};

// A model's own variable and its unit: the label as it stands, or a pattern in which '*' stands
// for any text ("GEN(*)", "*.DP").
struct LabelUnit {
  std::string label, unit;
};

// The display name of a unit of the registry ("deg F", "M Btu/lbmol"); empty for 0 or less.
std::string unit_name(Int unit);
// The display name of the unit a registry name stands for ("LBMOL/H" -> "lbmol/h").
std::string unit_display(const std::string& name);

// A unit scaled: "M lb/h" for 1000 lb/h, "MM Btu/h" for 1e6 Btu/h, "<scale> unit" otherwise.
std::string scaled_unit(double scale, const std::string& unit);
// The unit a factor turns a value in `base` into: the registry's unit of base's class of which
// one base is `factor` to kFactorTolerance ("LB/H" and 0.45359237: "kg/h"); else the base scaled
// (scaled_unit).
std::string unit_by_factor(const std::string& base, double factor);
// How near, relatively, a factor a host gives must be to a unit's: factors are written to four or
// five figures (HP's 0.39301 of M Btu/h), and no two units of a class lie this near.
inline constexpr double kFactorTolerance = 1e-4;
// Whether a factor given is the one a unit makes (`of_unit`), to kFactorTolerance.
inline bool same_factor(double given, double of_unit) {
  return std::fabs(given - of_unit) <= kFactorTolerance * std::fabs(of_unit);
}
// The number of that registry unit; 0 when none has the factor.
Int unit_of_factor(const std::string& base, double factor);

// The unit of a coefficient of x^power in a curve whose value is in `value`: "m/(m3/h)2"; "1/(x)"
// for a dimensionless value; the value's unit for power 0 or a dimensionless x; not known where
// either is not.
std::string per_power(const std::string& value, const std::string& x, int power);

// The unit of a head h that a model turns into power by factor x h x mass flow (power and mass
// flow in the units given): "m" or "ft" of fluid, or "J/kg"; kUnitNotKnown for another factor.
std::string head_unit(const std::string& power, const std::string& mass_flow, double factor);

// The unit of factor x molar flow x molar enthalpy (a duty, a heat stream) in the quantity units
// q: Btu/h scaled by the enthalpy's M or MM over the factor, W for kmol/s and J/kmol; empty when
// the two are of no such pair.
std::string duty_unit(const QuantityUnits& q, double factor);
// The unit of factor x molecular weight x molar flow: lb/h (kg/s) scaled over the factor.
std::string mass_flow_unit(const QuantityUnits& q, double factor);
// The unit of factor x molar flow x molar volume: ft3/h (m3/s) scaled over the factor.
std::string volume_flow_unit(const QuantityUnits& q, double factor);
// The quantity units of a stream model whose mass and volume flows are factor x the molar ones:
// named by the model's mass and volume flow units where it has them (the units the factors were
// made for), else by the factors.
QuantityUnits stream_model_units(const std::vector<Int>& thermo_options, double massfac, double volfac,
                                 Int massunit = 0, Int volunit = 0);

// The units of a property-option record: word n (temperature 3, pressure 4, enthalpy 5, molar
// volume 7) where it is set, else the start-up default of its class.
QuantityUnits property_units(const std::vector<Int>& thermo_options);

// The unit of a flash block's word ("VTEMP", "LCOMP", ...) with the block's quantity units;
// empty for a word not known.
std::string flash_word_unit(const std::string& word, const QuantityUnits& q);

// A variable's value and its unit as the host's lists print them: the value in 15 columns, then
// the unit (nothing when the instance states none).
std::string value_with_unit(double value, const std::string& unit);

// What a value means where a variable legitimately takes it outside the range its name suggests:
// a phase split's fraction (a label ending "VFRAC", "LFRAC" or the extended "VFRACX") outside 0..1
// says which of the split's two phases has vanished. Empty for any other label or value.
std::string value_note(const std::string& label, double value);

// The unit of a property the user-property library evaluates (its results are SI: "RHOMX"
// kg/m3, "CPMX" J/kmol K, ...); kUnitNotKnown for a name it does not list.
std::string user_property_unit(const std::string& name);
// The units of the `values` values of a user property set, property after property as the
// library packs them; kUnitNotKnown for each when the set is not found.
std::vector<std::string> user_set_units(const std::string& set, Int values);

// A SELVA stream's variables under a label prefix ("S.", "IN*."): SI units (kmol/s, K, Pa,
// J/kmol, m3/kmol), its X component flows in kmol/s in the flow form, else mole fractions.
std::vector<LabelUnit> selva_stream_units(const std::string& prefix, bool component_flows);

// Whether a label matches a pattern of LabelUnit.
bool label_matches(const std::string& pattern, const std::string& label);

// One unit per label: the model's own table first, then the instance's streams by position, then
// by the words the stream and flash-block labellers end a label with (".FLOW", ".T", ".P", ".H",
// ".V", ".X(...)", ".MASS", ".VOLU"; "FLASH.<word>") for substreams streams() does not list.
std::vector<std::string> variable_units(Instance& instance, const std::vector<std::string>& labels);

}  // namespace qrorb::kit
