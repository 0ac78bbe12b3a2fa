// The component databank and its reader.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include "props/databank.h"
#include "props/electrolyte_data.h"
#include "startup/atomic_weights.h"

namespace qrorb::props {
namespace {

TEST(PropsDatabank, HoldsTheCommonComponentsWithSaneConstants) {
  const auto& bank = databank();
  EXPECT_GE(bank.size(), 40u);
  for (const char* id : {"H2",      "N2",       "O2",      "AR",      "CO",       "CO2",      "H2S",      "WATER",
                         "NH3",     "METHANE",  "ETHANE",  "PROPANE", "NBUTANE",  "IBUTANE",  "NPENTANE", "IPENTANE",
                         "NHEXANE", "NHEPTANE", "NOCTANE", "NNONANE", "NDECANE",  "ETHYLENE", "PROPYLEN", "BENZENE",
                         "TOLUENE", "OXYLENE",  "MXYLENE", "PXYLENE", "CYCLOHEX", "METHANOL", "ETHANOL"})
    EXPECT_NE(find_component(id), nullptr) << id;
  std::set<std::string> ids;
  for (const auto& c : bank) {
    EXPECT_TRUE(ids.insert(c.id).second) << "repeated " << c.id;
    EXPECT_LT(c.tb, c.tc) << c.id;
    EXPECT_GT(c.vlstd, 0.0) << c.id;
    // The ideal-gas heat capacity is positive and sensible across the range used.
    for (double t : {c.cp_tmin, 298.15, 600.0, c.cp_tmax}) {
      const double cp = c.cp[0] + t * (c.cp[1] + t * (c.cp[2] + t * (c.cp[3] + t * c.cp[4])));
      EXPECT_GT(cp, 2.4 * 8314.0) << c.id << " at " << t;
      EXPECT_LT(cp, 1.0e6) << c.id << " at " << t;
    }
    // Within its range the fitted heat capacity never falls as the temperature rises (a cubic fit
    // turns over near the ends of its data; a real ideal gas does not).
    double peak = 0.0;
    for (int k = 0; k <= 400; ++k) {
      const double t = c.cp_tmin + (c.cp_tmax - c.cp_tmin) * k / 400.0;
      const double cp = c.cp[0] + t * (c.cp[1] + t * (c.cp[2] + t * (c.cp[3] + t * c.cp[4])));
      peak = std::fmax(peak, cp);
      EXPECT_GT(cp, peak - 50.0) << c.id << " falls at " << t << " K";
    }
  }
}

// The atomic weight of an element of the databank's table, by atomic number.
double atomic_weight(int number) {
  for (const char* sym : {"H", "He", "C", "N", "O", "F", "Ne", "Na", "Si", "P", "S", "Cl", "Ar", "K", "Br", "I"})
    if (element(sym).first == number) return element(sym).second;
  ADD_FAILURE() << "no weight for element " << number;
  return 0.0;
}

double formula_weight(const std::vector<Atom>& formula) {
  double w = 0.0;
  for (const Atom& a : formula) w += atomic_weight(a.number) * a.count;
  return w;
}

// Every molecular weight of the databank is its formula's atomic weights summed, written in
// full: a reaction that balances its atoms then balances its mass to round-off (a weight rounded
// to three decimals, as CO2's 44.010 against 44.0098, leaves 1e-5 of the mass unbalanced).
TEST(PropsDatabank, EveryMolecularWeightIsItsFormulasWeight) {
  for (const Component& c : databank())
    EXPECT_NEAR(c.mw, formula_weight(c.formula), 1e-12 * c.mw) << c.id;
}

// The electrolyte species' weights follow the same rule: the salt's and liquid water's weights are
// their formulas' weights, and an ion carries its atoms' weight (the electron's 0.00055 kg/kmol
// left out: it cancels in every electroneutral reaction), so that the ions' weights sum to their
// neutral salt's and a salt that dissolves keeps its mass to round-off.
TEST(PropsDatabank, EveryElectrolyteWeightIsItsFormulasWeight) {
  const ElectrolyteData& data = electrolyte_data();
  ASSERT_FALSE(data.species.empty());
  for (const Species& s : data.species)
    EXPECT_NEAR(s.mw, formula_weight(parse_formula(s.formula)), 1e-12 * s.mw) << s.id;
}

// The databank's atomic weights are those the library's component loader stores: one table of
// weights for the host's molecular weights and the library's formula weights.
TEST(PropsDatabank, AtomicWeightsAreTheLoadersWeights) {
  int shared = 0;
  for (const startup::Element& e : startup::kElements) {
    for (const char* sym : {"H", "He", "C", "N", "O", "F", "Ne", "Na", "Si", "P", "S", "Cl", "Ar", "K", "Br", "I"})
      if (element(sym).first == e.atomic_number) {
        EXPECT_EQ(element(sym).second, e.loader_weight) << sym;
        ++shared;
      }
  }
  EXPECT_EQ(shared, 16);
}

TEST(PropsDatabank, FindsByIdentifierOrNameIgnoringCaseAndBlanks) {
  const Component* a = find_component("  methane ");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->id, "METHANE");
  EXPECT_EQ(find_component("cyclohexane"), find_component("CYCLOHEX"));
  EXPECT_EQ(find_component("UNOBTAINIUM"), nullptr);
  EXPECT_EQ(find_component(""), nullptr);
}

TEST(PropsDatabank, ParsesFormulas) {
  const auto f = parse_formula("C2H6O1");
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].number, 6);
  EXPECT_EQ(f[0].count, 2.0);
  EXPECT_EQ(f[2].number, 8);
  EXPECT_EQ(parse_formula("Cl2")[0].number, 17);
  EXPECT_EQ(parse_formula("Ar")[0].count, 1.0);
  for (const char* bad : {"", "c2", "Xx2", "2C"}) EXPECT_THROW(parse_formula(bad), std::invalid_argument) << bad;
}

