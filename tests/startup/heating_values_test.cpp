// Special-component slots and heating values.
#include <gtest/gtest.h>

#include "qrorb/components.h"
#include "startup/component_setup.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

namespace st = qrorb::startup;

void set_formula(std::int64_t i, std::vector<std::pair<int, double>> counts) {
  for (auto [column, count] : counts) st::chons(i, column) = count;
}

TEST(SpecialComponents, LowestIndexOfEachKindWins) {
  store_components({{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}, {"G"}, {"H"}, {"I"}, {"J"}});
  set_formula(3, {{2, 2}, {3, 1}});          // H2O
  set_formula(8, {{2, 2}, {3, 1}});          // H2O again
  set_formula(1, {{1, 1}, {3, 2}, {4, 1}});  // C O2 N: no slot
  set_formula(2, {{1, 1}, {2, 4}});          // CH4
  set_formula(4, {{6, 1}});                  // Ar
  set_formula(5, {{2, 2}});                  // H2
  set_formula(6, {{1, 1}, {3, 1}});          // CO
  set_formula(7, {{2, 2}, {5, 1}});          // H2S
  set_formula(9, {{4, 2}});                  // N2
  set_formula(10, {{1, 1}, {3, 2}});         // CO2
  std::int64_t ierr = 0;
  for (std::int64_t i = 1; i <= 10; ++i) st::complete_component(i, 9, 7, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_H2O], 3);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_CH4], 2);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_AR], 4);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_H2], 5);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_CO], 6);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_H2S], 7);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_N2], 9);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_CO2], 10);
  EXPECT_EQ(KAV_IDPROP[KAV_SLOT_O2], 0);
}

struct HeatingValues {
  double net, gross;
  qr_int errors;
};
HeatingValues calchv(double c, double h, double o, double n, double s, double dhf) {
  HeatingValues r{-1, -1, 0};
  const std::string name = padded("COMPONENT", 12);
  const qr_int std_unit = 9, msg = 7;
  KAV_CALCHV(name.data(), &c, &h, &o, &n, &s, &dhf, &r.net, &r.gross, &std_unit, &msg, &r.errors, 12);
  return r;
}

class CalcHv : public HostFixture {};

TEST_F(CalcHv, ComponentsWithoutCombustibleAtomsHaveNone) {
  const HeatingValues argon = calchv(0, 0, 0, 0, 0, 0.0);
  EXPECT_EQ(argon.net, 0.0);
  EXPECT_EQ(argon.gross, 0.0);
  EXPECT_EQ(argon.errors, 0);
}

TEST_F(CalcHv, WaterReleasesOnlyItsCondensationHeat) {
  // f converts J/KMOL to BTU/LBMOL.
  const double f = calchv(1, 0, 0, 0, 0, 0.0).net / 393522000.0;
  EXPECT_NEAR(f, 1.0 / 2326.0, 1e-5 / 2326.0);
  const double dhf_vapour = -241818000.0 * f;
  const HeatingValues water = calchv(0, 2, 1, 0, 0, dhf_vapour);
  EXPECT_NEAR(water.net, 0.0, 1e-9);
  EXPECT_NEAR(water.gross - water.net, f * 43869430.0, 1e-9);
  EXPECT_EQ(messages(), "");
}

TEST_F(CalcHv, MethaneFromItsFormationHeat) {
  const double f = calchv(1, 0, 0, 0, 0, 0.0).net / 393522000.0;
  const double dhf = -74520000.0 * f;
  const HeatingValues m = calchv(1, 4, 0, 0, 0, dhf);
  EXPECT_NEAR(m.net, f * (-74520000.0 + 393522000.0 + 2 * 241818000.0), 1e-6);
  EXPECT_NEAR(m.gross, f * (-74520000.0 + 393522000.0 + 2 * 285687430.0), 1e-6);
}

}  // namespace
}  // namespace qrorb::test
