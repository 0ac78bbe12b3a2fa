// The component loader: host records in, database records out.
#include <gtest/gtest.h>

#include <cmath>

#include "qrorb/components.h"
#include "qrorb/host_components.hpp"
#include "qrorb/units.h"
#include "startup/component_setup.h"
#include "support/golden.h"

namespace qrorb::test {
namespace {

using qrorb::startup::chons;
using qrorb::startup::crit;
using qrorb::startup::liq;
namespace st = qrorb::startup;

constexpr double kNotGiven = 1.0e35;

class Loader : public HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    st::reset_database();
  }
  std::int64_t load() { return st::load_components(kMessageUnit); }
};

// Two formula entries with K values per component.
std::vector<HostParameter> formula(std::int64_t k, std::vector<double> numbers, std::vector<double> counts) {
  return {{"ATOM", "NO", k, std::move(numbers)}, {"NOAT", "OM", k, std::move(counts)}};
}

TEST_F(Loader, NoDirectoryGivesNoComponents) {
  lay_out_host({"CH4"}, {{"MW", "", 1, {16.0}}}, {1.0}, /*with_directory=*/false);
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(KAV_CMPNAME.ncomp, 0);
  EXPECT_EQ(KAV_PROPDEF[KAV_PROPDEF_UNIT_SET], 4);
}

TEST_F(Loader, MethaneFormulaAndIdentifiers) {
  auto params = formula(3, {6, 1, 0}, {1, 4, 0});
  params.push_back({"MW", "", 1, {16.04276}});
  lay_out_host({"METHANE1"}, params, {1.0});
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(KAV_CMPNAME.ncomp, 1);
  EXPECT_EQ(std::string(KAV_CMPNAME.abbr[0], 12), "METHANE1    ");
  EXPECT_EQ(std::string(KAV_CMPNAME.name[0], 32), padded("METHANE1", 32));
  EXPECT_EQ(KAV_IDPROP[0], 1);
  EXPECT_EQ(chons(1, 1), 1.0);
  EXPECT_EQ(chons(1, 2), 4.0);
  EXPECT_EQ(chons(1, 36), 0.0);
  // The loader's atomic weights give the formula weight.
  EXPECT_NEAR(KAV_ATOMIC[0] + 4 * KAV_ATOMIC[1], 16.04276, 1e-12);
  EXPECT_EQ(KAV_PSEUMETH.table[0][0], 2);
  EXPECT_EQ(KAV_PSEUMETH.table[0][3], 1);
}

TEST_F(Loader, FormulaThatStopsAtANotGivenNumberMarksAPseudoComponent) {
  auto params = formula(4, {6, 1, 0, kNotGiven}, {1, 4, 0, 0});
  params.push_back({"MW", "", 1, {16.04276}});
  lay_out_host({"A"}, params, {1.0});
  load();
  EXPECT_EQ(KAV_IDPROP[0], -1);
  EXPECT_EQ(chons(1, 1), 1.0);
  EXPECT_EQ(chons(1, 2), 4.0);
}

// Without a complete pair of formula entries no component has a usable formula: every one
// becomes a pseudo-component and gets no atom counts.
TEST_F(Loader, NoFormulaEntriesMarkEveryComponentAsPseudo) {
  const std::vector<std::vector<HostParameter>> layouts = {{{"MW", "", 1, {16.04, 18.02}}},
                                                           {{"MW", "", 1, {16.04, 18.02}},
                                                            {"ATOM", "NO", 2, {6, 1, 1, 8}}},
                                                           {{"MW", "", 1, {16.04, 18.02}},
                                                            {"NOAT", "OM", 2, {1, 4, 2, 1}}}};
  for (std::size_t l = 0; l < layouts.size(); ++l) {
    st::reset_database();
    lay_out_host({"CH4", "H2O"}, layouts[l], {1.0, 1.0});
    EXPECT_EQ(load(), 0) << l;
    ASSERT_EQ(KAV_CMPNAME.ncomp, 2) << l;
    EXPECT_EQ(KAV_IDPROP[0], -1) << l;
    EXPECT_EQ(KAV_IDPROP[1], -2) << l;
    for (int c = 1; c <= KAV_CHONS_COLUMNS; ++c) {
      EXPECT_EQ(chons(1, c), 0.0) << l << " column " << c;
      EXPECT_EQ(chons(2, c), 0.0) << l << " column " << c;
    }
  }
}