TEST(PropsDatabank, ReaderNamesTheLineOfBadInput) {
  const auto dir = std::filesystem::temp_directory_path() / ("qrorb_bank_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string header =
      "# comment\nid,name,formula,mw,tb,tc,pc,vc,omega,sg,dhf,dgf,cpA,cpB,cpC,cpD,cpE,cp_tmin,cp_tmax\n";
  struct Case {
    const char* row;
    const char* expect;
  };
  const Case cases[] = {
      {"X,X,C1H4,16,111,190,46,99,0.01,0.3,0,0,20,0,0,0,0,200,1500", ""},
      {"X,X,C1H4,16,111,190,46,99,0.01,0.3,0,0,20,0,0,0,200,1500", ":3: expected 19 columns"},
      {"X,X,C1H4,sixteen,111,190,46,99,0.01,0.3,0,0,20,0,0,0,0,200,1500", ":3: bad number"},
      {"X,X,Qq4,16,111,190,46,99,0.01,0.3,0,0,20,0,0,0,0,200,1500", ":3: unknown element"},
      {"X,X,C1H4,16,111,-190,46,99,0.01,0.3,0,0,20,0,0,0,0,200,1500", ":3: constants out of range"},
      {"TOOLONGID,X,C1H4,16,111,190,46,99,0.01,0.3,0,0,20,0,0,0,0,200,1500", ":3: identifier"},
  };
  for (const auto& c : cases) {
    const auto path = (dir / "bank.csv").string();
    std::ofstream(path) << header << c.row << "\n";
    if (*c.expect == '\0') {
      EXPECT_EQ(read_databank(path).size(), 1u);
      continue;
    }
    try {
      read_databank(path);
      ADD_FAILURE() << "accepted " << c.row;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(read_databank((dir / "missing.csv").string()), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qrorb::props
