// The databank's critical constants row by row against a second source, so that a slip in one
// value (a transcription, a unit, a number from another quantity) shows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "props/databank.h"

namespace qrorb::props {
namespace {

struct Reference {
  double tc;  // K
  double pc;  // bar
  double omega;
  double pc_tolerance = 0.01;  // relative
};

// The critical temperature, pressure and acentric factor of each component's reference equation
// of state, as the CoolProp cubic-fluid table lists them (dev/cubics/all_cubic_fluids.json, MIT
// License); chlorine, which that table lacks, from its reference equation of state (Thol, Herrig,
// Span and Lemmon, AIChE J. 67 (2021) e17326).
// The measured critical pressures of methanol and ethanol spread over 2 to 3 % between sources
// (both decompose near their critical points): the compilations' values in the file are held to
// the equations of state within 2.5 %.
const std::map<std::string, Reference> kSecondSource = {
    {"H2", {33.145, 12.964, -0.219}},
    {"N2", {126.192, 33.958, 0.0372}},
    {"O2", {154.581, 50.43, 0.0222}},
    {"AR", {150.687, 48.63, -0.00219}},
    {"CO", {132.86, 34.94, 0.0497}},
    {"CO2", {304.1282, 73.773, 0.22394}},
    {"H2S", {373.1, 90.00, 0.1005}},
    {"WATER", {647.096, 220.64, 0.3443}},
    {"NH3", {405.4, 113.33, 0.25601}},
    {"SO2", {430.64, 78.866, 0.2561}},
    {"HCL", {324.55, 82.882, 0.1282}},
    {"CL2", {416.8654, 76.424, 0.070}},
    {"METHANE", {190.564, 45.992, 0.01142}},
    {"ETHANE", {305.322, 48.722, 0.099}},
    {"PROPANE", {369.89, 42.512, 0.1521}},
    {"NBUTANE", {425.125, 37.96, 0.2008}},
    {"IBUTANE", {407.817, 36.29, 0.1835}},
    {"NPENTANE", {469.7, 33.70, 0.251}},
    {"IPENTANE", {460.35, 33.78, 0.2274}},
    {"NHEXANE", {507.82, 30.34, 0.299}},
    {"NHEPTANE", {540.13, 27.36, 0.349}},
    {"NOCTANE", {569.32, 24.97, 0.395}},
    {"NNONANE", {594.55, 22.81, 0.4433}},
    {"NDECANE", {617.7, 21.03, 0.4884}},
    {"ETHYLENE", {282.35, 50.418, 0.0866}},
    {"PROPYLEN", {364.211, 45.55, 0.146}},
    {"1-BUTENE", {419.29, 40.051, 0.1919}},
    {"BENZENE", {562.02, 48.94, 0.2108}},
    {"TOLUENE", {591.75, 41.26, 0.2657}},
    {"OXYLENE", {630.259, 37.375, 0.312}},
    {"MXYLENE", {616.89, 35.346, 0.326}},
    {"PXYLENE", {616.168, 35.315, 0.324}},
    {"EBENZENE", {617.12, 36.224, 0.304}},
    {"CYCLOHEX", {553.6, 40.824, 0.2093}},
    {"METHANOL", {512.5, 82.1585, 0.5720, 0.025}},
    {"ETHANOL", {514.71, 62.68, 0.644, 0.025}},
    {"ACETONE", {508.1, 47.00, 0.3071}},
};

// Rows that second source does not carry; a new row must join one list or the other.
const std::set<std::string> kSingleSource = {"BUTADIEN", "ACETYLEN", "STYRENE", "MCYCLOHX"};

TEST(PropsDatabankSources, EveryRowAgreesWithItsSecondSource) {
  const auto bank = read_databank(std::string(QRORB_SOURCE_DIR) + "/data/components.csv");
  ASSERT_FALSE(bank.empty());
  for (const Component& c : bank) {
    const auto it = kSecondSource.find(c.id);
    if (it == kSecondSource.end()) {
      EXPECT_TRUE(kSingleSource.count(c.id)) << c.id << " has no second source listed";
      continue;
    }
    const Reference& r = it->second;
    EXPECT_NEAR(c.tc / r.tc, 1.0, 0.01) << c.id << " Tc " << c.tc << " K against " << r.tc;
    EXPECT_NEAR(c.pc / 1e5 / r.pc, 1.0, r.pc_tolerance) << c.id << " Pc " << c.pc / 1e5 << " bar against " << r.pc;
    EXPECT_NEAR(c.omega, r.omega, 0.02) << c.id << " acentric factor";
  }
}

}  // namespace
}  // namespace qrorb::props