TEST_F(Loader, ElementsOutsideTheTableCountWithoutWeight) {
  auto params = formula(2, {25, 8}, {1, 1});
  params.push_back({"MW", "", 1, {70.94}});
  lay_out_host({"MNO"}, params, {1.0});
  load();
  EXPECT_EQ(chons(1, 36), 1.0);
  EXPECT_EQ(chons(1, 3), 1.0);
  EXPECT_EQ(KAV_IDPROP[0], 1);
}

TEST_F(Loader, KnownFormulaThatMissesTheWeightGetsOtherAtoms) {
  auto params = formula(1, {6}, {1});
  params.push_back({"MW", "", 1, {14.0}});
  lay_out_host({"X"}, params, {1.0});
  load();
  EXPECT_EQ(chons(1, 36), 1.0);
}

// A pseudo-component's carbon and hydrogen are scaled so its formula weight is its molecular weight.
TEST_F(Loader, PseudoComponentFormulaMatchesItsWeight) {
  auto params = formula(2, {6, 1, 8, 0}, {7, 16, 2, 0});
  params.push_back({"MW", "", 1, {100.0, 32.0}});
  lay_out_host({"C7", "O2"}, params, {0.0, 0.0});
  load();
  EXPECT_EQ(KAV_IDPROP[0], -1);
  EXPECT_EQ(KAV_IDPROP[1], -2);
  EXPECT_NEAR(chons(1, 1), 6.98575, 5e-6);
  EXPECT_NEAR(chons(1, 2), 15.96742, 5e-6);
  EXPECT_NEAR(chons(1, 1) * KAV_ATOMIC[0] + chons(1, 2) * KAV_ATOMIC[1], 100.0, 1e-9);
  EXPECT_EQ(chons(2, 1), 0.0);
  EXPECT_EQ(chons(2, 2), 0.0);
}

TEST_F(Loader, ConstantsAreConvertedToInternalUnits) {
  lay_out_host({"A"},
               {{"TC", "", 1, {190.56}},
                {"PC", "", 1, {4.599e6}},
                {"VC", "", 1, {0.0986}},
                {"OMEG", "A", 1, {0.011}},
                {"TB", "", 1, {111.66}},
                {"MW", "", 1, {16.043}},
                {"SG", "", 1, {0.3}},
                {"VLST", "D", 1, {0.0379}},
                {"DELT", "A", 1, {11600.0}},
                {"DHFO", "RM", 1, {-74.52e6}},
                {"MUP", "", 1, {1.0}}},
               {1.0});
  load();
  EXPECT_NEAR(crit(1, st::kTc), 190.56 * 1.8, 1e-9);
  EXPECT_NEAR(crit(1, st::kTb), 111.66 * 1.8, 1e-9);
  EXPECT_NEAR(crit(1, st::kPc), 4.599e6 / 6894.757293168, 1e-5 * crit(1, st::kPc));
  EXPECT_NEAR(crit(1, st::kVc), 0.0986 * 16.01846337, 1e-5 * crit(1, st::kVc));
  EXPECT_EQ(crit(1, st::kOmega), 0.011);
  EXPECT_EQ(crit(1, st::kMw), 16.043);
  EXPECT_EQ(liq(1, st::kSg), 0.3);
  EXPECT_NEAR(liq(1, st::kVl), 37.9, 1e-9);
  EXPECT_EQ(liq(1, st::kSolubility), 11600.0);
  EXPECT_NEAR(KAV_HDATA.v1[0], -74.52e6 / 2326.0, 1e-5 * 32037.8);
}

