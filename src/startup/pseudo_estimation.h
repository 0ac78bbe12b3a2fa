// Estimation of the constants of a pseudo-component (a petroleum fraction known by its boiling
// point and gravity) from published correlations, chosen per property by seven method words.
#pragma once

#include <cstdint>
#include <string_view>

namespace qrorb::startup {

// The fields of one pseudo-component, in the database's internal units.
struct PseudoFields {
  double sg, api, tb, tc, pc, zc, vc, mw, k, w, sol, vl, c, h, s;
};

// Completes the missing constants in place; boxes on the message unit, one error each.
void estimate_constants(std::string_view name, std::int64_t index, const std::int64_t* methods, PseudoFields& f,
                        std::int64_t message_unit, std::int64_t& ierr);

// Lee-Kesler acentric factor.
double lee_kesler_acentric(double tb, double tc, double pc, double k);

// Ideal-gas enthalpy polynomial a[0..7], heat of formation v1 and the method and unit codes.
struct EnthalpyData {
  double* a;
  std::int64_t& v4;
  std::int64_t& v5;
  std::int64_t& v6;
  double& v1;
  std::int64_t& v7;
  std::int64_t& v8;
};
void estimate_ideal_gas_enthalpy(const PseudoFields& f, const std::int64_t* methods, EnthalpyData d,
                                 std::int64_t message_unit, std::int64_t& ierr);

// Heat of vaporisation at the normal boiling point (BTU/LBMOL), unless one above 0 is stored.
void estimate_heat_of_vaporisation(std::string_view name, std::int64_t method, double& hv, double tc, double pc,
                                   double tb, std::int64_t message_unit, std::int64_t& ierr);

}  // namespace qrorb::startup
