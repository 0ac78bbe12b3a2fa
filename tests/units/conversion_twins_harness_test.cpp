// The unit-conversion twins through the model harness: a conversion is a model of its input with
// one equation, the converted value. Pairs with a factor, a factor and an offset, and the
// gravity formulas; by unit number and by name.
#include <gtest/gtest.h>

#include <string>

#include "qrorb/units.h"
#include "support/routine_harness.h"

namespace {

using qrorb::test::RoutineModel;
using Int = std::int64_t;

Int unit_of(const std::string& name) {
  Int unit = 0, errors = 0;
  KAV_EUCINDEX(name.data(), &unit, &errors, static_cast<qr_len>(name.size()));
  return unit;
}

RoutineModel one_value(const std::string& name) {
  RoutineModel m;
  m.name = name;
  m.sizes = [](Int& nvar, Int& neq, Int& nnz) { nvar = neq = nnz = 1; };
  return m;
}

RoutineModel by_number(const std::string& from, const std::string& to) {
  RoutineModel m = one_value("EUCX_" + from + "_" + to);
  m.residuals = [from, to](const double* x, double* f, Int& errors) {
    const Int a = unit_of(from), b = unit_of(to);
    KAV_EUCX(&a, &b, x, f, &errors);
  };
  m.twin = [from, to](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf,
                      Int& errors) {
    const Int a = unit_of(from), b = unit_of(to);
    G_KAV_EUCX(&g_p, &a, &b, x, g_x, &ldx, f, g_f, &ldf, &errors);
  };
  return m;
}

RoutineModel by_name(const std::string& from, const std::string& to) {
  RoutineModel m = one_value("EUC_" + from + "_" + to);
  m.residuals = [from, to](const double* x, double* f, Int& errors) {
    Int a = 0, b = 0;
    KAV_EUC(from.data(), to.data(), &a, &b, x, f, &errors, static_cast<qr_len>(from.size()),
            static_cast<qr_len>(to.size()));
  };
  m.twin = [from, to](Int g_p, const double* x, const double* g_x, Int ldx, double* f, double* g_f, Int ldf,
                      Int& errors) {
    Int a = 0, b = 0;
    G_KAV_EUC(&g_p, from.data(), to.data(), &a, &b, x, g_x, &ldx, f, g_f, &ldf, &errors,
              static_cast<qr_len>(from.size()), static_cast<qr_len>(to.size()));
  };
  return m;
}

QRORB_ROUTINE_HARNESS(
    PsiaToKpa, [] { return by_number("PSIA", "KPA"); }, "units/conversion.states");
QRORB_ROUTINE_HARNESS(
    FahrenheitToKelvin, [] { return by_number("F", "K"); }, "units/conversion.states");
QRORB_ROUTINE_HARNESS(
    SpecificToApiGravity, [] { return by_number("SPGR", "API"); }, "units/conversion.states");
QRORB_ROUTINE_HARNESS(
    ApiToSpecificGravity, [] { return by_number("API", "SPGR"); }, "units/conversion.states");
QRORB_ROUTINE_HARNESS(
    CelsiusToRankineByName, [] { return by_name("C", "R"); }, "units/conversion.states");
QRORB_ROUTINE_HARNESS(
    SpecificToApiGravityByName, [] { return by_name("SPGR", "API"); }, "units/conversion.states");

}  // namespace