// Every source of the standard liquid volume gives CM3/GMOL, and so does every completion.
TEST_F(Loader, StandardLiquidVolumeIsAlwaysCubicCentimetresPerMole) {
  const double mw = 72.15, sg = 0.631;
  const double from_gravity = mw / (sg * 0.99794803);
  struct Case {
    std::vector<HostParameter> params;
    double vl, sg;
  };
  const std::vector<HostParameter> crit_given = {{"TC", "", 1, {469.7}},
                                                 {"PC", "", 1, {3.37e6}},
                                                 {"TB", "", 1, {309.2}},
                                                 {"MW", "", 1, {mw}}};
  auto with = [&](std::vector<HostParameter> extra) {
    auto p = crit_given;
    p.insert(p.end(), extra.begin(), extra.end());
    return p;
  };
  for (const Case& c : std::vector<Case>{
           {with({{"SG", "", 1, {sg}}}), from_gravity, sg},
           // Without a gravity parameter the gravity keeps its reset value.
           {with({{"VB", "", 1, {0.1181}}}), 118.1, -999.0},
           {with({{"VLST", "D", 1, {kNotGiven}}, {"SG", "", 1, {sg}}}), from_gravity, sg},
           {with({{"VLST", "D", 1, {kNotGiven}}, {"SG", "", 1, {kNotGiven}}}), mw / (0.9 * 0.99794803), 0.9},
           {with({{"VLST", "D", 1, {0.1150}}, {"SG", "", 1, {kNotGiven}}}), 115.0, mw / (115.0 * 0.99794803)},
           {{{"MW", "", 1, {mw}}, {"TC", "", 1, {kNotGiven}}}, mw / (0.9 * 0.99794803), 0.9}}) {
    st::reset_database();
    lay_out_host({"NC5"}, c.params, {1.0});
    load();
    EXPECT_NEAR(liq(1, st::kVl), c.vl, 1e-9);
    EXPECT_NEAR(liq(1, st::kSg), c.sg, 1e-12);
  }
}

// A not-given value stays not given through unit conversion, so completion supplies it.
TEST_F(Loader, NotGivenCriticalsAreCompleted) {
  lay_out_host({"A"},
               {{"TC", "", 1, {kNotGiven}},
                {"PC", "", 1, {kNotGiven}},
                {"TB", "", 1, {400.0}},
                {"MW", "", 1, {150.0}},
                {"VC", "", 1, {kNotGiven}},
                {"OMEG", "A", 1, {kNotGiven}}},
               {1.0});
  load();
  EXPECT_EQ(crit(1, st::kPc), 191.0);
  EXPECT_EQ(crit(1, st::kTc), 1320.0);
  EXPECT_EQ(crit(1, st::kTb), 1035.0);
  EXPECT_EQ(crit(1, st::kVc), 16.0);
  EXPECT_EQ(crit(1, st::kZc), 0.22);
  EXPECT_EQ(crit(1, st::kOmega), 0.7);
  EXPECT_EQ(liq(1, st::kSg), 0.9);

  st::reset_database();
  lay_out_host({"A"},
               {{"TC", "", 1, {500.0}},
                {"PC", "", 1, {2.0e6}},
                {"TB", "", 1, {400.0}},
                {"VC", "", 1, {kNotGiven}},
                {"OMEG", "A", 1, {kNotGiven}}},
               {1.0});
  load();
  EXPECT_NEAR(crit(1, st::kVc), crit(1, st::kTc) * 10.73 * 0.0 / crit(1, st::kPc), 1e-12);
  EXPECT_EQ(crit(1, st::kOmega), 0.7);
}

TEST_F(Loader, MoreComponentsThanTheRecordsHoldAreRefused) {
  std::vector<std::string> ids;
  for (int i = 0; i < 651; ++i) ids.push_back("C" + std::to_string(i));
  lay_out_host(ids, {{"MW", "", 1, std::vector<double>(651, 16.0)}}, {});
  EXPECT_EQ(load(), 1);
  EXPECT_EQ(KAV_CMPNAME.ncomp, 0);
  EXPECT_TEXT(lines({"", "     +---------------------- ERROR ---------------------+", "",
                     "       The host holds 651 components; at most 650 can be",
                     "       loaded. No components were loaded.", "",
                     "     +--------------------------------------------------+"}),
              messages());
}

// The databank the platform's property system carries arrives complete.
TEST_F(Loader, HostNamedComponentsLoadWithoutFurtherSetUp) {
  qrorb::host::load_components({"METHANE", "WATER", "NITROGEN"});
  load();
  ASSERT_EQ(KAV_CMPNAME.ncomp, 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(KAV_IDPROP[i - 1], 1) << i;
    EXPECT_GT(crit(i, st::kTc), 0.0);
    EXPECT_GT(liq(i, st::kVl), 10.0);
    EXPECT_LT(liq(i, st::kVl), 100.0);
  }
  EXPECT_EQ(chons(1, 1), 1.0);
  EXPECT_EQ(chons(1, 2), 4.0);
  EXPECT_EQ(chons(2, 3), 1.0);
}

}  // namespace
}  // namespace qrorb::test
