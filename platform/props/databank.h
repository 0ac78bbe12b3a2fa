// The component databank: pure-component constants read from data/components.csv.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qrorb::props {

// One element of a formula: atomic number and count.
struct Atom {
  int number = 0;
  double count = 0.0;
};

// Pure-component constants in SI (K, Pa, m3/kmol, J/kmol) as the property system uses them.
struct Component {
  std::string id;    // host identifier, at most 8 characters
  std::string name;  // full name
  std::vector<Atom> formula;
  double mw = 0.0;  // kg/kmol
  double tb = 0.0;  // K
  double tc = 0.0;  // K
  double pc = 0.0;  // Pa
  double vc = 0.0;  // m3/kmol
  double omega = 0.0;
  double sg = 0.0;     // 60 F / 60 F
  double vlstd = 0.0;  // standard liquid volume, m3/kmol
  double dhf = 0.0;    // ideal-gas enthalpy of formation at 298.15 K, J/kmol
  double dgf = 0.0;    // ideal-gas Gibbs energy of formation at 298.15 K, J/kmol
  double cp[5] = {};   // ideal-gas Cp polynomial, J/kmol K
  double cp_tmin = 200.0, cp_tmax = 1500.0;
};

// Atomic number and weight of an element symbol ("C", "Cl", ...); number 0 when unknown.
std::pair<int, double> element(std::string_view symbol);

// Parses a formula such as "C2H6O1"; throws std::invalid_argument on a malformed formula.
std::vector<Atom> parse_formula(std::string_view formula);

// Reads a databank file; throws std::runtime_error naming the file and line on bad input.
std::vector<Component> read_databank(const std::string& path);

// The folder of the platform's data files: the environment variable QRORB_DATA_DIR, else the
// data folder of the build.
std::string data_dir();

// The databank of the platform (QRORB_DATA_DIR/components.csv, or the folder named by the
// environment variable QRORB_DATA_DIR), read once.
const std::vector<Component>& databank();

// The ions and salts of the electrolyte model (electrolyte_data.h) as components a host may load.
const std::vector<Component>& electrolyte_components();

// A databank or electrolyte entry by identifier or full name, case-insensitive; nullptr when absent.
const Component* find_component(std::string_view key);

}  // namespace qrorb::props
