// The species of the electrolyte model (aqueous ions, salts, liquid water) and Pitzer's
// ion-interaction parameters, read from data/electrolytes.csv and data/pitzer.csv.
#pragma once

#include <string>
#include <vector>

#include "props/databank.h"

namespace qrorb::props {

// The reference temperature of the standard properties, K.
constexpr double kElectrolyteT0 = 298.15;

enum class SpeciesKind { ion, solid, solvent };

// Standard properties at 298.15 K in SI: J/kmol, J/kmol K, m3/kmol, kg/m3.
struct Species {
  SpeciesKind kind = SpeciesKind::ion;
  std::string id, name, formula;
  int charge = 0;
  double mw = 0.0;       // kg/kmol
  double dhf = 0.0;      // enthalpy of formation
  double dgf = 0.0;      // Gibbs energy of formation
  double cp = 0.0;       // heat capacity
  double v = 0.0;        // partial molar volume at infinite dilution (ions), molar volume (solvent)
  double density = 0.0;  // solids
};

// Pitzer parameters of one cation-anion pair: p(T) = p + dp (T - 298.15 K).
struct PairParameters {
  std::string cation, anion;
  double beta0 = 0.0, beta1 = 0.0, cphi = 0.0;
  double dbeta0 = 0.0, dbeta1 = 0.0, dcphi = 0.0;
};

struct ElectrolyteData {
  std::vector<Species> species;
  std::vector<PairParameters> pairs;
};

// Reads both files; throws std::runtime_error naming the file and line on bad input.
ElectrolyteData read_electrolyte_data(const std::string& species_path, const std::string& pairs_path);

// The platform's data (the data folder of the component databank), read once.
const ElectrolyteData& electrolyte_data();

// The ion or salt entry of a databank component (matched by identifier); nullptr for others.
const Species* species_of(const Component& c);

// Liquid water's standard properties (the solvent row).
const Species& liquid_water();

// The databank entry of an ion or salt: identifier, name, formula, molecular weight, formation
// properties and heat capacity; no critical constants (ions and salts stay out of the cubic).
Component as_component(const Species& s);

}  // namespace qrorb::props
